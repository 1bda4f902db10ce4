/*
 * Reports the screens' geometry by index and whether a compositing manager is running. Both screen
 * functions build their list afresh through Screens, so index 0 is the primary screen and an index
 * holds only until the set of screens changes. The compositing check goes past the toolkit to the
 * X server.
 */
#include "framework/Window.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <QList>
#include <QScreen>

namespace fw {
namespace {

// The main screen first, then the others in the toolkit's order.
QList<QScreen*> Screens() {
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        // Taken out first so that the primary screen isn't listed twice.
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    return screens;
}

} // namespace

int ScreenCount() {
    return static_cast<int>(Screens().size());
}

ScreenInfo Screen(int index) {
    const QList<QScreen*> screens = Screens();
    // An index out of range gives a default ScreenInfo rather than an error.
    if (index < 0 || index >= screens.size())
        return {};
    const QRect all = screens[index]->geometry();
    const QRect available = screens[index]->availableGeometry();
    ScreenInfo info;
    info.Left = all.left();
    info.Top = all.top();
    info.Width = all.width();
    info.Height = all.height();
    info.AvailableLeft = available.left();
    info.AvailableTop = available.top();
    info.AvailableWidth = available.width();
    info.AvailableHeight = available.height();
    return info;
}

bool CompositingActive() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Without an X11 connection, as on Wayland, compositing is taken as active.
    if (!connection)
        return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
    const char name[] = "_NET_WM_CM_S0";
    // The 1 means only if it exists: an atom nobody has created comes back as NONE, and the owner
    // needn't be asked for.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    const bool exists = atom->atom != XCB_ATOM_NONE;
    xcb_get_selection_owner_reply_t* owner =
        exists ? xcb_get_selection_owner_reply(
                     connection, xcb_get_selection_owner(connection, atom->atom), nullptr)
               : nullptr;
    const bool owned = owner && owner->owner != XCB_NONE;
    // The replies are malloc'ed by xcb and belong to the caller; free accepts the null owner.
    std::free(owner);
    std::free(atom);
    return owned;
}

} // namespace fw
