#pragma once

// What a window shows of a menu bar: the toolkit's menu bar at its top and the bar's shortcuts;
// framework files only.

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QShortcut>

#include <string>
#include <vector>

class QAction;

namespace fw {
class MenuBar;
class MenuItem;
class Window;
} // namespace fw

namespace fw::internal {

class MenuBarView : public QObject {
public:
    MenuBarView(Window& window, MenuBar& bar);
    ~MenuBarView() override;

    // The view of the window's menu bar; nullptr when it has none.
    static MenuBarView* Of(const Window& window);

    Window& Host() const { return window_; }
    MenuBar* Bar() const { return bar_; }
    // The room the toolkit's bar takes at the window's top; 0 when the window shows none.
    int Height() const;
    // Brings the menu titles and the shortcuts in step with the items.
    void Sync();
    void SyncSoon();

    QMenuBar* Widget() const { return widget_; }
    // The menu of a top item, opened as a click on its title opens it; nullptr when the window
    // shows no bar or the menu is disabled.
    QMenu* OpenMenu(const MenuItem& top);
    // Opens the menus the item shows in and gives its action; nullptr when it shows nowhere.
    QAction* OpenToItem(const MenuItem& item);
    static void CloseMenus();
    // The item an action of the menus stands for; nullptr for a separator.
    static MenuItem* ItemOf(const QAction& action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TopMenu {
        const MenuItem* item;
        QPointer<QMenu> menu;
    };
    struct Binding {
        MenuItem* item;
        std::string shortcut;
        QPointer<QShortcut> key;
    };

    // A press on the bar: the titles show the states of an update before a menu opens.
    void UpdateTitles();
    bool TopsChanged() const;
    void BuildTops();
    void Place();
    // The menu is about to show: the menus are updated, then it is filled anew.
    void Opening(QMenu& menu);
    void Fill(QMenu& menu, const MenuItem& owner, bool top);
    void Activate(MenuItem* item);
    void SyncShortcuts();
    const MenuItem* ShownIn(const MenuItem& row) const;

    Window& window_;
    MenuBar* bar_;
    QPointer<QMenuBar> widget_; // none in a floating window
    std::vector<TopMenu> tops_;
    std::vector<Binding> bindings_;
    bool opening_ = false;
    bool syncPending_ = false;
};

} // namespace fw::internal
