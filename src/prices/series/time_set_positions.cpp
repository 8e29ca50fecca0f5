// TTime_Set: time bounds, sessions and gap groups, the list of bar moments with the future slots of
// the forecast area, and the conversions between moments and bar positions.
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/numbers.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

constexpr double D = OneDayJC;

// The index of a sorted list of moments (entries 1..Last): the first with t >= T (Last + 1 when
// none) and the first with t > T.
int FirstAtOrAfter(const std::vector<double>& t, int Last, double T)
{
    return static_cast<int>(std::lower_bound(t.begin() + 1, t.begin() + 1 + Last, T) - t.begin());
}
int FirstAfter(const std::vector<double>& t, int Last, double T)
{
    return static_cast<int>(std::upper_bound(t.begin() + 1, t.begin() + 1 + Last, T) - t.begin());
}

} // namespace

void TTime_Set::CalcTimeBounds()
{
    BarsChanged();
    FirstTime = EmptyValue;
    LastTime = EmptyValue;
    const int n = Count();
    SegmentNos.assign(static_cast<std::size_t>(n) + 1, 0);
    GapNos.assign(static_cast<std::size_t>(n) + 1, 0);
    orderedBars_ = -1;
    if (n == 0) return;

    // The bars' moments side by side, gathered in parts; the passes below then read them in bar
    // order, as from the bars.
    std::vector<double> times(static_cast<std::size_t>(n) + 1);
    ForEachInParts(1, n, 16384, [&](int i) {
        times[static_cast<std::size_t>(i)] = bars_[static_cast<std::size_t>(i)]->Time;
    });
    auto timeOf = [&](int i) { return times[static_cast<std::size_t>(i)]; };

    double first = 1e21, last = -1e21;
    bool ordered = true;
    double previous = -1e300;
    for (int i = 1; i <= n; ++i) {
        const double t = timeOf(i);
        if (IsEmptyValue(t)) {
            ordered = false;
            continue;
        }
        first = std::min(first, t);
        last = std::max(last, t);
        if (!(t >= previous)) ordered = false; // a moment that is not a number orders nothing
        previous = t;
    }
    if (first <= last) {
        FirstTime = first;
        LastTime = last;
    }
    if (ordered) orderedBars_ = n;

    double sum = 0;
    int pairs = 0;
    for (int i = 1; i < n; ++i) {
        const double a = timeOf(i), b = timeOf(i + 1);
        if (IsEmptyValue(a) || IsEmptyValue(b)) continue;
        sum += std::fabs(b - a);
        ++pairs;
    }
    MeanBarSpacing = pairs > 0 ? sum / pairs : D;

    // Sessions and gap groups. Each bar is compared with the last earlier bar that has a moment.
    const bool intraday = BarPeriod / D < 0.9;
    const bool gapsCount = MeanBarSpacing <= 25 * D;
    int k = 1;
    while (k <= n && IsEmptyValue(timeOf(k)))
        ++k;
    int previousBar = k;
    for (int i = k + 1; i <= n; ++i) {
        const double t = timeOf(i);
        if (IsEmptyValue(t)) continue;
        const double step = std::fabs(t - timeOf(previousBar));
        const bool newSegment = intraday ? step > 0.4 * D : step > 1.5 * BarPeriod;
        const bool newGap = gapsCount && (intraday ? step > 10 * BarPeriod : step > 7 * BarPeriod);
        const auto p = static_cast<std::size_t>(previousBar);
        SegmentNos[static_cast<std::size_t>(i)] = SegmentNos[p] + (newSegment ? 1 : 0);
        GapNos[static_cast<std::size_t>(i)] = GapNos[p] + (newGap ? 1 : 0);
        previousBar = i;
    }
    ForEachInParts(1, n, 16384, [&](int i) {
        bars_[static_cast<std::size_t>(i)]->SegmentNo = SegmentNos[static_cast<std::size_t>(i)];
    });
}

bool TTime_Set::IsTradingMomentBy(const T_TZ& Zone, double T) const
{
    const double local = T + Zone.OffsetAtT(T, DefaultOffset) * D / 24.0;
    int year = 0, month = 0, day = 0;
    double hour = 0, packed = 0;
    CalendarFromJulian(year, month, day, local, hour, packed);
    return !IsNonTradingTime(&TradeTime, year, month, day, hour, T, IsIntraday(), IsLongerThanTwoDays());
}

