/*
 * Checks two lookups on the zodiac circle: which body rules the sector an angle falls in, and
 * which sector boundary lies between two angles. A scheme number selects the table of sectors, and
 * an older numbering of six schemes is tested against the main one.
 */
#include "astro/dignity/dignity_sectors.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using qv::AngleSectorIndex;
using qv::AngleSectorIndexClassic;
using qv::SectorBoundaryCrossed;
// The answer when no boundary was crossed; it lies far outside 0 to 360, so it cannot be mistaken
// for an angle.
constexpr double E = 1e10;

struct IndexCase
{
    int scheme;
    double angle;
    int body;
};

TEST(AngleSectorIndexTest, RulersOfEachScheme)
{
    // A sector includes its lower edge and excludes its upper one: in scheme 2 the ruler changes
    // at 6, not at 5.999. The answer 100 means no ruler. Duads are 2.5 degrees wide, so 29 falls
    // in the twelfth of its sign and has the ruler of the twelfth sign.
    const std::vector<IndexCase> cases = {
        {0, 0, 4},     {0, 29.999, 4}, {0, 30, 3},    {0, 359.99, 5},                 // sign rulers
        {1, 0, 3},     {1, 100, 6},    {1, 310, 0},                                   // detriment
        {2, 6, 3},     {2, 5.999, 5},  {2, 245, 5},   {2, 359, 6},                    // Egyptian terms
        {3, 200, 2},   {3, 6, 3},      {3, 13.9, 3},  {3, 14, 2},                     // Ptolemaic terms
        {4, 0, 4},     {4, 10, 0},     {4, 125, 6},   {4, 355, 4},                    // faces
        {5, 285, 3},   {5, 5, 4},      {5, 335, 5},   {5, 345, 1},                    // decanates
        {6, 75, 100},  {6, 310, 2},    {6, 170, 2},   {6, 0, 0},      {6, 340, 3},    // exaltation
        {7, 130, 2},   {7, 350, 2},    {7, 45, 100},                                  // fall
        {8, 220, 9},   {8, 315, 7},    {8, 345, 8},                                   // modern rulers
        {9, 45, 9},    {9, 135, 7},    {9, 165, 8},                                   // modern detriment
        {10, 0, 4},    {10, 2.5, 3},   {10, 29, 5},   {10, 30, 3},    {10, 359.9, 6}, // duads
        {11, 29, 8},   {11, 27.4, 7},  {11, 17.5, 9},                                 // modern duads
        {12, 10, 100}, {-1, 10, 100},  {0, 360, 100}, {0, -1, 100}, // outside the schemes and circle
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(AngleSectorIndex(c.scheme, c.angle), c.body)
            << "scheme " << c.scheme << " angle " << c.angle;
}

TEST(AngleSectorIndexTest, ClassicNumbering)
{
    EXPECT_EQ(AngleSectorIndexClassic(5, 0), 3);
    // The position is the classic number and the entry the main one: detriment is 5 there and 1
    // here.
    const int classicToScheme[6] = {0, 2, 3, 4, 5, 1};
    for (int c = 0; c < 6; ++c)
        for (double a = 0.25; a < 360; a += 3.5)
            ASSERT_EQ(AngleSectorIndexClassic(c, a), AngleSectorIndex(classicToScheme[c], a))
                << c << " " << a;
    EXPECT_EQ(AngleSectorIndexClassic(6, 10), 100);
}

struct CrossCase
{
    int scheme;
    double from, to, boundary;
};

TEST(SectorBoundaryCrossedTest, BoundariesInTableOrder)
{
    // Direction does not matter, the shorter arc is taken, and starting on a boundary counts as
    // crossing it. In scheme 10 the move from 1 to 5, wider than one duad, is expected to give E.
    // Huge or infinite angles also give E.
    const std::vector<CrossCase> cases = {
        {0, 29, 31, 30}, {0, 31, 29, 30},    {0, 359, 1, 0},    {0, 10, 20, E},        {0, 30, 35, 30},
        {1, 89, 91, 90}, {6, 200, 200.5, E}, {2, 26, 65, 30}, // the arc holds 30, 38, 44, 52, 57 and 60
        {2, 350, 10, 0}, // the arc holds 358, 0 and 6: the lowest in table order
        {3, 13, 15, 14}, {4, 9.5, 10.5, 10}, {5, 355, 5, 0},    {10, 2.4, 2.6, 2.5},   {10, 2.6, 2.4, 2.5},
        {10, 1, 2, E},   {10, 1, 5, E},      {10, 359, 0.5, 0}, {11, 0.5, 359, 0},     {10, 4, 6, 5},
        {11, 6, 4, 5},   {12, 29, 31, E},    {0, 1e300, 2, E},  {10, 1.0 / 0.0, 2, E},
    };
    for (const CrossCase& c : cases)
        EXPECT_EQ(SectorBoundaryCrossed(c.scheme, c.from, c.to), c.boundary)
            << "scheme " << c.scheme << " from " << c.from << " to " << c.to;
}

} // namespace
