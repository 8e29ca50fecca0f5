// The Time Frame window on a daily history, the "TMin / TMax" command, the random LBC run through
// message 1425, and the Info window's zone line.
#include "app/lbc/predictor_profile.hpp"
#include "app/timeframe/time_frame.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/timeframe/time_frame_windows.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using gridtest::Day;
using gridtest::T0;

// The chart data dialog answered by the test: chart 2 gets this moment (zone 0).
class FakeChartDialog
{
public:
    // Installs itself as the global chart data dialog. The hook keeps a pointer to this object, so
    // the object must stay alive and in place while a window may call it.
    explicit FakeChartDialog(double T)
    {
        qv::ChartDataEditor() = [this, T](qv::TChartRecord& Chart, int Number, const std::string& Title,
                                          const qv::TChartDataDialogOptions&) {
            Titles.push_back(Title + "/" + std::to_string(Number));
            qv::DateTimePlaceRecord place = qv::ChartPlaceRecord(Chart);
            // The zone is set to 0 before the moment is converted, so that T is not shifted by
            // whatever zone the chart had.
            qv::SetRecTimeZone(place, 0);
            qv::JCToLocalDateTime(place, T);
            // The chart's name is passed back unchanged, so the "TMin" or "TMax" found later comes
            // from the window and not from this dialog.
            qv::SetChartPlace(Chart, place, Chart.ChartName);
            return true;
        };
    }
    // Leaves no dialog installed, which is the state in which the first test finds BitBtn3
    // disabled.
    ~FakeChartDialog() { qv::ChartDataEditor() = nullptr; }
    std::vector<std::string> Titles;
};

// Holds a grid with ten daily bars and a window working directly on its series. The series is
// assigned before the window is shown, because showing fills the controls from it.
class TimeFrameWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        g.DailyHistory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        g->TimeSet.Loaded = 1;
        window.Series = &*g;
        window.show();
    }
    // The fake dialog writes into chart 2, which is index 1 of a global array; the guard puts the
    // old record back.
    testsupport::SettingGuard<qv::TChartRecord> chart2_{qv::ChartRecords[1]};
    gridtest::Grid g;
    // Declared after the grid so that it is destroyed first and never points to a series that is
    // gone.
    qv::TSS_IntervalN window;
};

TEST_F(TimeFrameWindowTest, PeriodChoiceSizesTheGridOnTheHistorysHoursAndCloseSizesItPlainly)
{
    EXPECT_EQ(window.ComboBox2->currentText().toStdString(), "1 d");
    EXPECT_EQ(window.Panel1->text().toStdString(), "10 records");
    EXPECT_FALSE(window.BitBtn3->isEnabled()); // no chart data dialog here
    window.ComboBox2->setCurrentIndex(12);     // "1 h"
    window.ComboBox2Click();
    // Ten daily bars span nine days, so hourly steps give 9 * 24 = 216 intervals and 217 points.
    EXPECT_EQ(qv::GlobalBarCount, 9 * 24 + 1);
    EXPECT_NEAR((g->TMax - g->TMin) / (Day / 24), 216, 1e-6);
    EXPECT_EQ(g->TMin, T0);
    EXPECT_EQ(window.Panel1->text().toStdString(), "217 records");
    window.BitBtn1Click();
    // Closing sizes the same span without the extra point: 216 instead of 217.
    EXPECT_EQ(qv::GlobalBarCount, 216);
}