double TTime_Set::TradingStepsEnd(const T_TZ& Zone, double From, double Step, int Steps, long long MaxSteps,
                                  double Limit) const
{
    // Each step is taken whole from a start to the second and judged at its local moment to the
    // second, as the bars' texts keep them: neither a sub-second rest of From, nor rounding summed
    // over thousands of steps, nor the last digits of a step that lands on an opening or closing
    // hour change what is counted.
    const double start = MomentToTheSecond(From);
    double t = start;
    int counted = 0;
    for (long long k = 1; k <= MaxSteps && counted < Steps; ++k) {
        t = start + static_cast<double>(k) * Step;
        const CalendarSecond local = CalendarSecondOf(t + Zone.OffsetAtT(t, DefaultOffset) * D / 24.0);
        if (!IsNonTradingTime(&TradeTime, local.Year, local.Month, local.Day, local.Second / 3600.0, t,
                              IsIntraday(), IsLongerThanTwoDays()))
            ++counted;
        if (t > Limit) break;
    }
    return t;
}

void TTime_Set::BuildTimeList(double TEnd)
{
    BarTimes.Clear();
    TimeSegments.Clear();
    orderedBarTimes_ = -1;
    const int n = Count();
    if (n == 0) return;

    BarTimes.Add(EmptyValue);
    TimeSegments.Add(-1);
    std::int32_t seg = 0;
    for (int i = 1; i <= n; ++i) {
        const double t = bars_[static_cast<std::size_t>(i)]->Time;
        if (IsEmptyValue(t)) continue;
        seg = SegmentNoOf(i);
        BarTimes.Add(t);
        TimeSegments.Add(seg);
    }

    // The future slots. A period that does not move the moment forward (none, or below its
    // precision) gives none, and at most MaxBarCapacity slots are examined.
    const std::uint8_t mode = Exclude_Weekends_In_NN;
    double t = bars_[static_cast<std::size_t>(n)]->Time;
    bool leftOut = false;
    for (std::int32_t examined = 0; examined < MaxBarCapacity && !IsEmptyValue(t); ++examined) {
        const double next = t + BarPeriod;
        if (!(next > t)) break;
        t = next;
        if (t <= TEnd) {
            const bool listed = mode == 0 || (mode == 1 && IsTradingMoment(t));
            if (listed) {
                if (leftOut) ++seg;
                leftOut = false;
                BarTimes.Add(t);
                TimeSegments.Add(seg);
            } else {
                leftOut = true;
            }
        }
        if (!(t < TEnd)) break;
    }

    const auto& items = BarTimes.Items();
    if (std::is_sorted(items.begin() + 1, items.end())) orderedBarTimes_ = BarTimes.Count();
}

int TTime_Set::NearestTimeIndex(int Mode, double T) const
{
    const int n = BarTimes.Count();
    if (n == 0) return 1;
    const auto& t = BarTimes.Items();
    auto at = [&](int j) { return t[static_cast<std::size_t>(j)]; };
    const int last = n - 1;

    if (Mode == 0) {
        if (last < 1) return 1;
        auto distance = [&](int j) { return std::fabs(T - at(j)); };
        int best = 1;
        if (BarTimesOrdered()) {
            // The distances fall and then rise along an ordered list: the nearest entry is one of the
            // two around T, and equal distances lie next to each other.
            const int m = FirstAtOrAfter(t, last, T);
            best = m > last ? last : m;
            if (m > 1 && distance(m - 1) <= distance(best)) best = m - 1;
            while (best > 1 && distance(best - 1) == distance(best))
                --best;
        } else {
            for (int j = 2; j <= last; ++j)
                if (distance(j) < distance(best)) best = j;
        }
        return best;
    }
    if (Mode != 1) return 1;

    if (last < 1 || T <= at(1)) return 1;
    if (T >= at(last)) return last;
    const int e = std::clamp(ValueToPixel(1, last, at(1), at(last), T), 2, std::max(2, last - 1));
    // In an ordered list the walks find the last entry at or before T (no later than e when
    // t(e) >= T); a walk that grows long is replaced by that bisection.
    const int limit = BarTimesOrdered() ? ShortWalk : n + 1;
    int steps = 0;
    if (at(e) >= T) {
        for (int j = std::min(e + 1, last); j >= 2; --j) {
            if ((T - at(j)) * (T - at(j - 1)) <= 0) return j - 1;
            if (++steps == limit) return std::min(e, FirstAfter(t, last, T) - 1);
        }
    } else {
        for (int j = e; j <= last - 1; ++j) {
            if ((T - at(j)) * (T - at(j + 1)) <= 0) return j;
            if (++steps == limit) return FirstAtOrAfter(t, last, T) - 1;
        }
    }
    return 1;
}

