/*
 * Holds a control's font settings and puts them on its native widget. Each setter stores its value
 * and calls ApplyFont, which does nothing while the control has no widget. NativeWidgets::SetText
 * attaches the widget and then applies the font, so settings made earlier still take effect.
 */
#include "framework/TextControl.h"

#include "framework/GraphicsInternals.h"
#include "framework/NativeWidgets.h"

#include <QWidget>

namespace fw {

TextControl::TextControl(Window& window, std::string name) : Control(window, std::move(name)) {}

TextControl::~TextControl() = default;

void TextControl::SetTextFont(const std::string& font) {
    textFont_ = font;
    ApplyFont();
}

void TextControl::SetTextSize(double size) {
    textSize_ = size;
    ApplyFont();
}

void TextControl::SetBold(bool bold) {
    bold_ = bold;
    ApplyFont();
}

void NativeWidgets::SetText(TextControl& control, QWidget* widget) {
    Set(control, widget);
    control.ApplyFont();
}

void TextControl::ApplyFont() {
    // The same font as a drawing context's, so that measured text fits the control.
    if (QWidget* widget = NativeWidgets::Of(*this))
        widget->setFont(internal::FontFor(textFont_, textSize_, bold_, false, false));
}

} // namespace fw
