// Planetary patterns (kind 10), the void-of-course Moon (15) and the Moon's order of aspects (25): the
// pattern table's numbering, chains and mirrored figures, the driver's requests, the Moon meeting
// aspect points within its sign on synthetic records, and both Moon kinds against a scan of the Swiss
// Ephemeris's positions minute by minute over a month of hourly bars.
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/event_options.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/kinds/pattern_moon.hpp"
#include "kind_cases.hpp"
#include "support/setting_guard.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;
using evaltest::BarBuilder;
constexpr double E = EmptyValue;
constexpr std::uint8_t Natal = 0, Transit = 1;

// ---------------------------------------------------------------------------------------------------
// Kind 10

TEST(PlanetaryPatternEvent, PatternNumbersOneToTenAreTheTablesRowsZeroToNine)
{
    EXPECT_EQ(PatternRowOfNumber(1), 0);
    EXPECT_EQ(PlanetaryPatterns[static_cast<std::size_t>(PatternRowOfNumber(1))].Name, "GRAND TRINE");
    EXPECT_EQ(PlanetaryPatterns[static_cast<std::size_t>(PatternRowOfNumber(3))].Name, "MYSTIC RECTANGLE");
    EXPECT_EQ(PlanetaryPatterns[static_cast<std::size_t>(PatternRowOfNumber(10))].Name, "GRAND SEXTILE");
    for (int n : {0, 11, 255, -1})
        EXPECT_EQ(PatternRowOfNumber(n), -1) << n;
}

// A request of pattern Number anchored on the Sun, the other bodies Mars .. Saturn, transit positions.
struct PatternFixture : evaltest::FourMoments
{
    PatternFixture(int Number, double Orb)
    {
        request.Kind = EventKind::PlanetaryPattern;
        TPlanetaryPatternItem& p = request.PlanetaryPattern;
        p.F1 = p.F3 = Transit;
        p.F2 = SlotSun;
        p.F4 = MakeByteSet({SlotMars, SlotJupiter, SlotSaturn});
        p.F5 = static_cast<std::uint8_t>(Number);
        p.F6 = Orb;
        p.F7 = 0;
    }
    // The Sun at X0 and Mars, Jupiter, Saturn at the longitudes (1e10: empty).
    void Put(double X0, double Mars, double Jupiter, double Saturn = E)
    {
        bars[1] = BarBuilder(1.0)
                      .Longitude(SlotSun, X0)
                      .Longitude(SlotMars, Mars)
                      .Longitude(SlotJupiter, Jupiter)
                      .Longitude(SlotSaturn, Saturn);
        barT = 1.0;
    }
    double Strength()
    {
        const kindtest::Evaluated e = kindtest::Evaluate(*this);
        return e.Holds ? static_cast<double>(e.Aux1) : NAN;
    }
};

TEST(PlanetaryPatternEvent, GrandTrineWithinTheOrbUnderTheProgramsFigure)
{
    testsupport::SettingGuard kind(OrbFigureKind);
    OrbFigureKind = 1;
    PatternFixture f(1, 2);
    f.Put(10, 131, 250); // 119 apart: 1 degree from 120
    EXPECT_NEAR(f.Strength(), 0.5, 1e-12);
    f.Put(10, 131, 249); // the deviation 2 equals the orb: the figure gives 0
    EXPECT_TRUE(std::isnan(f.Strength()));
    f.Put(10, 127, 250); // the first body 3 degrees from its vertex
    EXPECT_TRUE(std::isnan(f.Strength()));
    f.Put(10, 250, 131); // any body may fill either vertex
    EXPECT_NEAR(f.Strength(), 0.5, 1e-12);
    // Orb 0 at exact places: the figure fails, and the pair counts 1.0.
    PatternFixture exact(1, 0);
    exact.Put(10, 130, 250);
    EXPECT_EQ(exact.Strength(), 1.0);
    // An empty anchor, another coordinate, or a number outside 1..10: no pattern.
    f.Put(E, 131, 250);
    EXPECT_TRUE(std::isnan(f.Strength()));
    f.Put(10, 131, 250);
    for (std::uint8_t coordinate : {2, 3}) {
        f.request.PlanetaryPattern.F7 = coordinate;
        EXPECT_TRUE(std::isnan(f.Strength())) << int(coordinate);
    }
    f.request.PlanetaryPattern.F7 = 0;
    f.request.PlanetaryPattern.F5 = 11;
    EXPECT_TRUE(std::isnan(f.Strength()));
}

