/*
 * Places longitudes in houses by cusp arcs or by the sign on the cusp, finds intercepted signs,
 * and converts positions between doubles, six-byte reals and singles. The house tests start from
 * twelve cusps stored by WithCusps and then often empty one, since a single missing cusp takes the
 * answer away. The setting that chooses the house rule is global, so the test that changes it also
 * puts it back.
 */
#include "core/chart/chart_houses.hpp"
#include "core/chart/positions48.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Cusps 1..12 at the given longitudes.
TChartRecord WithCusps(std::initializer_list<double> cusps)
{
    TChartRecord c;
    int h = 1;
    for (double x : cusps)
        c.Lon[CuspSlot(h++)] = x;
    return c;
}

TEST(HouseOfLongitude, ArcsBetweenCuspsWithTheirEnds)
{
    // Unequal houses crossing 0 degrees.
    TChartRecord c = WithCusps({350, 20, 45, 80, 120, 150, 170, 200, 225, 260, 300, 330});
    // A point on cusp 2 (20) still belongs to house 1, yet 350 on the first cusp is house 1, not
    // 12. Longitudes are reduced first: 710 becomes 350 and -5 becomes 355.
    struct Case
    {
        double lon;
        int house;
    } cases[] = {{350, 1},   {0, 1},   {10, 1},   {20, 1},      {20.001, 2}, {44, 2}, {100, 4},
                 {169.9, 6}, {171, 7}, {340, 12}, {349.99, 12}, {710, 1},    {-5, 1}};
    for (const Case& k : cases)
        EXPECT_EQ(HouseOfLongitude(c, k.lon), k.house) << k.lon;
    c.Lon[CuspSlot(7)] = EmptyValue;
    // Cusps 1 and 2 around this point are still present; the missing seventh alone gives 0.
    EXPECT_EQ(HouseOfLongitude(c, 10), 0);
    EXPECT_FALSE(ChartHouseCuspsComplete(c));
}

TEST(HouseOfLongitude, BySignOfTheCuspWithTheSettingOne)
{
    // Cusps 1 and 2 share Pisces; cusp 3 in Taurus, none in Aries.
    TChartRecord c = WithCusps({335, 355, 40, 70, 100, 130, 155, 175, 220, 250, 280, 310});
    // With two cusps in Pisces the lower house wins, so 350 is house 1, and so is 331, which lies
    // before that cusp. Aries has no cusp, so 15 gives 0.
    struct Case
    {
        double lon;
        int house;
    } cases[] = {{350, 1}, {331, 1}, {15, 0}, {59, 3}, {250.5, 10}, {260, 10}};
    HouseAssignmentSetting = 1;
    for (const Case& k : cases)
        EXPECT_EQ(HouseOfLongitude(c, k.lon), k.house) << k.lon;
    // Back to the arc rule before the last check: 15 lies between cusp 2 at 355 and cusp 3 at 40.
    HouseAssignmentSetting = 0;
    EXPECT_EQ(HouseOfLongitude(c, 15), 2);
}

TEST(HouseOfLongitude, ArrayAndSixByteFormsAgree)
{
    TChartRecord c = WithCusps({350, 20, 45, 80, 120, 150, 170, 200, 225, 260, 300, 330});
    Real48x40 packed;
    DoublesToReal48x40(c.Lon, packed);
    EXPECT_TRUE(HouseCuspsCompleteReal48(packed));
    // Steps of 7.5 land exactly on several cusps (45, 120, 150), so the boundary rule is compared
    // too.
    for (double lon = 0; lon < 360; lon += 7.5)
        EXPECT_EQ(HouseOfLongitudeReal48(packed, lon), HouseOfLongitudeInPositions(c.Lon, lon)) << lon;
}

