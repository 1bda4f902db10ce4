/*
 * Tests the menu commands that belong to the application rather than to a window. SetUp gives the
 * application a menu bar of the test's own and installs the handlers; a test then opens plain
 * titled windows, chooses an item or presses its shortcut, and looks at the windows, message boxes
 * and addresses that result. Items are named by their identifiers, not their captions, so the
 * tests hold in both languages.
 */
#include "tests/app/AppFixture.h"

#include "app/AppMenuCommands.h"
#include "app/MenuBar1.h"
#include "framework/InputSimulation.h"
#include "framework/Localization.h"
#include "framework/Window.h"
#include "windows/about/F_NewVersion.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class TitledWindow : public fw::Window {
public:
    explicit TitledWindow(const std::string& title) { SetTitle(title); }
};

// The application with its bar and its handlers, as start-up leaves them; message boxes and
// addresses that the desktop would open are recorded.
class AppMenuCommandsTest : public AppFixture {
protected:
    // The handlers go on the application object, so they are added after the base SetUp. The bar
    // set here replaces the shared MenuBar1 that NewApp gave it.
    void SetUp() override {
        CoreFixture::SetUp();
        fw::Simulate::ApplicationActive(true);
        app->SetMenuBar(&bar);
        AppMenuCommands::AddMenuHandlers(QuillonbarrowApp::Instance());
        fw::SetMsgBoxHook([this](const std::string& text) { messages.push_back(text); });
        fw::SetShowURLHook([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    // The windows hold a pointer to bar, a member of this test, so they are destroyed here while
    // it still exists. The language is unloaded so that later tests start in English.
    void TearDown() override {
        fw::SetMsgBoxHook(nullptr);
        fw::SetShowURLHook(nullptr);
        fw::DestroyAllWindows();
        fw::Localization::Unload();
        CoreFixture::TearDown();
    }

    // AdoptWindow takes over the window, so the reference is good only until the window is
    // destroyed. With shown false the window is in the window list but not visible.
    fw::Window& OpenWindow(const std::string& title, bool shown = true) {
        fw::Window* window = fw::AdoptWindow(std::make_unique<TitledWindow>(title));
        window->SetBounds(100, 100, 300, 200);
        window->SetMenuBar(&bar);
        if (shown)
            window->Show();
        return *window;
    }

    static std::string ApplicationName() {
        return fw::Application::ExecutableFile()->DisplayName();
    }

    MenuBar1 bar;
    std::vector<std::string> messages;
    std::vector<std::string> urls;
};

TEST_F(AppMenuCommandsTest, TheApplicationEnablesItsSixItemsWhateverWindowIsInFront) {
    // Null stands for no window in front. The list is built before the loop starts, so the window
    // is already open during the null pass; what changes is the argument to UpdateMenus.
    for (fw::Window* front : {static_cast<fw::Window*>(nullptr), &OpenWindow("Main")}) {
        bar.UpdateMenus(front);
        for (const char* name : {"AppleAbout", "AppleVrifierlesmisesjour", "AppleSignalerunbug",
                                 "FileClose", "HelpShowHelp", "FileShowLog", "ApplePrfrences"})
            EXPECT_TRUE(bar.Find(name)->Enabled) << name;
        for (const char* name : {"FichierSyncIt", "FichierInverserlasourceetlacible",
                                 "FichierDfinirlasource", "FichierDfinirlacible"})
            EXPECT_FALSE(bar.Find(name)->Enabled) << name << ": the main window's to enable";
    }
}

TEST_F(AppMenuCommandsTest, HelpSaysThatNoHelpIsAvailableForTheApplication) {
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem("HelpShowHelp"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No help is available for " + ApplicationName() + ".");

    // The language is switched after the handlers were installed, so the message has to be looked
    // up when the item is chosen.
    ASSERT_TRUE(fw::Localization::LoadLanguage(app->MyResourcesFolder->Child("lang"), "fr"));
    fw::Window& window = OpenWindow("Main");
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(window, "HelpShowHelp"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Aucune aide n'est disponible pour " + ApplicationName() + ".");
}

TEST_F(AppMenuCommandsTest, CloseClosesTheFrontWindowOnly) {
    fw::Window& back = OpenWindow("Back");
    fw::Window& front = OpenWindow("Front");
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(front, "FileClose"));
    EXPECT_TRUE(front.IsClosed());
    EXPECT_FALSE(back.IsClosed());
}

// The hidden window is frontmost in the list, so closing whatever stands first would hit the wrong
// one. The command must pass over it to the first visible window.
TEST_F(AppMenuCommandsTest, CloseLeavesAWindowThatIsNotShown) {
    fw::Window& shown = OpenWindow("Shown");
    fw::Window& hidden = OpenWindow("Hidden", false);
    ASSERT_EQ(fw::WindowAt(0), &hidden) << "a new window comes in at the front";
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem("FileClose"));
    EXPECT_TRUE(shown.IsClosed());
    EXPECT_FALSE(hidden.IsClosed());
}

// The item counts as chosen even with nothing to close.
TEST_F(AppMenuCommandsTest, CloseWithNoWindowOpenDoesNothing) {
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem("FileClose"));
    EXPECT_EQ(fw::WindowCount(), 0);
}

TEST_F(AppMenuCommandsTest, TheCloseShortcutClosesTheWindowItIsPressedIn) {
    fw::Window& window = OpenWindow("Main");
    fw::Simulate::PressShortcut(window, "Cmd+W");
    EXPECT_TRUE(window.IsClosed());
}

TEST_F(AppMenuCommandsTest, ShowLogOpensTheDayLogFolderAndMakesItAgainWhenItWasRemoved) {
    const std::string folder = sandbox.State() + "/Quillonbarrow";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem("FileShowLog"));
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "file://" + folder);

    // Removes the parent folder too, so the command must create the whole path again before it
    // opens it.
    std::filesystem::remove_all(sandbox.State());
    fw::Window& window = OpenWindow("Main");
    fw::Simulate::PressShortcut(window, "Cmd+L");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1], "file://" + folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(AppMenuCommandsTest, CheckUpdatesAsksTheOneUpdateWindowToTellEveryOutcome) {
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem("AppleVrifierlesmisesjour"));
    F_NewVersion& update = F_NewVersion::Instance();
    EXPECT_TRUE(update.TalkAboutMAJ);
    EXPECT_FALSE(update.Visible()) << "it shows only for a newer version";
    // Reset by hand so that the second choice has to set it again; otherwise the last check would
    // pass on the value left by the first. The address comparison shows that no second window was
    // made.
    update.TalkAboutMAJ = false;
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem("AppleVrifierlesmisesjour"));
    EXPECT_EQ(&F_NewVersion::Instance(), &update);
    EXPECT_TRUE(update.TalkAboutMAJ);
}

} // namespace
