// The price kinds (34, 35, 37) against a scripted price source, the date kind (39) and the fundamental
// kind (48) on series written into the test's program folder.
#include "core/base/empty_value.hpp"
#include "core/stockindex/stock_index.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/price_date_fundamental.hpp"
#include "eventcalc/support/scripted_price_source.hpp"
#include "events/evaluation/fundamental_series.hpp"
#include "kind_cases.hpp"
#include "support/fundamental_files.hpp"
#include "support/program_folders.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using evaltest::ScriptedPriceSource;
constexpr double E = EmptyValue;

struct Result
{
    bool Holds = false;
    long double Aux1 = 0;
    double Value = E;
};

// The request evaluated at BarT with the source (or none).
Result Evaluate(const TSimpleEvent& Request, double BarT, const TPrice_Ev_Abstract* Source,
                double TzOffset = 0, double StepDays = 1)
{
    evaltest::FourMoments m;
    m.barT = BarT;
    m.tzOffset = TzOffset;
    m.barStepDays = StepDays;
    EvaluationContext c = m.Context();
    c.PriceSource = const_cast<TPrice_Ev_Abstract*>(Source);
    Result r;
    TSimpleEvent out;
    long double aux2 = 0, aux3 = 0, aux4 = 0;
    r.Holds = EvaluateRequest(EvaluationInputs(c, Request), out, r.Aux1, aux2, aux3, aux4);
    r.Value = out.Value;
    EXPECT_EQ(aux2, 0);
    return r;
}

TSimpleEvent RequestOf(std::uint8_t Kind, std::uint8_t Mode = 0)
{
    TSimpleEvent r;
    r.Kind = Kind;
    r.Mode = Mode;
    return r;
}

TChangeCondition Condition(std::uint8_t Mode, double Threshold = 0, int Grade = 0)
{
    TChangeCondition c;
    c.Mode = Mode;
    c.Value = Threshold;
    c.Grade = Grade;
    return c;
}

// ---------------------------------------------------------------------------------------------------
// Kind 37

TSimpleEvent BarCount(int Count, int N, std::initializer_list<int> Remainders)
{
    TSimpleEvent r = RequestOf(EventKind::PriceBarPattern);
    r.PriceBarPattern.PR_M0 = Count;
    r.PriceBarPattern.PR_M1 = N;
    r.PriceBarPattern.PR_M2 = MakeByteSet(Remainders);
    return r;
}

// Aux1 at bar n, NaN for no result.
double CountAt(const TSimpleEvent& Request, int Bar, ScriptedPriceSource Source = ScriptedPriceSource())
{
    Source.BarNumber = Bar;
    const Result r = Evaluate(Request, 0.5, &Source);
    if (r.Holds) {
        EXPECT_EQ(r.Value, 0.5);
    }
    return r.Holds ? static_cast<double>(r.Aux1) : NAN;
}

TEST(PriceBarPatternEvent, PartialValuesFallOffWithTheDistanceFromARemainder)
{
    const TSimpleEvent seven = BarCount(0, 7, {0});
    const std::vector<std::pair<int, double>> cases = {{14, 1},   {13, 0.6}, {15, 0.6}, {12, 0.4}, {16, 0.4},
                                                       {11, 0.2}, {17, 0.2}, {21, 1},   {0, 1}};
    for (const auto& [bar, value] : cases)
        EXPECT_NEAR(CountAt(seven, bar), value, 1e-18) << bar;
    // N = 5: no bar is more than two bars from a multiple of 5.
    for (int bar = 0; bar < 20; ++bar)
        EXPECT_GE(CountAt(BarCount(0, 5, {0}), bar), 0.4) << bar;
    // N = 2 has no partial values: odd bars give nothing; N = 3 none two bars away.
    EXPECT_EQ(CountAt(BarCount(0, 2, {0}), 8), 1);
    EXPECT_TRUE(std::isnan(CountAt(BarCount(0, 2, {0}), 9)));
    EXPECT_NEAR(CountAt(BarCount(0, 3, {0}), 4), 0.6, 1e-18);
    EXPECT_NEAR(CountAt(BarCount(0, 4, {0}), 6), 0.4, 1e-18);
}

