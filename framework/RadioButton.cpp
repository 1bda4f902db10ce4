#include "framework/RadioButton.h"

#include "framework/ControlWidget.h"
#include "framework/Window.h"

#include <QRadioButton>

namespace fw {
namespace {

// A click selects; it never clears a selected button. The group is the window's, by name.
class RadioWidget : public internal::ControlWidget<QRadioButton> {
public:
    RadioWidget(Control& owner, QWidget* parent) : ControlWidget(owner, parent) {
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override {
        if (!isChecked())
            setChecked(true);
    }
};

} // namespace

RadioButton::RadioButton(Window& window, std::string name, int index)
    : CaptionButton(window, std::move(name)) {
    Index = index;
    auto* button = new RadioWidget(*this, window.NativeWidget());
    QObject::connect(button, &QRadioButton::toggled, button, [this](bool selected) {
        if (!selected)
            return;
        Window& owner = ParentWindow();
        for (int i = 0; i < owner.ControlCount(); ++i) {
            auto* other = dynamic_cast<RadioButton*>(owner.ControlAt(i));
            if (other && other != this && other->Name() == Name())
                other->SetValue(false);
        }
        if (Action)
            Action();
    });
    SetButtonWidget(button);
}

RadioButton::~RadioButton() = default;

bool RadioButton::Value() const {
    return Button()->isChecked();
}

void RadioButton::SetValue(bool value) {
    Button()->setChecked(value);
}

} // namespace fw
