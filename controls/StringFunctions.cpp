#include "controls/StringFunctions.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Text.h"

namespace StringFunctions {

std::string TruncString(const std::string& text, int maxWidth, bool middle, const std::string& font,
                        int size) {
    fw::PicturePtr scratch = fw::NewPicture(1, 1, 1);
    fw::Graphics& g = scratch->Graphics();
    g.TextFont = font;
    g.TextSize = size;
    if (g.StringWidth(text) <= maxWidth)
        return text;

    const int n = fw::Len(text);
    for (int k = 2; k <= n; ++k) {
        std::string candidate;
        if (middle) {
            // Both halves keep the same number of characters.
            const int half = (n - k) / 2;
            candidate = fw::Left(text, half) + "..." + fw::Right(text, half);
        } else {
            candidate = fw::Left(text, n - k) + "...";
        }
        if (g.StringWidth(candidate) < maxWidth)
            return candidate;
    }
    return "";
}

} // namespace StringFunctions
