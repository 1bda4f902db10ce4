#include "framework/ProgramPalette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace fw::internal {

void UseProgramPalette(QWidget& window) {
    QPalette palette = QApplication::style()->standardPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, Qt::black);
    }
    // Every role is the window's own: a later change of the desktop's palette passes it by.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    window.setPalette(palette);
}

} // namespace fw::internal
