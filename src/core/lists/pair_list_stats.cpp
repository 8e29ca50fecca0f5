// Statistics of X/Y pair lists: correlation and fit measures, interpolation, least-squares fits,
// rolling correlation and logarithmic spreading of points over intervals.
#include "core/lists/pair_list_stats.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/linear_solver.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/lists/single_list.hpp"
#include "core/statistics/line_fit.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace qv {

namespace {

// A pair counts only when both coordinates are present; one empty side discards the whole pair.
bool Defined(const TDoubleAndDouble& p)
{
    return !IsEmptyValue(p.X) && !IsEmptyValue(p.Y);
}

// The X and Y values of the defined pairs, in order. The mean, spread, extremes and trend below
// are those of a double list whose items are all non-empty.
struct DefinedSeries
{
    // Parallel arrays: x[i] and y[i] come from the same pair, so both must grow together.
    std::vector<double> x, y;
    std::size_t n() const { return x.size(); }
};

// An empty input gives EmptyValue instead of dividing by zero, and callers test for that marker.
double Mean(const std::vector<double>& v)
{
    if (v.empty()) return EmptyValue;
    double s = 0;
    for (double a : v)
        s += a;
    return s / static_cast<double>(v.size());
}

bool AllEqual(const std::vector<double>& v)
{
    // True for an empty vector, because the lambda that reads front() is then not called.
    return std::all_of(v.begin(), v.end(), [&](double a) { return a == v.front(); });
}

// Number of different values, counted up to Enough.
std::size_t DistinctUpTo(std::vector<double> v, std::size_t Enough)
{
    // The vector is passed by value, so sorting leaves the caller's order alone. Sorting puts
    // equal values side by side: 3, 1, 3 becomes 1, 3, 3 and counts as 2.
    std::sort(v.begin(), v.end());
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < v.size() && distinct < Enough; ++i)
        if (i == 0 || v[i] != v[i - 1]) ++distinct;
    return distinct;
}

// Standard deviation with divisor n; 0 for fewer than two items, an empty mean or equal items (whose
// rounded mean would leave a spread of a few units of the last place).
double StdDevPopulation(const std::vector<double>& v)
{
    const double m = Mean(v);
    if (IsEmptyValue(m) || v.size() < 2 || AllEqual(v)) return 0;
    double s = 0;
    for (double a : v)
        s += (a - m) * (a - m);
    return std::sqrt(s / static_cast<double>(v.size()));
}

void MinMaxOf(const std::vector<double>& v, double& mn, double& mx)
{
    // An empty vector leaves the minimum above the maximum, so a caller must test for items or
    // compare the two before using them.
    mn = 1e300;
    mx = -1e300;
    for (double a : v) {
        if (a < mn) mn = a;
        if (a > mx) mx = a;
    }
}

// Least-squares slope of the values against their index; 1e10 when it cannot be computed.
double TrendSlope(const std::vector<double>& v)
{
    double n = 0, si = 0, sii = 0, sx = 0, sxi = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const double i = static_cast<double>(k);
        n += 1;
        si += i;
        sii += i * i;
        sx += v[k];
        sxi += v[k] * i;
    }
    // The divisor is 0 for no items or a single one, where no slope exists. For 1, 3, 5 it is 5 *
    // 3 - 3 * 3 = 6, and the slope is (3 * 13 - 3 * 9) / 6 = 2.
    const double d = sii * n - si * si;
    if (d == 0) return EmptyValue;
    if (AllEqual(v)) return 0; // flat: exactly 0, not a rounding residue of either sign
    const double slope = (n * sxi - si * sx) / d;
    return std::isfinite(slope) ? slope : EmptyValue;
}

// Turns infinity and NaN into EmptyValue, so callers need to test for one marker only. Several
// measures divide first and rely on this to catch a zero divisor.
double Finite(double v)
{
    return std::isfinite(v) ? v : EmptyValue;
}

