#include "models/composite/curve_drawing.hpp"

#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/parallel/parallel_parts.hpp"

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

namespace {

// The points of one pixel column between two breaks: the first, then how many more and their
// extremes (rows) and last row, as ColumnPolyline::MorePoints takes them.
struct ColumnRun
{
    int X = 0, FirstY = 0;
    int More = 0, MinY = 0, MinCount = 0, MaxY = 0, MaxCount = 0, LastY = 0;
    bool BreakBefore = false;
};

struct PartRuns
{
    std::vector<ColumnRun> Runs;
    bool TrailingBreak = false;
};

} // namespace

void DrawCompositeCurve(platform::Canvas& Canvas, const TRect& R, const TDArray& Curve,
                        const TCurveBlocks& Blocks, int First, int Last, int Parts)
{
    double low = 0, high = 0;
    if (!Blocks.RangeMinMax(Curve, First, Last, low, high) || !(high > low)) return;
    const int mapFirst = First, mapLast = Last;
    const int a = std::max(First, Curve.Lo), b = std::min(Last, Curve.Hi);
    if (b < a) return;
    const auto xOf = [&](int i) {
        return ValueToPixel(R.Left, R.Right, static_cast<double>(mapFirst), static_cast<double>(mapLast),
                            static_cast<long double>(i));
    };
    // Long curves are worked out in parts, each over whole pixel columns, then drawn in their order.
    const int bars = b - a + 1;
    const int parts = Parts > 0        ? std::min(Parts, bars)
                      : bars >= 50'000 ? std::max(1, std::min(ParallelPartsAvailable(), bars / 10'000))
                                       : 1;
    std::vector<int> starts(static_cast<std::size_t>(parts) + 1);
    starts[0] = a;
    starts[static_cast<std::size_t>(parts)] = b + 1;
    for (int p = 1; p < parts; ++p) {
        int i = std::max(starts[static_cast<std::size_t>(p) - 1],
                         a + static_cast<int>(static_cast<long long>(bars) * p / parts));
        while (i <= b && i > a && xOf(i) == xOf(i - 1))
            ++i;
        starts[static_cast<std::size_t>(p)] = i;
    }
    std::vector<PartRuns> runs(static_cast<std::size_t>(parts));
    const auto work = [&](int p) {
        PartRuns& out = runs[static_cast<std::size_t>(p)];
        bool open = false, pendingBreak = false;
        ColumnRun run;
        for (int i = starts[static_cast<std::size_t>(p)]; i < starts[static_cast<std::size_t>(p) + 1]; ++i) {
            const double v = Curve.GetValue(i);
            if (IsEmptyValue(v)) {
                if (open) out.Runs.push_back(run);
                open = false;
                pendingBreak = true;
                continue;
            }
            const int x = xOf(i), y = ValueToPixel(R.Bottom, R.Top, low, high, static_cast<long double>(v));
            if (open && run.X == x) {
                if (run.More == 0 || y < run.MinY) {
                    run.MinY = y;
                    run.MinCount = 0;
                }
                if (run.More == 0 || y > run.MaxY) {
                    run.MaxY = y;
                    run.MaxCount = 0;
                }
                if (y == run.MinY) ++run.MinCount;
                if (y == run.MaxY) ++run.MaxCount;
                run.LastY = y;
                ++run.More;
                continue;
            }
            if (open) out.Runs.push_back(run);
            run = ColumnRun{};
            run.X = x;
            run.FirstY = y;
            run.BreakBefore = pendingBreak;
            pendingBreak = false;
            open = true;
        }
        if (open) out.Runs.push_back(run);
        out.TrailingBreak = pendingBreak;
    };
    if (parts == 1)
        work(0);
    else
        RunParts(parts, work);
    listdrawing_detail::ColumnPolyline line(Canvas);
    for (const PartRuns& part : runs) {
        for (const ColumnRun& r : part.Runs) {
            if (r.BreakBefore) line.Break();
            line.Point(r.X, r.FirstY);
            if (r.More > 0) line.MorePoints(r.More, r.MinY, r.MinCount, r.MaxY, r.MaxCount, r.LastY);
        }
        if (part.TrailingBreak) line.Break();
    }
}

} // namespace qv
