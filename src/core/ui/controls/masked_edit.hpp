#pragma once
// A masked edit in the program's own mask language (not Qt's input masks, whose letters mean other
// things). A mask has up to three fields separated by ";": the layout, "1" to keep the literals in
// the text (the program's masks always do), and the character shown for an empty position (a blank
// when the field is empty or absent).
//
// Layout characters that take a typed character: "0" a digit (required), "9" a digit, "#" a digit,
// "+" or "-", "L"/"l" a letter, "A"/"a" a letter or digit, "C"/"c" any character. "!", ">" and "<"
// are flags that take no position; "\" makes the next character a literal. Every other character is
// a literal, shown as it stands and skipped by the caret.
//
// Typing overwrites the position at the caret (literals are skipped; typing the literal itself just
// moves past it); a character the position does not take beeps. Backspace and Delete empty positions.
// Every way of entering text (keys, input-method commits, paste from the keyboard or the context
// menu) goes through the mask: a character it does not take, a non-printing one included, is refused,
// and an edit of the line's own that leaves the layout is undone.
// A text set from code is laid into the layout from the left: literal positions take the mask's
// literal (and consume the text's character when it is the same), the other positions take the next
// character of the text, an empty position when it has run out.
#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The parsed layout of a mask.
struct MaskLayout
{
    struct Position
    {
        bool literal = true;
        QChar ch; // the literal, or the mask character of an input position
    };
    std::vector<Position> positions;
    QChar blank = QLatin1Char(' ');
    bool saveLiterals = true;

    static MaskLayout Parse(const QString& mask);
    bool Empty() const { return positions.empty(); }
    bool Accepts(std::size_t index, QChar c) const;
    // True when the text is a laid text (every literal in place, every input position blank or
    // taken), or empty (a field cleared around the mask, laid again at its next change).
    bool Holds(const QString& text) const;
    // The text laid into the layout (see above).
    QString Lay(const QString& text) const;
};

class TMaskEdit : public QLineEdit
{
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    // The mask in the program's code page (Windows-1252: "°" is byte 176). Setting it lays the
    // current text into the new layout; an empty mask makes a plain edit.
    void SetEditMask(std::string_view mask);
    const std::string& EditMask() const { return editMask_; }
    bool IsMasked() const { return !layout_.Empty(); }

    // The text in the program's code page; setting it lays it into the mask.
    std::string Text() const;
    void SetText(std::string_view text);

    // The maximum text length of a plain edit (stored also while a mask is set, which then governs).
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void TypeChar(QChar c);
    // Types c when it is a printing character, else beeps.
    void TypeInput(QChar c);
    void ClearRange(int from, int to);
    QString LaidText() const;
    int NextInput(int from) const;
    int PreviousInput(int before) const;

    std::string editMask_;
    MaskLayout layout_;
    int maxLength_ = 32767;
    QString held_; // the last text that the layout holds, put back after an edit that leaves it
};

} // namespace qv
