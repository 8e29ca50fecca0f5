#include "models/composite/curve_drawing.hpp"

#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/parallel/parallel_parts.hpp"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {
void BuildFineBlocks(const std::vector<double>& Values, std::vector<TCurveBlocks::FineBlock>& Fine);
}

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
    BuildFineBlocks(values_, fine_);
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

// The values after a run's first point: how many, the two largest and two smallest (equal values
// counted apart), the last.
struct ColumnValues
{
    int More = 0;
    double Max1 = 0, Max2 = 0, Min1 = 0, Min2 = 0, Last = 0;

    // Those of N values (N at least 1) into C; false (C not set) when one of them is empty.
    static bool Of(const double* V, int N, ColumnValues& C);

    // These values followed by B's.
    void Merge(const ColumnValues& B)
    {
        if (B.More == 0) return;
        if (More == 0) {
            *this = B;
            return;
        }
        // The two largest of {Max1, Max2 when there are two, B.Max1, B.Max2 when B has two}.
        const auto top2 = [](double a1, double a2, bool hasA2, double b1, double b2, bool hasB2, double& r1,
                             double& r2, auto better) {
            if (better(b1, a1)) {
                r1 = b1;
                r2 = hasB2 && better(b2, a1) ? b2 : a1;
            } else {
                r1 = a1;
                r2 = hasA2 && !better(b1, a2) ? a2 : b1;
            }
        };
        double max1 = 0, max2 = 0, min1 = 0, min2 = 0;
        top2(Max1, Max2, More > 1, B.Max1, B.Max2, B.More > 1, max1, max2,
             [](double x, double y) { return x > y; });
        top2(Min1, Min2, More > 1, B.Min1, B.Min2, B.More > 1, min1, min2,
             [](double x, double y) { return x < y; });
        Max1 = max1;
        Max2 = max2;
        Min1 = min1;
        Min2 = min2;
        More += B.More;
        Last = B.Last;
    }
};

struct PartRuns
{
    std::vector<ColumnRun> Runs;
    bool TrailingBreak = false;
};

// Two doubles at once (the compiler's vector extension: SSE2 on x86-64, NEON on ARM, plain code
// elsewhere); a comparison gives a lane mask of all ones or zeros.
using Doubles2 = double __attribute__((vector_size(16)));
using Mask2 = long long __attribute__((vector_size(16)));

Doubles2 Load2(const double* V)
{
    Doubles2 x;
    std::memcpy(&x, V, sizeof x);
    return x;
}

// Whether any of N values is empty, and their largest and smallest value when none is (the same
// values as a pass value by value: equal values, zeros of either sign included, map to one row).
bool ExtremesWithoutEmpty(const double* V, int N, double& Max, double& Min)
{
    Doubles2 mx = V[0] - Doubles2{}, mn = mx;
    const Doubles2 empty = EmptyValue - Doubles2{};
    Mask2 any{};
    int k = 0;
    for (; k + 2 <= N; k += 2) {
        const Doubles2 x = Load2(V + k);
        mx = x > mx ? x : mx;
        mn = x < mn ? x : mn;
        any |= x == empty;
    }
    Max = std::max(mx[0], mx[1]);
    Min = std::min(mn[0], mn[1]);
    bool anyEmpty = (any[0] | any[1]) != 0;
    for (; k < N; ++k) {
        Max = std::max(Max, V[k]);
        Min = std::min(Min, V[k]);
        anyEmpty |= IsEmptyValue(V[k]);
    }
    return !anyEmpty;
}

