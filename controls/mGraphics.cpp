/*
 * Draws a vertical colour gradient row by row, mixing the red, green and blue channels separately
 * by the row's distance from both ends.
 */
#include "controls/mGraphics.h"

#include "framework/Text.h"

namespace mGraphics {
namespace {

int Blend(int from, int to, double fromWeight, double toWeight) {
    return static_cast<int>(fw::ToInteger(from * fromWeight + to * toWeight));
}

} // namespace

void gradient(fw::Graphics& g, int first, int length, fw::Color firstColor, fw::Color lastColor) {
    for (int i = 0; i <= length; ++i) {
        if (length == 0) {
            // The weights would be 0/0; the first row always gets the first colour.
            g.ForeColor = firstColor;
        } else {
            // The two weights add up to 1. With a length of 4, row 1 weighs 0.75 and 0.25, so a
            // channel going from 100 to 200 becomes 75 + 50 = 125.
            const double w1 = static_cast<double>(length - i) / length;
            const double w2 = static_cast<double>(i) / length;
            g.ForeColor = fw::Color(Blend(firstColor.Red, lastColor.Red, w1, w2),
                                    Blend(firstColor.Green, lastColor.Green, w1, w2),
                                    Blend(firstColor.Blue, lastColor.Blue, w1, w2));
        }
        const int y = first + i;
        g.DrawLine(-1, y, g.Width(), y);
    }
}

} // namespace mGraphics
