/*
 * Checks how a WhiteButton looks and reacts to presses by comparing its painted pixels with
 * pictures written for the purpose. A state has three slices, two caps of fixed size and a middle
 * stretched between them, in colours that tell state and slice apart. The caption tests replace
 * the middles by one plain colour and compare the button with the same text drawn straight onto
 * that colour. SetUp writes the slices before a test opens its button, so that its paints find
 * them.
 */
#include "controls/WhiteButton.h"
#include "framework/InputSimulation.h"
#include "framework/Text.h"
#include "tests/controls/ButtonTesting.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

namespace {

using button_testing::ColourNear;
using button_testing::Filled;
using button_testing::Shot;

// Each state's slices in colours of their own. The middle slice's first column is split in a
// top and a bottom half, and its second column differs, so that stretching shows.
struct SliceColours {
    // Ends the file names: "-Down" gives Left-Left-Down.png, middle-Down.png and
    // Right-Right-Down.png.
    const char* suffix;
    // middleOther fills the columns of the middle slice that must not show up in the button.
    fw::Color left, middleTop, middleBottom, middleOther, right;
};
const SliceColours kNormal{"", {200, 0, 0}, {0, 200, 0}, {0, 100, 0}, {9, 9, 9}, {0, 0, 200}};
const SliceColours kDown{"-Down", {150, 50, 0}, {50, 150, 0}, {50, 90, 0}, {9, 9, 9}, {0, 50, 150}};
const SliceColours kDisabled{"-Disabled",  {100, 0, 100}, {0, 100, 100},
                             {0, 60, 100}, {9, 9, 9},     {100, 100, 0}};

const fw::Color kNormalCaption(47, 47, 47);
// Five steps from the normal 47, more than the tolerance of 2 in the caption comparison, so solid
// glyph pixels tell the two states apart.
const fw::Color kDownCaption(42, 42, 42);
const fw::Color kDisabledCaption(134, 134, 134);

class WhiteButtonTest : public button_testing::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        for (const SliceColours* state : {&kNormal, &kDown, &kDisabled})
            WriteSlices(*state);
    }

    // Caps 4 × 27 with a transparent outer top corner; a middle 3 × 27 whose top row is half
    // transparent.
    void WriteSlices(const SliceColours& c) {
        const std::string folder = "DividedButton/";
        fw::PicturePtr left = Filled(4, 27, c.left);
        // White in a mask is fully transparent, so this corner shows whether the cap is drawn with
        // its mask.
        left->Mask(true)->SetPixel(0, 0, fw::Color(255, 255, 255));
        WritePNG(folder + "Left-Left" + c.suffix + ".png", left);

        fw::PicturePtr middle = Filled(3, 27, c.middleOther);
        middle->Graphics().ForeColor = c.middleTop;
        // Only column 0 gets the two colours, in rows 0 to 13 and 14 to 26; columns 1 and 2 keep
        // middleOther.
        middle->Graphics().FillRect(0, 0, 1, 14);
        middle->Graphics().ForeColor = c.middleBottom;
        middle->Graphics().FillRect(0, 14, 1, 13);
        fw::Graphics& middleMask = middle->Mask(true)->Graphics();
        // Grey 128 leaves an opacity of 255 - 128 = 127.
        middleMask.ForeColor = fw::Color(128, 128, 128);
        middleMask.FillRect(0, 0, 3, 1);
        WritePNG(folder + "middle" + c.suffix + ".png", middle);

        fw::PicturePtr right = Filled(4, 27, c.right);
        right->Mask(true)->SetPixel(3, 0, fw::Color(255, 255, 255));
        WritePNG(folder + "Right-Right" + c.suffix + ".png", right);
    }

    // The slices of a state, placed in an 85-pixel-wide button.
    static void ExpectSlices(const fw::PicturePtr& shot, const SliceColours& c) {
        // A fatal check ends this helper only; the test that called it goes on.
        ASSERT_TRUE(shot);
        // At width 85 the left cap has x 0 to 3, the right cap 81 to 84 and the middle the 77
        // columns between them.
        const int w = shot->Width();
        EXPECT_TRUE(ColourNear(shot->Pixel(0, 10), c.left, 0));
        EXPECT_TRUE(ColourNear(shot->Pixel(3, 10), c.left, 0));
        EXPECT_TRUE(ColourNear(shot->Pixel(4, 5), c.middleTop, 0));
        // Column 42 would show middleOther if the whole width of the picture were stretched, and
        // not just its first column.
        EXPECT_TRUE(ColourNear(shot->Pixel(w / 2, 5), c.middleTop, 0));
        EXPECT_TRUE(ColourNear(shot->Pixel(w - 5, 20), c.middleBottom, 0));
        EXPECT_TRUE(ColourNear(shot->Pixel(w - 4, 10), c.right, 0));
        EXPECT_TRUE(ColourNear(shot->Pixel(w - 1, 10), c.right, 0));
        EXPECT_EQ(shot->Opacity(0, 0), 0) << "left cap's transparent corner";
        EXPECT_EQ(shot->Opacity(w - 1, 0), 0) << "right cap's transparent corner";
        EXPECT_EQ(shot->Opacity(1, 0), 255);
        EXPECT_EQ(shot->Opacity(w / 2, 0), 127) << "the middle's mask is stretched with it";
        EXPECT_EQ(shot->Opacity(w / 2, 10), 255);
    }
};

