// TTime_Set: the value ranges of the slots, the bar at a moment, values at a moment and the text of
// a moment in exchange time.
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

constexpr double RangeStart = 1e22;

// Named slots of one scale group 1..100 share the group's range (the smallest minimum and the
// largest maximum); with Fixed100 the slots of group 100 get 0..100.
void ShareGroupRanges(const TSlotTable<std::string>& Names, const TSlotTable<std::uint8_t>& Styles,
                      TSlotTable<double>& Min, TSlotTable<double>& Max, bool Fixed100)
{
    for (int g = 1; g <= 100; ++g) {
        double lo = RangeStart, hi = -RangeStart;
        bool any = false;
        for (std::size_t k = 0; k < ValueSlotCount; ++k)
            if (!Names[k].empty() && Styles[k] == g) {
                lo = std::min(lo, Min[k]);
                hi = std::max(hi, Max[k]);
                any = true;
            }
        if (!any) continue;
        if (g == 100 && Fixed100) {
            lo = 0;
            hi = 100;
        }
        for (std::size_t k = 0; k < ValueSlotCount; ++k)
            if (!Names[k].empty() && Styles[k] == g) {
                Min[k] = lo;
                Max[k] = hi;
            }
    }
}

// The margins of the price scale group: above by Expand_MaxV_For_Close, below by
// Expand_MinV_For_Close, each in per cent of the range and halved.
void AddPriceMargins(const TSlotTable<std::string>& Names, const TSlotTable<std::uint8_t>& Styles,
                     TSlotTable<double>& Min, TSlotTable<double>& Max)
{
    for (std::size_t k = 0; k < ValueSlotCount; ++k) {
        if (Names[k].empty() || Styles[k] != 1 || !(Min[k] < Max[k])) continue;
        const double d = (Max[k] - Min[k]) / 100;
        Max[k] += Expand_MaxV_For_Close * d / 2;
        Min[k] = LowerWithoutCrossingZero(Min[k], Expand_MinV_For_Close * d / 2);
    }
}

// 0 and 0 without bars, else the starting values +1e22 and -1e22 that every value narrows.
void OpenRanges(int Bars, TSlotTable<double>& Min, TSlotTable<double>& Max)
{
    Min.fill(Bars == 0 ? 0 : RangeStart);
    Max.fill(Bars == 0 ? 0 : -RangeStart);
}

void WidenBy(const TSingle_Time_Set& Bar, TSlotTable<double>& Min, TSlotTable<double>& Max)
{
    for (std::size_t k = 0; k < ValueSlotCount; ++k) {
        const double v = Bar.Values[k];
        if (IsEmptyValue(v)) continue;
        Min[k] = std::min(Min[k], v);
        Max[k] = std::max(Max[k], v);
    }
}

using BarTable = std::vector<std::unique_ptr<TSingle_Time_Set>>;

// WidenBy over bars From..To - 1 without a branch per value: a value narrows the range when it is
// below the minimum (above the maximum) and not empty, so of equal values the earlier stays.
void WidenByBars(const BarTable& Bars, int From, int To, TSlotTable<double>& Min, TSlotTable<double>& Max)
{
#if defined(__SSE2__)
    constexpr std::size_t Pairs = ValueSlotCount / 2;
    __m128d lo[Pairs], hi[Pairs];
    for (std::size_t p = 0; p < Pairs; ++p) {
        lo[p] = _mm_loadu_pd(Min.data() + 2 * p);
        hi[p] = _mm_loadu_pd(Max.data() + 2 * p);
    }
    const __m128d empty = _mm_set1_pd(EmptyValue);
    for (int i = From; i < To; ++i) {
        const double* v = Bars[static_cast<std::size_t>(i)]->Values.data();
        for (std::size_t p = 0; p < Pairs; ++p) {
            const __m128d x = _mm_loadu_pd(v + 2 * p);
            const __m128d e = _mm_cmpeq_pd(x, empty);
            // min_pd(a, b) is a < b ? a : b, max_pd(a, b) a > b ? a : b: an empty value is replaced
            // by the bound itself, which changes nothing.
            lo[p] = _mm_min_pd(_mm_or_pd(_mm_and_pd(e, lo[p]), _mm_andnot_pd(e, x)), lo[p]);
            hi[p] = _mm_max_pd(_mm_or_pd(_mm_and_pd(e, hi[p]), _mm_andnot_pd(e, x)), hi[p]);
        }
    }
    for (std::size_t p = 0; p < Pairs; ++p) {
        _mm_storeu_pd(Min.data() + 2 * p, lo[p]);
        _mm_storeu_pd(Max.data() + 2 * p, hi[p]);
    }
#else
    for (int i = From; i < To; ++i)
        WidenBy(*Bars[static_cast<std::size_t>(i)], Min, Max);
#endif
}

