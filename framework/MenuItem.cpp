/*
 * Holds a menu as a tree in which a parent owns its children and a child points back to its
 * parent. Adding and removing end in ItemsChanged, which climbs to the top item and raises the
 * event there; setting a field such as Text raises nothing.
 */
#include "framework/MenuItem.h"

#include <algorithm>

namespace fw {

MenuItem::MenuItem(std::string text, std::string name)
    : Name(std::move(name)), Text(std::move(text)) {}

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

MenuItem& MenuItem::Append(std::unique_ptr<MenuItem> child) {
    return Insert(Count(), std::move(child));
}

MenuItem& MenuItem::Insert(int index, std::unique_ptr<MenuItem> child) {
    child->parent_ = this;
    const auto at = children_.begin() + std::clamp(index, 0, Count());
    // With three children, index 9 inserts at 3 and -1 at 0. The reference is to the item itself,
    // not its slot, so it outlives later moves of the vector.
    MenuItem& inserted = **children_.insert(at, std::move(child));
    ItemsChanged();
    return inserted;
}

std::unique_ptr<MenuItem> MenuItem::Remove(int index) {
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<MenuItem> child = std::move(children_[static_cast<std::size_t>(index)]);
    children_.erase(children_.begin() + index);
    // The child is detached before the event, so a handler sees neither side linked.
    child->parent_ = nullptr;
    ItemsChanged();
    return child;
}

std::unique_ptr<MenuItem> MenuItem::Remove(MenuItem* child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const auto& item) { return item.get() == child; });
    if (found == children_.end())
        return nullptr;
    return Remove(static_cast<int>(found - children_.begin()));
}

void MenuItem::RemoveAll() {
    // The children are destroyed before the event is raised; pointers to them may then be compared
    // but not read.
    children_.clear();
    ItemsChanged();
}

MenuItem* MenuItem::Find(const std::string& name) {
    if (Name == name)
        return this;
    for (const auto& child : children_)
        if (MenuItem* found = child->Find(name))
            return found;
    return nullptr;
}

// The argument is only compared, never read, so a pointer to a destroyed item may be passed.
bool MenuItem::Contains(const MenuItem* item) const {
    if (item == this)
        return true;
    for (const auto& child : children_)
        if (child->Contains(item))
            return true;
    return false;
}

bool MenuItem::Event_Action() {
    if (!Action)
        return false;
    Action();
    return true;
}

void MenuItem::ItemsChanged() {
    MenuItem* top = this;
    while (top->parent_)
        top = top->parent_;
    top->Event_ItemsChanged();
}

} // namespace fw
