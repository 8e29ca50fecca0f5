// The Data Feeding window offscreen: its start-up and exchange files, the switch and the refresh
// tick, the connection messages, and "Get Symbol" over the scripted eSignal service.
#include "core/time/automation_date.hpp"
#include "core/time/julian_time.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/timer.hpp"
#include "pricefiles/feeds/data_feed.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "pricefiles/ui/feeds/get_symbol_window.hpp"
#include "prices/feeds/scripted_esignal_service.hpp"
#include "prices/series/time_set.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records the broadcasts of the feed: 1390 (reload) and 1414 (forwarded connection events).
class Listener : public platform::Form
{
public:
    // Message number and first parameter in order of arrival; the parameter tells different
    // reloads apart.
    std::vector<std::pair<int, platform::WParam>> Got;

protected:
    void OnMessage(int message, platform::WParam w, platform::LParam) override
    {
        if (message == 1390 || message == 1414) Got.emplace_back(message, w);
    }
};

std::string ReadAll(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    // Binary mode keeps CR LF as it is, which the exact comparisons need. A file that can't be
    // opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DataFeedWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        qv::SetEsignalServiceFactory([this] {
            auto s = std::make_unique<qv::ScriptedEsignalService>();
            // The bars are copied when a service is made, so a test must fill them before that
            // happens.
            s->Bars = bars;
            return s;
        });
        series = std::make_unique<qv::TTime_Set>(1000, qv::OneDayJC);
        // Five daily bars, 4 to 8 March 2024 at 16 h, with values 100 to 104. The time bounds are
        // worked out after the last bar is in.
        for (int i = 0; i < 5; ++i) {
            auto* b = series->NewBar();
            b->Time = qv::JulianCenturies1900(2024, 3, 4 + i, 16);
            b->Values.fill(100 + i);
        }
        series->CalcTimeBounds();
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the series, so it goes first, while the series still
        // exists. The hooks and the factory, whose lambda captures this fixture, follow.
        window.reset();
        qv::FreeStateHooks();
        qv::SetEsignalServiceFactory(nullptr);
        platform::DestroyApplicationForms();
    }
    qv::TWW_DataFeed& Window()
    {
        window = std::make_unique<qv::TWW_DataFeed>();
        window->Series = series.get();
        // Noon on 9 March, the day after the last bar, so nothing depends on the real clock.
        window->Now = [] { return qv::JulianCenturies1900(2024, 3, 9, 12); };
        return *window;
    }
    static std::vector<qv::TEsignalBar> Daily(int N)
    {
        std::vector<qv::TEsignalBar> out;
        for (int i = 0; i < N; ++i) {
            qv::TEsignalBar b;
            // Daily(4) gives 4 to 7 March with all prices equal, 10 to 13, so each bar can be told
            // by its value.
            b.DateTime = qv::AutomationDateFromParts({2024, 3, 4 + i, 0, 0, 0});
            b.Open = b.High = b.Low = b.Close = 10 + i;
            out.push_back(b);
        }
        return out;
    }
    void ConnectDownloader(qv::TWW_DataFeed& w)
    {
        // Makes a new Downloader, so the clock has to be replaced after this call, not before.
        w.RecreateDownloader();
        ASSERT_TRUE(w.Downloader);
        // Time stands still at 0 and waiting returns at once, so the test never sleeps; on the
        // other hand no time limit can run out by this clock.
        w.Downloader->Clock.NowMs = [] { return 0; };
        w.Downloader->Clock.Wait = [](int) {};
    }

    std::vector<qv::TEsignalBar> bars;
    std::unique_ptr<qv::TTime_Set> series;
    std::unique_ptr<qv::TWW_DataFeed> window;
};

