// The values of a composite term at the bars: harmonics, pairs, coordinates and validity.
#include "composite_fixture.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/geometry/angles.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/term_values.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

using comptest::E;
using qv::MakeTermDefinition;

// Body slots for MakeTermDefinition and the bar builder. Giving the same slot as both bodies makes
// a one-body term; two different slots make a pair.
constexpr int Sun = 0, Moon = 1, Venus = 3, Mars = 4, Jupiter = 5, Node = 30;
constexpr int Geo = 0, Helio = 2, Phase = 5, HelioLat = 7, Sidereal = 8;

// Builds one bar's record holding just the listed longitudes. Entries are applied in list order,
// so for a repeated slot both writes reach the builder.
qv::TBarPositions Bar(std::initializer_list<std::pair<int, double>> Longitudes, double T = comptest::T0)
{
    evaltest::BarBuilder b(T);
    for (auto [slot, lon] : Longitudes)
        b.Longitude(slot, lon);
    return b.Record();
}

TEST(TermValues, OneBodyAndPairsByTheTable)
{
    struct Case
    {
        const char* What;
        int Body1, Body2, Item, Harmonic;
        bool Midpoint;
        double Lon1, Lon2, Expected;
    };
    // The harmonic is an index: 0 is 1H with a circle of 360, 1 is 2H with a circle of 180, so 200
    // becomes 20. A pair's difference is the second body minus the first. Sun-Venus keeps its
    // sign, so 350 to 10 is 20 and the reverse is -20. A doubled mid-point is the plain sum on the
    // harmonic's circle: 100 + 140 = 240, which is 60 on 2H. In a sidereal pair the ayanamsa
    // cancels out.
    const Case cases[] = {
        {"2H maps 200 to 20", Sun, Sun, Geo, 1, false, 200, 200, 20},
        {"1H keeps the longitude", Mars, Mars, Geo, 0, false, 200, 200, 200},
        {"Sun-Venus difference is signed", Sun, Venus, Geo, 1, false, 350, 10, 20},
        {"Sun-Venus difference the other way", Sun, Venus, Geo, 1, false, 10, 350, -20},
        {"Sun-Venus ignores the harmonic", Sun, Venus, Geo, 3, false, 100, 150, 50},
        {"Sun-Venus mid-point is not doubled", Sun, Venus, Geo, 0, true, 10, 50, 30},
        {"Mars-Jupiter mid-point is doubled", Mars, Jupiter, Geo, 0, true, 10, 50, 60},
        {"Mars-Jupiter doubled mid-point on 2H", Mars, Jupiter, Geo, 1, true, 100, 140, 60},
        {"Mars-Jupiter difference on the circle", Mars, Jupiter, Geo, 0, false, 350, 10, 20},
        {"Sidereal pair equals Geo", Mars, Jupiter, Sidereal, 0, false, 350, 10, 20},
    };
    for (const Case& c : cases) {
        const auto term = MakeTermDefinition(c.Body1, c.Body2, c.Item, c.Harmonic, c.Midpoint, true);
        // A one-body case writes its slot twice, so the second write must repeat Lon1; Lon2 would
        // replace it.
        const auto bar = Bar({{c.Body1, c.Lon1}, {c.Body2, c.Body1 == c.Body2 ? c.Lon1 : c.Lon2}});
        EXPECT_NEAR(qv::TermValueAt(term, bar, bar.T), c.Expected, 1e-9) << c.What;
    }
}

TEST(TermValues, SiderealOneBodySubtractsTheAyanamsa)
{
    const double t = comptest::T0;
    // The same moment t serves the ayanamsa, the bar and the term value, because the ayanamsa
    // depends on time.
    const auto term = MakeTermDefinition(Mars, Mars, Sidereal, 0, false, true);
    const double ayanamsa = qv::AyanamsaAt(t);
    // An empty marker would turn the expected value below into a meaningless number, so the test
    // stops here.
    ASSERT_FALSE(qv::IsEmptyValue(ayanamsa));
    const auto bar = Bar({{Mars, 10}}, t);
    // The difference can fall below zero and has to be brought back onto the circle: an ayanamsa
    // of 24 would give -14, which is 346.
    EXPECT_NEAR(qv::TermValueAt(term, bar, t), qv::ReduceToCircle(10 - ayanamsa, 360), 1e-9);
}

