/*
 * Composes the button off screen from three slices and then draws the caption over it. The state
 * picks a Look, which supplies both the file name suffix of the slices and the caption colour.
 * Each slice is drawn twice at the same place, once into the colours and once into the mask, so
 * that its transparency survives.
 */
#include "controls/WhiteButton.h"

#include "framework/Picture.h"
#include "framework/Text.h"

#include <utility>

namespace {

constexpr int kCapWidth = 4;
// The middle slice's first column, stretched over everything between the caps.
constexpr int kMiddleSourceHeight = 27;
constexpr int kCaptionSize = 13;
constexpr int kCaptionAscent = 11;

struct Look {
    const char* suffix;
    fw::Color caption;
};

constexpr Look kPressed{"-Down", fw::Color(42, 42, 42)};
constexpr Look kDisabled{"-Disabled", fw::Color(134, 134, 134)};
constexpr Look kNormal{"", fw::Color(47, 47, 47)};

} // namespace

WhiteButton::WhiteButton(fw::Window& window, std::string name)
    : PushCanvas(window, std::move(name)) {}

void WhiteButton::Event_Paint(fw::Graphics& g) {
    // A pressed button looks pressed even while inactive or disabled; inactive and disabled share
    // one look.
    const Look& look = Down ? kPressed : (!Active() || !Enabled()) ? kDisabled : kNormal;
    g.ForeColor = look.caption;

    fw::PicturePtr button = NewTransparentPicture(g.Width(), g.Height());
    if (!button)
        return;
    const int width = button->Width();
    const int height = button->Height();
    fw::Graphics& colour = button->Graphics();
    fw::Graphics& mask = button->Mask(true)->Graphics();

    const fw::FolderItemPtr folder = ResourceFile("DividedButton");
    auto slice = [&](const std::string& name, auto draw) {
        const fw::FolderItemPtr file =
            folder ? folder->Child(name + look.suffix + ".png") : nullptr;
        if (fw::PicturePtr picture = fw::OpenAsPicture(file, 0.0))
            draw(colour, picture);
        if (fw::PicturePtr shape = fw::OpenAsPictureWithMask(file, 0.0))
            draw(mask, shape->Mask(true));
    };
    slice("Left-Left", [](fw::Graphics& to, const fw::PicturePtr& p) { to.DrawPicture(p, 0, 0); });
    slice("middle", [&](fw::Graphics& to, const fw::PicturePtr& p) {
        // At a width of 80 the single source column is stretched over 72 pixels, from 4 up to the
        // right cap at 76.
        to.DrawPicture(p, kCapWidth, 0, width - 2 * kCapWidth, height, 0, 0, 1,
                       kMiddleSourceHeight);
    });
    slice("Right-Right", [&](fw::Graphics& to, const fw::PicturePtr& p) {
        to.DrawPicture(p, width - kCapWidth, 0);
    });
    g.DrawPicture(button, 0, 0);

    g.TextFont = "System";
    g.TextSize = kCaptionSize;
    // The width is measured only after font and size are set, since it depends on them.
    const auto x = fw::ToInteger((Width() - g.StringWidth(Caption)) / 2.0);
    // The baseline for a height of 27 is 7 + 11 = 18.
    const auto y = fw::ToInteger((Height() - kCaptionSize) / 2.0 + kCaptionAscent);
    g.DrawString(Caption, static_cast<int>(x), static_cast<int>(y));
}
