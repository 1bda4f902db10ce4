/*
 * Paints a program-drawn control into an off-screen image and turns toolkit input into the
 * canvas's events. Refresh renders the image at once and then asks for it to be shown, while
 * Invalidate marks it stale and leaves the rendering to the next paint event. Input goes from the
 * widget through CanvasAccess to the virtual Event_ methods, whose base versions call the function
 * set on the canvas, if there is one.
 */
#include "framework/Control.h"

#include "framework/ControlWidget.h"
#include "framework/FileDropTarget.h"
#include "framework/GraphicsInternals.h"
#include "framework/NativeWidgets.h"
#include "framework/PressTracker.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace fw {

// The Event_ methods are protected; as a friend of Canvas, this struct lets the widget reach them.
// The calls stay virtual, so a subclass's override runs.
struct CanvasAccess {
    static void Paint(Canvas& canvas, Graphics& g) { canvas.Event_Paint(g); }
    static bool MouseDown(Canvas& canvas, int x, int y) { return canvas.Event_MouseDown(x, y); }
    static void MouseDrag(Canvas& canvas, int x, int y) { canvas.Event_MouseDrag(x, y); }
    static void MouseUp(Canvas& canvas, int x, int y) { canvas.Event_MouseUp(x, y); }
    static void MouseMove(Canvas& canvas, int x, int y) { canvas.Event_MouseMove(x, y); }
    static void MouseEnter(Canvas& canvas) { canvas.Event_MouseEnter(); }
    static void MouseExit(Canvas& canvas) { canvas.Event_MouseExit(); }
    static bool MouseWheel(Canvas& canvas, int x, int y, int deltaX, int deltaY) {
        return canvas.Event_MouseWheel(x, y, deltaX, deltaY);
    }
    static void DropObject(Canvas& canvas, const std::vector<FolderItemPtr>& items) {
        canvas.Event_DropObject(items);
    }
};

namespace {

// Paints the canvas into a transparent image of its size, then shows the image.
class CanvasWidget : public internal::ControlWidget<QWidget> {
public:
    CanvasWidget(Canvas& canvas, QWidget* parent)
        : ControlWidget(canvas, parent), canvas_(canvas),
          press_([this](int x, int y) { return CanvasAccess::MouseDown(canvas_, x, y); },
                 [this](int x, int y) { CanvasAccess::MouseDrag(canvas_, x, y); },
                 [this](int x, int y) { CanvasAccess::MouseUp(canvas_, x, y); }) {
        // Without tracking, the toolkit reports moves only while a button is held, and MouseMove
        // would miss a hovering pointer.
        setMouseTracking(true);
    }

    void Render() {
        // A Paint handler that calls Refresh comes back here while the image is being drawn on;
        // the inner call must leave it alone.
        if (rendering_)
            return;
        if (width() <= 0 || height() <= 0) {
            image_ = QImage();
            picture_.reset();
            return;
        }
        rendering_ = true;
        if (image_.size() != size())
            image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        // The image is reused while the size stays the same, so the earlier paint would show
        // through if it were not cleared.
        image_.fill(Qt::transparent);
        {
            std::unique_ptr<Graphics> g = internal::GraphicsOn(&image_, true);
            if (canvas_.Backdrop)
                g->DrawPicture(canvas_.Backdrop, 0, 0);
            CanvasAccess::Paint(canvas_, *g);
        }
        fresh_ = true;
        rendering_ = false;
        picture_.reset();
    }

    void Invalidate() {
        fresh_ = false;
        update();
    }

    // The same picture until the next paint.
    PicturePtr LastPaint() {
        if (!picture_ && !image_.isNull())
            picture_ = internal::FromImage(image_);
        return picture_;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!fresh_)
            Render();
        // A rendering serves one paint event: the one after a Refresh shows the image already
        // made, and a later one with no new rendering before it runs Paint again.
        fresh_ = false;
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

