#pragma once

#include "framework/TextControl.h"

#include <memory>
#include <string>

namespace fw {

// What the clickable toolkit buttons share: a caption in the control's font.
class CaptionButton : public TextControl {
public:
    ~CaptionButton() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

protected:
    CaptionButton(Window& window, std::string name);

private:
    friend struct NativeWidgets;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string caption_;
};

} // namespace fw