double TTime_Set::TimeToPosition(double T) const
{
    const int n = BarTimes.Count();
    const int i = NearestTimeIndex(1, T);
    if (i < 0 || i > n - 1) return 1.0;
    const double ti = BarTimes.Items()[static_cast<std::size_t>(i)];
    if (IsEmptyValue(ti) || i == n - 1) return i;
    const double tn = BarTimes.Items()[static_cast<std::size_t>(i) + 1];
    return static_cast<double>(LinearInterp(i, i + 1, ti, tn, T));
}

double TTime_Set::PositionToTime(bool Extend, double P) const
{
    const int n = BarTimes.Count();
    if (!std::isfinite(P) || P < -1e9 || P > 1e9) return EmptyValue;
    const auto k = static_cast<int>(std::trunc(P));
    const auto& t = BarTimes.Items();
    if (k >= 1 && k <= n - 2) {
        const double a = t[static_cast<std::size_t>(k)], b = t[static_cast<std::size_t>(k) + 1];
        return a + (b - a) * (P - k);
    }
    if (Extend && k == n - 1 && k >= 1) return t[static_cast<std::size_t>(k)];
    return EmptyValue;
}

void TTime_Set::LocateTimeSlot(const TOrvuDoubleList& List, int& Index1, int& Index2, double /*Period*/,
                               double T) const
{
    Index1 = Index2 = -1;
    const int n = List.Count();
    if (n < 4) return;
    const auto& t = List.Items();
    auto at = [&](int j) { return t[static_cast<std::size_t>(j)]; };
    auto holds = [&](int j) { return at(j - 1) < T && T <= at(j); };
    const int e = std::clamp(ValueToPixel(1, n - 1, at(1), at(n - 1), T), 2, n - 1);
    for (const long long w : {2LL, 3LL, 5LL, 10LL, 15LL, 50LL, 100LL, 1000LL, 100'000'000LL}) {
        const int to = static_cast<int>(std::min<long long>(e + w, n - 1));
        for (int j = e; j <= to; ++j)
            if (holds(j)) {
                Index1 = Index2 = j;
                return;
            }
        const int from = static_cast<int>(std::max<long long>(e - w, 2));
        for (int j = e; j >= from; --j)
            if (holds(j)) {
                Index1 = Index2 = j;
                return;
            }
    }
}

double TTime_Set::PixelToTimeByIndex(int Left, int Right, double& Ratio, double I1, double I2, int X) const
{
    const int n = BarTimes.Count();
    if (n == 0) return 0;
    const double p = ClampDouble(1, n - 1, static_cast<double>(LinearInterp(I1, I2, Left, Right, X)));
    const auto k = static_cast<int>(std::trunc(p));
    if (k + 1 > n - 1) return 0;
    const double a = BarTimes.Items()[static_cast<std::size_t>(k)];
    const double b = BarTimes.Items()[static_cast<std::size_t>(k) + 1];
    Ratio = BarPeriod != 0 ? (b - a) / BarPeriod : EmptyValue;
    const auto xk = LinearInterp(Left, Right, I1, I2, k);
    const auto xk1 = LinearInterp(Left, Right, I1, I2, k + 1);
    return static_cast<double>(LinearInterp(a, b, xk, xk1, X));
}

int TTime_Set::BarsEarlierInSegment(int Index) const
{
    if (Index < 1 || Index > Count()) return -1;
    const std::int32_t seg = SegmentNoOf(Index);
    if (seg == 0) return -1;
    int earlier = 0;
    for (int j = Index - 1; j >= 1 && SegmentNoOf(j) == seg; --j)
        ++earlier;
    return earlier;
}

int TTime_Set::MaxSegmentPosition() const
{
    // BarsEarlierInSegment of every bar in one pass: a bar continuing its predecessor's segment has
    // one more bar before it.
    int best = 0;
    int earlier = -1;
    for (int i = 1; i <= Count(); ++i) {
        const std::int32_t seg = SegmentNoOf(i);
        if (seg == 0)
            earlier = -1;
        else if (i > 1 && SegmentNoOf(i - 1) == seg)
            ++earlier;
        else
            earlier = 0;
        best = std::max(best, earlier);
    }
    return best;
}

} // namespace qv
