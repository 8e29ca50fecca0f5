#pragma once
// THEditMask: a masked edit for a time of day (hours, minutes, seconds) or an angle (degrees,
// minutes, seconds), holding its value in the packed D.MMSS form (12.3045 is 12 hours or degrees,
// 30 minutes, 45 seconds).
#include "core/ui/controls/masked_edit.hpp"

#include <string>

namespace qv {

enum class THEditMaskType { H24, H12, L90, L180, L360, LPlusMinus360, L10000 };

// The mask, largest whole part, digits of the whole part, MaxValue and zero text of each kind, in the
// program's code page ("°" is byte 176).
struct THEditMaskKind
{
    const char* Mask;
    int LargestWhole;
    int WholeDigits;
    double MaxValue;
    const char* ZeroText;
};
const THEditMaskKind& EditMaskKind(THEditMaskType Kind);

class THEditMask : public TMaskEdit
{
public:
    explicit THEditMask(QWidget* parent = nullptr);

    THEditMaskType EditMaskType() const { return editMaskType_; }
    // Sets the kind's mask and MaxValue; when the current text is not valid under the new kind the
    // fallback text becomes the kind's zero text. The text is then the fallback text in every case.
    void SetEditMaskType(THEditMaskType Kind);

    double Value() const { return value_; }
    // Shows the value in the kind's layout; a value the kind cannot show gives the zero text (the
    // stored value stays what was set).
    void SetValue(double Value);
    // The value in decimal hours or degrees.
    double RealValue() const;

    double MaxValue() const { return maxValue_; }
    // Any value but 0 (a 0 is ignored).
    void SetMaxValue(double Value);

    const std::string& FallbackText() const { return fallbackText_; }

    // Reads the text: a whole part (digits and "-"), minutes and seconds (at most 60 each), the whole
    // part within the kind's limit. Stores the value read, and is true when it is at most MaxValue.
    bool IsValid();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyKind(THEditMaskType Kind);
    // The value of a text under the kind's rules, without the MaxValue check.
    bool ReadText(const std::string& Text, double& Value) const;

    THEditMaskType editMaskType_ = THEditMaskType::H24;
    double value_ = 0;
    double maxValue_ = 0;
    std::string fallbackText_; // at most 19 characters
};

} // namespace qv