// Bars a part of a parallel pass takes at least.
constexpr int PartBars = 1 << 14;

// The number of parts for Count bars: one per hardware thread at most, each at least PartBars long.
int PartsFor(int Count)
{
    return std::clamp(Count / PartBars, 1, ParallelPartsAvailable());
}

// Min and Max narrowed by the range PartMin..PartMax of later bars with WidenBy's rule (of equal
// values the earlier stays): joining the ranges of consecutive runs in their order gives the range
// of a single pass over them.
void JoinRange(const TSlotTable<double>& PartMin, const TSlotTable<double>& PartMax, TSlotTable<double>& Min,
               TSlotTable<double>& Max)
{
    for (std::size_t k = 0; k < ValueSlotCount; ++k) {
        Min[k] = std::min(Min[k], PartMin[k]);
        Max[k] = std::max(Max[k], PartMax[k]);
    }
}

// WidenByBars over From..To - 1 in a few parts at once for long periods; the parts' ranges are
// joined in their order, so the result is the one of a single pass.
void WidenByBarsParallel(const BarTable& Bars, int From, int To, TSlotTable<double>& Min,
                         TSlotTable<double>& Max)
{
    const int count = To - From;
    const int parts = PartsFor(count);
    if (parts == 1) {
        WidenByBars(Bars, From, To, Min, Max);
        return;
    }
    std::vector<TSlotTable<double>> mins(static_cast<std::size_t>(parts), Min), maxs(mins.size(), Max);
    const auto bound = [&](int p) {
        return From + static_cast<int>(static_cast<long long>(count) * p / parts);
    };
    RunParts(parts, [&](int p) {
        WidenByBars(Bars, bound(p), bound(p + 1), mins[static_cast<std::size_t>(p)],
                    maxs[static_cast<std::size_t>(p)]);
    });
    for (std::size_t p = 0; p < mins.size(); ++p)
        JoinRange(mins[p], maxs[p], Min, Max);
}

// The first index of bars 1..Last whose moment is at or after T (Last + 1 when none), and the first
// after T.
template <class Bars> int FirstBarAtOrAfter(const Bars& bars, int Last, double T)
{
    return static_cast<int>(std::lower_bound(bars.begin() + 1, bars.begin() + 1 + Last, T,
                                             [](const auto& b, double t) { return b->Time < t; }) -
                            bars.begin());
}
template <class Bars> int FirstBarAfter(const Bars& bars, int Last, double T)
{
    return static_cast<int>(std::upper_bound(bars.begin() + 1, bars.begin() + 1 + Last, T,
                                             [](double t, const auto& b) { return t < b->Time; }) -
                            bars.begin());
}

} // namespace

double LowerWithoutCrossingZero(double V, double M)
{
    for (int i = 0; i < 4; ++i, M /= 2)
        if ((V - M) * V > 0) return V - M;
    return 0;
}

void TTime_Set::CalcRanges()
{
    BarsChanged();
    const int n = Count();
    OpenRanges(n, SlotMin, SlotMax);
    if (n == 0) return;
    if (n > 1) {
        WidenByBarsParallel(bars_, 1, n + 1, SlotMin, SlotMax);
        ShareGroupRanges(SlotNames, SlotStyle, SlotMin, SlotMax, true);
    }
    SlotMinNoMargin = SlotMin;
    SlotMaxNoMargin = SlotMax;
    if (n > 1) AddPriceMargins(SlotNames, SlotStyle, SlotMin, SlotMax);
    Relink(1, n);
}

