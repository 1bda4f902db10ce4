/*
 * Checks a pop-up button by comparing what it paints with pictures built here. The fixture writes
 * slice pictures in known flat colours, OpenPopup opens the control, and ExpectLook compares a
 * painted picture with the one that Expected draws from rectangles and text. The press tests send
 * simulated mouse events instead and read the fill's colour at (50, 2) from the last paint, which
 * tells the normal look from the pressed one. The slices have to be on disk before a paint,
 * because with one of them gone the button is expected to stay blank.
 */
#include "controls/HUDPopupMenu.h"
#include "framework/ContextualMenu.h"
#include "framework/Text.h"
#include "tests/controls/HUDFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using hud_test::PaintCounting;
using hud_test::SameColour;

// The colours of the three slices in one state; the fill's first column is the only one shown.
struct SliceColours {
    fw::Color left, fill, right;
};
// No red in any slice, so that the caption's ink stands out in the red channel.
constexpr SliceColours kNormal{{0, 80, 0}, {0, 0, 90}, {0, 60, 60}};
// Each colour is twice its normal one, so slices of the wrong state miss ExpectLook's tolerance of
// 3 by far: the left cap by 80, the fill by 90.
constexpr SliceColours kPressed{{0, 160, 0}, {0, 0, 180}, {0, 120, 120}};

constexpr fw::Color kWhite(255, 255, 255);
constexpr fw::Color kGrey(128, 128, 128);

class HUDPopupMenuTest : public hud_test::HUDFixture {
protected:
    // Both states are written before a test opens the button, so a test can switch between normal
    // and pressed without preparing files.
    void SetUp() override {
        HUDFixture::SetUp();
        WriteSlices("-N", kNormal);
        WriteSlices("-P", kPressed);
    }

    // Caps with a transparent top outer corner, as the shape of a rounded button.
    void WriteSlices(const std::string& suffix, const SliceColours& colours) const {
        // The transparent column is the outermost one of each cap: column 0 of the 6 on the left,
        // column 18 of the 19 on the right. In a button 100 wide the right cap starts at 81, which
        // puts its corner at x 99.
        WriteSlice("hud_popupLeft" + suffix, 6, colours.left, 0);
        WriteSlice("hud_popupRight" + suffix, 19, colours.right, 18);
        fw::PicturePtr fill = fw::NewPicture(3, 20, 32);
        // Columns 1 and 2 stay yellow. A button that stretched the whole picture instead of its
        // first column would show red 250, where the expected fill has no red.
        fill->Graphics().ForeColor = fw::Color(250, 250, 0);
        fill->Graphics().FillRect(0, 0, 3, 20);
        fill->Graphics().ForeColor = colours.fill;
        fill->Graphics().DrawLine(0, 0, 0, 19);
        fill->Mask(true);
        ASSERT_TRUE(fill->SaveAsPNG(resources + "/hud_popupFill" + suffix + ".png"));
    }

    // A failed save leaves this function only. When SetUp is the caller, GoogleTest then skips the
    // test body too; in a test body the remaining lines still run.
    void WriteSlice(const std::string& name, int width, fw::Color colour,
                    int transparentColumn) const {
        fw::PicturePtr slice = fw::NewPicture(width, 20, 32);
        slice->Graphics().ForeColor = colour;
        slice->Graphics().FillRect(0, 0, width, 20);
        // White in the mask stands for full transparency, so this pixel should come out with
        // opacity 0 in ExpectLook.
        slice->Mask(true)->SetPixel(transparentColumn, 0, kWhite);
        ASSERT_TRUE(slice->SaveAsPNG(resources + "/" + name + ".png"));
    }

    // At the default width the fill covers x 6 to 80, so the pixel (50, 2) that the press tests
    // read lies well inside it.
    PaintCounting<HUDPopupMenu>& OpenPopup(const std::string& caption = "Monday", int width = 100,
                                           int height = 20) {
        auto& popup = Open<PaintCounting<HUDPopupMenu>>(width, height);
        popup.Caption = caption;
        return popup;
    }

    // The button as it should look: the slices at their places and the caption over them.
    static fw::PicturePtr Expected(int width, int height, const SliceColours& colours,
                                   const std::string& caption, fw::Color ink) {
        fw::PicturePtr expected = fw::NewPicture(width, height, 32);
        fw::Graphics& g = expected->Graphics();
        g.ForeColor = colours.fill;
        // The 25 pixels left out are the two caps, 6 + 19. The fill takes the full height, while
        // the caps below keep their 20 rows whatever the height is.
        g.FillRect(6, 0, width - 25, height);
        g.ForeColor = colours.left;
        g.FillRect(0, 0, 6, 20);
        g.ForeColor = colours.right;
        g.FillRect(width - 19, 0, 19, 20);
        g.TextFont = "System";
        g.TextSize = 11;
        g.ForeColor = ink;
        // The baseline comes to 12.5 at a height of 20 and to 17.5 at 30 before it is made whole.
        // The text is drawn last, so a long caption also covers the right cap.
        g.DrawString(caption, 7, static_cast<int>(fw::ToInteger((height - 11) / 2.0 + 8.0)));
        return expected;
    }

