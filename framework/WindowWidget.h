#pragma once

// The toolkit window behind a framework window; framework files only.

#include "framework/PressTracker.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace fw {
class Window;
}

namespace fw::internal {

// Paints the window's own surface (a backing image that the window's Paint draws on), below its
// controls; forwards presses on the body, moves, resizes, activation and the close box.
class WindowWidget : public QWidget {
public:
    WindowWidget(Window& owner, Qt::WindowFlags flags);
    ~WindowWidget() override;

    // The window is going: no more events reach it.
    void Detach() { owner_ = nullptr; }
    // Paints the whole surface now, also while hidden; the next paint event shows it.
    void RenderSurface();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Paints the surface within area (content coordinates), all of it for a null area or a
    // surface of another size.
    void Render(const QRect& area);
    void FeedInContent(const QMouseEvent& event);

    Window* owner_;
    QImage surface_;
    QRegion fresh_; // painted by RenderSurface and not shown since
    PressTracker press_;
};

} // namespace fw::internal
