#include "framework/Window.h"

#include "framework/InputBlocker.h"
#include "framework/NativeWidgets.h"

#include <QEventLoop>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRect>
#include <QWidget>

#include <memory>

namespace fw {
namespace {

std::unique_ptr<WindowEffects>& Replacement() {
    static std::unique_ptr<WindowEffects> effects;
    return effects;
}

// Runs the animation to its end in a local event loop; no user input reaches the window, and a
// close asked for meanwhile follows the animation.
void RunToEnd(QWidget* widget, const char* property, const QVariant& end, double seconds) {
    internal::InputBlocker blocker(widget);
    QPropertyAnimation animation(widget, property);
    animation.setDuration(static_cast<int>(seconds * 1000));
    // No start value is given, so the animation begins at the property's current value.
    animation.setEndValue(end);
    QEventLoop loop;
    QObject::connect(&animation, &QAbstractAnimation::finished, &loop, &QEventLoop::quit);
    // Without this the loop could outlast a widget destroyed during the animation.
    QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    animation.start();
    loop.exec();
}

} // namespace

void WindowEffects::FadeOut(Window& window, double seconds) {
    QPointer<QWidget> widget = NativeWidgets::Of(window);
    if (widget->isVisible() && seconds > 0) {
        const double opacity = widget->windowOpacity();
        RunToEnd(widget, "windowOpacity", 0.0, seconds);
        // The window owned the widget, so a null here means that the window must not be touched
        // either.
        if (!widget)
            return;
        window.Hide();
        // Restored after hiding, so the window does not flash up, and the next Show finds it at
        // its former opacity.
        widget->setWindowOpacity(opacity);
        return;
    }
    window.Hide();
}

void WindowEffects::AnimateBounds(Window& window, int left, int top, int width, int height,
                                  double seconds) {
    QPointer<QWidget> widget = NativeWidgets::Of(window);
    if (widget->isVisible() && seconds > 0) {
        // The toolkit window holds the menu bar above the content.
        const int bar = window.ContentTop();
        // A window of fixed size slides free; SetBounds fixes its new size.
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        RunToEnd(widget, "geometry", QRect(left, top - bar, width, height + bar), seconds);
        if (!widget)
            return;
    }
    // Fixes the size again for a window the user may not resize, and brings the stored bounds to
    // the exact target.
    window.SetBounds(left, top, width, height);
}

WindowEffects& Effects() {
    static WindowEffects real;
    return Replacement() ? *Replacement() : real;
}

void SetEffectsForTesting(std::unique_ptr<WindowEffects> effects) {
    // Destroys the previous replacement, so a reference got earlier from Effects() must not be
    // kept across this call.
    Replacement() = std::move(effects);
}

} // namespace fw
