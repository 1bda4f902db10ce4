#pragma once

#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/SpecialFolder.h"
#include "framework/Text.h"
#include "framework/Thread.h"
#include "framework/Window.h"
#include "tests/support/FakeProgram.h"
#include "tests/windows/main/MainWindowTesting.h"
#include "windows/favourites/F_Saves.h"
#include "core/ScheduledAgents.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// What the favourites panel's tests share: the main window's sandbox and desktop hooks, fades
// that end at once, favourites put straight into the lists, the stored files read back, and a
// systemctl that only notes what it is asked (no user manager runs here, and none may be
// touched).
namespace saves_testing {

// Closing a panel fades it out; here the fade is over at once.
class InstantEffects : public fw::WindowEffects {
public:
    void FadeOut(fw::Window& window, double seconds) override {
        (void)seconds;
        window.Hide();
    }
    void AnimateBounds(fw::Window& window, int left, int top, int width, int height,
                       double seconds) override {
        (void)seconds;
        window.SetBounds(left, top, width, height);
    }
};

class SavesTest : public main_window_testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        fw::SetEffectsForTesting(std::make_unique<InstantEffects>());
        StandartMethods::NotOnLoad = true;
        // Made by the loading of the favourites at start-up.
        fw::SpecialFolder::CreateFolderPath(App::ProgramFolder());
        systemctlLog = sandbox.Root() + "/systemctl.log";
        systemctl = std::make_unique<testing_support::FakeProgram>(
            sandbox, "systemctl", "printf '%s\\n' \"$*\" >> '" + systemctlLog + "'\n");
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        fw::SetEffectsForTesting(nullptr);
        systemctl.reset();
    }

    // The panel, opened through its accessor as the program opens it.
    F_Saves& OpenPanel() { return F_Saves::Instance(); }

    // The favourites file as stored, "" when there is none.
    std::string FavouritesFile() {
        const std::string path = App::ProgramFolder()->Child("Saves.xml")->Path();
        return fw::FolderItem::FromPath(path)->Exists() ? sandbox.Read(path) : std::string();
    }
    void RemoveFavouritesFile() {
        fw::FolderItemPtr file = App::ProgramFolder()->Child("Saves.xml");
        if (file->Exists())
            file->Delete();
    }

    // The systemctl command lines asked for so far, "--user" first.
    std::vector<std::string> SystemctlCalls() {
        std::vector<std::string> calls;
        if (!fw::FolderItem::FromPath(systemctlLog)->Exists())
            return calls;
        const std::string log = sandbox.Read(systemctlLog);
        for (int i = 1; i < fw::CountFields(log, "\n"); ++i)
            calls.push_back(fw::NthField(log, "\n", i));
        return calls;
    }

    // Runs the event loop until the panel's rebuild of the scheduled runs has run and systemd
    // has been told of it.
    static void FinishRebuild(F_Saves& panel) {
        fw::ProcessEventsUntil([&] { return !panel.RebuildAsked(); }, 5000);
        ASSERT_FALSE(panel.RebuildAsked());
        ScheduledAgents::WaitForSystemd();
    }

    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // The names of the units folder's entries, in name order.
    static std::vector<std::string> UnitFiles() {
        std::vector<std::string> names;
        const fw::FolderItemPtr folder = fw::SpecialFolder::LaunchAgents();
        for (int i = 1; i <= folder->Count(); ++i)
            names.push_back(folder->Item(i)->Name());
        return names;
    }

    // A click on the middle of a list row, as the user selects it.
    static void ClickRow(F_Saves& panel, int row) {
        fw::Simulate::Click(panel.ListBox1, 100, row * panel.ListBox1.RowHeight + 13);
    }

    std::string systemctlLog;
    std::unique_ptr<testing_support::FakeProgram> systemctl;
};

} // namespace saves_testing
