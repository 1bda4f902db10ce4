#pragma once

// Menu shortcuts in the toolkit's terms; framework files only.

#include <QKeySequence>
#include <QList>

#include <string>

namespace fw::internal {

// The key sequence of a shortcut in the framework's notation ("Cmd+Shift+?"): Cmd is the Control
// key, Option or Alt the Alt key, Control or Ctrl the Meta key. Empty for none.
QKeySequence KeySequenceOf(const std::string& shortcut);

// The key sequences a keyboard gives for the shortcut: its own, and for a symbol typed with
// Shift ("Cmd+Shift+?") the same without Shift, which is what X11 reports for such a press.
QList<QKeySequence> KeySequencesPressedFor(const std::string& shortcut);

} // namespace fw::internal
