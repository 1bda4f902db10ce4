/*
 * Checks three drawing helpers by reading back what they produce: vertical colour blends, text
 * shortened to a pixel width, and pictures combined with a mask picture. The blend tests draw into
 * a strip prefilled with a marker colour and read it row by row, so rows that must stay untouched
 * are checked along with the drawn ones. The shortening tests measure their expected strings first
 * and derive the limits from those widths, so they do not rest on one font's metrics.
 */
#include "controls/StringFunctions.h"
#include "controls/mGraphics.h"
#include "core/StandartMethods.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Text.h"
#include "tests/controls/ButtonTesting.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const fw::Color kBlack(0, 0, 0);
const fw::Color kWhite(255, 255, 255);
// Not a grey, so no step of a blend from black to white can be mistaken for an untouched row.
const fw::Color kMarker(10, 200, 30);

fw::Color Grey(int level) {
    return fw::Color(level, level, level);
}

// A picture filled with the marker colour, so that untouched rows show.
fw::PicturePtr Strip(int width, int height) {
    return button_testing::Filled(width, height, kMarker);
}

// The colour of a row, after checking that the row is one colour from edge to edge.
fw::Color Row(const fw::PicturePtr& picture, int y) {
    // The leftmost pixel is the reference and the value returned, even when another column
    // differs, because EXPECT_EQ records the failure and goes on.
    const fw::Color colour = picture->Pixel(0, y);
    for (int x = 1; x < picture->Width(); ++x)
        EXPECT_EQ(picture->Pixel(x, y), colour) << "row " << y << " column " << x;
    return colour;
}

TEST(GradientTest, BlackToWhiteOverTenGivesElevenRowsWithTheFractionDropped) {
    fw::PicturePtr strip = Strip(3, 12);
    mGraphics::gradient(strip->Graphics(), 0, 10, kBlack, kWhite);
    // Row y holds 255 * y / 10 cut to a whole number: row 1 is 25.5 and gives 25, row 3 is 76.5
    // and gives 76. Rounding to the nearest would give 26 and 77.
    const int expected[11] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int y = 0; y <= 10; ++y)
        EXPECT_EQ(Row(strip, y), Grey(expected[y])) << "row " << y;
    EXPECT_EQ(Row(strip, 11), kMarker) << "only length + 1 rows";
    EXPECT_EQ(strip->Graphics().ForeColor, kWhite) << "left at the last row's colour";
}

TEST(GradientTest, EachChannelBlendsOnItsOwn) {
    fw::PicturePtr strip = Strip(2, 5);
    mGraphics::gradient(strip->Graphics(), 0, 4, fw::Color(200, 0, 61), fw::Color(0, 100, 27));
    EXPECT_EQ(Row(strip, 0), fw::Color(200, 0, 61));
    // One step of four: red 200 - 50, green 0 + 25, blue 61 - 8.5 = 52.5. The falling channel
    // shows that the blended value is cut, not the step: cutting 8.5 to 8 first would give 53.
    EXPECT_EQ(Row(strip, 1), fw::Color(150, 25, 52)); // 52.5
    EXPECT_EQ(Row(strip, 2), fw::Color(100, 50, 44));
    EXPECT_EQ(Row(strip, 4), fw::Color(0, 100, 27));
}

TEST(GradientTest, RowsCountFromTheFirstRow) {
    fw::PicturePtr strip = Strip(3, 20);
    // The 4 is the first row and the 10 a length, not an end row, so rows 4 to 14 are drawn. Row 9
    // is five steps of ten along: 127.5, cut to 127.
    mGraphics::gradient(strip->Graphics(), 4, 10, kBlack, kWhite);
    for (int y : {0, 3, 15, 19})
        EXPECT_EQ(Row(strip, y), kMarker) << "row " << y;
    EXPECT_EQ(Row(strip, 4), kBlack);
    EXPECT_EQ(Row(strip, 9), Grey(127));
    EXPECT_EQ(Row(strip, 14), kWhite);
}

TEST(GradientTest, TheLastRowOfAFullHeightBandFallsBelowThePicture) {
    fw::PicturePtr strip = Strip(1, 10);
    // The picture has no row 10. The colour left in the graphics shows that this last step is
    // still taken, and row 9 shows that the band is not squeezed to reach white inside the
    // picture.
    mGraphics::gradient(strip->Graphics(), 0, 10, kBlack, kWhite);
    EXPECT_EQ(Row(strip, 9), Grey(229));
    EXPECT_EQ(strip->Graphics().ForeColor, kWhite);
}

TEST(GradientTest, ANegativeLengthDrawsNothingAndKeepsTheColour) {
    fw::PicturePtr strip = Strip(3, 4);
    // Set beforehand so that a call which draws nothing but still changes ForeColor would be
    // noticed.
    strip->Graphics().ForeColor = fw::Color(1, 2, 3);
    mGraphics::gradient(strip->Graphics(), 1, -1, kBlack, kWhite);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(Row(strip, y), kMarker) << "row " << y;
    EXPECT_EQ(strip->Graphics().ForeColor, fw::Color(1, 2, 3));
}

