// The astro series unit's small shared routines and its start and end.
#include "core/settings/trader_settings.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/intervals/shared_routines.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "eventcalc/seriesunit/astro_series_unit.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// One day in the library's time unit, so the cycle cases below can be written in days and scaled
// once.
constexpr double Day = qv::OneDayJC;

TEST(PriceChangeTest, PercentOrDifferenceByTheOption)
{
    // PriceChange reads this program-wide option, and the loop overwrites it for each case, so the
    // guard has to exist before the first write.
    testsupport::SettingGuard<std::uint8_t> option(qv::Effic_Test_Value_Kind1);
    struct Case
    {
        std::uint8_t Option;
        double Later, Earlier, Change;
    };
    // Against an earlier price of 100, a percentage and a plain difference are the same number, so
    // 110 gives 10 under options 0 and 1. An earlier price of 0 gives 0 instead of a division by
    // zero, and option 2 gives 0 as well.
    for (const Case c : {Case{0, 110, 100, 10}, Case{1, 110, 100, 10}, Case{0, 90, 100, -10},
                         Case{1, 90, 100, -10}, Case{0, 5, 0, 0}, Case{1, 5, 0, 0}, Case{2, 110, 100, 0}}) {
        qv::Effic_Test_Value_Kind1 = c.Option;
        EXPECT_NEAR(qv::PriceChange(c.Later, c.Earlier), c.Change, 1e-12) << int(c.Option) << " " << c.Later;
    }
}

TEST(NearestStandardCycleTest, OnePlaceFinerThanTheNearestPeriod)
{
    struct Case
    {
        double Step, Result; // in days
    };
    // A day becomes 12 h and a year a quarter of itself, 365.24219879 / 4 = 91.3105496975. At the
    // ends, 1e-7 day comes back unchanged, and 4000 days gets no more than the year does.
    for (const Case c : {Case{1, 0.5}, Case{1.0 / 86400, 1.0 / 86400}, Case{5.0 / 1440, 4.0 / 1440},
                         Case{365.24219879, 91.3105496975}, Case{30.436849899166667, 15}, Case{0.9, 0.5},
                         Case{1e-7, 1e-7}, Case{4000, 91.3105496975}}) {
        EXPECT_NEAR(qv::NearestStandardCycle(c.Step * Day), c.Result * Day, 1e-12 * Day) << c.Step;
    }
    // Between 1 h and 2 h the two are equally near at 4/3 h; just below that "1 h" is nearer (snaps
    // to 30 min), just above "2 h" (snaps to 1 h).
    const double h = Day / 24;
    // The tie is relative to the period: (4/3 - 1) / 1 and (2 - 4/3) / 2 are both 1/3. The factors
    // 1 - 1e-9 and 1 + 1e-9 keep the test off the exact tie.
    EXPECT_NEAR(qv::NearestStandardCycle(4.0 / 3 * h * (1 - 1e-9)), h / 2, 1e-15);
    EXPECT_NEAR(qv::NearestStandardCycle(4.0 / 3 * h * (1 + 1e-9)), h, 1e-15);
}

TEST(SampleSetNameTest, NamesOfTheKinds)
{
    const char* names[] = {"Training", "Verifying", "Training+Verifying", "Testing", "Verifying+Testing",
                           "Selected", "Strategy"};
    for (int kind = 0; kind < 7; ++kind) {
        std::string name = "x";
        qv::SampleSetName(kind, name);
        EXPECT_EQ(name, names[kind]);
        // The longest name, "Training+Verifying", has exactly 18 characters.
        EXPECT_LE(name.size(), 18u);
    }
    // A kind outside 0..6 leaves the string untouched, so a caller must not expect it to be
    // cleared.
    for (int kind : {-1, 7}) {
        std::string name = "as given";
        qv::SampleSetName(kind, name);
        EXPECT_EQ(name, "as given");
    }
}

TEST(LevelMarkTest, SettingKeepsTheInterval)
{
    qv::TLevelMark mark;
    EXPECT_EQ(mark.Index, -1);
    EXPECT_EQ(qv::GetLevelMark(mark), 1e10);
    mark.First = 4;
    mark.Last = 9;
    qv::SetLevelMark(mark, 7, 2, 1.25);
    EXPECT_EQ(mark.Index, 7);
    EXPECT_EQ(mark.Kind, 2);
    EXPECT_EQ(qv::GetLevelMark(mark), 1.25);
    EXPECT_EQ(mark.First, 4);
    EXPECT_EQ(mark.Last, 9);
}

TEST(EventDefColorTest, TheDefinitionsColour)
{
    qv::TEventDef d;
    d._C = 0x123456;
    EXPECT_EQ(qv::EventDefColor(d), 0x123456);
}

TEST(AstroSeriesUnitTest, StartValuesAndEnd)
{
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<std::uint32_t> learning(qv::QV_LearningColor), testing(qv::QV_TestingColor);
    testsupport::SettingGuard<std::string> stock(qv::STOCK_DIRECTORY);
    qv::QV_LearningColor = qv::QV_TestingColor = 0;
    // Values other than the start values are put in first, so the checks after the start prove a
    // real reset.
    qv::SetLevelMark(qv::LevelMark, 5, 1, 2.0);
    qv::MousePrice = 3;
    // The list must be on disk before the start, which loads it from the program folder.
    testsupport::WriteBytes(home.Folder() / "Portfolio.pdl", "IBM.txt\r\n");

    qv::AstroSeriesUnitStart();
    EXPECT_EQ(qv::QV_LearningColor, 16777207u);
    EXPECT_EQ(qv::QV_TestingColor, 16774143u);
    EXPECT_EQ(qv::LevelMark.Index, -1);
    EXPECT_EQ(qv::LevelMark.Value, 1e10);
    EXPECT_EQ(qv::MousePrice, 1e10);
    EXPECT_EQ(qv::ProgramPortfolio.Items, std::vector<std::string>{"IBM.txt"});

    qv::ProgramPortfolio.Items.push_back("MSFT.txt");
    qv::STOCK_DIRECTORY = "somewhere";
    // The end saves the portfolio as changed in memory, one name per line with CR LF, and empties
    // the list and the stock folder.
    qv::AstroSeriesUnitEnd();
    EXPECT_EQ(testsupport::ReadBytes(home.Folder() / "Portfolio.pdl"), "IBM.txt\r\nMSFT.txt\r\n");
    EXPECT_TRUE(qv::ProgramPortfolio.Items.empty());
    EXPECT_EQ(qv::STOCK_DIRECTORY, "");
}

} // namespace
