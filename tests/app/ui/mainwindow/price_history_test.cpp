// Opening a price history on the main window (the grid sized to it, the default indicators, the
// model windows closed, the LBC at 85 %), the strategies question, and the LBC commands' broadcasts.
#include "app/history/history_grid.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/time_zone.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QScrollArea>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Times are counted in units of 36525 days, so one day is about 0.0000274. The tolerance of 1e-12
// used below is about three milliseconds.
constexpr double Day = 1.0 / 36525.0;

std::string Fixture(const char* Name)
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures/" + Name;
}

// Records the broadcasts the main window sends.
class TRecorder : public platform::Form
{
public:
    // Messages are kept in order of arrival as message and wParam; the lParam is dropped. A test
    // only has to construct a recorder, since the broadcasts reach it as a form, and it sees what
    // is sent from then on.
    std::vector<std::pair<int, int>> Messages;
    // Both the message and the wParam must match, so the same message sent with another wParam is
    // not counted.
    int Count(int Message, int WParam) const
    {
        int n = 0;
        for (const auto& [m, w] : Messages)
            if (m == Message && w == WParam) ++n;
        return n;
    }

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        Messages.emplace_back(message, wParam);
    }
};

// Choose sets the file and the bar period, and the next command that opens a history gets them
// from the runner installed here, which also notes how it was called. Tests then compare the form,
// its session and the recorded broadcasts with the bars that were loaded.
class PriceHistoryTest : public mainwindowtest::MainWindowFixture
{
protected:
    PriceHistoryTest()
    {
        // The Open File manager as a person uses it: the file is read and the range given back.
        qv::SetOpenPriceFileRunners(
            [this](const std::string& Name, qv::TCalcRange& Range, qv::TTime_Set& Series,
                   const qv::TOpenPriceFileOptions&) {
                // Counted before anything can fail, so cancelled runs count as well.
                ++managerRuns_;
                // The hook has to be looked at while the manager runs, because the form has
                // cleared it by the time the command returns.
                hookSet_ = static_cast<bool>(qv::OpenDialogActivationHook);
                if (file_.empty()) return false; // cancelled
                // Only a name that is not empty is kept, so an empty fileAsked_ means that no run
                // was given one.
                if (!Name.empty()) fileAsked_ = Name;
                if (qv::LoadFromTextFile(Series, file_, nullptr, false, -1, 3, 5, false, nullptr) != 0)
                    return false;
                Series.BarPeriod = qv::StandardBarPeriodLength(row_);
                // The horizon is always 100 here, which the one-bar test relies on for its 101
                // grid points.
                Range = qv::ComputeCalcRange(Series, row_, 100);
                return true;
            },
            nullptr);
    }
    // The runner captures this fixture, so it must not stay installed after it.
    ~PriceHistoryTest() override { qv::SetOpenPriceFileRunners(nullptr, nullptr); }
    // Nothing is opened yet. A null name leaves file_ empty, which the runner treats as a
    // cancelled dialog.
    void Choose(const char* Name, int Row)
    {
        file_ = Name == nullptr ? std::string() : Fixture(Name);
        row_ = Row;
    }
    // Bars are counted from 1, so the last one is at Count(). Both helpers need a loaded history.
    double First() const { return form_->Session.FindDynamic->TimeSet.Bar(1)->Time; }
    double Last() const
    {
        return form_->Session.FindDynamic->TimeSet.Bar(form_->Session.FindDynamic->TimeSet.Count())->Time;
    }

    std::string file_;
    std::string fileAsked_;
    int row_ = qv::DailyBarPeriodRow;
    int managerRuns_ = 0;
    bool hookSet_ = false; // the manager was given an activation routine
    testsupport::SettingGuard<std::int32_t> verifying_{qv::VerifyingPercent};
    testsupport::SettingGuard<bool> lastBar_{qv::QV_Set_LBC_On_Last_Bar_When_Download};
    testsupport::SettingGuard<bool> fastEphemeris_{qv::QV_Use_Fast_Ephemeris};
};

