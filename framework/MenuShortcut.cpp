/*
 * Turns a shortcut in the framework's notation into Qt's portable text and lets Qt parse that. The
 * second function builds on the first and adds the form without Shift that a symbol key may need.
 */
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
    // "Cmd++" leaves "Cmd" with the key "+", and a lone "+" leaves nothing. Splitting at the last
    // plus would give an empty key for both.
    if (text.endsWith(QStringLiteral("++")) || text == QStringLiteral("+")) {
        key = QStringLiteral("+");
        text.chop(text == QStringLiteral("+") ? 1 : 2);
    } else {
        // Without a plus the index is -1: the whole text is the key and no modifiers remain.
        const qsizetype plus = text.lastIndexOf('+');
        key = text.mid(plus + 1);
        text.truncate(plus < 0 ? 0 : plus);
    }
    QStringList parts;
    for (const QString& modifier : text.split('+', Qt::SkipEmptyParts)) {
        // Case and spaces around a modifier do not matter, and an unknown name is dropped: "Foo+S"
        // becomes plain S.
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

namespace fw::internal {

QList<QKeySequence> KeySequencesPressedFor(const std::string& shortcut) {
    const QKeySequence keys = KeySequenceOf(shortcut);
    if (keys.isEmpty())
        return {};
    const QKeyCombination combination = keys[0];
    const int key = combination.key();
    // A symbol that is no letter, digit or named key: Shift is the symbol's own.
    const bool symbol = key < Qt::Key_Escape && !(key >= Qt::Key_A && key <= Qt::Key_Z) &&
                        !(key >= Qt::Key_0 && key <= Qt::Key_9) && key != Qt::Key_Space;
    // "Cmd+Shift+S" and "Cmd+Shift+1" keep their one sequence, as Shift makes a different shortcut
    // there. "Cmd+Shift+?" yields Ctrl+Shift+? and Ctrl+?.
    if (!symbol || !(combination.keyboardModifiers() & Qt::ShiftModifier))
        return {keys};
    return {keys, QKeySequence(QKeyCombination(combination.keyboardModifiers() & ~Qt::ShiftModifier,
                                               combination.key()))};
}

} // namespace fw::internal
