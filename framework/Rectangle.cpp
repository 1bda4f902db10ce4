/*
 * Shows a filled rectangle with an optional border, painted by a plain widget that holds no
 * colours itself. The setters store a value in the control and ask for a repaint; the widget reads
 * the values back from its owner when it paints.
 */
#include "framework/Rectangle.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QPainter>

#include <algorithm>

namespace fw {
namespace {

class RectangleWidget : public internal::ControlWidget<QWidget> {
public:
    RectangleWidget(Rectangle& owner, QWidget* parent)
        : ControlWidget(owner, parent), owner_(owner) {
        // It takes no events: presses on it fall through to the window's body.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect all = rect();
        // Limits the border to half of each side, so the inner area never turns inside out: a 30
        // by 10 control with width 8 gets 5, which leaves no fill at all.
        const int border = std::min({owner_.BorderWidth(), all.width() / 2, all.height() / 2});
        // The border colour covers the whole area first, and the fill then leaves only the rim of
        // it showing.
        if (border > 0)
            painter.fillRect(all, internal::ToQColor(owner_.BorderColor()));
        painter.fillRect(all.adjusted(border, border, -border, -border),
                         internal::ToQColor(owner_.FillColor()));
    }

private:
    Rectangle& owner_;
};

} // namespace

Rectangle::Rectangle(Window& window, std::string name) : Control(window, std::move(name)) {
    NativeWidgets::Set(*this, new RectangleWidget(*this, NativeWidgets::Of(window)));
}

Rectangle::~Rectangle() {
    delete NativeWidgets::Of(*this);
}

void Rectangle::SetFillColor(Color color) {
    fillColor_ = color;
    NativeWidgets::Of(*this)->update();
}

void Rectangle::SetBorderColor(Color color) {
    borderColor_ = color;
    NativeWidgets::Of(*this)->update();
}

void Rectangle::SetBorderWidth(int width) {
    borderWidth_ = std::max(width, 0);
    NativeWidgets::Of(*this)->update();
}

} // namespace fw