TEST(PlanetaryPatternEvent, HeliocentricAndNatalPositions)
{
    PatternFixture f(1, 2);
    f.request.PlanetaryPattern.F7 = 1;
    f.bars[1] = BarBuilder(1.0)
                    .Longitude(SlotSun, 200)
                    .HelioLongitude(SlotSun, 10)
                    .HelioLongitude(SlotMars, 130)
                    .HelioLongitude(SlotJupiter, 250);
    EXPECT_NEAR(f.Strength(), 1.0, 1e-12);
    // The others natal: their natal places fill the vertices.
    PatternFixture n(1, 2);
    n.request.PlanetaryPattern.F3 = Natal;
    n.Put(10, 0, 0);
    evaltest::PutNatalBody(n.charts[1], SlotMars, 130);
    evaltest::PutNatalBody(n.charts[1], SlotJupiter, 250);
    EXPECT_NEAR(n.Strength(), 1.0, 1e-12);
}

// Positions of a few slots, the rest empty.
SlotLongitudes Positions(std::initializer_list<std::pair<int, double>> Places)
{
    SlotLongitudes p;
    p.fill(E);
    for (const auto& [slot, lon] : Places)
        p[static_cast<std::size_t>(slot)] = lon;
    return p;
}

constexpr std::uint64_t AllBodies = (std::uint64_t{1} << ChartSlotCount) - 1;

TEST(PlanetaryPatternEvent, ChainsAndMirroredFigures)
{
    const TPlanetaryPattern& mystic = PlanetaryPatterns[2];
    long double sum = 0;
    // Anchored at the corner with the sextile side next to it: the direct figure.
    EXPECT_TRUE(PatternStrength(mystic, Positions({{2, 60}, {3, 180}, {4, 240}}), AllBodies, 0, 2, sum));
    EXPECT_EQ(sum, 1.0L);
    // Anchored at the corner with the trine side next to it: only the mirrored figure finds it.
    const SlotLongitudes corner = Positions({{2, 120}, {3, 180}, {4, 300}});
    EXPECT_TRUE(PatternStrength(mystic, corner, AllBodies, 0, 2, sum));
    EXPECT_EQ(sum, 1.0L);
    TPlanetaryPattern noMirror = mystic;
    noMirror.Flag = 1;
    EXPECT_FALSE(PatternStrength(noMirror, corner, AllBodies, 0, 2, sum));
    noMirror.Flag = 2;
    EXPECT_FALSE(PatternStrength(noMirror, Positions({{2, 60}, {3, 180}, {4, 240}}), AllBodies, 0, 2, sum));

    // A chain of three links holds only when every link does; the sum is the last link's.
    const TPlanetaryPattern& square = PlanetaryPatterns[1];
    EXPECT_TRUE(PatternStrength(square, Positions({{2, 90}, {3, 180}, {4, 270}}), AllBodies, 0, 2, sum));
    EXPECT_EQ(sum, 1.0L);
    EXPECT_FALSE(PatternStrength(square, Positions({{2, 90}, {4, 270}}), AllBodies, 0, 2, sum));
    EXPECT_FALSE(PatternStrength(square, Positions({{2, 90}, {3, 180}}), AllBodies, 0, 2, sum));
    // Bodies outside the set fill nothing.
    EXPECT_FALSE(PatternStrength(square, Positions({{2, 90}, {3, 180}, {4, 270}}), 0b01100, 0, 2, sum));
    // Two further vertices and mirror flag 0: the direct and the mirrored link add up.
    const TPlanetaryPattern& row8 = PlanetaryPatterns[7];
    EXPECT_TRUE(
        PatternStrength(row8, Positions({{2, 60}, {3, 240}, {4, 300}, {5, 120}}), AllBodies, 0, 2, sum));
    EXPECT_EQ(sum, 2.0L);
    // The grand sextile: five links round the circle.
    EXPECT_TRUE(PatternStrength(PlanetaryPatterns[9],
                                Positions({{2, 61}, {3, 120}, {4, 180}, {5, 240}, {6, 300}}), AllBodies, 0, 2,
                                sum));
    EXPECT_EQ(sum, 1.0L) << "the last link is exact";
}

