// The price-level keywords of formulas: statistics of a time window and of the bar, day, week and
// month around a bar, defined as variables of the formula evaluator.
#include "core/formula/formula_evaluator.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr double E = EmptyValue;
constexpr int DayAttempts = 10;

bool Has(double v)
{
    return v != E;
}

// Sums of a period's bars, taken in any order of the bars: FirstOpen and LastClose follow the bar
// numbers.
struct StatsBuilder
{
    double High = -1e19, Low = 1e19;
    double SumHigh = 0, SumLow = 0, SumOpen = 0, SumClose = 0;
    int First = 0, Last = 0;
    double FirstOpen = E, LastClose = E;
    int Count = 0;

    void Add(int Index, const TSingle_Time_Set& b)
    {
        High = std::max(High, b.High());
        Low = std::min(Low, b.Low());
        SumHigh += b.High();
        SumLow += b.Low();
        SumOpen += b.Open();
        SumClose += b.Close();
        if (Count == 0 || Index < First) First = Index, FirstOpen = b.Open();
        if (Count == 0 || Index > Last) Last = Index, LastClose = b.Close();
        ++Count;
    }
    TPeriodStats Result(bool WithAverages) const
    {
        TPeriodStats s;
        s.Count = Count;
        if (Count == 0) return s; // no bar: the extremes and ends stay empty
        s.High = High;
        s.Low = Low;
        s.FirstOpen = FirstOpen;
        s.LastClose = LastClose;
        if (WithAverages) {
            s.AvgHigh = SumHigh / Count;
            s.AvgLow = SumLow / Count;
            s.AvgOpen = SumOpen / Count;
            s.AvgClose = SumClose / Count;
        }
        return s;
    }
};

// Whether the local date of a bar is Y/M/D, before it (-1) or after it (1).
int CompareDate(int y, int m, int d, int Y, int M, int D)
{
    if (y != Y) return y < Y ? -1 : 1;
    if (m != M) return m < M ? -1 : 1;
    if (d != D) return d < D ? -1 : 1;
    return 0;
}

// Adds the bars 1..Last that Compare places in the period (0; -1 before it, 1 after it). Bars in time
// order hold a period together: the walk back from Last stops at the first bar before it.
template <class Compare>
void CollectPeriod(const TTime_Set& S, bool Ordered, int Last, Compare compare, StatsBuilder& s)
{
    if (Ordered) {
        for (int i = Last; i >= 1; --i) {
            const int c = compare(i);
            if (c < 0) break;
            if (c == 0) s.Add(i, *S.Bar(i));
        }
    } else {
        for (int i = 1; i <= Last; ++i)
            if (compare(i) == 0) s.Add(i, *S.Bar(i));
    }
}

void DefineGroup(const std::string& Prefix, const TPeriodStats& s)
{
    FormulaSetVariable(Prefix + "_H", true, s.High);
    FormulaSetVariable(Prefix + "_L", true, s.Low);
    FormulaSetVariable(Prefix + "_O", true, s.FirstOpen);
    FormulaSetVariable(Prefix + "_C", true, s.LastClose);
    if (s.Count > 0 && Has(s.High) && Has(s.Low) && Has(s.LastClose))
        FormulaSetVariable(Prefix + "_HLC", true, (s.High + s.Low + s.LastClose) / 3.0);
}

void DefineBar(const std::string& Prefix, const TSingle_Time_Set& b)
{
    FormulaSetVariable(Prefix + "_H", true, b.High());
    FormulaSetVariable(Prefix + "_L", true, b.Low());
    FormulaSetVariable(Prefix + "_O", true, b.Open());
    FormulaSetVariable(Prefix + "_C", true, b.Close());
    FormulaSetVariable(Prefix + "_HLC", true, (b.High() + b.Low() + b.Close()) / 3.0);
}

} // namespace

