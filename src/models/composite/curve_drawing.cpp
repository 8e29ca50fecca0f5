#include "models/composite/curve_drawing.hpp"

#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"

#include <algorithm>

namespace qv {

void TCurveBlocks::Build(const TDArray& Curve)
{
    lo_ = Curve.Lo;
    const std::int64_t n = Curve.Count();
    const std::size_t blocks = static_cast<std::size_t>((n + BlockSize - 1) / BlockSize);
    min_.assign(blocks, 1e300);
    max_.assign(blocks, -1e300);
    for (std::int64_t k = 0; k < n; ++k) {
        const double v = Curve.GetValue(static_cast<std::int32_t>(Curve.Lo + k));
        if (IsEmptyValue(v)) continue;
        const auto b = static_cast<std::size_t>(k / BlockSize);
        min_[b] = std::min(min_[b], v);
        max_[b] = std::max(max_[b], v);
    }
}

bool TCurveBlocks::RangeMinMax(const TDArray& Curve, int First, int Last, double& Min, double& Max) const
{
    First = std::max(First, Curve.Lo);
    Last = std::min(Last, Curve.Hi);
    Min = 1e300;
    Max = -1e300;
    const auto scan = [&](int a, int b) {
        for (int i = a; i <= b; ++i) {
            const double v = Curve.GetValue(i);
            if (IsEmptyValue(v)) continue;
            Min = std::min(Min, v);
            Max = std::max(Max, v);
        }
    };
    const bool summarised =
        lo_ == Curve.Lo && min_.size() * BlockSize >= static_cast<std::size_t>(Curve.Count());
    int i = First;
    while (i <= Last) {
        const std::int64_t k = static_cast<std::int64_t>(i) - Curve.Lo;
        const std::int64_t blockEnd = (k / BlockSize + 1) * BlockSize - 1 + Curve.Lo;
        if (summarised && k % BlockSize == 0 && blockEnd <= Last) {
            const auto b = static_cast<std::size_t>(k / BlockSize);
            Min = std::min(Min, min_[b]);
            Max = std::max(Max, max_[b]);
        } else {
            scan(i, static_cast<int>(std::min<std::int64_t>(blockEnd, Last)));
        }
        i = static_cast<int>(blockEnd + 1);
    }
    return Min <= Max;
}

void DrawCompositeCurve(platform::Canvas& Canvas, const TRect& R, const TDArray& Curve,
                        const TCurveBlocks& Blocks, int First, int Last)
{
    double low = 0, high = 0;
    if (!Blocks.RangeMinMax(Curve, First, Last, low, high) || !(high > low)) return;
    const int mapFirst = First, mapLast = Last;
    const int a = std::max(First, Curve.Lo), b = std::min(Last, Curve.Hi);
    listdrawing_detail::ColumnPolyline line(Canvas);
    for (int i = a; i <= b; ++i) {
        const double v = Curve.GetValue(i);
        if (IsEmptyValue(v)) {
            line.Break();
            continue;
        }
        line.Point(ValueToPixel(R.Left, R.Right, static_cast<double>(mapFirst), static_cast<double>(mapLast),
                                static_cast<long double>(i)),
                   ValueToPixel(R.Bottom, R.Top, low, high, static_cast<long double>(v)));
    }
}

} // namespace qv
