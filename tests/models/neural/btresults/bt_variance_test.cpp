// The variance tab's filter, the hours it excludes, the steps that ran, the strip's drag, the hour
// profile and the step curve's export.
#include "bt_results_fixture.hpp"
#include "models/neural/btresults/bt_variance.hpp"

#include <gtest/gtest.h>

using namespace qv;

// Times of day are read as fractions of an hour. With a colon the second number is minutes, below
// 60, so 5:30 is 5.5; with a decimal comma it is a fraction, so "6,25" is a quarter past six and
// not 6:25.
TEST(BTVariance, DayTimesReadHoursAndMinutes)
{
    double h = 0;
    EXPECT_TRUE(ReadDayTime("5:30", h));
    EXPECT_DOUBLE_EQ(h, 5.5);
    EXPECT_TRUE(ReadDayTime("6,25", h));
    EXPECT_DOUBLE_EQ(h, 6.25);
    EXPECT_FALSE(ReadDayTime("5:75", h));
    EXPECT_FALSE(ReadDayTime("noon", h));
    // A line needs two readable times, start and end. Words after them are ignored, and lines that
    // fail are skipped without stopping the rest, so two pairs remain of the four lines.
    const TOrvuDoubleAndDoubleList pairs =
        ParseExcludedHours({"0:00  5:00", "bad line", "5:30 6:15 extra", "7"});
    ASSERT_EQ(pairs.Count(), 2);
    EXPECT_DOUBLE_EQ(pairs.GetItem(1).X, 5.5);
    EXPECT_DOUBLE_EQ(pairs.GetItem(1).Y, 6.25);
}

TEST(BTVariance, ExcludedHoursKeepAStepAt520AndDropOneAt612)
{
    btrtest::Scenario s({"a.nn3"}, {"One"}, {btCorrelation}, 2);
    // 5:20 lies before the excluded stretch from 5:30 to 6:15, 6:12 inside it and noon after it.
    s.Info.StepMoments[0] = btrtest::Scenario::Moment(0, 5.0 + 20.0 / 60);
    s.Info.StepMoments[1] = btrtest::Scenario::Moment(1, 6.0 + 12.0 / 60);
    s.Info.StepMoments[2] = btrtest::Scenario::Moment(2, 12.0);
    for (int l = 0; l <= 2; ++l)
        s.Set(0, 0, 0, l, 0, 0.5);
    s.Score();
    TBTVarianceSettings v;
    v.Criteria = {true};
    v.Linear = false;
    v.Min = 2;
    v.Max = 98;
    v.Page = 3;
    v.HourLines = {"5:30 6:15"};
    const TBTVarianceResult r = RunVarianceFilter(s.Info, v);
    // Steps 0 and 2 remain. The curve keeps its place for the dropped step 1 and holds 0 there, so
    // its indexes are still step numbers.
    EXPECT_EQ(r.Count, 2);
    EXPECT_EQ(r.StepCurve.GetItem(0), 1.0);
    EXPECT_EQ(r.StepCurve.GetItem(1), 0.0);
    // The whole results are scored again afterwards.
    EXPECT_EQ(s.Info.Scores(0, 0, 0, 0).Right, 3);
}

TEST(BTVariance, TableSwapsMinAndMaxAndSortsDescending)
{
    btrtest::Scenario s({"a.nn3", "b.nn3"}, {"One", "Two"}, {btCoincidenceTarget, btCorrelation}, 3);
    // Model 1, output 0: 3 of 4 right (75 %); output 1: 1 of 4 (25 %); linear 2 of 4 (50 %).
    for (int l = 0; l <= 3; ++l) {
        s.Set(1, 0, 0, l, 0, l < 3 ? 60.0 : 40.0);
        s.Set(1, 1, 0, l, 0, l < 1 ? 60.0 : 40.0);
        s.Set(1, 0, 1, l, 0, l < 2 ? 60.0 : 40.0);
        // The second criterion has results too, but its flag in Criteria is off, so it must not
        // reach the table.
        s.Set(1, 0, 0, l, 1, 0.5);
    }
    s.Score();
    TBTVarianceSettings v;
    v.Model = 1;
    v.Criteria = {true, false};
    v.Min = 80; // above Max: the range is 30..80
    v.Max = 30;
    TBTVarianceResult r = RunVarianceFilter(s.Info, v);
    EXPECT_EQ(r.Min, 30);
    EXPECT_EQ(r.Max, 80);
    // Of 75, 50 and 25 % the last lies below the lower limit of 30 and drops out.
    ASSERT_EQ(r.Lines.size(), 2u);
    EXPECT_EQ(r.Lines[0], "75.00%  NN: " + BackTestCriterionText(s.Info.Criteria[0], 1) + "  One");
    EXPECT_EQ(r.Lines[1].substr(0, 12), "50.00%  LIN:");
    EXPECT_EQ(r.Count, 4);

    // Now only the network's 75 % line is left in the table. The curve still counts output 1,
    // whose 25 % is out of range: the limits act on the table and not on the curve.
    v.Linear = false;
    v.Smooth = 2;
    r = RunVarianceFilter(s.Info, v);
    ASSERT_EQ(r.Table.size(), 1u);
    // Steps: +1 +1 +1 -1 on output 0 and +1 -1 -1 -1 on output 1; two passes keep both ends.
    ASSERT_EQ(r.StepCurve.Count(), 4);
    EXPECT_EQ(r.StepCurve.GetItem(0), 2.0);
    EXPECT_EQ(r.StepCurve.GetItem(3), -2.0);
    // The unsmoothed sums are 2, 0, 0, -2, so a value other than 0 here can only come from the
    // smoothing.
    EXPECT_NE(r.StepCurve.GetItem(1), 0.0);
}

