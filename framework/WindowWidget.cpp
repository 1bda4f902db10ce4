#include "framework/WindowWidget.h"

#include "framework/GraphicsImpl.h"
#include "framework/GraphicsInternals.h"
#include "framework/ProgramPalette.h"
#include "framework/QtConversions.h"
#include "framework/Window.h"
#include "framework/WindowList.h"
#include "framework/WindowWidgetAccess.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace fw::internal {

WindowWidget::WindowWidget(Window& owner, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), owner_(&owner),
      press_(
          [this](int x, int y) { return owner_ && WindowWidgetAccess::MouseDown(*owner_, x, y); },
          [this](int x, int y) {
              if (owner_)
                  WindowWidgetAccess::MouseDrag(*owner_, x, y);
          },
          [this](int x, int y) {
              if (owner_)
                  WindowWidgetAccess::MouseUp(*owner_, x, y);
          }) {
    UseProgramPalette(*this);
}

WindowWidget::~WindowWidget() = default;

void WindowWidget::RenderSurface() {
    Render(QRect());
    fresh_ = surface_.rect();
}

void WindowWidget::Render(const QRect& area) {
    if (!owner_)
        return;
    // The surface is the content's, below the menu bar.
    const QSize content(width(), height() - owner_->ContentTop());
    if (content.width() <= 0 || content.height() <= 0) {
        surface_ = QImage();
        return;
    }
    // Only a surface painted before in full can be painted again in part.
    QRect clip = area & QRect(QPoint(0, 0), content);
    if (surface_.size() != content) {
        surface_ = QImage(content, QImage::Format_ARGB32_Premultiplied);
        clip = QRect();
    }
    const bool translucent = WindowWidgetAccess::Translucent(*owner_);
    const QColor back = translucent            ? QColor(Qt::transparent)
                        : owner_->HasBackColor ? ToQColor(owner_->BackColor)
                                               : palette().color(QPalette::Window);
    if (clip.isNull()) {
        surface_.fill(back);
    } else {
        QPainter painter(&surface_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(clip, back);
    }
    {
        std::unique_ptr<Graphics> g = GraphicsOn(&surface_, translucent);
        g->Internals().surface.SetClip(clip);
        WindowWidgetAccess::Paint(*owner_, *g);
    }
}

bool WindowWidget::event(QEvent* event) {
    if (owner_) {
        if (event->type() == QEvent::WindowActivate)
            WindowWidgetAccess::ToolkitActivated(*owner_);
        else if (event->type() == QEvent::WindowStateChange)
            UpdateActivation();
    }
    return QWidget::event(event);
}

// Paints what the event asks for: the part of it that no Refresh painted since it was last shown
// is painted afresh, alone.
void WindowWidget::paintEvent(QPaintEvent* event) {
    const int top = owner_ ? owner_->ContentTop() : 0;
    const QRegion asked = event->region().translated(0, -top);
    const QRegion stale = (asked - fresh_) & QRect(0, 0, width(), height() - top);
    if (!stale.isEmpty())
        Render(stale.boundingRect());
    fresh_ -= asked;
    // Only the part asked for is laid over, in bands of few rows: Qt hands a fill of many rows to
    // threads of its pool and waits for them, which costs more than such a copy.
    constexpr int kBandRows = 64;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect shown(0, top, surface_.width(), surface_.height());
    for (const QRect& piece : event->region()) {
        const QRect part = piece & shown;
        for (int y = part.top(); y <= part.bottom(); y += kBandRows) {
            const QRect band(part.left(), y, part.width(),
                             std::min(kBandRows, part.bottom() + 1 - y));
            painter.drawImage(band.topLeft(), surface_, band.translated(0, -top));
        }
    }
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (owner_)
        WindowWidgetAccess::GeometryChanged(*owner_);
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (owner_)
        WindowWidgetAccess::GeometryChanged(*owner_);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // The framework's own close decides; it hides the widget itself when the close goes on.
    event->ignore();
    if (owner_)
        owner_->Close();
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    FeedInContent(*event);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    FeedInContent(*event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    FeedInContent(*event);
}

// The body's presses are in content coordinates, below the menu bar.
void WindowWidget::FeedInContent(const QMouseEvent& event) {
    const int top = owner_ ? owner_->ContentTop() : 0;
    if (top == 0) {
        press_.Feed(event);
        return;
    }
    const QMouseEvent moved(event.type(), event.position() - QPointF(0, top), event.scenePosition(),
                            event.globalPosition(), event.button(), event.buttons(),
                            event.modifiers());
    press_.Feed(moved);
}

} // namespace fw::internal
