/*
 * Stores unwrapped angle tables as packed bytes, reads them back, derives their statistics and
 * evaluates them between grid moments. A table's angles must be filled in before its statistics
 * are computed, and the statistics before it is encoded. Later lookups turn a moment into a grid
 * index and lay a parabola through three neighbouring angles. For long ascending lists of moments
 * the work is split: the moments are first grouped into grid cells, then one parabola per cell
 * yields stretches of one-way motion. The encoded record does not name its grid, so reader and
 * writer must agree on the mode.
 */
#include "astro/planetarytime/planetary_metric.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/little_endian.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/lists/double_list.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Quantity kinds of the synodic period for the record kinds 0, 1, 2.
constexpr int kPeriodKind[MetricKindCount] = {0, 2, 7};

bool ValidBody(std::int32_t b)
{
    // Decoded bodies later serve directly as array subscripts in the loader, so this range test
    // must come before such use.
    return b >= 0 && b < MetricBodyCount;
}

} // namespace

std::int64_t TMetricsGrid::IndexOf(double T) const
{
    // Written as !(Step > 0) so that a grid left at its default step of 0, or a step that is not a
    // number, is refused before the division.
    if (IsEmptyValue(T) || !std::isfinite(T) || !(Step > 0)) return NoGridIndex;
    // With T = Start + 2.5 Step this gives 2.5 and so index 2. As MomentOf(k) is Start + (k - 1)
    // Step, T then lies between MomentOf(3) and MomentOf(4), that is between the moments of j + 1
    // and j + 2.
    const long double x = (static_cast<long double>(T) - Start) / Step;
    // Far beyond any record: no index (and no overflow of the conversion).
    if (!(x > -1e12L && x < 1e12L)) return NoGridIndex;
    // Toward zero; a moment a hair (1e-9 step) before a grid moment, as a double near a grid moment
    // may come out, counts as on it.
    return static_cast<std::int64_t>(x + 1e-9L);
}

TMetricsGrid MetricsGridOf(int Mode)
{
    return LocalMetricsEnabled && Mode == 1 ? LocalMetricsGrid : DefaultMetricsGrid;
}

const std::vector<MetricKey>& MetricsFileOrder()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<MetricKey> order = [] {
        std::vector<MetricKey> o;
        for (int kind = 0; kind <= 1; ++kind) {
            // Under kind 1 the condition drops (0,1) and (1,2) to (1,9), nine pairs, but keeps
            // (1,1). Pairs among bodies 7, 8 and 9 are not listed under either kind, so a lookup
            // of (7,8) finds no record.
            for (int b1 = 0; b1 <= 6; ++b1)
                for (int b2 = b1; b2 <= 9; ++b2)
                    if (kind == 0 || b1 == b2 || (b1 != 1 && b2 != 1)) o.push_back({b1, b2, kind});
            for (int b = 7; b <= 9; ++b)
                o.push_back({b, b, kind});
        }
        for (int b = 1; b <= 9; ++b)
            o.push_back({b, b, 2});
        return o;
    }();
    return order;
}

// Out must have room for MetricRecordSize bytes. The single byte at offset 12 puts the doubles at
// odd offsets such as 13 and 21, so they go through the byte-wise writers rather than a struct
// copy.
void EncodePlanetaryMetric(const TPlanetaryMetric& m, std::uint8_t* Out)
{
    PutInt32LE(m.Body1, Out + 0);
    PutInt32LE(m.Body2, Out + 4);
    PutInt32LE(m.Kind, Out + 8);
    Out[12] = m.Reversal;
    PutDoubleLE(m.PeriodDays, Out + 13);
    PutDoubleLE(m.AvDeviation, Out + 21);
    PutDoubleLE(m.MaxDeviation, Out + 29);
    PutDoubleLE(m.AvStep, Out + 37);
    const std::size_t have = std::min<std::size_t>(m.Angle.size(), MetricAngleCount);
    std::uint8_t* p = Out + MetricHeaderSize;
    for (std::size_t k = 0; k < MetricAngleCount; ++k, p += 8)
        PutDoubleLE(k < have ? m.Angle[k] : EmptyValue, p);
}

