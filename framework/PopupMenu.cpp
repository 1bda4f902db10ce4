#include "framework/PopupMenu.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace fw {
namespace {

// A pop-up whose selected text, when it is too long for the button, ends in an ellipsis instead
// of being cut off.
class ElidingComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The selected text as the button shows it.
    QString ShownText() const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return Elided(option);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        option.currentText = Elided(option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

private:
    QString Elided(const QStyleOptionComboBox& option) const {
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, this);
        if (!option.currentIcon.isNull())
            field.setLeft(field.left() + option.iconSize.width() + 4);
        // The style draws the label one pixel in from either side of the field.
        return fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
    }
};

} // namespace

struct PopupMenu::Impl {
    QComboBox* combo = nullptr;
};

PopupMenu::PopupMenu(Window& window, std::string name)
    : TextControl(window, std::move(name)), impl_(std::make_unique<Impl>()) {
    auto* combo = new internal::ControlWidget<ElidingComboBox>(*this, NativeWidgets::Of(window));
    impl_->combo = combo;
    combo->FocusIn = internal::Relay(GotFocus);
    combo->FocusOut = internal::Relay(LostFocus);
    // The toolkit reports a selection made by code as well as the user's.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, internal::Relay(Change));
    NativeWidgets::SetText(*this, combo);
}

PopupMenu::~PopupMenu() {
    delete impl_->combo;
}

void PopupMenu::AddRow(const std::string& text) {
    const QSignalBlocker quiet(impl_->combo);
    impl_->combo->addItem(internal::ToQString(text));
}

void PopupMenu::RemoveRow(int row) {
    const QSignalBlocker quiet(impl_->combo);
    impl_->combo->removeItem(row);
}

void PopupMenu::DeleteAllRows() {
    const QSignalBlocker quiet(impl_->combo);
    impl_->combo->clear();
}

int PopupMenu::ListCount() const {
    return impl_->combo->count();
}

std::string PopupMenu::List(int row) const {
    if (row < 0 || row >= impl_->combo->count())
        return "";
    return internal::FromQString(impl_->combo->itemText(row));
}

int PopupMenu::ListIndex() const {
    return impl_->combo->currentIndex();
}

void PopupMenu::SetListIndex(int row) {
    impl_->combo->setCurrentIndex(row >= 0 && row < impl_->combo->count() ? row : -1);
}

std::string PopupMenu::Text() const {
    return List(ListIndex());
}

std::string PopupMenu::ShownText() const {
    return internal::FromQString(static_cast<const ElidingComboBox*>(impl_->combo)->ShownText());
}

} // namespace fw