TEST(TermValues, InvalidTerms)
{
    evaltest::BarBuilder b(comptest::T0);
    // Slots 0 to 14 get all four kinds of value, so the refusal of Helio for the Moon comes from
    // the rule and not from a gap in the data.
    for (int s = 0; s < 15; ++s)
        b.Longitude(s, 10.0 * s).HelioLongitude(s, 20.0 * s).HelioLatitude(s, 1).Latitude(s, 1);
    b.Longitude(Node, 100);
    struct Case
    {
        const char* What;
        int Body1, Body2, Item;
        bool Valid;
    };
    // One unsuitable body is enough to make a pair invalid. The Sun is refused for Phase but
    // accepted for Helio, so the rule depends on the item as well as the body.
    const Case cases[] = {
        {"Phase with the Sun", Sun, Mars, Phase, false},
        {"Helio with the Moon", Moon, Mars, Helio, false},
        {"Helio Lat with the North Node", Node, Mars, HelioLat, false},
        {"Geo with the North Node", Node, Mars, Geo, true},
        {"Helio of Mars and the Sun", Sun, Mars, Helio, true},
        {"Phase of Mars", Mars, Mars, Phase, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::TermIsValid(MakeTermDefinition(c.Body1, c.Body2, c.Item, 0, false, true), b.Record()),
                  c.Valid)
            << c.What;
    // A body whose value at the bar is not computed.
    EXPECT_FALSE(qv::TermIsValid(MakeTermDefinition(Mars, 20, Geo, 0, false, true), b.Record()));
}

TEST(TermValues, FractionalAndManualHarmonicsOverTheGrid)
{
    gridtest::Grid g;
    // The Sun moving 50 degrees a bar: 8 bars cover 350 degrees and wrap once.
    comptest::SetPositions(
        g, 8, [](int i, evaltest::BarBuilder& b) { b.Longitude(Sun, qv::AngleMod(360, 200 + 50.0 * i)); });
    const int N = 8;
    {
        // Half a harmonic stretches the circle to 360 / 0.5 = 720, so one trip round it takes two
        // turns of the body.
        const auto term = MakeTermDefinition(Sun, Sun, Geo, 100, false, true); // "1/2H"
        EXPECT_DOUBLE_EQ(term.Circle, 720);
        double lo = 0, hi = 0;
        qv::TermRange(term, *g, lo, hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 720);
        qv::TDArray a(1, N);
        qv::FillTermSeries(term, *g, a);
        // Bar 4 has longitude 40 but must read 400, so the series has to carry the turn made since
        // bar 3 at 350. Bar 8 reaches 600, still inside 720.
        for (int i = 1; i <= N; ++i)
            EXPECT_NEAR(a.GetValue(i), 250.0 + 50 * (i - 1), 1e-6) << i; // continuous past 360
    }
    {
        const testsupport::SettingGuard<double> keep(qv::ManualHarmonic);
        // Set before the term is made, because the term comes back with its circle already worked
        // out: 360 / 2.5 = 144. The guard restores the old value when the block ends.
        qv::ManualHarmonic = 2.5;
        const auto term = MakeTermDefinition(Sun, Sun, Geo, qv::ManualHarmonicItem, false, true);
        EXPECT_DOUBLE_EQ(term.Circle, 144);
        qv::TDArray a(1, N);
        qv::FillTermSeries(term, *g, a);
        for (int i = 1; i <= N; ++i) {
            EXPECT_GE(a.GetValue(i), 0);
            EXPECT_LT(a.GetValue(i), 144);
            // Here each bar's longitude is reduced on its own and turns are not carried: bar 1
            // gives 250 - 144 = 106, and bar 4 gives 40, where a running 400 would give 112.
            EXPECT_NEAR(a.GetValue(i), qv::ReduceToCircle(qv::AngleMod(360, 200 + 50.0 * i), 144), 1e-6) << i;
        }
    }
}

TEST(TermValues, BoundedDifferenceAndLinearRanges)
{
    gridtest::Grid g;
    comptest::SetPositions(g, 3, [](int i, evaltest::BarBuilder& b) {
        // Bars are counted from 1, so element 0 is a filler that keeps venus[i] in step with the
        // bar number.
        const double venus[] = {0, 19.6, -20.4, 5};
        b.Longitude(Sun, 100).Longitude(Venus, 100 + venus[i]);
        b.Latitude(Mars, i == 2 ? -3.5 : 2.4).Longitude(Mars, 10);
    });
    double lo = 0, hi = 0;
    qv::TermRange(MakeTermDefinition(Sun, Venus, Geo, 4, false, true), *g, lo, hi);
    // The range is symmetric about zero and follows the largest size of either sign, here 20.4 on
    // bar 2. The harmonic index 4 does not scale it.
    EXPECT_NEAR(lo, -21, 1e-9);
    EXPECT_NEAR(hi, 21, 1e-9);
    // The mid-point of the same pair is on the circle.
    qv::TermRange(MakeTermDefinition(Sun, Venus, Geo, 0, true, true), *g, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 360);
    // Geo Lat of Mars: Round(-3.5) = -4 (halves to even), Round(2.4) = 2.
    qv::TermRange(MakeTermDefinition(Mars, Mars, 4, 0, false, true), *g, lo, hi);
    // One unit is added beyond each rounded end: -4 - 1 = -5 and 2 + 1 = 3.
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 3);
}

TEST(TermValues, PeriodsAndTrainingCycles)
{
    const auto sun = MakeTermDefinition(Sun, Sun, Geo, 1, false, true); // 2H
    const double days = qv::TermPeriodInDays(sun);
    EXPECT_NEAR(days, 365.2422 / 2, 0.5);
    // The LBC lies ten years after the first moment. With a period of half a year that makes 20
    // cycles.
    const double lbc = comptest::T0 + 10 * 365.2422 * qv::OneDayJC;
    EXPECT_NEAR(qv::CountTrainingCycles(sun, lbc, comptest::T0), 20, 0.05);
    // No period: 1e10 both ways.
    const auto none = MakeTermDefinition(Moon, Moon, Helio, 0, false, true);
    EXPECT_EQ(qv::TermPeriodInDays(none), E);
    // The no-period value is passed on as it is; dividing the ten years by it would give a count
    // near zero.
    EXPECT_EQ(qv::CountTrainingCycles(none, lbc, comptest::T0), E);
}

} // namespace
