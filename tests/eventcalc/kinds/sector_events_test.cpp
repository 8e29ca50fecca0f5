/*
 * Checks three event kinds: the ruler of the sector a body or pair stands in, the parallax of a
 * body in longitude, and two bodies each standing in a given sign or decanate. Most tests fill a
 * FourMoments fixture, where index 0 is moment A, 1 is B and 2 is C, and pass it to Evaluate,
 * which answers for one request. The driver tests start from a definition with sets of bodies or
 * numbers and look at the requests it expands into. Two further tests run a whole series of
 * computed bars and compare the results with the Swiss Ephemeris. Times are in the unit T, so
 * steps given in days are multiplied by OneDayT.
 */
#include "astro/dignity/dignity_sectors.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/sector_events.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/support/bar_fixture.hpp"
#include "kind_cases.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
using evaltest::FourMoments;
using kindtest::DefinitionOf;
using kindtest::Evaluate;

// Tolerance in T for crossing times found from daily bars. The tests on hand-made positions use
// 1e-12 instead, as their crossings are exact fractions of a step.
constexpr double kMinuteT = kindtest::Minute;
const evaltest::BarOptions kPositionsOnly{false, false, false};

// ---------------------------------------------------------------------------------------------------
// Kind 42

struct SectorFixture : FourMoments
{
    // Source 1 reads the bars and source 0 the charts. Mode 0 asks for a state at B, mode 1 for an
    // ingress between A and B. Passing the same slot as both bodies asks for that body's own
    // position rather than a difference.
    SectorFixture(int body1, int body2, int table, int planet, int mode = 0, int source = 1, int code = 0,
                  int harmonic = 1)
    {
        request.Kind = EventKind::SignRulership;
        request.Mode = static_cast<std::uint8_t>(mode);
        TSignRulershipItem& p = request.SignRulership;
        p.U_R_1 = static_cast<std::uint8_t>(source);
        p.U_R_2 = static_cast<std::uint8_t>(body1);
        p.U_R_3 = static_cast<std::uint8_t>(body2);
        p.U_R_4 = static_cast<std::uint8_t>(table);
        p.U_R_5 = static_cast<std::uint8_t>(planet);
        p.U_R_6 = static_cast<std::uint8_t>(code);
        p.U_R_7 = harmonic;
        // Bars and charts get different times and steps on purpose: a moment worked out with the
        // wrong source's clock would miss the expected value by far more than the tolerance.
        barT = 1.0;
        barStepDays = 1;
        chartT = 0.5;
        chartStepDays = 2;
    }
};

