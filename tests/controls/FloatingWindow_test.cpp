/*
 * Exercises a floating panel through a subclass that carries a label, an edit field and a button
 * and records the events it receives. The fixture swaps the window effects for a recorder, so
 * closing takes no time and each fade can be inspected. Open sets the title, raises the opening
 * and shows the panel. The tests then read the background picture pixel by pixel, or simulate
 * presses, drags, typing and closing. Tests that need the real fade or the event loop set that up
 * themselves.
 */
#include "controls/WNDOSXFloatingWindow.h"
#include "framework/Application.h"
#include "framework/EditField.h"
#include "framework/InputSimulation.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr fw::Color kBlack = fw::RGB(0, 0, 0);
constexpr fw::Color kWhite = fw::RGB(255, 255, 255);
constexpr fw::Color kStripTop = fw::Color::FromHex(0x535353);
constexpr fw::Color kStripBottom = fw::Color::FromHex(0x424242);
constexpr fw::Color kFrame = fw::Color::FromHex(0xDDDDDD);
constexpr fw::Color kDisabledFrame = fw::Color::FromHex(0x808080);
// The mask is the opposite of opacity: a mask grey of 68 leaves 187 of 255, about 73 percent.
constexpr int kBodyOpacity = 255 - 68;

struct Fade {
    fw::Window* window;
    double seconds;
};

// Records the fades instead of running them; DuringFade runs in place of the wait.
class RecordingEffects : public fw::WindowEffects {
public:
    struct Log {
        std::vector<Fade> fades;
        std::function<void()> duringFade;
    };
    // The log is held by reference and belongs to the fixture, because the recorder itself is
    // handed over to the framework. The log must outlive the recorder.
    explicit RecordingEffects(Log& log) : log_(log) {}
    void FadeOut(fw::Window& window, double seconds) override {
        // Logged before the callback runs, so a fade started from inside the callback would be
        // counted as a second entry.
        log_.fades.push_back({&window, seconds});
        if (log_.duringFade)
            log_.duringFade();
        // Leaves the window hidden, as the real fade does, but only after the callback, which
        // therefore still sees it before the fade has ended.
        window.Hide();
    }
    // Jumps straight to the final bounds and ignores the duration.
    void AnimateBounds(fw::Window& window, int left, int top, int width, int height,
                       double) override {
        window.SetBounds(left, top, width, height);
    }

private:
    Log& log_;
};

constexpr int kWidth = 300;
constexpr int kHeight = 220;

// A panel with a label, an edit field and a button, as the favourites window has them.
class TestPanel : public WNDOSXFloatingWindow {
public:
    // Holds the position passed to the event together with DownX and DownY as they stood at that
    // moment, which shows whether they were set before the event was raised.
    struct Press {
        int x, y, downX, downY;
    };

    // The sizes must be in place before opening, since the background is built from them. Label
    // and button both start bold, so that the restyling shows on the one and its absence on the
    // other.
    TestPanel() {
        SetBounds(200, 200, kWidth, kHeight);
        label.SetBounds(20, 30, 100, 20);
        label.SetText("Name");
        label.SetBold(true);
        field.SetBounds(40, 60, 120, 22);
        button.SetBounds(40, 100, 80, 24);
        button.SetCaption("Add");
        button.SetBold(true);
    }

    using WNDOSXFloatingWindow::BackgroundPicture;
    using WNDOSXFloatingWindow::headerHeight;

    fw::StaticText label{*this, "Label1"};
    fw::EditField field{*this, "Field1"};
    fw::PushButton button{*this, "Button1"};

    int panelOpens = 0;
    // Starts at a value that no real header has, so an opening event that never came cannot pass
    // for a height of 20.
    int headerHeightAtOpen = -1;
    int panelPaints = 0;
    fw::Color bodyWhenPanelPaints;
    std::vector<Press> presses;
    int closes = 0;

protected:
    void Event_PanelOpen() override {
        ++panelOpens;
        headerHeightAtOpen = headerHeight;
    }
    void Event_PanelMouseDown(int x, int y) override { presses.push_back({x, y, DownX, DownY}); }
    void Event_PanelPaint(fw::Graphics& g) override {
        ++panelPaints;
        // Samples (150, 190), a point below the title strip and clear of the three controls, where
        // only the body is drawn.
        bodyWhenPanelPaints = g.Pixel(kWidth / 2, kHeight - 30);
    }
    void Event_Close() override { ++closes; }
};

