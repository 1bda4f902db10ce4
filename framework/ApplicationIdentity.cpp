#include "framework/ApplicationIdentity.h"

#include "framework/GraphicsInternals.h"
#include "framework/Picture.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace fw {
namespace {

ApplicationIdentity& Identity() {
    static ApplicationIdentity identity;
    return identity;
}

// True at first, so that ApplyApplicationIcon does nothing until an identity has been set.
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
    // A picture decoded ahead (DecodeAhead) is not read again.
    if (const PicturePtr icon = OpenAsPictureWithMask(Identity().IconFile, 0.0))
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(internal::ToImage(*icon))));
}

std::string ApplicationIdentity::NoticeIcon() const {
    return IconFile && IconFile->Exists() ? IconFile->Path() : IconName;
}

const ApplicationIdentity& CurrentApplicationIdentity() {
    return Identity();
}

} // namespace fw
