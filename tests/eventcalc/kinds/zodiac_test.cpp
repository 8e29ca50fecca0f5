#include "core/ayanamsa/ayanamsa.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/zodiac.hpp"
#include "kind_cases.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <swephexp.h>

namespace {

using namespace qv;
using namespace kindtest;
using evaltest::FourMoments;

// A kind-0 request on Mars at the moment T = 1.0 (January 2000), moments refined.
FourMoments Zodiac(std::uint8_t Mode, std::uint8_t Code, const TByteSet& Signs, const TByteSet& Houses,
                   std::uint8_t HouseSource = 0, std::uint8_t IngressType = 0, std::uint8_t Chart = 1)
{
    FourMoments m;
    m.barT = m.chartT = 1.0;
    m.refineMoment = true;
    m.request.Kind = EventKind::ZodiacPosition;
    m.request.Mode = Mode;
    TZodiacPositionItem& r = m.request.ZodiacPosition;
    r.P0 = Chart;
    r.P1 = SlotMars;
    r.P2 = Houses;
    r.P3 = Signs;
    r.P4 = Code;
    r.P5 = HouseSource;
    r.P6 = IngressType;
    return m;
}

// Cusps of houses 1..12 at Offset + 30 (h - 1): in every natal chart record, or in one bar.
void PutNatalCusps(FourMoments& m, double Offset)
{
    for (TChartRecord& c : m.charts)
        for (int h = 1; h <= 12; ++h)
            evaltest::PutNatalBody(c, CuspSlot(h), AngleMod(360, Offset + 30.0 * (h - 1)));
}
void PutBarCusps(FourMoments& m, int Moment, double Offset)
{
    for (int h = 1; h <= 12; ++h)
        m.bars[static_cast<std::size_t>(Moment)].Lon[static_cast<std::size_t>(CuspSlot(h))] =
            DoubleToReal48(AngleMod(360, Offset + 30.0 * (h - 1)));
}

void PutMars(FourMoments& m, double B, double C)
{
    PutLongitudes(m, SlotMars, {B, B, C, C});
}

TEST(ZodiacEvents, PositionInSignsAndHouses)
{
    struct Case
    {
        const char* what;
        double lon;
        TByteSet signs, houses;
        bool holds;
        TByteSet signFound, houseFound;
        int house; // Aux2
    } cases[] = {
        {"29.99 is Aries", 29.99, MakeByteSet({1}), {}, true, MakeByteSet({1}), {}, 0},
        {"30.0 is Taurus", 30.0, MakeByteSet({1}), {}, false, {}, {}, 0},
        {"Aries in house 12", 5, MakeByteSet({1}), MakeByteSet({10}), true, MakeByteSet({1}), {}, 12},
        {"house 10 in Aquarius", 300, MakeByteSet({1}), MakeByteSet({10}), true, {}, MakeByteSet({10}), 10},
        {"Cancer in house 4", 110, MakeByteSet({1}), MakeByteSet({10}), false, {}, {}, 4},
        {"nothing asked", 100, {}, {}, true, {}, {}, 0},
        {"sign 12 of 360", 359.99, MakeByteSet({12}), {}, true, MakeByteSet({12}), {}, 0},
    };
    for (const Case& c : cases) {
        FourMoments m = Zodiac(0, 0, c.signs, c.houses);
        PutNatalCusps(m, 15); // house 1 from 15, house 10 from 285
        PutMars(m, c.lon, c.lon);
        const Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds) << c.what;
        EXPECT_EQ(e.Output.ZodiacPosition.P3, c.signFound) << c.what;
        EXPECT_EQ(e.Output.ZodiacPosition.P2, c.houseFound) << c.what;
        EXPECT_NEAR(static_cast<double>(e.Aux1), c.lon, 1e-9) << c.what;
        EXPECT_EQ(e.Aux2, c.house) << c.what;
        EXPECT_EQ(e.Output.Value, EmptyValue) << c.what;
    }
}