void TTime_Set::CalcRangesInPeriod(bool WithMargins, double TStart, double TEnd, double TimeLimit)
{
    const int n = Count();
    OpenRanges(n, VisibleMin, VisibleMax);
    if (n <= 1) return;
    auto moment = [&](int i) { return bars_[static_cast<std::size_t>(i)]->Time; };
    // Ordered bars in the period are one run, found by bisection.
    const bool bisect = BarsOrdered() && !std::isnan(TStart) && !std::isnan(TEnd) && !std::isnan(TimeLimit);
    if (WithMargins) {
        const auto margin = [&](int i) {
            const int j = std::max(1, std::min(n, i - LBC_View_Left_Margin_For_MinV_MaxV));
            TStart = std::min(TStart, moment(j));
        };
        if (bisect) {
            const int i = FirstBarAtOrAfter(bars_, n, TStart);
            if (i <= n && moment(i) <= TEnd) margin(i);
        } else {
            for (int i = 1; i <= n; ++i)
                if (TStart <= moment(i) && moment(i) <= TEnd) {
                    margin(i);
                    break;
                }
        }
    }
    if (bisect) {
        const int from = FirstBarAtOrAfter(bars_, n, TStart);
        const int to = FirstBarAfter(bars_, n, std::min(TEnd, TimeLimit));
        if (from < to) WidenByBlocks(from, to, VisibleMin, VisibleMax);
    } else {
        for (int i = 1; i <= n; ++i) {
            const double t = moment(i);
            if (TStart <= t && t <= TEnd && t <= TimeLimit)
                WidenBy(*bars_[static_cast<std::size_t>(i)], VisibleMin, VisibleMax);
        }
    }
    ShareGroupRanges(SlotNames, SlotStyle, VisibleMin, VisibleMax, false);
    if (WithMargins) AddPriceMargins(SlotNames, SlotStyle, VisibleMin, VisibleMax);
}

void TTime_Set::WidenByBlocks(int From, int To, TSlotTable<double>& Min, TSlotTable<double>& Max)
{
    constexpr int B = RangeBlockBars;
    // The whole blocks inside the period: first..last - 1.
    const int first = (From - 1 + B - 1) / B, last = (To - 1) / B;
    if (first >= last) {
        WidenByBarsParallel(bars_, From, To, Min, Max);
        return;
    }
    const auto blocks = static_cast<std::size_t>(Count() / B);
    if (!rangeBlocksHeld_ || rangeBlocks_.size() != blocks) {
        rangeBlocks_.assign(blocks, TRangeBlock{});
        rangeBlocksHeld_ = true;
    }
    std::vector<int> missing;
    for (int b = first; b < last; ++b)
        if (!rangeBlocks_[static_cast<std::size_t>(b)].Ready) missing.push_back(b);
    if (!missing.empty()) {
        const int count = static_cast<int>(missing.size());
        const int parts = PartsFor(count * B);
        RunParts(parts, [&](int p) {
            const int j0 = static_cast<int>(static_cast<long long>(count) * p / parts);
            const int j1 = static_cast<int>(static_cast<long long>(count) * (p + 1) / parts);
            for (int j = j0; j < j1; ++j) {
                const int b = missing[static_cast<std::size_t>(j)];
                TRangeBlock& block = rangeBlocks_[static_cast<std::size_t>(b)];
                OpenRanges(B, block.Min, block.Max);
                WidenByBars(bars_, b * B + 1, (b + 1) * B + 1, block.Min, block.Max);
                block.Ready = true;
            }
        });
    }
    WidenByBars(bars_, From, first * B + 1, Min, Max);
    for (int b = first; b < last; ++b) {
        const TRangeBlock& block = rangeBlocks_[static_cast<std::size_t>(b)];
        JoinRange(block.Min, block.Max, Min, Max);
    }
    WidenByBars(bars_, last * B + 1, To, Min, Max);
}

