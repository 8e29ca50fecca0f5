/*
 * Runs CalculatePhenomena in its various modes and checks the timed, labelled and coloured entries
 * it returns. Depending on the mode these stand in one list per body slot or in the shared Main
 * list; for per-body lists the first entry is the state at the start of the range, and later ones
 * are changes. Sun ingresses and Mercury stations are compared with direct Swiss Ephemeris calls,
 * the other modes with dignity lookups, with each other or with fixed orders. Times are in Julian
 * centuries, which is why tolerances are multiples of Day and Minute.
 */
#include "astro/bodyvalues/body_values.hpp"
#include "astro/dignity/dignity_sectors.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/julian_time.hpp"
#include "models/astromodels/phenomena/phenomena.hpp"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>
#include <vector>

namespace {

using namespace qv;
constexpr double Day = OneDayJC;
constexpr double Minute = Day / 1440;

// Turns centuries of 36525 days into a Julian day number for the Swiss Ephemeris; TOfJd is the
// exact inverse.
double JdOfT(double T)
{
    return 2415020.0 + T * 36525.0;
}
double TOfJd(double jd)
{
    return (jd - 2415020.0) / 36525.0;
}

ChartComputeOptions SwissOptions()
{
    ChartComputeOptions o;
    o.Chart.Use_Swiss_Ephem_Status = 2;
    return o;
}

// T1 is the start of the last day, hence Days - 1: 365 days from 1 January 2001 end on 31
// December. The default of 366 fits a leap year such as 2024.
PhenomenaRange Year(int Year, double Days = 366)
{
    PhenomenaRange r;
    r.T0 = JulianCenturies1900(Year, 1, 1, 0);
    r.T1 = r.T0 + (Days - 1) * Day;
    r.Latitude = 40.7;
    r.Longitude = -74.0;
    return r;
}

PhenomenaSettings Mode(int M, std::initializer_list<int> Bodies)
{
    PhenomenaSettings s;
    s.Mode = M;
    s.Chosen = MakeByteSet(Bodies);
    return s;
}

TEST(Phenomena, TheSunsIngressesAgreeWithTheSwissEphemeris)
{
    // The data path is set before this test calls the library directly.
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const PhenomenaRange range = Year(2001, 365);
    PhenomenaResult r;
    ASSERT_TRUE(CalculatePhenomena(Mode(PhenomenaPositions, {SlotSun}), range, SwissOptions(), r));
    const TOrvuDoubleAndStringList& sun = r.Bodies[SlotSun];
    ASSERT_EQ(sun.Count(), 13); // the opening sign and twelve ingresses
    EXPECT_EQ(sun.GetItem(0).Value, range.T0);
    EXPECT_EQ(sun.GetItem(0).Text, BodyGlyphs[SlotSun] + SignGlyphs[10]); // Capricorn
    // SignGlyphs counts signs from 1 and SignColours from 0, so Capricorn is 10 in one and 9 in
    // the other.
    EXPECT_EQ(sun.GetItem(0).Colour, SignColours[9]);
    char err[AS_MAXCH];
    for (int k = 1; k < 13; ++k) {
        const TDoubleAndString& item = sun.GetItem(k);
        // For k = 1 this gives 11, Aquarius; for k = 3 it wraps to 1, Aries.
        const int sign = (10 + k - 1) % 12 + 1; // Aquarius first
        EXPECT_EQ(item.Text, BodyGlyphs[SlotSun] + SignGlyphs[static_cast<std::size_t>(sign)]) << k;
        // The search starts at the beginning of the range for each sign, which works because the
        // Sun crosses each boundary once in the year. Capricorn's 270 degrees were passed before 1
        // January, so its next crossing is the one in December.
        const double jd = swe_solcross_ut(30.0 * (sign - 1), JdOfT(range.T0), SEFLG_SWIEPH, err);
        EXPECT_NEAR(item.Value, TOfJd(jd), 2 * Minute) << k;
    }
    for (int s = 0; s < PhenomenaBodyLists; ++s)
        if (s != SlotSun) EXPECT_EQ(r.Bodies[static_cast<std::size_t>(s)].Count(), 0);
}

TEST(Phenomena, TheMoonsSignsStartThreeDaysEarly)
{
    const PhenomenaRange range = Year(2001, 60);
    PhenomenaResult r;
    ASSERT_TRUE(CalculatePhenomena(Mode(PhenomenaMoonPosition, {}), range, SwissOptions(), r));
    // About 59 days plus up to three lead days, at some 2.3 days a sign, make roughly 27 entries.
    ASSERT_GE(r.Main.Count(), 26);
    EXPECT_LT(r.Main.GetItem(0).Value, range.T0 + 3 * Day);
    EXPECT_GE(r.Main.GetItem(0).Value, range.T0 - 3 * Day);
    for (int k = 1; k < r.Main.Count(); ++k)
        EXPECT_LT(r.Main.GetItem(k - 1).Value, r.Main.GetItem(k).Value);
}

// Mercury's stations in 2024 (three retrograde periods), against the zeros of the Swiss Ephemeris's speed.
TEST(Phenomena, MercurysStationsAgreeWithTheSwissEphemeris)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    const PhenomenaRange range = Year(2024);
    PhenomenaResult r;
    ASSERT_TRUE(CalculatePhenomena(Mode(PhenomenaDirectRetrograde, {SlotSun, SlotMoon, SlotMercury}), range,
                                   SwissOptions(), r));
    // The Sun and the Moon have no stations and drop out of the working set, though they were
    // chosen.
    EXPECT_EQ(r.Working, MakeByteSet({SlotMercury}));
    const TOrvuDoubleAndStringList& mercury = r.Bodies[SlotMercury];
    // 2024 opens with Mercury still retrograde: it turned direct on 2 January.
    int retrograde = 0;
    char err[AS_MAXCH];
    // Returns the speed in longitude, x[3], which the library fills in because SEFLG_SPEED is
    // given. A station is a zero of this value.
    const auto speed = [&err](double T) {
        double x[6];
        swe_calc_ut(JdOfT(T), SE_MERCURY, SEFLG_SWIEPH | SEFLG_SPEED, x, err);
        return x[3];
    };
    for (int k = 1; k < mercury.Count(); ++k) {
        const TDoubleAndString& item = mercury.GetItem(k);
        retrograde += item.Text == BodyGlyphs[SlotMercury] + "#";
        double a = item.Value - 2 * Day, b = item.Value + 2 * Day;
        // Bisection needs opposite signs at both ends; the assertion stops the test if no station,
        // or an even number of them, lies within two days.
        ASSERT_LT(speed(a) * speed(b), 0) << k;
        // Each halving keeps the half in which the speed changes sign. Sixty of them shrink the
        // four-day bracket to the limit of a double, so a ends at the zero.
        for (int i = 0; i < 60; ++i) {
            const double m = (a + b) / 2;
            (speed(a) * speed(m) <= 0 ? b : a) = m;
        }
        EXPECT_NEAR(item.Value, a, 30 * Minute) << k;
    }
    // The loop began at entry 1, so the retrograde state that opens the year is not among the
    // three.
    EXPECT_EQ(retrograde, 3);
    EXPECT_EQ(mercury.GetItem(0).Colour, RetrogradeColour);
    EXPECT_EQ(mercury.GetItem(1).Text, BodyGlyphs[SlotMercury] + "D");
    EXPECT_LT(mercury.GetItem(1).Value, range.T0 + 2 * Day);
}

