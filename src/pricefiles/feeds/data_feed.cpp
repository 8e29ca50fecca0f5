#include "pricefiles/feeds/data_feed.hpp"

#include "core/settings/price_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cctype>

namespace qv {

std::string FeedFileName(std::string_view Symbol, std::string_view Bar)
{
    std::string joined = std::string(Symbol) + "_" + std::string(Bar);
    std::string name;
    for (char c : joined) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (u == '$' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z')) name += u;
    }
    return name + ".txt";
}

int FeedInterval(int IntervalSeconds)
{
    return IntervalSeconds == 0 ? 300 : IntervalSeconds * 1000;
}

std::vector<std::string> FeedBarCodes()
{
    std::vector<std::string> codes;
    for (const TStandardBarPeriod& row : StandardBarPeriods)
        if (!row.FeedCode.empty()) codes.emplace_back(row.FeedCode);
    return codes;
}

int FeedBarPeriodRow(std::string_view Code)
{
    for (int row = 0; row < StandardBarPeriodCount; ++row)
        if (!StandardBarPeriods[row].FeedCode.empty() && StandardBarPeriods[row].FeedCode == Code) return row;
    return -1;
}

std::string FeedBarOrDaily(std::string_view Code)
{
    return FeedBarPeriodRow(Code) >= 0 ? std::string(Code) : std::string("D");
}

std::string RealTimeCaption(std::string_view Caption, bool On)
{
    std::string text = (On ? "RT ON " : "RT OFF ") + std::string(Caption);
    if (text.size() > 50) text.resize(50);
    return text;
}

int BarsToRequest(int RequestMode, int Amount, std::string_view BarCode, const TTime_Set* Series, double Now)
{
    if (RequestMode == 0) return Amount;
    if (RequestMode != 1) return 1000;
    const int row = FeedBarPeriodRow(BarCode);
    const double days = row >= 0 ? StandardBarPeriods[row].Days : 1.0;
    int count = days <= 5.0 ? 500 : days <= 25.0 ? 50 : 10;
    if (Series == nullptr || Series->Count() == 0) return count;
    const double period = days * OneDayJC;
    int year = 0, month = 0, day = 0;
    double hour = 0, packed = 0;
    CalendarFromJulian(year, month, day, Now, hour, packed);
    const double target = JulianCenturies1900(year, month, day, 12.0) + OneDayJC;
    double t = Series->Bar(Series->Count())->Time;
    do {
        t += period;
        if (SeriesTradesAt(*Series, t)) ++count;
    } while (t <= target && count < 10000);
    return count;
}

std::vector<std::string> DownloadedHistoryLines(const TLBarList& Bars)
{
    std::vector<std::string> lines;
    if (Bars.Count() < 2) return lines;
    const bool intraday = Bars[1].Moment - Bars[0].Moment <= 0.2125 * OneDayJC;
    lines.emplace_back(intraday ? "//INTRADAY" : "//NONINTRADAY");
    const auto number = [](double Value) { return FloatToCompactText(false, Value); };
    for (int i = 0; i < Bars.Count(); ++i) {
        const TLBar& bar = Bars[i];
        lines.push_back(DateTimeToText(intraday ? 102 : 101, bar.Moment) + "  " + number(bar.Open) + "  " +
                        number(bar.High) + "  " + number(bar.Low) + "  " + number(bar.Close) + " " +
                        number(bar.Volume) + " " + number(bar.OpenInt));
    }
    return lines;
}

TFeedSpecificTime FeedSpecificTime()
{
    return {EsignalUseSpecificTime, EsignalSpecificTimeMin, EsignalSpecificTimeMax};
}

std::string DownloadHistory(TEsignalDownloader* Downloader, const TFeedRequest& Request, int RequestMode,
                            const TTime_Set* Series, double Now, std::vector<std::string>& List)
{
    List.clear();
    if (Downloader == nullptr || Request.Kind != 2) return {};
    const TFeedSpecificTime& times = FeedSpecificTime();
    Downloader->SetRequest(Request.Symbol, Request.Bar, FeedInterval(Request.IntervalSeconds),
                           times.Use ? 1 : 0, times.Use ? times.From : -1, times.Use ? times.To : -1,
                           Downloader->OnNewBars);
    try {
        Downloader->StartDownload(BarsToRequest(RequestMode, Request.Amount, Request.Bar, Series, Now));
    } catch (const EsignalError&) {
        Downloader->Busy = 0;
    }
    for (int i = 0; i < 9; ++i)
        if (Downloader->Clock.Wait) Downloader->Clock.Wait(0);
    try {
        Downloader->CancelRequest();
    } catch (const EsignalError&) {
    }
    List = DownloadedHistoryLines(Downloader->AllBars);
    return List.empty() ? std::string() : std::string(DownloadListMarker);
}

} // namespace qv
