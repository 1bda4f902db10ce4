/*
 * Drives windows, their controls, timers and effects through the framework and checks the order of
 * the events they raise. Most tests create LoggingWindow objects that write into the fixture's
 * log, then compare that log with the expected sequence; paints are counted apart. The window
 * list, the activation and the installed effects are shared by the whole process, so the fixture
 * or the test itself has to put them back. Where the platform has to deliver events of its own, a
 * test runs the event loop for a while before it checks.
 */
#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/InputSimulation.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A window that writes what happens to it into a log, its name first.
class LoggingWindow : public fw::Window {
public:
    // These bounds leave no moved or resized entry in the log: the tests that compare a whole log
    // see "open" first. The size of 200 by 150 is the base for the arithmetic in the tests that
    // resize or press.
    LoggingWindow(std::string name, Log& log, Frame frame = Frame::Document)
        : fw::Window(frame), name_(std::move(name)), log_(log) {
        SetBounds(100, 100, 200, 150);
    }

    // Returned as it is from Event_CancelClose, so true keeps the window open.
    bool refuseClose = false;
    // Returned from Event_MouseDown. Only a claimed press goes on to give drag and up events.
    bool claimPresses = true;
    // Counted and not logged, so that comparisons of the whole log do not depend on how often the
    // platform paints.
    int paints = 0;

protected:
    void Event_Open() override { Note("open"); }
    bool Event_CancelClose(bool appQuitting) override {
        Note(appQuitting ? "cancel close (quitting)" : "cancel close");
        return refuseClose;
    }
    void Event_Close() override { Note("close"); }
    void Event_Moved() override { Note("moved to " + Position()); }
    void Event_Resized() override { Note("resized"); }
    void Event_Activate() override { Note("activate"); }
    void Event_Deactivate() override { Note("deactivate"); }
    void Event_Paint(fw::Graphics&) override { ++paints; }
    bool Event_MouseDown(int x, int y) override {
        Note("down " + At(x, y));
        return claimPresses;
    }
    void Event_MouseDrag(int x, int y) override { Note("drag " + At(x, y)); }
    void Event_MouseUp(int x, int y) override { Note("up " + At(x, y)); }

private:
    void Note(const std::string& what) { log_.push_back(name_ + " " + what); }
    std::string Position() const { return At(Left(), Top()); }
    static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    std::string name_;
    // A reference, so the log must outlive the window. The fixture's log does, as windows local to
    // a test body are destroyed before the fixture.
    Log& log_;
};

// The activation is the test's: no report of the offscreen platform changes it.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { fw::Simulate::ApplicationActive(true); }
    // Windows made through WindowInstance are not owned by the test body and would stay in the
    // list for the next test, which may count windows or look at the front one. The activation is
    // reset as well, as a test may end with it switched off.
    void TearDown() override {
        fw::DestroyAllWindows();
        fw::Simulate::ApplicationActive(true);
    }

    Log log;
};

// Windows made through the accessor log into this one.
Log* accessorLog = nullptr;

// WindowInstance takes only the type, so no log can be passed to the constructor as with
// LoggingWindow. A test has to point accessorLog at its own log before one of these windows opens,
// since the handlers use the pointer unchecked.
class AccessorWindow : public fw::Window {
public:
    AccessorWindow() {
        first.Open = [] { accessorLog->push_back("first control open"); };
        second.Open = [] { accessorLog->push_back("second control open"); };
    }
    // Declaration order matters: members are built in this order, which makes "First" control 0
    // and "Second" control 1 and also decides which opens first.
    fw::Canvas first{*this, "First"};
    fw::Canvas second{*this, "Second"};

protected:
    void Event_Open() override { accessorLog->push_back("window open"); }
};

class OtherAccessorWindow : public fw::Window {
protected:
    void Event_Open() override { accessorLog->push_back("other window open"); }
};

