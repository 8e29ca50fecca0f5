/*
 * Checks how an event request is handed to the evaluation of its kind and what comes back in the
 * output record and the aux numbers. Some tests go through EvaluateEvent with the moments of a
 * fixture; others call EvaluateRequest with a table, indexed by kind, that holds a function of
 * their own. The output starts as the request with its Value emptied and the aux numbers at zero.
 * A kind without an evaluation, or one whose result is not finite, answers false and leaves
 * exactly that starting state. Tests fill outputs with stale values where they must prove that the
 * call itself wrote them.
 */
#include "core/base/empty_value.hpp"
#include "eventcalc/evaluator/evaluate_event.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "eventcalc/support/recording_evaluations.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace qv;
using evaltest::FourMoments;
using evaltest::RecordingEvaluations;

// Every field of two requests, the lags too unless told otherwise.
bool Same(const TSimpleEvent& a, const TSimpleEvent& b, bool lags = true)
{
    // The comparison of Value is exact, so a NaN left in it makes two records unequal even when
    // they hold the same bytes.
    return (!lags || a.Lag == b.Lag) && a.Mode == b.Mode && a.Value == b.Value && a.Tag == b.Tag &&
           a.Aux == b.Aux && a.Coefficient == b.Coefficient && a.Kind == b.Kind && a.Params == b.Params;
}

// Each field gets a value other than zero, so a field lost on the way from request to output shows
// up as a difference.
TSimpleEvent RequestOfKind(int kind)
{
    TSimpleEvent r;
    r.Kind = static_cast<std::uint8_t>(kind);
    r.Lag = 3;
    r.Mode = 1;
    r.Value = 5;
    r.Tag = 1;
    r.Aux = 7;
    r.Coefficient = 80;
    r.Params.fill(0x5A);
    return r;
}

// Unpacks the fixture into the long argument list, bars and charts in the order 0 to 3. The aux
// parameter is a reference to an array of exactly four, so a shorter array does not compile.
bool CallEvaluateEvent(const FourMoments& m, const TSimpleEvent& request, TSimpleEvent& output,
                       long double (&aux)[4])
{
    return EvaluateEvent(request, m.bars[0], m.bars[1], m.bars[2], m.bars[3], m.charts[0], m.charts[1],
                         m.charts[2], m.charts[3], output, aux[0], aux[1], aux[2], aux[3], m.barStepDays,
                         m.chartStepDays, m.barT, m.chartT, m.tzOffset, m.refineMoment, m.natalMotion,
                         m.latitude, m.longitude, nullptr);
}

TEST(EvaluateEvent, KindsWithoutEvaluationAnswerFalseWithTheRequestValueEmptiedAndAuxZero)
{
    FourMoments m;
    for (int kind : {22, 28, 29, 36, 38, 49, 52, 200, 255}) {
        const TSimpleEvent request = RequestOfKind(kind);
        TSimpleEvent output;
        // The nines can only turn into zeros if the call writes all four numbers, even when it
        // answers false.
        long double aux[4] = {9, 9, 9, 9};
        EXPECT_FALSE(CallEvaluateEvent(m, request, output, aux)) << kind;
        TSimpleEvent expected = request;
        expected.Value = EmptyValue;
        EXPECT_TRUE(Same(output, expected)) << kind;
        for (long double a : aux)
            EXPECT_EQ(a, 0) << kind;

        // Only the lag differs: the same outputs.
        TSimpleEvent lagged = request, laggedOutput;
        // The lag is copied through to the output, so it is left out of the comparison: -40 here
        // against 3 in the first request.
        lagged.Lag = -40;
        long double laggedAux[4] = {1, 2, 3, 4};
        EXPECT_FALSE(CallEvaluateEvent(m, lagged, laggedOutput, laggedAux)) << kind;
        EXPECT_TRUE(Same(output, laggedOutput, false)) << kind;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(aux[i], laggedAux[i]) << kind;
    }
}

TEST(EvaluateEvent, AuxThreeAndFourStayZeroForEveryKind)
{
    FourMoments m;
    // The kind is one byte, so this covers each value it can hold, with and without an evaluation.
    // The answer differs by kind and is not looked at.
    for (int kind = 0; kind <= 255; ++kind) {
        TSimpleEvent output;
        long double aux[4] = {9, 9, 9, 9};
        CallEvaluateEvent(m, RequestOfKind(kind), output, aux);
        EXPECT_EQ(aux[2], 0) << kind;
        EXPECT_EQ(aux[3], 0) << kind;
    }
}

// A kind that writes its findings: Value from the moment, a parameter byte, both numbers.
bool FindingKind(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    // Value is written before the request's parameter byte is read. When the output is the
    // caller's request variable, this order would expose an evaluation that read a
    // half-overwritten request.
    Output.Value = In.BarT + 1;
    Output.Params[0] = static_cast<std::uint8_t>(In.Request.Params[0] + 1);
    Aux1 = 0.75;
    Aux2 = -2.5;
    return true;
}