const std::vector<TTime_Set::TStatsBlock>& TTime_Set::StatsBlocks(int First, int Last) const
{
    constexpr int B = StatsBlockBars;
    const std::lock_guard<std::mutex> lock(statsBlocksLock_);
    const auto count = static_cast<std::size_t>(Count() / B);
    if (!statsBlocksHeld_ || statsBlocks_.size() != count) {
        statsBlocks_.assign(count, TStatsBlock{std::numeric_limits<double>::quiet_NaN(), 0});
        statsBlocksHeld_ = true;
    }
    std::vector<int> missing;
    for (int b = First; b < Last; ++b)
        if (std::isnan(statsBlocks_[static_cast<std::size_t>(b)].High)) missing.push_back(b);
    const int m = static_cast<int>(missing.size());
    const int parts = std::clamp(std::min(m / 2048, ParallelPartsAvailable()), 1, 4);
    RunParts(parts, [&](int p) {
        const int j0 = static_cast<int>(static_cast<long long>(m) * p / parts);
        const int j1 = static_cast<int>(static_cast<long long>(m) * (p + 1) / parts);
        for (int j = j0; j < j1; ++j) {
            // Each block starts from the open bounds of a window: joined in order, the blocks then
            // give what a pass over their bars gives (a NaN price never wins, of equal values the
            // earlier stays), and a made block's High is never NaN.
            const int b = missing[static_cast<std::size_t>(j)];
            TStatsBlock& block = statsBlocks_[static_cast<std::size_t>(b)];
            double high = StatsBuilder().High, low = StatsBuilder().Low;
            WidenExtremes(b * B + 1, (b + 1) * B + 1, high, low);
            block = {high, low};
        }
    });
    return statsBlocks_;
}

void TTime_Set::WidenExtremes(int From, int To, double& High, double& Low) const
{
    const int n = Count();
    for (int i = From; i < To; ++i) {
        // The bars lie apart in memory: their prices are asked for a few bars ahead (also past the
        // run, for the next block a build takes).
        if (i + 16 <= n) __builtin_prefetch(bars_[static_cast<std::size_t>(i + 16)]->Values.data() + 1);
        const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
        High = std::max(High, b.High());
        Low = std::min(Low, b.Low());
    }
}

TPeriodStats TTime_Set::WindowStats(double T1, double T2, bool WithAverages) const
{
    StatsBuilder s;
    const double from = std::min(T1, T2), to = std::max(T1, T2);
    if (Count() > 0 && BarsOrdered()) {
        // Bars in time order: the window's bars are those from the first at or after its start to
        // the last at or before its end.
        const int begin = FirstIndexAtOrAfter(from), end = FirstIndexAfter(to);
        if (begin >= end) return s.Result(WithAverages);
        // The whole blocks inside the window (first..last - 1) from their summaries, the bars at its
        // ends one by one.
        constexpr int B = StatsBlockBars;
        const int first = (begin - 1 + B - 1) / B, last = (end - 1) / B;
        if (first >= last) {
            WidenExtremes(begin, end, s.High, s.Low);
        } else {
            const std::vector<TStatsBlock>& blocks = StatsBlocks(first, last);
            WidenExtremes(begin, first * B + 1, s.High, s.Low);
            for (int b = first; b < last; ++b) {
                s.High = std::max(s.High, blocks[static_cast<std::size_t>(b)].High);
                s.Low = std::min(s.Low, blocks[static_cast<std::size_t>(b)].Low);
            }
            WidenExtremes(last * B + 1, end, s.High, s.Low);
        }
        s.Count = end - begin;
        s.First = begin;
        s.Last = end - 1;
        s.FirstOpen = bars_[static_cast<std::size_t>(begin)]->Open();
        s.LastClose = bars_[static_cast<std::size_t>(end - 1)]->Close();
        if (WithAverages) {
            for (int i = begin; i < end; ++i) {
                if (i + 32 < end) __builtin_prefetch(bars_[static_cast<std::size_t>(i + 32)]->Values.data());
                const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
                s.SumHigh += b.High();
                s.SumLow += b.Low();
                s.SumOpen += b.Open();
                s.SumClose += b.Close();
            }
        }
    } else if (Count() > 0) {
        // Only the bars around the window can lie in it.
        const int first = std::max(1, IndexOfTime(1, from) - 2);
        const int last = std::min(Count(), IndexOfTime(1, to) + 2);
        for (int i = first; i <= last; ++i) {
            const TSingle_Time_Set& b = *bars_[static_cast<std::size_t>(i)];
            if (from <= b.Time && b.Time <= to) s.Add(i, b);
        }
    }
    return s.Result(WithAverages);
}

TPeriodStats TTime_Set::DayStats(int BarIndex, int DaysBack, int Year, int Month, int Day) const
{
    const int last = std::min(BarIndex, Count());
    for (int attempt = 0; attempt < DayAttempts; ++attempt) {
        // The target: the reference date at noon less DaysBack days; it becomes the next reference.
        double hour = 0, packed = 0;
        CalendarFromJulian(Year, Month, Day,
                           JulianCenturies1900(Year, Month, Day, 12.0) - DaysBack * OneDayJC, hour, packed);
        StatsBuilder s;
        auto test = [&](int i) {
            int y = 0, m = 0, d = 0;
            double t = 0;
            BarLocalDate(i, y, m, d, t);
            return CompareDate(y, m, d, Year, Month, Day);
        };
        CollectPeriod(*this, BarsOrdered(), last, test, s);
        if (s.Count > 0) return s.Result(true);
    }
    return StatsBuilder().Result(true);
}

