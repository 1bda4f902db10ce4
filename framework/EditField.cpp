/*
 * Offers one text field over two toolkit widgets, a line edit or a text area, chosen once at
 * construction. Impl hides which one is in use when text and selection are read or set. Key
 * presses get a name and go to KeyDown, which may discard them before the widget acts; changes of
 * the text go to TextChange. Callers count positions in characters while the toolkit counts UTF-16
 * units, so the selection methods convert both ways.
 */
#include "framework/EditField.h"

#include "framework/ControlWidget.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"
#include "framework/Text.h"
#include "framework/Window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace fw {
namespace {

using LineWidget = internal::ControlWidget<QLineEdit>;
// A rich text area, so that a styled field can show its paragraphs' alignments.
using AreaWidget = internal::ControlWidget<QTextEdit>;

// The toolkit's own length limit of a one-line field, which stands for none.
constexpr int kNoLimit = 32767;

// The key as the field's KeyDown names it; "" for keys that type nothing the field knows.
std::string KeyName(const QKeyEvent& event) {
    // Combinations with Control or Meta get no name, so KeyDown does not see them and the widget
    // handles them as usual.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return "";
    switch (event.key()) {
    case Qt::Key_Backspace:
        return Chr(8);
    case Qt::Key_Tab:
        return Chr(9);
    case Qt::Key_Return:
        return Chr(13);
    // The keypad's Enter, told apart from the main Return key.
    case Qt::Key_Enter:
        return Chr(3);
    case Qt::Key_Escape:
        return Chr(27);
    case Qt::Key_Left:
        return Chr(28);
    case Qt::Key_Right:
        return Chr(29);
    case Qt::Key_Up:
        return Chr(30);
    case Qt::Key_Down:
        return Chr(31);
    case Qt::Key_Delete:
        return Chr(127);
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return "";
    return internal::FromQString(text);
}

// Our masks: "#" a digit or nothing, "9" a digit, "\" quotes the next character. Qt's: "0" a
// digit or nothing, "9" a digit, and many more letters that ours take as they stand.
QString QtMask(const std::string& mask) {
    // The mask A#-99 becomes \A0-99: a bare A would stand for a letter in the toolkit's mask, so
    // it is quoted, and # turns into 0. A backslash at the very end has nothing to quote and comes
    // out as a quoted backslash.
    const QString ours = internal::ToQString(mask);
    const QString special = QStringLiteral("AaNnXx90DdHhBb><!;[]{}#");
    QString qt;
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const QChar c = ours.at(i);
        if (c == '#')
            qt += '0';
        else if (c == '9')
            qt += '9';
        else if (c == '\\' && i + 1 < ours.size())
            qt += '\\' + QString(ours.at(++i));
        else if (special.contains(c) || c == '\\')
            qt += '\\' + QString(c);
        else
            qt += c;
    }
    return qt;
}

// Positions in characters (code points) and in the toolkit's UTF-16 units.
int Characters(const QString& text, int units) {
    // In a text of the letter a, an emoji of two units and the letter b, 3 units are 2 characters.
    return static_cast<int>(text.left(units).toUcs4().size());
}

int Units(const QString& text, int characters) {
    // A surrogate pair adds two units for one character: in a text of a, an emoji and b, 2
    // characters are 1 + 2 = 3 units. Counts past the end stop at the text's size.
    int units = 0;
    for (int counted = 0; counted < characters && units < text.size(); ++counted)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return units;
}

} // namespace

// One of line and area is set, by the EditField constructor; the methods here use area whenever
// line is null.
struct EditField::Impl {
    LineWidget* line = nullptr;
    AreaWidget* area = nullptr;
    std::string reported; // the text that TextChange last reported
    bool inKeyDown = false;

    QWidget* Widget() const { return line ? static_cast<QWidget*>(line) : area; }
    QString Text() const { return line ? line->text() : area->toPlainText(); }
    // The selection, or the caret when nothing is selected, in UTF-16 units.
    std::pair<int, int> Selection() const {
        if (!line)
            return {area->textCursor().selectionStart(), area->textCursor().selectionEnd()};
        if (!line->hasSelectedText())
            return {line->cursorPosition(), line->cursorPosition()};
        return {line->selectionStart(), line->selectionEnd()};
    }
    void Select(int from, int to) {
        if (line) {
            line->setCursorPosition(from);
            line->cursorForward(true, to - from);
            return;
        }
        // textCursor() gives a copy. The first setPosition puts the anchor at one end, the second
        // moves only the caret, and the widget changes at setTextCursor.
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
    }
};

EditField::EditField(Window& window, std::string name, bool multiLine)
    : TextControl(window, std::move(name)), impl_(std::make_unique<Impl>()) {
    auto keyPress = [this](QKeyEvent& event) {
        const std::string key = KeyName(event);
        if (key.empty() || !KeyDown)
            return false;
        // Tells SetText that a call made by the handler comes in the middle of a key press, so
        // that it restores the caret.
        impl_->inKeyDown = true;
        const bool discard = KeyDown(key);
        impl_->inKeyDown = false;
        return discard;
    };
    auto changed = [this] {
        const std::string text = Text();
        if (text == impl_->reported)
            return;
        // Stored before TextChange runs, since a handler may set the text and so lead back here.
        // If typing "a" meets a handler that makes capitals, "a" is reported, its SetText("A")
        // reports "A", and the SetText("A") of that inner call finds nothing to change and ends
        // the chain.
        impl_->reported = text;
        if (TextChange)
            TextChange();
    };
    // Serves both widget types: changed takes no arguments, so it fits the line edit's signal,
    // which carries the text, and the area's, which does not.
    auto wire = [&](auto* widget) {
        widget->KeyPress = keyPress;
        widget->FocusIn = internal::Relay(GotFocus);
        widget->FocusOut = internal::Relay(LostFocus);
        // The toolkit reports changes made by code as well as typed ones.
        QObject::connect(widget, &std::remove_pointer_t<decltype(widget)>::textChanged, widget,
                         changed);
    };
    if (multiLine) {
        wire(impl_->area = new AreaWidget(*this, NativeWidgets::Of(window)));
        // Pasted text loses its formatting.
        impl_->area->setAcceptRichText(false);
    } else {
        wire(impl_->line = new LineWidget(*this, NativeWidgets::Of(window)));
    }
    NativeWidgets::SetText(*this, impl_->Widget());
    ApplyColors();
}

