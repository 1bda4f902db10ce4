#pragma once

// The toolkit side of a control: what every control's widget shares; framework files only.

#include "framework/Control.h"
#include "framework/FileDropTarget.h"
#include "framework/QtConversions.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>
#include <functional>

namespace fw::internal {

// A toolkit callback that raises a control's event hook, when the window has set one.
inline std::function<void()> Relay(const std::function<void()>& hook) {
    return [&hook] {
        if (hook)
            hook();
    };
}

// A control's widget, a child of its window's widget at the control's bounds. Presses on it never
// reach the window below, a disabled one gets no mouse events (the toolkit's own rule), its help
// tag is its tool tip, and focus changes and key presses can be watched.
template <class QtWidget> class ControlWidget : public QtWidget {
public:
    ControlWidget(Control& owner, QWidget* parent) : QtWidget(parent), owner_(owner) {
        this->setAttribute(Qt::WA_NoMousePropagation);
    }

    Control& Owner() const { return owner_; }

    std::function<void()> FocusIn;
    std::function<void()> FocusOut;
    // Sees a key press before the widget does; true consumes it.
    std::function<bool(QKeyEvent&)> KeyPress;
    FileDropTarget* Drops = nullptr;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            if (owner_.HelpTag.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                   ToQString(owner_.HelpTag), this);
            return true;
        }
        if (Drops && Drops->HandleEvent(event))
            return true;
        return QtWidget::event(event);
    }

    void focusInEvent(QFocusEvent* event) override {
        QtWidget::focusInEvent(event);
        if (focused_)
            return;
        focused_ = true;
        if (FocusIn)
            FocusIn();
    }

    // The focus stays with the widget while a menu pops up or the window is inactive; it comes
    // back there after.
    void focusOutEvent(QFocusEvent* event) override {
        QtWidget::focusOutEvent(event);
        if (event->reason() == Qt::PopupFocusReason ||
            event->reason() == Qt::ActiveWindowFocusReason)
            return;
        focused_ = false;
        if (FocusOut)
            FocusOut();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (KeyPress && KeyPress(*event)) {
            event->accept();
            return;
        }
        QtWidget::keyPressEvent(event);
    }

private:
    Control& owner_;
    bool focused_ = false;
};

} // namespace fw::internal