// Accepts the bodies in either order; the loader enters a record under both. The empty value 1e10
// is finite and therefore passes the number checks, so a record with gaps decodes normally.
bool DecodePlanetaryMetric(const std::uint8_t* In, TPlanetaryMetric& m)
{
    m.Body1 = GetInt32LE(In + 0);
    m.Body2 = GetInt32LE(In + 4);
    m.Kind = GetInt32LE(In + 8);
    if (!ValidBody(m.Body1) || !ValidBody(m.Body2) || m.Kind < 0 || m.Kind >= MetricKindCount) return false;
    m.Reversal = In[12];
    m.PeriodDays = GetDoubleLE(In + 13);
    m.AvDeviation = GetDoubleLE(In + 21);
    m.MaxDeviation = GetDoubleLE(In + 29);
    m.AvStep = GetDoubleLE(In + 37);
    for (double v : {m.PeriodDays, m.AvDeviation, m.MaxDeviation, m.AvStep})
        if (!std::isfinite(v)) return false;
    // The full length is needed by MetricAngleAt and MetricAngleRuns, which give nothing for a
    // shorter table.
    m.Angle.resize(MetricAngleCount);
    const std::uint8_t* p = In + MetricHeaderSize;
    for (std::size_t k = 0; k < MetricAngleCount; ++k, p += 8) {
        const double a = GetDoubleLE(p);
        if (!std::isfinite(a)) return false;
        m.Angle[k] = a;
    }
    return true;
}

void ComputeMetricStatistics(TPlanetaryMetric& m, int ComputedLength)
{
    const int kind = m.Kind >= 0 && m.Kind < MetricKindCount ? m.Kind : 0;
    const double period = SynodicPeriod(m.Body1, m.Body2, kPeriodKind[kind]);
    // An empty period is kept as it is, since multiplying the marker would turn it into an
    // ordinary-looking number.
    m.PeriodDays = IsEmptyValue(period) ? EmptyValue : period * DaysPerJulianCentury;
    m.AvDeviation = m.MaxDeviation = m.AvStep = 0;
    m.Reversal = 0;

    const int available = std::min<int>(ComputedLength, static_cast<int>(m.Angle.size()));
    // The day count of five periods is used directly as a number of grid steps: a period of 100
    // days limits the sample to Angle[0..500]. An empty period makes the product 5e10, which
    // limits nothing. When n falls below 1, the zeros set above stand as the result.
    long long n = std::min<long long>(available - 1, MetricAngleCount - 2);
    const double fivePeriods = 5 * m.PeriodDays;
    if (fivePeriods < static_cast<double>(n)) n = static_cast<long long>(std::nearbyint(fivePeriods));
    if (n < 1) return;

    TOrvuDoubleList sample;
    // Angle[0] is added too, although it belongs to no moment, so that position i in the list
    // equals index i in the table. The loops below start at 1 to leave it out of the sums.
    for (long long i = 0; i <= n; ++i)
        sample.Add(m.Angle[static_cast<std::size_t>(i)]);
    const int count = sample.Count();
    double slope = 0, intercept = 0;
    if (!sample.LinearTrend(slope, intercept)) return;

    double sum = 0, largest = 0;
    int used = 0;
    for (int i = 1; i < count; ++i) {
        const double v = sample.GetItem(i);
        if (IsEmptyValue(v)) continue;
        const double d = std::fabs(v - (i * slope + intercept));
        sum += d;
        largest = std::max(largest, d);
        ++used;
    }
    // The deviations are in degrees up to here, and 360 degrees correspond to one period: a mean
    // of 3.6 degrees with a period of 100 days becomes 1 day. Without a period there is no such
    // conversion and both stay 0.
    if (used > 0 && !IsEmptyValue(m.PeriodDays)) {
        m.AvDeviation = sum / used * m.PeriodDays / 360;
        m.MaxDeviation = largest * m.PeriodDays / 360;
    }

    // Both helpers read item i + 1, so i may be at most count - 2.
    auto change = [&](int i) { return SignedAngleDifference(sample.GetItem(i), sample.GetItem(i + 1)); };
    auto defined = [&](int i) {
        return !IsEmptyValue(sample.GetItem(i)) && !IsEmptyValue(sample.GetItem(i + 1));
    };
    double steps = 0;
    int stepCount = 0;
    for (int i = 1; i <= count - 2; ++i) {
        if (!defined(i)) continue;
        steps += std::fabs(change(i));
        ++stepCount;
    }
    if (stepCount > 0) m.AvStep = steps / stepCount;
    // Needs three defined values in a row, since an empty one would fake a huge change. The
    // product is negative just for strictly opposite signs: changes of +0.2, 0, -0.2 do not set
    // the flag, +0.2, -0.1 do.
    for (int i = 1; i <= count - 7; ++i)
        if (defined(i) && defined(i + 1) && change(i) * change(i + 1) < 0) {
            m.Reversal = 1;
            break;
        }
}

