#include "core/statistics/line_fit.hpp"

#include <cmath>

namespace qv {

void TLineFitSums::Add(double X, double Y)
{
    if (n_ == 0)
        firstX_ = X;
    else if (X != firstX_)
        oneX_ = false;
    n_ += 1;
    sx_ += X;
    sy_ += Y;
    sxx_ += X * X;
    sxy_ += X * Y;
}

bool TLineFitSums::Solve(double& Slope, double& Intercept) const
{
    // D vanishes exactly when every X is the same; computed from rounded sums it may not, so that
    // case is refused by the values themselves.
    const double d = n_ * sxx_ - sx_ * sx_;
    if (d == 0 || oneX_) return false;
    const double slope = (n_ * sxy_ - sx_ * sy_) / d;
    const double intercept = (sxx_ * sy_ - sx_ * sxy_) / d;
    if (!std::isfinite(slope) || !std::isfinite(intercept)) return false;
    Slope = slope;
    Intercept = intercept;
    return true;
}

} // namespace qv
