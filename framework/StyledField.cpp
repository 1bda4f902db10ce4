#include "framework/StyledField.h"

#include "framework/GraphicsInternals.h"
#include "framework/NativeWidgets.h"
#include "framework/QtConversions.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <utility>

namespace fw {
namespace {

// The styled text's count of characters before a position of the toolkit's document, which
// counts UTF-16 units and takes each line end, CR LF too, as one.
int CharactersBefore(const QString& text, int documentPosition) {
    // Three counters run side by side because their steps differ. In "a\r\nb", document position 2
    // lies after the line end and gives 3 characters. A surrogate pair moves the document by 2 and
    // the characters by 1, and a position inside the pair counts the whole character.
    int units = 0;
    int document = 0;
    int characters = 0;
    while (document < documentPosition && units < text.size()) {
        const QChar c = text.at(units);
        const bool pair = units + 1 < text.size();
        if (c == '\r' && pair && text.at(units + 1) == '\n') {
            units += 2;
            document += 1;
            characters += 2;
        } else if (c.isHighSurrogate() && pair && text.at(units + 1).isLowSurrogate()) {
            units += 2;
            document += 2;
            characters += 1;
        } else {
            units += 1;
            document += 1;
            characters += 1;
        }
    }
    return characters;
}

// The toolkit lays out a word too long for a line in time that grows with the square of the
// word's length: a text that holds a word longer than this wraps anywhere, which keeps its layout
// linear. Shorter words break between words, and a long one anywhere.
constexpr int kLongestWord = 200;

bool HoldsALongWord(const QString& text) {
    int word = 0;
    for (const QChar c : text) {
        word = c.isSpace() ? 0 : word + 1;
        if (word > kLongestWord)
            return true;
    }
    return false;
}

Qt::Alignment ToQt(StyledText::Align alignment) {
    switch (alignment) {
    case StyledText::Align::Left:
        return Qt::AlignLeft;
    case StyledText::Align::Center:
        return Qt::AlignHCenter;
    case StyledText::Align::Right:
        return Qt::AlignRight;
    case StyledText::Align::Default:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

struct StyledField::Impl : QObject {
    Impl(StyledField& field, QTextEdit& edit) : field_(field), edit_(&edit) {
        edit.viewport()->installEventFilter(this);
        QObject::connect(edit.document(), &QTextDocument::contentsChanged, this, [this] {
            // An edit discards the styles; without the flag, SetStyledText would lose its runs in
            // the same way.
            if (!replacing)
                field_.styled_ = PlainText(field_.Text());
        });
    }

    static StyledText PlainText(const std::string& text) {
        StyledText styled;
        styled.AppendStyleRun(StyleRun::Plain(text));
        return styled;
    }

    // An empty font name or a size of 0 takes the field's own. A run without a colour sets no
    // foreground, so the edit's palette decides.
    QTextCharFormat Format(const StyleRun& run) const {
        QTextCharFormat format;
        format.setFont(internal::FontFor(run.Font.empty() ? field_.TextFont() : run.Font,
                                         run.Size > 0 ? run.Size : field_.TextSize(), run.Bold,
                                         run.Italic, run.Underline));
        if (run.TextColor)
            format.setForeground(internal::ToQColor(*run.TextColor));
        return format;
    }

    // Shows the new text, laying out neither it nor the text it replaces at the slower wrap.
    void Replace(const QString& text, const std::function<void()>& put) {
        const QTextOption::WrapMode wanted = HoldsALongWord(text)
                                                 ? QTextOption::WrapAnywhere
                                                 : QTextOption::WrapAtWordBoundaryOrAnywhere;
        if (wanted == QTextOption::WrapAnywhere)
            edit_->setWordWrapMode(wanted);
        put();
        edit_->setWordWrapMode(wanted);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !edit_ || watched != edit_->viewport())
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        const QPoint at = edit_->viewport()->mapTo(edit_, internal::PixelAt(press->position()));
        // The press arrives in viewport coordinates and is passed on in those of the edit, which
        // CharPosAtXY expects. Returning true keeps the press from the edit; false lets it place
        // the cursor as usual.
        return field_.Event_MouseDown(at.x(), at.y());
    }

    StyledField& field_;
    QPointer<QTextEdit> edit_;
    bool replacing = false;
};

StyledField::StyledField(Window& window, std::string name)
    : EditField(window, std::move(name), true), styled_(Impl::PlainText("")) {
    // The base class has to have built its widget by now, and as a QTextEdit, because the result
    // of the cast is dereferenced at once.
    impl_ = std::make_unique<Impl>(*this, *qobject_cast<QTextEdit*>(NativeWidgets::Of(*this)));
}

StyledField::~StyledField() = default;

void StyledField::SetStyledText(const StyledText& text) {
    impl_->Replace(internal::ToQString(text.Text()), [this, &text] { PutStyledText(text); });
}

void StyledField::SetText(const std::string& text) {
    impl_->Replace(internal::ToQString(text), [this, &text] { EditField::SetText(text); });
}

void StyledField::PutStyledText(const StyledText& text) {
    QTextEdit* edit = impl_->edit_;
    impl_->replacing = true;
    styled_ = text;
    QTextCursor cursor(edit->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    // The document takes each line end as one, also a CR LF split between two runs.
    bool afterCR = false;
    for (int i = 0; i < text.StyleRunCount(); ++i) {
        const StyleRun& run = text.StyleRunAt(i);
        QString shown = internal::ToQString(run.Text);
        if (afterCR && shown.startsWith('\n'))
            shown.remove(0, 1);
        if (!run.Text.empty())
            afterCR = run.Text.back() == '\r';
        cursor.insertText(shown, impl_->Format(run));
    }
    QTextBlock block = edit->document()->begin();
    for (int i = 0; i < text.ParagraphCount() && block.isValid(); ++i, block = block.next()) {
        const StyledText::Align alignment = text.ParagraphAlignment(i);
        if (alignment == StyledText::Align::Default)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(ToQt(alignment));
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
    impl_->replacing = false;
}

int StyledField::CharPosAtXY(int x, int y) const {
    QTextEdit* edit = impl_->edit_;
    const QPoint at = edit->viewport()->mapFrom(edit, QPoint(x, y));
    const int position = edit->cursorForPosition(at).position();
    // Counts in the styled text and not in the document's, because the document no longer tells CR
    // LF from a single line end.
    return CharactersBefore(internal::ToQString(styled_.Text()), position);
}

// By default the press is not handled, so the edit receives it.
bool StyledField::Event_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return false;
}

} // namespace fw
