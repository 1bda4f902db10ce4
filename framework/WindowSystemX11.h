#pragma once

// What the framework asks an X11 window manager about its windows, and tells it; framework files
// only. Without an X11 connection (another platform, the offscreen one of the tests) each answer
// is that of a desktop without a window manager.

#include <QMargins>

#include <cstdint>
#include <string>

class QWidget;

namespace fw::internal::x11 {

// The frame that the window manager draws, or is to draw, around the toolkit window: its borders
// and title bar. A window it has not framed yet is asked about before it is shown. None without
// a window manager, and for a window without a frame.
QMargins FrameExtents(QWidget& widget);

// Keeps a window that is about to be shown out of task bars, pagers and window switchers.
void SkipTaskbarAndPager(QWidget& widget);

} // namespace fw::internal::x11
