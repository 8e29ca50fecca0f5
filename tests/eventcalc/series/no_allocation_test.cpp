// The driver and the frame allocate nothing per call when no list is given.
#include "eventcalc/evaluator/evaluate_event.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "support/allocation_counter.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Reports a hit with the same three numbers whatever it is given and allocates nothing itself, so
// an allocation counted while a table uses it comes from the driver around it.
bool Holds(const EvaluationInputs&, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    Output.Value = 1;
    Aux1 = 0.5;
    Aux2 = 0.25;
    return true;
}

TEST(EvaluateEventSeries, AllocatesNothingPerCallWithoutAList)
{
    evaltest::FourMoments m;
    for (TBarPositions& b : m.bars)
        b = evaltest::BarBuilder(0.2).Longitude(SlotSun, 10).Longitude(SlotMoon, 20).Longitude(SlotMars, 30);
    m.barT = 0.2;
    m.chartT = 0.1;
    const EvaluationContext context = m.Context();

    TEventDef age;
    age._T = EventKind::TransitDataAge; // holds: "Till" 90 years
    age.TransitDataAge = {0, 90, 100};
    TEventDef before;
    before._T = EventKind::ImportantPoint;
    TEventDef step;
    step._T = EventKind::Step;
    step.Step.ST_1 = ByteSetRange(0, 39);
    step.Step.ST_3 = 10;
    step.Step.ST_4 = 30;
    step.Step.ST_5 = step.Step.ST_6 = 2;
    TEventDef term;
    term._T = EventKind::Term;
    term.Term.MM3.Assign("A  B  C");
    // With each kind mapped to Holds, the driver takes its path for a hit with every definition,
    // whatever the regular evaluations in the other pass make of these positions.
    KindEvaluationTable holding{};
    holding.fill(&Holds);

    for (const TEventDef& d : {age, before, step, term}) {
        for (const KindEvaluationTable* table :
             {&KindEvaluations(), static_cast<const KindEvaluationTable*>(&holding)}) {
            SeriesResult r;
            // The first call may still allocate, so it is made before the counter exists. Because
            // r is new for each pair of definition and table, each pair needs a first call of its
            // own.
            EvaluateEventSeries(d, context, nullptr, r, *table); // warm
            const testsupport::AllocationCounter calls;
            for (int i = 0; i < 100; ++i)
                EvaluateEventSeries(d, context, nullptr, r, *table);
            EXPECT_EQ(calls.Count(), 0) << int(d._T);
        }
    }

    TSimpleEvent request, output;
    request.Kind = EventKind::ImportantPoint;
    long double aux[4];
    // The frame gets no uncounted first call: output and aux belong to the caller and are reused,
    // so even the first of the hundred calls must not allocate.
    const testsupport::AllocationCounter frameCalls;
    for (int i = 0; i < 100; ++i)
        EvaluateEvent(request, m.bars[0], m.bars[1], m.bars[2], m.bars[3], m.charts[0], m.charts[1],
                      m.charts[2], m.charts[3], output, aux[0], aux[1], aux[2], aux[3], 1, 1, 0.2, 0.1, 0,
                      true, false, 40, -74, nullptr);
    EXPECT_EQ(frameCalls.Count(), 0);

    // The counter sees allocations: a list that files a hit allocates.
    TSingleEventsList found;
    SeriesResult r;
    const testsupport::AllocationCounter filing;
    EvaluateEventSeries(age, context, &found, r);
    EXPECT_GT(filing.Count(), 0);
}

} // namespace
