/*
 * Paints the window's gradient background, its bottom bar with the launch button and the two path
 * lines, and turns mouse events into the start or end of a run. SyncDown links the two halves: the
 * mouse events set it and ask for a refresh, and painting reads it to darken the button. The page
 * of PagePanel1 picks both the button's image and what a release does, starting a run on page 0
 * and ending it through FinSync on another. In the masks white is transparent and black opaque.
 */
#include "windows/main/F_Princ.h"

#include "controls/mGraphics.h"
#include "core/StandartMethods.h"
#include "core/Strings.h"
#include "framework/Picture.h"
#include "framework/Text.h"
#include "windows/favourites/F_Saves.h"

namespace {

constexpr int kBarHeight = 40;
constexpr int kButtonSize = 32;
constexpr int kButtonInset = 36; // from the right and bottom edges to the button's top left
constexpr int kLabelRight = 62;
constexpr int kPathLeft = 66;
constexpr int kPathWidth = 245;
constexpr int kTextSize = 11;
constexpr fw::Color kTextColour(237, 237, 237);

// One pixel wide, because callers stretch it to the window's width. Null when no picture could be
// made.
fw::PicturePtr Strip(int height, fw::Color top, fw::Color bottom) {
    fw::PicturePtr strip = fw::NewPicture(1, height, 32);
    if (strip)
        mGraphics::gradient(strip->Graphics(), 0, height, top, bottom);
    return strip;
}

// A picture of one colour whose mask is one uniform grey.
fw::PicturePtr Veil(fw::Color colour, int maskGrey) {
    fw::PicturePtr veil = fw::NewPicture(kButtonSize, kButtonSize, 32);
    veil->Graphics().ForeColor = colour;
    veil->Graphics().FillRect(0, 0, kButtonSize, kButtonSize);
    fw::Graphics& mask = veil->Mask(true)->Graphics();
    mask.ForeColor = fw::Color(maskGrey, maskGrey, maskGrey);
    mask.FillRect(0, 0, kButtonSize, kButtonSize);
    return veil;
}

} // namespace

bool F_Princ::InLaunchButton(int x, int y) const {
    const int w = Width();
    const int h = Height();
    // Both ends are excluded: in a window 300 wide, x hits from 265 to 295.
    return x > w - kButtonInset && x < w - 4 && y > h - kButtonInset && y < h - 4;
}

void F_Princ::Event_Paint(fw::Graphics& g) {
    const int w = g.Width();
    const int h = g.Height();
    if (fw::PicturePtr background = Strip(h, fw::Color(235, 235, 235), fw::Color(200, 200, 200)))
        g.DrawPicture(background, 0, 0, w, h, 0, 0, 1, h);

    const bool barEnabled = ActivatedWin && BottomBarEnabled;
    fw::PicturePtr bar =
        barEnabled ? Strip(kBarHeight, fw::Color(94, 94, 94), fw::Color(63, 63, 63))
                   : Strip(kBarHeight, fw::Color(139, 139, 139), fw::Color(102, 102, 102));
    g.DrawPicture(bar, 0, h - kBarHeight, w, kBarHeight, 0, 0, 1, kBarHeight);

    // The button starts fully transparent, so that a picture that cannot be read draws nothing.
    fw::PicturePtr button = fw::NewPicture(kButtonSize, kButtonSize, 32);
    fw::Graphics& buttonMask = button->Mask(true)->Graphics();
    buttonMask.ForeColor = fw::Color(255, 255, 255);
    buttonMask.FillRect(0, 0, kButtonSize, kButtonSize);
    const fw::FolderItemPtr restFile = ResourceFile("LaunchSync.png");
    const fw::FolderItemPtr imageFile =
        PagePanel1.Value() != 0 ? ResourceFile("LaunchSyncRed.png") : restFile;
    if (fw::PicturePtr image = fw::OpenAsPicture(imageFile, 0.0))
        button->Graphics().DrawPicture(image, 0, 0);
    // A half-transparent black veil over the image shows the press. It goes on the picture and not
    // the mask, so the button's outline stays as it is.
    if (SyncDown)
        button->Graphics().DrawPicture(Veil(fw::Color(0, 0, 0), 128), 0, 0);
    // The outline comes from the page 0 image on every page, so both images are cut to the same
    // shape.
    if (fw::PicturePtr shape = fw::OpenAsPictureWithMask(restFile, 0.0))
        buttonMask.DrawPicture(shape->Mask(true), 0, 0);
    const bool usable = SyncButtonEnabled && ActivatedWin && BottomBarEnabled;
    // At 255 the white veil is itself fully transparent and leaves the mask alone. At 128 it
    // lightens the mask halfway, which fades the button.
    buttonMask.DrawPicture(Veil(fw::Color(255, 255, 255), usable ? 255 : 128), 0, 0);
    g.DrawPicture(button, w - kButtonInset, h - kButtonInset);

    g.TextFont = "System";
    g.TextSize = kTextSize;
    g.ForeColor = kTextColour;
    g.Bold = true;
    const std::string sourceLabel = Strings::SourceStr() + " :";
    const std::string targetLabel = Strings::TargetStr() + " :";
    // Right-aligned so that both labels end at kLabelRight: one 40 wide starts at 22.
    g.DrawString(sourceLabel,
                 static_cast<int>(fw::ToInteger(kLabelRight - g.StringWidth(sourceLabel))), h - 25);
    g.DrawString(targetLabel,
                 static_cast<int>(fw::ToInteger(kLabelRight - g.StringWidth(targetLabel))), h - 10);
    g.Bold = false;
    g.DrawString(SourcePathTxt, kPathLeft, h - 25, kPathWidth, true);
    g.DrawString(TargetPathTxt, kPathLeft, h - 10, kPathWidth, true);
}

bool F_Princ::Event_MouseDown(int x, int y) {
    if (!SyncButtonEnabled)
        return false;
    // A press beside the button leaves SyncDown as it was, yet still returns true.
    if (InLaunchButton(x, y))
        SyncDown = true;
    Refresh();
    return true;
}

void F_Princ::Event_MouseDrag(int x, int y) {
    // Recomputed on each drag event, so sliding off the button before the release calls the action
    // off.
    SyncDown = InLaunchButton(x, y);
    Refresh();
}

void F_Princ::Event_MouseUp(int, int) {
    if (SyncDown) {
        if (PagePanel1.Value() == 0) {
            // Killing first keeps a single run thread. The run's page is what shows next.
            Thread1.Kill();
            // Thread1_Run lifts this once SyncIt returns.
            DeferRefresh(true);
            Thread1.Run();
        } else {
            FinSync();
        }
    }
    SyncDown = false;
    Refresh();
}

void F_Princ::CheckSyncButtonEnabling() {
    // Launching needs both folders of the pair.
    SyncButtonEnabled = StandartMethods::File1 && StandartMethods::File2;
    Refresh();
    if (F_Saves* panel = SavesOpen ? F_Saves::IfOpen() : nullptr)
        panel->CheckAddBEnabling();
}
