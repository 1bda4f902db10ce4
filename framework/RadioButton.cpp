/*
 * Keeps one button selected per name within a window. Clicks and SetValue both end in Qt's toggled
 * signal, whose handler walks the window's controls, clears the others of the same name and then
 * raises Action.
 */
#include "framework/RadioButton.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QRadioButton>

namespace fw {
namespace {

// A click selects; it never clears a selected button. The group is the window's, by name.
class RadioWidget : public internal::ControlWidget<QRadioButton> {
public:
    RadioWidget(Control& owner, QWidget* parent) : ControlWidget(owner, parent) {
        // Qt's own exclusivity groups radio buttons by parent widget, which would merge groups of
        // different names in one window.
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
    auto* button = new RadioWidget(*this, NativeWidgets::Of(window));
    QObject::connect(button, &QRadioButton::toggled, button, [this](bool selected) {
        // Clearing the others below comes back here with false; stopping then prevents recursion
        // and a second Action.
        if (!selected)
            return;
        Window& owner = ParentWindow();
        for (int i = 0; i < owner.ControlCount(); ++i) {
            auto* other = dynamic_cast<RadioButton*>(owner.ControlAt(i));
            if (other && other != this && other->Name() == Name())
                other->SetValue(false);
        }
        // Raised last, so that the handler already finds the rest of the group cleared.
        if (Action)
            Action();
    });
    NativeWidgets::SetButton(*this, button);
}

RadioButton::~RadioButton() = default;

bool RadioButton::Value() const {
    return NativeWidgets::ButtonOf(*this)->isChecked();
}

void RadioButton::SetValue(bool value) {
    NativeWidgets::ButtonOf(*this)->setChecked(value);
}

} // namespace fw