    void mousePressEvent(QMouseEvent* event) override { press_.Feed(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { press_.Feed(*event); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (press_.Feed(*event))
            return;
        const QPoint at = internal::PixelAt(event->position());
        CanvasAccess::MouseMove(canvas_, at.x(), at.y());
    }

    // The toolkit tells a disabled widget of the pointer too; a disabled canvas hears nothing.
    void enterEvent(QEnterEvent*) override {
        if (isEnabled())
            CanvasAccess::MouseEnter(canvas_);
    }
    void leaveEvent(QEvent*) override {
        if (isEnabled())
            CanvasAccess::MouseExit(canvas_);
    }

    // The toolkit turns a wheel up (away from the user) into positive angles, 120 a notch.
    void wheelEvent(QWheelEvent* event) override {
        // An event may carry less than a notch, so angles add up and the remainder is kept: three
        // events of 50 reach 150, which gives one notch and leaves 30. Division truncates towards
        // zero, so -150 gives -1 and leaves -30.
        wheelAngle_ += event->angleDelta();
        const QPoint notches(wheelAngle_.x() / 120, wheelAngle_.y() / 120);
        wheelAngle_ -= notches * 120;
        if (notches.isNull()) {
            event->accept();
            return;
        }
        const QPoint at = internal::PixelAt(event->position());
        // One notch up reaches the handler as deltaY -1; its answer decides whether the event
        // counts as handled.
        event->setAccepted(
            CanvasAccess::MouseWheel(canvas_, at.x(), at.y(), -notches.x(), -notches.y()));
    }

private:
    Canvas& canvas_;
    QImage image_;
    PicturePtr picture_;
    bool fresh_ = false;
    bool rendering_ = false;
    internal::PressTracker press_;
    QPoint wheelAngle_;
};

} // namespace

struct Canvas::CanvasImpl {
    CanvasWidget* widget = nullptr;
    std::unique_ptr<internal::FileDropTarget> drops;
};

Canvas::Canvas(Window& window, std::string name)
    : Control(window, std::move(name)), canvas_(std::make_unique<CanvasImpl>()) {
    canvas_->widget = new CanvasWidget(*this, NativeWidgets::Of(window));
    NativeWidgets::Set(*this, canvas_->widget);
}

// Control's destructor deletes the widget too, but its guarded pointer is null by then. The drop
// target is freed after the widget that points to it.
Canvas::~Canvas() {
    // The widget calls back into this canvas: it goes before the canvas does.
    delete canvas_->widget;
}

// While the window defers refreshes, the request is only noted. Otherwise Paint has run by the
// time this returns, and just the showing waits for the event loop.
void Canvas::Refresh(bool) {
    if (ParentWindow().NoteDeferredRefresh())
        return;
    canvas_->widget->Render();
    canvas_->widget->update();
}

// Leaves a fresh image for the window's own repaint to show, so no update is requested here.
void Canvas::PaintForWindow() {
    canvas_->widget->Render();
}

void Canvas::Invalidate() {
    canvas_->widget->Invalidate();
}

// The first call makes the drop target and hooks it to the widget; later calls pass their type to
// the same target.
void Canvas::AcceptFileDrop(const std::string& fileType) {
    if (!canvas_->drops) {
        canvas_->drops = std::make_unique<internal::FileDropTarget>(
            *canvas_->widget, [this](const std::vector<FolderItemPtr>& items) {
                CanvasAccess::DropObject(*this, items);
            });
        canvas_->widget->Drops = canvas_->drops.get();
    }
    canvas_->drops->Accept(fileType);
}

PicturePtr Canvas::LastPaint() const {
    return canvas_->widget->LastPaint();
}

void Canvas::Event_Paint(Graphics& g) {
    if (Paint)
        Paint(g);
}

bool Canvas::Event_MouseDown(int x, int y) {
    return MouseDown ? MouseDown(x, y) : false;
}

void Canvas::Event_MouseDrag(int x, int y) {
    if (MouseDrag)
        MouseDrag(x, y);
}

void Canvas::Event_MouseUp(int x, int y) {
    if (MouseUp)
        MouseUp(x, y);
}

void Canvas::Event_MouseMove(int x, int y) {
    if (MouseMove)
        MouseMove(x, y);
}

void Canvas::Event_MouseEnter() {
    if (MouseEnter)
        MouseEnter();
}

void Canvas::Event_MouseExit() {
    if (MouseExit)
        MouseExit();
}

bool Canvas::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    return MouseWheel ? MouseWheel(x, y, deltaX, deltaY) : false;
}

void Canvas::Event_DropObject(const std::vector<FolderItemPtr>& items) {
    if (DropObject)
        DropObject(items);
}

} // namespace fw
