/*
 * Finds when sampled curves bend or meet a level, and tests values against zones. LevelCrossTest
 * decides whether a level or zone is met and, for a level, can have CrossingTime interpolate the
 * moment.
 */
#include "eventcalc/geometry/sampled_curves.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>

namespace qv {

double CubicInflectionTime(double T0, double Y0, double T1, double Y1, double /*T2*/, double Y2,
                           double /*T3*/, double Y3)
{
    // The rounded sixths are the program's: the moments it has always found.
    const double p = Y0 - 2.5 * Y1 + 2 * Y2 - 0.5 * Y3;
    // In steps from T0, half the second derivative is p + r * u, so the inflection lies at u = -p
    // / r. Samples -1, 0, 1, 8 give p = -3 and r about 3, hence about T1.
    const double r = 3 * (-0.1666666666666 * Y0 + 0.5 * Y1 - 0.5 * Y2 + 0.1666666666666 * Y3);
    if (r == 0) return EmptyValue;
    const double t = T0 - (T1 - T0) * p / r;
    return std::isfinite(t) ? t : EmptyValue;
}

double CrossingTime(double T2, double V2, double T3, double V3, double L)
{
    // Folding carries the move across 0 degrees: from 350 to 10, level 0 is met halfway.
    return static_cast<double>(
        LinearInterp(T2, T3, 0, SignedAngleDifference(V2, V3), SignedAngleDifference(V2, L)));
}

bool LevelCrossTest(const EvaluationInputs& In, TSimpleEvent& Output, bool Transit, std::uint8_t Mode,
                    double V1, double V2, double V3, double Z1, double Z2)
{
    if (Mode > 1) return false;
    const bool angles = Mode == 1;
    auto between = [angles](double A, double X, double B) {
        return angles ? AngleInArc(A, X, B) : ValueBetween(A, X, B);
    };
    auto span = [angles](double A, double B) {
        return angles ? std::fabs(SignedAngleDifference(A, B)) : std::fabs(A - B);
    };

    if (Z1 == Z2) {
        if (!between(V2, Z1, V3)) return false;
        if (In.RefineMoment) {
            const double T = Transit ? In.BarT : In.ChartT;
            const double S = Transit ? In.BarStepDays : In.ChartStepDays;
            Output.Value = CrossingTime(T, V2, T + S * OneDayT, V3, Z1);
        }
        return true;
    }
    if (span(Z1, Z2) > span(V1, V2)) return between(Z1, V2, Z2);
    // For V = 0, 5, 10 and zone 4..8, the move 5 exceeds the width 4; 4 is passed before B and 8
    // after it, so the test holds.
    return between(V1, Z1, V2) && (between(V2, Z2, V3) || between(V1, Z2, V2));
}

} // namespace qv
