#pragma once
// What the Data Feeding window decides without its window: the feed file's name, the refresh
// interval, the bar codes the feed offers, the real-time caption of the series, how many bars a
// request asks for, and the history download through the eSignal downloader written as price text.
#include "prices/feeds/esignal_downloader.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;

// The answer of DownloadHistory when its list holds the downloaded history.
inline constexpr std::string_view DownloadListMarker = "DATAFEED_FROM_LIST_123456789101112";

// Symbol, "_" and Bar in upper case, every character but "$", "0".."9", "A".."Z" and "_" removed,
// then ".txt" ("$INDU" and "D" give "$INDU_D.txt").
std::string FeedFileName(std::string_view Symbol, std::string_view Bar);

// The refresh interval in milliseconds: Interval seconds, 300 ms for 0.
int FeedInterval(int IntervalSeconds);

// The bar codes of the standard bar periods that have one, in table order ("5S" .. "M").
std::vector<std::string> FeedBarCodes();
// The standard bar-period row of a feed code; -1 when no row has it.
int FeedBarPeriodRow(std::string_view Code);
// Code when the feed offers it, else "D".
std::string FeedBarOrDaily(std::string_view Code);

// "RT ON " or "RT OFF " and Caption, cut to 50 characters.
std::string RealTimeCaption(std::string_view Caption, bool On);

// How many bars a request asks for. RequestMode 0: Amount; 1: as many as reach tomorrow noon
// (Now, universal time): from the period of the bar code (one day when unknown) a start of 500
// (period up to 5 days), 50 (up to 25 days) or 10, plus one for every trading moment of the series
// met stepping by the period from its last bar until the step passes the target (at most 10,000);
// a series without bars gets the start count. Other modes: 1000.
int BarsToRequest(int RequestMode, int Amount, std::string_view BarCode, const TTime_Set* Series, double Now);

// The downloaded bars as price text: "//INTRADAY" when the first two bars lie at most 0.2125 days
// apart, else "//NONINTRADAY", then a line per bar: the moment (MM/DD/YYYY, with "   HH:MM:SS" for
// intraday), two blanks, Open, two blanks, High, two blanks, Low, two blanks, Close, a blank, Volume,
// a blank, Open Interest, the numbers in the narrow compact form. Fewer than two bars: nothing.
std::vector<std::string> DownloadedHistoryLines(const TLBarList& Bars);

// The option "use specific time" and its two times in minutes after midnight (the downloader's
// DateFrom and DateTo): the program-wide eSignal time window that the Options dialog edits and the
// worksheet keeps (EsignalUseSpecificTime, EsignalSpecificTimeMin/Max).
struct TFeedSpecificTime
{
    bool Use = false;
    std::int32_t From = -1;
    std::int32_t To = -1;
};
TFeedSpecificTime FeedSpecificTime();

// What DownloadHistory asks for.
struct TFeedRequest
{
    std::int32_t Kind = 0;
    std::string Symbol;
    std::string Bar = "D";
    std::int32_t Amount = 1000;
    int IntervalSeconds = 5;
};

// Clears List; nothing more without a downloader or for a kind other than 2 (eSignal). Else sets the
// request (by bar count, or by the specific times when that option is on), starts it with
// BarsToRequest bars, lets the downloader's clock wait 9 times, cancels the request and writes
// DownloadedHistoryLines into List. The answer is DownloadListMarker when List was filled, else empty.
std::string DownloadHistory(TEsignalDownloader* Downloader, const TFeedRequest& Request, int RequestMode,
                            const TTime_Set* Series, double Now, std::vector<std::string>& List);

} // namespace qv
