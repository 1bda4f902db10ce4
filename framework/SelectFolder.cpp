#include "framework/SelectFolder.h"

#include "framework/QtConversions.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace fw {
namespace {

std::function<FolderItemPtr()> selectFolderHook;

// The toolkit's own dialog behaves the same on every desktop and needs no portal. Its texts are
// the toolkit's, in the user's language once Localization has loaded it.
void SetUpChooser(QFileDialog& dialog) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

} // namespace

FolderItemPtr SelectFolder() {
    if (selectFolderHook)
        return selectFolderHook();
    QFileDialog dialog(QApplication::activeWindow());
    SetUpChooser(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return nullptr;
    // Paths are bytes: the file system's encoding, not necessarily UTF-8.
    return FolderItem::FromPath(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void SetSelectFolderHookForTesting(std::function<FolderItemPtr()> hook) {
    selectFolderHook = std::move(hook);
}

std::vector<std::string> FolderChooserTextsForTesting() {
    QFileDialog dialog;
    SetUpChooser(dialog);
    std::vector<std::string> texts = {internal::FromQString(dialog.windowTitle())};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts.push_back(internal::FromQString(label->text()));
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts.push_back(internal::FromQString(button->text().remove(QLatin1Char('&'))));
    return texts;
}

} // namespace fw
