/*
 * Checks the fw helpers that cut and search text and those that convert between text and numbers.
 * Lengths and positions count characters, starting from 1, and a byte that belongs to no valid
 * UTF-8 sequence counts as one character. Several tests share kMixed, whose six characters take 12
 * bytes, so a mix-up of bytes and characters shows in the result. Odd input, such as a position
 * past the end or a number too large for an int, has a defined result.
 */
#include "framework/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// "é" is two bytes, "日" three, "𝄞" four; "\xff" is one bad byte.
const std::string kMixed = "a\xc3\xa9\xe6\x97\xa5\xf0\x9d\x84\x9e\xff"
                           "b";

TEST(TextTest, LenCountsCharactersAndBadBytesOneEach) {
    EXPECT_EQ(fw::Len(""), 0);
    EXPECT_EQ(fw::Len("abc"), 3);
    EXPECT_EQ(fw::Len(kMixed), 6);
    // Truncated, overlong, surrogate and out-of-range sequences are bytes, not characters.
    EXPECT_EQ(fw::Len("\xc3"), 1);
    EXPECT_EQ(fw::Len("\xe6\x97"), 2);
    EXPECT_EQ(fw::Len("\xc0\xaf"), 2);
    EXPECT_EQ(fw::Len("\xed\xa0\x80"), 3);
    // U+10FFFF is the last code point. These four bytes would encode 0x110000, so they count as
    // four bad bytes and not as one character.
    EXPECT_EQ(fw::Len("\xf4\x90\x80\x80"), 4);
    EXPECT_EQ(fw::Len("\x80\x80"), 2);
}

TEST(TextTest, LeftRightMidTakeWholeCharacters) {
    EXPECT_EQ(fw::Left(kMixed, 2), "a\xc3\xa9");
    EXPECT_EQ(fw::Left(kMixed, 0), "");
    EXPECT_EQ(fw::Left(kMixed, -1), "");
    EXPECT_EQ(fw::Left(kMixed, 99), kMixed);
    EXPECT_EQ(fw::Right(kMixed, 3), "\xf0\x9d\x84\x9e\xff"
                                    "b");
    EXPECT_EQ(fw::Right(kMixed, 0), "");
    EXPECT_EQ(fw::Right(kMixed, 99), kMixed);
    // Mid counts from 1 and without a length runs to the end: start 3 skips "a" and "é", which are
    // three bytes.
    EXPECT_EQ(fw::Mid(kMixed, 3), "\xe6\x97\xa5\xf0\x9d\x84\x9e\xff"
                                  "b");
    EXPECT_EQ(fw::Mid(kMixed, 2, 2), "\xc3\xa9\xe6\x97\xa5");
    EXPECT_EQ(fw::Mid(kMixed, 6, 5), "b");
    EXPECT_EQ(fw::Mid(kMixed, 7), "");
    EXPECT_EQ(fw::Mid(kMixed, 2, 0), "");
    // A start of 0 acts like 1 and still yields the full two characters; the position before the
    // text uses up none of the length.
    EXPECT_EQ(fw::Mid("abc", 0, 2), "ab");
    // A name shortened to drop a suffix, as the program does with ".debug".
    const std::string name = "Quillonbarrow.debug";
    // The name has 19 characters and the suffix 6, so Left keeps 13.
    EXPECT_EQ(fw::Left(name, fw::Len(name) - 6), "Quillonbarrow");
}

TEST(TextTest, InStrGivesCharacterPositions) {
    // "日" starts at the fourth byte but is the third character, so a byte offset would fail here.
    EXPECT_EQ(fw::InStr(kMixed, "\xe6\x97\xa5"), 3);
    EXPECT_EQ(fw::InStr(kMixed, "b"), 6);
    EXPECT_EQ(fw::InStr(kMixed, "z"), 0);
    EXPECT_EQ(fw::InStr(kMixed, ""), 0);
    EXPECT_EQ(fw::InStr("", "a"), 0);
    EXPECT_EQ(fw::InStr("abcabc", "bc"), 2);
    // The search starts at character 3 and so passes over the match at 2. The result still counts
    // from the start of the text, not from the starting point.
    EXPECT_EQ(fw::InStr(3, "abcabc", "bc"), 5);
    EXPECT_EQ(fw::InStr(6, "abcabc", "bc"), 0);
    EXPECT_EQ(fw::InStr("ABC", "b"), 0) << "matching is exact";
    // The lead byte alone is not the character "é".
    EXPECT_EQ(fw::InStr("\xc3\xa9", "\xc3"), 0);
    EXPECT_EQ(fw::InStr("\xc3 \xc3", "\xc3"), 1);
}

struct FieldCase {
    std::string text;
    std::string separator;
    std::vector<std::string> fields;
};

