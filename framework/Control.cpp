/*
 * Keeps a control's bounds and its enabled and visible states apart from the toolkit widget that
 * shows them. Setters store the value first and then pass it on if a widget exists, so a control
 * can be set up before NativeWidgets::Set attaches one. Showing by a container can also wait until
 * the window ends a deferral.
 */
#include "framework/Control.h"

#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace fw {

struct Control::Impl {
    // Becomes null by itself when the toolkit deletes the widget, hence the checks before each
    // use.
    QPointer<QWidget> widget;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool enabled = true;
    bool visible = true;
    bool shownByContainer = true;
    bool showDeferred = false;
    bool opened = false;

    // Control coordinates are the content's, below the window's menu bar.
    void Place(const Window& window) {
        // With top 10 and a content top of 24, the widget sits at y 34. A width of -5 is shown as
        // 0, though Width() still answers -5.
        if (widget)
            widget->setGeometry(left, top + window.ContentTop(), std::max(width, 0),
                                std::max(height, 0));
    }
    void Show() {
        if (widget)
            widget->setVisible(visible && shownByContainer);
    }
};

Control::Control(Window& window, std::string name)
    : window_(window), name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    window_.AddControl(this);
}

Control::~Control() {
    window_.RemoveControl(this);
    // Null, and so harmless, when a subclass such as Canvas has already deleted its widget.
    delete impl_->widget.data();
}

int Control::Left() const {
    return impl_->left;
}
int Control::Top() const {
    return impl_->top;
}
int Control::Width() const {
    return impl_->width;
}
int Control::Height() const {
    return impl_->height;
}

void Control::SetLeft(int left) {
    SetBounds(left, impl_->top, impl_->width, impl_->height);
}

void Control::SetTop(int top) {
    SetBounds(impl_->left, top, impl_->width, impl_->height);
}

void Control::SetWidth(int width) {
    SetBounds(impl_->left, impl_->top, width, impl_->height);
}

void Control::SetHeight(int height) {
    SetBounds(impl_->left, impl_->top, impl_->width, height);
}

void Control::SetBounds(int left, int top, int width, int height) {
    impl_->left = left;
    impl_->top = top;
    impl_->width = width;
    impl_->height = height;
    impl_->Place(window_);
}

bool Control::Enabled() const {
    return impl_->enabled;
}

void Control::SetEnabled(bool enabled) {
    impl_->enabled = enabled;
    if (impl_->widget)
        impl_->widget->setEnabled(enabled);
}

bool Control::Visible() const {
    return impl_->visible;
}

void Control::SetVisible(bool visible) {
    impl_->visible = visible;
    impl_->Show();
}

void Control::SetShownByContainer(bool shown) {
    impl_->shownByContainer = shown;
    // The flag is stored either way; during a deferral the widget keeps its present state until
    // ShowDeferred. Several changes in one deferral end in a single switch to the last one.
    impl_->showDeferred = window_.NoteDeferredRefresh();
    if (!impl_->showDeferred)
        impl_->Show();
}

void Control::ShowDeferred() {
    if (!impl_->showDeferred)
        return;
    impl_->showDeferred = false;
    impl_->Show();
}

bool Control::Active() const {
    return window_.IsActive();
}

void Control::Refresh(bool) {
    if (window_.NoteDeferredRefresh())
        return;
    if (impl_->widget)
        impl_->widget->repaint();
}

void Control::SetFocus() {
    if (impl_->widget)
        impl_->widget->setFocus(Qt::OtherFocusReason);
}

QWidget* NativeWidgets::Of(const Control& control) {
    return control.impl_->widget;
}

void Control::RaiseOpen() {
    if (impl_->opened)
        return;
    // Set before the event, so that an Open handler leading back here does not raise it twice.
    impl_->opened = true;
    Event_Open();
}

void Control::Event_Open() {
    if (Open)
        Open();
}

// Brings a newly attached widget up to the state stored so far, including settings made before it
// existed.
void NativeWidgets::Set(Control& control, QWidget* widget) {
    control.impl_->widget = widget;
    widget->setEnabled(control.impl_->enabled);
    control.impl_->Place(control.window_);
    control.impl_->Show();
}

} // namespace fw