TEST_F(WindowTest, TheControlsOpenInTheirOrderBeforeTheWindowAndAllOnlyOnce) {
    accessorLog = &log;
    AccessorWindow& window = fw::WindowInstance<AccessorWindow>();
    // Opens the window without showing it. The two calls of Show that follow must then add no
    // second set of open entries.
    window.RaiseOpen();
    window.Show();
    window.Show();
    EXPECT_EQ(log, (Log{"first control open", "second control open", "window open"}));
    ASSERT_EQ(window.ControlCount(), 2);
    EXPECT_EQ(window.ControlAt(0), &window.first);
    EXPECT_EQ(window.ControlAt(1), &window.second);
    EXPECT_EQ(window.FindControl("Second"), &window.second);
    EXPECT_EQ(window.FindControl("Third"), nullptr);
}

// The program's start: the main window is made before the loop and opens after the
// application's Open, or at its first Show; windows made while the loop runs open at once.
class StartingApplication : public fw::Application {
public:
    explicit StartingApplication(Log& log) : log_(log) {}
    // Runs while the loop is running, so the window made here opens at once and its entry falls
    // between the two notes. The window made before the loop still waits until this method has
    // returned.
    void Event_Open() override {
        log_.push_back("application open begins");
        fw::WindowInstance<OtherAccessorWindow>();
        log_.push_back("application open ends");
        // Quitting here does not skip the waiting window: it still opens before it is closed. The
        // 3 comes back as the result of Run.
        fw::Quit(3);
    }

private:
    Log& log_;
};

TEST_F(WindowTest, AWindowMadeBeforeTheLoopOpensOnceTheApplicationsOpenHasFinished) {
    accessorLog = &log;
    StartingApplication app(log);
    AccessorWindow& early = fw::WindowInstance<AccessorWindow>();
    EXPECT_TRUE(log.empty()) << "made before the loop, it waits";
    LoggingWindow shown("shown", log);
    shown.Show();
    EXPECT_EQ(log, (Log{"shown open", "shown activate"})) << "a first Show opens a waiting window";
    log.clear();

    EXPECT_EQ(testing_support::TestRuntime().Run(), 3);

    EXPECT_TRUE(early.IsClosed()) << "quitting closed it";
    // Has to stop the test on failure, because the copy below would read past the end of a shorter
    // log. Later entries, such as those from closing, are left out of the comparison.
    ASSERT_GE(log.size(), 6u);
    const Log opening(log.begin(), log.begin() + 6);
    EXPECT_EQ(opening, (Log{"application open begins", "other window open", "application open ends",
                            "first control open", "second control open", "window open"}));
}

// The newer window is in front and is asked first, so "willing" closes before "stubborn" refuses.
// The loop then goes on until the timer lifts the refusal and quits with 0. So "stubborn" is asked
// twice, "willing" once, and Run returns 0 and not 5.
TEST_F(WindowTest, QuittingClosesEveryWindowAndAWindowThatRefusesStopsIt) {
    LoggingWindow stubborn("stubborn", log);
    LoggingWindow willing("willing", log);
    stubborn.refuseClose = true;
    // Starts as false, so the check below also fails if the timer never fires.
    bool openAfterRefusing = false;
    fw::Timer ender;
    ender.SetPeriod(100);
    ender.Action = [&] {
        openAfterRefusing = !stubborn.IsClosed();
        stubborn.refuseClose = false;
        fw::Quit(0);
    };
    // The mode is set last, when the period and the action are in place, so the timer cannot fire
    // without them.
    ender.SetMode(fw::Timer::ModeSingle);
    fw::Quit(5);

    EXPECT_EQ(testing_support::TestRuntime().Run(), 0) << "the first quit was refused";
    EXPECT_TRUE(openAfterRefusing);
    EXPECT_EQ(log, (Log{"willing cancel close (quitting)", "willing close",
                        "stubborn cancel close (quitting)", "stubborn cancel close (quitting)",
                        "stubborn close"}));
}