TEST_F(PriceHistoryTest, OpeningTheDailyFixtureSizesTheGridAndPlacesTheLbc)
{
    qv::TForm1& form = Shown();
    // Made before the command, so that it receives everything the opening sends.
    auto* recorder = new TRecorder;
    Choose("daily_2023.txt", qv::DailyBarPeriodRow);
    ASSERT_TRUE(form.RunCommand("OpenProject1Click"));
    const qv::TFindDynamic& f = *form.Session.FindDynamic;
    ASSERT_GE(f.TimeSet.Count(), 245);
    // The span in days is rounded because the division is not exact, and one is added because both
    // ends are grid points: a span of 400 days gives 401.
    const int n = static_cast<int>(std::nearbyint((f.TMax - f.TMin) / Day)) + 1;
    EXPECT_EQ(qv::GlobalBarCount, n);
    EXPECT_EQ(f.TableBars(), n);
    // The table has its size at this point, but its values have not been worked out.
    EXPECT_FALSE(f.TableComputed);
    // The 85 % is taken along time and not by counting bars: if the bars span 200 days, the LBC
    // stands 170 days after the first.
    EXPECT_NEAR(form.Session.LbcProfile->GetLBC(), First() + 0.85 * (Last() - First()), 1e-12);
    EXPECT_GE(recorder->Count(platform::WM_DATA_RELEASED, 1), 1);
    EXPECT_EQ(recorder->Count(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL), 1);
    const std::string caption = form.windowTitle().toStdString();
    EXPECT_EQ(caption.rfind("Quorvane Patern Recognition:  "), 0u) << caption;
    EXPECT_EQ(caption.substr(caption.size() - 7), "  daily");
    // The view covers the whole grid and the default indicator stands in slot 6.
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 1);
    EXPECT_EQ(form.Session.View.ViewLastIdx, n);
    EXPECT_EQ(form.Session.View.ViewTMax, f.TMax);
    // This index points into BarTimes, which counts from 0, so its last entry is Count() - 1,
    // while the grid index above counts from 1 and ends at n.
    EXPECT_EQ(form.Session.View.ViewLastBar, f.TimeSet.BarTimes.Count() - 1);
    EXPECT_EQ(f.TimeSet.SlotNames[6], "RSI(14)");

    // The hourly fixture names its period.
    Choose("hourly_2023.txt", 12);
    form.RunCommand("OpenProject1Click");
    const std::string hourly = form.windowTitle().toStdString();
    EXPECT_EQ(hourly.substr(hourly.size() - 5), "  1 h") << hourly;
}

TEST_F(PriceHistoryTest, ACancelledManagerStillClosesTheModelsAndResetsTheLbc)
{
    qv::TForm1& form = Shown();
    Choose("daily_2023.txt", qv::DailyBarPeriodRow);
    // The first opening succeeds, so the cancelled one has a history that it must leave alone.
    form.OpenProject1Click();
    const int n = qv::GlobalBarCount;
    const double tmax = form.Session.FindDynamic->TMax;
    // The LBC is moved off its usual place, since otherwise its return to 85 % could not be seen.
    form.Session.LbcProfile->SetLBC(First());
    auto* recorder = new TRecorder;
    Choose(nullptr, 0);
    form.OpenProject1Click();
    // The second run shows that the manager was reached and cancelled there, and not skipped.
    EXPECT_EQ(managerRuns_, 2);
    EXPECT_EQ(qv::GlobalBarCount, n);
    EXPECT_EQ(form.Session.FindDynamic->TMax, tmax);
    EXPECT_EQ(recorder->Count(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL), 1);
    EXPECT_NEAR(form.Session.LbcProfile->GetLBC(), First() + 0.85 * (Last() - First()), 1e-12);
}

