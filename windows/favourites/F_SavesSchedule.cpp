#include "windows/favourites/F_Saves.h"

#include "core/App.h"
#include "core/ScheduledAgents.h"
#include "core/ScheduledTime.h"
#include "core/Strings.h"
#include "framework/Text.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kLastDay = 7;

// The parts of the time field around its colon. The field's mask leaves out the positions not
// yet typed, so "9:" and "23:4" are as likely as "23:45": the parts are not fixed columns.
std::string HoursPart(const std::string& time) {
    return fw::NthField(time, ":", 1);
}

std::string MinutesPart(const std::string& time) {
    return fw::NthField(time, ":", 2);
}

std::int64_t Number(const std::string& text) {
    return fw::ToInteger(fw::Val(text));
}

// The EveryDay entry "D-M" of a day and the time field's text: M minutes after midnight.
std::string EveryDayEntry(int day, const std::string& time) {
    const std::int64_t minutes = 60 * Number(HoursPart(time)) + Number(MinutesPart(time));
    return fw::Str(std::int64_t{day}) + "-" + fw::Str(minutes);
}

} // namespace

int F_Saves::DayNumber(const std::string& text) {
    for (int day = 0; day <= kLastDay; ++day)
        if (text == DayName(day))
            return day;
    return 0;
}

void F_Saves::HoursField_TextChange() {
    const int i = ListBox1.ListIndex;
    if (DontReadBDD || !HasFavourite(i))
        return;
    App& app = App::Instance();
    const App::Favourite favourite = app.FavouriteAt(i);
    app.RescheduleFavourite(i, favourite.AutoSyncMode, static_cast<int>(Number(HoursField.Text())),
                            favourite.EveryDay);
    app.SaveList();
    RestartRebuild();
}

void F_Saves::HoursText_Open() {
    HoursText.SetText(Strings::HeuresStr());
}

void F_Saves::CheckBox1_Open() {
    CheckBox1.SetCaption(Strings::ActivateScheduledSyncStr());
}

void F_Saves::CheckBox1_Action() {
    const int i = ListBox1.ListIndex;
    const int mode = GenerateAutoSyncNumber();
    if (HasFavourite(i)) {
        App& app = App::Instance();
        const App::Favourite favourite = app.FavouriteAt(i);
        app.RescheduleFavourite(i, mode, favourite.EveryHours, favourite.EveryDay);
        app.SaveList();
    }
    SetEnablings();
    RestartRebuild();
}

void F_Saves::RadioButton1_Open() {
    // The button fits its width to the caption as it takes it: 22 + the caption's width + 3.
    RadioButton1.SetCaption(Strings::EveryStr());
    HoursField.SetLeft(RadioButton1.Left() + RadioButton1.Width() + 5);
    HoursText.SetLeft(HoursField.Left() + HoursField.Width() + 6);
    DoRefresh(true);
}

// The two buttons toggle on their own; the window keeps exactly one of them on. The mode they
// now show is stored as the check box stores it.
void F_Saves::RadioButton1_Action() {
    RadioButton2.Value = !RadioButton1.Value;
    CheckBox1_Action();
}

void F_Saves::RadioButton2_Action() {
    RadioButton1.Value = !RadioButton2.Value;
    CheckBox1_Action();
}

void F_Saves::ContextualMenu1_Open() {
    ContextualMenu1.AddRow(DayName(0));
    ContextualMenu1.AddSeparator();
    for (int day = 1; day <= kLastDay; ++day)
        ContextualMenu1.AddRow(DayName(day));
    PopupMenu1.Refresh(true);
}

void F_Saves::ContextualMenu1_Action(const std::string& item) {
    PopupMenu1.Caption = item;
    PopupMenu1.Refresh(true);
    const int i = ListBox1.ListIndex;
    if (HasFavourite(i)) {
        App& app = App::Instance();
        const App::Favourite favourite = app.FavouriteAt(i);
        app.RescheduleFavourite(i, favourite.AutoSyncMode, favourite.EveryHours,
                                EveryDayEntry(DayNumber(item), HourField.Text()));
        app.SaveList();
    }
    RestartRebuild();
}

void F_Saves::PopupMenu1_Open() {
    PopupMenu1.Caption = Strings::MondayStr();
    PopupMenu1.ContextMenu = &ContextualMenu1;
}

bool F_Saves::HourField_KeyDown(const std::string& key) {
    (void)key;
    RestartRebuild();
    return false;
}

// An hour above the day's last or a minute above the hour's last becomes that last one as soon
// as it is typed or pasted, so that the field never shows a time the timer would not run at.
// The caret stays where the key left it.
void F_Saves::BringTimeIntoRange() {
    const std::string time = HourField.Text();
    std::string hours = HoursPart(time);
    std::string minutes = MinutesPart(time);
    if (Number(hours) > ScheduledTime::kLastHour)
        hours = fw::Str(std::int64_t{ScheduledTime::kLastHour});
    if (Number(minutes) > ScheduledTime::kLastMinute)
        minutes = fw::Str(std::int64_t{ScheduledTime::kLastMinute});
    const std::string corrected = hours + ":" + minutes;
    if (corrected == time)
        return;
    const int caret = HourField.SelStart();
    HourField.SetText(corrected);
    HourField.SetSelStart(caret);
}

// Every change reaches the timers, a paste as well as a typed key.
void F_Saves::HourField_TextChange() {
    BringTimeIntoRange();
    const int i = ListBox1.ListIndex;
    if (DontReadBDD || !HasFavourite(i))
        return;
    App& app = App::Instance();
    const App::Favourite favourite = app.FavouriteAt(i);
    const std::string everyDay = EveryDayEntry(DayNumber(PopupMenu1.Caption), HourField.Text());
    if (everyDay == favourite.EveryDay)
        return;
    app.RescheduleFavourite(i, favourite.AutoSyncMode, favourite.EveryHours, everyDay);
    app.SaveList();
    RestartRebuild();
}

// A time typed in part ("9:", "23:4") shows in full once the field is left.
void F_Saves::HourField_LostFocus() {
    const int i = ListBox1.ListIndex;
    if (!DontReadBDD && HasFavourite(i))
        HourField.SetText(TimeText(App::Instance().FavouriteAt(i).EveryDay));
}

void F_Saves::HourText_Open() {
    HourText.SetText(Strings::AtStr());
}

void F_Saves::Thread1_Run() {
    CheckHelper();
}

void F_Saves::RestartRebuild() {
    RebuildDelay.SetMode(fw::Timer::ModeSingle);
    RebuildDelay.Reset();
}

bool F_Saves::RebuildAsked() const {
    return RebuildDelay.Mode() != fw::Timer::ModeOff ||
           Thread1.GetState() != fw::Thread::State::NotRunning;
}

void F_Saves::FinishAskedRebuild() {
    if (!RebuildAsked())
        return;
    RebuildDelay.SetMode(fw::Timer::ModeOff);
    Thread1.Kill();
    CheckHelper();
}

void F_Saves::CheckHelper() {
    if (DontReadBDD)
        return;
    ScheduledAgents::Rebuild();
}
