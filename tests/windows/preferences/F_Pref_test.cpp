/*
 * Checks the preferences window as a whole: where and how large it opens, that there is only one,
 * how it behaves in the Window menu and among other windows, and its texts in English and French.
 * Most tests open it with OpenPrefs, act on it through simulated clicks or menu choices, and read
 * its public controls. The loaded language is global, so the French tests load it before opening
 * the window and unload it straight afterwards.
 */
#include "tests/windows/preferences/PrefsTesting.h"

#include "framework/Localization.h"
#include "framework/StandardWindowMenu.h"
#include "tests/support/UserLanguage.h"
#include "windows/about/F_BugReport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using prefs_testing::PrefsTest;

class PrefsWindowTest : public PrefsTest {
protected:
    // The texts of the Window menu's rows, as the front window shows them.
    std::vector<std::string> WindowMenuRows(fw::Window& window) {
        std::vector<std::string> texts;
        for (const fw::Simulate::MenuRow& row : fw::Simulate::OpenMenu(window, "WindowMenu"))
            texts.push_back(row.Text);
        return texts;
    }
    // The whole row must equal the text; a row that merely contains it does not count.
    static bool Lists(const std::vector<std::string>& rows, const std::string& text) {
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    }
};

TEST_F(PrefsWindowTest, ThePreferencesCommandShowsOneWindowCentredOnTheScreenOnPageZero) {
    F_Pref& prefs = OpenPrefs();
    EXPECT_TRUE(prefs.Visible());
    EXPECT_EQ(fw::WindowAt(0), &prefs);
    EXPECT_EQ(prefs.Title(), "Préférences");
    EXPECT_EQ(prefs.Width(), 440);
    EXPECT_EQ(prefs.Height(), 196);
    const fw::ScreenInfo screen = fw::Screen(0);
    // Half of the free width lies to the left, but only a third of the free height above, which
    // puts the window higher than the middle. On a 1920 by 1080 screen that gives left (1920 -
    // 440) / 2 = 740 and top (1080 - 196) / 3 = 294.67, cut to 294.
    EXPECT_EQ(prefs.Left(), static_cast<int>((screen.Width - 440) / 2.0));
    EXPECT_EQ(prefs.Top(), static_cast<int>((screen.Height - 196) / 3.0));
    EXPECT_EQ(prefs.PP_Page.Value(), 0);
    EXPECT_TRUE(prefs.CheckBox2.Visible());

    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(*front, "ApplePrfrences"));
    EXPECT_EQ(&F_Pref::Instance(), &prefs) << "no second preferences window";
    // Instance() returns one window and could not reveal a second, so the open windows are counted
    // by type.
    int count = 0;
    for (int i = 0; i < fw::WindowCount(); ++i)
        count += dynamic_cast<F_Pref*>(fw::WindowAt(i)) ? 1 : 0;
    EXPECT_EQ(count, 1);
}

TEST_F(PrefsWindowTest, TheWindowCanBeMinimizedButNeitherZoomedNorResizedByTheUser) {
    F_Pref& prefs = OpenPrefs();
    EXPECT_FALSE(prefs.Resizeable());
    EXPECT_FALSE(prefs.MaximizeButton());
    EXPECT_TRUE(fw::StandardWindowMenu::CanMinimize(prefs));
    EXPECT_FALSE(fw::StandardWindowMenu::CanZoomHorizontally(prefs));
    EXPECT_FALSE(fw::StandardWindowMenu::CanZoomVertically(prefs));
    // The command is sent although zooming is ruled out, and the unchanged size shows that it did
    // nothing.
    fw::StandardWindowMenu::ProcessCommand("zoom");
    EXPECT_EQ(prefs.Width(), 440);
    EXPECT_EQ(prefs.Height(), 196);
}

TEST_F(PrefsWindowTest, ClosedOnPageOneTheWindowComesBackNewOnPageZero) {
    // A pointer rather than a reference, because it is set to the new window once the first has
    // been closed.
    F_Pref* prefs = &OpenPrefs();
    ClickToolButton(*prefs, *prefs->SyncButton);
    ASSERT_EQ(prefs->PP_Page.Value(), 1);
    ASSERT_EQ(prefs->Height(), 166);
    prefs->Close();
    EXPECT_EQ(fw::FindWindow<F_Pref>(), nullptr);

    prefs = &OpenPrefs();
    EXPECT_EQ(prefs->PP_Page.Value(), 0);
    EXPECT_EQ(prefs->Width(), 440);
    EXPECT_EQ(prefs->Height(), 196);
    EXPECT_TRUE(prefs->GenButton->Pushed());
    EXPECT_FALSE(prefs->SyncButton->Pushed());
}

TEST_F(PrefsWindowTest, TheWindowMenuListsTheWindowWhileItIsOpen) {
    F_Pref& prefs = OpenPrefs();
    EXPECT_TRUE(Lists(WindowMenuRows(prefs), "Préférences"));
    prefs.Close();
    // The closed window can no longer show a menu, so the front window's menu is asked instead.
    EXPECT_FALSE(Lists(WindowMenuRows(*front), "Préférences"));
}

