#pragma once

#include "framework/Control.h"
#include "framework/MenuItem.h"

#include <functional>
#include <string>

namespace fw {

// A menu that the window pops up where it wants. It takes no room in the window; its rows are
// the children of Items().
class ContextualMenu : public Control {
public:
    ContextualMenu(Window& window, std::string name);
    ~ContextualMenu() override;

    MenuItem& Items() { return items_; }
    void AddRow(const std::string& text);
    void AddSeparator();
    void DeleteAllRows();
    int Count() const { return items_.Count(); }

    // Shows the menu at the pointer, or with its top-left corner at a point of the window, and
    // returns once it has closed. A choice runs the item's own Action, then this menu's Action.
    // A press under way in the window ends when the menu opens: its MouseUp follows at once.
    void PopUp();
    void PopUp(int x, int y);

    std::function<void(MenuItem& item)> Action;

private:
    void Show(bool atPointer, int x, int y);

    MenuItem items_;
};

} // namespace fw
