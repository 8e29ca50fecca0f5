/*
 * Feeds the statistics functions small samples whose results can be worked out by hand, first one
 * function at a time and then through CalculateStatistics, which joins them. That call takes
 * settings with bar texts and values plus a distribution passed by reference, and returns texts,
 * ranges and a curve. An empty distribution is filled from the sample for the run and handed back
 * empty. A filled one keeps its values and supplies the range in place of the sample.
 */
#include "core/lists/distributed_list.hpp"
#include "models/marketstat/statistics/value_statistics.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace qv;

TEST(ValueStatistics, PanelsOfElevenValuesAndNoneForTen)
{
    std::vector<double> v;
    for (int i = 1; i <= 11; ++i)
        v.push_back(i);
    // The squared deviations from 6 sum to 110, and 110 / 11 = 10 gives the deviation 3.16;
    // dividing by 10 instead would read 3.32. The fourth powers sum to 1958, and 1958 / (10 * 100)
    // = 1.96 leaves an excess of -1.04.
    const SampleTexts t = DescribeSample(v);
    EXPECT_EQ(t.Panel3, "Sample=11  Mean=6.00  Std. dev=3.16");
    EXPECT_EQ(t.Panel2, "  Skewness=0.00  Kurtosis=1.96  Excess=-1.04 flat shape (platykurtic)");
    // Dropping the 11 leaves ten values, one too few, and both panels become empty strings.
    v.pop_back();
    const SampleTexts ten = DescribeSample(v);
    EXPECT_EQ(ten.Panel3, "");
    EXPECT_EQ(ten.Panel2, "");
    // Equal values: excess 0 reads "flat".
    const SampleTexts equal = DescribeSample(std::vector<double>(20, 4.0));
    EXPECT_NE(equal.Panel2.find("Excess=0.00 flat shape"), std::string::npos);
}

TEST(ValueStatistics, PositiveAndNegativeCountsWithoutWrapping)
{
    EXPECT_EQ(DescribeSample(std::vector<double>(20, 1.0)).Panel3.find("positive/"), std::string::npos);
    std::vector<double> v(65'536, 1.0);
    // 65536 is one more than 16 bits can hold, so a counter of that width would show 0 on both
    // sides.
    v.insert(v.end(), 65'536, -1.0);
    EXPECT_NE(DescribeSample(v).Panel3.find("    65536positive/65536negative"), std::string::npos);
}

TEST(ValueStatistics, TheBellCurveIsTheNormalCurve)
{
    const std::vector<double> c = NormalCurve(5, 2, 0, 10);
    ASSERT_EQ(c.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        // Both ends of 0..10 are sampled, so 300 points make 299 steps. The height is not scaled
        // to unit area: it is 1 at the mean.
        const double x = 10.0 * i / 299;
        EXPECT_NEAR(c[static_cast<std::size_t>(i)], std::exp(-std::pow((x - 5) / 2, 2) / 2), 1e-12);
    }
    // A deviation of 0 gives a flat curve at 0 instead of a division by zero.
    for (double y : NormalCurve(5, 0, 0, 10))
        EXPECT_EQ(y, 0);
}

TEST(ValueStatistics, MatrixValuesOnlyBelowTheDiagonal)
{
    std::vector<double> a, b, c;
    for (int j = 0; j < 50; ++j) {
        a.push_back(j);
        b.push_back(2 * j + (j % 3));
        // The alternating signs have a correlation of only about -0.03 with the rising series a,
        // so that pair gets stars and no entry in Highest.
        c.push_back(j % 2 == 0 ? 1.0 : -1.0);
    }
    const CorrelationMatrix m = BuildCorrelationMatrix({a, b, c}, {"A", "B", "C"}, 0.5);
    ASSERT_EQ(m.Cells.size(), 4u);
    ASSERT_EQ(m.Cells[0].size(), 4u);
    EXPECT_EQ(m.Cells[0][1], "A");
    EXPECT_EQ(m.Cells[3][0], "C");
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col)
            if (row <= col)
                EXPECT_EQ(m.Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)], "***");
    EXPECT_EQ(m.Cells[2][1], "1.000"); // A and B go together (r 0.9997)
    EXPECT_EQ(m.Cells[3][1], "***");   // C is not related to A
    ASSERT_EQ(m.Highest.size(), 1u);
    EXPECT_EQ(m.Highest[0], "A - B = " + m.Cells[2][1]);
}

