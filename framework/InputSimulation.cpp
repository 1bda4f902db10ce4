/*
 * Turns calls in control or window coordinates into Qt events and sends them synchronously, so
 * their handlers have run when a call returns. Positions are first mapped to the top widget; a
 * shown window gets the event through its QWindow, a hidden one through the widget itself, with
 * the position mapped back. Two pieces of state outlive a call: the window the pointer was last
 * in, and the chooser waiting for the next menu. A press, its drags and its release are separate
 * calls, to be made in that order.
 */
#include "framework/InputSimulation.h"

#include "framework/Control.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Text.h"
#include "framework/Window.h"
#include "framework/WindowList.h"

#include <QAction>
#include <QEnterEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace fw::Simulate {
namespace {

QWidget* TopOf(Control& control) {
    return NativeWidgets::Of(control.ParentWindow());
}

// The toolkit window of a shown window: events sent to it take the window system's path (the
// widget under the pointer, the grab of the pressed widget, the disabled check). A window that
// is not shown has none, and the event goes to the widget itself.
QWindow* HandleOf(QWidget* top) {
    return top->isVisible() ? top->windowHandle() : nullptr;
}

QPoint InWindow(Control& control, int x, int y) {
    if (QWidget* widget = NativeWidgets::Of(control))
        return widget->mapTo(TopOf(control), QPoint(x, y));
    return QPoint(control.Left() + x, control.Top() + y + control.ParentWindow().ContentTop());
}

// The window the simulated pointer is in: the window system says when it comes in and leaves.
QPointer<QWindow> pointerWindow;

void PointerInto(QWindow* handle, QPointF at, QPointF global) {
    // Moves within one window raise no further enter. The pointer is a QPointer, so a destroyed
    // window counts as none and gets no leave.
    if (pointerWindow == handle)
        return;
    if (pointerWindow) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(pointerWindow, &leave);
    }
    // Recorded before the enter is sent, so a handler that simulates more input finds the new
    // window already current.
    pointerWindow = handle;
    QEnterEvent enter(at, at, global);
    QCoreApplication::sendEvent(handle, &enter);
}

