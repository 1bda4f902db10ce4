/*
 * Checks what the F_Saves panel shows for the row selected in ListBox1, and that filling its
 * controls is not taken for an edit by the user. A typical test stores favourites with Add, opens
 * the panel, selects a row and compares the controls with the stored values. Those values sit in
 * parallel lists of app and StandartMethods, where a favourite's index is also its row. A row is
 * selected either by ClickRow or by setting ListIndex and calling SetEnablings by hand, which lets
 * a test raise DontReadBDD or DontTouchNF first.
 */
#include "tests/windows/favourites/SavesTesting.h"

#include "framework/Picture.h"
#include "framework/Text.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kSourcePath = "/srv/photos";
const std::string kTargetPath = "/srv/backup";

class SavesEditorTest : public saves_testing::SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        source = Folder("Photos");
        target = Folder("Backup");
    }

    // Stored paths short enough to be shown whole, unless another source path is given.
    void Add(const std::string& name, int mode, int hours, const std::string& day,
             const std::string& sourcePath = kSourcePath) {
        // The two codes are made from the folders, while the path texts are passed separately. A
        // test can therefore choose the path that is shown without having to create a folder
        // there.
        app->AddFavourite({name, StandartMethods::Code(source->GetSaveInfo()),
                           StandartMethods::Code(target->GetSaveInfo()), sourcePath, kTargetPath,
                           source->DisplayName(), target->DisplayName(), mode, hours, day});
    }

    static std::vector<fw::Control*> ScheduleControls(F_Saves& panel) {
        return {&panel.RadioButton1, &panel.RadioButton2, &panel.PopupMenu1, &panel.HoursField,
                &panel.HoursText,    &panel.HourText,     &panel.HourField};
    }

    // These controls are switched as one group. CheckBox1 is left out on purpose: it stays enabled
    // for a favourite without a schedule, since it is the way to turn the schedule on.
    static void ExpectScheduleControlsEnabled(F_Saves& panel, bool enabled) {
        for (fw::Control* control : ScheduleControls(panel))
            EXPECT_EQ(control->Enabled(), enabled) << control->Name();
    }

    // The one-pixel picture is needed only for its Graphics, which does the measuring. The cast
    // drops the fraction, so a text 140.6 wide counts as 140.
    static int TextWidth(const std::string& text) {
        fw::PicturePtr scratch = fw::NewPicture(1, 1);
        fw::Graphics& g = scratch->Graphics();
        g.TextFont = "System";
        g.TextSize = 10;
        return static_cast<int>(g.StringWidth(text));
    }

    fw::FolderItemPtr source, target;
};

// The first three members are what is stored, the others what the panel must then show. The day
// text holds a day number and the minutes since midnight: "3-605" is Wednesday, and 605 = 10 * 60
// + 5 gives 10:05. Day 0 means every day.
struct Shown {
    int mode;
    int hours;
    const char* day;
    bool scheduled;
    bool radio1;
    bool radio2;
    const char* caption;
    const char* time;
    const char* hoursText;
};

TEST_F(SavesEditorTest, ASelectedFavouriteShowsItsNamePathsAndSchedule) {
    // Shown in this order: the first, a new favourite, finds both radio buttons off.
    const Shown cases[] = {
        {0, 0, "0-0", false, false, false, "Every day", "00:00", "0"},
        {2, 0, "3-605", true, false, true, "Wednesday", "10:05", "0"},
        {1, 6, "0-0", true, true, false, "Every day", "00:00", "6"},
        {5, 0, "7-1439", true, false, true, "Sunday", "23:59", "0"},
        {2, 3, "1-75", true, false, true, "Monday", "01:15", "3"},
        {2, 0, "0-1500", true, false, true, "Every day", "23:00", "0"},
        {2, 0, "4", true, false, true, "Thursday", "00:00", "0"},
    };
    // The names contain the day text, so the name field also tells which case is on show. In
    // "0-1500" the minutes give hour 25 and minute 0, and only the hour is capped, hence 23:00.
    // "4" has no minutes part and shows as midnight. The case with mode 2 and 3 hours shows both
    // settings, although its mode uses only the time.
    for (const Shown& c : cases)
        Add(std::string("Fav ") + c.day, c.mode, c.hours, c.day);
    F_Saves& panel = OpenPanel();
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        const Shown& c = cases[row];
        SCOPED_TRACE(c.day);
        ClickRow(panel, row);
        ASSERT_EQ(panel.ListBox1.ListIndex, row);
        EXPECT_EQ(panel.NameField.Text(), std::string("Fav ") + c.day);
        EXPECT_EQ(panel.SourcePathText.Text(), kSourcePath);
        EXPECT_EQ(panel.TargetPathText.Text(), kTargetPath);
        EXPECT_TRUE(panel.DeleteButton.Enabled());
        EXPECT_TRUE(panel.NameField.Enabled());
        EXPECT_TRUE(panel.CheckBox1.Enabled());
        EXPECT_EQ(panel.CheckBox1.Value, c.scheduled);
        EXPECT_EQ(panel.RadioButton1.Value, c.radio1);
        EXPECT_EQ(panel.RadioButton2.Value, c.radio2);
        EXPECT_EQ(panel.PopupMenu1.Caption, c.caption);
        EXPECT_EQ(panel.HourField.Text(), c.time);
        EXPECT_EQ(panel.HoursField.Text(), c.hoursText);
        ExpectScheduleControlsEnabled(panel, c.scheduled);
        // The flag must be down again after the filling, because edits made while it is up would
        // not be stored.
        EXPECT_FALSE(panel.DontReadBDD);
    }
    // Row 5 is the one shown as 23:00. Had the capped time been written back, the entry would now
    // read "0-1380".
    EXPECT_EQ(StandartMethods::EveryDay[5], "0-1500") << "showing a favourite stores nothing";
    EXPECT_FALSE(panel.RebuildAsked());
}