double Sign(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// The side of a list's range on which a reference value lies: +1 nearer the minimum, else -1.
double SideOf(const std::vector<double>& v, double r)
{
    double mn, mx;
    MinMaxOf(v, mn, mx);
    // With a range of 0 to 10, a reference of 3 gives +1 and 8 gives -1. The exact middle gives
    // -1, since the comparison is strict.
    return std::fabs(mx - r) > std::fabs(mn - r) ? 1.0 : -1.0;
}

// Dropping incomplete pairs closes the gaps, so positions in the result are no longer list indices
// and neighbours there may have been apart in the list.
DefinedSeries DefinedPairs(const TOrvuDoubleAndDoubleList& list)
{
    DefinedSeries s;
    for (int i = 0; i < list.Count(); ++i) {
        const auto& p = list.GetItem(i);
        if (Defined(p)) {
            s.x.push_back(p.X);
            s.y.push_back(p.Y);
        }
    }
    return s;
}

} // namespace

// Does the part of a Pearson correlation that depends on one series only, so that a series
// compared with many others is prepared once. An empty input gives the default object, whose
// missing deviations the correlation refuses.
PearsonSeries PreparePearsonSeries(const std::vector<double>& x)
{
    PearsonSeries p;
    if (x.empty()) return p;
    const double m = Mean(x);
    p.Deviations.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        p.Deviations[i] = x[i] - m;
    p.Spread = StdDevPopulation(x);
    return p;
}

// Divides the mean product of deviations by both spreads. Deviations -1, 0, 1 and -2, 0, 2 give a
// product sum of 4, and 3 times the two spreads is also 4, so the result is 1. Fewer than three
// items, different lengths or a flat series give EmptyValue.
double PearsonCorrelation(const PearsonSeries& x, const PearsonSeries& y)
{
    const std::size_t n = x.Deviations.size();
    if (n < 3 || y.Deviations.size() != n) return EmptyValue;
    double s = 0;
    for (std::size_t i = 0; i < n; ++i)
        s += x.Deviations[i] * y.Deviations[i];
    const double sx = x.Spread, sy = y.Spread;
    if (sx == 0 || sy == 0 || IsEmptyValue(sx) || IsEmptyValue(sy)) return EmptyValue;
    return Finite(s / (static_cast<double>(n) * sx * sy));
}

// Gives the result of the prepared form without storing deviations for x, which saves an
// allocation per call when only y is reused. A change to the mean or spread in the helpers must be
// repeated here, or the overloads would disagree.
double PearsonCorrelation(std::span<const double> x, const PearsonSeries& y)
{
    const std::size_t n = x.size();
    if (n < 3 || y.Deviations.size() != n) return EmptyValue;
    // X's mean and spread as PreparePearsonSeries and StdDevPopulation form them: the mean in order,
    // then each deviation into both the products and the squares, in order.
    double m = 0;
    // Tracks whether all items are the same, because a rounded mean could otherwise give a flat
    // series a tiny spread and a meaningless correlation.
    bool equal = true;
    for (const double a : x) {
        m += a;
        equal = equal && a == x[0];
    }
    m /= static_cast<double>(n);
    double s = 0, q = 0;
    const double* dy = y.Deviations.data();
    for (std::size_t i = 0; i < n; ++i) {
        const double d = x[i] - m;
        s += d * dy[i];
        q += d * d;
    }
    // A spread of 0 stands for both a flat series and an empty mean, and the next test turns it
    // into EmptyValue before the division.
    const double sx = IsEmptyValue(m) || equal ? 0 : std::sqrt(q / static_cast<double>(n)), sy = y.Spread;
    if (sx == 0 || sy == 0 || IsEmptyValue(sx) || IsEmptyValue(sy)) return EmptyValue;
    return Finite(s / (static_cast<double>(n) * sx * sy));
}

double PearsonCorrelation(const std::vector<double>& x, const std::vector<double>& y)
{
    const std::size_t n = x.size();
    // Checked before y is prepared, so refused input costs no allocation.
    if (n < 3 || y.size() != n) return EmptyValue;
    return PearsonCorrelation(std::span<const double>(x), PreparePearsonSeries(y));
}