TEST(Phenomena, DegreesAndPartsCountBackwardsWhenTheBodyIsRetrograde)
{
    const PhenomenaRange range = Year(2024);
    PhenomenaSettings degrees = Mode(PhenomenaDivisions, {SlotMercury});
    degrees.Division = DivisionDegrees;
    PhenomenaResult d;
    ASSERT_TRUE(CalculatePhenomena(degrees, range, SwissOptions(), d));
    // 360 parts have the same boundaries as degrees, so the two lists must agree in time. Their
    // labels differ: one carries the degree number, the other marks retrograde motion with '#'.
    PhenomenaSettings parts = degrees;
    parts.Division = DivisionParts;
    parts.Parts = 360;
    PhenomenaResult p;
    ASSERT_TRUE(CalculatePhenomena(parts, range, SwissOptions(), p));
    const TOrvuDoubleAndStringList& a = d.Bodies[SlotMercury];
    const TOrvuDoubleAndStringList& b = p.Bodies[SlotMercury];
    ASSERT_EQ(a.Count(), b.Count());
    ASSERT_GT(a.Count(), 300);
    int backwards = 0;
    for (int k = 1; k < a.Count(); ++k) {
        EXPECT_NEAR(a.GetItem(k).Value, b.GetItem(k).Value, 1e-12) << k;
        // The number follows the body glyph, whose length in bytes has to be skipped, and counts
        // from 1; subtracting 1 gives 0 to 359.
        const int degree = std::stoi(a.GetItem(k).Text.substr(BodyGlyphs[SlotMercury].size())) - 1;
        const bool retro = b.GetItem(k).Text.back() == '#';
        backwards += retro;
        // The state entered: the degree the body is now in, the one below the boundary when moving back.
        const int previous = std::stoi(a.GetItem(k - 1).Text.substr(BodyGlyphs[SlotMercury].size())) - 1;
        // Adding 359 steps back without a negative remainder: from 0 a retrograde body enters 359,
        // and a direct one goes from 359 to 0.
        EXPECT_EQ(degree, retro ? (previous + 359) % 360 : (previous + 1) % 360) << k;
        // Colours repeat every twelve degrees, so degree 13 has the colour of index 1.
        EXPECT_EQ(a.GetItem(k).Colour, SignColours[static_cast<std::size_t>(degree % 12)]);
    }
    EXPECT_GT(backwards, 20);
}