TEST(PlanetaryPatternEvent, DriverRequestsPerPatternAndAnchorInStateMode)
{
    TEventDef d = kindtest::DefinitionOf(EventKind::PlanetaryPattern, 1);
    TPlanetaryPatternParams& p = d.PlanetaryPattern;
    p.F1 = p.F3 = Transit;
    p.F2 = MakeByteSet({SlotSun, SlotMercury, 20});
    p.F4 = MakeByteSet({SlotSun, SlotMercury, SlotVenus, 20});
    p.F5 = MakeByteSet({5, 1});
    p.F6 = 3;
    p.F7 = 1; // heliocentric: slot 20 is not admitted
    evaltest::FourMoments m;
    for (TBarPositions& b : m.bars)
        b = BarBuilder(1.0)
                .Body(SlotSun, 10, 0, 1)
                .Body(SlotMercury, 100, 0, 1)
                .Body(SlotVenus, 130, 0, 1)
                .HelioLongitude(SlotSun, 10)
                .HelioLongitude(SlotMercury, 100)
                .HelioLongitude(SlotVenus, 130)
                .Longitude(20, 5);
    std::vector<TSimpleEvent> seen = kindtest::SubmittedRequests(d, m);
    ASSERT_EQ(seen.size(), 4u);
    const int expected[4][2] = {{1, SlotSun}, {1, SlotMercury}, {5, SlotSun}, {5, SlotMercury}};
    for (std::size_t k = 0; k < 4; ++k) {
        const TPlanetaryPatternItem& r = seen[k].PlanetaryPattern;
        EXPECT_EQ(seen[k].Mode, 0);
        EXPECT_EQ(r.F5, expected[k][0]);
        EXPECT_EQ(r.F2, expected[k][1]);
        EXPECT_FALSE(r.F4.test(r.F2)) << "same chart: the anchor is no other body";
        EXPECT_FALSE(r.F4.test(20));
        EXPECT_EQ(r.F6, 3);
    }
    // Of another chart the anchor stays among the others; a sign condition (on the heliocentric
    // longitude) keeps the anchor in Aries.
    p.F3 = Natal;
    p.F2A.Signs.set(1);
    m.charts[1].BodyOn.fill(1);
    seen = kindtest::SubmittedRequests(d, m);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].PlanetaryPattern.F2, SlotSun);
    EXPECT_TRUE(seen[0].PlanetaryPattern.F4.test(SlotSun));
}

// ---------------------------------------------------------------------------------------------------
// Kind 15

TEST(VoidOfCourse, MeetingAnAspectPointWithinTheSign)
{
    // The Moon at 28 degrees of Aries moving 13 in the step.
    struct Case
    {
        double B1, B2;
        bool Meets;
    };
    const Case cases[] = {
        {29, 29, true},      // ahead within the sign
        {29.9, 30.2, true},  // the point moves, but the Moon meets it still in Aries
        {31, 31, false},     // in the next sign
        {27, 27, false},     // passed
        {29, 28, true},      // a point coming towards the Moon
        {28, 28, true},      // exact now
        {359, 359, false},   // more than 30 degrees away across the turn
        {58.5, 58.5, false}, // more than 30 degrees ahead
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetsWithinSign(28, 41, AngleMod(360, c.B1), AngleMod(360, c.B2)), c.Meets) << c.B1;
    // Across 0 Aries: the Moon at 358 of Pisces meets 359.5, not 0.5.
    EXPECT_TRUE(MeetsWithinSign(358, 11, 359.5, 359.5));
    EXPECT_FALSE(MeetsWithinSign(358, 11, 0.5, 0.5));
}

struct VoidFixture : evaltest::FourMoments
{
    VoidFixture()
    {
        request.Kind = EventKind::VoidOfCourse;
        request.VoidOfCourse = {Transit, MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9}), ByteSetRange(1, 5)};
    }
    // The Moon from 28 by the step, the Sun standing at SunLon, Mars standing at MarsLon.
    void Put(double Step, double SunLon, double MarsLon = E)
    {
        bars[1] =
            BarBuilder(1.0).Longitude(SlotMoon, 28).Longitude(SlotSun, SunLon).Longitude(SlotMars, MarsLon);
        bars[2] = BarBuilder(1.0)
                      .Longitude(SlotMoon, 28 + Step)
                      .Longitude(SlotSun, SunLon)
                      .Longitude(SlotMars, MarsLon);
        barT = 1.0;
    }
    bool Void() { return kindtest::Evaluate(*this).Holds; }
};

