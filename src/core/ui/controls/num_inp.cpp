/*
 * Edits, checks and formats a number held in value_, with the line's text as its display. A typed
 * key goes through NumInpKeyRule, which works on a copy of the text and caret, and KeyPress
 * applies the outcome to the widget. Typing leaves value_ alone: DoExit reads the text into it
 * when the focus leaves, while a pasted number is taken at once. FormatText goes the other way and
 * rewrites text, length limit and colour from value_, so typed text that has not been read yet is
 * lost when a property change calls it.
 */
#include "core/ui/controls/num_inp.hpp"

#include "core/base/delphi_math.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/controls/control_feedback.hpp"
#include "platform/code_page.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text read as a number, "." the only decimal point.
bool ReadNumber(const std::string& Text, long double& Number)
{
    if (Text.find(',') != std::string::npos) return false;
    // The number passes through a double, so it carries no more than double precision. On failure
    // Number keeps its old contents.
    double v = 0;
    if (!TextToFloatOk(Text, v)) return false;
    Number = v;
    return true;
}

std::string GText(long double v)
{
    return FloatToStrF(static_cast<double>(v), ntGeneral, 15, 0);
}

} // namespace

// For these types the value is rounded, decimals are held at 0, the style at ntGeneral, and the
// keys for exponent and separator are refused.
bool IsIntegerDataType(TDataType Type)
{
    switch (Type) {
    case dtByte:
    case dtInteger:
    case dtLongint:
    case dtShortint:
    case dtWord:
        return true;
    default:
        return false;
    }
}

// dtInteger is 16 bits wide and dtLongint 32, as in AsInteger and AsLongint. Every range contains
// 0, which AdjustLimits relies on when it resets a value.
void DataTypeRange(TDataType Type, long double& Low, long double& High)
{
    switch (Type) {
    case dtByte:
        Low = 0;
        High = 255;
        break;
    case dtDouble:
        Low = -1.7e308L;
        High = 1.7e308L;
        break;
    case dtExtended:
        Low = -1.1e4932L;
        High = 1.1e4932L;
        break;
    case dtInteger:
        Low = -32768;
        High = 32767;
        break;
    case dtLongint:
        Low = -2147483647;
        High = 2147483647;
        break;
    case dtReal:
        Low = -1.7e38L;
        High = 1.7e38L;
        break;
    case dtShortint:
        Low = -128;
        High = 127;
        break;
    case dtSingle:
        Low = -3.4e38L;
        High = 3.4e38L;
        break;
    case dtWord:
        Low = 0;
        High = 65535;
        break;
    }
}

