#pragma once

#include "framework/Window.h"

// The software update window; it stays hidden unless a newer version exists.
class F_NewVersion : public fw::Window {
public:
    F_NewVersion();

    static F_NewVersion& Instance();

    bool TalkAboutMAJ = false;

    // Starts the version check and returns at once; talkAboutIt reports every outcome.
    void CheckForUpdatesNow(bool talkAboutIt);
};
