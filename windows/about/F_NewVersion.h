#pragma once

#include "controls/WindowMenuWindow.h"
#include "framework/Window.h"

// The software update window; it stays hidden unless a newer version exists.
class F_NewVersion : public fw::Window, public WindowMenuWindow {
public:
    F_NewVersion();

    // Never listed in the Window menu.
    bool ShowInMenu() const override { return false; }
    void ShowInMenu(bool) override {}

    static F_NewVersion& Instance();

    bool TalkAboutMAJ = false;

    // Starts the version check and returns at once; talkAboutIt reports every outcome.
    void CheckForUpdatesNow(bool talkAboutIt);
};