bool ColumnValues::Of(const double* V, int N, ColumnValues& C)
{
    double mx = 0, mn = 0;
    if (!ExtremesWithoutEmpty(V, N, mx, mn)) return false;
    ColumnValues& c = C;
    c.More = N;
    c.Last = V[N - 1];
    // The second largest and smallest: the extreme itself when it occurs twice, else the largest
    // below it (the smallest above it).
    const Doubles2 vmx = mx - Doubles2{}, vmn = mn - Doubles2{};
    const Doubles2 low = -1e300 - Doubles2{}, high = 1e300 - Doubles2{};
    Mask2 atMax{}, atMin{};
    Doubles2 below = low, above = high;
    int k = 0;
    for (; k + 2 <= N; k += 2) {
        const Doubles2 x = Load2(V + k);
        atMax -= x == vmx;
        atMin -= x == vmn;
        const Doubles2 b = x < vmx ? x : low, a = x > vmn ? x : high;
        below = b > below ? b : below;
        above = a < above ? a : above;
    }
    long long maxCount = atMax[0] + atMax[1];
    long long minCount = atMin[0] + atMin[1];
    double belowMax = std::max(below[0], below[1]);
    double aboveMin = std::min(above[0], above[1]);
    for (; k < N; ++k) {
        maxCount += V[k] == mx;
        minCount += V[k] == mn;
        if (V[k] < mx) belowMax = std::max(belowMax, V[k]);
        if (V[k] > mn) aboveMin = std::min(aboveMin, V[k]);
    }
    c.Max1 = mx;
    c.Max2 = maxCount > 1 ? mx : belowMax;
    c.Min1 = mn;
    c.Min2 = minCount > 1 ? mn : aboveMin;
    return true;
}

void BuildFineBlocks(const std::vector<double>& Values, std::vector<TCurveBlocks::FineBlock>& Fine)
{
    constexpr int size = TCurveBlocks::FineSize;
    Fine.assign(Values.size() / size, {});
    for (std::size_t b = 0; b < Fine.size(); ++b) {
        const double* v = Values.data() + b * size;
        TCurveBlocks::FineBlock& f = Fine[b];
        ColumnValues c;
        f.Empty = !ColumnValues::Of(v, size, c);
        if (f.Empty) continue;
        f.Max1 = c.Max1;
        f.Max2 = c.Max2;
        f.Min1 = c.Min1;
        f.Min2 = c.Min2;
    }
}

