#include "framework/ApplicationIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace fw {
namespace {

ApplicationIdentity& Identity() {
    static ApplicationIdentity identity;
    return identity;
}

bool iconApplied = true;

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
}

void internal::ApplyApplicationIcon() {
    if (iconApplied)
        return;
    iconApplied = true;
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
