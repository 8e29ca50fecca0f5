/*
 * Copies a date, time and place record with a name into a chart and out again. Numbers must return
 * unchanged, while over-long texts come back cut, so the round trip is exact only for texts that
 * fit.
 */
#include "core/chart/chart_place.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(ChartPlace, CopiedInAndOutWholeWithNamesCutToTheirCapacity)
{
    DateTimePlaceRecord p;
    p.year = -44;
    p.month = 3;
    p.day = 15;
    p.time = 11.3045;
    p.zone = -5.3;
    // Longer than the 78 characters the chart keeps for a place name.
    p.place = std::string(90, 'R');
    p.latitude = 41.5348;
    p.longitude = -12.2912;
    p.height = 21.5; // the place part runs from Year to Height
    TChartRecord c;
    // A different height beforehand shows that the copy really overwrites this field.
    c.Height = 37;
    c.Lon[0] = 12; // the tables are not touched
    // The chart name is cut at 255 characters, a limit separate from that of the place name.
    SetChartPlace(c, p, std::string(300, 'n'));
    EXPECT_EQ(c.Year, -44);
    EXPECT_EQ(c.Month, 3);
    EXPECT_EQ(c.Day, 15);
    EXPECT_EQ(c.Time, 11.3045);
    EXPECT_EQ(c.Zone, -5.3);
    EXPECT_EQ(c.PlaceName, std::string(78, 'R'));
    EXPECT_EQ(c.Latitude, 41.5348);
    EXPECT_EQ(c.Longitude, -12.2912);
    EXPECT_EQ(c.ChartName, std::string(255, 'n'));
    EXPECT_EQ(c.Height, 21.5);
    EXPECT_EQ(c.Lon[0], 12);

    DateTimePlaceRecord back;
    std::string name;
    GetChartPlace(c, back, name);
    EXPECT_EQ(back.year, -44);
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.day, 15);
    EXPECT_EQ(back.time, 11.3045);
    EXPECT_EQ(back.zone, -5.3);
    EXPECT_EQ(back.place, std::string(78, 'R'));
    EXPECT_EQ(back.latitude, 41.5348);
    EXPECT_EQ(back.longitude, -12.2912);
    EXPECT_EQ(back.height, 21.5);
    EXPECT_EQ(name, std::string(255, 'n'));
}

} // namespace