// Both opening commands ask while a strategy panel is present, and a No must stop them before the
// manager, the broadcasts and the LBC are touched.
TEST_F(PriceHistoryTest, NoToTheStrategiesQuestionChangesNothing)
{
    qv::TForm1& form = Shown();
    Choose("daily_2023.txt", qv::DailyBarPeriodRow);
    form.OpenProject1Click();
    form.Session.LbcProfile->SetLBC(First());
    new QWidget(form.ServePanelBox); // a strategy's service panel
    auto* recorder = new TRecorder;
    const int runs = managerRuns_;
    {
        platform::DialogScript script;
        // Two answers are queued because each of the two commands asks its own question.
        script.AnswerMessage(platform::mrNo, "Do you want to close strategies?");
        script.AnswerMessage(platform::mrNo, "Do you want to close strategies?");
        form.OpenProject1Click();
        form.SpeedButton1Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(managerRuns_, runs);
    EXPECT_TRUE(recorder->Messages.empty());
    // Compared exactly: an opening that went ahead would have moved the LBC to 85 %.
    EXPECT_EQ(form.Session.LbcProfile->GetLBC(), First());
}

TEST_F(PriceHistoryTest, LbcCommandsBroadcastInTheirOrder)
{
    qv::TForm1& form = Shown();
    Choose("daily_2023.txt", qv::DailyBarPeriodRow);
    form.OpenProject1Click();
    auto* recorder = new TRecorder;
    // Comparing the whole list checks the order and also that nothing else was sent. This command
    // tells the model windows first and the charts second; the shift command below does the
    // reverse.
    const std::vector<std::pair<int, int>> lastBar{
        {platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED},
        {platform::WM_REPAINT_CHARTS, platform::MODEL_WINDOWS_VIEW_CHANGED}};
    ASSERT_TRUE(form.RunCommand("SpeedButton16Click"));
    EXPECT_EQ(recorder->Messages, lastBar);
    EXPECT_EQ(form.Session.LbcProfile->GetLBC(), Last());
    EXPECT_EQ(form.StatusBar1->PanelText(1).rfind("LBC: ", 0), 0u);

    recorder->Messages.clear();
    // This runs after the list was cleared, so the exact comparison below also shows that setting
    // the LBC on the profile sends nothing by itself.
    form.Session.LbcProfile->SetLBCAtPercent(50);
    const std::vector<std::pair<int, int>> shift{
        {platform::WM_REPAINT_CHARTS, platform::MODEL_WINDOWS_VIEW_CHANGED},
        {platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED}};
    ASSERT_TRUE(form.RunCommand("SpeedButton15Click"));
    EXPECT_EQ(recorder->Messages, shift);
    // The LBC now stands exactly on a bar, and the search counts that bar as the last one before
    // it.
    EXPECT_EQ(form.Session.LbcProfile->GetLBC(),
              form.Session.FindDynamic->TimeSet.Bar(form.Session.LbcProfile->FindLastBarBeforeLBC())->Time);

    // With the view on bars 10..60 of the bar axis, the view moves as far as the LBC's entry did.
    form.Session.View.AxisMode = 1;
    form.Session.View.ViewFirstBar = 10;
    form.Session.View.ViewLastBar = 60;
    // The LBC's entry is taken before the click, so the distance can be compared with the view's:
    // one entry on, 10..60 becomes 11..61.
    const int before = form.Session.LbcProfile->GetLBCIndex();
    form.SpeedButton49Click();
    const int moved = form.Session.LbcProfile->GetLBCIndex() - before;
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(form.Session.View.ViewFirstBar, 11);
    EXPECT_EQ(form.Session.View.ViewLastBar, 61);
    // The grid index has to follow the bar axis: it is the grid point for the time of the view's
    // new first entry, 11.
    EXPECT_EQ(form.Session.View.ViewFirstIdx, form.Session.FindDynamic->IndexOfTClamped(
                                                  form.Session.FindDynamic->TimeSet.BarTimes.GetItem(11)));
    EXPECT_FALSE(form.SpeedButtonLBCManually->isEnabled());
}

// A file of one bar: the manager's range runs over the forecast horizon only, and the grid spreads
// over it; the LBC sits on the one bar.
TEST_F(PriceHistoryTest, AOneBarFileGivesAGridOverTheHorizon)
{
    qv::TForm1& form = Shown();
    Choose("one_bar.txt", qv::DailyBarPeriodRow);
    form.OpenProject1Click();
    const qv::TFindDynamic& f = *form.Session.FindDynamic;
    // With a single bar First() and Last() are the same, so the LBC has no span to be placed
    // along.
    ASSERT_EQ(f.TimeSet.Count(), 1);
    EXPECT_EQ(qv::GlobalBarCount, 101); // the bar and 100 days of horizon
    EXPECT_EQ(f.TableBars(), 101);
    // There are 100 steps of one day between 101 points.
    EXPECT_NEAR(f.TOfIndex(101) - f.TOfIndex(1), 100 * Day, 1e-12);
    EXPECT_EQ(form.Session.LbcProfile->GetLBC(), First());
    EXPECT_EQ(form.Session.LbcProfile->TestBorder, First());
}

// The test builds a set of indicators with a gap and a changed colour, makes it the default and
// opens another file, which must bring back the same slots.
TEST_F(PriceHistoryTest, DefaultIndicatorsComeBackAfterAnotherHistory)
{
    qv::TForm1& form = Shown();
    Choose("daily_2023.txt", qv::DailyBarPeriodRow);
    form.OpenProject1Click();
    // The reference stays good across the second opening because the new history is read into the
    // same series object.
    qv::TTime_Set& s = form.Session.FindDynamic->TimeSet;
    qv::TIndicatorDescriptor rsi;
    rsi.Kind = 8;
    rsi.RsiPeriod = 5;
    // The call returns the slot it filled. Slot 6 holds the default indicator, so the new ones go
    // to 7, 8 and 9.
    ASSERT_EQ(qv::CalcIndicator(s, rsi), 7);
    rsi.RsiPeriod = 6;
    ASSERT_EQ(qv::CalcIndicator(s, rsi), 8);
    rsi.RsiPeriod = 9;
    ASSERT_EQ(qv::CalcIndicator(s, rsi), 9);
    // Slot 8 is emptied between two that are in use, so that closing the gap up would show as a
    // wrong period in slot 8 or 9.
    s.EmptySlot(8);
    s.SlotColor[9] = 0x00ABCDEF;
    // This click keeps the current set as the default; without it the next opening would have
    // nothing of slots 7 to 9 to bring back.
    form.BitBtn5Click();
    Choose("hourly_2023.txt", 12);
    form.OpenProject1Click();
    EXPECT_EQ(s.Indicators[7].RsiPeriod, 5);
    EXPECT_TRUE(s.SlotNames[8].empty());
    EXPECT_EQ(s.Indicators[9].RsiPeriod, 9);
    EXPECT_EQ(s.SlotColor[9], 0x00ABCDEF);
}

TEST_F(PriceHistoryTest, TimeZoneItemsAndFastEphemeris)
{
    qv::TForm1& form = Shown();
    auto* recorder = new TRecorder;
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, Fixture("daily_2023.txt")); // no zone file
        form.RunCommand("OtherTimeZone1Click");
    }
    ASSERT_NE(form.Session.AlternativeTimeZone, nullptr);
    // The chosen file holds no zone data, yet a zone object is still installed, with an empty list
    // of periods.
    EXPECT_TRUE(form.Session.AlternativeTimeZone->Periods.empty());
    // The series only points at the zone that the session owns, so both have to be cleared
    // together, as the next command does.
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.TimeZoneOverride, form.Session.AlternativeTimeZone.get());
    EXPECT_EQ(recorder->Count(platform::WM_REPAINT_CHARTS, 0), 1);
    form.RunCommand("CurrenExchaneTimeZoe1Click");
    EXPECT_EQ(form.Session.AlternativeTimeZone, nullptr);
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.TimeZoneOverride, nullptr);
    // The count runs on from the first command, so 2 means one more repaint.
    EXPECT_EQ(recorder->Count(platform::WM_REPAINT_CHARTS, 0), 2);
    form.RunCommand("CurrenExchaneTimeZoe1Click"); // none to drop: nothing sent
    EXPECT_EQ(recorder->Count(platform::WM_REPAINT_CHARTS, 0), 2);

    form.CheckBox6->click();
    // The starting state of the box does not matter, since the setting is compared with whatever
    // the click left.
    EXPECT_EQ(qv::QV_Use_Fast_Ephemeris, form.CheckBox6->isChecked());
}