class FloatingWindowTest : public ::testing::Test {
protected:
    void SetUp() override { fw::SetEffectsForTesting(std::make_unique<RecordingEffects>(log)); }
    // The windows go first, while the recorder is still installed, so nothing in their destruction
    // can start a real fade. Passing null then brings the real effects back.
    void TearDown() override {
        fw::DestroyAllWindows();
        fw::SetEffectsForTesting(nullptr);
    }

    // Made, laid out and opened as the program opens its windows, then shown.
    template <class Panel = TestPanel> Panel& Open(const std::string& title = "") {
        auto* panel = static_cast<Panel*>(fw::AdoptWindow(std::make_unique<Panel>()));
        // The title comes before RaiseOpen because the background built during opening includes
        // it.
        panel->SetTitle(title);
        panel->RaiseOpen();
        panel->Show();
        return *panel;
    }

    static fw::PicturePtr Background(const TestPanel& panel) {
        // ASSERT_TRUE cannot be used in a function that returns a value, so a null picture is only
        // reported here. A test that must stop on null asserts the result again.
        fw::PicturePtr picture = panel.BackgroundPicture();
        EXPECT_TRUE(picture);
        return picture;
    }

    // A new fixture is made for each test, so the log starts empty with no callback.
    RecordingEffects::Log log;
};

// Every pixel of the frame that lies one pixel outside the rectangle has the colour.
void ExpectFrame(const fw::Picture& p, int l, int t, int w, int h, fw::Color color) {
    // For the field at 40, 60 with size 120 x 22 the ring runs through rows 59 and 82 and columns
    // 39 and 160. Both loops include the corners.
    for (int x = l - 1; x <= l + w; ++x) {
        EXPECT_EQ(p.Pixel(x, t - 1), color) << "top, x " << x;
        EXPECT_EQ(p.Pixel(x, t + h), color) << "bottom, x " << x;
    }
    for (int y = t - 1; y <= t + h; ++y) {
        EXPECT_EQ(p.Pixel(l - 1, y), color) << "left, y " << y;
        EXPECT_EQ(p.Pixel(l + w, y), color) << "right, y " << y;
    }
    EXPECT_EQ(p.Opacity(l - 1, t - 1), kBodyOpacity) << "frames share the body's opacity";
}

// Walks the same ring as ExpectFrame but wants the plain body there. It therefore suits only
// rectangles whose ring stays below the title strip and on undrawn black.
void ExpectNoFrame(const fw::Picture& p, int l, int t, int w, int h) {
    for (int x = l - 1; x <= l + w; ++x) {
        EXPECT_EQ(p.Pixel(x, t - 1), kBlack) << "top, x " << x;
        EXPECT_EQ(p.Pixel(x, t + h), kBlack) << "bottom, x " << x;
    }
    for (int y = t - 1; y <= t + h; ++y) {
        EXPECT_EQ(p.Pixel(l - 1, y), kBlack) << "left, y " << y;
        EXPECT_EQ(p.Pixel(l + w, y), kBlack) << "right, y " << y;
    }
}

TEST_F(FloatingWindowTest, OpeningBuildsTheBackgroundBeforeTheSubclassOpens) {
    TestPanel& panel = Open();

    EXPECT_EQ(panel.panelOpens, 1);
    // The header height is already known when the subclass's opening event runs, so a subclass can
    // lay itself out by it.
    EXPECT_EQ(panel.headerHeightAtOpen, 20);
    EXPECT_TRUE(panel.HideTitleBar());
    EXPECT_TRUE(panel.HasBackColor);
    EXPECT_EQ(panel.BackColor, fw::RGB(38, 38, 38));
    fw::PicturePtr p = Background(panel);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), kWidth);
    EXPECT_EQ(p->Height(), kHeight);
}

TEST_F(FloatingWindowTest, TheBodyIsABlackRoundedRectangleAboutThreeQuartersOpaque) {
    TestPanel& panel = Open();
    fw::PicturePtr p = Background(panel);
    ASSERT_TRUE(p);

    // Points on the edges show that the body reaches the picture's border. The corner ovals have a
    // radius of 10, so x = 10 in the bottom row is the first column past the curve.
    for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2},
                        {0, kHeight / 2},
                        {kWidth - 1, 100},
                        {kWidth / 2, kHeight - 1},
                        {10, kHeight - 1}}) {
        EXPECT_EQ(p->Pixel(x, y), kBlack) << x << ", " << y;
        EXPECT_EQ(p->Opacity(x, y), kBodyOpacity) << x << ", " << y;
    }
    // Outside the 20 x 20 corner ovals nothing shows.
    for (auto [x, y] : {std::pair{0, 0},
                        {1, 1},
                        {kWidth - 1, 0},
                        {kWidth - 2, 1},
                        {0, kHeight - 1},
                        {1, kHeight - 2},
                        {kWidth - 1, kHeight - 1}}) {
        EXPECT_EQ(p->Opacity(x, y), 0) << x << ", " << y;
    }
    // Without a paint the recorded colour would only be its initial value, and the check after
    // this one would prove nothing.
    ASSERT_GT(panel.panelPaints, 0);
    EXPECT_EQ(panel.bodyWhenPanelPaints, kBlack) << "the subclass paints on the drawn background";
}

