#include "app/lbc/predictor_profile.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/spectrum/ui/turbomodel/turbo_backtest_window.hpp"
#include "models/spectrum/ui/turbomodel/turbo_cycles_window.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>

namespace {

using namespace qv;

struct TurboBackTestWindowTest : ::testing::Test
{
    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    std::unique_ptr<TTTQV_Turbo_Spectrum_BT> w;

    void SetUp() override
    {
        testsupport::Application();
        std::vector<double> closes;
        for (int b = 1; b <= 700; ++b)
            closes.push_back(1000 + 50 * std::sin(2 * std::numbers::pi * b / 40) + 0.01 * b);
        grid.DailyHistory(closes);
        grid->TimeSet.BuildTimeList(grid->TimeSet.Bar(700)->Time);
        w = std::make_unique<TTTQV_Turbo_Spectrum_BT>();
        w->PriceData = &grid->TimeSet;
        w->show();
    }
    void SmallScenario()
    {
        w->SpinEdit1->setValue(12);
        w->ComboBox1->setCurrentIndex(BackTestSubsequent);
        w->SpinEdit2->setValue(100);
        w->SpinEdit3->setValue(60);
        w->Edit2->setText("3 -50");
        w->Edit3->setText("0");
        w->Edit4->setText("3 6");
        w->Edit5->setText("0");
        w->Edit6->setText("2");
        w->Edit7->setText("3");
        w->Edit11->setText("120");
        w->Edit14->setText("Small");
    }
};

TEST_F(TurboBackTestWindowTest, InfoRunResultsFilesAndTheLibrary)
{
    w->UpdateInfo();
    EXPECT_EQ(w->Panel1->text().toStdString(), "2304 model 2304000 proj. lines");
    SmallScenario();
    EXPECT_EQ(w->Panel1->text().toStdString(), "4 model 48 proj. lines");
    w->BitBtn2Click();
    ASSERT_EQ(w->Results.size(), 8u);
    EXPECT_EQ(w->ListBox1->count(), 8);
    EXPECT_TRUE(w->BitBtn3->isHidden());
    EXPECT_TRUE(w->BitBtn2->isEnabled());
    EXPECT_TRUE(w->PageControl1->isTabEnabled(2)); // "Subsequent": inversions possible
    const std::string saved = ProgramPath(ProgramFolder("BT") + "Small.spectrum_results").string();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(std::filesystem::exists(ProgramPath(ProgramFolder("BT") + "Small.spectrum_bt")));
    std::vector<std::string> captions;
    for (int i = 0; i < w->ListBox1->count(); ++i)
        captions.push_back(w->ListBox1->item(i)->text().toStdString());
    TTTQV_Turbo_Spectrum_BT other;
    ASSERT_TRUE(other.OpenResults(saved));
    ASSERT_EQ(other.ListBox1->count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(other.ListBox1->item(i)->text().toStdString(), captions[static_cast<std::size_t>(i)]);
    // "->" appends the line to the library.
    w->ListBox1->setCurrentRow(0);
    w->Edit12->setText("");
    w->BitBtn15Click();
    std::ifstream in(ProgramPath(ProgramFolder("BT") + "Dozaz_Avivar.qv_lib"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("S&P500| |6 hours|", 0), 0u) << line;
    // The statistic and the inversions.
    w->Edit15->setText("");
    w->NumInp2->SetValue(0);
    w->BitBtn17Click();
    EXPECT_NE(w->Memo2->toPlainText().toStdString().find("Value="), std::string::npos);
    w->BitBtn5Click();
    EXPECT_EQ(w->Memo3->blockCount(), 8);
    // Saved filtered: only the results whose caption holds the key word, and no scenario file.
    w->Edit9->setText("10CD");
    w->ShowResults();
    const int shown = w->ListBox1->count();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 8);
    const std::string filtered = ProgramPath(ProgramFolder("BT") + "Filtered").string();
    ASSERT_TRUE(w->SaveFilteredResults(filtered));
    EXPECT_FALSE(std::filesystem::exists(filtered + ".spectrum_bt"));
    TTTQV_Turbo_Spectrum_BT third;
    ASSERT_TRUE(third.OpenResults(filtered + ".spectrum_results"));
    EXPECT_EQ(static_cast<int>(third.Results.size()), shown);
}

// "Pause" holds the run, and the time it holds is left out of the speed: the run's clock ticks one
// second per reading, and a pause that lasts a million seconds leaves the speed in lines per tick.
TEST_F(TurboBackTestWindowTest, PauseHoldsTheRunAndItsTimeIsLeftOutOfTheSpeed)
{
    SmallScenario();
    w->SpinEdit1->setValue(400); // LBCs enough for several batches, however many parts run
    auto now = std::chrono::steady_clock::time_point{};
    int readings = 0;
    w->RunClock = [&] {
        ++readings;
        return now += std::chrono::seconds(1);
    };
    w->SpeedButton1->setChecked(true); // paused from the first read-out on
    int held = 0;
    QTimer release;
    release.setInterval(0);
    QObject::connect(&release, &QTimer::timeout, [&] {
        // Inside the first read-out's pause: the start, the read-out and the pause's start were read.
        if (!w->Running || readings != 3) return;
        ++held;
        EXPECT_TRUE(w->BitBtn2->isHidden() || !w->BitBtn2->isEnabled()) << "the run holds";
        now += std::chrono::seconds(1000000);
        w->SpeedButton1->setChecked(false);
        release.stop();
    });
    release.start();
    w->BitBtn2Click();
    EXPECT_EQ(held, 1);
    // The start, then three readings a read-out: read-outs after the pause were made.
    ASSERT_GE(readings, 1 + 3 * 2);
    const std::string readout = w->Panel11->text().toStdString();
    const std::size_t at = readout.find("speed=");
    ASSERT_NE(at, std::string::npos) << readout;
    const long long speed = std::stoll(readout.substr(at + 6));
    // Counted, the pause would give 0 lines/sec; left out, at least a line per tick.
    EXPECT_GE(speed, 1) << readout;
    EXPECT_NE(readout.find(" lines/sec"), std::string::npos);
}

TEST_F(TurboBackTestWindowTest, SetModelSendsTheModelToTheWindowThatOpenedTheViewer)
{
    TPredictorProfile profile(&*grid);
    profile.SetLBC(grid->TimeSet.Bar(650)->Time);
    TViewedInterval view;
    TTTQV_Turbo_Spectrum10 caller;
    caller.PriceData = &grid->TimeSet;
    caller.PredictorProfile = &profile;
    caller.View = &view;
    caller.show();
    TTTQV_Turbo_Spectrum_BT* viewer = ExecuteTurboBackTesting(&grid->TimeSet, &caller);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->BitBtn12->isHidden());
    EXPECT_EQ(viewer->PageControl1->currentIndex(), 1);
    EXPECT_FALSE(viewer->PageControl1->isTabVisible(0));
    auto r = std::make_unique<TBT_Info>();
    r->Model.Cycles = 4;
    r->Model.Over = 7;
    r->Model.MaxPeriod = 400;
    r->PlusA = 3;
    r->MinusA = 1;
    r->UpdateStats();
    viewer->Results.push_back(std::move(r));
    viewer->ShowResults();
    viewer->ListBox1->setCurrentRow(0);
    const int before = caller.Recalculations;
    viewer->BitBtn12Click();
    EXPECT_EQ(caller.SpinEdit5->value(), 4);
    EXPECT_EQ(caller.SpinEdit3->value(), 7);
    EXPECT_EQ(caller.SpinEdit6->value(), 400);
    EXPECT_GT(caller.Recalculations, before);
    viewer->close();
}

} // namespace

namespace {

// With more than five results the sort walks the progress bar through its passes, letting the window
// answer after each, and leaves it at 0.
TEST_F(TurboBackTestWindowTest, TheSortMovesTheProgressBarPerPass)
{
    for (int i = 0; i < 8; ++i) {
        auto r = std::make_unique<qv::TBT_Info>();
        r->Model.Cycles = i + 1;
        r->PlusA = 10 + i;
        r->MinusA = 10;
        r->UpdateStats();
        w->Results.push_back(std::move(r));
    }
    w->ComboBox2->setCurrentIndex(qv::SortByTesting);
    std::vector<int> seen;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { seen.push_back(w->Gauge1->value()); });
    probe.start(0);
    w->SortResults(false);
    probe.stop();
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 0);
    EXPECT_EQ(w->Gauge1->value(), 0);
    EXPECT_EQ(w->Results.front()->Model.Cycles, 8);
}

} // namespace
