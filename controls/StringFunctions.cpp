/*
 * Shortens text to a pixel width by trial: each function measures candidates in a scratch picture
 * set to the target font, dropping more characters until one fits. TruncString returns its result,
 * CondenseLabel writes it into the label.
 */
#include "controls/StringFunctions.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Text.h"

namespace StringFunctions {

std::string TruncString(const std::string& text, int maxWidth, bool middle, const std::string& font,
                        int size, bool bold) {
    fw::PicturePtr scratch = fw::NewPicture(1, 1, 1);
    fw::Graphics& g = scratch->Graphics();
    g.TextFont = font;
    g.TextSize = size;
    g.Bold = bold;
    if (g.StringWidth(text) <= maxWidth)
        return text;

    const int n = fw::Len(text);
    // k is the number of characters given up, from 2 until only "..." is left; a too wide text of
    // one character skips the loop and gives "".
    for (int k = 2; k <= n; ++k) {
        std::string candidate;
        if (middle) {
            // Both halves keep the same number of characters.
            const int half = (n - k) / 2;
            // With n = 10, k = 2 keeps 4 + 4 characters, and k = 3 and k = 4 both keep 3 + 3.
            candidate = fw::Left(text, half) + "..." + fw::Right(text, half);
        } else {
            candidate = fw::Left(text, n - k) + "...";
        }
        if (g.StringWidth(candidate) < maxWidth)
            return candidate;
    }
    return "";
}

void CondenseLabel(fw::StaticText& label) {
    fw::PicturePtr scratch = fw::NewPicture(1, 1);
    fw::Graphics& g = scratch->Graphics();
    g.TextFont = label.TextFont();
    g.TextSize = label.TextSize();
    g.Bold = label.Bold();
    const std::string text = label.Text();
    const int n = fw::Len(text);
    const double half = n / 2.0;
    std::string candidate = text;
    int w = static_cast<int>(fw::ToInteger(g.StringWidth(candidate)));
    for (int i = 0;; ++i) {
        // For 10 characters the kept parts run 5 + 5, 4 + 5, 4 + 4 and so on to 0 + 0 at i = 10;
        // the next pass stops even if "..." is too wide.
        if (n < i || w <= label.Width())
            break;
        // From the whole text each time: the left part loses a character first, then the right.
        const int a = static_cast<int>(fw::ToInteger(half - (i + 1) / 2));
        const int b = static_cast<int>(fw::ToInteger(half - i / 2));
        candidate = fw::Left(text, a) + "..." + fw::Right(text, b);
        w = static_cast<int>(fw::ToInteger(g.StringWidth(candidate)));
    }
    label.SetText(candidate);
}

} // namespace StringFunctions
