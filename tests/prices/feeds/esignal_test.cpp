/*
 * Runs the eSignal downloader against a scripted service and a clock that never sleeps, and checks
 * the date conversion, the bar list, the connection state and the application identifier beside
 * it. The fixture installs a service factory; Connect then creates the service, StartDownload asks
 * until the request is complete and fills AllBars, and HandleUpdate merges newer bars into it. The
 * factory, the message sender, the program-wide state object and the identifier are shared by the
 * whole process, so the tests put them back.
 */
#include "core/notify/form_messages.hpp"
#include "core/time/automation_date.hpp"
#include "core/time/julian_time.hpp"
#include "platform/pending_events.hpp"
#include "prices/feeds/esignal_downloader.hpp"
#include "prices/feeds/scripted_esignal_service.hpp"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A QCoreApplication for the cases that need the event loop (the queued event).
QCoreApplication& App()
{
    // QCoreApplication keeps references to argc and argv, so they have to live as long as it does.
    // An application that already exists is used as it is, because Qt allows one instance at a
    // time.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

// Daily bars at 9:30 from 2024-01-01 on, Close = 100 + i.
std::vector<qv::TEsignalBar> DailyBars(int N, int From = 0)
{
    std::vector<qv::TEsignalBar> bars;
    for (int i = From; i < From + N; ++i) {
        qv::TEsignalBar b;
        // The day is passed on without a carry: i = 52 asks for January 53, and the conversion has
        // to turn that into February 22.
        b.DateTime = qv::AutomationDateFromParts({2024, 1, 1 + i, 9, 30, 0});
        b.Open = b.High = b.Low = 99 + i;
        b.Close = 100 + i;
        b.Volume = 1000 + i;
        b.OpenInterest = i;
        b.Rest[0] = static_cast<std::uint8_t>(i);
        bars.push_back(b);
    }
    return bars;
}

double DailyMoment(int i)
{
    // Hour 9.5 is the 9:30 of DailyBars, so both name the same moment for the same i.
    return qv::JulianCenturies1900(2024, 1, 1 + i, 9.5);
}

// Installs a factory that hands out the scripted service (kept by the test) and a clock whose waits
// only count; both are put back afterwards.
class Esignal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory runs when a downloader connects or the state object is created, and copies
        // bars and completeAfter at that point. Set them before Connect; later changes have to go
        // through service.
        qv::SetEsignalServiceFactory([this] {
            auto s = std::make_unique<qv::ScriptedEsignalService>();
            // The caller of the factory owns the service, so this pointer dangles once its owner
            // has freed it. It refers to the service made last.
            service = s.get();
            s->Bars = bars;
            s->CompleteAfter = completeAfter;
            return s;
        });
    }
    void TearDown() override
    {
        // The factory captures this fixture and a test's message sender may capture its locals, so
        // neither may stay installed. FreeStateHooks is also called after tests that never created
        // the state object.
        qv::SetEsignalServiceFactory(nullptr);
        qv::FreeStateHooks();
        qv::SetFormMessageSender(nullptr);
    }

    // A connected downloader on the test clock; OnWait runs at each wait.
    void Connect(qv::TEsignalDownloader& D)
    {
        // The clock goes in before connecting. Each wait moves the time forward by its own length,
        // so time limits pass at once and can be counted.
        D.Clock.NowMs = [this] { return now; };
        D.Clock.Wait = [this](int ms) {
            now += ms;
            ++waits;
            if (onWait) onWait();
        };
        D.Connect();
    }

    std::vector<qv::TEsignalBar> bars = DailyBars(5);
    // The question at which the scripted request reports completion; 0 means never.
    int completeAfter = 3;
    qv::ScriptedEsignalService* service = nullptr;
    std::int64_t now = 5000;
    int waits = 0;
    std::function<void()> onWait;
};

