/*
 * Drives EvaluateEventSeries with hand-made event definitions and checks which requests reach the
 * evaluations and how their hits are counted, summed and filed. FourMoments supplies the bar and
 * chart records and the two moments, and DefinitionOfKind the definition. Where the requests
 * matter, a RecordingEvaluations table stands in for the evaluations and keeps what it was asked.
 * Where the bookkeeping matters, Filing puts a scripted driver case and evaluation under the
 * calendar kind. The remaining calls use the default tables. State mode (0) and moment mode (1)
 * differ in what is summed and filed, so several tests run both.
 */
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/recording_evaluations.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using evaltest::RecordingEvaluations;

// The lag 2 and coefficient 57 are marks: later tests look for them in the requests and filed
// records to see that the driver carried them over from the definition.
TEventDef DefinitionOfKind(int kind, int mode = 0)
{
    TEventDef d;
    d._T = static_cast<std::uint8_t>(kind);
    d._CM = static_cast<std::uint8_t>(mode);
    d._Lag = 2;
    d._COF = 57;
    return d;
}

// Transit longitudes (and latitudes) for Sun, Moon, Mars, Jupiter and two cusps; Mercury stays empty.
void PutBodies(FourMoments& m)
{
    // All four bars get the same positions, so a test result here cannot depend on which of them a
    // position is read from.
    for (TBarPositions& b : m.bars)
        b = BarBuilder(0.25)
                .Body(SlotSun, 10, 0, 1)
                .Body(SlotMoon, 100, 3, 0.0026)
                .Body(SlotMars, 200, -1, 1.5)
                .Body(SlotJupiter, 300, 0.5, 5)
                .Longitude(SlotAsc, 30)
                .Longitude(SlotBlackMoon, 40);
}

TEST(EvaluateEventSeries, KindsWithoutRequestsDoNothing)
{
    FourMoments m;
    PutBodies(m);
    RecordingEvaluations recorder;
    // This answer holds for whatever it is asked, so a zero result below can only mean that no
    // request was made.
    recorder.Answers = [](const EvaluationInputs&, TSimpleEvent&, long double& Aux1, long double&) {
        Aux1 = 1;
        return true;
    };
    for (int kind : {28, 52, 100, 255}) {
        TSingleEventsList found;
        // Starting from 4 in each figure shows that the call clears the result even when it has
        // nothing to evaluate.
        SeriesResult r{4, 4, 4, 4};
        EXPECT_EQ(EvaluateEventSeries(DefinitionOfKind(kind), m.Context(), &found, r, recorder.Table()), 0);
        EXPECT_EQ(r.HitCount, 0);
        EXPECT_EQ(r.Count, 0);
        EXPECT_EQ(r.SumAux1, 0);
        EXPECT_EQ(r.SumAux2, 0);
        EXPECT_EQ(found.Count(), 0);
    }
    EXPECT_TRUE(recorder.Seen.empty());
}

TEST(EvaluateEventSeries, KindsWithoutEvaluationPassOneRequestAndNeverHold)
{
    FourMoments m;
    PutBodies(m);
    TEventDef term = DefinitionOfKind(EventKind::Term);
    term.Term.MM1 = 2; // bodies without availability requirement
    term.Term.MM3.Assign("A  B  C  D  E  F  G");
    term.Term.MM4 = 3.5;
    TEventDef pattern = DefinitionOfKind(EventKind::PricePattern, 1);
    pattern.PricePattern.PRICE8 = 1;
    const TEventDef reserved = DefinitionOfKind(EventKind::Reserved38);
    for (const TEventDef& d : {term, pattern, reserved}) {
        TSingleEventsList found;
        SeriesResult r;
        // With the default evaluations the kinds give no hit at any of the three bar moments; the
        // recorder below then shows that a request is made all the same.
        for (double t : {0.1, 0.2, 0.3}) {
            m.barT = t;
            EXPECT_EQ(EvaluateEventSeries(d, m.Context(), &found, r), 0) << int(d._T);
            EXPECT_EQ(r.Count, 0);
        }
        EXPECT_EQ(found.Count(), 0);

        RecordingEvaluations recorder;
        EvaluateEventSeries(d, m.Context(), nullptr, r, recorder.Table());
        ASSERT_EQ(recorder.Seen.size(), 1u) << int(d._T);
        const TSimpleEvent& q = recorder.Seen[0].Request;
        EXPECT_EQ(q.Kind, d._T);
        EXPECT_EQ(q.Mode, d._CM);
        EXPECT_EQ(q.Lag, 2);
        // DefinitionOfKind sets no tag, so the 1 is not taken from a value given here.
        EXPECT_EQ(q.Tag, 1);
        EXPECT_EQ(q.Coefficient, 57);
    }
    RecordingEvaluations recorder;
    SeriesResult r;
    EvaluateEventSeries(term, m.Context(), nullptr, r, recorder.Table());
    ASSERT_EQ(recorder.Seen.size(), 1u);
    // The text given has 19 characters and the request holds its first 14: five letters, the four
    // double gaps between them and one trailing space.
    EXPECT_EQ(recorder.Seen[0].Request.Term.MM3.Str(), "A  B  C  D  E ");
    EXPECT_EQ(recorder.Seen[0].Request.Term.MM4, 3.5);
}

