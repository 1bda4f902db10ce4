/*
 * Drives a TransparentListbox in a window through simulated mouse and wheel input and direct
 * calls, then compares its fields, the events it raised and the pixels of its last paint with
 * values worked out here. The fixture writes flat-coloured scroll-bar pictures to a sandbox
 * folder, opens the window and records Change and CellAction in one list, so that tests can check
 * their order. Fill empties that record after adding rows. The geometry helpers do the thumb
 * arithmetic on their own, so a change to the control's layout has to be made here as well.
 */
#include "controls/TransparentListbox.h"
#include "core/App.h"
#include "framework/Application.h"
#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Window.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The favourites list's size and row height.
constexpr int W = 330;
constexpr int H = 209;
// Eight whole rows fit, as 209 / 26 is 8 in integer division; their 208 pixels leave one for the
// line at the bottom, y = 208.
constexpr int RH = 26;

// Scroll-bar artwork written by the test: each piece one flat colour, so that a pixel tells which
// piece lies there. Sizes fit the mouse zones (arrows 14 and 17 high, thumb 13 wide).
struct ArtworkPiece {
    const char* name;
    int width;
    int height;
    fw::Color colour;
    // 255 is opaque and 0 transparent. SetUp turns this round, because a mask holds transparency.
    int alpha;
};
const fw::Color TrackTop(200, 0, 0);
const fw::Color TrackMiddle(0, 200, 0);
const fw::Color UpArrow(0, 0, 200);
const fw::Color UpArrowPressed(200, 200, 0);
const fw::Color DownArrow(200, 0, 200);
const fw::Color DownArrowPressed(0, 200, 200);
const fw::Color ThumbTop(250, 120, 0);
const fw::Color ThumbMiddle(120, 250, 0);
const fw::Color ThumbBottom(0, 120, 250);
constexpr int TrackTopHeight = 11;
constexpr int ThumbEndHeight = 6;
// The VM pieces are one pixel high and have to fill the length of track and thumb. TrackMiddle
// alone is half transparent, which lets a test check that the fading of the track multiplies a
// piece's own opacity.
const ArtworkPiece Pieces[] = {
    {"blkScrollerBackVT.png", 15, TrackTopHeight, TrackTop, 255},
    {"blkScrollerBackVM.png", 15, 1, TrackMiddle, 128},
    {"blkScrollerBackVBUp.png", 15, 14, UpArrow, 255},
    {"blkScrollerBackVBUpSelected.png", 15, 14, UpArrowPressed, 255},
    {"blkScrollerBackVBDown.png", 15, 17, DownArrow, 255},
    {"blkScrollerBackVBDownSelected.png", 15, 17, DownArrowPressed, 255},
    {"blkScrollerKnobVT.png", 13, ThumbEndHeight, ThumbTop, 255},
    {"blkScrollerKnobVM.png", 13, 1, ThumbMiddle, 255},
    {"blkScrollerKnobVB.png", 13, ThumbEndHeight, ThumbBottom, 255},
};

// Geometry these pieces give the favourites list's size.
constexpr double TrackLength = H - TrackTopHeight - 17 - 14;
// The thumb moves from just below the track's top to the arrows, never over them.
constexpr int ThumbStart = TrackTopHeight - ThumbEndHeight - 2;
// ThumbStart is 11 - 6 - 2 = 3 and the arrows begin at 209 - 31 = 178, which leaves 175 pixels for
// the thumb and its travel together.
constexpr int ThumbRoom = H - 17 - 14 - ThumbStart;
// Scales the track by the visible share of the rows, adds 17 and both ends, and cuts the fraction
// off last. For 40 rows that is 167 * 209 / 1040 + 17 = 50.56, plus 12, so 62. For 9 rows the
// first sum is 166.2, more than 175 - 12 = 163, and is capped: the thumb is then 175 high, fills
// its room and has no travel.
int ThumbHeight(int rows) {
    return static_cast<int>(std::min(TrackLength * H / (rows * RH) + 17.0,
                                     static_cast<double>(ThumbRoom - 2 * ThumbEndHeight)) +
                            2 * ThumbEndHeight);
}
// Pixels of thumb travel per row of scrolling.
double RowRapport(int rows) {
    // The divisor is the greatest scroll index, so rows has to exceed 8. For 40 rows this is (175
    // - 62) / 32 = 3.53125. The cast keeps the fraction; whole pixels per row would stop the thumb
    // short of the arrows.
    return static_cast<double>(ThumbRoom - ThumbHeight(rows)) / (rows - H / RH);
}
// Cuts the fraction off the travel: index 5 of 40 rows gives 3 + 17.66, so 20.
int ThumbTopAt(int scrollingIndex, int rows) {
    return ThumbStart + static_cast<int>(RowRapport(rows) * scrollingIndex);
}

// A list that counts its paints and can be kept from painting at all.
class CountingList : public TransparentListbox {
public:
    using TransparentListbox::TransparentListbox;
    void Event_Paint(fw::Graphics& g) override {
        // Counted before the check, so a paint that is held back still counts.
        ++paints;
        if (painting)
            TransparentListbox::Event_Paint(g);
    }
    int paints = 0;
    bool painting = true;
};

class ListWindow : public fw::Window {
public:
    // The list is a member and already built when this body runs, so its bounds can be set here.
    // It leaves 20 pixels of the window free on the right and below.
    ListWindow() {
        SetBounds(80, 80, W + 20, H + 20);
        list.SetBounds(0, 0, W, H);
    }
    CountingList list{*this, "ListBox1"};

protected:
    // The owner sets the row height when it opens, as the favourites window does.
    void Event_Open() override { list.RowHeight = RH; }
};

