/*
 * Drives a menu bar through simulated clicks and shortcuts, with windows and an application that
 * write their events to one shared log. Opening a menu, choosing an item or pressing a shortcut
 * first updates the menus, which settles what is enabled; an enabled item then goes to its
 * handlers. The order of the log lines is therefore the main evidence in these tests. Others check
 * how the bar is shown, where it leaves the content, and what happens when it is taken away or
 * destroyed.
 */
#include "framework/AppleMenuItem.h"
#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/EditField.h"
#include "framework/InputSimulation.h"
#include "framework/MenuBar.h"
#include "framework/PrefsMenuItem.h"
#include "framework/QuitMenuItem.h"
#include "framework/Window.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// An item that notes each menu update it sees.
class NotingItem : public fw::MenuItem {
public:
    NotingItem(std::string text, std::string name, Log& log)
        : fw::MenuItem(std::move(text), std::move(name)), log_(log) {}
    void Event_EnableMenu() override { log_.push_back("item " + Name); }

private:
    Log& log_;
};

// Stands for the program in the tests: its handler logs its turn in a menu update and enables the
// items named in enable. It looks for a bar first, since an application may have none.
class TestApplication : public fw::Application {
public:
    explicit TestApplication(Log& log) : log_(log) {}
    std::vector<std::string> enable;
    void Event_EnableMenuItems() override {
        log_.push_back("application");
        for (const std::string& name : enable)
            if (fw::MenuItem* item = MenuBar() ? MenuBar()->Find(name) : nullptr)
                item->Enabled = true;
    }

private:
    Log& log_;
};

// Logs its turn in a menu update and records mouse presses, so a test can see what reached it. The
// fixed bounds give the layout tests known numbers: top 140, height 160.
class TestWindow : public fw::Window {
public:
    TestWindow(std::string name, Log& log, Frame frame = Frame::Document)
        : fw::Window(frame), name_(std::move(name)), log_(log) {
        SetBounds(120, 140, 240, 160);
        SetTitle(name_);
    }
    // Names of the items this window enables during an update. With names in it the window must
    // have a bar, because Event_EnableMenuItems looks them up there without a check.
    std::vector<std::string> enable;
    std::vector<std::string> presses;
    // Told as the window closes: the framework frees a window it owns once it has closed.
    std::function<void()> closing;

protected:
    void Event_Close() override {
        if (closing)
            closing();
    }
    void Event_EnableMenuItems() override {
        log_.push_back("window " + name_);
        for (const std::string& name : enable)
            if (fw::MenuItem* item = MenuBar()->Find(name))
                item->Enabled = true;
    }
    bool Event_MouseDown(int x, int y) override {
        presses.push_back(std::to_string(x) + "," + std::to_string(y));
        return true;
    }

private:
    std::string name_;
    Log& log_;
};

// File: Open (Cmd+O), a separator, Save (Cmd+S, enabled only by a handler); Edit: Copy, Select
// All; Help: About.
class MenuBarTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        app.SetMenuBar(&bar);
        // The File menu and two of its items log their updates; the separator and the other menus
        // are plain items. An update therefore adds exactly three "item" lines.
        auto& file = bar.Append(std::make_unique<NotingItem>("&File", "FileMenu", log));
        file.Append(std::make_unique<NotingItem>("&Open...", "FileOpen", log)).KeyboardShortcut =
            "Cmd+O";
        file.Append(std::make_unique<fw::MenuItem>("-"));
        fw::MenuItem& save = file.Append(std::make_unique<NotingItem>("Save", "FileSave", log));
        save.KeyboardShortcut = "Cmd+S";
        // Without AutoEnable an update leaves the item disabled unless a handler enables it, so
        // tests can switch Save on and off through an enable list.
        save.AutoEnable = false;
        auto& edit = bar.Append(std::make_unique<fw::MenuItem>("Edit", "EditMenu"));
        edit.Append(std::make_unique<fw::MenuItem>("Cut", "EditCut")).KeyboardShortcut = "Cmd+X";
        edit.Append(std::make_unique<fw::MenuItem>("Select All", "EditSelectAll"));
        bar.Append(std::make_unique<fw::MenuItem>("Help", "HelpMenu"))
            .Append(std::make_unique<fw::MenuItem>("Contents", "HelpContents"));
    }
    void TearDown() override {
        // The windows refer to the fixture's log and bar, so they must go before those members are
        // destroyed.
        fw::DestroyAllWindows();
        fw::Simulate::ApplicationActive(true);
    }

    // A shown window that the framework owns and that shows the bar.
    TestWindow& OpenWindow(const std::string& name,
                           fw::Window::Frame frame = fw::Window::Frame::Document) {
        auto* window = static_cast<TestWindow*>(
            fw::AdoptWindow(std::make_unique<TestWindow>(name, log, frame)));
        // The bar is set before the window shows, so it comes up with the bar already in place.
        window->SetMenuBar(&bar);
        window->Show();
        return *window;
    }

    // Binds a handler that notes its call and answers as given.
    std::function<bool()> Handler(const std::string& who, bool answer = false) {
        // The name and the answer are copied, but the log is reached through the fixture, so a
        // bound handler must not run after the fixture has gone.
        return [this, who, answer] {
            log.push_back(who);
            return answer;
        };
    }

    // Declared before the application, which keeps a reference to it, and so destroyed after it.
    Log log;
    TestApplication app{log};
    fw::MenuBar bar;
};

