#pragma once

#include "framework/FolderItem.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class Window;

// A control placed in a window at a rectangle in window coordinates. The window owns it; it is
// made in the window's constructor and gets its Open before the window's own. A control that the
// window's subclass holds goes with the subclass; those left go with the window.
class Control {
public:
    Control(Window& window, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    Window& ParentWindow() const { return window_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    // The control's window is active; for a floating window, the application is.
    bool Active() const;

    // Which edges keep their distance to the window's edges when it resizes.
    bool LockLeft = true;
    bool LockTop = true;
    bool LockRight = false;
    bool LockBottom = false;

    std::string HelpTag;

    // Its index in a control array (controls of one window sharing a name); -1 outside one.
    int Index = -1;

    // Repaints the control at once, also when it is hidden.
    virtual void Refresh(bool eraseBackground = true);
    void SetFocus();

    // Raised once, before the window's Open.
    std::function<void()> Open;

    void RaiseOpen(); // the framework's own
    // The framework's own: a container (a page panel) shows or hides the control with its page.
    // While the window's refreshes are deferred, the control comes or goes on the screen with the
    // window's repaint at the deferral's end.
    void SetShownByContainer(bool shown);
    // The framework's own: the deferral has ended; a showing or hiding that waited for it is made.
    void ShowDeferred();
    // The framework's own: the window repaints in full and shows its controls with itself; a
    // control that paints a picture of its own paints it now, also when it is hidden.
    virtual void PaintForWindow() {}

protected:
    virtual void Event_Open();

private:
    Window& window_;
    std::string name_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend struct NativeWidgets;
};

// A control drawn by the program. Mouse events come only while it is enabled; a MouseDown that
// answers true claims the press, so that MouseDrag and MouseUp follow while it is held.
class Canvas : public Control {
public:
    Canvas(Window& window, std::string name);
    ~Canvas() override;

    PicturePtr Backdrop; // drawn before Paint

    void Refresh(bool eraseBackground = true) override;
    void PaintForWindow() override;
    // Asks for a repaint when the event loop comes back; requests made meanwhile paint once.
    void Invalidate();

    // Dropped file items of these types ("special/folder", "special/volume", ...) are accepted.
    void AcceptFileDrop(const std::string& fileType);

    std::function<void(Graphics&)> Paint;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    // Deltas in wheel notches: deltaY > 0 scrolls down (towards the end), deltaX > 0 right.
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    std::function<void(const std::vector<FolderItemPtr>&)> DropObject;

    // The picture that the last paint produced (for tests and screenshots).
    PicturePtr LastPaint() const;

protected:
    virtual void Event_Paint(Graphics& g);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseMove(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    virtual void Event_DropObject(const std::vector<FolderItemPtr>& items);

private:
    struct CanvasImpl;
    std::unique_ptr<CanvasImpl> canvas_;
    friend struct CanvasAccess;
};

// Sets a control's bounds and gives it back, so that its settings can follow on one line.
template <class C> C& Place(C& control, int left, int top, int width, int height) {
    control.SetBounds(left, top, width, height);
    return control;
}

} // namespace fw
