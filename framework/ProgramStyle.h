#pragma once

// The style the program's windows are drawn in; framework files only.

namespace fw::internal {

// The desktop's own style, drawing every control as it does, but for one picture: a menu bar's
// overflow arrow is read when it is first drawn, not as each menu bar is made. Reading a picture
// by its name waits for every image plug-in to load, and each window's menu bar would otherwise
// wait for them before the window can show. Installed once the toolkit has started.
void UseProgramStyle();

} // namespace fw::internal