// Kind selects the measure, and an unknown Kind gives EmptyValue. Both series must already be free
// of empty values, as nothing is filtered here. Kind 0 demands equal lengths, while the others
// loop over or index the shorter length.
double DefinedSeriesCorrelation(int Kind, const std::vector<double>& x, const std::vector<double>& y)
{
    const std::size_t n = std::min(x.size(), y.size());
    switch (Kind) {
    case 10: {
        if (n < 2) return EmptyValue;
        // Compares only the ends: 1 when both series moved the same way from first to last, -1
        // when they moved in opposite ways, and EmptyValue when either did not move.
        const double d = (x[0] - x[n - 1]) * (y[0] - y[n - 1]);
        return d > 0 ? 1.0 : (d < 0 ? -1.0 : EmptyValue);
    }
    case 0:
        return PearsonCorrelation(x, y);
    case 1: {
        if (n < 3) return EmptyValue;
        // The mean product of deviations, not divided by the spreads, so its size depends on the
        // units of x and y.
        const double mx = Mean(x), my = Mean(y);
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += (x[i] - mx) * (y[i] - my);
        return Finite(sum / static_cast<double>(n));
    }
    case 4: {
        if (n < 3) return EmptyValue;
        double minX, maxX, minY, maxY;
        MinMaxOf(x, minX, maxX);
        MinMaxOf(y, minY, maxY);
        // A flat series has no range to scale by and would divide by zero below.
        if (!(maxX > minX && maxY > minY)) return EmptyValue;
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += std::fabs((x[i] - minX) / (maxX - minX) - (y[i] - minY) / (maxY - minY));
        return Finite(sum / static_cast<double>(n));
    }
    case 5: {
        if (n < 3) return EmptyValue;
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += std::fabs(x[i] / x[0] - y[i] / y[0]);
        // The first term compares 1 with 1 and adds nothing, hence n - 1. For 10, 11, 12 against
        // 20, 22, 26 the ratios differ only at the end, by 0.1, giving 0.05. A first value of 0
        // makes the sum NaN, which Finite turns into EmptyValue.
        return Finite(sum / static_cast<double>(n - 1));
    }
    default:
        return EmptyValue;
    }
}

double TOrvuDoubleAndDoubleList::Correlation(int Kind) const
{
    const DefinedSeries s = DefinedPairs(*this);
    return DefinedSeriesCorrelation(Kind, s.x, s.y);
}

// The first switch answers the kinds that need no arrays of their own and returns; the others fall
// through to the defined pairs collected once below. X is the reference series: the relative
// errors are divided by X, not Y.
double TOrvuDoubleAndDoubleList::FitMeasure(int Kind) const
{
    switch (Kind) {
    case 0:
        return Correlation(0);
    case 2: {
        const double c = Correlation(0);
        // The marker must be passed on as it is, since its square would look like an ordinary
        // number.
        return IsEmptyValue(c) ? EmptyValue : c * c;
    }
    case 71: {
        // The last defined pair alone.
        for (int i = Count() - 1; i >= 0; --i) {
            const auto& p = GetItem(i);
            if (!Defined(p)) continue;
            // A zero X would divide by zero, so the error is reported as 0, the same as when no
            // pair is defined. X 200 with Y 190 gives 5 percent.
            if (p.X == 0) return 0;
            return Finite(std::fabs(p.X - p.Y) * 100 / std::fabs(p.X));
        }
        return 0;
    }
    default:
        break;
    }

    const DefinedSeries s = DefinedPairs(*this);
    const std::size_t n = s.n();
    const auto& x = s.x;
    const auto& y = s.y;
    switch (Kind) {
    case 1: {
        double num = 0, den = 0;
        for (std::size_t i = 0; i < n; ++i) {
            num += (x[i] - y[i]) * (x[i] - y[i]);
            den += x[i] * x[i];
        }
        if (den == 0) return EmptyValue;
        // The squared error relative to the squares of X: X 3, 4 and Y 3, 5 give 1 / 25 = 0.04.
        return Finite(num / den);
    }
    case 7: {
        double sum = 0;
        int used = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Pairs with X at 0 have no percentage error and are left out of the divisor too. X
            // 100, 200 with Y 90, 210 gives 10 and 5 percent, so 7.5.
            if (x[i] == 0) continue;
            sum += std::fabs(x[i] - y[i]) * 100 / std::fabs(x[i]);
            ++used;
        }
        if (used == 0) return EmptyValue;
        return Finite(sum / used);
    }
    case 10:
    case 11:
    case 12: {
        if (n < 2) return EmptyValue;
        auto reference = [&](const std::vector<double>& v) {
            return Kind == 10 ? v.front() : (Kind == 11 ? v.back() : Mean(v));
        };
        // The product is 1 when both references lie on the same side of their own range and -1
        // otherwise. The reference is the first item, the last item or the mean, depending on
        // Kind.
        return SideOf(x, reference(x)) * SideOf(y, reference(y));
    }
    case 13: {
        if (n < 2) return EmptyValue;
        const double sx = TrendSlope(x), sy = TrendSlope(y);
        // TrendSlope returns exactly 0 for a flat series, which has no direction to compare, so
        // the result is EmptyValue.
        if (IsEmptyValue(sx) || IsEmptyValue(sy) || sx == 0 || sy == 0) return EmptyValue;
        return Sign(sx) * Sign(sy);
    }
    default:
        return EmptyValue;
    }
}

