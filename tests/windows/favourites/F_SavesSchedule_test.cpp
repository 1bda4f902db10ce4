/*
 * Checks the schedule controls of F_Saves from the click or key down to the systemd timer. An edit
 * changes AutoSyncMode, EveryHours or EveryDay at the selected row's index, is stored in the
 * favourites file, and asks for a rebuild that Thread1 carries out later. Pending tells whether
 * that rebuild is still waiting, and FinishRebuild must come before a unit file is read. The
 * expected timers tie the stored forms together: hours become seconds, and a text of day and
 * minutes becomes an OnCalendar line.
 */
#include "tests/windows/favourites/SavesTesting.h"

#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SavesScheduleTest : public saves_testing::SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        source = Folder("Photos");
        target = Folder("Backup");
    }

    // The defaults describe a favourite without a schedule: mode 0, no hours, and "0-0", which
    // stands for every day at midnight.
    void Add(const std::string& name, int mode = 0, int hours = 0, const std::string& day = "0-0") {
        AddFavourite(name, source, target, mode, hours, day);
    }

    // The panel with favourite row selected, as a click selects it, and no rebuild left to run.
    F_Saves& PanelShowing(int row) {
        F_Saves& panel = OpenPanel();
        ClickRow(panel, row);
        // EXPECT is used because a gtest ASSERT returns without a value and so does not compile in
        // a function that returns a reference.
        EXPECT_EQ(panel.ListBox1.ListIndex, row);
        return panel;
    }

    static void Click(fw::Control& control) { fw::Simulate::Click(control, 8, 10); }

    static void ChooseDay(F_Saves& panel, const std::string& day) {
        // The choice is set up before the click, since it applies to the next menu, and the click
        // is what opens that menu.
        fw::Simulate::ChooseInNextMenu(day);
        Click(panel.PopupMenu1);
    }

    static bool Pending(F_Saves& panel) { return panel.RebuildAsked(); }

    std::string Unit(const std::string& name) {
        return sandbox.Read(fw::SpecialFolder::LaunchAgents()->Child(name)->Path());
    }

    fw::FolderItemPtr source, target;
};

TEST_F(SavesScheduleTest, TheScheduleControlsGetTheirTextsAndTheFirstLineFitsItsCaption) {
    F_Saves& panel = OpenPanel();
    EXPECT_EQ(panel.CheckBox1.Caption(), "Activate scheduled sync");
    EXPECT_EQ(panel.RadioButton1.Caption(), "Every");
    EXPECT_EQ(panel.HoursText.Text(), "hour(s)");
    EXPECT_EQ(panel.HourText.Text(), "at");
    EXPECT_EQ(panel.PopupMenu1.Caption, "Monday");
    EXPECT_EQ(panel.PopupMenu1.ContextMenu, &panel.ContextualMenu1);

    fw::PicturePtr scratch = fw::NewPicture(1, 1);
    fw::Graphics& g = scratch->Graphics();
    g.TextFont = "System";
    g.TextSize = 13;
    g.Bold = true;
    const int caption = static_cast<int>(g.StringWidth("Every"));
    // The places depend on the measured caption, so they hold for any font. With a caption 40
    // wide, the button is 22 + 40 + 3 = 65, the field starts at 44 + 65 + 5 = 114, and its text at
    // 114 + 24 + 6 = 144.
    EXPECT_EQ(panel.RadioButton1.Width(), 22 + caption + 3);
    EXPECT_EQ(panel.HoursField.Left(), 44 + panel.RadioButton1.Width() + 5);
    EXPECT_EQ(panel.HoursText.Left(), panel.HoursField.Left() + 24 + 6);

    const std::vector<std::string> rows = {"Every day", "-",         "Monday",
                                           "Tuesday",   "Wednesday", "Thursday",
                                           "Friday",    "Saturday",  "Sunday"};
    ASSERT_EQ(panel.ContextualMenu1.Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < panel.ContextualMenu1.Count(); ++i)
        EXPECT_EQ(panel.ContextualMenu1.Items().Item(i)->Text, rows[static_cast<std::size_t>(i)]);
}

