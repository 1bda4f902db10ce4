/*
 * Looks at the application's events while the object lives and drops the input aimed at one
 * window; paints, timers and the rest pass, so the window can still redraw.
 */
#include "framework/InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace fw::internal {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

InputBlocker::InputBlocker(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlocker::Targets(QObject* watched) const {
    // The pointer turns null when the window is destroyed; from then on nothing is held back.
    if (!window_)
        return false;
    // isAncestorOf stops at window boundaries, so a dialog whose parent is the window still takes
    // input.
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget == window_ || window_->isAncestorOf(widget);
    // Input from the window system reaches the QWindow before any widget, so it is matched too.
    if (auto* window = qobject_cast<QWindow*>(watched))
        return window == window_->windowHandle();
    return false;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(event->type()) && Targets(watched))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace fw::internal
