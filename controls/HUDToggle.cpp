/*
 * Paints a two-state control and flips its Value on a completed click. Painting composes box and
 * caption into one buffer, kept under a key, while derived classes supply the picture's name and
 * the caption's style. A release counts only if Down is still set, and the owner's Action then
 * runs before the repaint.
 */
#include "controls/HUDToggle.h"

#include "framework/Picture.h"
#include "framework/Text.h"

#include <string>
#include <utility>

namespace {

constexpr fw::Color kWhite(255, 255, 255);
constexpr fw::Color kBlack(0, 0, 0);
// A disabled control's picture and caption are half transparent.
constexpr fw::Color kDisabledGrey(128, 128, 128);

constexpr int kPictureLeft = 3;
// HUDRadioButton::FitWidth counts the same 22 pixels before the caption, so the two have to change
// together.
constexpr int kCaptionLeft = 22;

} // namespace

HUDToggle::HUDToggle(fw::Window& window, std::string name)
    : HUDPressCanvas(window, std::move(name)) {}

void HUDToggle::SetCaption(const std::string& caption) {
    caption_ = caption;
}

int HUDToggle::CaptionWidth() const {
    // A one-pixel picture is enough to measure with, so the width is available outside a paint,
    // with the same style Compose uses.
    fw::PicturePtr scratch = fw::NewPicture(1, 1, 32);
    StyleCaption(scratch->Graphics(), scratch->Mask(true)->Graphics());
    return static_cast<int>(fw::ToInteger(scratch->Graphics().StringWidth(caption_)));
}

void HUDToggle::Event_Paint(fw::Graphics& g) {
    // Whatever Compose reads belongs in this key. RightAlign stays out because it only shifts the
    // finished buffer.
    std::string key = std::to_string(Value);
    key += std::to_string(Down);
    key += std::to_string(Enabled());
    key += PictureMemo::SizePart(g.Width(), g.Height());
    key += ' ';
    key += caption_;
    key += PictureMemo::FilePart(ResourceFile(PictureName(Value, Down)));
    const fw::PicturePtr& buffer =
        look_.For(key, [this, &g] { return Compose(g.Width(), g.Height()); });
    if (!buffer)
        return;
    // Right alignment moves box and caption together: with a buffer 200 wide and a caption of 60
    // the shift is 118, so the text runs from 140 to 200.
    g.DrawPicture(buffer, RightAlign ? buffer->Width() - kCaptionLeft - CaptionWidth() : 0, 0);
}

fw::PicturePtr HUDToggle::Compose(int width, int height) const {
    fw::PicturePtr box = fw::OpenAsPictureWithMask(ResourceFile(PictureName(Value, Down)), 0.0);
    if (!box)
        return nullptr;
    fw::PicturePtr fade = fw::NewPicture(box->Width(), box->Height(), 32);
    fw::PicturePtr buffer = NewTransparentPicture(width, height);
    if (!fade || !buffer)
        return nullptr;
    fw::Graphics& fadeMask = fade->Mask(true)->Graphics();
    // A white mask makes the fade transparent, so an enabled box keeps its own mask unchanged.
    fadeMask.ForeColor = Enabled() ? kWhite : kDisabledGrey;
    fadeMask.FillRect(0, 0, fade->Width(), fade->Height());

    fw::Graphics& colour = buffer->Graphics();
    fw::Graphics& mask = buffer->Mask(true)->Graphics();

    const int boxTop = static_cast<int>(fw::ToInteger((height - box->Height()) / 2.0));
    colour.DrawPicture(box, kPictureLeft, boxTop);
    mask.DrawPicture(box->Mask(true), kPictureLeft, boxTop);
    mask.DrawPicture(fade, kPictureLeft, boxTop);

    StyleCaption(colour, mask);
    colour.ForeColor = kWhite;
    colour.DrawString(caption_, kCaptionLeft,
                      static_cast<int>(fw::ToInteger((height - 13) / 2.0 + 9.0)));
    mask.ForeColor = Enabled() ? kBlack : kDisabledGrey;
    mask.DrawString(caption_, kCaptionLeft,
                    static_cast<int>(fw::ToInteger((height - 13) / 2.0 + 10.0)));
    return buffer;
}

void HUDToggle::Event_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    // The last drag decided whether the release counts.
    if (!Down)
        return;
    Down = false;
    // Value changes before Action, so the handler already sees the new state.
    Value = !Value;
    if (Action)
        Action();
    Refresh(true);
}
