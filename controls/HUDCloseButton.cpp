/*
 * Draws a small close box from a picture file and closes its window on release. Opening stores the
 * parent window, which the release then uses; the pressed flag links painting and releasing, as it
 * both darkens the box and decides whether the window closes.
 */
#include "controls/HUDCloseButton.h"

#include "framework/Picture.h"

#include <utility>

namespace {
constexpr int kSide = 13;
} // namespace

HUDCloseButton::HUDCloseButton(fw::Window& window, std::string name)
    : HUDPressCanvas(window, std::move(name)) {}

void HUDCloseButton::Event_Open() {
    HUDPressCanvas::Event_Open();
    TheWIn = &ParentWindow();
}

void HUDCloseButton::Event_Paint(fw::Graphics& g) {
    const fw::FolderItemPtr file = ResourceFile("CloseButton.png");
    // The file is read twice: this copy supplies the colours, the next one only its mask.
    fw::PicturePtr colours = fw::OpenAsPicture(file, 0.0);
    fw::PicturePtr shape = fw::OpenAsPictureWithMask(file, 0.0);
    if (!colours || !shape)
        return;

    fw::PicturePtr button = NewTransparentPicture(kSide, kSide);
    button->Graphics().DrawPicture(colours, 0, 0);
    button->Mask(true)->Graphics().DrawPicture(shape->Mask(true), 0, 0);

    if (Down) {
        // Black at one third opacity darkens the colours and leaves the shape alone.
        fw::PicturePtr veil = fw::NewPicture(button->Width(), button->Height(), 32);
        veil->Graphics().ForeColor = fw::Color(0, 0, 0);
        veil->Graphics().FillRect(0, 0, Width(), Height());
        fw::Graphics& veilMask = veil->Mask(true)->Graphics();
        // White is transparent, so 170 of 255 leaves a third of the black.
        veilMask.ForeColor = fw::Color(170, 170, 170);
        veilMask.FillRect(0, 0, Width(), Height());
        button->Graphics().DrawPicture(veil, 0, 0);
    }
    g.DrawPicture(button, 0, 0);
}

void HUDCloseButton::Event_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    // The window goes only after this event, so the button may still repaint itself below.
    if (Down && TheWIn)
        TheWIn->Close();
    // Cleared only after the test above has used it, and before the repaint, which would otherwise
    // still draw the veil.
    Down = false;
    Refresh(true);
}
