#pragma once

#include "framework/Color.h"
#include "framework/TextControl.h"

#include <memory>
#include <string>

namespace fw {

// A label: plain text, never interpreted as markup.
class StaticText : public TextControl {
public:
    enum class Align { Left = 0, Center = 1, Right = 2 };

    StaticText(Window& window, std::string name);
    ~StaticText() override;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color);
    Align TextAlign() const { return align_; }
    void SetTextAlign(Align align);
    // Several lines, wrapped at the control's width; else one line, cut at its edge.
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);

private:
    void ApplyAlignment();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string text_;
    Color textColor_ = Color(0, 0, 0);
    Align align_ = Align::Left;
    bool multiLine_ = false;
};

} // namespace fw
