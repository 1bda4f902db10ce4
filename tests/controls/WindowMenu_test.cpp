/*
 * Exercises the Window menu from three sides: the items it is built with, the entries that a menu
 * update adds, renames, marks and removes, and what choosing an item does to a window. A test
 * typically opens windows through the fixture, has the bar update its menus, and reads the items
 * back by index, so the order of the five built-in items matters throughout. Two small subclasses
 * supply a window that can refuse to be listed and a command item that records its events.
 * Behaviour that occurs once per program is checked in a child process, where no earlier update
 * has used it up.
 */
#include "controls/MacWindowActionMenuItem.h"
#include "controls/SeparatorMenuItem.h"
#include "controls/WindowBringAllToFrontMenuItem.h"
#include "controls/WindowMenu.h"
#include "controls/WindowMenuItem.h"
#include "controls/WindowMenuWindow.h"
#include "controls/WindowMinimizeMenuItem.h"
#include "controls/WindowZoomMenuItem.h"
#include "framework/Application.h"
#include "framework/InputSimulation.h"
#include "framework/MenuBar.h"
#include "framework/Window.h"
#include "tests/support/UserLanguage.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A window that decides whether the Window menu lists it.
class MemberWindow : public fw::Window, public WindowMenuWindow {
public:
    explicit MemberWindow(bool listed) : listed_(listed) {}
    bool ShowInMenu() const override { return listed_; }
    // Ignores the request, so listed_ keeps the constructor's value. A test can ask for true and
    // still expect the window to be left out.
    void ShowInMenu(bool) override {}

private:
    bool listed_;
};

// A command item that notes its events.
class NotingCommand : public MacWindowActionMenuItem {
public:
    // Constructor() is called here, once log_ and commandID_ are set, because the events it raises
    // are overridden below and use both.
    NotingCommand(Log& log, std::string commandID) : log_(log), commandID_(std::move(commandID)) {
        Constructor();
    }

protected:
    void Event_Open() override { log_.push_back("open"); }
    // Notes each request too, so the log shows when the base class asks for the ID and not just
    // which ID it gets.
    std::string Event_GetCommandID() override {
        log_.push_back("command ID");
        return commandID_;
    }
    void Event_SendingCommand() override { log_.push_back("sending"); }
    void Event_CommandSent() override { log_.push_back("sent"); }

private:
    // Held by reference: the log must be declared before the item so that it outlives it.
    Log& log_;
    std::string commandID_;
};

// An application whose bar holds Options and the Window menu, as the program builds it.
class WindowMenuTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        app.SetMenuBar(&bar);
        bar.Append(std::make_unique<fw::MenuItem>("Options", "OptionsMenu"));
        // After the move into the bar, only the reference returned by Append leads to the item,
        // which is why menu is taken from there. The name set here is the one given to OpenMenu to
        // find this menu.
        auto built = std::make_unique<WindowMenu>();
        built->Name = "WindowMenu";
        built->Text = "Window";
        menu = static_cast<WindowMenu*>(&bar.Append(std::move(built)));
    }
    void TearDown() override {
        // Windows must go first: some of them show bar, a fixture member that is destroyed after
        // TearDown returns.
        fw::DestroyAllWindows();
        fw::Simulate::ApplicationActive(true);
    }

    // Builds a W from args and hands it to the framework, which keeps it; the caller gets a
    // reference only. Showing the window puts it in front of those opened earlier.
    template <class W = fw::Window, class... Args>
    W& Open(const std::string& title, Args&&... args) {
        auto* window =
            static_cast<W*>(fw::AdoptWindow(std::make_unique<W>(std::forward<Args>(args)...)));
        window->SetTitle(title);
        window->SetBounds(100, 100, 300, 200);
        window->Show();
        return *window;
    }

    // For tests that act through a window instead of the bar, such as opening a menu or pressing a
    // shortcut in it.
    fw::Window& OpenShowingTheBar(const std::string& title) {
        fw::Window& window = Open(title);
        window.SetMenuBar(&bar);
        return window;
    }

    // The titles of the window entries, after a menu update.
    std::vector<std::string> Entries() {
        // Updating first makes the list reflect windows opened, renamed or closed since the last
        // call. Some tests call this function for the update alone.
        bar.UpdateMenus(fw::WindowAt(0));
        std::vector<std::string> entries;
        // Entries are recognised by class, not by position, so the built-in commands, separators
        // and application items drop out.
        for (int i = 0; i < menu->Count(); ++i)
            if (dynamic_cast<WindowMenuItem*>(menu->Item(i)))
                entries.push_back(menu->Item(i)->Text);
        return entries;
    }

    // Matches by window, not by title. The result is null until an update has listed the window,
    // so a caller that dereferences it must update first.
    WindowMenuItem* EntryOf(const fw::Window& window) {
        for (int i = 0; i < menu->Count(); ++i)
            if (auto* entry = dynamic_cast<WindowMenuItem*>(menu->Item(i));
                entry && entry->Window() == &window)
                return entry;
        return nullptr;
    }

    // Declared first so that English is already in force when the application and bar are
    // constructed and SetUp builds the menu; the expected texts depend on it.
    testing_support::UserLanguage language{"en"};
    fw::Application app;
    fw::MenuBar bar;
    WindowMenu* menu = nullptr;
};

