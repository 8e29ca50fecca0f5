#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/chart/chart_record.hpp"
#include "core/positionformulas/position_formulas.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr double Day = 2.737850787e-05;

TEST(BodyCyclesTest, CycleRows)
{
    struct Case
    {
        int slot;
        double period;
        int flag;
        int cls;
    };
    const Case cases[] = {
        {0, 0.0100001742910986, 0, 0},
        {1, 0.0007480263257681514, 0, 0},
        {3, 0.0100001742910986, 1, 0},
        {9, 2.4792407259584053, 1, 0},
        {10, 0.5069999999755372, 1, 1},
        {14, 0.036299999998248525, 1, 1},
        {15, 0.00999315537255, 0, 1},
        {17, 0.00999315537255, 0, 3},
        {18, Day, 0, 2},
        {29, Day, 0, 2},
        {31, 6793.476 / 36525.0, 1, 3}, // the nodes' sidereal regression, 18.60 years
        {32, 3232.605 / 36525.0, 0, 3}, // the mean apogee's sidereal revolution, 8.85 years
        {33, 3232.605 / 36525.0, 0, 3},
        {36, Day, 0, 5},
        {37, 4.996577686275, 1, 4},
        {39, Day, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        CycleInfo info;
        BodyCycleInfo(c.slot, info);
        EXPECT_EQ(info.Period, c.period);
        EXPECT_EQ(info.Second, 0);
        EXPECT_EQ(info.Flag, c.flag);
        EXPECT_EQ(info.Class, c.cls);
    }
    CycleInfo bad;
    BodyCycleInfo(40, bad);
    EXPECT_EQ(bad.Period, EmptyValue);
}

TEST(BodyCyclesTest, PictureTakesTheShortestPeriodOfItsBodies)
{
    const std::string saved = PictureFormula;
    CycleInfo info;
    BodyCycleInfo(34, info); // Sun + Moon - Mercury: the Moon's period, Mercury's flag
    EXPECT_EQ(info.Period, 0.0007480263257681514);
    EXPECT_EQ(info.Flag, 1);
    EXPECT_EQ(info.Class, 3);

    PictureFormula = std::string{'\x04', '\xFA', '\x05'}; // Mars + Jupiter
    BodyCycleInfo(34, info);
    EXPECT_EQ(info.Period, 0.0188084873365326);
    PictureFormula = std::string{'\xFE', '5', '\xFE'}; // only a constant: the starting period
    BodyCycleInfo(34, info);
    EXPECT_EQ(info.Period, 9.99315537255);
    PictureFormula = saved;
}

TEST(BodyCyclesTest, PeriodsByCoordinateKind)
{
    struct Case
    {
        int slot, kind;
        double period;
    };
    const Case cases[] = {
        {4, 0, 0.0188084873365326},
        {4, 5, 0.0188084873365326},
        {4, 10, 0.0188084873365326},
        {2, 2, 87.969 * Day},
        {3, 6, 224.701 * Day},
        {30, 2, 4383 * Day},
        {5, 2, 0.11860194824889758},
        {1, 7, 29.530555555555555 * Day},
        {6, 7, 378.09587767 * Day},
        {9, 7, 366.73524 * Day},
        {0, 7, 365 * Day},
        {12, 7, 365 * Day},
        {5, 8, Day},
        {5, 128 + 7, 398.796 * Day}, // kinds modulo 128
        {5, 9, EmptyValue},
        {40, 0, EmptyValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " kind " << c.kind);
        EXPECT_DOUBLE_EQ(BodyPeriod(c.slot, c.kind), c.period);
    }
}

TEST(BodyCyclesTest, SynodicPeriods)
{
    const double sun = 0.0100001742910986, mars = 0.0188084873365326, jupiter = 0.11860194824889758;
    const double sunMars = sun * mars / (mars - sun);
    EXPECT_DOUBLE_EQ(SynodicPeriod(0, 4, 0), sunMars);
    EXPECT_NEAR(SynodicPeriod(4, 0, 0) * 100, 2.135, 0.001); // about 2.135 years, either order
    EXPECT_DOUBLE_EQ(SynodicPeriod(4, 4, 0), mars);
    EXPECT_DOUBLE_EQ(SynodicPeriod(0, 2, 0), 115.87 * Day); // Sun and Mercury: the synodic cycle
    EXPECT_DOUBLE_EQ(SynodicPeriod(3, 0, 4), 583.92 * Day);
    EXPECT_DOUBLE_EQ(SynodicPeriod(2, 3, 5), 365 * Day);
    EXPECT_DOUBLE_EQ(SynodicPeriod(16, 17, 0), 0.00999315537255 * 1.5); // equal periods
    // The North Node is not allowed in right ascension, so the Jupiter-node rule never comes into play.
    EXPECT_EQ(SynodicPeriod(5, 30, 2), EmptyValue);
    EXPECT_DOUBLE_EQ(SynodicPeriod(2, 5, 2), 87.969 * Day * jupiter / (jupiter - 87.969 * Day));
    // In mundo: the daily circles relative to the Sun, or (both from Mars on) the right-ascension periods.
    EXPECT_DOUBLE_EQ(SynodicPeriod(1, 5, 7),
                     29.530555555555555 * Day * 398.796 * Day / (398.796 * Day - 29.530555555555555 * Day));
    EXPECT_DOUBLE_EQ(SynodicPeriod(4, 5, 7), mars * jupiter / (jupiter - mars));
    // Declination longitude: one day, or the day relative to the body's own motion.
    EXPECT_DOUBLE_EQ(SynodicPeriod(1, 2, 8), Day);
    const double moon = 0.0007480263257681514;
    EXPECT_DOUBLE_EQ(SynodicPeriod(1, 1, 8), moon * Day / (moon - Day));
    // Slots not allowed in the kind, and kinds without periods.
    EXPECT_EQ(SynodicPeriod(1, 4, 2), EmptyValue); // no Moon in right ascension
    EXPECT_EQ(SynodicPeriod(0, 4, 7), EmptyValue); // no Sun in mundo
    EXPECT_EQ(SynodicPeriod(20, 4, 1), EmptyValue);
    EXPECT_EQ(SynodicPeriod(2, 4, 9), EmptyValue);
    EXPECT_EQ(SynodicPeriod(0, 99, 0), EmptyValue);
}

// The lunar nodes move backwards through the signs, so a body meets a node at the sum of their rates:
// the Sun once an eclipse year (346.62 days), the Moon once a draconic month (27.2122 days), with the
// nodes' sidereal regression of 6793.48 days (Meeus, Astronomical Algorithms, ch. 47); the difference
// of the rates would give about 386 days and 27.44 days.
TEST(BodyCyclesTest, PairsWithALunarNodeTakeTheSumOfTheRates)
{
    constexpr double Year = 365.25 * Day;
    struct Case
    {
        int a, b, kind;
        double period, unit, tolerance;
    };
    const Case cases[] = {
        {0, 30, 0, 346.62, Day, 0.01},                   // Sun - North Node: the eclipse year
        {31, 0, 0, 346.62, Day, 0.01},                   // South Node - Sun, either order
        {1, 30, 0, 27.2122, Day, 1e-3},                  // Moon - North Node: the draconic month
        {1, 31, 10, 27.2122, Day, 1e-3},                 // the same in heliocentric latitude
        {5, 30, 0, 7.24, Year, 0.005},                   // Jupiter - North Node
        {6, 30, 0, 11.40, Year, 0.005},                  // Saturn - North Node
        {30, 31, 0, 6793.476 / 36525.0 * 1.5, 1, 1e-12}, // the two nodes: equal periods, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "-" << c.b << " kind " << c.kind);
        EXPECT_NEAR(SynodicPeriod(c.a, c.b, c.kind) / c.unit, c.period, c.tolerance);
    }
    // Pairs without a node keep the difference of the rates.
    const double sun = 0.0100001742910986, moon = 0.0007480263257681514;
    EXPECT_DOUBLE_EQ(SynodicPeriod(0, 1, 0), sun * moon / (sun - moon));
}

// The Black Moon (mean lunar apogee) advances, so a body meets it at the difference of the rates: the
// Sun every 411.78 days (1 / (1 / 365.256 - 1 / 3232.605)), the Moon once an anomalistic month
// (27.55455 days, Meeus, Astronomical Algorithms, ch. 47: the Moon's mean anomaly).
TEST(BodyCyclesTest, PairsWithTheBlackMoonMeetAtTheApogeesRevolution)
{
    EXPECT_NEAR(SynodicPeriod(0, SlotBlackMoon, 0) / Day, 411.78, 0.01);
    EXPECT_NEAR(SynodicPeriod(SlotBlackMoon, 1, 0) / Day, 27.55455, 1e-4);
}

TEST(BodyCyclesTest, BodiesAllowedInEachKind)
{
    auto slots = [](int kind) {
        std::string s;
        for (int slot = 0; slot < 40; ++slot)
            s += BodyValidForCoord(kind, slot) ? '1' : '0';
        return s;
    };
    const std::string all(40, '1');
    const std::string to14 = std::string(15, '1') + std::string(25, '0');
    EXPECT_EQ(slots(0), all);
    EXPECT_EQ(slots(10), all);
    for (int kind : {1, 3, 4, 5, 6, 8})
        EXPECT_EQ(slots(kind), to14) << kind;
    EXPECT_EQ(slots(2), "1011111111111110000000000000000000000000");
    EXPECT_EQ(slots(7), "0111111111000000000000000000000000000000");
    EXPECT_EQ(slots(11), slots(7));
    EXPECT_EQ(slots(9), "0011111111000000000000000000000000000000");
    EXPECT_EQ(slots(12), "1011111111000000000000000000000000000000");
    EXPECT_EQ(slots(13), "1111111111000000000000000000000000000000");
    EXPECT_EQ(slots(14), std::string(40, '0'));
    EXPECT_EQ(slots(128 + 2), slots(2));
    EXPECT_FALSE(BodyValidForCoord(0, 40));
    EXPECT_FALSE(BodyValidForCoord(0, -1));
}

TEST(BodyCyclesTest, DefaultAndValidSets)
{
    TByteSet set = MakeByteSet({200, 39});
    BodySetDefaultForCoord(9, set); // replaces the whole set
    EXPECT_EQ(set, MakeByteSet({2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(BodySetValidForCoord(9, set));
    EXPECT_FALSE(BodySetValidForCoord(9, MakeByteSet({1, 2})));
    EXPECT_TRUE(BodySetValidForCoord(9, MakeByteSet({2, 100}))); // members past 39 are not asked
    EXPECT_TRUE(BodySetValidForCoord(1, TByteSet{}));
    BodySetDefaultForCoord(0, set);
    EXPECT_EQ(set.count(), 40u);
}

} // namespace
} // namespace qv
