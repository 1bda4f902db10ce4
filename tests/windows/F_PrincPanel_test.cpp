/*
 * Tests what the main window asks of the favourites panel at start-up, on activation, from the
 * File menu and when a side of the pair changes. The fixture installs an accessor that hands the
 * window a RecordingPanel, whose list of calls the tests compare by content and order. The
 * window's SavesOpen flag decides whether the panel is kept informed, and the recorder's Show sets
 * it. Settings and the start-up favourite must be set before OpenWindow.
 */
#include "tests/windows/MainWindowTesting.h"

#include "core/App.h"
#include "core/StandartMethods.h"
#include "windows/main/FavouritesPanel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using main_window_testing::MainWindowTest;

// Stands in for the favourites panel: records what the main window asks of it and, like the
// panel, reports itself open to the main window when it is shown.
class RecordingPanel : public FavouritesPanel {
public:
    void Show() override {
        // The text depends on whether a source is set at the moment of the call, which lets a test
        // see if Show came before the favourite was loaded.
        calls.push_back(StandartMethods::File1 ? "Show with a pair" : "Show");
        F_Princ::Instance().SavesOpen = true;
    }
    void Hide() override { calls.push_back("Hide"); }
    void CheckAddBEnabling() override { calls.push_back("CheckAddBEnabling"); }
    void AddFav() override { calls.push_back("AddFav"); }

    std::vector<std::string> calls;
};

// The accessor is a plain function without captured state, so it reaches the current test's panel
// through this pointer.
RecordingPanel* recording = nullptr;

FavouritesPanel& RecordingAccessor() {
    return *recording;
}

class MainWindowPanelTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        recording = &panel;
        SetFavouritesPanelAccessor(&RecordingAccessor);
    }
    void TearDown() override {
        // The base is torn down while the accessor still works, so a call to the panel during that
        // step finds a live object.
        MainWindowTest::TearDown();
        SetFavouritesPanelAccessor(nullptr);
        recording = nullptr;
    }

    // The rows "Save favorite" and "Saves" at the top of the File menu.
    std::vector<bool> FavouriteRowsEnabled(F_Princ& window) {
        std::vector<bool> states;
        // Separators are not counted, and rows after the first two are ignored.
        for (const fw::Simulate::MenuRow& row : fw::Simulate::OpenMenu(window, "FileMenu"))
            if (!row.Separator && states.size() < 2)
                states.push_back(row.Enabled);
        return states;
    }

    void StartUpFavourite(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
        // The three lists are parallel: entries at the same index form one favourite, so all must
        // grow together.
        app->SaveNames.push_back("Photos");
        app->SaveSource.push_back(StandartMethods::Code(source->GetSaveInfo()));
        app->SaveTarget.push_back(StandartMethods::Code(target->GetSaveInfo()));
        StandartMethods::OpenSauv = "Photos";
    }

    RecordingPanel panel;
};

TEST_F(MainWindowPanelTest, ThePanelOpensAtStartBeforeTheStartUpFavouriteWhenTheSettingsAsk) {
    StartUpFavourite(Folder("Photos"), Folder("Backup"));
    StandartMethods::OpenSaveWinOnStartup = true;
    F_Princ& window = OpenWindow();
    ASSERT_FALSE(panel.calls.empty());
    EXPECT_EQ(panel.calls.front(), "Show") << "shown before the pair was loaded";
    EXPECT_TRUE(window.SavesOpen);
    // Searched for anywhere in the list, since only the first call's position matters here.
    EXPECT_NE(std::find(panel.calls.begin(), panel.calls.end(), "CheckAddBEnabling"),
              panel.calls.end())
        << "loading the favourite updates the panel's Add button";
}

TEST_F(MainWindowPanelTest, ThePanelStaysClosedAtStartUnlessTheSettingsAsk) {
    StartUpFavourite(Folder("Photos"), Folder("Backup"));
    StandartMethods::OpenSaveWinOnStartup = false;
    F_Princ& window = OpenWindow();
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_FALSE(window.SavesOpen);
}

TEST_F(MainWindowPanelTest, ThePanelFollowsTheMainWindowsActivationOnlyWhileItIsOpen) {
    F_Princ& window = OpenWindow();
    // Waits for the window to become active first, so that the deactivation below is a real
    // change.
    fw::ProcessEventsUntil([&] { return window.ActivatedWin; }, 5000);
    fw::Simulate::ApplicationActive(false);
    fw::Simulate::ApplicationActive(true);
    EXPECT_TRUE(panel.calls.empty()) << "a closed panel is left alone";

    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FileSaves"));
    // Drops the Show made by the menu choice, leaving only what the activation changes cause.
    panel.calls.clear();
    fw::Simulate::ApplicationActive(false);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"Hide"}));
    panel.calls.clear();
    fw::Simulate::ApplicationActive(true);
    // Coming back hides the panel before showing it again, so both calls are expected in this
    // order.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"Hide", "Show"}));
}

TEST_F(MainWindowPanelTest, TheMenuShowsThePanelAndAddsThePairToIt) {
    F_Princ& window = OpenWindow();
    EXPECT_EQ(FavouriteRowsEnabled(window), (std::vector<bool>{true, true}));
    window.PagePanel1.SetValue(1);
    // Unlike loading by name, these rows stay enabled while a run is under way.
    EXPECT_EQ(FavouriteRowsEnabled(window), (std::vector<bool>{true, true})) << "during a run";
    window.PagePanel1.SetValue(0);
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FileSaves"));
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"Show"}));
    panel.calls.clear();
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "SaveFavItem"));
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"AddFav"}));
}

TEST_F(MainWindowPanelTest, AChangedSideUpdatesTheAddButtonOnlyWhileThePanelIsOpen) {
    F_Princ& window = OpenWindow();
    StandartMethods::File1 = Folder("Photos");
    window.OpenFile1(false);
    EXPECT_TRUE(panel.calls.empty());

    // Set directly instead of through Show, so the list stays empty until OpenFile2 is called.
    window.SavesOpen = true;
    StandartMethods::File2 = Folder("Backup");
    window.OpenFile2(false);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"CheckAddBEnabling"}));
}

TEST_F(MainWindowPanelTest, WithoutAPanelItsMenuRowsAreDisabled) {
    // Undoes the accessor from SetUp before the window opens; even with the start-up setting on,
    // nothing is opened and the recorder stays untouched.
    SetFavouritesPanelAccessor(nullptr);
    StandartMethods::OpenSaveWinOnStartup = true;
    F_Princ& window = OpenWindow();
    EXPECT_FALSE(window.SavesOpen);
    EXPECT_EQ(FavouriteRowsEnabled(window), (std::vector<bool>{false, false}));
    EXPECT_TRUE(panel.calls.empty());
}

} // namespace
