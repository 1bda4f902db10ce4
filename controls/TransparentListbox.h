#pragma once

#include "controls/PictureMemo.h"
#include "framework/Control.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Timer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A single-column list of strings drawn over a translucent panel: striped rows, white text, a
// blue bar behind the selected row and a picture scroll bar at the right edge while the rows do
// not all fit. The mouse, the wheel and the row methods raise Change and CellAction.
class TransparentListbox : public fw::Canvas {
public:
    TransparentListbox(fw::Window& window, std::string name);

    int RowHeight = 0;
    std::vector<std::string> Content;
    int TextSize = 0;
    int ListIndex = 0;
    int ScrollingIndex = 0;
    int ArrowSBPressed = 0; // 0 none, 1 the up arrow, 2 the down arrow
    bool ArrowSBDragging = false;
    int SBTop = 0;
    int SBHeight = 0;
    int InitialY = 0;
    bool ScrollBarDragging = false;
    int InitialScrollingIndex = 0;
    double Rapport = 0.0;
    // Kept equal to the upper bound of Content by every change of the rows.
    int LastIndex = -1;

    std::function<void(int row)> CellAction;
    std::function<void()> Change;

    void Event_Paint(fw::Graphics& g) override;
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;

    virtual void AddRow(const std::string& text);
    virtual std::string Cell(int row) const;
    virtual void EditCell(int row, const std::string& text);
    virtual void RemoveRow(int row);
    virtual void IncrementScrollingIndex(int delta);
    virtual void SetScrollingValue(int value);
    virtual void DeleteAllRows();

    int RowCount() const { return static_cast<int>(Content.size()); }
    // The rows do not all fit: the scroll bar is drawn and takes the mouse.
    bool ScrollBarShown() const;
    int GreatestScrollIndex() const;

private:
    // Widths of the scroll bar's artwork: the track's column and the thumb inside it.
    static constexpr int TrackWidth = 15;
    static constexpr int ThumbWidth = 13;

    // One resource picture of the scroll bar: its colours and its transparency as a grey mask.
    // Either may be missing, which draws nothing and counts as height 0.
    struct Piece {
        fw::PicturePtr colour;
        fw::PicturePtr mask;
        int Height() const;
    };
    struct ScrollBarPieces {
        Piece trackTop, trackMiddle, upArrow, downArrow;
        Piece thumbTop, thumbMiddle, thumbBottom;
    };
    // What the paint and the mouse zones share of the scroll bar's layout.
    struct ScrollBarGeometry {
        double trackLength = 0.0;
        double thumbMiddle = 0.0;
        int thumbHeight = 0;
        int thumbTop = 0;
        double rapport = 0.0;
    };

    ScrollBarPieces LoadScrollBarPieces(bool withMasks) const;
    ScrollBarGeometry ComputeGeometry(const ScrollBarPieces& pieces) const;
    void StoreGeometry(const ScrollBarGeometry& geometry);
    // Brings LastIndex and the scroll bar's geometry up to date from the rows and the size, so
    // that nothing waits for a paint to know them.
    void UpdateLayout();

    int RowUnder(int y) const;
    // 1 for the up arrow, 2 for the down arrow of the scroll bar at x, y; 0 elsewhere.
    int ArrowUnder(int x, int y) const;
    bool InScrollBarColumn(int x) const;
    bool OnUpArrow(int y) const;
    bool OnDownArrow(int y) const;
    bool OnTrack(int y) const;
    int ClampedScrollIndex(long long value) const;
    void RaiseChange();
    void RaiseCellAction(int row);

    std::optional<ScrollBarPieces> layoutPieces_;

    // A held arrow goes on stepping while the pointer stays on it, moved or not.
    void RepeatArrowStep();
    fw::Timer arrowRepeat_;
    int pointerX_ = 0;
    int pointerY_ = 0;

    void DrawTrack(fw::Graphics& g, const ScrollBarPieces& pieces,
                   const ScrollBarGeometry& geometry) const;
    void DrawThumb(fw::Graphics& g, const ScrollBarPieces& pieces,
                   const ScrollBarGeometry& geometry) const;
    void DrawStripes(fw::Graphics& g, bool scrollBarShown) const;
    void DrawRows(fw::Graphics& g, bool scrollBarShown) const;

    // The veil of stripes laid over the list, made once for each size, row height and parity of
    // the first row shown: it depends on nothing else.
    mutable PictureMemo stripes_;
    fw::PicturePtr StripeLayer(int width, int height) const;
};