// Compares the panel with ScheduledAgents::CalendarEvent instead of with fixed texts, so the two
// readings of a stored day must agree even for odd values. If the rules for capping change in one
// of them, this test fails until the other follows.
TEST_F(SavesEditorTest, TheTimeShownIsTheTimeTheTimerRunsAt) {
    // Stored by hand or by an older version: past the day's end, below its start, not whole.
    const char* const stored[] = {"3-605",         "0-1440", "0-1479", "0-1500",
                                  "1-99999999999", "0--5",   "0-90.7", "0-abc"};
    for (const char* day : stored)
        Add(day, 2, 0, day);
    F_Saves& panel = OpenPanel();
    for (int row = 0; row < static_cast<int>(std::size(stored)); ++row) {
        const std::string day = stored[row];
        SCOPED_TRACE(day);
        ClickRow(panel, row);
        const std::string calendar = ScheduledAgents::CalendarEvent(day);
        // The calendar text ends in hours, minutes and seconds, eight characters in all. For
        // "3-605" the field shows 10:05, and with ":00" added it must equal the ending 10:05:00.
        EXPECT_EQ(panel.HourField.Text() + ":00", fw::Right(calendar, 8)) << calendar;
    }
}

// The hourly favourite is shown first so that there is something to clear and RadioButton1 is on.
// The radio buttons are the exception to the clearing.
TEST_F(SavesEditorTest, WithNothingSelectedTheEditorIsClearedAndTheRadioButtonsKeepTheirValues) {
    Add("Hourly", 1, 6, "2-600");
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    // Only row 0 exists, so a click on row 5 lands below the rows and sets ListIndex to -1.
    ClickRow(panel, 5);
    ASSERT_EQ(panel.ListBox1.ListIndex, -1);
    EXPECT_EQ(panel.NameField.Text(), "Nothing selected");
    EXPECT_EQ(panel.SourcePathText.Text(), "Nothing selected");
    EXPECT_EQ(panel.TargetPathText.Text(), "Nothing selected");
    EXPECT_FALSE(panel.NameField.Enabled());
    EXPECT_FALSE(panel.DeleteButton.Enabled());
    EXPECT_FALSE(panel.CheckBox1.Enabled());
    EXPECT_FALSE(panel.CheckBox1.Value);
    ExpectScheduleControlsEnabled(panel, false);
    EXPECT_TRUE(panel.RadioButton1.Value);
    EXPECT_FALSE(panel.RadioButton2.Value);
    EXPECT_EQ(panel.PopupMenu1.Caption, "");
    EXPECT_EQ(panel.HoursField.Text(), "");
    EXPECT_EQ(panel.HourField.Text(), "00:00");
    // An HoursField emptied by the user is stored as 0. Emptying it here, as part of clearing the
    // editor, must leave the 6 hours alone.
    EXPECT_EQ(StandartMethods::EveryHours[0], 6);
    EXPECT_EQ(StandartMethods::EveryDay[0], "2-600");
}

// With mode 0 there is no radio button to choose, so the values left by the hourly favourite stay,
// though disabled. They matter later: turning the schedule on reads RadioButton1 to pick the mode.
TEST_F(SavesEditorTest, AnUnscheduledFavouriteKeepsTheRadioButtonsOfThePreviousOne) {
    Add("Hourly", 1, 6, "0-0");
    Add("Never", 0, 0, "0-0");
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    ClickRow(panel, 1);
    EXPECT_FALSE(panel.CheckBox1.Value);
    EXPECT_TRUE(panel.RadioButton1.Value);
    EXPECT_FALSE(panel.RadioButton2.Value);
    ExpectScheduleControlsEnabled(panel, false);
}

