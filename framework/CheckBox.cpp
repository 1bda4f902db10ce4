/*
 * Builds a captioned check box whose state lives in the toolkit widget alone: Value reads it,
 * SetValue writes it, and a real change raises Action.
 */
#include "framework/CheckBox.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QCheckBox>

namespace fw {

CheckBox::CheckBox(Window& window, std::string name) : CaptionButton(window, std::move(name)) {
    // The signal reaches Action by reference, so a handler set after construction is still called.
    auto* box = new internal::ControlWidget<QCheckBox>(*this, NativeWidgets::Of(window));
    // The toolkit reports changes made by code as well as clicks.
    QObject::connect(box, &QCheckBox::toggled, box, internal::Relay(Action));
    NativeWidgets::SetButton(*this, box);
}

CheckBox::~CheckBox() = default;

bool CheckBox::Value() const {
    return NativeWidgets::ButtonOf(*this)->isChecked();
}

void CheckBox::SetValue(bool value) {
    NativeWidgets::ButtonOf(*this)->setChecked(value);
}

} // namespace fw