double MetricAngleAt(const TPlanetaryMetric& m, const TMetricsGrid& grid, double T)
{
    const std::int64_t j = grid.IndexOf(T);
    // The upper limit keeps k + 2 inside the table: 107,997 + 2 is the last element, 107,999.
    // NoGridIndex is the smallest 64-bit integer and so fails the lower limit without a test of
    // its own.
    if (j < MetricFirstIndex || j > MetricLastIndex || m.Angle.size() < MetricAngleCount) return EmptyValue;
    const auto k = static_cast<std::size_t>(j);
    return static_cast<double>(QuadraticInterpolate(m.Angle[k], m.Angle[k + 1], m.Angle[k + 2],
                                                    grid.MomentOf(j), grid.MomentOf(j + 1),
                                                    grid.MomentOf(j + 2), T));
}

namespace {

int SignOf(double D)
{
    return D > 0 ? 1 : (D < 0 ? -1 : 0);
}

// Appends a run to those of the same call (from First on), joined to the last one when the angle
// goes on the same way across both.
void AddRun(std::vector<TMetricAngleRun>& Runs, std::size_t First, const TMetricAngleRun& R)
{
    // Runs may already hold the results of earlier calls, perhaps for another record; those before
    // First must not be extended.
    if (Runs.size() > First) {
        TMetricAngleRun& last = Runs.back();
        int d = 0;
        bool joins = true;
        // Three signs have to agree: the old run's, the step between the runs and the new run's,
        // zeros fitting either way. A rising run ending at 10 takes in a single moment at 10 and
        // stays rising; a following moment at 9.9 gives -1 against +1 and starts a new run.
        for (int s : {last.Direction, SignOf(R.AngleFirst - last.AngleLast), R.Direction}) {
            if (s == 0) continue;
            if (d == 0) d = s;
            if (s != d) joins = false;
        }
        if (joins) {
            last.Last = R.Last;
            last.AngleLast = R.AngleLast;
            last.Direction = d;
            return;
        }
    }
    Runs.push_back(R);
}

// The moments of one grid cell on the parabola Y1 + A (t - X1)^2 + B (t - X1).
struct TCellParabola
{
    // The parabola is kept relative to the cell's first grid moment. Slope is its derivative, in
    // degrees per Julian century.
    long double Y1 = 0, X1 = 0, A = 0, B = 0;
    double At(double T) const { return static_cast<double>(QuadraticValue(Y1, X1, A, B, T)); }
    long double Slope(double T) const { return 2 * A * (static_cast<long double>(T) - X1) + B; }
};

// Handles the moments T[From..To) of one cell, either as one run judged by the slope at both ends
// or in smaller pieces. The pieces must be taken from left to right, because AddRun compares a new
// run with the last one alone.
void CellRuns(const TCellParabola& C, const double* T, std::size_t From, std::size_t To, double MinGap,
              std::vector<TMetricAngleRun>& Runs, std::size_t First)
{
    if (To - From > 2) {
        const long double s1 = C.Slope(T[From]), s2 = C.Slope(T[To - 1]);
        if ((s1 > 0 && s2 > 0) || (s1 < 0 && s2 < 0)) {
            // The slope is linear in t, so it is least at an end. Each value carries a rounding error
            // below a few units of the last place of the terms' magnitudes (2^-64 each, taken at 2^-59
            // with room to spare); neighbouring moments whose exact values differ by more than twice
            // that cannot come out in the wrong order.
            const long double dx = std::max(std::fabs(static_cast<long double>(T[From]) - C.X1),
                                            std::fabs(static_cast<long double>(T[To - 1]) - C.X1));
            const long double error =
                (std::fabs(C.Y1) + std::fabs(C.A) * dx * dx + std::fabs(C.B) * dx) * 0x1p-59L;
            // Neighbouring moments lie at least MinGap apart, so their exact values differ by at
            // least least * MinGap. Half of that must exceed twice the error, which leaves a
            // further factor of two in hand. A MinGap of 0 rules the shortcut out.
            const long double least = std::min(std::fabs(s1), std::fabs(s2));
            if (MinGap > 0 && std::isfinite(error) && 0.5L * least * MinGap > 2 * error) {
                const double a = C.At(T[From]), b = C.At(T[To - 1]);
                if (!IsEmptyValue(a) && !IsEmptyValue(b)) {
                    AddRun(Runs, First, {From, To - 1, a, b, s1 > 0 ? 1 : -1});
                    return;
                }
            }
        }
        // Halving separates the turn from the rest: with 100 moments, a half clear of the turn can
        // become one run at once, while the other shrinks to 25 and then to 12 or 13 moments
        // evaluated singly. AddRun joins the halves again where the direction agrees.
        if (To - From > 16) {
            const std::size_t middle = From + (To - From) / 2;
            CellRuns(C, T, From, middle, MinGap, Runs, First);
            CellRuns(C, T, middle, To, MinGap, Runs, First);
            return;
        }
    }
    for (std::size_t i = From; i < To; ++i) {
        const double a = C.At(T[i]);
        if (!IsEmptyValue(a)) AddRun(Runs, First, {i, i, a, a, 0});
    }
}

} // namespace