void TTime_Set::GetPriceRange(double& Min, double& Max) const
{
    const int slot = PriceBarsShown ? 3 : FirstSetMember(ShownSlots);
    if (slot < 0 || slot >= ValueSlotCount) {
        Min = Max = 0;
        return;
    }
    Min = SlotMin[static_cast<std::size_t>(slot)];
    Max = SlotMax[static_cast<std::size_t>(slot)];
}

std::string TTime_Set::SlotFormat(int Slot) const
{
    const auto k = static_cast<std::size_t>(std::clamp(Slot, 0, ValueSlotCount - 1));
    const double d = std::fabs(SlotMax[k] - SlotMin[k]);
    if (d < 0.1) return "%8.5f";
    if (d < 10) return "%8.4f";
    return "%12.2f";
}

bool TTime_Set::PairAround(double T, int E, bool Down, int& A) const
{
    const int n = Count();
    auto t = [&](int j) { return bars_[static_cast<std::size_t>(j)]->Time; };
    // In ordered bars t(j - 1) <= T <= t(j) holds exactly for lb <= j <= ub, lb the first bar at or
    // after T and ub the first after it: the walks' first hits are the ends of that run. The walk
    // from the estimate is cheaper while it is short, so it goes first; ordered bars switch to the
    // bisection when it grows long.
    auto bisect = [&] {
        const int lb = FirstBarAtOrAfter(bars_, n, T), ub = FirstBarAfter(bars_, n, T);
        const int j = Down ? std::min(E, ub) : std::max({E, lb - 1, 1});
        if (Down ? j < std::max(2, lb) : j > std::min(n - 1, ub - 1)) return false;
        A = Down ? j - 1 : j;
        return true;
    };
    const int limit = BarsOrdered() ? ShortWalk : n + 1;
    int steps = 0;
    if (Down) {
        for (int j = std::min(E, n); j >= 2; --j) {
            if (t(j - 1) <= T && T <= t(j)) {
                A = j - 1;
                return true;
            }
            if (++steps == limit) return bisect();
        }
    } else {
        for (int j = std::max(E, 1); j <= n - 1; ++j) {
            if (t(j) <= T && T <= t(j + 1)) {
                A = j;
                return true;
            }
            if (++steps == limit) return bisect();
        }
    }
    return false;
}

int TTime_Set::FindBarByTime(int Clamp, double T) const
{
    const int n = Count();
    if (n == 0) return -1;
    auto t = [&](int j) { return bars_[static_cast<std::size_t>(j)]->Time; };
    const double practically = MeanBarSpacing * MeanBarSpacing / 1000;
    if (n == 1) { // a single bar holds the moments practically on it
        const double d = T - t(1);
        return d * d < practically ? 1 : -1;
    }
    const int e = ValueToPixel(1, n, FirstTime, LastTime, T);
    if (e < 1 || e > n) return Clamp == 1 ? ClampInt(1, n, e) : -1;
    const bool down = T < t(e);
    int a = 0;
    // Upwards the walk starts no later than the last pair, so that the last bar's own moment finds it.
    if (!PairAround(T, down ? e : std::min(e, n - 1), down, a)) return -1;
    const int b = a + 1;
    if (bars_[static_cast<std::size_t>(a)]->Close() == -1.0 ||
        bars_[static_cast<std::size_t>(b)]->Close() == -1.0)
        return -1;
    const double da = std::fabs(T - t(a)), db = std::fabs(T - t(b));
    const int nearest = down ? (da <= db ? a : b) : (db <= da ? b : a);
    if (std::fabs((T - t(a)) * (T - t(b))) < practically) return nearest;
    if (SegmentNoOf(a) != SegmentNoOf(b)) return -1;
    const double limit = GapFactor * MeanBarSpacing;
    if (t(b) - t(a) > limit || std::fabs(T - t(nearest)) > limit) return -1;
    return nearest;
}

