#pragma once
// TLongEditMask: a masked edit for a whole number between two limits (a month, a day of the month or
// any range).
#include "core/ui/controls/masked_edit.hpp"

#include <cstdint>

namespace qv {

enum class TLongType { L_User, L_1_12, L_1_31 };

class TLongEditMask : public TMaskEdit
{
public:
    explicit TLongEditMask(QWidget* parent = nullptr);

    std::int32_t Value() const { return value_; }
    // Stores the value as the one to return to and shows it in decimal.
    void SetValue(std::int32_t Value);
    std::int32_t SavedValue() const { return savedValue_; }

    std::int32_t MaxValue() const { return maxValue_; }
    void SetMaxValue(std::int32_t Value) { maxValue_ = Value; }
    std::int32_t MinValue() const { return minValue_; }
    void SetMinValue(std::int32_t Value) { minValue_ = Value; }

    TLongType MaxMinValue() const { return maxMinValue_; }
    // L_1_12 and L_1_31 set the limits; the maximum length becomes that of the decimal text of the
    // limit with the larger magnitude.
    void SetLongType(TLongType Kind);
    void SetMaxMinValue(TLongType Kind) { SetLongType(Kind); }

    // Sets the mask to one position more than the wider limit's text, reads the first word of the text
    // (digits and "-"); valid when it is a number within the limits, which then becomes the value.
    bool IsValid();
    // The word IsValid reads (the whole text, blanks cut, when it holds no digit or "-"), and whether it
    // differs from the value: something was typed since the value was taken.
    std::string TypedWord() const;
    bool Typed() const;

protected:
    // Leaving the box with a number it refuses beeps and keeps the typed text, selected, and the focus,
    // as the number boxes do: the value stays the last one taken, and CheckNumberInputs names the
    // limits when the window acts.
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::string WiderLimitText() const;

    std::int32_t value_ = 0;
    std::int32_t savedValue_ = 0;
    std::int32_t maxValue_ = 0;
    std::int32_t minValue_ = 0;
    TLongType maxMinValue_ = TLongType::L_User;
};

} // namespace qv
