#include "framework/Window.h"

#include "framework/ApplicationIdentity.h"
#include "framework/Control.h"
#include "framework/GraphicsInternals.h"
#include "framework/MenuBarView.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/WindowList.h"
#include "framework/WindowSystemX11.h"
#include "framework/WindowWidget.h"
#include "framework/WindowWidgetAccess.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace fw {
namespace {

// Counted up before use, so the first window gets 1 and no number comes back after a window is
// gone.
long lastHandle = 0;

Qt::WindowFlags FlagsFor(Window::Frame frame) {
    return frame == Window::Frame::Floating ? Qt::WindowFlags(Qt::Tool)
                                            : Qt::WindowFlags(Qt::Window);
}

// Far beyond any screen, and far enough from the int limits that no rectangle arithmetic on a
// place within it overflows.
constexpr long long kFarthest = 1 << 30;

// Takes long long so that callers can pass any int. A left of 2147483647 becomes 1073741824, and a
// width of -5 becomes 0.
QRect WithinReach(long long left, long long top, long long width, long long height) {
    return QRect(static_cast<int>(std::clamp(left, -kFarthest, kFarthest)),
                 static_cast<int>(std::clamp(top, -kFarthest, kFarthest)),
                 static_cast<int>(std::clamp<long long>(width, 0, QWIDGETSIZE_MAX)),
                 static_cast<int>(std::clamp<long long>(height, 0, QWIDGETSIZE_MAX)));
}

// What of a window's title bar stays on the screens however far off them its place lies: room
// to take it by, beside the boxes at one of its ends.
constexpr long long kStaysVisible = 100;

// The place nearest to the content's place where the screens show the top of the window's frame
// (the content with the margins around it) and part of its title bar.
QPoint OnScreens(const QRect& content, const QMargins& margins) {
    QRect screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens |= screen->availableVirtualGeometry();
    if (screens.isEmpty())
        return content.topLeft();
    const QRect frame = content.marginsAdded(margins);
    const long long rightmost =
        std::max<long long>(screens.left(), screens.right() - kStaysVisible);
    const long long lowest = std::max<long long>(screens.top(), screens.bottom() - kStaysVisible);
    const long long leftmost =
        std::min<long long>(screens.left() - frame.width() + kStaysVisible, rightmost);
    const long long left = std::clamp<long long>(frame.left(), leftmost, rightmost);
    const long long top = std::clamp<long long>(frame.top(), screens.top(), lowest);
    return QPoint(static_cast<int>(left + margins.left()), static_cast<int>(top + margins.top()));
}

// The hints that name the boxes of a frame's title bar.
constexpr Qt::WindowFlags kBoxHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                      Qt::WindowCloseButtonHint;

} // namespace

struct Window::Impl {
    std::unique_ptr<internal::WindowWidget> widget;
    std::vector<Control*> controls; // in creation order
    QRect bounds;                   // of the content, below the menu bar
    int contentTop = 0;
    int toolbarHeight = 0;
    bool resizeable = true;
    bool closing = false;
    bool translucent = false;
    bool refreshDeferred = false;
    bool refreshDue = false;
    bool minimizeBox = true;
    bool maximizeBox = true;
    std::unique_ptr<internal::MenuBarView> menuBarView;

    // The toolkit window's rectangle: the content with the menu bar above it.
    QRect WidgetRect(const QRect& content) const { return content.adjusted(0, -contentTop, 0, 0); }

    int MenuBarHeight() const { return menuBarView ? menuBarView->Height() : 0; }

    // A window that the user may not resize has its toolkit window's size fixed: code that
    // resizes it fixes the new size first.
    void HoldSize(const QSize& size) {
        // setFixedSize sets both the minimum and the maximum size and resizes the widget, so a
        // later resize to another size would be held back unless this ran first.
        if (!resizeable)
            widget->setFixedSize(size);
    }

    // Changing the window flags makes the toolkit window anew, hidden. A window that was never
    // placed keeps the window system's placement.
    void SetFlags(Qt::WindowFlags flags) {
        const bool visible = widget->isVisible();
        widget->setWindowFlags(WithBoxes(flags));
        if (widget->testAttribute(Qt::WA_Moved))
            widget->setGeometry(WidgetRect(bounds));
        else
            widget->resize(WidgetRect(bounds).size());
        if (visible)
            widget->show();
    }
    void SetFlag(Qt::WindowType flag, bool on) {
        SetFlags(widget->windowFlags().setFlag(flag, on));
    }