TEST(EvaluateEventSeries, TransitDataAgeCountsTropicalYearsFromTheChart)
{
    const double chartT = 0.5;
    // Turns years into the unit of barT and chartT. One year comes to about 0.01, so 90 years
    // after the chart at 0.5 lie near 1.4 and 100 years near 1.5.
    const auto yearsLater = [&](double years) { return chartT + years * 365.24219879 * 2.737850787e-05; };
    // The next larger double, the smallest possible step past a limit. The cases on and just after
    // L90 and L100 therefore tell an inclusive limit from an exclusive one, and a change in how
    // the age is rounded can turn them.
    const auto after = [](double t) { return std::nextafter(t, 10.0); };
    const double L90 = yearsLater(90), L100 = yearsLater(100);
    // Choice 0 includes its limit of 90, choice 1 excludes it, and choice 2 excludes 90 but
    // includes 100. The bar at 0.2 lies about 30 years before the chart; that negative age still
    // counts as up to 90.
    struct Case
    {
        int choice;
        double barT;
        bool holds;
    } cases[] = {
        {0, 0.2, true},          {0, L90, true},         {0, after(L90), false}, // "Till" 90
        {1, L90, false},         {1, after(L90), true},                          // "After" 90
        {2, L90, false},         {2, after(L90), true},  {2, L100, true},        // "Between" 90 and 100
        {2, after(L100), false}, {3, after(L90), false}, {255, 0.2, false},      // no such choice
    };
    FourMoments m;
    m.chartT = chartT;
    for (const Case& c : cases) {
        TEventDef d = DefinitionOfKind(EventKind::TransitDataAge);
        d.TransitDataAge = {static_cast<std::uint8_t>(c.choice), 90, 100};
        m.barT = c.barT;
        SeriesResult r;
        EXPECT_EQ(EvaluateEventSeries(d, m.Context(), nullptr, r), c.holds ? 1 : 0)
            << c.choice << " " << (c.barT - chartT) / (365.24219879 * 2.737850787e-05);
    }

    // An empty moment holds nowhere.
    TEventDef till = DefinitionOfKind(EventKind::TransitDataAge), after90 = till;
    till.TransitDataAge = {0, 90, 100};
    after90.TransitDataAge = {1, 90, 100};
    SeriesResult r;
    // Each empty moment is paired with the choice that a very large number in its place would
    // satisfy: a late chart gives an age below 90, a late bar one above 90. A missing check for
    // emptiness would show as a hit.
    m.chartT = EmptyValue;
    m.barT = 0.2;
    EXPECT_EQ(EvaluateEventSeries(till, m.Context(), nullptr, r), 0);
    m.chartT = chartT;
    m.barT = EmptyValue;
    EXPECT_EQ(EvaluateEventSeries(after90, m.Context(), nullptr, r), 0);

    // The hit: the request with its three parameters, counted once and summed once in state mode.
    m.barT = 0.2;
    TSingleEventsList found;
    EXPECT_EQ(EvaluateEventSeries(till, m.Context(), &found, r), 1);
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(r.SumAux1, 1);
    EXPECT_EQ(r.SumAux2, 1);
    ASSERT_EQ(found.Count(), 1);
    const TSimpleEvent& item = found.Item(0);
    EXPECT_EQ(item.Kind, EventKind::TransitDataAge);
    EXPECT_EQ(item.TransitDataAge.TST1, 0);
    EXPECT_EQ(item.TransitDataAge.TST2, 90);
    EXPECT_EQ(item.TransitDataAge.TST3, 100);
    // A state has no moment of its own, so Value stays empty. Aux stays empty too, although
    // SumAux2 received 1: summing the second figure and filing it are separate matters.
    EXPECT_EQ(item.Value, EmptyValue);
    EXPECT_EQ(item.Aux, EmptyValue);
    EXPECT_EQ(item.Tag, 1);
    EXPECT_EQ(item.Coefficient, 57);
}

