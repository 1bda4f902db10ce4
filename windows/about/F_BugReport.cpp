/*
 * Builds the bug report form and looks after the placeholder of its address field. The constructor
 * places the controls and connects their handlers; the Open handlers then put in the localized
 * texts. The address field has no flag for its placeholder: its text and its colour together tell
 * whether the user has typed, and the focus handlers switch between the two states. Submit's
 * action is in F_BugReportSubmit.cpp, which reads both edit fields and reports through StatusText.
 */
#include "windows/about/F_BugReport.h"

#include "core/Strings.h"
#include "framework/Application.h"
#include "framework/Localization.h"

FW_LOCALIZED_TEXT(F_BugReport, SubmitStr, "Submit")
FW_LOCALIZED_TEXT(F_BugReport, MailAddressStr, "Mail address")
FW_LOCALIZED_TEXT(F_BugReport, OptionalFieldStr, "Optional field")
FW_LOCALIZED_TEXT(F_BugReport, DescriptionStr, "Description")
FW_LOCALIZED_TEXT(F_BugReport, MailSentStr, "Mail sent")
FW_LOCALIZED_TEXT(F_BugReport, MailNotSentStr, "The mail could not be sent")
FW_LOCALIZED_TEXT(F_BugReport, SendingStr, "Sending...")

namespace {

// These two colours are state as well as looks: the focus handlers compare the field's colour with
// them, so the address field must not be given another one.
constexpr fw::Color kPlaceholderColour(127, 127, 127);
constexpr fw::Color kTypedColour(0, 0, 0);

void Label(fw::StaticText& label, const std::string& text, fw::StaticText::Align align) {
    label.SetText(text);
    label.SetTextAlign(align);
    label.SetTextColor(fw::Color(0, 0, 0));
}

} // namespace

F_BugReport::F_BugReport()
    : fw::Window(Frame::Document), StaticText3(*this, "StaticText3"),
      EditField3(*this, "EditField3", true), PushButton1(*this, "PushButton1"),
      PushButton2(*this, "PushButton2"), EditField4(*this, "EditField4"),
      StaticText5(*this, "StaticText5"), StatusText(*this, "StatusText") {
    Layout();
    CreateControls();
}

F_BugReport::~F_BugReport() = default;

F_BugReport& F_BugReport::Instance() {
    return fw::WindowInstance<F_BugReport>();
}

void F_BugReport::Layout() {
    SetMenuBar(fw::ApplicationMenuBar());
    SetWidth(467);
    SetHeight(183);
    SetTitle("");
    SetResizeable(false);
    SetMaximizeButton(false);
}

void F_BugReport::CreateControls() {
    using Align = fw::StaticText::Align;

    // The French texts set in this method last only until the Open handlers replace them with the
    // localized ones.
    Label(Place(StaticText3, 12, 45, 112, 20), "Description :", Align::Right);
    StaticText3.Open = [this] { StaticText3_Open(); };

    Place(EditField3, 127, 44, 328, 87);
    EditField3.SetTextSize(12);
    EditField3.SetBorder(true);
    EditField3.SetUseFocusRing(false);

    // Locked to the right and bottom edges only, the buttons keep their distance from that corner:
    // Submit ends at 366 + 89 = 455, which is 12 short of the width of 467, and Cancel ends 12
    // before Submit.
    for (fw::PushButton* button : {&PushButton1, &PushButton2}) {
        button->LockLeft = false;
        button->LockTop = false;
        button->LockRight = true;
        button->LockBottom = true;
    }
    Place(PushButton1, 366, 143, 89, 20);
    PushButton1.SetCaption("Soumettre");
    PushButton1.SetDefault(true);
    PushButton1.Open = [this] { PushButton1_Open(); };
    PushButton1.Action = [this] { PushButton1_Action(); };

    Place(PushButton2, 282, 143, 72, 20);
    PushButton2.SetCaption("Annuler");
    PushButton2.Open = [this] { PushButton2_Open(); };
    PushButton2.Action = [this] { PushButton2_Action(); };

    Place(EditField4, 127, 11, 328, 22);
    EditField4.LockRight = true;
    EditField4.SetTextSize(12);
    EditField4.SetTextColor(kPlaceholderColour);
    EditField4.SetBorder(true);
    EditField4.SetUseFocusRing(true);
    EditField4.SetText("Champ facultatif");
    EditField4.Open = [this] { EditField4_Open(); };
    EditField4.GotFocus = [this] { EditField4_GotFocus(); };
    EditField4.LostFocus = [this] { EditField4_LostFocus(); };

    Label(Place(StaticText5, 12, 12, 112, 20), "Adresse e-mail :", Align::Right);
    StaticText5.Open = [this] { StaticText5_Open(); };

    // A label's text stands at its top, a button's caption in its middle: the status sits lower
    // than the buttons so that its line is theirs.
    Label(Place(StatusText, 32, 146, 238, 20), "", Align::Left);
}

void F_BugReport::StaticText3_Open() {
    StaticText3.SetText(DescriptionStr() + " :");
}

void F_BugReport::PushButton1_Open() {
    PushButton1.SetCaption(SubmitStr());
}

void F_BugReport::PushButton2_Action() {
    // The outcome of a report still on its way is then dropped, as ShowOutcome ignores a closed
    // window.
    Close();
}

void F_BugReport::PushButton2_Open() {
    PushButton2.SetCaption(Strings::CancelStr());
}

// The grey placeholder goes when the field gets the focus, and comes back when it is left empty;
// an address typed in black stays, whatever it reads.
void F_BugReport::EditField4_GotFocus() {
    if (EditField4.Text() == OptionalFieldStr() && EditField4.TextColor() == kPlaceholderColour) {
        EditField4.SetText("");
        EditField4.SetTextColor(kTypedColour);
    }
}

void F_BugReport::EditField4_LostFocus() {
    // Empty and black is the state that GotFocus leaves behind. A visit without typing thus goes
    // from the grey placeholder to empty black and back to grey, ready for the next focus.
    if (EditField4.Text().empty() && EditField4.TextColor() == kTypedColour) {
        EditField4.SetText(OptionalFieldStr());
        EditField4.SetTextColor(kPlaceholderColour);
    }
}

void F_BugReport::EditField4_Open() {
    // Only the text changes: the grey set in CreateControls stays. It must be the very string that
    // GotFocus compares with, or the placeholder would not clear.
    EditField4.SetText(OptionalFieldStr());
}

void F_BugReport::StaticText5_Open() {
    StaticText5.SetText(MailAddressStr() + " :");
}

void F_BugReport::Event_Open() {
    // Show comes last, so that the form ends up over the window brought forward here.
    fw::ShowSecondWindow();
    Show();
}
