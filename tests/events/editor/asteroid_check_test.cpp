// The asteroid lists: the 48 most important ones and the check against the installed data.
#include "astro/chart/chart_options.hpp"
#include "core/settings/event_options.hpp"
#include "events/editor/asteroid_check.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace qv;

TEST(AsteroidCheck, FortyEightInTheirOrder)
{
    const std::vector<std::string> lines = ImportantAsteroidLines();
    // The list is in a fixed order that is not numeric: it opens with 1, has 1027 ahead of 407 and
    // ends with 30.
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines.front(), "1");
    EXPECT_EQ(lines[14], "1027");
    EXPECT_EQ(lines[17], "407");
    EXPECT_EQ(lines.back(), "30");
}

TEST(AsteroidCheck, ARangeListsEveryNumberAndMissingDataIsUnavailable)
{
    SwissEphemSettings settings;
    // The range gives one line per number, so 1..3 and 300000 make four lines.
    const std::vector<std::string> lines = CheckAsteroids({"1..3", "300000"}, settings);
    ASSERT_EQ(lines.size(), 4u);
    // Either outcome is accepted for 1 to 3, because it depends on the ephemeris files installed
    // where the test runs. Only the number and the layout of the line are fixed.
    const std::regex line(R"(# (\d+) (\(.*\) available|unvailable))");
    for (std::size_t i = 0; i < 3; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, line)) << lines[i];
        EXPECT_EQ(m[1], std::to_string(i + 1));
    }
    EXPECT_EQ(lines[3], "# 300000 unvailable");

    SwissEphemSettings off;
    // With Loaded false even asteroid 1 is reported as missing, whatever files are installed.
    off.Loaded = false;
    EXPECT_EQ(CheckAsteroids({"1"}, off), std::vector<std::string>{"# 1 unvailable"});
}

TEST(AsteroidCheck, AsteroidsAreAvailableWhenTheLibraryGivesCeres)
{
    const bool ceres = CheckAsteroids({"1"}, SwissSettingsOf(ChartOptions)).front().ends_with(" available");
    // ChartOptions and AsteroidsAvailable are program-wide, so both are saved here and put back at
    // the end. The checks between use EXPECT, which lets a failing test still reach the restore.
    const TChartOptions saved = ChartOptions;
    const bool before = AsteroidsAvailable;
    RefreshAsteroidsAvailable();
    EXPECT_EQ(AsteroidsAvailable, ceres);
    // The library switched off: no asteroid aspect can hold.
    ChartOptions.Swiss_Ephem_Loaded = false;
    RefreshAsteroidsAvailable();
    EXPECT_FALSE(AsteroidsAvailable);
    // A data folder without the asteroid files.
    ChartOptions = saved;
    ChartOptions.Swess_Path = "/nonexistent/ephemeris";
    ChartOptions.Swess_Path_Add.clear();
    SwissResults r;
    // The flag is checked only if a direct calculation of asteroid 1 also fails with this folder;
    // where the calculation still succeeds, the step proves nothing and is passed over.
    if (!SwissEphemCalc(AsteroidBodyOffset + 1, 0, r, SwissSettingsOf(ChartOptions))) {
        RefreshAsteroidsAvailable();
        EXPECT_FALSE(AsteroidsAvailable);
    }
    ChartOptions = saved;
    AsteroidsAvailable = before;
}

} // namespace