// The part of a position request that differs from step to step: the body, the sign counted from
// 1, and the degree within that sign. For codes 4 to 6 the sign is 1 and the level is the whole
// angle.
struct StepRequest
{
    int body, sign;
    double level;
};

// Checks the fields that all step requests share and returns the rest in the order of submission.
// It uses EXPECT because the ASSERT macros return without a value, which a function with a result
// cannot do.
std::vector<StepRequest> StepRequests(const RecordingEvaluations& recorder, std::uint8_t code)
{
    std::vector<StepRequest> out;
    for (const evaltest::SeenRequest& s : recorder.Seen) {
        const TSimpleEvent& q = s.Request;
        EXPECT_EQ(q.Kind, EventKind::PositionRange);
        // The step definitions are built with mode 0, yet their requests ask in moment mode; this
        // is why the hits at the end of the next test leave the sums at 0.
        EXPECT_EQ(q.Mode, 1);
        EXPECT_EQ(q.PositionRange.C0, 1);
        EXPECT_EQ(q.PositionRange.C3, code);
        // Both ends of the range are equal, so the request asks for one exact position.
        EXPECT_EQ(q.PositionRange.C4, q.PositionRange.C5);
        out.push_back({q.PositionRange.C1, q.PositionRange.C2, q.PositionRange.C4});
    }
    return out;
}