TPeriodStats TTime_Set::WeekStats(int BarIndex, int WeeksBack) const
{
    StatsBuilder s;
    if (Count() == 0) return s.Result(false);
    auto weekday = [&](int i) {
        int y = 0, m = 0, d = 0;
        double t = 0;
        BarLocalDate(i, y, m, d, t);
        return WeekdayOfDate(y, m, d); // 1 Sunday .. 7 Saturday
    };
    // Bar k - 1 on Sunday or Thursday..Saturday and bar k on Sunday..Tuesday lie in two weeks.
    auto boundary = [&](int k) {
        const int before = weekday(k - 1), after = weekday(k);
        return (before == 1 || before >= 5) && after >= 1 && after <= 3;
    };
    // Accumulates from bar k back to the week boundary; the bar before the boundary (1 when none).
    auto walk = [&](int k) {
        while (k >= 2) {
            s.Add(k, *bars_[static_cast<std::size_t>(k)]);
            if (boundary(k)) return k - 1;
            --k;
        }
        return 1;
    };
    int next = walk(std::clamp(BarIndex, 1, Count()));
    for (int w = 0; w < WeeksBack; ++w) {
        s = StatsBuilder();
        next = walk(next);
    }
    return s.Result(false);
}

TPeriodStats TTime_Set::MonthStats(int BarIndex, int MonthsBack, int Year, int Month) const
{
    // Months counted from year 0: the target month MonthsBack months earlier.
    const long long months = static_cast<long long>(Year) * 12 + (Month - 1) - MonthsBack;
    const long long targetYear = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int targetMonth = static_cast<int>(months - targetYear * 12) + 1;
    const int last = std::min(BarIndex, Count());
    StatsBuilder s;
    auto test = [&](int i) {
        int y = 0, m = 0, d = 0;
        double t = 0;
        BarLocalDate(i, y, m, d, t);
        if (y != targetYear) return y < targetYear ? -1 : 1;
        return m == targetMonth ? 0 : (m < targetMonth ? -1 : 1);
    };
    CollectPeriod(*this, BarsOrdered(), last, test, s);
    return s.Result(true);
}

void TTime_Set::SetPriceLevelVariables(int BarIndex, std::string_view FormulaText, double T1, double T2) const
{
    FormulaClearVariables();
    if (Has(T2)) {
        const TPeriodStats w = WindowStats(T1, T2);
        if (w.Count > 0) {
            FormulaSetVariable("H", true, w.High);
            FormulaSetVariable("L", true, w.Low);
            FormulaSetVariable("O", true, w.FirstOpen);
            FormulaSetVariable("C", true, w.LastClose);
            const double hlc = (w.High + w.Low + w.LastClose) / 3.0;
            FormulaSetVariable("HLC", true, hlc);
            FormulaSetVariable("PVT", true, hlc);
            FormulaSetVariable("AH", true, w.AvgHigh);
            FormulaSetVariable("AL", true, w.AvgLow);
            FormulaSetVariable("AO", true, w.AvgOpen);
            FormulaSetVariable("AC", true, w.AvgClose);
        }
    }
    if (BarIndex < 1 || BarIndex > Count()) return;
    const std::string text = UpperCaseAscii(FormulaText);
    auto uses = [&](const char* Word) { return text.find(Word) != std::string::npos; };
    if (uses("LAST_BAR")) DefineBar("LAST_BAR", *bars_[static_cast<std::size_t>(BarIndex)]);
    if (uses("PREV_BAR") && BarIndex >= 2)
        DefineBar("PREV_BAR", *bars_[static_cast<std::size_t>(BarIndex - 1)]);
    int y = 0, m = 0, d = 0;
    double t = 0;
    BarLocalDate(BarIndex, y, m, d, t);
    if (uses("CURR_DAY")) DefineGroup("CURR_DAY", DayStats(BarIndex, 0, y, m, d));
    if (uses("PREV_DAY")) DefineGroup("PREV_DAY", DayStats(BarIndex, 1, y, m, d));
    if (uses("CURR_WEEK")) DefineGroup("CURR_WEEK", WeekStats(BarIndex, 0));
    if (uses("PREV_WEEK")) DefineGroup("PREV_WEEK", WeekStats(BarIndex, 1));
    if (uses("CURR_MONTH")) DefineGroup("CURR_MONTH", MonthStats(BarIndex, 0, y, m));
    if (uses("PREV_MONTH")) DefineGroup("PREV_MONTH", MonthStats(BarIndex, 1, y, m));
}

} // namespace qv