// The window that was in front before comes to the front again first; one that is not shown
// stays hidden.
TEST_F(PrefsWindowTest, OpeningShowsThePreviousFrontWindowUnlessItIsHidden) {
    front->Minimize();
    // Closed at once, so that the second half starts without a preferences window and the command
    // has to open one again.
    OpenPrefs().Close();
    EXPECT_FALSE(front->Minimized());

    // This window is adopted but never shown. It still stands at index 0, which makes it the
    // previous front window that opening must not reveal.
    fw::Window* waiting = fw::AdoptWindow(std::make_unique<prefs_testing::FrontWindow>());
    ASSERT_EQ(fw::WindowAt(0), waiting);
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(*front, "ApplePrfrences"));
    EXPECT_FALSE(waiting->Visible());
    EXPECT_TRUE(F_Pref::Instance().Visible());
}

TEST_F(PrefsWindowTest, EachRadioArrayIsItsOwnGroup) {
    F_Pref& prefs = OpenPrefs();
    ClickToolButton(prefs, *prefs.SyncButton);
    // The type's choice is remembered rather than assumed, so the checks hold whichever button is
    // on by default.
    const bool type0 = prefs.RB_Type[0].Value(), type1 = prefs.RB_Type[1].Value();
    Click(prefs.RB_Mod[1]);
    EXPECT_TRUE(prefs.RB_Mod[1].Value());
    EXPECT_FALSE(prefs.RB_Mod[0].Value());
    // Clicking back to the first button shows that the array switches in both directions without
    // touching RB_Type.
    Click(prefs.RB_Mod[0]);
    EXPECT_TRUE(prefs.RB_Mod[0].Value());
    EXPECT_FALSE(prefs.RB_Mod[1].Value());
    EXPECT_EQ(prefs.RB_Type[0].Value(), type0);
    EXPECT_EQ(prefs.RB_Type[1].Value(), type1);
    EXPECT_TRUE(prefs.RB_Sauv[1].Value()) << "another page's array keeps its choice";

    // The same check the other way round: a change in RB_Type must leave RB_Mod's choice alone.
    Click(prefs.RB_Type[1]);
    EXPECT_TRUE(prefs.RB_Type[1].Value());
    EXPECT_FALSE(prefs.RB_Type[0].Value());
    EXPECT_TRUE(prefs.RB_Mod[0].Value());
}

TEST_F(PrefsWindowTest, InFrenchTheCaptionsAreTranslatedButNotTheTitleNorTheSecondPageButton) {
    // The language has to be loaded before the window opens, because that is when the captions are
    // taken. They remain French after the unloading below.
    ASSERT_TRUE(fw::Localization::LoadLanguage(
        fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources/lang"), "fr"));
    F_Pref& prefs = OpenPrefs();
    fw::Localization::Unload();
    EXPECT_EQ(prefs.Title(), "Préférences");
    EXPECT_EQ(prefs.GenButton->Caption(), "Général");
    EXPECT_EQ(prefs.SyncButton->Caption(), "Synchronisation");
    EXPECT_EQ(prefs.StaticText5.Text(), "À l'ouverture :");
    EXPECT_EQ(prefs.StaticText1.Text(), "Type de synchronisation :");
    EXPECT_EQ(prefs.CheckBox1.Caption(), "Afficher une notification à la fin");
}

TEST_F(PrefsWindowTest, InFrenchTheMenuBarReadsAsInEveryOtherWindow) {
    // A named local lasts to the end of the test, so it still exists when the menus are opened in
    // the loop.
    testing_support::UserLanguage french("fr");
    ASSERT_TRUE(fw::Localization::LoadLanguage(
        fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources/lang"), "fr"));
    // Has to run while the language is loaded, that is, before Unload.
    app->TranslateMenus();
    F_Pref& prefs = OpenPrefs();
    F_BugReport& report = F_BugReport::Instance();
    report.Show();
    fw::Localization::Unload();
    const std::vector<std::string> titles = {"Fichier", "Édition", "Options", "Fenêtre", "Help"};
    // The casts give the braced list a single element type; with pointers to different classes it
    // could not be deduced.
    for (fw::Window* window :
         {front, static_cast<fw::Window*>(&prefs), static_cast<fw::Window*>(&report)}) {
        // The Window menu takes the system's title at its first update.
        fw::Simulate::OpenMenu(*window, "WindowMenu");
        EXPECT_EQ(fw::Simulate::MenuTitles(*window), titles) << window->Title();
    }
}

// No language is loaded, so these are the built-in texts. The second page's controls are read
// without showing that page, since their captions are set as soon as the window opens.
TEST_F(PrefsWindowTest, TheEnglishCaptionsOfBothPages) {
    F_Pref& prefs = OpenPrefs();
    EXPECT_EQ(prefs.CheckBox2.Caption(), "Check for updates");
    EXPECT_EQ(prefs.CheckBox3.Caption(), "Open the favorites window");
    EXPECT_EQ(prefs.RB_Sauv[0].Caption(), "Open the following Favorites :");
    EXPECT_EQ(prefs.RB_Sauv[1].Caption(), "Do not open any save");
    EXPECT_EQ(prefs.StaticText7.Text(), "Notifications :");
    EXPECT_EQ(prefs.CheckBox1.Caption(), "Show a notification at the end");
    EXPECT_EQ(prefs.RB_Type[0].Caption(), "Sync folders each other");
    EXPECT_EQ(prefs.RB_Type[1].Caption(), "Copy from the source to the target");
    EXPECT_EQ(prefs.FileDeleteBox.Caption(), "Delete files from target when missing on source");
    EXPECT_EQ(prefs.StaticText3.Text(), "If the file exists :");
    EXPECT_EQ(prefs.RB_Mod[0].Caption(), "Copy the most recent");
    EXPECT_EQ(prefs.RB_Mod[1].Caption(), "Copy the source's one");
}

} // namespace
