/*
 * Measures how the range of a series grows with segment length, and how strongly the series swings
 * at each period. CalcHurst first packs the non-empty values, then averages a statistic per length
 * in parallel, and only afterwards builds the point lists serially, in ascending length. The
 * longest accepted length becomes the upper period limit, which CalcIndexPeriodogram reads from
 * the same HurstResult, so it has to run last. SplitHurstAtPixel later works on the stored points
 * alone and refits them on both sides of a pixel.
 */
#include "models/marketstat/chaos/hurst.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr int kPeriods = 400;
constexpr int kLowestLength = 10;

// The statistic of one segment's values (all non-empty).
double StatisticOf(const TOrvuDoubleList& Values, HurstAlgorithm Algorithm)
{
    // Five values or fewer give no statistic; both the length means and the single-segment query
    // go through this limit, so they agree.
    if (Values.Count() <= 5) return EmptyValue;
    return Algorithm == HurstAlgorithm::Fluctuation ? Values.CumulativeTrendRms() : Values.RescaledRange();
}

// The index's non-empty values in bar order, and for every bar 1 .. BarCount + 1 the position of
// the first of them at or after it: a segment is then a run of the values.
struct CompactIndex
{
    // With the values 5, empty, 7, empty on bars 1..4, Values is {5, 7} and FirstAt[1..5] is 0, 1,
    // 1, 2, 2; FirstAt[0] is unused.
    std::vector<double> Values;
    std::vector<int> FirstAt;

    CompactIndex(const TTempArray& Index, int BarCount)
    {
        FirstAt.assign(static_cast<std::size_t>(BarCount) + 2, 0);
        for (int i = 1; i <= BarCount; ++i) {
            FirstAt[static_cast<std::size_t>(i)] = static_cast<int>(Values.size());
            // A series shorter than BarCount counts as empty beyond its end.
            const double v = i < static_cast<int>(Index.Values.size()) ? Index[i] : EmptyValue;
            if (!IsEmptyValue(v)) Values.push_back(v);
        }
        FirstAt[static_cast<std::size_t>(BarCount) + 1] = static_cast<int>(Values.size());
    }
};

struct LengthMean
{
    // Segments that yielded a statistic; Mean is taken over these alone.
    int Kept = 0;
    double Mean = EmptyValue;
};

// Averages the statistic over segments that start every step bars but hold n values, so gaps
// stretch a segment over more bars. With 26 gapless bars, n = 10 and divisor 1, the starts 1, 11
// and 21 give 10, 10 and 6 values, all long enough; with 25 bars the last has 5 and drops out.
LengthMean MeanOfLength(const CompactIndex& Index, int BarCount, int n, int Divisor, HurstAlgorithm Algorithm)
{
    // The integer division truncates: n = 10 with divisor 4 steps by 2 bars. The minimum of 1
    // keeps the loop advancing when n is below the divisor.
    const int step = std::max(1, n / Divisor);
    const int total = static_cast<int>(Index.Values.size());
    TOrvuDoubleList kept, segment;
    for (int i = 1; i <= BarCount; i += step) {
        // A segment starting near the end is cut short there and still counts if enough values
        // remain.
        const int from = Index.FirstAt[static_cast<std::size_t>(i)], to = std::min(total, from + n);
        segment.Clear();
        for (int j = from; j < to; ++j)
            segment.Add(Index.Values[static_cast<std::size_t>(j)]);
        const double v = StatisticOf(segment, Algorithm);
        if (!IsEmptyValue(v)) kept.Add(v);
    }
    return {kept.Count(), kept.Mean()};
}

// Days per bar: the mean bar length of the history; 0 when it has none.
double DaysPerBar(const std::vector<double>& Times, int BarCount)
{
    // Times is indexed from 1 up to and including BarCount, hence the size test.
    if (BarCount < 2 || static_cast<int>(Times.size()) <= BarCount) return 0;
    const double span = Times[static_cast<std::size_t>(BarCount)] - Times[1];
    const double d = span / (BarCount * OneDayT);
    // Unordered or non-finite times also give 0, which CalcHurst takes as having no day scale.
    return std::isfinite(d) && d > 0 ? d : 0;
}

// Fits the R/S points on one side of Xb (Below: X < Xb, else X > Xb); with at least 5 of them the
// text and the line over every point's X.
void SplitFit(const TOrvuDoubleAndDoubleList& Points, double Xb, bool Below, const char* Caption,
              std::string& Text, TOrvuDoubleAndDoubleList& Line)
{
    TOrvuDoubleAndDoubleList side;
    for (int i = 0; i < Points.Count(); ++i) {
        const TDoubleAndDouble& p = Points.GetItem(i);
        // Both comparisons are strict, so a point exactly at Xb belongs to neither side.
        if (Below ? p.X < Xb : p.X > Xb) side.Add(p.X, p.Y, 0);
    }
    double slope = 0, intercept = 0;
    // On this return Text and Line stay as the caller left them, which is empty.
    if (side.Count() < 5 || !side.FitLine(slope, intercept)) return;
    Text = std::string(Caption) + FloatToFixedText(5, 3, slope);
    // The captions take 11 characters, leaving 9 for the number.
    if (Text.size() > 20) Text.resize(20);
    for (int i = 0; i < Points.Count(); ++i)
        Line.Add(Points.GetItem(i).X, slope * Points.GetItem(i).X + intercept, 0);
}

} // namespace