TEST_F(WhiteButtonTest, NormalLookPlacesTheThreeSlicesAndStretchesTheMiddle) {
    WhiteButton& button = Open<WhiteButton>(85, 27);
    ExpectSlices(Shot(button), kNormal);
}

TEST_F(WhiteButtonTest, PressedLookUsesTheDownSlicesWhileHeld) {
    WhiteButton& button = Open<WhiteButton>(85, 27);
    fw::Simulate::MouseDown(button, 40, 13);
    ExpectSlices(button.LastPaint(), kDown);
    // x = 100 is off the 85 pixel wide button, so it looks released although the mouse is still
    // held.
    fw::Simulate::MouseDrag(button, 100, 13);
    ExpectSlices(button.LastPaint(), kNormal);
    fw::Simulate::MouseUp(button, 100, 13);
    ExpectSlices(button.LastPaint(), kNormal);
}

TEST_F(WhiteButtonTest, DisabledAndInactiveButtonsUseTheDisabledSlices) {
    WhiteButton& button = Open<WhiteButton>(85, 27);
    button.SetEnabled(false);
    ExpectSlices(Shot(button), kDisabled);

    {
        SCOPED_TRACE("pressed wins over disabled");
        // Set directly, because a disabled button takes no simulated press.
        button.Down = true;
        ExpectSlices(Shot(button), kDown);
        button.Down = false;
    }

    button.SetEnabled(true);
    // The button is enabled again here; an inactive application alone is enough for the disabled
    // look.
    fw::Simulate::ApplicationActive(false);
    ASSERT_FALSE(button.Active());
    ExpectSlices(Shot(button), kDisabled);
    fw::Simulate::ApplicationActive(true);
    ExpectSlices(Shot(button), kNormal);
}

TEST_F(WhiteButtonTest, ATallerButtonStretchesOnlyTheMiddleSlice) {
    WhiteButton& button = Open<WhiteButton>(74, 40);
    fw::PicturePtr shot = Shot(button);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(ColourNear(shot->Pixel(30, 5), kNormal.middleTop, 0));
    // Stretching 27 rows to 40 moves the change of colour from 14 to 14 * 40 / 27 = 20.7, so rows
    // 19 and 21 lie on either side of it.
    EXPECT_TRUE(ColourNear(shot->Pixel(30, 19), kNormal.middleTop, 0));
    EXPECT_TRUE(ColourNear(shot->Pixel(30, 21), kNormal.middleBottom, 0));
    EXPECT_TRUE(ColourNear(shot->Pixel(30, 39), kNormal.middleBottom, 0));
    EXPECT_EQ(shot->Opacity(30, 39), 255);
    // The caps keep their own 27 rows.
    EXPECT_TRUE(ColourNear(shot->Pixel(1, 26), kNormal.left, 0));
    // Row 27 is the first below the caps, and nothing is drawn there: x = 1 is under the left cap,
    // x = 72 under the right one.
    EXPECT_EQ(shot->Opacity(1, 27), 0);
    EXPECT_EQ(shot->Opacity(72, 30), 0);
}