// A character filter and the OnKeyPress hook come first. Then the exponent style only judges the
// key, while the other styles first tidy State and then judge. State may have changed even when
// the result is false, so the caller has to write it back in both cases.
bool NumInpKeyRule(NumInpEditState& State, char& Key, const NumInpKeyContext& Context,
                   const std::function<void(char&)>& OnKeyPress)
{
    const char D = Context.DecimalSeparator;
    // Only the keys of a number get through; the integer types take no exponent and no separator.
    const bool numberKey =
        Key == '\b' || Key == '+' || Key == '-' || IsDigit(Key) || Key == 'E' || Key == 'e' || Key == D;
    if (!numberKey) Key = 0;
    if (Context.IntegerType && (Key == 'E' || Key == 'e' || Key == D)) Key = 0;
    // What the hook puts into Key is not filtered again; 0 cancels the key.
    if (Key != 0 && OnKeyPress) OnKeyPress(Key);

    std::string& T = State.Text;
    if (Context.ExponentStyle) {
        if (Key == 'e') Key = 'E';
        const int C = State.SelStart;
        const int L = static_cast<int>(T.size());
        const std::size_t ePos = T.find('E');
        const bool hasE = ePos != std::string::npos;
        // In "1.5E+03" the E is at 3, so this is the caret at 4, in front of the sign. Backspace
        // there would remove the E and leave "1.5+03".
        const bool afterE = hasE && C == static_cast<int>(ePos) + 1;
        const bool signAfterCaret = C < L && (T[C] == '+' || T[C] == '-');
        if (Key == '\b') return !(hasE && afterE && signAfterCaret);
        if (Key == '+' || Key == '-' || IsDigit(Key) || Key == 'E' || Key == D) {
            // One separator and one E, the E only behind a digit. A minus goes at the start or
            // right after the E, a plus only right after the E, and once there is an E nothing
            // goes in directly ahead of a sign.
            if (Key == D && T.find(D) != std::string::npos) return false;
            if (Key == 'E' && hasE) return false;
            if (Key == '-' && C > 0 && !hasE) return false;
            if (Key == '+' && !hasE) return false;
            if (Key == '-' && hasE && C > 0 && !afterE) return false;
            if (hasE && signAfterCaret) return false;
            if (Key == '+' && hasE && !afterE) return false;
            if (Key == 'E' && (C == 0 || !IsDigit(T[C - 1]))) return false;
        }
        // Key 0 also ends here, and KeyPress drops it without a beep; the other styles refuse it
        // with one.
        return true;
    }

    // A key that is no part of a number is refused and changes nothing: deleting the selection for
    // it would leave an empty box that reads as 0 on leaving.
    if (Key == 0) return false;

    // 1. A selection that reaches from before the separator to it or beyond goes to the end; it is
    //    deleted.
    if (State.SelLength > 0) {
        const std::size_t pd = T.find(D);
        int start = State.SelStart;
        int length = State.SelLength;
        // With "2." selected in "12.34", start is 1 and length 2, so length becomes 4 and "1" is
        // left. Otherwise the decimals would join the whole part as "134".
        if (pd != std::string::npos && start <= static_cast<int>(pd) &&
            start + length >= static_cast<int>(pd) + 1)
            length = static_cast<int>(T.size()) - start;
        T.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
        State.SelStart = start;
        State.SelLength = 0;
    }
    // 2. Only digits, '-' and the separator stay, and in a box of fractional numbers the exponent mark:
    //    a typed "1e308" stays what was typed, to be read (and refused by the range) on leaving,
    //    rather than losing its "e" and becoming 1308.
    const auto isExponent = [&](char c) { return !Context.IntegerType && (c == 'E' || c == 'e'); };
    {
        std::string kept;
        // Goes back by one for each character removed ahead of it: "1 234" with the caret at 3
        // becomes "1234" with it at 2. The loop compares with State.SelStart, which must keep its
        // old value until the end.
        int caret = State.SelStart;
        for (int i = 0; i < static_cast<int>(T.size()); ++i) {
            const char c = T[i];
            if (IsDigit(c) || c == '-' || c == D || isExponent(c))
                kept += c;
            else if (i < State.SelStart)
                --caret;
        }
        T = kept;
        State.SelStart = caret;
    }
    // Taken only now, since both steps above can shorten the text and shift the caret.
    const int C = State.SelStart;
    const int L = static_cast<int>(T.size());
    // The exponent: one mark, after a digit; a sign right after it; its digits up to the length.
    const std::size_t pe = T.find_first_of("Ee");
    if (isExponent(Key)) return pe == std::string::npos && C > 0 && IsDigit(T[C - 1]);
    // Behind the mark the separator and a plus are refused, and the decimals rules below do not
    // apply.
    if (pe != std::string::npos && C > static_cast<int>(pe)) {
        if (Key == '\b') return true;
        if (Key == '-') return C == static_cast<int>(pe) + 1 && (C >= L || T[C] != '-');
        return IsDigit(Key) && L < Context.MaxLength;
    }
    const std::size_t pd = T.find(D);
    // P counts from 1, so it is also the caret position just behind the separator; 0 means there
    // is none. L - P is the number of decimals, 5 - 3 = 2 for "12.34".
    const int P = pd == std::string::npos ? 0 : static_cast<int>(pd) + 1;
    const int ML = Context.MaxLength;
    const int Dec = Context.Decimals;

    // With a maximum length of 12 and 2 decimals, the whole part has room for 9 characters.
    // Backspace over the separator of "12345678.90" would join 10 digits and is refused (L is 11,
    // above 10); "12.34" may become "1234".
    if (Key == '\b' && P > 0 && C == P && L > P && L > ML - Dec) return false;
    // A separator may not leave more than Dec characters behind it: in "12345" it is refused at 2
    // and gives "123.45" at 3.
    if (Key == D && (Dec == 0 || P > 0 || (L - C > Dec && L > Dec))) return false;
    if (Key == '-' && C > 0) return false;
    // The whole part is full: in "123456789.00" P is 10, which equals 12 - 2.
    if (P > 0 && P >= ML - Dec && C < P && Key != '\b') return false;
    // With the whole part full and no separator yet, a digit typed at its end becomes the
    // separator: "123456789" and 5 give "123456789.", and the 5 itself is not entered. Further
    // forward the digit is refused.
    if (P == 0 && Dec > 0 && IsDigit(Key) && C <= ML - Dec && L >= ML - Dec - 1) {
        if (C != ML - Dec - 1) return false;
        Key = D;
    }
    // All decimals are there, so only Backspace still works behind the separator.
    if (P > 0 && L - P >= Dec && C >= P && Key != '\b') return false;
    return true;
}

