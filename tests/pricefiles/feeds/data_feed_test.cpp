/*
 * Checks how feed requests become names, bar counts and lines of text. The free functions are
 * tested against fixed values; whole downloads go through a fixture that installs a factory for a
 * scripted service. A test fills the fixture's bars, downloads, then compares the list of lines
 * and the requests that the service recorded. The order matters because the service copies the
 * bars when it is made and lives on only with its downloader.
 */
#include "core/time/automation_date.hpp"
#include "core/time/julian_time.hpp"
#include "pricefiles/feeds/data_feed.hpp"
#include "prices/feeds/esignal_downloader.hpp"
#include "prices/feeds/scripted_esignal_service.hpp"
#include "prices/series/time_set.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(DataFeed, FileNameIntervalBarCodeAndCaption)
{
    // Blanks, slashes, dots and colons drop out and letters become capitals, while "$" stays. Two
    // empty parts still leave the underscore and the extension.
    struct
    {
        const char* Symbol;
        const char* Bar;
        const char* Name;
    } const names[] = {
        {"$INDU", "D", "$INDU_D.txt"},
        {"es h5", "60", "ESH5_60.txt"},
        {"ab/c.d:", "5s", "ABCD_5S.txt"},
        {"", "", "_.txt"},
    };
    for (const auto& n : names)
        EXPECT_EQ(qv::FeedFileName(n.Symbol, n.Bar), n.Name) << n.Symbol;

    // Zero gives 300, not 0 * 1000; the other values are multiplied by 1000.
    EXPECT_EQ(qv::FeedInterval(0), 300);
    EXPECT_EQ(qv::FeedInterval(5), 5000);
    EXPECT_EQ(qv::FeedInterval(10000), 10000000);

    const std::vector<std::string> codes{"5S", "10S", "30S", "1",   "2",   "3",   "4",   "5", "10", "15",
                                         "30", "60",  "120", "180", "240", "360", "720", "D", "W",  "M"};
    EXPECT_EQ(qv::FeedBarCodes(), codes);
    EXPECT_EQ(qv::FeedBarOrDaily("60"), "60");
    EXPECT_EQ(qv::FeedBarOrDaily("7"), "D");
    EXPECT_EQ(qv::FeedBarOrDaily(""), "D");

    EXPECT_EQ(qv::RealTimeCaption("eSignal: $INDU", true), "RT ON eSignal: $INDU");
    EXPECT_EQ(qv::RealTimeCaption("eSignal: $INDU", false), "RT OFF eSignal: $INDU");
    // The prefix and 80 letters would make 87 characters. The cut to 50 must take the end of the
    // name, not the on/off state.
    const std::string longCaption = qv::RealTimeCaption(std::string(80, 'x'), false);
    EXPECT_EQ(longCaption.size(), 50u);
    EXPECT_EQ(longCaption.substr(0, 7), "RT OFF ");
}

// Bars from Day on, Step hours apart; Open 1234.5 + i, a small Low, Volume large.
std::vector<qv::TEsignalBar> Bars(int N, int StepHours)
{
    std::vector<qv::TEsignalBar> bars;
    for (int i = 0; i < N; ++i) {
        const int hours = 9 + i * StepHours;
        qv::TEsignalBar b;
        // Whole days carry into the date: with a 24-hour step, bar 2 has hours = 57, which is 6
        // March at 9:00. The month does not carry, so the bars must end by 31 March.
        b.DateTime = qv::AutomationDateFromParts({2024, 3, 4 + hours / 24, hours % 24, 0, 0});
        b.Open = 1234.5 + i;
        b.High = 1300;
        b.Low = 0.000125;
        b.Close = 1250.25;
        b.Volume = 2500000;
        b.OpenInterest = 0;
        bars.push_back(b);
    }
    return bars;
}

class DataFeedDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory captures the fixture and keeps a plain pointer to a service it gives away,
        // so that pointer is valid only while the new owner lives.
        qv::SetEsignalServiceFactory([this] {
            auto s = std::make_unique<qv::ScriptedEsignalService>();
            service = s.get();
            s->Bars = bars;
            return s;
        });
    }
    void TearDown() override
    {
        // The downloader goes before the factory is withdrawn, and the factory must not outlive
        // the fixture it captured.
        d.reset();
        qv::SetEsignalServiceFactory(nullptr);
    }

    std::string Download(int Kind, int Mode, std::vector<std::string>& List, bool WithDownloader = true)
    {
        // Kept until the next download, so that the scripted service can be asked afterwards.
        d = std::make_unique<qv::TEsignalDownloader>();
        // The clock stands at 0 and a wait returns at once, so no real time passes. Both are set
        // before Connect.
        d->Clock.NowMs = [] { return 0; };
        d->Clock.Wait = [this](int) { ++waits; };
        d->Connect();
        qv::TFeedRequest r;
        r.Kind = Kind;
        r.Symbol = "$INDU";
        r.Bar = "60";
        r.Amount = 321;
        // Even when null is passed, d still exists, so the service can be asked whether anything
        // was requested.
        return qv::DownloadHistory(WithDownloader ? d.get() : nullptr, r, Mode, nullptr, 0, List);
    }

    std::vector<qv::TEsignalBar> bars;
    qv::ScriptedEsignalService* service = nullptr;
    int waits = 0;
    std::unique_ptr<qv::TEsignalDownloader> d;
};

