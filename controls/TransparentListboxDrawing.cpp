/*
 * Paints the list from back to front: the scroll bar when the rows do not fit, the stripe veil,
 * the rows in view, then a grey line along the bottom edge. The bar's geometry is worked out from
 * the artwork's heights and stored in the fields the mouse handlers read, so that clicks meet what
 * was drawn. Pictures are built offscreen with a grey mask in which white is transparent and black
 * opaque. Scroll bar and rows are rebuilt at each paint, while the stripe layer is kept until its
 * key changes.
 */
#include "controls/TransparentListbox.h"

#include "controls/StringFunctions.h"
#include "controls/mGraphics.h"
#include "framework/Resources.h"
#include "framework/Text.h"

#include <algorithm>
#include <cstddef>

// Everything is composed afresh at each paint; nothing is cached.

namespace {
const fw::Color White = fw::RGB(255, 255, 255);
const fw::Color Black = fw::RGB(0, 0, 0);
// Room left of a row's text, and kept free right of it.
constexpr int TextMargin = 6;

int Int(double value) {
    return static_cast<int>(fw::ToInteger(value));
}

// Fills the colours only and leaves the picture's own mask alone; the picture must not be null.
void FillAll(const fw::PicturePtr& picture, fw::Color colour) {
    fw::Graphics& g = picture->Graphics();
    g.ForeColor = colour;
    g.FillRect(0, 0, picture->Width(), picture->Height());
}

// A picture whose mask starts white, so that only what is placed into it shows.
fw::PicturePtr NewTransparentPicture(int width, int height) {
    fw::PicturePtr picture = fw::NewPicture(width, height, 32);
    if (picture)
        FillAll(picture->Mask(true), White);
    return picture;
}

// Gives either the file's plain colours or its transparency as a grey picture of its own, so that
// Place can draw the two separately. A missing file gives null, which later counts as height 0 and
// draws nothing.
fw::PicturePtr ResourceFile(const std::string& name, bool withMask) {
    fw::FolderItemPtr file = fw::ResourceFile("BlackScrollBar", name);
    if (!file || !file->Exists())
        return nullptr;
    if (!withMask)
        return fw::OpenAsPicture(file, 0.0);
    fw::PicturePtr masked = fw::OpenAsPictureWithMask(file, 0.0);
    return masked ? masked->Mask(true) : nullptr;
}
} // namespace

int TransparentListbox::Piece::Height() const {
    return colour ? colour->Height() : 0;
}

TransparentListbox::ScrollBarPieces TransparentListbox::LoadScrollBarPieces(bool withMasks) const {
    auto load = [withMasks](const std::string& name) {
        Piece piece;
        piece.colour = ResourceFile(name, false);
        if (withMasks)
            piece.mask = ResourceFile(name, true);
        return piece;
    };
    ScrollBarPieces pieces;
    pieces.trackTop = load("blkScrollerBackVT.png");
    pieces.trackMiddle = load("blkScrollerBackVM.png");
    // The pressed and normal arrows need the same height: UpdateLayout keeps the pieces it loaded
    // first, whatever was pressed then, while the paint measures the current ones.
    pieces.downArrow = load(ArrowSBPressed == 2 ? "blkScrollerBackVBDownSelected.png"
                                                : "blkScrollerBackVBDown.png");
    pieces.upArrow =
        load(ArrowSBPressed == 1 ? "blkScrollerBackVBUpSelected.png" : "blkScrollerBackVBUp.png");
    pieces.thumbTop = load("blkScrollerKnobVT.png");
    pieces.thumbMiddle = load("blkScrollerKnobVM.png");
    pieces.thumbBottom = load("blkScrollerKnobVB.png");
    return pieces;
}

// Callers make sure that ScrollBarShown() holds, so the rows are taller than the control. Example:
// height 200, 30 rows of 20, track top 10, arrows 31 together, thumb ends 6 each. The track length
// is 159, the thumb starts at 2 and has a room of 167; its middle is 159 * 200 / 600 + 17 = 70,
// its height 82.
TransparentListbox::ScrollBarGeometry
TransparentListbox::ComputeGeometry(const ScrollBarPieces& pieces) const {
    const double h = Height();
    const double allRows = static_cast<double>(RowCount()) * RowHeight;
    const int arrows = pieces.downArrow.Height() + pieces.upArrow.Height();
    const int ends = pieces.thumbTop.Height() + pieces.thumbBottom.Height();
    ScrollBarGeometry geometry;
    geometry.trackLength = h - pieces.trackTop.Height() - arrows;
    // The thumb moves between the track's top and the arrows, never over them.
    const int thumbStart = pieces.trackTop.Height() - pieces.thumbTop.Height() - 2;
    const int room = Int(h) - arrows - thumbStart;
    // The cap keeps a nearly full view from pushing the thumb over the arrows. In the same example
    // with 11 rows the middle would be about 161 but is held to 155; the thumb then fills the
    // room, and a drag scrolls nothing because rapport is 0.
    geometry.thumbMiddle =
        std::min(geometry.trackLength * h / allRows + 8.0 + 9.0, static_cast<double>(room - ends));
    geometry.thumbHeight = Int(geometry.thumbMiddle + ends);
    const double travel = std::max(room - geometry.thumbHeight, 0);
    const int greatest = GreatestScrollIndex();
    // Pixels of thumb travel for one row; Event_MouseDrag divides by it. With 30 rows, 85 pixels
    // over 20 steps give 4.25, and at index 20 the thumb starts at 2 + 85 = 87 and ends at 169,
    // just above the arrows.
    geometry.rapport = greatest > 0 ? travel / greatest : 0.0;
    geometry.thumbTop = thumbStart + Int(geometry.rapport * ScrollingIndex);
    return geometry;
}

