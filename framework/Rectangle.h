#pragma once

#include "framework/Color.h"
#include "framework/Control.h"

#include <string>

namespace fw {

// A filled rectangle with a border drawn inside its bounds.
class Rectangle : public Control {
public:
    Rectangle(Window& window, std::string name);
    ~Rectangle() override;

    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color color);
    Color BorderColor() const { return borderColor_; }
    void SetBorderColor(Color color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width); // 0: no border

private:
    Color fillColor_ = Color(255, 255, 255);
    Color borderColor_ = Color(0, 0, 0);
    int borderWidth_ = 1;
};

} // namespace fw
