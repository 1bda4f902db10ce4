/*
 * Drives the launch button and the bottom bar of the main window with simulated pointer events,
 * and compares captured pixels with colours worked out here. Most tests open a window, set the
 * pair in StandartMethods::File1 and File2, and call OpenFile1 and OpenFile2 so that the window
 * takes it up. Pointer tests then read SyncDown for the pressed state and the state of Thread1 for
 * a launch that has been asked for. Setting PagePanel1 to 1 puts the window in its run state
 * without starting a run.
 */
#include "tests/windows/main/MainWindowTesting.h"

#include "core/StandartMethods.h"
#include "framework/Text.h"
#include "framework/Thread.h"

#include <filesystem>
#include <string>

namespace {

using main_window_testing::ColourNear;
using main_window_testing::kRedColour;
using main_window_testing::kRestColour;
using main_window_testing::MainWindowTest;

constexpr int W = 363;
constexpr int H = 277;
// A pixel of the button's opaque top half and one of its transparent bottom half.
constexpr int kButtonX = W - 36 + 16;
// With the button's corner at (W - 36, H - 36) = (327, 241), the two sample points are (343, 249)
// and (343, 269). Both lie over the bar, which starts at row H - 40 = 237.
constexpr int kOpaqueY = H - 36 + 8;
constexpr int kClearY = H - 36 + 28;

// Linear ramp in which the end colour belongs to row `rows`, one past the last row drawn. For the
// active bar the last row is 39 of 40, which gives 94 - 31 * 39 / 40, about 63.8, so 63 itself is
// not reached before rounding.
int Blend(int from, int to, int row, int rows) {
    const double f = static_cast<double>(row) / rows;
    return static_cast<int>(fw::ToInteger(from * (1 - f) + to * f));
}

fw::Color Grey(int level) {
    return fw::Color(level, level, level);
}

// The bottom bar's colour at a window row.
fw::Color Bar(int y, bool enabled) {
    const int row = y - (H - 40);
    return enabled ? Grey(Blend(94, 63, row, 40)) : Grey(Blend(139, 102, row, 40));
}

// A colour laid over another at about half opacity.
fw::Color Half(fw::Color over, fw::Color under) {
    // Integer division drops the half: 0 over 85 gives 42. Comparisons with this colour therefore
    // need some tolerance.
    auto mix = [](int a, int b) { return (a + b) / 2; };
    return fw::Color(mix(over.Red, under.Red), mix(over.Green, under.Green),
                     mix(over.Blue, under.Blue));
}

class LaunchButtonTest : public MainWindowTest {
protected:
    // The folders are assigned after the window opens, so the two OpenFile calls are what bring
    // the paths and the button's enabled state up to date.
    F_Princ& OpenWithPair() {
        F_Princ& window = OpenWindow();
        StandartMethods::File1 = Folder("source");
        StandartMethods::File2 = Folder("target");
        window.OpenFile1(false);
        window.OpenFile2(false);
        return window;
    }

    // Press, drags, release, as a user's pointer would do on the window.
    static void Press(F_Princ& window, int x, int y) {
        fw::Simulate::WindowMouseDown(window, x, y);
    }
    static void Drag(F_Princ& window, int x, int y) { fw::Simulate::WindowMouseDrag(window, x, y); }
    static void Release(F_Princ& window, int x, int y) {
        fw::Simulate::WindowMouseUp(window, x, y);
    }

