#pragma once

// Conversions between the framework's values and Qt's; framework files only.

#include "framework/Color.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <cmath>
#include <string>

namespace fw::internal {

inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}

inline QColor ToQColor(Color color) {
    return QColor(color.Red, color.Green, color.Blue);
}

// The pixel that holds a point of an event (also left of or above the origin).
inline QPoint PixelAt(const QPointF& point) {
    return QPoint(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

} // namespace fw::internal