TEST(ZodiacEvents, HousesCountOnlyInTheCoordinatesThatHaveThem)
{
    // Heliocentric longitude in position mode: the house set is ignored, so with no signs the body
    // holds wherever it stands; in mundo likewise in position mode.
    for (std::uint8_t code : {2, 8}) {
        for (double lon : {100.0, 250.0}) {
            FourMoments m = Zodiac(0, code, {}, MakeByteSet({1}));
            PutNatalCusps(m, 15);
            PutMars(m, 77, 77);
            for (TBarPositions& b : m.bars) {
                b.Lon2[SlotMars] = static_cast<float>(lon);
                b.Extra4[SlotMars] = static_cast<float>(lon);
            }
            const Evaluated e = Evaluate(m);
            EXPECT_TRUE(e.Holds) << int(code) << " " << lon;
            EXPECT_TRUE(e.Output.ZodiacPosition.P2.none());
            EXPECT_EQ(e.Aux2, 0);
            EXPECT_EQ(e.Aux1, lon);
        }
    }
}

TEST(ZodiacEvents, SignIngressesWithTheirDirectionAndMoment)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double from, to;
        TByteSet signs;
        std::uint8_t type;
        bool holds;
        double fraction; // of the step at which the level is met; NaN: no moment
    } cases[] = {
        {29.5, 30.5, MakeByteSet({2}), 0, true, 0.5}, // into Taurus across its beginning
        {29.0, 30.5, MakeByteSet({2}), 1, true, 2.0 / 3},
        {29.5, 30.5, MakeByteSet({2}), 2, false, nan}, // not across its last degree
        {30.5, 29.5, MakeByteSet({1}), 0, true, 0.5},  // back into Aries across its end
        {30.5, 29.5, MakeByteSet({1}), 2, true, 0.5},
        {30.5, 29.5, MakeByteSet({1}), 1, false, nan},
        {359.5, 0.5, MakeByteSet({1}), 1, true, 0.5},   // Pisces to Aries is forward, level 0
        {359.5, 0.5, MakeByteSet({12}), 0, false, nan}, // left Pisces, did not enter it
        {10, 11, MakeByteSet({1}), 0, false, nan},      // no ingress
        {10, 11, {}, 0, true, nan},                     // nothing asked: holds, no moment
        {10, 11, {}, 1, false, nan},                    // ... but no direction for a type
        {10, 11, {}, 3, false, nan},
    };
    for (const Case& c : cases) {
        FourMoments m = Zodiac(1, 0, c.signs, {}, 0, c.type);
        PutMars(m, c.from, c.to);
        const Evaluated e = Evaluate(m);
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " type " << int(c.type));
        EXPECT_EQ(e.Holds, c.holds);
        if (!c.holds) continue;
        if (std::isnan(c.fraction)) {
            EXPECT_EQ(e.Output.Value, EmptyValue);
        } else {
            EXPECT_NEAR(e.Output.Value, BarMomentAt(m, c.fraction), 1e-12);
            EXPECT_EQ(e.Output.ZodiacPosition.P3, MakeByteSet({ZodiacSignOf(c.to)}));
        }
    }
    // Without RefineMoment the ingress holds with no moment.
    FourMoments m = Zodiac(1, 0, MakeByteSet({2}), {});
    m.refineMoment = false;
    PutMars(m, 29.5, 30.5);
    const Evaluated e = Evaluate(m);
    EXPECT_TRUE(e.Holds);
    EXPECT_EQ(e.Output.Value, EmptyValue);
}