// Nothing was shown before this favourite, so both radio buttons are still off. The box being on
// with RadioButton1 off gives mode 2, and RadioButton2 is then switched on to match.
TEST_F(SavesScheduleTest, TurningTheScheduleOnRightAfterOpeningGivesTheTimeOfDayMode) {
    Add("Photos");
    F_Saves& panel = PanelShowing(0);
    RemoveFavouritesFile();
    Click(panel.CheckBox1);
    EXPECT_EQ(StandartMethods::AutoSyncMode[0], 2);
    EXPECT_TRUE(panel.CheckBox1.Value);
    EXPECT_TRUE(panel.RadioButton2.Value);
    EXPECT_FALSE(panel.RadioButton1.Value);
    for (fw::Control* control : {static_cast<fw::Control*>(&panel.RadioButton1),
                                 static_cast<fw::Control*>(&panel.PopupMenu1),
                                 static_cast<fw::Control*>(&panel.HourField)})
        EXPECT_TRUE(control->Enabled()) << control->Name();
    EXPECT_TRUE(Pending(panel));

    FinishRebuild(panel);
    const std::string timer = "com.quillonbarrow.Photos.timer";
    ASSERT_TRUE(Has(UnitFiles(), timer));
    // The stored "0-0" names no weekday, so the timer line has none before the date part either.
    EXPECT_NE(Unit(timer).find("OnCalendar=*-*-* 00:00:00"), std::string::npos) << Unit(timer);
    EXPECT_TRUE(Has(SystemctlCalls(), "--user start " + timer));
    EXPECT_NE(FavouritesFile().find("<autosyncmode>2</autosyncmode>"), std::string::npos)
        << "a schedule edit is stored at once";
}

// Row 0 switches RadioButton1 on, and showing the unscheduled row 1 leaves it so. The same click
// on the box therefore gives mode 1 here, where a freshly opened panel gives mode 2.
TEST_F(SavesScheduleTest, TurningTheScheduleOnAfterAnHourlyFavouriteGivesTheHourlyMode) {
    Add("Hourly", 1, 6);
    Add("Photos");
    F_Saves& panel = PanelShowing(0);
    ClickRow(panel, 1);
    Click(panel.CheckBox1);
    EXPECT_EQ(StandartMethods::AutoSyncMode[1], 1);
    EXPECT_TRUE(panel.RadioButton1.Value);
}

TEST_F(SavesScheduleTest, ClickingTheRadioButtonThatIsOnSwitchesTheMode) {
    Add("Photos", 1, 6);
    F_Saves& panel = PanelShowing(0);
    // A click on the button that is on turns it off and the other one on, so the pair works as a
    // switch. Exactly one of the two is on after each click.
    Click(panel.RadioButton1);
    EXPECT_FALSE(panel.RadioButton1.Value);
    EXPECT_TRUE(panel.RadioButton2.Value);
    EXPECT_EQ(StandartMethods::AutoSyncMode[0], 2);
    EXPECT_TRUE(Pending(panel));

    Click(panel.RadioButton2);
    EXPECT_TRUE(panel.RadioButton1.Value);
    EXPECT_FALSE(panel.RadioButton2.Value);
    EXPECT_EQ(StandartMethods::AutoSyncMode[0], 1);
}

TEST_F(SavesScheduleTest, TurningTheScheduleOffKeepsTheHoursAndTimeAndRemovesTheUnits) {
    Add("Photos", 1, 6, "3-605");
    F_Saves& panel = PanelShowing(0);
    // Starts the rebuild without an edit, so the units exist while the stored schedule is still
    // the one given to Add.
    panel.Thread1.Run();
    FinishRebuild(panel);
    ASSERT_TRUE(Has(UnitFiles(), "com.quillonbarrow.Photos.timer"));

    Click(panel.CheckBox1);
    // Only the mode is cleared. The hours and the time stay in their lists, which lets the user
    // turn the schedule on again without entering them anew.
    EXPECT_EQ(StandartMethods::AutoSyncMode[0], 0);
    EXPECT_EQ(StandartMethods::EveryHours[0], 6);
    EXPECT_EQ(StandartMethods::EveryDay[0], "3-605");
    EXPECT_FALSE(panel.RadioButton1.Enabled());
    EXPECT_FALSE(panel.HoursField.Enabled());
    FinishRebuild(panel);
    EXPECT_FALSE(Has(UnitFiles(), "com.quillonbarrow.Photos.timer"));
    EXPECT_FALSE(Has(UnitFiles(), "com.quillonbarrow.Photos.service"));
}

