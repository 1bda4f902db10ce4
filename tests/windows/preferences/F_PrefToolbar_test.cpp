/*
 * Checks the preferences toolbar: its two toggle buttons, their icons, and the page and window
 * height each one selects. Clicks are simulated on the buttons, and PP_Page, the window's bounds
 * and both Pushed states are read back after each. The last test gives both buttons the same
 * caption through a small translation compiled on the spot, to show that a button is not
 * recognised by its text.
 */
#include "tests/windows/preferences/PrefsTesting.h"

#include "framework/Localization.h"
#include "framework/Picture.h"
#include "framework/Shell.h"

#include <string>

namespace {

using prefs_testing::PrefsTest;

class PrefsToolbarTest : public PrefsTest {};

TEST_F(PrefsToolbarTest, TheToolbarHoldsTwoToggleButtonsForThePages) {
    F_Pref& prefs = OpenPrefs();
    // Stops here on another count, since the items at 0 and 1 are read next.
    ASSERT_EQ(prefs.PrefsToolbar1.Count(), 2);
    EXPECT_EQ(prefs.PrefsToolbar1.Item(0), prefs.GenButton.get());
    EXPECT_EQ(prefs.PrefsToolbar1.Item(1), prefs.SyncButton.get());
    for (const fw::ToolButtonPtr& button : {prefs.GenButton, prefs.SyncButton}) {
        EXPECT_EQ(button->GetStyle(), fw::ToolButton::Style::ToggleButton);
        EXPECT_EQ(button->Name(), button->Caption());
        // The icons' corners are transparent, their middles opaque.
        ASSERT_TRUE(button->Icon()) << button->Name();
        EXPECT_EQ(button->Icon()->Width(), 32);
        EXPECT_EQ(button->Icon()->Opacity(0, 0), 0) << button->Name();
        // In an icon 32 wide, x = 16 is the middle column, and y = 5 lies a little below the top
        // edge.
        EXPECT_EQ(button->Icon()->Opacity(16, 5), 255) << button->Name();
    }
    EXPECT_EQ(prefs.GenButton->Caption(), "General");
    EXPECT_EQ(prefs.SyncButton->Caption(), "Synchronisation");
    EXPECT_TRUE(prefs.GenButton->Pushed());
    EXPECT_FALSE(prefs.SyncButton->Pushed());
}

TEST_F(PrefsToolbarTest, EachButtonShowsItsPageAndSizesTheWindowKeepingItsTopLeftCorner) {
    F_Pref& prefs = OpenPrefs();
    // Read before the first click, so that each change of height is measured against the corner
    // the window opened with.
    const int left = prefs.Left(), top = prefs.Top();
    struct Step {
        fw::ToolButtonPtr button;
        int page;
        int height;
    };
    // The second click on SyncButton hits a toggle that is already down: it must stay pushed and
    // its page must stay shown, instead of being released.
    const Step steps[] = {
        {prefs.SyncButton, 1, 166},
        {prefs.SyncButton, 1, 166},
        {prefs.GenButton, 0, 196},
        {prefs.SyncButton, 1, 166},
    };
    for (const Step& step : steps) {
        ClickToolButton(prefs, *step.button);
        EXPECT_EQ(prefs.PP_Page.Value(), step.page) << step.button->Name();
        EXPECT_EQ(prefs.Width(), 440);
        EXPECT_EQ(prefs.Height(), step.height) << step.button->Name();
        EXPECT_EQ(prefs.Left(), left);
        EXPECT_EQ(prefs.Top(), top);
        EXPECT_EQ(prefs.GenButton->Pushed(), step.page == 0);
        EXPECT_EQ(prefs.SyncButton->Pushed(), step.page == 1);
    }
    EXPECT_FALSE(prefs.Resizeable()) << "the user still cannot resize it";
}

// A language may call the general page what the second button is called in every language.
TEST_F(PrefsToolbarTest, ButtonsWithTheSameCaptionStillSelectTheirOwnPages) {
    const std::string folder = sandbox.MakeFolder("lang");
    const std::string ts = sandbox.Write(
        "xx.ts", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                 "<TS version=\"2.1\" language=\"xx\"><context><name>Strings</name><message>"
                 "<source>GeneralStr</source><translation>Synchronisation</translation>"
                 "</message></context></TS>\n");
    std::string output;
    // lrelease compiles the .ts text into the .qm file that LoadLanguage opens below; without it
    // there would be no translation to test.
    ASSERT_EQ(fw::RunProgram({"/usr/lib/qt6/bin/lrelease", "-silent", "-nounfinished", ts, "-qm",
                              folder + "/quillonbarrow_xx.qm"},
                             &output),
              0)
        << output;
    ASSERT_TRUE(fw::Localization::LoadLanguage(fw::FolderItem::FromPath(folder), "xx"));
    F_Pref& prefs = OpenPrefs();
    // The window took its captions when it opened and keeps them, as the next check shows.
    // Unloading now keeps the language from leaking into later tests.
    fw::Localization::Unload();
    ASSERT_EQ(prefs.GenButton->Caption(), "Synchronisation");

    // A button's name equals its caption, so here both match for the two buttons. Choosing the
    // page by either text would send both clicks to the same page.
    ClickToolButton(prefs, *prefs.SyncButton);
    EXPECT_EQ(prefs.PP_Page.Value(), 1);
    EXPECT_TRUE(prefs.SyncButton->Pushed());
    ClickToolButton(prefs, *prefs.GenButton);
    EXPECT_EQ(prefs.PP_Page.Value(), 0);
    EXPECT_TRUE(prefs.GenButton->Pushed());
}

} // namespace
