/*
 * Paints a push button in one of three looks chosen from its state, then centres the caption over
 * it. The background comes from the memo under a key made of what it depends on: the look's
 * suffix, the size and the slice files. Compose, passed along as the memo's builder, puts the
 * slices together in colour and mask.
 */
#include "controls/WhiteButton.h"

#include "framework/Picture.h"
#include "framework/Text.h"

#include <string>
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

constexpr const char* kSlices[] = {"Left-Left", "middle", "Right-Right"};

} // namespace

WhiteButton::WhiteButton(fw::Window& window, std::string name)
    : PushCanvas(window, std::move(name)) {}

void WhiteButton::Event_Paint(fw::Graphics& g) {
    // Down is tested first, so a pressed button shows the pressed look even when it is inactive or
    // disabled.
    const Look& look = Down ? kPressed : (!Active() || !Enabled()) ? kDisabled : kNormal;
    g.ForeColor = look.caption;
    std::string key = look.suffix;
    key += PictureMemo::SizePart(g.Width(), g.Height());
    for (const char* slice : kSlices)
        key += PictureMemo::FilePart(SliceFile(slice, look.suffix));
    g.DrawPicture(look_.For(key, [&] { return Compose(look.suffix, g.Width(), g.Height()); }), 0,
                  0);

    g.TextFont = "System";
    g.TextSize = kCaptionSize;
    const auto x = fw::ToInteger((Width() - g.StringWidth(Caption)) / 2.0);
    // The y is the text's baseline: a height of 27 gives (27 - 13) / 2 + 11 = 18.
    const auto y = fw::ToInteger((Height() - kCaptionSize) / 2.0 + kCaptionAscent);
    g.DrawString(Caption, static_cast<int>(x), static_cast<int>(y));
}

fw::FolderItemPtr WhiteButton::SliceFile(const std::string& slice, const std::string& suffix) {
    const fw::FolderItemPtr folder = ResourceFile("DividedButton");
    return folder ? folder->Child(slice + suffix + ".png") : nullptr;
}

// The button's three slices, each from its picture file of the look, the middle one stretched.
fw::PicturePtr WhiteButton::Compose(const std::string& suffix, int width, int height) const {
    fw::PicturePtr button = NewTransparentPicture(width, height);
    if (!button)
        return nullptr;
    fw::Graphics& colour = button->Graphics();
    fw::Graphics& mask = button->Mask(true)->Graphics();

    // The same draw step serves colours and mask, which keeps them aligned. A slice that cannot be
    // opened is skipped and the others are still drawn.
    auto slice = [&](const std::string& name, auto draw) {
        const fw::FolderItemPtr file = SliceFile(name, suffix);
        if (fw::PicturePtr picture = fw::OpenAsPicture(file, 0.0))
            draw(colour, picture);
        if (fw::PicturePtr shape = fw::OpenAsPictureWithMask(file, 0.0))
            draw(mask, shape->Mask(true));
    };
    slice("Left-Left", [](fw::Graphics& to, const fw::PicturePtr& p) { to.DrawPicture(p, 0, 0); });
    slice("middle", [&](fw::Graphics& to, const fw::PicturePtr& p) {
        // At width 100 the single source column fills columns 4 to 95, leaving 96 to 99 to the
        // right cap.
        to.DrawPicture(p, kCapWidth, 0, width - 2 * kCapWidth, height, 0, 0, 1,
                       kMiddleSourceHeight);
    });
    slice("Right-Right", [&](fw::Graphics& to, const fw::PicturePtr& p) {
        to.DrawPicture(p, width - kCapWidth, 0);
    });
    return button;
}
