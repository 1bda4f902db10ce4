#pragma once

#include "framework/TextControl.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

// A pop-up menu of text rows, one of them selected.
class PopupMenu : public TextControl {
public:
    PopupMenu(Window& window, std::string name);
    ~PopupMenu() override;

    // Adding and removing rows raises no Change.
    void AddRow(const std::string& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    std::string List(int row) const; // "" out of range

    // -1 when no row is selected.
    int ListIndex() const;
    // Raises Change when the selection changes, as a choice of the user does.
    void SetListIndex(int row);
    // The selected row's text; "" without one.
    std::string Text() const;
    // The selected row's text as the pop-up shows it: one too long for it ends in an ellipsis.
    std::string ShownText() const;

    std::function<void()> Change;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