void TransparentListbox::StoreGeometry(const ScrollBarGeometry& geometry) {
    SBHeight = geometry.thumbHeight;
    SBTop = geometry.thumbTop;
    Rapport = geometry.rapport;
}

namespace {
// Places a resource piece into a picture and its mask at the same rectangle; a width or height
// of 0 keeps the piece's own.
void Place(const fw::PicturePtr& into, const fw::PicturePtr& colour, const fw::PicturePtr& mask,
           int x, int y, int width = 0, int height = 0) {
    auto draw = [&](fw::Graphics& g, const fw::PicturePtr& piece) {
        if (!piece)
            return;
        // Only two zeros mean the piece's own size. A zero height with a real width would still
        // take the scaling branch, which is why callers test their lengths first.
        if (width == 0 && height == 0)
            g.DrawPicture(piece, x, y);
        else
            g.DrawPicture(piece, x, y, width, height, 0, 0, piece->Width(), piece->Height());
    };
    draw(into->Graphics(), colour);
    // Without a mask piece the target's mask stays white here, so colours drawn into a transparent
    // picture remain invisible.
    draw(into->Mask(true)->Graphics(), mask);
}
} // namespace

void TransparentListbox::DrawTrack(fw::Graphics& g, const ScrollBarPieces& pieces,
                                   const ScrollBarGeometry& geometry) const {
    const int h = Height();
    fw::PicturePtr track = NewTransparentPicture(TrackWidth, h);
    if (!track)
        return;
    const int trackLength = Int(geometry.trackLength);
    Place(track, pieces.trackTop.colour, pieces.trackTop.mask, 0, 0);
    if (trackLength > 0)
        Place(track, pieces.trackMiddle.colour, pieces.trackMiddle.mask, 0,
              pieces.trackTop.Height(), TrackWidth, trackLength);
    // The arrows are stacked up from the bottom edge by the artwork's heights, but OnUpArrow and
    // OnDownArrow use fixed offsets of 31 and 17 pixels. New artwork of another height needs both
    // changed.
    Place(track, pieces.upArrow.colour, pieces.upArrow.mask, 0,
          h - pieces.downArrow.Height() - pieces.upArrow.Height());
    Place(track, pieces.downArrow.colour, pieces.downArrow.mask, 0, h - pieces.downArrow.Height());

    // White at 51/255 over the mask leaves every pixel 204/255 of its opacity.
    fw::PicturePtr fade = fw::NewPicture(track->Width(), track->Height(), 32);
    FillAll(fade, White);
    FillAll(fade->Mask(true), fw::RGB(204, 204, 204));
    track->Mask(true)->Graphics().DrawPicture(fade, 0, 0);

    g.DrawPicture(track, Width() - TrackWidth, 0);
}

void TransparentListbox::DrawThumb(fw::Graphics& g, const ScrollBarPieces& pieces,
                                   const ScrollBarGeometry& geometry) const {
    fw::PicturePtr thumb = NewTransparentPicture(ThumbWidth, geometry.thumbHeight);
    if (!thumb)
        return;
    // The end pieces keep their size and only the middle is stretched, so the rounded ends are not
    // distorted.
    const int middle = Int(geometry.thumbMiddle);
    Place(thumb, pieces.thumbTop.colour, pieces.thumbTop.mask, 0, 0);
    if (middle > 0)
        Place(thumb, pieces.thumbMiddle.colour, pieces.thumbMiddle.mask, 0,
              pieces.thumbTop.Height(), ThumbWidth, middle);
    Place(thumb, pieces.thumbBottom.colour, pieces.thumbBottom.mask, 0,
          geometry.thumbHeight - pieces.thumbBottom.Height());
    g.DrawPicture(thumb, Width() - ThumbWidth - 1, geometry.thumbTop);
}

void TransparentListbox::DrawStripes(fw::Graphics& g, bool scrollBarShown) const {
    const int width = scrollBarShown ? Width() - TrackWidth - 1 : Width();
    std::string key = PictureMemo::SizePart(width, Height());
    key += ' ';
    key += std::to_string(RowHeight);
    // Parity is enough: scrolling by two rows gives the same veil, so the kept layer serves again.
    key += ScrollingIndex % 2 != 0 ? " odd" : " even";
    if (const fw::PicturePtr& layer =
            stripes_.For(key, [this, width] { return StripeLayer(width, Height()); }))
        g.DrawPicture(layer, 0, 0);
}

