#pragma once

#include <string>

#include "framework/TextControl.h"

class QAbstractButton;

namespace fw {

// What the clickable toolkit buttons share: a caption in the control's font.
class CaptionButton : public TextControl {
public:
    ~CaptionButton() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

protected:
    CaptionButton(Window& window, std::string name);
    // Hands over the toolkit button (once, in the subclass's constructor).
    void SetButtonWidget(QAbstractButton* button);
    QAbstractButton* Button() const { return button_; }

private:
    QAbstractButton* button_ = nullptr;
    std::string caption_;
};

} // namespace fw
