// The TD Ameritrade download window on the scripted client.
#include "platform/ui/dialogs.hpp"
#include "pricefiles/feeds/ameritrade_client.hpp"
#include "pricefiles/feeds/scripted_ameritrade_client.hpp"
#include "pricefiles/ui/feeds/ameritrade_window.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

using qv::ScriptedAmeriTradeClient;
using qv::TAneriTradeForm;
using Lines = std::vector<std::string>;

// Tests the download window against a scripted client that records each call and plays back
// prepared bars. SetUp installs a client factory, builds the window and keeps a raw pointer to its
// client, so a test can set the answers, click the buttons and then compare the recorded requests,
// the status memo and the result lines. A synchronous request has its bars when the click returns,
// while an asynchronous one waits until Deliver hands them over. Initialization comes before login
// and requests, as it sets the connection and subscriber numbers. The last test uses no fixture
// and meets the default client.
constexpr std::int32_t May1st2008 = 14000;

std::vector<qv::TTdaHistoricalBar> DailyWeek()
{
    std::vector<qv::TTdaHistoricalBar> bars;
    // The day is 14000 + 4 + i, so i = 0 to 4 gives 5 to 9 May 2008; prices rise by 1 and volume
    // goes from 1000 to 1004.
    for (int i = 0; i < 5; ++i)
        bars.push_back({{1234.5678 + i, 1240.0 + i, 1230.25 + i, 1235.0 + i}, 1000 + i, May1st2008 + 4 + i});
    return bars;
}

const Lines DailyWeekSyncLines = {"//INTRADAY",
                                  "05/05/2008   1234.57  1240  1230.25  1235  1000",
                                  "05/06/2008   1235.57  1241  1231.25  1236  1001",
                                  "05/07/2008   1236.57  1242  1232.25  1237  1002",
                                  "05/08/2008   1237.57  1243  1233.25  1238  1003",
                                  "05/09/2008   1238.57  1244  1234.25  1239  1004"};

std::string Status(const TAneriTradeForm& window)
{
    return window.Memo1->toPlainText().toStdString();
}

class AmeriTradeWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        // Must come before the window is built and its client fetched; with any other client the
        // cast below throws.
        qv::SetAmeriTradeClientFactory([] { return std::make_unique<ScriptedAmeriTradeClient>(); });
        window_ = std::make_unique<TAneriTradeForm>();
        client_ = &dynamic_cast<ScriptedAmeriTradeClient&>(window_->Client());
    }
    void TearDown() override
    {
        // client_ belongs with this window and must not be used after this point. The window goes
        // before the factory is cleared.
        window_.reset();
        qv::SetAmeriTradeClientFactory({});
    }

    void Choose(const char* type, bool async)
    {
        // On a list that can't be edited, setCurrentText selects a matching entry and does nothing
        // for an unknown one, so a misspelt type would leave the previous choice standing.
        window_->ComboBox1->setCurrentText(QString::fromLatin1(type));
        (async ? window_->RadioButton1 : window_->RadioButton2)->setChecked(true);
    }

    // Both guards are declared ahead of window_, so they are built before the window and outlive
    // it.
    testsupport::SettingGuard<std::string> server_{qv::AmeriTradeLoginServer()};
    testsupport::SettingGuard<std::string> app_{qv::AmeriTradeSourceApp()};
    std::unique_ptr<TAneriTradeForm> window_;
    ScriptedAmeriTradeClient* client_ = nullptr;
};