fw::PicturePtr TransparentListbox::StripeLayer(int width, int h) const {
    fw::PicturePtr layer = fw::NewPicture(width, h, 32);
    fw::PicturePtr stripes = fw::NewPicture(width, h, 32);
    if (!layer || !stripes)
        return nullptr;
    FillAll(stripes, White);
    fw::PicturePtr stripeMask = stripes->Mask(true);
    fw::Graphics& mask = stripeMask->Graphics();
    // One stripe more than the whole rows that fit: the last is cut by the bottom edge.
    for (int i = 0; i <= static_cast<double>(h) / RowHeight; ++i) {
        // The shade follows the row's own number, not its place in the view, so a row keeps its
        // shade while it scrolls.
        const bool odd = (ScrollingIndex + i) % 2 != 0;
        // Grey 51 lets the white through at 204/255. Over a black layer mask that gives 204, so
        // the black layer shows at 51/255; grey 25 gives a fainter 25/255 in the same way.
        mask.ForeColor = odd ? fw::RGB(51, 51, 51) : fw::RGB(25, 25, 25);
        mask.FillRect(0, Int(static_cast<double>(i) * RowHeight), stripes->Width(), RowHeight);
    }
    FillAll(layer, Black);
    layer->Mask(true)->Graphics().DrawPicture(stripes, 0, 0);
    return layer;
}

void TransparentListbox::DrawRows(fw::Graphics& g, bool scrollBarShown) const {
    const int width = scrollBarShown ? Width() - TrackWidth : Width();
    // Centres the text size in the row: a height of 20 and a size of 12 give 4 + 12 - 1 = 15.
    const int baseline = Int((RowHeight - TextSize) / 2.0 + TextSize - 1);
    auto setFont = [this](fw::Graphics& target) {
        target.TextFont = "System";
        target.TextSize = TextSize;
    };
    // Only the rows in view, the last one cut by the bottom edge.
    const int lastInView = ScrollingIndex + Height() / RowHeight;
    // ScrollingIndex must not be negative, since it indexes Content directly; code that sets the
    // field itself has to keep to that. From index 3, a height of 100 and rows of 30 show rows 3
    // to 6, the last at y 90.
    for (int r = ScrollingIndex; r < RowCount() && r <= lastInView; ++r) {
        fw::PicturePtr row = fw::NewPicture(width, RowHeight, 32);
        if (!row)
            return;
        // The selected row is bold, so its text is also measured in bold; measured plain, it could
        // run past the right margin.
        const bool selected = r == ListIndex;
        // One line, cut with an ellipsis where the row ends.
        const std::string text = StringFunctions::TruncString(
            fw::SingleLine(Content[static_cast<std::size_t>(r)]), width - 2 * TextMargin, false,
            "System", TextSize, selected);
        fw::Graphics& rg = row->Graphics();
        rg.Bold = selected;
        if (selected) {
            // One column of the gradient is enough, stretched across the row. The mask is left
            // untouched in this branch, so that the bar shows as well as the text.
            fw::PicturePtr strip = fw::NewPicture(1, RowHeight, 32);
            mGraphics::gradient(strip->Graphics(), 0, RowHeight, fw::RGB(101, 171, 251),
                                fw::RGB(27, 116, 221));
            rg.DrawPicture(strip, 0, 0, width, RowHeight, 0, 0, 1, RowHeight);
        } else {
            // Only the glyphs are opaque.
            fw::PicturePtr rowMask = row->Mask(true);
            FillAll(rowMask, White);
            fw::Graphics& mg = rowMask->Graphics();
            mg.ForeColor = Black;
            setFont(mg);
            // Must match the white string below in text, font, size and position, or the mask
            // would cut its glyphs.
            mg.DrawString(text, TextMargin, baseline);
        }
        rg.ForeColor = White;
        setFont(rg);
        rg.DrawString(text, TextMargin, baseline);
        g.DrawPicture(row, 0,
                      Int(static_cast<double>(r) * RowHeight -
                          static_cast<double>(ScrollingIndex) * RowHeight));
    }
}

void TransparentListbox::Event_Paint(fw::Graphics& g) {
    // Set before the early return, so that it is right even when nothing is laid out.
    LastIndex = RowCount() - 1;
    // Without a row height there are no rows or stripes to lay out.
    if (RowHeight <= 0)
        return;
    const bool scrollBarShown = ScrollBarShown();
    if (scrollBarShown) {
        const ScrollBarPieces pieces = LoadScrollBarPieces(true);
        const ScrollBarGeometry geometry = ComputeGeometry(pieces);
        StoreGeometry(geometry);
        DrawTrack(g, pieces, geometry);
        DrawThumb(g, pieces, geometry);
    }
    // The veil goes down before the rows; the other way round it would darken the white text and
    // the selection bar.
    DrawStripes(g, scrollBarShown);
    DrawRows(g, scrollBarShown);
    g.ForeColor = fw::RGB(178, 178, 178);
    g.DrawLine(0, Height() - 1, Width(), Height() - 1);
}
