/*
 * Sums the price moves around each occurrence by bar offset and divides them into averages. Both
 * builds clamp N, zero the table, allocate the per-occurrence arrays, walk the offsets of each
 * occurrence with a MoveWalk, turn each move into a value with MoveValueOf and end in FinishTable.
 * Complete is cleared at the start and set again only by FinishTable, so a build that returns
 * early leaves a table that is not selectable. The value 1e10 stands for "no value" throughout and
 * is compared exactly.
 */
#include "eventcalc/efficiency/move_table.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/random/random.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/system_memory.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>

namespace qv {

namespace {

constexpr double E = EmptyValue;

bool Within(double T, double Lo, double Hi)
{
    return T >= Lo && T <= Hi;
}

// The Close at the ends of the moves of one moment T for j = -N, -N + 1, ..., N in that order: Old at
// the base moment or bar, New j offsets later; both empty where the move has no prices or its
// moments fall outside [Lo, Hi]. The bars are looked up once and then walked forwards, which gives
// the bars the price series' own searches give.
struct Move
{
    double Old = E, New = E;
};

// In time mode At has to be called with rising j, because the bar position only moves forwards.
// The walk keeps a reference to the price series, which must outlive it.
class MoveWalk
{
public:
    MoveWalk(const TTime_Set& Prices, bool ByTime, double T, double Lo, double Hi)
        : prices_(Prices), byTime_(ByTime), t_(T), lo_(Lo), hi_(Hi), p_(Prices.BarPeriod),
          slack_(std::fabs(Prices.BarPeriod) * 1e-6)
    {
        // Without prices baseOk_ stays false and At answers every offset with an empty move.
        if (prices_.Count() == 0) return;
        if (byTime_) {
            // Moments are compared with a millionth of a bar period to spare: T + j P lands on a
            // bar's moment up to rounding, and must then take that bar, not the one before it.
            baseOk_ = Within(t_, lo_ - slack_, hi_ + slack_);
            if (baseOk_) old_ = prices_.ValueAtTime(EfficiencyPriceSlot, 1, t_ + slack_);
        } else {
            // In bar mode the interval is tested against the moment of the nearest bar, not
            // against T itself.
            base_ = prices_.IndexOfTime(0, t_);
            baseOk_ = Within(prices_.Bar(base_)->Time, lo_, hi_);
            old_ = prices_.Bar(base_)->Values[EfficiencyPriceSlot];
        }
    }

