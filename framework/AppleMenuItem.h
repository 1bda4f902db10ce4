#pragma once

#include "framework/MenuItem.h"

namespace fw {

// An item of the application's own (about, bug report, updates): the menu bar shows it at the
// end of its last menu, the Help menu, wherever the program puts it.
class AppleMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
};

} // namespace fw
