/*
 * Updates the enabled state of a menu tree and carries out a chosen item. Choose updates first and
 * then acts, while Act alone serves a menu already updated as it opened. An action is offered to
 * the item, the front window's handlers and the application's, and last to the focused text field.
 * The views that show the bar are synced after every update and every action.
 */
#include "framework/MenuBar.h"

#include "framework/Application.h"
#include "framework/MenuBarView.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace fw {
namespace {

// The standard Edit items act on the text field that has the keyboard focus when no handler
// took them.
bool StandardEditCommand(const std::string& itemName, Window* front) {
    // With a front window its own focus widget is taken, which it keeps even while another window
    // is active.
    QWidget* focus = front ? NativeWidgets::Of(*front)->focusWidget() : QApplication::focusWidget();
    if (!focus)
        return false;
    static const std::pair<const char*, const char*> kSlots[] = {
        {"EditUndo", "undo()"}, {"EditRedo", "redo()"},   {"EditCut", "cut()"},
        {"EditCopy", "copy()"}, {"EditPaste", "paste()"}, {"EditSelectAll", "selectAll()"},
    };
    for (const auto& [name, slot] : kSlots) {
        if (itemName != name)
            continue;
        // Looked up by name, so a widget of any class with such a slot can act; one without it
        // gives -1 and the command is not taken.
        const int index = focus->metaObject()->indexOfMethod(slot);
        return index >= 0 && focus->metaObject()->method(index).invoke(focus);
    }
    // These two go by widget class. In a line edit, del removes the selection or, without one, the
    // character after the cursor; the other two remove only a selection.
    if (itemName != "EditDelete" && itemName != "EditClear")
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        line->del();
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        text->textCursor().removeSelectedText();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        plain->textCursor().removeSelectedText();
        return true;
    }
    return false;
}

} // namespace

MenuBar::MenuBar() = default;

MenuBar::~MenuBar() {
    // Walks a copy, so that the list may change while the windows let go of the bar.
    for (internal::MenuBarView* view : std::vector<internal::MenuBarView*>(views_))
        view->Host().SetMenuBar(nullptr);
    if (Application* app = Application::Current(); app && app->MenuBar() == this)
        app->SetMenuBar(nullptr);
}

void MenuBar::UpdateMenus(Window* front) {
    // The items' defaults come first, then the application, then the window: each later step can
    // override the state an earlier one set.
    for (int i = 0; i < Count(); ++i)
        EnableItem(*Item(i));
    if (Application* app = Application::Current())
        app->Event_EnableMenuItems();
    if (front && !front->IsClosed())
        front->Event_EnableMenuItems();
    Refresh();
}

bool MenuBar::Choose(MenuItem& item, Window* front) {
    // Checked before the update so that a foreign item triggers none; Act checks again afterwards.
    if (!Contains(&item))
        return false;
    UpdateMenus(front);
    return Act(item, front);
}

void MenuBar::Refresh() {
    for (internal::MenuBarView* view : std::vector<internal::MenuBarView*>(views_))
        view->Sync();
}

void MenuBar::Event_ItemsChanged() {
    for (internal::MenuBarView* view : views_)
        view->SyncSoon();
}

bool MenuBar::Act(MenuItem& item, Window* front) {
    // The update may have removed the item.
    if (!Contains(&item) || item.IsSeparator() || !IsEnabled(item))
        return false;
    // The item may go while it acts: its name is kept for the handlers.
    const std::string name = item.Name;
    Application* app = Application::Current();
    // The first that answers true ends the chain. An item without a name has only its own action,
    // as handlers are bound by name.
    const bool handled = item.Event_Action() ||
                         (!name.empty() && front && front->menuHandlers_.Run(name)) ||
                         (!name.empty() && app && app->menuHandlers_.Run(name));
    if (!handled)
        StandardEditCommand(name, front);
    Refresh();
    // True means that the item was allowed to act, even when no handler took it.
    return true;
}

bool MenuBar::IsEnabled(const MenuItem& item) const {
    // An item counts as enabled only if its parents are too, up to but not including the bar: one
    // disabled menu disables everything in it.
    for (const MenuItem* at = &item; at && at != this; at = at->Parent())
        if (!at->Enabled)
            return false;
    return true;
}

void MenuBar::EnableItem(MenuItem& item) {
    // Starts afresh from AutoEnable, so what an earlier update set does not linger; the item's
    // handler then has its say.
    item.Enabled = item.AutoEnable;
    item.Event_EnableMenu();
    // Children that the item's handler added take part too.
    for (int i = 0; i < item.Count(); ++i)
        EnableItem(*item.Item(i));
}

} // namespace fw
