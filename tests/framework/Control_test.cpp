#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/FileType.h"
#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Window.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes a pair as in the expected logs, 5 and 6 as "5,6". It serves for wheel deltas as well as
// positions.
std::string At(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

// A canvas at (20, 30), 60 x 40, in a shown window, that logs its events.
class CanvasTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        window.SetBounds(150, 150, 200, 150);
        canvas.SetBounds(20, 30, 60, 40);
        canvas.Paint = [this](fw::Graphics& g) {
            ++paints;
            g.ForeColor = fw::RGB(200, 10, 10);
            g.FillRect(10, 0, 10, 10);
        };
        canvas.MouseDown = [this](int x, int y) {
            log.push_back("down " + At(x, y));
            return claim;
        };
        canvas.MouseDrag = [this](int x, int y) { log.push_back("drag " + At(x, y)); };
        canvas.MouseUp = [this](int x, int y) { log.push_back("up " + At(x, y)); };
        canvas.MouseMove = [this](int x, int y) { log.push_back("move " + At(x, y)); };
        canvas.MouseEnter = [this] { log.push_back("enter"); };
        canvas.MouseExit = [this] { log.push_back("exit"); };
        canvas.MouseWheel = [this](int x, int y, int deltaX, int deltaY) {
            log.push_back("wheel " + At(x, y) + " by " + At(deltaX, deltaY));
            return true;
        };
        canvas.DropObject = [this](const std::vector<fw::FolderItemPtr>& items) {
            std::string names = "drop";
            for (const auto& item : items)
                names.append(" ").append(item->Name());
            log.push_back(names);
        };
        window.Show();
    }

    // Declared before the canvas, which needs the window when it is made and is destroyed before
    // it.
    fw::Window window;
    fw::Canvas canvas{window, "Canvas1"};
    Log log;
    int paints = 0;
    bool claim = true;
};

TEST_F(CanvasTest, APaintDrawsTheBackdropThenThePaintOnATransparentImage) {
    // The backdrop covers 0 to 4 in both directions, so the pixel at 2,2 comes from it alone, the
    // one at 12,2 from Paint and the one at 40,30 from neither.
    canvas.Backdrop = fw::NewPicture(5, 5, 32);
    canvas.Backdrop->Graphics().ForeColor = fw::RGB(10, 200, 10);
    canvas.Backdrop->Graphics().FillRect(0, 0, 5, 5);
    canvas.Refresh(true);
    fw::PicturePtr shot = canvas.LastPaint();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 60);
    EXPECT_EQ(shot->Height(), 40);
    EXPECT_EQ(shot->Pixel(2, 2), fw::RGB(10, 200, 10));
    EXPECT_EQ(shot->Opacity(2, 2), 255);
    EXPECT_EQ(shot->Pixel(12, 2), fw::RGB(200, 10, 10));
    EXPECT_EQ(shot->Opacity(40, 30), 0) << "what nothing draws stays transparent";
}

TEST_F(CanvasTest, RefreshPaintsBeforeItReturnsAlsoWhenHidden) {
    // Showing the window may already have painted, so the test counts from here and not from zero.
    const int before = paints;
    canvas.Refresh(true);
    EXPECT_EQ(paints, before + 1);
    fw::PicturePtr shot = canvas.LastPaint();
    EXPECT_EQ(canvas.LastPaint(), shot) << "the same picture until the next paint";

    canvas.SetVisible(false);
    canvas.Refresh(true);
    EXPECT_EQ(paints, before + 2);
    window.Hide();
    canvas.Refresh(true);
    EXPECT_EQ(paints, before + 3);
    // A paint makes a new picture and does not draw into the one handed out earlier.
    EXPECT_NE(canvas.LastPaint(), shot);
}

