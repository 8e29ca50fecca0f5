#include "atlas_zone_tables.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using atlasdata::AtlasChange;

TEST(AtlasZoneTables, TransitionsSplitIntoStandardMinutesAndKind)
{
    struct Case
    {
        int offset, standard, daylight;
        const char* abbreviation;
        int minutes, kind;
    };
    const Case cases[] = {
        {-18000, -18000, 0, "EST", 300, 0},
        {-14400, -18000, 3600, "EDT", 300, 1},
        {-14400, -18000, 3600, "EWT", 300, 2},
        {-14400, -18000, 3600, "EPT", 300, 2},
        {7200, 0, 7200, "BDST", 0, 3},
        {19800, 19800, 0, "IST", -330, 0},
        // A daylight part the kinds cannot hold: the whole offset as standard time.
        {39600, 37800, 1800, "+11", -660, 0},
        {0, 3600, -3600, "GMT", 0, 0},
        // Offsets with seconds are rounded to the minute; local mean time is kind 4.
        {-1521, -1521, 0, "DMT", 25, 0},
        {-17762, -17762, 0, "LMT", 0, 4},
    };
    for (const Case& c : cases) {
        int minutes = 99, kind = 99;
        atlasdata::SplitTransition({{}, c.offset, c.standard, c.daylight, c.abbreviation}, minutes, kind);
        EXPECT_EQ(minutes, c.minutes) << c.abbreviation;
        EXPECT_EQ(kind, c.kind) << c.abbreviation;
    }
}

TEST(AtlasZoneTables, NewYorkChangesOnTheirLocalDates)
{
    std::vector<AtlasChange> changes;
    ASSERT_TRUE(atlasdata::AtlasZoneChanges("America/New_York", changes));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), (AtlasChange{1883, 11, 18, 300, 0}));
    auto ofYear = [&](int year) {
        std::vector<AtlasChange> in;
        std::copy_if(changes.begin(), changes.end(), std::back_inserter(in),
                     [year](const AtlasChange& c) { return c.Year == year; });
        return in;
    };
    EXPECT_EQ(ofYear(2007), (std::vector<AtlasChange>{{2007, 3, 11, 300, 1}, {2007, 11, 4, 300, 0}}));
    // War time from 1942 to 1945; the change to peace time keeps minutes and kind and is left out.
    EXPECT_EQ(ofYear(1942), (std::vector<AtlasChange>{{1942, 2, 9, 300, 2}}));
    EXPECT_EQ(ofYear(1945), (std::vector<AtlasChange>{{1945, 9, 30, 300, 0}}));
    EXPECT_EQ(atlasdata::AtlasZoneLine(7, ofYear(2007)), "7@3.11.2007 300 1@11.4.2007 300 0");
    EXPECT_FALSE(atlasdata::AtlasZoneChanges("Nowhere/Atlantis", changes));
}

TEST(AtlasZoneTables, ADateIsTheOneWhose2hLiesNearest)
{
    // A change at midnight of the old clock (back to 23:00 of the day before) is written on the day that
    // midnight begins, as is one at 23:00 (forward to 00:00).
    struct Case
    {
        const char* utc;
        int offset;
        int day;
    };
    const Case cases[] = {
        {"2000-03-26T01:00:00Z", 7200, 26}, // 01:00 UT to 03:00 CEST
        {"2000-03-25T23:00:00Z", 0, 26},    // 00:00 of the 26th (old clock) back to 23:00 GMT of the 25th
        {"2000-03-25T23:00:00Z", 3600, 26}, // 23:00 to 00:00 of the 26th
        {"2000-03-25T05:00:00Z", 0, 25},
        {"2000-03-25T15:00:00Z", 0, 26}, // 15:00: the next day's 02:00 is nearer
    };
    for (const Case& c : cases) {
        int year = 0, month = 0, day = 0;
        zonedata::ZoneTransition t;
        t.AtUtc = QDateTime::fromString(c.utc, Qt::ISODate);
        t.Offset = c.offset;
        atlasdata::ChangeDate(t, year, month, day);
        EXPECT_EQ(day, c.day) << c.utc << " " << c.offset;
    }
}

} // namespace