TEST_F(SavesScheduleTest, TheHoursFieldStoresWhatIsTypedAndAnEmptyFieldAsZero) {
    Add("Photos", 1, 6);
    F_Saves& panel = PanelShowing(0);
    panel.HoursField.SetFocus();
    panel.HoursField.SetSelStart(0);
    panel.HoursField.SetSelLength(2);
    fw::Simulate::TypeText(panel.HoursField, "12");
    EXPECT_EQ(StandartMethods::EveryHours[0], 12);
    EXPECT_TRUE(Pending(panel));
    FinishRebuild(panel);
    // The timer counts in seconds: 12 hours * 3600 = 43200.
    EXPECT_NE(Unit("com.quillonbarrow.Photos.timer").find("OnUnitActiveSec=43200s"),
              std::string::npos);

    // Two keys take away the "2" and then the "1". The empty text must be stored as 0, not
    // skipped, or the old number would remain behind an empty field.
    fw::Simulate::PressKey(panel.HoursField, "Backspace");
    fw::Simulate::PressKey(panel.HoursField, "Backspace");
    EXPECT_EQ(panel.HoursField.Text(), "");
    EXPECT_EQ(StandartMethods::EveryHours[0], 0);
    EXPECT_TRUE(Pending(panel));
}

// The day comes from the menu and the minutes from the time field: 23:59 gives 23 * 60 + 59 =
// 1439, and 08:30 gives 510. In 12:75 the minutes are capped at 59 before the sum, so 12 * 60 + 59
// = 779 is stored.
TEST_F(SavesScheduleTest, ChoosingADayStoresItWithTheTimeShown) {
    struct Case {
        const char* time;
        const char* day;
        const char* stored;
    };
    const Case cases[] = {
        {"23:59", "Sunday", "7-1439"},
        {"08:30", "Every day", "0-510"},
        {"12:75", "Wednesday", "3-779"},
    };
    Add("Photos", 2, 0, "1-0");
    F_Saves& panel = PanelShowing(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        panel.HourField.SetText(c.time);
        // Setting the time has already asked for a rebuild. It is finished here so that Pending
        // below can only be true because of the chosen day.
        FinishRebuild(panel);
        ChooseDay(panel, c.day);
        EXPECT_EQ(panel.PopupMenu1.Caption, c.day);
        EXPECT_EQ(StandartMethods::EveryDay[0], c.stored);
        EXPECT_TRUE(Pending(panel));
    }
    FinishRebuild(panel);
    EXPECT_NE(Unit("com.quillonbarrow.Photos.timer").find("OnCalendar=Wed *-*-* 12:59:00"),
              std::string::npos)
        << Unit("com.quillonbarrow.Photos.timer");
}

// Hours and minutes are capped separately. "2430" becomes 23:30 and is stored as 23 * 60 + 30 =
// 1410; the valid minutes are kept rather than the whole time moving to 23:59. The keys hold no
// colon, which the field puts in by itself.
TEST_F(SavesScheduleTest, ATimeOutOfRangeShowsAndRunsAsTheLastHourOrMinute) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"2599", "23:59", "5-1439"}, {"2430", "23:30", "5-1410"}, {"1275", "12:59", "5-779"},
        {"0705", "07:05", "5-425"},  {"9999", "23:59", "5-1439"},
    };
    Add("Photos", 2, 0, "5-0");
    F_Saves& panel = PanelShowing(0);
    panel.HourField.SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        panel.HourField.SetText("");
        panel.HourField.SetSelStart(0);
        fw::Simulate::TypeText(panel.HourField, c.typed);
        EXPECT_EQ(panel.HourField.Text(), c.shown);
        EXPECT_EQ(StandartMethods::EveryDay[0], c.stored);
        EXPECT_TRUE(Pending(panel)) << "every key restarts the rebuild";
        FinishRebuild(panel);
        EXPECT_NE(Unit("com.quillonbarrow.Photos.timer")
                      .find(std::string("OnCalendar=Fri *-*-* ") + c.shown + ":00"),
                  std::string::npos)
            << Unit("com.quillonbarrow.Photos.timer");
    }
}