    // A release only schedules the run on Thread1. Asked before events are processed, this tells
    // whether the release asked for a launch, while Running() is still false.
    static bool RunScheduled(F_Princ& window) {
        return window.Thread1.GetState() != fw::Thread::State::NotRunning;
    }
};

TEST_F(LaunchButtonTest, TheBackgroundAndTheBarAreGradients) {
    F_Princ& window = OpenWithPair();
    fw::PicturePtr shot = Capture(window);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), W);
    EXPECT_EQ(shot->Height(), H);
    EXPECT_TRUE(ColourNear(shot->Pixel(5, 5), Grey(Blend(235, 200, 5, H))));
    EXPECT_TRUE(ColourNear(shot->Pixel(5, 230), Grey(Blend(235, 200, 230, H))));
    // The samples keep clear of text and button: x = 5 is left of the labels, and x = 320 falls
    // between the end of the path area (66 + 245 = 311) and the button's left edge (327).
    EXPECT_TRUE(ColourNear(shot->Pixel(5, H - 40), Bar(H - 40, true)));
    EXPECT_TRUE(ColourNear(shot->Pixel(5, H - 1), Bar(H - 1, true)));
    EXPECT_TRUE(ColourNear(shot->Pixel(320, H - 20), Bar(H - 20, true)));
}

TEST_F(LaunchButtonTest, TheButtonLooksFollowItsState) {
    F_Princ& window = OpenWithPair();
    struct Look {
        const char* name;
        fw::Color opaque; // where LaunchSync.png is opaque
        bool barEnabled;
    };
    auto check = [&](const Look& look) {
        SCOPED_TRACE(look.name);
        fw::PicturePtr shot = Capture(window);
        // A failed assertion here leaves only the lambda, so the looks after it are still checked.
        ASSERT_TRUE(shot);
        EXPECT_TRUE(ColourNear(shot->Pixel(kButtonX, kOpaqueY), look.opaque, 3));
        EXPECT_TRUE(ColourNear(shot->Pixel(kButtonX, kClearY), Bar(kClearY, look.barEnabled), 1))
            << "the transparency comes from LaunchSync.png";
    };
    check({"at rest, usable", kRestColour, true});

    Press(window, kButtonX, kOpaqueY);
    ASSERT_TRUE(window.SyncDown);
    check({"pressed", fw::Color(0, 0, 100), true});
    // The pointer is dragged out before the release because the release acts on the state the last
    // drag left. Without this drag the release would schedule a run and disturb the later looks.
    Drag(window, 10, 10);
    check({"dragged out", kRestColour, true});
    Release(window, 10, 10);

    window.PagePanel1.SetValue(1);
    window.Refresh(true);
    check({"during a run", kRedColour, true});
    Press(window, kButtonX, kOpaqueY);
    check({"pressed during a run", fw::Color(100, 0, 0), true});
    Drag(window, 10, 10);
    Release(window, 10, 10);
    window.PagePanel1.SetValue(0);
    window.Refresh(true);

    // Clearing one side and showing it again is enough to disable the button. It is then blended
    // with the bar behind it: row 249 is bar row 12, so the grey is 94 - 31 * 0.3, about 85.
    StandartMethods::File2.reset();
    window.OpenFile2(false);
    ASSERT_FALSE(window.SyncButtonEnabled);
    check({"not usable", Half(kRestColour, Bar(kOpaqueY, true)), true});

    StandartMethods::File2 = Folder("target");
    window.OpenFile2(false);
    // The pair is complete again, so the dimming now comes from the inactive window alone. The bar
    // changes too: at bar row 12 it is 139 - 37 * 0.3, about 128, instead of 85.
    fw::Simulate::ApplicationActive(false);
    check({"inactive window", Half(kRestColour, Bar(kOpaqueY, false)), false});
    fw::Simulate::ApplicationActive(true);
    check({"active again", kRestColour, true});
}

TEST_F(LaunchButtonTest, MissingButtonPicturesDrawNothingAndTheRestPaints) {
    // Both files go before the window opens, so it runs without them from the start. Page 0 calls
    // for the normal picture and page 1 for the red one; in either case the bare bar must show at
    // the button's place.
    std::filesystem::remove(resources + "/LaunchSync.png");
    std::filesystem::remove(resources + "/LaunchSyncRed.png");
    F_Princ& window = OpenWithPair();
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        window.PagePanel1.SetValue(page);
        window.Refresh(true);
        fw::PicturePtr shot = Capture(window);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(ColourNear(shot->Pixel(kButtonX, kOpaqueY), Bar(kOpaqueY, true)));
        EXPECT_TRUE(ColourNear(shot->Pixel(5, 5), Grey(Blend(235, 200, 5, H))));
    }
    window.PagePanel1.SetValue(0);
}