    Move At(int j)
    {
        if (!baseOk_) return {};
        if (byTime_) {
            const double tj = t_ + j * p_;
            if (!Within(tj, lo_ - slack_, hi_ + slack_)) return {};
            const double x = tj + slack_;
            // bar_ 0 means not looked up yet, as bars count from 1. The first offset inside the
            // interval searches; later ones step on from there. The test against Count keeps bar_
            // + 1 within the series.
            if (bar_ == 0)
                bar_ = prices_.IndexOfTime(1, x);
            else
                while (bar_ < prices_.Count() && prices_.Bar(bar_ + 1)->Time <= x)
                    ++bar_;
            return {old_, prices_.Bar(bar_)->Values[EfficiencyPriceSlot]};
        }
        // With base bar 5, offset -7 gives bar -2, which does not exist, so the move is empty at
        // both ends.
        const long long i = static_cast<long long>(base_) + j;
        if (i < 1 || i > prices_.Count()) return {};
        const TSingle_Time_Set& bar = *prices_.Bar(static_cast<int>(i));
        if (!Within(bar.Time, lo_, hi_)) return {};
        return {old_, bar.Values[EfficiencyPriceSlot]};
    }

private:
    const TTime_Set& prices_;
    bool byTime_;
    double t_, lo_, hi_, p_, slack_;
    bool baseOk_ = false;
    double old_ = E;
    int base_ = 0; // bar mode: the bar nearest to T
    int bar_ = 0;  // time mode: the bar at or before the last T + j P
};

} // namespace

TestingInterval InitialTestingInterval(const TFindDynamic& Series, int LbcIndex)
{
    const TTime_Set& prices = Series.TimeSet;
    TestingInterval r;
    r.FromBar = 1;
    r.ToBar = std::max(1, prices.Count());
    if (LbcIndex >= 1 && prices.Count() > 0) {
        const int b = Series.BarCount();
        // Grid bars are spread evenly over TMin..TMax: with 101 bars over 0..100, bar 51 lies at
        // 50.
        const double tl = static_cast<double>(LinearInterp(Series.TMin, Series.TMax, 1, b, LbcIndex));
        r.ToBar = prices.IndexOfTime(0, tl);
    }
    r.From = Series.TMin;
    const TSingle_Time_Set* last = prices.Bar(r.ToBar);
    // The null test covers a price series without a bar at ToBar, such as an empty one where ToBar
    // is still 1; the interval then ends at TMax.
    r.To = last ? last->Time : Series.TMax;
    return r;
}

std::vector<double> MakeControlMoments(int Count, double FirstT, double LastT, std::uint32_t Seed)
{
    // Seeding first makes the same seed give the same moments again. It also resets the program's
    // shared generator for whoever draws from it next.
    SetRandSeed(Seed);
    std::vector<double> moments;
    moments.reserve(static_cast<std::size_t>(std::max(0, Count)));
    for (int i = 0; i < Count; ++i) {
        const std::string text = FloatToFixedText(15, 10, FirstT + Random() * (LastT - FirstT));
        // from_chars does not skip blanks, so the padding of the fixed-width text is stepped over
        // first. If the parse fails, t keeps the empty value.
        const char* first = text.data() + text.find_first_not_of(' ');
        double t = E;
        std::from_chars(first, text.data() + text.size(), t);
        moments.push_back(t);
    }
    return moments;
}

long long MoveTableBytes(int Occurrences, int N)
{
    // N = 10 has 21 offsets, so 126 bytes besides the TDArray object. The long long factors keep
    // the product from overflowing int.
    const long long perArray = static_cast<long long>(sizeof(TDArray)) + 6LL * (2LL * N + 1);
    return static_cast<long long>(Occurrences) * perArray;
}

namespace {

// The table of N emptied; false when the history is too short for it.
bool ResetTable(const TFindDynamic& Series, int n, MoveTable& Table)
{
    // One slot for each offset from -n to n: n = 10 gives 21, with offset 0 at index 10.
    const std::size_t width = static_cast<std::size_t>(2 * n + 1);
    Table.N = n;
    Table.AvgChange.assign(width, 0.0);
    Table.ChangeCount.assign(width, 0);
    Table.ControlChange.assign(width, 0.0);
    Table.ControlCount.assign(width, 0);
    Table.Complete = false;
    // The vectors are already zeroed here, so a history that is too short still leaves a table of
    // the right width.
    return Series.BarCount() >= 2 * n;
}

// Count arrays over -n..n filled with 1e10, after the memory check; false when they cannot be had.
bool AllocateArrays(int Count, int n, const EfficiencySettings& Settings, MoveTable& Table)
{
    const long long available =
        Settings.AvailableBytes >= 0 ? Settings.AvailableBytes : platform::AvailableMemoryBytes();
    // clear alone keeps the capacity, so shrink_to_fit asks for the old arrays' memory back before
    // new ones are made. ArraysN 0 marks that there are none until all have been allocated.
    Table.OccurrenceChanges.clear();
    Table.OccurrenceChanges.shrink_to_fit();
    Table.ArraysN = 0;
    // A negative figure from the system means the amount is unknown, and the check is skipped.
    if (available >= 0 && MoveTableBytes(Count, n) > available) return false;
    try {
        Table.OccurrenceChanges.reserve(static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i) {
            Table.OccurrenceChanges.emplace_back(-n, n);
            // Offsets that never receive a move must read as empty, not as a change of 0.
            Table.OccurrenceChanges.back().Fill(E);
        }
    } catch (const std::bad_alloc&) {
        // Arrays made before the failure are dropped, so the table never holds only part of them.
        Table.OccurrenceChanges.clear();
        Table.OccurrenceChanges.shrink_to_fit();
        return false;
    }
    Table.ArraysN = n;
    return true;
}

// What the move adds to its offset (1e10: nothing).
double MoveValueOf(MoveValue Value, const Move& m)
{
    // Change needs both prices. Proportional also refuses an old price of 0, which it would divide
    // by; 110 after 100 gives 1.1. Plain looks at the later price alone.
    switch (Value) {
    case MoveValue::Change:
        return m.New != E && m.Old != E ? PriceChange(m.New, m.Old) : E;
    case MoveValue::Proportional:
        return m.New != E && m.Old != E && m.Old != 0 ? m.New / m.Old : E;
    case MoveValue::Plain:
        return m.New;
    }
    return E;
}

// The averages, then the drift removal of 'Smoothed'.
void FinishTable(MoveTable& Table, bool Smoothed)
{
    const std::size_t width = Table.AvgChange.size();
    for (std::size_t k = 0; k < width; ++k) {
        // An offset that no move reached has count 0 and keeps its 0 instead of becoming 0 / 0.
        if (Table.AvgChange[k] != 0 && Table.ChangeCount[k] != 0) Table.AvgChange[k] /= Table.ChangeCount[k];
        if (Table.ControlChange[k] != 0 && Table.ControlCount[k] != 0)
            Table.ControlChange[k] /= Table.ControlCount[k];
    }
    if (Smoothed && width > 0) {
        const int n = Table.N;
        // d is taken before the loop changes the ends. With n = 1 and averages 2, 5, 11, d is 9
        // and the offsets lose 0, 3 and 6, leaving 2, 2, 5.
        const double d = Table.AvgChange[width - 1] - Table.AvgChange[0];
        for (int k = -n; k <= n; ++k)
            Table.AvgChange[static_cast<std::size_t>(k + n)] -= (n + k) * d / (2 * n + 1);
    }
    Table.Complete = true;
}

} // namespace

BuildOutcome BuildMoveTable(const TFindDynamic& Series, std::span<const double> Occurrences,
                            const EfficiencySettings& Settings, MoveTable& Table, const WorkMonitor* Monitor)
{
    const int n = std::clamp(Settings.N, 1, MaxEfficiencyInterval);
    Table.ArrayBars.clear();
    Table.FlaggedCount = 0;
    if (!ResetTable(Series, n, Table)) return BuildOutcome::TooShort;
    const int count = static_cast<int>(Occurrences.size());
    // Every occurrence gets an array, even one the filters drop later, so OccurrenceChanges[i]
    // always matches Occurrences[i].
    if (!AllocateArrays(count, n, Settings, Table)) return BuildOutcome::OutOfMemory;

    const double firstT = Series.TMin, lastT = Series.TMax;
    // The moments are drawn over the whole series, not just the testing interval; those outside it
    // give empty moves in the control walk below.
    Table.ControlMoments = Settings.Control ? MakeControlMoments(count, firstT, lastT, Settings.ControlSeed)
                                            : std::vector<double>{};
    const TTime_Set& prices = Series.TimeSet;
    const double p = prices.BarPeriod;
    // N bar periods are kept free at each end so that the offsets stay inside the series: for
    // 0..100 with period 1 and N = 10, occurrences from 10 to 90 are used.
    const double t1 = firstT + n * p, t2 = lastT - n * p;
    const double pricesFrom = prices.FirstTime, pricesTo = prices.LastTime;
    const bool byTime = Settings.Mode == OffsetMode::Time;

    // Occurrence by occurrence; each offset's sums take the occurrences in list order.
    Table.UsedCount = 0;
    for (int i = 0; i < count; ++i) {
        if (Monitor && (i % 64 == 0 || i == count - 1)) {
            Monitor->Progress(static_cast<double>(i + 1) / static_cast<double>(count));
            // Leaving here skips FinishTable, so the sums stay undivided and Complete stays false.
            if (Monitor->BreakRequested()) return BuildOutcome::Broken;
        }
        const double t = Occurrences[static_cast<std::size_t>(i)];
        // A dropped occurrence also drops the control moment of the same index, and its array
        // stays empty.
        if (t == E || t < t1 || t > t2 || t < Settings.TestFrom || t > Settings.TestTo) continue;
        ++Table.UsedCount;
        TDArray& changes = Table.OccurrenceChanges[static_cast<std::size_t>(i)];
        MoveWalk occurrence(prices, byTime, t, pricesFrom, pricesTo);
        const double controlT = Settings.Control ? Table.ControlMoments[static_cast<std::size_t>(i)] : E;
        // The control walk is limited to the testing interval, while the occurrence walk may reach
        // any price in the history. Without Control it is built on an empty moment and never
        // asked.
        MoveWalk control(prices, byTime, controlT, Settings.TestFrom, Settings.TestTo);
        for (int j = -n; j <= n; ++j) {
            const std::size_t at = static_cast<std::size_t>(j + n);
            const Move m = occurrence.At(j);
            const double c = MoveValueOf(Settings.Value, m);
            if (c != E) {
                Table.AvgChange[at] += c;
                // An occurrence priced 0 adds its change but is not counted.
                if (Settings.Value != MoveValue::Change || m.Old != 0) {
                    ++Table.ChangeCount[at];
                    changes.SetValue(j, c);
                }
            }
            if (!Settings.Control) continue;
            const Move mc = control.At(j);
            if (mc.New != E && mc.Old != E) {
                Table.ControlChange[at] += PriceChange(mc.New, mc.Old);
                // A control base price of 0 is treated as for the occurrences: its change is added
                // but not counted.
                if (mc.Old != 0) ++Table.ControlCount[at];
            }
        }
    }
    FinishTable(Table, Settings.Smoothed);
    return BuildOutcome::Built;
}

std::vector<std::uint8_t> BarFlagsOfCurve(const std::vector<float>& Values, int Bars)
{
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(std::max(0, Bars)), 0);
    // Values holds bar b at b, the flags hold it at b - 1. Values {9, 0, 2.5} with 3 bars give 0,
    // 1, 0: the 9 at index 0 is ignored and the missing third bar stays 0.
    for (int b = 1; b <= Bars && static_cast<std::size_t>(b) < Values.size(); ++b)
        flags[static_cast<std::size_t>(b - 1)] = Values[static_cast<std::size_t>(b)] != 0 ? 1 : 0;
    return flags;
}