TEST_F(SavesScheduleTest, ATimeTypedInPartShowsInFullOnceTheFieldIsLeft) {
    Add("Photos", 2, 0, "5-0");
    F_Saves& panel = PanelShowing(0);
    bool focused = false;
    panel.HourField.GotFocus = [&focused] { focused = true; };
    panel.HourField.SetFocus();
    // Leaving the field is what completes the time, so the test first waits until the field has
    // truly received the focus.
    ASSERT_TRUE(fw::ProcessEventsUntil([&focused] { return focused; }, 10000));
    panel.HourField.SetText("");
    panel.HourField.SetSelStart(0);
    fw::Simulate::TypeText(panel.HourField, "234");
    EXPECT_EQ(panel.HourField.Text(), "23:4");
    // Moving the focus away fills up the text. The single digit counts as 4 minutes, not 40, so
    // 23:4 becomes 23:04, and 23 * 60 + 4 = 1384 is stored.
    panel.NameField.SetFocus();
    EXPECT_EQ(panel.HourField.Text(), "23:04");
    EXPECT_EQ(StandartMethods::EveryDay[0], "5-1384");
}

TEST_F(SavesScheduleTest, TypingATimeStoresEachStepAndTheMinutesAfterTheColon) {
    Add("Photos", 2, 0, "6-0");
    F_Saves& panel = PanelShowing(0);
    panel.HourField.SetFocus();
    panel.HourField.SetSelStart(0);
    fw::Simulate::TypeText(panel.HourField, "0930");
    EXPECT_EQ(panel.HourField.Text(), "09:30");
    EXPECT_EQ(StandartMethods::EveryDay[0], "6-570");

    // The mask leaves out the positions cleared: the field then reads "09:".
    fw::Simulate::PressKey(panel.HourField, "Backspace");
    fw::Simulate::PressKey(panel.HourField, "Backspace");
    EXPECT_EQ(panel.HourField.Text(), "09:");
    // Without its minutes the text still counts as 9 o'clock: 9 * 60 + 0 = 540. With them it was
    // 540 + 30 = 570.
    EXPECT_EQ(StandartMethods::EveryDay[0], "6-540");
}

// Text set from code takes the same path as typed text: it is capped, stored, written to the file
// and followed by a rebuild. Selecting the row again shows that the capped time was stored and not
// just displayed.
TEST_F(SavesScheduleTest, ATimeSetWithoutAKeyIsStoredAndReachesTheTimer) {
    Add("Photos", 2, 0, "2-0");
    F_Saves& panel = PanelShowing(0);
    panel.HourField.SetText("12:75");
    EXPECT_EQ(panel.HourField.Text(), "12:59");
    EXPECT_EQ(StandartMethods::EveryDay[0], "2-779");
    EXPECT_NE(FavouritesFile().find("<everyday>2-779</everyday>"), std::string::npos);
    EXPECT_TRUE(Pending(panel));
    ClickRow(panel, 0);
    EXPECT_EQ(panel.HourField.Text(), "12:59");
}

TEST_F(SavesScheduleTest, TheRebuildDoesNothingWhileTheWindowFillsItsControls) {
    Add("Photos", 1, 6);
    F_Saves& panel = OpenPanel();
    panel.DontReadBDD = true;
    // The thread's body is called directly, so it has finished when the call returns, and an empty
    // result cannot mean that it has yet to start.
    panel.Thread1_Run();
    EXPECT_TRUE(UnitFiles().empty());
    EXPECT_TRUE(SystemctlCalls().empty());

    panel.DontReadBDD = false;
    panel.Thread1_Run();
    // The systemctl calls may still be under way when the body returns, so they are waited for
    // before the log is read.
    ScheduledAgents::WaitForSystemd();
    EXPECT_TRUE(Has(UnitFiles(), "com.quillonbarrow.Photos.timer"));
    EXPECT_TRUE(Has(SystemctlCalls(), "--user daemon-reload"));
}

// No row is clicked, so there is no favourite these texts could belong to. The new values differ
// from the stored 3 hours and 60 minutes, so writing them to entry 0 by mistake would be noticed.
TEST_F(SavesScheduleTest, WithNothingSelectedTheFieldsStoreNothing) {
    Add("Photos", 2, 3, "1-60");
    F_Saves& panel = OpenPanel();
    panel.HoursField.SetText("9");
    panel.HourField.SetText("10:00");
    EXPECT_EQ(StandartMethods::EveryHours[0], 3);
    EXPECT_EQ(StandartMethods::EveryDay[0], "1-60");
    EXPECT_FALSE(Pending(panel));
}

} // namespace
