#include "zone_history_tzdata.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ZoneHistories, PeriodsBeginAtTheTransitionsInTheirOwnClock)
{
    zonedata::ZoneHistory zone;
    ASSERT_TRUE(zonedata::HistoryFromTzdata("America/New_York", zone));
    EXPECT_EQ(zone.History.Name, "New York");
    std::vector<std::string> lines;
    for (const auto& p : zone.History.Periods)
        if (p.Year == 2007) lines.push_back(qv::PeriodLineText(p));
    EXPECT_EQ(lines, (std::vector<std::string>{"4.0,3,11,2007,3", "5.0,11,4,2007,1"}));
    // A zone whose changes fall between whole hours (Kathmandu moved from +5:30 to +5:45 at 0:00 local)
    // is reported.
    ASSERT_TRUE(zonedata::HistoryFromTzdata("Asia/Kathmandu", zone));
    EXPECT_FALSE(zone.Inexact.empty());
    EXPECT_FALSE(zonedata::HistoryFromTzdata("Nowhere/Atlantis", zone));
    EXPECT_EQ(zonedata::PlaceName("America/Argentina/Buenos_Aires"), "Buenos Aires");
}

} // namespace