TEST(AutomationDate, DaysFromTheEndOf1899)
{
    struct Case
    {
        double value;
        qv::AutomationDateParts parts;
    };
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},
        {1.5, {1899, 12, 31, 12, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}}, // the fraction counts forward from the day before
        {36526.0, {2000, 1, 1, 0, 0, 0}},
        {45000.0 + 9.5 / 24, {2023, 3, 15, 9, 30, 0}},
        {45351.65659722222, {2024, 2, 29, 15, 45, 30}},
        {2.0 - 0.1 / 86400, {1900, 1, 1, 0, 0, 0}}, // 23:59:59.9 rounds to the next day
    };
    for (const Case& c : cases) {
        qv::AutomationDateParts p;
        ASSERT_TRUE(qv::AutomationDateToParts(c.value, p)) << c.value;
        EXPECT_EQ(p.Year, c.parts.Year) << c.value;
        EXPECT_EQ(p.Month, c.parts.Month) << c.value;
        EXPECT_EQ(p.Day, c.parts.Day) << c.value;
        EXPECT_EQ(p.Hour, c.parts.Hour) << c.value;
        EXPECT_EQ(p.Minute, c.parts.Minute) << c.value;
        EXPECT_EQ(p.Second, c.parts.Second) << c.value;
        // This value was rounded up to 2.0 on the way to its parts, so converting back misses it
        // by 0.1 s, about 1.2e-6 days and more than the tolerance.
        if (c.value != 2.0 - 0.1 / 86400) {
            EXPECT_NEAR(qv::AutomationDateFromParts(c.parts), c.value, 1e-9) << c.value;
        }
    }
    // A failed conversion, for not-a-number or a value out of range, returns false and leaves the
    // parts at their defaults.
    qv::AutomationDateParts untouched;
    EXPECT_FALSE(qv::AutomationDateToParts(std::nan(""), untouched));
    EXPECT_FALSE(qv::AutomationDateToParts(1e7, untouched));
    EXPECT_EQ(untouched.Year, 1899);
}

TEST_F(Esignal, DownloadReadsTheBarsOldestFirst)
{
    qv::TEsignalDownloader d;
    Connect(d);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->ApplicationId, qv::DefaultEsignalApplicationId);
    // The 0 after the refresh time asks by bar count: the dates are not used and reach the service
    // as -1. With 1 there, as further down, they are passed on.
    d.SetRequest("IBM", "D", 0, 0, 0, 0, nullptr);
    d.StartDownload(5);

    EXPECT_EQ(waits, 3); // complete at the third question
    ASSERT_EQ(service->Requests.size(), 1u);
    const auto& r = service->Requests[0];
    EXPECT_EQ(r.Symbol, "IBM");
    EXPECT_EQ(r.Interval, "D");
    EXPECT_EQ(r.BarType, 1);
    EXPECT_EQ(r.BarCount, 5);
    EXPECT_EQ(r.From, -1);
    EXPECT_EQ(r.To, -1);
    EXPECT_EQ(service->Calls.front(), "SetApplicationId");
    EXPECT_EQ(service->Calls[1], "ClearRequests"); // before every new request
    EXPECT_EQ(d.RequestHandle, r.Handle);
    // Index 0 is the newest bar and older ones are negative, so n bars are read from 1 - n up to
    // 0.
    EXPECT_EQ(service->BarIndices, (std::vector<std::int32_t>{-4, -3, -2, -1, 0}));
    ASSERT_EQ(d.AllBars.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(d.AllBars[i].Moment, DailyMoment(i), 1e-12) << i;
        EXPECT_EQ(d.AllBars[i].Close, 100 + i);
        EXPECT_EQ(d.AllBars[i].Volume, 1000 + i);
        EXPECT_EQ(d.AllBars[i].OpenInt, i);
        EXPECT_EQ(d.AllBars[i].Rest[0], i);
    }
    EXPECT_EQ(d.Busy, 0);

    // By dates: the range goes with the request.
    d.SetRequest("IBM", "5", 0, 1, 20240101, 20240131, nullptr);
    d.StartDownload(100);
    EXPECT_EQ(service->Requests.back().From, 20240101);
    EXPECT_EQ(service->Requests.back().To, 20240131);
}

TEST_F(Esignal, ProgressIsBroadcastForMoreThan120Bars)
{
    std::vector<std::pair<std::uint32_t, std::intptr_t>> sent;
    // Other messages are filtered out, as the sender receives whatever the program broadcasts.
    qv::SetFormMessageSender([&](int m, std::uint32_t w, std::intptr_t l) {
        if (m == qv::EsignalProgressMessage) sent.emplace_back(w, l);
    });
    for (int n : {120, 121, 250}) {
        bars = DailyBars(n);
        sent.clear();
        qv::TEsignalDownloader d;
        Connect(d);
        d.StartDownload(n);
        EXPECT_EQ(d.AllBars.Count(), n);
        std::vector<std::pair<std::uint32_t, std::intptr_t>> expected;
        // A message goes out at every 50th bar with the rounded percentage: of 121 bars, bar 50
        // gives 41.3, so 41, and bar 100 gives 82.6, so 83. No closing 100 percent is sent.
        if (n == 121) expected = {{100, 0}, {100, 41}, {100, 83}};
        if (n == 250) expected = {{100, 0}, {100, 20}, {100, 40}, {100, 60}, {100, 80}};
        EXPECT_EQ(sent, expected) << n;
    }
}

