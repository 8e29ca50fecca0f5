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

// The Close at the ends of one move: Old at the base moment or bar, New j offsets later; both empty
// where the move has no prices or its moments fall outside [Lo, Hi].
struct Move
{
    double Old = E, New = E;
};

// Moments are compared with a millionth of a bar period to spare: T + j P lands on a bar's moment
// up to rounding, and must then take that bar, not the one before it.
Move TimeMove(const TTime_Set& Prices, double P, double T, int j, double Lo, double Hi)
{
    const double slack = std::fabs(P) * 1e-6;
    const double tj = T + j * P;
    if (!Within(tj, Lo - slack, Hi + slack) || !Within(T, Lo - slack, Hi + slack)) return {};
    return {Prices.ValueAtTime(EfficiencyPriceSlot, 1, T + slack),
            Prices.ValueAtTime(EfficiencyPriceSlot, 1, tj + slack)};
}

Move BarMove(const TTime_Set& Prices, double T, int j, double Lo, double Hi)
{
    if (!Within(Prices.ValueAtTimeEx(-1, 0, j, T), Lo, Hi) ||
        !Within(Prices.ValueAtTimeEx(-1, 0, 0, T), Lo, Hi))
        return {};
    return {Prices.ValueAtTimeEx(EfficiencyPriceSlot, 0, 0, T),
            Prices.ValueAtTimeEx(EfficiencyPriceSlot, 0, j, T)};
}

} // namespace

TestingInterval InitialTestingInterval(const TFindDynamic& Series, int LbcIndex)
{
    const TTime_Set& prices = Series.TimeSet;
    TestingInterval r;
    r.FromBar = 1;
    r.ToBar = std::max(1, prices.Count());
    if (LbcIndex >= 1 && prices.Count() > 0) {
        const int b = Series.BarCount();
        const double tl = static_cast<double>(LinearInterp(Series.TMin, Series.TMax, 1, b, LbcIndex));
        r.ToBar = prices.IndexOfTime(0, tl);
    }
    r.From = Series.TMin;
    const TSingle_Time_Set* last = prices.Bar(r.ToBar);
    r.To = last ? last->Time : Series.TMax;
    return r;
}

std::vector<double> MakeControlMoments(int Count, double FirstT, double LastT, std::uint32_t Seed)
{
    SetRandSeed(Seed);
    std::vector<double> moments;
    moments.reserve(static_cast<std::size_t>(std::max(0, Count)));
    for (int i = 0; i < Count; ++i) {
        const std::string text = FloatToFixedText(15, 10, FirstT + Random() * (LastT - FirstT));
        const char* first = text.data() + text.find_first_not_of(' ');
        double t = E;
        std::from_chars(first, text.data() + text.size(), t);
        moments.push_back(t);
    }
    return moments;
}

long long MoveTableBytes(int Occurrences, int N)
{
    const long long perArray = static_cast<long long>(sizeof(TDArray)) + 6LL * (2LL * N + 1);
    return static_cast<long long>(Occurrences) * perArray;
}

BuildOutcome BuildMoveTable(const TFindDynamic& Series, std::span<const double> Occurrences,
                            const EfficiencySettings& Settings, MoveTable& Table, const WorkMonitor* Monitor)
{
    const int n = std::clamp(Settings.N, 1, MaxEfficiencyInterval);
    const std::size_t width = static_cast<std::size_t>(2 * n + 1);
    Table.N = n;
    Table.AvgChange.assign(width, 0.0);
    Table.ChangeCount.assign(width, 0);
    Table.ControlChange.assign(width, 0.0);
    Table.ControlCount.assign(width, 0);
    Table.Complete = false;
    if (Series.BarCount() < 2 * n) return BuildOutcome::TooShort;

    const int count = static_cast<int>(Occurrences.size());
    const long long available =
        Settings.AvailableBytes >= 0 ? Settings.AvailableBytes : platform::AvailableMemoryBytes();
    if (available >= 0 && MoveTableBytes(count, n) > available) return BuildOutcome::OutOfMemory;
    Table.OccurrenceChanges.clear();
    Table.ArraysN = 0;
    try {
        Table.OccurrenceChanges.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Table.OccurrenceChanges.emplace_back(-n, n);
            Table.OccurrenceChanges.back().Fill(E);
        }
    } catch (const std::bad_alloc&) {
        Table.OccurrenceChanges.clear();
        Table.OccurrenceChanges.shrink_to_fit();
        return BuildOutcome::OutOfMemory;
    }
    Table.ArraysN = n;

    const double firstT = Series.TMin, lastT = Series.TMax;
    Table.ControlMoments = MakeControlMoments(count, firstT, lastT, Settings.ControlSeed);
    const TTime_Set& prices = Series.TimeSet;
    const double p = prices.BarPeriod;
    const double t1 = firstT + n * p, t2 = lastT - n * p;
    const double pricesFrom = prices.FirstTime, pricesTo = prices.LastTime;
    const bool byTime = Settings.Mode == OffsetMode::Time;

    for (int j = -n; j <= n; ++j) {
        if (Monitor) {
            Monitor->Progress(static_cast<double>(j + n + 1) / static_cast<double>(2 * n + 1));
            if (Monitor->BreakRequested()) return BuildOutcome::Broken;
        }
        const std::size_t at = static_cast<std::size_t>(j + n);
        Table.UsedCount = 0;
        for (int i = 0; i < count; ++i) {
            const double t = Occurrences[static_cast<std::size_t>(i)];
            if (t == E || t < t1 || t > t2 || t < Settings.TestFrom || t > Settings.TestTo) continue;
            ++Table.UsedCount;
            const Move m = byTime ? TimeMove(prices, p, t, j, pricesFrom, pricesTo)
                                  : BarMove(prices, t, j, pricesFrom, pricesTo);
            if (m.New != E && m.Old != E) {
                const double c = PriceChange(m.New, m.Old);
                Table.AvgChange[at] += c;
                if (m.Old != 0) {
                    ++Table.ChangeCount[at];
                    Table.OccurrenceChanges[static_cast<std::size_t>(i)].SetValue(j, c);
                }
            }
            const double tc = Table.ControlMoments[static_cast<std::size_t>(i)];
            const Move mc = byTime ? TimeMove(prices, p, tc, j, Settings.TestFrom, Settings.TestTo)
                                   : BarMove(prices, tc, j, Settings.TestFrom, Settings.TestTo);
            if (mc.New != E && mc.Old != E) {
                Table.ControlChange[at] += PriceChange(mc.New, mc.Old);
                if (mc.Old != 0) ++Table.ControlCount[at];
            }
        }
    }
    for (std::size_t k = 0; k < width; ++k) {
        if (Table.AvgChange[k] != 0 && Table.ChangeCount[k] != 0) Table.AvgChange[k] /= Table.ChangeCount[k];
        if (Table.ControlChange[k] != 0 && Table.ControlCount[k] != 0)
            Table.ControlChange[k] /= Table.ControlCount[k];
    }
    Table.Complete = true;
    return BuildOutcome::Built;
}

} // namespace qv
