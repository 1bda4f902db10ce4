#include "framework/FileDropTarget.h"

#include "framework/FileType.h"
#include "framework/QtConversions.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <sys/stat.h>

namespace fw::internal {
namespace {

// A mount point lies on another device than its parent folder; the root is one too.
bool IsMountPoint(const FolderItem& item) {
    FolderItemPtr parent = item.Parent();
    struct stat self {};
    struct stat above {};
    if (stat(item.Path().c_str(), &self) != 0 || !S_ISDIR(self.st_mode))
        return false;
    if (!parent || stat(parent->Path().c_str(), &above) != 0)
        return true;
    return self.st_dev != above.st_dev;
}

bool HasExtension(const std::string& name, const std::string& extension) {
    const std::string suffix = extension.starts_with('.') ? extension : "." + extension;
    return name.size() > suffix.size() && name.ends_with(suffix);
}

} // namespace

FileDropTarget::FileDropTarget(QWidget& widget, Handler dropped)
    : widget_(widget), dropped_(std::move(dropped)) {}

void FileDropTarget::Accept(const std::string& fileType) {
    if (std::find(types_.begin(), types_.end(), fileType) == types_.end())
        types_.push_back(fileType);
    widget_.setAcceptDrops(true);
}

bool FileDropTarget::Accepts(const std::string& path) const {
    FolderItemPtr item = FolderItem::FromPath(path);
    if (!item || !item->Exists())
        return false;
    for (const std::string& type : types_) {
        if (type == "special/any")
            return true;
        if (type == "special/volume" && IsMountPoint(*item))
            return true;
        if (type == "special/folder" && item->Directory() && !IsMountPoint(*item))
            return true;
        if (const FileType* registered = FileTypes::Find(type); registered && !item->Directory())
            for (const std::string& extension : registered->Extensions)
                if (HasExtension(item->Name(), extension))
                    return true;
    }
    return false;
}

std::vector<FolderItemPtr> FileDropTarget::AcceptedItems(const QMimeData* data) const {
    std::vector<FolderItemPtr> items;
    if (!data || !data->hasUrls())
        return items;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const std::string path = FromQString(url.toLocalFile());
        if (Accepts(path))
            items.push_back(FolderItem::FromPath(path));
    }
    return items;
}

bool FileDropTarget::HandleEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (widget_.isEnabled() && !AcceptedItems(drag->mimeData()).empty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<FolderItemPtr> items =
            widget_.isEnabled() ? AcceptedItems(drop->mimeData()) : std::vector<FolderItemPtr>{};
        if (items.empty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (dropped_)
            dropped_(items);
        return true;
    }
    default:
        return false;
    }
}

} // namespace fw::internal