TEST_F(PriceHistoryTest, APortfolioRunOpensItsFileWithoutAsking)
{
    qv::TForm1& form = Shown();
    auto* recorder = new TRecorder;
    Choose("daily_2023.txt", qv::DailyBarPeriodRow);
    // The manager opens the portfolio entry itself at its activation, not a file name it is given.
    EXPECT_TRUE(form.LoadPortfolioPriceHistory(Fixture("daily_2023.txt") + "*" + QUORVANE_SOURCE_DIR + "*0"));
    // The runner was called with an empty name, or this would have been filled in.
    EXPECT_TRUE(fileAsked_.empty());
    EXPECT_TRUE(hookSet_);
    // The hook serves one run only; left in place, it would act on the next file a person opens.
    EXPECT_FALSE(static_cast<bool>(qv::OpenDialogActivationHook));
    const qv::TFindDynamic& f = *form.Session.FindDynamic;
    // The daily grid also covers days without a bar and the forecast horizon, so it has at least
    // as many points as there are bars.
    EXPECT_GE(qv::GlobalBarCount, f.TimeSet.Count());
    EXPECT_EQ(recorder->Count(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_CLOSE_ALL), 1);
    EXPECT_NEAR(form.Session.LbcProfile->GetLBC(), First() + 0.85 * (Last() - First()), 1e-12);
}

