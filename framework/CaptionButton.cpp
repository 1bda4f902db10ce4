/*
 * Gives clickable buttons a shared caption on top of a toolkit button that a subclass makes and
 * hands over through SetButton, which must come before any use of SetCaption.
 */
#include "framework/CaptionButton.h"

#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"

#include <QAbstractButton>

namespace fw {

struct CaptionButton::Impl {
    QAbstractButton* button = nullptr;
};

CaptionButton::CaptionButton(Window& window, std::string name)
    : TextControl(window, std::move(name)), impl_(std::make_unique<Impl>()) {}

CaptionButton::~CaptionButton() {
    // Deletes the button while the Control that its widget refers to still exists; with no button
    // set, this does nothing.
    delete impl_->button;
}

void CaptionButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    // An ampersand stands as it is: the caption marks no keyboard shortcut.
    impl_->button->setText(internal::ToQString(caption).replace('&', QStringLiteral("&&")));
}

void NativeWidgets::SetButton(CaptionButton& control, QAbstractButton* button) {
    control.impl_->button = button;
    SetText(control, button);
}

QAbstractButton* NativeWidgets::ButtonOf(const CaptionButton& control) {
    return control.impl_->button;
}

} // namespace fw