TEST_F(Esignal, RequestNeverCompleteOrCancelledEndsWithoutBars)
{
    completeAfter = 0; // never
    qv::TEsignalDownloader d;
    Connect(d);
    d.StartDownload(5);
    // The downloader gives up after 300 waits of 100 ms, which is 30 seconds on the test clock.
    // This ends the download without an exception.
    EXPECT_EQ(waits, 300);
    EXPECT_EQ(now, 5000 + 300 * 100);
    EXPECT_EQ(d.AllBars.Count(), 0);
    EXPECT_EQ(d.Busy, 0);

    waits = 0;
    onWait = [&] {
        EXPECT_EQ(d.Busy, 1);
        // Cancel is set from inside a wait and takes effect before another one starts.
        if (waits == 4) d.Cancel = 1;
    };
    // A leftover bar makes the count of 0 below prove that the list was emptied.
    d.AllBars.Add(qv::TLBar{});
    d.StartDownload(5);
    EXPECT_EQ(waits, 4);
    EXPECT_EQ(d.AllBars.Count(), 0); // cleared at the start
    EXPECT_EQ(d.Busy, 0);
}

TEST_F(Esignal, UpdatesMergeTheNewestBars)
{
    bars = DailyBars(150);
    qv::TEsignalDownloader d;
    Connect(d);
    int told = 0;
    d.SetRequest("IBM", "D", 0, 0, 0, 0, [&](qv::TEsignalDownloader& who) {
        EXPECT_EQ(&who, &d);
        EXPECT_EQ(who.Updating, 1);
        ++told;
    });
    d.StartDownload(150);
    ASSERT_EQ(d.AllBars.Count(), 150);

    // The newest bar got a new Close and two bars came after it.
    service->Bars.back().Close = 999;
    for (const auto& b : DailyBars(2, 150))
        service->Bars.push_back(b);
    service->BarIndices.clear();
    d.HandleUpdate(d.RequestHandle);
    EXPECT_EQ(told, 1);
    // An update reads the newest 100 bars. Of the 152 now present these are bars 52 to 151, so
    // AllBars keeps its first 52 and takes the 100 new ones.
    EXPECT_EQ(d.NewBars.Count(), 100);
    EXPECT_EQ(service->BarIndices.front(), -99);
    EXPECT_EQ(service->BarIndices.back(), 0);
    ASSERT_EQ(d.AllBars.Count(), 152);
    EXPECT_EQ(d.AllBars[149].Close, 999);
    EXPECT_EQ(d.AllBars[151].Close, 251);
    EXPECT_NEAR(d.AllBars[52].Moment, DailyMoment(52), 1e-12); // the tail from bar 52 was replaced
    EXPECT_EQ(d.Ready, 1);
    EXPECT_EQ(d.Updating, 0);
    EXPECT_EQ(d.LastUpdate, now);

    // Another request's update, and any update during a download, are ignored.
    d.HandleUpdate(d.RequestHandle + 1);
    // Busy is set by hand to stand for a running download.
    d.Busy = 1;
    d.HandleUpdate(d.RequestHandle);
    d.Busy = 0;
    EXPECT_EQ(told, 1);
}

TEST_F(Esignal, UpdatesCloserThanRefreshMsAreIgnored)
{
    qv::TEsignalDownloader d;
    Connect(d);
    int told = 0;
    d.SetRequest("IBM", "D", 1000, 0, 0, 0, [&](qv::TEsignalDownloader&) { ++told; });
    d.StartDownload(5);
    // The three waits of the download have moved the clock to 5300. The download does not count as
    // an update, so this first one is accepted at once.
    d.HandleUpdate(d.RequestHandle);
    EXPECT_EQ(told, 1);
    now += 500;
    d.Ready = 0;
    d.HandleUpdate(d.RequestHandle);
    EXPECT_EQ(told, 1);    // 500 ms after the last: ignored
    EXPECT_EQ(d.Ready, 1); // but marks the request ready
    // Now 1001 ms after the accepted update. Had the ignored one moved LastUpdate, only 501 ms
    // would have passed and this one would be dropped too.
    now += 501;
    d.HandleUpdate(d.RequestHandle);
    EXPECT_EQ(told, 2);
}