int OverlapDivisor(int Overlap)
{
    static constexpr int kDivisors[] = {1, 2, 3, 4, 10};
    return Overlap >= 0 && Overlap < 5 ? kDivisors[Overlap] : 1;
}

int NextHurstLength(int n)
{
    // Starting at 10 the ladder runs 11, 12, 13, 14, 15, 16 (from 16.5), 18, 20, 22. From 10
    // upwards the result exceeds its argument, which HurstLengths needs to end its loop; 4 would
    // stay 4.
    return static_cast<int>(Round(11.0 * n / 10.0));
}

std::vector<int> HurstLengths(int BarCount)
{
    std::vector<int> lengths;
    int n = kLowestLength;
    // The first length goes in untested. For 25 bars, 11 passes (231 <= 250) and 12 fails (252),
    // giving {10, 11}. The products are 64-bit so that long histories don't overflow.
    do {
        lengths.push_back(n);
        n = NextHurstLength(n);
    } while (21LL * n <= 10LL * BarCount);
    return lengths;
}

double ExpectedRescaledRange(int n)
{
    double s = 0;
    for (int i = 1; i <= n - 1; ++i)
        s += std::sqrt(static_cast<double>(n - i) / i);
    const double e = s / std::sqrt(n * std::numbers::pi / 2);
    // The short-segment factor is 0.95 at n = 10 and 0.975 at n = 20; from 21 on it is dropped.
    return n <= 20 ? (n - 0.5) / n * e : e;
}

double LogScalePeriod(int Lo, int Hi, int Position, double Pmax, double Pmin)
{
    // A zero Pmax would put the logarithm of zero into the formula.
    if (Pmax == 0) return Pmin;
    const double t = Hi == Lo ? 0.0 : static_cast<double>(Position - Lo) / (Hi - Lo);
    // Equal steps in Position multiply the period by equal factors: halfway between 10 and 1000
    // lies 100. Positions outside Lo..Hi extrapolate.
    return std::exp(t * std::log(Pmax / Pmin)) * Pmin;
}

double CalcSegmentStatistic(const TTempArray& Index, int BarCount, int First, int n, HurstAlgorithm Algorithm)
{
    TOrvuDoubleList values;
    const int last = std::min(BarCount, static_cast<int>(Index.Values.size()) - 1);
    // Gaps are skipped without using up the count, as in MeanOfLength.
    for (int i = std::max(First, 1); i <= last && values.Count() < n; ++i)
        if (!IsEmptyValue(Index[i])) values.Add(Index[i]);
    return StatisticOf(values, Algorithm);
}

void CalcHurst(const TTempArray& Index, const std::vector<double>& Times, int BarCount,
               const HurstSettings& Settings, HurstResult& Result,
               const std::function<void(int Percent)>& Progress)
{
    // Everything is reset except PmaxBars and PmaxDays, so early returns leave empty lists rather
    // than results of the previous run.
    HurstResult& r = Result;
    r.RsPoints.Clear();
    r.VPoints.Clear();
    r.NullPoints.Clear();
    r.LowerLine.Clear();
    r.UpperLine.Clear();
    r.Lengths.clear();
    r.HAll = EmptyValue;
    r.ChosenPeriodDays = r.ChosenPeriodBars = EmptyValue;
    r.BreakPixel = -10000;
    r.LowerText.clear();
    r.UpperText.clear();
    r.Periodogram.Clear();
    r.Distribution.Clear();
    // Bars are numbered from 1, so the last usable bar is the size less one; an empty series gives
    // 0.
    BarCount = std::max(0, std::min(BarCount, static_cast<int>(Index.Values.size()) - 1));

    const double daysPerBar = DaysPerBar(Times, BarCount);
    r.PminBars = kLowestLength;
    r.PminDays = kLowestLength * daysPerBar;
    const CompactIndex compact(Index, BarCount);
    for (double v : compact.Values)
        r.Distribution.Add(v);
    // A history without a day scale has no periods to measure.
    if (daysPerBar <= 0) return;

    const std::vector<int> lengths = HurstLengths(BarCount);
    const int L = static_cast<int>(lengths.size());
    const int divisor = OverlapDivisor(Settings.Overlap);
    std::vector<LengthMean> means(lengths.size());
    RunItemsInParts(
        L, Settings.Parts,
        [&](int k) {
            // Each task writes its own element and only reads the packed index, so no lock is
            // needed and the split into parts can't change the result.
            means[static_cast<std::size_t>(k)] = MeanOfLength(
                compact, BarCount, lengths[static_cast<std::size_t>(k)], divisor, Settings.Algorithm);
        },
        [&](int done) {
            // The lengths take the first half of the progress range, the periodogram the second.
            if (Progress) Progress(ValueToPixel(0, 50, 0, L, done - 1));
        });
    for (int k = 0; k < L; ++k) {
        // At least three segments must have contributed to a mean. The negated comparison also
        // rejects a NaN mean.
        const LengthMean& m = means[static_cast<std::size_t>(k)];
        // A mean of zero (a straight cumulative sum under DFA) has no logarithm: no point.
        if (m.Kept < 3 || IsEmptyValue(m.Mean) || !(m.Mean > 0)) continue;
        const int n = lengths[static_cast<std::size_t>(k)];
        r.RsPoints.Add(std::log(n), std::log(m.Mean), 0);
        r.VPoints.Add(std::log(n), m.Mean / std::sqrt(n), 0);
        r.Lengths.push_back(n);
        // Lengths ascend, so the last accepted one remains as the maximum.
        r.PmaxBars = n;
        r.PmaxDays = n * daysPerBar;
    }
    double slope = 0, intercept = 0;
    if (r.RsPoints.Count() >= 2 && r.RsPoints.FitLine(slope, intercept)) r.HAll = slope;
    if (!IsEmptyValue(r.HAll))
        for (int n : r.Lengths)
            r.NullPoints.Add(std::log(n), std::log(ExpectedRescaledRange(n)), 0);
    // Has to follow the loop above, which sets the upper period limit the spectrum spans.
    CalcIndexPeriodogram(Index, Times, BarCount, Settings.Parts, r, Progress);
}