    // Leaving one box out means naming the boxes that stay. A window without a title bar names
    // none: naming any would give it its title bar back.
    Qt::WindowFlags WithBoxes(Qt::WindowFlags flags) const {
        flags &= ~kBoxHints;
        if (flags.testFlag(Qt::FramelessWindowHint) || (minimizeBox && maximizeBox))
            return flags;
        flags |= kBoxHints;
        flags.setFlag(Qt::WindowMinimizeButtonHint, minimizeBox);
        flags.setFlag(Qt::WindowMaximizeButtonHint, maximizeBox);
        return flags;
    }

    // The frame and the bars above the content.
    QMargins Outer() const {
        return internal::x11::FrameExtents(*widget) + QMargins(0, contentTop, 0, 0);
    }
};

// Registers the window while the subclass's constructor has yet to run, so the window list may
// hold a window that is not fully built. Open is left to RaiseOpen or Show for that reason: a
// virtual call from here would not reach the subclass.
Window::Window(Frame frame)
    : impl_(std::make_unique<Impl>()), frame_(frame), handle_(++lastHandle) {
    impl_->widget = std::make_unique<internal::WindowWidget>(*this, FlagsFor(frame));
    if (frame == Frame::Floating)
        impl_->widget->setAttribute(Qt::WA_ShowWithoutActivating);
    // No bar or toolbar exists yet, so contentTop is 0 and the widget's rectangle is the
    // content's.
    impl_->bounds = impl_->widget->geometry();
    internal::RegisterWindow(*this);
}

Window::~Window() {
    impl_->menuBarView.reset();
    // Controls that the subclass holds are gone by now; those left were made for the window to own.
    while (!impl_->controls.empty())
        delete impl_->controls.back();
    // After a Close the window is off the list already, and unregistering it again finds nothing
    // to remove. For a window destroyed without Close this is what takes it out, and another
    // document may be activated from here.
    internal::UnregisterWindow(*this);
    impl_->widget->Detach();
    impl_->widget.reset();
}

std::string Window::Title() const {
    return internal::FromQString(impl_->widget->windowTitle());
}

void Window::SetTitle(const std::string& title) {
    impl_->widget->setWindowTitle(internal::ToQString(title));
}

int Window::Left() const {
    return impl_->bounds.left();
}
int Window::Top() const {
    return impl_->bounds.top();
}
int Window::Width() const {
    return impl_->bounds.width();
}
int Window::Height() const {
    return impl_->bounds.height();
}

void Window::SetLeft(int left) {
    SetPosition(left, Top());
}

void Window::SetTop(int top) {
    SetPosition(Left(), top);
}

void Window::SetWidth(int width) {
    SetBounds(Left(), Top(), width, Height());
}

void Window::SetHeight(int height) {
    SetBounds(Left(), Top(), Width(), height);
}

void Window::SetPosition(int left, int top) {
    SetBounds(left, top, Width(), Height());
}

void Window::SetStoredPosition(int left, int top) {
    const QPoint place = OnScreens(WithinReach(left, top, Width(), Height()), impl_->Outer());
    SetPosition(place.x(), place.y());
}

Window::Margins Window::OuterMargins() const {
    const QMargins outer = impl_->Outer();
    return Margins{outer.left(), outer.top(), outer.right(), outer.bottom()};
}

void Window::SetBounds(int left, int top, int width, int height) {
    const QRect bounds = WithinReach(left, top, width, height);
    const QRect widgetRect = impl_->WidgetRect(bounds);
    // Comes before the equality test on purpose: AnimateBounds lifts the size limits and relies on
    // SetBounds to fix the size again even when the bounds have already arrived.
    impl_->HoldSize(widgetRect.size());
    if (bounds == impl_->bounds)
        return;
    // Only a change of position fixes it: an untouched window keeps the default placement.
    if (bounds.topLeft() == impl_->bounds.topLeft())
        impl_->widget->resize(widgetRect.size());
    else
        impl_->widget->setGeometry(widgetRect);
    // Stores the bounds without waiting for a toolkit event, so Left() and Width() are right on
    // return. If the widget has already reported the same bounds, this does nothing and no event
    // is raised twice.
    WindowWidgetAccess::BoundsBecame(*this, bounds);
}

