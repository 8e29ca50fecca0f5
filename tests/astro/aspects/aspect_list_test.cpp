#include "astro/aspects/aspect_list.hpp"
#include "core/aspects/aspects.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/aspect_settings.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

class AspectListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAspectTable();
        AspectsInUse = 24;
        DeclinationOrb = 1.0 / 6.0;
        Aspects_Order = 0;
        NatalAspectSelection = MakeByteSet({1, 2, 3, 4, 5});
        for (auto& row : OrbTable)
            row.fill(20);
        lon.fill(EmptyValue);
        flags.fill(0);
    }
    void TearDown() override { Aspects_Order = 0; }

    ChartDoubles40 lon;
    ChartFlagWords flags;
    AspectList list;
};

TEST_F(AspectListFixture, OnlyBodiesFlaggedOneTakePart)
{
    lon[0] = 10;
    lon[1] = 10;
    lon[2] = 10;
    list.Count = 5;
    FindChartAspects(lon, flags, AspectMask, 4, list);
    EXPECT_EQ(list.Count, 0); // nobody flagged
    flags[0] = 1;
    FindChartAspects(lon, flags, AspectMask, 4, list);
    EXPECT_EQ(list.Count, 0); // one body
    flags[1] = 2;
    flags[2] = 1;
    FindChartAspects(lon, flags, MakeByteSet({1}), 4, list);
    ASSERT_EQ(list.Count, 1); // Mercury and the Sun; the Moon's flag word is 2
    const AspectListItem& e = list.Items[0];
    EXPECT_EQ(e.Kind, 10);
    EXPECT_EQ(e.Group, 0);
    EXPECT_EQ(e.FirstBody, 2);
    EXPECT_EQ(e.SecondBody, 0);
    EXPECT_EQ(e.Aspect, 1);
    EXPECT_EQ(e.Deviation, 0.0f);
}

TEST_F(AspectListFixture, OnePairCanFormTwoAspects)
{
    flags[0] = flags[3] = 1;
    lon[0] = 100;
    lon[3] = 142.5;
    FindChartAspects(lon, flags, MakeByteSet({8, 15}), 3, list); // rows of 45 and 40 degrees
    ASSERT_EQ(list.Count, 2);
    EXPECT_EQ(list.Items[0].Aspect, 8);
    EXPECT_FLOAT_EQ(list.Items[0].Deviation, -2.5f);
    EXPECT_EQ(list.Items[1].Aspect, 15);
    EXPECT_FLOAT_EQ(list.Items[1].Deviation, 2.5f);
    EXPECT_FLOAT_EQ(list.Items[0].FirstLon, 142.5f); // the higher slot's longitude first
    EXPECT_FLOAT_EQ(list.Items[0].SecondLon, 100.0f);
}

TEST_F(AspectListFixture, ParallelRowsAreNeverTestedOnLongitudes)
{
    flags[0] = flags[1] = 1;
    lon[0] = 20.1;
    lon[1] = 20.2;
    FindChartAspects(lon, flags, MakeByteSet({22, 23}), 4, list);
    EXPECT_EQ(list.Count, 0);
}

TEST_F(AspectListFixture, TheListHoldsAtMost900Entries)
{
    // 780 pairs at one longitude, each within a huge orb of 20 rows: far more than 900 aspects.
    flags.fill(1);
    lon.fill(0);
    FindChartAspects(lon, flags, AspectMask, 400, list);
    EXPECT_EQ(list.Count, 900);
    // Entries stay in search order: pair (1, 0) with its 21 rows first (every row in use but the
    // antiscion and the two parallels), and so on.
    EXPECT_EQ(list.Items[0].FirstBody, 1);
    EXPECT_EQ(list.Items[0].Aspect, 1);
    EXPECT_EQ(list.Items[20].FirstBody, 1);
    EXPECT_EQ(list.Items[20].Aspect, 24);
    EXPECT_EQ(list.Items[21].FirstBody, 2);
    EXPECT_EQ(list.Items[21].SecondBody, 0);
    // 900 = 42 whole pairs and 18 rows of the 43rd, (9, 6).
    const AspectListItem last = list.Items[899];
    EXPECT_EQ(last.FirstBody, 9);
    EXPECT_EQ(last.SecondBody, 6);
    EXPECT_EQ(last.Aspect, 18);
}

