#include "framework/PopupMenu.h"

#include "framework/ControlWidget.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace fw {

PopupMenu::PopupMenu(Window& window, std::string name) : TextControl(window, std::move(name)) {
    auto* combo = new internal::ControlWidget<QComboBox>(*this, window.NativeWidget());
    combo_ = combo;
    combo->FocusIn = internal::Relay(GotFocus);
    combo->FocusOut = internal::Relay(LostFocus);
    // The toolkit reports a selection made by code as well as the user's.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, internal::Relay(Change));
    SetTextWidget(combo);
}

PopupMenu::~PopupMenu() {
    delete combo_;
}

void PopupMenu::AddRow(const std::string& text) {
    const QSignalBlocker quiet(combo_);
    combo_->addItem(internal::ToQString(text));
}

void PopupMenu::RemoveRow(int row) {
    const QSignalBlocker quiet(combo_);
    combo_->removeItem(row);
}

void PopupMenu::DeleteAllRows() {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
}

int PopupMenu::ListCount() const {
    return combo_->count();
}

std::string PopupMenu::List(int row) const {
    if (row < 0 || row >= combo_->count())
        return "";
    return internal::FromQString(combo_->itemText(row));
}

int PopupMenu::ListIndex() const {
    return combo_->currentIndex();
}

void PopupMenu::SetListIndex(int row) {
    combo_->setCurrentIndex(row >= 0 && row < combo_->count() ? row : -1);
}

std::string PopupMenu::Text() const {
    return List(ListIndex());
}

} // namespace fw
