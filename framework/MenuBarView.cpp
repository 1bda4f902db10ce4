/*
 * Keeps one window's QMenuBar and QShortcut objects in step with a MenuBar's tree of items. Sync
 * compares what is shown with the tree and rebuilds the top menus or the shortcuts that differ;
 * the rows are made later, when a menu is about to show and the bar has been updated. A chosen row
 * goes back to the bar through Act, a pressed shortcut through Choose. The view holds plain
 * pointers to items it does not own, so it asks the bar whether it still contains an item before
 * it reads one kept from earlier.
 */
#include "framework/MenuBarView.h"

#include "framework/AppleMenuItem.h"
#include "framework/MenuBar.h"
#include "framework/MenuShortcut.h"
#include "framework/NativeWidgets.h"
#include "framework/PrefsMenuItem.h"
#include "framework/QtConversions.h"
#include "framework/QuitMenuItem.h"
#include "framework/Window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace fw::internal {
namespace {

bool IsApplicationItem(const MenuItem* item) {
    return dynamic_cast<const AppleMenuItem*>(item) != nullptr;
}

// These two kinds stay in their own menu but get a separator before them, unlike the application
// items, which move to the last menu.
bool IsSetOff(const MenuItem* item) {
    return dynamic_cast<const PrefsMenuItem*>(item) || dynamic_cast<const QuitMenuItem*>(item);
}

// The rows a menu shows, nullptr standing for a separator that the bar adds. A top menu leaves
// the application items to the last menu, which shows them all at its end.
std::vector<const MenuItem*> RowsOf(const MenuBar& bar, const MenuItem& menu, bool top) {
    std::vector<const MenuItem*> rows;
    const auto setOff = [&rows] {
        // No separator is added at the top of a menu or after another one. Copy, Paste, Prefs,
        // Quit becomes Copy, Paste, separator, Prefs, separator, Quit, since Prefs itself is a
        // plain row when Quit comes.
        if (!rows.empty() && rows.back() && !rows.back()->IsSeparator())
            rows.push_back(nullptr);
    };
    for (int i = 0; i < menu.Count(); ++i) {
        const MenuItem* child = menu.Item(i);
        if (top && IsApplicationItem(child))
            continue;
        if (top && IsSetOff(child))
            setOff();
        rows.push_back(child);
    }
    if (!top || bar.Item(bar.Count() - 1) != &menu)
        return rows;
    // Only direct children of the top menus are gathered, in bar order; an application item deeper
    // down stays in its submenu.
    std::vector<const MenuItem*> applicationItems;
    for (int i = 0; i < bar.Count(); ++i)
        for (int j = 0; j < bar.Item(i)->Count(); ++j)
            if (IsApplicationItem(bar.Item(i)->Item(j)))
                applicationItems.push_back(bar.Item(i)->Item(j));
    if (!applicationItems.empty()) {
        setOff();
        rows.insert(rows.end(), applicationItems.begin(), applicationItems.end());
    }
    return rows;
}

// The items that have a shortcut, depth first.
void CollectShortcuts(MenuItem& item, std::vector<std::pair<MenuItem*, std::string>>& found) {
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem& child = *item.Item(i);
        // An item with children opens a menu and is not chosen itself, so a shortcut set on it is
        // passed over and only those below it count.
        if (child.Count() > 0)
            CollectShortcuts(child, found);
        else if (!child.IsSeparator() && !child.KeyboardShortcut.empty())
            found.emplace_back(&child, child.KeyboardShortcut);
    }
}

// The mark of a minimised window's entry.
QIcon DiamondIcon(const QPalette& palette) {
    // The corners lie 5 pixels from the centre (8, 8) of a transparent square, and the fill takes
    // the palette's text colour so that the mark matches the captions.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::WindowText));
    const QPointF corners[] = {{8, 3}, {13, 8}, {8, 13}, {3, 8}};
    painter.drawPolygon(corners, 4);
    return QIcon(pixmap);
}

