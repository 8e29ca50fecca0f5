#pragma once
// Interpolation: linear, logarithmic and quadratic through given points, the same for angles along
// the shorter arc, the 2 x 2 linear system, and the vertex of a parabola through three samples.
// The linear, quadratic and angular routines work in extended precision (long double); a double
// argument is widened on the way in. QuadraticWeights works in doubles.
//
// Where a routine states a fallback for an arithmetic fault (a division by zero, an invalid operation
// or an overflow), the condition is tested explicitly and the fallback returned.
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

// Y on the line through (X1, Y1) and (X2, Y2). X1 = X2, or a result that is not a finite number,
// gives Y1.
long double LinearInterp(long double Y1, long double Y2, long double X1, long double X2, long double X);

// Y on the exponential curve through (X1, Y1) and (X2, Y2): Y1 (Y2 / Y1)^t with t the linear position
// of X between X1 and X2. Y2 = 0 gives Y1; so do Y1 = 0, points of opposite signs and a result that is
// not a finite number.
double InterpolateLog(double Y1, double Y2, double X1, double X2, double X);

// Y on the parabola through (X1, Y1), (X2, Y2), (X3, Y3). Any Y equal to the empty value, a singular
// system or a result that is not a finite number gives the empty value 1e10.
long double QuadraticInterpolate(long double Y1, long double Y2, long double Y3, long double X1,
                                 long double X2, long double X3, long double X);
// QuadraticInterpolate in two steps, for many X on one parabola: the parabola Y1 + A (X - X1)^2 +
// B (X - X1) (false where QuadraticInterpolate gives the empty value for every X), then its value
// at X (the empty value when not finite), the same number QuadraticInterpolate gives.
bool QuadraticCoefficients(long double Y1, long double Y2, long double Y3, long double X1, long double X2,
                           long double X3, long double& A, long double& B);
long double QuadraticValue(long double Y1, long double X1, long double A, long double B, long double X);

// Solves a11 A + a12 B = b1, a21 A + a22 B = b2. A zero determinant (or a solution that is not
// finite) gives false and leaves A and B unchanged.
bool SolveLinear2x2(double& A, double& B, double a11, double a12, double b1, double a21, double a22,
                    double b2);

// The angle between the angles Y1 (at X1) and Y2 (at X2) along the shorter arc, in [0, 360).
// X1 differs from X2.
long double InterpolateAngle(long double Y1, long double Y2, long double X1, long double X2, long double X);

// The same with angular abscissae: the position of X is measured along the shorter arcs from X1.
long double InterpolateAngleByAngle(long double Y1, long double Y2, long double X1, long double X2,
                                    long double X);

// A plain value with angular abscissae. A fault (X1 and X2 the same direction) gives Y1.
long double InterpolateByAngle(long double Y1, long double Y2, long double X1, long double X2, long double X);

// The parabola through three angular values, unwrapped from Y1 along the shorter arcs, in [0, 360).
// A singular system gives Y2.
long double QuadraticInterpolateAngle(long double Y1, long double Y2, long double Y3, long double X1,
                                      long double X2, long double X3, long double X);

// The parabola through three points with fixed abscissae, for many quantities sampled at the same
// three moments: the Lagrange weights of X, computed once. Plain gives QuadraticInterpolate's value
// (the empty value when a Y is empty); Angle QuadraticInterpolateAngle's (the later angles taken as
// signed differences from the first, the result in [0, 360)). Abscissae that give no parabola (two
// of them equal, or not finite) leave the weights unusable: Plain then gives the empty value and
// Angle the middle angle, as those routines do.
// Worked in doubles (the fast ephemeris reads thousands of quantities a second through them).
struct QuadraticWeights
{
    QuadraticWeights(double X1, double X2, double X3, double X);
    bool Usable() const { return usable_; }
    double Plain(double Y1, double Y2, double Y3) const
    {
        if (!usable_ || Y1 == EmptyValue || Y2 == EmptyValue || Y3 == EmptyValue) return EmptyValue;
        const double y = w1_ * Y1 + w2_ * Y2 + w3_ * Y3;
        return std::isfinite(y) ? y : EmptyValue;
    }
    double Angle(double Y1, double Y2, double Y3) const
    {
        if (!usable_) return Y2;
        // The weights add up to 1: Y1 plus the weighted differences from it.
        return AngleMod(360, Y1 + w2_ * SignedAngleDifference(Y1, Y2) + w3_ * SignedAngleDifference(Y1, Y3));
    }

private:
    double w1_ = 0, w2_ = 0, w3_ = 0;
    bool usable_ = false;
};

// Abscissa of the extremum of the parabola through three samples at equal spacing (X3 is not used).
// Samples on a straight line (no extremum), or a result that is not a finite number, give the empty
// value 1e10.
double ParabolaVertexX(double X1, double Y1, double X2, double Y2, double X3, double Y3);

} // namespace qv
