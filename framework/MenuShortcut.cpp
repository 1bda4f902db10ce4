#include "framework/MenuShortcut.h"

#include "framework/QtConversions.h"

#include <QStringList>

namespace fw::internal {

QKeySequence KeySequenceOf(const std::string& shortcut) {
    QString text = ToQString(shortcut);
    if (text.isEmpty())
        return QKeySequence();
    // The key comes last; it may itself be "+".
    QString key;
    if (text.endsWith(QStringLiteral("++")) || text == QStringLiteral("+")) {
        key = QStringLiteral("+");
        text.chop(text == QStringLiteral("+") ? 1 : 2);
    } else {
        const qsizetype plus = text.lastIndexOf('+');
        key = text.mid(plus + 1);
        text.truncate(plus < 0 ? 0 : plus);
    }
    QStringList parts;
    for (const QString& modifier : text.split('+', Qt::SkipEmptyParts)) {
        const QString name = modifier.trimmed().toLower();
        if (name == QStringLiteral("cmd") || name == QStringLiteral("command"))
            parts << QStringLiteral("Ctrl");
        else if (name == QStringLiteral("shift"))
            parts << QStringLiteral("Shift");
        else if (name == QStringLiteral("option") || name == QStringLiteral("alt"))
            parts << QStringLiteral("Alt");
        else if (name == QStringLiteral("control") || name == QStringLiteral("ctrl"))
            parts << QStringLiteral("Meta");
    }
    parts << key;
    return QKeySequence::fromString(parts.join('+'), QKeySequence::PortableText);
}

} // namespace fw::internal
