#include "astro/aspects/aspect_tests.hpp"
#include "core/aspects/aspects.hpp"
#include "core/settings/aspect_settings.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using namespace qv;
constexpr double E = 1e10;

class AspectTestsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAspectTable();
        AspectsInUse = 24;
        DeclinationOrb = 1.0 / 6.0;
    }
};

struct HoldCase
{
    double first, second, orb, aspect;
    bool holds, holdsOrb;
};

TEST_F(AspectTestsFixture, HoldsTableBothWaysRound)
{
    const std::vector<HoldCase> cases = {
        {359, 1, 3, 0, true, true},      // e = 2, d = 2
        {10, 190, 0.5, 180, true, true}, // d = 0
        {10, 10, 0, 0, false, false},    // orb 0: not even an exact aspect
        {0, 60, 1, 60, true, true},
        {0, 61, 1, 60, false, false},      // strictly less than the orb
        {0, 300, 1, 60, true, true},       // measured either way round
        {0, 60, 1, 300, true, true},       // an angle of 300 behaves as 60
        {10, 170, 0.01, 1000, true, true}, // antiscia: 180 - 170 = 10
        {10, 170, 100, 1000, true, true},
        {10, 171.5, 5, 1000, false, true},      // mirror point 1.5 away: beyond the fixed degree
        {10, 170, 0, 1000, true, false},        // AspectHoldsOrb with orb 0 holds nothing
        {10, 350, 2, 2000, true, true},         // contra-antiscia
        {20.10, 20.25, 0.01, 3000, true, true}, // parallel, declination orb 1/6
        {20.10, 20.30, 0.01, 3000, false, false},
        {20.10, 20.30, 50, 3000, false, false},  // the caller's orb is ignored
        {20.10, -20.20, 0.01, 4000, true, true}, // contraparallel
        {20.10, 20.20, 0.01, 4000, false, false},
        {0, 0, 10, 5000, false, false}, // an unknown code never holds
        {0, 0, 10, 500, false, false},
        {E, 0, 10, 0, false, false},
        {0, E, 10, 180, false, false},
        {E, E, 10, 3000, false, false},
        {E, 170, 10, 1000, false, false},
        {std::nan(""), 0, 10, 0, false, false},
        {1e300, 0, 10, 0, false, false}, // too large to reduce
        {0, std::numeric_limits<double>::infinity(), 10, 1000, false, false},
    };
    for (const HoldCase& c : cases) {
        EXPECT_EQ(AspectHolds(c.first, c.second, c.orb, c.aspect), c.holds)
            << c.first << " " << c.second << " orb " << c.orb << " aspect " << c.aspect;
        EXPECT_EQ(AspectHolds(c.second, c.first, c.orb, c.aspect), c.holds) << "swapped " << c.first;
        EXPECT_EQ(AspectHoldsOrb(c.first, c.second, c.orb, c.aspect), c.holdsOrb)
            << "orb form " << c.first << " " << c.second << " aspect " << c.aspect;
        EXPECT_EQ(AspectHoldsOrb(c.second, c.first, c.orb, c.aspect), c.holdsOrb) << "orb form swapped";
    }
}

TEST_F(AspectTestsFixture, DeclinationOrbIsProgramWide)
{
    DeclinationOrb = 0.5;
    EXPECT_TRUE(AspectHolds(20.1, 20.5, 0.01, 3000));
    EXPECT_TRUE(AspectHolds(20.1, -20.5, 0.01, 4000));
}

TEST_F(AspectTestsFixture, FindAspectTakesTheLowestRowAndSkipsParallels)
{
    // 42.5 degrees lies within 3 of both the 40 (row 15) and the 45 (row 8) rows.
    const AspectSelection both = MakeByteSet({8, 15});
    EXPECT_EQ(FindAspect(both, 0, 42.5, 3), 8);
    EXPECT_EQ(FindAspect(MakeByteSet({15}), 0, 42.5, 3), 15);
    EXPECT_EQ(FindAspect(MakeByteSet({1, 3}), 0, 42.5, 3), 0);

    // Rows 2 (60) and 5 (180) both hold when the table is changed to make them equal.
    AspectTable[4].Angle = 60;
    EXPECT_EQ(FindAspect(MakeByteSet({2, 5}), 0, 60.5, 1), 2);
    EXPECT_EQ(FindAspect(MakeByteSet({5}), 0, 60.5, 1), 5);
    ResetAspectTable();

    const AspectSelection parallels = MakeByteSet({22, 23});
    EXPECT_EQ(FindAspect(parallels, 20.1, 20.2, 1), 0);    // never on these rows
    EXPECT_TRUE(AnyAspectHolds(parallels, 20.1, 20.2, 1)); // tested here, on the raw values
    EXPECT_FALSE(AnyAspectHolds(MakeByteSet({1}), 0, 10, 3));

    // Antiscia: the fixed degree for FindAspect, the given orb for FindAspectOrb.
    const AspectSelection antiscia = MakeByteSet({19});
    EXPECT_EQ(FindAspect(antiscia, 10, 171.5, 5), 0);
    EXPECT_EQ(FindAspectOrb(antiscia, 10, 171.5, 5), 19);

    // Only the rows in use are tested.
    AspectsInUse = 4;
    EXPECT_EQ(FindAspect(MakeByteSet({5}), 0, 180, 1), 0);
    EXPECT_FALSE(AnyAspectHolds(MakeByteSet({5}), 0, 180, 1));
    AspectsInUse = 0;
    EXPECT_EQ(FindAspect(MakeByteSet({1}), 0, 0, 1), 0);
    EXPECT_EQ(FindAspectOrb(MakeByteSet({1}), 0, 0, 1), 0);
}

TEST_F(AspectTestsFixture, OneKindFormsAgreeWithTheOneRowSelection)
{
    // Kinds in and out of use, the parallels, the mirror rows and kinds outside the table; pairs inside
    // and outside the orbs, empty values.
    AspectsInUse = 21;
    const double pairs[][3] = {{0, 90.5, 1}, {10, 171.5, 5}, {10, 171.5, 0.5}, {20.1, 20.2, 1},
                               {0, 179, 3},  {350, 10, 30},  {E, 0, 360},      {0, 42.5, 3},
                               {300, 60, 1}, {0, 18, 0.5}};
    for (int kind = -1; kind <= 90; ++kind) {
        for (const auto& p : pairs) {
            const AspectSelection one = kind >= 0 && kind < 256 ? MakeByteSet({kind}) : AspectSelection();
            EXPECT_EQ(FindAspectOfKind(kind, p[0], p[1], p[2]), FindAspect(one, p[0], p[1], p[2]))
                << kind << " " << p[0] << " " << p[1];
            EXPECT_EQ(FindAspectOrbOfKind(kind, p[0], p[1], p[2]), FindAspectOrb(one, p[0], p[1], p[2]))
                << kind << " " << p[0] << " " << p[1];
        }
    }
    EXPECT_EQ(FindAspectOfKind(3, 0, 90.5, 1), 3);
    EXPECT_EQ(FindAspectOrbOfKind(19, 10, 171.5, 5), 19);
    EXPECT_EQ(FindAspectOfKind(22, 20.1, 20.2, 1), 0);
    EXPECT_EQ(FindAspectOfKind(24, 0, 22.5, 1), 0); // not in use
}

} // namespace
