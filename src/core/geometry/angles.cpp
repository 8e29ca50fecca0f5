#include "core/geometry/angles.hpp"

#include <cmath>
#include <limits>

namespace qv {

namespace {

// The integer below and the fraction above X, both as doubles (exact for every finite X).
void FloorFrac(double x, double& whole, double& fraction)
{
    whole = std::trunc(x);
    fraction = x - whole;
    if (x < 0) {
        whole -= 1.0;
        fraction += 1.0;
    }
}

} // namespace

std::int64_t FloorInt(double X)
{
    double whole, fraction;
    FloorFrac(X, whole, fraction);
    if (std::isnan(whole)) return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (whole >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (whole < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

double FracPositive(double X)
{
    double whole, fraction;
    FloorFrac(X, whole, fraction);
    return fraction;
}

double AngleMod(std::uint16_t M, double X)
{
    // Worked on doubles: the integer part of X is an exact integer, and fmod of integers is exact and
    // keeps the sign of the dividend, as integer modulo does. Non-finite X (or M = 0) gives NaN.
    const double m = M;
    // Already reduced: the integer part plus the fraction below gives X back exactly (0 and -0 take
    // the path below, which makes both +0).
    if (X > 0 && X < m) return X;
    double whole, fraction;
    FloorFrac(X, whole, fraction);
    // fmod leaves a whole number below M in size as it is (the most frequent case, one turn off). A
    // whole number that a 64-bit integer holds exactly takes the integer remainder: the same value
    // (exact, with the dividend's sign; a zero remainder is 0 either way) at a fifth of the cost, which
    // counts in the Fourier sums over long series.
    double r = whole;
    if (!(whole > -m && whole < m))
        r = M != 0 && std::fabs(whole) < 9007199254740992.0 // 2^53
                ? static_cast<double>(static_cast<std::int64_t>(whole) % static_cast<std::int64_t>(M))
                : std::fmod(whole, m);
    if (X >= 0) return r + fraction;
    if (r == 0) return fraction + r;
    const double result = fraction + r + m;
    // Only a whole multiple of M gives M itself; a tiny negative X (-1e-20) whose result rounds up to M
    // is a hair below a full turn, that is 0.
    if (result >= m && X != whole + 1) return 0;
    return result;
}

double AngleModPeriod(double X, double Period)
{
    return AngleMod(360, X * 360 / Period) * Period / 360;
}

double AngleDistance(double X)
{
    const double d = AngleMod(360, X);
    return d > 180 ? 360 - d : d;
}

bool AngleIsAhead(double A, double B)
{
    return AngleMod(360, A - B) <= 180;
}

double SignedAngleDifference(double A, double B)
{
    return AngleIsAhead(B, A) ? AngleDistance(B - A) : -AngleDistance(B - A);
}

bool AngleInArc(double End1, double X, double End2)
{
    if (AngleMod(360, End2 - End1) > 180) {
        const double t = End1;
        End1 = End2;
        End2 = t;
    }
    return AngleMod(360, X - End1) <= AngleMod(360, End2 - End1);
}

int ZodiacSignOf(double Longitude)
{
    const double q = std::trunc(Longitude / 30);
    // Callers pass reduced longitudes; anything else is kept inside the integer range.
    if (!(q > -1e9 && q < 1e9)) return 1;
    const int sign = static_cast<int>(q) + 1;
    return sign == 13 ? 1 : sign;
}

int CyclicStep(int I, int N, std::uint8_t Direction)
{
    if (Direction == 255) return I == 1 ? N : I - 1;
    if (Direction == 1) return I == N ? 1 : I + 1;
    return I;
}

bool ValueBetween(double A, double B, double C)
{
    return (A - B) * (B - C) >= 0;
}

bool RangesOverlap(double A1, double A2, double B1, double B2)
{
    return ValueBetween(A1, B1, A2) || ValueBetween(A1, B2, A2) || ValueBetween(B1, A1, B2) ||
           ValueBetween(B1, A2, B2);
}

} // namespace qv
