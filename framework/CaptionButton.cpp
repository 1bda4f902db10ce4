#include "framework/CaptionButton.h"

#include "framework/QtConversions.h"

#include <QAbstractButton>

namespace fw {

CaptionButton::CaptionButton(Window& window, std::string name)
    : TextControl(window, std::move(name)) {}

CaptionButton::~CaptionButton() {
    delete button_;
}

void CaptionButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    // An ampersand stands as it is: the caption marks no keyboard shortcut.
    button_->setText(internal::ToQString(caption).replace('&', QStringLiteral("&&")));
}

void CaptionButton::SetButtonWidget(QAbstractButton* button) {
    button_ = button;
    SetTextWidget(button);
}

} // namespace fw
