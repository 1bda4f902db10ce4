/*
 * Builds the favourites panel, opens it and fills its list from the names the application holds.
 * The constructor lays out the window, then places the controls and ties their events to handler
 * methods. Opening goes through Event_PanelOpen, which brings up the main window, positions the
 * panel, shows it and only then reads the names. The panel's position lives in StandartMethods,
 * where Event_Moved writes it and the next opening finds it. Rebuilds of another kind run on
 * Thread1, started by a timer so that they wait for a pause.
 */
#include "windows/favourites/F_Saves.h"

#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/OpenedWindow.h"
#include "framework/Window.h"
#include "windows/main/F_Princ.h"

namespace {

// Longer than the pause between two keys of a name being typed.
constexpr int kRebuildDelayMilliseconds = 600;

void Label(fw::StaticText& label, const std::string& text, int size, fw::StaticText::Align align) {
    label.SetText(text);
    label.SetTextFont("System");
    label.SetTextSize(size);
    label.SetTextAlign(align);
    label.SetMultiLine(false);
}

// The mask is in place before the text is set. CreateControls calls this before it assigns a
// field's TextChange, so the opening text never reaches the panel's own handlers.
void Field(fw::EditField& field, const std::string& text, const std::string& mask,
           fw::EditField::Align align) {
    field.SetBorder(false);
    field.SetUseFocusRing(false);
    field.SetTextFont("System");
    field.SetTextSize(0);
    field.SetAlignment(align);
    field.SetMask(mask);
    field.SetText(text);
}

} // namespace

