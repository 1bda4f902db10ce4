#pragma once

// A window that says whether the Window menu lists it; one that answers False never shows there.
class WindowMenuWindow {
public:
    virtual ~WindowMenuWindow() = default;

    virtual bool ShowInMenu() const = 0;
    virtual void ShowInMenu(bool value) = 0;
};
