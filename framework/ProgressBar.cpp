#include "framework/ProgressBar.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QProgressBar>

#include <algorithm>

namespace fw {

struct ProgressBar::Impl {
    QProgressBar* bar = nullptr;
};

ProgressBar::ProgressBar(Window& window, std::string name)
    : Control(window, std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->bar = new internal::ControlWidget<QProgressBar>(*this, NativeWidgets::Of(window));
    impl_->bar->setTextVisible(false);
    impl_->bar->setRange(0, 100);
    impl_->bar->setValue(0);
    NativeWidgets::Set(*this, impl_->bar);
}

ProgressBar::~ProgressBar() {
    delete impl_->bar;
}

int ProgressBar::Maximum() const {
    return impl_->bar->maximum();
}

void ProgressBar::SetMaximum(int maximum) {
    const int value = Value();
    impl_->bar->setRange(0, std::max(maximum, 0));
    SetValue(value);
}

int ProgressBar::Value() const {
    return impl_->bar->value();
}

void ProgressBar::SetValue(int value) {
    // The bar is painted with the window's next paint, not at once: a run sets it many times a
    // second, and its last value before the run's end is stored first.
    impl_->bar->setUpdatesEnabled(false);
    impl_->bar->setValue(std::clamp(value, 0, Maximum()));
    impl_->bar->setUpdatesEnabled(true);
}

} // namespace fw