TEST(PriceBarPatternEvent, NeighboursBelowTheFirstBarCountForNothing)
{
    // Remainder 6 of 7: bar 7 is one after 6 and gives 0.6; bar 0 would be one after "bar -1", whose
    // remainder is -1, not 6, so it gives nothing.
    const TSimpleEvent six = BarCount(0, 7, {6});
    EXPECT_NEAR(CountAt(six, 7), 0.6, 1e-18);
    EXPECT_NEAR(CountAt(six, 3), 0.2, 1e-18);
    EXPECT_TRUE(std::isnan(CountAt(six, 0)));
    EXPECT_TRUE(std::isnan(CountAt(six, 1)));
}

TEST(PriceBarPatternEvent, CountWithinTheDayAndWhatHasNoValue)
{
    ScriptedPriceSource fourADay;
    fourADay.BarsPerDay = 4;
    const TSimpleEvent inDay = BarCount(1, 2, {0}); // the first and third bar of each day
    EXPECT_EQ(CountAt(inDay, 5, fourADay), 1);
    EXPECT_EQ(CountAt(inDay, 7, fourADay), 1);
    EXPECT_TRUE(std::isnan(CountAt(inDay, 6, fourADay))) << "no partial value within the day";
    EXPECT_TRUE(std::isnan(CountAt(inDay, 5))) << "a bar without a day number";
    EXPECT_TRUE(std::isnan(CountAt(BarCount(3, 2, {0}), 4, fourADay))) << "another count";
    // A period of 0 (or below) has no remainders; without a bar or a source there is no count.
    EXPECT_TRUE(std::isnan(CountAt(BarCount(0, 0, {0}), 14)));
    EXPECT_TRUE(std::isnan(CountAt(BarCount(0, -7, {0}), 14)));
    EXPECT_TRUE(std::isnan(CountAt(BarCount(0, 7, {0}), -1)));
    EXPECT_FALSE(Evaluate(BarCount(0, 7, {0}), 0.5, nullptr).Holds);
}

// ---------------------------------------------------------------------------------------------------
// Kind 39

TEST(ImportantPointEvent, BeforeHoldsAtTheMomentItselfAfterOnlyLater)
{
    const double T = 0.75;
    struct Case
    {
        int Mode;
        double BarT;
        bool Holds;
    };
    const Case cases[] = {{0, T, true},        {0, T - 1e-9, true},  {0, T + 1e-9, false}, {1, T, false},
                          {1, T + 1e-9, true}, {1, T - 1e-9, false}, {2, T, false},        {2, T + 1, false},
                          {0, E, false},       {1, E, false}};
    for (const Case& c : cases) {
        TSimpleEvent r = RequestOf(EventKind::ImportantPoint);
        r.ImportantPoint = {c.Mode, T};
        const Result got = Evaluate(r, c.BarT, nullptr);
        EXPECT_EQ(got.Holds, c.Holds) << c.Mode << " " << c.BarT;
        if (got.Holds) {
            EXPECT_EQ(got.Aux1, 1);
        }
        EXPECT_EQ(got.Value, E);
    }
}

// ---------------------------------------------------------------------------------------------------
// Kind 35

TSimpleEvent BarShape(int Weekday, int Hour)
{
    TSimpleEvent r = RequestOf(EventKind::PriceBarShape);
    TPriceBarShapeParams& p = r.PriceBarShape;
    p.PRICE1 = 2;
    p.PRICE3 = Condition(0, 1);
    p.PRICE5 = Condition(ChangeNotUsed);
    p.PRICE7 = Condition(1, 10);
    p.PRICE8 = Weekday;
    p.PRICE9 = Hour;
    p.PRICE10 = 0;
    return r;
}

ScriptedPriceSource ShapeSource()
{
    ScriptedPriceSource s(40);
    s.RangeAnswer = {true, 1};
    s.BodyAnswer = {true, 7}; // asked for nothing: its condition is not used
    s.OpenAnswer = {true, 0.5};
    return s;
}

