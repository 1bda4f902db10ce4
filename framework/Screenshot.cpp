#include "framework/Screenshot.h"

#include "framework/Window.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace fw {

bool SaveWindowImage(Window& window, const std::string& path, Color desktop) {
    QWidget* widget = window.NativeWidget();
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return false;
    const QPixmap grabbed = widget->grab();
    QImage image(grabbed.size(), QImage::Format_RGB32);
    image.fill(QColor(desktop.Red, desktop.Green, desktop.Blue));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, grabbed);
    painter.end();
    return image.save(QString::fromStdString(path), "PNG");
}

} // namespace fw
