/*
 * Checks how the main window and the favourites panel act on each other: opening at start-up,
 * hiding with the application, the menu commands and the Add button's updates. The fixture adds a
 * program app to SavesTest, whose SaveNames can be compared with the panel's list. Start-up
 * settings are set before OpenWindow, as they take effect while the window opens. The panel is
 * looked up with IfOpen, which gives null when there is none, because OpenPanel would make the
 * very panel whose opening is being tested.
 */
#include "tests/windows/favourites/SavesTesting.h"

#include "tests/app/AppFixture.h"

#include <string>
#include <vector>

namespace {

using saves_testing::SavesTest;

class MainWindowPanelTest : public WithProgramApp<SavesTest> {
protected:
    // Has to run before OpenWindow: it adds a favourite and names it in OpenSauv as the one to
    // load at start-up.
    void StartUpFavourite() {
        AddFavourite("Photos", Folder("Photos"), Folder("Backup"));
        StandartMethods::OpenSauv = "Photos";
    }
};

TEST_F(MainWindowPanelTest, ThePanelOpensWithTheMainWindowWhenTheSettingsAsk) {
    StartUpFavourite();
    StandartMethods::OpenSaveWinOnStartup = true;
    F_Princ& window = OpenWindow();
    F_Saves* panel = F_Saves::IfOpen();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(window.SavesOpen);
    EXPECT_EQ(panel->ListBox1.Content, (std::vector<std::string>{"Photos"}));
    EXPECT_TRUE(panel->AddButton.Enabled())
        << "the start-up favourite, loaded after the panel opened, enabled its Add button";
}

TEST_F(MainWindowPanelTest, ThePanelStaysClosedAtStartUnlessTheSettingsAsk) {
    // The start-up favourite is set here too, which shows that loading one does not open the panel
    // by itself.
    StartUpFavourite();
    StandartMethods::OpenSaveWinOnStartup = false;
    F_Princ& window = OpenWindow();
    EXPECT_EQ(F_Saves::IfOpen(), nullptr);
    EXPECT_FALSE(window.SavesOpen);
}

TEST_F(MainWindowPanelTest, ThePanelHidesWhileTheMainWindowIsInactive) {
    F_Princ& window = OpenWindow();
    // Waits until the window has noted its activation, so the simulated changes below start from
    // an active window.
    fw::ProcessEventsUntil([&] { return window.ActivatedWin; }, 5000);
    fw::Simulate::ApplicationActive(false);
    fw::Simulate::ApplicationActive(true);
    EXPECT_EQ(F_Saves::IfOpen(), nullptr) << "activation makes no panel";

    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FileSaves"));
    F_Saves* panel = F_Saves::IfOpen();
    ASSERT_TRUE(panel);
    const int left = panel->Left();
    fw::Simulate::ApplicationActive(false);
    EXPECT_FALSE(panel->Visible());
    fw::Simulate::ApplicationActive(true);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Left(), left) << "shown again where it was";
    EXPECT_EQ(F_Saves::IfOpen(), panel) << "the same panel, not a new one";
}

TEST_F(MainWindowPanelTest, SavingTheFavouriteFromTheMenuOpensThePanelAndAddsThePair) {
    F_Princ& window = OpenWindow();
    StandartMethods::File1 = Folder("Photos");
    // Setting the static changes nothing on screen; this call brings the source side up to date
    // with it.
    window.OpenFile1(false);
    StandartMethods::File2 = Folder("Backup");
    window.OpenFile2(false);
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "SaveFavItem"));
    F_Saves* panel = F_Saves::IfOpen();
    ASSERT_TRUE(panel);
    // The favourite is named after its two folders, source first: "Photos" and "Backup" give
    // "Photos to Backup".
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Photos to Backup"}));
    EXPECT_EQ(panel->ListBox1.Content, app->SaveNames);
    EXPECT_NE(FavouritesFile().find("nom=\"Photos to Backup\""), std::string::npos);
}

TEST_F(MainWindowPanelTest, AChangedSideUpdatesTheAddButtonWhileThePanelIsOpen) {
    F_Princ& window = OpenWindow();
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FileSaves"));
    F_Saves& panel = *F_Saves::IfOpen();
    EXPECT_FALSE(panel.AddButton.Enabled());
    StandartMethods::File1 = Folder("Photos");
    // CheckAddBEnabling is not called in this test: OpenFile1 and OpenFile2 have to bring the open
    // panel's button up to date themselves.
    window.OpenFile1(false);
    EXPECT_FALSE(panel.AddButton.Enabled());
    StandartMethods::File2 = Folder("Backup");
    window.OpenFile2(false);
    EXPECT_TRUE(panel.AddButton.Enabled());
}

} // namespace
