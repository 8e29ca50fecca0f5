#include "core/base/empty_value.hpp"
#include "core/dignities/dignities.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace qv {
namespace {

enum { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

TEST(DignitiesTest, OfBodiesBySign)
{
    struct Case
    {
        int body;
        double longitude;
        int dignity;
    };
    const Case cases[] = {
        {Sun, 15, DignityExaltation}, // first sign
        {Mars, 0, DignityRuler},
        {Venus, 29.999, DignityDetriment},
        {Saturn, 10, DignityFall},
        {Mars, 45, DignityFall},           // second sign: Mars is in detriment and fall; fall is tried first
        {Mercury, 165, DignityExaltation}, // sixth sign: exaltation comes before the rulership
        {Jupiter, 100, DignityExaltation}, // fourth sign holds two exalted bodies
        {Neptune, 100, DignityExaltation},
        {Moon, 310, DignityFall}, // eleventh sign: detriment and fall; fall first
        {Neptune, 350, DignityRuler},
        {Mercury, 350, DignityFall},
        {Pluto, 220, DignityRuler},
        {Uranus, 220, DignityExaltation},
        {Sun, 60, NoDignity},          // third sign: nothing for the Sun
        {10, 15, NoDignity},           // slots past Pluto have no dignities
        {Sun, 360, DignityExaltation}, // 360 is the first sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << " at " << c.longitude);
        EXPECT_EQ(DignityOfBody(c.body, c.longitude), c.dignity);
    }
}

TEST(DignitiesTest, NoSignGivesNone)
{
    EXPECT_EQ(DignityOfBody(Sun, EmptyValue), NoDignity);
    EXPECT_EQ(DignityOfBody(Sun, 400), NoDignity); // sign 14
    EXPECT_EQ(DignityOfBody(Sun, std::nan("")), NoDignity);
    EXPECT_EQ(DignityOfBody(-1, 15), NoDignity);
    EXPECT_EQ(DignityOfBody(300, 15), NoDignity);
    EXPECT_TRUE(DignitySet(0, DignityRuler).none());
    EXPECT_TRUE(DignitySet(1, 4).none());
    EXPECT_TRUE(DignitySet(3, DignityExaltation).none());
    EXPECT_EQ(DignitySet(4, DignityExaltation).count(), 2u);
}

TEST(DignitiesTest, ByHouse)
{
    // Equal houses from 100: house h begins at 100 + 30 (h - 1).
    std::array<double, 40> positions;
    positions.fill(EmptyValue);
    for (int h = 1; h <= 12; ++h)
        positions[17 + h] = 100 + 30 * (h - 1);
    EXPECT_EQ(HouseDignityOfBody(Sun, positions, 110), DignityExaltation); // house 1 reads the first sign
    EXPECT_EQ(HouseDignityOfBody(Mars, positions, 145), DignityFall);      // house 2
    EXPECT_EQ(HouseDignityOfBody(Neptune, positions, 95), DignityRuler);   // house 12
    EXPECT_EQ(HouseDignityOfBody(Sun, positions, 15), NoDignity);          // house 10: the Sun has none
    positions[25] = EmptyValue;                                            // a missing cusp: no house at all
    EXPECT_EQ(HouseDignityOfBody(Sun, positions, 110), NoDignity);
}

TEST(HouseCuspRulers, TheRulersOfTheSignOnTheCusp)
{
    ChartDoubles40 lon = EmptyDoubles40();
    for (int h = 1; h <= 12; ++h)
        lon[CuspSlot(h)] = 30.0 * h - 15; // 15, 45, ..., 345
    TByteSet rulers;
    HouseCuspRulers(5, lon, rulers); // 135: Leo
    EXPECT_EQ(rulers, DignitySet(5, DignityRuler));
    lon[CuspSlot(6)] = EmptyValue;
    HouseCuspRulers(6, lon, rulers); // left as it was
    EXPECT_EQ(rulers, DignitySet(5, DignityRuler));
}

// The tables are the program's to edit: the dignities follow an edit, and a reset brings back the
// built-in contents (the modern rulerships, whose main rulers are the single rulers).
TEST(DignitiesTest, EditedTablesAndTheirReset)
{
    EXPECT_EQ(DignityOfBody(Mars, 215.0), NoDignity); // Mars in Scorpio
    SignRulers[7] = MakeByteSet({Mars, Pluto});
    SignFalls[0].reset();
    EXPECT_EQ(DignityOfBody(Mars, 215.0), DignityRuler);
    EXPECT_EQ(DignityOfBody(Saturn, 10.0), NoDignity);
    ResetSignDignityTables();
    EXPECT_EQ(DignityOfBody(Mars, 215.0), NoDignity);
    EXPECT_EQ(DignityOfBody(Saturn, 10.0), DignityFall);
    for (int s = 0; s < 12; ++s) {
        EXPECT_EQ(SignRulers[s].count(), 1u) << s;
        EXPECT_TRUE(SignRulers[s].test(SignMainRulers[s])) << s;
    }
}

} // namespace
} // namespace qv
