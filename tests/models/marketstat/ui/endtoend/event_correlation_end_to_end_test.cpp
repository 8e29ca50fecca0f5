// The program end to end, offscreen: the correlation window opened by the main window's "BitBtn3Click"
// over the formula's result curve: its panels, the bins' limit, the series choice kept in
// "Ini/Correlation_ZUR.ini" and shown again at the next opening.
#include "core/programpaths/program_paths.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/correlation/event_correlation_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_session.hpp"

#include <QLabel>
#include <QSpinBox>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void Session(TForm1& Form)
{
    const std::string fixtures = std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
    testsupport::OpenPriceHistory(Form, fixtures, "daily_2023.txt", 40);
    Form.BitBtn1Click();
    const std::filesystem::path ini = ProgramPath(TWWQV_Ev_Corr::SettingsFile());
    std::filesystem::remove(ini);
    TIndicatorDescriptor chosen = DefaultRpoDescriptor;
    chosen.RpoWin2 = 20;
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_Ev_Corr&>(window);
            EXPECT_EQ(w.SpinEdit1->maximum(), CorrelationMaxBins);
            EXPECT_EQ(w.AstroSeries, Form.FindDynamic.get());
            // The formula's curve with no model is 0 at every bar: no correlation, no t line.
            EXPECT_EQ(w.Panel4->text().toStdString(), "****");
            EXPECT_TRUE(w.Panel3->isHidden());
            EXPECT_GT(w.Result.Pairs.Count(), 100);
            w.Frame_Stock_Index1->SetStockIndex(chosen);
            w.close();
            return platform::mrCancel;
        });
        ASSERT_TRUE(Form.RunCommand("BitBtn3Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(std::filesystem::exists(ini));
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_Ev_Corr&>(window);
            TIndicatorDescriptor shown;
            w.Frame_Stock_Index1->GetStockIndex(shown);
            EXPECT_EQ(shown.RpoWin2, 20);
            EXPECT_EQ(w.IndicatorDescriptor.RpoWin2, 20);
            return platform::mrCancel;
        });
        ASSERT_TRUE(Form.RunCommand("BitBtn3Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

} // namespace

TEST(EventCorrelationEndToEnd, TheFormulaCurveOpensTheWindowWhichKeepsItsSeriesChoice)
{
    testsupport::RunProgramWith(Session);
}
