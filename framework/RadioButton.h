#pragma once

#include "framework/CaptionButton.h"

#include <functional>
#include <string>

namespace fw {

// A radio button. The radio buttons of a window that share a name (a control array told apart by
// Index) form one group: selecting one deselects the others of the group.
class RadioButton : public CaptionButton {
public:
    RadioButton(Window& window, std::string name, int index = -1);
    ~RadioButton() override;

    bool Value() const;
    // Selecting raises Action, as a click does; clearing raises nothing.
    void SetValue(bool value);

    // The button became selected, by a click or by code.
    std::function<void()> Action;
};

} // namespace fw
