#pragma once

#include "framework/MenuItem.h"

namespace fw {
class Window;
}

// The Window menu's entry of one window: it shows the window's title and brings the window to
// the front. It keeps only the window's handle, so it never holds a closed window.
class WindowMenuItem : public fw::MenuItem {
public:
    explicit WindowMenuItem(fw::Window* w);

    bool Event_Action() override;
    void Event_EnableMenu() override;
    // The entry's window; nullptr once it has closed.
    fw::Window* Window() const;
};
