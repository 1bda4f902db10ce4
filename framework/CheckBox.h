#pragma once

#include "framework/CaptionButton.h"

#include <functional>
#include <string>

namespace fw {

// A check box with a caption.
class CheckBox : public CaptionButton {
public:
    CheckBox(Window& window, std::string name);
    ~CheckBox() override;

    bool Value() const;
    // Raises Action when the value changes, as a click does.
    void SetValue(bool value);

    // The value changed, by a click or by code.
    std::function<void()> Action;
};

} // namespace fw