TCustomNumInp::TCustomNumInp(QWidget* parent) : QLineEdit(parent)
{
    // Saved before the first FormatText, which reads it and sets the text colour itself from then
    // on. A text colour put into the palette later is overwritten at the next formatting.
    positiveColor_ = palette().color(QPalette::Text);
    UpdateTextMargin();
    resize(85, sizeHint().height());
    maxLength_ = 12;
    setText(QStringLiteral("0.0"));
    FormatText();
}

std::string TCustomNumInp::CurrentText() const
{
    return platform::FromUnicode(text());
}

void TCustomNumInp::SetAlignment(TAlignment Value)
{
    alignment_ = Value;
    update();
}

void TCustomNumInp::UpdateTextMargin()
{
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    const int ownHeight = QFontMetrics(font()).height();
    textMargin_ = std::min(systemHeight, ownHeight) / 4;
}

void TCustomNumInp::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateTextMargin();
}

void TCustomNumInp::SetDecimals(int Value)
{
    if (Value == decimals_) return;
    // An integer type holds this at 0, so decimals for a fractional type have to be set after the
    // data type.
    decimals_ = IsIntegerDataType(datatype_) ? 0 : Value;
    FormatText();
}

void TCustomNumInp::SetDigits(int Value)
{
    if (Value == digits_) return;
    digits_ = Value;
    maxLength_ = Value;
    FormatText();
}

// The lower limit wins: a maximum below min_ is raised to it, and SetMin likewise pushes max_ up.
// To go from 10..20 to 1..5, set the minimum first, as SetMax(5) alone gives 10..10. The value is
// pulled inside even when validate_ is off.
void TCustomNumInp::SetMax(long double Value)
{
    if (Value == max_) return;
    max_ = Value;
    AdjustLimits();
    if (min_ > max_) max_ = min_;
    if (value_ > max_) value_ = max_;
    FormatText();
}

void TCustomNumInp::SetMin(long double Value)
{
    if (Value == min_) return;
    min_ = Value;
    AdjustLimits();
    if (max_ < min_) max_ = min_;
    if (value_ < min_) value_ = min_;
    FormatText();
}

void TCustomNumInp::SetNegativeColor(std::uint32_t Value)
{
    negativeColor_ = Value;
    FormatText();
}

void TCustomNumInp::SetNumericType(TNumericType Value)
{
    if (IsIntegerDataType(datatype_)) {
        numericType_ = ntGeneral;
        return;
    }
    if (Value == numericType_) return;
    numericType_ = Value;
    FormatText();
}

void TCustomNumInp::SetDatatype(TDataType Value)
{
    if (Value == datatype_) return;
    datatype_ = Value;
    // Both settings stay like this when the type later goes back to a fractional one, until they
    // are set again.
    if (IsIntegerDataType(Value)) {
        numericType_ = ntGeneral;
        decimals_ = 0;
    }
    AdjustLimits();
    FormatText();
}

void TCustomNumInp::SetValue(long double Value)
{
    // Setting the value it already has ends here, so text typed meanwhile stays.
    if (Value == value_) return;
    if (!CheckRange(Value)) return;
    value_ = Value;
    FormatText();
}

void TCustomNumInp::SetValidate(bool Value)
{
    if (Value == validate_) return;
    validate_ = Value;
    // A value outside goes to min_ from either side: with 0..100, 150 becomes 0.
    if (Value && (value_ < min_ || value_ > max_)) {
        value_ = min_;
        FormatText();
    }
}

bool TCustomNumInp::CheckRange(long double Number)
{
    if (!validate_ || (min_ <= Number && Number <= max_)) return true;
    if (useMsgBox_)
        ControlErrorBox("Value must be between " + GText(min_) + " and " + GText(max_));
    else
        ControlBeep();
    return false;
}

std::string TCustomNumInp::ValueText() const
{
    if (IsIntegerDataType(datatype_))
        return std::to_string(static_cast<long long>(Round(static_cast<double>(value_))));
    return FloatToStrF(static_cast<double>(value_), numericType_, digits_, decimals_);
}

bool TCustomNumInp::Typed() const
{
    // Compares spelling, not numbers: in an integer box "05" counts as typed over the value 5.
    return CurrentText() != ValueText();
}

