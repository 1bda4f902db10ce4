#pragma once

#include "framework/CaptionButton.h"

#include <functional>
#include <string>

namespace fw {

// A push button. The default button also acts on Return and Enter, the cancel button on Escape,
// when the window's focused control leaves those keys alone.
class PushButton : public CaptionButton {
public:
    PushButton(Window& window, std::string name);
    ~PushButton() override;

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel);

    // Raised by a click.
    std::function<void()> Action;

private:
    bool default_ = false;
    bool cancel_ = false;
};

} // namespace fw
