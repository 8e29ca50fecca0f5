/*
 * Spreads rows of pixel positions and wheel angles so that close labels no longer overlap, and
 * checks the results. The row functions fill two output rows, the placed positions and the shifts,
 * where a nonzero shift marks a hidden label. The wheel function gives offsets to add to the
 * angles instead of new positions. Tests of the general and wheel functions call SetRandSeed
 * first, so their runs can be repeated. The ephemeris function is called twice without seeding and
 * must give the same answer both times.
 */
#include "chart/labels/label_spreading.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;

namespace {

template <std::size_t N> std::array<std::int32_t, N> Empty()
{
    // The elements have no defined value until the fill, so it has to come before the array is
    // returned.
    std::array<std::int32_t, N> a;
    a.fill(NoLabel);
    return a;
}

} // namespace

TEST(LabelSpreading, EmptySlotsStayAsTheyAre)
{
    SetRandSeed(7);
    const LabelRow101 none = Empty<101>();
    LabelRow101 placed{}, shifts{};
    SpreadLabels(none, placed, shifts, 10, 5, true);
    EXPECT_EQ(placed, none);
    EXPECT_EQ(shifts, LabelRow101{});
    const LabelRow40 none40 = Empty<40>();
    LabelRow40 placed40{}, shifts40{};
    SpreadEphemerisLabels(none40, placed40, shifts40, 10, 5, true);
    EXPECT_EQ(placed40, none40);
}

TEST(LabelSpreading, CloseLabelsDriftApartUntilTheyNoLongerOverlap)
{
    SetRandSeed(12345);
    LabelRow101 in = Empty<101>();
    // 100 and 102 are 2 pixels apart with a width of 10, so these two overlap from the start.
    in[3] = 100;
    in[40] = 102;
    in[100] = 500; // never picked, and nothing near it
    LabelRow101 placed{}, shifts{};
    SpreadLabels(in, placed, shifts, 10, 7, false);
    const int gap = std::abs(placed[3] - placed[40]);
    EXPECT_GE(gap, 10);
    EXPECT_LE(gap, 12); // each move is 0 or 1 pixel: they stop once apart
    // The gap above is an absolute value, so labels that had crossed over would pass it; this line
    // checks the order.
    EXPECT_LT(placed[3], placed[40]);
    EXPECT_EQ(placed[100], 500);
    EXPECT_EQ(shifts, LabelRow101{});
}

TEST(LabelSpreading, TheEphemerisPlacementRepeatsAndHidesTheLowerOfTwoThatStillOverlap)
{
    LabelRow40 in = Empty<40>();
    // Slots 0, 3, up to 33 hold 200 to 211: a range of 11 pixels against a width of 30, so each
    // pair overlaps at first.
    for (int i = 0; i < 12; ++i)
        in[static_cast<std::size_t>(i * 3)] = 200 + i;
    LabelRow40 a{}, sa{}, b{}, sb{};
    SpreadEphemerisLabels(in, a, sa, 30, 9, true);
    SpreadEphemerisLabels(in, b, sb, 30, 9, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(sa, sb);
    // Every hidden label still overlaps a label; the finishing pass hid the lower slot of each pair.
    int hidden = 0;
    for (int i = 0; i < 40; ++i) {
        if (sa[static_cast<std::size_t>(i)] == 0) continue;
        ++hidden;
        EXPECT_EQ(sa[static_cast<std::size_t>(i)], 9);
        bool overlaps = false;
        // Slot i is left out because its distance to itself is 0, which would count as an overlap.
        for (int j = 0; j < 40; ++j)
            overlaps = overlaps || (j != i && a[static_cast<std::size_t>(j)] != NoLabel &&
                                    std::abs(a[static_cast<std::size_t>(j)] - a[static_cast<std::size_t>(i)]) < 30);
        EXPECT_TRUE(overlaps) << i;
    }
    EXPECT_GT(hidden, 0);
    // Two labels alone: the lower one is hidden while they overlap, neither once apart.
    LabelRow40 two = Empty<40>();
    two[5] = 50;
    two[6] = 50;
    SpreadEphemerisLabels(two, a, sa, 40, 3, true);
    // The placement may or may not part the two labels, so both outcomes are accepted, each with
    // its own shifts.
    if (std::abs(a[5] - a[6]) < 40) {
        EXPECT_EQ(sa[5], 3);
        EXPECT_EQ(sa[6], 0);
    } else {
        EXPECT_EQ(sa[5], 0);
        EXPECT_EQ(sa[6], 0);
    }
}

TEST(LabelSpreading, WheelLabelsSpreadInsideTheirSignsAndFixedSlotsNeverMove)
{
    SetRandSeed(99);
    std::array<double, 40> angles{};
    std::array<std::uint16_t, 40> present{};
    // The angles are 10, 10.5 and 11, so with the cusp at 10.2 four labels crowd into one degree.
    for (int i : {0, 1, 2}) {
        angles[static_cast<std::size_t>(i)] = 10 + 0.5 * i;
        present[static_cast<std::size_t>(i)] = 1;
    }
    angles[18] = 10.2; // a house cusp among them
    present[18] = 1;
    std::bitset<256> fixed;
    for (int s = 18; s <= 29; ++s)
        fixed.set(static_cast<std::size_t>(s));
    std::array<double, 40> offsets{};
    SpreadWheelLabels(angles, present, fixed, offsets, 4);
    EXPECT_EQ(offsets[18], 0);
    for (int i : {0, 1, 2}) {
        const double at = angles[static_cast<std::size_t>(i)] + offsets[static_cast<std::size_t>(i)];
        EXPECT_GT(at, -0.5) << i;
        EXPECT_LT(at, 30.5) << i;
    }
    // Spread apart by about the width, in their order.
    const double p0 = angles[0] + offsets[0], p1 = angles[1] + offsets[1], p2 = angles[2] + offsets[2];
    EXPECT_LT(p0, p1);
    EXPECT_LT(p1, p2);
    // Three labels at the full width of 4 would span 8 degrees; the bound of 6 leaves some play.
    EXPECT_GT(p2 - p0, 6);
    // Labels further apart than the width stay where they are.
    std::array<double, 40> far{};
    far[0] = 100;
    far[1] = 200;
    std::array<std::uint16_t, 40> two{};
    two[0] = two[1] = 1;
    // The offsets still hold the first call's results, so the zeros below must have been written
    // by this call.
    SpreadWheelLabels(far, two, fixed, offsets, 4);
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 0);
}