void TCustomNumInp::FormatText()
{
    // With 12 digits and 2 decimals the exponent style gets 12 + 3 + 2 = 17 characters. The limit
    // is not handed to QLineEdit; KeyPress and PasteNumber apply it.
    maxLength_ = numericType_ == ntExponent ? digits_ + 3 + decimals_ : digits_;
    if (IsIntegerDataType(datatype_)) value_ = Round(static_cast<double>(value_));
    setText(platform::ToUnicode(ValueText()));
    QPalette p = palette();
    if (value_ < 0)
        p.setColor(QPalette::Text, QColor(negativeColor_ & 0xFF, (negativeColor_ >> 8) & 0xFF,
                                          (negativeColor_ >> 16) & 0xFF));
    else
        p.setColor(QPalette::Text, positiveColor_);
    setPalette(p);
}

void TCustomNumInp::AdjustLimits()
{
    long double lo = 0, hi = 0;
    DataTypeRange(datatype_, lo, hi);
    if (min_ < lo || min_ > hi) min_ = lo;
    if (max_ < lo || max_ > hi) max_ = hi;
    // A value the type cannot hold becomes 0, not the nearest limit: under dtByte a value of 300
    // turns into 0, while a max_ of 300 turns into 255.
    if (value_ < lo || value_ > hi) value_ = 0;
}

bool TCustomNumInp::InTypeRange(TDataType Type) const
{
    long double lo = 0, hi = 0;
    DataTypeRange(Type, lo, hi);
    long double v = value_;
    // Rounded before the comparison because the integer As methods round too, so 255.4 still fits
    // dtByte.
    if (IsIntegerDataType(Type)) v = Round(static_cast<double>(v));
    return lo <= v && v <= hi;
}

// Like the other As methods, gives 0 for a value outside the type's range, which a caller cannot
// tell from a real 0.
std::uint8_t TCustomNumInp::AsByte() const
{
    return InTypeRange(dtByte) ? static_cast<std::uint8_t>(Round(static_cast<double>(value_))) : 0;
}
double TCustomNumInp::AsDouble() const
{
    return InTypeRange(dtDouble) ? static_cast<double>(value_) : 0;
}
std::int16_t TCustomNumInp::AsInteger() const
{
    return InTypeRange(dtInteger) ? static_cast<std::int16_t>(Round(static_cast<double>(value_))) : 0;
}
// -2147483648 would fit the return type but lies below dtLongint's low end, so it gives 0.
std::int32_t TCustomNumInp::AsLongint() const
{
    return InTypeRange(dtLongint) ? static_cast<std::int32_t>(Round(static_cast<double>(value_))) : 0;
}
double TCustomNumInp::AsReal() const
{
    return InTypeRange(dtReal) ? static_cast<double>(value_) : 0;
}
std::int8_t TCustomNumInp::AsShortint() const
{
    return InTypeRange(dtShortint) ? static_cast<std::int8_t>(Round(static_cast<double>(value_))) : 0;
}
float TCustomNumInp::AsSingle() const
{
    return InTypeRange(dtSingle) ? static_cast<float>(value_) : 0;
}
std::uint16_t TCustomNumInp::AsWord() const
{
    return InTypeRange(dtWord) ? static_cast<std::uint16_t>(Round(static_cast<double>(value_))) : 0;
}

void TCustomNumInp::KeyPress(char Key)
{
    NumInpEditState state;
    // The widget's caret serves as an index into this text, which needs one byte per character.
    state.Text = CurrentText();
    if (hasSelectedText()) {
        state.SelStart = selectionStart();
        state.SelLength = static_cast<int>(selectedText().size());
    } else {
        state.SelStart = cursorPosition();
    }
    const NumInpEditState before = state;
    NumInpKeyContext context;
    context.IntegerType = IsIntegerDataType(datatype_);
    context.ExponentStyle = numericType_ == ntExponent;
    context.MaxLength = maxLength_;
    context.Decimals = decimals_;
    const bool accepted = NumInpKeyRule(state, Key, context, OnKeyPress);
    // Written back before the verdict is looked at, because a refused key may still have deleted
    // the selection. The caret is set again since setText moves it to the end.
    if (state.Text != before.Text || state.SelLength != before.SelLength) {
        setText(platform::ToUnicode(state.Text));
        setCursorPosition(state.SelStart);
    }
    if (!accepted) {
        ControlBeep();
        return;
    }
    if (Key == 0) return;
    if (Key == '\b') {
        backspace();
        return;
    }
    // The exponent style leaves the selection standing for insert to replace, so its length does
    // not count.
    const int length =
        static_cast<int>(text().size()) - (hasSelectedText() ? static_cast<int>(selectedText().size()) : 0);
    if (length >= maxLength_) {
        ControlBeep();
        return;
    }
    insert(QString(QLatin1Char(Key)));
}

