/*
 * Checks the painted pill of HUDButton, its caption and its answer to presses. ExpectLook compares
 * chosen pixels of the border, gradient and corners with one of three Look records. For captions,
 * Expected draws a reference picture with the same gradient and font, and SameInside compares it
 * with the control away from the border and the round ends. Tests set the state or the caption
 * first and then call Shot(), which repaints, or LastPaint() where an event should have repainted
 * already.
 */
#include "controls/HUDButton.h"
#include "controls/StringFunctions.h"
#include "controls/mGraphics.h"
#include "framework/InputSimulation.h"
#include "framework/Text.h"
#include "tests/controls/ButtonTesting.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using button_testing::ColourNear;
using button_testing::Shot;

// One state of the button as the tests expect it: the two ends of the vertical gradient, the
// border colour and the opacity of the whole pill.
struct Look {
    const char* name;
    fw::Color top, bottom, border;
    int opacity;
    int captionLimitInset;
};
const Look kNormal{"normal", {61, 61, 61}, {27, 27, 27}, {184, 187, 193}, 238, 8};
const Look kPressed{"pressed", {161, 163, 167}, {108, 110, 113}, {187, 188, 197}, 255, 0};
// The colours equal those of kPressed, so only the opacity, 102 against 255, tells the two looks
// apart.
const Look kDisabled{"disabled", {161, 163, 167}, {108, 110, 113}, {187, 188, 197}, 102, 0};

constexpr int W = 110;
constexpr int H = 20;