// The status bar's LBC panel and train/test panels describe the history just adopted, whichever road
// brought it, before the LBC moves.
TEST_F(PriceHistoryTest, StatusPanelsAreFreshAfterAnotherHistory)
{
    qv::TForm1& form = Shown();
    const qv::TTime_Set& s = form.Session.FindDynamic->TimeSet;
    // The expected texts are rebuilt from the current series and LBC, so a panel left over from
    // the earlier history does not match. The road's name marks which of the two openings failed.
    auto expectFresh = [&](const char* road) {
        const int bar = form.Session.LbcProfile->FindLastBarBeforeLBC();
        ASSERT_GE(bar, 1) << road;
        EXPECT_EQ(form.StatusBar1->PanelText(1), qv::LbcStatusText(*form.Session.LbcProfile)) << road;
        // With 200 bars and the LBC on bar 170, the panel reads " 170 train/30 test (200)".
        EXPECT_EQ(form.StatusBar1->PanelText(3), " " + std::to_string(bar) + " train/" +
                                                     std::to_string(s.Count() - bar) + " test (" +
                                                     std::to_string(s.Count()) + ")")
            << road;
        EXPECT_EQ(form.StatusBar1->PanelText(5),
                  " " + s.DateTimeTextFull(0, false, false, true, false, s.Bar(bar)->Time))
            << road;
    };
    Choose("daily_2023.txt", qv::DailyBarPeriodRow);
    form.OpenProject1Click();
    form.SpeedButton16Click(); // the LBC on the last daily bar: the panels show it
    // Kept so that the check after the second opening can prove that the text changed at all.
    const std::string daily = form.StatusBar1->PanelText(3);

    Choose("hourly_2023.txt", 12);
    form.OpenProject1Click();
    EXPECT_NE(form.StatusBar1->PanelText(3), daily);
    expectFresh("Open Price History File");

    // A worksheet's price part: the bars are read into the series, then adopted.
    form.SpeedButton16Click();
    // The loader is called directly and gives no calculation range, so everything that follows
    // from the new bars is left to the adoption below.
    ASSERT_EQ(qv::LoadFromTextFile(form.Session.FindDynamic->TimeSet, Fixture("daily_2023.txt"), nullptr,
                                   false, -1, 3, 5, false, nullptr),
              0);
    form.AdoptWorksheetHistory();
    expectFresh("worksheet");
}

} // namespace