TEST_F(FloatingWindowTest, TheTitleStripIsTwoTonesOverTheBodysOpacity) {
    TestPanel& panel = Open();
    fw::PicturePtr p = Background(panel);
    ASSERT_TRUE(p);

    // The upper rows are checked from column 10 on, because the curve of the corners cuts into
    // them. From row 10 down the curve has ended and the full width counts.
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < kWidth - 10; ++x)
            ASSERT_EQ(p->Pixel(x, y), kStripTop) << x << ", " << y;
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(p->Pixel(x, y), kStripBottom) << x << ", " << y;
    // Row 20 is the first below a strip of 20 rows, and must already be body.
    for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(p->Pixel(x, 20), kBlack) << x;
    EXPECT_EQ(p->Opacity(kWidth / 2, 5), kBodyOpacity);
    EXPECT_EQ(p->Opacity(0, 15), kBodyOpacity);
    // The strip's top corners are rounded like the body's.
    EXPECT_EQ(p->Opacity(0, 0), 0);
    // The strip's colour must not be painted into the corner at all, not merely hidden there by
    // the mask.
    EXPECT_NE(p->Pixel(0, 0), kStripTop);
}

bool IsStripColour(fw::Color c) {
    return c == kStripTop || c == kStripBottom;
}

TEST_F(FloatingWindowTest, ATitleIsDrawnCentredInTheStripInTheColoursOnly) {
    TestPanel& panel = Open("Favourites");
    fw::PicturePtr p = Background(panel);
    ASSERT_TRUE(p);

    // The extremes start crossed, so if no pixel differs from the strip, maxX stays below minX and
    // the assertion after the loops fails.
    int minX = kWidth, maxX = -1, whites = 0, blacks = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 10; x < kWidth - 10; ++x) {
            fw::Color c = p->Pixel(x, y);
            EXPECT_EQ(p->Opacity(x, y), kBodyOpacity) << "the mask holds the body only";
            if (IsStripColour(c))
                continue;
            // Whatever is not one of the two strip colours counts as text, including shadow and
            // the blended edges of letters, so the extent covers title and shadow together.
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            whites += c == kWhite;
            blacks += c == kBlack;
        }
    }
    ASSERT_GE(maxX, minX) << "no title drawn";
    EXPECT_GT(whites, 0) << "the title is white";
    EXPECT_GT(blacks, 0) << "its shadow is black";
    // Compares the free space on both sides: text from 120 to 181 leaves 120 and 118, a difference
    // of 2. The tolerance leaves room for the shadow and the blank margins of the letters.
    EXPECT_LE(std::abs(minX - (kWidth - 1 - maxX)), 4) << "centred: " << minX << " to " << maxX;
    for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(p->Pixel(x, 20), kBlack) << "the title stays in the strip, x " << x;
}

TEST_F(FloatingWindowTest, AnEmptyTitleDrawsNoText) {
    TestPanel& panel = Open("");
    fw::PicturePtr p = Background(panel);
    ASSERT_TRUE(p);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < kWidth - 10; ++x)
            ASSERT_TRUE(IsStripColour(p->Pixel(x, y))) << x << ", " << y;
}

TEST_F(FloatingWindowTest, LabelsAndEditFieldsAreRestyledForTheDarkBody) {
    TestPanel& panel = Open();

    EXPECT_EQ(panel.label.TextColor(), kWhite);
    EXPECT_FALSE(panel.label.Bold());
    EXPECT_EQ(panel.field.TextColor(), fw::Color::FromHex(0xEFEFEF));
    EXPECT_EQ(panel.field.BackColor(), fw::Color::FromHex(0x2B2B2B));
    EXPECT_FALSE(panel.field.UseFocusRing());
    EXPECT_TRUE(panel.button.Bold()) << "other controls are left alone";
}

TEST_F(FloatingWindowTest, EditFieldsGetAFrameOnePixelOutsideThemAndOtherControlsNone) {
    TestPanel& panel = Open();
    fw::PicturePtr p = Background(panel);
    ASSERT_TRUE(p);

    ExpectFrame(*p, 40, 60, 120, 22, kFrame);
    // The field's own first pixel and the one just beyond the frame's corner are both body, which
    // pins the frame to a thickness of one pixel.
    EXPECT_EQ(p->Pixel(40, 60), kBlack) << "the frame lies outside the field";
    EXPECT_EQ(p->Pixel(38, 58), kBlack);
    ExpectNoFrame(*p, 40, 100, 80, 24);
    ExpectNoFrame(*p, 20, 30, 100, 20);
}