// The children's texts, "|" between them.
std::string Children(const fw::MenuItem& menu) {
    // A separator's text is "-", so two commands and a separator read "Minimize|Zoom|-". The first
    // item gets no bar before it, and an empty menu gives an empty string.
    std::string children;
    for (int i = 0; i < menu.Count(); ++i)
        children += (i ? "|" : "") + menu.Item(i)->Text;
    return children;
}

// Runs a check in a program of its own, so that what the Window menu does once per program
// happens there for the first time. The check answers what went wrong, or nothing.
void InAFreshProgram(const std::function<std::string()>& check) {
    // In this style the child starts the test program anew and runs only this test, including
    // SetUp. A plain fork would inherit whatever earlier tests had already triggered in the
    // parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result: no fault gives 0, any text gives 1 and fails the
    // expectation. The text goes to stderr so that the failure report can show it, and _Exit ends
    // the child without running destructors that could change the outcome.
    EXPECT_EXIT(
        {
            const std::string fault = check();
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::_Exit(fault.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(WindowMenuTest, ANewMenuHoldsTheWindowSystemsCommandsAndTwoSeparators) {
    // This menu is never put into a bar or updated, so its children come from construction alone.
    WindowMenu fresh;
    ASSERT_EQ(fresh.Count(), 5);
    EXPECT_NE(dynamic_cast<WindowMinimizeMenuItem*>(fresh.Item(0)), nullptr);
    EXPECT_NE(dynamic_cast<WindowZoomMenuItem*>(fresh.Item(1)), nullptr);
    EXPECT_NE(dynamic_cast<SeparatorMenuItem*>(fresh.Item(2)), nullptr);
    EXPECT_NE(dynamic_cast<WindowBringAllToFrontMenuItem*>(fresh.Item(3)), nullptr);
    EXPECT_NE(dynamic_cast<SeparatorMenuItem*>(fresh.Item(4)), nullptr);
    EXPECT_EQ(Children(fresh), "Minimize|Zoom|-|Bring All to Front|-");
    for (int i = 0; i < fresh.Count(); ++i) {
        EXPECT_EQ(fresh.Item(i)->Name, "") << i;
        EXPECT_EQ(fresh.Item(i)->KeyboardShortcut, i == 0 ? "Cmd+M" : "") << i;
    }
    // Items 0, 1 and 3 are the commands; 2 and 4 are the separators.
    for (int i : {0, 1, 3})
        EXPECT_FALSE(fresh.Item(i)->AutoEnable) << i;
}

TEST_F(WindowMenuTest, TheCommandsCarryTheWindowSystemsTextsInTheUsersLanguage) {
    // Takes over from the fixture's English within this test. A new menu is needed because the
    // commands get their texts when they are built, and the fixture's already has the English
    // ones.
    testing_support::UserLanguage french("fr");
    WindowMenu fresh;
    EXPECT_EQ(Children(fresh), "Réduire|Agrandir|-|Tout ramener au premier plan|-");
}

TEST_F(WindowMenuTest, EachUpdateKeepsOneEntryPerDocumentWindowNewestFirst) {
    fw::Window& main = Open("Main");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Main"}));
    // Main was listed by the update before, so the newcomer goes above it.
    fw::Window& prefs = Open("Preferences");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Preferences", "Main"}));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Preferences", "Main"})) << "never twice";
    EXPECT_EQ(Children(*menu), "Minimize|Zoom|-|Bring All to Front|-|Preferences|Main");

    // A new title changes the entry's text but not its place.
    prefs.SetTitle("Réglages");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Réglages", "Main"}));
    // One window opens and another closes between two updates, so a single update has to add and
    // remove.
    fw::Window& third = Open("Third");
    main.Close();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Third", "Réglages"}));
    third.Close();
    prefs.Close();
    EXPECT_TRUE(Entries().empty());
}

TEST_F(WindowMenuTest, WindowsFirstSeenInOneUpdateComeInReverseWindowOrder) {
    Open("Back");
    // No update runs between the two opens, so one update meets both. The result is what putting
    // each new entry on top gives when windows are walked front to back: Front goes in first, then
    // Back above it.
    Open("Front");
    ASSERT_EQ(fw::WindowAt(0)->Title(), "Front");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Back", "Front"}));
}

TEST_F(WindowMenuTest, PanelsAndWindowsThatSayNoAreNotListed) {
    Open("Main");
    auto* panel = static_cast<fw::Window*>(
        fw::AdoptWindow(std::make_unique<fw::Window>(fw::Window::Frame::Floating)));
    panel->SetTitle("Panel");
    panel->Show();
    // The setter does nothing in this class, so the window still answers no. Main, a plain window
    // with no such answer to give, is listed all the same.
    Open<MemberWindow>("About", false).ShowInMenu(true);
    Open<MemberWindow>("Listed", true);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Main", "Listed"}));
}

TEST_F(WindowMenuTest, TheFrontWindowsEntryIsCheckedAndMinimizedOnesHaveTheDiamond) {
    fw::Window& minimized = OpenShowingTheBar("Minimized");
    fw::Window& back = OpenShowingTheBar("Back");
    fw::Window& front = OpenShowingTheBar("Front");
    // Minimized before the menu first opens, so all three windows are met in one update and listed
    // in the order they were opened.
    minimized.Minimize();
    std::vector<fw::Simulate::MenuRow> rows = fw::Simulate::OpenMenu(front, "WindowMenu");
    // Five built-in items and three entries: rows 5, 6 and 7 are the windows.
    ASSERT_EQ(rows.size(), 8u);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(rows[i].Checked || rows[i].Diamond) << i;
    EXPECT_EQ(rows[5].Text, "Minimized");
    EXPECT_TRUE(rows[5].Diamond);
    EXPECT_FALSE(rows[5].Checked);
    EXPECT_EQ(rows[6].Text, "Back");
    EXPECT_FALSE(rows[6].Checked || rows[6].Diamond);
    EXPECT_EQ(rows[7].Text, "Front");
    EXPECT_TRUE(rows[7].Checked);

    // Showing Back puts it in front, but entries keep their places, so the check mark moves from
    // row 7 to row 6.
    back.Show();
    rows = fw::Simulate::OpenMenu(back, "WindowMenu");
    EXPECT_TRUE(rows[6].Checked);
    EXPECT_FALSE(rows[7].Checked) << "a mark from before goes";
}

TEST_F(WindowMenuTest, ChoosingAnEntryBringsItsWindowToTheFrontRestoringIt) {
    fw::Window& first = Open("First");
    fw::Window& second = Open("Second");
    // Called for its update: without it EntryOf would return null below.
    Entries();
    first.Minimize();
    ASSERT_TRUE(first.Minimized());
    // Second is passed as the front window, since First is minimized at this point.
    EXPECT_TRUE(bar.Choose(*EntryOf(first), &second));
    EXPECT_FALSE(first.Minimized());
    EXPECT_EQ(fw::WindowAt(0), &first);
    EXPECT_TRUE(first.IsActive());
}

TEST_F(WindowMenuTest, TheCommandsAreEnabledOnlyWithADocumentWindowInFront) {
    bar.UpdateMenus(nullptr);
    for (int i : {0, 1, 3})
        EXPECT_FALSE(menu->Item(i)->Enabled) << i;
    fw::Window& window = Open("Main");
    bar.UpdateMenus(&window);
    for (int i : {0, 1, 3})
        EXPECT_TRUE(menu->Item(i)->Enabled) << i;
    // A minimized window is in front no more; nothing then enables the commands.
    window.Minimize();
    // The minimized window is still the one passed in, so it is its state, not a missing window,
    // that disables the commands.
    bar.UpdateMenus(&window);
    for (int i : {0, 1, 3})
        EXPECT_FALSE(menu->Item(i)->Enabled) << i;
}

TEST_F(WindowMenuTest, MinimizeAndZoomFollowTheFrontWindowsFrame) {
    // Minimize follows the minimize box alone, while Zoom needs both a resizeable window and a
    // maximize box. The second row separates the two conditions: it has the maximize box but a
    // fixed size, so Zoom is off.
    const struct {
        bool resizeable, minimizeBox, maximizeBox;
        bool minimize, zoom;
    } cases[] = {
        {true, true, true, true, true},      {false, true, true, true, false},
        {true, true, false, true, false},    {false, true, false, true, false},
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        fw::Window& window = Open("Main");
        window.SetResizeable(c.resizeable);
        window.SetMinimizeButton(c.minimizeBox);
        window.SetMaximizeButton(c.maximizeBox);
        // Reading the boxes back shows that a fixed size does not clear them, so a disabled Zoom
        // in the second row is the menu's own decision.
        EXPECT_EQ(window.MinimizeButton(), c.minimizeBox);
        EXPECT_EQ(window.MaximizeButton(), c.maximizeBox);
        bar.UpdateMenus(&window);
        EXPECT_EQ(menu->Item(0)->Enabled, c.minimize)
            << c.resizeable << c.minimizeBox << c.maximizeBox;
        EXPECT_EQ(menu->Item(1)->Enabled, c.zoom) << c.resizeable << c.minimizeBox << c.maximizeBox;
        window.Close();
        // Waits for the window to be gone, so that the next case again has just one window.
        fw::ProcessEventsUntil([] { return fw::WindowCount() == 0; }, 5000);
    }
}

TEST_F(WindowMenuTest, TheMinimizeShortcutMinimizesTheFrontWindow) {
    fw::Window& window = OpenShowingTheBar("Main");
    // The test runs no update first; the shortcut alone has to reach the Minimize item.
    fw::Simulate::PressShortcut(window, "Cmd+M");
    EXPECT_TRUE(window.Minimized());
}

TEST_F(WindowMenuTest, ZoomKeepsTheBoundsAndTheNextZoomReturnsToThem) {
    fw::Window& window = Open("Main");
    // All four values differ from those set by Open, so a return to the opening bounds would be
    // noticed.
    window.SetBounds(120, 130, 320, 210);
    fw::MenuItem& zoom = *menu->Item(1);
    ASSERT_TRUE(bar.Choose(zoom, &window));
    // The new size arrives through events, so the test polls for it. It must stop here on failure,
    // as a second Zoom on a window not yet zoomed would prove nothing.
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return window.Width() != 320; }, 5000))
        << "the window fills the screen";
    ASSERT_TRUE(bar.Choose(zoom, &window));
    // The result of this wait is not used; if it runs out, the comparisons below report the
    // bounds.
    fw::ProcessEventsUntil([&] { return window.Width() == 320; }, 5000);
    EXPECT_EQ(window.Left(), 120);
    EXPECT_EQ(window.Top(), 130);
    EXPECT_EQ(window.Width(), 320);
    EXPECT_EQ(window.Height(), 210);
}