TEST(VoidOfCourse, HoldsUntilNoAspectPointLiesAheadInTheSign)
{
    VoidFixture f;
    f.Put(13, 100); // points 100, 280, 160, 40, 190, 10, 220, 340: none in 28..30
    EXPECT_TRUE(f.Void());
    f.Put(13, 89); // its sextile point at 29
    EXPECT_FALSE(f.Void());
    f.Put(13, 100, 215); // Mars's points 215, 35, 275, 155, 305, 125, 335, 95
    EXPECT_TRUE(f.Void());
    f.Put(13, 100, 119); // square point at 29
    EXPECT_FALSE(f.Void());
    f.request.VoidOfCourse.VC2 = MakeByteSet({1, 2, 4, 5}); // squares do not count
    EXPECT_TRUE(f.Void());
    // Antiscia and parallels are no aspect points: 109 + 1000 would be 29.
    f.request.VoidOfCourse.VC2 = MakeByteSet({19, 20, 22, 23});
    f.Put(13, 109);
    EXPECT_TRUE(f.Void());
    // A step of more than 30 degrees is never void.
    f.request.VoidOfCourse.VC2 = ByteSetRange(1, 5);
    f.Put(31, 100);
    EXPECT_FALSE(f.Void());
    // An empty body is left out; an empty Moon has no value; another chart byte holds.
    f.Put(13, E, 119);
    f.request.VoidOfCourse.VC1 = MakeByteSet({0});
    EXPECT_TRUE(f.Void());
    f.bars[2].Lon[SlotMoon] = DoubleToReal48(E);
    EXPECT_FALSE(f.Void());
    f.request.VoidOfCourse.VC0 = 2;
    EXPECT_TRUE(f.Void());
}

TEST(VoidOfCourse, NatalChartsGiveTheCurrentAndNextPlaces)
{
    VoidFixture f;
    f.request.VoidOfCourse.VC0 = Natal;
    evaltest::PutNatalBody(f.charts[1], SlotMoon, 28);
    evaltest::PutNatalBody(f.charts[2], SlotMoon, 41);
    evaltest::PutNatalBody(f.charts[1], SlotSun, 100);
    evaltest::PutNatalBody(f.charts[2], SlotSun, 100);
    EXPECT_TRUE(f.Void());
    evaltest::PutNatalBody(f.charts[1], SlotSun, 89);
    evaltest::PutNatalBody(f.charts[2], SlotSun, 89);
    EXPECT_FALSE(f.Void());
}

// ---------------------------------------------------------------------------------------------------
// Kind 25

TEST(MoonFirstLastAspect, MeetingFractions)
{
    // The Moon from 28 to 41 meets a point at 29 after 1/13 of the step, one at 20 a turn later.
    EXPECT_NEAR(NextMeetingFraction(29, 29, 28, 41), 1.0 / 13, 1e-12);
    EXPECT_NEAR(NextMeetingFraction(20, 20, 28, 41), (360 - 8) / 13.0, 1e-9);
    EXPECT_NEAR(NextMeetingFraction(29, 30, 28, 41), 1.0 / 12, 1e-12);
    EXPECT_EQ(NextMeetingFraction(29, 42, 28, 41), E) << "the same speed";
}

struct OrderFixture : evaltest::FourMoments
{
    OrderFixture(std::uint8_t Which)
    {
        request.Kind = EventKind::MoonFirstLastAspect;
        TMoonFirstLastAspectParams& q = request.MoonFirstLastAspect;
        q.MA1 = Transit;
        q.MA2 = Which;
        q.MA3 = ByteSetRange(0, 9);
        q.MA3A = MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9});
        q.MA5 = ByteSetRange(1, 5);
        barT = 1.0;
        Put(SlotMoon, 28, 41);
    }
    void Put(int Slot, double Now, double Next)
    {
        bars[1].Lon[static_cast<std::size_t>(Slot)] = DoubleToReal48(Now);
        bars[2].Lon[static_cast<std::size_t>(Slot)] = DoubleToReal48(Next);
    }
    // The body and aspect named when it holds; {-1, -1} otherwise.
    std::pair<int, int> Named()
    {
        const kindtest::Evaluated e = kindtest::Evaluate(*this);
        if (!e.Holds) return {-1, -1};
        const TMoonFirstLastAspectParams& q = e.Output.MoonFirstLastAspect;
        EXPECT_EQ(q.MA3.count(), 1u);
        EXPECT_EQ(q.MA5.count(), 1u);
        return {FirstSetMember(q.MA3), FirstSetMember(q.MA5)};
    }
};

