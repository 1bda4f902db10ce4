/*
 * Checks the flip that turns a window's old content away and its new content in, mostly by asking
 * for single frames at chosen points between 0 and 1. The flip has to be made before the window
 * changes, since it takes the old content at that moment; the later frames show the content after
 * the change. The test window is one flat colour over a background of another, so counting pixels
 * tells which face shows and how large it is. One test plays the flip for real and looks at the
 * window afterwards.
 */
#include "framework/Application.h"
#include "framework/Color.h"
#include "framework/Control.h"
#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Screenshot.h"
#include "framework/Window.h"
#include "framework/WindowTransition.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The three colours differ by 255 in at least two channels, far beyond the tolerance used below,
// so no pixel can pass for two of them.
constexpr fw::Color kBack(0, 0, 255);
constexpr fw::Color kOld(255, 0, 0);
constexpr fw::Color kNew(0, 255, 0);
constexpr int W = 100;
constexpr int H = 80;

// A window whose whole content is one colour, over a background of another.
class FaceWindow : public fw::Window {
public:
    FaceWindow() {
        SetBounds(200, 200, W, H);
        BackColor = kBack;
        HasBackColor = true;
        face.SetBounds(0, 0, W, H);
        // The colour is read at each paint, so a change of the field shows only after a refresh.
        face.Paint = [this](fw::Graphics& g) {
            g.ForeColor = colour;
            g.FillRect(0, 0, g.Width(), g.Height());
        };
    }
    fw::Color colour = kOld;
    fw::Canvas face{*this, "Face"};
};

// The tolerance applies to each channel by itself and allows for small shifts from drawing,
// scaling or saving.
bool Near(fw::Color a, fw::Color b, int tolerance = 8) {
    return std::abs(a.Red - b.Red) <= tolerance && std::abs(a.Green - b.Green) <= tolerance &&
           std::abs(a.Blue - b.Blue) <= tolerance;
}

bool AllOf(const fw::PicturePtr& picture, fw::Color colour) {
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            if (!Near(picture->Pixel(x, y), colour))
                return false;
    return true;
}

// As the face is one colour, the count is the face's height in that column.
int CountIn(const fw::PicturePtr& picture, int column, fw::Color colour) {
    int count = 0;
    for (int y = 0; y < picture->Height(); ++y)
        count += Near(picture->Pixel(column, y), colour) ? 1 : 0;
    return count;
}

class WindowTransitionTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        window.Show();
    }

    // The window's content turns new.
    void Change() {
        window.colour = kNew;
        window.face.Refresh();
    }

    testing_support::Sandbox sandbox;
    FaceWindow window;
};

TEST_F(WindowTransitionTest, AWindowNotOnScreenHasNothingToFlip) {
    window.Hide();
    EXPECT_FALSE(fw::WindowTransition::NewFlip(window, fw::WindowTransition::Direction::Left));
    window.Show();
    // Shown again but minimized, the window has no visible content either, so there is again no
    // transition to make.
    window.Minimize();
    EXPECT_FALSE(fw::WindowTransition::NewFlip(window, fw::WindowTransition::Direction::Left));
}

TEST_F(WindowTransitionTest, TheFlipTurnsTheOldContentToItsEdgeThenBringsTheNewRound) {
    auto flip = fw::WindowTransition::NewFlip(window, fw::WindowTransition::Direction::Left);
    ASSERT_TRUE(flip);
    Change();

    const fw::PicturePtr start = flip->Frame(0);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Width(), W);
    EXPECT_EQ(start->Height(), H);
    EXPECT_TRUE(AllOf(start, kOld)) << "taken before the change";
    EXPECT_TRUE(AllOf(flip->Frame(1), kNew));

    // Halfway the face is seen edge on and only the background is left. The columns keep 4 pixels
    // away from the middle, 46 and 54 for a width of 100, since a thin line of the face may remain
    // there.
    const fw::PicturePtr edge = flip->Frame(0.5);
    for (int x : {0, 10, W / 2 - 4, W / 2 + 4, W - 1})
        EXPECT_EQ(CountIn(edge, x, kBack), H) << "edge on, column " << x;

    // A quarter of the way the old face still covers the centre but has drawn in from both sides;
    // at three quarters the new one does the same.
    const fw::PicturePtr turning = flip->Frame(0.25);
    EXPECT_TRUE(Near(turning->Pixel(W / 2, H / 2), kOld));
    EXPECT_TRUE(Near(turning->Pixel(2, H / 2), kBack)) << "the old face has narrowed";
    EXPECT_TRUE(Near(turning->Pixel(W - 3, H / 2), kBack));
    const fw::PicturePtr returning = flip->Frame(0.75);
    EXPECT_TRUE(Near(returning->Pixel(W / 2, H / 2), kNew));
    EXPECT_TRUE(Near(returning->Pixel(2, H / 2), kBack));
}

TEST_F(WindowTransitionTest, LeftAndRightTurnOppositeWays) {
    auto left = fw::WindowTransition::NewFlip(window, fw::WindowTransition::Direction::Left);
    auto right = fw::WindowTransition::NewFlip(window, fw::WindowTransition::Direction::Right);
    ASSERT_TRUE(left && right);
    // The content is never changed here, so both frames show the old face and can be compared
    // directly.
    const fw::PicturePtr l = left->Frame(0.25);
    const fw::PicturePtr r = right->Frame(0.25);
    // In perspective one edge of the turning face comes nearer, and looks taller, than the other.
    const int near = CountIn(l, W / 4, kOld);
    const int far = CountIn(l, W - 1 - W / 4, kOld);
    // Without this check the mirror test below would also pass for a flat flip, where the two
    // heights are equal.
    EXPECT_NE(near, far);
    // Columns 25 and 74 mirror each other in a width of 100, so the heights of one direction must
    // come back swapped in the other.
    EXPECT_EQ(CountIn(r, W / 4, kOld), far);
    EXPECT_EQ(CountIn(r, W - 1 - W / 4, kOld), near);
}

TEST_F(WindowTransitionTest, PlayingEndsWithTheWindowShowingItsNewContent) {
    auto flip = fw::WindowTransition::NewFlip(window, fw::WindowTransition::Direction::Right);
    ASSERT_TRUE(flip);
    Change();
    // The new content is painted at once, so it is there before the flip starts.
    window.Refresh(true);
    flip->Invoke(0.2);
    const std::string path = sandbox.Root() + "/after.png";
    ASSERT_TRUE(fw::SaveWindowImage(window, path, fw::Color(96, 112, 128), true));
    EXPECT_TRUE(AllOf(fw::OpenAsPicture(fw::FolderItem::FromPath(path)), kNew))
        << "nothing of the flip stays over the window";
}

} // namespace