TEST(ValueStatistics, ADragGivesTheSameIntervalEitherWayAndClamps)
{
    double f1 = 0, t1 = 0, f2 = 0, t2 = 0;
    // Pixel 20 of 0..100 is a fifth of the way from 1000 to 2000, hence 1200; pixel 80 gives 1800.
    IntervalOfDrag(20, 80, 0, 100, 1000, 2000, f1, t1);
    IntervalOfDrag(80, 20, 0, 100, 1000, 2000, f2, t2);
    EXPECT_EQ(f1, 1200);
    EXPECT_EQ(t1, 1800);
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(t1, t2);
    IntervalOfDrag(-50, 150, 0, 100, 1000, 2000, f1, t1);
    EXPECT_EQ(f1, 1000);
    EXPECT_EQ(t1, 2000);
}

} // namespace

namespace {

qv::StatisticsSettings Bars(const std::vector<double>& Values)
{
    qv::StatisticsSettings s;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        // Text and value of a bar share one index: "d1" stands with Values[0].
        s.BarTexts.push_back("d" + std::to_string(i + 1));
        s.BarValues.push_back(Values[i]);
    }
    return s;
}

} // namespace

TEST(ValueStatistics, CalculateOverAnEmptyDistributionUsesTheSampleAndEmptiesItAgain)
{
    qv::TOrvuDoubleDistributedListCentral d;
    // 1e10 marks an empty value: bar d3 keeps its line, shown as stars, but the sample has 11
    // values instead of 12.
    qv::StatisticsSettings s = Bars({1, 2, 1e10, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    s.Covers = 100;
    const qv::StatisticsResult r = qv::CalculateStatistics(s, d);
    EXPECT_TRUE(r.DistributionWasEmpty);
    EXPECT_EQ(d.Count(), 0) << "emptied again";
    ASSERT_EQ(r.DataLines.size(), 12u);
    EXPECT_EQ(r.DataLines[0], "d1        1.0000000"); // two blanks, then "%15.7f"
    EXPECT_EQ(r.DataLines[2], "d3  *********");
    EXPECT_EQ(r.SampleValues.size(), 11u);
    EXPECT_EQ(r.Texts.Panel3, "Sample=11  Mean=6.00  Std. dev=3.16");
    // The plain range of the sample (100 percent), while the curve took the distribution's trimmed one.
    EXPECT_EQ(r.RangeLow, 1);
    EXPECT_EQ(r.RangeHigh, 11);
    ASSERT_EQ(r.NormalCurve.size(), 300u);
    // The curve begins at 2 because the trimmed range drops the smallest value, 1. With a variance
    // of 10 its first height is exp(-16 / 20) = 0.449.
    EXPECT_NEAR(r.NormalCurve.front(), std::exp(-std::pow((2 - 6.0) / r.Texts.StdDev, 2) / 2), 1e-12);
}

TEST(ValueStatistics, CalculateOverAFilledDistributionTrimsEvenAtOneHundredAndKeepsTheGradeRow)
{
    qv::TOrvuDoubleDistributedListCentral d;
    for (int v = -20; v <= 20; ++v)
        d.Add(v);
    // The sample lies within -3..5, so the range of -19..19 below can come only from the
    // distribution.
    qv::StatisticsSettings s = Bars({-3, 4, 5});
    s.Covers = 100;
    s.MaxFuzzyGrade = 3;
    const qv::StatisticsResult r = qv::CalculateStatistics(s, d);
    EXPECT_FALSE(r.DistributionWasEmpty);
    EXPECT_EQ(d.Count(), 41) << "the distribution keeps its values";
    // The single smallest and largest value are left out.
    EXPECT_EQ(r.RangeLow, -19);
    EXPECT_EQ(r.RangeHigh, 19);
    EXPECT_EQ(d.CellCount(3), 3) << "row 3 built and kept";
    EXPECT_TRUE(r.Texts.Panel2.empty()) << "three values: no moments";
    // The sign counts need no minimum sample size, unlike the moments.
    EXPECT_EQ(r.Texts.Panel3, "    2positive/1negative");
}