// Gives the percentage of steps in which X and Y move the same way. Steps where either stands
// still count on neither side, so 3 agreeing, 1 opposing and 2 flat steps give 75.
double SeriesDirectionAgreement(const double* X, const double* Y, int N)
{
    int agree = 0, disagree = 0;
    for (int i = 0; i + 1 < N; ++i) {
        // Both steps that touch an empty value are skipped, so no step bridges a gap.
        if (IsEmptyValue(X[i]) || IsEmptyValue(Y[i]) || IsEmptyValue(X[i + 1]) || IsEmptyValue(Y[i + 1]))
            continue;
        const double d = (X[i + 1] - X[i]) * (Y[i + 1] - Y[i]);
        if (d > 0)
            ++agree;
        else if (d < 0)
            ++disagree;
    }
    if (agree + disagree == 0) return EmptyValue;
    return agree * 100.0 / (agree + disagree);
}

double TOrvuDoubleAndDoubleList::DirectionAgreement() const
{
    // Empty pairs are copied as well: dropping them would make pairs adjacent that are not
    // neighbours in the list.
    std::vector<double> x, y;
    x.reserve(static_cast<std::size_t>(Count()));
    y.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) {
        x.push_back(GetItem(i).X);
        y.push_back(GetItem(i).Y);
    }
    return SeriesDirectionAgreement(x.data(), y.data(), Count());
}

// The first segment i (pairs i and i+1) with (X_i - X)(X_(i+1) - X) <= 0; long increasing lists are
// searched from near the estimated position first. -1 when none.
int TOrvuDoubleAndDoubleList::FindSegment(double X, bool XIncreasing) const
{
    const int n = Count();
    if (n < 2) return -1;
    if (XIncreasing) {
        // The first i with X[i+1] >= X: every earlier segment ends below X. Only the first segment
        // can then begin above X.
        int lo = 0, hi = n - 1; // the answer lies in lo..hi - 1, or is none (hi)
        // For X values 10, 20, 30, 40 and a target of 25, mid 1 sees 30 and sets hi to 1, then mid
        // 0 sees 20 and sets lo to 1, so segment 20..30 is found. mid + 1 stays within the list
        // because mid is below hi.
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (GetItem(mid + 1).X >= X)
                hi = mid;
            else
                lo = mid + 1;
        }
        if (lo == n - 1) return -1;
        // Refuses a target that lies before the first pair. XIncreasing is the caller's promise
        // that X never falls; the search does not check it.
        return GetItem(lo).X <= X ? lo : -1;
    }
    // Without an order every segment is tried. The product is zero or negative when X lies between
    // the two ends or on one of them, whichever way the segment runs.
    for (int i = 0; i + 1 < n; ++i)
        if ((GetItem(i).X - X) * (GetItem(i + 1).X - X) <= 0) return i;
    return -1;
}