TEST_F(WindowTest, TheListRunsFrontToBackAsWindowsComeShowAndClose) {
    LoggingWindow a("a", log);
    LoggingWindow b("b", log);
    EXPECT_EQ(fw::WindowAt(0), &b) << "a new window comes in front";
    EXPECT_EQ(fw::WindowAt(1), &a);
    // Showing a window brings it to the front, although "b" is the newer one.
    a.Show();
    EXPECT_EQ(fw::WindowAt(0), &a);
    b.Show();
    a.Hide();
    EXPECT_EQ(fw::WindowAt(0), &b);
    EXPECT_EQ(fw::WindowAt(1), &a) << "a hidden window stays in the list";
    b.Close();
    EXPECT_EQ(fw::WindowCount(), 1);
    EXPECT_EQ(fw::WindowAt(0), &a);
    EXPECT_EQ(fw::WindowAt(1), nullptr);
}

TEST_F(WindowTest, AFloatingWindowNeverTakesTheActivationFromTheDocumentWindow) {
    LoggingWindow main("main", log);
    LoggingWindow panel("panel", log, fw::Window::Frame::Floating);
    main.Show();
    panel.Show();
    EXPECT_EQ(log, (Log{"main open", "main activate", "panel open"}));
    log.clear();
    // The toolkit activates the panel as a click would; the document window stays active.
    fw::ProcessEventsUntil([] { return false; }, 100);
    // The press is logged by the panel itself, yet neither window logs a change of activation:
    // clicking a floating window leaves the document window active.
    fw::Simulate::WindowMouseDown(panel, 20, 20);
    fw::Simulate::WindowMouseUp(panel, 20, 20);
    fw::ProcessEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(main.IsActive());
    EXPECT_TRUE(panel.IsActive());
    EXPECT_EQ(log, (Log{"panel down 20,20", "panel up 20,20"}));
    log.clear();

    // Both windows stop being active, but only the document window gets deactivate and activate
    // events. The panel's IsActive changes without an entry in the log.
    fw::Simulate::ApplicationActive(false);
    EXPECT_FALSE(main.IsActive());
    EXPECT_FALSE(panel.IsActive()) << "a floating window is active while the application is";
    fw::Simulate::ApplicationActive(true);
    EXPECT_EQ(log, (Log{"main deactivate", "main activate"}));
    log.clear();

    LoggingWindow other("other", log);
    other.Show();
    other.Close();
    // On closing, "main" is activated between the question to "other" and its close event, and
    // "other" gets no deactivate event. Code that relies on deactivate for its cleanup would miss
    // this case.
    EXPECT_EQ(log, (Log{"other open", "main deactivate", "other activate", "other cancel close",
                        "main activate", "other close"}));
}

TEST_F(WindowTest, RefreshPaintsAtOnceAlsoWhileHidden) {
    LoggingWindow window("window", log);
    window.Refresh(true);
    EXPECT_EQ(window.paints, 1);
    window.Show();
    // Read only after Show, since showing may paint by itself.
    const int before = window.paints;
    window.Refresh(true);
    EXPECT_EQ(window.paints, before + 1);
}

// Any number of refreshes during a deferral, with either argument, add up to one paint, made
// inside the DeferRefresh(false) call. The count rises by 1 here although Refresh was called
// twice.
TEST_F(WindowTest, RefreshesWhileDeferredPaintOnceWhenTheDeferralEnds) {
    LoggingWindow window("window", log);
    window.Show();
    window.DeferRefresh(true);
    const int before = window.paints;
    window.Refresh(true);
    window.Refresh(false);
    EXPECT_EQ(window.paints, before);
    window.DeferRefresh(false);
    EXPECT_EQ(window.paints, before + 1);
    window.DeferRefresh(true);
    window.DeferRefresh(false);
    EXPECT_EQ(window.paints, before + 1) << "a deferral without a Refresh paints nothing";
    window.Refresh(true);
    EXPECT_EQ(window.paints, before + 2) << "after the deferral, Refresh paints at once again";
}