// Under the caption every state's middle slice is one plain colour here, so that the caption's
// pixels can be compared with the same text drawn on that colour where the button should draw it.
const fw::Color kPlain(230, 226, 222);

class WhiteButtonCaptionTest : public WhiteButtonTest {
protected:
    void SetUp() override {
        // Has to come first: it writes the two-coloured middles, which the loop then overwrites.
        // The caps stay as they are.
        WhiteButtonTest::SetUp();
        for (const char* suffix : {"", "-Down", "-Disabled"})
            WritePNG(std::string("DividedButton/middle") + suffix + ".png", 1, 27, kPlain);
    }

    // The caption as the button should draw it: System 13, centred, its baseline at y.
    static fw::PicturePtr Expected(const std::string& caption, int width, int height, int baseline,
                                   fw::Color colour) {
        fw::PicturePtr reference = Filled(width, height, kPlain);
        fw::Graphics& g = reference->Graphics();
        g.TextFont = "System";
        g.TextSize = 13;
        g.ForeColor = colour;
        // Goes below zero when the text is wider than the button, which puts its start out of view
        // on the left.
        const int x = static_cast<int>(fw::ToInteger((width - g.StringWidth(caption)) / 2.0));
        g.DrawString(caption, x, baseline);
        return reference;
    }