TEST(ZodiacEvents, InMundoSignTwelveIsTheRising)
{
    // In mundo the eastern horizon is 0 and positions fall as the body rises, culminates (270) and
    // sets (180): entering sign 12 is crossing the horizon, backward across the sign's end.
    for (std::uint8_t type : {0, 1, 2}) {
        FourMoments m = Zodiac(1, 8, MakeByteSet({12}), {}, 0, type);
        PutMars(m, 77, 77);
        m.bars[1].Extra4[SlotMars] = 2.0f;
        m.bars[2].Extra4[SlotMars] = 358.0f;
        const Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, type != 1) << int(type);
        if (e.Holds) {
            EXPECT_NEAR(e.Output.Value, BarMomentAt(m, 0.5), 1e-12);
        }
    }
}

TEST(ZodiacEvents, SiderealSignsWithTropicalHouses)
{
    const double ayanamsa = AyanamsaAt(1.0);
    ASSERT_GT(ayanamsa, 20);
    ASSERT_LT(ayanamsa, 30);
    // Mars at tropical 40 (Taurus, house 1 from 30) is sidereal 40 - ayanamsa (Aries, house 12 from 0).
    struct Case
    {
        TByteSet signs, houses;
        bool holds;
        int house;
    } cases[] = {
        {MakeByteSet({1}), {}, true, 0},
        {{}, MakeByteSet({1}), true, 1},
        {MakeByteSet({2}), MakeByteSet({12}), false, 1},
    };
    for (const Case& c : cases) {
        FourMoments m = Zodiac(0, 10, c.signs, c.houses);
        PutNatalCusps(m, 30);
        PutMars(m, 40, 40);
        const Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, c.holds);
        EXPECT_NEAR(static_cast<double>(e.Aux1), 40 - ayanamsa, 1e-9);
        EXPECT_EQ(e.Aux2, c.house);
    }
    // A sidereal ingress is met at the sidereal sign's beginning.
    FourMoments m = Zodiac(1, 10, MakeByteSet({2}), {});
    PutMars(m, 29.5 + ayanamsa, 30.5 + ayanamsa);
    const Evaluated e = Evaluate(m);
    EXPECT_TRUE(e.Holds);
    EXPECT_NEAR(e.Output.Value, BarMomentAt(m, 0.5), 1e-9);
}

TEST(ZodiacEvents, TransitHousesNeedTheBarsCompleteCusps)
{
    for (bool complete : {true, false}) {
        FourMoments position = Zodiac(0, 0, {}, MakeByteSet({2}), 1);
        FourMoments ingress = Zodiac(1, 0, {}, MakeByteSet({2}), 1);
        for (FourMoments* m : {&position, &ingress}) {
            for (int k = 0; k < 4; ++k)
                PutBarCusps(*m, k, 15); // house 2 from 45
            if (!complete) m->bars[1].Lon[CuspSlot(7)] = EmptyReal48;
        }
        PutMars(position, 50, 50);
        PutMars(ingress, 44, 46);
        const Evaluated p = Evaluate(position), i = Evaluate(ingress);
        EXPECT_EQ(p.Holds, complete);
        EXPECT_EQ(p.Aux2, complete ? 2 : 0);
        EXPECT_EQ(i.Holds, complete);
        if (complete) {
            EXPECT_NEAR(i.Output.Value, BarMomentAt(ingress, 0.5), 1e-12);
        }
    }
}

TEST(ZodiacEvents, HouseIngressesMeetTheirCusp)
{
    struct Case
    {
        const char* what;
        std::uint8_t source;
        double from, to;
        double cuspB, cuspC; // offsets of the transit cusps at B and C
        int house;
        bool forward;
        double fraction;
    } cases[] = {
        // Natal cusp of house 2 at 45.
        {"natal, forward", 0, 44, 50, 15, 15, 2, true, 1.0 / 6},
        {"natal, backward", 0, 50, 44, 15, 15, 1, false, 5.0 / 6},
        // The transit cusp of house 2 moves from 45 to 48 while the body goes from 44 to 50: they meet a
        // third of the way (a standing cusp would be met at a sixth).
        {"transit, moving cusp", 1, 44, 50, 15, 18, 2, true, 1.0 / 3},
    };
    for (const Case& c : cases) {
        for (std::uint8_t type : {0, 1, 2}) {
            FourMoments m = Zodiac(1, 0, {}, MakeByteSet({c.house}), c.source, type);
            PutNatalCusps(m, 15);
            PutBarCusps(m, 1, c.cuspB);
            PutBarCusps(m, 2, c.cuspC);
            PutMars(m, c.from, c.to);
            const Evaluated e = Evaluate(m);
            const bool holds = type == 0 || (type == 1) == c.forward;
            EXPECT_EQ(e.Holds, holds) << c.what << " type " << int(type);
            if (!e.Holds) continue;
            EXPECT_EQ(e.Output.ZodiacPosition.P2, MakeByteSet({c.house})) << c.what;
            EXPECT_NEAR(e.Output.Value, BarMomentAt(m, c.fraction), 1e-12) << c.what;
        }
    }
}