TEST_F(TimeFrameWindowTest, EndsFromTheChartDialogCropTheHistoryAreExchangedWhenCrossedAndShortSpansRefused)
{
    {
        FakeChartDialog dialog(T0 + 5 * Day);
        // Shown again because the buttons were set while no dialog was installed; this pass
        // enables them.
        window.FormShow();
        ASSERT_TRUE(window.BitBtn9->isEnabled());
        window.BitBtn9Click();
        EXPECT_EQ(dialog.Titles, std::vector<std::string>{"TMax/2"});
    }
    EXPECT_EQ(qv::ChartRecords[1].ChartName, "TMax");
    // The bars stand at days 0 to 9 and TMax is at day 5. Day 4 opens the pair that ends there, so
    // the bars of days 0 to 4 stay.
    EXPECT_EQ(g->TimeSet.Count(), 5); // cropped: through the bar that opens the pair holding TMax
    EXPECT_EQ(qv::GlobalBarCount, 5); // plain sizing
    {
        // The asked TMin is day 8 while TMax is day 5. After the exchange the grid runs from 5 to
        // 8: three daily steps plus the extra point make 4.
        FakeChartDialog dialog(T0 + 8 * Day); // TMin after TMax
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Tmin > TMax we exchange them");
        window.BitBtn3Click();
    }
    EXPECT_EQ(qv::ChartRecords[1].ChartName, "TMin");
    EXPECT_NEAR((g->TMin - T0) / Day, 5, 1e-6);
    EXPECT_NEAR((g->TMax - T0) / Day, 8, 1e-6);
    EXPECT_EQ(qv::GlobalBarCount, 4); // one extra point
    {
        // This would leave a span of half a day. The request is refused without a message, and
        // both the count of 4 and TMin at day 5 stay.
        FakeChartDialog dialog(g->TMax - 0.5 * Day); // less than two steps
        window.BitBtn3Click();
    }
    EXPECT_EQ(qv::GlobalBarCount, 4);
    EXPECT_NEAR((g->TMin - T0) / Day, 5, 1e-6);
}

// Runs the commands on the real main form. The window classes are registered by name for a test
// and taken out again, so that the registry does not carry them into other tests.
class TimeFrameCommandsTest : public mainwindowtest::MainWindowFixture
{
protected:
    void SetUp() override { qv::InstallTimeFrameWindows(); }
    void TearDown() override
    {
        platform::UnregisterFormClass("TSS_IntervalN");
        platform::UnregisterFormClass("TWW_Current_Info");
    }
    // Daily bars from the grid's first moment.
    static void History(qv::TForm1& form, int Days)
    {
        qv::TTime_Set& s = form.Session.FindDynamic->TimeSet;
        s.BarPeriod = Day;
        for (int k = 0; k < Days; ++k) {
            auto* b = s.NewBar();
            b->Time = form.Session.FindDynamic->TMin + k * Day;
            b->Values.fill(100.0 + k);
        }
        s.Loaded = 1;
        // Bounds and time list are derived from the bars, so they are made after the last bar is
        // in; the list is built up to the grid's end.
        s.CalcTimeBounds();
        s.BuildTimeList(form.Session.FindDynamic->TMax);
    }
};

TEST_F(TimeFrameCommandsTest, TimeFrameCommandShowsTheWholeGridWithTheLbcAt85Percent)
{
    qv::TForm1& form = Shown();
    History(form, 40);
    auto* window = platform::CreateFormOfClass("TSS_IntervalN");
    ASSERT_NE(window, nullptr);
    // A narrow view, set on purpose: the command has to widen it to the whole grid, from index 1
    // to GlobalBarCount.
    form.Session.View.ViewFirstIdx = 5;
    form.Session.View.ViewLastIdx = 9;
    {
        platform::DialogScript script;
        // Stands for the user closing the window at once, which sizes the grid plainly.
        script.AnswerModal([](QWidget& w) {
            static_cast<qv::TSS_IntervalN&>(w).BitBtn1Click();
            return platform::mrOk;
        });
        ASSERT_TRUE(qv::RunMainCommand("SpeedButton12Click"));
    }
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 1);
    EXPECT_EQ(form.Session.View.ViewLastIdx, qv::GlobalBarCount);
    EXPECT_EQ(form.Session.View.ViewTMin, form.Session.FindDynamic->TMin);
    EXPECT_EQ(form.Session.View.ViewTMax, form.Session.FindDynamic->TMax);
    // One bar of 40 is 2.5 percent of the history, so the tolerance of 3 allows for about one bar.
    EXPECT_NEAR(form.Session.LbcProfile->LBCPercent(), 85.0, 3.0);
    // The grid was sized anew, so a table computed on the old one must not count as valid.
    EXPECT_FALSE(form.Session.FindDynamic->TableComputed);
    // The status panels show the LBC the command placed.
    EXPECT_EQ(form.StatusBar1->PanelText(1), qv::LbcStatusText(*form.Session.LbcProfile));
    const int bar = form.Session.LbcProfile->FindLastBarBeforeLBC();
    EXPECT_EQ(form.StatusBar1->PanelText(3).rfind(" " + std::to_string(bar) + " train/", 0), 0u);
}