TEST_F(DataFeedWindowTest, StartsOnESignalAndPublishesItsSocketInTheCommandFile)
{
    std::filesystem::create_directories(qv::DataFeedTempFile("x").parent_path());
    // Files left by an earlier run: making the window must remove both, or another program could
    // read an outdated command.
    std::ofstream(qv::DataFeedTempFile("Hide.$$$")) << "old";
    std::ofstream(qv::DataFeedTempFile("eSignal_command.inf")) << "old";
    qv::TWW_DataFeed& w = Window();
    EXPECT_FALSE(std::filesystem::exists(qv::DataFeedTempFile("Hide.$$$")));
    EXPECT_FALSE(std::filesystem::exists(qv::DataFeedTempFile("eSignal_command.inf")));
    qv::TDataFeed_Info info;
    w.FFr_DF1->GetSettings(info);
    EXPECT_EQ(info.Kind, 2);
    EXPECT_EQ(info.Symbol, "$INDU");
    EXPECT_EQ(info.Bar, "D");
    EXPECT_TRUE(w.SpeedButton2->isChecked());
    // -1 means the feed is off; switching it on puts the number of bars here, and StopFeed sets -1
    // again.
    EXPECT_EQ(w.LastCount, -1);

    w.WriteStartupFiles();
    EXPECT_EQ(ReadAll(qv::DataFeedTempFile("Info.info")), "Temporary directory\r\n");
    ASSERT_FALSE(w.SocketPath().empty());
    // Fields are separated by "~", with one after the last as well; the path of the socket is the
    // third field.
    EXPECT_EQ(ReadAll(qv::DataFeedTempFile("eSignal_command.inf")), "Command~1~" + w.SocketPath() + "~\r\n");
    // The name is made of symbol and bar code, "$INDU" and "D".
    EXPECT_EQ(w.FeedFilePath().filename(), "$INDU_D.txt");
}

TEST_F(DataFeedWindowTest, SwitchRecordsTheBarCountAndTheRefreshTickReloads)
{
    Listener listener;
    qv::TWW_DataFeed& w = Window();
    qv::TDataFeed_Info file;
    file.Kind = 1;
    file.FromFile.FileName = "prices.txt";
    file.Symbol = "ABC";
    w.FFr_DF1->SetSettings(file);
    // Carries the frame's settings over to the series and enables the switch, now that there is a
    // source.
    w.StatusStep();
    EXPECT_TRUE(w.SpeedButton1->isEnabled());
    EXPECT_EQ(series->FeedCaption, "RT OFF file: prices.txt");
    EXPECT_EQ(series->DataFeeding.Kind, 1);

    // Even a spin value of 0 gives the timer an interval of 300, so refreshing can't run without a
    // pause.
    w.SpinEdit1->setValue(0);
    w.SpeedButton1->setChecked(true);
    // The button state is set first because the handler acts on it; the handler is then called
    // directly.
    w.SpeedButton1Click();
    EXPECT_EQ(w.LastCount, 5);
    EXPECT_TRUE(w.Timer2->Enabled());
    EXPECT_EQ(w.Timer2->Interval(), 300);
    w.StatusStep();
    EXPECT_EQ(series->FeedRealTime, 1);
    EXPECT_EQ(series->FeedCaption, "RT ON file: prices.txt");

    // Fetched ahead of the tick, since the file is gone from this place afterwards and only the
    // series remembers its name.
    const std::filesystem::path feedFile = w.FeedFilePath();
    std::ofstream(feedFile) << "03/04/2024 1 1 1 1";
    w.RefreshTick();
    EXPECT_FALSE(std::filesystem::exists(feedFile));
    EXPECT_EQ(series->FeedSourceFile, feedFile.string());
    ASSERT_FALSE(listener.Got.empty());
    // The parameter 2 marks this reload; the one after an eSignal message further down carries 0.
    EXPECT_EQ(listener.Got.back(), (std::pair<int, platform::WParam>{1390, 2}));

    w.StopFeed();
    EXPECT_EQ(w.LastCount, -1);
    EXPECT_FALSE(w.Timer2->Enabled());
    EXPECT_TRUE(std::filesystem::exists(qv::DataFeedTempFile("Hide.$$$")));
    // The stop is signalled by the mere presence of the file, which has no content.
    EXPECT_EQ(std::filesystem::file_size(qv::DataFeedTempFile("Hide.$$$")), 0u);

    // Without a source nothing may be switched on.
    w.FFr_DF1->SetSettings(qv::TDataFeed_Info{});
    w.StatusStep();
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
}

