/*
 * Checks the curves that a list of events gives over the bars of a small table, and the formula
 * that joins them. FormulaEventSeries fills one curve per event, curve 0 standing for L1 and so
 * on, and then writes the formula's values to the curve at FormulaResultCurve. The formula is
 * tried first with each event at 1, and one that fails there is reported before any event is
 * evaluated. FormulaSeriesToArray gives the formula's values in an array instead, and
 * TFormulaSeriesSource offers the same through an object. The tests mark a bar at which a planet
 * changes sign, so the expected values can be worked out by hand.
 */
#include "astro/darray/d_array.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/notify/user_messages.hpp"
#include "core/notify/work_monitor.hpp"
#include "eventcalc/formulaseries/formula_series.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using gridtest::Ingress;
using gridtest::MarkedTable;
using gridtest::NumericSeries;

// The messages shown while it lives.
class MessageCatcher
{
public:
    // Replaces the message sink and keeps the previous one. The new sink holds a pointer to this
    // object, so the object must stay where it is while the sink is set.
    MessageCatcher()
    {
        previous_ = SetUserMessageSink([this](const std::string& Text) { Shown.push_back(Text); });
    }
    // Puts the earlier sink back, so that no message reaches the destroyed object.
    ~MessageCatcher() { SetUserMessageSink(std::move(previous_)); }
    std::vector<std::string> Shown;

private:
    UserMessageSink previous_;
};

TEventsList ListOf(std::initializer_list<TEventDef> Events)
{
    TEventsList list;
    for (const TEventDef& d : Events)
        list.AddEvent(d, false);
    return list;
}

// Values are indexed by bar, and the bars of the table count from 1.
float Value(TFindDynamic& s, int Curve, int Bar)
{
    return s.Curves[static_cast<std::size_t>(Curve)].Values[static_cast<std::size_t>(Bar)];
}

class FormulaSeriesTest : public ::testing::Test
{
protected:
    void SetUp() override { FormulaClearVariables(); }
    // Cleared after the test as well, so that variables of these formulas do not reach tests
    // elsewhere in the same program.
    void TearDown() override { FormulaClearVariables(); }
    static constexpr int N = 12;
    MarkedTable table{N};
};

TEST_F(FormulaSeriesTest, ASingleEventsFormulaIsItsCurve)
{
    table.Mark(SlotMars, 6);
    const TEventsList list = ListOf({NumericSeries(4, 0, 5), Ingress(SlotMars)});
    FormulaEventSeries(*table, list, true, "L1", nullptr, 0, 0);
    ASSERT_TRUE(table->FormulaComputed);
    // Counts the values strictly other than 0 and 1. If there were few, the equality with the
    // formula's curve would prove little about graded strengths.
    int graded = 0;
    for (int i = 1; i <= N; ++i) {
        EXPECT_EQ(Value(*table, FormulaResultCurve, i), Value(*table, 0, i)) << i;
        graded += Value(*table, 0, i) != 0.0f && Value(*table, 0, i) != 1.0f ? 1 : 0;
        EXPECT_EQ(Value(*table, 1, i), i == 6 ? 1.0f : 0.0f) << i;
    }
    EXPECT_GT(graded, N / 2); // a sine's values, not only 0 and 1
    EXPECT_EQ(table->Curves[0].Definition._T, EventKind::NumericSeries);
    EXPECT_EQ(table->Curves[FormulaResultCurve].Definition._CM, 0); // L1 holds over intervals
    FormulaEventSeries(*table, list, true, "L2", nullptr, 0, 0);
    EXPECT_EQ(table->Curves[FormulaResultCurve].Definition._CM, 1); // only at the ingress's moments
    EXPECT_EQ(Value(*table, FormulaResultCurve, 6), 1.0f);
    // Without the formula pass curve 301 stays zero.
    FormulaEventSeries(*table, list, false, "L2", nullptr, 0, 0);
    EXPECT_EQ(Value(*table, FormulaResultCurve, 6), 0.0f);
    // The flag says that the run was completed, not that a formula was evaluated.
    EXPECT_TRUE(table->FormulaComputed);
}

