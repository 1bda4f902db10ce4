#pragma once

#include "framework/Window.h"

#include <cstdint>
#include <optional>
#include <string>

// A window with direct access to the window system's attributes: title bar, shadow, alpha,
// listing in the Window menu and the like. Each member that would report a status leaves it in
// LastErrorCode; the framework's calls cannot fail, so it is 0 after each of them.
class OSXWindow : public fw::Window {
public:
    explicit OSXWindow(Frame frame = Frame::Document);

    std::int32_t LastErrorCode = 0;

    // The edges a drawer opens on, as the window system numbers them.
    static constexpr int FacingDefault = 0;
    static constexpr int FacingTop = 1;
    static constexpr int FacingLeft = 2;
    static constexpr int FacingBottom = 4;
    static constexpr int FacingRight = 8;

    // The value last assigned (0.0 before any assignment), not the window's real alpha.
    float Transparency() const { return mTransparency; }
    // 1.0 is fully opaque, 0.0 invisible.
    void SetTransparency(float alpha);

    // The getters give back the value last assigned (false before), never the window's state.
    bool HideTitleBar() const { return mHasTitleBar; }
    void SetHideTitleBar(bool hidden);
    bool IsMetalWindow() const { return mIsMetalWindow; }
    void SetIsMetalWindow(bool metal);
    bool IsUnified() const { return misUnified; }
    void SetIsUnified(bool unified);
    bool HasShadow() const { return mHasShadow; }
    void SetHasShadow(bool shadow);
    bool IncludeInWindowMenu() const { return mIncludeInWindowMenu; }
    void SetIncludeInWindowMenu(bool include);

    // The title shown where the window is listed in place of its own; nothing to read back.
    virtual void SetAlternateTitle(const std::string& text);
    // The window owning this sheet or drawer, else nullptr.
    virtual fw::Window* GetWindowParent();
    // Opens the drawer beside this window on one of the Facing edges (the default: right).
    virtual void ShowDrawer(fw::Window& drawer, int edge);
    virtual void DisableScreenUpdates();
    virtual void EnableScreenUpdates();
    // Brings the shadow in line with what the window now shows.
    virtual void InvalidateShadow();
    virtual void ReshapeCustomWindow();

private:
    float mTransparency = 0.0f;
    // True when the title bar is hidden, despite its name.
    bool mHasTitleBar = false;
    bool mIsMetalWindow = false;
    bool misUnified = false;
    bool mHasShadow = false;
    bool mIncludeInWindowMenu = false;
    // The window that opened this one as its drawer.
    std::optional<long> drawerParent_;
};
