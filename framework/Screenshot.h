#pragma once

#include "framework/Color.h"

#include <string>

namespace fw {

class Window;

// Renders the window with its controls into a PNG file, over a backdrop colour that stands for
// the desktop behind a translucent window; contentOnly leaves out the window's menu bar.
bool SaveWindowImage(Window& window, const std::string& path, Color desktop = Color(96, 112, 128),
                     bool contentOnly = false);

} // namespace fw
