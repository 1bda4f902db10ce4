#include "framework/FileDropTarget.h"

#include "framework/FileType.h"

#include <QDropEvent>
#include <QPointer>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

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

// A file URL names an item of this machine when its host is empty, "localhost" or this machine's
// own name; another host's path may name anything here.
bool OnThisMachine(const QUrl& url) {
    const QString host = url.host();
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    char name[HOST_NAME_MAX + 1] = {};
    return gethostname(name, sizeof name - 1) == 0 &&
           host.compare(QString::fromLocal8Bit(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// The toolkit gives a drag to the widget under the pointer or to the nearest of its parents that
// takes drops. Controls are siblings in their window, so a drag over a control lying on a drop
// target would reach the window, not the target: the window's widget takes drags and hands
// each to the topmost visible target under the pointer.
class DropRouter : public QObject {
public:
    explicit DropRouter(QWidget& window) : QObject(&window), window_(window) {
        window.setAcceptDrops(true);
        window.installEventFilter(this);
        setObjectName(kName);
    }

    static DropRouter& Of(QWidget& window) {
        // Found by name: without its own meta-object a cast by type would take any child.
        if (QObject* router = window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
            return *static_cast<DropRouter*>(router);
        return *new DropRouter(window);
    }

    void Add(FileDropTarget& target) {
        if (std::find(targets_.begin(), targets_.end(), &target) == targets_.end())
            targets_.push_back(&target);
    }
    void Remove(FileDropTarget& target) { std::erase(targets_, &target); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drag = static_cast<QDropEvent*>(event);
            FileDropTarget* target = TargetAt(drag->position().toPoint());
            if (!target || !target->HandleEvent(event))
                drag->ignore();
            return true;
        }
        case QEvent::DragLeave:
            return true;
        default:
            return false;
        }
    }

private:
    // Later children lie above earlier ones.
    FileDropTarget* TargetAt(QPoint at) const {
        const QObjectList& children = window_.children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            auto* widget = qobject_cast<QWidget*>(*child);
            if (!widget || widget->isHidden() || !widget->geometry().contains(at))
                continue;
            for (FileDropTarget* target : targets_)
                if (&target->Widget() == widget)
                    return target;
        }
        return nullptr;
    }

    static constexpr const char* kName = "fw-drop-router";
    QWidget& window_;
    std::vector<FileDropTarget*> targets_;
};

FileDropTarget::FileDropTarget(QWidget& widget, Handler dropped)
    : widget_(widget), dropped_(std::move(dropped)) {}

FileDropTarget::~FileDropTarget() {
    if (auto* router = static_cast<DropRouter*>(router_.data()))
        router->Remove(*this);
}

void FileDropTarget::Accept(const std::string& fileType) {
    if (std::find(types_.begin(), types_.end(), fileType) == types_.end())
        types_.push_back(fileType);
    widget_.setAcceptDrops(true);
    if (!router_ && widget_.parentWidget()) {
        DropRouter& router = DropRouter::Of(*widget_.parentWidget());
        router.Add(*this);
        router_ = &router;
    }
}

bool FileDropTarget::TakesDrops() const {
    return widget_.isEnabled() && !widget_.isHidden();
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
        if (!url.isLocalFile() || !OnThisMachine(url))
            continue;
        // The bytes the URL carries: a name that is no UTF-8 has no toolkit text form.
        const std::string path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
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
        if (TakesDrops() && !AcceptedItems(drag->mimeData()).empty())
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
            TakesDrops() ? AcceptedItems(drop->mimeData()) : std::vector<FolderItemPtr>{};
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
