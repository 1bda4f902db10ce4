/*
 * Runs the application's start-up in a sandbox and checks what it opens, reads, creates and
 * removes. What start-up reads, such as the settings or the favourites, has to be written before
 * Event_Open. Windows are found afterwards by type with OpenWindowOf, and work that start-up
 * leaves to the event loop is seen only after OpenAndLetTheLoopRun.
 */
#include "tests/app/AppFixture.h"

#include "core/ScheduledAgents.h"
#include "framework/Application.h"
#include "framework/Window.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/SettingsLines.h"
#include "windows/about/F_NewVersion.h"
#include "windows/main/F_Princ.h"

#include <filesystem>
#include <string>

namespace {

// Gives the first window in the framework's list that is a W, or null when there is none.
// Visibility makes no difference, so the window of a silent check is found too.
template <class W> W* OpenWindowOf() {
    for (int i = 0; i < fw::WindowCount(); ++i)
        if (W* window = dynamic_cast<W*>(fw::WindowAt(i)))
            return window;
    return nullptr;
}

class StartupTest : public AppFixture {
protected:
    void TearDown() override {
        fw::DestroyAllWindows();
        CoreFixture::TearDown();
    }
};

TEST_F(StartupTest, FirstLaunchShowsTheMainWindowWithoutAnUpdateCheck) {
    app->Event_Open();
    EXPECT_TRUE(StandartMethods::NotOnLoad);
    EXPECT_EQ(OpenWindowOf<F_NewVersion>(), nullptr) << "the default text's check is off in memory";
    F_Princ* main = OpenWindowOf<F_Princ>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(main->Title(), fw::Application::ExecutableFile()->DisplayName());
    EXPECT_TRUE(std::filesystem::exists(sandbox.Config() + "/Quillonbarrow"));
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.Data() + "/Quillonbarrow"));
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.State() + "/Quillonbarrow"));
    ASSERT_TRUE(StandartMethods::LogFile);
    EXPECT_EQ(StandartMethods::LogFile->Parent()->Path(), sandbox.State() + "/Quillonbarrow");
}

TEST_F(StartupTest, TheResourcesFolderIsBesideTheProgramsFolderEvenWhenMissing) {
    app->Event_Open();
    fw::FolderItemPtr executable = fw::Application::ExecutableFile();
    // The path lies two levels up from the executable: for /a/bin/prog it is /a/Resources.
    ASSERT_TRUE(app->MyResourcesFolder);
    EXPECT_EQ(app->MyResourcesFolder->Path(),
              executable->Parent()->Parent()->Path() + "/Resources");
}

TEST_F(StartupTest, StoredSettingsAreSeenByTheMainWindowsFirstOpening) {
    sandbox.Write("home/.config/Quillonbarrow",
                  testing_support::SettingsLines{
                      {"VerifMAJ", "True"}, {"MainWinTop", "120"}, {"MainWinLeft", "240"}}
                      .Text());
    app->Event_Open();
    F_Princ* main = OpenWindowOf<F_Princ>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Top(), 120);
    EXPECT_EQ(main->Left(), 240);
    F_NewVersion* update = OpenWindowOf<F_NewVersion>();
    ASSERT_NE(update, nullptr) << "the stored setting asks for a check";
    EXPECT_FALSE(update->Visible()) << "a silent check shows nothing by itself";
    EXPECT_FALSE(update->TalkAboutMAJ);
}

// The start-up's check of the scheduled runs runs from the event loop once the main window is up.
void OpenAndLetTheLoopRun(App& app) {
    app.Event_Open();
    // The condition is never met, so the loop runs for the full 300 ms and the deferred check gets
    // its turn before the wait for systemd.
    fw::ProcessEventsUntil([] { return false; }, 300);
    ScheduledAgents::WaitForSystemd();
}

TEST_F(StartupTest, AFavouritesFileThatCannotBeReadLeavesTheUnitsAsTheyAre) {
    struct Case {
        const char* favourites;
        bool unitsKept;
    };
    // A readable but empty list means that nothing is scheduled, so the left-over units go and
    // systemctl is called. A file that cannot be read says nothing about schedules, so the units
    // stay and no call is made.
    const Case cases[] = {
        {"<Quillonbarrow-Favoris version=\"1.0.0\"/>", false},
        {"not a favourites file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.favourites);
        const std::string timer =
            sandbox.Write("home/.config/systemd/user/com.quillonbarrow.Music.timer", "[Timer]\n");
        const std::string script =
            sandbox.Write("home/.local/share/Quillonbarrow/ShScripts/Music.sh", "#!/bin/sh\n");
        sandbox.Write("home/.local/share/Quillonbarrow/Saves.xml", c.favourites);
        const std::string calls = sandbox.Root() + "/systemctl.log";
        // A log left by the round before would count as a call in this one.
        std::filesystem::remove(calls);
        // Has to be in place before start-up. It adds each call's arguments to the log as a line,
        // so the log exists only if systemctl was called.
        const testing_support::FakeProgram systemctl(sandbox, "systemctl",
                                                     "printf '%s\\n' \"$*\" >> '" + calls + "'\n");
        OpenAndLetTheLoopRun(*app);
        EXPECT_EQ(std::filesystem::exists(timer), c.unitsKept);
        EXPECT_EQ(std::filesystem::exists(script), c.unitsKept);
        EXPECT_EQ(std::filesystem::exists(calls), !c.unitsKept);
        fw::DestroyAllWindows();
    }
}

TEST_F(StartupTest, WithNothingScheduledAndNoUnitsTheStartMakesNoFolderForThem) {
    OpenAndLetTheLoopRun(*app);
    EXPECT_FALSE(std::filesystem::exists(sandbox.Config() + "/systemd"));
    EXPECT_FALSE(std::filesystem::exists(sandbox.Data() + "/Quillonbarrow/ShScripts"));
}

} // namespace