TEST(SignRulershipEvent, StatesOfOneBodyOrAPair)
{
    const double E = EmptyValue;
    // Two different bodies are judged by body 1 minus body 2, folded into one circle: 359 - 1 =
    // 358, and 1 - 359 = -358 becomes 2. The harmonic multiplies the angle before the table is
    // consulted, so 100 with harmonic 2 is looked up at 200. Sectors include their lower bound and
    // exclude their upper one, which is why 6.0 belongs to Venus and no longer to Jupiter.
    struct Case
    {
        int body1, body2, table, planet, code, harmonic;
        double lon1, lon2; // values of the two bodies at B in the coordinate
        bool holds;
    } cases[] = {
        {SlotSun, SlotSun, SchemeEgyptianTerms, SlotJupiter, 0, 1, 5, E, true},
        {SlotSun, SlotSun, SchemeEgyptianTerms, SlotJupiter, 0, 1, 6.0, E, false}, // upper bound excluded
        {SlotSun, SlotSun, SchemeEgyptianTerms, SlotVenus, 0, 1, 6.0, E, true},    // lower bound included
        {SlotMars, SlotSun, SchemeSignRuler, SlotJupiter, 0, 1, 359, 1, true},     // 358, Pisces
        {SlotSun, SlotMars, SchemeSignRuler, SlotMars, 0, 1, 1, 359, true},        // 2, Aries
        {SlotSun, SlotSun, SchemeSignRuler, SlotVenus, 0, 2, 100, E, true},        // judged at 200, Libra
        {SlotSun, SlotSun, SchemeSignRuler, SlotMoon, 0, 1, 100, E, true},         // 100 itself, Cancer
        {SlotMars, SlotMars, SchemeSignRuler, SlotSaturn, 2, 1, 290, E, true},     // heliocentric
        {SlotMars, SlotMars, SchemeSignRuler, SlotSaturn, 8, 1, 290, E, true},     // in mundo
        {SlotSun, SlotSun, SchemeSignRuler, SlotMars, 0, 1, E, E, false},          // empty value
        {SlotSun, SlotMars, SchemeSignRuler, SlotMars, 0, 1, 10, E, false},        // body 2 empty
        {SlotSun, SlotSun, SchemeSignRuler, SlotMars, 4, 1, 10, E, false},         // no such coordinate
    };
    for (const Case& c : cases) {
        SectorFixture m(c.body1, c.body2, c.table, c.planet, 0, 1, c.code, c.harmonic);
        BarBuilder b(1.0);
        // Writes a value only into the coordinate the request will read. An empty value is not
        // written at all, so the slot stays as the builder left it.
        auto put = [&](int slot, double v) {
            if (IsEmptyValue(v)) return;
            if (c.code == 0) b.Longitude(slot, v);
            if (c.code == 2) b.HelioLongitude(slot, v);
            if (c.code == 8) b.InMundo(slot, v);
            if (c.code == 4) b.Latitude(slot, v);
        };
        put(c.body1, c.lon1);
        // With one body there is no second value to store; writing lon2 to the same slot would
        // also confuse the case if a row ever gave one.
        if (c.body2 != c.body1) put(c.body2, c.lon2);
        m.bars[1] = b;
        const kindtest::Evaluated r = Evaluate(m);
        EXPECT_EQ(r.Holds, c.holds) << c.lon1 << " " << c.lon2 << " table " << c.table << " code " << c.code;
        EXPECT_EQ(r.Aux1, c.holds ? 1.0L : 0.0L);
        EXPECT_EQ(r.Aux2, c.holds ? 1.0L : 0.0L);
        // A state has no moment of its own, so Value stays empty even when the event holds; the
        // answer is carried by Holds and the two Aux numbers.
        EXPECT_TRUE(IsEmptyValue(r.Output.Value));
    }
}

TEST(SignRulershipEvent, NatalSourceAndTheFifteenSlotArrays)
{
    // The chart records: in mundo positions are kept for slots 0..14 only.
    SectorFixture m(SlotVenus, SlotVenus, SchemeSignRuler, SlotVenus, 0, 0, 8);
    // 45 lies in Taurus, the sector from 30 to 60, whose ruler is Venus, the planet asked for.
    m.charts[1].MundanePos[SlotVenus] = 45;
    EXPECT_TRUE(Evaluate(m).Holds);
    m.request.SignRulership.U_R_1 = 1; // the bars hold nothing
    EXPECT_FALSE(Evaluate(m).Holds);
    m.request.SignRulership.U_R_1 = 2; // no such source
    EXPECT_FALSE(Evaluate(m).Holds);

    // The slot of the Ascendant lies beyond the in mundo array, so the request must fail without
    // reading past it. The longitude of 45 is stored to show that it is not used as a substitute;
    // the same record holds once the code asks for longitude.
    SectorFixture far(SlotAsc, SlotAsc, SchemeSignRuler, SlotVenus, 0, 0, 8);
    far.charts[1].Lon[SlotAsc] = 45;
    EXPECT_FALSE(Evaluate(far).Holds);
    far.request.SignRulership.U_R_6 = 0; // its ecliptic longitude is there
    EXPECT_TRUE(Evaluate(far).Holds);
    // The same rule on the bar side: a slot just past Vesta has a longitude but no in mundo
    // position, and code 8 must not fall back on the longitude.
    SectorFixture farBar(SlotVesta + 1, SlotVesta + 1, SchemeSignRuler, SlotVenus, 0, 1, 8);
    farBar.bars[1] = BarBuilder(1.0).Longitude(SlotVesta + 1, 45);
    EXPECT_FALSE(Evaluate(farBar).Holds);
}

