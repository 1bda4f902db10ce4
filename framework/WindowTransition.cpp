/*
 * Grabs a window's content as an image before and after a change and draws the frames of a flip
 * between the two. NewFlip takes the old image at once; the new one is taken at the first Invoke
 * or Frame and then kept, so the window must have its new content by that time. Both paths draw
 * through FrameAt: Invoke by way of an overlay widget and a nested event loop, Frame as a single
 * picture.
 */
#include "framework/WindowTransition.h"

#include "framework/GraphicsInternals.h"
#include "framework/InputBlocker.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QTransform>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace fw {

struct WindowTransition::Impl {
    Window& window;
    Direction direction;
    QImage before;
    QImage after; // taken when first needed, once the window shows its new content
    QColor background;

    QRect Content() const {
        const QWidget* widget = NativeWidgets::Of(window);
        const int top = window.ContentTop();
        return QRect(0, top, widget->width(), widget->height() - top);
    }

    QImage Grab() const {
        return NativeWidgets::Of(window)->grab(Content()).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    }

    // A null image marks the new content as not yet taken; once grabbed, it serves all later
    // frames.
    const QImage& After() {
        if (after.isNull())
            after = Grab();
        return after;
    }

    // The first half turns the old face to the edge, the second brings the new face round.
    QImage FrameAt(double progress) {
        const QImage& next = After();
        // The old content sets the frame's size; a new image of another size is drawn from the
        // same corner and cut off at the edges.
        QImage frame(before.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(background);
        const double angle = std::clamp(progress, 0.0, 1.0) * 180.0;
        const bool oldFace = angle < 90.0;
        const double sign = direction == Direction::Left ? 1.0 : -1.0;
        // The new face starts edge-on and turns back to 0, so it never appears mirrored. For Left,
        // progress 0.25 gives a turn of 45 degrees on the old face, and 0.75 gives 135 - 180 = -45
        // on the new one.
        const double turn = sign * (oldFace ? angle : angle - 180.0);
        QTransform transform;
        // Points pass through these steps last to first: the centre moves to the origin, the turn
        // is made there, and the centre moves back. Without them the image would turn about its
        // left edge.
        transform.translate(frame.width() / 2.0, frame.height() / 2.0);
        transform.rotate(turn, Qt::YAxis);
        transform.translate(-frame.width() / 2.0, -frame.height() / 2.0);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(transform);
        painter.drawImage(0, 0, oldFace ? before : next);
        return frame;
    }
};

namespace {

// Shows the flip's frames over the window's content.
class FlipOverlay : public QWidget {
public:
    FlipOverlay(WindowTransition::Impl& flip, QWidget* parent) : QWidget(parent), flip_(flip) {}

    void SetProgress(double progress) {
        progress_ = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, flip_.FrameAt(progress_));
    }

private:
    WindowTransition::Impl& flip_;
    double progress_ = 0;
};

} // namespace

WindowTransition::WindowTransition(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowTransition::~WindowTransition() = default;

std::unique_ptr<WindowTransition> WindowTransition::NewFlip(Window& window, Direction direction) {
    QWidget* widget = NativeWidgets::Of(window);
    if (!widget || !widget->isVisible() || widget->isMinimized() || window.Width() <= 0 ||
        window.Height() <= 0)
        return nullptr;
    const QColor background = window.HasBackColor ? internal::ToQColor(window.BackColor)
                                                  : widget->palette().color(QPalette::Window);
    auto impl = std::unique_ptr<Impl>(new Impl{window, direction, {}, {}, background});
    impl->before = impl->Grab();
    return std::unique_ptr<WindowTransition>(new WindowTransition(std::move(impl)));
}

void WindowTransition::Invoke(double seconds) {
    QPointer<QWidget> widget = NativeWidgets::Of(impl_->window);
    // Taken before the overlay exists, as a grab includes child widgets and would otherwise catch
    // the overlay itself.
    impl_->After();
    if (seconds <= 0)
        return;
    internal::InputBlocker blocker(widget);
    QPointer<FlipOverlay> overlay = new FlipOverlay(*impl_, widget);
    overlay->setGeometry(impl_->Content());
    overlay->raise();
    overlay->show();
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(static_cast<int>(seconds * 1000));
    QObject::connect(&animation, &QVariantAnimation::valueChanged, overlay,
                     [&overlay](const QVariant& value) { overlay->SetProgress(value.toDouble()); });
    QEventLoop loop;
    QObject::connect(&animation, &QAbstractAnimation::finished, &loop, &QEventLoop::quit);
    // The nested loop lets the widget be destroyed during the flip; this ends the wait at once.
    QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    animation.start();
    loop.exec();
    // Null if the widget went first and took its child overlay along; deleting null does nothing.
    delete overlay.data();
}

PicturePtr WindowTransition::Frame(double progress) {
    return internal::FromImage(impl_->FrameAt(progress));
}

} // namespace fw
