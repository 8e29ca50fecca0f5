/*
 * Runs the simple model on small grids whose event bars are known, so that each curve value can be
 * worked out by hand. A calculation first checks the equation, then evaluates the events bar by
 * bar and combines them as L1, L2 and so on into the result curve; with a target set, it also
 * correlates each event with it. The lag search sits on top and repeats such a run through a
 * callback. The formula variables are shared state outside the model, so the tests clear them and
 * check that a run leaves none behind.
 */
#include "core/binary/real48.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/notify/work_monitor.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/simplemodel/simple_model.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventcalc/support/marked_table.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using gridtest::Ingress;
using gridtest::MarkedTable;
using gridtest::NumericSeries;

// The order of the arguments matters: the first event is L1 in the equation and curve 0 in the
// model, the second L2 and curve 1.
TEventsList ListOf(std::initializer_list<TEventDef> Events)
{
    TEventsList list;
    for (const TEventDef& d : Events)
        list.AddEvent(d, false);
    return list;
}

// Curves count from 0 but bars from 1, so the bar number is used as the index without subtracting
// one.
float Value(const TSimpleModel& m, int Curve, int Bar)
{
    return m.Curves[static_cast<std::size_t>(Curve)].Values[static_cast<std::size_t>(Bar)];
}

// Mars in Taurus (a state of kind 0).
TEventDef MarsInTaurus()
{
    // Ingress alone holds just at the marked bar. With _CM at 0 the event holds on the bars after
    // the mark instead: a mark at bar 4 gives 0 up to bar 4 and 1 from bar 5 on.
    TEventDef d = Ingress(SlotMars);
    d._CM = 0;
    return d;
}

// The target: the Close itself (kind 0 reads value slot 3).
SimpleModelSettings CloseTarget(int Range, int LastBeforeLbc = -1, int BarsBefore = 300)
{
    // LastBeforeLbc of -1 means that there is no LBC; BarsBefore matters just for
    // RangeBarsBeforeLbc.
    SimpleModelSettings s;
    s.Target = TIndicatorDescriptor{};
    s.Target.Kind = 0;
    s.Target.ValueKind = 3;
    s.Range = Range;
    s.LastBarBeforeLbc = LastBeforeLbc;
    s.BarsBeforeLbc = BarsBefore;
    return s;
}

class SimpleModelTest : public ::testing::Test
{
protected:
    // Cleared on both sides of each test: a leftover L1 could make an equation evaluate that
    // should be rejected, and would spoil the checks that a run empties the table.
    void SetUp() override { FormulaClearVariables(); }
    void TearDown() override { FormulaClearVariables(); }
    static constexpr int N = 12;
    MarkedTable table{N};
    TSimpleModel model;
    SimpleModelSettings settings;
};

TEST_F(SimpleModelTest, OneEventWithL1DrawsItsOwnCurveWithItsMarks)
{
    table.Mark(SlotMars, 6);
    model.Events = ListOf({Ingress(SlotMars)});
    model.Formula = "L1";
    ASSERT_EQ(CalculateSimpleModel(model, *table, settings, 0, 100).Outcome, SimpleModelOutcome::Calculated);
    EXPECT_TRUE(model.Calculated);
    EXPECT_EQ(model.DrawnCurve(), 0);
    EXPECT_EQ(model.Curves[0].Items.Count(), 1); // the ingress's mark
    EXPECT_EQ(Value(model, 0, 6), 1.0f);
    EXPECT_EQ(Value(model, SimpleModelResultCurve, 6), 1.0f);
    EXPECT_EQ(model.Curves[SimpleModelResultCurve].Definition._CM, 1); // holds only at the ingress
    // Any other equation or a second event draws the equation's curve.
    model.Formula = "L1*1";
    // "L1*1" has the same value as "L1" but is not the same text, and the text decides. DrawnCurve
    // follows the present equation and events, without a new calculation.
    EXPECT_EQ(model.DrawnCurve(), SimpleModelResultCurve);
    model.Formula = "L1";
    model.Events.AddEvent(MarsInTaurus(), false);
    EXPECT_EQ(model.DrawnCurve(), SimpleModelResultCurve);
    // The evaluator's table is left empty.
    EXPECT_EQ(FormulaFindVariable("L1"), 0);
}