class HUDButtonTest : public button_testing::ResourcesTest {
protected:
    // The pill of a look in a W × H button: border, gradient body and opacity.
    static void ExpectLook(const fw::PicturePtr& shot, const Look& look) {
        SCOPED_TRACE(look.name);
        ASSERT_TRUE(shot);
        // Rows of a gradient over the button's height, at the middle column.
        struct Row {
            int y;
            fw::Color normal, other;
        };
        // Row y takes y / 20 of the bottom colour and the rest of the top one. Row 1 of the normal
        // look is 61 * 0.95 + 27 * 0.05 = 59.3, so 59; row 10 of the other gradient is (161 + 108)
        // / 2 = 134.5, so 134.
        const Row rows[] = {
            {1, {59, 59, 59}, {158, 160, 164}},  // 0.95 and 0.05
            {10, {44, 44, 44}, {134, 136, 140}}, // halves, fractions dropped
            {18, {30, 30, 30}, {113, 115, 118}}, // 0.1 and 0.9
        };
        // The pressed and disabled looks share one gradient, so the top colour is enough to choose
        // the column of expected values.
        for (const Row& row : rows)
            EXPECT_TRUE(ColourNear(shot->Pixel(W / 2, row.y),
                                   look.top == kNormal.top ? row.normal : row.other, 1))
                << "row " << row.y;
        // The border shows as one row at the top and bottom, since row 1 already belongs to the
        // gradient, but as two columns at the left and right ends.
        for (auto [x, y] : {std::pair{W / 2, 0}, std::pair{W / 2, H - 1}, std::pair{0, H / 2},
                            std::pair{1, H / 2}, std::pair{W - 2, H / 2}, std::pair{W - 1, H / 2}})
            EXPECT_TRUE(ColourNear(shot->Pixel(x, y), look.border, 1))
                << "border " << x << ", " << y;
        EXPECT_FALSE(ColourNear(shot->Pixel(2, H / 2), look.border, 1)) << "a pen 2 wide";

        // Body and border are sampled alike, because the opacity applies to the pill as a whole
        // and the border must not stand out.
        for (auto [x, y] : {std::pair{W / 2, H / 2}, std::pair{W / 2, 0}, std::pair{0, H / 2}})
            EXPECT_NEAR(shot->Opacity(x, y), look.opacity, 1) << x << ", " << y;
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{W - 1, 0}, std::pair{0, H - 1}, std::pair{W - 1, H - 1}})
            EXPECT_EQ(shot->Opacity(x, y), 0) << "outside the half-circle ends";
    }

    // The caption drawn on the look's gradient where the button should draw it: white, System
    // 11 bold, centred, vertically centred on its text height.
    static fw::PicturePtr Expected(const std::string& text, const Look& look, int width) {
        // The reference is an opaque rectangle without border or round ends, so it can only be
        // compared through SameInside, which takes the opacity separately.
        fw::PicturePtr reference = fw::NewPicture(width, H);
        fw::Graphics& g = reference->Graphics();
        mGraphics::gradient(g, 0, H, look.top, look.bottom);
        g.ForeColor = fw::Color(255, 255, 255);
        g.TextFont = "System";
        g.TextSize = 11;
        g.Bold = true;
        // The free space is made whole before it is halved, and the half pixel is dropped: 79
        // pixels left over put the text at 39.
        const int x = static_cast<int>(fw::ToInteger(width - g.StringWidth(text))) / 2;
        // DrawString takes the baseline, hence the ascent: a text 14 high with an ascent of 11
        // gets (20 - 14) / 2 + 11 = 14.
        g.DrawString(text, x, (H - g.TextHeight()) / 2 + g.TextAscent());
        return reference;
    }

    // The inside of the pill, clear of the border and the ends, matches within one step.
    static ::testing::AssertionResult SameInside(const fw::PicturePtr& shot,
                                                 const fw::PicturePtr& expected, int opacity) {
        int colours = 0;
        int opacities = 0;
        // Leaves out the first and last row and H / 2 = 10 columns at each end, so a 110 wide
        // button is compared from column 10 to 99. The button must be wider than H, or no pixel is
        // compared.
        for (int y = 1; y < H - 1; ++y)
            for (int x = H / 2; x < shot->Width() - H / 2; ++x) {
                // Colours may be 2 off and opacities 1. The two are counted apart so that a
                // failure tells which image is wrong.
                colours += !ColourNear(shot->Pixel(x, y), expected->Pixel(x, y), 2);
                opacities += std::abs(shot->Opacity(x, y) - opacity) > 1;
            }
        if (colours == 0 && opacities == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << colours << " colours and " << opacities << " opacities differ";
    }

    // Caption pixels: nothing else of the normal look comes near white.
    static int WhitePixels(const fw::PicturePtr& shot) {
        int count = 0;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) {
                const fw::Color c = shot->Pixel(x, y);
                // The brightest other channel of the normal look is the border's 193, well below
                // this threshold.
                count += c.Red > 220 && c.Green > 220 && c.Blue > 220;
            }
        return count;
    }

    // A caption whose plain width lies between the normal look's limit and the button's width.
    static std::string CaptionBetweenTheLimits() {
        fw::PicturePtr scratch = fw::NewPicture(1, 1);
        fw::Graphics& g = scratch->Graphics();
        g.TextFont = "System";
        g.TextSize = 11;
        std::string text = "Delete";
        // Stops at the first width above 102. An "i" is narrow, so that width should still be
        // within 110; the check below fails if one letter adds more than 8. It is an EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        while (g.StringWidth(text) <= W - 8)
            text += "i";
        EXPECT_LE(g.StringWidth(text), W);
        return text;
    }
};

TEST_F(HUDButtonTest, TheNormalLookIsADarkTranslucentPill) {
    ExpectLook(Shot(Open<HUDButton>(W, H)), kNormal);
}

TEST_F(HUDButtonTest, ThePressedLookShowsWhileHeldWhateverTheState) {
    HUDButton& button = Open<HUDButton>(W, H);
    fw::Simulate::MouseDown(button, W / 2, H / 2);
    ExpectLook(button.LastPaint(), kPressed);
    fw::Simulate::MouseUp(button, W / 2, H / 2);
    ExpectLook(button.LastPaint(), kNormal);

    button.SetEnabled(false);
    // Pressed wins over disabled. The field is set directly because a disabled button ignores
    // simulated presses.
    button.Down = true;
    ExpectLook(Shot(button), kPressed);
}

TEST_F(HUDButtonTest, DisabledAndInactiveButtonsShowTheDisabledLook) {
    HUDButton& button = Open<HUDButton>(W, H);
    button.SetEnabled(false);
    ExpectLook(Shot(button), kDisabled);

    button.SetEnabled(true);
    fw::Simulate::ApplicationActive(false);
    // Makes sure that the simulation took effect before the look is blamed on it.
    ASSERT_FALSE(button.Active());
    ExpectLook(Shot(button), kDisabled);
    fw::Simulate::ApplicationActive(true);
    ExpectLook(Shot(button), kNormal);
}