bool Near(int actual, int expected, int tolerance = 2) {
    return std::abs(actual - expected) <= tolerance;
}

::testing::AssertionResult ColourNear(fw::Color actual, fw::Color expected, int tolerance = 3) {
    if (Near(actual.Red, expected.Red, tolerance) &&
        Near(actual.Green, expected.Green, tolerance) &&
        Near(actual.Blue, expected.Blue, tolerance))
        return ::testing::AssertionSuccess();
    // The casts make the channels print as numbers whatever their type.
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.Red) << ", " << int(actual.Green) << ", " << int(actual.Blue)
           << "), expected (" << int(expected.Red) << ", " << int(expected.Green) << ", "
           << int(expected.Blue) << ")";
}

class TransparentListboxTest : public ::testing::Test {
protected:
    // The pictures and the resources folder are in place before the window opens, so that the
    // first paint can find them. A picture that cannot be saved ends SetUp early and leaves window
    // null; googletest then skips the test body but still runs TearDown, which does not touch
    // window.
    void SetUp() override {
        app = std::make_unique<App>();
        sandbox.MakeFolder("Resources/BlackScrollBar");
        for (const ArtworkPiece& piece : Pieces) {
            fw::PicturePtr picture = fw::NewPicture(piece.width, piece.height);
            picture->Graphics().ForeColor = piece.colour;
            picture->Graphics().FillRect(0, 0, piece.width, piece.height);
            // The mask runs against opacity: alpha 255 is written as black, alpha 128 as grey 127.
            fw::PicturePtr mask = picture->Mask(true);
            mask->Graphics().ForeColor =
                fw::RGB(255 - piece.alpha, 255 - piece.alpha, 255 - piece.alpha);
            mask->Graphics().FillRect(0, 0, piece.width, piece.height);
            ASSERT_TRUE(
                picture->SaveAsPNG(sandbox.Root() + "/Resources/BlackScrollBar/" + piece.name));
        }
        app->MyResourcesFolder = fw::FolderItem::FromPath(sandbox.Root() + "/Resources");

        // Ownership passes to the framework; the fixture keeps a plain pointer for use until
        // TearDown.
        window = static_cast<ListWindow*>(fw::AdoptWindow(std::make_unique<ListWindow>()));
        // Opening sets the row height through Event_Open, so it comes before Show and before a
        // test works with row positions.
        window->RaiseOpen();
        window->Show();
        // Connected after opening, so that whatever the list raises while it opens stays out of
        // the record. The handlers hold the fixture's this and must not be called once the fixture
        // is gone.
        list().Change = [this] { events.push_back("Change"); };
        list().CellAction = [this](int row) {
            events.push_back("CellAction " + std::to_string(row));
        };
    }

    // The windows go first, while the App that holds the list's picture folder still exists.
    void TearDown() override {
        fw::DestroyAllWindows();
        app.reset();
    }

    CountingList& list() { return window->list; }

    // AddRow raises a Change for each row, so the record is emptied at the end. The paint that the
    // new rows ask for is still to come at that point and is counted when events are processed.
    void Fill(int rows) {
        for (int i = 0; i < rows; ++i)
            list().AddRow("Row " + std::to_string(i));
        events.clear();
        list().paints = 0;
    }

    // Repaints at once, so the picture shows the state the test has just set; this adds to the
    // paint count. The check is not fatal: a missing picture is reported and handed on as null.
    fw::PicturePtr Shot() {
        list().Refresh(true);
        fw::PicturePtr shot = list().LastPaint();
        EXPECT_TRUE(shot);
        return shot;
    }

    // Adds each comparison as 0 or 1, for tests that care how often Change came and not what stood
    // between.
    int ChangeCount() const {
        int count = 0;
        for (const std::string& event : events)
            count += event == "Change";
        return count;
    }

    // Points inside the scroll bar's zones.
    static constexpr int BarX = W - 8;
    // The up arrow covers y 178 to 191 and the down arrow 192 to 208. These two come to 185 and
    // 201, near the middle of each.
    static constexpr int UpArrowY = H - 24;
    static constexpr int DownArrowY = H - 8;