bool TOrvuDoubleAndDoubleList::XNonDecreasing() const
{
    // The negated comparison makes a NaN fail the test. Lists of fewer than two pairs pass.
    for (int i = 0; i + 1 < Count(); ++i)
        if (!(GetItem(i).X <= GetItem(i + 1).X)) return false;
    return true;
}

double TOrvuDoubleAndDoubleList::InterpolateY(double X, bool XIncreasing) const
{
    const int i = FindSegment(X, XIncreasing);
    if (i < 0) return EmptyValue;
    const auto& a = GetItem(i);
    const auto& b = GetItem(i + 1);
    // A vertical segment would divide by zero, so its first Y is used. Otherwise (10, 1) and (20,
    // 3) give 2 at X 15.
    if (a.X == b.X) return a.Y;
    return a.Y + (X - a.X) * (b.Y - a.Y) / (b.X - a.X);
}

double TOrvuDoubleAndDoubleList::SegmentDeltaY(double X, bool XIncreasing) const
{
    const int i = FindSegment(X, XIncreasing);
    if (i < 0) return EmptyValue;
    // The change over the whole segment, however far into it X lies.
    return GetItem(i + 1).Y - GetItem(i).Y;
}

// Fits Y = A * X^2 + B * X + C by least squares over the defined pairs. A, B and C are written
// only on success, so a false result leaves the caller's values alone.
bool TOrvuDoubleAndDoubleList::FitParabola(double& A, double& B, double& C) const
{
    // Fewer than three different X make the normal equations singular; their rounded sums can still
    // leave pivots above the solver's limit, so the case is refused before solving.
    std::vector<double> xs;
    for (int i = 0; i < Count(); ++i)
        if (Defined(GetItem(i))) xs.push_back(GetItem(i).X);
    if (DistinctUpTo(std::move(xs), 3) < 3) return false;

    double n = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, sy = 0, sxy = 0, sx2y = 0;
    for (int i = 0; i < Count(); ++i) {
        const auto& p = GetItem(i);
        if (!Defined(p)) continue;
        const double x = p.X, x2 = x * x;
        n += 1;
        s1 += x;
        s2 += x2;
        s3 += x2 * x;
        s4 += x2 * x2;
        sy += p.Y;
        sxy += x * p.Y;
        sx2y += x2 * p.Y;
    }
    auto m = std::make_unique<LinearSystemMatrix>();
    LinearSystemVector rhs, out;
    // The normal equations with the unknowns in the order A, B, C, the last column being the
    // right-hand side. The solver's matrix and vectors are indexed from 1, hence the shifts by one
    // below.
    const double rows[3][4] = {{s4, s3, s2, sx2y}, {s3, s2, s1, sxy}, {s2, s1, n, sy}};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k)
            (*m)(r + 1, k + 1) = rows[r][k];
        rhs(r + 1) = rows[r][3];
    }
    std::uint8_t error = 0;
    SolveLinearSystem(3, *m, rhs, error, out);
    if (error != LinearSystemOk) return false;
    // All three results are checked before the first is stored, so the outputs are never partly
    // updated.
    if (!std::isfinite(out(1)) || !std::isfinite(out(2)) || !std::isfinite(out(3))) return false;
    A = out(1);
    B = out(2);
    C = out(3);
    return true;
}

bool TOrvuDoubleAndDoubleList::FitLine(double& Slope, double& Intercept) const
{
    TLineFitSums fit;
    for (int i = 0; i < Count(); ++i) {
        const auto& p = GetItem(i);
        // Only Y decides whether a pair takes part; X is passed on as stored.
        if (!IsEmptyValue(p.Y)) fit.Add(p.X, p.Y);
    }
    return fit.Solve(Slope, Intercept);
}

// Takes every stored number, empty markers included; MinMaxDefined leaves incomplete pairs out. An
// empty list leaves the minima at 1e26 above the maxima at -1e26.
void TOrvuDoubleAndDoubleList::MinMax(double& MinX, double& MaxX, double& MinY, double& MaxY) const
{
    MinX = MinY = 1e26;
    MaxX = MaxY = -1e26;
    for (int i = 0; i < Count(); ++i) {
        const auto& p = GetItem(i);
        MinX = std::min(MinX, p.X);
        MaxX = std::max(MaxX, p.X);
        MinY = std::min(MinY, p.Y);
        MaxY = std::max(MaxY, p.Y);
    }
}

