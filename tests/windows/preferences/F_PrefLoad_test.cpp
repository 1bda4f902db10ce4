/*
 * Checks what the preferences controls show for stored settings, including numbers that no radio
 * button stands for. A table pairs settings lines with the expected state of the controls; one
 * test walks it to compare the controls, another to see that opening the window alters neither the
 * file nor the settings in memory. The last test follows such a number through clicks on other
 * controls until a click in its own array replaces it.
 */
#include "tests/windows/preferences/PrefsTesting.h"

#include <array>
#include <string>

namespace {

using prefs_testing::PrefsTest;
using prefs_testing::SettingsLines;

// What the controls show; -1 for an array with no member selected.
struct Shown {
    int type;
    int mod;
    bool fileDeleteEnabled;
    bool fileDelete;
    bool growl;
    bool updates;
    bool favouritesWindow;
};

struct Case {
    const char* what;
    SettingsLines settings;
    Shown shown;
};

// The values are passed as the texts to be stored, so a case can hold numbers outside the radio
// arrays' range, such as 5 or -3.
SettingsLines Lines(const char* type, const char* mod, const char* preSync, const char* verifMAJ,
                    const char* openSaveWin, const char* fileDelete) {
    SettingsLines lines;
    lines.Set("TypeSync", type)
        .Set("FileMod", mod)
        .Set("PreSync", preSync)
        .Set("VerifMAJ", verifMAJ)
        .Set("OpenSaveWinOnStartup", openSaveWin)
        .Set("FileDelete", fileDelete);
    return lines;
}

// Type 0 is the one that disables the deletion box, and the box still shows its stored tick: the
// first row expects it disabled but ticked. Types 1, 5 and -1 leave it enabled, although 5 and -1
// select no button.
const Case kCases[] = {
    {"two-way, newer wins",
     Lines("0", "0", "False", "True", "False", "True"),
     {0, 0, false, true, false, true, false}},
    {"one-way, source wins",
     Lines("1", "1", "True", "False", "True", "False"),
     {1, 1, true, false, true, false, true}},
    {"values no member stands for",
     Lines("5", "2", "True", "True", "True", "True"),
     {-1, -1, true, true, true, true, true}},
    {"negative type",
     Lines("-1", "-3", "False", "False", "False", "False"),
     {-1, -1, true, false, false, false, false}},
};

int Selected(const std::array<fw::RadioButton, 2>& members) {
    const bool first = members[0].Value(), second = members[1].Value();
    // No case expects 2, so two buttons on at once fail the comparison instead of passing for the
    // first one.
    if (first && second)
        return 2;
    return first ? 0 : second ? 1 : -1;
}

class PrefsLoadTest : public PrefsTest {};

TEST_F(PrefsLoadTest, TheControlsShowEachSetting) {
    for (const Case& c : kCases) {
        LoadSettings(c.settings);
        F_Pref& prefs = OpenPrefs();
        EXPECT_EQ(Selected(prefs.RB_Type), c.shown.type) << c.what;
        EXPECT_EQ(Selected(prefs.RB_Mod), c.shown.mod) << c.what;
        EXPECT_EQ(prefs.FileDeleteBox.Enabled(), c.shown.fileDeleteEnabled) << c.what;
        EXPECT_EQ(prefs.FileDeleteBox.Value(), c.shown.fileDelete) << c.what;
        EXPECT_EQ(prefs.CheckBox1.Value(), c.shown.growl) << c.what;
        EXPECT_EQ(prefs.CheckBox2.Value(), c.shown.updates) << c.what;
        EXPECT_EQ(prefs.CheckBox3.Value(), c.shown.favouritesWindow) << c.what;
        EXPECT_TRUE(StandartMethods::NotOnLoad) << c.what;
        prefs.Close();
    }
}

// The settings stay as they were, in memory and in the file, whatever the controls could not
// show.
TEST_F(PrefsLoadTest, OpeningTheWindowStoresNothing) {
    for (const Case& c : kCases) {
        LoadSettings(c.settings);
        // Taken after loading and before opening, so a difference found later is the window's
        // doing.
        const std::string inMemory = StandartMethods::SettingsText();
        F_Pref& prefs = OpenPrefs();
        EXPECT_EQ(SettingsText(), c.settings.Text()) << c.what;
        EXPECT_EQ(StandartMethods::SettingsText(), inMemory) << c.what;
        prefs.Close();
    }
}

TEST_F(PrefsLoadTest, AValueNoMemberStandsForStaysUntilTheUserChooses) {
    LoadSettings(Lines("5", "2", "False", "False", "False", "False"));
    F_Pref& prefs = OpenPrefs();
    // This click stores the settings, and the 5 and the 2 must be written back unchanged rather
    // than replaced by a button's index.
    Click(prefs.CheckBox1);
    EXPECT_EQ(SettingsLine(1), "5");
    EXPECT_EQ(SettingsLine(2), "2") << "2 keeps files of the target: meaningful to rsync";

    ClickToolButton(prefs, *prefs.SyncButton);
    Click(prefs.RB_Mod[1]);
    EXPECT_EQ(SettingsLine(1), "5");
    EXPECT_EQ(SettingsLine(2), "1");
    Click(prefs.RB_Type[0]);
    EXPECT_EQ(SettingsLine(1), "0");
    EXPECT_FALSE(prefs.FileDeleteBox.Enabled());
}

} // namespace