TEST(PriceBarShapeEvent, HourFilterTakesTheHourBeforeItsNumberInLocalTime)
{
    // 2024-01-01 is a Monday; its hours below 0 are the Sunday's last.
    const ScriptedPriceSource source = ShapeSource();
    struct Case
    {
        int Weekday, Hour;
        double Hours, TzOffset;
        bool Holds;
    };
    const Case cases[] = {
        {-1, 1, 0, 0, true},     {-1, 1, 59.0 / 60, 0, true}, {-1, 1, 1, 0, false},
        {-1, 2, 1, 0, true},     {-1, 24, 23.5, 0, true},     {-1, 24, -0.5, 0, true}, // Sunday 23:30
        {-1, 1, -0.5, 1, true},  {-1, 1, 0.5, -1, false},     {1, -1, 12, 0, true},
        {2, -1, 12, 0, false},   {7, -1, -0.5, 0, true},      {7, -1, -0.5, 1, false},
        {1, 13, 12.25, 0, true}, {1, 13, 11.99, 0, false},
    };
    for (const Case& c : cases) {
        const double t = JulianCenturies1900(2024, 1, 1, c.Hours);
        const Result got = Evaluate(BarShape(c.Weekday, c.Hour), t, &source, c.TzOffset);
        EXPECT_EQ(got.Holds, c.Holds) << c.Weekday << " " << c.Hour << " " << c.Hours << " " << c.TzOffset;
    }
}

TEST(PriceBarShapeEvent, MeanOfTheTestsInUseAtTheLaggedBar)
{
    const double t = JulianCenturies1900(2024, 1, 1, 10);
    ScriptedPriceSource source = ShapeSource();
    Result got = Evaluate(BarShape(-1, -1), t, &source);
    ASSERT_TRUE(got.Holds);
    EXPECT_NEAR(double(got.Aux1), 0.5, 1e-18) << "(1 + 0 + 0.5) / 3";
    EXPECT_EQ(got.Value, t);
    ASSERT_EQ(source.Questions.size(), 2u);
    EXPECT_EQ(source.Questions[0].Test, "range");
    EXPECT_EQ(source.Questions[0].Bar, 38);
    EXPECT_EQ(source.Questions[1].Test, "open");
    EXPECT_EQ(source.Questions[1].Mode, 1);

    // A test in use that fails stops the event.
    source.OpenAnswer.Holds = false;
    EXPECT_FALSE(Evaluate(BarShape(-1, -1), t, &source).Holds);
    // So do a moment in no bar and a missing source.
    source = ShapeSource();
    source.BarNumber = -1;
    EXPECT_FALSE(Evaluate(BarShape(-1, -1), t, &source).Holds);
    EXPECT_FALSE(Evaluate(BarShape(-1, -1), t, nullptr).Holds);
}

// ---------------------------------------------------------------------------------------------------
// Kind 34

TEST(PriceMoveEvent, SignChangeOnlyForAPlainThresholdOnASignedKind)
{
    SetSignedValueKindsSource([] { return std::vector<int>{4, 20}; });
    struct Case
    {
        std::uint8_t Mode;
        int Grade, Span, Kind;
        const char* Test;
    };
    // Mode 2 with grade 0: a bin condition without a wanted bin.
    const Case cases[] = {
        {0, 0, 0, 20, "sign"},  {1, 0, 0, 4, "sign"},   {2, 0, 0, 20, "sign"}, {4, 0, 0, 20, "value"},
        {0, 1, 0, 20, "value"}, {0, 0, 1, 20, "value"}, {0, 0, 0, 3, "value"}, {1, -2, 2, 5, "value"},
    };
    for (const Case& c : cases) {
        TSimpleEvent r = RequestOf(EventKind::PriceMove);
        r.PriceMove = {3, static_cast<std::uint8_t>(c.Span), c.Kind, Condition(c.Mode, 2, c.Grade)};
        ScriptedPriceSource source(50);
        source.ValueAnswer = {true, 0.25};
        source.SignAnswer = {true, 99};
        const Result got = Evaluate(r, 0.5, &source);
        ASSERT_EQ(source.Questions.size(), 1u);
        const ScriptedPriceSource::Asked& q = source.Questions[0];
        EXPECT_EQ(q.Test, c.Test) << int(c.Mode) << " " << c.Grade << " " << c.Span << " " << c.Kind;
        EXPECT_EQ(q.Bar, 47);
        EXPECT_EQ(q.Kind, c.Kind);
        EXPECT_TRUE(got.Holds);
        EXPECT_EQ(got.Aux1, q.Test == "sign" ? 1.0L : 0.25L);
        EXPECT_EQ(got.Value, 0.5);
        if (q.Test == "value") {
            EXPECT_EQ(q.Span, c.Span);
        }
    }
    SetSignedValueKindsSource(nullptr);

    // The source's answer decides; a moment in no bar asks nothing.
    TSimpleEvent r = RequestOf(EventKind::PriceMove);
    r.PriceMove = {0, 0, 20, Condition(0, 2)};
    ScriptedPriceSource failing(50);
    EXPECT_FALSE(Evaluate(r, 0.5, &failing).Holds);
    ScriptedPriceSource noBar(-1);
    noBar.ValueAnswer.Holds = true;
    EXPECT_FALSE(Evaluate(r, 0.5, &noBar).Holds);
    EXPECT_TRUE(noBar.Questions.empty());
}

