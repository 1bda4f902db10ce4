#pragma once

// File drops onto a control, shared by canvases and group boxes; framework files only.

#include <functional>
#include <string>
#include <vector>

#include "framework/FolderItem.h"

class QEvent;
class QMimeData;
class QWidget;

namespace fw::internal {

// Accepts drags of local file items of the registered kinds: "special/folder" (folders),
// "special/volume" (mount points), "special/any" (anything that exists), or a file type whose
// extensions the file's name has. A disabled control takes no drops.
class FileDropTarget {
public:
    using Handler = std::function<void(const std::vector<FolderItemPtr>&)>;

    FileDropTarget(QWidget& widget, Handler dropped);

    void Accept(const std::string& fileType);
    // Handles the drag and drop events of the widget; false for any other event.
    bool HandleEvent(QEvent* event);

    // The dragged items that the registered kinds accept, in the drag's order.
    std::vector<FolderItemPtr> AcceptedItems(const QMimeData* data) const;

private:
    bool Accepts(const std::string& path) const;

    QWidget& widget_;
    Handler dropped_;
    std::vector<std::string> types_;
};

} // namespace fw::internal
