#pragma once
// TNumInp: a single-line edit that takes only a number of a chosen data type and display style and
// keeps it inside a range. The decimal separator is always ".".
#include "core/text/float_format.hpp"

#include <QColor>
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

enum TAlignment { taLeftJustify, taRightJustify };
enum TDataType { dtByte, dtDouble, dtExtended, dtInteger, dtLongint, dtReal, dtShortint, dtSingle, dtWord };

bool IsIntegerDataType(TDataType Type);
// The range of a data type (dtLongint's low end is -2147483647).
void DataTypeRange(TDataType Type, long double& Low, long double& High);

// The typed-key rules of the number edit, apart from the widget: Text, the caret (SelStart) and the
// selection as they stand, the key as typed ('\b' for backspace). The rules may change the text and
// the caret (deleting the selection, removing characters that are not part of a number) and the key
// (0: no key; a digit may become the decimal separator). False: the key is refused (a beep).
struct NumInpKeyContext
{
    bool IntegerType = false;
    bool ExponentStyle = false;
    int MaxLength = 12;
    int Decimals = 2;
    char DecimalSeparator = '.';
};
struct NumInpEditState
{
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
};
// OnKeyPress, when given, sees every key that passes the filter (and may change it) before the
// rules of the display style.
bool NumInpKeyRule(NumInpEditState& State, char& Key, const NumInpKeyContext& Context,
                   const std::function<void(char&)>& OnKeyPress = {});

class TCustomNumInp : public QLineEdit
{
public:
    explicit TCustomNumInp(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int Value);
    int Digits() const { return digits_; }
    void SetDigits(int Value);
    bool Editing() const { return editing_; }
    long double Max() const { return max_; }
    void SetMax(long double Value);
    long double Min() const { return min_; }
    void SetMin(long double Value);
    std::uint32_t NegativeColor() const { return negativeColor_; } // 0x00BBGGRR
    void SetNegativeColor(std::uint32_t Value);
    TNumericType NumericType() const { return numericType_; }
    void SetNumericType(TNumericType Value);
    TDataType Datatype() const { return datatype_; }
    void SetDatatype(TDataType Value);
    bool TabOnEnterKey() const { return tabOnEnterKey_; }
    void SetTabOnEnterKey(bool Value) { tabOnEnterKey_ = Value; }
    long double Value() const { return value_; }
    void SetValue(long double Value);
    bool Validate() const { return validate_; }
    void SetValidate(bool Value);
    bool UseMsgBox() const { return useMsgBox_; }
    void SetUseMsgBox(bool Value) { useMsgBox_ = Value; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool Value) { autoSelect_ = Value; }
    // The maximum text length (Digits, or Digits + 3 + Decimals in the exponent style). A text set by
    // the control itself may be longer; typing stops at it.
    int MaxLength() const { return maxLength_; }
    // A quarter of the smaller of the text heights of the system font and the control's font; the
    // margin of the control's own painting when it is right-justified and not being edited.
    int TextMargin() const { return textMargin_; }

    // The key event of the edit: each typed key that is part of a number, as the filter leaves it.
    std::function<void(char& Key)> OnKeyPress;

    // True when Validate is off or Min <= Number <= Max; otherwise reports "Value must be between
    // %g and %g" (a box with UseMsgBox, else a beep) and is false.
    bool CheckRange(long double Number);
    // The text from Value in the display style; an integer type rounds Value and keeps the result.
    void FormatText();
    void AdjustLimits();

    // True when the text is not the formatted Value: something was typed since the value was set.
    bool Typed() const;

    // Leaving the control: true when its text is a number within the range, which then becomes the
    // value; otherwise the error is reported, the text selected and the focus must stay.
    bool DoExit();

    std::uint8_t AsByte() const;
    double AsDouble() const;
    std::int16_t AsInteger() const;
    std::int32_t AsLongint() const;
    double AsReal() const;
    std::int8_t AsShortint() const;
    float AsSingle() const;
    std::uint16_t AsWord() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateTextMargin();
    void KeyPress(char Key);
    void PasteNumber();
    bool InTypeRange(TDataType Type) const;
    std::string CurrentText() const;
    std::string ValueText() const;

    TAlignment alignment_ = taLeftJustify;
    int decimals_ = 2;
    int digits_ = 12;
    bool editing_ = false;
    long double max_ = 100;
    long double min_ = 0;
    std::uint32_t negativeColor_ = 0;
    TNumericType numericType_ = ntGeneral;
    QColor positiveColor_;
    TDataType datatype_ = dtExtended;
    bool tabOnEnterKey_ = false;
    long double value_ = 0;
    bool validate_ = true;
    bool useMsgBox_ = false;
    bool autoSelect_ = true;
    int maxLength_ = 12;
    int textMargin_ = 0;
};

class TNumInp : public TCustomNumInp
{
public:
    using TCustomNumInp::TCustomNumInp;
};

} // namespace qv
