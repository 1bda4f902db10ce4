/*
 * Grabs the window's widget into a pixmap, paints it over an opaque backdrop and saves the result
 * as PNG, returning false if there is nothing to grab or the save fails.
 */
#include "framework/Screenshot.h"

#include "framework/NativeWidgets.h"
#include "framework/Window.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace fw {

bool SaveWindowImage(Window& window, const std::string& path, Color desktop, bool contentOnly) {
    QWidget* widget = NativeWidgets::Of(window);
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return false;
    const int top = contentOnly ? window.ContentTop() : 0;
    // An 800x600 widget with ContentTop 24 gives the 800x576 area below it.
    const QPixmap grabbed = widget->grab(QRect(0, top, widget->width(), widget->height() - top));
    QImage image(grabbed.size(), QImage::Format_RGB32);
    image.fill(QColor(desktop.Red, desktop.Green, desktop.Blue));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, grabbed);
    painter.end();
    return image.save(QString::fromStdString(path), "PNG");
}

} // namespace fw