TEST(SignRulershipEvent, IngressIntoASector)
{
    // An ingress needs the sector at B to belong to the planet and the sector at A not to. The
    // fraction is the way covered up to the boundary: from 30.5 back to 29.0 is 1.5 degrees, and
    // 30 is reached after 0.5, so 1/3. From 59 to 62 the boundary at 60 also comes after 1/3.
    struct Case
    {
        int source, planet;
        double previous, current;
        bool refine, holds;
        double fraction; // of the step from A to B at the crossing; negative: Value stays empty
    } cases[] = {
        {1, SlotVenus, 29.5, 30.5, true, true, 0.5},
        {1, SlotVenus, 29.5, 30.5, false, true, -1},
        {1, SlotVenus, 30.5, 31.5, true, false, -1},    // stays in Taurus
        {1, SlotMars, 30.5, 29.0, true, true, 1.0 / 3}, // back into Aries
        {1, SlotVenus, EmptyValue, 30.5, true, false, -1},
        {0, SlotMercury, 59.0, 62.0, true, true, 1.0 / 3}, // the natal charts, their own step
    };
    for (const Case& c : cases) {
        SectorFixture m(SlotMoon, SlotMoon, SchemeSignRuler, c.planet, 1, c.source);
        m.refineMoment = c.refine;
        if (c.source == 1) {
            // Without a previous position the moment A stays unset. Being in the sector at B is
            // then not enough, since nothing shows that the body came from another one.
            if (!IsEmptyValue(c.previous))
                m.bars[0] = BarBuilder(1.0 - OneDayT).Longitude(SlotMoon, c.previous);
            m.bars[1] = BarBuilder(1.0).Longitude(SlotMoon, c.current);
        } else {
            m.charts[0].Lon[SlotMoon] = c.previous;
            m.charts[1].Lon[SlotMoon] = c.current;
        }
        const kindtest::Evaluated r = Evaluate(m);
        EXPECT_EQ(r.Holds, c.holds) << c.previous << " -> " << c.current;
        // The moment is counted back from B by the part of the step after the crossing. For the
        // chart row, T is 0.5, the step is 2 days and the fraction 1/3, so the crossing lies 2 *
        // 2/3 = 4/3 days before 0.5.
        const double T = c.source == 1 ? m.barT : m.chartT;
        const double S = c.source == 1 ? m.barStepDays : m.chartStepDays;
        if (c.fraction < 0)
            EXPECT_TRUE(IsEmptyValue(r.Output.Value)) << c.previous << " -> " << c.current;
        else
            EXPECT_NEAR(r.Output.Value, T - S * OneDayT * (1 - c.fraction), 1e-12) << c.previous;
    }
}

TEST(SignRulershipEvent, DriverMakesOneRequestPerPlanet)
{
    TEventDef d = DefinitionOf(EventKind::SignRulership, 1);
    TSignRulershipParams& p = d.SignRulership;
    // The fields that are only passed through get values that differ from each other, so a driver
    // that swapped two of them would be caught below.
    p.U_R_1 = 1;
    p.U_R_2 = 4;
    p.U_R_3 = 7;
    p.U_R_4 = 9;
    // Planet numbers up to 39 become requests; 40 is past the range and is dropped, which leaves
    // three.
    p.U_R_5 = MakeByteSet({0, 3, 39, 40});
    p.U_R_6 = 8;
    p.U_R_7 = 3;
    const std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, FourMoments());
    // Must stop the test on a wrong size, because the loop below indexes three elements.
    ASSERT_EQ(seen.size(), 3u);
    const int planets[3] = {0, 3, 39};
    for (int k = 0; k < 3; ++k) {
        const TSignRulershipItem& q = seen[static_cast<std::size_t>(k)].SignRulership;
        EXPECT_EQ(q.U_R_5, planets[k]);
        EXPECT_EQ(q.U_R_1, 1);
        EXPECT_EQ(q.U_R_2, 4);
        EXPECT_EQ(q.U_R_3, 7);
        EXPECT_EQ(q.U_R_4, 9);
        EXPECT_EQ(q.U_R_6, 8);
        EXPECT_EQ(q.U_R_7, 3);
    }
}

