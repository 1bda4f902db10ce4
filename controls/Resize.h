#pragma once

namespace fw {
class Window;
}

namespace Resize {

// Slides the window to a new content size, keeping one corner in place: anchor 0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right. Any other anchor animates nothing and keeps the
// top-left corner.
void ResizeWin(fw::Window& w, int newWidth, int newHeight, int anchor);

} // namespace Resize