// A shown window with a label over a canvas, and a canvas on a hidden page.
struct WindowWithControls {
    // The label covers x 20 to 120 and y 20 to 40, the canvas x 10 to 90 and y 10 to 70, so they
    // overlap and painting one could trigger the other. The loop runs at the end to get the first
    // paints over with before a test reads its counts.
    explicit WindowWithControls(Log& log) : window("window", log) {
        canvas.SetBounds(10, 10, 80, 60);
        label.SetBounds(20, 20, 100, 20);
        label.SetText("Over the canvas");
        hidden.SetBounds(10, 80, 40, 40);
        hidden.SetVisible(false);
        // The handler holds this object's address, so the object must not be copied or moved once
        // it is built.
        canvas.Paint = [this](fw::Graphics&) { ++canvasPaints; };
        hidden.Paint = [this](fw::Graphics&) { ++hiddenPaints; };
        window.Show();
        fw::ProcessEventsUntil([] { return false; }, 100);
    }

    // Has to be declared before the controls: they take it in their initialisers, and members are
    // destroyed in reverse, so the controls go first.
    LoggingWindow window;
    fw::Canvas canvas{window, "Canvas"};
    fw::StaticText label{window, "Label"};
    fw::Canvas hidden{window, "Hidden"};
    int canvasPaints = 0;
    int hiddenPaints = 0;
};

TEST_F(WindowTest, ARefreshPaintsTheWindowAndEachCanvasOnceAndShowsThatPainting) {
    WindowWithControls shown(log);
    const int window = shown.window.paints;
    const int canvas = shown.canvasPaints;
    const int hidden = shown.hiddenPaints;
    shown.window.Refresh(true);
    EXPECT_EQ(shown.window.paints, window + 1) << "the label's painting paints no window below it";
    EXPECT_EQ(shown.canvasPaints, canvas + 1);
    EXPECT_EQ(shown.hiddenPaints, hidden + 1) << "a hidden canvas paints too";
    // Gives the platform the chance to ask for another paint. The counts must not rise, or the
    // same content would be painted twice.
    fw::ProcessEventsUntil([] { return false; }, 100);
    EXPECT_EQ(shown.window.paints, window + 1) << "what the refresh painted is what shows";
    EXPECT_EQ(shown.canvasPaints, canvas + 1);
}

// Only controls are refreshed here, yet the end of the deferral paints the window once and the
// canvas with it once. Outside a deferral a canvas paints alone, as the last two checks show.
TEST_F(WindowTest, AControlsRefreshWhileTheWindowsAreDeferredWaitsForTheDeferralsEnd) {
    WindowWithControls shown(log);
    const int window = shown.window.paints;
    const int canvas = shown.canvasPaints;
    shown.window.DeferRefresh(true);
    shown.canvas.Refresh(true);
    shown.label.Refresh(true);
    EXPECT_EQ(shown.canvasPaints, canvas);
    shown.window.DeferRefresh(false);
    EXPECT_EQ(shown.window.paints, window + 1) << "the window repaints with its controls";
    EXPECT_EQ(shown.canvasPaints, canvas + 1);
    shown.canvas.Refresh(true);
    EXPECT_EQ(shown.canvasPaints, canvas + 2) << "after the deferral, a canvas paints at once";
    EXPECT_EQ(shown.window.paints, window + 1);
}

// An application whose Open runs what the test gives it.
class OpeningApplication : public fw::Application {
public:
    // Must be set before RaiseOpen, as calling an empty std::function throws.
    std::function<void()> Open;

protected:
    void Event_Open() override { Open(); }
};

// The windows come up during the Open before any of them paints.
TEST_F(WindowTest, RefreshesDuringTheApplicationsOpenPaintEachWindowOnceAsItEnds) {
    LoggingWindow window("window", log);
    LoggingWindow other("other", log);
    window.Show();
    fw::ProcessEventsUntil([] { return false; }, 100);
    const int before = window.paints;
    const int otherBefore = other.paints;
    // No paint count can be -1, so the comparison fails if the handler never runs.
    int duringOpen = -1;
    OpeningApplication app;
    app.Open = [&] {
        window.Refresh(true);
        window.Refresh(true);
        duringOpen = window.paints;
    };
    // The refreshes are held back until the handler returns, and the paint happens before
    // RaiseOpen itself returns, with no event loop needed.
    app.RaiseOpen();
    EXPECT_EQ(duringOpen, before) << "no paint during the Open";
    EXPECT_EQ(window.paints, before + 1) << "one paint as it ends";
    EXPECT_EQ(other.paints, otherBefore) << "a window not refreshed does not paint";
    window.Refresh(true);
    EXPECT_EQ(window.paints, before + 2) << "after the Open, Refresh paints at once again";
}