TEST_F(CanvasTest, AClaimedPressIsFollowedToItsReleaseWhereverThePointerGoes) {
    fw::Simulate::MouseDown(canvas, 5, 6);
    fw::Simulate::MouseDrag(canvas, 70, 8);
    fw::Simulate::MouseDrag(canvas, 10, 9);
    fw::Simulate::MouseUp(canvas, -15, 50);
    // The drag to 70 is beyond the width of 60, yet it arrives and brings no exit. While a press
    // is being followed, leaving is reported only after the release.
    EXPECT_EQ(log, (Log{"enter", "down 5,6", "drag 70,8", "drag 10,9", "up -15,50", "exit"}))
        << "dragged out and back, released outside";
}

TEST_F(CanvasTest, AnUnclaimedPressGetsNoDragAndNoRelease) {
    // The press itself is still delivered, since it is the handler's answer that refuses the rest.
    claim = false;
    fw::Simulate::MouseDown(canvas, 5, 6);
    fw::Simulate::MouseDrag(canvas, 7, 8);
    fw::Simulate::MouseUp(canvas, 7, 8);
    EXPECT_EQ(log, (Log{"enter", "down 5,6"}));
}

TEST_F(CanvasTest, ADisabledCanvasGetsNoMouseEvents) {
    canvas.SetEnabled(false);
    fw::Simulate::MouseMove(canvas, 3, 3);
    fw::Simulate::MouseDown(canvas, 5, 6);
    fw::Simulate::MouseDrag(canvas, 7, 8);
    fw::Simulate::MouseUp(canvas, 7, 8);
    fw::Simulate::Wheel(canvas, 7, 8, 0, 1);
    EXPECT_EQ(log, (Log{})) << "not even the pointer's coming in";
    canvas.SetEnabled(true);
    fw::Simulate::Click(canvas, 5, 6);
    // No enter comes first here: the pointer was already over the canvas when it was enabled, and
    // the event it missed is not made up for.
    EXPECT_EQ(log, (Log{"down 5,6", "up 5,6"}));
}

TEST_F(CanvasTest, ThePointerComesInMovesAndLeaves) {
    fw::Simulate::MouseMove(canvas, 3, 4);
    fw::Simulate::MouseMove(canvas, 5, 6);
    // Outside the canvas, so it counts as leaving and gives no move of its own.
    fw::Simulate::MouseMove(canvas, 100, 100);
    EXPECT_EQ(log, (Log{"enter", "move 3,4", "move 5,6", "exit"}));
}

TEST_F(CanvasTest, WheelDeltasAreNotchesWithDownAndRightPositive) {
    // The simulated wheel has the opposite sign to the handler's deltas: 1 arrives as -1, and -2
    // arrives as 2.
    fw::Simulate::Wheel(canvas, 4, 5, 0, 1);
    fw::Simulate::Wheel(canvas, 4, 5, 0, -2);
    fw::Simulate::Wheel(canvas, 4, 5, -1, 0);
    EXPECT_EQ(log, (Log{"wheel 4,5 by 0,-1", "wheel 4,5 by 0,2", "wheel 4,5 by 1,0"}));
}

TEST_F(CanvasTest, AControlIsActiveWithItsWindow) {
    EXPECT_TRUE(canvas.Active());
    fw::Simulate::ApplicationActive(false);
    EXPECT_FALSE(canvas.Active());
    fw::Simulate::ApplicationActive(true);
    EXPECT_TRUE(canvas.Active());
}

// Drops of a folder, a file and the root (a mount point), by the types the canvas takes.
class CanvasDropTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Ties the type "text" to the extension txt, so notes.txt matches it and notes.log does
        // not.
        fw::FileTypes::Register({"text", "TEXT", "ttxt", {"txt"}});
        folder = sandbox.MakeFolder("Photos");
        file = sandbox.Write("notes.txt", "notes");
        other = sandbox.Write("notes.log", "log");
    }

    testing_support::Sandbox sandbox;
    std::string folder, file, other;
};

