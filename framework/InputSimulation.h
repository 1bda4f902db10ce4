#pragma once

#include "framework/Color.h"

#include <string>
#include <vector>

namespace fw {

class Control;
class Window;

// Real input events delivered through the toolkit, as a user's would be: for tests and
// screenshots. Coordinates are relative to the control or the window.
namespace Simulate {

void MouseDown(Control& control, int x, int y);
// The pointer moves with the button held; x and y relative to the pressed control.
void MouseDrag(Control& control, int x, int y);
void MouseUp(Control& control, int x, int y);
void Click(Control& control, int x, int y);
void MouseMove(Control& control, int x, int y);
// deltaY > 0 scrolls up, deltaX > 0 left, in wheel notches, as the toolkit's wheel turns.
void Wheel(Control& control, int x, int y, int deltaX, int deltaY);

void WindowMouseDown(Window& window, int x, int y);
void WindowMouseDrag(Window& window, int x, int y);
void WindowMouseUp(Window& window, int x, int y);

// Types text into the focused text control of the control's window (or the control).
void TypeText(Control& control, const std::string& text);
// A named key: "Return", "Escape", "Tab", "Backspace", "Up", "Down", "Left", "Right".
void PressKey(Control& control, const std::string& key);

// Drops file items, as a drag from the file manager would.
void DropFiles(Control& control, const std::vector<std::string>& paths);

// The next contextual menu that pops up chooses the item with this text, as a user's click
// would; an empty text dismisses it without a choice.
void ChooseInNextMenu(const std::string& text);

// A row of a menu as the window shows it.
struct MenuRow {
    std::string Text;     // with "&" before the access letter, as the toolkit takes it
    std::string Shortcut; // as the menu shows it, "Ctrl+S"; empty for none
    bool Separator = false;
    bool Enabled = true;
    bool Checked = false;
    bool Diamond = false;
};
// The titles of the window's menu bar, as shown.
std::vector<std::string> MenuTitles(Window& window);
// Opens the window's menu of that item name as a click on its title would (the menus are
// updated first), reads its rows and closes it; empty when the window shows no such menu.
std::vector<MenuRow> OpenMenu(Window& window, const std::string& menuName);
// Chooses the item of that name in the menus of the window's bar, as a user opening its menu
// and clicking it would; false when it does not show there or is disabled.
bool ChooseMenuItem(Window& window, const std::string& itemName);
// The same with the front window: through its bar when it shows one, else through the
// application's menu bar.
bool ChooseMenuItem(const std::string& itemName);
// Presses a shortcut in the framework's notation ("Cmd+W") in the window.
void PressShortcut(Window& window, const std::string& shortcut);

// The application becomes active or inactive (another program comes to the front). From the
// first call on, only these calls change the application's activation: the test drives it.
void ApplicationActive(bool active);

// The desktop hands the program its palette, as a desktop theme does: windows, fields and
// buttons in the back colour, their texts in the text colour (a dark theme: light on dark).
void DesktopPalette(Color back, Color text);

} // namespace Simulate
} // namespace fw
