#pragma once

#include "framework/EditField.h"
#include "framework/StyledText.h"

#include <memory>
#include <string>

namespace fw {

// A multi-line text field that shows styled text and tells its subclass of presses. A plain
// Text given later, or typed, shows in the field's own style and becomes its styled text's one
// run. A text given shows in time linear in its length, whatever its words.
class StyledField : public EditField {
public:
    StyledField(Window& window, std::string name);
    ~StyledField() override;

    const StyledText& GetStyledText() const { return styled_; }
    void SetStyledText(const StyledText& text);
    // A plain text, as EditField's.
    void SetText(const std::string& text);

    // The insertion point nearest a point of the field, counted in the styled text's characters.
    int CharPosAtXY(int x, int y) const;

protected:
    // A press of the mouse on the field, raised before the field places its insertion point; true
    // keeps the press from the field.
    virtual bool Event_MouseDown(int x, int y);

private:
    void PutStyledText(const StyledText& text);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    StyledText styled_;
};

} // namespace fw