TEST(EvaluateEvent, TheOutputMayBeTheCallersRequestVariable)
{
    FourMoments m;
    m.barT = 1.5;
    // The empty braces leave the other entries null; only kind 14 has an evaluation.
    KindEvaluationTable table{};
    table[14] = &FindingKind;
    TSimpleEvent request = RequestOfKind(14);
    request.Params[0] = 10;
    // A copy is kept because the second call overwrites the request. The first call, with a
    // separate output, supplies the result the second must match.
    const TSimpleEvent original = request;

    TSimpleEvent separate;
    long double aux[4];
    const EvaluationContext context = m.Context();
    ASSERT_TRUE(EvaluateRequest(EvaluationInputs(context, original), separate, aux[0], aux[1], aux[2], aux[3],
                                table));
    ASSERT_TRUE(
        EvaluateRequest(EvaluationInputs(context, request), request, aux[0], aux[1], aux[2], aux[3], table));
    EXPECT_TRUE(Same(request, separate));
    // BarT is 1.5 and the kind adds 1, giving 2.5; the parameter byte goes from 10 to 11 once, not
    // twice. These fractions are exact in binary, so plain equality holds.
    EXPECT_EQ(request.Value, 2.5);
    EXPECT_EQ(request.Params[0], 11);
    EXPECT_EQ(aux[0], 0.75L);
    EXPECT_EQ(aux[1], -2.5L);
}

TEST(EvaluateEvent, AKindStartsFromTheRequestWithValueEmptyAndReadsTheRecordsInPlace)
{
    FourMoments m;
    RecordingEvaluations recorder;
    bool sawFreshOutput = false;
    // Runs in place of the kind and looks at Output and the aux numbers before anything is written
    // to them. The finding is kept in a flag, since the output is not seen in this state
    // afterwards.
    recorder.Answers = [&](const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2) {
        TSimpleEvent expected = In.Request;
        expected.Value = EmptyValue;
        sawFreshOutput = Same(Output, expected) && Aux1 == 0 && Aux2 == 0;
        return false;
    };
    TSimpleEvent output;
    // The stale 3 and the fours must be gone by the time the kind is called.
    output.Value = 3;
    long double aux[4] = {4, 4, 4, 4};
    const EvaluationContext context = m.Context();
    const TSimpleEvent request = RequestOfKind(7);
    EvaluateRequest(EvaluationInputs(context, request), output, aux[0], aux[1], aux[2], aux[3],
                    recorder.Table());
    ASSERT_EQ(recorder.Seen.size(), 1u);
    EXPECT_TRUE(sawFreshOutput);
    // Addresses are compared, not contents: the kind must see the fixture's own records and not
    // copies of them.
    EXPECT_EQ(recorder.Seen[0].CurBar, &m.bars[1]);
    EXPECT_EQ(recorder.Seen[0].ChartCur, &m.charts[1]);
}

// A kind whose arithmetic failed: its result is taken as not holding.
struct Fault
{
    long double aux1, aux2;
    double value;
};
// The table takes a plain function, which cannot capture anything, so the test passes the values
// through this variable and sets it before each call.
Fault gFault;
bool FaultyKind(const EvaluationInputs&, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    Output.Value = gFault.value;
    // Marks that the kind has written to its output. A refused result must undo this too, bringing
    // back the request's 0x5A; an accepted one keeps the 99.
    Output.Params[1] = 99;
    Aux1 = gFault.aux1;
    Aux2 = gFault.aux2;
    return true;
}

TEST(EvaluateEvent, AResultThatIsNotANumberDoesNotHold)
{
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
    // Each row spoils one of aux1, aux2 and value, in that order, and keeps the other two finite,
    // so each check is proved on its own.
    const Fault faults[] = {
        {nan, 0, 1},
        {1, nan, 1},
        {inf, 0, 1},
        {1, -inf, 1},
        {1, 1, std::numeric_limits<double>::quiet_NaN()},
        {1, 1, std::numeric_limits<double>::infinity()},
    };
    FourMoments m;
    KindEvaluationTable table{};
    table[30] = &FaultyKind;
    const TSimpleEvent request = RequestOfKind(30);
    const EvaluationContext context = m.Context();
    for (const Fault& f : faults) {
        gFault = f;
        TSimpleEvent output;
        long double aux[4];
        EXPECT_FALSE(EvaluateRequest(EvaluationInputs(context, request), output, aux[0], aux[1], aux[2],
                                     aux[3], table));
        TSimpleEvent expected = request;
        expected.Value = EmptyValue;
        EXPECT_TRUE(Same(output, expected));
        EXPECT_EQ(aux[0], 0);
        EXPECT_EQ(aux[1], 0);
    }
    // Finite results, the empty value among them, pass as the kind gave them.
    gFault = {0.5, EmptyValue, EmptyValue};
    // The empty value is an ordinary finite number here, so a kind may give it and still hold.
    TSimpleEvent output;
    long double aux[4];
    EXPECT_TRUE(
        EvaluateRequest(EvaluationInputs(context, request), output, aux[0], aux[1], aux[2], aux[3], table));
    EXPECT_EQ(output.Params[1], 99);
}

} // namespace
