/*
 * Paints FolderIcone controls in test windows and compares their pixels with colours worked out
 * from a small stock picture, or with the icon that fw::FileIcon gives for the same item. The
 * fixture writes that picture into the resources folder before a test body runs, so a control
 * opened afterwards draws known quadrants. The tests then change the state of the control and read
 * its look: Shot() repaints first, while LastPaint() returns what is already painted. The press
 * rules are left to the helpers shared with the other button tests.
 */
#include "controls/FolderIcone.h"
#include "framework/FileIcon.h"
#include "framework/InputSimulation.h"
#include "tests/controls/ButtonTesting.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <utility>

namespace {

using button_testing::ColourNear;
using button_testing::Shot;

// "unk.png" here: 16 × 16 in four quadrants, the bottom left one half transparent.
struct Quadrant {
    const char* name;
    int x, y; // a pixel of the quadrant in a 64 × 64 control
    fw::Color colour;
    int opacity;
};
// The sampled pixels stay clear of the seams: at 4 control pixels for one of the picture, 10 falls
// in picture column or row 2 and 50 in 12, while the seam lies at 8.
const Quadrant kQuadrants[] = {
    {"top left", 10, 10, {200, 40, 40}, 255},
    {"top right", 50, 10, {40, 200, 40}, 255},
    {"bottom left", 10, 50, {40, 40, 200}, 128},
    {"bottom right", 50, 50, {220, 220, 20}, 255},
};

// Black at 127/255 over a colour channel.
int Darkened(int channel) {
    // What stays is 128/255 of the channel, and integer division drops the fraction: 200 gives
    // 25600 / 255 = 100.
    return channel * 128 / 255;
}
fw::Color Darkened(fw::Color c) {
    return fw::Color(Darkened(c.Red), Darkened(c.Green), Darkened(c.Blue));
}
// White at 127/255 over the mask leaves this much of an opacity.
int WashedOut(int opacity) {
    const int mask = 255 - opacity;
    // The blend is done on the mask, where 0 is opaque and 255 transparent. Opacity 255 has mask 0
    // and ends at 255 - 127 = 128; opacity 128 has mask 127 and ends at 255 - 48641 / 255 = 65.
    return 255 - (255 * 127 + mask * 128) / 255;
}

class FolderIconeTest : public button_testing::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        fw::PicturePtr unknown = fw::NewPicture(16, 16);
        for (const Quadrant& q : kQuadrants) {
            // q.x and q.y are pixels of the 64 wide control, so only their side of the middle
            // counts here; it selects the 8 × 8 block of the 16 × 16 picture.
            const int left = q.x < 32 ? 0 : 8;
            const int top = q.y < 32 ? 0 : 8;
            unknown->Graphics().ForeColor = q.colour;
            unknown->Graphics().FillRect(left, top, 8, 8);
            fw::Graphics& mask = unknown->Mask(true)->Graphics();
            // A mask holds the inverse of the opacity: the half transparent quadrant, 128, is
            // written as grey 127.
            mask.ForeColor = fw::Color(255 - q.opacity, 255 - q.opacity, 255 - q.opacity);
            mask.FillRect(left, top, 8, 8);
        }
        WritePNG("unk.png", unknown);
    }

    // The stock picture scaled to the control, in the look that the two flags give.
    static void ExpectStockPicture(const fw::PicturePtr& shot, bool down, bool enabled) {
        // A failed ASSERT leaves only this helper, so it protects the pixel reads below but does
        // not end the calling test.
        ASSERT_TRUE(shot);
        for (const Quadrant& q : kQuadrants) {
            SCOPED_TRACE(q.name);
            EXPECT_TRUE(ColourNear(shot->Pixel(q.x, q.y), down ? Darkened(q.colour) : q.colour, 2));
            // The two flags act apart: `down` changes only the expected colour and `enabled` only
            // the expected opacity, so both can be combined.
            EXPECT_NEAR(shot->Opacity(q.x, q.y), enabled ? q.opacity : WashedOut(q.opacity), 1);
        }
    }

    // Stops at the first pixel that is not fully transparent. The picture must not be null.
    static bool Blank(const fw::PicturePtr& shot) {
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x)
                if (shot->Opacity(x, y) != 0)
                    return false;
        return true;
    }
};

TEST_F(FolderIconeTest, WithoutAnItemTheStockPictureIsScaledToTheControl) {
    FolderIcone& icon = Open<FolderIcone>(64, 64);
    ExpectStockPicture(Shot(icon), false, true);
    // The quadrants meet in the middle: 4 pixels of the control for one of the picture.
    fw::PicturePtr shot = icon.LastPaint();
    // Column 31 comes from picture column 31 / 4 = 7 and column 32 from 8, on either side of the
    // seam. Zero tolerance means that scaling may not blend the neighbours; the half transparent
    // quadrant gets 2 for rounding.
    EXPECT_TRUE(ColourNear(shot->Pixel(31, 31), kQuadrants[0].colour, 0));
    EXPECT_TRUE(ColourNear(shot->Pixel(32, 31), kQuadrants[1].colour, 0));
    EXPECT_TRUE(ColourNear(shot->Pixel(31, 32), kQuadrants[2].colour, 2));
}