    testing_support::Sandbox sandbox;
    std::unique_ptr<App> app;
    ListWindow* window = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// With no rows LastIndex is -1, one less than the row count, so a loop up to LastIndex does
// nothing on an empty list.
TEST_F(TransparentListboxTest, OpensWithDefaultTextSizeAndNoSelection) {
    EXPECT_EQ(list().TextSize, 12);
    EXPECT_EQ(list().ListIndex, -1);
    EXPECT_EQ(list().LastIndex, -1);
    EXPECT_EQ(list().ScrollingIndex, 0);
}

// The press at y = 57 lies in row 57 / 26 = 2 and selects it at once. The events wait for the
// release, CellAction before Change.
TEST_F(TransparentListboxTest, ClickOnRowSelectsItAndReportsAtRelease) {
    Fill(5);
    fw::Simulate::MouseDown(list(), 40, 2 * RH + 5);
    EXPECT_EQ(list().ListIndex, 2);
    EXPECT_TRUE(events.empty()) << "a press raises nothing";
    fw::Simulate::MouseUp(list(), 40, 2 * RH + 5);
    EXPECT_EQ(events, (Events{"CellAction 2", "Change"}));
}

// y = 107 lies at position 4, past the last row 2, so the selection goes to -1 and CellAction
// carries that -1 too.
TEST_F(TransparentListboxTest, ClickBelowLastRowClearsSelection) {
    Fill(3);
    list().ListIndex = 1;
    fw::Simulate::Click(list(), 40, 4 * RH + 3);
    EXPECT_EQ(list().ListIndex, -1);
    EXPECT_EQ(events, (Events{"CellAction -1", "Change"}));
}

// The press decides what the drag does: begun over the rows, it goes on selecting rows even where
// a new press would work the scroll bar.
TEST_F(TransparentListboxTest, DragOverRowsMovesSelectionWithoutEvents) {
    Fill(12);
    list().SetScrollingValue(3);
    // SetScrollingValue has raised a Change of its own.
    events.clear();
    fw::Simulate::MouseDown(list(), 40, RH + 5); // row 4
    EXPECT_EQ(list().ListIndex, 4);
    struct Case {
        int x, y, row;
    };
    // The row is the scroll index 3 plus y / 26 rounded down; x plays no part. At y = -5 that
    // gives 3 - 1 = 2, where cutting towards zero would give 3. At y = -83 it gives 3 - 4 = -1,
    // which is no row.
    const Case cases[] = {
        {40, 3 * RH + 5, 6},   // further down
        {BarX, 5, 3},          // over the scroll-bar column: still a row
        {40, -5, 2},           // above the control: the row above the view
        {40, -3 * RH - 5, -1}, // above the first row
        {W + 40, 5, 3},        // beside the control
    };
    for (const Case& c : cases) {
        fw::Simulate::MouseDrag(list(), c.x, c.y);
        EXPECT_EQ(list().ListIndex, c.row) << "drag to " << c.x << ", " << c.y;
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list().ScrollingIndex, 3) << "dragging over the rows does not scroll";
    // The release reports row 3, where the drag ended, and not row 4, where it began.
    fw::Simulate::MouseUp(list(), 40, 5);
    EXPECT_EQ(events, (Events{"CellAction 3", "Change"}));
}

// Eight rows are the most that fit, so the greatest scroll index is the row count less 8, or 0
// while the rows fit.
TEST_F(TransparentListboxTest, ScrollBarShowsOnlyWhileRowsDoNotFit) {
    struct Case {
        int rows;
        bool shown;
        int greatest;
    };
    for (const Case c : {Case{8, false, 0}, Case{9, true, 1}, Case{10, true, 2}}) {
        // Fill appends, so the rows of the previous case have to go first.
        list().DeleteAllRows();
        Fill(c.rows);
        EXPECT_EQ(list().ScrollBarShown(), c.shown) << c.rows << " rows";
        EXPECT_EQ(list().GreatestScrollIndex(), c.greatest) << c.rows << " rows";
    }
}

TEST_F(TransparentListboxTest, WheelScrollsWithinBoundsOnlyWhileScrollBarShows) {
    Fill(5);
    fw::Simulate::Wheel(list(), 40, 40, 0, -3);
    EXPECT_EQ(list().ScrollingIndex, 0);
    EXPECT_TRUE(events.empty()) << "the wheel does nothing while all rows fit";

    list().DeleteAllRows();
    Fill(12); // greatest scroll index 4
    fw::Simulate::Wheel(list(), 40, 40, 0, -1);
    EXPECT_EQ(list().ScrollingIndex, 1) << "a notch down scrolls one row towards the end";
    EXPECT_EQ(ChangeCount(), 1);
    // Ten notches down from 1 stop at 4, and ten up from 2 stop at 0 further on: a step that is
    // too long is cut, not refused.
    fw::Simulate::Wheel(list(), 40, 40, 0, -10);
    EXPECT_EQ(list().ScrollingIndex, 4);
    fw::Simulate::Wheel(list(), 40, 40, 0, 2);
    EXPECT_EQ(list().ScrollingIndex, 2);
    fw::Simulate::Wheel(list(), 40, 40, 0, 10);
    EXPECT_EQ(list().ScrollingIndex, 0);
    fw::Simulate::Wheel(list(), 40, 40, 0, 1);
    EXPECT_EQ(list().ScrollingIndex, 0);
    EXPECT_EQ(ChangeCount(), 5) << "every wheel event raises Change, also at a bound";
}

TEST_F(TransparentListboxTest, AClickOnAnArrowMovesOneRowAtOnce) {
    Fill(12); // greatest scroll index 4
    fw::Simulate::MouseDown(list(), BarX, UpArrowY);
    EXPECT_EQ(list().ArrowSBPressed, 1);
    EXPECT_TRUE(list().ArrowSBDragging);
    EXPECT_EQ(list().ScrollingIndex, 0) << "not above the first row";
    // Checked before the release, which adds a Change of its own.
    EXPECT_EQ(ChangeCount(), 1) << "a step at the first row still raises Change";
    fw::Simulate::MouseUp(list(), BarX, UpArrowY);

    for (int click = 1; click <= 6; ++click) {
        // The y alternates between 200 and 201, both in the down arrow, so no two clicks in a row
        // hit the same point. From the fourth click on the index stays at its bound of 4.
        fw::Simulate::Click(list(), BarX, DownArrowY - click % 2);
        EXPECT_EQ(list().ScrollingIndex, std::min(click, 4)) << "click " << click;
    }
    fw::Simulate::Click(list(), BarX, UpArrowY);
    EXPECT_EQ(list().ScrollingIndex, 3);
}

// ArrowSBPressed is 1 over the up arrow, 2 over the down arrow and 0 off both. It follows the
// pointer during the hold, while ArrowSBDragging lasts until the release.
TEST_F(TransparentListboxTest, MovesOfAHeldArrowDoNotStepButShowWhichArrowIsUnder) {
    Fill(12);
    fw::Simulate::MouseDown(list(), BarX, DownArrowY);
    EXPECT_EQ(list().ScrollingIndex, 1);
    for (int y : {DownArrowY - 1, DownArrowY, DownArrowY - 1})
        fw::Simulate::MouseDrag(list(), BarX, y);
    EXPECT_EQ(list().ScrollingIndex, 1) << "pointer moves are no steps";
    EXPECT_EQ(list().ArrowSBPressed, 2);
    fw::Simulate::MouseDrag(list(), 40, DownArrowY);
    EXPECT_EQ(list().ArrowSBPressed, 0) << "off the arrows";
    fw::Simulate::MouseDrag(list(), BarX, UpArrowY);
    EXPECT_EQ(list().ArrowSBPressed, 1);

    events.clear();
    // CellAction carries the selected row, still -1 here, although the press was on the scroll
    // bar.
    fw::Simulate::MouseUp(list(), BarX, UpArrowY);
    EXPECT_EQ(events, (Events{"CellAction -1", "Change"}));
    EXPECT_EQ(list().ArrowSBPressed, 0);
    EXPECT_FALSE(list().ArrowSBDragging);
}

// A condition that is never true makes ProcessEventsUntil use up its whole time, which shows that
// nothing happened meanwhile. A condition that can come true ends the wait early, so the long
// limit costs time only when the test fails.
TEST_F(TransparentListboxTest, HeldArrowGoesOnSteppingAfterAShortDelay) {
    Fill(12);
    fw::Simulate::MouseDown(list(), BarX, DownArrowY);
    EXPECT_EQ(list().ScrollingIndex, 1);
    // Timers never fire early: within the delay the press has made its one step only.
    fw::ProcessEventsUntil([] { return false; }, 150);
    EXPECT_EQ(list().ScrollingIndex, 1) << "a short press moves one row";
    EXPECT_TRUE(fw::ProcessEventsUntil([this] { return list().ScrollingIndex == 4; }, 20000))
        << "a held arrow steps without pointer moves";
    fw::Simulate::MouseUp(list(), BarX, DownArrowY);
    // Back to 0, so that a step still to come would show; at 4 the bound would hide it.
    list().SetScrollingValue(0);
    fw::ProcessEventsUntil([] { return false; }, 600);
    EXPECT_EQ(list().ScrollingIndex, 0) << "the release stops the stepping";
}

// The row counts run from a thumb that fills its room (9 rows, height 175) to one near its least
// height (5000 rows, height 29).
TEST_F(TransparentListboxTest, TheThumbStaysBetweenTheArrows) {
    for (int rows : {9, 12, 40, 5000}) {
        Fill(rows);
        // The value lies past the greatest index, so the list goes to its end, where the thumb
        // comes closest to the arrows. Its lower edge is then at 3 + 175 = 178, which is UpArrowY
        // - 7.
        list().SetScrollingValue(rows);
        Shot();
        EXPECT_LE(list().SBTop + list().SBHeight, UpArrowY - 7) << rows << " rows";
        EXPECT_GE(list().SBTop, ThumbStart) << rows << " rows";
        list().DeleteAllRows();
    }
}

TEST_F(TransparentListboxTest, PressedArrowDrawsItsPressedPicture) {
    Fill(12);
    const int x = W - 15; // the track's first column, beside the thumb
    fw::PicturePtr shot = Shot();
    EXPECT_TRUE(ColourNear(shot->Pixel(x, UpArrowY), UpArrow));
    EXPECT_TRUE(ColourNear(shot->Pixel(x, DownArrowY), DownArrow));
    fw::Simulate::MouseDown(list(), BarX, UpArrowY);
    // LastPaint and not Shot: the press itself has to have repainted the arrows, and a forced
    // repaint would hide it if it had not.
    shot = list().LastPaint();
    EXPECT_TRUE(ColourNear(shot->Pixel(x, UpArrowY), UpArrowPressed));
    EXPECT_TRUE(ColourNear(shot->Pixel(x, DownArrowY), DownArrow));
    fw::Simulate::MouseDrag(list(), BarX, DownArrowY);
    shot = list().LastPaint();
    EXPECT_TRUE(ColourNear(shot->Pixel(x, UpArrowY), UpArrow));
    EXPECT_TRUE(ColourNear(shot->Pixel(x, DownArrowY), DownArrowPressed));
    fw::Simulate::MouseUp(list(), BarX, DownArrowY);
    shot = list().LastPaint();
    EXPECT_TRUE(ColourNear(shot->Pixel(x, DownArrowY), DownArrow));
}

// A press beside the thumb moves five rows and then counts as the start of a thumb drag, so
// InitialScrollingIndex holds the index after the step and not before it.
TEST_F(TransparentListboxTest, TrackPressStepsAPageAndStartsAThumbDrag) {
    constexpr int rows = 40; // greatest scroll index 32
    Fill(rows);
    list().ListIndex = 7;
    // 3 + 62 + 5 = 70. The check that follows makes sure this is still on the track and not on an
    // arrow.
    const int belowThumb = ThumbTopAt(0, rows) + ThumbHeight(rows) + 5;
    ASSERT_LT(belowThumb, H - 32);
    fw::Simulate::MouseDown(list(), BarX, belowThumb);
    EXPECT_EQ(list().ScrollingIndex, 5);
    EXPECT_EQ(events, (Events{"Change"}));
    EXPECT_TRUE(list().ScrollBarDragging);
    EXPECT_EQ(list().InitialScrollingIndex, 5);
    EXPECT_EQ(list().InitialY, belowThumb);
    fw::Simulate::MouseUp(list(), BarX, belowThumb);
    // The release names the selected row 7, although the press touched no row. Assigning ListIndex
    // above raised nothing.
    EXPECT_EQ(events, (Events{"Change", "CellAction 7", "Change"}));
    EXPECT_EQ(list().ListIndex, 7);
    EXPECT_FALSE(list().ScrollBarDragging);
    EXPECT_EQ(list().InitialScrollingIndex, 0);

    struct Case {
        int from, to;
    };
    for (const Case c : {Case{10, 5}, Case{3, 0}}) {
        list().SetScrollingValue(c.from);
        // Index 10 puts the thumb at 3 + 35 = 38 and index 3 puts it at 13, so the presses land at
        // 36 and 11. The page up from 3 is cut at 0.
        const int aboveThumb = ThumbTopAt(c.from, rows) - 2;
        ASSERT_GT(aboveThumb, 3);
        fw::Simulate::Click(list(), BarX, aboveThumb);
        EXPECT_EQ(list().ScrollingIndex, c.to) << "from " << c.from;
    }
}

TEST_F(TransparentListboxTest, ThumbDragFollowsThePointerWithinBounds) {
    constexpr int rows = 40;
    Fill(rows);
    const double rapport = RowRapport(rows);
    // y = 23, well inside a thumb that reaches from 3 to 64.
    const int onThumb = ThumbTopAt(0, rows) + 20;
    fw::Simulate::MouseDown(list(), BarX, onThumb);
    EXPECT_EQ(list().ScrollingIndex, 0) << "a press on the thumb steps no page";
    EXPECT_TRUE(events.empty());
    EXPECT_DOUBLE_EQ(list().Rapport, rapport);

    struct Case {
        int x, y, index;
    };
    // The index is the pointer's travel since the press over the rapport, rounded down and kept
    // within 0 and 32. Three rows need 10.59 pixels, so ceil gives 11, and 11 / 3.53 is 3.1. At y
    // = 100 the travel is 77 and the index 21. Measuring from the press makes each case
    // independent of the one before it.
    const Case cases[] = {
        {BarX, onThumb + static_cast<int>(std::ceil(3 * rapport)), 3},
        {40, onThumb + static_cast<int>(std::ceil(3 * rapport)), 3}, // off the column
        {BarX, onThumb + 10000, 32},                                 // past the end
        {BarX, 100, static_cast<int>(std::floor((100 - onThumb) / rapport))},
        {BarX, UpArrowY, 32}, // over the up arrow, still dragging the thumb
        {BarX, -500, 0},
    };
    for (const Case& c : cases) {
        fw::Simulate::MouseDrag(list(), c.x, c.y);
        EXPECT_EQ(list().ScrollingIndex, c.index) << "drag to " << c.x << ", " << c.y;
        EXPECT_EQ(list().ArrowSBPressed, 0) << "a thumb drag never works the arrows";
    }
    EXPECT_EQ(ChangeCount(), 6) << "every thumb-drag event raises Change";
    fw::Simulate::MouseUp(list(), BarX, -500);
}

TEST_F(TransparentListboxTest, PressAboveThumbThenDragMovesFromThePagedPosition) {
    constexpr int rows = 40;
    Fill(rows);
    list().SetScrollingValue(10);
    // The thumb's top at 38 less 4 gives y = 34. The press pages from 10 to 5, and 11 pixels of
    // drag add three rows to that 5; counted from the old position the result would be 13.
    const int y = ThumbTopAt(10, rows) - 4;
    fw::Simulate::MouseDown(list(), BarX, y);
    EXPECT_EQ(list().ScrollingIndex, 5);
    fw::Simulate::MouseDrag(list(), BarX, y + static_cast<int>(std::ceil(3 * RowRapport(rows))));
    EXPECT_EQ(list().ScrollingIndex, 8);
    fw::Simulate::MouseUp(list(), BarX, y);
}

TEST_F(TransparentListboxTest, RowOperationsKeepLastIndexWithoutAnyPaint) {
    // With painting off, what the list knows of its rows and its thumb can only come from the
    // calls and presses themselves.
    list().painting = false;
    list().AddRow("a");
    EXPECT_EQ(list().LastIndex, 0);
    list().AddRow("b");
    list().AddRow("c");
    EXPECT_EQ(list().LastIndex, 2);
    list().RemoveRow(0);
    EXPECT_EQ(list().LastIndex, 1);
    list().DeleteAllRows();
    EXPECT_EQ(list().LastIndex, -1);

    // The scroll-bar zones are known without a paint too.
    constexpr int rows = 40;
    for (int i = 0; i < rows; ++i)
        list().AddRow("r");
    // At index 0 the two points are y = 23, on the thumb, and y = 70, below it.
    fw::Simulate::Click(list(), BarX, ThumbTopAt(0, rows) + 20);
    EXPECT_EQ(list().ScrollingIndex, 0) << "a press on the thumb steps no page";
    fw::Simulate::Click(list(), BarX, ThumbTopAt(0, rows) + ThumbHeight(rows) + 5);
    EXPECT_EQ(list().ScrollingIndex, 5);
    EXPECT_EQ(list().SBTop, ThumbTopAt(5, rows));
    EXPECT_EQ(list().SBHeight, ThumbHeight(rows));
}

TEST_F(TransparentListboxTest, RemoveRowKeepsSelectionIndexUnlessItFallsOffTheEnd) {
    struct Case {
        int selected, removed, after;
    };
    // The index is kept, not the row: with 3 selected and row 0 removed, 3 now names what was Row
    // 4. Removing the selected row 2 leaves 2 selected, now Row 3. Index 4 has no row left once
    // only four remain, so it becomes -1.
    for (const Case c : {Case{4, 4, -1}, Case{2, 2, 2}, Case{3, 0, 3}, Case{-1, 1, -1}}) {
        list().DeleteAllRows();
        Fill(5);
        list().ListIndex = c.selected;
        list().RemoveRow(c.removed);
        EXPECT_EQ(list().ListIndex, c.after) << "removing " << c.removed;
        EXPECT_EQ(list().RowCount(), 4);
        // The next row moves up into the place of the removed one. After the last row goes there
        // is none to move up, so the new last row, Row 3, is looked at instead.
        EXPECT_EQ(list().Cell(c.removed == 4 ? 3 : c.removed),
                  "Row " + std::to_string(c.removed == 4 ? 3 : c.removed + 1));
        EXPECT_EQ(events, (Events{"Change"}));
        // Fill has set the count to 0 and no events are processed here, so this is a paint that
        // RemoveRow makes at once.
        EXPECT_EQ(list().paints, 1);
    }
}

TEST_F(TransparentListboxTest, RemoveRowBringsScrollPositionBackWithinBounds) {
    Fill(12);
    list().SetScrollingValue(4);
    // 11 rows leave 11 - 8 = 3 as the greatest index. The three removals after it bring the count
    // to 8 and the bound to 0.
    list().RemoveRow(0);
    EXPECT_EQ(list().ScrollingIndex, 3);
    list().RemoveRow(0);
    list().RemoveRow(0);
    list().RemoveRow(0);
    EXPECT_EQ(list().ScrollingIndex, 0) << "all rows fit again";
}

// Both indexes stay, even past the end of the emptied list, so a list that is emptied and filled
// again keeps its place. Code that reads ListIndex in between has to expect an index without a
// row.
TEST_F(TransparentListboxTest, DeleteAllRowsKeepsSelectionAndScrollAndRaisesNothing) {
    Fill(12);
    list().SetScrollingValue(2);
    list().ListIndex = 3;
    events.clear();
    list().paints = 0;
    list().DeleteAllRows();
    EXPECT_EQ(list().RowCount(), 0);
    EXPECT_EQ(list().ListIndex, 3);
    EXPECT_EQ(list().ScrollingIndex, 2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list().paints, 1);
}

TEST_F(TransparentListboxTest, AddRowEditCellAndCell) {
    list().AddRow("first");
    list().AddRow("second");
    EXPECT_EQ(list().LastIndex, 1);
    EXPECT_EQ(events, (Events{"Change", "Change"}));
    EXPECT_EQ(list().paints, 0) << "rows added in a row paint once, later";
    // Running the event loop lets the paint that was put off take place; the two added rows share
    // it.
    fw::ProcessEventsUntil([this] { return list().paints > 0; }, 5000);
    EXPECT_EQ(list().paints, 1);
    events.clear();
    list().EditCell(0, "renamed");
    EXPECT_EQ(list().Cell(0), "renamed");
    EXPECT_EQ(list().paints, 2) << "an edit paints at once";
    EXPECT_EQ(events, (Events{"CellAction 0"})) << "an edit raises no Change";
    EXPECT_EQ(list().Cell(5), "") << "a row that does not exist reads empty";
}

// The favourites panel rewrites every row with its own text after an add: with thousands of rows
// that must not paint thousands of times.
TEST_F(TransparentListboxTest, EditCellWithTheSameTextRaisesCellActionAndPaintsNothing) {
    Fill(12);
    // Gets the paint still owed for the added rows out of the way, so that the count below belongs
    // to the edits alone.
    fw::ProcessEventsUntil([this] { return list().paints > 0; }, 5000);
    list().paints = 0;
    events.clear();
    for (int row = 0; row <= list().LastIndex; ++row)
        list().EditCell(row, list().Cell(row));
    EXPECT_EQ(list().paints, 0);
    EXPECT_EQ(events.size(), 12U);
    EXPECT_EQ(events.front(), "CellAction 0");
}

TEST_F(TransparentListboxTest, ScrollMethodsClampAndAlwaysRaiseChange) {
    Fill(12);
    list().IncrementScrollingIndex(0);
    EXPECT_EQ(ChangeCount(), 1);
    EXPECT_EQ(list().paints, 0) << "a zero step does not repaint";
    struct Case {
        int value, index;
    };
    for (const Case c : {Case{-3, 0}, Case{2, 2}, Case{99, 4}}) {
        list().SetScrollingValue(c.value);
        EXPECT_EQ(list().ScrollingIndex, c.index) << c.value;
    }
    list().IncrementScrollingIndex(-1);
    EXPECT_EQ(list().ScrollingIndex, 3);
    // One for the zero step, three for the values and one for the step back from 4 to 3; values
    // cut at a bound count too.
    EXPECT_EQ(ChangeCount(), 5);
}

// On an enabled list these inputs would select row 1, scroll two rows and step one more.
TEST_F(TransparentListboxTest, DisabledListGetsNoEvents) {
    Fill(12);
    list().SetEnabled(false);
    fw::Simulate::Click(list(), 40, RH + 5);
    fw::Simulate::Wheel(list(), 40, 40, 0, -2);
    fw::Simulate::Click(list(), BarX, DownArrowY);
    EXPECT_EQ(list().ListIndex, -1);
    EXPECT_EQ(list().ScrollingIndex, 0);
    EXPECT_TRUE(events.empty());
}

// Pixels.

TEST_F(TransparentListboxTest, EmptyListDrawsStripesFullWidthAndBottomLine) {
    fw::PicturePtr shot = Shot();
    ASSERT_EQ(shot->Width(), W);
    // 25 is about a tenth of full opacity and 51 a fifth: even rows are the fainter. Without a
    // scroll bar the stripes reach the last column.
    EXPECT_TRUE(Near(shot->Opacity(W - 1, 5), 25));
    EXPECT_TRUE(Near(shot->Opacity(W - 1, RH + 5), 51));
    // The eighth stripe, of odd row 7, ends right above the bottom line.
    EXPECT_TRUE(Near(shot->Opacity(5, H - 2), 51));
    for (int x : {0, W / 2, W - 1}) {
        EXPECT_TRUE(ColourNear(shot->Pixel(x, H - 1), fw::RGB(178, 178, 178)));
        EXPECT_EQ(shot->Opacity(x, H - 1), 255);
    }
}

TEST_F(TransparentListboxTest, StripesFollowTheRowIndexWhenScrolled) {
    Fill(12);
    struct Case {
        int scrollingIndex, topOpacity;
    };
    // At index 1 the top row is the odd row 1 and shows 51. Stripes tied to the place on screen
    // would stay at 25.
    for (const Case c : {Case{0, 25}, Case{1, 51}, Case{2, 25}}) {
        list().SetScrollingValue(c.scrollingIndex);
        fw::PicturePtr shot = Shot();
        const int x = W - 40; // right of the text
        EXPECT_TRUE(Near(shot->Opacity(x, 5), c.topOpacity)) << c.scrollingIndex;
        // The two opacities add up to 76, so 76 less the one gives the other for the row below.
        EXPECT_TRUE(Near(shot->Opacity(x, RH + 5), 76 - c.topOpacity)) << c.scrollingIndex;
        EXPECT_TRUE(ColourNear(shot->Pixel(x, 5), fw::RGB(0, 0, 0)));
    }
}

TEST_F(TransparentListboxTest, RowTextIsWhiteFromSixPixelsOnBaseline) {
    list().AddRow("HHHH");
    list().AddRow("EEEE");
    fw::PicturePtr shot = Shot();
    for (int row = 0; row < 2; ++row) {
        // The starting values lie outside the row, so a row without text leaves bottom at -1 and
        // fails the check after the loops.
        int left = W, top = H, bottom = -1, solid = 0;
        for (int y = row * RH; y < (row + 1) * RH; ++y)
            for (int x = 0; x < W; ++x) {
                // The stripes reach 51 at most, so the limit of 128 leaves them out and keeps the
                // glyphs.
                const int opacity = shot->Opacity(x, y);
                if (opacity <= 128)
                    continue;
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                // Glyph edges blend with the stripe below; the glyphs themselves are white.
                if (opacity >= 200) {
                    ++solid;
                    EXPECT_TRUE(ColourNear(shot->Pixel(x, y), fw::RGB(255, 255, 255), 15))
                        << x << ", " << y;
                }
            }
        ASSERT_GE(bottom, 0) << "row " << row << " shows no text";
        EXPECT_GT(solid, 10);
        // Baseline 18 within the row for row height 26 and size 12.
        EXPECT_GE(left, 6);
        EXPECT_LE(left, 8);
        EXPECT_GE(bottom - row * RH, 16);
        EXPECT_LE(bottom - row * RH, 18);
        // 18 - 12 - 1 = 5: the glyphs may rise by the text size above the baseline, with one pixel
        // to spare.
        EXPECT_GE(top - row * RH, 18 - 12 - 1);
    }
}

// A row is one line, cut with an ellipsis before the right edge; a line feed shows as a space.
TEST_F(TransparentListboxTest, RowTextStaysOnOneLineInsideItsRow) {
    const std::string longName(200, 'W');
    list().AddRow("first line\nsecond line");
    list().AddRow(longName);
    list().AddRow(longName);
    list().ListIndex = 2;
    fw::PicturePtr shot = Shot();
    // Looks at colour as well as opacity, because the selected row 2 is opaque throughout. A
    // tolerance of 60 takes in blended glyph edges but not the row's blue, whose red channel is
    // 101 at most.
    auto textPixels = [&](int top, int bottom, int left, int right) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += shot->Opacity(x, y) > 128 &&
                                 ColourNear(shot->Pixel(x, y), fw::RGB(255, 255, 255), 60)
                             ? 1
                             : 0;
        return count;
    };
    // None of these letters reaches below the baseline, so pixels from y = 20 on could only come
    // from a second line.
    EXPECT_EQ(textPixels(18 + 2, RH, 0, W), 0) << "nothing below the first row's baseline";
    EXPECT_GT(textPixels(0, RH, 100, W), 0) << "the two lines stand side by side";
    for (int row : {1, 2}) {
        EXPECT_EQ(textPixels(row * RH, (row + 1) * RH, W - 6, W), 0) << "row " << row;
        // The ellipsis: three dots on the baseline, the glyphs before them taller.
        EXPECT_GT(textPixels(row * RH, (row + 1) * RH, W - 40, W - 6), 0) << "row " << row;
    }
}