TEST_F(WindowMenuTest, ACommandRaisesItsEventsAroundTheCommandItSends) {
    Log log;
    NotingCommand minimize(log, "mini");
    EXPECT_EQ(minimize.Text, "Minimize");
    EXPECT_FALSE(minimize.AutoEnable);
    // The ID is asked for before the open event, so the item already has its text when that event
    // runs.
    EXPECT_EQ(log, (Log{"command ID", "open"}));
    fw::Window& window = Open("Main");
    log.clear();
    EXPECT_TRUE(minimize.Event_Action()) << "the choice goes no further";
    EXPECT_EQ(log, (Log{"sending", "command ID", "sent"}));
    EXPECT_TRUE(window.Minimized());

    // Brings the window back, so that its state at the end tells whether the second item sent a
    // command.
    window.Show();
    NotingCommand nothing(log, "");
    EXPECT_EQ(nothing.Text, "");
    log.clear();
    EXPECT_TRUE(nothing.Event_Action());
    EXPECT_EQ(log, (Log{"sending", "command ID", "sent"}));
    EXPECT_FALSE(window.Minimized()) << "no command was sent";
}

TEST_F(WindowMenuTest, AnEntryWithoutAWindowDoesNothingAndGoesAtTheNextUpdate) {
    fw::Window& window = Open("Main");
    Entries();
    // Appended by hand, because an update makes entries for windows that exist.
    auto& orphan =
        static_cast<WindowMenuItem&>(menu->Append(std::make_unique<WindowMenuItem>(nullptr)));
    EXPECT_EQ(orphan.Window(), nullptr);
    orphan.Event_EnableMenu();
    EXPECT_EQ(orphan.Text, "");
    // With the window minimized, an action that wrongly reached it would show by restoring it.
    window.Minimize();
    EXPECT_TRUE(orphan.Event_Action());
    EXPECT_TRUE(window.Minimized());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Main"}));
    // Five built-in items and Main; the entry without a window is gone.
    EXPECT_EQ(menu->Count(), 6);
}

