#pragma once
// The least-squares line through points given one at a time, without storing them.
namespace qv {

class TLineFitSums
{
public:
    void Add(double X, double Y);
    int Count() const { return static_cast<int>(n_); }
    // Y = Slope X + Intercept; false (outputs untouched) when the points' X values do not determine
    // a line (fewer than two distinct X) or the result is not finite.
    bool Solve(double& Slope, double& Intercept) const;

private:
    double n_ = 0, sx_ = 0, sy_ = 0, sxx_ = 0, sxy_ = 0;
    double firstX_ = 0;
    bool oneX_ = true;
};

} // namespace qv
