/*
 * Supplies the zoom entry's command ID and enabled state, and stores a window's bounds as its user
 * state.
 */
#include "controls/WindowZoomMenuItem.h"

#include "framework/StandardWindowMenu.h"
#include "framework/Window.h"

WindowZoomMenuItem::WindowZoomMenuItem() {
    Constructor();
}

std::string WindowZoomMenuItem::Event_GetCommandID() {
    return "zoom";
}

void WindowZoomMenuItem::Event_SendingCommand() {
    fw::Window* front = fw::WindowAt(0);
    // A zoomed window is skipped, since its present bounds would replace the stored ones.
    if (front && !fw::StandardWindowMenu::IsZoomed(*front))
        SetState(front);
}

void WindowZoomMenuItem::Event_EnableMenu() {
    if (fw::Window* front = fw::StandardWindowMenu::FrontNonFloatingWindow())
        Enabled = fw::StandardWindowMenu::CanZoomHorizontally(*front) &&
                  fw::StandardWindowMenu::CanZoomVertically(*front);
}

void WindowZoomMenuItem::SetState(fw::Window* w) {
    if (!w)
        return;
    // The order is top, left, bottom, right: a top of 40 and a height of 300 give a bottom of 340.
    fw::StandardWindowMenu::SetUserState(*w, w->Top(), w->Left(), w->Top() + w->Height(),
                                         w->Left() + w->Width());
}
