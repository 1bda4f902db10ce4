/*
 * Asks the desktop's file manager over the session D-Bus to show an item, and opens the containing
 * folder through ShowURL if that call brings no proper reply; an installed hook takes the place of
 * both.
 */
#include "framework/Reveal.h"

#include "framework/Application.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace fw {
namespace {

constexpr int kRevealTimeoutMs = 5000;

std::function<bool(const std::string&)> revealHook;

} // namespace

bool RevealInFileManager(const std::string& path) {
    if (revealHook)
        return revealHook(path);
    // Decodes the path's bytes as file names are decoded, so the URL encodes the same name back.
    const QString local = QFile::decodeName(QByteArray::fromStdString(path));
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1",
                                                       "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(local).toString(QUrl::FullyEncoded)} << QString();
    // Blocks the caller until the reply, an error or the timeout, five seconds at worst.
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, kRevealTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    // Here the result is ShowURL's.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(local).absolutePath());
    return ShowURL(folder.toString(QUrl::FullyEncoded).toStdString());
}

void SetRevealHook(std::function<bool(const std::string&)> hook) {
    revealHook = std::move(hook);
}

} // namespace fw
