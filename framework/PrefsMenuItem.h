#pragma once

#include "framework/MenuItem.h"

namespace fw {

// The preferences item: the menu bar sets it off from the items above it.
class PrefsMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
};

} // namespace fw
