#include "controls/TransparentListbox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {
constexpr int PageRows = 5;
// A held arrow steps again after a short delay, then at this pace.
constexpr int ArrowRepeatDelayMilliseconds = 400;
constexpr int ArrowRepeatMilliseconds = 50;

// Floor of a Double as an Integer, kept inside the Integer range.
int FloorToInt(double value) {
    const double floored = std::floor(value);
    if (!(floored > INT_MIN))
        return INT_MIN;
    if (!(floored < INT_MAX))
        return INT_MAX;
    return static_cast<int>(floored);
}
} // namespace

TransparentListbox::TransparentListbox(fw::Window& window, std::string name)
    : fw::Canvas(window, std::move(name)) {
    arrowRepeat_.Action = [this] { RepeatArrowStep(); };
}

bool TransparentListbox::ScrollBarShown() const {
    return RowHeight > 0 && static_cast<long long>(Height()) < 1LL * RowCount() * RowHeight;
}

int TransparentListbox::GreatestScrollIndex() const {
    if (RowHeight <= 0)
        return 0;
    return RowCount() - FloorToInt(static_cast<double>(Height()) / RowHeight);
}

int TransparentListbox::ClampedScrollIndex(long long value) const {
    if (value < 0)
        return 0;
    const int greatest = GreatestScrollIndex();
    if (value > greatest)
        return std::max(greatest, 0);
    return static_cast<int>(value);
}

int TransparentListbox::RowUnder(int y) const {
    if (RowHeight <= 0)
        return -1;
    const double row = std::floor(static_cast<double>(y) / RowHeight) + ScrollingIndex;
    if (row < 0 || row > RowCount() - 1)
        return -1;
    return static_cast<int>(row);
}

bool TransparentListbox::InScrollBarColumn(int x) const {
    return ScrollBarShown() && x > Width() - TrackWidth;
}

bool TransparentListbox::OnUpArrow(int y) const {
    return Height() - 31 < y && y < Height() - 17;
}

bool TransparentListbox::OnDownArrow(int y) const {
    return Height() - 17 < y && y < Height();
}

bool TransparentListbox::OnTrack(int y) const {
    return 3 < y && y < Height() - 32;
}

void TransparentListbox::RaiseChange() {
    if (Change)
        Change();
}

void TransparentListbox::RaiseCellAction(int row) {
    if (CellAction)
        CellAction(row);
}

void TransparentListbox::UpdateLayout() {
    LastIndex = RowCount() - 1;
    if (!ScrollBarShown())
        return;
    // The artwork's sizes do not change: read once for the layout, not at every row.
    if (!layoutPieces_)
        layoutPieces_ = LoadScrollBarPieces(false);
    StoreGeometry(ComputeGeometry(*layoutPieces_));
}

void TransparentListbox::Event_Open() {
    if (TextSize == 0)
        TextSize = 12;
    ListIndex = -1;
    UpdateLayout();
}

bool TransparentListbox::Event_MouseDown(int x, int y) {
    // The size may have changed since the last row or scroll change.
    UpdateLayout();
    pointerX_ = x;
    pointerY_ = y;
    if (!InScrollBarColumn(x)) {
        ListIndex = RowUnder(y);
    } else {
        ArrowSBDragging = true;
        if (OnUpArrow(y)) {
            ArrowSBPressed = 1;
            IncrementScrollingIndex(-1);
        } else if (OnDownArrow(y)) {
            ArrowSBPressed = 2;
            IncrementScrollingIndex(1);
        } else {
            if (OnTrack(y)) {
                if (y < SBTop)
                    IncrementScrollingIndex(-PageRows);
                else if (y > SBTop + SBHeight)
                    IncrementScrollingIndex(PageRows);
                InitialY = y;
                InitialScrollingIndex = ScrollingIndex;
                ScrollBarDragging = true;
            }
            ArrowSBPressed = 0;
        }
        if (!ScrollBarDragging) {
            arrowRepeat_.SetPeriod(ArrowRepeatDelayMilliseconds);
            arrowRepeat_.SetMode(fw::Timer::ModeMultiple);
        }
    }
    Refresh(true);
    return true;
}

