#include "framework/Notification.h"

#include "framework/ApplicationIdentity.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace fw {
namespace {

std::function<void(const Notification&)>& Hook() {
    static std::function<void(const Notification&)> hook;
    return hook;
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Notification servers take a picture as a file URI, a theme's icon by its name.
QString IconArgument(const std::string& icon) {
    if (icon.empty() || icon.front() != '/')
        return FromUtf8(icon);
    return QUrl::fromLocalFile(FromUtf8(icon)).toString(QUrl::FullyEncoded);
}

} // namespace

void Notification::Post() const {
    if (Hook()) {
        Hook()(*this);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The program's icon and desktop entry let the server show and group its notices.
    const ApplicationIdentity& identity = CurrentApplicationIdentity();
    QVariantMap hints;
    if (!Name.empty())
        hints.insert(QStringLiteral("x-quillonbarrow-name"), FromUtf8(Name));
    if (!identity.DesktopEntry.empty())
        hints.insert(QStringLiteral("desktop-entry"), FromUtf8(identity.DesktopEntry));
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    call << FromUtf8(AppName) << 0u << IconArgument(identity.NoticeIcon()) << FromUtf8(Summary)
         << FromUtf8(Body) << QStringList() << hints << -1;
    // No reply is awaited: a notice that cannot be shown is not the program's concern.
    bus.send(call);
}

void SetNotificationHook(std::function<void(const Notification&)> hook) {
    Hook() = std::move(hook);
}

} // namespace fw
