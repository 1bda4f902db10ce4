/*
 * Replaces the whole application's palette with one derived from a background and a text colour.
 */
#include "framework/InputSimulation.h"
#include "framework/QtConversions.h"

#include <QApplication>
#include <QPalette>

namespace fw::Simulate {

void DesktopPalette(Color back, Color text) {
    const QColor window = internal::ToQColor(back);
    const QColor ink = internal::ToQColor(text);
    QPalette palette(ink, window, window.lighter(130), window.darker(130), window.darker(115), ink,
                     ink, window.darker(120), window);
    // darker(160) divides the brightness by 1.6: an ink of value 240 drops to 150, while black ink
    // stays black.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, ink.darker(160));
    palette.setColor(QPalette::Disabled, QPalette::Text, ink.darker(160));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ink.darker(160));
    QApplication::setPalette(palette);
}

} // namespace fw::Simulate
