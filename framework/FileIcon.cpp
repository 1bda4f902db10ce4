#include "framework/FileIcon.h"

#include "framework/FileCache.h"
#include "framework/GraphicsInternals.h"
#include "framework/Text.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

// The icon theme's icon of the content type, as the file manager shows it.
QIcon ThemeIcon(const QMimeType& type) {
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QIcon();
}

QIcon PlainIcon(bool folder) {
    QIcon icon = QFileIconProvider().icon(folder ? QAbstractFileIconProvider::Folder
                                                 : QAbstractFileIconProvider::File);
    if (icon.isNull() && QApplication::style())
        icon =
            QApplication::style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    return icon;
}

// The toolkit names files in UTF-8, so a path of other bytes has no name there: its kind comes
// from the file system, and a file's type from its name's UTF-8 part and its first bytes.
QIcon IconOfBytes(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return QIcon();
    const QMimeDatabase types;
    QMimeType type;
    if (S_ISDIR(info.st_mode)) {
        type = types.mimeTypeForName("inode/directory");
    } else if (S_ISREG(info.st_mode)) {
        QByteArray start(512, '\0');
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t read = fd >= 0 ? ::read(fd, start.data(), start.size()) : -1;
        if (fd >= 0)
            ::close(fd);
        start.resize(read > 0 ? read : 0);
        const std::string name = path.substr(path.rfind('/') + 1);
        type = types.mimeTypeForFileNameAndData(QString::fromStdString(ValidUtf8(name)), start);
    }
    const QIcon icon = ThemeIcon(type);
    return icon.isNull() ? PlainIcon(S_ISDIR(info.st_mode)) : icon;
}

QIcon IconOf(const std::string& path) {
    if (ValidUtf8(path) != path)
        return IconOfBytes(path);
    const QFileInfo info(QString::fromStdString(path));
    QIcon icon = ThemeIcon(QMimeDatabase().mimeTypeForFile(info));
    if (icon.isNull())
        icon = QFileIconProvider().icon(info);
    return icon.isNull() ? PlainIcon(info.isDir()) : icon;
}

PicturePtr DrawnFileIcon(const FolderItemPtr& item, int size) {
    if (!item || size <= 0 || !item->Exists())
        return nullptr;
    const QIcon icon = IconOf(item->Path());
    if (icon.isNull())
        return nullptr;
    const QImage drawn = icon.pixmap(QSize(size, size), 1.0).toImage();
    if (drawn.isNull())
        return nullptr;
    // An icon that exists only smaller is enlarged; either way it is centred on a square.
    const QImage fitted =
        drawn.size() == QSize(size, size)
            ? drawn
            : drawn.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
    }
    return internal::FromImage(square);
}

// What the icon is drawn from: the item the path names and, for a file, its content; what a
// folder holds does not change its icon.
FileStamp IconStamp(const std::string& path) {
    FileStamp stamp = FileStamp::Of(path);
    if (stamp.kind == FileStamp::Kind::Folder)
        stamp.size = stamp.modifiedNs = stamp.changedNs = 0;
    return stamp;
}

} // namespace

// Drawn once for each item and size, and again when the item changes: the windows draw their
// icons at every paint.
PicturePtr FileIcon(const FolderItemPtr& item, int size) {
    static internal::FileCache<internal::PictureImages> drawnIcons;
    if (!item || size <= 0)
        return nullptr;
    const FileStamp stamp = IconStamp(item->Path());
    if (stamp.kind == FileStamp::Kind::Missing)
        return nullptr;
    return internal::PictureOf(
        drawnIcons.Get(item->Path() + '\n' + std::to_string(size), stamp, [&item, size] {
            const PicturePtr icon = DrawnFileIcon(item, size);
            return icon ? internal::ImagesOf(*icon) : internal::PictureImages{};
        }));
}

} // namespace fw
