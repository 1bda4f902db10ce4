#include "controls/OSXWindow.h"

OSXWindow::OSXWindow(Frame frame) : fw::Window(frame) {}

void OSXWindow::SetTransparency(float alpha) {
    SetOpacity(alpha);
    LastErrorCode = 0;
    mTransparency = alpha;
}

void OSXWindow::SetHideTitleBar(bool hidden) {
    mHasTitleBar = hidden;
    SetTitleBarHidden(hidden);
    LastErrorCode = 0;
}

// The desktop has no metal look and no unified toolbar: the flags are kept for callers only.
void OSXWindow::SetIsMetalWindow(bool metal) {
    mIsMetalWindow = metal;
    LastErrorCode = 0;
}

void OSXWindow::SetIsUnified(bool unified) {
    misUnified = unified;
    LastErrorCode = 0;
}

void OSXWindow::SetHasShadow(bool shadow) {
    mHasShadow = shadow;
    SetShadow(shadow);
    LastErrorCode = 0;
}

void OSXWindow::SetIncludeInWindowMenu(bool include) {
    mIncludeInWindowMenu = include;
    LastErrorCode = 0;
}

// The desktop lists windows by their own title only.
void OSXWindow::SetAlternateTitle(const std::string& text) {
    (void)text;
    LastErrorCode = 0;
}

fw::Window* OSXWindow::GetWindowParent() {
    switch (GetFrame()) {
    case Frame::Drawer:
        break;
    case Frame::Sheet:
        // Sheets have no owner here; the query itself succeeds.
        LastErrorCode = 0;
        break;
    default:
        return nullptr;
    }
    if (!drawerParent_)
        return nullptr;
    // The owner may have closed since the drawer opened.
    for (int i = 0; i < fw::WindowCount(); ++i)
        if (fw::WindowAt(i)->Handle() == *drawerParent_)
            return fw::WindowAt(i);
    return nullptr;
}

void OSXWindow::ShowDrawer(fw::Window& drawer, int edge) {
    // The drawer is placed by hand, so it always opens on the edge asked for.
    switch (edge) {
    case FacingLeft:
        drawer.SetPosition(Left() - drawer.Width(), Top());
        break;
    case FacingTop:
        drawer.SetPosition(Left(), Top() - drawer.Height());
        break;
    case FacingBottom:
        drawer.SetPosition(Left(), Top() + Height());
        break;
    default:
        drawer.SetPosition(Left() + Width(), Top());
        break;
    }
    if (auto* drawerWindow = dynamic_cast<OSXWindow*>(&drawer))
        drawerWindow->drawerParent_ = Handle();
    drawer.Show();
    LastErrorCode = 0;
}

void OSXWindow::DisableScreenUpdates() {
    LastErrorCode = 0;
}

void OSXWindow::EnableScreenUpdates() {
    LastErrorCode = 0;
}

// A compositing manager takes the shadow from what the window shows, as soon as it shows it:
// there is nothing to recompute, and what was just drawn is not drawn again.
void OSXWindow::InvalidateShadow() {
    LastErrorCode = 0;
}

void OSXWindow::ReshapeCustomWindow() {
    Refresh(false);
    LastErrorCode = 0;
}
