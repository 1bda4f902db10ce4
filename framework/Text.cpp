#include "framework/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include <locale.h>

namespace fw {
namespace {

// An invalid byte has size 1 and its own value as code, so a loop that steps by size moves on over
// any input.
struct Character {
    std::size_t size; // bytes
    std::uint32_t code;
    bool valid;
};

bool Continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// The character at byte i: a well-formed UTF-8 sequence, or else the single byte at i.
Character At(const std::string& s, std::size_t i) {
    // A byte past the end reads as 0, which is no continuation byte, so a sequence cut short by
    // the end of the string fails the checks below.
    const auto byte = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
    };
    const unsigned char lead = byte(0);
    const Character invalid{1, lead, false};
    if (lead < 0x80)
        return {1, lead, true};
    std::size_t size = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they end up invalid, as does a
    // continuation byte with no lead before it.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return invalid;
    }
    if (!Continuation(byte(1), low, high))
        return invalid;
    // Keeps the lead's payload bits: the mask is 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. E2 82 AC gives 0x2 here, then 0x82, then 0x20AC.
    std::uint32_t code = lead & (0xFF >> (size + 1));
    for (std::size_t k = 1; k < size; ++k) {
        if (!Continuation(byte(k)))
            return invalid;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    return {size, code, true};
}

// The byte offset after count characters from byte offset from.
std::size_t Advance(const std::string& s, std::size_t from, int count) {
    // A count of 0 or less leaves from as it is, and a count too large stops at s.size(), an
    // offset that substr still accepts.
    while (count-- > 0 && from < s.size())
        from += At(s, from).size;
    return from;
}

int CountCharacters(const std::string& s, std::size_t from, std::size_t to) {
    int count = 0;
    for (; from < to; from += At(s, from).size)
        ++count;
    return count;
}

// The first match of find at or after from that covers whole characters; npos when none.
std::size_t Find(const std::string& s, const std::string& find, std::size_t from) {
    if (find.empty())
        return std::string::npos;
    for (; from + find.size() <= s.size(); from += At(s, from).size) {
        // Equal bytes are not enough, as find may end inside a character of s: a lone C3 matches
        // the first byte of C3 A9. That character counts as one, and advancing by one lands two
        // bytes on, past the match's end, so the match is refused.
        if (s.compare(from, find.size(), find) == 0 &&
            Advance(s, from, CountCharacters(s, from, from + find.size())) == from + find.size())
            return from;
    }
    return std::string::npos;
}

// Neighbouring separators give empty fields: "a,,b" splits into "a", "" and "b". An empty
// separator matches nowhere and leaves the whole text as one field.
std::vector<std::string> Fields(const std::string& s, const std::string& separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t match = Find(s, separator, start);
        if (match == std::string::npos)
            break;
        fields.push_back(s.substr(start, match - start));
        start = match + separator.size();
    }
    fields.push_back(s.substr(start));
    return fields;
}

bool Digit(const std::string& s, std::size_t i) {
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

std::size_t SkipDigits(const std::string& s, std::size_t i) {
    while (Digit(s, i))
        ++i;
    return i;
}

} // namespace

int Len(const std::string& s) {
    return CountCharacters(s, 0, s.size());
}

std::string Left(const std::string& s, int count) {
    return s.substr(0, Advance(s, 0, count));
}

std::string Right(const std::string& s, int count) {
    if (count <= 0)
        return "";
    const int length = Len(s);
    // Taking the last characters means skipping the first ones: 2 of "abcde" skips 5 - 2 = 3 and
    // gives "de".
    return count >= length ? s : s.substr(Advance(s, 0, length - count));
}

std::string Mid(const std::string& s, int start) {
    return s.substr(Advance(s, 0, start - 1));
}

std::string Mid(const std::string& s, int start, int count) {
    // A start below 1 acts as 1 without shortening count: Mid("abc", 0, 2) is "ab". A start past
    // the end gives "".
    const std::size_t from = Advance(s, 0, start - 1);
    return s.substr(from, Advance(s, from, count) - from);
}