void SendMouse(QWidget* top, QWidget* target, QPoint at, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    const QPointF global = top->mapToGlobal(QPointF(at));
    if (QWindow* handle = HandleOf(top)) {
        // A move with a button held does not change the pointer's window, because the pressed one
        // keeps the grab. A press, a plain move and a release (which carries no held buttons) do.
        if (buttons == Qt::NoButton || type == QEvent::MouseButtonPress)
            PointerInto(handle, QPointF(at), global);
        QMouseEvent event(type, QPointF(at), QPointF(at), global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
        return;
    }
    // Without a QWindow nothing routes the event, so the position must be in the target's own
    // coordinates: for a target at (10, 20), the point (15, 26) becomes (5, 6).
    const QPointF local = target->mapFrom(top, QPointF(at));
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void SendMouse(Control& control, int x, int y, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    if (QWidget* widget = NativeWidgets::Of(control))
        SendMouse(TopOf(control), widget, InWindow(control, x, y), type, button, buttons);
}

void SendMouse(Window& window, int x, int y, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QWidget* top = NativeWidgets::Of(window);
    // y counts from the top of the content: with a ContentTop of 24, a y of 10 is 34 in the top
    // widget.
    SendMouse(top, top, QPoint(x, y + window.ContentTop()), type, button, buttons);
}

// Keys go where the window's keyboard focus is; to the control when nothing in it has the focus.
void SendKey(Control& control, Qt::Key key, const QString& text) {
    QWidget* widget = NativeWidgets::Of(control);
    if (!widget)
        return;
    QWidget* top = TopOf(control);
    // Three cases: a shown window with a focus widget gets the key through its QWindow, a hidden
    // one with a focus widget hands it to that widget, and without a focus widget the control's
    // own widget gets it.
    QObject* target = top->focusWidget() ? HandleOf(top) : nullptr;
    if (!target)
        target = top->focusWidget() ? top->focusWidget() : widget;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// A point of the control that no later control covers, where a user would drop.
QPoint DropPoint(Control& control) {
    QWidget* widget = NativeWidgets::Of(control);
    QWidget* top = TopOf(control);
    // Probes a grid of about 16 by 16 points, each in the middle of its cell: a width of 160 gives
    // steps of 10 and x = 5, 15 ... 155. The minimum of 1 keeps the loops moving in a widget
    // narrower than 16.
    const int stepX = std::max(1, widget->width() / 16);
    const int stepY = std::max(1, widget->height() / 16);
    for (int y = stepY / 2; y < widget->height(); y += stepY)
        for (int x = stepX / 2; x < widget->width(); x += stepX) {
            const QPoint at = widget->mapTo(top, QPoint(x, y));
            // childAt gives the deepest child at the point, so a hit on a part inside the control
            // counts as the control.
            QWidget* under = top->childAt(at);
            if (under == widget || widget->isAncestorOf(under))
                return at;
        }
    // No probed point is free: the centre is used, although another widget may take the drop
    // there.
    return widget->mapTo(top, widget->rect().center());
}

// Chooses in the next menu that shows, once it is up, as a user's selection and Return would.
class MenuChooser : public QObject {
public:
    explicit MenuChooser(QString text) : text_(std::move(text)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~MenuChooser() override {
        // The chooser is held in a static and may be destroyed after the application, when there
        // is no filter left to remove.
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (event->type() != QEvent::Show || !menu || done_)
            return false;
        // Set at once, so that a submenu or a second menu showing later is left alone.
        done_ = true;
        // The Show event comes before the menu is ready for keys, so the choice waits for the next
        // turn of the event loop. The menu as context cancels it if the menu is destroyed first,
        // and the text is copied because the chooser may be replaced meanwhile.
        QTimer::singleShot(0, menu, [menu, text = text_] { Choose(*menu, text); });
        return false;
    }

private:
    static void Choose(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            // Only a doubled ampersand is undone: "Cut && Paste" matches the text "Cut & Paste",
            // while a single "&" before an access letter stays and must be in the text asked for.
            if (action->isSeparator() || !action->isEnabled() ||
                action->text().replace(QStringLiteral("&&"), QStringLiteral("&")) != text)
                continue;
            menu.setActiveAction(action);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QCoreApplication::sendEvent(&menu, &press);
            return;
        }
        // Nothing enabled matched: the menu is closed, so that a caller waiting in its event loop
        // is not left there.
        menu.close();
    }

    QString text_;
    bool done_ = false;
};

std::unique_ptr<MenuChooser> menuChooser;

} // namespace

void MouseDown(Control& control, int x, int y) {
    // The held buttons are those after the event, as Qt reports them: a press includes its button,
    // a release no longer does.
    SendMouse(control, x, y, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
}

void MouseDrag(Control& control, int x, int y) {
    // A move has no button of its own; the left one appears only as held, which makes it a drag.
    SendMouse(control, x, y, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
}

void MouseUp(Control& control, int x, int y) {
    SendMouse(control, x, y, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

void Click(Control& control, int x, int y) {
    MouseDown(control, x, y);
    MouseUp(control, x, y);
}

void MouseMove(Control& control, int x, int y) {
    SendMouse(control, x, y, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
}

void Wheel(Control& control, int x, int y, int deltaX, int deltaY) {
    QWidget* widget = NativeWidgets::Of(control);
    if (!widget)
        return;
    QWidget* top = TopOf(control);
    const QPoint at = InWindow(control, x, y);
    const QPointF global = top->mapToGlobal(QPointF(at));
    // Qt counts 120 units to a wheel notch, so a deltaY of 2 gives 240.
    const QPoint angle(deltaX * 120, deltaY * 120);
    QObject* target = HandleOf(top);
    // The position is relative to whatever receives the event: the window's QWindow, or the
    // control's widget when the window is hidden.
    const QPointF position = target ? QPointF(at) : QPointF(x, y);
    if (!target)
        target = widget;
    QWheelEvent event(position, global, QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

void WindowMouseDown(Window& window, int x, int y) {
    SendMouse(window, x, y, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
}

void WindowMouseDrag(Window& window, int x, int y) {
    SendMouse(window, x, y, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
}

void WindowMouseUp(Window& window, int x, int y) {
    SendMouse(window, x, y, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

void TypeText(Control& control, const std::string& text) {
    // Goes by code point, so a character outside the basic plane is one key press with both its
    // surrogates as text.
    for (char32_t c : internal::ToQString(text).toUcs4()) {
        const QString typed = QString::fromUcs4(&c, 1);
        // Qt's key codes for printable ASCII are the upper-case characters: "a" is sent as Key_A
        // with the text "a". Others, such as "é" or a line break, have an unknown key and are
        // carried by the text alone.
        const Qt::Key key =
            c >= 0x20 && c < 0x7f ? Qt::Key(typed.toUpper().at(0).unicode()) : Qt::Key_unknown;
        SendKey(control, key, typed);
    }
}

void PressKey(Control& control, const std::string& key) {
    struct Named {
        const char* name;
        Qt::Key key;
        const char* text;
    };
    static const Named keys[] = {
        {"Return", Qt::Key_Return, "\r"},
        {"Enter", Qt::Key_Enter, "\r"},
        {"Escape", Qt::Key_Escape, "\x1b"},
        {"Tab", Qt::Key_Tab, "\t"},
        {"Backspace", Qt::Key_Backspace, "\b"},
        {"Delete", Qt::Key_Delete, "\x7f"},
        {"Up", Qt::Key_Up, ""},
        {"Down", Qt::Key_Down, ""},
        {"Left", Qt::Key_Left, ""},
        {"Right", Qt::Key_Right, ""},
    };
    // A name that is not in the table, which is matched by exact case, sends nothing.
    for (const Named& named : keys)
        if (key == named.name)
            SendKey(control, named.key, QString::fromLatin1(named.text));
}

void DropFiles(Control& control, const std::vector<std::string>& paths) {
    QWidget* widget = NativeWidgets::Of(control);
    if (!widget)
        return;
    QMimeData data;
    QList<QUrl> urls;
    // Built from the path's bytes, as a file manager writes them, UTF-8 or not.
    for (const std::string& path : paths)
        urls.append(
            QUrl::fromEncoded(QByteArray::fromStdString("file://" + PercentEncode(path, "/"))));
    data.setUrls(urls);
    QWidget* top = TopOf(control);
    QObject* target = HandleOf(top);
    // The point is in the top widget's coordinates, right for the QWindow; a hidden window's
    // widget needs it mapped to its own.
    QPoint at = DropPoint(control);
    if (!target) {
        target = widget;
        at = widget->mapFrom(top, at);
    }
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    // A drop follows only when both the enter and the move were accepted; a refusal at either step
    // ends the drag with a leave. The data lives on the stack, which is enough because each event
    // is handled before sendEvent returns.
    if (enter.isAccepted())
        QCoreApplication::sendEvent(target, &move);
    if (!enter.isAccepted() || !move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return;
    }
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

void ChooseInNextMenu(const std::string& text) {
    // Replaces a chooser still waiting, so only the latest request counts.
    menuChooser = std::make_unique<MenuChooser>(internal::ToQString(text));
}

void ApplicationActive(bool active) {
    internal::FollowSimulatedActivation();
    internal::ApplicationStateChanged(active);
}

} // namespace fw::Simulate