TEST(GradientTest, ALengthOfZeroDrawsOneRowInTheFirstColour) {
    fw::PicturePtr strip = Strip(3, 4);
    // With a length of zero there is no distance to divide by, so the single row takes the first
    // colour.
    mGraphics::gradient(strip->Graphics(), 2, 0, fw::Color(40, 50, 60), kWhite);
    EXPECT_EQ(Row(strip, 1), kMarker);
    EXPECT_EQ(Row(strip, 2), fw::Color(40, 50, 60));
    EXPECT_EQ(Row(strip, 3), kMarker);
    EXPECT_EQ(strip->Graphics().ForeColor, fw::Color(40, 50, 60));
}

// Widths as the function measures them: the same font and size on a scratch picture.
class TruncStringTest : public ::testing::Test {
protected:
    static constexpr const char* kFont = "System";
    static constexpr int kSize = 13;

    // Sets font and size on each call, so the result does not depend on earlier use. The width may
    // have a fraction, which is why limits are made by LimitAbove.
    double Width(const std::string& text) {
        fw::Graphics& g = scratch->Graphics();
        g.TextFont = kFont;
        g.TextSize = kSize;
        return g.StringWidth(text);
    }
    // The smallest limit that a text's width is strictly less than.
    int LimitAbove(const std::string& text) { return static_cast<int>(Width(text)) + 1; }

    std::string Trunc(const std::string& text, int limit, bool middle) {
        return StringFunctions::TruncString(text, limit, middle, kFont, kSize);
    }

    // One pixel is enough, because the picture only lends its graphics for measuring text.
    fw::PicturePtr scratch = fw::NewPicture(1, 1);
};

TEST_F(TruncStringTest, ATextThatFitsComesBackUnchanged) {
    const std::string text = "Synchronise";
    for (bool middle : {false, true}) {
        EXPECT_EQ(Trunc(text, LimitAbove(text), middle), text);
        EXPECT_EQ(Trunc(text, 1000, middle), text);
    }
}

TEST_F(TruncStringTest, AWidthEqualToTheLimitStillFits) {
    // Widths are real numbers, commonly in 64ths of a pixel; look for a text whose width is whole.
    for (std::string text = "i"; fw::Len(text) <= 64; text += "i") {
        // An integer limit can equal the width only when the width has no fraction. LimitAbove
        // would not do here: a text below its limit passes under a strict comparison too.
        const double width = Width(text);
        if (width != static_cast<int>(width))
            continue;
        EXPECT_EQ(Trunc(text, static_cast<int>(width), false), text);
        EXPECT_EQ(Trunc(text, static_cast<int>(width), true), text);
        return;
    }
    GTEST_SKIP() << "no text of whole width in this font";
}

TEST_F(TruncStringTest, EndModeDropsTwoCharactersFirst) {
    // "WW" is wider than "...", so the first candidate is narrower than the text.
    const std::string text = "Backup WW";
    const std::string first = "Backup ...";
    // Nine characters lose two and gain three dots, so the space after "Backup" is kept. This
    // limit just admits the candidate, and the assertion below makes sure that the whole text does
    // not fit.
    const int limit = LimitAbove(first);
    ASSERT_GT(Width(text), limit);
    EXPECT_EQ(Trunc(text, limit, false), first);
}

TEST_F(TruncStringTest, EndModeTriesCandidatesFromTheLongestDown) {
    const std::string text = "ABCDEFGH";
    const std::vector<std::string> candidates = {"ABCDEF...", "ABCDE...", "ABCD...", "ABC...",
                                                 "AB...",     "A...",     "..."};
    std::string previous = text;
    for (const std::string& candidate : candidates) {
        // Each limit admits this candidate but not the longer one before it, so a search from the
        // short end, or one that skips a length, would give another text.
        const int limit = LimitAbove(candidate);
        ASSERT_GE(Width(previous), limit) << "a longer candidate must not fit";
        EXPECT_EQ(Trunc(text, limit, false), candidate);
        // A candidate as wide as the limit does not fit: the test is strict.
        if (Width(candidate) == static_cast<int>(Width(candidate))) {
            // The whole text is judged by a looser rule than the candidates: it is kept when its
            // width equals the limit.
            EXPECT_NE(Trunc(text, static_cast<int>(Width(candidate)), false), candidate);
        }
        previous = candidate;
    }
}

TEST_F(TruncStringTest, MiddleModeKeepsEqualHalvesThatShrinkEverySecondStep) {
    // Ten characters: halves of 4, 3, 3, 2, 2, 1, 1, 0, 0 characters.
    const std::string text = "ABCDEFGHIJ";
    // The halves follow (10 - n) / 2 for n from 2 up: n = 4 gives 3 and n = 5 gives 2. Two steps
    // with equal halves give the same string, so each string is listed once.
    const std::vector<std::string> candidates = {"ABCD...GHIJ", "ABC...HIJ", "AB...IJ", "A...J",
                                                 "..."};
    std::string previous = text;
    for (const std::string& candidate : candidates) {
        const int limit = LimitAbove(candidate);
        ASSERT_GE(Width(previous), limit) << "a longer candidate must not fit";
        EXPECT_EQ(Trunc(text, limit, true), candidate);
        previous = candidate;
    }
}

