/*
 * Filters the events of the whole application and swallows user input and close requests aimed at
 * one window, letting the rest through. Construction starts the filtering; destruction ends it and
 * then schedules a close that was asked for meanwhile.
 */
#include "framework/InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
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
        return true;
    default:
        return false;
    }
}

} // namespace

InputBlocker::InputBlocker(QWidget* window) : window_(window) {
    // Installed on the application because a filter on the window alone would not see events sent
    // to its child widgets.
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    QCoreApplication::instance()->removeEventFilter(this);
    if (closeAsked_ && window_) {
        // From the event loop: the code after the effect runs first, on a window still open.
        QTimer::singleShot(0, window_.data(), [window = window_] { window->close(); });
    }
}

// Input reaches the native QWindow before Qt hands it to a widget, so both are matched.
// isAncestorOf stops at window borders: a separate dialog owned by the window still gets its
// input.
bool InputBlocker::Targets(QObject* watched) const {
    if (!window_)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget == window_ || window_->isAncestorOf(widget);
    if (auto* window = qobject_cast<QWindow*>(watched))
        return window == window_->windowHandle();
    return false;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (!Targets(watched))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close) {
        // Swallowing the event keeps the window open; several requests leave one flag and so lead
        // to one close.
        closeAsked_ = true;
        return true;
    }
    if (IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace fw::internal