// Daily bars of 2000 on the Swiss Ephemeris: the transit Sun entering a sign of another classical
// ruler. Every ingress of the library's is found on its day, except the one into Aquarius, whose
// ruler Saturn rules Capricorn too.
TEST(SignRulershipEvent, SunIngressesOf2000)
{
    // 2000 is a leap year, so 366 daily bars cover it.
    const evaltest::BarSeries s(JulianCenturies1900(2000, 1, 1, 0), 1, 366, evaltest::Place{},
                                evaltest::Ephemeris::SwissEphemeris, 0, kPositionsOnly);
    TEventDef d = DefinitionOf(EventKind::SignRulership, 1);
    TSignRulershipParams& p = d.SignRulership;
    p.U_R_1 = 1;
    p.U_R_2 = p.U_R_3 = SlotSun;
    p.U_R_4 = SchemeSignRuler;
    // All ten planets are asked, yet an ingress files a single hit, that of the new sector's
    // ruler. The planet in the hit therefore tells which sign was entered.
    p.U_R_5 = ByteSetRange(0, 9);
    p.U_R_6 = 0;
    p.U_R_7 = 1;
    const std::vector<TSimpleEvent> hits = kindtest::FiledHits(d, s);
    ASSERT_EQ(hits.size(), 11u);
    for (std::size_t k = 0; k < hits.size(); ++k) {
        // The year starts with the Sun in Capricorn, and the ingress into Aquarius gives no hit,
        // so the first one is Pisces: k = 0 gives 11, or 330 degrees. k = 1 wraps to 0, Aries, and
        // k = 10 gives 21 % 12 = 9, or 270 degrees.
        const int sign = static_cast<int>(11 + k) % 12; // Pisces (330 degrees) .. Capricorn (270)
        EXPECT_NEAR(hits[k].Value, kindtest::SwissSunCrossing(sign * 30.0, s.T(1)), kMinuteT)
            << "sign " << sign + 1;
        // The table is read one degree inside the sign, clear of the boundary itself.
        EXPECT_EQ(hits[k].SignRulership.U_R_5, AngleSectorIndex(SchemeSignRuler, sign * 30.0 + 1)) << k;
    }
}

// ---------------------------------------------------------------------------------------------------
// Kind 50

