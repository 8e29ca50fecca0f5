// The verdict of a selection, the offset texts, the selection's differences and its histogram.
#include "core/base/empty_value.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// ComputeChiSquareInfo derives ChiSquare and Direction from the counts set here. The offsets
// matter just for the text in style 1, so most callers leave them at their defaults.
TChiSquareInfo Counts(int Up, int UpExpected, int Down, int DownExpected, int From = 0, int To = 1)
{
    TChiSquareInfo info;
    info.FromOffset = From;
    info.ToOffset = To;
    info.UpCount = Up;
    info.UpExpected = UpExpected;
    info.DownCount = Down;
    info.DownExpected = DownExpected;
    ComputeChiSquareInfo(info);
    return info;
}

TEST(EfficiencyRecords, VerdictTakesTheLargerTermAndTheSideOfItsDeviation)
{
    // Shared by all the calls below on purpose: the last check needs the text of the call before
    // it to still be there.
    std::string text;
    // Both terms are 10 * 10 / 20 = 5. The result is 5 and not 10, so the larger term is taken and
    // the two are not added.
    const TChiSquareInfo up = Counts(30, 20, 10, 20);
    EXPECT_EQ(up.ChiSquare, 5);
    EXPECT_EQ(up.Direction, 1);
    ChiSquareInfoText(up, 0, text);
    EXPECT_EQ(text, "Ch Sq= 5.00 (P=97.50%) up");

    const TChiSquareInfo down = Counts(10, 20, 30, 20);
    EXPECT_EQ(down.Direction, -1);
    ChiSquareInfoText(down, 0, text);
    EXPECT_EQ(text, "Ch Sq= 5.00 (P=97.50%) down");

    // The up term would be 99 * 99 / 1 = 9801; the text shows dots in place of any figure or
    // direction.
    ChiSquareInfoText(Counts(100, 1, 12, 17), 0, text);
    EXPECT_EQ(text, "...");

    // 25 * 25 / 75 = 8.3333 for either side, with more rises than expected.
    const TChiSquareInfo many = Counts(100, 75, 50, 75);
    EXPECT_NEAR(many.ChiSquare, 8.3333, 1e-4);
    EXPECT_EQ(many.Direction, 1);

    ChiSquareInfoText(Counts(30, 20, 10, 20, -3, 5), 1, text);
    EXPECT_EQ(text, "3 before->5 after  chsq= 5.00 up");
    ChiSquareInfoText(up, 2, text);
    EXPECT_EQ(text, "3 before->5 after  chsq= 5.00 up"); // another style leaves the text
}

TEST(EfficiencyRecords, BarOffsetTexts)
{
    // The sign of the offset becomes a word and the number is printed without it; 0 has a word of
    // its own. The second argument chooses the long form (0) or the short one (1).
    EXPECT_EQ(BarOffsetText(-3, 0), "3 before");
    EXPECT_EQ(BarOffsetText(0, 0), "Culmination");
    EXPECT_EQ(BarOffsetText(12, 0), "12 after");
    EXPECT_EQ(BarOffsetText(0, 1), "Culm.");
    EXPECT_EQ(BarOffsetText(-1, 1), "1 bef.");
    EXPECT_EQ(BarOffsetText(4, 1), "4 aft.");
}

// Occurrence arrays over -N..N from a list of values per offset.
std::vector<TDArray> Arrays(int N, const std::vector<std::vector<double>>& Rows)
{
    std::vector<TDArray> arrays;
    for (const auto& row : Rows) {
        // The array is indexed by the offset itself, from -N to N, while the row counts from 0.
        // Each row therefore needs 2 * N + 1 values.
        arrays.emplace_back(-N, N);
        for (int j = -N; j <= N; ++j)
            arrays.back().SetValue(j, row[static_cast<std::size_t>(j + N)]);
    }
    return arrays;
}

TEST(EfficiencyRecords, SelectionDifferencesStepTheStartBackPastEqualMoves)
{
    const double E = EmptyValue;
    const auto arrays = Arrays(2, {
                                      {-2, -1, 0, 1, 2}, // plain: 2 - 0
                                      {5, 5, 5, 5, 5},   // equal at every offset: empty
                                      {1, 3, 3, 3, 4},   // from 0: 4 - 3
                                      {1, 3, 3, 3, 3},   // from 1 to 2 equal, back to -2: 3 - 1
                                      {E, 3, 3, 3, 3},   // back to an empty start: empty
                                      {1, 2, E, 3, 4},   // an empty From: empty
                                  });
    const std::vector<float> d = SelectionDifferences(arrays, 2, 0, 2);
    // The differences are floats, so the empty value has to be narrowed the same way before an
    // exact comparison can match.
    const float e = static_cast<float>(E);
    EXPECT_EQ(d, (std::vector<float>{2, e, 1, 2, e, e}));
    // Starting at offset 1, the fourth row still equals its end value 3 at 1, 0 and -1, so the
    // start goes back three steps to -2.
    const std::vector<float> atFrom = SelectionDifferences(arrays, 2, 1, 2);
    EXPECT_EQ(atFrom[3], 2); // 3 - 1 from offset -2
}

TEST(EfficiencyRecords, DistributionHasFourResultBinsBelowTenOccurrencesElseFifteen)
{
    // 9 and 10 are the two sides of the limit between the coarse and the fine division.
    for (int occurrences : {9, 10}) {
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < occurrences; ++i)
            rows.push_back({0, 0, static_cast<double>(i + 1)});
        TSpecDistribution d;
        BuildSelectionDistribution(d, Arrays(1, rows), 1, 0, 1, occurrences);
        EXPECT_EQ(d.ResultCount, occurrences < 10 ? 4 : 15);
        // The differences run from 1 to the number of occurrences, and the range begins a tenth of
        // that span lower: 1 - 0.8 = 0.2 for 9 occurrences, 1 - 0.9 = 0.1 for 10.
        EXPECT_NEAR(d.Low, 1 - (occurrences - 1) / 10.0, 1e-9);
    }
}

TEST(EfficiencyRecords, HistogramOfEqualBinsIsWhiteAndOthersHaveBarsAndTheZeroLine)
{
    painttest::Picture flat(200, 120);
    TSpecDistribution same;
    same.SetRange(-1, 1);
    // One value of equal weight on each side of 0 makes the bins equal.
    same.AddValue(-0.5, 1);
    same.AddValue(0.5, 1);
    same.Rebin(false, 36);
    same.DrawHistogram(flat.c(), TRect{0, 0, 200, 120});
    flat.Finish();
    // The outermost pixels are left out, so a border there would not count.
    EXPECT_EQ(flat.Ink(TRect{1, 1, 199, 119}), 0);

    painttest::Picture bars(200, 120);
    TSpecDistribution d;
    d.SetRange(-1, 1);
    d.AddValue(-0.5, 1);
    d.AddValue(0.5, 1);
    // A second value above 0 makes the bins unequal, which is what brings out the bars.
    d.AddValue(0.6, 1);
    d.Rebin(false, 36);
    d.DrawHistogram(bars.c(), TRect{0, 0, 200, 120});
    bars.Finish();
    // Read after DrawHistogram, since the plot rectangle is that of the last drawing.
    const TRect plot = d.LastPlot;
    EXPECT_EQ(plot.Left, 10);
    EXPECT_EQ(plot.Right, 190);
    EXPECT_GT(bars.Ink(TRect{plot.Left, plot.Top, plot.Right, plot.Top + 60}), 100);
    // The blue line at the position 0, in the middle of the range.
    EXPECT_EQ(bars.At(100, plot.Top + 2), platform::clBlue);
}

} // namespace
