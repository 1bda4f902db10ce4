/*
 * Supplies the shortcut, the command ID and the enabled state of the minimize entry.
 */
#include "controls/WindowMinimizeMenuItem.h"

#include "framework/StandardWindowMenu.h"

WindowMinimizeMenuItem::WindowMinimizeMenuItem() {
    Constructor();
}

void WindowMinimizeMenuItem::Event_Open() {
    KeyboardShortcut = "Cmd+M";
}

std::string WindowMinimizeMenuItem::Event_GetCommandID() {
    return "mini";
}

void WindowMinimizeMenuItem::Event_EnableMenu() {
    // When there is no such window, Enabled keeps the value it had.
    if (fw::Window* front = fw::StandardWindowMenu::FrontNonFloatingWindow())
        Enabled = fw::StandardWindowMenu::CanMinimize(*front);
}