TEST(ParallaxEvent, MinutesOrSecondsOfArc)
{
    FourMoments m;
    m.request.Kind = EventKind::Parallax;
    m.barT = 1.24;
    m.latitude = 40.7;
    m.longitude = -74;
    m.bars[1] = BarBuilder(1.24)
                    .Body(SlotMoon, 100, 2, 0.00257)
                    .Body(SlotMars, 10, 1, 1.2)
                    .Body(SlotJuno, 10, 1, 1.2);
    m.request.Parallax.PAR_1 = SlotMoon;
    const kindtest::Evaluated minutes = Evaluate(m);
    ASSERT_TRUE(minutes.Holds);
    // The lower limit matters for the next check too: with a parallax of zero, seconds would equal
    // 60 times minutes whatever the code did.
    EXPECT_GT(std::fabs(static_cast<double>(minutes.Aux1)), 1);
    EXPECT_LE(std::fabs(static_cast<double>(minutes.Aux1)), 62);
    m.request.Parallax.PAR_2 = 1;
    const kindtest::Evaluated seconds = Evaluate(m);
    ASSERT_TRUE(seconds.Holds);
    EXPECT_NEAR(static_cast<double>(seconds.Aux1), 60 * static_cast<double>(minutes.Aux1), 1e-9);
    // PAR_2 is still 1, so the limit of 10 is in arc seconds. At 1.2 astronomical units the
    // parallax cannot exceed about 8.8 / 1.2 = 7.3.
    m.request.Parallax.PAR_1 = SlotMars; // a few arc seconds at most
    EXPECT_LE(std::fabs(static_cast<double>(Evaluate(m).Aux1)), 10);

    // Bodies of the parallax are the Sun .. Pluto, whatever the record holds; a body without its
    // latitude or distance has none.
    for (int body : {12, 10, -1, 40}) {
        m.request.Parallax.PAR_1 = body;
        EXPECT_FALSE(Evaluate(m).Holds) << body;
    }
    // The Moon again at the longitude and latitude that gave a parallax above, now without a
    // distance.
    m.bars[1] = BarBuilder(1.24).Longitude(SlotMoon, 100).Latitude(SlotMoon, 2);
    m.request.Parallax.PAR_1 = SlotMoon;
    EXPECT_FALSE(Evaluate(m).Holds);
}

// The Moon at New York over one day of hourly bars: the kind's parallax is the library's topocentric
// minus geocentric longitude within 1 arc minute (the kind takes the Earth as a sphere), and never
// beyond 62 arc minutes.
TEST(ParallaxEvent, MoonAgainstTheSwissEphemerisTopocentre)
{
    const evaltest::Place place;
    const evaltest::BarSeries s(JulianCenturies1900(2024, 3, 14, 0), 1.0 / 24, 24, place,
                                evaltest::Ephemeris::SwissEphemeris, 0, kPositionsOnly);
    TEventDef d = DefinitionOf(EventKind::Parallax, 0);
    d.Parallax.PAR_1 = SlotMoon;
    d.Parallax.PAR_2 = 0;
    const TChartRecord natal;
    double largest = 0;
    // Bars are numbered from 1. The series returns the parallax in Count, in arc minutes because
    // PAR_2 is 0, while the reference is in degrees and is multiplied by 60.
    for (int i = 1; i <= s.Count(); ++i) {
        SeriesResult r;
        ASSERT_EQ(EvaluateEventSeries(d, s.Context(i, natal), nullptr, r), 1) << i;
        const double parallax = static_cast<double>(r.Count);
        EXPECT_NEAR(parallax, kindtest::SwissParallaxInLongitude(SE_MOON, s.T(i), place) * 60, 1.0) << i;
        EXPECT_LE(std::fabs(parallax), 62) << i;
        largest = std::max(largest, std::fabs(parallax));
    }
    EXPECT_GT(largest, 20); // the Moon stood well off the meridian at some hours
}

// ---------------------------------------------------------------------------------------------------
// Kind 51

TEST(DoublePositionEvent, Decanates)
{
    // A decanate is 10 degrees wide and counted from 1, lower bound included: 9.99 is still in the
    // first, 10 opens the second. 360 folds to 0 and must not yield a 37th.
    EXPECT_EQ(DecanateOf(0), 1);
    EXPECT_EQ(DecanateOf(9.99), 1);
    EXPECT_EQ(DecanateOf(10), 2);
    EXPECT_EQ(DecanateOf(359.9), 36);
    EXPECT_EQ(DecanateOf(360), 1);
}