TEST_F(AmeriTradeWindow, InitializationRegistersEveryCallbackOnTheSubscriber)
{
    // The stop call's result is written to the status memo as a line of its own, which makes 42
    // easy to recognise below.
    client_->StopResult = 42;
    window_->Button1->click();
    // The two numbers come from the scripted client: 7 is the connection and shows in the button
    // text, 3 is the subscriber and is the key under which owner and callbacks are filed.
    EXPECT_EQ(window_->Connection, 7);
    EXPECT_EQ(window_->Subscriber, 3);
    EXPECT_EQ(window_->Button1->text().toStdString(), "Initialized Handle=7");
    EXPECT_EQ(client_->LoginSite, qv::DefaultAmeriTradeLoginServer);
    EXPECT_EQ(Status(*window_), "42");
    EXPECT_EQ(client_->Owners[3], window_.get());
    for (const int kind : {10, 11, 3, 21, 1})
        EXPECT_TRUE(client_->Callbacks.count({3, kind})) << kind;

    // The Raise calls go through the callbacks just registered. Status and message each add a line
    // to the memo, while the login event only sets LoggedIn.
    client_->RaiseStatus(1, 2);
    client_->RaiseMessage("market closed");
    client_->RaiseLogin(1);
    EXPECT_EQ(Status(*window_), "42\nstatus 1 --> status 2\nMessage: market closed");
    EXPECT_EQ(window_->LoggedIn, 1);
}

TEST_F(AmeriTradeWindow, LoginInitializesFirstAndKeepsNoSecret)
{
    // The blanks and the tab around name, password and server are there to be trimmed before they
    // reach the client.
    window_->Edit1->setText(QStringLiteral("  trader "));
    window_->Edit2->setText(QStringLiteral(" s3cret\t"));
    window_->Edit4->setText(QStringLiteral(" login.example.net "));
    window_->Edit5->setText(QStringLiteral("APPX"));
    window_->Button2->click();
    // The order counts: the login site is set ahead of registration, the five callbacks are in
    // place before the start, and source application and login data come directly before TDAStart.
    EXPECT_EQ(client_->Calls,
              (Lines{"TDAInitSession", "TDASetLoginSite", "TDAStop", "TDARegisterSubscriber",
                     "TDASetCallback", "TDASetCallback", "TDASetCallback", "TDASetCallback", "TDASetCallback",
                     "TDASetSourceApp", "TDASetLoginInfo", "TDAStart", "TDAGetStreamingSites"}));
    EXPECT_EQ(client_->LoginSite, "login.example.net");
    EXPECT_EQ(client_->SourceApp, "APPX");
    EXPECT_EQ(client_->LoginName, "trader");
    EXPECT_EQ(client_->LoginPassword, "s3cret");
    // The password box is emptied once the login has been sent, and neither name nor password may
    // show up in the status text.
    EXPECT_TRUE(window_->Edit2->text().isEmpty());
    EXPECT_EQ(Status(*window_).find("s3cret"), std::string::npos);
    EXPECT_EQ(Status(*window_).find("trader"), std::string::npos);

    // A second login needs no second initialisation; without the streaming-sites entry point none is asked.
    client_->Calls.clear();
    // Initialization is skipped because the connection exists already. The password box is empty
    // by now, yet the three login calls are still made.
    client_->StreamingSites = false;
    window_->Button2->click();
    EXPECT_EQ(client_->Calls, (Lines{"TDASetSourceApp", "TDASetLoginInfo", "TDAStart"}));
}

TEST_F(AmeriTradeWindow, SyncDailyWeekGivesTheHistoricalText)
{
    // The bars have to be in place before the button is clicked, since a synchronous request is
    // answered within the click.
    client_->HistoricalBars = DailyWeek();
    window_->Button1->click();
    window_->Edit3->setText(QStringLiteral(" SPX "));
    window_->DateTimePicker1->setDate(QDate(2008, 5, 5));
    window_->DateTimePicker2->setDate(QDate(2008, 5, 9));
    Choose("DAILY", false);
    window_->BitBtn1->click();
    EXPECT_EQ(window_->ModalResult(), platform::mrOk);
    EXPECT_FALSE(window_->IntradayRequested);
    ASSERT_EQ(client_->Requests.size(), 1u);
    const ScriptedAmeriTradeClient::Request& r = client_->Requests[0];
    EXPECT_EQ(r.Call, "TDARequestHistBackfillX");
    EXPECT_EQ(r.Symbol, "SPX");
    // Dates travel as yyyymmdd without separators, so 5 May 2008 is "20080505".
    EXPECT_EQ(r.From, "20080505");
    EXPECT_EQ(r.To, "20080509");
    EXPECT_EQ(r.Type, "DAILY");
    EXPECT_EQ(window_->ResultLines(), DailyWeekSyncLines);
    // A carriage return in the memo would stay attached to the end of a line and spoil comparisons
    // of the text.
    EXPECT_EQ(window_->Memo2->toPlainText().count(QLatin1Char('\r')), 0);
}