TEST_F(FormulaSeriesTest, AFormulaThatDoesNotEvaluateIsReportedAndNothingIsEvaluated)
{
    const TEventsList list = ListOf({NumericSeries(0)});
    struct Case
    {
        const char* formula;
        // The text is a fixed heading, a line break and the reason; an unknown name is quoted in
        // it.
        std::string message;
    } cases[] = {
        {"L1/0", "Error in logical equation !\r\nzero devide"},
        {"L1+Q7", "Error in logical equation !\r\nunknown identifier \"Q7\""},
        {"FOO(L1)", "Error in logical equation !\r\nfunction \"FOO\" not found"},
        {"(L1", "Error in logical equation !\r\n\"(\" or \")\" requiere"},
    };
    for (const Case& c : cases) {
        MessageCatcher messages;
        // Set to true first, so the false found afterwards must come from the refused run.
        table->FormulaComputed = true;
        FormulaEventSeries(*table, list, true, c.formula, nullptr, 0, 0);
        ASSERT_EQ(messages.Shown.size(), 1u) << c.formula;
        EXPECT_EQ(messages.Shown[0], c.message);
        EXPECT_FALSE(table->FormulaComputed);
        EXPECT_EQ(Value(*table, 0, 3), 0.0f); // the constant 1 was never evaluated
    }
    // These two codes have no text of their own.
    EXPECT_EQ(LogicalFormulaErrorMessage(FormulaErrorTooDeep, ""), "");
    EXPECT_EQ(LogicalFormulaErrorMessage(FormulaErrorNone, ""), "");
}

TEST_F(FormulaSeriesTest, AnEmptyListOnlyClearsTheCurves)
{
    FormulaEventSeries(*table, ListOf({NumericSeries(0)}), true, "L1", nullptr, 0, 0);
    // Makes sure that there is a value to clear before the empty list is run.
    ASSERT_EQ(Value(*table, 0, 2), 1.0f);
    FormulaEventSeries(*table, TEventsList(), true, "L1", nullptr, 0, 0);
    EXPECT_TRUE(table->Curves[0].Values.empty());
    EXPECT_TRUE(table->FormulaComputed); // as the complete run before left it
    // The formula's curve keeps its full length, one element beyond the bars on each side: 14 for
    // 12 bars. The events' curves are emptied altogether.
    EXPECT_EQ(table->Curves[FormulaResultCurve].Values.size(), static_cast<std::size_t>(N + 2));
    EXPECT_EQ(Value(*table, FormulaResultCurve, 2), 0.0f);
}

TEST_F(FormulaSeriesTest, TheModeChoosesTheFirstBar)
{
    struct Case
    {
        // Modes 0 and 3 start at bar 1 whatever the reference bar. Mode 1 starts one bar before
        // it, 7 giving 6, but not below 1. Mode 2 goes back from bar 6 to 3, and stays at the last
        // bar when given that.
        int mode, refBar, first;
    } cases[] = {{0, 7, 1}, {1, 1, 1}, {1, 7, 6}, {2, N, N}, {2, 6, 3}, {2, 1, 1}, {3, 9, 1}};
    for (const Case& c : cases) {
        // The event is a constant 1, so the curve itself shows where the evaluation began: zero
        // before the first bar and 1 from it on.
        FormulaEventSeries(*table, ListOf({NumericSeries(0)}), true, "L1", nullptr, c.mode, c.refBar);
        for (int i = 1; i <= N; ++i)
            EXPECT_EQ(Value(*table, 0, i), i >= c.first ? 1.0f : 0.0f)
                << c.mode << " " << c.refBar << " bar " << i;
    }
}

