/*
 * Builds a text-only tool button inside the window's native widget, wires its clicks to Action
 * through a relay, and registers it as the native button behind this control.
 */
#include "framework/BevelButton.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QToolButton>

namespace fw {

BevelButton::BevelButton(Window& window, std::string name)
    : CaptionButton(window, std::move(name)) {
    auto* button = new internal::ControlWidget<QToolButton>(*this, NativeWidgets::Of(window));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QObject::connect(button, &QToolButton::clicked, button, internal::Relay(Action));
    NativeWidgets::SetButton(*this, button);
}

BevelButton::~BevelButton() = default;

} // namespace fw
