/*
 * Gives its base class the command "bfrt" and refreshes its own enabled state at each menu update.
 */
#include "controls/WindowBringAllToFrontMenuItem.h"

#include "framework/StandardWindowMenu.h"

WindowBringAllToFrontMenuItem::WindowBringAllToFrontMenuItem() {
    Constructor();
}

std::string WindowBringAllToFrontMenuItem::Event_GetCommandID() {
    return "bfrt";
}

void WindowBringAllToFrontMenuItem::Event_EnableMenu() {
    Enabled = fw::StandardWindowMenu::FrontNonFloatingWindow() != nullptr;
}