// Friday comes first because it differs from the caption the menu has on opening, Monday. A
// caption that was reset rather than left alone would show up. Day 8 is past Sunday, which is 7,
// and 2.5 is no whole day.
TEST_F(SavesEditorTest, ADayNumberOutsideTheWeekLeavesTheDayCaptionAsItWas) {
    Add("Friday", 2, 0, "5-0");
    Add("Eight", 2, 0, "8-0");
    Add("Fraction", 2, 0, "2.5-0");
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    for (int row : {1, 2}) {
        ClickRow(panel, row);
        EXPECT_EQ(panel.PopupMenu1.Caption, "Friday") << row;
    }
}

TEST_F(SavesEditorTest, WhileTheWindowFillsItsControlsTheEditorChangesNothing) {
    Add("Photos", 1, 6, "0-0");
    F_Saves& panel = OpenPanel();
    panel.ListBox1.ListIndex = 0;
    // With the flag up, SetEnablings must return without filling anything, although a row is
    // selected. It must also leave the flag up, as whoever raised it is still filling controls.
    panel.DontReadBDD = true;
    panel.SetEnablings();
    EXPECT_TRUE(panel.DontReadBDD);
    EXPECT_EQ(panel.NameField.Text(), "Nothing selected");
    EXPECT_FALSE(panel.CheckBox1.Value);
    EXPECT_FALSE(panel.DeleteButton.Enabled());
}

TEST_F(SavesEditorTest, ANameBeingTypedIsLeftInTheNameField) {
    Add("Photos", 1, 6, "0-0");
    F_Saves& panel = OpenPanel();
    // DontTouchNF protects the name field alone: the path and the check box below still follow the
    // selected row. Without it, a refresh during typing would overwrite the user's text.
    panel.DontTouchNF = true;
    panel.ListBox1.ListIndex = 0;
    panel.SetEnablings();
    EXPECT_EQ(panel.NameField.Text(), "Nothing selected");
    EXPECT_EQ(panel.SourcePathText.Text(), kSourcePath);
    EXPECT_TRUE(panel.CheckBox1.Value);

    // Row 0 is still selected, so text set with the flag down would rename "Photos". The last
    // expectation of this test relies on that not happening.
    panel.DontReadBDD = true;
    panel.NameField.SetText("Typed");
    panel.DontReadBDD = false;
    panel.ListBox1.ListIndex = -1;
    panel.SetEnablings();
    EXPECT_EQ(panel.NameField.Text(), "Typed");
    EXPECT_EQ(panel.SourcePathText.Text(), "Nothing selected");
    EXPECT_EQ(app->SaveNames[0], "Photos");
}

TEST_F(SavesEditorTest, APathThatDoesNotFitIsShortenedInItsMiddle) {
    const std::string deep =
        "/home/someone/a folder with a rather long name/and another one below it/the last";
    Add("Deep", 0, 0, "0-0", deep);
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    EXPECT_EQ(panel.TargetPathText.Text(), kTargetPath) << "it fits";
    // Makes sure the path really is too wide for the 140 pixels allowed, as otherwise the checks
    // on shortening would prove nothing.
    ASSERT_GT(TextWidth(deep), 140);
    const std::string shown = panel.SourcePathText.Text();
    const int dots = fw::InStr(shown, "...");
    ASSERT_GT(dots, 1) << shown;
    EXPECT_EQ(fw::Left(deep, dots - 1), fw::Left(shown, dots - 1));
    // InStr counts from 1, so dots - 1 characters stand before the dots. With a shown length of 20
    // and dots at 9, there are 8 characters before, the dots fill 9 to 11, and 20 - 9 - 2 = 9
    // remain after them.
    const int tail = fw::Len(shown) - dots - 2;
    EXPECT_EQ(fw::Right(deep, tail), fw::Right(shown, tail));
    EXPECT_GE(tail, dots - 1) << "the end keeps as many characters as the beginning, or more";
    EXPECT_LE(TextWidth(shown), 140);

    // The text is fitted when the editor is filled, so the new width takes effect only through the
    // SetEnablings call below.
    panel.SourcePathText.SetWidth(5);
    panel.ListBox1.ListIndex = 0;
    panel.SetEnablings();
    EXPECT_EQ(panel.SourcePathText.Text(), "...") << "nothing shorter";
}