TEST(InterceptedSigns, HouseTwelveEndsAtTheAscendant)
{
    // House 12 from 280 (Capricorn) to the ascendant at 335 (Pisces): Aquarius lies inside it.
    TChartRecord c = WithCusps({335, 10, 40, 70, 100, 130, 155, 190, 220, 250, 265, 280});
    EXPECT_TRUE(HouseHasInterceptedSign(c.Lon, 12));
    EXPECT_FALSE(HouseHasInterceptedSign(c.Lon, 1));  // Pisces to Aries: the next sign
    EXPECT_FALSE(HouseHasInterceptedSign(c.Lon, 10)); // 250 and 265 both in Sagittarius
    EXPECT_TRUE(SignIntercepted(c.Lon, 310));         // no cusp in Aquarius
    EXPECT_FALSE(SignIntercepted(c.Lon, 15));
    // Cusp 1 is also the end of house 12, which therefore can no longer be judged.
    c.Lon[CuspSlot(1)] = EmptyValue;
    EXPECT_FALSE(HouseHasInterceptedSign(c.Lon, 12));
    EXPECT_FALSE(SignIntercepted(c.Lon, 310));
}

TEST(SignFrameToHouseFrame, AFractionOfTheSignBecomesTheSameFractionOfTheHouse)
{
    TChartRecord c = WithCusps({15, 45, 75, 105, 135, 165, 195, 225, 255, 285, 315, 345});
    EXPECT_NEAR(SignFrameToHouseFrame(c, 10), 25, 1e-9);
    // 359 is 29/30 through Pisces, so it goes 29 degrees past cusp 12: 345 + 29 = 374, reduced to
    // 14.
    EXPECT_NEAR(SignFrameToHouseFrame(c, 359), 14, 1e-9);
    c.Lon[SlotAsc] = EmptyValue;
    EXPECT_EQ(SignFrameToHouseFrame(c, 10), EmptyValue);
}

TEST(Positions48, ConversionsEmptyWhatDoesNotFit)
{
    ChartDoubles40 d = EmptyDoubles40();
    d[0] = 123.456789012;
    // Far beyond the range of a six-byte real, so it must come back empty.
    d[1] = 1e300;
    d[2] = -3.5;
    Real48x40 r;
    DoublesToReal48x40(d, r);
    ChartDoubles40 back;
    Real48x40ToDoubles(r, back);
    EXPECT_NEAR(back[0], d[0], 1e-9);
    EXPECT_EQ(back[1], EmptyValue);
    EXPECT_EQ(back[2], -3.5);
    EXPECT_EQ(back[39], EmptyValue);

    Singles15 s;
    Doubles40ToSingles15(d, s);
    EXPECT_EQ(s[1], static_cast<float>(EmptyValue));
    ChartDoubles40 wide;
    // Filled beforehand to show that slots past the fifteen singles are emptied, not left alone.
    wide.fill(7);
    Singles15ToDoubles40(s, wide);
    EXPECT_NEAR(wide[0], 123.456789, 1e-4);
    EXPECT_EQ(wide[1], EmptyValue);
    EXPECT_EQ(wide[20], EmptyValue);
}

TEST(Positions48, EquatorialPlaceAndAngleFromTheSun)
{
    Positions48Record rec;
    ClearPositions48(rec);
    ChartSetObliquity(rec, 1.0); // 2000: 23.4393 mean plus nutation
    EXPECT_NEAR(rec.Obliquity, 23.44, 0.01);
    // At longitude 90 without latitude the right ascension is also 90, and the declination equals
    // the obliquity.
    rec.Lon[SlotSun] = DoubleToReal48(90);
    rec.Lat[SlotSun] = 0;
    EXPECT_NEAR(ChartRightAscension(rec, SlotSun), 90, 1e-9);
    EXPECT_NEAR(ChartDeclination(rec, SlotSun), rec.Obliquity, 1e-9);
    EXPECT_EQ(ChartRightAscension(rec, SlotMoon), EmptyValue); // no latitude
    rec.Lon[SlotMoon] = DoubleToReal48(45);
    EXPECT_NEAR(ChartAngleFromSun(rec, SlotMoon), 315, 1e-9);
    // Mars has no Lon here, so Lon2 is used: 100 - 90 = 10.
    rec.Lon2[SlotMars] = 100;
    EXPECT_NEAR(ChartAngleFromSun(rec, SlotMars), 10, 1e-5);
    EXPECT_EQ(ChartAngleFromSun(rec, SlotVenus), EmptyValue);
}

} // namespace