TEST(ZodiacEvents, AHouseIngressDecidesTheDirectionOfItsStep)
{
    // Mars enters Taurus forward while the transit cusp of house 2 overtakes it (29 -> 32): Mars falls
    // back into house 1, a backward ingress, met a quarter of the way.
    for (std::uint8_t type : {1, 2}) {
        FourMoments m = Zodiac(1, 0, MakeByteSet({2}), MakeByteSet({1}), 1, type);
        PutBarCusps(m, 1, -1);
        PutBarCusps(m, 2, 2);
        PutMars(m, 29.5, 30.5);
        const Evaluated e = Evaluate(m);
        EXPECT_EQ(e.Holds, type == 2);
        if (e.Holds) {
            EXPECT_EQ(e.Output.ZodiacPosition.P3, MakeByteSet({2}));
            EXPECT_EQ(e.Output.ZodiacPosition.P2, MakeByteSet({1}));
            EXPECT_NEAR(e.Output.Value, BarMomentAt(m, 0.25), 1e-12);
        }
    }
}

TEST(ZodiacEvents, RequestsWithoutAValueDoNotHold)
{
    // Codes the kind reads no value for, house sources it does not know, and empty values.
    for (std::uint8_t code : {3, 4, 5, 6, 7, 9, 11, 12, 13}) {
        FourMoments m = Zodiac(0, code, {}, {});
        PutMars(m, 10, 10);
        for (TBarPositions& b : m.bars)
            for (Singles15* table : {&b.Lon2, &b.Lat, &b.Extra1, &b.Extra2, &b.Extra3, &b.Extra4})
                (*table)[SlotMars] = 10;
        EXPECT_FALSE(Evaluate(m).Holds) << int(code);
    }
    for (std::uint8_t mode : {0, 1}) {
        FourMoments other = Zodiac(mode, 0, {}, {}, 2);
        PutMars(other, 10, 10);
        EXPECT_FALSE(Evaluate(other).Holds);
        FourMoments emptyNow = Zodiac(mode, 0, {}, {});
        PutMars(emptyNow, EmptyValue, 10);
        EXPECT_FALSE(Evaluate(emptyNow).Holds);
    }
    FourMoments emptyNext = Zodiac(1, 0, {}, {});
    PutMars(emptyNext, 10, EmptyValue);
    EXPECT_FALSE(Evaluate(emptyNext).Holds);
    FourMoments otherMode = Zodiac(2, 0, {}, {});
    PutMars(otherMode, 10, 10);
    EXPECT_FALSE(Evaluate(otherMode).Holds);
}

