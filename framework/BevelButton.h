#pragma once

#include "framework/CaptionButton.h"

#include <functional>
#include <string>

namespace fw {

// A flat, square-cornered button with a caption.
class BevelButton : public CaptionButton {
public:
    BevelButton(Window& window, std::string name);
    ~BevelButton() override;

    // Raised by a click.
    std::function<void()> Action;
};

} // namespace fw