void TOrvuDoubleAndDoubleList::MinMaxDefined(double& MinX, double& MaxX, double& MinY, double& MaxY) const
{
    MinX = MinY = 1e26;
    MaxX = MaxY = -1e26;
    for (int i = 0; i < Count(); ++i) {
        const auto& p = GetItem(i);
        if (!Defined(p)) continue;
        MinX = std::min(MinX, p.X);
        MaxX = std::max(MaxX, p.X);
        MinY = std::min(MinY, p.Y);
        MaxY = std::max(MaxY, p.Y);
    }
}

void TOrvuDoubleAndDoubleList::OverallRange(double& Min, double& Max) const
{
    double minX, maxX, minY, maxY;
    MinMax(minX, maxX, minY, maxY);
    Min = std::min(minX, minY);
    Max = std::max(maxX, maxY);
}

// Returns one value per pair of the list: the mean correlation of all windows that cover it. Each
// window size slides its centre from From to To by the step, and its correlation is credited to
// each position it spans, even one whose pair is undefined.
std::vector<double> TOrvuDoubleAndDoubleList::RollingCorrelationValues(int From, int To, int Step,
                                                                       const std::bitset<256>& Divisors,
                                                                       int Base) const
{
    const int n = Count();
    std::vector<double> sum(static_cast<std::size_t>(n), 0.0);
    std::vector<int> count(static_cast<std::size_t>(n), 0);
    // Windows reach only pairs of the list. A step of 0 gives no centres; a negative step tests
    // divisibility like its absolute value.
    From = std::max(From, 0);
    To = std::min(To, n - 1);
    // Widened before the sign changes, because the smallest int has no positive counterpart in 32
    // bits.
    const long long step = Step < 0 ? -static_cast<long long>(Step) : Step;
    if (step > 0 && From <= To) {
        std::vector<double> x, y;
        for (int d = 0; d <= 200; ++d) {
            // d 0 stands for Base itself, the others for Base / d when chosen. With Base 60,
            // divisor 3 gives a half-width of 20, while 12 gives 5 and is skipped below.
            const int w = d == 0 ? Base : (Divisors.test(static_cast<std::size_t>(d)) ? Base / d : 0);
            if (w <= 5) continue;
            // The counter is 64 bits wide so that adding a large step near the int limit cannot
            // overflow.
            for (long long cc = From; cc <= To; cc += step) {
                const int c = static_cast<int>(cc);
                // Windows are cut at From and To, so those near the ends hold fewer pairs instead
                // of reaching outside the range.
                const int lo = static_cast<int>(std::max<long long>(From, static_cast<long long>(c) - w));
                const int hi = static_cast<int>(std::min<long long>(To, static_cast<long long>(c) + w));
                x.clear();
                y.clear();
                for (int k = lo; k <= hi; ++k) {
                    const auto& p = GetItem(k);
                    if (Defined(p)) {
                        x.push_back(p.X);
                        y.push_back(p.Y);
                    }
                }
                const double r = PearsonCorrelation(x, y);
                // Windows with no result or a correlation of exactly 0 are not counted, so they do
                // not pull the mean towards 0.
                if (r == 0 || IsEmptyValue(r)) continue;
                for (int k = lo; k <= hi; ++k) {
                    sum[static_cast<std::size_t>(k)] += r;
                    ++count[static_cast<std::size_t>(k)];
                }
            }
        }
    }
    std::vector<double> out(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = count[k] ? sum[k] / count[k] : EmptyValue;
    return out;
}

void TOrvuDoubleAndDoubleList::RollingCorrelation(int From, int To, TOrvuDoubleList& Output, int Step,
                                                  const std::bitset<256>& Divisors, int Base) const
{
    // The values are complete before Output is cleared. Output then has one item per pair, with
    // EmptyValue where no window counted.
    const std::vector<double> values = RollingCorrelationValues(From, To, Step, Divisors, Base);
    Output.Clear();
    for (double v : values)
        Output.Add(v);
}

void TOrvuDoubleAndDoubleList::RollingCorrelation(int From, int To, TOrvuSingleList& Output, int Step,
                                                  const std::bitset<256>& Divisors, int Base) const
{
    const std::vector<double> values = RollingCorrelationValues(From, To, Step, Divisors, Base);
    Output.Clear();
    for (double v : values)
        Output.Add(v);
}

// Treats each pair as an interval from X to Y and shares about N points among them by how many
// logarithmically spaced probes fall into each. The shares are rounded separately, so the total
// can differ from N.
void TOrvuDoubleAndDoubleList::SpreadLogPoints(TOrvuDoubleList& Output, int N) const
{
    Output.Clear();
    double lo, hi;
    OverallRange(lo, hi);
    // Logarithmic spacing needs positive bounds. The test also refuses an empty list, whose range
    // comes back reversed, and leaves Output empty.
    if (!(0 < lo && lo < hi)) return;
    constexpr int probes = 100000;
    std::vector<long long> hits(items_.size(), 0);
    long long total = 0;
    const double ratio = hi / lo;
    for (int k = 0; k < probes; ++k) {
        // The exponent runs from 0 to 1 inclusive, so the probes cover the range from lo to hi in
        // equal ratios.
        const double v = lo * std::pow(ratio, k / static_cast<double>(probes - 1));
        const int i = FindInterval(v);
        if (i >= 0) {
            ++hits[static_cast<std::size_t>(i)];
            ++total;
        }
    }
    if (total == 0) return;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const long long m = Round(static_cast<double>(hits[i]) * N / static_cast<double>(total));
        const double x = items_[i]->X, y = items_[i]->Y;
        // A single point goes in the middle, since the formula below would divide by m - 1 = 0.
        // With m 3, an interval from 10 to 1000 gets 10, 100 and 1000, both ends included.
        if (m == 1) {
            Output.Add((x + y) / 2);
        } else if (m >= 2) {
            for (long long j = 0; j < m; ++j)
                Output.Add(x * std::pow(y / x, static_cast<double>(j) / static_cast<double>(m - 1)));
        }
    }
}

