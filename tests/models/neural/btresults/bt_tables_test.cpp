// The viewer's tables as cell texts: step cells, summary rows, colours and text exports.
#include "bt_results_fixture.hpp"
#include "models/neural/btresults/bt_tables.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// One-character strings of the markers that step and average cells carry in front. The expected
// texts below are built from them because the marker is part of the cell's text, and the colour
// tests at the end show that it also picks the background.
const std::string R(1, BTRightMarker), W(1, BTWrongMarker);

// One expectation for a step cell: criterion kind, value and deviation in, cell text and verdict
// out. In V and D, 1e10 stands for "no value".
struct StepCase
{
    int Kind;
    double V, D;
    std::string Text;
    // 1 is right, -1 wrong and 0 neither. The verdict can't be read off the marker alone: "No
    // Change" carries the wrong marker but has verdict 0.
    int Verdict;
};

} // namespace

TEST(BTTables, StepCellsCarryTheirMarkerAndCount)
{
    // For the next-trade kinds the sign says whether the answer was right and the magnitude which
    // way it went: 100 is up/up, 10 down/down, -100 down/up, -10 up/down. Percentages are judged
    // against 50, and exactly 50 gets no marker. A direction needs a full 1 or -1, so 0.5 is no
    // change. A correlation's deviation is left out when it is 0, a variance's is not shown at
    // all, and a value of 1e10 empties the cell whatever the deviation.
    const StepCase cases[] = {
        {btNextTradeTarget, 100, 1e10, R + "Yes(up/up)", 1},
        {btNextTradeTarget, 10, 1e10, R + "Yes(down/down)", 1},
        {btNextTradeClose, -100, 1e10, W + "No(down/up)", -1},
        {btNextTradeReconstruction, -10, 1e10, W + "No(up/down)", -1},
        {btNextTradeTarget, 0, 1e10, W + "No Change", 0},
        {btCoincidenceTarget, 50, 1e10, "50.0%", 0},
        {btTradeSignals, 62.5, 1e10, R + "62.5%", 1},
        {btTwoSignals, 12, 1e10, W + "12.0%", -1},
        {btDirection, 1, 1e10, R + "positive", 1},
        {btDirection, -1, 1e10, W + "negative", -1},
        {btDirection, 0.5, 1e10, W + "No Change", 0},
        {btCorrelation, 0.25, 0.5, R + "r=0.250 dev=0.500", 1},
        {btCorrelation, -0.25, 0, W + "r=-0.250", -1},
        {btVariance, 1.5, 0.5, R + "1.500", 1},
        {btCorrelation, 1e10, 0.5, "", 0},
    };
    for (const StepCase& c : cases) {
        const TBTStepCell cell = StepCellText(c.Kind, c.V, c.D);
        EXPECT_EQ(cell.Text, c.Text) << c.Kind << " " << c.V;
        EXPECT_EQ(cell.Verdict, c.Verdict) << c.Kind << " " << c.V;
        // StepVerdict works from the value alone and must agree with the verdict stored in the
        // cell; a new kind has to keep both in step.
        EXPECT_EQ(StepVerdict(c.Kind, c.V), c.Verdict) << c.Kind << " " << c.V;
    }
}

TEST(BTTables, PlusMinusRowShowsPercentFromFiveAndChiSquareFrom9000)
{
    EXPECT_EQ(PlusMinusText(2, 2), "+2/-2");
    // Five counted steps are the least that show a percentage: 3/5 = 60.0%.
    EXPECT_EQ(PlusMinusText(3, 2), "+3/-2 (60.0%)");
    // 8999 steps, one short of the chi-square's limit.
    EXPECT_EQ(PlusMinusText(4000, 4999), "+4000/-4999 (44.4%)");
    // The two equal figures are separate results: 5000/9000 = 55.56% and (5000-4500)²/4500 =
    // 55.56.
    EXPECT_EQ(PlusMinusText(5000, 4000), "+5000/-4000 (55.6%) ChSq=55.6");
}

TEST(BTTables, AverageRowByCriterionKind)
{
    const std::vector<double> none;
    // Kinds 1, 3, 5 average the sign of the answer; no change counts neither.
    EXPECT_EQ(AverageCellText(btNextTradeTarget, {100, 10, -10, 0, 1e10}, none), R + "r=0.333");
    // Kinds 2, 4, 7, 8 average the percentages.
    EXPECT_EQ(AverageCellText(btCoincidenceClose, {60, 40, 80}, none), R + "60.000% win ");
    // (40+50)/2 = 45 lies below 50, hence the wrong marker.
    EXPECT_EQ(AverageCellText(btTwoSignals, {40, 50}, none), W + "45.000% win ");
    // Kind 0 takes values of magnitude up to 1 and the non-zero deviations.
    EXPECT_EQ(AverageCellText(btCorrelation, {0.5, -0.1, 3.0}, {0.2, 0.0, 1e10}), R + "r=0.200 dev=0.2000");
    // Kind btVariance has no limit of magnitude 1: (3-5)/2 = -1. Its deviation is not printed.
    EXPECT_EQ(AverageCellText(btVariance, {3.0, -5.0}, {1.0}), W + "r=-1.000");
    // Without a usable value the cell stays empty, even though a deviation is there.
    EXPECT_EQ(AverageCellText(btCorrelation, {1e10}, {0.3}), "");
}