TEST_F(WindowMenuTest, TheFirstUpdateOfTheProgramSetsTheSystemsTitleForGood) {
    InAFreshProgram([this] {
        // The first update replaces this title with the system's, in English here. The title set
        // after it must survive the second update, which shows that the replacement happens once.
        menu->Text = "Fenêtres";
        bar.UpdateMenus(nullptr);
        if (menu->Text != "Window")
            return "first title: " + menu->Text;
        menu->Text = "Windows";
        bar.UpdateMenus(nullptr);
        return menu->Text == "Windows" ? std::string() : "later title: " + menu->Text;
    });
}

TEST_F(WindowMenuTest, TheFirstUpdateMovesTheApplicationsItemsAboveBringAllToFront) {
    InAFreshProgram([this] {
        // These land after the last separator. The first update moves them, in order, below the
        // first separator and puts a further separator after them, so the menu has three
        // separators afterwards.
        menu->Append(std::make_unique<fw::MenuItem>("Tile"));
        menu->Append(std::make_unique<fw::MenuItem>("Cascade"));
        Open("Main");
        bar.UpdateMenus(fw::WindowAt(0));
        const std::string first = Children(*menu);
        if (first != "Minimize|Zoom|-|Tile|Cascade|-|Bring All to Front|-|Main")
            return "first update: " + first;
        // Appended after the one move, so it stays at the end, even below the window entries.
        menu->Append(std::make_unique<fw::MenuItem>("Later"));
        bar.UpdateMenus(fw::WindowAt(0));
        const std::string later = Children(*menu);
        return later == first + "|Later" ? std::string() : "later update: " + later;
    });
}

TEST_F(WindowMenuTest, WithoutApplicationItemsTheFirstUpdateMovesNothing) {
    InAFreshProgram([this] {
        Open("Main");
        bar.UpdateMenus(fw::WindowAt(0));
        // No further separator appears either: it comes only with application items to set apart.
        const std::string children = Children(*menu);
        return children == "Minimize|Zoom|-|Bring All to Front|-|Main" ? std::string() : children;
    });
}

} // namespace