void Window::Show() {
    if (closed_)
        return;
    if (!opened_)
        WindowWidgetAccess::OpenNow(*this);
    if (closed_)
        return;
    internal::ApplyApplicationIcon();
    QWidget& widget = *impl_->widget;
    // A window that comes up is in front already; one that was up is brought there.
    const bool wasVisible = widget.isVisible();
    if (!wasVisible && frame_ == Frame::Floating) {
        // A floating window stays above the document window it was shown over, and belongs to it.
        Window* document = internal::FrontDocument();
        widget.winId();
        if (document && NativeWidgets::Of(*document)->windowHandle())
            widget.windowHandle()->setTransientParent(NativeWidgets::Of(*document)->windowHandle());
        internal::x11::SkipTaskbarAndPager(widget);
    }
    if (!wasVisible && widget.testAttribute(Qt::WA_Moved)) {
        const QPoint place = OnScreens(impl_->bounds, impl_->Outer());
        SetPosition(place.x(), place.y());
    }
    if (widget.isMinimized())
        widget.showNormal();
    else
        widget.show();
    if (wasVisible)
        widget.raise();
    if (frame_ != Frame::Floating)
        widget.activateWindow();
    internal::BringToFront(*this);
    internal::UpdateActivation();
}

void Window::Hide() {
    impl_->widget->hide();
    // A hidden window no longer counts as the front document, so the next visible one is
    // activated.
    internal::UpdateActivation();
}

bool Window::Visible() const {
    return impl_->widget->isVisible();
}

void Window::Minimize() {
    impl_->widget->showMinimized();
    internal::UpdateActivation();
}

bool Window::Minimized() const {
    return impl_->widget->isMinimized();
}

bool Window::Resizeable() const {
    return impl_->resizeable;
}

void Window::SetResizeable(bool resizeable) {
    Impl& impl = *impl_;
    impl.resizeable = resizeable;
    if (resizeable) {
        impl.widget->setMinimumSize(0, 0);
        impl.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Fixes the present size including the bar, not the content size alone.
        impl.HoldSize(impl.WidgetRect(impl.bounds).size());
    }
}

bool Window::MinimizeButton() const {
    return impl_->minimizeBox;
}

void Window::SetMinimizeButton(bool shown) {
    impl_->minimizeBox = shown;
    impl_->SetFlags(impl_->widget->windowFlags());
}

bool Window::MaximizeButton() const {
    return impl_->maximizeBox;
}

void Window::SetMaximizeButton(bool shown) {
    impl_->maximizeBox = shown;
    impl_->SetFlags(impl_->widget->windowFlags());
}

void Window::Close() {
    // A Close called from within the CancelClose handler returns here, so the question is asked
    // once at a time.
    if (closed_ || impl_->closing)
        return;
    impl_->closing = true;
    const bool refused = Event_CancelClose(internal::Quitting());
    impl_->closing = false;
    if (refused || closed_)
        return;
    // Set before the widget is hidden, so that anything that runs from then on sees a closed
    // window: Show does nothing and FrontDocument passes it over.
    closed_ = true;
    impl_->widget->hide();
    // Unregistered before Close is raised: the handler runs when FindWindow no longer finds this
    // window and another document may already be active.
    internal::UnregisterWindow(*this);
    Event_Close();
    // Comes last, as it hands an adopted window over for destruction at a later turn of the event
    // loop. A window that was not adopted stays with its holder.
    internal::ReleaseClosedWindow(*this);
}

bool Window::IsClosing() const {
    return impl_->closing;
}

bool Window::IsActive() const {
    if (frame_ == Frame::Floating)
        return internal::ApplicationActive();
    return internal::IsActiveDocument(*this);
}

// The canvases paint their pictures first, then the window its surface; one repaint of the
// toolkit window then shows the window with every shown control, each pixel drawn once and sent
// to the display once. (Repainting each control in turn drew the window below it each time, and
// waited for the display each time.) During the application's Open a window refreshes once, as
// it ends: the windows come up first.
void Window::Refresh(bool) {
    if (impl_->refreshDeferred || internal::ApplicationOpening()) {
        impl_->refreshDue = true;
        return;
    }
    impl_->refreshDue = false;
    for (std::size_t i = 0; i < impl_->controls.size(); ++i)
        impl_->controls[i]->PaintForWindow();
    impl_->widget->RenderSurface();
    impl_->widget->repaint();
}

