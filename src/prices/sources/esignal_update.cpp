/*
 * Brings the newest downloaded eSignal bars into a series that already holds some. Each bar is
 * converted from exchange local time to universal time in a plain list, the one that repeats the
 * series' last bar is noted on the way, and ApplyNewestBars then does the writing. The busy flag
 * is tested before the guard takes it, so a series held elsewhere is left alone.
 */
#include "core/time/julian_time.hpp"
#include "prices/feeds/esignal_downloader.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/newest_bars.hpp"
#include "prices/sources/price_sources.hpp"

#include <cmath>
#include <exception>
#include <utility>

namespace qv {

int UpdateFromEsignal(TTime_Set& Series, const TEsignalDownloader& Downloader, double UpTo)
{
    if (Downloader.Updating != 0 || Series.Busy != 0) return 0;
    const SeriesBusyGuard busy(Series);
    if (Series.Count() == 0) return 0;
    const double last = std::as_const(Series).Bar(Series.Count())->Time; // a read keeps the range summaries
    const double tolerance = Series.BarPeriod / 50.0;
    int changes = 0;
    try {
        std::vector<TNewestBar> bars;
        bars.reserve(static_cast<std::size_t>(Downloader.AllBars.Count()));
        std::ptrdiff_t match = -1;
        for (int i = 0; i < Downloader.AllBars.Count(); ++i) {
            const TLBar& b = Downloader.AllBars[i];
            TNewestBar n;
            // The zone offset counts hours: an offset of 2 takes 2/24 of OneDayJC off the moment.
            n.Time = b.Moment - Series.TimeZone().OffsetAtT(b.Moment, Series.DefaultOffset) * OneDayJC / 24.0;
            n.Values = {b.Open, b.High, b.Low, b.Close, b.Volume, b.OpenInt};
            // Only the first bar within the tolerance counts; with a BarPeriod of 1 that is a
            // difference of up to 0.02.
            if (match < 0 && std::fabs(n.Time - last) <= tolerance)
                match = static_cast<std::ptrdiff_t>(bars.size());
            bars.push_back(n);
        }
        changes = ApplyNewestBars(Series, bars, match, UpTo);
    } catch (const std::exception&) {
        // The changes made so far stand.
    }
    if (changes > 0) Series.CheckPriceHistory();
    return changes;
}

} // namespace qv