TEST_F(AmeriTradeWindow, SyncIntradayRequestsAndText)
{
    // Minute 570 is 9:30, and the text gives 17:30:00, eight hours later. Unlike daily prices,
    // intraday ones keep all four decimals, and no header line comes first.
    client_->IntradayBars = {{570, {1234.5678, 1235, 1233, 1234}, 900, May1st2008}};
    window_->Button1->click();
    window_->Edit3->setText(QStringLiteral("ES"));
    Choose("INTRADAY", false);
    EXPECT_FALSE(window_->GroupBox2->isHidden());
    window_->SpinEdit1->setValue(12);
    window_->ComboBox2->setCurrentText(QStringLiteral("5"));
    window_->BitBtn1->click();
    EXPECT_TRUE(window_->IntradayRequested);
    EXPECT_EQ(Status(*window_), ""); // an intraday request clears the status memo
    EXPECT_EQ(window_->ResultLines(), Lines{"05/01/2008 17:30:00 1234.5678 1235 1233 1234 900"});

    // Switching to dates replaces the number of days back, so the second request carries From and
    // To and goes out under another call name.
    window_->RadioButton4->setChecked(true); // range of dates
    EXPECT_TRUE(window_->SpinEdit1->isHidden());
    window_->DateTimePicker1->setDate(QDate(2008, 4, 28));
    window_->DateTimePicker2->setDate(QDate(2008, 5, 1));
    window_->BitBtn1->click();
    ASSERT_EQ(client_->Requests.size(), 2u);
    EXPECT_EQ(client_->Requests[0].Call, "TDARequestBackfillX");
    EXPECT_EQ(client_->Requests[0].DaysBack, 12);
    EXPECT_EQ(client_->Requests[0].BarMinutes, 5);
    EXPECT_EQ(client_->Requests[1].Call, "TDARequestBackfillForDatesX");
    EXPECT_EQ(client_->Requests[1].From, "20080428");
    EXPECT_EQ(client_->Requests[1].To, "20080501");
    // Both answers hold one bar each, so text appended to the old result would give two lines.
    EXPECT_EQ(window_->ResultLines().size(), 1u); // cleared before the second answer

    Choose("WEEKLY", false);
    EXPECT_TRUE(window_->GroupBox2->isHidden());
}