// "Save" with the shortcut "Cmd+S" gives "Save", a tab and the native form of Ctrl+S. Code that
// reads a caption back has to split it at that tab.
QString CaptionOf(const MenuItem& item) {
    QString caption = ToQString(item.Text);
    const QKeySequence keys = KeySequenceOf(item.KeyboardShortcut);
    // The menu shows the shortcut after a tab; the window's own shortcut acts on it.
    if (!keys.isEmpty())
        caption += '\t' + keys.toString(QKeySequence::NativeText);
    return caption;
}

} // namespace

MenuBarView::MenuBarView(Window& window, MenuBar& bar) : window_(window), bar_(&bar) {
    // The bar keeps a plain pointer, which Of searches for and the destructor takes out again.
    bar.views_.push_back(this);
    QWidget* host = NativeWidgets::Of(window);
    // A floating panel takes the shortcuts but shows no bar.
    if (window.GetFrame() != Window::Frame::Floating) {
        widget_ = new QMenuBar(host);
        // The bar must stay a widget inside the window, because Height and Place work with its own
        // size.
        widget_->setNativeMenuBar(false);
        widget_->installEventFilter(this);
        // The menus made here have no titles yet; the Sync below sets them.
        BuildTops();
    }
    // A floating window needs this filter too, since its Show event brings the shortcuts up to
    // date.
    host->installEventFilter(this);
    Sync();
    Place();
}

MenuBarView::~MenuBarView() {
    if (bar_) {
        auto& views = bar_->views_;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
    }
    // The shortcuts and the toolkit's bar are children of the window's widget, not of this view,
    // so they would outlive it. If that widget went first, the QPointers are null and the deletes
    // do nothing.
    for (Binding& binding : bindings_)
        delete binding.key.data();
    delete widget_.data();
}

MenuBarView* MenuBarView::Of(const Window& window) {
    MenuBar* bar = window.MenuBar();
    if (!bar)
        return nullptr;
    // One bar can have views in several windows, so the window's address picks the right one.
    for (MenuBarView* view : bar->views_)
        if (&view->window_ == &window)
            return view;
    return nullptr;
}

int MenuBarView::Height() const {
    return widget_ ? widget_->sizeHint().height() : 0;
}

void MenuBarView::Sync() {
    if (!bar_)
        return;
    if (widget_) {
        // A menu that is opening or open must not go; the titles change after it closes.
        if (TopsChanged()) {
            // A rebuild now would delete the menu in use. SyncSoon comes back here from the event
            // loop and queues another try for as long as a popup is open.
            if (opening_ || QApplication::activePopupWidget())
                SyncSoon();
            else
                BuildTops();
        }
        for (const TopMenu& top : tops_) {
            // After a postponed rebuild tops_ may still name items that were removed and
            // destroyed. Contains only compares addresses, so it can be asked before the item is
            // read.
            if (!top.menu || !bar_->Contains(top.item))
                continue;
            top.menu->setTitle(ToQString(top.item->Text));
            top.menu->menuAction()->setEnabled(top.item->Enabled);
        }
    }
    SyncShortcuts();
}

void MenuBarView::SyncSoon() {
    if (syncPending_)
        return;
    // Many changes in a row lead to one Sync. The flag is cleared before that Sync runs, so that
    // it can queue the next one itself; a view destroyed meanwhile cancels the timer, being its
    // context object.
    syncPending_ = true;
    QTimer::singleShot(0, this, [this] {
        syncPending_ = false;
        Sync();
    });
}

QMenu* MenuBarView::OpenMenu(const MenuItem& top) {
    if (!widget_)
        return nullptr;
    // The update comes first because it may enable or disable the title that is tested below.
    UpdateTitles();
    for (const TopMenu& shown : tops_) {
        if (shown.item != &top || !shown.menu)
            continue;
        QAction* title = shown.menu->menuAction();
        if (!title->isEnabled())
            return nullptr;
        // popup returns without waiting for a choice, and it emits aboutToShow on the way, so
        // Opening has filled the menu by the time the caller gets it.
        shown.menu->popup(widget_->mapToGlobal(widget_->actionGeometry(title).bottomLeft()));
        return shown.menu;
    }
    return nullptr;
}

