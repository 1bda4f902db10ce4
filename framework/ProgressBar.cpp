#include "framework/ProgressBar.h"

#include "framework/ControlWidget.h"
#include "framework/Window.h"

#include <QProgressBar>

#include <algorithm>

namespace fw {

ProgressBar::ProgressBar(Window& window, std::string name) : Control(window, std::move(name)) {
    bar_ = new internal::ControlWidget<QProgressBar>(*this, window.NativeWidget());
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    SetNativeWidget(bar_);
}

ProgressBar::~ProgressBar() {
    delete bar_;
}

int ProgressBar::Maximum() const {
    return bar_->maximum();
}

void ProgressBar::SetMaximum(int maximum) {
    const int value = Value();
    bar_->setRange(0, std::max(maximum, 0));
    SetValue(value);
}

int ProgressBar::Value() const {
    return bar_->value();
}

void ProgressBar::SetValue(int value) {
    bar_->setValue(std::clamp(value, 0, Maximum()));
}

} // namespace fw