TEST(EvaluateEventSeries, AngleStepsBecomeTransitPositionRequests)
{
    FourMoments m;
    PutBodies(m);
    const auto stepDefinition = [](std::uint8_t code, double initial, double step, int forward, int back) {
        TEventDef d = DefinitionOfKind(EventKind::Step);
        // With every body selected, only the availability of a position and the code decide who
        // gets a request.
        d.Step.ST_1 = ByteSetRange(0, 255); // the bars hold Sun, Moon, Mars, Jupiter and two cusps
        d.Step.ST_2 = code;
        d.Step.ST_3 = initial;
        d.Step.ST_4 = step;
        // The angles run from initial - back * step to initial + forward * step: with 10, 30, 1
        // and 1 they are -20, 10 and 40.
        d.Step.ST_5 = forward;
        d.Step.ST_6 = back;
        return d;
    };
    const auto requestsOf = [&](const TEventDef& d) {
        RecordingEvaluations recorder;
        SeriesResult r;
        EvaluateEventSeries(d, m.Context(), nullptr, r, recorder.Table());
        return StepRequests(recorder, d.Step.ST_2);
    };
    const auto expectRequests = [](const std::vector<StepRequest>& got,
                                   const std::vector<StepRequest>& want) {
        // Stops this lambda on a size mismatch, before want is read past its end; the calling test
        // goes on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].body, want[i].body) << i;
            EXPECT_EQ(got[i].sign, want[i].sign) << i;
            EXPECT_NEAR(got[i].level, want[i].level, 1e-12) << i;
        }
    };

    // One request per available body at the initial angle (Mercury empty, no request).
    expectRequests(requestsOf(stepDefinition(0, 75, 30, 0, 0)),
                   {{0, 3, 15}, {1, 3, 15}, {4, 3, 15}, {5, 3, 15}, {18, 3, 15}, {33, 3, 15}});
    // 10 - 30, 10, 10 + 30: 340 in the twelfth sign, 10 in the first, 40 in the second.
    std::vector<StepRequest> ladder;
    // The comparison goes by index, so the order matters: body by body, and within a body from the
    // lowest angle to the highest. Six bodies with three angles make 18 requests.
    for (int body : {0, 1, 4, 5, 18, 33})
        for (StepRequest s : {StepRequest{body, 12, 10}, StepRequest{body, 1, 10}, StepRequest{body, 2, 10}})
            ladder.push_back(s);
    expectRequests(requestsOf(stepDefinition(0, 10, 30, 1, 1)), ladder);
    // Latitudes, declination: sign 1, the level unreduced; the cusps are refused in these codes.
    for (std::uint8_t code : {4, 5, 6}) {
        std::vector<StepRequest> plain;
        // Only four bodies remain, which gives 12 requests. The lowest angle stays -20 here, where
        // code 0 turned it into 340, that is sign 12 and 10 degrees.
        for (int body : {0, 1, 4, 5})
            for (double level : {-20.0, 10.0, 40.0})
                plain.push_back({body, 1, level});
        expectRequests(requestsOf(stepDefinition(code, 10, 30, 1, 1)), plain);
    }

    // Hits are the position kind's; each counts 1.0 and is filed with its moment.
    RecordingEvaluations recorder;
    // Holds for slots 0, 1 and 4 at three angles each, so 9 of the 18 requests are hits. The
    // strength of 0.5 is there to be ignored: counting it would give 4.5 instead of 9.
    recorder.Answers = [](const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double&) {
        Output.Value = In.BarT;
        Aux1 = 0.5;
        return In.Request.PositionRange.C1 <= SlotMars;
    };
    TSingleEventsList found;
    SeriesResult r;
    EXPECT_EQ(EvaluateEventSeries(stepDefinition(0, 10, 30, 1, 1), m.Context(), &found, r, recorder.Table()),
              9);
    EXPECT_EQ(r.Count, 9);
    EXPECT_EQ(r.SumAux1, 0); // moment mode: no sums
    EXPECT_EQ(found.Count(), 9);
}

// A case of three requests (kind 14, weekday 1, 2, 3); the scripted evaluation holds for all three
// with strength weekday / 4, deviation -weekday and, in moment mode, a moment after the bar's.
void ThreeWeekdays(DriverCall& Call)
{
    for (std::uint8_t day = 1; day <= 3; ++day) {
        // The same request object serves all three submissions, so the weekday has to be written
        // before each Submit; the other fields stay as they came in.
        Call.Request.Calendar.DAY2 = day;
        Call.Submit();
    }
}

bool Weekdays(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    const int day = In.Request.Calendar.DAY2;
    // Quarters are exact in binary, so the tests can compare the sums with plain equality: 0.25 +
    // 0.5 + 0.75 is exactly 1.5.
    Aux1 = day * 0.25L;
    Aux2 = -day;
    // In state mode Value is left alone, and the filed record is expected to show it empty.
    if (In.Request.Mode == 1) Output.Value = In.BarT + day * 0.001;
    Output.Tag = 0; // a kind may not touch the identity byte: the filed record has 1 all the same
    return true;
}

// Replaces the calendar entry in its own copy of the driver cases and fills only that entry of an
// otherwise blank evaluation table, so Run is meant for calendar definitions. The two flags choose
// whether Count adds the strength or 1 per hit, and whether a state hit files its second figure.
struct Filing
{
    DriverTable cases = DriverCases();
    KindEvaluationTable evaluations{};
    Filing(bool countsAux1, bool filesAux2)
    {
        cases[EventKind::Calendar] = {&ThreeWeekdays, countsAux1, filesAux2, false};
        evaluations[EventKind::Calendar] = &Weekdays;
    }
    int Run(const TEventDef& d, const EvaluationContext& c, TSingleEventsList* found, SeriesResult& r) const
    {
        return EvaluateEventSeries(d, c, found, r, evaluations, cases);
    }
};

