#include "framework/Window.h"

#include <QGuiApplication>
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

} // namespace fw
