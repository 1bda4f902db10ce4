#pragma once

#include "framework/StaticText.h"

#include <string>

namespace StringFunctions {

// The text shortened with "..." at its end (or in its middle) until it is narrower than
// maxWidth pixels in the given font and size, plain style unless bold; a text no wider than
// maxWidth comes back unchanged, and one that cannot be shortened enough gives "".
std::string TruncString(const std::string& text, int maxWidth, bool middle, const std::string& font,
                        int size, bool bold = false);

// Shortens the label's text with "..." in its middle, one character more at each step (the left
// part first), until it fits the label's width in the label's font, size and boldness; a text
// that fits stays whole, and "..." is the shortest.
void CondenseLabel(fw::StaticText& label);

} // namespace StringFunctions