TEST(EvaluateEventSeries, StateHitsAreFiledOnceAndMomentHitsEveryTime)
{
    FourMoments m;
    for (int mode : {0, 1}) {
        const TEventDef d = DefinitionOfKind(EventKind::Calendar, mode);
        const Filing filing(true, true);
        TSingleEventsList found;
        // In state mode the second bar finds the same three records already in the list and adds
        // none, but its hits are still counted. In moment mode the moments differ and the list
        // grows to six.
        for (double t : {0.1, 0.2}) {
            m.barT = t;
            SeriesResult r;
            EXPECT_EQ(filing.Run(d, m.Context(), &found, r), 3);
            EXPECT_EQ(r.Count, 1.5L) << mode; // 0.25 + 0.5 + 0.75
            EXPECT_EQ(r.SumAux1, mode == 0 ? 1.5L : 0) << mode;
            // The deviations -1, -2 and -3 add up to -6. The result is new for each bar, so these
            // are the figures of one call.
            EXPECT_EQ(r.SumAux2, mode == 0 ? -6 : 0) << mode;
        }
        ASSERT_EQ(found.Count(), mode == 0 ? 3 : 6);
        for (int i = 0; i < found.Count(); ++i) {
            const TSimpleEvent& item = found.Item(i);
            // Recovers the weekday from the place in the list: entry 4 is weekday 2 of the second
            // bar, so in moment mode its Value is 0.2 + 0.002.
            const int day = i % 3 + 1;
            EXPECT_EQ(item.Calendar.DAY2, day);
            EXPECT_EQ(item.Tag, 1);
            EXPECT_EQ(item.Coefficient, 57);
            EXPECT_EQ(item.Lag, 2);
            EXPECT_EQ(item.Mode, mode);
            // The second figure is filed in state mode only, although filesAux2 is on for both
            // modes.
            EXPECT_EQ(item.Aux, mode == 0 ? -day : EmptyValue);
            EXPECT_DOUBLE_EQ(item.Value, mode == 0 ? EmptyValue : (i < 3 ? 0.1 : 0.2) + day * 0.001);
        }
    }
}