TEST_F(TransparentListboxTest, SelectedRowIsAnOpaqueBlueGradient) {
    Fill(3);
    list().ListIndex = 1;
    fw::PicturePtr shot = Shot();
    const fw::Color top(101, 171, 251), bottom(27, 116, 221);
    for (int y = 0; y < RH; ++y) {
        // f ends at 25 / 26, so the bottom colour is approached but not reached. At y = 13 it is
        // 0.5, which gives (64, 143, 236) with the fractions cut off.
        const double f = static_cast<double>(y) / RH;
        const fw::Color expected(static_cast<int>(top.Red * (1 - f) + bottom.Red * f),
                                 static_cast<int>(top.Green * (1 - f) + bottom.Green * f),
                                 static_cast<int>(top.Blue * (1 - f) + bottom.Blue * f));
        for (int x : {0, W - 40, W - 1}) {
            EXPECT_EQ(shot->Opacity(x, RH + y), 255) << x << ", " << y;
            EXPECT_TRUE(ColourNear(shot->Pixel(x, RH + y), expected, 1)) << x << ", " << y;
        }
    }
    // The rows around it keep their translucent stripes.
    EXPECT_TRUE(Near(shot->Opacity(W - 40, 5), 25));
    EXPECT_TRUE(Near(shot->Opacity(W - 40, 2 * RH + 5), 25));
}