    // The pixels between the caps, less the half-transparent top row, match within one step.
    static ::testing::AssertionResult SameBetweenTheCaps(const fw::PicturePtr& shot,
                                                         const fw::PicturePtr& expected) {
        int differences = 0;
        // Walks the size of the shot, so expected has to be made with the same width and height.
        for (int y = 1; y < shot->Height(); ++y)
            for (int x = 4; x < shot->Width() - 4; ++x)
                if (!ColourNear(shot->Pixel(x, y), expected->Pixel(x, y), 2))
                    ++differences;
        if (differences == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differences << " pixels differ";
    }

    // True when only the plain colour shows between the caps; the four columns of each cap and the
    // top row are left out.
    static bool Blank(const fw::PicturePtr& shot) {
        for (int y = 1; y < shot->Height(); ++y)
            for (int x = 4; x < shot->Width() - 4; ++x)
                if (!ColourNear(shot->Pixel(x, y), kPlain, 2))
                    return false;
        return true;
    }
};

struct CaptionCase {
    const char* name;
    // The baseline is (height - 13) / 2 + 11 with the fraction cut off, which is 18 for a height
    // of 27.
    int width, height, baseline;
    bool enabled, down;
    fw::Color colour;
};

// googletest finds this through the argument's type and prints the name instead of the bytes of
// the struct.
void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WhiteButtonCaptionLookTest : public WhiteButtonCaptionTest,
                                   public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(WhiteButtonCaptionLookTest, StandsCentredOnItsBaselineInTheStatesColour) {
    const CaptionCase& c = GetParam();
    WhiteButton& button = Open<WhiteButton>(c.width, c.height);
    button.Caption = "Choose";
    button.SetEnabled(c.enabled);
    button.Down = c.down;
    fw::PicturePtr shot = Shot(button);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(SameBetweenTheCaps(
        shot, Expected(button.Caption, c.width, c.height, c.baseline, c.colour)));
    // The comparison sees a caption one row off.
    EXPECT_FALSE(SameBetweenTheCaps(
        shot, Expected(button.Caption, c.width, c.height, c.baseline + 1, c.colour)));
}

// The lambda's result becomes part of the test's name, so each name has to be unique and made of
// letters, digits and underscores. PressedDisabled expects the pressed grey: pressed wins over
// disabled for the caption as it does for the slices.
INSTANTIATE_TEST_SUITE_P(
    Looks, WhiteButtonCaptionLookTest,
    ::testing::Values(CaptionCase{"Normal", 85, 27, 18, true, false, kNormalCaption},
                      CaptionCase{"Pressed", 85, 27, 18, true, true, kDownCaption},
                      CaptionCase{"PressedDisabled", 85, 27, 18, false, true, kDownCaption},
                      CaptionCase{"Disabled", 74, 27, 18, false, false, kDisabledCaption},
                      // (41 - 13) / 2 + 11
                      CaptionCase{"Taller", 85, 41, 25, true, false, kNormalCaption},
                      // (30 - 13) / 2 + 11 = 19.5
                      CaptionCase{"HalfRow", 74, 30, 19, true, false, kNormalCaption}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WhiteButtonCaptionTest, AnInactiveWindowGreysTheCaption) {
    WhiteButton& button = Open<WhiteButton>(85, 27);
    button.Caption = "Reveal";
    fw::Simulate::ApplicationActive(false);
    ASSERT_FALSE(button.Active());
    EXPECT_TRUE(SameBetweenTheCaps(Shot(button), Expected("Reveal", 85, 27, 18, kDisabledCaption)));
}

// Also shows that Blank accepts a button without text, which gives its negative use in the next
// test a meaning.
TEST_F(WhiteButtonCaptionTest, AnEmptyCaptionDrawsOnlyTheSlices) {
    WhiteButton& button = Open<WhiteButton>(85, 27);
    EXPECT_TRUE(Blank(Shot(button)));
}

TEST_F(WhiteButtonCaptionTest, ACaptionChangeShowsOnlyAtTheNextRepaint) {
    WhiteButton& button = Open<WhiteButton>(85, 27);
    fw::PicturePtr before = Shot(button);
    button.Caption = "Reveal";
    // The last paint is still the picture taken before the change. The Shot below forces a new
    // one, and the text appears.
    EXPECT_EQ(button.LastPaint(), before) << "setting the caption repaints nothing";
    EXPECT_FALSE(Blank(Shot(button)));
}

// The text starts left of the control, so a stretch from its middle shows between the caps, with
// no ellipsis.
TEST_F(WhiteButtonCaptionTest, ACaptionWiderThanTheButtonIsNotShortened) {
    WhiteButton& button = Open<WhiteButton>(40, 27);
    button.Caption = "A caption far wider than the button";
    // x is negative; both ends are cut off by the control's edges.
    EXPECT_TRUE(
        SameBetweenTheCaps(Shot(button), Expected(button.Caption, 40, 27, 18, kNormalCaption)));
}

TEST_F(WhiteButtonTest, PressesActOnlyWhenTheyEndOnTheButton) {
    button_testing::CheckPressSequences(Open<WhiteButton>(85, 27), false);
}

TEST_F(WhiteButtonTest, ADisabledButtonIgnoresPresses) {
    button_testing::CheckDisabledControlIgnoresPresses(Open<WhiteButton>(85, 27));
}

TEST_F(WhiteButtonTest, MissingPicturesLeaveOnlyTheCaption) {
    // Removed before the button opens, so it has no slice to load at any point.
    std::filesystem::remove_all(resources + "/DividedButton");
    WhiteButton& button = Open<WhiteButton>(85, 27);
    button.Caption = "Choose";
    fw::PicturePtr shot = Shot(button);
    ASSERT_TRUE(shot);
    int opaque = 0;
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 85; ++x)
            opaque += shot->Opacity(x, y) > 0;
    EXPECT_GT(opaque, 0) << "the caption is drawn";
    // The first point is where the left cap would be; (42, 2) is in the middle slice's area, well
    // above a text whose baseline is at 18.
    EXPECT_EQ(shot->Opacity(2, 10), 0);
    EXPECT_EQ(shot->Opacity(42, 2), 0);
}

TEST_F(WhiteButtonTest, NoResourcesFolderOrNoAreaPaintsWithoutFailing) {
    WhiteButton& button = Open<WhiteButton>(85, 27);
    button.Caption = "Choose";
    // Null means no folder at all, which is a different case from a folder without the pictures.
    app->MyResourcesFolder = nullptr;
    fw::PicturePtr shot = Shot(button);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Opacity(2, 10), 0);

    // One side at a time is zero. No pixel is checked: the test passes when Refresh comes back.
    for (auto [width, height] : {std::pair{0, 27}, std::pair{85, 0}}) {
        button.SetWidth(width);
        button.SetHeight(height);
        button.Refresh(true);
    }
}

} // namespace
