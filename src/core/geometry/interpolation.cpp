/*
 * Interpolates plain values and angles from two or three samples, and finds a parabola's vertex.
 * The quadratic routines measure X and Y from the first point, so the constant term is Y1 and a 2
 * x 2 system gives the other two coefficients. Angles are first turned into signed differences
 * from Y1 along the shorter arc, then treated as plain numbers, and the result is reduced to a
 * full turn at the end. Faults that are tested for end in a fallback: a given ordinate, the empty
 * value or false.
 */
#include "core/geometry/interpolation.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

// a11 A + a12 B = b1, a21 A + a22 B = b2 by Cramer's rule; false for a zero determinant or a
// solution that is not finite.
bool Solve2x2(long double& A, long double& B, long double a11, long double a12, long double b1,
              long double a21, long double a22, long double b2)
{
    const long double d = a11 * a22 - a21 * a12;
    // A NaN determinant passes the zero test, so finiteness is checked as well.
    if (d == 0 || !std::isfinite(d)) return false;
    const long double a = (b1 * a22 - b2 * a12) / d;
    const long double b = (a11 * b2 - a21 * b1) / d;
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    // Written only once both solutions are known to be finite, so a failure leaves the caller's
    // values as they were.
    A = a;
    B = b;
    return true;
}

long double AngleModExt(long double x)
{
    // Narrows to double, so angular results carry double precision even though the terms are
    // summed in long double.
    return AngleMod(360, static_cast<double>(x));
}

long double Fold(long double p, long double q)
{
    return SignedAngleDifference(static_cast<double>(p), static_cast<double>(q));
}

} // namespace

long double LinearInterp(long double Y1, long double Y2, long double X1, long double X2, long double X)
{
    if (X1 == X2) return Y1;
    const long double y = Y1 + (Y2 - Y1) * (X - X1) / (X2 - X1);
    return std::isfinite(y) ? y : Y1;
}

double InterpolateLog(double Y1, double Y2, double X1, double X2, double X)
{
    if (Y2 == 0) return Y1;
    if (Y1 == 0) return Y1;
    const double ratio = Y2 / Y1;
    // Two negative ordinates have a positive ratio and are interpolated; opposite signs, or a
    // ratio that underflows to 0, end here.
    if (!(ratio > 0) || !std::isfinite(ratio)) return Y1;
    const long double t = LinearInterp(0, 1, X1, X2, X);
    // With Y1 = 2, Y2 = 8 and t = 0.5 the ratio is 4 and the result 2 * 4^0.5 = 4.
    const double y = Y1 * std::exp(static_cast<double>(t) * std::log(ratio));
    return std::isfinite(y) ? y : Y1;
}

bool QuadraticCoefficients(long double Y1, long double Y2, long double Y3, long double X1, long double X2,
                           long double X3, long double& A, long double& B)
{
    if (Y1 == EmptyValue || Y2 == EmptyValue || Y3 == EmptyValue) return false;
    const long double d2 = X2 - X1;
    const long double d3 = X3 - X1;
    // The unknowns are ordered square first, then linear. Points (0, 1), (1, 2), (2, 5) give A =
    // 1, B = 0.
    return Solve2x2(A, B, d2 * d2, d2, Y2 - Y1, d3 * d3, d3, Y3 - Y1);
}

long double QuadraticValue(long double Y1, long double X1, long double A, long double B, long double X)
{
    const long double dx = X - X1;
    const long double y = Y1 + A * dx * dx + B * dx;
    return std::isfinite(y) ? y : EmptyValue;
}

long double QuadraticInterpolate(long double Y1, long double Y2, long double Y3, long double X1,
                                 long double X2, long double X3, long double X)
{
    long double a = 0, b = 0;
    if (!QuadraticCoefficients(Y1, Y2, Y3, X1, X2, X3, a, b)) return EmptyValue;
    return QuadraticValue(Y1, X1, a, b, X);
}

bool SolveLinear2x2(double& A, double& B, double a11, double a12, double b1, double a21, double a22,
                    double b2)
{
    // Worked in double, as the arguments are: the determinant is zero exactly when theirs is.
    const double d = a11 * a22 - a21 * a12;
    if (d == 0 || !std::isfinite(d)) return false;
    const double a = (b1 * a22 - b2 * a12) / d;
    const double b = (a11 * b2 - a21 * b1) / d;
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    A = a;
    B = b;
    return true;
}

long double InterpolateAngle(long double Y1, long double Y2, long double X1, long double X2, long double X)
{
    // From 350 to 10 the fold is +20, so halfway gives 360, reduced to 0, and not the plain mean
    // 180.
    return AngleModExt(Y1 + Fold(Y1, Y2) * (X - X1) / (X2 - X1));
}

long double InterpolateAngleByAngle(long double Y1, long double Y2, long double X1, long double X2,
                                    long double X)
{
    // Fold(X1, X2) is the divisor, so X1 and X2 must be different directions.
    return AngleModExt(Y1 + Fold(Y1, Y2) * Fold(X1, X) / Fold(X1, X2));
}

long double InterpolateByAngle(long double Y1, long double Y2, long double X1, long double X2, long double X)
{
    const long double span = Fold(X1, X2);
    if (span == 0) return Y1;
    const long double y = Y1 + (Y2 - Y1) * Fold(X1, X) / span;
    return std::isfinite(y) ? y : Y1;
}

long double QuadraticInterpolateAngle(long double Y1, long double Y2, long double Y3, long double X1,
                                      long double X2, long double X3, long double X)
{
    const long double d2 = X2 - X1;
    const long double d3 = X3 - X1;
    long double a = 0, b = 0;
    // Here the linear coefficient comes first and the square second, the reverse of
    // QuadraticCoefficients.
    if (!Solve2x2(a, b, d2, d2 * d2, Fold(Y1, Y2), d3, d3 * d3, Fold(Y1, Y3))) return Y2;
    const long double dx = X - X1;
    return AngleModExt(Y1 + a * dx + b * dx * dx);
}

QuadraticWeights::QuadraticWeights(double X1, double X2, double X3, double X)
{
    const double d12 = X1 - X2, d13 = X1 - X3, d23 = X2 - X3;
    // Leaves usable_ false, which Plain and Angle test before they use the weights.
    if (d12 == 0 || d13 == 0 || d23 == 0) return;
    w1_ = (X - X2) * (X - X3) / (d12 * d13);
    // -d12 * d23 is (X2 - X1)(X2 - X3). For abscissae 0, 1, 2 and X = 0.5 the weights are 0.375,
    // 0.75 and -0.125, which add up to 1.
    w2_ = (X - X1) * (X - X3) / (-d12 * d23);
    w3_ = (X - X1) * (X - X2) / (d13 * d23);
    usable_ = std::isfinite(w1_) && std::isfinite(w2_) && std::isfinite(w3_);
}

double ParabolaVertexX(double X1, double Y1, double X2, double Y2, double X3, double Y3)
{
    (void)X3;
    // Coefficients in steps of X2 - X1 counted from X1, with the samples at 0, 1 and 2. Ordinates
    // 1, 4, 3 at X1 = 10, X2 = 11 give b = 5, a = -2 and the vertex 10 + 5/4 = 11.25.
    const double b = -1.5 * Y1 + 2 * Y2 - 0.5 * Y3;
    const double a = 0.5 * Y1 - Y2 + 0.5 * Y3;
    if (a == 0) return EmptyValue;
    const double x = X1 - (X2 - X1) * b / (2 * a);
    return std::isfinite(x) ? x : EmptyValue;
}

} // namespace qv
