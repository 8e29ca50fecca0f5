#pragma once
// Long lists drawn by pixel columns without a call per point: the entries that fall into one column
// one after the other and are joined one to the next (a stretch) add to a column polyline only
// their extreme rows and the row of their last point, which is all its column keeps of them. The
// row mapping is monotone, so the extreme rows are those of the smallest and largest values.
#include "core/listdrawing/pixel_mapper.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace qv::listdrawing_detail {

// A value a stretch may take at once: a number below the empty value 1e10 in size (not a NaN).
inline bool StretchValue(double V)
{
    return std::abs(V) < 1e10;
}

// The smallest and largest of V[From..To - 1] (From < To); false when one of them is no stretch value.
inline bool StretchExtremes(const double* V, int From, int To, double& Lo, double& Hi)
{
    // Four running ranges side by side (a chain of comparisons per value otherwise), all without a
    // branch: a value outside the stretch values only clears a flag.
    const auto take = [](double v, double& lo, double& hi, unsigned& ok) {
        ok &= static_cast<unsigned>(StretchValue(v));
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    };
    double lo0 = V[From], lo1 = lo0, lo2 = lo0, lo3 = lo0, hi0 = lo0, hi1 = lo0, hi2 = lo0, hi3 = lo0;
    unsigned ok0 = 1, ok1 = 1, ok2 = 1, ok3 = 1;
    int i = From;
    for (; i + 4 <= To; i += 4) {
        take(V[i], lo0, hi0, ok0);
        take(V[i + 1], lo1, hi1, ok1);
        take(V[i + 2], lo2, hi2, ok2);
        take(V[i + 3], lo3, hi3, ok3);
    }
    for (; i < To; ++i)
        take(V[i], lo0, hi0, ok0);
    Lo = std::min(std::min(lo0, lo1), std::min(lo2, lo3));
    Hi = std::max(std::max(hi0, hi1), std::max(hi2, hi3));
    return (ok0 & ok1 & ok2 & ok3) != 0;
}

// For each entry i of Count entries with their columns X and Joined(i) telling whether entry i is
// joined to entry i + 1 whatever the values: the last entry of the stretch from i (i itself when
// entry i + 1 lies in another column or is not joined).
template <class JoinedFn> std::vector<int> StretchEnds(const std::vector<int>& X, const JoinedFn& Joined)
{
    const int n = static_cast<int>(X.size());
    std::vector<int> ends(X.size());
    for (int i = n - 1; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        ends[k] = i + 1 < n && X[k + 1] == X[k] && Joined(i) ? ends[k + 1] : i;
    }
    return ends;
}

// Points I + 1 .. Q of values V, all in the column of point I (the last point Line has), handed to
// Line (a ColumnPolyline or GatheredPoints) at once; LastY gets the row of point Q. False, and
// nothing done, when a value is no stretch value.
template <class LineT>
bool TakeStretch(LineT& Line, const double* V, int I, int Q, const PixelMapper& Row, int& LastY)
{
    if (Q <= I || !StretchValue(V[Q])) return false;
    int top = INT_MAX, bottom = INT_MIN;
    if (Q - I >= 2) {
        double lo = 0, hi = 0;
        if (!StretchExtremes(V, I + 1, Q, lo, hi)) return false;
        const int a = Row(lo), b = Row(hi);
        top = std::min(a, b);
        bottom = std::max(a, b);
    }
    LastY = Row(V[Q]);
    Line.MoreRows(Q - I, top, bottom, LastY);
    return true;
}

} // namespace qv::listdrawing_detail