TEST_F(TimeFrameCommandsTest, RandomLbcRunsAKnownSequenceAndEvenShiftStopsAtTheEnd)
{
    qv::TForm1& form = Shown();
    History(form, 100);
    // The random seed is global; it is saved here and put back at the end of the test.
    const std::uint32_t savedSeed = qv::RandSeed();
    auto* window = new qv::TTQV_Random_LBC;
    window->SpinEdit1->setValue(100);
    window->SpinEdit2->setValue(5);
    window->SpinEdit3->setValue(5);
    const qv::TTime_Set& s = form.Session.FindDynamic->TimeSet;
    for (int run = 0; run < 3; ++run) {
        // The same seed is set twice: first to draw the number that gives the expected bar, then
        // so that the window draws the same one. This holds as long as the window's first draw
        // after the click is the one for the bar.
        qv::SetRandSeed(77u + run);
        const int expected = qv::RandomLbcBar(100, 100, qv::Random());
        qv::SetRandSeed(77u + run);
        window->BitBtn1Click();
        EXPECT_EQ(form.Session.LbcProfile->LBC, s.Bar(expected)->Time) << run;
        EXPECT_EQ(form.Session.View.ViewTMin,
                  form.Session.FindDynamic->TOfIndex(form.Session.View.ViewFirstIdx));
        EXPECT_NE(form.StatusBar1->PanelText(1).find("LBC: "), std::string::npos);
    }
    // Even shift from the last bar: the LBC stays, the view stands around it.
    form.Session.LbcProfile->SetLBCAtLastBar();
    const double last = form.Session.LbcProfile->LBC;
    // Page 1 makes the same button do the even shift instead of the random placing.
    window->PageControl1->setCurrentIndex(1);
    window->BitBtn1Click();
    EXPECT_EQ(form.Session.LbcProfile->LBC, last);
    EXPECT_GE(form.Session.View.ViewTMax, last - 1e-12);
    window->close(); // freed, writes its settings
    // Deferred deletes wait for an event loop, which does not run here, so they are delivered by
    // hand. The first window must be gone before the second one reads the settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* again = new qv::TTQV_Random_LBC;
    EXPECT_EQ(again->SpinEdit1->value(), 100);
    EXPECT_EQ(again->SpinEdit2->value(), 5);
    EXPECT_EQ(again->SpinEdit3->value(), 5);
    // Not set in this test, so the value is the window's own default.
    EXPECT_EQ(again->SpinEdit6->value(), 1000);
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qv::SetRandSeed(savedSeed);
}

TEST(CurrentInfoTest, ZoneLineShowsThePlaceAndLocalMomentOnlyWhereTheHistoryCovers)
{
    testsupport::Application();
    qv::TWW_Current_Info info;
    info.ZoneHistory = std::make_unique<qv::T_TZ>();
    // The zone history has a single entry, starting on 1 January 1990. The moment in 1980 lies
    // before it and gives an empty line; the one in 2024 is covered.
    info.ZoneHistory->LoadFromLines({"Place=Tokyo", "-9,1,1,1990,0"});
    info.Moment = qv::JulianCenturies1900(1980, 5, 1, 12);
    info.UpdateZoneLine();
    EXPECT_TRUE(info.Panel3->text().isEmpty());
    info.Moment = qv::JulianCenturies1900(2024, 3, 1, 12);
    info.UpdateZoneLine();
    const double offset = info.ZoneHistory->OffsetAtT(info.Moment, -1000);
    EXPECT_EQ(info.Panel3->text().toStdString(),
              "Tokyo  " + qv::FormatDateTimeText(1, true, info.Moment, offset));
    // 1 March 2024 was a Friday, and noon plus Tokyo's nine hours is still the same day.
    EXPECT_NE(info.Panel3->text().toStdString().find(" FR"), std::string::npos);
    // A moment far beyond any calendar date. The line filled just before has to be cleared, not
    // left standing.
    info.Moment = 1e10;
    info.UpdateZoneLine();
    EXPECT_TRUE(info.Panel3->text().isEmpty());
}

} // namespace