TEST_F(DataFeedDownload, DailyAndIntradayHistoriesAsText)
{
    std::vector<std::string> list{"old"};
    bars = Bars(3, 24);
    EXPECT_EQ(Download(2, 0, list), qv::DownloadListMarker);
    // The heading and three bars; the "old" entry is gone.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "//NONINTRADAY");
    EXPECT_EQ(list[1], "03/04/2024  1234.5  1300.0  0.000125  1250.25 2500000.0 0.0");
    EXPECT_EQ(list[3].substr(0, 12), "03/06/2024  ");
    ASSERT_EQ(service->Requests.size(), 1u);
    EXPECT_EQ(service->Requests[0].Symbol, "$INDU");
    EXPECT_EQ(service->Requests[0].Interval, "60");
    EXPECT_EQ(service->Requests[0].BarCount, 321); // mode 0: the frame's amount

    // The request still names "60", but these bars lie an hour apart: the heading changes and each
    // line gains a time column.
    bars = Bars(3, 1);
    EXPECT_EQ(Download(2, 2, list), qv::DownloadListMarker);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "//INTRADAY");
    EXPECT_EQ(list[2], "03/04/2024   10:00:00  1235.5  1300.0  0.000125  1250.25 2500000.0 0.0");
    // Mode 2 ignores the amount of 321. Index 0 is right again because this download made a new
    // service.
    EXPECT_EQ(service->Requests[0].BarCount, 1000);
}

TEST_F(DataFeedDownload, NothingWithoutTwoBarsADownloaderOrTheESignalKind)
{
    std::vector<std::string> list{"old"};
    bars = Bars(1, 24);
    // One bar is too few, and the list is emptied all the same, so no earlier lines pass for a
    // result.
    EXPECT_EQ(Download(2, 0, list), "");
    EXPECT_TRUE(list.empty());

    bars = Bars(5, 24);
    list = {"old"};
    EXPECT_EQ(Download(2, 0, list, false), "");
    EXPECT_TRUE(list.empty());
    list = {"old"};
    EXPECT_EQ(Download(1, 0, list), "");
    EXPECT_TRUE(list.empty());
    // This service belongs to the last download, the one with kind 1, which therefore ended before
    // any request.
    EXPECT_TRUE(service->Requests.empty());
}

TEST(DataFeed, BarsToRequestByMode)
{
    EXPECT_EQ(qv::BarsToRequest(0, 777, "D", nullptr, 0), 777);
    EXPECT_EQ(qv::BarsToRequest(2, 777, "D", nullptr, 0), 1000);
    EXPECT_EQ(qv::BarsToRequest(-1, 777, "D", nullptr, 0), 1000);
    // Without a series, mode 1 gives a fixed count for weeks and months.
    EXPECT_EQ(qv::BarsToRequest(1, 777, "W", nullptr, 0), 50);
    EXPECT_EQ(qv::BarsToRequest(1, 777, "M", nullptr, 0), 10);

    // A daily series whose last bar is yesterday (Tuesday 2024-03-05 at 0 h universal time, the
    // series' zone at 0 h); now is Wednesday 10:00: Wednesday and Thursday are met, and the step that
    // passes Thursday noon (Friday) still counts.
    qv::TTime_Set series(100, qv::OneDayJC);
    series.NewBar()->Time = qv::JulianCenturies1900(2024, 3, 5, 0);
    const double wednesday = qv::JulianCenturies1900(2024, 3, 6, 10);
    // The three days counted come on top of 500, giving 503. An unknown code counts as daily.
    EXPECT_EQ(qv::BarsToRequest(1, 777, "D", &series, wednesday), 503);
    EXPECT_EQ(qv::BarsToRequest(1, 777, "no such code", &series, wednesday), 503);
    // Friday: Saturday and Sunday are weekend days.
    series.Bar(1)->Time = qv::JulianCenturies1900(2024, 3, 7, 0);
    // The only bar is now Thursday's, so Friday alone counts: 500 + 1.
    EXPECT_EQ(qv::BarsToRequest(1, 777, "D", &series, qv::JulianCenturies1900(2024, 3, 8, 10)), 501);
}

} // namespace