// The columns of a strip of rows that hold text: pixels much lighter than the bar.
std::vector<bool> TextColumns(const fw::PicturePtr& shot, int top, int bottom) {
    // The threshold of 170 lies above the lightest bar colour, 94 when active and 139 when
    // inactive, so the gradient alone never counts as text. The row `bottom` is included.
    std::vector<bool> lit(shot->Width(), false);
    for (int x = 0; x < shot->Width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (shot->Pixel(x, y).Red > 170 && shot->Pixel(x, y).Blue > 170)
                lit[x] = true;
    return lit;
}

TEST_F(LaunchButtonTest, TheBarShowsTheLabelsAndThePathsInTheirPlaces) {
    F_Princ& window = OpenWindow();
    // Four names of 30 letters and three slashes make 123 characters before the parent path is
    // added, to test the limit of 245 pixels. The target stays unset, so the other row shows its
    // placeholder.
    StandartMethods::File1 = Folder(std::string(30, 'a') + "/" + std::string(30, 'b') + "/" +
                                    std::string(30, 'c') + "/" + std::string(30, 'd'));
    window.OpenFile1(false);
    fw::PicturePtr shot = Capture(window);
    ASSERT_TRUE(shot);
    for (int baseline : {H - 25, H - 10}) {
        SCOPED_TRACE(baseline);
        const std::vector<bool> lit = TextColumns(shot, baseline - 9, baseline);
        auto any = [&](int from, int to) {
            for (int x = from; x <= to; ++x)
                if (lit[x])
                    return true;
            return false;
        };
        EXPECT_TRUE(any(30, 62)) << "the label";
        EXPECT_FALSE(any(63, 65)) << "the label ends at x = 62";
        EXPECT_TRUE(any(66, 100)) << "the path or Nothing selected";
        // Columns 311 to 326 must be empty: they run from the end of the path area to the last
        // column before the button.
        EXPECT_FALSE(any(66 + 245, W - 37)) << "the path stays within 245 pixels";
    }
    EXPECT_EQ(window.TargetPathTxt, "Nothing selected");
}

TEST_F(LaunchButtonTest, TheButtonIsUsableOnlyWithBothFolders) {
    F_Princ& window = OpenWindow();
    EXPECT_FALSE(window.SyncButtonEnabled);
    StandartMethods::File1 = Folder("source");
    window.OpenFile1(false);
    EXPECT_FALSE(window.SyncButtonEnabled);
    StandartMethods::File2 = Folder("target");
    window.OpenFile2(false);
    EXPECT_TRUE(window.SyncButtonEnabled);
    StandartMethods::File1.reset();
    window.OpenFile1(false);
    EXPECT_FALSE(window.SyncButtonEnabled) << "the rule reads the pair, not the screen";
}

TEST_F(LaunchButtonTest, APressWhileTheButtonIsNotUsableIsNotTaken) {
    F_Princ& window = OpenWindow();
    Press(window, kButtonX, kOpaqueY);
    EXPECT_FALSE(window.SyncDown);
    Release(window, kButtonX, kOpaqueY);
    EXPECT_FALSE(RunScheduled(window));
}

TEST_F(LaunchButtonTest, PressSequences) {
    F_Princ& window = OpenWithPair();
    struct Step {
        enum Kind { Down, Move, Up } kind;
        int x, y;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
        bool acts;
    };
    const int in = kButtonX;
    const int iy = kOpaqueY;
    const Sequence sequences[] = {
        {"click", {{Step::Down, in, iy}, {Step::Up, in, iy}}, true},
        {"drag out, release outside",
         {{Step::Down, in, iy}, {Step::Move, 100, H - 20}, {Step::Up, 100, H - 20}},
         false},
        {"drag out and back",
         {{Step::Down, in, iy},
          {Step::Move, 100, H - 20},
          {Step::Move, in, iy},
          {Step::Up, in, iy}},
         true},
        {"press on the background, drag in",
         {{Step::Down, 150, 118}, {Step::Move, in, iy}, {Step::Up, in, iy}},
         true},
        {"press on the background only",
         {{Step::Down, 100, H - 20}, {Step::Up, 100, H - 20}},
         false},
        // The release point is not tested again: the last drag decides.
        {"drag in, release just outside", {{Step::Down, in, iy}, {Step::Up, W - 2, H - 2}}, true},
    };
    // One window serves all sequences, so each must leave nothing behind. No events are processed
    // between the release and the checks, which is why the page is still 0 even when a launch is
    // scheduled; Kill then drops that launch before the next sequence.
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        for (const Step& step : s.steps) {
            if (step.kind == Step::Down)
                Press(window, step.x, step.y);
            else if (step.kind == Step::Move)
                Drag(window, step.x, step.y);
            else
                Release(window, step.x, step.y);
        }
        EXPECT_EQ(RunScheduled(window), s.acts);
        EXPECT_FALSE(window.SyncDown);
        EXPECT_EQ(window.PagePanel1.Value(), 0) << "the run starts on its thread, later";
        window.Thread1.Kill();
    }
}

