// Shows a window holding every control, and a floating panel holding the HUD controls, then
// writes a picture of each into the folder given as the first argument.
#include "controls/FWLine.h"
#include "controls/FolderIcone.h"
#include "controls/HUDButton.h"
#include "controls/HUDCheckBox.h"
#include "controls/HUDCloseButton.h"
#include "controls/HUDPopupMenu.h"
#include "controls/HUDRadioButton.h"
#include "controls/TransparentListbox.h"
#include "controls/WNDOSXFloatingWindow.h"
#include "controls/WhiteButton.h"
#include "core/App.h"
#include "framework/Application.h"
#include "framework/BevelButton.h"
#include "framework/CheckBox.h"
#include "framework/ContextualMenu.h"
#include "framework/EditField.h"
#include "framework/GroupBox.h"
#include "framework/PopupMenu.h"
#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/Rectangle.h"
#include "framework/Screenshot.h"
#include "framework/StaticText.h"
#include "framework/Window.h"

#include <iostream>

namespace {

// Lays out the ordinary controls in their different states: enabled and disabled, checked, filled
// and empty. The controls are declared below the constructor but already exist when its body runs,
// since members are built before the body.
class GalleryWindow : public fw::Window {
public:
    GalleryWindow() : fw::Window(Frame::Document) {
        SetTitle("Control gallery");
        SetBounds(40, 40, 560, 330);
        // Place hands back the control it positioned, so one property can be set in the same
        // statement. The numbers are left, top, width and height within the window.
        Place(chooseButton, 20, 20, 85, 27).Caption = "Choose";
        Place(revealButton, 115, 20, 74, 27).Caption = "Reveal";
        Place(disabledButton, 199, 20, 85, 27).Caption = "Disabled";
        disabledButton.SetEnabled(false);
        // One icon gets an existing folder and the next gets no file at all, so the picture shows
        // both cases.
        Place(folderIcon, 20, 60, 64, 64).RelatedFile = fw::FolderItem::FromPath("/usr");
        Place(unknownIcon, 100, 60, 64, 64);
        // Starts at 20 and is 520 wide, so it ends at 540 and leaves the same margin of 20 on the
        // right of the 560 wide window.
        Place(line, 20, 140, 520, 2);
        // The tags are part of the text and should appear literally in the picture, which shows
        // that the label does not interpret markup.
        Place(label, 20, 155, 200, 20).SetText("A plain label <b>not bold</b>");
        Place(field, 20, 180, 200, 22).SetText("Edit field");
        Place(push, 240, 178, 100, 26).SetCaption("Push");
        Place(bevel, 350, 178, 100, 26).SetCaption("Bevel");
        Place(check, 20, 212, 150, 22).SetCaption("Check box");
        check.SetValue(true);
        Place(radio, 180, 212, 150, 22).SetCaption("Radio button");
        radio.SetValue(true);
        Place(popup, 340, 212, 150, 26);
        // The rows go in before the index is set, so that index 0 has a row to refer to.
        popup.AddRow("First row");
        popup.AddRow("Second row");
        popup.SetListIndex(0);
        Place(progress, 20, 250, 300, 20).SetValue(40);
        Place(group, 300, 60, 240, 70).SetCaption("Group box");
        Place(rectangle, 340, 250, 200, 40).SetFillColor(fw::Color(220, 230, 240));
    }