void Window::DeferRefresh(bool deferred) {
    impl_->refreshDeferred = deferred;
    if (deferred || !impl_->refreshDue)
        return;
    for (std::size_t i = 0; i < impl_->controls.size(); ++i)
        impl_->controls[i]->ShowDeferred();
    Refresh(true);
}

bool Window::NoteDeferredRefresh() {
    if (impl_->refreshDeferred)
        impl_->refreshDue = true;
    return impl_->refreshDeferred;
}

void Window::SetFocus() {
    // The toolkit remembers the focused child even while the window is inactive, so this clears it
    // then as well.
    if (QWidget* focused = impl_->widget->focusWidget())
        focused->clearFocus();
    impl_->widget->setFocus(Qt::OtherFocusReason);
}

int Window::ControlCount() const {
    return static_cast<int>(impl_->controls.size());
}

Control* Window::ControlAt(int index) const {
    if (index < 0 || index >= ControlCount())
        return nullptr;
    return impl_->controls[static_cast<std::size_t>(index)];
}

// Names are not checked for duplicates; the control made first wins.
Control* Window::FindControl(const std::string& name) const {
    for (Control* control : impl_->controls)
        if (control->Name() == name)
            return control;
    return nullptr;
}

void Window::SetOpacity(double opacity) {
    impl_->widget->setWindowOpacity(std::clamp(opacity, 0.0, 1.0));
}

double Window::Opacity() const {
    return impl_->widget->windowOpacity();
}

void Window::SetTranslucent(bool translucent) {
    impl_->translucent = translucent;
    impl_->widget->setAttribute(Qt::WA_TranslucentBackground, translucent);
    impl_->widget->update();
}

void Window::SetTitleBarHidden(bool hidden) {
    // Goes through SetFlags, so a visible window is hidden, remade and shown again.
    impl_->SetFlag(Qt::FramelessWindowHint, hidden);
}

void Window::SetShape(const PicturePtr& mask) {
    if (!mask) {
        impl_->widget->clearMask();
        return;
    }
    // The mask's black is opaque: the dark part is the shape.
    impl_->widget->setMask(internal::DarkPartOf(*mask));
}

void Window::SetShadow(bool shadow) {
    impl_->SetFlag(Qt::NoDropShadowWindowHint, !shadow);
}

QWidget* NativeWidgets::Of(const Window& window) {
    return window.impl_->widget.get();
}

// Does nothing once opened or closed. While the application has not finished its own Open the
// window is queued, and EndApplicationOpen opens it later; otherwise it opens here.
void Window::RaiseOpen() {
    if (opened_ || closed_)
        return;
    if (internal::OpenIsDeferred()) {
        internal::DeferOpen(*this);
        return;
    }
    WindowWidgetAccess::OpenNow(*this);
}

void Window::SetMenuBar(fw::MenuBar* bar) {
    if (MenuBar() == bar)
        return;
    // The old view goes before the new one is made, so the window never has two. With a bar of
    // height 24 and a toolbar of 40, the content then starts at 64; without a bar, at 40.
    impl_->menuBarView.reset();
    if (bar)
        impl_->menuBarView = std::make_unique<internal::MenuBarView>(*this, *bar);
    SetContentTop(impl_->MenuBarHeight() + impl_->toolbarHeight);
}

fw::MenuBar* Window::MenuBar() const {
    return impl_->menuBarView ? impl_->menuBarView->Bar() : nullptr;
}

void Window::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
    menuHandlers_.Add(itemName, std::move(handler));
}

int Window::ContentTop() const {
    return impl_->contentTop;
}

void Window::SetToolbarHeight(int height) {
    impl_->toolbarHeight = std::max(height, 0);
    SetContentTop(impl_->MenuBarHeight() + impl_->toolbarHeight);
}

// The content keeps its place and size; the toolkit window grows or shrinks above it.
void Window::SetContentTop(int top) {
    Impl& impl = *impl_;
    if (impl.contentTop == top)
        return;
    // Stored first, because WidgetRect reads it.
    impl.contentTop = top;
    const QRect widgetRect = impl.WidgetRect(impl.bounds);
    impl.HoldSize(widgetRect.size());
    // A window that was never placed keeps the window system's placement.
    if (impl.widget->testAttribute(Qt::WA_Moved))
        impl.widget->setGeometry(widgetRect);
    else
        impl.widget->resize(widgetRect.size());
    // Control coordinates count from the content, whose origin within the widget has moved, so
    // each control is given its unchanged bounds again. The loop runs over a copy, so a change to
    // the list does not disturb it.
    for (Control* control : std::vector<Control*>(impl.controls))
        control->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
    // A placed window ends with the same content bounds and nothing is raised. One never placed
    // keeps its widget's top, so its content moves: a widget at 100 whose bar grows from 0 to 24
    // now has content at 124.
    WindowWidgetAccess::GeometryChanged(*this);
}

