#pragma once

#include "framework/MenuBar.h"

// The program's one menu bar: File, Edit, Options, Window and Help. It is built with fixed
// texts, partly French, that App::TranslateMenus replaces at start-up; code finds its items by
// name.
class MenuBar1 : public fw::MenuBar {
public:
    MenuBar1();

    // The one bar, made on first use; it lives until the program ends.
    static MenuBar1& Instance();

    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Options
    void Untitled3(); // Window
    void Untitled6(); // Help
};
