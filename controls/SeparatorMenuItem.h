#pragma once

#include "framework/MenuItem.h"

// A separator line of the Window menu.
class SeparatorMenuItem : public fw::MenuItem {
public:
    SeparatorMenuItem();
};
