/*
 * Draws a push button in code: the paint handler settles on one of three states, and the memo
 * returns the picture for that state, size and caption, having it drawn when needed. The three
 * looks differ only in the colours and caption inset they pass to DrawLook. That method paints a
 * colour image and a separate mask, and the mask alone gives the pill its shape and opacity.
 */
#include "controls/HUDButton.h"

#include "controls/StringFunctions.h"
#include "controls/mGraphics.h"
#include "framework/Text.h"

#include <string>
#include <utility>

namespace {
const fw::Color kWhite(255, 255, 255);
} // namespace

HUDButton::HUDButton(fw::Window& window, std::string name) : PushCanvas(window, std::move(name)) {}

void HUDButton::Event_Paint(fw::Graphics& g) {
    // Pressed wins over disabled, and a control that is not active shares the disabled look.
    const char state = Down ? 'd' : (!Active() || !Enabled()) ? 'x' : 'n';
    // The key has to carry everything DrawLook depends on; an input left out would let an outdated
    // picture be shown.
    std::string key(1, state);
    key += PictureMemo::SizePart(Width(), Height());
    key += ' ';
    key += Caption;
    g.DrawPicture(look_.For(key,
                            [this, state] {
                                return state == 'd'   ? DrawDown()
                                       : state == 'x' ? DrawDisabled()
                                                      : DrawNormal();
                            }),
                  0, 0);
}

fw::PicturePtr HUDButton::DrawNormal() const {
    // Darker means more opaque in the mask: 0x11 is 17 of 255, so the body covers about 93
    // percent, while the disabled 0x99 covers 40.
    return DrawLook({fw::Color::FromHex(0x3D3D3D), fw::Color::FromHex(0x1B1B1B),
                     fw::Color::FromHex(0xB8BBC1), fw::Color::FromHex(0x111111), 8});
}

fw::PicturePtr HUDButton::DrawDown() const {
    return DrawLook({fw::Color::FromHex(0xA1A3A7), fw::Color::FromHex(0x6C6E71),
                     fw::Color::FromHex(0xBBBCC5), fw::Color::FromHex(0x000000), 0});
}

fw::PicturePtr HUDButton::DrawDisabled() const {
    return DrawLook({fw::Color::FromHex(0xA1A3A7), fw::Color::FromHex(0x6C6E71),
                     fw::Color::FromHex(0xBBBCC5), fw::Color::FromHex(0x999999), 0});
}

fw::PicturePtr HUDButton::DrawLook(const Look& look) const {
    fw::PicturePtr picture = NewTransparentPicture(Width(), Height());
    if (!picture)
        return nullptr;
    fw::Graphics& g = picture->Graphics();
    fw::Graphics& mask = picture->Mask(true)->Graphics();
    const int width = g.Width();
    const int height = g.Height();

    // The gradient fills the whole rectangle; the mask's rounded fill below trims the corners.
    mGraphics::gradient(g, 0, height, look.top, look.bottom);

    // Arcs as high as the button make both ends half circles.
    g.ForeColor = look.border;
    g.PenWidth = 2;
    g.DrawRoundRect(0, 0, width, height, height, height);

    mask.ForeColor = look.body;
    mask.FillRoundRect(0, 0, width, height, height, height);

    g.ForeColor = kWhite;
    g.TextFont = "System";
    g.TextSize = 11;
    g.Bold = true;
    // The fit is measured in the plain face, so the bold caption may end up a little wider.
    const std::string caption =
        StringFunctions::TruncString(Caption, width - look.captionInset, true, g.TextFont,
                                     static_cast<int>(fw::ToInteger(g.TextSize)));
    // A caption 41 wide in a width of 100 leaves 59, and the halving drops the fraction: x is 29.
    const int x = static_cast<int>(fw::ToInteger(width - g.StringWidth(caption))) / 2;
    const int y = (height - g.TextHeight()) / 2 + g.TextAscent();
    // Into the colour image only: the caption takes the body's opacity.
    g.DrawString(caption, x, y, 0);
    return picture;
}