EditField::~EditField() {
    // Done in the body, while impl_ and the hooks that the widget's callbacks use still exist.
    delete impl_->Widget();
}

bool EditField::MultiLine() const {
    return impl_->area != nullptr;
}

std::string EditField::Text() const {
    return internal::FromQString(impl_->Text());
}

void EditField::SetText(const std::string& text) {
    const QString value = internal::ToQString(text);
    // Setting equal text again would needlessly move the caret.
    if (value == impl_->Text())
        return;
    // A handler of a key press rewrites the text under the caret: the key still lands there.
    const int caret = impl_->Selection().first;
    if (impl_->line)
        impl_->line->setText(value);
    else
        impl_->area->setPlainText(value);
    if (impl_->inKeyDown) {
        // The length is read back from the widget, because a limit or mask may have altered the
        // value. A caret at 5 in a text now 3 units long goes to 3.
        const int length = static_cast<int>(impl_->Text().size());
        impl_->Select(std::min(caret, length), std::min(caret, length));
    }
}

void EditField::SetTextColor(Color color) {
    textColor_ = color;
    ApplyColors();
}

void EditField::SetBackColor(Color color) {
    backColor_ = color;
    ApplyColors();
}

void EditField::ApplyColors() {
    QWidget* widget = impl_->Widget();
    QPalette palette = widget->palette();
    // Active and inactive windows get the same colours. A disabled field takes only the background
    // below, so its text keeps the toolkit's disabled colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, internal::ToQColor(textColor_));
        palette.setColor(group, QPalette::Base, internal::ToQColor(backColor_));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, internal::ToQColor(backColor_));
    widget->setPalette(palette);
}

void EditField::SetUseFocusRing(bool use) {
    useFocusRing_ = use;
    impl_->Widget()->setAttribute(Qt::WA_MacShowFocusRect, use);
}

void EditField::SetBorder(bool border) {
    border_ = border;
    if (impl_->line)
        impl_->line->setFrame(border);
    else
        impl_->area->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

bool EditField::ReadOnly() const {
    return impl_->line ? impl_->line->isReadOnly() : impl_->area->isReadOnly();
}

void EditField::SetReadOnly(bool readOnly) {
    if (impl_->line)
        impl_->line->setReadOnly(readOnly);
    else
        impl_->area->setReadOnly(readOnly);
}

void EditField::SetAlignment(Align alignment) {
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == Align::Center)
        horizontal = Qt::AlignHCenter;
    else if (alignment == Align::Right)
        horizontal = Qt::AlignRight;
    if (impl_->line) {
        // The call replaces both directions at once, so the vertical centring has to be given
        // again.
        impl_->line->setAlignment(horizontal | Qt::AlignVCenter);
        return;
    }
    // Changing a copy of the current option keeps its other settings, such as wrapping; it takes
    // effect when handed back.
    QTextOption option = impl_->area->document()->defaultTextOption();
    option.setAlignment(horizontal);
    impl_->area->document()->setDefaultTextOption(option);
}

bool EditField::Password() const {
    // A multi-line field has no password mode: this answers false and SetPassword does nothing
    // there.
    return impl_->line && impl_->line->echoMode() == QLineEdit::Password;
}

void EditField::SetPassword(bool password) {
    if (impl_->line)
        impl_->line->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

int EditField::LimitText() const {
    // Zero stands for no limit. SetLimitText(0) stores 32767 in the widget, which reads back here
    // as 0.
    if (!impl_->line || impl_->line->maxLength() == kNoLimit)
        return 0;
    return impl_->line->maxLength();
}

void EditField::SetLimitText(int characters) {
    if (impl_->line)
        impl_->line->setMaxLength(characters > 0 ? characters : kNoLimit);
}

void EditField::SetMask(const std::string& mask) {
    // Kept for a multi-line field too, where it has no effect on typing.
    mask_ = mask;
    if (impl_->line)
        impl_->line->setInputMask(QtMask(mask));
}

int EditField::SelStart() const {
    return Characters(impl_->Text(), impl_->Selection().first);
}

void EditField::SetSelStart(int start) {
    // A negative start becomes 0 and one past the end becomes the end. Any selection is dropped,
    // so the start must be set before the length.
    const int units = Units(impl_->Text(), std::max(start, 0));
    impl_->Select(units, units);
}

int EditField::SelLength() const {
    const QString text = impl_->Text();
    const auto [from, to] = impl_->Selection();
    // Both ends are converted before subtracting, so a selected emoji of two units counts as 1.
    return Characters(text, to) - Characters(text, from);
}

void EditField::SetSelLength(int length) {
    const QString text = impl_->Text();
    const int start = SelStart();
    // The start stays where it is, and a negative length leaves a bare caret there.
    impl_->Select(Units(text, start), Units(text, start + std::max(length, 0)));
}

} // namespace fw
