#pragma once

#include "framework/Color.h"
#include "framework/Graphics.h"

namespace mGraphics {

// Fills rows first to first + length, both included, with a vertical linear blend from the first
// colour to the last, one full-width line per row; leaves g's ForeColor at the last row's colour.
// A negative length draws nothing; a length of 0 draws one row in the first colour.
void gradient(fw::Graphics& g, int first, int length, fw::Color firstColor, fw::Color lastColor);

} // namespace mGraphics
