#include "framework/StaticText.h"

#include "framework/ControlWidget.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QLabel>
#include <QPalette>

namespace fw {

StaticText::StaticText(Window& window, std::string name)
    : TextControl(window, std::move(name)),
      label_(new internal::ControlWidget<QLabel>(*this, window.NativeWidget())) {
    label_->setTextFormat(Qt::PlainText);
    SetTextWidget(label_);
    ApplyAlignment();
    SetTextColor(textColor_);
}

StaticText::~StaticText() {
    delete label_;
}

void StaticText::SetText(const std::string& text) {
    text_ = text;
    // The program ends its lines with CR as often as with LF.
    QString shown = internal::ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    label_->setText(shown);
}

void StaticText::SetTextColor(Color color) {
    textColor_ = color;
    QPalette palette = label_->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, internal::ToQColor(color));
    label_->setPalette(palette);
}

void StaticText::SetTextAlign(Align align) {
    align_ = align;
    ApplyAlignment();
}

void StaticText::SetMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    label_->setWordWrap(multiLine);
}

void StaticText::ApplyAlignment() {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align_ == Align::Center)
        horizontal = Qt::AlignHCenter;
    else if (align_ == Align::Right)
        horizontal = Qt::AlignRight;
    label_->setAlignment(horizontal | Qt::AlignTop);
}

} // namespace fw