TEST(EvaluateEventSeries, CountAddsStrengthsOrOnesWithOrWithoutAList)
{
    FourMoments m;
    // The columns show that the settings act separately: countsAux1 decides between 1.5 and 3 for
    // the count in either mode, while the mode alone decides whether the two sums are kept.
    struct Case
    {
        bool countsAux1, filesAux2;
        int mode;
        long double count, sum1, sum2;
    } cases[] = {
        {true, false, 0, 1.5L, 1.5L, -6},
        {false, false, 0, 3, 1.5L, -6},
        {true, true, 1, 1.5L, 0, 0},
        {false, true, 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const Filing filing(c.countsAux1, c.filesAux2);
        const TEventDef d = DefinitionOfKind(EventKind::Calendar, c.mode);
        TSingleEventsList found;
        SeriesResult withList, without;
        EXPECT_EQ(filing.Run(d, m.Context(), &found, withList), 3);
        // Without a list the hits and figures must be the same; filing is an extra that counting
        // does not depend on.
        EXPECT_EQ(filing.Run(d, m.Context(), nullptr, without), 3);
        for (const SeriesResult& r : {withList, without}) {
            EXPECT_EQ(r.HitCount, 3);
            EXPECT_EQ(r.Count, c.count);
            EXPECT_EQ(r.SumAux1, c.sum1);
            EXPECT_EQ(r.SumAux2, c.sum2);
        }
        // Two different reasons lead to the same empty Aux: the first two cases switch filesAux2
        // off, the last two run in moment mode.
        for (int i = 0; i < found.Count(); ++i)
            EXPECT_EQ(found.Item(i).Aux, EmptyValue) << c.filesAux2 << c.mode; // never Aux2 here
    }
}

TEST(EvaluateEventSeries, AFullListRefusesSilentlyAndCountingGoesOn)
{
    FourMoments m;
    TSingleEventsList found;
    TSimpleEvent filler;
    filler.Kind = EventKind::Calendar;
    // Add accepts equal copies of this record until the list is full. Its mode differs from that
    // of the state hits, so in the first round below no equal record is present and it is the full
    // list that keeps them out.
    filler.Mode = 1;
    for (int i = 0; i < SingleEventsListCapacity; ++i)
        ASSERT_TRUE(found.Add(filler));
    const Filing filing(true, false);
    for (int mode : {0, 1}) {
        SeriesResult r;
        EXPECT_EQ(filing.Run(DefinitionOfKind(EventKind::Calendar, mode), m.Context(), &found, r), 3);
        EXPECT_EQ(r.Count, 1.5L);
        EXPECT_EQ(found.Count(), SingleEventsListCapacity);
    }
}

TEST(EvaluateEventSeries, TheRecordsAreReadInPlaceAndThePriceSourceGoesToItsKinds)
{
    FourMoments m;
    PutBodies(m);
    int priceSeries = 0; // stands for the positioned price source; the driver only hands it on
    // Only the address is passed on and compared. An int lies behind it, so nothing in this test
    // may call through the pointer.
    auto* source = reinterpret_cast<TPrice_Ev_Abstract*>(&priceSeries);
    EvaluationContext context = m.Context();
    context.PriceSource = source;
    struct Case
    {
        TEventDef definition;
        bool takesSource;
    };
    TEventDef step = DefinitionOfKind(EventKind::Step);
    // A single body keeps the step kind to one request, as the size check below demands of every
    // case.
    step.Step.ST_1.set(SlotSun);
    const Case cases[] = {
        {DefinitionOfKind(EventKind::ImportantPoint), false},
        {DefinitionOfKind(EventKind::Stellium), false},
        {DefinitionOfKind(EventKind::TimeWave), false},
        {DefinitionOfKind(EventKind::PriceMove), true},
        {DefinitionOfKind(EventKind::NumericSeries), true},
        {DefinitionOfKind(EventKind::Parallax), true},
        {step, true},
    };
    for (const Case& c : cases) {
        RecordingEvaluations recorder;
        SeriesResult r;
        EvaluateEventSeries(c.definition, context, nullptr, r, recorder.Table());
        ASSERT_EQ(recorder.Seen.size(), 1u) << int(c.definition._T);
        const evaltest::SeenRequest& s = recorder.Seen[0];
        // Kinds that do not use prices receive a null pointer even though the context has a
        // source.
        EXPECT_EQ(s.PriceSource, c.takesSource ? source : nullptr) << int(c.definition._T);
        // Comparing addresses shows that the evaluation sees the caller's own records and not
        // copies; index 1 is the current bar and the current chart.
        EXPECT_EQ(s.CurBar, &m.bars[1]);
        EXPECT_EQ(s.ChartCur, &m.charts[1]);
    }
}

TEST(EvaluateEventSeries, ArgumentsOneByOneGiveTheSameFigures)
{
    FourMoments m;
    // The age is 0.2 - 0.1, about 10 years, so choice 0 with its limit of 90 holds.
    m.barT = 0.2;
    m.chartT = 0.1;
    TEventDef d = DefinitionOfKind(EventKind::TransitDataAge);
    d.TransitDataAge = {0, 90, 100};
    TSingleEventsList found;
    // The starting 7s show that the call overwrites its output arguments and does not add to them.
    long double sum1 = 7, sum2 = 7, spare1 = 7, spare2 = 7, count = 7;
    const int hits = EvaluateEventSeries(d, m.bars[0], m.bars[1], m.bars[2], m.bars[3], m.charts[0],
                                         m.charts[1], m.charts[2], m.charts[3], &found, sum1, sum2, spare1,
                                         spare2, m.barStepDays, m.chartStepDays, m.barT, m.chartT, m.tzOffset,
                                         true, false, count, 40, -74, nullptr);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(sum1, 1);
    EXPECT_EQ(sum2, 1);
    // The two spare outputs receive no figure, but they are still set to 0.
    EXPECT_EQ(spare1, 0);
    EXPECT_EQ(spare2, 0);
    EXPECT_EQ(found.Count(), 1);
}

} // namespace
