#pragma once

#include "framework/MenuItem.h"

#include <vector>

namespace fw {

class Window;
namespace internal {
class MenuBarView;
}

// A menu bar: its children are the menus, theirs the items. One bar may be shown by several
// windows at once (Window::SetMenuBar) and serve as the application's (Application::SetMenuBar);
// each window shows it at its top and takes its shortcuts ("Cmd" is the Control key here).
//
// Before a menu opens and before a shortcut acts, the menus are updated: every item takes the
// state its AutoEnable gives and raises its EnableMenu, then the application's and the front
// window's EnableMenuItems run. A chosen item that is enabled raises its own Action first; when
// that does not handle it, the front window's handler bound to the item's name runs, then the
// application's, until one answers true.
//
// Items of the classes AppleMenuItem, PrefsMenuItem and QuitMenuItem stay where the program puts
// them, but show where a Linux user looks for them: the application items at the end of the last
// menu (the Help menu), the preferences and quit items set off at the end of their own menu.
class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;

    // The menu update, with front as the front window (nullptr: none).
    void UpdateMenus(Window* front);
    // A choice of the item as the user makes it with a shortcut: the menus are updated, then the
    // item acts when it is still in the bar and enabled. False when it did not act.
    bool Choose(MenuItem& item, Window* front);
    // Shows changed texts, shortcuts and marks in every window that shows the bar. Menu updates
    // and changes of the items do it by themselves.
    void Refresh();

protected:
    void Event_ItemsChanged() override;

private:
    friend class internal::MenuBarView;
    // The choice without a menu update: the menu that shows the item was updated as it opened.
    bool Act(MenuItem& item, Window* front);
    bool IsEnabled(const MenuItem& item) const;
    void EnableItem(MenuItem& item);

    std::vector<internal::MenuBarView*> views_;
};

} // namespace fw