BuildOutcome BuildBarMoveTable(const TFindDynamic& Series, std::span<const std::uint8_t> BarFlags,
                               const EfficiencySettings& Settings, MoveTable& Table,
                               const WorkMonitor* Monitor)
{
    const int n = std::clamp(Settings.N, 1, MaxEfficiencyInterval);
    Table.ControlMoments.clear();
    Table.ArrayBars.clear();
    Table.UsedCount = 0;
    const int bars = Series.BarCount();
    // Bars are 1-based, and a bar beyond the end of BarFlags counts as not flagged.
    const auto flagged = [&](int b) {
        return b >= 1 && static_cast<std::size_t>(b) <= BarFlags.size() &&
               BarFlags[static_cast<std::size_t>(b - 1)];
    };
    Table.FlaggedCount = 0;
    // Counted before the length check, so FlaggedCount is right even when the build ends as
    // TooShort.
    for (int b = 1; b <= bars; ++b)
        if (flagged(b)) ++Table.FlaggedCount;
    if (!ResetTable(Series, n, Table)) {
        // AllocateArrays, which otherwise drops the previous arrays, is not reached on this path.
        Table.OccurrenceChanges.clear();
        Table.ArraysN = 0;
        return BuildOutcome::TooShort;
    }
    // A count of 0 still clears the previous arrays and sets ArraysN, so Selectable can be true
    // while OccurrenceChanges is empty.
    if (!AllocateArrays(Settings.FlagArrays ? Table.FlaggedCount : 0, n, Settings, Table))
        return BuildOutcome::OutOfMemory;
    if (Settings.FlagArrays) {
        Table.ArrayBars.reserve(static_cast<std::size_t>(Table.FlaggedCount));
        for (int b = 1; b <= bars; ++b)
            if (flagged(b)) Table.ArrayBars.push_back(b);
    }

    const TTime_Set& prices = Series.TimeSet;
    const double pricesFrom = prices.FirstTime, pricesTo = prices.LastTime;
    const bool byTime = Settings.Mode == OffsetMode::Time;
    std::size_t array = 0;
    for (int b = 1; b <= bars; ++b) {
        if (!flagged(b)) continue;
        // The index advances for each flagged bar before any skip, which keeps it in step with
        // ArrayBars. With n = 10 and flags at bars 3 and 20, bar 3 takes array 0 and is skipped,
        // and bar 20 takes array 1.
        const std::size_t own = array++;
        // Each side needs n bars: with 100 bars and n = 10, bars 11 to 90 qualify.
        if (b < n + 1 || b > bars - n) continue;
        // Bars skipped at the margins do not reach this check, so progress is reported only from
        // bars far enough inside.
        if (Monitor && (own % 256 == 0)) {
            Monitor->Progress(static_cast<double>(b) / static_cast<double>(bars));
            if (Monitor->BreakRequested()) return BuildOutcome::Broken;
        }
        const double t = static_cast<double>(LinearInterp(Series.TMin, Series.TMax, 1, bars, b));
        if (Settings.FlagsInTestingInterval && (t < Settings.TestFrom || t > Settings.TestTo)) continue;
        ++Table.UsedCount;
        // Null when no arrays were asked for; the averages are built all the same.
        TDArray* changes = Settings.FlagArrays ? &Table.OccurrenceChanges[own] : nullptr;
        MoveWalk walk(prices, byTime, t, pricesFrom, pricesTo);
        for (int j = -n; j <= n; ++j) {
            const double v = MoveValueOf(Settings.Value, walk.At(j));
            if (v == E) continue;
            const std::size_t at = static_cast<std::size_t>(j + n);
            Table.AvgChange[at] += v;
            // Each value is counted here, including a change from a price of 0, which
            // BuildMoveTable adds without counting.
            ++Table.ChangeCount[at];
            if (changes) changes->SetValue(j, v);
        }
    }
    FinishTable(Table, Settings.Smoothed);
    return BuildOutcome::Built;
}

} // namespace qv