TEST(Phenomena, TermsOfDuadsTestTwelveTimesTheLongitude)
{
    const PhenomenaRange range = Year(2001, 30);
    PhenomenaSettings s = Mode(PhenomenaDivisions, {SlotSun});
    s.Division = DivisionEgyptianTermsOfDuads;
    PhenomenaResult r;
    ASSERT_TRUE(CalculatePhenomena(s, range, SwissOptions(), r));
    const TOrvuDoubleAndStringList& sun = r.Bodies[SlotSun];
    ASSERT_GT(sun.Count(), 20);
    for (int k = 1; k < sun.Count(); ++k) {
        // Just after the crossing, twelve times the Sun's longitude lies in the term of the label's ruler.
        const double lon = BodyValueAt(SlotSun, 0, 40.7, -74.0, sun.GetItem(k).Value + Minute);
        // Twelve times the longitude can reach 4320 degrees, so it is brought back into one circle
        // before the lookup.
        const int ruler = AngleSectorIndexClassic(1, AngleMod(360, 12 * lon));
        EXPECT_EQ(sun.GetItem(k).Text, BodyGlyphs[SlotSun] + BodyGlyphs[static_cast<std::size_t>(ruler)])
            << k;
        EXPECT_EQ(sun.GetItem(k).Colour, ObjectColours[static_cast<std::size_t>(ruler)]);
    }
}