// ---------------------------------------------------------------------------------------------------
// Kind 48

class FundamentalEvent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreeFundamentals();
        // Continuous: "cpi" rising from 0 at T = 0 to 100 at T = 1; constant series of other values.
        WriteContinuous("cpi.fnd", {{0, 0}, {1, 100}});
        for (const auto& [name, value] :
             {std::pair{"neg.fnd", -5.0}, {"one.fnd", 1.0}, {"ten.fnd", 10.0}, {"tf.fnd", 25.0}})
            WriteContinuous(name, {{0, value}, {1, value}});
        // Discrete: three points at noon, rising then falling.
        testsupport::WriteBytes(home_.Folder() / "Fundamentals" / "ev.fnd_d",
                                "03/15/2010 2.5\n03/16/2010 4\n03/17/2010 3\n");
    }
    void TearDown() override { FreeFundamentals(); }

    void WriteContinuous(const std::string& Name, const std::vector<std::pair<double, double>>& Points)
    {
        testsupport::WriteBytes(home_.Folder() / "Fundamentals" / Name, testsupport::FndBytes(Points));
    }

    static TSimpleEvent State(const char* Name, int Value, int Interval = 0, double Low = 0, double High = 0)
    {
        TSimpleEvent r = RequestOf(EventKind::Fundamental, 0);
        r.Fundamental.F_1.Assign(Name);
        r.Fundamental.F_6 = Value;
        r.Fundamental.F_5 = Interval;
        r.Fundamental.F_3 = Low;
        r.Fundamental.F_4 = High;
        return r;
    }
    static TSimpleEvent Moment(int Which)
    {
        TSimpleEvent r = RequestOf(EventKind::Fundamental, 1);
        r.Fundamental.F_1.Assign("EV");
        r.Fundamental.F_7 = Which;
        return r;
    }

    testsupport::OwnProgramFolder home_;
};

TEST_F(FundamentalEvent, StateModeValuesIntervalsAndLogarithm)
{
    EXPECT_FALSE(Evaluate(State("cpi", 0), 0.5, nullptr).Holds) << "no list loaded";
    LoadFundamentals();
    struct Case
    {
        TSimpleEvent Request;
        double T;
        double Aux1; // NaN: no result
    };
    const double none = NAN;
    const Case cases[] = {
        {State("CPI", 0), 0.25, 25},
        {State("cpi", 0), 0.25, 25}, // any letter case
        {State("Cpi", 2), 0.25, 100},
        {State("tf", 0, 1, 10, 20), 0.5, none}, // 25 outside [10, 20]
        {State("ten", 0, 1, 10, 20), 0.5, 10},  // at the bound the product is 0
        {State("ten", 0, 1, 20, 5), 0.5, 10},   // bounds in either order
        {State("ten", 0, 2, 5, 20), 0.5, none}, // inside, asked outside
        {State("tf", 0, 2, 10, 20), 0.5, 25},
        {State("ten", 0, 2, 10, 20), 0.5, 10},
        {State("cpi", 0), 0, none}, // the value 0 is no result
        {State("cpi", 0), 2, none}, // beyond the series: empty
        {State("neg", 1), 0.5, -5}, // no logarithm of a negative value
        {State("one", 1), 0.5, none},
        {State("cpi", 1), std::exp(1.0) / 100, 1}, // ln(100 T) = 1
        {State("cpi", 3), 0.25, none},             // no such value
        {State("gdp", 0), 0.25, none},             // no series of that name
    };
    for (const Case& c : cases) {
        const Result got = Evaluate(c.Request, c.T, nullptr);
        const std::string what = std::string(c.Request.Fundamental.F_1.View()) + " " +
                                 std::to_string(c.Request.Fundamental.F_6) + " " + std::to_string(c.T);
        if (std::isnan(c.Aux1)) {
            EXPECT_FALSE(got.Holds) << what;
        } else {
            ASSERT_TRUE(got.Holds) << what;
            EXPECT_NEAR(double(got.Aux1), c.Aux1, 1e-12) << what;
            EXPECT_EQ(got.Value, E) << what;
        }
    }
    // The lag moves the moment back: 0.1 T before 0.35 is 0.25.
    TSimpleEvent lagged = State("cpi", 0);
    lagged.Fundamental.F_2 = 3652.5; // 0.1 T
    EXPECT_NEAR(double(Evaluate(lagged, 0.35, nullptr).Aux1), 25, 1e-9);
}

