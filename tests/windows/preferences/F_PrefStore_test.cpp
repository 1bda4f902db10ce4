/*
 * Checks that a click on a preferences control reaches the settings file at once, and that the
 * file then equals the text made from the settings in memory. The steps of the first test run in
 * order on one open window, each starting from the state the one before it left. The second test
 * covers the deletion box, which takes clicks while the copy is one-way and ignores them while it
 * is two-way.
 */
#include "tests/windows/preferences/PrefsTesting.h"

#include <functional>
#include <string>

namespace {

using prefs_testing::PrefsTest;

class PrefsStoreTest : public PrefsTest {};

// Each click rewrites the whole file at once from the settings in memory.
TEST_F(PrefsStoreTest, EveryClickStoresItsSettingAtOnce) {
    F_Pref& prefs = OpenPrefs();
    struct Step {
        const char* what;
        std::function<void()> act;
        int line;
        const char* stored;
    };
    // The order matters: the same box is clicked twice to go on and then off, and the deletion box
    // is clicked only after the one-way step has enabled it.
    const Step steps[] = {
        {"check for updates on", [&] { Click(prefs.CheckBox2); }, 5, "True"},
        {"check for updates off", [&] { Click(prefs.CheckBox2); }, 5, "False"},
        {"favourites window on", [&] { Click(prefs.CheckBox3); }, 6, "True"},
        {"notification on", [&] { Click(prefs.CheckBox1); }, 3, "True"},
        {"synchronisation page", [&] { ClickToolButton(prefs, *prefs.SyncButton); }, 3, "True"},
        {"one-way copy", [&] { Click(prefs.RB_Type[1]); }, 1, "1"},
        {"delete missing files", [&] { Click(prefs.FileDeleteBox); }, 11, "True"},
        {"two-way again", [&] { Click(prefs.RB_Type[0]); }, 1, "0"},
        {"the source's copy wins", [&] { Click(prefs.RB_Mod[1]); }, 2, "1"},
        {"the newer copy wins", [&] { Click(prefs.RB_Mod[0]); }, 2, "0"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(SettingsLine(step.line), step.stored) << step.what;
        EXPECT_EQ(SettingsText(), StandartMethods::SettingsText()) << step.what;
    }
    EXPECT_EQ(SettingsLine(11), "True") << "two-way leaves the deletion setting as it was";
    EXPECT_TRUE(prefs.FileDeleteBox.Value());
    EXPECT_FALSE(prefs.FileDeleteBox.Enabled());

    const std::string stored = SettingsText();
    prefs.Close();
    EXPECT_EQ(SettingsText(), stored) << "closing stores nothing more";
}

TEST_F(PrefsStoreTest, TheDeletionBoxTakesNoClickWhileTheCopyIsTwoWay) {
    F_Pref& prefs = OpenPrefs();
    ClickToolButton(prefs, *prefs.SyncButton);
    ASSERT_FALSE(prefs.FileDeleteBox.Enabled());
    // The click on the disabled box must leave no trace in the tick, in memory or in the file.
    Click(prefs.FileDeleteBox);
    EXPECT_FALSE(prefs.FileDeleteBox.Value());
    EXPECT_FALSE(StandartMethods::FileDelete);
    EXPECT_EQ(SettingsText(), prefs_testing::SettingsLines().Text()) << "nothing stored";

    Click(prefs.RB_Type[1]);
    EXPECT_TRUE(prefs.FileDeleteBox.Enabled());
    EXPECT_FALSE(prefs.FileDeleteBox.Value()) << "enabling leaves the tick alone";
    Click(prefs.FileDeleteBox);
    EXPECT_EQ(SettingsLine(11), "True");
}

} // namespace