TEST_F(SimpleModelTest, EquationsThatDoNotEvaluateStopWithTheirMessage)
{
    table.Mark(SlotMars, 6);
    model.Events = ListOf({Ingress(SlotMars), MarsInTaurus()});
    const struct
    {
        const char* Formula;
        // The third equation is rejected whatever the events give, since L2-L2 is 0 for every
        // value of L2.
        const char* Message;
    } cases[] = {
        {"L3", "Error in logical equation !\r\nunknown identifier \"L3\""},
        {"(L1+L2", "Error in logical equation !\r\n\"(\" or \")\" requiere"},
        {"L1/(L2-L2)", "Error in logical equation !\r\nzero devide"},
        {"", "Error in logical equation !\r\nunknown identifier \"\""}, // an empty equation
    };
    for (const auto& c : cases) {
        model.Formula = c.Formula;
        const SimpleModelRun run = CalculateSimpleModel(model, *table, settings, 0, 100);
        EXPECT_EQ(run.Outcome, SimpleModelOutcome::FormulaRejected) << c.Formula;
        EXPECT_EQ(run.Message, c.Message) << c.Formula;
        EXPECT_FALSE(model.Calculated);
        // Curve 0 belongs to the ingress marked at bar 6 and would be 1 there if the events had
        // been evaluated before the equation was checked.
        EXPECT_EQ(Value(model, 0, 6), 0.0f); // no event was evaluated
    }
}

TEST_F(SimpleModelTest, AnEquationFailingAtABarGivesZeroThere)
{
    table.Mark(SlotMars, 4);
    model.Events = ListOf({MarsInTaurus()});
    // The equation passes the check before the run and fails only where the event does not hold.
    // Up to bar 4 L1 is 0 and the division fails, which gives 0 for that bar without stopping the
    // run; from bar 5 on it is 2/1 = 2.
    model.Formula = "2/L1";
    ASSERT_EQ(CalculateSimpleModel(model, *table, settings, 0, 100).Outcome, SimpleModelOutcome::Calculated);
    for (int i = 1; i <= N; ++i)
        EXPECT_EQ(Value(model, SimpleModelResultCurve, i), i <= 4 ? 0.0f : 2.0f) << i;
}

TEST_F(SimpleModelTest, NothingToCalculateLeavesThePreviousCurves)
{
    table.Mark(SlotMars, 4);
    model.Events = ListOf({MarsInTaurus()});
    ASSERT_EQ(CalculateSimpleModel(model, *table, settings, 0, 100).Outcome, SimpleModelOutcome::Calculated);
    const std::vector<float> before = model.Curves[0].Values;

    TSimpleModel empty;
    empty.Events.Clear();
    // An empty list gives NotStarted, not FormulaRejected: the earlier curves and the Calculated
    // flag stay, whereas a rejected equation resets the flag.
    model.SetEventsAndFormula(&empty.Events, "L1");
    EXPECT_EQ(CalculateSimpleModel(model, *table, settings, 0, 100).Outcome, SimpleModelOutcome::NotStarted);
    EXPECT_EQ(model.Curves[0].Values, before);
    EXPECT_TRUE(model.Calculated);

    // The events are put back first, so the missing table is the sole reason for the second
    // refusal.
    model.Events = ListOf({MarsInTaurus()});
    table->TableComputed = false;
    EXPECT_EQ(CalculateSimpleModel(model, *table, settings, 0, 100).Outcome, SimpleModelOutcome::NotStarted);
    EXPECT_EQ(model.Curves[0].Values, before);
}

TEST_F(SimpleModelTest, ABreakLeavesTheModelNotCalculated)
{
    MarkedTable big(80);
    model.Events = ListOf({NumericSeries(0), NumericSeries(0)});
    model.Formula = "L1+L2";
    std::vector<double> gauge;
    WorkMonitor monitor;
    monitor.onProgress = [&](double f) { gauge.push_back(f); };
    // Asks for the break once two progress values have arrived. The size check below then also
    // proves that no further progress is reported after the break.
    monitor.shouldBreak = [&] { return gauge.size() == 2; };
    EXPECT_EQ(CalculateSimpleModel(model, *big, settings, 20, 60, &monitor).Outcome,
              SimpleModelOutcome::Broken);
    EXPECT_FALSE(model.Calculated);
    ASSERT_EQ(gauge.size(), 2u);
    // 50 of 160 evaluations between 20 and 60 per cent: Round(32.5) = 32.
    EXPECT_DOUBLE_EQ(gauge[0], 0.32);
    // The variables must be removed on the way out of a broken run too, or the next equation would
    // find them.
    EXPECT_EQ(FormulaFindVariable("L1"), 0);
}

