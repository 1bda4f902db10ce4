#pragma once

#include <any>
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
    // An "&" stands before the access letter; "&&" is a plain "&".
    std::string Text;
    // Modifier names and the key joined by "+": "Cmd+S", "Cmd+Shift+?"; empty for none.
    std::string KeyboardShortcut;
    bool Enabled = true;
    // True: each menu update enables the item; false: it stays disabled unless an
    // EnableMenuItems handler enables it.
    bool AutoEnable = true;
    bool Checked = false;
    // A diamond in place of the check mark.
    bool Diamond = false;
    // Any value the program keeps with the item.
    std::any Tag;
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
    // Whether the item is this one or lies below it.
    bool Contains(const MenuItem* item) const;

    // The user chose the item: true when it handled the choice, so that no menu handler runs.
    // By default the item's Action runs and handles it, when it is set.
    virtual bool Event_Action();
    // Each menu update raises it, after the item's AutoEnable has set its Enabled and before
    // its children's.
    virtual void Event_EnableMenu() {}

protected:
    // The tree this item belongs to gained or lost items; raised on its top item.
    virtual void Event_ItemsChanged() {}

private:
    void ItemsChanged();

    std::vector<std::unique_ptr<MenuItem>> children_;
    MenuItem* parent_ = nullptr;
};

} // namespace fw