TEST_F(TruncStringTest, MiddleModeCountsCharactersNotBytes) {
    const std::string text = "ÉÉÉÉÉÉÉÉÉÉ"; // ten characters, twenty bytes
    // Each side holds two characters but four bytes, so a cut counted in bytes would keep a
    // different text or split a letter.
    const std::string candidate = "ÉÉ...ÉÉ";
    const int limit = LimitAbove(candidate);
    ASSERT_GE(Width("ÉÉÉ...ÉÉÉ"), limit);
    EXPECT_EQ(Trunc(text, limit, true), candidate);
}

TEST_F(TruncStringTest, NothingNarrowerThanTheLimitGivesTheEmptyText) {
    // Cutting off the fraction gives a limit no wider than the dots, so even the bare "..." fails
    // the strict comparison.
    const int dots = static_cast<int>(Width("..."));
    for (bool middle : {false, true}) {
        EXPECT_EQ(Trunc("ABCDEFGHIJ", dots, middle), "") << "\"...\" is at least as wide";
        EXPECT_EQ(Trunc("W", 1, middle), "") << "one character cannot be shortened";
        // The empty text has width 0, so it fits a limit of 0 as it is. It does not fit -5, but
        // the result is the same.
        EXPECT_EQ(Trunc("", 0, middle), "");
        EXPECT_EQ(Trunc("", -5, middle), "");
    }
}

TEST_F(TruncStringTest, TheWidthIsMeasuredInTheFontAndSizeGiven) {
    const std::string text = "Favourites";
    const int limit = LimitAbove(text);
    EXPECT_EQ(StringFunctions::TruncString(text, limit, false, kFont, kSize), text);
    EXPECT_NE(StringFunctions::TruncString(text, limit, false, kFont, 2 * kSize), text);
}

using button_testing::Filled;

TEST(MaskItTest, GivesThePictureWithTheMaskPictureAsItsMask) {
    fw::PicturePtr picture = Filled(4, 3, fw::Color(200, 10, 40));
    picture->SetPixel(3, 2, fw::Color(1, 2, 3));
    fw::PicturePtr mask = Filled(4, 3, kBlack);
    mask->SetPixel(0, 0, kWhite);
    mask->SetPixel(1, 0, Grey(128));

    // Opacity is 255 minus the mask's grey: white gives 0, grey 128 gives 127 and black gives 255.
    fw::PicturePtr masked = StandartMethods::MaskIt(picture, mask);
    ASSERT_TRUE(masked);
    EXPECT_NE(masked, picture);
    EXPECT_EQ(masked->Width(), 4);
    EXPECT_EQ(masked->Height(), 3);
    EXPECT_EQ(masked->Pixel(0, 1), fw::Color(200, 10, 40));
    EXPECT_EQ(masked->Pixel(3, 2), fw::Color(1, 2, 3));
    EXPECT_EQ(masked->Opacity(0, 0), 0);
    EXPECT_EQ(masked->Opacity(1, 0), 127);
    EXPECT_EQ(masked->Opacity(2, 2), 255);
    EXPECT_FALSE(picture->HasMask()) << "the picture itself is left alone";
}

TEST(MaskItTest, TakesItsSizeFromThePicture) {
    fw::PicturePtr masked =
        StandartMethods::MaskIt(Filled(3, 2, fw::Color(9, 9, 9)), Filled(5, 5, kWhite));
    // Only the 3 by 2 part of the white mask is used, so the picture's last pixel is fully
    // transparent.
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->Width(), 3);
    EXPECT_EQ(masked->Height(), 2);
    EXPECT_EQ(masked->Opacity(2, 1), 0);

    // A smaller mask leaves the rest of the new mask opaque.
    masked = StandartMethods::MaskIt(Filled(3, 2, fw::Color(9, 9, 9)), Filled(1, 1, kWhite));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->Opacity(0, 0), 0);
    EXPECT_EQ(masked->Opacity(2, 1), 255);
}

TEST(MaskItTest, MissingPicturesGiveNoPictureOrAnOpaqueOne) {
    // A missing picture, or one without width, leaves nothing to mask, while a missing mask means
    // full opacity.
    EXPECT_EQ(StandartMethods::MaskIt(nullptr, Filled(2, 2, kBlack)), nullptr);
    EXPECT_EQ(StandartMethods::MaskIt(fw::NewPicture(0, 5), Filled(2, 2, kBlack)), nullptr);
    fw::PicturePtr masked = StandartMethods::MaskIt(Filled(2, 2, kMarker), nullptr);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->Pixel(1, 1), kMarker);
    EXPECT_EQ(masked->Opacity(1, 1), 255);
}

} // namespace
