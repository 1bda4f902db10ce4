#include "framework/FileIcon.h"

#include "framework/FileCache.h"
#include "framework/GraphicsInternals.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

namespace fw {
namespace {

QIcon IconOf(const QFileInfo& info) {
    // The icon theme by the item's content type first, as the file manager shows it.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    QIcon icon = QFileIconProvider().icon(info);
    if (icon.isNull() && QApplication::style())
        icon = QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon
                                                                : QStyle::SP_FileIcon);
    return icon;
}

PicturePtr DrawnFileIcon(const FolderItemPtr& item, int size) {
    if (!item || size <= 0 || !item->Exists())
        return nullptr;
    const QFileInfo info(QString::fromStdString(item->Path()));
    const QIcon icon = IconOf(info);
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
