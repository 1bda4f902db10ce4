#pragma once

#include "framework/MenuItem.h"

namespace fw {

// The quit item: choosing it quits the application. The menu bar sets it off from the items
// above it.
class QuitMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;

    bool Event_Action() override;
};

} // namespace fw