int InStr(const std::string& s, const std::string& find) {
    return InStr(1, s, find);
}

int InStr(int start, const std::string& s, const std::string& find) {
    const std::size_t match = Find(s, find, Advance(s, 0, start - 1));
    // Find works in bytes, so the characters before the match are counted: "a" in "éa" is at byte
    // 2 with one character before it, which gives position 2.
    return match == std::string::npos ? 0 : CountCharacters(s, 0, match) + 1;
}

std::string NthField(const std::string& s, const std::string& separator, int n) {
    const std::vector<std::string> fields = Fields(s, separator);
    if (n < 1 || n > static_cast<int>(fields.size()))
        return "";
    return fields[static_cast<std::size_t>(n - 1)];
}

int CountFields(const std::string& s, const std::string& separator) {
    return static_cast<int>(Fields(s, separator).size());
}

// The extent of the number is found by hand, so that strtod gets plain decimals only; "inf" gives
// 0, and "0x10" stops at the x and gives 0 too.
double Val(const std::string& s) {
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    const bool negative = s[i] == '-';
    if (s[i] == '-' || s[i] == '+')
        ++i;
    const std::size_t begin = i;
    i = SkipDigits(s, i);
    // Digits on either side of the point will do: "5." is 5 and ".5" is 0.5, while "." alone is no
    // number.
    bool digits = i > begin;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fraction = i + 1;
        i = SkipDigits(s, fraction);
        digits = digits || i > fraction;
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < s.size() && (s[exponent] == '-' || s[exponent] == '+'))
            ++exponent;
        // The exponent counts only when a digit follows, so "2em" reads as 2.
        if (Digit(s, exponent))
            i = SkipDigits(s, exponent);
    }
    // Qt sets the C library's locale from the environment; numbers here always use a point.
    static const locale_t plain = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string number = s.substr(begin, i - begin);
    // uselocale changes the calling thread's locale only, and the previous one is put back
    // straight after the conversion.
    const locale_t previous = ::uselocale(plain);
    const double value = std::strtod(number.c_str(), nullptr);
    ::uselocale(previous);
    return negative ? -value : value;
}

std::string Str(std::int64_t value) {
    return std::to_string(value);
}

std::string Str(double value) {
    if (value == 0)
        return "0"; // also for -0
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale. That is 24 characters at most, so the buffer cannot run out.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Chr(std::uint32_t codePoint) {
    // Surrogates and values above U+10FFFF have no UTF-8 form; they become U+FFFD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // The lead byte takes the high bits and each following byte six more: 0xE9 gives 0xC0 | 3
        // = C3, then 0x80 | 0x29 = A9.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

std::uint32_t Asc(const std::string& s) {
    // A malformed first byte gives the value of that byte.
    return s.empty() ? 0 : At(s, 0).code;
}

std::string WithoutLeadingSpaces(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::int64_t ToInteger(double value) {
    if (std::isnan(value))
        return 0;
    // The largest int64 has no exact double, so the upper test is against 2^63 and includes it.
    // -2^63 is exact and still converts. The cast is undefined outside this range, hence the tests
    // before it.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

int IntegerAtStart(const std::string& s) {
    const std::int64_t value = ToInteger(Val(s));
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string SingleLine(const std::string& s) {
    std::string line = s;
    for (char& c : line) {
        // Each is replaced on its own, so CR LF becomes two spaces and the text keeps its length.
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line;
}

std::string ValidUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Each malformed byte gets a replacement of its own: E2 82 with its third byte gone becomes
    // two U+FFFD.
    for (std::size_t i = 0; i < s.size();) {
        const Character c = At(s, i);
        if (c.valid)
            out.append(s, i, c.size);
        else
            out += "\xEF\xBF\xBD";
        i += c.size;
    }
    return out;
}

std::string PercentEncode(const std::string& s, const std::string& alsoPlain) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that bytes from 0x80 up give table indexes from 0 to 15: C3 becomes "%C3".
    for (unsigned char c : s) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           (c != '\0' && alsoPlain.find(static_cast<char>(c)) != std::string::npos);
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

} // namespace fw