TEST_F(MenuBarTest, AnUpdateAppliesAutoEnableRaisesEachItemThenTheApplicationThenTheFrontWindow) {
    TestWindow& window = OpenWindow("main");
    // Both flags start opposite to what the update should leave, so the test fails if the update
    // does not touch them.
    bar.Find("FileOpen")->Enabled = false;
    bar.Find("FileSave")->Enabled = true;
    log.clear();
    bar.UpdateMenus(&window);
    EXPECT_EQ(log, (Log{"item FileMenu", "item FileOpen", "item FileSave", "application",
                        "window main"}));
    EXPECT_TRUE(bar.Find("FileOpen")->Enabled) << "AutoEnable enables it again";
    EXPECT_FALSE(bar.Find("FileSave")->Enabled) << "no handler enables it";

    window.enable = {"FileSave"};
    bar.UpdateMenus(&window);
    EXPECT_TRUE(bar.Find("FileSave")->Enabled);
    window.enable.clear();
    app.enable = {"FileSave"};
    // With no window given, the window's handler has no turn, and its list is empty anyway; only
    // the application's list can enable Save here.
    bar.UpdateMenus(nullptr);
    EXPECT_TRUE(bar.Find("FileSave")->Enabled) << "the application's handler may enable it too";
}

TEST_F(MenuBarTest, OpeningAMenuUpdatesTheMenusAndShowsTheItemsAsTheToolkitTakesThem) {
    TestWindow& window = OpenWindow("main");
    EXPECT_EQ(fw::Simulate::MenuTitles(window),
              (std::vector<std::string>{"&File", "Edit", "Help"}));
    log.clear();
    const std::vector<fw::Simulate::MenuRow> rows = fw::Simulate::OpenMenu(window, "FileMenu");
    // The log was cleared just before, so a first line from the File menu's item means that
    // opening the menu ran the update.
    EXPECT_EQ(log.front(), "item FileMenu") << "the menu is updated before it opens";
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Text, "&Open...") << "the access letter is the toolkit's";
    EXPECT_EQ(rows[0].Shortcut, "Ctrl+O");
    EXPECT_TRUE(rows[0].Enabled);
    EXPECT_TRUE(rows[1].Separator);
    EXPECT_EQ(rows[2].Text, "Save");
    EXPECT_FALSE(rows[2].Enabled);

    window.enable = {"FileSave"};
    // Opening the menu again runs another update, which now finds Save in the window's list.
    EXPECT_TRUE(fw::Simulate::OpenMenu(window, "FileMenu")[2].Enabled);
}

// The program writes shortcuts with Cmd and Option, and the menu shows them as Ctrl and Alt. In
// "Cmd++" the last plus is the key itself, not a separator, so it must come out as "Ctrl++". An
// empty shortcut shows nothing.
TEST_F(MenuBarTest, ShortcutsUseTheControlKeyForCmd) {
    const struct {
        const char* shortcut;
        const char* shown;
    } cases[] = {
        {"Cmd+S", "Ctrl+S"}, {"Cmd+Shift+?", "Ctrl+Shift+?"},
        {"Cmd+,", "Ctrl+,"}, {"Cmd+Option+M", "Ctrl+Alt+M"},
        {"Cmd++", "Ctrl++"}, {"", ""},
    };
    TestWindow& window = OpenWindow("main");
    for (const auto& c : cases) {
        bar.Find("FileOpen")->KeyboardShortcut = c.shortcut;
        EXPECT_EQ(fw::Simulate::OpenMenu(window, "FileMenu")[0].Shortcut, c.shown) << c.shortcut;
    }
}

