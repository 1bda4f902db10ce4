#pragma once

#include "framework/Window.h"

// The main synchronisation window.
class F_Princ : public fw::Window {
public:
    F_Princ();

    // The open main window, created on first use.
    static F_Princ& Instance();

protected:
    void Event_Open() override;
    void Event_Moved() override;
    void Event_Close() override;
};
