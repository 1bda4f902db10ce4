#pragma once

#include <string>

namespace fw {

class Window;

// The window system's own Window menu: its title and command texts in the user's language, and
// the commands, named by four-letter IDs: "mini" (minimize), "zoom", "bfrt" (bring all to
// front).
namespace StandardWindowMenu {

std::string Title();
// Empty for an ID the menu lacks.
std::string CommandText(const std::string& commandID);
// Carries the command out for the front window that is not floating ("bfrt": for all of
// them); does nothing for an unknown ID or when no such window is open.
void ProcessCommand(const std::string& commandID);

// The front window that is not floating, shown and not minimized; nullptr when none is.
Window* FrontNonFloatingWindow();
bool CanMinimize(const Window& window);
// Whether zooming may widen and heighten the window.
bool CanZoomHorizontally(const Window& window);
bool CanZoomVertically(const Window& window);
// Zoomed: the window fills the screen, its standard state.
bool IsZoomed(const Window& window);
// The bounds that a zoom of the zoomed window returns to.
void SetUserState(Window& window, int top, int left, int bottom, int right);

} // namespace StandardWindowMenu
} // namespace fw
