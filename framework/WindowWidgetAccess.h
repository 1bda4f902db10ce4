#pragma once

// How the framework's own code reaches a window's events and state; framework files only.

#include "framework/Graphics.h"
#include "framework/Window.h"

#include <QRect>

namespace fw {

struct WindowWidgetAccess {
    static void Paint(Window& window, Graphics& g);
    static bool MouseDown(Window& window, int x, int y);
    static void MouseDrag(Window& window, int x, int y);
    static void MouseUp(Window& window, int x, int y);
    // The toolkit moved or resized the window (the user, the window manager or an animation).
    static void GeometryChanged(Window& window);
    // The window's bounds are now these: controls follow their locks, Moved and Resized come.
    static void BoundsBecame(Window& window, const QRect& bounds);
    // The toolkit gave the window the keyboard.
    static void ToolkitActivated(Window& window);
    static void Activated(Window& window);
    static void Deactivated(Window& window);
    static void OpenNow(Window& window);
    // A refresh that waited for the application's Open comes now.
    static void RefreshIfDue(Window& window);
    static bool Translucent(const Window& window);
};

} // namespace fw
