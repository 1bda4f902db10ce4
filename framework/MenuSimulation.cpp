/*
 * Works the menus from code through the widgets a user would see: MenuBarView opens the real
 * menus, and their actions are read or triggered. A window that shows no bar gives an empty list
 * or false, except that choosing by name alone then turns to the application's bar. Shortcuts are
 * sent as key events instead.
 */
#include "framework/InputSimulation.h"

#include "framework/Application.h"
#include "framework/MenuBar.h"
#include "framework/MenuBarView.h"
#include "framework/MenuShortcut.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace fw::Simulate {
namespace {

// The view of a window that shows its bar.
internal::MenuBarView* ShownBar(Window& window) {
    internal::MenuBarView* view = internal::MenuBarView::Of(window);
    // A floating window has a view for its shortcuts but no widget, so it counts as showing no
    // bar.
    return view && view->Widget() ? view : nullptr;
}

MenuRow RowOf(const QAction& action) {
    MenuRow row;
    row.Separator = action.isSeparator();
    const QString text = action.text();
    // MenuBarView puts a tab between text and shortcut, so the shortcut comes back in native form,
    // not as "Cmd+S". An "&" stays in the text.
    const qsizetype tab = text.indexOf('\t');
    row.Text = internal::FromQString(tab < 0 ? text : text.left(tab));
    row.Shortcut = tab < 0 ? std::string() : internal::FromQString(text.mid(tab + 1));
    row.Enabled = action.isEnabled();
    row.Checked = action.isChecked();
    // The menus set an icon for the diamond alone, so having one is enough to tell.
    row.Diamond = !action.icon().isNull();
    return row;
}

} // namespace

std::vector<std::string> MenuTitles(Window& window) {
    std::vector<std::string> titles;
    internal::MenuBarView* view = ShownBar(window);
    if (!view)
        return titles;
    // Changes still waiting for a queued Sync are brought in first.
    view->Sync();
    for (QAction* action : view->Widget()->actions())
        titles.push_back(internal::FromQString(action->text()));
    return titles;
}

std::vector<MenuRow> OpenMenu(Window& window, const std::string& menuName) {
    std::vector<MenuRow> rows;
    internal::MenuBarView* view = ShownBar(window);
    MenuItem* top = view ? view->Bar()->Find(menuName) : nullptr;
    // Find also matches the bar itself and items further down; the parent test lets only top menus
    // through.
    QMenu* menu = top && top->Parent() == view->Bar() ? view->OpenMenu(*top) : nullptr;
    if (!menu)
        return rows;
    for (QAction* action : menu->actions())
        rows.push_back(RowOf(*action));
    // The rows are copies, so they stay valid once the menus close.
    internal::MenuBarView::CloseMenus();
    return rows;
}

bool ChooseMenuItem(Window& window, const std::string& itemName) {
    internal::MenuBarView* view = ShownBar(window);
    MenuItem* item = view ? view->Bar()->Find(itemName) : nullptr;
    if (!item || item == view->Bar())
        return false;
    // The action can be deleted while the menus close, so the pointer is tested again before it is
    // used.
    QPointer<QAction> action = view->OpenToItem(*item);
    const bool enabled = action && action->isEnabled() && !action->menu();
    // The menus close before the choice runs, since an open popup would hold back a rebuild of the
    // titles.
    internal::MenuBarView::CloseMenus();
    if (!enabled || !action)
        return false;
    action->trigger();
    // True says that the action was triggered, not that a handler dealt with it.
    return true;
}

bool ChooseMenuItem(const std::string& itemName) {
    Window* front = WindowAt(0);
    if (front && ShownBar(*front))
        return ChooseMenuItem(*front, itemName);
    Application* app = Application::Current();
    MenuBar* bar = app ? app->MenuBar() : nullptr;
    MenuItem* item = bar ? bar->Find(itemName) : nullptr;
    if (!item || item == bar)
        return false;
    // No menu is opened on this path, and front may be null here.
    return bar->Choose(*item, front);
}

void PressShortcut(Window& window, const std::string& shortcut) {
    const QKeySequence keys = internal::KeySequenceOf(shortcut);
    if (keys.isEmpty())
        return;
    const QKeyCombination combination = keys[0];
    QWidget* top = NativeWidgets::Of(window);
    // Keys reach the window the user works in; the window system says so first.
    if (QApplication::activeWindow() != top) {
        // The shortcuts are bound with Qt::WindowShortcut, so they answer only in the active
        // window.
        top->activateWindow();
        ProcessEventsUntil([top] { return QApplication::activeWindow() == top; }, 5000);
    }
    // With no focused widget the window itself gets the keys. Only the first combination of the
    // shortcut is sent.
    QWidget* target = top->focusWidget() ? top->focusWidget() : top;
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(target, &release);
}

} // namespace fw::Simulate