TEST(MoonFirstLastAspect, FirstLastAndBeforeVoid)
{
    // The Sun's sextile point at 29, Mars's square point at 29.5, Jupiter's trine at 35 (next sign).
    for (std::uint8_t which : {0, 1, 2}) {
        OrderFixture f(which);
        f.Put(SlotSun, 89, 89);
        EXPECT_EQ(f.Named(), std::make_pair(0, 2)) << "one remaining aspect: " << int(which);
        f.Put(SlotMars, 299.5, 299.5);
        f.Put(SlotJupiter, 275, 275);
        const std::pair<int, int> expected = which == 1 ? std::make_pair(4, 3) : std::make_pair(0, 2);
        EXPECT_EQ(f.Named(), expected) << int(which);
        // Only squares pass: the first item fails, the last passes, and before void finds it.
        f.request.MoonFirstLastAspect.MA5 = MakeByteSet({3});
        EXPECT_EQ(f.Named(), which == 0 ? std::make_pair(-1, -1) : std::make_pair(4, 3)) << int(which);
        // A body not used is not in the order.
        f.request.MoonFirstLastAspect.MA5 = ByteSetRange(1, 5);
        f.request.MoonFirstLastAspect.MA3A = MakeByteSet({4});
        EXPECT_EQ(f.Named(), std::make_pair(4, 3)) << int(which);
    }
    OrderFixture other(3);
    other.Put(SlotSun, 89, 89);
    EXPECT_EQ(other.Named(), std::make_pair(-1, -1));
}

TEST(MoonFirstLastAspect, WhatLeavesTheOrderEmpty)
{
    OrderFixture f(0);
    f.Put(SlotVenus, 29, 42); // as fast as the Moon: never met
    EXPECT_EQ(f.Named(), std::make_pair(-1, -1));
    f.Put(SlotSun, 89, 89);
    EXPECT_EQ(f.Named(), std::make_pair(0, 2));
    f.Put(SlotMoon, 28, 28); // standing still
    EXPECT_EQ(f.Named(), std::make_pair(-1, -1));
    f.Put(SlotMoon, E, 41);
    EXPECT_EQ(f.Named(), std::make_pair(-1, -1));
    // A position condition on the aspected body: the Sun in Aries only.
    f.Put(SlotMoon, 28, 41);
    f.request.MoonFirstLastAspect.MA4.Signs.set(1);
    EXPECT_EQ(f.Named(), std::make_pair(-1, -1));
    f.request.MoonFirstLastAspect.MA4.Signs.set(3);
    EXPECT_EQ(f.Named(), std::make_pair(0, 2));
}

// ---------------------------------------------------------------------------------------------------
// Against the Swiss Ephemeris

// The Moon's aspects 1..5 to the Sun and Mercury .. Pluto perfecting minute by minute from the first
// bar on, and its sign ingresses.
struct MinuteScan
{
    struct Perfection
    {
        int Minute, Body, Aspect;
    };
    std::vector<int> Ingresses;
    std::vector<Perfection> Perfections;
};

MinuteScan ScanMinutes(double FirstT, int Minutes)
{
    MinuteScan scan;
    const std::vector<double> moon = kindtest::SwissLongitudes(SE_MOON, FirstT, kindtest::Minute, Minutes);
    for (int m = 1; m < Minutes; ++m)
        if (ZodiacSignOf(moon[m]) != ZodiacSignOf(moon[m - 1])) scan.Ingresses.push_back(m);
    const struct
    {
        int Aspect;
        double Angle;
    } points[] = {{1, 0}, {2, 60}, {2, -60}, {3, 90}, {3, -90}, {4, 120}, {4, -120}, {5, 180}};
    for (int body = 0; body <= 9; ++body) {
        if (body == SlotMoon) continue;
        const std::vector<double> lon = kindtest::SwissLongitudes(body, FirstT, kindtest::Minute, Minutes);
        for (const auto& point : points) {
            double before = 0;
            for (int m = 0; m < Minutes; ++m) {
                const double d = SignedAngleDifference(AngleMod(360, lon[m] + point.Angle), moon[m]);
                if (m > 0 && before < 0 && d >= 0 && d < 10)
                    scan.Perfections.push_back({m, body, point.Aspect});
                before = d;
            }
        }
    }
    std::sort(scan.Perfections.begin(), scan.Perfections.end(),
              [](const auto& a, const auto& b) { return a.Minute < b.Minute; });
    return scan;
}

