/*
 * Parses an edit mask into literal and input positions and drives a line edit whose text is laid
 * out to match them one for one. Keys, keyboard paste and committed input-method text run through
 * TypeChar one character at a time; it finds the next input position, tests the character against
 * it and rewrites the whole text. Edits that reach the line by another path are compared with the
 * layout afterwards and replaced by held_, the last text that fitted. Callers exchange text in the
 * program's code page, with empty positions read out as spaces.
 */
#include "core/ui/controls/masked_edit.hpp"

#include "core/ui/controls/control_feedback.hpp"
#include "platform/code_page.hpp"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

namespace qv {

namespace {

// MaskLayout::Accepts tells the same characters apart. One added only here becomes an input
// position that takes any printing character, since Accepts falls to its default.
bool IsInputChar(QChar c)
{
    switch (c.unicode()) {
    case '0':
    case '9':
    case '#':
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c':
        return true;
    default:
        return false;
    }
}

// Key text that carries a control character (Enter, Tab, Escape, Backspace) is a command for the
// line or its dialog, not input.
bool IsControlText(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

// Two passes: the first cuts the mask at each unescaped ";", the second turns the first field into
// positions. "00/00;1;_" gives five positions, the third a literal "/", and "_" as the blank.
MaskLayout MaskLayout::Parse(const QString& mask)
{
    MaskLayout layout;
    // Split off the fields from the end: "layout;1;_".
    QString body = mask;
    std::vector<QString> fields;
    {
        QString current;
        for (int i = 0; i < mask.size(); ++i) {
            const QChar c = mask[i];
            // The backslash stays in the field because the second pass still has to see it: "0\;0"
            // gives three positions with a literal ";" in the middle.
            if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
                current += c;
                current += mask[++i];
            } else if (c == QLatin1Char(';')) {
                fields.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        // Pushed even when nothing was read, so an empty mask still has a fields[0].
        fields.push_back(current);
    }
    body = fields[0];
    if (fields.size() > 1) layout.saveLiterals = fields[1] != QLatin1String("0");
    if (fields.size() > 2 && !fields[2].isEmpty()) layout.blank = fields[2][0];

    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<')) continue;
        if (c == QLatin1Char('\\')) {
            if (i + 1 < body.size()) layout.positions.push_back({true, body[++i]});
            continue;
        }
        layout.positions.push_back({!IsInputChar(c), c});
    }
    return layout;
}

bool MaskLayout::Accepts(std::size_t index, QChar c) const
{
    if (index >= positions.size() || positions[index].literal) return false;
    switch (positions[index].ch.unicode()) {
    case '0':
    case '9':
        return c.isDigit();
    case '#':
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'L':
    case 'l':
        return c.isLetter();
    case 'A':
    case 'a':
        return c.isLetterOrNumber();
    default:
        return c.isPrint();
    }
}

bool MaskLayout::Holds(const QString& text) const
{
    if (text.isEmpty()) return true;
    if (text.size() != static_cast<qsizetype>(positions.size())) return false;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const QChar c = text[static_cast<qsizetype>(i)];
        if (positions[i].literal ? c != positions[i].ch
                                 : c != QLatin1Char(' ') && c != blank && !Accepts(i, c))
            return false;
    }
    return true;
}

// j walks the text while the loop walks the layout. With "00/00" and blank "_", both "1234" and
// "12/34" give "12/34", and "1x" gives "1_/__": a character the position does not take is used up.
// Text left over is dropped.
QString MaskLayout::Lay(const QString& text) const
{
    QString out;
    int j = 0;
    for (const Position& p : positions) {
        if (p.literal) {
            out += p.ch;
            if (j < text.size() && text[j] == p.ch) ++j;
        } else if (j < text.size()) {
            const QChar c = text[j++];
            out += (c == QLatin1Char(' ') || c == blank || Accepts(&p - positions.data(), c)) ? c : blank;
        } else {
            out += blank;
        }
    }
    return out;
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    // The line's own edits (context-menu paste, word deletion, ...) bypass the key handler: one that
    // leaves the layout is undone.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!IsMasked() || layout_.Holds(t)) held_ = t;
    });
    // held_ changes only for a text that fits, so it still has the earlier one here, whichever
    // signal comes first. setText does not emit textEdited, so the handler is not entered again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!IsMasked() || layout_.Holds(t)) return;
        // Read before setText, which moves the caret to the end, and limited because the restored
        // text may be shorter.
        const int at = std::min(cursorPosition(), static_cast<int>(held_.size()));
        setText(held_);
        setCursorPosition(at);
        ControlBeep();
    });
}