TEST_F(HUDButtonTest, TheCaptionIsCentredInTheColourImageOnly) {
    HUDButton& button = Open<HUDButton>(W, H);
    button.Caption = "Add";
    // SameInside asks for the same opacity under the letters as beside them, so a caption that
    // also marked the mask would fail.
    EXPECT_TRUE(SameInside(Shot(button), Expected("Add", kNormal, W), kNormal.opacity));
    // The counter-check: the same paint must not match a reference without text, or the comparison
    // above would prove nothing.
    EXPECT_FALSE(SameInside(button.LastPaint(), Expected("", kNormal, W), kNormal.opacity))
        << "the caption shows";

    fw::Simulate::MouseDown(button, W / 2, H / 2);
    EXPECT_TRUE(SameInside(button.LastPaint(), Expected("Add", kPressed, W), kPressed.opacity));
}

TEST_F(HUDButtonTest, TheNormalLookShortensTheCaptionToANarrowerLimit) {
    const std::string caption = CaptionBetweenTheLimits();
    const std::string shortened = StringFunctions::TruncString(caption, W - 8, true, "System", 11);
    // If nothing were cut, the two looks below would show the same text and the test could not
    // tell their limits apart.
    ASSERT_NE(shortened, caption);
    ASSERT_EQ(fw::Mid(shortened, fw::Len(shortened) / 2, 3), "...") << "cut in the middle";

    HUDButton& button = Open<HUDButton>(W, H);
    button.Caption = caption;
    EXPECT_TRUE(SameInside(Shot(button), Expected(shortened, kNormal, W), kNormal.opacity));
    button.SetEnabled(false);
    // The disabled look has room for the same caption in full.
    EXPECT_TRUE(SameInside(Shot(button), Expected(caption, kDisabled, W), kDisabled.opacity));
}

TEST_F(HUDButtonTest, ACaptionThatCannotBeShortenedEnoughIsLeftOut) {
    // The normal look's limit is 6 pixels: not even "..." fits.
    constexpr int narrow = 14;
    ASSERT_EQ(StringFunctions::TruncString("Contact", narrow - 8, true, "System", 11), "");
    HUDButton& button = Open<HUDButton>(narrow, H);
    button.Caption = "Contact";
    fw::PicturePtr shot = Shot(button);
    ASSERT_TRUE(shot);
    EXPECT_EQ(WhitePixels(shot), 0);
    EXPECT_GT(shot->Opacity(narrow / 2, H / 2), 0) << "the pill is drawn all the same";

    button.SetWidth(W);
    // The same caption on the same button now gives white pixels, so the zero above came from the
    // width and not from a blind count.
    EXPECT_GT(WhitePixels(Shot(button)), 0) << "at full width the caption shows";
    button.Caption = "";
    EXPECT_EQ(WhitePixels(Shot(button)), 0);
}

TEST_F(HUDButtonTest, ACaptionChangeShowsOnlyAtTheNextRepaint) {
    HUDButton& button = Open<HUDButton>(W, H);
    fw::PicturePtr before = Shot(button);
    button.Caption = "Credits";
    EXPECT_EQ(button.LastPaint(), before);
    EXPECT_TRUE(SameInside(Shot(button), Expected("Credits", kNormal, W), kNormal.opacity));
}

TEST_F(HUDButtonTest, AButtonWithoutAreaPaintsWithoutFailing) {
    HUDButton& button = Open<HUDButton>(W, H);
    button.Caption = "Back";
    // Each pass sets both sizes, so the width is back at W when the height becomes 0.
    for (auto [width, height] : {std::pair{0, H}, std::pair{W, 0}}) {
        button.SetWidth(width);
        button.SetHeight(height);
        button.Refresh(true);
    }
}

TEST_F(HUDButtonTest, PressesActOnlyWhenTheyEndOnTheButton) {
    button_testing::CheckPressSequences(Open<HUDButton>(102, 19), false);
}

TEST_F(HUDButtonTest, ADisabledButtonIgnoresPresses) {
    button_testing::CheckDisabledControlIgnoresPresses(Open<HUDButton>(W, H));
}

} // namespace