// The track takes the last 15 columns and the thumb the 13 from W - 14 to W - 2, so a column of
// track shows on either side of the thumb.
TEST_F(TransparentListboxTest, ScrollBarColumnsTrackAndThumb) {
    constexpr int rows = 40;
    Fill(rows);
    list().ListIndex = 0;
    fw::PicturePtr shot = Shot();
    const int y = 5; // in the track's top end and the thumb's top end
    EXPECT_TRUE(Near(shot->Opacity(W - 17, RH + 5), 51)) << "stripes end at W - 17";
    EXPECT_EQ(shot->Opacity(W - 16, RH + 5), 0) << "x = W - 16 is bare beside the rows";
    EXPECT_EQ(shot->Opacity(W - 16, y), 255) << "the selected row reaches W - 16";
    EXPECT_TRUE(Near(shot->Opacity(W - 15, y), 204)) << "the track is faded to 204/255";
    EXPECT_TRUE(ColourNear(shot->Pixel(W - 15, y), TrackTop));
    EXPECT_EQ(shot->Opacity(W - 14, y), 255);
    EXPECT_TRUE(ColourNear(shot->Pixel(W - 14, y), ThumbTop));
    // At index 0 the middle of the thumb runs from y 9 to 58, and the track's top piece ends at
    // 10, so y = 30 meets the middle piece of both.
    EXPECT_TRUE(ColourNear(shot->Pixel(W - 2, 30), ThumbMiddle));
    EXPECT_TRUE(ColourNear(shot->Pixel(W - 1, 30), TrackMiddle));
    // A half-transparent piece keeps 204/255 of its own opacity.
    EXPECT_TRUE(Near(shot->Opacity(W - 15, 100), 128 * 204 / 255, 3));
    EXPECT_EQ(list().SBTop, ThumbTopAt(0, rows));
    // 3 + 62 - 2 = 63, inside the thumb's last six rows, 59 to 64.
    EXPECT_TRUE(ColourNear(shot->Pixel(W - 8, list().SBTop + list().SBHeight - 2), ThumbBottom));

    // One row down moves the thumb by its travel over the greatest scroll index.
    list().SetScrollingValue(1);
    EXPECT_EQ(list().SBTop, ThumbTopAt(1, rows));
}