TEST_F(FormulaSeriesTest, InstantaneousEventsCollectTheirOccurrenceTexts)
{
    table.Mark(SlotMars, 4);
    TEventDef state = Ingress(SlotMars);
    state._CM = 0; // Mars in Taurus, a state
    FormulaEventSeries(*table, ListOf({Ingress(SlotMars, 2), state}), true, "L1+L2", nullptr, 0, 0);
    const TEventsWeightArray& instant = table->Curves[0];
    ASSERT_EQ(instant.Items.Count(), 1);
    // The lag's moment: the ingress between bars 4 and 5 is met at bar 6.
    EXPECT_EQ(Value(*table, 0, 6), 1.0f);
    // The expected text is built independently: the same event is evaluated alone at bar 6 for the
    // moment of bar 4, two bars back, and expanded to a full definition.
    TSingleEventsList found;
    EvaluateAtBar(*table, Ingress(SlotMars, 2), 6, table->TOfIndex(4), &found, nullptr);
    ASSERT_EQ(found.Count(), 1);
    TEventDef expanded;
    SimpleEventToEvent(found.Item(0), expanded);
    EXPECT_EQ(instant.Items.GetItem(0).Text, EventText(expanded, true, "MAXORB"));
    EXPECT_EQ(instant.Items.GetItem(0).Value, found.Item(0).Value);
    // An event in state mode fills its curve but collects no texts.
    EXPECT_EQ(table->Curves[1].Items.Count(), 0);
    EXPECT_GT(Value(*table, 1, 6), 0.0f); // in Taurus from bar 5 on
    EXPECT_EQ(Value(*table, 1, 4), 0.0f);
    EXPECT_EQ(Value(*table, FormulaResultCurve, 6), Value(*table, 0, 6) + Value(*table, 1, 6));
}

TEST_F(FormulaSeriesTest, ADivisionByZeroGivesZeroAtThatBar)
{
    table.Mark(SlotMars, 4);
    // At bar 4 L1 is 1 and the formula gives 2/2 + 0 = 1. Elsewhere 2/0 makes the whole result 0
    // for that bar, without ending the run. A formula that already divides by zero in the first
    // trial is refused instead.
    FormulaEventSeries(*table, ListOf({Ingress(SlotMars)}), true, "2/(L1+L1)+NOT(L1)*0", nullptr, 0, 0);
    // The check with every event 1 passes; at the other bars L1 is 0.
    ASSERT_TRUE(table->FormulaComputed);
    for (int i = 1; i <= N; ++i)
        EXPECT_EQ(Value(*table, FormulaResultCurve, i), i == 4 ? 1.0f : 0.0f) << i;
}

TEST_F(FormulaSeriesTest, ABreakLeavesTheFlagFalseAndTheFormulaCurveZero)
{
    MarkedTable big(60);
    std::vector<double> gauge;
    WorkMonitor monitor;
    monitor.onProgress = [&](double f) { gauge.push_back(f); };
    // The break comes at the second report, after 100 evaluations: 60 bars of the first curve and
    // 40 of the second. The checks below look on both sides of that point.
    monitor.shouldBreak = [&] { return gauge.size() == 2; };
    const TEventsList list = ListOf({NumericSeries(0), NumericSeries(0)});
    FormulaEventSeries(*big, list, true, "L1+L2", nullptr, 0, 0, &monitor);
    ASSERT_EQ(gauge.size(), 2u);
    EXPECT_DOUBLE_EQ(gauge[0], 0.42); // 50 of 120 evaluations
    EXPECT_FALSE(big->FormulaComputed);
    EXPECT_EQ(Value(*big, 0, 60), 1.0f); // the first curve was complete
    EXPECT_EQ(Value(*big, 1, 40), 1.0f); // the second up to the break at count 100
    EXPECT_EQ(Value(*big, 1, 41), 0.0f);
    // The formula is evaluated after the events' curves, so a break among them leaves its curve
    // untouched, even at bars where both events have values.
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(Value(*big, FormulaResultCurve, i), 0.0f) << i;
}

