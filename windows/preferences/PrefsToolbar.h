#pragma once

#include "framework/Toolbar.h"

#include <string>

// The preferences window's toolbar; it starts empty, and the window appends its page buttons.
class PrefsToolbar : public fw::Toolbar {
public:
    PrefsToolbar(fw::Window& window, std::string name) : fw::Toolbar(window, std::move(name)) {}
};