TEST_F(WindowTest, HandlesAreSerialsThatAreNeverReused) {
    std::set<long> seen;
    long last = 0;
    for (int i = 0; i < 5; ++i) {
        // Destroyed at the end of each pass, so the next window may get the same memory address.
        // The handle must still be a new and larger number; with last starting at 0, the first one
        // has to be positive.
        auto window = std::make_unique<LoggingWindow>("w", log);
        EXPECT_GT(window->Handle(), last);
        EXPECT_TRUE(seen.insert(window->Handle()).second);
        last = window->Handle();
        window->Close();
    }
}

TEST_F(WindowTest, CancelCloseKeepsTheWindowOpen) {
    LoggingWindow window("window", log);
    window.Show();
    window.refuseClose = true;
    window.Close();
    EXPECT_FALSE(window.IsClosed());
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(fw::WindowAt(0), &window);
    window.refuseClose = false;
    window.Close();
    // Closing a window that is already closed raises nothing. Three calls of Close thus give two
    // "cancel close" entries, one for the refusal and one for the success, and a single "close".
    window.Close();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(fw::WindowCount(), 0);
    EXPECT_EQ(log, (Log{"window open", "window activate", "window cancel close",
                        "window cancel close", "window close"}));
}

TEST_F(WindowTest, MovesFromCodeRaiseMovedOnlyWhenThePositionChanges) {
    LoggingWindow window("window", log);
    // Opens the window without showing it, then the log is cleared so that only the entries of the
    // moves remain.
    window.RaiseOpen();
    log.clear();
    window.SetLeft(130);
    window.SetTop(140);
    window.SetPosition(130, 140);
    // The size stays 200 by 150, so this raises moved but not resized. SetWidth below does the
    // reverse.
    window.SetBounds(10, 20, 200, 150);
    window.SetWidth(260);
    EXPECT_EQ(log, (Log{"window moved to 130,100", "window moved to 130,140",
                        "window moved to 10,20", "window resized"}));
    EXPECT_EQ(window.Left(), 10);
    EXPECT_EQ(window.Top(), 20);
    EXPECT_EQ(window.Width(), 260);
    EXPECT_EQ(window.Height(), 150);
}

TEST_F(WindowTest, ControlsFollowTheirLocksWhenTheWindowResizes) {
    // The window grows by 50 across and 25 down. With both side locks the width goes from 30 to
    // 80; with the right lock alone the left edge goes from 10 to 60. Downwards, both locks turn
    // the height of 40 into 65, and the bottom lock alone moves the top from 20 to 45.
    struct Case {
        bool left, top, right, bottom;
        int expectLeft, expectTop, expectWidth, expectHeight;
    };
    const Case cases[] = {
        {true, true, false, false, 10, 20, 30, 40},  // stays
        {true, true, true, false, 10, 20, 80, 40},   // stretches across
        {false, true, true, false, 60, 20, 30, 40},  // keeps its distance to the right
        {true, true, false, true, 10, 20, 30, 65},   // stretches down
        {true, false, false, true, 10, 45, 30, 40},  // keeps its distance to the bottom
        {false, false, false, false, 10, 20, 30, 40} // stays
    };
    for (const Case& c : cases) {
        // A new window for each case, because the resize below changes the size that the next case
        // starts from.
        LoggingWindow window("window", log);
        fw::Canvas control(window, "Control");
        control.SetBounds(10, 20, 30, 40);
        control.LockLeft = c.left;
        control.LockTop = c.top;
        control.LockRight = c.right;
        control.LockBottom = c.bottom;
        window.SetBounds(100, 100, 250, 175);
        EXPECT_EQ(control.Left(), c.expectLeft);
        EXPECT_EQ(control.Top(), c.expectTop);
        EXPECT_EQ(control.Width(), c.expectWidth);
        EXPECT_EQ(control.Height(), c.expectHeight);
    }
}

