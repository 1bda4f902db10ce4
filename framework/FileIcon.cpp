#include "framework/FileIcon.h"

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

} // namespace

PicturePtr FileIcon(const FolderItemPtr& item, int size) {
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

} // namespace fw
