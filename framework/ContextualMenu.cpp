/*
 * Keeps a tree of menu items and builds a new toolkit menu from it at each pop-up, so changes to
 * the rows need no syncing. Both PopUp forms end in Show, which waits for the menu to close and
 * finds the chosen item through a map that Build filled.
 */
#include "framework/ContextualMenu.h"

#include "framework/NativeWidgets.h"
#include "framework/PressTracker.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

#include <map>

namespace fw {
namespace {

// The toolkit menu of an item's children; each action remembers its item.
void Build(QMenu& menu, const MenuItem& items, std::map<QAction*, MenuItem*>& chosen) {
    for (int i = 0; i < items.Count(); ++i) {
        MenuItem& item = *items.Item(i);
        if (item.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        const QString text = internal::ToQString(item.Text).replace('&', QStringLiteral("&&"));
        // An item with children becomes a submenu and gets no entry in the map, so its own Action
        // is not run from here.
        if (item.Count() > 0) {
            QMenu* submenu = menu.addMenu(text);
            submenu->setEnabled(item.Enabled);
            Build(*submenu, item, chosen);
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setEnabled(item.Enabled);
        // The toolkit ignores setChecked on an action that is not checkable, so this comes first.
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
        chosen[action] = &item;
    }
}

} // namespace

ContextualMenu::ContextualMenu(Window& window, std::string name)
    : Control(window, std::move(name)) {}

ContextualMenu::~ContextualMenu() = default;

void ContextualMenu::AddRow(const std::string& text) {
    items_.Append(std::make_unique<MenuItem>(text));
}

void ContextualMenu::AddSeparator() {
    AddRow("-");
}

void ContextualMenu::DeleteAllRows() {
    items_.RemoveAll();
}

void ContextualMenu::PopUp() {
    Show(true, 0, 0);
}

void ContextualMenu::PopUp(int x, int y) {
    Show(false, x, y);
}

void ContextualMenu::Show(bool atPointer, int x, int y) {
    QWidget* window = NativeWidgets::Of(ParentWindow());
    QMenu menu(window);
    std::map<QAction*, MenuItem*> chosen;
    Build(menu, items_, chosen);
    // The menu takes the mouse: a press under way in the window ends now.
    internal::PressTracker::InterruptAll();
    // With a ContentTop of 22, y = 10 lies 32 below the top of the window's widget.
    const QPoint at(x, y + ParentWindow().ContentTop());
    QAction* action = menu.exec(atPointer ? QCursor::pos() : window->mapToGlobal(at));
    // exec returns null when the menu closes without a choice, and null is never a key in the map.
    const auto found = chosen.find(action);
    if (found == chosen.end())
        return;
    MenuItem& item = *found->second;
    if (item.Action)
        item.Action();
    if (Action)
        Action(item);
}

} // namespace fw