// Sunday 2001-01-07 at the equator on the Greenwich meridian: the day's first hour is the Sun's.
TEST(Phenomena, PlanetaryHoursFollowTheChaldeanOrder)
{
    PhenomenaRange range;
    range.T0 = JulianCenturies1900(2001, 1, 7, 0);
    range.T1 = range.T0 + 2 * Day;
    PhenomenaSettings s = Mode(PhenomenaPlanetaryHours, {});
    PhenomenaResult r;
    ASSERT_TRUE(CalculatePhenomena(s, range, SwissOptions(), r));
    // Gives the index of the first entry at or after T, or -1 when there is none; this relies on
    // Main being in time order.
    const auto firstAfter = [&r](double T) {
        for (int k = 0; k < r.Main.Count(); ++k)
            if (r.Main.GetItem(k).Value >= T) return k;
        return -1;
    };
    // Sunrise at the equator falls near six o'clock, so a search from 5:45 skips the last night
    // hour and finds the first hour of the day.
    const int sunday = firstAfter(range.T0 + 5.75 * Day / 24);
    ASSERT_GE(sunday, 0);
    const std::vector<int> order{SlotSun,    SlotVenus,   SlotMercury, SlotMoon,
                                 SlotSaturn, SlotJupiter, SlotMars};
    for (std::size_t j = 0; j < order.size(); ++j)
        EXPECT_EQ(r.Main.GetItem(sunday + static_cast<int>(j)).Colour,
                  ObjectColours[static_cast<std::size_t>(order[j])])
            << j;
    const int monday = firstAfter(range.T0 + Day + 5.75 * Day / 24);
    // Twenty-four hours later the order of seven has moved on by 24 % 7 = 3 places, from the Sun
    // to the Moon.
    EXPECT_EQ(r.Main.GetItem(monday).Colour, ObjectColours[SlotMoon]);
    const int hours = r.Main.Count();

    // Seven parts to an hour, ruled from the hour's ruler on; the last hour stays whole.
    s.Subdivide = true;
    PhenomenaResult parts;
    ASSERT_TRUE(CalculatePhenomena(s, range, SwissOptions(), parts));
    // With 48 hours, for example, 47 are split and one stays whole: 7 * 47 + 1 = 330 entries.
    EXPECT_EQ(parts.Main.Count(), 7 * (hours - 1) + 1);
    // Each hour before Sunday's sunrise now takes seven entries, so the old index is multiplied by
    // seven.
    const int k = 7 * sunday;
    EXPECT_EQ(parts.Main.GetItem(k).Value, r.Main.GetItem(sunday).Value);
    for (std::size_t j = 0; j < order.size(); ++j)
        EXPECT_EQ(parts.Main.GetItem(k + static_cast<int>(j)).Colour,
                  ObjectColours[static_cast<std::size_t>(order[j])])
            << j;
    // The Moon's hour (the fourth) starts its parts with the Moon, then Saturn.
    EXPECT_EQ(parts.Main.GetItem(k + 21).Colour, ObjectColours[SlotMoon]);
    // Three whole hours of seven parts come first, which puts the fourth hour at offset 21.
    EXPECT_EQ(parts.Main.GetItem(k + 22).Colour, ObjectColours[SlotSaturn]);
}

TEST(Phenomena, BodiesWithoutAValueAndEmptyWorkingSetsGiveEmptyLists)
{
    const PhenomenaRange range = Year(2001, 20);
    PhenomenaResult r;
    // A body without a value in this coordinate is not an error: the call succeeds with nothing to
    // work on.
    ASSERT_TRUE(CalculatePhenomena(Mode(PhenomenaInMundo, {SlotChiron}), range, SwissOptions(), r));
    EXPECT_TRUE(r.Working.none());
    for (const auto& l : r.Bodies)
        EXPECT_EQ(l.Count(), 0);
    // The Moon has no heliocentric longitude: its list stays empty, the Sun's is filled.
    PhenomenaSettings helio = Mode(PhenomenaDivisions, {SlotSun, SlotMoon});
    helio.Coordinate = CoordinateHelio;
    ASSERT_TRUE(CalculatePhenomena(helio, range, SwissOptions(), r));
    EXPECT_EQ(r.Bodies[SlotMoon].Count(), 0);
    EXPECT_GT(r.Bodies[SlotSun].Count(), 0);

    // A boundary on a sample is found by both steps: listed once.
    TOrvuDoubleAndStringList list;
    EXPECT_TRUE(AddPhenomenonState(list, "a", 1, 2.0));
    EXPECT_FALSE(AddPhenomenonState(list, "a", 1, 2.0));
    // A different text at the same moment is a new state, so time alone does not make a duplicate.
    EXPECT_TRUE(AddPhenomenonState(list, "b", 1, 2.0));
    EXPECT_EQ(list.Count(), 2);
}