TEST(TLBarList, MergeFromReplacesTheTailFromTheFirstNewMoment)
{
    auto list = [](std::vector<double> moments) {
        qv::TLBarList l;
        for (double m : moments)
            l.Add(qv::TLBar{m, 0, 0, 0, m * 10});
        return l;
    };
    auto moments = [](const qv::TLBarList& l) {
        std::vector<double> m;
        for (int i = 0; i < l.Count(); ++i)
            m.push_back(l[i].Moment);
        return m;
    };
    struct Case
    {
        std::vector<double> all, other, merged;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {}, {1, 2, 3, 4}},           // nothing new
        {{1, 2, 3, 4}, {3, 4, 5}, {1, 2, 3, 4, 5}}, // from inside
        {{1, 2, 3, 4}, {2.5, 6}, {1, 2, 2.5, 6}},   // between two bars
        {{1, 2, 3, 4}, {7, 8}, {1, 2, 3, 4, 7, 8}}, // after the end
        {{1, 2, 3, 4}, {0, 1}, {0, 1}},             // before the start
        {{}, {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        qv::TLBarList all = list(c.all);
        // Bars from the first new moment on are cut off, then all the new ones are appended. With
        // {2.5, 6} both 3 and 4 go, although nothing replaces 4; an equal moment is replaced, not
        // doubled.
        all.MergeFrom(list(c.other));
        EXPECT_EQ(moments(all), c.merged);
    }
    qv::TLBarList l = list({1, 2});
    qv::TLBar b;
    EXPECT_TRUE(l.Get(1, b));
    EXPECT_EQ(b.Close, 20);
    // Indices start at 0, so 2 is just past the end; Get answers false.
    EXPECT_FALSE(l.Get(2, b));
}

TEST_F(Esignal, TheEventArrivesOnTheWindowThread)
{
    // The queued event is delivered through Qt's event loop, so the application has to exist
    // first.
    App();
    qv::TEsignalDownloader d;
    Connect(d);
    d.StartDownload(5);
    int told = 0;
    Qt::HANDLE thread = nullptr;
    d.OnNewBars = [&](qv::TEsignalDownloader&) {
        ++told;
        thread = QThread::currentThreadId();
    };
    std::thread server([&] { service->RaiseBarsChanged(d.RequestHandle); });
    // Joining first makes the check of told free of a race: the server's thread has finished
    // raising the event.
    server.join();
    EXPECT_EQ(told, 0); // queued, not called on the server's thread
    for (int i = 0; i < 20 && told == 0; ++i)
        platform::ProcessPendingEvents();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(thread, QThread::currentThreadId());

    // A failing update leaves no flag set and does not leave the event loop.
    service->FailingCall = "GetBarCount";
    service->RaiseBarsChanged(d.RequestHandle);
    platform::ProcessPendingEvents();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(d.Updating, 0);

    // After the downloader is gone nothing arrives.
    service->FailingCall.clear();
    service->RaiseBarsChanged(d.RequestHandle);
    d.Disconnect();
    platform::ProcessPendingEvents();
    EXPECT_EQ(told, 1);
}

TEST_F(Esignal, FailuresPassOnAsExceptions)
{
    for (const char* call :
         {"ClearRequests", "RequestHistory", "IsRequestComplete", "GetBarCount", "GetBar"}) {
        qv::TEsignalDownloader d;
        Connect(d);
        // Set after connecting, so that the failure strikes in the download. A fresh downloader
        // for each call keeps one failure from affecting the next.
        service->FailingCall = call;
        EXPECT_THROW(d.StartDownload(5), qv::EsignalError) << call;
        EXPECT_EQ(d.Busy, 0) << call;
    }
    qv::TEsignalDownloader d;
    Connect(d);
    d.StartDownload(5);
    service->FailingCall = "GetBar";
    // Called directly, HandleUpdate passes the exception to its caller, unlike the queued event,
    // but still clears Updating.
    EXPECT_THROW(d.HandleUpdate(d.RequestHandle), qv::EsignalError);
    EXPECT_EQ(d.Updating, 0);

    qv::TEsignalDownloader unconnected;
    EXPECT_THROW(unconnected.StartDownload(5), qv::EsignalError);
}

TEST_F(Esignal, CancelAndDisconnectEndTheOpenRequest)
{
    qv::TEsignalDownloader d;
    Connect(d);
    d.StartDownload(5);
    const std::int32_t handle = d.RequestHandle;
    d.CancelRequest(); // not ready yet: nothing
    EXPECT_TRUE(service->Released.empty());
    // The update sets Ready, and from then on CancelRequest releases the handle.
    d.HandleUpdate(handle);
    d.CancelRequest();
    EXPECT_EQ(service->Released, (std::vector<std::int32_t>{handle}));
    EXPECT_EQ(d.Ready, 0);

    // Disconnecting ends the open request and makes the reset call; the service is freed after.
    d.StartDownload(5);
    // The log belongs to the test because Disconnect frees the service, whose own records go with
    // it. No update has come since the download, yet the request is released, where CancelRequest
    // would do nothing.
    std::vector<std::string> log;
    service->SharedLog = &log;
    d.Disconnect();
    EXPECT_EQ(log, (std::vector<std::string>{"ReleaseRequest", "ClearRequests"}));
    EXPECT_EQ(d.Hooks(), nullptr);
    EXPECT_EQ(d.RequestHandle, -1);
    d.Disconnect(); // once more: nothing
}

TEST_F(Esignal, ConnectionStateOfTheProgramWideObject)
{
    std::string text = "unchanged";
    EXPECT_EQ(qv::ESignalConnectionState(text), -1); // no program-wide object
    EXPECT_EQ(text, "eSignal is not intitled");

    // The state object gets its service from the same factory, so service now points to that one.
    ASSERT_EQ(qv::CreateStateHooks(), 0);
    EXPECT_EQ(service->ApplicationId, qv::DefaultEsignalApplicationId);
    struct Case
    {
        int state;
        const char* text;
    };
    const Case cases[] = {{1, "eSignal is ready"},
                          {0, "eSignal is not intitled"},
                          {-1, "eSignal is not intitled"},
                          {7, "unchanged"}};
    for (const Case& c : cases) {
        service->State = c.state;
        // Reset for each case, since an unknown state such as 7 leaves the text alone.
        text = "unchanged";
        EXPECT_EQ(qv::ESignalConnectionState(text), c.state);
        EXPECT_EQ(text, c.text) << c.state;
    }
    service->State = 1;
    // The second argument limits the text's length: the first 7 characters of "eSignal is ready"
    // remain.
    EXPECT_EQ(qv::ESignalConnectionState(text, 7), 1);
    EXPECT_EQ(text, "eSignal");
    // A failing service is reported as -1 and not as an exception.
    service->FailingCall = "GetConnectionState";
    EXPECT_EQ(qv::ESignalConnectionState(text), -1);

    qv::FreeStateHooks();
    EXPECT_EQ(qv::ESignalConnectionState(text), -1);
}

TEST(EsignalDefault, NotAvailableOnThisSystem)
{
    // No factory is installed here, so the default service is used. Creating it succeeds with 0
    // even though it cannot connect; the state of -1 shows that.
    qv::ReleaseEsignalService();
    ASSERT_EQ(qv::CreateEsignalService(), 0);
    std::string text;
    EXPECT_EQ(qv::ESignalConnectionState(text), -1);
    EXPECT_EQ(text, "eSignal is not intitled");
    qv::ReleaseEsignalService();

    qv::TEsignalDownloader d;
    // Connecting succeeds as well; the missing service shows up as an exception when a download
    // starts.
    EXPECT_EQ(d.ConnectService(), 0);
    try {
        d.StartDownload(10);
        ADD_FAILURE() << "the default service downloaded";
    } catch (const qv::EsignalError& e) {
        EXPECT_STREQ(e.what(), "eSignal is not available on this system");
    }
    EXPECT_EQ(d.Busy, 0);
    EXPECT_EQ(d.AllBars.Count(), 0);
    d.Disconnect(); // no request was opened: nothing to end
    EXPECT_EQ(d.Hooks(), nullptr);
}

TEST(EsignalSettings, ApplicationIdentifierIsThirtyTwoHexDigits)
{
    EXPECT_EQ(qv::EsignalApplicationId(), "C3D0A6E8B1F25D9C0E7A3B6D8F1C4A20");
    // A valid identifier has exactly 32 characters from 0-9 and A-F. A rejected one returns false
    // and leaves the current setting in place.
    EXPECT_FALSE(qv::SetEsignalApplicationId("c3d0a6e8b1f25d9c0e7a3b6d8f1c4a20")); // lower case
    EXPECT_FALSE(qv::SetEsignalApplicationId("C3D0A6E8"));
    EXPECT_FALSE(qv::SetEsignalApplicationId("G3D0A6E8B1F25D9C0E7A3B6D8F1C4A20"));
    EXPECT_EQ(qv::EsignalApplicationId(), qv::DefaultEsignalApplicationId);
    EXPECT_TRUE(qv::SetEsignalApplicationId("00000000000000000000000000000ABC"));
    EXPECT_EQ(qv::EsignalApplicationId(), "00000000000000000000000000000ABC");
    // The setting outlives this test, and others compare the service's identifier with the
    // default.
    EXPECT_TRUE(qv::SetEsignalApplicationId(qv::DefaultEsignalApplicationId));
}

} // namespace