namespace {

void WidenByList(const TOrvuDoubleList& list, int From, int To, double& Min, double& Max)
{
    const int n = list.Count();
    if (n == 0) return;
    // A To of -1 selects the whole list, whatever From is. It must be handled before the clamping,
    // which would turn it into 0.
    if (To == -1) {
        From = 0;
        To = n - 1;
    }
    // A range outside the list shrinks to its nearest item: 50 to 60 in a list of 10 reads only
    // item 9.
    From = std::clamp(From, 0, n - 1);
    To = std::clamp(To, 0, n - 1);
    double mn = 1e300, mx = -1e300;
    const auto& items = list.Items();
    for (int i = From; i <= To; ++i) {
        const double v = items[static_cast<std::size_t>(i)];
        if (IsEmptyValue(v)) continue;
        mn = std::min(mn, v);
        mx = std::max(mx, v);
    }
    // A list that is flat or has only empty values in the range does not widen the result, so a
    // constant series has no influence on it.
    if (mx > mn) {
        Min = std::min(Min, mn);
        Max = std::max(Max, mx);
    }
}

} // namespace

void GetDoubleListsRange(const std::vector<const TOrvuDoubleList*>& Lists, int From, int To, double& Min,
                         double& Max)
{
    // When no list contributes, these starting values remain, so Min above Max tells the caller
    // that no range was found. Null entries are skipped.
    Min = 1e23;
    Max = -1e23;
    for (const TOrvuDoubleList* list : Lists)
        if (list) WidenByList(*list, From, To, Min, Max);
}

void GetDoubleListsRangeOfArray(std::span<const TOrvuDoubleList> Lists, int From, int To, double& Min,
                                double& Max)
{
    // The same starting values as for the pointer version, so both report a missing range alike.
    Min = 1e23;
    Max = -1e23;
    for (const TOrvuDoubleList& list : Lists)
        WidenByList(list, From, To, Min, Max);
}

} // namespace qv