struct DoubleFixture : FourMoments
{
    // Body 1 is the Sun and body 2 the Moon throughout. A kind of 0 reads the number as a sign,
    // 1..12, and a kind of 1 as a decanate, 1..36.
    DoubleFixture(int number1, int number2, int kind1, int kind2, int mode = 0, int coordinate = 0)
    {
        request.Kind = EventKind::DoublePosition;
        request.Mode = static_cast<std::uint8_t>(mode);
        TDoublePositionItem& p = request.DoublePosition;
        p.DZ_1 = SlotSun;
        p.DZ_2 = SlotMoon;
        p.DZ_6 = number1;
        p.DZ_7 = number2;
        p.DZ_3 = kind1;
        p.DZ_4 = kind2;
        p.DZ_5 = coordinate;
        barT = 1.0;
        barStepDays = 0.5;
        refineMoment = true;
    }

    // Body 1 at x1 (B) and y (C), body 2 at x2 (B), in the coordinate of the request.
    void Put(double x1, double y, double x2)
    {
        auto put = [&](BarBuilder& b, int slot, double v) {
            if (IsEmptyValue(v)) return;
            switch (request.DoublePosition.DZ_5) {
            case 0:
                b.Longitude(slot, v);
                break;
            case 1:
                b.HelioLongitude(slot, v);
                break;
            default:
                b.InMundo(slot, v);
                break;
            }
        };
        // Body 2 gets the same position at B and C, so whatever crossing is found between them
        // belongs to body 1.
        BarBuilder B(barT), C(barT + barStepDays * OneDayT);
        put(B, SlotSun, x1);
        put(B, SlotMoon, x2);
        put(C, SlotSun, y);
        put(C, SlotMoon, x2);
        bars[1] = B;
        bars[2] = C;
    }
};

TEST(DoublePositionEvent, StatesInSignsAndDecanates)
{
    const double E = EmptyValue;
    // 100 degrees is in the fourth sign, as 100 / 30 is 3 and counting starts at 1, and in
    // decanate 11, as 100 / 10 is 10. The same position thus answers to number 4 or 11 depending
    // on the kind.
    struct Case
    {
        int number1, number2, kind1, kind2, coordinate;
        double x1, x2;
        bool holds;
    } cases[] = {
        {1, 4, 0, 0, 0, 15, 100, true},  // Aries and Cancer
        {1, 11, 0, 1, 0, 15, 100, true}, // Cancer's second decanate
        {2, 4, 0, 0, 0, 15, 100, false}, {36, 1, 1, 0, 0, 359.9, 0, true},
        {1, 1, 1, 0, 0, 360, 0, true},   // 360 counts as decanate 1
        {1, 4, 0, 0, 1, 15, 100, true},  // heliocentric
        {1, 4, 0, 0, 2, 15, 100, true},  // in mundo
        {1, 4, 0, 0, 3, 15, 100, false}, // no such coordinate
        {1, 4, 0, 0, 0, E, 100, false},  {1, 4, 0, 0, 0, 15, E, false},
    };
    for (const Case& c : cases) {
        // For the coordinate that does not exist, the fixture is built with 0 so that Put stores
        // ordinary longitudes, and the request is changed afterwards. The positions are those of
        // the first row, which holds, so the coordinate alone makes the difference.
        DoubleFixture m(c.number1, c.number2, c.kind1, c.kind2, 0, c.coordinate == 3 ? 0 : c.coordinate);
        m.Put(c.x1, c.x1, c.x2);
        m.request.DoublePosition.DZ_5 = c.coordinate;
        const kindtest::Evaluated r = Evaluate(m);
        EXPECT_EQ(r.Holds, c.holds) << c.number1 << " " << c.number2 << " " << c.x1 << " " << c.x2;
        EXPECT_EQ(r.Aux1, c.holds ? 1.0L : 0.0L);
    }
}