TEST_F(SimpleModelTest, OneBarHasTheWholeEquationPassAsItsProgress)
{
    MarkedTable one(1);
    // No equation is set here, so the run uses the one a new model starts with; the constant event
    // then gives 1 at the single bar.
    model.Events = ListOf({NumericSeries(0)});
    std::vector<double> gauge;
    WorkMonitor monitor;
    monitor.onProgress = [&](double f) { gauge.push_back(f); };
    ASSERT_EQ(CalculateSimpleModel(model, *one, settings, 0, 100, &monitor).Outcome,
              SimpleModelOutcome::Calculated);
    ASSERT_FALSE(gauge.empty());
    // With one bar the distance from first to last bar is 0, so a progress share taken over that
    // distance would be 0/0. The finite check guards against this.
    for (double f : gauge)
        EXPECT_TRUE(std::isfinite(f));
    EXPECT_DOUBLE_EQ(gauge.back(), 1.0);
    EXPECT_EQ(Value(model, SimpleModelResultCurve, 1), 1.0f);
}

TEST(SimpleModelEquation, CorrelationsGiveTheWeightedSum)
{
    // Each term carries its sign, even the first. A zero correlation drops its term but does not
    // renumber the others, so 0, -0.5, 0, 1 leaves L2 and L4; if all are zero, the text is empty.
    const double three[] = {0.42, -0.13, 0.07};
    EXPECT_EQ(CorrelationEquationText(three, 3), "+0.42*L1-0.13*L2+0.07*L3");
    const double someZero[] = {0.0, -0.5, 0.0, 1.0};
    EXPECT_EQ(CorrelationEquationText(someZero, 4), "-0.5*L2+1.0*L4");
    const double zeros[] = {0.0, 0.0};
    EXPECT_EQ(CorrelationEquationText(zeros, 2), "");
}

TEST(SimpleModelRange, TheRangeOfTheCorrelation)
{
    const struct
    {
        int Range, Last, BarsBefore;
        // First and last bar, both included: 400 - 300 gives 100..400, while 250 - 300 = -50 is
        // raised to 1. A last bar below the first, as in {1, -1}, stands for an empty range.
        std::pair<int, int> Expected;
    } cases[] = {
        {RangeAllBars, 40, 300, {1, 500}},
        {RangeBeforeLbc, 400, 300, {1, 400}},
        {RangeBarsBeforeLbc, 400, 300, {100, 400}},
        {RangeBarsBeforeLbc, 250, 300, {1, 250}}, // more bars asked than lie before the LBC
        {RangeBeforeLbc, -1, 300, {1, -1}},       // no LBC: nothing
        {RangeBarsBeforeLbc, -1, 300, {1, -1}},
    };
    for (const auto& c : cases) {
        SimpleModelSettings s;
        s.Range = c.Range;
        s.LastBarBeforeLbc = c.Last;
        s.BarsBeforeLbc = c.BarsBefore;
        EXPECT_EQ(CorrelationBarRange(s, 500), c.Expected) << c.Range << " " << c.Last;
    }
}

TEST(SimpleModelCorrelation, EventsAreCorrelatedWithTheTargetOverTheRange)
{
    // This test does not use the fixture, so it has to clear the shared variables itself, here and
    // at its end.
    FormulaClearVariables();
    // Closes high while Mars is in Taurus (bars 7..12), except a low close at bar 12.
    const std::vector<double> closes = {1, 1, 1, 1, 1, 1, 5, 5, 5, 5, 5, 0};
    gridtest::PricedMarkedTable table(closes, SlotMars, 6);
    TSimpleModel model;
    // Both events are correlated although the equation names just L1, because the correlation
    // takes each event's own curve and not the result curve.
    model.Events = ListOf({MarsInTaurus(), NumericSeries(0)});
    model.Formula = "L1";
    ASSERT_EQ(CalculateSimpleModel(model, *table, CloseTarget(RangeBeforeLbc, 11), 0, 100).Outcome,
              SimpleModelOutcome::Calculated);
    // Up to bar 11 the close follows the event exactly; the constant event has no correlation.
    EXPECT_NEAR(model.Correlations[0], 1.0, 1e-12);
    // A constant series has no variation to compare, so its correlation is given as 0 and its term
    // is missing from the equation below.
    EXPECT_EQ(model.Correlations[1], 0.0);
    EXPECT_EQ(model.CorrelationEquation, "+1.0*L1");
    // Over all bars the low close at bar 12 weakens it.
    ASSERT_EQ(CalculateSimpleModel(model, *table, CloseTarget(RangeAllBars), 0, 100).Outcome,
              SimpleModelOutcome::Calculated);
    // The ordinary linear correlation of these twelve pairs is about 0.77, well inside the two
    // bounds.
    EXPECT_LT(model.Correlations[0], 0.9);
    EXPECT_GT(model.Correlations[0], 0.0);
    // No LBC: nothing to correlate, an empty equation.
    ASSERT_EQ(CalculateSimpleModel(model, *table, CloseTarget(RangeBeforeLbc, -1), 0, 100).Outcome,
              SimpleModelOutcome::Calculated);
    EXPECT_EQ(model.Correlations[0], 0.0);
    EXPECT_EQ(model.CorrelationEquation, "");
    FormulaClearVariables();
}

