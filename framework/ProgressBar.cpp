#include "framework/ProgressBar.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace fw {
namespace {

// The bar as the style draws it, kept for each value it has shown: a run shows the same hundred
// values again and again, and the style's drawing of one costs far more than laying it over.
// Whatever else the drawing depends on (size, state, palette, style) empties the store.
class CachedProgressBar : public internal::ControlWidget<QProgressBar> {
public:
    using ControlWidget::ControlWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        const qreal ratio = devicePixelRatioF();
        const Look look{option.rect.size(),
                        ratio,
                        option.state.toInt(),
                        option.palette.cacheKey(),
                        style(),
                        option.minimum,
                        option.maximum,
                        option.textVisible};
        if (look != look_) {
            look_ = look;
            drawn_.clear();
        }
        const QString shown = QString::number(option.progress) + QChar(' ') + option.text;
        auto found = drawn_.constFind(shown);
        if (found == drawn_.constEnd()) {
            if (drawn_.size() >= kKept)
                drawn_.clear();
            QImage image((QSizeF(option.rect.size()) * ratio).toSize(),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
            painter.end();
            found = drawn_.insert(shown, image);
        }
        QPainter(this).drawImage(QPoint(0, 0), *found);
    }

private:
    // What the drawing depends on besides the value.
    struct Look {
        QSize size;
        qreal ratio = 0;
        unsigned state = 0;
        qint64 palette = 0;
        const QStyle* style = nullptr;
        int minimum = 0;
        int maximum = 0;
        bool textVisible = false;
        bool operator==(const Look&) const = default;
    };

    static constexpr qsizetype kKept = 128;
    Look look_;
    QHash<QString, QImage> drawn_;
};

} // namespace

struct ProgressBar::Impl {
    QProgressBar* bar = nullptr;
};

ProgressBar::ProgressBar(Window& window, std::string name)
    : Control(window, std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->bar = new CachedProgressBar(*this, NativeWidgets::Of(window));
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