TEST_F(DataFeedWindowTest, ConnectionMessagesSetTheFlagsAndCloseESignalOncePerRun)
{
    Listener listener;
    qv::TWW_DataFeed& w = Window();
    int closes = 0;
    // Replaces the closing of the real eSignal window with a counter.
    w.CloseEsignalWindow = [&] { ++closes; };
    w.CheckBoxCloseEsignal->setChecked(true);
    ASSERT_EQ(qv::CreateStateHooks(), 0); // the scripted service answers "connected"
    w.Perform(qv::DataFeedConnectionMessage, 50, 1);
    // Sent twice on purpose: the flags may be set again, but the window is closed only the first
    // time.
    w.Perform(qv::DataFeedConnectionMessage, 50, 1);
    EXPECT_TRUE(w.EsignalConnected);
    EXPECT_TRUE(w.EsignalHasData);
    EXPECT_EQ(closes, 1);
    // The event is passed on as message 1414 with the original parameter 50.
    EXPECT_EQ(listener.Got.front(), (std::pair<int, platform::WParam>{1414, 50}));

    w.Perform(qv::DataFeedConnectionMessage, 100, 40);
    // Message 100 carries the progress as its last parameter: 40 shows the gauge, and 100 hides it
    // because the work is done.
    EXPECT_EQ(w.Gauge1->value(), 40);
    EXPECT_FALSE(w.Gauge1->isHidden());
    w.Perform(qv::DataFeedConnectionMessage, 100, 100);
    EXPECT_TRUE(w.Gauge1->isHidden());
    w.Perform(qv::DataFeedConnectionMessage, 1000, 0);
    EXPECT_TRUE(w.HistoryDone);

    // Drops the earlier broadcasts so that only reloads caused by the three messages below are
    // counted.
    listener.Got.clear();
    w.Perform(qv::DataFeedConnectionMessage, 3000, 0); // not active: no reload
    w.SpeedButton1->setChecked(true);
    w.Perform(qv::DataFeedConnectionMessage, 3000, 1); // no new data
    // The only one of the three that meets both conditions, with the switch on and a last
    // parameter of 0, so exactly one reload follows.
    w.Perform(qv::DataFeedConnectionMessage, 3000, 0);
    int reloads = 0;
    for (const auto& [m, p] : listener.Got)
        if (m == 1390 && p == 0) ++reloads;
    EXPECT_EQ(reloads, 1);

    w.Perform(qv::DataFeedConnectionMessage, 5000, 0);
    EXPECT_FALSE(w.EsignalConnected);
    EXPECT_FALSE(w.EsignalHasData);
    // Asks the service again instead of relying on the flags, so a lost connection message is put
    // right here.
    w.ConnectionText();
    EXPECT_TRUE(w.EsignalConnected); // the service still says it is ready
}

TEST_F(DataFeedWindowTest, GetSymbolDownloadsThroughTheFeedOrGivesNothing)
{
    // Must come before ConnectDownloader, because the service copies the bars when it is made.
    bars = Daily(4);
    qv::TWW_DataFeed& w = Window();
    ConnectDownloader(w);
    qv::TDataFeed_Info info;
    w.FFr_DF1->GetSettings(info);
    // Puts an hourly bar into the feed, so the "D" seen in the dialog can't have come from there.
    info.Bar = "60";
    w.FFr_DF1->SetSettings(info);

    std::string barShown;
    std::vector<std::string> lines;
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& get = static_cast<qv::TWW_DataFeed_Open&>(window);
            // Only noted here and checked after the dialog, together with the other results.
            barShown = get.FFr_DF1->ComboBox2->currentText().toStdString();
            get.FFr_DF1->EditSymbol->setText("IBM");
            get.BitBtn1Click();
            return get.ModalResult();
        });
        lines = qv::GetSymbolHistory(false);
    }
    EXPECT_EQ(barShown, "D"); // whatever bar the feed holds
    // One header line and four bars; false asks for the non-intraday text, as the header shows.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "//NONINTRADAY");
    w.FFr_DF1->GetSettings(info);
    EXPECT_EQ(info.Symbol, "IBM"); // handed to the feed's frame

    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& get = static_cast<qv::TWW_DataFeed_Open&>(window);
            // Break is pressed before the window is closed with the second button, so the call has
            // to return no lines.
            get.BitBtn3Click();
            get.BitBtn2Click();
            return get.ModalResult();
        });
        EXPECT_TRUE(qv::GetSymbolHistory(true).empty());
    }
    // Checked on the feed window's own downloader, which shows that the dialog works with that one
    // and not with a copy.
    EXPECT_EQ(w.Downloader->Cancel, 1); // "Break" ends the downloader's wait
}

} // namespace
