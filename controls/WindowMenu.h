#pragma once

#include "framework/MenuItem.h"

#include <string>

// The Window menu: the window system's commands, then one entry per listed window. Each menu
// update keeps the entries in step with the open windows and marks the front window's entry
// and those of minimized windows.
class WindowMenu : public fw::MenuItem {
public:
    WindowMenu();

    void Event_EnableMenu() override;

    // The menu named "WindowMenu" in the application's menu bar; nullptr when there is none.
    static WindowMenu* Find();

private:
    void RelocateApplicationSpecificMenuItems();
    void RemoveDeadWindowMenuItems();
    void AddNewWindows();
    void MarkWindowMenuItems();

    // The title of the window system's Window menu; empty when there is none.
    static std::string LocalizedText();
    // The first top menu of the application's menu bar with that text.
    static fw::MenuItem* FindMenu(const std::string& title);

    // Once for the whole program.
    static bool LocalizedTextSet;
    static bool relocationPerformed;
};
