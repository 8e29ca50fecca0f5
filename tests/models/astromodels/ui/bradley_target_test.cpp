// The "Target" group of the barometer: the weights fitted to the Close resampled onto the bars, the
// correlations shown, "Undo", a stop by "Start!" during the run, the committee's curves in the
// strategy and the target file written at closing.
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "core/base/empty_value.hpp"
#include "core/random/random.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "platform/program_folder.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

std::vector<double> Closes(int N)
{
    std::vector<double> closes;
    for (int i = 0; i < N; ++i)
        closes.push_back(100 + 10 * std::sin(i / 7.0));
    return closes;
}

struct TargetWindow
{
    TargetWindow() : table(Closes(300), SlotMars, 150), profile(&*table)
    {
        profile.SetLBC(table->TOfIndex(240));
        profile.RecalcLBCIndex();
        window = new TBradley_New_QV;
        window->Series = &*table;
        window->Profile = &profile;
        window->show();
        TBradleyTEvList& m = *window->Model;
        m.AddGroup("Cycle");
        m.Events.AddEvent(gridtest::NumericSeries(4, 0, 44), "", 1.0, EmptyValue, EmptyValue,
                          DefaultItemSharpness);
        m.Events.AddEvent(gridtest::NumericSeries(0), "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
        window->BuildTermPanels();
        window->BitBtn1Click();
        TIndicatorDescriptor close;
        close.Kind = 0;
        close.ValueKind = 3;
        window->Frame_Stock_Index1->SetStockIndex(close);
        SetRandSeed(777);
    }
    ~TargetWindow() { delete window; }
    std::vector<double> Weights() const
    {
        std::vector<double> w;
        for (int k = 0; k < window->Model->Events.Count(); ++k)
            w.push_back(window->Model->Events.Item(k).Weight);
        return w;
    }
    testsupport::OwnProgramFolder folder;
    gridtest::PricedMarkedTable table;
    TPredictorProfile profile;
    TBradley_New_QV* window = nullptr;
};

TEST(BradleyTarget, StartFitsTheWeightsAndUndoRestoresThem)
{
    TargetWindow t;
    TBradley_New_QV& w = *t.window;
    ASSERT_TRUE(w.Model->Computed);
    w.Timer1Timer();
    ASSERT_TRUE(w.SpeedButton12->isEnabled());
    w.SpeedButton12->setChecked(true);
    EXPECT_TRUE(w.TargetGroup->isVisible());
    EXPECT_FALSE(w.ButtonPanel->isVisible());
    ASSERT_TRUE(w.ComputeTarget());
    w.ComboBox2->setCurrentIndex(0); // all the history before the LBC
    w.SpinEdit5->setValue(2);
    w.BitBtnOptClick();
    EXPECT_FALSE(w.Optimiser->Running);
    EXPECT_TRUE(w.Button1->isVisibleTo(&w));
    EXPECT_EQ(w.BitBtnOpt->text().toStdString(), "Start");
    EXPECT_EQ(w.TargetGroup->title().toStdString(), "Optimization, Finished");
    EXPECT_EQ(w.SpinEdit7->value(), 3000); // View Last back
    EXPECT_GT(w.Optimiser->OptimiseHistory.Count(), 0);
    EXPECT_EQ(w.Label7->text().left(15).toStdString(), "Corr. Optimize=");
    const std::vector<double> undo = w.Optimiser->UndoWeights;
    EXPECT_EQ(undo, (std::vector<double>{1.0, 1.0})); // saved before the first start's reset
    EXPECT_NE(t.Weights(), undo);

    // Closing while a run goes on is refused.
    w.Optimiser->Running = true;
    QCloseEvent refused;
    QCoreApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
    w.Optimiser->Running = false;

    w.Button1Click();
    EXPECT_EQ(t.Weights(), undo);

    // "Start!" pressed during a run stops it and closes the group.
    w.SpinEdit5->setValue(1000);
    QTimer::singleShot(0, w.BitBtnOpt, [&w] { w.BitBtnOptClick(); });
    w.BitBtnOptClick();
    EXPECT_FALSE(w.SpeedButton12->isChecked());
    EXPECT_FALSE(w.TargetGroup->isVisible());
    EXPECT_TRUE(w.ButtonPanel->isVisible());
    EXPECT_TRUE(w.Optimiser->StopRequested);

    // The target description is kept in "Solutions/Target.out" at closing.
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&w, &accepted);
    EXPECT_TRUE(std::filesystem::exists(platform::ProgramFolder() / "Solutions" / "Target.out"));
}

// The committee sends one fit per training length to the strategy, red to blue.
TEST(BradleyTarget, CommitteeSendsOneCurvePerLength)
{
    FreeAllStrategyElements();
    TargetWindow t;
    TBradley_New_QV& w = *t.window;
    w.SpeedButton12->setChecked(true);
    w.SpinEdit5->setValue(2);
    w.SpinEdit9->setValue(2);
    w.SpinEdit10->setValue(20);
    w.SpinEdit8->setValue(77);
    w.ComboBox2->setCurrentIndex(0);
    w.BitBtn4Click();
    auto* first = ProgramStrategyTable().Element(1);
    auto* last = ProgramStrategyTable().Element(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(ProgramStrategyTable().Element(3), nullptr);
    const int lbc = t.profile.FindLastBarBeforeLBC(); // the stored index is not placed in this table
    EXPECT_NE(first->Name.find("Bradley Basis="), std::string::npos);
    EXPECT_NE(first->Name.find(" (20 bars)"), std::string::npos);
    EXPECT_NE(last->Name.find(" (" + std::to_string(lbc) + " bars)"), std::string::npos);
    EXPECT_EQ(first->Color, 0x0000FFu);
    EXPECT_EQ(last->Color, 0xFF0000u);
    EXPECT_EQ(first->Width, 2);
    EXPECT_EQ(last->Width, 2);
    // The training settings come back.
    EXPECT_EQ(w.SpinEdit8->value(), 77);
    EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
    FreeAllStrategyElements();
}

} // namespace