TEST_F(TransparentListboxTest, LastRowsAtGreatestScrollIndexEndAtTheBottom) {
    Fill(10);
    list().SetScrollingValue(99);
    ASSERT_EQ(list().ScrollingIndex, 2);
    fw::PicturePtr shot = Shot();
    int bottom = -1;
    // Row 9 is at position 7, y 182 to 207. The loop stops before the opaque line at 208, which
    // would count as text, and before the scroll bar's columns.
    for (int y = 7 * RH; y < H - 1; ++y)
        for (int x = 0; x < W - 16; ++x)
            if (shot->Opacity(x, y) > 128)
                bottom = std::max(bottom, y);
    EXPECT_GE(bottom, 7 * RH + 16) << "row 9 is drawn as the eighth visible row";
}

TEST_F(TransparentListboxTest, MissingArtworkDrawsNoScrollBarPicturesButStillScrolls) {
    app->MyResourcesFolder = fw::FolderItem::FromPath(sandbox.Root() + "/Nowhere");
    Fill(40);
    fw::PicturePtr shot = Shot();
    // This point is on the track and right of the stripes, so 0 means that nothing was drawn
    // there.
    EXPECT_EQ(shot->Opacity(W - 8, 100), 0);
    fw::Simulate::MouseDown(list(), BarX, DownArrowY);
    // A drag on the same spot adds no step, so the index ends at 1.
    fw::Simulate::MouseDrag(list(), BarX, DownArrowY);
    fw::Simulate::MouseUp(list(), BarX, DownArrowY);
    EXPECT_EQ(list().ScrollingIndex, 1);
}

} // namespace