    // These initializers run in the order of declaration, after the fw::Window base is built, so
    // each control receives a window that is ready as a base.
    WhiteButton chooseButton{*this, "BevelButton1"};
    WhiteButton revealButton{*this, "BevelButton3"};
    WhiteButton disabledButton{*this, "BevelButton2"};
    FolderIcone folderIcon{*this, "Canvas1"};
    FolderIcone unknownIcon{*this, "Canvas2"};
    FWLine line{*this, "FWLine1"};
    fw::StaticText label{*this, "StaticText1"};
    fw::EditField field{*this, "EditField1"};
    fw::PushButton push{*this, "PushButton1"};
    fw::BevelButton bevel{*this, "BevelButton5"};
    fw::CheckBox check{*this, "CheckBox1"};
    fw::RadioButton radio{*this, "RadioButton1"};
    fw::PopupMenu popup{*this, "PopupMenu1"};
    fw::ProgressBar progress{*this, "ProgressBar1"};
    fw::GroupBox group{*this, "GroupBox1"};
    fw::Rectangle rectangle{*this, "Rectangle1"};
};

// Shows the HUD controls in pairs, such as enabled and disabled or on and off, above a list with
// enough rows to overflow.
class GalleryPanel : public WNDOSXFloatingWindow {
public:
    GalleryPanel() {
        SetTitle("HUD controls");
        // The gallery window spans 40 to 600 across, so a left edge of 620 keeps the two windows
        // 20 apart and neither covers the other.
        SetBounds(620, 40, 360, 400);
        Place(close, 6, 4, 13, 13);
        Place(add, 20, 34, 110, 20).Caption = "Add";
        Place(remove, 140, 34, 110, 20).Caption = "Delete";
        remove.SetEnabled(false);
        Place(checkOn, 20, 66, 200, 20).Value = true;
        checkOn.SetCaption("Activate scheduled sync");
        Place(checkOff, 240, 66, 100, 20).SetCaption("Off");
        Place(radioOn, 20, 94, 80, 20).Value = true;
        radioOn.SetCaption("Every");
        Place(radioOff, 130, 94, 80, 20).SetCaption("at");
        Place(popup, 220, 94, 100, 20).Caption = "Monday";
        // The popup keeps a pointer to a menu that is a member of the same panel. Rows added
        // afterwards still reach it, because it is the same object.
        popup.ContextMenu = &days;
        days.AddRow("Monday");
        days.AddRow("Tuesday");
        Place(label, 20, 126, 200, 18).SetText("Save's name");
        Place(name, 20, 146, 320, 20).SetText("Photos to backup");
        Place(list, 15, 180, 330, 209);
        // Nine rows of 26 need 234, more than the list's height of 209, so the last rows do not
        // fit and the picture shows a list that has to scroll.
        list.RowHeight = 26;
        list.TextSize = 12;
        for (const char* row : {"Photos to backup", "Music", "Documents", "Projects", "Mail",
                                "Archives", "Videos", "Screenshots", "Downloads"})
            list.AddRow(row);
    }

    // Sets the row and then asks for a redraw, so that the selection is visible in the picture.
    // The row is not checked against the number of rows.
    void Select(int row) {
        list.ListIndex = row;
        list.Refresh(true);
    }

    HUDCloseButton close{*this, "HUDCloseButton1"};
    HUDButton add{*this, "AddButton"};
    HUDButton remove{*this, "DeleteButton"};
    HUDCheckBox checkOn{*this, "CheckBox1"};
    HUDCheckBox checkOff{*this, "CheckBox2"};
    HUDRadioButton radioOn{*this, "RadioButton1"};
    HUDRadioButton radioOff{*this, "RadioButton2"};
    HUDPopupMenu popup{*this, "PopupMenu1"};
    fw::ContextualMenu days{*this, "ContextualMenu1"};
    fw::StaticText label{*this, "StaticText1"};
    fw::EditField name{*this, "NameField"};
    TransparentListbox list{*this, "ListBox1"};
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: ControlGallery OUTPUT-FOLDER\n";
        return 2;
    }
    // The runtime comes before the app and the windows and, as a local declared first, is
    // destroyed after the app.
    fw::Runtime runtime(argc, argv);
    App app;
    // Set before either window is created, so that controls built with them can already find their
    // resources.
    app.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    GalleryWindow& window = fw::WindowInstance<GalleryWindow>();
    GalleryPanel& panel = fw::WindowInstance<GalleryPanel>();
    window.Show();
    panel.Show();
    panel.Select(1);
    // The condition is never true, so this simply handles events until the time limit of 500 runs
    // out, which lets both windows paint before they are captured.
    fw::ProcessEventsUntil([] { return false; }, 500);
    const std::string folder = argv[1];
    // If the first picture fails, the second is not attempted. The exit code is 0 when both are
    // written, 1 when one fails and 2 when the argument is missing.
    const bool saved = fw::SaveWindowImage(window, folder + "/controls-window.png") &&
                       fw::SaveWindowImage(panel, folder + "/controls-panel.png");
    std::cout << (saved ? "saved " : "could not save ") << folder << "/controls-*.png\n";
    return saved ? 0 : 1;
}
