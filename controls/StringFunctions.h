#pragma once

#include <string>

namespace StringFunctions {

// The text shortened with "..." at its end (or in its middle) until it is narrower than
// maxWidth pixels in the given font and size, plain style; a text no wider than maxWidth comes
// back unchanged, and one that cannot be shortened enough gives "".
std::string TruncString(const std::string& text, int maxWidth, bool middle, const std::string& font,
                        int size);

} // namespace StringFunctions
