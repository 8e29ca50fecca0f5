// Statistics, smoothing, angle series, sign-flip filter and zigzag turns of TOrvuDoubleList.
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/linear_solver.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/lists/stable_sort.hpp"
#include "core/statistics/trimmed_range.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

namespace qv {

namespace {

// Emptiness is an exact comparison, so a computed result that happens to equal this value also
// counts as empty.
constexpr double kEmpty = EmptyValue;

bool IsEmpty(double v)
{
    return v == kEmpty;
}

std::vector<double> NonEmpty(const std::vector<double>& items)
{
    // Order is kept but gaps close up, so positions in the result no longer match list indexes.
    std::vector<double> out;
    out.reserve(items.size());
    for (double v : items)
        if (!IsEmpty(v)) out.push_back(v);
    return out;
}

// Replaces every non-empty item by the running sum of the non-empty items so far.
void RunningSums(std::vector<double>& items)
{
    double s = 0;
    for (double& v : items)
        if (!IsEmpty(v)) {
            s += v;
            v = s;
        }
}

} // namespace

// ------------------------------------------------------------------------------------------ extremes

void TOrvuDoubleList::MinMax(double& Min, double& Max) const
{
    MinMaxExcluding(Min, Max, kEmpty);
}

// Only Skip is left out: with a Skip other than the empty value, empty items take part as ordinary
// numbers. NaN fails both comparisons and never becomes an extreme. When nothing qualifies, Min
// stays above Max, which callers can test.
void TOrvuDoubleList::MinMaxExcluding(double& Min, double& Max, double Skip) const
{
    Min = 1e300;
    Max = -1e300;
    for (double v : items_) {
        if (v == Skip) continue;
        if (v < Min) Min = v;
        if (v > Max) Max = v;
    }
}

void TOrvuDoubleList::MinMaxInRange(double& Min, double& Max, double Skip, int From, int To) const
{
    Min = 1e300;
    Max = -1e300;
    if (items_.empty() || From > To) return;
    // Clamping both ends pulls a range that lies outside the list onto its nearest item: 10..12 in
    // a list of five reads item 4. MeanInRange differs, as such a range is empty there and gives
    // the empty value.
    From = std::clamp(From, 0, Count() - 1);
    To = std::clamp(To, 0, Count() - 1);
    for (int i = From; i <= To; ++i) {
        const double v = items_[i];
        if (v == Skip) continue;
        if (v < Min) Min = v;
        if (v > Max) Max = v;
    }
}

void TOrvuDoubleList::MinMaxTrimmed(std::uint8_t Percent, int MaxRemoved, double& Min, double& Max) const
{
    if (Percent == 100) {
        MinMax(Min, Max);
        return;
    }
    std::vector<double> sample;
    sample.reserve(items_.size());
    for (double v : items_)
        if (!IsEmpty(v) && !std::isnan(v)) sample.push_back(v);
    // The target is a share of Count, which includes empty items although the sample does not:
    // Percent 90 of 50 items gives a target of 5.
    const std::int64_t target = Round((100.0 - Percent) * Count() / 100.0);
    TrimmedExtremes(sample, target, MaxRemoved, Min, Max);
}

// --------------------------------------------------------------------------------- counts and means

double TOrvuDoubleList::PositivePercent(int& Positives, int& Negatives) const
{
    Positives = 0;
    Negatives = 0;
    for (double v : items_) {
        if (IsEmpty(v)) continue;
        if (v > 0) ++Positives;
        if (v < 0) ++Negatives;
    }
    // Zeros belong to neither count, so 3 positives, 1 negative and 6 zeros give 75. A list of
    // zeros has no result rather than 0 percent.
    if (Positives + Negatives == 0) return kEmpty;
    return 100.0 * Positives / (Positives + Negatives);
}

int TOrvuDoubleList::CountNonZeroRuns() const
{
    int runs = 0;
    bool inRun = false;
    for (double v : items_) {
        // A zero or an empty item ends a run, but a change of sign does not: 1, 2, 0, 3, -1 holds
        // two runs.
        const bool member = v != 0 && !IsEmpty(v);
        if (member && !inRun) ++runs;
        inRun = member;
    }
    return runs;
}

double TOrvuDoubleList::Mean() const
{
    double s = 0;
    int n = 0;
    for (double v : items_)
        if (!IsEmpty(v)) {
            s += v;
            ++n;
        }
    return n == 0 ? kEmpty : s / n;
}

double TOrvuDoubleList::MeanAbs() const
{
    double s = 0;
    int n = 0;
    for (double v : items_)
        if (!IsEmpty(v)) {
            s += std::fabs(v);
            ++n;
        }
    return n == 0 ? kEmpty : s / n;
}

double TOrvuDoubleList::MeanInRange(int From, int To) const
{
    if (To < From || To == 0 || items_.empty()) return kEmpty;
    From = std::max(From, 0);
    To = std::min(To, Count() - 1);
    double s = 0;
    int n = 0;
    for (int i = From; i <= To; ++i)
        if (!IsEmpty(items_[i])) {
            s += items_[i];
            ++n;
        }
    return n == 0 ? kEmpty : s / n;
}

double TOrvuDoubleList::TrimmedMeanAbs(std::uint8_t Percent) const
{
    std::vector<double> a;
    a.reserve(items_.size());
    for (double v : items_)
        if (!IsEmpty(v)) a.push_back(std::fabs(v));
    if (a.empty()) return kEmpty;
    StableSortDoubles(a, true);
    const auto n = static_cast<std::int64_t>(a.size());
    // The sort puts the largest magnitudes last, and only items 0..k are averaged. With 11 items
    // and Percent 10, k is 9 and the single largest is dropped. The clamp keeps at least one item,
    // so the divisor below is never 0.
    const std::int64_t k = std::clamp<std::int64_t>(Trunc((n - 1) * (100.0 - Percent) / 100.0), 0, n - 1);
    double s = 0;
    for (std::int64_t i = 0; i <= k; ++i)
        s += a[i];
    return s / static_cast<double>(k + 1);
}

double TOrvuDoubleList::StdDev(std::uint8_t Kind) const
{
    const double m = Mean();
    // No data gives 0 here, not the empty value that Mean returns, so callers cannot tell it apart
    // from a list without spread.
    if (IsEmpty(m)) return 0;
    double s = 0;
    int n = 0;
    bool allEqual = true;
    double first = 0;
    for (double v : items_)
        if (!IsEmpty(v)) {
            if (n == 0)
                first = v;
            else if (v != first)
                allEqual = false;
            s += (v - m) * (v - m);
            ++n;
        }
    // Equal items have no spread; their rounded mean would leave a few units of the last place.
    if (n <= 1 || allEqual) return 0;
    return std::sqrt(s / (Kind == 0 ? n : n - 1));
}

double TOrvuDoubleList::AutoCovariance(int Lag, std::uint8_t Kind) const
{
    // Kind 0 averages the raw products; any other Kind first subtracts the mean of the whole list,
    // not of the paired items.
    const double m = Kind == 0 ? 0.0 : Mean();
    double s = 0;
    int n = 0;
    // Pairs (i, i + Lag) with both indices inside the list.
    const int first = std::max(0, -Lag);
    // Lags of opposite sign visit the same pairs: with five items, Lag 2 runs i over 0..2 and Lag
    // -2 runs it over 2..4. A lag as long as the list leaves the loop empty and the result 0.
    const long long last = static_cast<long long>(Count()) - 1 - std::max(0, Lag);
    for (long long i = first; i <= last; ++i) {
        const double a = items_[i], b = items_[i + Lag];
        if (IsEmpty(a) || IsEmpty(b)) continue;
        s += (a - m) * (b - m);
        ++n;
    }
    return n == 0 ? 0 : s / n;
}

void TOrvuDoubleList::SkewnessKurtosis(long double& Skewness, long double& Kurtosis, std::uint8_t Kind) const
{
    Skewness = 0;
    Kurtosis = 0;
    const std::vector<double> x = NonEmpty(items_);
    const auto n = static_cast<long long>(x.size());
    if (n <= 2) return;
    const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
    // Without spread the deviation is 0 and both ratios would divide by it, so both results stay
    // 0.
    if (!(*hi > *lo)) return;
    const double m = Mean();
    const long double s = StdDev(Kind);
    long double s3 = 0, s4 = 0;
    for (double v : x) {
        const long double d = static_cast<long double>(v) - m;
        s3 += d * d * d;
        s4 += d * d * d * d;
    }
    if (s == 0) return;
    Skewness = s3 / ((n - 1) * s * s * s);
    // Kind selects the deviation and also lowers this divisor: three items with Kind 1 divide by
    // 1, and with Kind 2 the kurtosis stays 0. Subtracting 3 puts the normal distribution at 0.
    if (n - 1 - Kind > 0) Kurtosis = s4 / ((n - 1 - Kind) * s * s * s * s) - 3;
}

// ------------------------------------------------------------------------- trend, range and entropy

bool TOrvuDoubleList::LinearTrend(double& Slope, double& Intercept) const
{
    // Least squares over (index, item) pairs. Empty items are skipped but keep their index, so a
    // gap still counts as distance. For 1, 3, 5 the sums are n = 3, si = 3, sii = 5, sx = 9 and
    // sxi = 13, hence d = 6, slope 2 and intercept 1.
    double n = 0, si = 0, sii = 0, sx = 0, sxi = 0;
    for (int i = 0; i < Count(); ++i) {
        const double x = items_[i];
        if (IsEmpty(x)) continue;
        n += 1;
        si += i;
        sii += static_cast<double>(i) * i;
        sx += x;
        sxi += x * i;
    }
    const double d = sii * n - si * si;
    // Slope and Intercept are left untouched on failure, so callers must check the result before
    // using them.
    if (n < 2 || d == 0) return false;
    Slope = (n * sxi - si * sx) / d;
    Intercept = (sii * sx - si * sxi) / d;
    // A flat series has slope 0 exactly (the sums above leave a rounding residue whose sign is noise).
    bool flat = true;
    double level = 0;
    bool seen = false;
    for (double x : items_) {
        if (IsEmpty(x)) continue;
        if (!seen) {
            level = x;
            seen = true;
        } else if (x != level) {
            flat = false;
            break;
        }
    }
    if (flat) {
        Slope = 0;
        Intercept = level;
    }
    return true;
}

double TOrvuDoubleList::RescaledRange() const
{
    const double s = StdDev(0);
    const double m = Mean();
    TOrvuDoubleList copy = *this;
    // The running sums of the deviations from the mean show how far the series drifts; their range
    // is then measured in standard deviations. For 1, 3 the deviations -1, 1 sum to -1, 0, the
    // range is 1, the deviation is 1 and the result is 1.
    for (double& v : copy.items_)
        if (!IsEmpty(v)) v -= m;
    RunningSums(copy.items_);
    double mn, mx;
    copy.MinMax(mn, mx);
    if (mx > mn && s != 0 && !IsEmpty(s)) return std::fabs(mx - mn) / s;
    return kEmpty;
}

double TOrvuDoubleList::CumulativeTrendRms() const
{
    if (items_.empty()) return kEmpty;
    TOrvuDoubleList copy = *this;
    // The sums replace items in place and empty items stay where they are, so index i means the
    // same in LinearTrend and in the residuals below.
    RunningSums(copy.items_);
    double slope = 0, intercept = 0;
    if (!copy.LinearTrend(slope, intercept)) return kEmpty;
    double s = 0;
    int n = 0;
    for (int i = 0; i < copy.Count(); ++i) {
        const double y = copy.items_[i];
        if (IsEmpty(y)) continue;
        const double r = y - (i * slope + intercept);
        s += r * r;
        ++n;
    }
    return n == 0 ? kEmpty : std::sqrt(s / n);
}

double TOrvuDoubleList::TotalVariation() const
{
    const std::vector<double> x = NonEmpty(items_);
    // No spread (fewer than two items or all equal): no result.
    if (x.size() < 2 || std::all_of(x.begin(), x.end(), [&](double v) { return v == x[0]; })) return kEmpty;
    double s = 0;
    // Empty items are already gone, so a step can span a gap: 1, 4, 2 gives 3 + 2 = 5, with or
    // without empty items in between.
    for (std::size_t i = 1; i < x.size(); ++i)
        s += std::fabs(x[i] - x[i - 1]);
    return s;
}

double TOrvuDoubleList::EntropyCore() const
{
    double mn = 1e26, mx = -1e26;
    for (double v : items_) {
        if (IsEmpty(v)) continue;
        if (v < mn) mn = v;
        if (v > mx) mx = v;
    }
    if (!(mx > mn)) return kEmpty;
    std::vector<double> p;
    p.reserve(items_.size());
    double s = 0;
    for (double v : items_)
        if (!IsEmpty(v)) {
            // Items are scaled to 0..1 by the range and then divided by their sum, which turns
            // them into shares that add up to 1. The result is the plain sum of q ln q, so it is
            // zero or negative: 1, 2, 2 scales to 0, 1, 1, has shares 0, 0.5, 0.5 and gives about
            // -0.693.
            p.push_back((v - mn) / (mx - mn));
            s += p.back();
        }
    if (s == 0) return kEmpty;
    double r = 0;
    for (double pi : p) {
        const double q = pi / s;
        // The lowest item has share 0, whose logarithm would be infinite; it adds nothing.
        if (q > 0) r += q * std::log(q);
    }
    return r;
}

double TOrvuDoubleList::Entropy(std::uint8_t Kind) const
{
    if (Kind == 0) return EntropyCore();
    if (Kind == 1) {
        TOrvuDoubleList a;
        for (double v : items_)
            if (!IsEmpty(v)) a.items_.push_back(std::fabs(v));
        return a.EntropyCore();
    }
    return kEmpty;
}

double TOrvuDoubleList::PredictNextLinear(int Order) const
{
    const int p = Order;
    if (p < 1 || p > LinearSystemMaxSize) return kEmpty; // the solver reports a size outside 1..400
    const int n = Count();
    // The last 2p items yield p equations, each saying that p neighbouring items predict the next
    // one. For 1, 2, 3, 4 with Order 2 these are (1, 2) -> 3 and (2, 3) -> 4, solved by -1 and 2,
    // so the prediction from 3, 4 is 5. Order is limited before this line, so 2 * p cannot
    // overflow.
    const int s = n - 2 * p;
    if (s < 0) return kEmpty;
    // The solver's 400 x 400 block is made once and reused: every call fills the p x p part it reads.
    static thread_local const std::unique_ptr<LinearSystemMatrix> a = std::make_unique<LinearSystemMatrix>();
    LinearSystemVector b, c;
    for (int r = 0; r < p; ++r) {
        for (int k = 0; k < p; ++k) {
            const double v = items_[s + r + k];
            if (IsEmpty(v)) return kEmpty;
            (*a)(r + 1, k + 1) = v;
        }
        b(r + 1) = items_[s + r + p];
        if (IsEmpty(b(r + 1))) return kEmpty;
    }
    std::uint8_t error = LinearSystemOk;
    SolveLinearSystem(p, *a, b, error, c);
    if (error != LinearSystemOk) return kEmpty;
    double result = 0;
    for (int k = 0; k < p; ++k)
        result += c(k + 1) * items_[n - p + k];
    return result;
}

// ----------------------------------------------------------------------------------------- angles

double TOrvuDoubleList::AngularTravel() const
{
    int first = -1;
    // The last item is left out of the search because a start there has no step after it; the
    // result is then 0.
    for (int i = 0; i + 1 < Count(); ++i)
        if (!IsEmpty(items_[i])) {
            first = i;
            break;
        }
    if (first < 0) return 0;
    double travel = 0, prev = items_[first];
    for (int i = first + 1; i < Count(); ++i) {
        const double x = items_[i];
        if (IsEmpty(x)) continue;
        travel += SignedAngleDifference(prev, x);
        prev = x;
    }
    return travel;
}

void TOrvuDoubleList::UnwrapAngles()
{
    int first = -1;
    for (int i = 0; i + 1 < Count(); ++i)
        if (!IsEmpty(items_[i])) {
            first = i;
            break;
        }
    if (first < 0) return;
    const double f = items_[first];
    double r = f, p = f;
    for (int i = first + 1; i < Count(); ++i) {
        const double x = items_[i];
        if (IsEmpty(x)) continue;
        // The step is taken between raw neighbours p and x, because items already passed hold
        // unwrapped values. Rounding builds up in r, which the next line removes by measuring r
        // against x itself.
        r += SignedAngleDifference(p, x);
        r += SignedAngleDifference(r, x); // keeps r congruent to x modulo 360
        p = x;
        items_[i] = r;
    }
    // The series is shifted to start at 0 only when its very first item is non-empty; after
    // leading empty items it keeps its original start. The offset comes from the copy f, since the
    // loop overwrites the first item at once.
    if (first == 0)
        for (double& v : items_)
            if (!IsEmpty(v)) v -= f;
}

// ------------------------------------------------------------------------------------ transforms

void TOrvuDoubleList::Smooth(int Period, int Kind)
{
    if (Period <= 0) return;
    const int n = Count();
    switch (Kind) {
    case 0: {
        // Later windows still need the raw values of items already overwritten, so the sums read a
        // copy. With Period 3 the first two items become empty, and one empty item empties each
        // window that contains it.
        const std::vector<double> x = items_;
        for (int i = 0; i < n; ++i) {
            const int start = i - Period + 1;
            double s = 0;
            bool ok = start >= 0;
            for (int j = std::max(start, 0); ok && j <= i; ++j) {
                if (IsEmpty(x[j])) ok = false;
                s += x[j];
            }
            items_[i] = ok ? s / Period : kEmpty;
        }
        break;
    }
    case 1: {
        const std::vector<double> x = items_;
        const double a = 2.0 / (Period + 1);
        for (int i = 1; i < n; ++i) {
            if (IsEmpty(x[i])) continue;
            // The copy tells where the gaps were, while the average continues from the smoothed
            // neighbour. After a gap it restarts at the raw item. With Period 3 the factor is 0.5,
            // and 10, 20, 40 becomes 10, 15, 27.5.
            items_[i] = IsEmpty(x[i - 1]) ? x[i] : items_[i - 1] + a * (x[i] - items_[i - 1]);
        }
        break;
    }
    case 2: {
        const std::vector<double> x = items_;
        for (int i = 0; i < n; ++i) {
            double sw = 0, s = 0;
            const int lo = std::max(0, i - Period),
                      hi = static_cast<int>(std::min<long long>(n - 1LL, 0LL + i + Period));
            for (int j = lo; j <= hi; ++j) {
                if (IsEmpty(x[j])) continue;
                // Weights fall off as 1, 1/2, 1/3 on both sides, and dividing by their sum makes
                // up for list ends and empty items. An empty item takes a value when a neighbour
                // in reach has one. For 0, 4, 0 with Period 1 the middle becomes 4 / 2 = 2.
                const double w = 1.0 / (std::abs(i - j) + 1);
                s += w * x[j];
                sw += w;
            }
            items_[i] = sw == 0 ? kEmpty : s / sw;
        }
        break;
    }
    case 3:
        // Period counts passes here, not width: each pass averages over three neighbours of the
        // previous pass, so a value spreads one place further every time. The first and last items
        // never change.
        for (int pass = 0; pass < Period; ++pass) {
            const std::vector<double> x = items_;
            for (int i = 1; i + 1 < n; ++i) {
                double s = 0;
                int c = 0;
                for (int j = i - 1; j <= i + 1; ++j)
                    if (!IsEmpty(x[j])) {
                        s += x[j];
                        ++c;
                    }
                items_[i] = c == 0 ? kEmpty : s / c;
            }
        }
        break;
    default:
        break;
    }
}

// The history of the Window newest raw values is kept with a running count of its negative values,
// which is what counting them afresh for every item gives.
void TOrvuDoubleList::SignFlipFilter(int Window, int Limit)
{
    // Until the window has filled once, items pass through with their own sign.
    double sign = 1;
    std::deque<double> history; // newest first
    int negatives = 0;
    for (double& item : items_) {
        const double raw = item;
        history.push_front(raw);
        if (raw < 0) ++negatives;
        if (static_cast<long long>(history.size()) > Window) {
            if (history.back() < 0) --negatives;
            history.pop_back();
        }
        if (!IsEmpty(raw)) item = raw * sign; // an empty item stays empty
        // The sign is updated after the item was written, so it acts from the next item on and no
        // item influences its own sign. With Window 2 and Limit 2, -1, -2, -3 becomes -1, -2, 3.
        // Empty items take a place in the window but do not count as negative.
        if (static_cast<long long>(history.size()) == Window) sign = negatives >= Limit ? -1 : 1;
    }
}

void TOrvuDoubleList::BestSignFlip(int MaxWindow, int& BestWindow, int& BestLimit) const
{
    if (MaxWindow < 1) return;
    // Starting below 0 makes the first pair, 1 and 1, set both outputs even when no item turns
    // positive. Later pairs must be strictly better, so ties go to the smaller window, then the
    // smaller limit.
    int best = -1;
    for (int n = 1; n <= MaxWindow; ++n)
        for (int k = 1; k <= n; ++k) {
            // Each pair filters a fresh copy of the whole list, so the work grows with the square
            // of MaxWindow: 3 already means 6 copies.
            TOrvuDoubleList copy = *this;
            copy.SignFlipFilter(n, k);
            int pos = 0, neg = 0;
            copy.PositivePercent(pos, neg);
            if (pos > best) {
                best = pos;
                BestWindow = n;
                BestLimit = k;
            }
        }
}

// ------------------------------------------------------------------------------------ zigzag turns
//
// A candidate high at k with value w is confirmed when, scanning forward over the non-empty items,
// one at most w - Threshold comes before any above w. With g the first later item above w, that is:
// the smallest item strictly between k and g is at most w - Threshold (or g itself is, for a
// negative threshold). Both g and that smallest item come for every item from one right-to-left
// sweep with a stack, so the whole search is linear instead of one forward scan per candidate.
// Lows are the mirror image.

void TOrvuDoubleList::ZigzagTurns(int From, int To, TOrvuIntegerList& Marks, double Threshold) const
{
    const int count = Count();
    Marks.Clear();
    for (int i = 0; i < count; ++i)
        Marks.Add(0);
    From = std::max(From, 0);
    To = std::min(To, count - 1);
    if (count == 0 || From > To) return;

    // Maps a list index to its place among the non-empty items, with -1 for an empty one. The
    // sweeps work on the compact list, the turn search on list indexes.
    std::vector<int> pos(count, -1);
    std::vector<double> v;
    v.reserve(count);
    for (int i = 0; i < count; ++i)
        if (!IsEmpty(items_[i])) {
            pos[i] = static_cast<int>(v.size());
            v.push_back(items_[i]);
        }
    const int m = static_cast<int>(v.size());
    constexpr double inf = std::numeric_limits<double>::infinity();

    // Both tables cover the whole list, not just From..To, so a turn inside the range can be
    // confirmed by items after To.
    std::vector<char> highOk(m), lowOk(m);
    {
        // Highs: next strictly greater item, and the minimum of the items before it.
        std::vector<int> stack;
        std::vector<double> segMin(m); // min over [q, next greater of q)
        for (int q = m - 1; q >= 0; --q) {
            double inner = inf;
            // Equal items are popped too, because only a strictly higher one ends the scan. Each
            // popped entry passes on the minimum of its stretch. For 5, 3, 6 with Threshold 2, the
            // 5 pops the 3, inner becomes 3, the bound is 3 and the high is confirmed.
            while (!stack.empty() && v[stack.back()] <= v[q]) {
                inner = std::min(inner, segMin[stack.back()]);
                stack.pop_back();
            }
            const double bound = v[q] - Threshold;
            highOk[q] = inner <= bound || (!stack.empty() && v[stack.back()] <= bound);
            segMin[q] = std::min(v[q], inner);
            stack.push_back(q);
        }
    }
    {
        std::vector<int> stack;
        std::vector<double> segMax(m);
        for (int q = m - 1; q >= 0; --q) {
            double inner = -inf;
            while (!stack.empty() && v[stack.back()] >= v[q]) {
                inner = std::max(inner, segMax[stack.back()]);
                stack.pop_back();
            }
            const double bound = v[q] + Threshold;
            lowOk[q] = inner >= bound || (!stack.empty() && v[stack.back()] >= bound);
            segMax[q] = std::max(v[q], inner);
            stack.push_back(q);
        }
    }

    // The first turn is a low: nothing below it since From, and confirmed.
    int j = -1;
    double lowest = inf;
    for (int i = From; i <= To; ++i) {
        if (pos[i] < 0) continue;
        const double x = items_[i];
        if (x <= lowest && lowOk[pos[i]]) {
            j = i;
            break;
        }
        // Rejected items still lower the mark, so the first turn cannot lie above an earlier item
        // in the range.
        lowest = std::min(lowest, x);
    }
    if (j < 0) return;
    Marks.SetItem(j, -1);
    bool seekHigh = true;
    double extreme = items_[j]; // the highest (seeking a high) or lowest item since the last turn
    for (int k = j + 1; k <= To; ++k) {
        if (pos[k] < 0) continue;
        const double x = items_[k];
        if (seekHigh) {
            // Turns alternate, and a candidate must reach the extreme since the last turn as well
            // as be confirmed. For 5, 3, 6, 2, 7 with Threshold 2 the marks are 0, -1, 1, -1, 0:
            // the closing 7 has no later drop to confirm it.
            if (x >= extreme && highOk[pos[k]]) {
                Marks.SetItem(k, 1);
                seekHigh = false;
                extreme = x;
            } else
                extreme = std::max(extreme, x);
        } else {
            if (x <= extreme && lowOk[pos[k]]) {
                Marks.SetItem(k, -1);
                seekHigh = true;
                extreme = x;
            } else
                extreme = std::min(extreme, x);
        }
    }
}

} // namespace qv
