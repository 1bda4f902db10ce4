#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// An item of a menu: a command, a separator (text "-"), or a menu of child items.
class MenuItem {
public:
    explicit MenuItem(std::string text = "", std::string name = "");
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    std::string Name;
    std::string Text;
    bool Enabled = true;
    bool Checked = false;
    // Raised when the user chooses the item.
    std::function<void()> Action;

    bool IsSeparator() const { return Text == "-"; }

    int Count() const { return static_cast<int>(children_.size()); }
    MenuItem* Item(int index) const; // nullptr out of range
    MenuItem* Parent() const { return parent_; }
    MenuItem& Append(std::unique_ptr<MenuItem> child);
    // At index, clamped to 0 .. Count().
    MenuItem& Insert(int index, std::unique_ptr<MenuItem> child);
    // The removed child; nullptr when it is not a child of this item.
    std::unique_ptr<MenuItem> Remove(int index);
    std::unique_ptr<MenuItem> Remove(MenuItem* child);
    void RemoveAll();
    // This item or the first item below it with the name, depth first; nullptr when none.
    MenuItem* Find(const std::string& name);

private:
    std::vector<std::unique_ptr<MenuItem>> children_;
    MenuItem* parent_ = nullptr;
};

} // namespace fw