TEST_F(FolderIconeTest, ThePressedLookDarkensAndTheDisabledLookWashesOut) {
    FolderIcone& icon = Open<FolderIcone>(64, 64);
    fw::Simulate::MouseDown(icon, 32, 32);
    {
        SCOPED_TRACE("pressed");
        // LastPaint() and not Shot(): the press itself has to repaint the control.
        ExpectStockPicture(icon.LastPaint(), true, true);
    }
    fw::Simulate::MouseUp(icon, 32, 32);
    {
        SCOPED_TRACE("released");
        ExpectStockPicture(icon.LastPaint(), false, true);
    }
    icon.SetEnabled(false);
    {
        SCOPED_TRACE("disabled");
        ExpectStockPicture(Shot(icon), false, false);
    }
    // Set directly, because a disabled icon ignores simulated presses.
    icon.Down = true;
    {
        SCOPED_TRACE("pressed and disabled");
        ExpectStockPicture(Shot(icon), true, false);
    }
}

TEST_F(FolderIconeTest, AnInactiveWindowDoesNotChangeTheLook) {
    FolderIcone& icon = Open<FolderIcone>(64, 64);
    fw::Simulate::ApplicationActive(false);
    // Without this check the test would also pass if the window had stayed active.
    ASSERT_FALSE(icon.Active());
    ExpectStockPicture(Shot(icon), false, true);
}

class FolderIconeItemTest : public FolderIconeTest, public ::testing::WithParamInterface<int> {};

TEST_P(FolderIconeItemTest, AFolderShowsItsDesktopIconAskedForAtTheControlsHeight) {
    const int size = GetParam();
    const std::string folder = sandbox.MakeFolder("Source folder");
    // The reference is asked for at the same size as the control, so the pixels can be compared
    // one to one without scaling.
    fw::PicturePtr expected = fw::FileIcon(fw::FolderItem::FromPath(folder), size);
    ASSERT_TRUE(expected) << "the desktop has an icon for folders";

    FolderIcone& icon = Open<FolderIcone>(size, size);
    icon.RelatedFile = fw::FolderItem::FromPath(folder);
    fw::PicturePtr shot = Shot(icon);
    ASSERT_TRUE(shot);
    // Differences are counted so that a wrong icon gives one failure instead of up to 64 × 64 of
    // them.
    int differences = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Half-transparent edges keep their own colours too (within the rounding of the
            // control's premultiplied surface).
            const int opacity = expected->Opacity(x, y);
            // Opacity has to match exactly, but colour is compared only from opacity 64 up. There
            // one premultiplied step already stands for about 255 / 64 = 4 steps of colour, so
            // rounding can be 2 off; below that it grows further.
            if (shot->Opacity(x, y) != opacity ||
                (opacity >= 64 &&
                 !ColourNear(shot->Pixel(x, y), expected->Pixel(x, y), opacity == 255 ? 0 : 2)))
                ++differences;
        }
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FolderIconeItemTest, ::testing::Values(64, 32));

TEST_F(FolderIconeTest, AnItemWithoutAnIconShowsTheStockPicture) {
    FolderIcone& icon = Open<FolderIcone>(64, 64);
    icon.RelatedFile = fw::FolderItem::FromPath(sandbox.Root() + "/gone");
    ExpectStockPicture(Shot(icon), false, true);
}

TEST_F(FolderIconeTest, ANewItemShowsOnlyAtTheNextRepaint) {
    FolderIcone& icon = Open<FolderIcone>(64, 64);
    fw::PicturePtr before = Shot(icon);
    icon.RelatedFile = fw::FolderItem::FromPath(sandbox.MakeFolder("Target"));
    // Assigning the item must not paint by itself: the last paint is still the one taken before.
    EXPECT_EQ(icon.LastPaint(), before);
    fw::PicturePtr after = Shot(icon);
    ASSERT_TRUE(after);
    EXPECT_NE(after->Pixel(10, 10), before->Pixel(10, 10));
}

TEST_F(FolderIconeTest, WithoutTheStockPictureNothingIsDrawn) {
    // The file goes before the control opens, so the control cannot have picked it up earlier.
    std::filesystem::remove(resources + "/unk.png");
    FolderIcone& icon = Open<FolderIcone>(64, 64);
    fw::PicturePtr shot = Shot(icon);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Blank(shot));

    icon.RelatedFile = fw::FolderItem::FromPath(sandbox.Root() + "/gone");
    EXPECT_TRUE(Blank(Shot(icon)));
    // A second way to lack the picture: no resources folder at all, with the item cleared as well.
    app->MyResourcesFolder = nullptr;
    icon.RelatedFile = nullptr;
    EXPECT_TRUE(Blank(Shot(icon)));
}

TEST_F(FolderIconeTest, AControlWithoutAreaPaintsWithoutFailing) {
    FolderIcone& icon = Open<FolderIcone>(64, 64);
    icon.RelatedFile = fw::FolderItem::FromPath(sandbox.MakeFolder("Source"));
    // Both sizes are set on each pass, so only one of them is zero at a time. Nothing is compared;
    // the test passes if both repaints return.
    for (auto [width, height] : {std::pair{0, 64}, std::pair{64, 0}}) {
        icon.SetWidth(width);
        icon.SetHeight(height);
        icon.Refresh(true);
    }
}

TEST_F(FolderIconeTest, PressesActOnlyWhenTheyEndOnTheIconItsEdgesIncluded) {
    button_testing::CheckPressSequences(Open<FolderIcone>(64, 64), true);
}

TEST_F(FolderIconeTest, ADisabledIconIgnoresPresses) {
    button_testing::CheckDisabledControlIgnoresPresses(Open<FolderIcone>(64, 64));
}

} // namespace
