#pragma once

// File drops onto a control, shared by canvases and group boxes; framework files only.

#include "framework/FolderItem.h"

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QEvent;
class QMimeData;
class QWidget;

namespace fw::internal {

// Accepts drags of local file items (file URLs of no host, "localhost" or this machine's name) of
// the registered kinds: "special/folder" (folders), "special/volume" (mount points),
// "special/any" (anything that exists), or a file type whose extensions the file's name has. A
// disabled or hidden control takes no drops. The control takes them over its whole area, also
// where other controls of its window lie on it (the name and the buttons inside a group box),
// unless such a control takes drops of its own.
class FileDropTarget {
public:
    using Handler = std::function<void(const std::vector<FolderItemPtr>&)>;

    FileDropTarget(QWidget& widget, Handler dropped);
    ~FileDropTarget();
    FileDropTarget(const FileDropTarget&) = delete;
    FileDropTarget& operator=(const FileDropTarget&) = delete;

    QWidget& Widget() const { return widget_; }

    void Accept(const std::string& fileType);
    // Handles the drag and drop events of the widget; false for any other event.
    bool HandleEvent(QEvent* event);

    // The dragged items that the registered kinds accept, in the drag's order.
    std::vector<FolderItemPtr> AcceptedItems(const QMimeData* data) const;

private:
    bool Accepts(const std::string& path) const;
    bool TakesDrops() const;

    QWidget& widget_;
    Handler dropped_;
    std::vector<std::string> types_;
    // What hands it the drops over the controls that lie on it; it goes with the window.
    QPointer<QObject> router_;
};

} // namespace fw::internal