void MetricGridCells(const TMetricsGrid& Grid, const double* T, std::size_t From, std::size_t To,
                     std::vector<TMetricCell>& Cells)
{
    std::size_t i = From;
    while (i < To) {
        // T must be ascending, as the search below relies on it. Moments without an index form a
        // cell of their own, gathered one at a time because such a cell has no end moment to
        // search for.
        const std::int64_t j = Grid.IndexOf(T[i]);
        // The moments of the same cell (the index never falls as the moment grows): found by the
        // cell's end moment, then settled by the index itself.
        std::size_t end = i + 1;
        if (j != NoGridIndex) {
            // For j = 5 the cell ends at 5.999999999 steps from Start, matching the tolerance in
            // IndexOf. Rounding to double can shift the bound by a moment, and before Start, where
            // the index is cut toward zero, it lies a whole cell too far. The loops below correct
            // both directions.
            const auto bound =
                static_cast<double>(Grid.Start + (static_cast<long double>(j) + 1 - 1e-9L) * Grid.Step);
            end = static_cast<std::size_t>(std::lower_bound(T + i + 1, T + To, bound) - T);
            while (end > i + 1 && Grid.IndexOf(T[end - 1]) != j)
                --end;
        }
        while (end < To && Grid.IndexOf(T[end]) == j)
            ++end;
        Cells.push_back({j, end});
        i = end;
    }
}

// From must be the value given to MetricGridCells, since each cell begins where the previous one
// ended. The cells depend on the grid and the moments but not on the angles, so one list can serve
// several records on the same grid.
void MetricAngleRuns(const TPlanetaryMetric& Metric, const TMetricsGrid& Grid, const double* T,
                     std::size_t From, const TMetricCell* Cells, std::size_t CellCount, double MinGap,
                     std::vector<TMetricAngleRun>& Runs)
{
    const std::size_t first = Runs.size();
    std::size_t i = From;
    for (std::size_t c = 0; c < CellCount; ++c) {
        const std::int64_t j = Cells[c].Index;
        const std::size_t end = Cells[c].End;
        if (j >= MetricFirstIndex && j <= MetricLastIndex && Metric.Angle.size() >= MetricAngleCount) {
            const auto k = static_cast<std::size_t>(j);
            TCellParabola p;
            p.Y1 = Metric.Angle[k];
            p.X1 = Grid.MomentOf(j);
            if (QuadraticCoefficients(Metric.Angle[k], Metric.Angle[k + 1], Metric.Angle[k + 2], p.X1,
                                      Grid.MomentOf(j + 1), Grid.MomentOf(j + 2), p.A, p.B))
                CellRuns(p, T, i, end, MinGap, Runs, first);
        }
        // Also done for a cell without a parabola, or the next cell would start at the wrong
        // moment.
        i = end;
    }
}

} // namespace qv
