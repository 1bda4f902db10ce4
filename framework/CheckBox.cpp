#include "framework/CheckBox.h"

#include "framework/ControlWidget.h"
#include "framework/Window.h"

#include <QCheckBox>

namespace fw {

CheckBox::CheckBox(Window& window, std::string name) : CaptionButton(window, std::move(name)) {
    auto* box = new internal::ControlWidget<QCheckBox>(*this, window.NativeWidget());
    // The toolkit reports changes made by code as well as clicks.
    QObject::connect(box, &QCheckBox::toggled, box, internal::Relay(Action));
    SetButtonWidget(box);
}

CheckBox::~CheckBox() = default;

bool CheckBox::Value() const {
    return Button()->isChecked();
}

void CheckBox::SetValue(bool value) {
    Button()->setChecked(value);
}

} // namespace fw
