/*
 * Parses the text of a number edit on demand: value() reads the characters itself and falls back
 * on the control's own Value() when they don't form a number within the range.
 */
#include "core/ui/dialogs/number_field.hpp"

#include "platform/code_page.hpp"

#include <cstdlib>
#include <string>

namespace qv {

NumberField::NumberField(QWidget* parent, int decimals, double min, double max) : TNumInp(parent)
{
    SetDatatype(dtDouble);
    SetNumericType(ntFixed);
    SetDecimals(decimals);
    SetMax(max);
    SetMin(min);
    FormatText();
}

double NumberField::value() const
{
    const double shown = static_cast<double>(Value());
    std::string t = platform::FromUnicode(text());
    // Keeps digits the edit doesn't show: 33.333 with two decimals reads 33.33, yet 33.333 comes
    // back while the text is untouched.
    if (t == FloatToStrF(shown, NumericType(), Digits(), Decimals())) return shown;
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (t.empty()) return shown;
    char* end = nullptr;
    const double typed = std::strtod(t.c_str(), &end);
    // Trailing characters such as "12x" are refused; the negated range test also refuses NaN,
    // which fails both comparisons.
    if (end != t.c_str() + t.size() ||
        !(typed >= static_cast<double>(Min()) && typed <= static_cast<double>(Max())))
        return shown;
    return typed;
}

void NumberField::setValue(double v)
{
    SetValue(v);
    FormatText();
}

} // namespace qv