TEST_F(FloatingWindowTest, AFieldsNewStateShowsAfterAForcedRefreshOrAResize) {
    TestPanel& panel = Open();
    // Changing the field's state does not rebuild the background by itself. Neither an unforced
    // DoRefresh nor a repaint at the same size does so, and the old frame colour stays.
    panel.field.SetEnabled(false);

    panel.DoRefresh(false);
    ExpectFrame(*Background(panel), 40, 60, 120, 22, kFrame);
    panel.Refresh(true);
    ExpectFrame(*Background(panel), 40, 60, 120, 22, kFrame);

    panel.DoRefresh(true);
    ExpectFrame(*Background(panel), 40, 60, 120, 22, kDisabledFrame);

    // The frame is in the disabled colour at this point, so its return to the normal one shows
    // that the resize redraws the frames and does not merely stretch the picture.
    panel.field.SetEnabled(true);
    panel.SetWidth(kWidth + 40);
    panel.Refresh(true);
    fw::PicturePtr p = Background(panel);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), kWidth + 40) << "a resize rebuilds at the next paint";
    ExpectFrame(*p, 40, 60, 120, 22, kFrame);
}

TEST_F(FloatingWindowTest, AnInvisibleFieldHasNoFrameWhateverItsState) {
    // An enabled and a disabled field have different frame colours, so both states are tried to
    // show that visibility is decided first.
    for (bool enabled : {true, false}) {
        TestPanel& panel = Open();
        panel.field.SetEnabled(enabled);
        panel.field.SetVisible(false);
        panel.DoRefresh(true);
        fw::PicturePtr p = Background(panel);
        ASSERT_TRUE(p);
        ExpectNoFrame(*p, 40, 60, 120, 22);
        panel.Close();
    }
}

TEST_F(FloatingWindowTest, APanelWithoutAreaDrawsNothing) {
    struct FlatPanel : TestPanel {
        // The base constructor has already set the full size. The height is taken away here,
        // before the panel opens.
        FlatPanel() { SetHeight(0); }
    };
    FlatPanel& panel = Open<FlatPanel>("Flat");
    if (panel.Height() != 0)
        GTEST_SKIP() << "the window system gives windows a least height";

    EXPECT_EQ(panel.headerHeightAtOpen, 20);
    EXPECT_EQ(panel.BackgroundPicture(), nullptr);
    // Forced and plain refreshes must both get through without a background picture.
    panel.DoRefresh(true);
    panel.Refresh(true);
    EXPECT_EQ(panel.BackgroundPicture(), nullptr);

    // Once there is an area, an ordinary repaint builds the missing background, with no forced
    // refresh.
    panel.SetHeight(kHeight);
    panel.Refresh(true);
    fw::PicturePtr p = panel.BackgroundPicture();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Height(), kHeight);
}

struct DragCase {
    const char* name;
    // Added to the available top of the screen when the test runs, so the cases hold for any
    // height of menu bar.
    int startTop; // relative to the screen's available top
    int dx, dy;
    int left, top; // expected; top relative to the available top
};

// Each panel starts at left 200, and the move is simply added: -300 gives -100 and 900 gives 1100.
// Only the upward move is limited: 30 - 80 would be -50, and the panel stops at 0.
const DragCase kDragCases[] = {
    {"UpPastTheMenuBarStopsBelowIt", 30, 0, -80, 200, 0},
    {"UpWithinTheScreen", 100, 0, -40, 200, 60},
    {"LeftWithoutLimit", 100, -300, 0, -100, 100},
    {"RightAndDownWithoutLimit", 100, 900, 700, 1100, 800},
    {"NoMovement", 100, 0, 0, 200, 100},
    // A panel put above the available top by code stays there while dragged sideways.
    {"SidewaysAboveTheAvailableTop", -10, 30, 0, 230, -10},
};

class FloatingWindowDragTest : public FloatingWindowTest,
                               public ::testing::WithParamInterface<DragCase> {};