TEST_F(AmeriTradeWindow, AsyncKeepsTheWindowOpenUntilTheBarsArrive)
{
    client_->HistoricalBars = DailyWeek();
    // Two bars are enough here, and the expected text stays short.
    client_->HistoricalBars.resize(2);
    platform::DialogScript dialogs;
    // Runs inside ShowModal below, so the request is sent and delivered while the window is really
    // open.
    dialogs.AnswerModal([&](QWidget&) {
        window_->Button1->click();
        Choose("MONTHLY", true);
        window_->BitBtn1->click();
        // A result of 0 keeps a modal window open; it may change only when the bars come in.
        EXPECT_EQ(window_->ModalResult(), 0); // still open, waiting
        EXPECT_TRUE(window_->ResultLines().empty());
        EXPECT_EQ(client_->Deliver(), 1);
        return window_->ModalResult();
    });
    EXPECT_EQ(window_->ShowModal(), platform::mrOk);
    ASSERT_EQ(client_->Requests.size(), 1u);
    // The asynchronous calls have no X at the end of their names and carry the subscriber number,
    // here 3, to which the answer belongs.
    EXPECT_EQ(client_->Requests[0].Call, "TDARequestHistBackfill");
    EXPECT_EQ(client_->Requests[0].Subscriber, 3);
    EXPECT_EQ(client_->Requests[0].Type, "MONTHLY");
    // Asynchronous daily text differs from the synchronous one: no header, four blanks after the
    // date and single blanks between the values.
    EXPECT_EQ(window_->ResultLines(), (Lines{"05/05/2008    1234.57 1240 1230.25 1235 1000",
                                             "05/06/2008    1235.57 1241 1231.25 1236 1001"}));

    // Intraday bars delivered from within the request close the window at once.
    client_->IntradayBars = {{570, {1, 2, 0.5, 1.5}, 9, May1st2008}};
    // The callback now runs before the request call has returned, so the window has to be ready
    // for bars by the time it sends the request.
    client_->DeliverAtOnce = true;
    Choose("INTRADAY", true);
    // Clears the mrOk of the first run, which would otherwise satisfy the check below even if
    // nothing closed the window.
    window_->SetModalResult(0);
    window_->BitBtn1->click();
    EXPECT_EQ(window_->ModalResult(), platform::mrOk);
    EXPECT_EQ(client_->Requests.back().Call, "TDARequestBackfill");
    EXPECT_EQ(window_->ResultLines(), Lines{"05/01/2008 17:30:00 1 2 0.5 1.5 9"});
}

TEST_F(AmeriTradeWindow, ErrorsAndShortAnswersGoToTheStatusMemo)
{
    window_->Button1->click();
    client_->HistoricalBars = DailyWeek();
    // The answer claims one record more than it holds: 5 bars against 6 claimed. The whole answer
    // is refused, so not even the five good bars reach the result.
    client_->ExtraClaimedRecords = 1;
    Choose("DAILY", false);
    window_->BitBtn1->click();
    EXPECT_TRUE(window_->ResultLines().empty());
    EXPECT_NE(Status(*window_).find("refused"), std::string::npos);
    EXPECT_NE(Status(*window_).find("6 records"), std::string::npos);

    // Asynchronous: refused, and the window stays open.
    window_->SetModalResult(0);
    Choose("DAILY", true);
    window_->BitBtn1->click();
    client_->Deliver();
    EXPECT_EQ(window_->ModalResult(), 0);
    EXPECT_TRUE(window_->ResultLines().empty());
    // The wait must end on a refused answer too, although the window stays open for another try.
    EXPECT_FALSE(window_->WaitingForBars);

    client_->ExtraClaimedRecords = 0;
    // An error from the service takes the same path as a short answer: a line in the status memo,
    // no closing.
    client_->AsyncError = "symbol not found";
    window_->BitBtn1->click();
    client_->Deliver();
    EXPECT_EQ(window_->ModalResult(), 0);
    EXPECT_NE(Status(*window_).find("symbol not found"), std::string::npos);

    // A request that finds no records closes with an empty result box.
    client_->HistoricalBars.clear();
    Choose("DAILY", false);
    window_->BitBtn1->click();
    EXPECT_EQ(window_->ModalResult(), platform::mrOk);
    EXPECT_TRUE(window_->ResultLines().empty());
}

// Works without the fixture, so no scripted factory is installed; the fixture's TearDown clears
// its own, which keeps this test independent of the order of tests.
TEST(AmeriTradeWindowDefault, ClientIsNotAvailable)
{
    testsupport::Application();
    TAneriTradeForm window;
    window.Button1->click();
    EXPECT_NE(Status(window).find("not available on this system"), std::string::npos);
    EXPECT_EQ(window.Button1->text().toStdString(), "Step #1 - Initialization");
    window.Button2->click(); // login tries the initialisation again, and stops
    // The failed initialization leaves Connection at 0, the value that tells the login there is no
    // session to use.
    EXPECT_EQ(window.Connection, 0);
    window.RadioButton1->setChecked(true);
    window.BitBtn1->click(); // nothing to wait for
    EXPECT_EQ(window.ModalResult(), platform::mrOk);
    EXPECT_TRUE(window.ResultLines().empty());
}

} // namespace
