#pragma once

#include "framework/Color.h"
#include "framework/Graphics.h"
#include "framework/MenuHandlers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class Control;
class MenuBar;
class Toolbar;

// A top-level window. The program builds it in two phases: the constructor lays out the
// controls; then each control's Open, then the window's Open. Open is raised once: at once when
// the window is made through its accessor while the event loop runs, and for a window made
// before the loop, when it is first shown or once the application's Open has finished.
class Window {
public:
    // Frame numbers as the program's windows name them. A floating window is a utility window of
    // the document window it is shown over, which task bars, pagers and window switchers leave
    // out.
    enum class Frame { Document = 0, Floating = 3, Sheet = 8, Drawer = 10 };

    explicit Window(Frame frame = Frame::Document);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Frame GetFrame() const { return frame_; }
    // A serial that identifies the window; never reused.
    long Handle() const { return handle_; }

    std::string Title() const;
    void SetTitle(const std::string& title);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // Any int is taken; a place beyond every screen by far is brought within reach first.
    void SetBounds(int left, int top, int width, int height);
    // A place kept from an earlier run: brought where the screens show the window's title bar
    // (a screen gone since, a settings file edited by hand).
    void SetStoredPosition(int left, int top);
    void SetPosition(int left, int top);
    // How far the window reaches beyond its content (Left, Top, Width, Height) on each side: the
    // menu bar and the toolbar above it, and the frame that the window system draws around it
    // (title bar and borders), which it is asked about before the window first shows.
    struct Margins {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    Margins OuterMargins() const;

    Color BackColor = Color(237, 237, 237);
    bool HasBackColor = false;

    // A window that code placed comes up where the screens show its title bar.
    void Show();
    void Hide();
    bool Visible() const;
    void Minimize();
    bool Minimized() const;
    // Whether the user may resize the window by its frame, or have it fill the screen; code
    // always may resize it. True unless set.
    bool Resizeable() const;
    void SetResizeable(bool resizeable);
    // Whether the frame shows a minimize box, and a maximize (zoom) box; the Window menu's
    // Minimize and Zoom follow them. True unless set.
    bool MinimizeButton() const;
    void SetMinimizeButton(bool shown);
    bool MaximizeButton() const;
    void SetMaximizeButton(bool shown);
    // Asks the window to close: CancelClose may refuse; then Close is raised and the window goes.
    void Close();
    bool IsClosed() const { return closed_; }
    // Open has been raised.
    bool IsOpened() const { return opened_; }
    // Between the start of a Close and its end (a fade out, say).
    bool IsClosing() const;
    // Document windows follow the application's activation; a floating window is active while
    // the application is.
    bool IsActive() const;

    // Repaints the window and its controls at once.
    void Refresh(bool eraseBackground = true);
    // While deferred, Refresh of the window or of one of its controls only notes that the window
    // is to be repainted, and a page panel's change of page shows with that repaint: a step that
    // changes the window several times, or that another step follows at once, paints it once.
    // Ending the deferral repaints the window when a Refresh or a change of page came meanwhile.
    void DeferRefresh(bool deferred);
    // The framework's own: a control's Refresh, or its showing by a container, asks first. While
    // refreshes are deferred, notes that the window is to be repainted and answers true.
    bool NoteDeferredRefresh();
    // Takes the keyboard focus away from the window's controls.
    void SetFocus();

    // The menu bar shown at the top of the window, above its content; nullptr for none. A
    // floating window shows none but takes the bar's shortcuts. The window does not own the bar.
    void SetMenuBar(fw::MenuBar* bar);
    fw::MenuBar* MenuBar() const;
    // Binds a handler to the menu item of that name while this window is in front; it runs
    // before the application's, and answers true when it handled the choice.
    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);

    int ControlCount() const;
    Control* ControlAt(int index) const; // in the order the controls were made
    Control* FindControl(const std::string& name) const;