void CalcIndexPeriodogram(const TTempArray& Index, const std::vector<double>& Times, int BarCount, int Parts,
                          HurstResult& Result, const std::function<void(int Percent)>& Progress)
{
    Result.Periodogram.Clear();
    BarCount = std::max(0, std::min({BarCount, static_cast<int>(Index.Values.size()) - 1,
                                     static_cast<int>(Times.size()) - 1}));
    std::vector<double> t, v;
    for (int i = 1; i <= BarCount; ++i)
        if (!IsEmptyValue(Index[i])) {
            // Times and values are packed in step, so gaps add nothing to the sums.
            t.push_back(Times[static_cast<std::size_t>(i)]);
            v.push_back(Index[i]);
        }
    std::vector<double> amplitude(kPeriods, 0.0);
    RunItemsInParts(
        kPeriods, Parts,
        [&](int k) {
            const double P = LogScalePeriod(0, kPeriods - 1, k, Result.PmaxDays, Result.PminDays);
            const double T = P * OneDayT;
            double s = 0, c = 0;
            for (std::size_t i = 0; i < t.size(); ++i) {
                // The phase is counted from the time origin; moving that origin would rotate (s,
                // c) but leave the amplitude unchanged.
                const double phi = AngleMod(360, 360 * t[i] / T) * (std::numbers::pi / 180);
                s += v[i] * std::sin(phi);
                c += v[i] * std::cos(phi);
            }
            amplitude[static_cast<std::size_t>(k)] = std::sqrt(s * s + c * c);
        },
        [&](int done) {
            if (Progress) Progress(ValueToPixel(50, 100, 0, kPeriods - 1, done - 1));
        });
    // Filled after all parts are done, so entry k belongs to period k whatever order the parts
    // finished in.
    for (double a : amplitude)
        Result.Periodogram.Add(a);
    Result.Periodogram.Smooth(5, 3);
}

bool SplitHurstAtPixel(HurstResult& Result, int X, int Left, int Right)
{
    HurstResult& r = Result;
    r.ChosenPeriodDays = r.ChosenPeriodBars = EmptyValue;
    r.LowerText.clear();
    r.UpperText.clear();
    r.LowerLine.Clear();
    r.UpperLine.Clear();
    // Without an overall exponent there is nothing to split; the chosen periods stay empty.
    if (IsEmptyValue(r.HAll)) return false;
    r.BreakPixel = -10000;
    r.ChosenPeriodDays = LogScalePeriod(Left, Right, X, r.PmaxDays, r.PminDays);
    r.ChosenPeriodBars = LogScalePeriod(Left, Right, X, r.PmaxBars, r.PminBars);
    // The product is negative strictly between the edges: for 100..500, X = 300 gives 200 * -200,
    // while X = 100 gives 0 and returns. The chosen periods are already set by then, even for a
    // pixel outside.
    if (!(static_cast<long long>(X - Left) * (X - Right) < 0) || r.RsPoints.Count() < 6) return false;
    r.BreakPixel = X;
    const double first = r.RsPoints.GetItem(0).X, last = r.RsPoints.GetItem(r.RsPoints.Count() - 1).X;
    // Maps the pixel onto ln n, relying on the points being in ascending length. Between ln 10 and
    // ln 1000 the middle pixel gives ln 100.
    const double xb = static_cast<double>(LinearInterp(first, last, Left, Right, X));
    SplitFit(r.RsPoints, xb, true, "H(<period)=", r.LowerText, r.LowerLine);
    SplitFit(r.RsPoints, xb, false, "H(>period)=", r.UpperText, r.UpperLine);
    // True even if a side had too few points for a line; with fewer than ten points at most one
    // side can have one.
    return true;
}

} // namespace qv
