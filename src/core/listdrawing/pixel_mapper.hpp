#pragma once
// ValueToPixel for one fixed mapping, made cheap for the millions of points of a list. The mapping
// P1 + (X - V1) (P2 - P1) / (V2 - V1) is computed in double precision with a scale worked out once;
// whenever that result lies within a hair of a rounding boundary (a half), or outside the range in
// which the double error is far below that hair, the long-double ValueToPixel itself is asked. So
// every pixel is exactly the one ValueToPixel gives.
//
// Why this is exact: with |P1|, |P2| and the result below 1e7, the double result differs from the
// exact value by less than about 1e-8 (a handful of roundings, each at most 2^-53 of magnitudes
// below 2e7), and ValueToPixel's long-double result by far less. A double result more than 1e-6 away
// from a half therefore rounds to the same integer as ValueToPixel's.
#include "core/geometry/pixel_mapping.hpp"

#include <cmath>
#include <cstdlib>

namespace qv::listdrawing_detail {

class PixelMapper
{
public:
    PixelMapper(int P1, int P2, double V1, double V2) : p1_(P1), p2_(P2), v1_(V1), v2_(V2)
    {
        scale_ = (static_cast<double>(P2) - P1) / (V2 - V1);
        fast_ = V1 != V2 && std::isfinite(V1) && std::isfinite(V2) && std::isfinite(scale_) &&
                std::abs(P1) <= kLimit && std::abs(P2) <= kLimit;
    }

    int operator()(double X) const
    {
        if (fast_) {
            const double p = p1_ + (X - v1_) * scale_;
            if (std::abs(p) < kLimit) { // also false for NaN
                const int r = static_cast<int>(p >= 0 ? p + 0.5 : p - 0.5);
                if (std::abs(p - r) < 0.5 - kMargin) return r;
            }
        }
        return ValueToPixel(p1_, p2_, v1_, v2_, X);
    }

private:
    static constexpr double kLimit = 1e7;
    static constexpr double kMargin = 1e-6;

    int p1_, p2_;
    double v1_, v2_;
    double scale_ = 0;
    bool fast_ = false;
};

} // namespace qv::listdrawing_detail