TEST(DoublePositionEvent, MomentBody1CrossesABoundary)
{
    // Here the step runs forward from B to C, and a crossing of either end of body 1's division
    // counts, in either direction. Passing 30 therefore serves sign 1 and sign 2 alike. From 0.5
    // back to 359.0 the path is 1.5 degrees through 0, reached after 0.5, so 1/3.
    struct Case
    {
        int number1, kind1, number2;
        double x1, y, x2;
        bool holds;
        double fraction; // of the step from B to C; negative: Value stays empty
    } cases[] = {
        {1, 0, 4, 29.5, 30.5, 100, true, 0.5},     // leaves Aries forward
        {1, 0, 4, 359.5, 0.5, 100, true, 0.5},     // enters Aries
        {1, 0, 4, 0.5, 359.0, 100, true, 1.0 / 3}, // leaves Aries backward
        {2, 0, 4, 29.5, 30.5, 100, true, 0.5},     // enters Taurus
        {1, 0, 4, 10, 20, 100, false, -1},         // stays inside
        {1, 0, 5, 29.5, 30.5, 100, false, -1},     // body 2 is not in its division
        {2, 1, 4, 19.5, 20.5, 100, true, 0.5},     // the second decanate's upper end
        {1, 0, 4, 30, 30, 100, true, -1},          // standing on the boundary: no moment
        {1, 0, 4, 29.5, EmptyValue, 100, false, -1},
    };
    for (const Case& c : cases) {
        DoubleFixture m(c.number1, c.number2, c.kind1, 0, 1);
        m.Put(c.x1, c.y, c.x2);
        const kindtest::Evaluated r = Evaluate(m);
        EXPECT_EQ(r.Holds, c.holds) << c.x1 << " -> " << c.y;
        // Value stays empty both when nothing holds and when body 1 rests on the boundary, where
        // the event holds but no crossing can be timed. Otherwise half of the half-day step puts
        // the moment a quarter of a day after B.
        if (c.fraction < 0)
            EXPECT_TRUE(IsEmptyValue(r.Output.Value)) << c.x1 << " -> " << c.y;
        else
            EXPECT_NEAR(r.Output.Value, m.barT + c.fraction * m.barStepDays * OneDayT, 1e-12) << c.x1;
    }
}

TEST(DoublePositionEvent, DriverNestsBodiesAndNumbers)
{
    TEventDef d = DefinitionOf(EventKind::DoublePosition, 0);
    TDoublePositionParams& p = d.DoublePosition;
    // Body 45 is out of range and is dropped, leaving 0 and 2.
    p.DZ_1 = MakeByteSet({0, 2, 45});
    p.DZ_2 = MakeByteSet({1});
    // Numbers 0 and 51 are dropped while 50 in the next set is kept, even though its kind is the
    // sign: the driver does not limit numbers to the divisions that exist.
    p.DZ_6 = MakeByteSet({0, 3, 12, 51});
    p.DZ_7 = MakeByteSet({5, 50});
    p.DZ_3 = 1;
    p.DZ_4 = 0;
    p.DZ_5 = 2;
    std::vector<std::string> seen;
    for (const TSimpleEvent& e : kindtest::SubmittedRequests(d, FourMoments())) {
        const TDoublePositionItem& q = e.DoublePosition;
        EXPECT_EQ(q.DZ_3, 1);
        EXPECT_EQ(q.DZ_4, 0);
        EXPECT_EQ(q.DZ_5, 2);
        seen.push_back(std::to_string(q.DZ_1) + " " + std::to_string(q.DZ_2) + " " + std::to_string(q.DZ_6) +
                       " " + std::to_string(q.DZ_7));
    }
    // The order is part of the check: body 1 is the outermost loop and number 2 the innermost. Two
    // bodies, one partner and two numbers on each side make 2 * 1 * 2 * 2 = 8 requests.
    const std::vector<std::string> expected = {"0 1 3 5", "0 1 3 50", "0 1 12 5", "0 1 12 50",
                                               "2 1 3 5", "2 1 3 50", "2 1 12 5", "2 1 12 50"};
    EXPECT_EQ(seen, expected);
}

} // namespace