QAction* MenuBarView::OpenToItem(const MenuItem& item) {
    // The path from the item up to the row of a top menu.
    std::vector<const MenuItem*> path;
    // For File > Recent > Notes the path is Recent, Notes: the top item is left out. A top item
    // itself gives an empty path and so no action.
    for (const MenuItem* at = &item; at && at->Parent() && at->Parent() != bar_; at = at->Parent())
        path.insert(path.begin(), at);
    if (path.empty())
        return nullptr;
    // The menu that shows the row can differ from its parent, as application items appear in the
    // last menu.
    const MenuItem* top = ShownIn(*path.front());
    QMenu* menu = top ? OpenMenu(*top) : nullptr;
    for (std::size_t level = 0; menu && level < path.size(); ++level) {
        QAction* found = nullptr;
        for (QAction* action : menu->actions())
            if (ItemOf(*action) == path[level])
                found = action;
        // At the last level the action is returned even when disabled; the caller has to test
        // that. A level in between must be enabled to be opened.
        if (!found || level + 1 == path.size())
            return found;
        menu = found->menu();
        if (!menu || !found->isEnabled())
            return nullptr;
        // A submenu has no actions until aboutToShow fills it, so it must be shown before the next
        // level can be searched; its position does not matter for that.
        menu->popup(QPoint(0, 0));
    }
    return nullptr;
}

void MenuBarView::CloseMenus() {
    // The active popup is the innermost one. Closing it makes the one below active, until none is
    // left; popups that are not menus of this view close as well.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

MenuItem* MenuBarView::ItemOf(const QAction& action) {
    // Fill stores the pointer as the action's data. Separators have no data, and an empty QVariant
    // gives nullptr.
    return static_cast<MenuItem*>(action.data().value<void*>());
}

bool MenuBarView::eventFilter(QObject* watched, QEvent* event) {
    // The bar's own events arrive here while it is destroyed, when it is a QMenuBar no more and
    // reading widget_ would cast to one: it is read only for a press, which it then never gets.
    if (event->type() == QEvent::MouseButtonPress && watched == widget_ &&
        !QApplication::activePopupWidget())
        UpdateTitles();
    if (watched == NativeWidgets::Of(window_)) {
        // No layout manages the bar, so its width has to follow the window here.
        if (event->type() == QEvent::Resize)
            Place();
        else if (event->type() == QEvent::Show)
            Sync();
    }
    return false;
}

void MenuBarView::UpdateTitles() {
    // While this is set, a Sync caused by the update postpones its rebuild, so the menu about to
    // open and the entries of tops_ stay in place.
    opening_ = true;
    bar_->UpdateMenus(&window_);
    opening_ = false;
}

// Items are compared by address and order, so a new text alone is no change. With A, B in the bar
// and A, B, C shown, the loop finds no difference but the count, 2 against 3, does.
bool MenuBarView::TopsChanged() const {
    std::size_t shown = 0;
    for (int i = 0; i < bar_->Count(); ++i) {
        const MenuItem* item = bar_->Item(i);
        if (item->IsSeparator())
            continue;
        if (shown >= tops_.size() || tops_[shown].item != item)
            return true;
        ++shown;
    }
    return shown != tops_.size();
}

void MenuBarView::BuildTops() {
    widget_->clear();
    // The menus go from the event loop, as one of them may still be further up the call stack.
    for (const TopMenu& top : tops_)
        if (top.menu)
            top.menu->deleteLater();
    tops_.clear();
    for (int i = 0; i < bar_->Count(); ++i) {
        const MenuItem* item = bar_->Item(i);
        if (item->IsSeparator())
            continue;
        auto* menu = new QMenu(widget_);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { Opening(*menu); });
        widget_->addMenu(menu);
        tops_.push_back({item, menu});
    }
}

void MenuBarView::Place() {
    if (widget_)
        widget_->setGeometry(0, 0, NativeWidgets::Of(window_)->width(), Height());
}

void MenuBarView::Opening(QMenu& menu) {
    const auto shown = std::find_if(tops_.begin(), tops_.end(),
                                    [&menu](const TopMenu& top) { return top.menu == &menu; });
    if (shown == tops_.end() || !bar_)
        return;
    // The pointer is taken before the update, whose handlers may remove the item; hence the test
    // with Contains before filling.
    const MenuItem* top = shown->item;
    UpdateTitles();
    if (bar_->Contains(top))
        Fill(menu, *top, true);
}