TEST(BTVariance, StepsThatRanAndTheStripDrag)
{
    btrtest::Scenario s({"a.nn3"}, {"One"}, {btCorrelation}, 10);
    // A moment of 1e10 marks a step that did not run; with both ends cleared, steps 1..9 remain.
    s.Info.StepMoments[0] = 1e10;
    s.Info.StepMoments[10] = 1e10;
    const TBTStepRange r = StepsThatRan(s.Info);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.First, 1);
    EXPECT_EQ(r.Last, 9);
    EXPECT_DOUBLE_EQ(r.FirstMoment, btrtest::Scenario::Moment(1, 12.0));
    // The strip's pixels 10..90 span steps 1..9, which makes 10 pixels a step: pixel 30 is step 1
    // + 20/10 = 3 and pixel 70 is step 7.
    EXPECT_EQ(StripPixelToStep(10, 90, r, 10), 1);
    EXPECT_EQ(StripPixelToStep(10, 90, r, 90), 9);
    EXPECT_EQ(DragToSteps(10, 90, r, 30, 70, 10), DragToSteps(10, 90, r, 70, 30, 10));
    EXPECT_EQ(DragToSteps(10, 90, r, 30, 70, 10), std::make_pair(3, 7));
    // A drag beyond the strip is limited to 0..10, the whole run, and not to the steps that ran.
    // The order of the two ends doesn't matter.
    EXPECT_EQ(DragToSteps(10, 90, r, -500, 900, 10), std::make_pair(0, 10));
    EXPECT_DOUBLE_EQ(StripPixelToMoment(10, 90, r, 90), r.LastMoment);

    TOrvuDoubleList curve;
    for (int l = 0; l <= 10; ++l)
        curve.Add(l * 0.5);
    const std::vector<std::string> lines = StepCurveLines(s.Info, curve);
    // Steps without a moment get no line, so the first line is step 1 with its 0.5.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), "  0.5");

    btrtest::Scenario none({"a.nn3"}, {"One"}, {btCorrelation}, 1);
    none.Info.StepMoments.assign(3, 1e10);
    EXPECT_FALSE(StepsThatRan(none.Info).Found);
}

TEST(BTVariance, HourProfileCountsBySign)
{
    btrtest::Scenario s({"a.nn3"}, {"One"}, {btNextTradeTarget}, 3);
    // The hour is cut off, not rounded: 9.5 and 9.75 both fall in bin 9, and 23.9 in bin 23.
    s.Info.StepMoments[0] = btrtest::Scenario::Moment(0, 9.5);
    s.Info.StepMoments[1] = btrtest::Scenario::Moment(1, 9.75);
    s.Info.StepMoments[2] = btrtest::Scenario::Moment(2, 23.9);
    s.Set(0, 0, 0, 0, 0, 100);
    s.Set(0, 0, 0, 1, 0, 10);
    s.Set(0, 0, 0, 2, 0, -10);
    s.Set(0, 0, 0, 3, 0, 0);
    s.Score();
    const std::array<double, 25> bins = BuildHourProfile(s.Info, 0, {0, 0, 0});
    // Each right answer adds 1 and each wrong one takes 1 away, so bin 9 holds 1 + 1. Step 3 is
    // still at noon, but its value 0 leaves bin 12 at 0.
    EXPECT_EQ(bins[9], 2.0);
    EXPECT_EQ(bins[23], -1.0);
    EXPECT_EQ(bins[12], 0.0);
}