void Window::AddControl(Control* control) {
    impl_->controls.push_back(control);
}

// The destructor deletes the last control until the list is empty, so a control must have left the
// list by the end of its own destruction. Removing one that is not listed changes nothing.
void Window::RemoveControl(Control* control) {
    auto& controls = impl_->controls;
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
}

void WindowWidgetAccess::Paint(Window& window, Graphics& g) {
    window.Event_Paint(g);
}

bool WindowWidgetAccess::MouseDown(Window& window, int x, int y) {
    return window.Event_MouseDown(x, y);
}

void WindowWidgetAccess::MouseDrag(Window& window, int x, int y) {
    window.Event_MouseDrag(x, y);
}

void WindowWidgetAccess::MouseUp(Window& window, int x, int y) {
    window.Event_MouseUp(x, y);
}

void WindowWidgetAccess::GeometryChanged(Window& window) {
    BoundsBecame(window,
                 window.impl_->widget->geometry().adjusted(0, window.impl_->contentTop, 0, 0));
}

// The one place where the stored bounds change after construction. Equal bounds return at once,
// which also ends the recursion when a Moved or Resized handler sets the bounds it already has.
void WindowWidgetAccess::BoundsBecame(Window& window, const QRect& bounds) {
    Window::Impl& impl = *window.impl_;
    const QRect before = impl.bounds;
    if (bounds == before)
        return;
    // Stored before the controls and handlers run, so they read the new size.
    impl.bounds = bounds;
    const int dw = bounds.width() - before.width();
    const int dh = bounds.height() - before.height();
    if (dw != 0 || dh != 0) {
        for (std::size_t i = 0; i < impl.controls.size(); ++i) {
            Control& control = *impl.controls[i];
            // With the window going from 400 to 500 wide, a control at 300 of width 80 moves to
            // 400 if locked right alone, and widens to 180 if locked on both sides. Without the
            // right lock it stays.
            int left = control.Left(), top = control.Top();
            int width = control.Width(), height = control.Height();
            if (control.LockRight)
                (control.LockLeft ? width : left) += dw;
            if (control.LockBottom)
                (control.LockTop ? height : top) += dh;
            control.SetBounds(left, top, width, height);
        }
    }
    // Laying a window out before it opens is no move.
    if (!window.opened_)
        return;
    if (bounds.topLeft() != before.topLeft())
        window.Event_Moved();
    if (dw != 0 || dh != 0)
        window.Event_Resized();
}

void WindowWidgetAccess::ToolkitActivated(Window& window) {
    internal::BringToFront(window);
    internal::UpdateActivation();
}

void WindowWidgetAccess::Activated(Window& window) {
    window.Event_Activate();
    NativeWidgets::Of(window)->update();
}

void WindowWidgetAccess::Deactivated(Window& window) {
    window.Event_Deactivate();
    NativeWidgets::Of(window)->update();
}

void WindowWidgetAccess::OpenNow(Window& window) {
    if (window.opened_ || window.closed_)
        return;
    // Set before any handler runs, so a Show or RaiseOpen from within an Open handler does not
    // raise Open again.
    window.opened_ = true;
    for (std::size_t i = 0; i < window.impl_->controls.size(); ++i)
        window.impl_->controls[i]->RaiseOpen();
    window.Event_Open();
}

// Of windows A, B, C front to back this makes B, A, C, so a window that is to stand over B has to
// be shown afterwards. With fewer than two windows WindowAt gives nullptr and nothing happens.
void ShowSecondWindow() {
    Window* second = WindowAt(1);
    if (second && second->Visible())
        second->Show();
}

void WindowWidgetAccess::RefreshIfDue(Window& window) {
    if (window.impl_->refreshDue && !window.impl_->refreshDeferred)
        window.Refresh(true);
}

bool WindowWidgetAccess::Translucent(const Window& window) {
    return window.impl_->translucent;
}

} // namespace fw
