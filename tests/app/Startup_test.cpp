/*
 * Runs the application's start-up, Event_Open, inside a sandbox and checks the windows, folders,
 * settings and log file it leaves. A test that needs stored settings writes the file before
 * Event_Open, which reads it during the call. The windows are then looked up by type, as start-up
 * hands none of them back.
 */
#include "tests/app/AppFixture.h"

#include "framework/Window.h"
#include "windows/about/F_NewVersion.h"
#include "windows/main/F_Princ.h"

#include <filesystem>

namespace {

// Gives the first open window of type W or a class derived from it, or null when there is none.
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
    ASSERT_TRUE(app->MyResourcesFolder);
    // Only the path is compared: a program at /x/bin/app would give /x/Resources, whether or not
    // that folder exists.
    EXPECT_EQ(app->MyResourcesFolder->Path(),
              executable->Parent()->Parent()->Path() + "/Resources");
}

TEST_F(StartupTest, StoredSettingsAreSeenByTheMainWindowsFirstOpening) {
    // The fields are divided by carriage returns: the fifth, True, asks for the update check, and
    // the seventh and eighth place the window at top 120, left 240.
    sandbox.Write("home/.config/Quillonbarrow",
                  "0\r0\rFalse\r\rTrue\rFalse\r120\r240\r0\r0\rFalse\r");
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

} // namespace
