#pragma once

#include "framework/Color.h"
#include "framework/TextControl.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

// A text entry field, one line or several (chosen when it is made). Positions and lengths count
// characters.
class EditField : public TextControl {
public:
    enum class Align { Default = 0, Left = 1, Center = 2, Right = 3 };

    EditField(Window& window, std::string name, bool multiLine = false);
    ~EditField() override;

    bool MultiLine() const;

    std::string Text() const;
    // Raises TextChange when the text changes, as typing does.
    void SetText(const std::string& text);

    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);
    bool UseFocusRing() const { return useFocusRing_; }
    void SetUseFocusRing(bool use);
    bool Border() const { return border_; }
    void SetBorder(bool border);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    Align Alignment() const { return alignment_; }
    void SetAlignment(Align alignment);

    // One-line fields only.
    bool Password() const;
    void SetPassword(bool password);
    int LimitText() const; // 0: no limit
    void SetLimitText(int characters);
    // "#" a digit or nothing, "9" a digit, "\" takes the next character as it stands, any other
    // character stands as it is: "##", "99\:99". Empty: no mask.
    const std::string& Mask() const { return mask_; }
    void SetMask(const std::string& mask);

    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);

    // Every change of the text, typed or set by code.
    std::function<void()> TextChange;
    // A key pressed in the field, before the field applies it; true discards the key. The key is
    // the typed character, or Chr(8) Backspace, Chr(9) Tab, Chr(13) Return, Chr(3) Enter,
    // Chr(27) Escape, Chr(28) to Chr(31) left, right, up, down, Chr(127) Delete.
    std::function<bool(const std::string& key)> KeyDown;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

private:
    struct Impl;
    void ApplyColors();

    std::unique_ptr<Impl> impl_;
    Color textColor_ = Color(0, 0, 0);
    Color backColor_ = Color(255, 255, 255);
    bool useFocusRing_ = true;
    bool border_ = true;
    Align alignment_ = Align::Default;
    std::string mask_;
};

} // namespace fw
