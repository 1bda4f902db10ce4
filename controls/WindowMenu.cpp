/*
 * Keeps a menu's window entries in step with the program's open windows. Each update sets the
 * title if still needed, moves the application's own items into place, drops entries whose window
 * is gone, adds missing ones and then sets the marks. The order matters: marking compares the
 * title, and dead entries must go before the remaining ones are gathered as already listed. The
 * two static flags are shared by all instances, so title and relocation are handled once per
 * program.
 */
#include "controls/WindowMenu.h"

#include "controls/SeparatorMenuItem.h"
#include "controls/WindowBringAllToFrontMenuItem.h"
#include "controls/WindowMenuItem.h"
#include "controls/WindowMenuWindow.h"
#include "controls/WindowMinimizeMenuItem.h"
#include "controls/WindowZoomMenuItem.h"
#include "framework/Application.h"
#include "framework/MenuBar.h"
#include "framework/StandardWindowMenu.h"
#include "framework/Window.h"

#include <memory>
#include <set>
#include <vector>

namespace {

// The children the menu makes itself; every other child is the application's.
bool IsWindowMenuChild(const fw::MenuItem* item) {
    return dynamic_cast<const WindowMinimizeMenuItem*>(item) ||
           dynamic_cast<const WindowZoomMenuItem*>(item) ||
           dynamic_cast<const WindowBringAllToFrontMenuItem*>(item) ||
           dynamic_cast<const WindowMenuItem*>(item) ||
           dynamic_cast<const SeparatorMenuItem*>(item);
}

} // namespace

bool WindowMenu::LocalizedTextSet = false;
bool WindowMenu::relocationPerformed = false;

// Index 3, between the first separator and Bring All to Front, is where the application's items
// are moved later.
WindowMenu::WindowMenu() {
    Insert(0, std::make_unique<WindowMinimizeMenuItem>());
    Insert(1, std::make_unique<WindowZoomMenuItem>());
    Insert(2, std::make_unique<SeparatorMenuItem>());
    Append(std::make_unique<WindowBringAllToFrontMenuItem>());
    Append(std::make_unique<SeparatorMenuItem>());
}

WindowMenu* WindowMenu::Find() {
    fw::Application* app = fw::Application::Current();
    fw::MenuBar* bar = app ? app->MenuBar() : nullptr;
    return bar ? dynamic_cast<WindowMenu*>(bar->Find("WindowMenu")) : nullptr;
}

void WindowMenu::Event_EnableMenu() {
    if (!LocalizedTextSet) {
        Text = LocalizedText();
        LocalizedTextSet = true;
    }
    RelocateApplicationSpecificMenuItems();
    RemoveDeadWindowMenuItems();
    AddNewWindows();
    MarkWindowMenuItems();
}

void WindowMenu::RelocateApplicationSpecificMenuItems() {
    if (relocationPerformed)
        return;
    // Gathered first, because moving children during the walk would shift the indexes.
    std::vector<fw::MenuItem*> collected;
    for (int i = 0; i < Count(); ++i)
        if (!IsWindowMenuChild(Item(i)))
            collected.push_back(Item(i));
    if (!collected.empty()) {
        Insert(3, std::make_unique<SeparatorMenuItem>());
        // The items go in ahead of the new separator in their old order: with A and B appended by
        // the application, the menu becomes minimize, zoom, separator, A, B, separator, Bring All
        // to Front, separator. Remove hands over the item and Insert takes it back, so none is
        // destroyed.
        for (std::size_t j = 0; j < collected.size(); ++j)
            Insert(3 + static_cast<int>(j), Remove(collected[j]));
    }
    relocationPerformed = true;
}

// Backwards, so that a removal skips no child.
void WindowMenu::RemoveDeadWindowMenuItems() {
    for (int i = Count() - 1; i >= 0; --i) {
        auto* entry = dynamic_cast<WindowMenuItem*>(Item(i));
        if (entry && !entry->Window())
            Remove(i);
    }
}

// New entries go in right behind the last child that is not an entry, above the older ones.
void WindowMenu::AddNewWindows() {
    std::set<fw::Window*> listed;
    // Counts the children that are not entries; this is the insert position as long as they all
    // stand before the entries.
    int p = 0;
    for (int i = 0; i < Count(); ++i) {
        if (auto* entry = dynamic_cast<WindowMenuItem*>(Item(i)))
            listed.insert(entry->Window());
        else
            ++p;
    }
    for (int i = 0; i < fw::WindowCount(); ++i) {
        fw::Window* w = fw::WindowAt(i);
        if (auto* member = dynamic_cast<WindowMenuWindow*>(w); member && !member->ShowInMenu())
            continue;
        // Only document windows get an entry, and the set keeps a window from getting a second
        // one.
        if (w->GetFrame() == fw::Window::Frame::Document && !listed.count(w)) {
            Insert(p, std::make_unique<WindowMenuItem>(w));
            listed.insert(w);
        }
    }
}

// The front window's entry has the check mark, a minimized window's the diamond, every other
// entry none.
void WindowMenu::MarkWindowMenuItems() {
    // Marks are set only while this menu bears the window system's title, by which the menu is
    // then looked up in the bar.
    if (Text != LocalizedText())
        return;
    fw::MenuItem* menu = FindMenu(Text);
    if (!menu)
        return;
    fw::Window* front = fw::StandardWindowMenu::FrontNonFloatingWindow();
    for (int i = 0; i < menu->Count(); ++i) {
        auto* entry = dynamic_cast<WindowMenuItem*>(menu->Item(i));
        fw::Window* w = entry ? entry->Window() : nullptr;
        if (!w)
            continue;
        entry->Checked = front && w->Handle() == front->Handle();
        // The check mark wins over the diamond; with no front window, minimized windows still get
        // theirs.
        entry->Diamond = !entry->Checked && w->Minimized();
    }
}

std::string WindowMenu::LocalizedText() {
    return fw::StandardWindowMenu::Title();
}

fw::MenuItem* WindowMenu::FindMenu(const std::string& title) {
    fw::Application* app = fw::Application::Current();
    fw::MenuBar* bar = app ? app->MenuBar() : nullptr;
    if (!bar)
        return nullptr;
    for (int i = 0; i < bar->Count(); ++i)
        if (fw::MenuItem* menu = bar->Item(i); menu && menu->Text == title)
            return menu;
    return nullptr;
}
