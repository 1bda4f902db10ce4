#include "controls/FolderIcone.h"

#include "framework/FileIcon.h"
#include "framework/Picture.h"

#include <utility>

namespace {

const fw::Color kWhite(255, 255, 255);
const fw::Color kBlack(0, 0, 0);
// A veil's opacity: 127/255, about half.
const fw::Color kVeilMask(128, 128, 128);

struct Icon {
    fw::PicturePtr colours; // without a mask of its own
    fw::PicturePtr mask;    // grey: white transparent, black opaque
};

// The colour image alone, so that drawing it does not blend it with its own mask first.
fw::PicturePtr ColoursOf(const fw::PicturePtr& picture) {
    fw::PicturePtr colours = fw::NewPicture(picture->Width(), picture->Height(), 32);
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            colours->SetPixel(x, y, picture->Pixel(x, y));
    return colours;
}

Icon DesktopIcon(const fw::FolderItemPtr& item, int size) {
    fw::PicturePtr icon = fw::FileIcon(item, size);
    if (!icon)
        return {};
    // An icon without a mask is opaque, which is what a new black mask says.
    return {ColoursOf(icon), icon->Mask(true)};
}

// Lays the colour over the whole of g at about half opacity.
void Veil(fw::Graphics& g, int width, int height, fw::Color colour) {
    fw::PicturePtr veil = fw::NewPicture(width, height, 32);
    veil->Graphics().ForeColor = colour;
    veil->Graphics().FillRect(0, 0, width, height);
    fw::Graphics& veilMask = veil->Mask(true)->Graphics();
    veilMask.ForeColor = kVeilMask;
    veilMask.FillRect(0, 0, width, height);
    g.DrawPicture(veil, 0, 0);
}

} // namespace

FolderIcone::FolderIcone(fw::Window& window, std::string name)
    : PushCanvas(window, std::move(name)) {}

void FolderIcone::Event_Paint(fw::Graphics& g) {
    Icon icon = RelatedFile ? DesktopIcon(RelatedFile, g.Height()) : Icon{};
    if (!icon.colours) {
        const fw::FolderItemPtr file = ResourceFile("unk.png");
        icon.colours = fw::OpenAsPicture(file, 0.0);
        if (fw::PicturePtr shape = fw::OpenAsPictureWithMask(file, 0.0))
            icon.mask = shape->Mask(true);
    }
    if (!icon.colours || !icon.mask)
        return;

    const int width = icon.colours->Width();
    const int height = icon.colours->Height();
    fw::PicturePtr picture = NewTransparentPicture(width, height);
    fw::Graphics& colour = picture->Graphics();
    fw::Graphics& mask = picture->Mask(true)->Graphics();

    colour.DrawPicture(icon.colours, 0, 0);
    if (Down)
        Veil(colour, width, height, kBlack);
    mask.DrawPicture(icon.mask, 0, 0);
    if (!Enabled())
        Veil(mask, width, height, kWhite);

    g.DrawPicture(picture, 0, 0, Width(), Height(), 0, 0, width, height);
}

void FolderIcone::Event_MouseDrag(int x, int y) {
    Down = x >= 0 && x <= Width() && y >= 0 && y <= Height();
    Refresh(true);
}