    // Opacity of the whole window, 0 (invisible) to 1.
    void SetOpacity(double opacity);
    double Opacity() const;
    // A window whose transparent pixels show what lies behind it.
    void SetTranslucent(bool translucent);
    void SetTitleBarHidden(bool hidden);
    void SetShadow(bool shadow);
    // Cuts the window to the opaque part of the picture's mask (grey below 128), in window
    // coordinates; nullptr gives it its whole rectangle again.
    void SetShape(const PicturePtr& mask);

    // The room above the content that the menu bar and the toolbar take; the framework's own.
    int ContentTop() const;
    void RaiseOpen(); // the framework's own
    void AddControl(Control* control);
    void RemoveControl(Control* control);

protected:
    virtual void Event_Open() {}
    // appQuitting is true while the application quits.
    virtual bool Event_CancelClose(bool appQuitting) {
        (void)appQuitting;
        return false;
    }
    virtual void Event_Close() {}
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}
    virtual void Event_Activate() {}
    // Enables the menu items that this window handles: raised at each menu update while the
    // window is in front, after the application's.
    virtual void Event_EnableMenuItems() {}
    virtual void Event_Deactivate() {}
    // The window's own surface, below its controls.
    virtual void Event_Paint(Graphics& g) { (void)g; }
    // Presses on the window's body, not on a control; true claims the press.
    virtual bool Event_MouseDown(int x, int y) {
        (void)x;
        (void)y;
        return false;
    }
    virtual void Event_MouseDrag(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void Event_MouseUp(int x, int y) {
        (void)x;
        (void)y;
    }

private:
    friend class fw::MenuBar;
    friend class fw::Toolbar;
    void SetContentTop(int top);
    // The room that the window's toolbar takes between the menu bar and the content.
    void SetToolbarHeight(int height);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Frame frame_;
    long handle_;
    bool opened_ = false;
    bool closed_ = false;
    MenuHandlers menuHandlers_;
    friend struct WindowWidgetAccess;
    friend struct NativeWidgets;
};

// The open windows, front to back: WindowAt(0) is the frontmost.
int WindowCount();
Window* WindowAt(int index);

// Brings forward the window that stands second, front to back, when it is shown: a window that
// opens over it keeps it just behind. A hidden window (one that waits to be needed) stays so.
void ShowSecondWindow();

// The framework owns the windows it is given; a closed window is destroyed once the current
// event has been handled, and every window before the runtime ends.
Window* AdoptWindow(std::unique_ptr<Window> window);
void DestroyAllWindows();

// The open window of class W, or nullptr.
template <class W> W* FindWindow() {
    for (int i = 0; i < WindowCount(); ++i)
        if (W* window = dynamic_cast<W*>(WindowAt(i)))
            return window;
    return nullptr;
}

// The open window of class W, created on first use and found again until it is closed.
template <class W> W& WindowInstance() {
    if (W* open = FindWindow<W>())
        return *open;
    W* window = static_cast<W*>(AdoptWindow(std::make_unique<W>()));
    window->RaiseOpen();
    return *window;
}

// The screens; Screen(0) is the main one.
struct ScreenInfo {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int AvailableLeft = 0, AvailableTop = 0, AvailableWidth = 0, AvailableHeight = 0;
};
int ScreenCount();
ScreenInfo Screen(int index);

// A compositing manager blends translucent windows with what lies behind them. Only an X11
// desktop can lack one; elsewhere this is true.
bool CompositingActive();

// Effects that need the window system: fades and animated resizes. Tests replace them.
class WindowEffects {
public:
    virtual ~WindowEffects() = default;
    // Fades the window out over the duration, then hides it; returns when it is hidden. No
    // user input reaches the window meanwhile.
    virtual void FadeOut(Window& window, double seconds);
    // Moves and resizes the window to the rectangle in steps over the duration; returns when done.
    virtual void AnimateBounds(Window& window, int left, int top, int width, int height,
                               double seconds);
};
WindowEffects& Effects();
void SetEffectsForTesting(std::unique_ptr<WindowEffects> effects); // nullptr: the real ones

} // namespace fw
