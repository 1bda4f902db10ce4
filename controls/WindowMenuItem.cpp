/*
 * Ties a menu entry to a window by its handle and searches the open windows for it again whenever
 * the title or the action needs it.
 */
#include "controls/WindowMenuItem.h"

#include "framework/Window.h"

WindowMenuItem::WindowMenuItem(fw::Window* w) {
    if (w)
        Tag = w->Handle();
}

fw::Window* WindowMenuItem::Window() const {
    // The pointer form of any_cast gives null instead of throwing when Tag holds no long, as after
    // construction without a window.
    const long* handle = std::any_cast<long>(&Tag);
    if (!handle)
        return nullptr;
    for (int i = 0; i < fw::WindowCount(); ++i)
        if (fw::WindowAt(i)->Handle() == *handle)
            return fw::WindowAt(i);
    return nullptr;
}

void WindowMenuItem::Event_EnableMenu() {
    if (fw::Window* w = Window())
        Text = w->Title();
}

bool WindowMenuItem::Event_Action() {
    if (fw::Window* w = Window())
        w->Show();
    return true;
}