TEST_F(MenuBarTest, AChoiceGoesToTheItemThenTheFrontWindowThenTheApplicationUntilOneHandlesIt) {
    TestWindow& window = OpenWindow("main");
    window.AddMenuHandler("FileOpen", Handler("window"));
    app.AddMenuHandler("FileOpen", Handler("application"));
    app.AddMenuHandler("HelpContents", Handler("application help"));

    log.clear();
    // The call reports true though both handlers answer false: the result does not depend on their
    // answers.
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(window, "FileOpen"));
    EXPECT_EQ(log.back(), "application");
    // The update adds its own lines first, so the test looks at the last two: the window is asked,
    // answers false, and the application follows.
    EXPECT_EQ(log[log.size() - 2], "window") << "the window's handler answered false";

    // An answer of true ends the search, so the application's handler, still bound, adds no line
    // after this one.
    window.AddMenuHandler("FileOpen", Handler("window handles", true));
    log.clear();
    fw::Simulate::ChooseMenuItem(window, "FileOpen");
    EXPECT_EQ(log.back(), "window handles");

    // Action comes before the handlers, and once it is set the window's handler is not reached,
    // even though it is still bound.
    bar.Find("FileOpen")->Action = [this] { log.push_back("own action"); };
    log.clear();
    fw::Simulate::ChooseMenuItem(window, "FileOpen");
    EXPECT_EQ(log.back(), "own action") << "the item's own Action handles the choice";

    log.clear();
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(window, "HelpContents"));
    EXPECT_EQ(log.back(), "application help") << "the window binds nothing for it";
}

TEST_F(MenuBarTest, ADisabledItemRunsNoHandler) {
    TestWindow& window = OpenWindow("main");
    window.AddMenuHandler("FileSave", Handler("save"));
    log.clear();
    EXPECT_FALSE(fw::Simulate::ChooseMenuItem(window, "FileSave"));
    // The log may hold lines from the update itself, so the handler's own lines are counted
    // instead of expecting an empty log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "save"), 0);

    // The window now enables Save, but the File menu no longer enables itself and no handler does
    // it. An item inside a disabled menu cannot be chosen, whatever its own state.
    bar.Find("FileMenu")->AutoEnable = false;
    window.enable = {"FileSave"};
    EXPECT_FALSE(fw::Simulate::ChooseMenuItem(window, "FileSave")) << "its menu is disabled";
    EXPECT_EQ(std::count(log.begin(), log.end(), "save"), 0);
}

TEST_F(MenuBarTest, AShortcutUpdatesTheMenusAndActsOnlyWhenItsItemIsEnabled) {
    TestWindow& window = OpenWindow("main");
    int saves = 0;
    // The comma expression counts the call and then answers false.
    window.AddMenuHandler("FileSave", [&saves] { return ++saves, false; });
    fw::Simulate::PressShortcut(window, "Cmd+S");
    EXPECT_EQ(saves, 0);
    // No menu opens in between: the shortcut itself runs the update.
    window.enable = {"FileSave"};
    fw::Simulate::PressShortcut(window, "Cmd+S");
    EXPECT_EQ(saves, 1);
    // The count stays at 1 because the press runs a new update, which disables Save again; the
    // state left by the previous press does not carry over.
    window.enable.clear();
    fw::Simulate::PressShortcut(window, "Cmd+S");
    EXPECT_EQ(saves, 1);
}

TEST_F(MenuBarTest, TheShortcutActsForTheWindowItIsPressedIn) {
    TestWindow& first = OpenWindow("first");
    TestWindow& second = OpenWindow("second");
    first.AddMenuHandler("FileOpen", Handler("first opens"));
    second.AddMenuHandler("FileOpen", Handler("second opens"));
    log.clear();
    fw::Simulate::PressShortcut(second, "Cmd+O");
    // The whole log is compared to show that one update ran and that the first window took no part
    // in it, though both windows show the same bar.
    EXPECT_EQ(log, (Log{"item FileMenu", "item FileOpen", "item FileSave", "application",
                        "window second", "second opens"}));
    log.clear();
    // The first window was not the last one opened, yet its own handler runs: the window that gets
    // the key decides.
    fw::Simulate::PressShortcut(first, "Cmd+O");
    EXPECT_EQ(log.back(), "first opens");
}

