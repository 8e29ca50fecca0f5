/*
 * Walks formulas byte by byte, either to collect the body codes they name or to add up their terms
 * as an angle, and renumbers body indexes from older numberings. Both walks treat a marker byte as
 * a toggle, so the digits between two markers are not mistaken for body codes.
 */
#include "core/positionformulas/position_formulas.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>

namespace qv {

void FormulaBodySet(const std::string& Formula, TByteSet& Bodies)
{
    bool inside = false;
    for (char ch : Formula) {
        const auto c = static_cast<unsigned char>(ch);
        // One flag serves both kinds of marker, because only the bytes outside them matter here.
        if (c == FormulaRateMarker || c == FormulaConstantMarker)
            inside = !inside;
        else if (!inside && c < FormulaPlus)
            Bodies.set(c);
    }
}

// Terms are summed from left to right and reduced to a circle once, at the end. With the codes 0,
// plus, 1, minus, 2 and places 100, 350 and 50, the sum is 400 and the result 40.
double EvaluatePositionFormula(const std::string& Formula, const std::array<double, 40>& Positions, double T)
{
    // Starts positive so that a first term without a sign is added; a sign holds until the next
    // plus or minus.
    double sign = 1;
    double sum = 0;
    std::string constantText, rateText;
    bool inConstant = false, inRate = false;
    for (char ch : Formula) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == FormulaPlus) {
            sign = 1;
        } else if (c == FormulaMinus) {
            sign = -1;
        } else if (c == FormulaConstantMarker) {
            inConstant = !inConstant;
            double number = 0;
            // The opening marker starts a new number and the closing one adds it, so a constant
            // that is never closed adds nothing.
            if (inConstant)
                constantText.clear(); // every constant is read from its own digits
            else if (TextToFloatOk(constantText, number))
                sum += sign * DmsToDecimal(number);
        } else if (c == FormulaRateMarker) {
            inRate = !inRate;
            double rate = 0;
            if (inRate) {
                rateText.clear();
            } else if (TextToFloatOk(rateText, rate)) {
                // T is in centuries, so the difference is turned into days and then into tropical
                // years; it is negative before 2000, which reverses the effect of the rate.
                const double years =
                    (T - JulianCenturies1900(2000, 1, 1, 0)) * DaysPerJulianCentury / TropicalYearDays;
                sum += sign * DmsToDecimal(rate) * years;
            }
        } else if (inConstant || inRate) {
            if (inConstant) constantText += ch;
            if (inRate) rateText += ch;
        } else {
            // Must come before the array access: the bytes 40..249, 252 and 255 also reach this
            // branch and would index past the 40 places.
            if (c >= Positions.size()) return EmptyValue;
            const double position = Positions[c];
            if (IsEmptyValue(position)) return EmptyValue;
            sum += sign * position;
        }
    }
    // A sum that overflowed (huge constants or rates) is no place.
    if (!std::isfinite(sum)) return EmptyValue;
    return AngleMod(360, sum);
}

int RemapBodyIndex(int Mode, int OldIndex)
{
    constexpr int none = 255;
    switch (Mode) {
    case 1:
        if (OldIndex >= 0 && OldIndex <= 14) return OldIndex;
        if (OldIndex >= 35 && OldIndex <= 59) return OldIndex - 20;
        return none;
    case 2:
        if (OldIndex >= 0 && OldIndex <= 14) return OldIndex;
        if (OldIndex >= 55 && OldIndex <= 59) return OldIndex - 40;
        return none;
    default:
        return OldIndex;
    }
}

void RemapBodySet(int Mode, const TByteSet& Old, TByteSet& New)
{
    for (std::size_t i = 0; i < Old.size(); ++i) {
        if (!Old.test(i)) continue;
        const int index = RemapBodyIndex(Mode, static_cast<int>(i));
        // 255 stands for no counterpart, so it never enters New, not even in a mode that keeps the
        // index.
        if (index >= 0 && index < 255) New.set(static_cast<std::size_t>(index));
    }
}

} // namespace qv
