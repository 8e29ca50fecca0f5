/*
 * Stateless arithmetic on coordinate values, angles and slot numbers. The coordinate code decides
 * whether a result wraps at 360 degrees or stays a plain number, and folded differences let the
 * aspect tests work across 0 degrees.
 */
#include "eventcalc/geometry/angle_helpers.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

bool IsLatitudeOrDeclination(std::uint8_t Code)
{
    return Code == 4 || Code == 5 || Code == 6;
}

double HarmonicValue(int N, std::uint8_t Code, double X)
{
    if (IsEmptyValue(X)) return EmptyValue;
    // The top bit is masked off here, while IsLatitudeOrDeclination compares the whole byte.
    switch (Code & 0x7F) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
    case 10:
    case 13:
        return AngleMod(360, N * X);
    case 3:
        return X;
    case 4:
    case 5:
    case 6:
    case 9:
    case 11:
    case 12:
        return N * X;
    default:
        return EmptyValue;
    }
}

double SinReduced(double x)
{
    return std::sin(AngleMod(360, x * kDegreesPerRadian) * kRadiansPerDegree);
}

double CosReduced(double x)
{
    return std::cos(AngleMod(360, x * kDegreesPerRadian) * kRadiansPerDegree);
}

long double Cube(long double x)
{
    return x * x * x;
}

int PairCode(int a, int b)
{
    // Slots 3 and 0 give 10004 in either order; the codes stay distinct while slot + 1 is below
    // 10000.
    return (std::min(a, b) + 1) * 10000 + (std::max(a, b) + 1);
}

double PairDiffOrMidpoint(std::uint8_t Code, int Mode, double A, double B)
{
    const bool plain = IsLatitudeOrDeclination(Code);
    if (Mode == -1) return plain ? A - B : AngleMod(360, A - B);
    if (Mode == 1) return plain ? (A + B) * 0.5 : LongitudeMidpoint(A, B);
    return EmptyValue;
}

double AspectOrSupplement(double A, double B, double E)
{
    // With E = 60, a separation of 20 gives 60 and one of 100 gives 120.
    return std::fabs(SignedAngleDifference(A, B)) < E ? E : 180 - E;
}

double HalfStepFraction(long double X1, long double X2, long double X)
{
    const long double t = LinearInterp(0, 1, X1, X2, X);
    if (t == 0) return 0;
    return t > 0.5L ? 1 : 0.5;
}

bool SeparationKeepsSide(int AspectKind, double A1, double B1, double A2, double B2)
{
    if (AspectKind == 1 || AspectKind == 5) return true;
    // A separation of exactly 0 at either moment makes the product 0 and counts as the side kept.
    return SignedAngleDifference(A1, B1) * SignedAngleDifference(A2, B2) >= 0;
}

} // namespace qv
