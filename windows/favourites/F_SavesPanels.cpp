#include "windows/favourites/F_Saves.h"

#include "core/Strings.h"
#include "framework/Picture.h"

#include <string>

namespace {

constexpr int kTopStrip = 22;
constexpr int kCornerOval = 20;
// Grey 51 drawn into a black mask: the bar ends about 20 % opaque.
constexpr fw::Color kBarVeil = fw::RGB(51, 51, 51);
constexpr fw::Color kTopLine = fw::RGB(178, 178, 178);

// The faint black band, its top strip left clear.
fw::PicturePtr BottomBand(int W, int H) {
    fw::PicturePtr a = fw::NewPicture(W, H, 32);
    fw::PicturePtr b = fw::NewPicture(W, H, 32);
    if (!a || !b)
        return nullptr;
    b->Graphics().ForeColor = fw::RGB(255, 255, 255);
    b->Graphics().FillRoundRect(0, 0, W, H, kCornerOval, kCornerOval);
    fw::Graphics& bMask = b->Mask(true)->Graphics();
    bMask.ForeColor = kBarVeil;
    bMask.FillRoundRect(0, 0, W, H, kCornerOval, kCornerOval);

    a->Graphics().ForeColor = fw::RGB(0, 0, 0);
    a->Graphics().FillRoundRect(0, 0, W, H, kCornerOval, kCornerOval);
    fw::Graphics& aMask = a->Mask(true)->Graphics();
    aMask.DrawPicture(b, 0, 0);
    a->Graphics().ClearRect(0, 0, W, kTopStrip);
    aMask.ClearRect(0, 0, W, kTopStrip);
    return a;
}

// The band's top strip, square and veiled alike.
fw::PicturePtr TopStrip(int W) {
    fw::PicturePtr c = fw::NewPicture(W, kTopStrip, 32);
    fw::PicturePtr d = fw::NewPicture(W, kTopStrip, 32);
    if (!c || !d)
        return nullptr;
    d->Graphics().ForeColor = fw::RGB(255, 255, 255);
    d->Graphics().FillRect(0, 0, W, kTopStrip);
    fw::Graphics& dMask = d->Mask(true)->Graphics();
    dMask.ForeColor = kBarVeil;
    dMask.FillRect(0, 0, W, kTopStrip);
    c->Graphics().ForeColor = fw::RGB(0, 0, 0);
    c->Graphics().FillRect(0, 0, W, kTopStrip);
    c->Mask(true)->Graphics().DrawPicture(d, 0, 0);
    return c;
}

} // namespace

void F_Saves::Canvas3_Paint(fw::Graphics& g) {
    DrawStripTitle(g, Strings::SavesStr(), Width(), headerHeight);
}

// A faint black band with square top corners and the body's round bottom ones, under a light
// line along its top.
void F_Saves::Canvas2_Paint(fw::Graphics& g) {
    const int W = g.Width();
    const int H = g.Height();
    const std::string size = PictureMemo::SizePart(W, H);
    const fw::PicturePtr& band = bottomBand_.For(size, [W, H] { return BottomBand(W, H); });
    const fw::PicturePtr& strip = bottomStrip_.For(size, [W] { return TopStrip(W); });
    if (!band || !strip)
        return;
    g.DrawPicture(band, 0, 0);
    g.DrawPicture(strip, 0, 0);
    g.ForeColor = kTopLine;
    g.DrawLine(0, 0, W, 0);
}
