/*
 * Fills the editor below the list from the favourite of the selected row, or blanks and disables
 * it when the row has none. SetEnablings does the loading and keeps DontReadBDD raised throughout,
 * so that the change handlers its own SetText calls may set off store nothing.
 * GenerateAutoSyncNumber goes the other way and turns the buttons back into the mode that gets
 * stored.
 */
#include "windows/favourites/F_Saves.h"

#include "controls/StringFunctions.h"
#include "core/App.h"
#include "core/ScheduledTime.h"
#include "core/Strings.h"
#include "framework/Text.h"

#include <cstdint>
#include <string>

namespace {

// A number of the time field, with a "0" in front when it has one digit.
std::string TwoDigits(std::int64_t value) {
    const std::string text = fw::Str(value);
    // 5 becomes "05", while 23 stays "23".
    return fw::Len(text) == 1 ? "0" + text : text;
}

} // namespace

// An entry such as "3-545" means Wednesday, 545 minutes after midnight: 9 * 60 + 5, shown as
// "09:05".
std::string F_Saves::TimeText(const std::string& everyDay) {
    const ScheduledTime::TimeOfDay when = ScheduledTime::Of(everyDay);
    return TwoDigits(when.Hour) + ":" + TwoDigits(when.Minute);
}

bool F_Saves::HasFavourite(int i) const {
    return App::Instance().HasFavourite(i);
}

// ContextualMenu1 is filled with these texts and DayNumber finds a day by comparing against them,
// so each number needs a text of its own.
std::string F_Saves::DayName(int day) {
    switch (day) {
    case 0:
        return Strings::EveryDayStr();
    case 1:
        return Strings::MondayStr();
    case 2:
        return Strings::TuesdayStr();
    case 3:
        return Strings::WednesdayStr();
    case 4:
        return Strings::ThursdayStr();
    case 5:
        return Strings::FridayStr();
    case 6:
        return Strings::SaturdayStr();
    case 7:
        return Strings::SundayStr();
    default:
        return "";
    }
}

void F_Saves::SetEnablings() {
    if (DontReadBDD)
        return;
    // Has to be up before the first SetText and down again on the way out: while it is up, edits
    // are not stored and CheckHelper skips its rebuild.
    DontReadBDD = true;
    const int i = ListBox1.ListIndex;
    fw::Control* const scheduleControls[] = {&RadioButton1, &RadioButton2, &PopupMenu1, &HoursField,
                                             &HoursText,    &HourText,     &HourField};

    // A row without a favourite behind it shows nothing, so that nothing can be edited into it.
    if (!HasFavourite(i)) {
        DeleteButton.SetEnabled(false);
        NameField.SetEnabled(false);
        if (!DontTouchNF)
            NameField.SetText(Strings::NothingSelectedStr());
        SourcePathText.SetText(Strings::NothingSelectedStr());
        TargetPathText.SetText(Strings::NothingSelectedStr());
        CheckBox1.Value = false;
        for (fw::Control* control : scheduleControls)
            control->SetEnabled(false);
        CheckBox1.SetEnabled(false);
        PopupMenu1.Caption = "";
        HoursField.SetText("");
        HourField.SetText("00:00");
    } else {
        const App::Favourite favourite = App::Instance().FavouriteAt(i);
        // One line each; a long name shows its start.
        if (!DontTouchNF) {
            NameField.SetText(fw::SingleLine(favourite.Name));
            NameField.SetSelStart(0);
        }
        SourcePathText.SetText(fw::SingleLine(fw::ValidUtf8(favourite.SourcePath)));
        CondenseText(SourcePathText);
        TargetPathText.SetText(fw::SingleLine(fw::ValidUtf8(favourite.TargetPath)));
        CondenseText(TargetPathText);
        DeleteButton.SetEnabled(true);
        NameField.SetEnabled(true);
        CheckBox1.SetEnabled(true);

        const std::string& everyDay = favourite.EveryDay;
        // The day is the part before the dash: "3-545" gives 3, and the loop then finds Wednesday.
        const double day = fw::Val(fw::NthField(everyDay, "-", 1));
        for (int d = 0; d <= 7; ++d)
            if (day == d) {
                PopupMenu1.Caption = DayName(d);
                break;
            }

        const int mode = favourite.AutoSyncMode;
        CheckBox1.Value = mode != 0;
        // With mode 0 the two buttons keep their state, so ticking the box again takes up
        // whichever of them is on.
        if (mode != 0) {
            RadioButton1.Value = mode == 1;
            RadioButton2.Value = mode != 1;
        }
        for (fw::Control* control : scheduleControls)
            control->SetEnabled(CheckBox1.Value);
        HourField.SetText(TimeText(everyDay));
        HoursField.SetText(fw::Str(std::int64_t{favourite.EveryHours}));
    }

    CheckBox1.Refresh(true);
    RadioButton1.Refresh(true);
    RadioButton2.Refresh(true);
    PopupMenu1.Refresh(true);
    DoRefresh(true);
    DontReadBDD = false;
}

void F_Saves::CondenseText(fw::StaticText& label) {
    StringFunctions::CondenseLabel(label);
}

// CheckBox1_Action calls this before SetEnablings, which would reload the buttons from the stored
// favourite. Box ticked and RadioButton1 off gives 2.
int F_Saves::GenerateAutoSyncNumber() {
    if (!CheckBox1.Value)
        return 0;
    return RadioButton1.Value ? 1 : 2;
}
