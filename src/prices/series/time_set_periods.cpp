// TTime_Set: counts over a period, cutting a history to a period, aligning a period to a grid, a bar
// from a text line and the derived slot.
#include "core/base/delphi_math.hpp"
#include "core/random/random.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The product is zero or negative exactly when t lies between the ends or on one of them, so TA
// and TB may come in either order: t = 5 with 8 and 3 gives -3 * 2 = -6, inside.
bool InPeriod(double t, double TA, double TB)
{
    return (t - TA) * (t - TB) <= 0;
}

} // namespace

// Tests each bar, so it needs no time order; CountBarsBetween relies on it for histories that are
// not ordered.
int TTime_Set::CountBarsInPeriod(double TA, double TB) const
{
    int n = 0;
    for (int i = 1; i <= Count(); ++i)
        if (InPeriod(bars_[static_cast<std::size_t>(i)]->Time, TA, TB)) ++n;
    return n;
}

// Draws random bars between First and Last and compares each with the bar Lag positions on, aiming
// for three usable pairs per step of the range. Pairs that leave the range, hold an empty value or
// don't change are dropped, so the rates refer to real moves only and are both 0 when none was
// found.
void TTime_Set::RandomUpDownRates(int First, int Last, int Slot, int Lag, double& PercentUp,
                                  double& PercentDown) const
{
    PercentUp = PercentDown = 0;
    const int count = Count();
    if (count < 1 || Slot < 0 || Slot >= static_cast<int>(bars_[1]->Values.size())) return;
    First = std::clamp(First, 1, count);
    Last = std::clamp(Last, 1, count);
    const long long wanted = 3LL * (static_cast<long long>(Last) - First);
    long long up = 0, down = 0, samples = 0;
    int attempts = 0;
    do { // one draw at least, as a repeat-until loop
        ++attempts;
        const long long b = First + Round(Random() * (Last - First));
        const long long b2 = b + Lag;
        // In a do-while loop continue jumps to the condition, so rejected draws still count
        // towards the limit on attempts.
        if (b < First || b > Last || b2 < First || b2 > Last) continue;
        const double v = bars_[static_cast<std::size_t>(b)]->Values[static_cast<std::size_t>(Slot)];
        const double v2 = bars_[static_cast<std::size_t>(b2)]->Values[static_cast<std::size_t>(Slot)];
        if (IsEmptyValue(v) || IsEmptyValue(v2) || v == v2) continue;
        ++samples;
        if (v2 > v)
            ++up;
        else
            ++down;
    } while (samples < wanted && attempts < 1000000);
    if (samples > 0) {
        PercentUp = 100.0 * static_cast<double>(up) / static_cast<double>(samples);
        PercentDown = 100.0 * static_cast<double>(down) / static_cast<double>(samples);
    }
}

// A bar that closes where it opened counts as neither, so Up + Down can be less than the number of
// bars in the period.
void TTime_Set::CountUpDownBars(int& Up, int& Down, double TA, double TB) const
{
    Up = Down = 0;
    for (int i = 1; i <= Count(); ++i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        if (!InPeriod(b.Time, TA, TB) || IsEmptyValue(b.Open()) || IsEmptyValue(b.Close())) continue;
        if (b.Close() > b.Open()) ++Up;
        if (b.Close() < b.Open()) ++Down;
    }
}

void TTime_Set::SumVolumeInPeriod(double& Sum, double TA, double TB) const
{
    Sum = 0;
    for (int i = 1; i <= Count(); ++i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        if (InPeriod(b.Time, TA, TB) && !IsEmptyValue(b.Values[4])) Sum += b.Values[4];
    }
}

// Gives the index range that the Between methods loop over. In ordered bars a binary search finds
// it; otherwise Walk is set, the range is the whole history and the caller must test each bar's
// time itself.
void TTime_Set::BarsBetween(double T1, double T2, int& First, int& Last, bool& Walk) const
{
    First = 1;
    Last = Count();
    Walk = !BarsOrdered();
    if (Walk) return;
    const double lo = std::min(T1, T2), hi = std::max(T1, T2);
    const auto begin = bars_.begin() + 1, end = bars_.end();
    const auto from = std::lower_bound(begin, end, lo, [](const auto& b, double t) { return b->Time < t; });
    // Times 10, 20, 30, 40 with a period of 15 to 35 give First = 2 and Last = 3. A period of 21
    // to 29 holds no bar and gives First = 3, Last = 2, an empty range that loops skip.
    const auto to = std::upper_bound(from, end, hi, [](double t, const auto& b) { return t < b->Time; });
    First = static_cast<int>(from - bars_.begin());
    Last = static_cast<int>(to - bars_.begin()) - 1;
}

int TTime_Set::CountBarsBetween(double T1, double T2) const
{
    int first = 0, last = 0;
    bool walk = false;
    BarsBetween(T1, T2, first, last, walk);
    if (!walk) return std::max(0, last - first + 1);
    return CountBarsInPeriod(T1, T2);
}

