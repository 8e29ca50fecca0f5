/*
 * Checks how download lines are written to a text file and how the prices of a series are turned
 * into logarithms. The file tests work in folders of their own and read the bytes back, so blanks
 * and line ends are compared exactly. The logarithm test changes the bars in place and reads them
 * through the pointers that NewBar returned.
 */
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "pricefiles/open/open_downloads.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(OpenDownloads, DownloadFileTakesTabsAsTwoBlanksAndCutsLongLines)
{
    testsupport::OwnProgramFolder home;
    const auto file = qv::DownloadFilePath(qv::ClipboardDownloadFile);
    EXPECT_EQ(file.filename(), "Clipboard.txt");
    EXPECT_EQ(file.parent_path().filename(), "TIME_SET");
    ASSERT_TRUE(
        qv::WriteDownloadFile(file, {"Date\tOpen\tClose", "01/02/2024\t1.5\t\t2", std::string(300, 'x')}));
    // Two tabs in a row give four blanks, so an empty column still shows as a gap. The 300
    // characters are cut to 255, and a single line feed ends each line.
    EXPECT_EQ(testsupport::ReadBytes(file),
              "Date  Open  Close\n01/02/2024  1.5    2\n" + std::string(255, 'x') + "\n");
}

TEST(OpenDownloads, DownloadFileThatCannotBeWrittenKeepsNothingBroken)
{
    testsupport::ScratchFolder folder;
    testsupport::WriteBytes(folder / "blocker", "a file where the folder should be");
    EXPECT_FALSE(qv::WriteDownloadFile(folder / "blocker" / "Clipboard.txt", {"x"}));
    EXPECT_EQ(testsupport::ReadBytes(folder / "blocker"), "a file where the folder should be");
}

TEST(OpenDownloads, LogarithmOfThePricesOnly)
{
    qv::TTime_Set series(10, qv::OneDayJC);
    auto* bar = series.NewBar();
    bar->Time = qv::JulianCenturies1900(2024, 1, 2, 0);
    bar->Values[0] = 100;
    bar->Values[1] = 1000;
    // Zero and negative prices have no logarithm; both are expected to come out as 0.
    bar->Values[2] = 0;
    bar->Values[3] = -5;
    bar->Values[4] = 100; // volume
    bar->Values[5] = 10;  // open interest
    auto* second = series.NewBar();
    second->Time = qv::JulianCenturies1900(2024, 1, 3, 0);
    // The base is 10, so a price of 1 also gives 0, the same result as a price of zero or less.
    second->Values[0] = 1;
    // The empty marker has to come through unchanged, or a missing price would turn into a number.
    second->Values[1] = qv::EmptyValue;
    second->Values[2] = 0.01;
    second->Values[3] = 10;
    qv::LogarithmPrices(series);
    EXPECT_DOUBLE_EQ(bar->Values[0], 2.0);
    EXPECT_DOUBLE_EQ(bar->Values[1], 3.0);
    EXPECT_EQ(bar->Values[2], 0.0);
    EXPECT_EQ(bar->Values[3], 0.0);
    EXPECT_EQ(bar->Values[4], 100.0);
    EXPECT_EQ(bar->Values[5], 10.0);
    EXPECT_EQ(second->Values[0], 0.0);
    EXPECT_EQ(second->Values[1], qv::EmptyValue);
    EXPECT_DOUBLE_EQ(second->Values[2], -2.0);
    EXPECT_DOUBLE_EQ(second->Values[3], 1.0);

    qv::TTime_Set empty(10, qv::OneDayJC);
    qv::LogarithmPrices(empty); // left alone, the check still runs
    EXPECT_EQ(empty.Count(), 0);
}

} // namespace