TEST_F(WindowTest, APressOnTheBodyThatIsClaimedIsFollowedToItsRelease) {
    LoggingWindow window("window", log);
    fw::Canvas control(window, "Control");
    control.SetBounds(100, 100, 50, 30);
    window.Show();
    log.clear();

    fw::Simulate::WindowMouseDown(window, 10, 12);
    fw::Simulate::WindowMouseDrag(window, 30, 40);
    // Lies outside the window, which is 200 wide, and is delivered all the same: a claimed press
    // keeps its drags and its release wherever the pointer goes.
    fw::Simulate::WindowMouseDrag(window, 250, -20);
    fw::Simulate::WindowMouseUp(window, 260, -30);
    window.claimPresses = false;
    fw::Simulate::WindowMouseDown(window, 5, 6);
    fw::Simulate::WindowMouseDrag(window, 7, 8);
    fw::Simulate::WindowMouseUp(window, 7, 8);
    window.claimPresses = true;
    // Inside the control, which covers 100 to 150 across and 100 to 130 down, so the window logs
    // nothing.
    fw::Simulate::WindowMouseDown(window, 110, 110);
    fw::Simulate::WindowMouseUp(window, 110, 110);

    EXPECT_EQ(log, (Log{"window down 10,12", "window drag 30,40", "window drag 250,-20",
                        "window up 260,-30", "window down 5,6"}))
        << "an unclaimed press ends at once, and a press on a control is the control's";
}

// Records the effects in place of running them, as a test of a window that fades needs.
class RecordingEffects : public fw::WindowEffects {
public:
    explicit RecordingEffects(Log& log) : log_(log) {}
    void FadeOut(fw::Window& window, double seconds) override {
        // Written as whole thousandths to give a stable entry: 0.3 becomes "fade 300".
        log_.push_back("fade " + std::to_string(static_cast<int>(seconds * 1000)));
        // Leaves the window hidden, as the real fade does, so code that checks visibility
        // afterwards behaves the same.
        window.Hide();
    }
    void AnimateBounds(fw::Window& window, int left, int top, int width, int height,
                       double) override {
        log_.push_back("animate");
        window.SetBounds(left, top, width, height);
    }

private:
    Log& log_;
};

TEST_F(WindowTest, TestsReplaceTheEffectsAndPutTheRealOnesBack) {
    fw::WindowEffects& real = fw::Effects();
    fw::SetEffectsForTesting(std::make_unique<RecordingEffects>(log));
    LoggingWindow window("window", log);
    window.Show();
    fw::Effects().FadeOut(window, 0.3);
    EXPECT_FALSE(window.Visible());
    // Searched for and not compared with the whole log, since showing the window has added entries
    // of its own.
    EXPECT_NE(std::find(log.begin(), log.end(), "fade 300"), log.end());
    // A null pointer brings back the real effects. Without this call the recorder would stay
    // installed for later tests, holding a reference to a log that ends with this one.
    fw::SetEffectsForTesting(nullptr);
    EXPECT_EQ(&fw::Effects(), &real);
}

