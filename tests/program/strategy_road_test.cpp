// The trader's strategy on the road of a user, offscreen, in a program run of its own: the daily
// fixture with a forecast horizon and "Calculate"; "ZUR to Strategy" on a constant formula curve; the
// formula's curve handed over by the events model; "Trader's Strategy" listing them; the main chart
// drawing a ticked curve and not an unticked one; the price scale widened to a curve on the price
// scale; "Calculate" again leaving the list with "Stock Chart" only.
#include "app/mainchart/main_chart.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/ui/controls/orvu_check_list_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "eventsui/strategy/strategy_windows.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* RoadVariable = "QUORVANE_STRATEGY_ROAD";

void Road(TForm1& Form)
{
    std::ofstream seen(fs::path(testsupport::TestHome()) / "strategy_road.txt");
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    TFindDynamic& fd = *Form.Session.FindDynamic;
    ASSERT_TRUE(fd.TableComputed);
    TSS_StratNew* window = StrategyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(HiddenStrategyWindow(), nullptr);
    EXPECT_EQ(window->LineCount(), 1);

    // "ZUR to Strategy" on the formula's curve, constant 3: 0.0 at every bar.
    auto& formula = fd.Curves[FormulaResultCurve];
    formula.SetSize(GlobalBarCount);
    for (int i = 1; i <= GlobalBarCount; ++i)
        formula.Values[static_cast<std::size_t>(i)] = 3.f;
    Form.ComboBox4->setCurrentIndex(0);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            EXPECT_EQ(d.Edit1->text(), QStringLiteral("ZUR"));
            d.BitBtn1->click();
            return d.ModalResult();
        });
        EXPECT_TRUE(Form.RunCommand("SpeedButton53Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const auto* zur = dynamic_cast<const TCurveElement*>(ProgramStrategyTable().Element(1));
    ASSERT_NE(zur, nullptr);
    EXPECT_EQ(zur->Name, "ZUR");
    int zeros = 0;
    for (int i = 1; i <= GlobalBarCount; ++i)
        zeros += zur->AstroCurve.GetValue(i) == 0.0;
    EXPECT_EQ(zeros, GlobalBarCount);

    // The events model hands the formula's curve over (a rising one this time) in red, width 3.
    for (int i = 1; i <= GlobalBarCount; ++i)
        formula.Values[static_cast<std::size_t>(i)] = static_cast<float>(i);
    Form.AddEventsCurveToStrategy(platform::clRed, 3, "Formula");
    EXPECT_TRUE(Form.RunCommand("SpeedButtonStratClick"));
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->LineCount(), 3);
    EXPECT_EQ(window->CheckListBox1->Items().Get(2), "Formula");

    // The main chart with the ticked curve differs from the one without it.
    auto picture = [&](const char* Name) {
        EXPECT_TRUE(Form.SaveMainChartPicture(600, 400, Name));
        return testsupport::ReadBytes(ProgramPath(Name));
    };
    const std::string ticked = picture("ticked.jpg");
    window->CheckListBox1->ToggleState(2);
    EXPECT_FALSE(ProgramStrategyTable().Element(2)->Selected);
    const std::string unticked = picture("unticked.jpg");
    EXPECT_NE(ticked, unticked);
    window->ClearClick();
    EXPECT_EQ(picture("cleared.jpg"), unticked);

    // A curve on the price scale widens it.
    std::vector<float> high(static_cast<std::size_t>(GlobalBarCount), 1e6f);
    high[0] = 1.f;
    ProgramStrategyTable().SetElement(1, TCurveElement::CreateFromCurve(&fd, high, "Price", 3));
    TMainChartView view;
    view.FindDynamic = &fd;
    view.ViewTMin = fd.TMin;
    view.ViewTMax = fd.TMax;
    fd.TimeSet.CalcRangesInPeriod(true, fd.TMin, fd.TMax, 10000.0);
    EXPECT_LT(fd.TimeSet.VisibleMax[3], 1e6);
    MainChartHooks().ExtendRanges(view);
    EXPECT_EQ(fd.TimeSet.VisibleMax[3], 1e6);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    EXPECT_EQ(window->LineCount(), 2);
    // "Clear Strategy" on the charting panel presses the window's Clear.
    EXPECT_TRUE(Form.RunCommand("SpeedButton61Click"));
    EXPECT_EQ(ProgramStrategyTable().Element(1), nullptr);
    EXPECT_EQ(window->LineCount(), 1);
    ProgramStrategyTable().SetElement(1, TCurveElement::CreateFromCurve(&fd, high, "Price", 3));
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
    EXPECT_EQ(window->LineCount(), 2);

    // "Calculate" again: the strategy is gone and the list holds "Stock Chart" only.
    Form.BitBtn1->click();
    EXPECT_EQ(ProgramStrategyTable().Element(1), nullptr);
    ASSERT_EQ(window->LineCount(), 1);
    EXPECT_EQ(window->CheckListBox1->Items().Get(0), StockChartLine);
    seen << "done 1\n";
}

TEST(StrategyRoadSession, DISABLED_Run)
{
    if (qgetenv(RoadVariable) == "1") testsupport::RunProgramWith(Road);
}

TEST(StrategyRoad, CurvesHandedToTheStrategyAndDrawnOnTheMainChart)
{
    const fs::path home = testsupport::FreshFolder("strategy_road_home");
    ASSERT_TRUE(testsupport::RunSessionProcess(RoadVariable, "1", "StrategyRoadSession.DISABLED_Run*", home));
    EXPECT_EQ(testsupport::ReadBytes(home / "strategy_road.txt"), "done 1\n");
}

} // namespace