    // Compares the opaque pixels' colours and checks that the caps' transparent corners and
    // everything below the caps of a button taller than 20 stay transparent.
    static void ExpectLook(const fw::PicturePtr& shot, const fw::PicturePtr& expected) {
        ASSERT_TRUE(shot);
        const int width = shot->Width();
        // Counts each bad pixel, but only the first five are reported one by one; a wholly wrong
        // picture would otherwise give thousands of messages.
        int wrong = 0;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < width; ++x) {
                // At a width of 100 these are x 0 to 5 and 81 to 99, from row 20 down. A button 20
                // high has no such pixels.
                const bool underCaps = y >= 20 && (x < 6 || x >= width - 19);
                const bool corner = y == 0 && (x == 0 || x == width - 1);
                // These pixels are settled by opacity alone and skip the colour comparison, since
                // Expected paints the two corners solid.
                if (underCaps || corner) {
                    if (shot->Opacity(x, y) != 0 && wrong++ < 5)
                        ADD_FAILURE() << "(" << x << ", " << y << ") should be transparent";
                    continue;
                }
                if (!SameColour(shot->Pixel(x, y), expected->Pixel(x, y), 3) && wrong++ < 5)
                    ADD_FAILURE()
                        << "at (" << x << ", " << y << "): "
                        << SameColour(shot->Pixel(x, y), expected->Pixel(x, y), 3).message();
            }
        EXPECT_EQ(wrong, 0) << "pixels that differ";
    }
};

TEST_F(HUDPopupMenuTest, DrawsTheNormalSlicesWithAWhiteCaption) {
    auto& popup = OpenPopup();
    ExpectLook(Paint(popup), Expected(100, 20, kNormal, "Monday", kWhite));
}

TEST_F(HUDPopupMenuTest, DrawsThePressedSlicesWithAWhiteCaptionWhilePressed) {
    auto& popup = OpenPopup();
    // Down is set from code, without a mouse event, so this covers the choice of slices apart from
    // the tracking of a press.
    popup.Down = true;
    ExpectLook(Paint(popup), Expected(100, 20, kPressed, "Monday", kWhite));
}

TEST_F(HUDPopupMenuTest, ADisabledButtonDrawsTheNormalSlicesWithAGreyCaption) {
    auto& popup = OpenPopup();
    popup.SetEnabled(false);
    ExpectLook(Paint(popup), Expected(100, 20, kNormal, "Monday", kGrey));
}

TEST_F(HUDPopupMenuTest, AnInactiveButtonDrawsAGreyCaption) {
    auto& popup = OpenPopup();
    fw::Simulate::ApplicationActive(false);
    const bool inactive = !popup.Active();
    const fw::PicturePtr shot = Paint(popup);
    // The application is made active again before the first assertion. ASSERT_TRUE returns at once
    // when it fails, and would otherwise leave the later tests with an inactive application.
    fw::Simulate::ApplicationActive(true);
    // Shows that the button really was inactive while it was painted, so the grey caption is
    // judged in the right state.
    ASSERT_TRUE(inactive);
    ExpectLook(shot, Expected(100, 20, kNormal, "Monday", kGrey));
}

TEST_F(HUDPopupMenuTest, ATallerButtonStretchesOnlyTheFill) {
    auto& popup = OpenPopup("Monday", 100, 30);
    // At a height of 30 rows 20 to 29 hold fill between x 6 and 80 and nothing under the caps, and
    // the caption moves down with the middle of the button.
    ExpectLook(Paint(popup), Expected(100, 30, kNormal, "Monday", kWhite));
}

TEST_F(HUDPopupMenuTest, ALongCaptionRunsUnderTheArrowUnshortened) {
    const std::string caption = "Every Wednesday and Thursday";
    // At a width of 60 the right cap starts at x 41. The caption is expected to run on over it and
    // to be cut off by the button's edge alone.
    auto& popup = OpenPopup(caption, 60);
    ExpectLook(Paint(popup), Expected(60, 20, kNormal, caption, kWhite));
}