TEST_F(LaunchButtonTest, TheHitAreaExcludesItsFourBounds) {
    F_Princ& window = OpenWithPair();
    struct Point {
        int x, y;
        bool inside;
    };
    // The bounds themselves are outside: x = 327 and 359 miss while 328 and 358 hit, and y = 241
    // and 273 miss while 242 and 272 hit. The other coordinate stays well inside, so each point
    // tests a single bound.
    const Point points[] = {
        {W - 36, H - 20, false}, {W - 35, H - 20, true},  {W - 5, H - 20, true},
        {W - 4, H - 20, false},  {W - 20, H - 36, false}, {W - 20, H - 35, true},
        {W - 20, H - 5, true},   {W - 20, H - 4, false},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        Press(window, p.x, p.y);
        EXPECT_EQ(window.SyncDown, p.inside);
        // Leaving clears the pressed state and coming back must restore it only for inside points,
        // so drags follow the same bounds as presses.
        Drag(window, 150, 100);
        EXPECT_FALSE(window.SyncDown);
        Drag(window, p.x, p.y);
        EXPECT_EQ(window.SyncDown, p.inside);
        Release(window, p.x, p.y);
        window.Thread1.Kill();
    }
}

TEST_F(LaunchButtonTest, AReleaseOnTheRedButtonStopsTheRunAndStartsNoOther) {
    std::filesystem::create_symlink(QB_BUNDLE_DIR "/Resources/rsync", resources + "/rsync");
    F_Princ& window = OpenWithPair();
    sandbox.Write("folders/source/file.txt", "some text");
    Press(window, kButtonX, kOpaqueY);
    Release(window, kButtonX, kOpaqueY);
    // The release has only scheduled the run; events must be processed for Thread1 to start it.
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return window.Running(); }, 30000));
    EXPECT_TRUE(messages.empty());
    fw::PicturePtr shot = Capture(window);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(ColourNear(shot->Pixel(kButtonX, kOpaqueY), kRedColour, 3));

    // The same gesture now means stop. No events are processed before the checks, so the run must
    // end within the release itself, and Thread1 must not have been scheduled again.
    Press(window, kButtonX, kOpaqueY);
    Release(window, kButtonX, kOpaqueY);
    EXPECT_FALSE(window.Running());
    EXPECT_FALSE(RunScheduled(window));
    EXPECT_TRUE(window.SyncButtonEnabled);
    shot = Capture(window);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(ColourNear(shot->Pixel(kButtonX, kOpaqueY), kRestColour, 3));
}

} // namespace