// A separator at the end leaves an empty last field, and an empty separator leaves the text whole.
// Matches are taken from the left without overlap: in "a::b:::c" the second "::" uses two of the
// three colons, so the last field is ":c".
TEST(TextTest, FieldsLieBetweenSeparators) {
    const std::vector<FieldCase> cases = {
        {"a,b", ",", {"a", "b"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {",", ",", {"", ""}},
        {"97 98 99 ", " ", {"97", "98", "99", ""}},
        {"1-540", "-", {"1", "540"}},
        {"a::b:::c", "::", {"a", "b", ":c"}},
        {"x\\y\\\\z", "\\", {"x", "y", "", "z"}},
        {"\xc3\xa9|\xe6\x97\xa5|", "|", {"\xc3\xa9", "\xe6\x97\xa5", ""}},
        {"abc", "", {"abc"}},
    };
    for (const FieldCase& c : cases) {
        const int count = fw::CountFields(c.text, c.separator);
        EXPECT_EQ(count, static_cast<int>(c.fields.size())) << c.text;
        // Bounded by both counts, so a wrong CountFields fails the check above without indexing
        // past the expected fields.
        for (int n = 1; n <= count && n <= static_cast<int>(c.fields.size()); ++n)
            EXPECT_EQ(fw::NthField(c.text, c.separator, n), c.fields[n - 1]) << c.text << " " << n;
        EXPECT_EQ(fw::NthField(c.text, c.separator, 0), "") << c.text;
        EXPECT_EQ(fw::NthField(c.text, c.separator, count + 1), "") << c.text;
    }
}

struct ValCase {
    std::string text;
    double value;
};

// The longest prefix that forms a number counts, after leading spaces. An exponent without digits
// is dropped, so "12e+" is 12, and "0x10" stops at the "x" and gives 0.
TEST(TextTest, ValReadsTheNumberAtTheStart) {
    const std::vector<ValCase> cases = {
        {"12", 12},        {"12abc", 12}, {"  -3.5", -3.5}, {"+7", 7},   {"1e3", 1000},
        {"2.5E-1x", 0.25}, {"12e", 12},   {"12e+", 12},     {".5", 0.5}, {"5.", 5},
        {"abc", 0},        {"", 0},       {"False", 0},     {"-", 0},    {".", 0},
        {"- 1", 0},        {"inf", 0},    {"nan", 0},       {"0x10", 0}, {"1,5", 1},
        {"007", 7},        {"255 ", 255}, {"1e-400", 0},
    };
    for (const ValCase& c : cases)
        EXPECT_DOUBLE_EQ(fw::Val(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(fw::Val("1e400")));
}

TEST(TextTest, StrWritesShortestForms) {
    EXPECT_EQ(fw::Str(std::int64_t{-12}), "-12");
    EXPECT_EQ(fw::Str(std::int64_t{0}), "0");
    // This value has no positive counterpart in 64 bits, so code that negates first and then
    // writes the digits would overflow.
    EXPECT_EQ(fw::Str(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(fw::Str(12.0), "12");
    EXPECT_EQ(fw::Str(-0.0), "0");
    EXPECT_EQ(fw::Str(0.1), "0.1");
    EXPECT_EQ(fw::Str(-2.5), "-2.5");
    // Compared exactly, not within a tolerance: the short form must still read back as the very
    // same double.
    for (double value : {0.1, 1.0 / 3, 123456.789, 1e-7, 6.02e23, -1e300})
        EXPECT_EQ(fw::Val(fw::Str(value)), value) << fw::Str(value);
}

TEST(TextTest, ChrAndAscAreInverse) {
    for (std::uint32_t code : {0u, 65u, 0xe9u, 0x65e5u, 0x1d11eu, 0x10ffffu}) {
        EXPECT_EQ(fw::Asc(fw::Chr(code)), code);
        EXPECT_EQ(fw::Len(fw::Chr(code)), 1);
    }
    EXPECT_EQ(fw::Chr(13), "\r");
    EXPECT_EQ(fw::Chr(0xe9), "\xc3\xa9");
    EXPECT_EQ(fw::Chr(0xd800), "\xef\xbf\xbd");
    EXPECT_EQ(fw::Chr(0x110000), "\xef\xbf\xbd");
    EXPECT_EQ(fw::Asc(""), 0u);
    // The literal is split because a hex escape would otherwise take in the "a" as a further
    // digit.
    EXPECT_EQ(fw::Asc("\xff"
                      "a"),
              0xffu);
}

TEST(TextTest, ToIntegerDropsTheFraction) {
    EXPECT_EQ(fw::ToInteger(2.9), 2);
    EXPECT_EQ(fw::ToInteger(-2.9), -2);
    EXPECT_EQ(fw::ToInteger(540.0 / 60), 9);
    // A plain cast of NaN or of a value beyond the range is undefined in C++, so these results
    // need explicit handling: NaN gives 0, the others the nearer limit.
    EXPECT_EQ(fw::ToInteger(std::nan("")), 0);
    EXPECT_EQ(fw::ToInteger(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fw::ToInteger(-1e300), std::numeric_limits<std::int64_t>::min());
}

// 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, so the limit has to be applied before
// the value is narrowed to int.
TEST(TextTest, IntegerAtStartHoldsNumbersBeyondIntAtTheNearerEnd) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12},
        {"12.9 hours", 12},
        {"-7", -7},
        {"", 0},
        {"x", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"4294967297", 2147483647},
        {"1e300", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-4294967297", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(fw::IntegerAtStart(text), value) << text;
}

TEST(TextTest, SingleLineTurnsEachLineBreakIntoASpace) {
    // CR and LF are replaced one by one, so the pair "\r\n" leaves two spaces.
    EXPECT_EQ(fw::SingleLine("a\nb\r\nc\rd"), "a b  c d");
    EXPECT_EQ(fw::SingleLine("\xc3\xa9t\xc3\xa9"), "\xc3\xa9t\xc3\xa9");
}

TEST(TextTest, ValidUtf8ReplacesEachBadByte) {
    const std::string replacement = "\xef\xbf\xbd";
    EXPECT_EQ(fw::ValidUtf8(kMixed), "a\xc3\xa9\xe6\x97\xa5\xf0\x9d\x84\x9e" + replacement + "b");
    EXPECT_EQ(fw::ValidUtf8("\xe6\x97"), replacement + replacement);
    EXPECT_EQ(fw::ValidUtf8("\xc0\xaf"), replacement + replacement);
    // The explicit length keeps the NUL, which would otherwise end the string after "a". NUL is
    // valid UTF-8 and stays.
    EXPECT_EQ(fw::ValidUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(fw::ValidUtf8(replacement), replacement);
}

} // namespace