void MenuBarView::Fill(QMenu& menu, const MenuItem& owner, bool top) {
    // Actions that are being triggered may still run: they go once the event is handled.
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        // A submenu's action belongs to the submenu and goes with it in the loop below.
        if (action->parent() == &menu)
            action->deleteLater();
    }
    for (QMenu* submenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
    for (const MenuItem* row : RowsOf(*bar_, owner, top)) {
        if (!row || row->IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        auto* item = const_cast<MenuItem*>(row);
        QAction* action = nullptr;
        if (item->Count() > 0) {
            auto* submenu = new QMenu(&menu);
            submenu->setTitle(ToQString(item->Text));
            // A submenu is filled when it opens, from the states of the update that opened its top
            // menu. It shows its children as they stand, with nothing moved or set off.
            connect(submenu, &QMenu::aboutToShow, this, [this, submenu, item] {
                if (bar_ && bar_->Contains(item))
                    Fill(*submenu, *item, false);
            });
            action = menu.addMenu(submenu);
        } else {
            action = new QAction(CaptionOf(*item), &menu);
            connect(action, &QAction::triggered, this, [this, item] { Activate(item); });
            menu.addAction(action);
        }
        action->setEnabled(item->Enabled);
        action->setData(QVariant::fromValue(static_cast<void*>(item)));
        // The check mark wins over the diamond. setCheckable must come first, since an action that
        // is not checkable ignores setChecked.
        if (item->Checked) {
            action->setCheckable(true);
            action->setChecked(true);
        } else if (item->Diamond) {
            action->setIcon(DiamondIcon(menu.palette()));
        }
    }
}

void MenuBarView::Activate(MenuItem* item) {
    // The choice may close the window and with it this view.
    MenuBar* bar = bar_;
    Window& window = window_;
    if (bar)
        bar->Act(*item, &window);
}

void MenuBarView::SyncShortcuts() {
    std::vector<std::pair<MenuItem*, std::string>> wanted;
    CollectShortcuts(*bar_, wanted);
    // The lengths are compared too, so an added or removed shortcut counts as a difference. Any
    // difference rebuilds all bindings.
    const bool same = std::equal(wanted.begin(), wanted.end(), bindings_.begin(), bindings_.end(),
                                 [](const auto& want, const Binding& have) {
                                     return want.first == have.item && want.second == have.shortcut;
                                 });
    if (same)
        return;
    for (Binding& binding : bindings_)
        delete binding.key.data();
    bindings_.clear();
    for (const auto& [item, shortcut] : wanted) {
        const QList<QKeySequence> keys = KeySequencesPressedFor(shortcut);
        // A shortcut that gives no keys still gets an entry; without it the lists would differ at
        // each Sync and be rebuilt every time.
        if (keys.isEmpty()) {
            bindings_.push_back({item, shortcut, nullptr});
            continue;
        }
        auto* key = new QShortcut(NativeWidgets::Of(window_));
        key->setKeys(keys);
        key->setContext(Qt::WindowShortcut);
        // As in Activate, the members are read before the call because the choice may destroy this
        // view. The item's Enabled is not looked at here: a disabled item keeps its key.
        const auto choose = [this, target = item] {
            MenuBar* bar = bar_;
            Window& window = window_;
            if (bar)
                bar->Choose(*target, &window);
        };
        connect(key, &QShortcut::activated, this, choose);
        // A press that two of the sequences match is still this one shortcut.
        connect(key, &QShortcut::activatedAmbiguously, this, choose);
        bindings_.push_back({item, shortcut, key});
    }
}

const MenuItem* MenuBarView::ShownIn(const MenuItem& row) const {
    for (int i = 0; i < bar_->Count(); ++i) {
        // RowsOf is what Fill uses as well, so the answer agrees with what the menus show. Rows of
        // submenus are not searched.
        const std::vector<const MenuItem*> rows = RowsOf(*bar_, *bar_->Item(i), true);
        if (std::find(rows.begin(), rows.end(), &row) != rows.end())
            return bar_->Item(i);
    }
    return nullptr;
}

} // namespace fw::internal