TEST(BTTables, DetailedTableIsTransposedWithFiveSummaryRows)
{
    btrtest::Scenario s({"a.nn3", "b.nn3"}, {"Close"}, {btNextTradeTarget}, 4);
    s.Set(0, 0, 0, 0, 0, 100);
    s.Set(0, 0, 0, 1, 0, 10);
    s.Set(0, 0, 0, 2, 0, -10);
    s.Set(0, 0, 0, 3, 0, 0);
    s.Set(0, 0, 0, 4, 0, 100);
    s.Set(0, 0, 1, 0, 0, -100); // the linear model's cell is not in the network's table
    const TBTTable g = DetailedTable(s.Info, {0, 0, 0});
    ASSERT_EQ(g.ColCount, 3);
    // Five summary rows and the five steps 0..4, so step l stands in row l + 5. The columns are
    // the headings and one per model.
    ASSERT_EQ(g.RowCount, 4 + 6);
    EXPECT_EQ(g.Cell(0, 0), "Model");
    EXPECT_EQ(g.Cell(0, 1), "NN Topology");
    EXPECT_EQ(g.Cell(0, 3), "+/- Statistics");
    EXPECT_EQ(g.Cell(0, 4), "Average");
    EXPECT_EQ(g.Cell(0, 5), "LBC: step 0");
    EXPECT_EQ(g.Cell(1, 0), "a.nn3");
    EXPECT_EQ(g.Cell(1, 1), "32 hidden");
    EXPECT_EQ(g.Cell(1, 6), R + "Yes(down/down)");
    EXPECT_EQ(g.Cell(1, 8), W + "No Change");
    // 100, 10 and 100 count as right, -10 as wrong, and the 0 of step 3 as neither. Four counted
    // steps are too few for a percentage; the average below is (3-1)/4 = 0.5.
    EXPECT_EQ(g.Cell(1, 3), "+3/-1");
    EXPECT_EQ(g.Cell(1, 4), R + "r=0.500");
    // The second model has no results: its counts are zeros, but its average is blank, not 0.
    EXPECT_EQ(g.Cell(2, 3), "+0/-0");
    EXPECT_EQ(g.Cell(2, 4), "");

    // The last number of the selection picks the part, here the linear model, which has no
    // topology to show. Its only result is the -100 of step 0.
    const TBTTable lin = DetailedTable(s.Info, {0, 0, 1});
    EXPECT_EQ(lin.Cell(0, 1), "");
    EXPECT_EQ(lin.Cell(1, 1), "");
    EXPECT_EQ(lin.Cell(1, 5), W + "No(down/up)");
    EXPECT_EQ(DetailedTable(s.Info, {0, 0, 0}).Cell(0, 4), "Average");

    // A run whose last step is 0 gives a table without columns.
    btrtest::Scenario none({"a.nn3"}, {"Close"}, {btCorrelation}, 0);
    EXPECT_EQ(DetailedTable(none.Info, {0, 0, 0}).ColCount, 0);
}

TEST(BTTables, ExportsStartAtTheFirstStepRow)
{
    btrtest::Scenario s({"a.nn3"}, {"Close"}, {btCorrelation}, 2);
    s.Set(0, 0, 0, 1, 0, 0.5, 0.1);
    // The forecast table takes its forecast from SpareValues and the real close from StepCloses,
    // not from the criterion's value.
    s.Info.SpareValues(0, 0, 0, 1, 0) = {12.5, 1e10};
    s.Info.StepCloses[1] = 101.25;
    const TBTTable g = DetailedTable(s.Info, {0, 0, 0});
    EXPECT_EQ(g.Cell(0, 4), "Average (r,dev)");
    const std::vector<std::string> lines = DetailedExportLines(g);
    ASSERT_EQ(lines.size(), 3u);
    // The summary rows are skipped and the blanks of the heading become tabs. A step without a
    // result still gets its line, so line l is step l.
    EXPECT_EQ(lines[0], "LBC:\tstep\t0\t\t");
    // The marker and the "r=" and "dev=" labels are dropped, leaving bare numbers between tabs.
    EXPECT_EQ(lines[1], "LBC:\tstep\t1\t\t0.500\t\t0.100\t");

    const TBTTable f = ForecastTable(s.Info, {0, 0, 0});
    ASSERT_EQ(f.ColCount, 3);
    EXPECT_EQ(f.Cell(2, 0), "Close");
    const std::vector<std::string> rows = ForecastExportLines(f);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "step 0\t***\t***\t");
    EXPECT_EQ(rows[1], "step 1\t12.50\t101.25\t");
}