TEST_F(AspectListFixture, OrderByBodiesAndByExactness)
{
    AspectList l;
    auto add = [&](int a, int b, float dev) {
        AspectListItem& e = *l.Add();
        e.Kind = 10;
        e.FirstBody = static_cast<std::uint8_t>(a);
        e.SecondBody = static_cast<std::uint8_t>(b);
        e.Deviation = dev;
    };
    add(2, 1, 1.0f);  // Moon-Mercury, rank sum 2
    add(3, 0, -0.5f); // Sun-Venus, rank sum 4
    add(1, 0, 0.7f);  // Sun-Moon, rank sum 1
    add(2, 0, 0.2f);  // Sun-Mercury, rank sum 3
    add(3, 1, -0.2f); // Moon-Venus, rank sum 3: after Sun-Mercury as found
    AspectList byBodies = l;
    SortAspectList(byBodies, 1);
    const int expectedBodies[5][2] = {{1, 0}, {2, 1}, {2, 0}, {3, 1}, {3, 0}};
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(byBodies.Items[e].FirstBody, expectedBodies[e][0]) << e;
        EXPECT_EQ(byBodies.Items[e].SecondBody, expectedBodies[e][1]) << e;
    }
    AspectList byExactness = l;
    SortAspectList(byExactness, 2);
    const float expectedDeviation[5] = {0.2f, -0.2f, -0.5f, 0.7f, 1.0f};
    for (int e = 0; e < 5; ++e)
        EXPECT_EQ(byExactness.Items[e].Deviation, expectedDeviation[e]) << e;
    for (std::uint8_t order : {0, 3, 255}) {
        AspectList same = l;
        SortAspectList(same, order);
        for (int e = 0; e < 5; ++e)
            EXPECT_EQ(same.Items[e].Deviation, l.Items[e].Deviation);
    }
}

TEST_F(AspectListFixture, FindOrdersByTheOption)
{
    flags[0] = flags[1] = flags[2] = 1;
    lon[0] = 0;
    lon[1] = 121;  // Moon trine the Sun, off by 1
    lon[2] = 60.5; // Mercury sextile the Sun, off by 0.5; also a sextile to the Moon, off by 0.5
    Aspects_Order = 2;
    FindChartAspects(lon, flags, AspectMask, 4, list);
    ASSERT_EQ(list.Count, 3);
    EXPECT_FLOAT_EQ(std::fabs(list.Items[2].Deviation), 1.0f);
    EXPECT_EQ(list.Items[2].FirstBody, 1);
}