F_Saves::F_Saves()
    : WNDOSXFloatingWindow(Frame::Floating), ListBox1(*this, "ListBox1"), Canvas2(*this, "Canvas2"),
      DeleteButton(*this, "DeleteButton"), AddButton(*this, "AddButton"),
      NameField(*this, "NameField"), StaticText1(*this, "StaticText1"),
      StaticText2(*this, "StaticText2"), StaticText3(*this, "StaticText3"),
      SourcePathText(*this, "SourcePathText"), TargetPathText(*this, "TargetPathText"),
      HoursField(*this, "HoursField"), HoursText(*this, "HoursText"), CheckBox1(*this, "CheckBox1"),
      RadioButton1(*this, "RadioButton1"), RadioButton2(*this, "RadioButton2"),
      ContextualMenu1(*this, "ContextualMenu1"), PopupMenu1(*this, "PopupMenu1"),
      HourField(*this, "HourField"), HourText(*this, "HourText"), Canvas3(*this, "Canvas3"),
      Canvas1(*this, "Canvas1") {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

F_Saves::~F_Saves() = default;

F_Saves& F_Saves::Instance() {
    return fw::OpenedWindowInstance<F_Saves>();
}

// Only looks for a panel that exists; the result may be null, so callers must test it.
F_Saves* F_Saves::IfOpen() {
    return fw::FindWindow<F_Saves>();
}

// Leaves half a panel's width free at the right of the screen: on a screen 1440 wide, a panel of
// 330 gets 1440 - 495 = 945 and ends at 1275. A fraction is cut off by the cast.
int F_Saves::UnstoredLeft(int width) {
    return static_cast<int>(fw::Screen(0).Width - 1.5 * width);
}

void F_Saves::Layout() {
    SetMenuBar(fw::ApplicationMenuBar());
    SetWidth(kOpeningWidth);
    SetHeight(kOpeningHeight);
    SetTitle("");
    SetResizeable(false);
    SetMaximizeButton(false);
}

void F_Saves::CreateControls() {
    using Align = fw::StaticText::Align;

    Place(ListBox1, 0, 20, 330, 209);
    ListBox1.LockRight = true;
    ListBox1.Change = [this] { ListBox1_Change(); };
    ListBox1.CellAction = [this](int row) { ListBox1_CellAction(row); };

    Place(Canvas2, 0, 436, 330, 46);
    Canvas2.LockRight = true;
    Canvas2.LockBottom = true;
    Canvas2.Paint = [this](fw::Graphics& g) { Canvas2_Paint(g); };

    // With the left lock off and the right one on, a button follows the right edge at its own
    // width instead of stretching. Both sit inside Canvas2's strip, 450 to 470 within 436 to 482.
    for (HUDButton* button : {&DeleteButton, &AddButton}) {
        button->LockLeft = false;
        button->LockRight = true;
        button->LockBottom = true;
    }
    Place(DeleteButton, 200, 450, 110, 20).SetEnabled(false);
    DeleteButton.Open = [this] { DeleteButton_Open(); };
    DeleteButton.Action = [this] { DeleteButton_Action(); };
    Place(AddButton, 20, 450, 110, 20);
    AddButton.Open = [this] { AddButton_Open(); };
    AddButton.Action = [this] { AddButton_Action(); };

    Field(Place(NameField, 170, 241, 140, 22), "", "", fw::EditField::Align::Default);
    NameField.SetEnabled(false);
    NameField.Open = [this] { NameField_Open(); };
    NameField.TextChange = [this] { NameField_TextChange(); };

    Label(Place(StaticText1, 20, 242, 140, 20), "Nom de la sauv. :", 13, Align::Right);
    StaticText1.Open = [this] { StaticText1_Open(); };
    Label(Place(StaticText2, 20, 274, 140, 20), "Chemin de la source :", 13, Align::Right);
    StaticText2.Open = [this] { StaticText2_Open(); };
    Label(Place(StaticText3, 20, 306, 140, 20), "Chemin de la cible :", 13, Align::Right);
    StaticText3.Open = [this] { StaticText3_Open(); };
    Label(Place(SourcePathText, 170, 274, 140, 20), "Un chemin", 10, Align::Left);
    SourcePathText.Open = [this] { SourcePathText_Open(); };
    Label(Place(TargetPathText, 170, 306, 140, 20), "Un chemin", 10, Align::Left);
    TargetPathText.Open = [this] { TargetPathText_Open(); };

    Field(Place(HoursField, 170, 368, 24, 16), "1", "##", fw::EditField::Align::Default);
    HoursField.SetEnabled(false);
    HoursField.TextChange = [this] { HoursField_TextChange(); };
    Label(Place(HoursText, 200, 367, 58, 20), "hour(s)", 13, Align::Left);
    HoursText.SetEnabled(false);
    HoursText.Open = [this] { HoursText_Open(); };

    Place(CheckBox1, 14, 338, 296, 20).SetEnabled(false);
    CheckBox1.Open = [this] { CheckBox1_Open(); };
    CheckBox1.Action = [this] { CheckBox1_Action(); };
    Place(RadioButton1, 44, 367, 116, 20).SetEnabled(false);
    RadioButton1.Open = [this] { RadioButton1_Open(); };
    RadioButton1.Action = [this] { RadioButton1_Action(); };
    Place(RadioButton2, 44, 396, 17, 20).SetEnabled(false);
    RadioButton2.Action = [this] { RadioButton2_Action(); };

    ContextualMenu1.Open = [this] { ContextualMenu1_Open(); };
    ContextualMenu1.Action = [this](fw::MenuItem& item) { ContextualMenu1_Action(item.Text); };
    Place(PopupMenu1, 65, 396, 100, 20).SetEnabled(false);
    PopupMenu1.Open = [this] { PopupMenu1_Open(); };

    // The doubled backslash is C++ escaping: the field receives one backslash before the colon,
    // which marks the colon as a literal character of the mask.
    Field(Place(HourField, 192, 394, 50, 20), "00:00", "99\\:99", fw::EditField::Align::Center);
    HourField.SetEnabled(false);
    HourField.KeyDown = [this](const std::string& key) { return HourField_KeyDown(key); };
    HourField.TextChange = [this] { HourField_TextChange(); };
    HourField.LostFocus = [this] { HourField_LostFocus(); };
    Label(Place(HourText, 172, 394, 12, 20), "at", 13, Align::Center);
    HourText.SetEnabled(false);
    HourText.Open = [this] { HourText_Open(); };

    Place(Canvas3, 0, 0, 330, 20);
    Canvas3.Paint = [this](fw::Graphics& g) { Canvas3_Paint(g); };
    Place(Canvas1, 4, 4, 13, 13);

    Thread1.Priority = 5;
    Thread1.OnRun = [this] { Thread1_Run(); };
    RebuildDelay.SetPeriod(kRebuildDelayMilliseconds);
    // The timer switches itself off first, so one request gives one rebuild. A run still under way
    // is killed before the new one starts, since it may be working from older input.
    RebuildDelay.Action = [this] {
        RebuildDelay.SetMode(fw::Timer::ModeOff);
        Thread1.Kill();
        Thread1.Run();
    };
}

// The commands of the panel's menu bar belong to the application and the main window.
void F_Saves::AddMenuHandlers() {}

void F_Saves::Event_PanelOpen() {
    F_Princ::Instance().Show();
    // Both values at zero stand for no stored position; a single zero still counts as stored. In
    // the unstored case a panel 482 high gets a top of 120, from 120.5.
    if (StandartMethods::FavsWinLeft == 0 && StandartMethods::FavsWinTop == 0) {
        SetPosition(UnstoredLeft(Width()), static_cast<int>(0.25 * Height()));
    } else {
        SetStoredPosition(StandartMethods::FavsWinLeft, StandartMethods::FavsWinTop);
    }
    // Before the panel shows: the list must never paint with rows of no height.
    ListBox1.RowHeight = 26;
    Show();
    F_Princ::Instance().SavesOpen = true;
    CheckAddBEnabling();
    // Comes last because it yields after each row: by then the panel is shown, the row height set
    // and the Add button's state settled.
    ReadBDD();
}

void F_Saves::Event_Close() {
    FinishAskedRebuild();
    // Looked up rather than reached through Instance(), because the main window may already be
    // gone; then there is no flag to clear.
    if (F_Princ* main = fw::FindWindow<F_Princ>())
        main->SavesOpen = false;
}

void F_Saves::Event_Moved() {
    // Both coordinates are updated before MakePref runs, so it never sees a new top with an old
    // left.
    StandartMethods::FavsWinTop = Top();
    StandartMethods::FavsWinLeft = Left();
    StandartMethods::MakePref();
}

void F_Saves::CheckAddBEnabling() {
    // One chosen file is not enough. The state is computed only when this is called, so it must be
    // called again after either file changes.
    AddButton.SetEnabled(StandartMethods::File1 && StandartMethods::File2);
}

void F_Saves::ReadBDD() {
    App& app = App::Instance();
    // Stays true from before the rows are cleared until SaveList has returned, so that code
    // reached meanwhile can tell a rebuild is in progress.
    DontReadBDD = true;
    ListBox1.DeleteAllRows();
    // The size is read again on every turn and names are reached by index, as other code may run
    // during Yield; an iterator kept across it could be left dangling by a change to SaveNames.
    for (std::size_t i = 0; i < app.SaveNames.size(); ++i) {
        ListBox1.AddRow(app.SaveNames[i]);
        fw::Yield();
    }
    app.SaveList();
    DontReadBDD = false;
}