TEST_F(WindowTest, TheRealFadeHidesTheWindowAndLetsNoPressInMeanwhile) {
    LoggingWindow window("panel", log, fw::Window::Frame::Floating);
    window.Show();
    // A value below full opacity, so the last check can tell a restored opacity from one simply
    // set to 1.
    window.SetOpacity(0.8);
    log.clear();
    int triedDuringFade = 0;
    fw::Timer presser;
    presser.SetPeriod(20);
    presser.Action = [&] {
        // Proves that a press was really tried during the fade. Without this count, an empty log
        // could also mean that the timer never fired.
        ++triedDuringFade;
        fw::Simulate::WindowMouseDown(window, 10, 10);
        fw::Simulate::WindowMouseUp(window, 10, 10);
    };
    presser.SetMode(fw::Timer::ModeSingle);

    fw::Effects().FadeOut(window, 0.25);

    EXPECT_EQ(triedDuringFade, 1) << "the fade waits in an event loop of its own";
    EXPECT_TRUE(log.empty()) << "no press reached the fading window";
    EXPECT_FALSE(window.Visible());
    EXPECT_DOUBLE_EQ(window.Opacity(), 0.8) << "shown again, the window is as it was";
}

TEST_F(WindowTest, TheRealAnimatedResizeEndsAtTheGivenBounds) {
    LoggingWindow window("window", log);
    window.Show();
    // Returns only when the animation is over: the bounds are read straight afterwards, with no
    // event loop in between.
    fw::Effects().AnimateBounds(window, 120, 110, 240, 90, 0.1);
    EXPECT_EQ(window.Left(), 120);
    EXPECT_EQ(window.Top(), 110);
    EXPECT_EQ(window.Width(), 240);
    EXPECT_EQ(window.Height(), 90);
}

TEST_F(WindowTest, TheMainScreenComesFirstWithItsAvailableArea) {
    ASSERT_GE(fw::ScreenCount(), 1);
    const fw::ScreenInfo main = fw::Screen(0);
    EXPECT_GT(main.Width, 0);
    EXPECT_GT(main.Height, 0);
    EXPECT_GE(main.AvailableTop, main.Top);
    EXPECT_LE(main.AvailableHeight, main.Height);
    // An index one past the last screen gives an entry of width 0 and not an error.
    EXPECT_EQ(fw::Screen(fw::ScreenCount()).Width, 0);
}

} // namespace

namespace {

// A stored place anywhere an int reaches (from a settings file, say) puts the window where the
// screens show part of it; bounds from code may lie off the screens, but no farther than reach.
TEST_F(WindowTest, AStoredPlaceFarOffTheScreensIsBroughtBackOnThem) {
    const fw::ScreenInfo screen = fw::Screen(0);
    // With the two int limits, adding a width to the position or subtracting one can overflow, so
    // the clamping has to avoid plain int sums.
    const int extremes[] = {INT_MIN, -100000, 100000, INT_MAX};
    for (const int left : extremes) {
        for (const int top : extremes) {
            fw::Window window;
            window.SetBounds(100, 100, 300, 200);
            window.SetStoredPosition(left, top);
            // Across, it is enough that some part overlaps the screen, so the left edge may lie
            // outside. The top edge is held more strictly and must itself be on the screen.
            EXPECT_GT(window.Left() + window.Width(), screen.Left) << left << "," << top;
            EXPECT_LT(window.Left(), screen.Left + screen.Width) << left << "," << top;
            EXPECT_GE(window.Top(), screen.Top) << left << "," << top;
            EXPECT_LT(window.Top(), screen.Top + screen.Height) << left << "," << top;
            EXPECT_EQ(window.Width(), 300);
            // Position and size are both extreme here. The bounds may be limited, but the left
            // edge must keep its sign and the width must stay positive, which an overflowing sum
            // would break.
            window.SetBounds(left, top, INT_MAX, INT_MAX);
            EXPECT_EQ(window.Left() < 0, left < 0);
            EXPECT_GT(window.Width(), 0);
        }
    }
    fw::Window window;
    window.SetStoredPosition(100, 120);
    EXPECT_EQ(window.Left(), 100) << "a place on the screens is kept";
    EXPECT_EQ(window.Top(), 120);
    // The same kind of place would be pulled back by SetStoredPosition; SetBounds keeps it
    // exactly, as 5000 and -300 are within its reach.
    window.SetBounds(5000, -300, 300, 200);
    EXPECT_EQ(window.Left(), 5000) << "code may put a window off the screens";
    EXPECT_EQ(window.Top(), -300);
}

} // namespace
