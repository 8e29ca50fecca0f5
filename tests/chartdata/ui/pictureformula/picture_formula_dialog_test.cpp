// The picture formula editor: T1 and T2 through the chart data dialog on chart 6, "Calculate" and the
// program's formula on OK and Cancel.
#include "chartdata/ui/pictureformula/picture_formula_dialog.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_records.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/time/julian_time.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(PictureFormulaDialog, MomentsThroughTheChartDataDialogAndCalculate)
{
    testsupport::Application();
    // The chart records are global; this copy is written back at the end of the test.
    const auto charts = ChartRecords;
    // The record at index 2 supplies the date the moments start from, so it is fixed here at
    // 2010-03-01, 0 hours.
    ChartRecords[2].Year = 2010;
    ChartRecords[2].Month = 3;
    ChartRecords[2].Day = 1;
    ChartRecords[2].Time = 0;
    ChartRecords[2].Zone = 0;
    std::vector<std::string> titles;
    int year = 2010;
    ChartDataEditor() = [&](TChartRecord& Chart, int Number, const std::string& Title,
                            const TChartDataDialogOptions& Options) {
        // The number counts from 1 while the array counts from 0: chart 6 is ChartRecords[5].
        EXPECT_EQ(Number, 6);
        EXPECT_EQ(&Chart, &ChartRecords[5]);
        EXPECT_EQ(Chart.ChartName, Title);
        EXPECT_FALSE(Options.ShowDataBase);
        EXPECT_FALSE(Options.MailButton);
        EXPECT_FALSE(Options.PersonPanel);
        EXPECT_TRUE(Options.ComputerLocation);
        EXPECT_FALSE(Options.DateOnly);
        // This holds in all three calls, because the year is checked before it is overwritten and
        // 2011 is first written in the last call.
        EXPECT_EQ(Chart.Year, 2010); // the event chart's block the first time
        Chart.Year = year;
        titles.push_back(Title);
        return true;
    };

    TDD_Planetary_Picture d;
    EXPECT_FALSE(d.BitBtn11->isEnabled());
    d.BitBtn9->click();
    year = 2010; // one year later is 2011-03-01
    d.BitBtn10->click();
    EXPECT_EQ(titles, (std::vector<std::string>{"TMin", "TMax"}));
    EXPECT_DOUBLE_EQ(d.T1, JulianCenturies1900(2010, 3, 1, 0));
    EXPECT_FALSE(d.BitBtn11->isEnabled()); // the same moment twice

    // T2 again: its own block now (2010), moved to 2011.
    year = 2011;
    d.BitBtn10->click();
    EXPECT_DOUBLE_EQ(d.T2, JulianCenturies1900(2011, 3, 1, 0));
    ASSERT_TRUE(d.BitBtn11->isEnabled());
    d.EditL1->setValue(350);
    // From 350 forward over 0 to 10 is 20 degrees in one year, so the rate comes out near 20.
    // Going backward would give about -340 and fail the last check.
    d.EditL2->setValue(10);
    d.BitBtn11->click();
    // The formula must depend on time alone here, so the forty positions handed to it are all
    // zero.
    const std::array<double, 40> none{};
    EXPECT_NEAR(EvaluatePositionFormula(d.Formula, none, d.T1), 350, 1e-3);
    EXPECT_NEAR(EvaluatePositionFormula(d.Formula, none, d.T2), 10, 1e-3);
    EXPECT_GT(d.EditRate->value(), 19.5);
    ChartDataEditor() = nullptr;
    ChartRecords = charts;
}

TEST(PictureFormulaDialog, OkTakesTheFormulaAndCancelKeepsIt)
{
    testsupport::Application();
    const std::string before = PictureFormula;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_Planetary_Picture&>(w);
        d.BitBtn5->click();
        d.BitBtnCancel->click();
        return d.ModalResult();
    });
    EXPECT_FALSE(ExecutePlanetaryPictureEditor(QFont()));
    EXPECT_EQ(PictureFormula, before);
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_Planetary_Picture&>(w);
        // The second opening starts from the program's formula, with no trace of the cancelled
        // edit.
        EXPECT_EQ(d.Formula, PictureFormula);
        d.BitBtn7->click(); // plus circle at the rate 100
        d.BitBtnOk->click();
        return d.ModalResult();
    });
    EXPECT_TRUE(ExecutePlanetaryPictureEditor(QFont()));
    // The literal is split after \xFA because a hex escape takes every hex digit that follows, and
    // the 1, 0 and 0 of the rate would be swallowed.
    EXPECT_EQ(PictureFormula, before + "\xFD\xFA" + "100.00000" + "\xFD");
    PictureFormula = before;
}

} // namespace
