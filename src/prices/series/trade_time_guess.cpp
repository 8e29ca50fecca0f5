#include "prices/series/trade_time_guess.hpp"

#include "core/base/delphi_math.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace qv {

namespace {

// The fewest bars worth a part of their own when the day gaps are found.
constexpr int BarsPerGuessPart = 20000;

// The local date and minute of the day of bar i.
struct LocalMinute
{
    int Year = 0, Month = 0, Day = 0;
    std::int64_t Minute = 0;
    bool SameDay(const LocalMinute& o) const { return Year == o.Year && Month == o.Month && Day == o.Day; }
};

// The date and hour of BarLocalDate, without the packed time it also makes (the guess reads every bar).
LocalMinute LocalMinuteOf(const TTime_Set& Series, int i)
{
    const double t = Series.Bar(i)->Time;
    const double local = t + Series.TimeZone().OffsetAtT(t, Series.DefaultOffset) * OneDayJC / 24.0;
    const CalendarMoment c = CalendarMomentOf(local);
    LocalMinute m;
    m.Year = c.Year;
    m.Month = c.Month;
    m.Day = c.Day;
    m.Minute = Round(c.Hour * 60);
    return m;
}

// The most frequent value (the smallest of equally frequent ones) and how often it occurs; 0 and 0
// for no values.
std::pair<std::int64_t, int> MostFrequent(const std::vector<std::int64_t>& Values)
{
    std::map<std::int64_t, int> counts;
    for (const auto v : Values)
        ++counts[v];
    std::pair<std::int64_t, int> best{0, 0};
    for (const auto& [value, count] : counts)
        if (count > best.second) best = {value, count};
    return best;
}

} // namespace

int GuessTradeTimeKind(const TTime_Set& Series, double BarPeriod)
{
    const int n = Series.Count();
    if (n < 10) return -1;
    if (BarPeriod > OneDayJC / 2) return 0;
    // The gaps between the days, the bars in runs at once (each run starts from the bar before it);
    // only their counts matter, so the runs' order does not.
    const int parts = std::clamp((n - 1) / BarsPerGuessPart, 1, ParallelPartsAvailable());
    std::vector<std::vector<std::int64_t>> partGaps(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int p) {
        const int first = 2 + static_cast<int>(static_cast<long long>(n - 1) * p / parts);
        const int end = 2 + static_cast<int>(static_cast<long long>(n - 1) * (p + 1) / parts);
        std::vector<std::int64_t>& gaps = partGaps[static_cast<std::size_t>(p)];
        LocalMinute previous = LocalMinuteOf(Series, first - 1);
        for (int i = first; i < end; ++i) {
            const LocalMinute current = LocalMinuteOf(Series, i);
            if (!current.SameDay(previous))
                gaps.push_back(Round((Series.Bar(i)->Time - Series.Bar(i - 1)->Time) / OneDayJC * 1440));
            previous = current;
        }
    });
    std::vector<std::int64_t> gaps;
    for (const auto& part : partGaps)
        gaps.insert(gaps.end(), part.begin(), part.end());
    const auto [gap, count] = MostFrequent(gaps);
    return gap >= 1440 && count >= 2 ? 2 : 1;
}

bool GuessTradeTime(const TTime_Set& Series, TTradeTime& TradeTime, double BarPeriod)
{
    const int kind = GuessTradeTimeKind(Series, BarPeriod);
    if (kind < 0) return false;
    TradeTime = Series.TradeTime;
    TradeTime.Kind = static_cast<std::uint8_t>(kind);
    if (kind == 0) return true;

    std::vector<std::int64_t> openings, closings;
    LocalMinute later = LocalMinuteOf(Series, Series.Count());
    for (int i = Series.Count() - 1; i >= 1 && openings.size() < 50; --i) {
        const LocalMinute earlier = LocalMinuteOf(Series, i);
        if (!earlier.SameDay(later)) {
            openings.push_back(later.Minute);
            closings.push_back(earlier.Minute);
        }
        later = earlier;
    }
    const auto opening = MostFrequent(openings);
    const auto closing = MostFrequent(closings);
    if (kind == 1) {
        TradeTime.OpenHour = static_cast<double>(opening.first) / 60;
        TradeTime.CloseHour = static_cast<double>(closing.first) / 60;
        TradeTime.Open2Hour = 0;
        TradeTime.Close2Hour = 0;
    } else {
        TradeTime.WeekOpenHour = static_cast<double>(opening.first) / 60;
        TradeTime.WeekCloseHour = static_cast<double>(closing.first) / 60;
    }
    return closing.second >= 2;
}

void MarkCustomTradeTime(TTime_Set& Series)
{
    Series.Flags[2] = GuessTradeTimeKind(Series, Series.BarPeriod) != Series.TradeTime.Kind ? 1 : 0;
}

} // namespace qv