TEST_F(HUDPopupMenuTest, WithoutAMenuAPressOnlyShowsItself) {
    auto& popup = OpenPopup();
    // The press lands in the left cap, yet the pixel checked is in the fill: the button changes
    // its look as a whole.
    fw::Simulate::MouseDown(popup, 5, 5);
    EXPECT_TRUE(popup.Down);
    EXPECT_TRUE(SameColour(popup.LastPaint()->Pixel(50, 2), kPressed.fill));
    // x 120 lies outside the button, which is 100 wide. Leaving releases the look and coming back
    // presses it again, all within one press.
    fw::Simulate::MouseDrag(popup, 120, 5);
    EXPECT_FALSE(popup.Down);
    EXPECT_TRUE(SameColour(popup.LastPaint()->Pixel(50, 2), kNormal.fill));
    fw::Simulate::MouseDrag(popup, 50, 10);
    EXPECT_TRUE(popup.Down);
    EXPECT_TRUE(SameColour(popup.LastPaint()->Pixel(50, 2), kPressed.fill));
    fw::Simulate::MouseUp(popup, 50, 10);
    EXPECT_FALSE(popup.Down);
    EXPECT_TRUE(SameColour(popup.LastPaint()->Pixel(50, 2), kNormal.fill));

    // The same presses drive the toggle controls' tests. Whether a press counts has no meaning
    // without a menu, so only the final state is checked.
    for (const hud_test::PressCase& press : hud_test::PressCases()) {
        SCOPED_TRACE(press.name);
        hud_test::Play(popup, press.steps);
        EXPECT_FALSE(popup.Down);
        EXPECT_TRUE(SameColour(popup.LastPaint()->Pixel(50, 2), kNormal.fill));
    }
}

TEST_F(HUDPopupMenuTest, APressShowsItselfThenOpensTheMenuAndTheButtonIsUpOnceTheMenuHasClosed) {
    auto& popup = OpenPopup();
    fw::ContextualMenu menu(popup.ParentWindow(), "DayMenu");
    for (const char* day : {"Monday", "Tuesday", "Wednesday"})
        menu.AddRow(day);
    popup.ContextMenu = &menu;
    bool downInMenu = false;
    fw::Color lookInMenu;
    // Runs while the button's press is still being handled. It stores what it sees in locals, and
    // the assertions follow once MouseDown has returned.
    menu.Action = [&](fw::MenuItem& item) {
        downInMenu = popup.Down;
        lookInMenu = popup.LastPaint()->Pixel(50, 2);
        popup.Caption = item.Text;
        popup.Refresh(true);
    };

    // The choice has to be arranged before the press, because the menu opens, takes the choice and
    // closes inside MouseDown.
    fw::Simulate::ChooseInNextMenu("Tuesday");
    fw::Simulate::MouseDown(popup, 50, 10);
    EXPECT_EQ(popup.Caption, "Tuesday") << "the menu opens on the press";
    EXPECT_TRUE(downInMenu);
    EXPECT_TRUE(SameColour(lookInMenu, kPressed.fill)) << "pressed before the menu opened";
    EXPECT_FALSE(popup.Down);
    // Looks at the last paint without asking for another, so the button must have repainted itself
    // after the menu closed.
    ExpectLook(popup.LastPaint(), Expected(100, 20, kNormal, "Tuesday", kWhite));

    // Taken after the menu has closed, so that a single repaint caused by the release would show
    // up in the comparison.
    const int paints = popup.paints;
    fw::Simulate::MouseUp(popup, 50, 10);
    EXPECT_FALSE(popup.Down);
    EXPECT_EQ(popup.paints, paints) << "the menu ended the press";
}

TEST_F(HUDPopupMenuTest, AMenuDismissedWithoutAChoiceLeavesTheButtonUp) {
    auto& popup = OpenPopup();
    fw::ContextualMenu menu(popup.ParentWindow(), "DayMenu");
    menu.AddRow("Monday");
    popup.ContextMenu = &menu;
    int choices = 0;
    menu.Action = [&](fw::MenuItem&) { ++choices; };

    fw::Simulate::ChooseInNextMenu("");
    fw::Simulate::MouseDown(popup, 50, 10);
    fw::Simulate::MouseUp(popup, 50, 10);
    EXPECT_EQ(choices, 0);
    EXPECT_FALSE(popup.Down);
    ExpectLook(popup.LastPaint(), Expected(100, 20, kNormal, "Monday", kWhite));
}

TEST_F(HUDPopupMenuTest, ADisabledButtonGetsNoPress) {
    auto& popup = OpenPopup();
    popup.SetEnabled(false);
    // Counted after the button was disabled, so a repaint caused by disabling it doesn't matter
    // here.
    const int paints = popup.paints;
    fw::Simulate::MouseDown(popup, 5, 5);
    EXPECT_FALSE(popup.Down);
    fw::Simulate::MouseUp(popup, 5, 5);
    EXPECT_EQ(popup.paints, paints);
}

TEST_F(HUDPopupMenuTest, AMissingSliceDrawsNothing) {
    auto& popup = OpenPopup();
    for (const char* slice :
         {"hud_popupLeft-N.png", "hud_popupFill-N.png", "hud_popupRight-N.png"}) {
        SCOPED_TRACE(slice);
        RemovePicture(slice);
        ExpectBlank(Paint(popup));
        // Writes the whole normal set back, so that in each round exactly one slice is missing.
        WriteSlices("-N", kNormal);
    }
}

} // namespace
