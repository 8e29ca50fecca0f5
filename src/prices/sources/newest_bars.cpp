/*
 * Merges a list of bars, oldest first, into the end of a series. The matched bar, if there is one,
 * overwrites the series' last bar, and the walk then goes on behind it, appending what is later.
 * The last bar is fetched anew for each candidate, so the appended times rise strictly and a
 * repeated moment is dropped.
 */
#include "prices/sources/newest_bars.hpp"

#include "core/base/empty_value.hpp"
#include "prices/series/time_set.hpp"

namespace qv {

int ApplyNewestBars(TTime_Set& Series, const std::vector<TNewestBar>& Bars, std::ptrdiff_t Match, double UpTo)
{
    int changes = 0;
    std::size_t from = 0;
    if (Match >= 0 && static_cast<std::size_t>(Match) < Bars.size() && Series.Count() > 0) {
        const TNewestBar& b = Bars[static_cast<std::size_t>(Match)];
        TSingle_Time_Set& last = *Series.Bar(Series.Count());
        // Compared before the values are overwritten; index 3 is Close, and a difference in
        // another value is stored but not counted.
        if (last.Close() != b.Values[3]) ++changes;
        last.Time = b.Time;
        for (std::size_t k = 0; k < b.Values.size(); ++k)
            last.Values[k] = b.Values[k];
        from = static_cast<std::size_t>(Match) + 1;
    }
    for (std::size_t i = from; i < Bars.size(); ++i) {
        const TNewestBar& b = Bars[i];
        if (!IsEmptyValue(UpTo) && b.Time > UpTo) continue;
        const TSingle_Time_Set* last = Series.Bar(Series.Count());
        if (last && b.Time <= last->Time) continue;
        if (Series.Count() >= Series.Capacity() - 1) break;
        TSingle_Time_Set* bar = Series.NewBar();
        bar->Time = b.Time;
        bar->Values.fill(EmptyValue);
        for (std::size_t k = 0; k < b.Values.size(); ++k)
            bar->Values[k] = b.Values[k];
        ++changes;
    }
    return changes;
}

} // namespace qv
