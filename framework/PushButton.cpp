/*
 * Wraps a Qt push button whose click raises Action, and puts an event filter on the window that
 * turns Return, Enter and Escape into such a click. The filter asks the button for its default and
 * cancel flags at each key press, so a change made by the setters counts from the next key on.
 */
#include "framework/PushButton.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QKeyEvent>
#include <QPushButton>

namespace fw {
namespace {

// Return and Enter reach the window when its focused control leaves them alone; then the
// default button acts, and Escape makes the cancel button act.
class KeyWatcher : public QObject {
public:
    // Goes with the button's widget.
    KeyWatcher(PushButton& button, QAbstractButton& widget)
        : QObject(&widget), button_(button), widget_(widget) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool acts = ((key == Qt::Key_Return || key == Qt::Key_Enter) && button_.Default()) ||
                          (key == Qt::Key_Escape && button_.Cancel());
        // A disabled or hidden button lets the key pass on, perhaps to the filter of another
        // button. Visibility is judged relative to the window.
        if (!acts || !widget_.isEnabled() || !widget_.isVisibleTo(widget_.window()))
            return QObject::eventFilter(watched, event);
        widget_.click();
        // Ends the event here. Qt asks the newest filter first, so of two default buttons able to
        // act, only the one created last is clicked.
        return true;
    }

private:
    PushButton& button_;
    QAbstractButton& widget_;
};

} // namespace

PushButton::PushButton(Window& window, std::string name) : CaptionButton(window, std::move(name)) {
    auto* button = new internal::ControlWidget<QPushButton>(*this, NativeWidgets::Of(window));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, internal::Relay(Action));
    NativeWidgets::Of(window)->installEventFilter(new KeyWatcher(*this, *button));
    NativeWidgets::SetButton(*this, button);
}

PushButton::~PushButton() = default;

void PushButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    static_cast<QPushButton*>(NativeWidgets::ButtonOf(*this))->setDefault(isDefault);
}

void PushButton::SetCancel(bool isCancel) {
    cancel_ = isCancel;
}

} // namespace fw
