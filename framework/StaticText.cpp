/*
 * Shows a text control as a QLabel. The members hold the values the program set, and each setter
 * stores its value and then passes it to the label; the constructor pushes the default alignment
 * and colour the same way, so both sides agree from the start.
 */
#include "framework/StaticText.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QLabel>
#include <QPalette>

namespace fw {

struct StaticText::Impl {
    QLabel* label = nullptr;
};

StaticText::StaticText(Window& window, std::string name)
    : TextControl(window, std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->label = new internal::ControlWidget<QLabel>(*this, NativeWidgets::Of(window));
    impl_->label->setTextFormat(Qt::PlainText);
    NativeWidgets::SetText(*this, impl_->label);
    ApplyAlignment();
    SetTextColor(textColor_);
}

StaticText::~StaticText() {
    // Deleting a child widget takes it off its parent's list, so the window's widget will not
    // delete it again.
    delete impl_->label;
}

void StaticText::SetText(const std::string& text) {
    text_ = text;
    // The program ends its lines with CR as often as with LF.
    QString shown = internal::ToQString(text);
    // CR LF has to go first: replacing single CRs first would turn "a\r\nb" into two line ends.
    // text_ keeps the original ends.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    impl_->label->setText(shown);
}

void StaticText::SetTextColor(Color color) {
    textColor_ = color;
    QPalette palette = impl_->label->palette();
    // The disabled group is left out, so a disabled label keeps its greyed look.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, internal::ToQColor(color));
    impl_->label->setPalette(palette);
}

void StaticText::SetTextAlign(Align align) {
    align_ = align;
    ApplyAlignment();
}

void StaticText::SetMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    impl_->label->setWordWrap(multiLine);
}

void StaticText::ApplyAlignment() {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align_ == Align::Center)
        horizontal = Qt::AlignHCenter;
    else if (align_ == Align::Right)
        horizontal = Qt::AlignRight;
    // setAlignment replaces both directions, so the top has to be given each time.
    impl_->label->setAlignment(horizontal | Qt::AlignTop);
}

} // namespace fw