TEST_P(FloatingWindowDragTest, TheGrabbedPointFollowsThePointer) {
    const DragCase& c = GetParam();
    const int availableTop = fw::Screen(0).AvailableTop;
    TestPanel& panel = Open();
    panel.SetPosition(200, availableTop + c.startTop);
    ASSERT_EQ(panel.Top(), availableTop + c.startTop);

    // The point (150, 100) lies to the right of the button and below the field, so the press
    // reaches the panel itself.
    fw::Simulate::WindowMouseDown(panel, 150, 100);
    ASSERT_EQ(panel.presses.size(), 1u);
    EXPECT_EQ(panel.presses[0].x, 150);
    EXPECT_EQ(panel.presses[0].y, 100);
    EXPECT_EQ(panel.presses[0].downX, 150) << "the grab point is stored before the event";
    EXPECT_EQ(panel.presses[0].downY, 100);

    // Pointer positions are relative to the panel, so moving the pointer by dx, dy from the grab
    // point asks the panel to move by the same amount.
    fw::Simulate::WindowMouseDrag(panel, 150 + c.dx, 100 + c.dy);
    EXPECT_EQ(panel.Left(), c.left);
    EXPECT_EQ(panel.Top(), availableTop + c.top);

    // The next step is relative to where the panel went: the pointer still on the grab point.
    fw::Simulate::WindowMouseDrag(panel, 150, 100);
    // The panel has moved under the pointer, so the grab point's coordinates now mean no offset. A
    // drag that added up distances from the first press would move it again.
    EXPECT_EQ(panel.Left(), c.left);
    EXPECT_EQ(panel.Top(), availableTop + c.top);
    fw::Simulate::WindowMouseUp(panel, 150, 100);
}

INSTANTIATE_TEST_SUITE_P(Drags, FloatingWindowDragTest, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingWindowTest, APressOnTheBodyTakesTheFocusFromTheFields) {
    TestPanel& panel = Open();
    panel.field.SetFocus();
    // Typing first proves that the field takes text while it has the focus. Otherwise the
    // unchanged text at the end would show nothing.
    fw::Simulate::TypeText(panel.field, "a");
    ASSERT_EQ(panel.field.Text(), "a");

    fw::Simulate::WindowMouseDown(panel, 250, 180);
    fw::Simulate::WindowMouseUp(panel, 250, 180);
    fw::Simulate::TypeText(panel.field, "x");

    EXPECT_EQ(panel.field.Text(), "a") << "typing no longer reaches the field";
}

TEST_F(FloatingWindowTest, ClosingFadesOutOverAThirdOfASecondThenCloses) {
    TestPanel& panel = Open();

    panel.Close();

    ASSERT_EQ(log.fades.size(), 1u);
    EXPECT_EQ(log.fades[0].window, &panel);
    EXPECT_DOUBLE_EQ(log.fades[0].seconds, 0.3);
    // Closing does not destroy the panel at once here, so the reference can still be read.
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_EQ(panel.closes, 1);
}

TEST_F(FloatingWindowTest, AClosePressedAgainDuringTheFadeDoesNothing) {
    TestPanel& panel = Open();
    // Runs inside the first Close, in place of the wait. If the second Close started a fade of its
    // own, this callback would run again and the log would hold more than one entry.
    log.duringFade = [&] {
        EXPECT_FALSE(panel.IsClosed());
        panel.Close();
        EXPECT_FALSE(panel.IsClosed()) << "the second close must wait for the first";
    };

    panel.Close();

    EXPECT_EQ(log.fades.size(), 1u);
    EXPECT_TRUE(panel.IsClosed());
    EXPECT_EQ(panel.closes, 1);
}

TEST_F(FloatingWindowTest, QuittingClosesWithoutAFade) {
    // The panel is destroyed while the loop runs, so its close is counted outside it.
    static int closed;
    // A static keeps its value when the test is repeated in the same process, so it is reset each
    // time.
    closed = 0;
    struct QuitPanel : TestPanel {
        void Event_Close() override { ++closed; }
    };
    Open<QuitPanel>();

    fw::Quit();
    // Running the loop carries the quit through. The checks come after it returns and use no
    // reference to the panel.
    testing_support::TestRuntime().Run();

    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.fades.empty());
}

TEST_F(FloatingWindowTest, TheRealFadeHidesThePanelBeforeItCloses) {
    // Removes the recorder that SetUp installed, so this test waits for a real fade.
    fw::SetEffectsForTesting(nullptr);
    struct WatchedPanel : TestPanel {
        // Starts as true, so the test also fails if the closing event never arrives.
        bool visibleAtClose = true;
        void Event_Close() override {
            visibleAtClose = Visible();
            TestPanel::Event_Close();
        }
    };
    WatchedPanel& panel = Open<WatchedPanel>();

    panel.Close();

    EXPECT_TRUE(panel.IsClosed());
    EXPECT_FALSE(panel.visibleAtClose);
}

} // namespace
