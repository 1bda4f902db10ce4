#include "framework/SelectFolder.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include <utility>

namespace fw {
namespace {

std::function<FolderItemPtr()> selectFolderHook;

} // namespace

FolderItemPtr SelectFolder() {
    if (selectFolderHook)
        return selectFolderHook();
    // The toolkit's own dialog behaves the same on every desktop and needs no portal.
    const QString chosen = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), QString(), QString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return nullptr;
    // Paths are bytes: the file system's encoding, not necessarily UTF-8.
    return FolderItem::FromPath(QFile::encodeName(chosen).toStdString());
}

void SetSelectFolderHookForTesting(std::function<FolderItemPtr()> hook) {
    selectFolderHook = std::move(hook);
}

} // namespace fw
