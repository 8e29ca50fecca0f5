// The weighted sum of the strategy curves and the 'Sum' window's bar view.
#include "app/strategy/strategy_sum.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::E;
using gridtest::Grid;

// Three flat curves of 2, 4 and 6 start with equal weights of 1/3, so a bar's sum is 12 / 3 = 4. A
// bar that is empty in one curve is empty in the sum.
TEST(StrategySum, WeightsAndBarsWithoutAValue)
{
    Grid g;
    g.DailyHistory(std::vector<double>(20, 100.0), 20);
    TStrategyTable t;
    std::vector<float> a(20, 2.f), b(20, 4.f), c(20, 6.f);
    b[9] = 1e10f; // bar 10
    t.SetElement(1, TCurveElement::CreateFromCurve(&*g, a, "a", -1));
    t.SetElement(2, TCurveElement::CreateFromCurve(&*g, b, "b", -1));
    t.SetElement(3, TCurveElement::CreateFromCurve(&*g, c, "c", -1));
    // This element takes a slot but is no curve, so it is neither counted nor given a row.
    t.SetElement(4, std::make_unique<TUlvaricProportionElement>("not a curve", &*g));
    EXPECT_EQ(SummableCurveCount(t), 3);
    std::vector<TSumRow> rows = StrategySumRows(t);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Element, t.Element(3)); // from the last slot down
    EXPECT_NEAR(rows[0].Weight, 0.3333333, 1e-7);

    // The array starts with no elements; the call gives it the 20 bars.
    TDArray sum(1, 0);
    ComputeStrategySum(rows, 20, sum);
    EXPECT_NEAR(sum.GetValue(1), 4.0, 1e-6);
    EXPECT_EQ(sum.GetValue(10), E);
    // The other weights are not raised to make up for it: 2 / 3 + 6 / 3 = 8 / 3.
    rows[1].Ticked = false; // b unticked: weighs 0, still empties bar 10
    ComputeStrategySum(rows, 20, sum);
    EXPECT_NEAR(sum.GetValue(1), 8.0 / 3.0, 1e-6);
    EXPECT_EQ(sum.GetValue(10), E);
}

TEST(StrategySum, BarViewSteps)
{
    const int n = 100;
    struct Case
    {
        TBarView From;
        TBarViewStep Step;
        TBarView To;
    };
    // Where k rounds to 0, Narrow leaves the view alone, while Widen, Later and Earlier still move
    // by one bar: 8 x 0.06 = 0.48, yet 10..18 widens to 9..19.
    const std::vector<Case> cases{
        {{1, 100}, TBarViewStep::Widen, {1, 100}}, // clamped: unchanged
        {{10, 60}, TBarViewStep::Widen, {7, 63}},  // k = round(50 x 0.06) = 3
        {{10, 60}, TBarViewStep::Narrow, {13, 57}},
        {{10, 60}, TBarViewStep::Later, {13, 63}},
        {{10, 60}, TBarViewStep::Earlier, {7, 57}},
        {{10, 18}, TBarViewStep::Narrow, {10, 18}}, // D = 8: k = 0
        {{10, 18}, TBarViewStep::Widen, {9, 19}},
        {{10, 18}, TBarViewStep::Later, {11, 19}},
        {{10, 18}, TBarViewStep::Earlier, {9, 17}},
        {{95, 100}, TBarViewStep::Later, {95, 100}}, // 96..100 spans 4 bars only
        {{30, 40}, TBarViewStep::All, {1, 100}},
    };
    for (const Case& c : cases) {
        const TBarView v = StepBarView(c.From, c.Step, n);
        EXPECT_EQ(v.First, c.To.First)
            << c.From.First << ".." << c.From.Last << " step " << static_cast<int>(c.Step);
        EXPECT_EQ(v.Last, c.To.Last) << c.From.First << ".." << c.From.Last << " step "
                                     << static_cast<int>(c.Step);
    }
    // A drag over 0..100 pixels of bars 1..101: under 2 bars apart changes nothing.
    const TBarView all{1, 101};
    EXPECT_EQ(DragBarView(all, 50, 51, 0, 100, 101).First, 1);
    // Pixel p is bar p + 1 here. The drag runs from right to left, and its ends are put in order:
    // 20 and 60 become bars 21 and 61.
    const TBarView drag = DragBarView(all, 60, 20, 0, 100, 101);
    EXPECT_EQ(drag.First, 21);
    EXPECT_EQ(drag.Last, 61);
    // Bar 6 is 5 of 10 steps from bar 1 to bar 11, so its moment is 10 + 10 x 5 / 10 = 15.
    EXPECT_DOUBLE_EQ(BarViewMoment(10, 20, 6, 11), 15);
}

} // namespace