TEST_F(FundamentalEvent, MomentModeSpansAreHalfOpen)
{
    LoadFundamentals();
    const double first = JulianCenturies1900(2010, 3, 15, 12), second = JulianCenturies1900(2010, 3, 16, 12);
    const double step = 1.0 * OneDayT;
    // The bar whose span ends exactly at the first point.
    double before = first - step;
    while (before + step < first)
        before = std::nextafter(before, 1.0);
    while (before + step > first)
        before = std::nextafter(before, -1.0);
    ASSERT_EQ(before + step, first);

    Result got = Evaluate(Moment(0), first, nullptr);
    ASSERT_TRUE(got.Holds);
    EXPECT_EQ(got.Aux1, 2.5);
    EXPECT_EQ(got.Value, first);
    got = Evaluate(Moment(0), first - 0.5 * step, nullptr);
    EXPECT_TRUE(got.Holds);
    EXPECT_EQ(got.Value, first);
    got = Evaluate(Moment(0), before, nullptr);
    EXPECT_FALSE(got.Holds) << "the point at T + step falls in the next bar";
    EXPECT_EQ(got.Value, E);

    // A rise at the second point, a fall at the third; the first has nothing before it.
    got = Evaluate(Moment(1), second, nullptr);
    ASSERT_TRUE(got.Holds);
    EXPECT_EQ(got.Aux1, 1.5);
    EXPECT_EQ(got.Value, second);
    EXPECT_FALSE(Evaluate(Moment(2), second, nullptr).Holds);
    got = Evaluate(Moment(2), second + 0.5 * step, nullptr);
    ASSERT_TRUE(got.Holds);
    EXPECT_EQ(got.Aux1, 1);
    EXPECT_FALSE(Evaluate(Moment(1), first, nullptr).Holds);
    EXPECT_FALSE(Evaluate(Moment(5), first, nullptr).Holds);
    // A shorter bar: the point half a day later is outside it.
    EXPECT_FALSE(Evaluate(Moment(0), first - 0.5 * step, nullptr, 0, 0.25).Holds);
}

TEST_F(FundamentalEvent, TheDriverLoadsTheSeriesOnceWhenThereAreNone)
{
    TEventDef d = kindtest::DefinitionOf(EventKind::Fundamental, 0);
    d.Fundamental.F_1.Assign("cpi");
    evaltest::FourMoments m;
    m.barT = 0.25;
    SeriesResult r;
    ASSERT_EQ(FundamentalSeries(), nullptr);
    EXPECT_EQ(EvaluateEventSeries(d, m.Context(), nullptr, r), 1);
    const TFundamentalSeries* loaded = FundamentalSeries();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NEAR(double(r.Count), 25, 1e-9) << "a hit counts its value";
    r = {};
    EvaluateEventSeries(d, m.Context(), nullptr, r);
    EXPECT_EQ(FundamentalSeries(), loaded);
}

} // namespace