TEST_F(FormulaSeriesTest, SeriesToArrayGivesTheFormulaCurve)
{
    table.Mark(SlotMars, 7);
    const std::vector<TEventDef> events = {NumericSeries(4, 0, 5), Ingress(SlotMars), NumericSeries(4, 0, 3)};
    TEventsList list;
    for (const TEventDef& d : events)
        list.AddEvent(d, false);
    const std::string formula = "L1*2+L2-L3/4";
    FormulaEventSeries(*table, list, true, formula, nullptr, 0, 0);
    TDArray out(0, N + 1);
    // The fives show which elements the call writes: element 0 lies outside the range and keeps
    // its 5.
    out.Fill(5.0);
    ASSERT_TRUE(FormulaSeriesToArray(*table, events, formula, 1, N, nullptr, true, out));
    // The curve stores floats and the array doubles, so they agree only to float precision.
    for (int i = 1; i <= N; ++i)
        EXPECT_NEAR(out.GetValue(i), Value(*table, FormulaResultCurve, i), 1e-6) << i;
    EXPECT_EQ(out.GetValue(0), 5.0); // outside the range
    // Through the knowledge base's view, with progress.
    std::vector<double> gauge;
    WorkMonitor monitor;
    monitor.onProgress = [&](double f) { gauge.push_back(f); };
    TFormulaSeriesSource source(*table, &monitor);
    EXPECT_EQ(source.BarCount(), N);
    TDArray viaSource(0, N + 1);
    source.FormulaSeriesToArray(events, formula, 1, N, true, false, viaSource);
    EXPECT_EQ(viaSource.GetValue(N), out.GetValue(N));
    // One report for each event at each bar: 3 x 12 = 36. The fifth one belongs to the second
    // event at the second bar, so the array form goes bar by bar, with the events inside.
    ASSERT_EQ(gauge.size(), static_cast<std::size_t>(3 * N));
    EXPECT_DOUBLE_EQ(gauge[4], 0.11); // Trunc((1 x 3 + 1) x 100 / 36)
}

TEST_F(FormulaSeriesTest, SeriesToArrayRefusals)
{
    TDArray out(1, N);
    // Tells the two refusals apart: an empty list leaves the fives, while a refused formula or too
    // long a list sets the array to zero.
    out.Fill(5.0);
    MessageCatcher messages;
    EXPECT_FALSE(FormulaSeriesToArray(*table, {}, "L1", 1, N, nullptr, true, out));
    EXPECT_EQ(out.GetValue(3), 5.0); // no definitions: nothing at all
    // A formula that fails: silent without ShowErrors, Out zero.
    EXPECT_FALSE(FormulaSeriesToArray(*table, {NumericSeries(0)}, "L1/0", 1, N, nullptr, false, out));
    EXPECT_EQ(out.GetValue(3), 0.0);
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_FALSE(FormulaSeriesToArray(*table, {NumericSeries(0)}, "L1/0", 1, N, nullptr, true, out));
    ASSERT_EQ(messages.Shown.size(), 1u);
    // More than 101 definitions are refused, not cut.
    out.Fill(5.0);
    const std::vector<TEventDef> many(FormulaSeriesMaxEvents + 1, NumericSeries(0));
    EXPECT_FALSE(FormulaSeriesToArray(*table, many, "L1", 1, N, nullptr, true, out));
    EXPECT_EQ(out.GetValue(3), 0.0);
    // One message more than before: too many definitions are reported as well.
    EXPECT_EQ(messages.Shown.size(), 2u);
    const std::vector<TEventDef> most(FormulaSeriesMaxEvents, NumericSeries(0));
    // The longest list allowed, with its last event named in the formula. Both constants are 1, so
    // the result is 2.
    EXPECT_TRUE(FormulaSeriesToArray(*table, most, "L101+L1", 1, N, nullptr, true, out));
    EXPECT_EQ(out.GetValue(3), 2.0);
}

} // namespace