void TMaskEdit::SetEditMask(std::string_view mask)
{
    // Read before layout_ is replaced: Text needs the old blank to turn empty positions into
    // spaces, which Lay lets stand at an input position.
    const std::string current = Text();
    editMask_ = std::string(mask);
    layout_ = MaskLayout::Parse(platform::ToUnicode(mask));
    // Lifted before SetText, because QLineEdit cuts a text longer than its maximum and a cut text
    // no longer matches the layout.
    QLineEdit::setMaxLength(IsMasked() ? 32767 : maxLength_);
    SetText(current);
}

std::string TMaskEdit::Text() const
{
    QString t = text();
    if (IsMasked() && layout_.blank != QLatin1Char(' ')) t.replace(layout_.blank, QLatin1Char(' '));
    return platform::FromUnicode(t);
}

void TMaskEdit::SetText(std::string_view text)
{
    const QString t = platform::ToUnicode(text);
    setText(IsMasked() ? layout_.Lay(t) : t);
}

void TMaskEdit::SetMaxLength(int length)
{
    maxLength_ = length;
    if (!IsMasked()) QLineEdit::setMaxLength(length);
}

// The position at from is itself a candidate, while PreviousInput starts one before its argument.
// Both give -1 when no input position is found.
int TMaskEdit::NextInput(int from) const
{
    for (int i = from; i < static_cast<int>(layout_.positions.size()); ++i)
        if (!layout_.positions[i].literal) return i;
    return -1;
}

int TMaskEdit::PreviousInput(int before) const
{
    for (int i = std::min(before, static_cast<int>(layout_.positions.size())) - 1; i >= 0; --i)
        if (!layout_.positions[i].literal) return i;
    return -1;
}

QString TMaskEdit::LaidText() const
{
    // A text set around the mask (clear(), undo) is laid into it before a position is changed.
    const QString t = text();
    return t.size() == static_cast<qsizetype>(layout_.positions.size()) ? t : layout_.Lay(t);
}

// Empties [from, to) without removing anything, so what follows keeps its position and literals
// stay.
void TMaskEdit::ClearRange(int from, int to)
{
    QString t = LaidText();
    for (int i = from; i < to && i < t.size(); ++i)
        if (!layout_.positions[i].literal) t[i] = layout_.blank;
    setText(t);
    setCursorPosition(from);
}

// In "00/00" with the caret at 2, typing 5 fills position 3 and leaves the caret at 4. A selection
// is emptied before the character is tested and stays empty if that is refused.
void TMaskEdit::TypeChar(QChar c)
{
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        ClearRange(pos, pos + static_cast<int>(selectedText().size()));
    }
    // Must precede the search for an input position, which would skip the literal and offer its
    // character to the next one.
    if (pos < static_cast<int>(layout_.positions.size()) && layout_.positions[pos].literal &&
        layout_.positions[pos].ch == c) {
        setCursorPosition(pos + 1);
        return;
    }
    const int at = NextInput(pos);
    if (at < 0 || !layout_.Accepts(static_cast<std::size_t>(at), c)) {
        ControlBeep();
        return;
    }
    QString t = LaidText();
    t[at] = c;
    setText(t);
    const int next = NextInput(at + 1);
    setCursorPosition(next < 0 ? static_cast<int>(t.size()) : next);
}

// Tested ahead of TypeChar, which empties the selection before it looks at the character.
void TMaskEdit::TypeInput(QChar c)
{
    if (c.isPrint())
        TypeChar(c);
    else
        ControlBeep();
}

void TMaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (!IsMasked() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        const QString clip = QApplication::clipboard()->text();
        // The first character replaces the selection. Non-printing ones, such as line breaks, are
        // left out without a beep.
        for (QChar c : clip)
            if (c.isPrint()) TypeChar(c);
        return;
    }
    // Comes before the Delete test, since Qt binds Shift+Delete to Cut on some platforms.
    if (event == QKeySequence::Cut) {
        if (hasSelectedText()) {
            copy();
            ClearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        }
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            ClearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        } else if (event->key() == Qt::Key_Backspace) {
            // In "12/34" with the caret at 3, this passes over the "/" and empties position 1.
            const int at = PreviousInput(cursorPosition());
            if (at >= 0) ClearRange(at, at + 1);
        } else {
            const int at = NextInput(cursorPosition());
            if (at >= 0) {
                ClearRange(at, at + 1);
                // Nothing moves up into an emptied position, so without this step a repeated
                // Delete would stay on the same one.
                setCursorPosition(at + 1);
            }
        }
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !typed.isEmpty() && !IsControlText(typed)) {
        for (QChar c : typed)
            TypeInput(c);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!IsMasked() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A composition in progress is not shown inside the layout; what it commits is typed.
    for (QChar c : event->commitString())
        TypeInput(c);
    event->accept();
}

} // namespace qv