TEST_F(MenuBarTest, EveryWindowShowingTheBarFollowsItsTexts) {
    TestWindow& first = OpenWindow("first");
    TestWindow& second = OpenWindow("second");
    bar.Find("EditMenu")->Text = "Édition";
    // A changed text reaches the windows through Refresh, at once and in both of them. The
    // insertion below needs no such call but shows later.
    bar.Refresh();
    EXPECT_EQ(fw::Simulate::MenuTitles(first)[1], "Édition");
    EXPECT_EQ(fw::Simulate::MenuTitles(second)[1], "Édition");

    // A new menu shows once the event that added it has been handled.
    bar.Insert(2, std::make_unique<fw::MenuItem>("Options", "OptionsMenu"));
    // Waits for the fourth title, since the new menu is not shown straight away. Index 2 puts it
    // between the second menu and Help.
    fw::ProcessEventsUntil([&] { return fw::Simulate::MenuTitles(second).size() == 4; }, 5000);
    EXPECT_EQ(fw::Simulate::MenuTitles(second),
              (std::vector<std::string>{"&File", "Édition", "Options", "Help"}));
}

TEST_F(MenuBarTest, TheContentLiesBelowTheBarAndKeepsItsPlaceAndSize) {
    TestWindow& window = OpenWindow("main");
    // A local control, so it is destroyed before its window, which TearDown frees.
    fw::Canvas canvas(window, "Canvas1");
    canvas.SetBounds(10, 20, 50, 40);
    int x = -1, y = -1;
    canvas.MouseDown = [&](int atX, int atY) {
        x = atX;
        y = atY;
        return true;
    };
    // This local hides the fixture's bar; from here on the name means the bar's height.
    const int bar = window.ContentTop();
    EXPECT_GT(bar, 0);
    // The bar adds to the window instead of taking room from the content: height and top are still
    // the 160 and 140 given in TestWindow.
    EXPECT_EQ(window.Height(), 160);
    EXPECT_EQ(window.Top(), 140);

    fw::Simulate::Click(canvas, 5, 6);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // The point lies outside the canvas, which starts at 10,20, so the press goes to the window.
    // It is reported as 100,3, counted from the content's corner and not from the bar's.
    fw::Simulate::WindowMouseDown(window, 100, 3);
    fw::Simulate::WindowMouseUp(window, 100, 3);
    EXPECT_EQ(window.presses, (std::vector<std::string>{"100,3"}))
        << "body presses are the content's";

    // Taking the bar away moves the content's top to 0 but keeps its height, and clicks still
    // reach the canvas at the same coordinates.
    window.SetMenuBar(nullptr);
    EXPECT_EQ(window.ContentTop(), 0);
    EXPECT_EQ(window.Height(), 160);
    EXPECT_TRUE(fw::Simulate::MenuTitles(window).empty());
    fw::Simulate::Click(canvas, 7, 8);
    EXPECT_EQ(y, 8);
}

// A place given for the content that would put the bar above the screens' top keeps the bar on
// them: when it is stored, and when code placed the window before it came up.
TEST_F(MenuBarTest, APlaceAtTheScreensTopKeepsTheBarOnThem) {
    const int screenTop = fw::Screen(0).AvailableTop;
    // Not made with OpenWindow, because that shows the window, and the first placements must be
    // tested while it is hidden.
    auto* window =
        static_cast<TestWindow*>(fw::AdoptWindow(std::make_unique<TestWindow>("main", log)));
    window->SetMenuBar(&bar);
    const int bar = window->ContentTop();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(window->OuterMargins().Top, bar) << "no window manager frames it here";
    // Asking for the screen's very top would put the bar above it, so the content is moved down by
    // the bar's height while the left edge stays at 30.
    window->SetStoredPosition(30, screenTop);
    EXPECT_EQ(window->Top(), screenTop + bar);
    EXPECT_EQ(window->Left(), 30);
    window->SetPosition(40, screenTop + 5);
    EXPECT_EQ(window->Top(), screenTop + 5) << "code may place a window that does not show";
    window->Show();
    // Showing the window corrects the place accepted above: the top goes from screenTop + 5 to
    // screenTop + bar, and the left stays at 40.
    EXPECT_EQ(window->Top(), screenTop + bar);
    EXPECT_EQ(window->Left(), 40);
    // 120 leaves room for the bar above the content, so hiding and showing again must not move the
    // window.
    window->SetPosition(40, screenTop + 120);
    window->Hide();
    window->Show();
    EXPECT_EQ(window->Top(), screenTop + 120) << "a place that shows the bar is kept";
}