TEST_F(AspectListFixture, ChartListUsesOrbTableFasterBodyFirstAndParallels)
{
    TChartRecord chart;
    chart.BodyOn.fill(0);
    chart.BodyOn[1] = chart.BodyOn[6] = chart.BodyOn[0] = 1;
    chart.Lon[0] = 200;
    chart.Lon[1] = 10;
    chart.Lon[6] = 101.5; // square the Moon, 1.5 off
    chart.Dec[0] = 5;
    chart.Dec[1] = -20.1;
    chart.Dec[6] = 20.2; // contraparallel the Moon
    NatalAspectSelection = MakeByteSet({1, 2, 3, 4, 5, 22, 23});

    // Mean orb of the two bodies: (10 + 20) x 0.05 = 1.5: 1.5 off is not within it.
    OrbTable[2][1] = 10;
    BuildChartAspectList(chart, list);
    EXPECT_EQ(list.Count, 1); // the contraparallel only
    OrbTable[2][1] = 20;
    BuildChartAspectList(chart, list);
    ASSERT_EQ(list.Count, 2);

    const AspectListItem& square = list.Items[0];
    EXPECT_EQ(square.Aspect, 3);
    EXPECT_EQ(square.FirstBody, 1); // the Moon, the shorter period, first
    EXPECT_EQ(square.SecondBody, 6);
    EXPECT_FLOAT_EQ(square.FirstLon, 101.5f); // the longitudes keep their places
    EXPECT_FLOAT_EQ(square.SecondLon, 10.0f);
    EXPECT_FLOAT_EQ(square.Deviation, 1.5f); // Saturn's deviation from the Moon's square

    const AspectListItem& contra = list.Items[1];
    EXPECT_EQ(contra.Aspect, 23);
    EXPECT_EQ(contra.FirstBody, 6); // parallels are not reordered
    EXPECT_EQ(contra.SecondBody, 1);
    EXPECT_FLOAT_EQ(contra.FirstLon, 101.5f);
    EXPECT_NEAR(contra.Deviation, 0.1f, 1e-5); // 20.2 + -20.1

    // The same pair in the one-orb builder keeps Saturn (slot 6) first.
    FindChartAspects(chart.Lon, chart.BodyOn, NatalAspectSelection, 4, list);
    ASSERT_EQ(list.Count, 1);
    EXPECT_EQ(list.Items[0].FirstBody, 6);
}

} // namespace

namespace {

using namespace qv;

class AspectTextFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGlyphRecords();
        RefreshGlyphTables();
        item.Kind = 10;
        item.FirstBody = 6;
        item.SecondBody = 1;
        item.Aspect = 3;
        item.Deviation = -1.5f;
    }
    AspectListItem item;
};

TEST_F(AspectTextFixture, StylesPlaceTheDeviation)
{
    const std::string glyphs = BodyGlyphs[6] + "-" + AspectGlyphs[3] + "-" + BodyGlyphs[1];
    EXPECT_EQ(AspectItemText(item, 1), glyphs + " - " + AngleToText(1, 1.5));
    EXPECT_EQ(AspectItemText(item, 1), glyphs + " - 01\xB0"
                                                "30'"); // the code page's degree sign
    EXPECT_EQ(AspectItemText(item, 11), AngleToText(1, 1.5) + " - " + glyphs);
    EXPECT_EQ(AspectItemText(item, 100), glyphs);
    EXPECT_EQ(AspectItemText(item, 3), glyphs + " - " + AngleToText(3, 1.5));

    // The deviation part keeps at most 20 characters: " - " and at most 17 of the angle text.
    item.Deviation = 123.456789f;
    const std::string d3 = AngleToText(3, static_cast<double>(item.Deviation));
    const std::string suffix = AspectItemText(item, 3).substr(glyphs.size());
    EXPECT_LE(suffix.size(), 20u);
    EXPECT_EQ(suffix, (" - " + d3).substr(0, 20));
    // An angle text of 18 characters is cut: after the glyphs in style 3, before them in style 13.
    item.Deviation = 12345678.0f;
    const std::string wide = AngleToText(3, 12345678.0);
    ASSERT_EQ(wide.size(), 18u);
    EXPECT_EQ(AspectItemText(item, 3), glyphs + (" - " + wide).substr(0, 20));
    EXPECT_EQ(AspectItemText(item, 13), (wide + " - ").substr(0, 20) + glyphs);

    AspectList list;
    *list.Add() = item;
    *list.Add() = item;
    std::vector<std::string> lines = {"old"};
    AspectListToStrings(list, lines, 100);
    EXPECT_EQ(lines, (std::vector<std::string>{glyphs, glyphs}));
    list.Count = 0;
    AspectListToStrings(list, lines, 1);
    EXPECT_TRUE(lines.empty());
}

} // namespace