double TTime_Set::InterpolateAtTime(int Slot, double T) const
{
    const int n = Count();
    if (n == 0 || Slot < 0 || Slot >= ValueSlotCount) return EmptyValue;
    const auto slot = static_cast<std::size_t>(Slot);
    auto t = [&](int j) { return bars_[static_cast<std::size_t>(j)]->Time; };
    auto value = [&](int j) { return bars_[static_cast<std::size_t>(j)]->Values[slot]; };
    const double practically = MeanBarSpacing * MeanBarSpacing / 1000;
    if (n == 1) {
        const double d = T - t(1);
        return d * d < practically ? value(1) : EmptyValue;
    }
    const int e = ValueToPixel(1, n, FirstTime, LastTime, T);
    if (e < 1 || e > n) return EmptyValue;
    const bool down = T <= t(e);
    int a = 0;
    // Downwards the walk starts no earlier than the first pair, so that the first bar's own moment
    // finds it.
    if (!PairAround(T, down ? std::max(e, 2) : e, down, a)) return EmptyValue;
    const int b = a + 1;
    if (IsEmptyValue(value(a)) || IsEmptyValue(value(b))) return EmptyValue;
    const double v = static_cast<double>(LinearInterp(value(a), value(b), t(a), t(b), T));
    if (std::fabs((T - t(a)) * (T - t(b))) < practically) return v;
    const double limit = GapFactor * MeanBarSpacing;
    const double nearer = std::min(std::fabs(T - t(a)), std::fabs(T - t(b)));
    if (SegmentNoOf(a) != SegmentNoOf(b) || t(b) - t(a) > limit || nearer > limit) return EmptyValue;
    return v;
}

int TTime_Set::FirstIndexAtOrAfter(double T) const
{
    return FirstBarAtOrAfter(bars_, Count(), T);
}

int TTime_Set::FirstIndexAfter(double T) const
{
    return FirstBarAfter(bars_, Count(), T);
}

int TTime_Set::IndexOfTime(int Mode, double T) const
{
    const int n = Count();
    if (n == 0 || T <= FirstTime) return 1;
    if (T >= LastTime) return n;
    auto t = [&](int j) { return bars_[static_cast<std::size_t>(j)]->Time; };
    const int e = std::clamp(ValueToPixel(1, n, FirstTime, LastTime, T), 1, n);
    int a = 0;
    if (T < t(e)) {
        if (!PairAround(T, e, true, a)) return 1;
        if (Mode == 1) return a;
        return std::fabs(T - t(a)) <= std::fabs(T - t(a + 1)) ? a : a + 1;
    }
    if (T == t(e)) return e;
    if (!PairAround(T, e, false, a)) return 1;
    if (Mode == 1) return a;
    return std::fabs(T - t(a + 1)) <= std::fabs(T - t(a)) ? a + 1 : a;
}

double TTime_Set::ValueAtTime(int Slot, int Mode, double T) const
{
    if (Count() == 0 || Slot < 0 || Slot >= ValueSlotCount) return EmptyValue;
    return bars_[static_cast<std::size_t>(IndexOfTime(Mode, T))]->Values[static_cast<std::size_t>(Slot)];
}

double TTime_Set::ValueAtTimeEx(int Kind, int Mode, int Offset, double T) const
{
    if (Count() == 0) return EmptyValue;
    const long long i = static_cast<long long>(IndexOfTime(Mode, T)) + Offset;
    if (i < 1 || i > Count()) return EmptyValue;
    const TSingle_Time_Set& bar = *bars_[static_cast<std::size_t>(i)];
    if (Kind == -2) return static_cast<double>(i);
    if (Kind == -1) return bar.Time;
    if (Kind >= 0 && Kind < ValueSlotCount) return bar.Values[static_cast<std::size_t>(Kind)];
    return EmptyValue;
}

std::string TTime_Set::DateTimeText(int ZoneSource, bool Full, double T, bool Weekday, bool ShowZone,
                                    int FormatKind) const
{
    const T_TZ& zone = ZoneSource == 0 ? OwnTimeZone : TimeZone();
    const double H = zone.OffsetAtT(T, DefaultOffset);
    std::uint8_t code = 4;
    if (Full || BarPeriod <= OneDayJC / 2) code = FormatKind == 1 ? 0 : 1;
    std::string text = FormatDateTimeText(code, Weekday, T, H);
    if (ShowZone) text += ZoneOffsetSuffix(H, 15);
    return text;
}

} // namespace qv