// Values K .. K + N - 1 (N at least 1) of the curve read by the drawing, with their fine blocks when
// Fine covers them: false when one is empty, else their ColumnValues in C (the values at the ends of
// the run one by one, the whole blocks between from their summaries).
bool ValuesWithoutEmpty(const std::vector<double>& Values, const std::vector<TCurveBlocks::FineBlock>* Fine,
                        std::int64_t K, int N, ColumnValues& C)
{
    constexpr std::int64_t size = TCurveBlocks::FineSize;
    const double* v = Values.data();
    const auto plain = [&](std::int64_t From, std::int64_t Count, ColumnValues& Out) {
        return ColumnValues::Of(v + From, static_cast<int>(Count), Out);
    };
    const std::int64_t firstBlock = (K + size - 1) / size, endBlock = (K + N) / size; // whole blocks
    if (!Fine || endBlock <= firstBlock) return plain(K, N, C);
    const std::int64_t head = firstBlock * size - K, tail = K + N - endBlock * size;
    for (std::int64_t b = firstBlock; b < endBlock; ++b)
        if ((*Fine)[static_cast<std::size_t>(b)].Empty) return false;
    ColumnValues part;
    C = ColumnValues{};
    if (head > 0) {
        if (!plain(K, head, part)) return false;
        C = part;
    }
    if (tail > 0 && !plain(endBlock * size, tail, part)) return false;
    for (std::int64_t b = firstBlock; b < endBlock; ++b) {
        const TCurveBlocks::FineBlock& f = (*Fine)[static_cast<std::size_t>(b)];
        ColumnValues block;
        block.More = static_cast<int>(size);
        block.Max1 = f.Max1;
        block.Max2 = f.Max2;
        block.Min1 = f.Min1;
        block.Min2 = f.Min2;
        block.Last = v[(b + 1) * size - 1];
        C.Merge(block);
    }
    if (tail > 0) C.Merge(part);
    return true;
}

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
    // Bars per pixel column of the mapping (0 when it is not a plain left-to-right one).
    const double barsPerPixel = R.Right > R.Left && mapLast > mapFirst
                                    ? static_cast<double>(mapLast - mapFirst) / (R.Right - R.Left)
                                    : 0.0;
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
    const std::vector<TCurveBlocks::FineBlock>* fine =
        read == &Blocks.Values() ? &Blocks.FineBlocks() : nullptr;
    // Where a line joined across gaps begins: the first bar whose successor also has a value (none:
    // nothing is drawn).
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
    // Joining across gaps, as TDArray::DrawPolyline: a segment needs both ends and the pen stays where
    // the last one ended, so the line begins at the first pair and then takes a point when the segment
    // to it is drawn.
    const auto kept = [&](int j) {
        if (j < firstPair || IsEmptyValue(curveValues[static_cast<std::size_t>(j - Curve.Lo)])) return false;
        return j == firstPair || !IsEmptyValue(curveValues[static_cast<std::size_t>(j - 1 - Curve.Lo)]);
    };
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
        // One value into the run: a break at an empty value, a new run at a new column, else one
        // more point of the open run.
        const auto add = [&](int column, double v) {
            if (IsEmptyValue(v)) {
                if (open) close();
                open = false;
                pendingBreak = true;
                return;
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
                return;
            }
            if (open) close();
            run = ColumnRun{};
            values = ColumnValues{};
            run.X = column;
            run.FirstY = yOf(v);
            run.BreakBefore = pendingBreak;
            pendingBreak = false;
            open = true;
        };
        const int end = starts[static_cast<std::size_t>(p) + 1];
        // Column by column (the columns never decrease with the bar, so a column's last bar is found
        // by a galloping search rather than a mapping per bar).
        for (int i = starts[static_cast<std::size_t>(p)]; i < end;) {
            const int column = xOf(i);
            // The column's last bar lo: first where the mapping puts the next column's edge, checked
            // and moved by a few bars; else by galloping from the column's first bar.
            int lo = i;
            bool found = false;
            if (barsPerPixel > 0) {
                const double edge = mapFirst + (column + 0.5 - R.Left) * barsPerPixel;
                const double guess =
                    std::clamp(std::floor(edge), static_cast<double>(i), static_cast<double>(end - 1));
                lo = static_cast<int>(guess);
                for (int tries = 0; tries < 4 && !found; ++tries) {
                    if (lo + 1 < end && xOf(lo + 1) == column)
                        ++lo;
                    else if (lo > i && xOf(lo) != column)
                        --lo;
                    else
                        found = true;
                }
            }
            if (!found) {
                lo = i;
                int step = 1;
                while (lo + step < end && xOf(lo + step) == column) {
                    lo += step;
                    step *= 2;
                }
                int hi = std::min(lo + step, end); // xOf(hi) differs from the column, or hi = end
                while (hi - lo > 1) {
                    const int mid = lo + (hi - lo) / 2;
                    (xOf(mid) == column ? lo : hi) = mid;
                }
            }
            const double* v = curveValues.data() + (i - Curve.Lo);
            const int n = lo - i + 1;
            ColumnValues rest;
            if (n > 8 && !IsEmptyValue(v[0]) &&
                ValuesWithoutEmpty(curveValues, fine, i - Curve.Lo + 1, n - 1, rest) &&
                (!BridgeGaps || kept(i))) {
                // A column without gaps: its first value as above, the others as one batch whose
                // two largest and two smallest values are those the value by value pass keeps.
                add(column, v[0]);
                values.Merge(rest);
            } else {
                for (int k = 0; k < n; ++k)
                    if (!BridgeGaps || kept(i + k)) add(column, v[k]);
            }
            i = lo + 1;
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
