#pragma once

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

// The application becomes active or inactive (another program comes to the front). From the
// first call on, only these calls change the application's activation: the test drives it.
void ApplicationActive(bool active);

} // namespace Simulate
} // namespace fw