TEST(Phenomena, PartsGiveTheOnePartResultAndABreakLeavesNothing)
{
    const PhenomenaRange range = Year(2001, 120);
    PhenomenaSettings s = Mode(PhenomenaPositions, {0, 1, 2, 3, 4, 5, 6});
    PhenomenaResult one;
    ASSERT_TRUE(CalculatePhenomena(s, range, SwissOptions(), one, nullptr, nullptr, 1));
    PhenomenaResult many;
    // Splitting the range into five parts must not shift a result, so the times below are compared
    // for exact equality and not within a tolerance.
    ASSERT_TRUE(CalculatePhenomena(s, range, SwissOptions(), many, nullptr, nullptr, 5));
    for (int b = 0; b < PhenomenaBodyLists; ++b) {
        const auto& x = one.Bodies[static_cast<std::size_t>(b)];
        const auto& y = many.Bodies[static_cast<std::size_t>(b)];
        ASSERT_EQ(x.Count(), y.Count()) << b;
        for (int k = 0; k < x.Count(); ++k) {
            EXPECT_EQ(x.GetItem(k).Value, y.GetItem(k).Value);
            EXPECT_EQ(x.GetItem(k).Text, y.GetItem(k).Text);
        }
    }
    // A body computed with the others gives the states it gives alone.
    for (int b : {SlotSun, SlotMoon, SlotMars}) {
        PhenomenaResult alone;
        PhenomenaSettings single = s;
        single.Chosen = MakeByteSet({b});
        single.Mode = PhenomenaPositions;
        ASSERT_TRUE(CalculatePhenomena(single, range, SwissOptions(), alone));
        const auto& x = alone.Bodies[static_cast<std::size_t>(b)];
        const auto& y = one.Bodies[static_cast<std::size_t>(b)];
        // Equal counts are asserted before the entries are read, since the loop indexes both lists
        // by the length of one.
        ASSERT_EQ(x.Count(), y.Count()) << b;
        for (int k = 0; k < x.Count(); ++k)
            EXPECT_EQ(x.GetItem(k).Value, y.GetItem(k).Value) << b << " " << k;
    }
    // The flag is already set when the run begins. The result object still holds the lists of the
    // five-part run, so empty lists show that a break clears old content as well.
    std::atomic<bool> stop{true};
    EXPECT_FALSE(CalculatePhenomena(s, range, SwissOptions(), many, &stop));
    for (const auto& l : many.Bodies)
        EXPECT_EQ(l.Count(), 0);
}

TEST(Phenomena, StepsCaptionsAndTheParallaxChoice)
{
    PhenomenaSettings s = Mode(PhenomenaDivisions, {SlotSaturn});
    s.Division = DivisionDegrees;
    EXPECT_DOUBLE_EQ(PhenomenaStep(s, false, false), Day);
    s.Chosen.set(SlotMoon);
    // Adding the fast Moon shortens the step for the whole set from one day to 40 minutes; with
    // both flags on it falls to 10 minutes.
    EXPECT_DOUBLE_EQ(PhenomenaStep(s, false, false), Day / 36);
    EXPECT_DOUBLE_EQ(PhenomenaStep(s, true, true), Day / 144);
    s.Division = DivisionFaces;
    s.Coordinate = CoordinateHelio;
    // Helio is named in the caption, while the geocentric coordinate adds nothing.
    EXPECT_EQ(PhenomenaCaption(s), "Faces Helio");
    s.Coordinate = CoordinateGeo;
    EXPECT_EQ(PhenomenaCaption(s), "Faces");
    s.Mode = PhenomenaPhases;
    // The phases caption ignores the division that is still set, and the step becomes a fifth of a
    // day although the Moon is still chosen.
    EXPECT_EQ(PhenomenaCaption(s), "Planetary Phases");
    EXPECT_DOUBLE_EQ(PhenomenaStep(s, false, false), Day / 5);
    ChartComputeOptions o;
    o.Chart.Paralaks_Detect = false;
    // Parallax 1 switches the option on, 2 switches it off and 0 keeps what the caller set. Cases
    // 1 and 2 start from the opposite value, so a setting that did nothing would be noticed.
    s.Parallax = 1;
    EXPECT_TRUE(PhenomenaOptions(s, o).Chart.Paralaks_Detect);
    s.Parallax = 2;
    o.Chart.Paralaks_Detect = true;
    EXPECT_FALSE(PhenomenaOptions(s, o).Chart.Paralaks_Detect);
    s.Parallax = 0;
    EXPECT_TRUE(PhenomenaOptions(s, o).Chart.Paralaks_Detect);
}

} // namespace
