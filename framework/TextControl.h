#pragma once

#include "framework/Control.h"

#include <string>

namespace fw {

// A control that shows text in a font of its own: "System" at its default size unless set.
class TextControl : public Control {
public:
    TextControl(Window& window, std::string name);
    ~TextControl() override;

    const std::string& TextFont() const { return textFont_; }
    void SetTextFont(const std::string& font);
    // In pixels; 0 is the font's default size.
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);

private:
    friend struct NativeWidgets;
    void ApplyFont();

    std::string textFont_ = "System";
    double textSize_ = 0;
    bool bold_ = false;
};

} // namespace fw