void TCustomNumInp::PasteNumber()
{
    const QString saved = text();
    const long double savedValue = value_;
    // Pasted first and judged as a whole, since a fragment has to make sense only in its place.
    paste();
    long double number = 0;
    if (!ReadNumber(CurrentText(), number)) {
        setText(saved);
        ControlBeep();
        return;
    }
    value_ = number;
    CheckRange(number);
    FormatText();
    // Measured after FormatText, whose text can be longer than the pasted one.
    if (static_cast<int>(text().size()) > maxLength_) {
        // The text goes back, and with it the value it stands for.
        value_ = savedValue;
        setText(saved);
        ControlBeep();
    }
}

void TCustomNumInp::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (tabOnEnterKey_) {
            focusNextChild();
            return;
        }
        QLineEdit::keyPressEvent(event); // the window's default button
        return;
    }
    if (key == Qt::Key_Escape) {
        undo();
        selectAll();
        event->ignore(); // the window's cancel button
        return;
    }
    // Cut passes the key rules by; DoExit reads whatever text it leaves.
    if (event == QKeySequence::Copy || event == QKeySequence::Cut) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        PasteNumber();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (key == Qt::Key_Up)
            focusPreviousChild();
        else
            focusNextChild();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Backspace && !ctrl) {
        KeyPress('\b');
        return;
    }
    const QString typed = event->text();
    if (!ctrl && !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && typed.size() == 1 &&
        typed[0].isPrint()) {
        // A character above 127 becomes 1, which the key filter turns away. Plain narrowing would
        // make U+0131 into 0x31, the digit 1.
        const char c = typed[0].unicode() < 128 ? static_cast<char>(typed[0].unicode()) : 1;
        KeyPress(c);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// "1 234" is read as 1234. An empty text counts as 0 and still has to pass the range, so a
// validating box with a minimum of 1 refuses it. On failure value_ and editing_ stay as they were.
bool TCustomNumInp::DoExit()
{
    // Blanks drop out; any other character that is no part of a number (a pasted letter, a comma)
    // makes the text no number rather than dropping out and leaving another number behind.
    std::string t;
    bool foreign = false;
    for (char c : CurrentText()) {
        if (IsDigit(c) || c == '+' || c == '-' || c == 'E' || c == 'e' || c == '.')
            t += c;
        else if (c != ' ' && c != '\t')
            foreign = true;
    }
    if (foreign) t = TrimShort(CurrentText());
    if (t.empty()) t = "0";
    long double number = 0;
    if (foreign || !ReadNumber(t, number)) {
        if (useMsgBox_)
            ControlErrorBox("'" + t + "' is no valid numeric input.");
        else
            ControlBeep();
        selectAll();
        return false;
    }
    if (!CheckRange(number)) {
        selectAll();
        return false;
    }
    value_ = number;
    FormatText();
    editing_ = false;
    update();
    return true;
}

void TCustomNumInp::focusInEvent(QFocusEvent* event)
{
    if (!autoSelect_) setCursorPosition(0);
    editing_ = true;
    QLineEdit::focusInEvent(event);
    if (autoSelect_) selectAll();
}

void TCustomNumInp::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move of the focus inside the window is vetoed, never the window losing activation.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (!DoExit()) {
        // Deferred to the event loop, because the focus is still moving to the other widget here.
        // With this as context, the call is dropped if the control is destroyed first.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
    }
}

void TCustomNumInp::paintEvent(QPaintEvent* event)
{
    // DoExit called from code clears editing_ even while the focus is here; this sets it again, so
    // QLineEdit goes on drawing caret and selection.
    if (hasFocus()) editing_ = true;
    if (alignment_ != taRightJustify || editing_) {
        QLineEdit::paintEvent(event);
        return;
    }
    // A right-justified number that is not being edited paints itself.
    QPainter p(this);
    p.setFont(font());
    QRect r = rect();
    const bool single = hasFrame();
    if (single) {
        p.setPen(Qt::black); // the window-frame colour
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, palette().color(QPalette::Base));
    const int margin = single ? textMargin_ : 0;
    const QString t = text();
    const QFontMetrics fm(font());
    p.setClipRect(r);
    p.setPen(palette().color(QPalette::Text));
    // QRect::right is the last pixel inside, so + 1 gives the edge: in a framed box 85 wide, a
    // text of 40 with margin 4 starts at 83 + 1 - 40 - 4 = 40. drawText takes the baseline, hence
    // the ascent. A text too wide is clipped on the left.
    p.drawText(r.right() + 1 - fm.horizontalAdvance(t) - margin, r.top() + margin + fm.ascent(), t);
}

} // namespace qv