TEST(ZodiacEvents, OneRequestPerBodyOfTheSet)
{
    FourMoments m;
    PutLongitudes(m, SlotSun, {1, 1, 1, 1});
    PutLongitudes(m, SlotMars, {2, 2, 2, 2});
    PutLongitudes(m, SlotNorthNode, {3, 3, 3, 3});
    TEventDef d = DefinitionOf(EventKind::ZodiacPosition, 1);
    TZodiacPositionParams& p = d.ZodiacPosition;
    p.P0 = 1;
    p.P1 = MakeByteSet({SlotSun, SlotMars, SlotJupiter, SlotNorthNode, 45}); // Jupiter not computed
    p.P2 = MakeByteSet({3, 4});
    p.P3 = MakeByteSet({5});
    p.P4 = 10;
    p.P5 = 1;
    p.P6 = 2;
    const std::vector<TSimpleEvent> seen = SubmittedRequests(d, m);
    ASSERT_EQ(seen.size(), 3u);
    const int bodies[] = {SlotSun, SlotMars, SlotNorthNode};
    for (std::size_t k = 0; k < seen.size(); ++k) {
        const TZodiacPositionItem& r = seen[k].ZodiacPosition;
        EXPECT_EQ(seen[k].Kind, EventKind::ZodiacPosition);
        EXPECT_EQ(seen[k].Mode, 1);
        EXPECT_EQ(r.P1, bodies[k]);
        EXPECT_EQ(r.P0, 1);
        EXPECT_EQ(r.P2, p.P2);
        EXPECT_EQ(r.P3, p.P3);
        EXPECT_EQ(r.P4, 10);
        EXPECT_EQ(r.P5, 1);
        EXPECT_EQ(r.P6, 2);
    }
}

// The Sun's twelve ingresses of 2000 from daily bars of real positions, against the library's
// swe_solcross_ut: within two minutes on the program's own theories, one on the library's positions.
TEST(ZodiacEventsVsSwissEphemeris, TheSunsIngressesOf2000)
{
    TEventDef d = DefinitionOf(EventKind::ZodiacPosition, 1);
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = MakeByteSet({SlotSun});
    d.ZodiacPosition.P3 = ByteSetRange(1, 12);
    struct Path
    {
        evaltest::Ephemeris path;
        double tolerance;
    } paths[] = {{evaltest::Ephemeris::OwnTheories, 2 * Minute},
                 {evaltest::Ephemeris::SwissEphemeris, Minute}};
    for (const Path& p : paths) {
        const evaltest::BarSeries bars(JulianCenturies1900(2000, 1, 1, 0.0), 1.0, 366, {}, p.path, 0,
                                       {false, false, false});
        const std::vector<TSimpleEvent> hits = FiledHits(d, bars);
        ASSERT_EQ(hits.size(), 12u);
        for (const TSimpleEvent& hit : hits) {
            const int sign = FirstSetMember(hit.ZodiacPosition.P3);
            const double level = 30.0 * (sign - 1);
            EXPECT_NEAR(hit.Value, SwissSunCrossing(level, hit.Value - 60 * Minute), p.tolerance) << sign;
        }
    }
}

// In mundo, entering sign 12 is rising: the Sun's risings over New York from bars ten minutes apart,
// against the library's rising of the disc centre without refraction. In-mundo positions run faster
// below the horizon than above it on a summer day, so the moment read off a straight line through
// the two bars around the horizon is a little late; ten-minute bars keep it within two minutes.
TEST(ZodiacEventsVsSwissEphemeris, TheSunRisesIntoSignTwelveInMundo)
{
    TEventDef d = DefinitionOf(EventKind::ZodiacPosition, 1);
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = MakeByteSet({SlotSun});
    d.ZodiacPosition.P3 = MakeByteSet({12});
    d.ZodiacPosition.P4 = 8;
    const evaltest::Place newYork;
    const evaltest::BarSeries bars(JulianCenturies1900(2000, 6, 1, 0.0), 1.0 / 144, 3 * 144, newYork,
                                   evaltest::Ephemeris::SwissEphemeris, 0, {false, false, false});
    const std::vector<TSimpleEvent> hits = FiledHits(d, bars);
    ASSERT_EQ(hits.size(), 3u);
    for (const TSimpleEvent& hit : hits)
        EXPECT_NEAR(hit.Value, SwissRising(SE_SUN, hit.Value - 60 * Minute, newYork), 2 * Minute);
}

} // namespace