void TTime_Set::CountUpDownBarsBetween(double T1, double T2, int& Up, int& Down) const
{
    Up = Down = 0;
    int first = 0, last = 0;
    bool walk = false;
    BarsBetween(T1, T2, first, last, walk);
    for (int i = first; i <= last; ++i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        // The search has already limited an ordered range to the period, so the time test is
        // needed only for a walk.
        if (walk && !InPeriod(b.Time, T1, T2)) continue;
        if (IsEmptyValue(b.Open()) || IsEmptyValue(b.Close())) continue;
        if (b.Close() > b.Open()) ++Up;
        if (b.Close() < b.Open()) ++Down;
    }
}

double TTime_Set::SumVolumeBetween(double T1, double T2) const
{
    double sum = 0;
    int first = 0, last = 0;
    bool walk = false;
    BarsBetween(T1, T2, first, last, walk);
    for (int i = first; i <= last; ++i) {
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        if (walk && !InPeriod(b.Time, T1, T2)) continue;
        if (!IsEmptyValue(b.Values[4])) sum += b.Values[4];
    }
    return sum;
}

// Keeps the bar at or before TStart as the first one. With times 1 to 5, TStart 2.5 and TEnd 4.5,
// the brackets are 2 and 4 and bars 2 to 4 stay. When fewer than three bars would remain, nothing
// is cut.
void TTime_Set::CropToPeriod(double TStart, double TEnd)
{
    const int n = Count();
    if (n <= 1) return;
    auto t = [&](int i) { return bars_[static_cast<std::size_t>(i)]->Time; };
    auto bracket = [&](double T, int none) {
        // The first matching pair wins, so a T that falls exactly on an inner bar of a rising
        // history yields the bar before it.
        for (int i = 1; i <= n - 1; ++i)
            if (t(i) <= T && T <= t(i + 1)) return i;
        return none;
    };
    const int i1 = bracket(TStart, 1);
    const int i2 = bracket(TEnd, n);
    if (t(n) > TEnd) {
        if (i2 - i1 >= 2) KeepBarRange(i1, i2);
    } else if (n - i1 >= 2) {
        KeepBarRange(i1, n);
    }
}

void TTime_Set::KeepBarRange(int I1, int I2)
{
    BarsChanged();
    I1 = std::max(I1, 1);
    I2 = std::min(I2, Count());
    if (I2 < I1) return;
    // The tail goes first, because erasing the front would shift the bars and make I2 point
    // elsewhere. Entry 0 is kept, as bars are numbered from 1.
    bars_.erase(bars_.begin() + I2 + 1, bars_.end());
    bars_.erase(bars_.begin() + 1, bars_.begin() + I1);
    // Relinking must follow both erasures, since only then are the count and positions final.
    Relink(1, Count());
    CheckPriceHistory();
}

bool TTime_Set::SnapPeriodToGrid(double& TA, double& TB, int MaxSteps, double Step) const
{
    if (Step == 0 || !std::isfinite(Step)) return false;
    auto steps = [&](double span) { return Round(span / Step); };
    if (Loaded != 0 && Count() > 0) {
        const double t1 = bars_[1]->Time;
        TA = t1 - static_cast<double>(steps(t1 - TA)) * Step;
        TB = t1 + static_cast<double>(steps(TB - t1)) * Step;
        const auto n = steps(TB - TA);
        return n <= MaxSteps && n >= 2;
    }
    // Without bars TA itself anchors the grid, so only TB moves, and neither end changes on a
    // refusal.
    const auto n = steps(TB - TA);
    if (n > MaxSteps || n < 2) return false;
    TB = TA + static_cast<double>(n) * Step;
    return true;
}

// The new bar belongs to the caller and is not added to the history here; a line that can't be
// loaded gives null.
std::unique_ptr<TSingle_Time_Set> TTime_Set::NewBarFromLine(std::string_view Line,
                                                            const TColumnMap& ColumnMap,
                                                            const TQuoteLineLayout& Layout, int DayBeginHour)
{
    auto bar = std::make_unique<TSingle_Time_Set>();
    if (!bar->LoadFromQuoteLine(*this, Line, ColumnMap, Layout, DefaultTimeOfDay, DayBeginHour))
        return nullptr;
    return bar;
}

// Replaces the slot's values by their momentum over Lag. The source is copied to a separate array
// first, so results never feed back into the calculation.
void TTime_Set::DeriveSlot(int Slot, int Lag)
{
    BarsChanged();
    if (Slot < 0 || Slot >= ValueSlotCount) return;
    const auto k = static_cast<std::size_t>(Slot);
    SlotStyle[k] = 0;
    TTempArray values(Count());
    values.LoadField(*this, Slot);
    TTempArray derived(Count());
    derived.Momentum(values, Lag);
    derived.StoreToSlot(*this, Slot);
    // The new name wraps the old one, as in Derive(X,3), so repeated calls nest; the cut at 50
    // characters limits that growth.
    SlotNames[k] = LeftChars("Derive(" + SlotNames[k] + "," + IntToShortText(Lag) + ")", 50);
}

} // namespace qv