TEST_F(MenuBarTest, AFloatingPanelShowsNoBarButTakesItsShortcuts) {
    TestWindow& panel = OpenWindow("panel", fw::Window::Frame::Floating);
    // The bar was set on the panel as on other windows, but it takes up no height there and has no
    // titles; its shortcuts still lead to the panel's handlers.
    EXPECT_EQ(panel.ContentTop(), 0);
    EXPECT_TRUE(fw::Simulate::MenuTitles(panel).empty());
    panel.AddMenuHandler("FileOpen", Handler("panel opens"));
    fw::Simulate::PressShortcut(panel, "Cmd+O");
    EXPECT_EQ(log.back(), "panel opens");
}

TEST_F(MenuBarTest, ApplicationItemsShowAtTheEndOfTheHelpMenuAndQuitIsSetOff) {
    fw::MenuItem& file = *bar.Find("FileMenu");
    // All four items are appended to the File menu; their types decide where they show. No
    // separator is added with them, so the extra ones seen below come from how the menus are
    // shown.
    file.Append(std::make_unique<fw::PrefsMenuItem>("Preferences...", "Prefs"));
    file.Append(std::make_unique<fw::QuitMenuItem>("Quit", "FileQuit")).KeyboardShortcut = "Cmd+Q";
    file.Append(std::make_unique<fw::AppleMenuItem>("About", "About"));
    file.Append(std::make_unique<fw::AppleMenuItem>("Check updates", "Updates"));
    TestWindow& window = OpenWindow("main");

    std::vector<std::string> shown;
    for (const auto& row : fw::Simulate::OpenMenu(window, "FileMenu"))
        shown.push_back(row.Separator ? "-" : row.Text);
    EXPECT_EQ(shown, (std::vector<std::string>{"&Open...", "-", "Save", "-", "Preferences...", "-",
                                               "Quit"}));
    shown.clear();
    for (const auto& row : fw::Simulate::OpenMenu(window, "HelpMenu"))
        shown.push_back(row.Separator ? "-" : row.Text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Contents", "-", "About", "Check updates"}));
    // Showing the two items under Help does not move them in the item tree, so Find and Parent
    // give the same answers as before.
    EXPECT_EQ(bar.Find("About")->Parent(), &file) << "the items stay where the program put them";

    app.AddMenuHandler("About", Handler("about"));
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(window, "About"));
    EXPECT_EQ(log.back(), "about");
}

TEST_F(MenuBarTest, TheQuitItemQuitsTheApplication) {
    bar.Find("FileMenu")->Append(std::make_unique<fw::QuitMenuItem>("Quit", "FileQuit"));
    TestWindow& window = OpenWindow("main");
    bool closed = false;
    // The flag is set from inside the close event because the window itself may be freed by the
    // time it could be asked.
    window.closing = [&closed] { closed = true; };
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(window, "FileQuit"));
    EXPECT_TRUE(fw::ProcessEventsUntil([&] { return closed; }, 5000))
        << "quitting closes the windows";
}

TEST_F(MenuBarTest, WithoutAWindowTheApplicationsBarTakesTheChoice) {
    app.AddMenuHandler("HelpContents", Handler("help"));
    // No window is open, so the choice goes through the bar that SetUp gave the application. Save
    // fails because nothing enables it, and an unknown name fails without harm.
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem("HelpContents"));
    EXPECT_EQ(log.back(), "help");
    EXPECT_FALSE(fw::Simulate::ChooseMenuItem("FileSave"));
    EXPECT_FALSE(fw::Simulate::ChooseMenuItem("NoSuchItem"));
}

TEST_F(MenuBarTest, UnhandledEditItemsActOnTheFocusedTextField) {
    TestWindow& window = OpenWindow("main");
    fw::EditField field(window, "EditField1");
    field.SetBounds(10, 10, 200, 22);
    field.SetText("some text");
    // The field must have the focus, as the Edit items have no handler bound here and act on the
    // focused field. Cut empties it only because Select All worked first.
    field.SetFocus();
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(window, "EditSelectAll"));
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(window, "EditCut"));
    EXPECT_EQ(field.Text(), "");
}

TEST_F(MenuBarTest, ABarThatGoesLeavesTheWindowsWithoutOne) {
    auto temporary = std::make_unique<fw::MenuBar>();
    temporary->Append(std::make_unique<fw::MenuItem>("File", "FileMenu"));
    TestWindow& window = OpenWindow("main");
    window.SetMenuBar(temporary.get());
    app.SetMenuBar(temporary.get());
    // The bar is destroyed while the window and the application still use it. Both must end up
    // with a null bar rather than a dangling pointer, and the content returns to the top.
    temporary.reset();
    EXPECT_EQ(window.MenuBar(), nullptr);
    EXPECT_EQ(window.ContentTop(), 0);
    EXPECT_EQ(app.MenuBar(), nullptr);
}

} // namespace