TEST(MoonAspectsAnchor, VoidOfCourseAndLastAspectAgreeWithAMinuteScan)
{
    const double first = JulianCenturies1900(2024, 1, 1, 0);
    const int hours = 31 * 24;
    const evaltest::BarSeries bars(first, 1.0 / 24, hours, {}, evaltest::Ephemeris::SwissEphemeris, 0,
                                   {false, false, false});
    const MinuteScan scan = ScanMinutes(first, (hours + 4 * 24) * 60);

    TEventDef voidDef = kindtest::DefinitionOf(EventKind::VoidOfCourse, 0);
    voidDef.VoidOfCourse = {Transit, MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9}), ByteSetRange(1, 5)};
    TSimpleEvent last;
    last.Kind = EventKind::MoonFirstLastAspect;
    last.MoonFirstLastAspect.MA1 = Transit;
    last.MoonFirstLastAspect.MA2 = 1;
    last.MoonFirstLastAspect.MA3 = ByteSetRange(0, 9);
    last.MoonFirstLastAspect.MA3A = MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9});
    last.MoonFirstLastAspect.MA5 = ByteSetRange(1, 5);

    const TChartRecord natal;
    int compared = 0, voidBars = 0, named = 0;
    for (int i = 1; i <= hours; ++i) {
        const int minute = (i - 1) * 60;
        // The sign period holding the bar and the last perfection in it.
        const auto next = std::upper_bound(scan.Ingresses.begin(), scan.Ingresses.end(), minute);
        ASSERT_NE(next, scan.Ingresses.end());
        const int previous = next == scan.Ingresses.begin() ? -100000 : *(next - 1);
        const MinuteScan::Perfection* lastInSign = nullptr;
        bool remaining = false, atIngress = false;
        for (const MinuteScan::Perfection& p : scan.Perfections) {
            atIngress = atIngress || std::abs(p.Minute - *next) <= 60;
            if (p.Minute <= previous || p.Minute > *next) continue;
            lastInSign = &p;
            if (p.Minute > minute) remaining = true;
        }
        const bool nearEdge = std::abs(minute - *next) <= 60 || std::abs(minute - previous) <= 60 ||
                              (lastInSign != nullptr && std::abs(minute - lastInSign->Minute) <= 60);
        if (nearEdge) continue;
        ++compared;

        SeriesResult r;
        EvaluateEventSeries(voidDef, bars.Context(i, natal), nullptr, r);
        EXPECT_EQ(r.HitCount == 1, !remaining) << "bar " << i;
        if (!remaining) {
            ++voidBars;
            continue;
        }
        // An aspect perfecting within a bar of the ingress may fall on either side of it for a
        // straight-line step from a bar a day or two before: the last aspect is then not decided.
        if (atIngress) continue;
        ++named;
        TSimpleEvent out;
        long double aux[4] = {};
        ASSERT_TRUE(EvaluateRequest(EvaluationInputs(bars.Context(i, natal), last), out, aux[0], aux[1],
                                    aux[2], aux[3]))
            << "bar " << i;
        EXPECT_EQ(FirstSetMember(out.MoonFirstLastAspect.MA3), lastInSign->Body) << "bar " << i;
        EXPECT_EQ(FirstSetMember(out.MoonFirstLastAspect.MA5), lastInSign->Aspect) << "bar " << i;
    }
    // A month has some 13 void stretches of a few hours to a day or more.
    EXPECT_GT(compared, hours * 3 / 4);
    EXPECT_GT(voidBars, 50);
    EXPECT_LT(voidBars, compared / 2);
    EXPECT_GT(named, 100);
}

} // namespace
