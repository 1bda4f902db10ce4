#include "framework/ApplicationIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <future>

namespace fw {
namespace {

ApplicationIdentity& Identity() {
    static ApplicationIdentity identity;
    return identity;
}

bool iconApplied = true;
// The icon, read on a thread of its own while the first window is built.
std::future<QImage> iconAhead;

QString ToQt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void SetApplicationIdentity(const ApplicationIdentity& identity) {
    Identity() = identity;
    // The X class of a window is the application's name, read when the first window is made.
    if (!identity.WindowClass.empty())
        QCoreApplication::setApplicationName(ToQt(identity.WindowClass));
    if (!identity.DesktopEntry.empty())
        QGuiApplication::setDesktopFileName(ToQt(identity.DesktopEntry));
    iconApplied = false;
    iconAhead = {};
    if (qGuiApp && identity.IconFile)
        iconAhead = std::async(std::launch::async,
                               [path = ToQt(identity.IconFile->Path())] { return QImage(path); });
}

void internal::ApplyApplicationIcon() {
    if (iconApplied)
        return;
    iconApplied = true;
    if (iconAhead.valid()) {
        const QImage icon = iconAhead.get();
        if (!icon.isNull())
            QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
        return;
    }
    const FolderItemPtr& file = Identity().IconFile;
    if (file && file->Exists())
        QGuiApplication::setWindowIcon(QIcon(ToQt(file->Path())));
}

std::string ApplicationIdentity::NoticeIcon() const {
    return IconFile && IconFile->Exists() ? IconFile->Path() : IconName;
}

const ApplicationIdentity& CurrentApplicationIdentity() {
    return Identity();
}

} // namespace fw