TEST(BTTables, PercentThresholdsFollowTheSensitivity)
{
    // The distance from 50 is scaled by the sensitivity and rounded: 70 at 25 gives 50 + 20 * 0.25
    // = 55, 65 gives 53.75, so 54, and 60 gives 52.5, which must come out as 52.
    const int at100[] = {75, 70, 60, 55, 65}, at25[] = {56, 55, 52, 51, 54};
    const int t[] = {75, 70, 60, 55, 65};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PercentThreshold(t[i], 100), at100[i]);
        EXPECT_EQ(PercentThreshold(t[i], 25), at25[i]);
    }
    EXPECT_EQ(PercentColor(75, 100), 0x0000FFu);
    // The value is not rounded before the comparison, so 74.9 stays in the band from 70. Colours
    // hold red in the lowest byte: 0x0000FF is red.
    EXPECT_EQ(PercentColor(74.9, 100), 0x800080u);
    EXPECT_EQ(PercentColor(60, 100), 0xFF0000u);
    EXPECT_EQ(PercentColor(55, 100), 0x808080u);
    EXPECT_EQ(PercentColor(54, 100), platform::clBlack);
    EXPECT_EQ(PercentColor(56, 25), 0x0000FFu);
    // Bold starts at the 65 threshold, which is 54 at sensitivity 25.
    EXPECT_TRUE(IsPercentBold(54, 25));
    EXPECT_FALSE(IsPercentBold(64, 100));
}

TEST(BTTables, CellLooksOfBothTables)
{
    // The look is worked out from the cell's text: the percentage in brackets is read back, and 72
    // falls in the band from 70 to 75. Changing the format of PlusMinusText therefore affects the
    // colours too.
    TBTCellLook l = DetailedCellLook("+72/-28 (72.0%)", 1, 3, 100);
    EXPECT_EQ(l.Background, 0x72FFFFu);
    EXPECT_EQ(l.FontColor, 0x800080u);
    EXPECT_TRUE(l.Underline);
    l = DetailedCellLook("+80/-20 (80,0%)", 1, 3, 100); // a decimal comma reads
    EXPECT_EQ(l.Background, 0x00F7FFu);
    l = DetailedCellLook("+3/-2", 1, 3, 100);
    EXPECT_EQ(l.Background, 0x9CFFFFu);
    EXPECT_FALSE(l.Underline);
    EXPECT_EQ(DetailedCellLook("Model", 0, 0, 100).Background, 0xC7E1C5u);
    EXPECT_EQ(DetailedCellLook("LBC: x", 0, 7, 100).Background, 0xC0C0C0u);
    // The marker decides here, not the verdict: "No Change" gets the background of a wrong answer.
    EXPECT_EQ(DetailedCellLook(W + "No Change", 1, 7, 100).Background, 0xFFE0E0u);
    EXPECT_EQ(DetailedCellLook(R + "positive", 1, 7, 100).Background, 0xE0E0FFu);
    EXPECT_EQ(DetailedCellLook("", 1, 7, 100).Background, 0xBBE3E3u);
    EXPECT_TRUE(DetailedCellLook("x", 1, 7, 100).Bold);

    // The percentage is also found without a blank before the bracket and with text after it. The
    // last argument is the background for cells without one.
    const TBTCellLook m = ModelOutputsCellLook("+70/-30(70.0%)  r=0.5", 1, 3, 100, 0x123456);
    EXPECT_EQ(m.Background, 0x72FFFFu);
    EXPECT_EQ(ModelOutputsCellLook("***", 1, 4, 100, 0x123456).Background, 0x123456u);
    EXPECT_FALSE(ModelOutputsCellLook("***", 1, 4, 100, 0x123456).Bold);

    std::string first, second;
    SplitCellText(" all bars<br> train 100 steps)", first, second);
    EXPECT_EQ(first, " all bars");
    EXPECT_EQ(second, "train 100 steps");
    // Without a "<br>" the second part must be cleared; it still holds the text of the call
    // before.
    SplitCellText("x", first, second);
    EXPECT_EQ(second, "");
}

TEST(BTTables, ReadOutLinesOfTheRun)
{
    btrtest::Scenario s({"a.nn3"}, {"Close"}, {btCorrelation}, 2);
    s.Info.GeneralOptions.NNLearningRate = 0.05;
    s.Info.GeneralOptions.NNMomentum = 0.9;
    s.Info.GeneralOptions.NNWeightVariance = 0.3;
    EXPECT_EQ(RunOptionsText(s.Info), "LR=0.050000  Momentum=0.90   NN Variance=0.300000");
    EXPECT_EQ(ReportBaseName("my report (1)"), "myreport1");
    // The folders are cut off first, then everything but letters and digits; a name with nothing
    // left becomes "report".
    EXPECT_EQ(ReportBaseName("../x/a-b.c"), "abc");
    EXPECT_EQ(ReportBaseName("!!"), "report");
}