void TransparentListbox::Event_MouseDrag(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    if (ArrowSBDragging) {
        // The arrow under the pointer looks pressed; the held-arrow timer does the stepping.
        ArrowSBPressed = ArrowUnder(x, y);
    } else {
        ListIndex = RowUnder(y);
    }
    // A geometry without a track length cannot turn a distance into rows.
    if (ScrollBarDragging && Rapport > 0.0)
        SetScrollingValue(FloorToInt(InitialScrollingIndex +
                                     std::floor(static_cast<double>(y - InitialY) / Rapport)));
    Refresh(true);
}

void TransparentListbox::Event_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    arrowRepeat_.SetMode(fw::Timer::ModeOff);
    RaiseCellAction(ListIndex);
    ArrowSBPressed = 0;
    ArrowSBDragging = false;
    ScrollBarDragging = false;
    InitialScrollingIndex = 0;
    InitialY = 0;
    Refresh(true);
    RaiseChange();
}

int TransparentListbox::ArrowUnder(int x, int y) const {
    if (ScrollBarDragging || !InScrollBarColumn(x))
        return 0;
    if (OnUpArrow(y))
        return 1;
    return OnDownArrow(y) ? 2 : 0;
}

void TransparentListbox::RepeatArrowStep() {
    if (!ArrowSBDragging || ScrollBarDragging || !Enabled()) {
        arrowRepeat_.SetMode(fw::Timer::ModeOff);
        return;
    }
    arrowRepeat_.SetPeriod(ArrowRepeatMilliseconds);
    ArrowSBPressed = ArrowUnder(pointerX_, pointerY_);
    if (ArrowSBPressed != 0)
        IncrementScrollingIndex(ArrowSBPressed == 1 ? -1 : 1);
    Refresh(true);
}

bool TransparentListbox::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    (void)x;
    (void)y;
    (void)deltaX;
    if (ScrollBarShown())
        IncrementScrollingIndex(deltaY);
    return false;
}

void TransparentListbox::IncrementScrollingIndex(int delta) {
    if (delta != 0) {
        ScrollingIndex = ClampedScrollIndex(1LL * ScrollingIndex + delta);
        UpdateLayout();
        Refresh(true);
    }
    RaiseChange();
}

void TransparentListbox::SetScrollingValue(int value) {
    ScrollingIndex = ClampedScrollIndex(value);
    UpdateLayout();
    Refresh(true);
    RaiseChange();
}

// Filling a list row by row paints it once, when the event loop comes back.
void TransparentListbox::AddRow(const std::string& text) {
    Content.push_back(text);
    UpdateLayout();
    Invalidate();
    RaiseChange();
}

std::string TransparentListbox::Cell(int row) const {
    if (row < 0 || row >= RowCount())
        return {};
    return Content[static_cast<std::size_t>(row)];
}

// A row given the text it already holds looks the same: rewriting every row of a long list (as
// the favourites panel does after an add) then paints nothing.
void TransparentListbox::EditCell(int row, const std::string& text) {
    if (row < 0 || row >= RowCount())
        return;
    std::string& cell = Content[static_cast<std::size_t>(row)];
    if (cell != text) {
        cell = text;
        Refresh(true);
    }
    RaiseCellAction(row);
}

void TransparentListbox::RemoveRow(int row) {
    if (row < 0 || row >= RowCount())
        return;
    Content.erase(Content.begin() + row);
    if (ListIndex > RowCount() - 1)
        ListIndex = -1;
    // Otherwise the first rows could stay above the view for good once all rows fit.
    ScrollingIndex = ClampedScrollIndex(ScrollingIndex);
    UpdateLayout();
    Refresh(true);
    RaiseChange();
}

void TransparentListbox::DeleteAllRows() {
    // The scroll position is kept so that a refill right after shows the same rows.
    while (!Content.empty())
        Content.pop_back();
    UpdateLayout();
    Refresh(true);
}
