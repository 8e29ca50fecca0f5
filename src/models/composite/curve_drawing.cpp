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
    values_.resize(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
    for (std::int64_t k = 0; k < n; ++k) {
        const double v = Curve.GetValue(static_cast<std::int32_t>(Curve.Lo + k));
        values_[static_cast<std::size_t>(k)] = v;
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

// The values after a run's first point: how many, the two largest and two smallest, the last.
struct ColumnValues
{
    int More = 0;
    double Max1 = 0, Max2 = 0, Min1 = 0, Min2 = 0, Last = 0;
};

struct PartRuns
{
    std::vector<ColumnRun> Runs;
    bool TrailingBreak = false;
};

} // namespace

void DrawCompositeCurve(platform::Canvas& Canvas, const TRect& R, const TDArray& Curve,
                        const TCurveBlocks& Blocks, int First, int Last, int Parts, bool BridgeGaps)
{
    double low = 0, high = 0;
    if (!Blocks.RangeMinMax(Curve, First, Last, low, high) || !(high > low)) return;
    const int mapFirst = First, mapLast = Last;
    const int a = std::max(First, Curve.Lo), b = std::min(Last, Curve.Hi);
    if (b < a) return;
    const auto yOf = [&](double v) {
        return ValueToPixel(R.Bottom, R.Top, low, high, static_cast<long double>(v));
    };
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
    // The values read when the summaries were built (they are built again after every change); a curve
    // they do not cover is read here.
    std::vector<double> own;
    const std::vector<double>* read = &Blocks.Values();
    if (static_cast<std::int64_t>(read->size()) != Curve.Count()) {
        own.resize(static_cast<std::size_t>(Curve.Count()));
        for (std::int64_t k = 0; k < Curve.Count(); ++k)
            own[static_cast<std::size_t>(k)] = Curve.GetValue(static_cast<std::int32_t>(Curve.Lo + k));
        read = &own;
    }
    const std::vector<double>& curveValues = *read;
    // Joining across gaps: the first bar whose successor also has a value (none: nothing is drawn).
    int firstPair = b;
    if (BridgeGaps) {
        for (int i = a; i < b; ++i)
            if (!IsEmptyValue(curveValues[static_cast<std::size_t>(i - Curve.Lo)]) &&
                !IsEmptyValue(curveValues[static_cast<std::size_t>(i + 1 - Curve.Lo)])) {
                firstPair = i;
                break;
            }
        if (firstPair == b) return;
    }
    const auto work = [&](int p) {
        PartRuns& out = runs[static_cast<std::size_t>(p)];
        bool open = false, pendingBreak = false;
        ColumnRun run;
        ColumnValues values;
        const auto close = [&] {
            if (values.More > 0) {
                run.More = values.More;
                run.MinY = yOf(values.Max1);
                run.MinCount = values.More > 1 && yOf(values.Max2) == run.MinY ? 2 : 1;
                run.MaxY = yOf(values.Min1);
                run.MaxCount = values.More > 1 && yOf(values.Min2) == run.MaxY ? 2 : 1;
                run.LastY = yOf(values.Last);
            }
            out.Runs.push_back(run);
        };
        const int end = starts[static_cast<std::size_t>(p) + 1];
        // The column of the bars columnFirst..columnLast (the columns never decrease with the bar, so
        // a column's last bar is found by a galloping search rather than a mapping per bar).
        int column = 0, columnLast = -1;
        for (int i = starts[static_cast<std::size_t>(p)]; i < end; ++i) {
            if (i > columnLast) {
                column = xOf(i);
                int lo = i, step = 1;
                while (lo + step < end && xOf(lo + step) == column) {
                    lo += step;
                    step *= 2;
                }
                int hi = std::min(lo + step, end); // xOf(hi) differs from the column, or hi = end
                while (hi - lo > 1) {
                    const int mid = lo + (hi - lo) / 2;
                    (xOf(mid) == column ? lo : hi) = mid;
                }
                columnLast = lo;
            }
            const double v = curveValues[static_cast<std::size_t>(i - Curve.Lo)];
            if (BridgeGaps) {
                // As TDArray::DrawPolyline: a segment needs both ends and the pen stays where the last
                // one ended, so the line begins at the first pair and then takes a point when the
                // segment to it is drawn.
                if (IsEmptyValue(v) || i < firstPair) continue;
                if (i > firstPair && IsEmptyValue(curveValues[static_cast<std::size_t>(i - 1 - Curve.Lo)]))
                    continue;
            }
            if (IsEmptyValue(v)) {
                if (open) close();
                open = false;
                pendingBreak = true;
                continue;
            }
            if (open && run.X == column) {
                // The rows are monotone in the value: the two largest and two smallest values after
                // the first tell the extreme rows and whether more than one point lies on each.
                if (values.More == 0) {
                    values.Max1 = values.Min1 = v;
                } else {
                    if (v > values.Max1) {
                        values.Max2 = values.Max1;
                        values.Max1 = v;
                    } else if (values.More == 1 || v > values.Max2) {
                        values.Max2 = v;
                    }
                    if (v < values.Min1) {
                        values.Min2 = values.Min1;
                        values.Min1 = v;
                    } else if (values.More == 1 || v < values.Min2) {
                        values.Min2 = v;
                    }
                }
                values.Last = v;
                ++values.More;
                continue;
            }
            if (open) close();
            run = ColumnRun{};
            values = ColumnValues{};
            run.X = column;
            run.FirstY = yOf(v);
            run.BreakBefore = pendingBreak;
            pendingBreak = false;
            open = true;
        }
        if (open) close();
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