TEST(SimpleModelLagSearch, EachEventKeepsTheLagOfItsStrongestCorrelation)
{
    TSimpleModel model;
    model.Events = ListOf({NumericSeries(0), NumericSeries(0), NumericSeries(0)});
    // Correlations by lag -2..2 for the three events.
    const std::vector<std::vector<double>> byLag = {
        {0.1, 0.0, 0.0}, {-0.3, 0.0, 0.2}, {0.2, 0.0, 0.2}, {0.3, 0.0, -0.2}, {0.05, 0.0, 0.1}};
    std::vector<int> lagsRun, percents;
    // The search sets the lag on all events before it calls back, and reads model.Correlations
    // after the callback returns. The callback therefore has to fill them for that lag; returning
    // false ends the search.
    SearchBestLags(model, 2, [&](int Lag, int Percent) {
        for (int i = 0; i < model.Events.Count(); ++i)
            EXPECT_EQ(model.Events.Event(i)._Lag, Lag);
        lagsRun.push_back(Lag);
        percents.push_back(Percent);
        for (int i = 0; i < 3; ++i)
            model.Correlations[static_cast<std::size_t>(i)] =
                byLag[static_cast<std::size_t>(Lag + 2)][static_cast<std::size_t>(i)];
        return true;
    });
    EXPECT_EQ(lagsRun, (std::vector<int>{-2, -1, 0, 1, 2}));
    // Five lags from -2 to 2 share the 100 per cent, and each call gets the share done before it:
    // the third is given 2 * 100 / 5 = 40.
    EXPECT_EQ(percents, (std::vector<int>{0, 20, 40, 60, 80}));
    EXPECT_EQ(model.Events.Event(0)._Lag, -1); // |-0.3| first, the later 0.3 is no better
    EXPECT_EQ(model.Events.Event(1)._Lag, 0);  // never better than 0
    EXPECT_EQ(model.Events.Event(2)._Lag, -1); // 0.2 at -1 wins over the equal ones after it
    // Strength is compared without the sign, but the value is stored with it.
    EXPECT_DOUBLE_EQ(model.BestCorrelations[0], -0.3);
    EXPECT_DOUBLE_EQ(model.BestCorrelations[1], 0.0);

    // A break stops the search; the lags found so far are given.
    lagsRun.clear();
    SearchBestLags(model, 2, [&](int Lag, int) {
        lagsRun.push_back(Lag);
        for (int i = 0; i < 3; ++i)
            model.Correlations[static_cast<std::size_t>(i)] = Lag == -2 ? 0.5 : 0.9;
        // True at -2 and false at -1. The stronger 0.9 written during the stopped call is not
        // taken over, so all events keep the -2 found with 0.5.
        return Lag < -1;
    });
    EXPECT_EQ(lagsRun, (std::vector<int>{-2, -1}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(model.Events.Event(i)._Lag, -2);
}

TEST(SimpleModelLists, SettingTheEventsAndTheFormula)
{
    TSimpleModel model;
    model.Events.UserName = "Own^Name";
    const TEventsList source = ListOf({Ingress(SlotMars), MarsInTaurus(), NumericSeries(0)});
    model.SetEventsAndFormula(&source, "L1+L3");
    EXPECT_EQ(model.Events.Count(), 3);
    EXPECT_EQ(model.Events.Event(1)._CM, 0);
    EXPECT_EQ(model.Formula, "L1+L3");
    EXPECT_EQ(model.Events.UserName, "Own^Name");
    // A null list empties the events and drops the equation passed with it. The list's own name is
    // not replaced by that of the source, as the check above shows.
    model.SetEventsAndFormula(nullptr, "L2");
    EXPECT_EQ(model.Events.Count(), 0);
    EXPECT_EQ(model.Formula, "");

    // The index counts from 0, so 2 picks the third event, which becomes L1 of the new one-event
    // model. An index equal to the count, as in the next call, leaves the list empty.
    model.SetSingleEvent(&source, 2);
    ASSERT_EQ(model.Events.Count(), 1);
    EXPECT_EQ(model.Events.Event(0)._T, EventKind::NumericSeries);
    EXPECT_EQ(model.Formula, "L1");
    model.SetSingleEvent(&source, 3); // no such slot
    EXPECT_EQ(model.Events.Count(), 0);
    EXPECT_EQ(model.Formula, "L1");
}

} // namespace