TEST_F(CanvasDropTest, ItemsOfTheAcceptedKindsAreDroppedAndOthersRefused) {
    struct Case {
        std::vector<std::string> types;
        std::vector<std::string> dropped;
        Log expected;
    };
    const std::string root = "/";
    const Case cases[] = {
        {{}, {folder}, {}},
        {{"special/folder"}, {folder}, {"drop Photos"}},
        {{"special/folder"}, {file}, {}},
        {{"special/folder"}, {root}, {}},
        {{"special/folder", "special/volume"}, {root, folder}, {"drop / Photos"}},
        {{"special/folder"}, {file, folder}, {"drop Photos"}},
        {{"special/any"}, {file, other}, {"drop notes.txt notes.log"}},
        {{"text"}, {file, other, folder}, {"drop notes.txt"}},
        {{"special/any"}, {sandbox.Root() + "/missing"}, {}},
    };
    for (const Case& c : cases) {
        fw::Window window;
        window.SetBounds(150, 150, 200, 150);
        fw::Canvas target(window, "Target");
        target.SetBounds(20, 30, 60, 40);
        Log drops;
        target.DropObject = [&](const std::vector<fw::FolderItemPtr>& items) {
            std::string names = "drop";
            for (const auto& item : items)
                names.append(" ").append(item->Name());
            drops.push_back(names);
        };
        for (const std::string& type : c.types)
            target.AcceptFileDrop(type);
        window.Show();
        fw::Simulate::DropFiles(target, c.dropped);
        EXPECT_EQ(drops, c.expected) << (c.types.empty() ? "" : c.types[0]) << " " << c.dropped[0];
    }
}

TEST_F(CanvasDropTest, ADisabledCanvasTakesNoDrop) {
    canvas.AcceptFileDrop("special/folder");
    // The type is already accepted, so the disabled state alone can be what stops the first drop.
    canvas.SetEnabled(false);
    fw::Simulate::DropFiles(canvas, {folder});
    EXPECT_EQ(log, (Log{}));
    canvas.SetEnabled(true);
    fw::Simulate::DropFiles(canvas, {folder});
    EXPECT_EQ(log, (Log{"drop Photos"}));
}

TEST(ControlTest, EnablingAndShowingAreTheControlsOwnWhileItsPageDecidesWhetherItShows) {
    fw::Window window;
    fw::Canvas canvas(window, "Canvas1");
    EXPECT_TRUE(canvas.Enabled());
    EXPECT_TRUE(canvas.Visible());
    // Two separate settings: the page's and the control's own. Visible reports the second, so
    // hiding the page leaves it true, and showing the page again does not undo SetVisible(false).
    canvas.SetShownByContainer(false);
    EXPECT_TRUE(canvas.Visible()) << "a control on a hidden page keeps its own Visible";
    canvas.SetVisible(false);
    canvas.SetShownByContainer(true);
    EXPECT_FALSE(canvas.Visible());
    EXPECT_EQ(&canvas.ParentWindow(), &window);
    EXPECT_EQ(canvas.Name(), "Canvas1");
    EXPECT_EQ(canvas.Index, -1);
}

TEST(ControlTest, TheWindowDestroysTheControlsItWasLeftToOwn) {
    struct Counting : fw::Canvas {
        Counting(fw::Window& window, int& gone) : fw::Canvas(window, "Counting"), gone_(gone) {}
        ~Counting() override { ++gone_; }
        // A reference to the test's own counter, which outlives the controls and can be read once
        // they are gone.
        int& gone_;
    };
    int gone = 0;
    {
        fw::Window window;
        // There is no delete on purpose: the constructor enters the control with the window, which
        // destroys it at the end of the block. The other canvases here are members or locals and
        // go before their window.
        new Counting(window, gone);
        new Counting(window, gone);
        EXPECT_EQ(window.ControlCount(), 2);
    }
    EXPECT_EQ(gone, 2);
}

} // namespace
