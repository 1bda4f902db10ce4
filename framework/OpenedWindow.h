#pragma once

#include "framework/Window.h"

namespace fw {

// The window of class W as WindowInstance gives it, open now: one made during start-up would wait
// for its first Show to open, so it is shown, and its opening shows it.
template <class W> W& OpenedWindowInstance() {
    W& window = WindowInstance<W>();
    if (!window.IsOpened())
        window.Show();
    return window;
}

} // namespace fw