// An unchecked box gives 0 whatever the radio buttons say. Otherwise RadioButton1 decides between
// 1 and 2, and RadioButton2 is not consulted: both off gives 2, both on gives 1.
TEST_F(SavesEditorTest, TheScheduleModeIsReadFromTheCheckBoxAndTheFirstRadioButton) {
    struct Case {
        bool check, radio1, radio2;
        int mode;
    };
    const Case cases[] = {
        {false, true, false, 0}, {false, false, true, 0}, {true, true, false, 1},
        {true, false, true, 2},  {true, false, false, 2}, {true, true, true, 1},
    };
    F_Saves& panel = OpenPanel();
    for (const Case& c : cases) {
        panel.CheckBox1.Value = c.check;
        panel.RadioButton1.Value = c.radio1;
        panel.RadioButton2.Value = c.radio2;
        EXPECT_EQ(panel.GenerateAutoSyncNumber(), c.mode)
            << c.check << " " << c.radio1 << " " << c.radio2;
    }
}

// Here the list has three rows but only two favourites, so row 2 is a valid ListIndex and yet no
// valid index into the stored lists. The handlers must check against the favourites, not just
// against -1.
TEST_F(SavesEditorTest, ARowWithoutAFavouriteBehindItShowsAndChangesNothing) {
    Add("Photos", 1, 6, "0-0");
    Add("Music", 2, 0, "3-605");
    F_Saves& panel = OpenPanel();
    panel.DontReadBDD = true;
    panel.ListBox1.AddRow("Ghost");
    panel.DontReadBDD = false;
    // The pair is set the wrong way round compared with both favourites. Loading either of them
    // would put source into File1, so an unchanged File1 shows that nothing was loaded.
    StandartMethods::File1 = target;
    StandartMethods::File2 = source;

    ClickRow(panel, 2);
    EXPECT_EQ(panel.ListBox1.ListIndex, 2);
    EXPECT_EQ(panel.NameField.Text(), "Nothing selected");
    EXPECT_FALSE(panel.CheckBox1.Enabled());
    EXPECT_FALSE(panel.DeleteButton.Enabled());
    EXPECT_EQ(StandartMethods::File1, target) << "nothing is loaded";
    EXPECT_TRUE(messages.empty());

    // The box and the delete button are disabled on this row, so their handlers are called
    // directly to reach the check inside them.
    panel.CheckBox1.Value = true;
    panel.CheckBox1_Action();
    // Makes sure the flag is down, so that the edits below are turned away for want of a favourite
    // and not because of the flag.
    panel.DontReadBDD = false;
    panel.HoursField.SetText("12");
    panel.NameField.SetText("Renamed");
    panel.ContextualMenu1_Action("Sunday");
    panel.DeleteButton_Action();
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Photos", "Music"}));
    EXPECT_EQ(StandartMethods::AutoSyncMode, (std::vector<int>{1, 2}));
    EXPECT_EQ(StandartMethods::EveryHours, (std::vector<int>{6, 0}));
    EXPECT_EQ(StandartMethods::EveryDay, (std::vector<std::string>{"0-0", "3-605"}));
    EXPECT_EQ(panel.ListBox1.Content, (std::vector<std::string>{"Photos", "Music", "Ghost"}));

    app->RenameFavourite(0, "Pictures");
    panel.UpdateBDD();
    EXPECT_EQ(panel.ListBox1.Content, (std::vector<std::string>{"Pictures", "Music", "Ghost"}))
        << "a row without a favourite is left as it is";
}

} // namespace

namespace {

// Names and paths with line feeds show on one line; a long name shows its start.
TEST_F(SavesEditorTest, NamesAndPathsShowOnOneLine) {
    // The name is 9 + 80 + 4 = 93 characters long. Its distinct beginning and end make a cut at
    // either side visible in the comparison.
    const std::string longName = "Holidays " + std::string(80, 'x') + " end";
    Add("two\nlines", 0, 0, "0-0", "/srv/new\nfolder");
    Add(longName, 0, 0, "0-0");
    F_Saves& panel = OpenPanel();

    ClickRow(panel, 0);
    EXPECT_EQ(panel.NameField.Text(), "two lines");
    EXPECT_EQ(panel.SourcePathText.Text(), "/srv/new folder");
    EXPECT_EQ(app->SaveNames[0], "two\nlines") << "the stored name is left as it is";

    ClickRow(panel, 1);
    EXPECT_EQ(panel.NameField.Text(), longName);
    EXPECT_EQ(panel.NameField.SelStart(), 0) << "the field shows the name's start";
}

} // namespace
