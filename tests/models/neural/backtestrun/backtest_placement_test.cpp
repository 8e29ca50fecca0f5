// LBC placement of the steps (sequential, hour window, the random modes and the filter), the zoom
// around the LBC and the report's names.
#include "../backtest/backtest_fixture.hpp"
#include "core/base/empty_value.hpp"
#include "core/random/random.hpp"
#include "models/neural/backtestrun/backtest_placement.hpp"
#include "models/neural/backtestrun/training_interval.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// 100 positions, the last price bar at 90, hourly bars (position p at hour p mod 24), a sine
// indicator.
struct Axis
{
    TBackTestPlacementInput In;
    std::uint32_t State = 7;
    Axis()
    {
        In.BaseIndex = 10;
        In.AxisCount = 100;
        In.LastBarIndex = 90;
        In.Horizon = 5;
        In.Moment = [](int P) { return static_cast<double>(P); };
        In.LocalHour = [](int P) { return static_cast<double>(P % 24); };
        In.Indicator = [](int Bar) { return std::sin(Bar / 3.0); };
        In.FilterIntervals = {{0.0, 99.0}};
        In.Uniform = [this] { return RandomFrom(State); };
    }
};

TBack_Testing_Info Scenario(int Mode, int Shift)
{
    TBack_Testing_Info info;
    info.NormalizeLBC = static_cast<std::uint8_t>(Mode);
    info.IncrementShift = Shift;
    return info;
}

} // namespace

TEST(BackTestPlacement, SequentialStepsAndTheEndOfTheAxis)
{
    Axis a;
    TBack_Testing_Info info = Scenario(0, 20);
    std::vector<int> used;
    for (int s = 0; s <= 4; ++s) {
        const TBackTestPlacement p = PlaceBackTestLBC(info, s, a.In, used);
        EXPECT_EQ(p.Error, "");
        EXPECT_EQ(p.Position, 10 + 20 * s);
    }
    // 10 + 20 x 5 = 110 lies past the next-to-last entry; so does 99 itself, 98 does not.
    EXPECT_EQ(PlaceBackTestLBC(info, 5, a.In, used).Error, BTOutOfRangeText);
    info.IncrementShift = 89;
    EXPECT_EQ(PlaceBackTestLBC(info, 1, a.In, used).Error, BTOutOfRangeText);
    info.IncrementShift = 88;
    EXPECT_EQ(PlaceBackTestLBC(info, 1, a.In, used).Error, "");
    EXPECT_EQ(used, (std::vector<int>{10, 30, 50, 70, 90, 98}));
}

TEST(BackTestPlacement, HourWindowWalksTheMatchingBars)
{
    Axis a;
    TBack_Testing_Info info = Scenario(0, 1);
    std::vector<int> used;
    info.LBC0H = 0.0;
    info.LBC24H = 24.0; // inactive: plain steps
    EXPECT_FALSE(BackTestHourWindowActive(info));
    EXPECT_EQ(PlaceBackTestLBC(info, 3, a.In, used).Position, 13);
    info.LBC0H = 5.0;
    info.LBC24H = 6.0; // hours 5 and 6 of each day: positions 29, 30, 53, 54, 77, 78
    EXPECT_EQ(PlaceBackTestLBC(info, 0, a.In, used).Position, 29);
    EXPECT_EQ(PlaceBackTestLBC(info, 3, a.In, used).Position, 54);
    // The sixth match would be 78, the seventh does not exist before A - 3: the walk runs out.
    EXPECT_EQ(PlaceBackTestLBC(info, 5, a.In, used).Position, 78);
    const std::vector<int> before = used;
    EXPECT_EQ(PlaceBackTestLBC(info, 6, a.In, used).Error, BTNoManyBarsText);
    EXPECT_EQ(used, before);
    info.LBC0H = 0.0;
    info.LBC24H = 23.99; // active: every bar matches, the walk counts them
    EXPECT_EQ(PlaceBackTestLBC(info, 4, a.In, used).Position, 14);
}

TEST(BackTestPlacement, RandomModesKeepTheirDistanceAndTheFilter)
{
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        Axis a;
        TBack_Testing_Info info = Scenario(mode, 20);
        std::vector<int> used;
        for (int s = 0; s < 6; ++s) { // mode 1 has 7 sign changes in range
            const TBackTestPlacement p = PlaceBackTestLBC(info, s, a.In, used);
            ASSERT_EQ(p.Error, "");
            EXPECT_GE(p.Position, 10);
            EXPECT_LE(p.Position, 90 - 4 - 5);
        }
        for (std::size_t i = 0; i < used.size(); ++i)
            for (std::size_t j = i + 1; j < used.size(); ++j) {
                EXPECT_NE(used[i], used[j]);
                if (mode != 2) EXPECT_GT(std::abs(used[i] - used[j]), 2);
            }
        if (mode == 1)
            for (int p : used)
                EXPECT_LE(std::sin((p - 1) / 3.0) * std::sin(p / 3.0), 0.0);
        // An empty filter refuses every candidate: the last one is placed and the model ends.
        a.In.FilterIntervals.clear();
        std::vector<int> none;
        const TBackTestPlacement p = PlaceBackTestLBC(info, 0, a.In, none);
        EXPECT_EQ(p.Error, BTNotEnoughPointsText);
        EXPECT_EQ(none, std::vector<int>{p.Position});
    }
}

TEST(BackTestPlacement, ZoomAndNames)
{
    // h = 10 + 2; a mark 40 bars on widens it to 70; margins win when larger.
    EXPECT_EQ(BackTestZoomRange(50, 10, {}, 0, 0, 1000), std::make_pair(44, 62));
    EXPECT_EQ(BackTestZoomRange(50, 10, {90}, 0, 0, 1000), std::make_pair(15, 120));
    EXPECT_EQ(BackTestZoomRange(50, 10, {}, 100, 30, 70), std::make_pair(0, 69));

    EXPECT_EQ(BackTestReportBaseName("my report (1)"), "myreport1.htm");
    EXPECT_EQ(BackTestReportBaseName("a!\"#%&()*+,-.:;@^b"), "ab.htm");
    EXPECT_EQ(BackTestReportBaseName("../../etc/pass wd"), "passwd.htm");
    EXPECT_EQ(BackTestReportBaseName(""), "");
    EXPECT_EQ(BackTestPictureName("myreport1.htm", 12), "myreport1_12.jpg");
    EXPECT_EQ(BackTestBackupBaseName("backup_5_Mar_2007 9_7"), "backup_5_Mar_2007 9_7.bt_result");
    EXPECT_EQ(BackTestBackupBaseName("..\\..\\x.bt"), "x.bt_result");
    EXPECT_EQ(BackTestBackupBaseName(".."), "backup.bt_result");
}

TEST(BestTrainingInterval, LengthsBestRowAndGrid)
{
    // 500 .. 5000 in 24 geometric steps: the middle one 500 x 10^(1/2).
    EXPECT_EQ(TrainingIntervalLength(5001, 500, 25, 0), 500);
    EXPECT_EQ(TrainingIntervalLength(5001, 500, 25, 12), 1581);
    EXPECT_EQ(TrainingIntervalLength(5001, 500, 25, 24), 5000);
    // The LBC near the start: every test takes all bars before it.
    for (int i : {0, 3, 9})
        EXPECT_EQ(TrainingIntervalLength(400, 500, 10, i), 399);
    EXPECT_EQ(TrainingIntervalLength(501, 500, 10, 5), 500) << "a = L - 1 = b";

    TTrainingIntervalResults r;
    r.Lengths = {100, 200, 300, 400};
    r.Values = {{0.1, 0.1}, {0.2, 0.6}, {0.6, 0.3}, {EmptyValue, 0.9}};
    // Test 0 has no spread, test 3 one value only: tests 1 and 2 tie at 0.6, the earlier wins.
    EXPECT_EQ(BestTrainingIntervalRow(r), 1);
    EXPECT_DOUBLE_EQ(r.Low, 0.2);
    EXPECT_DOUBLE_EQ(r.High, 0.6);
    const auto grid =
        TrainingIntervalGrid(r, {"rise"}, [](int L) { return std::to_string(L / 10) + " days"; });
    EXPECT_EQ(grid[0], (std::vector<std::string>{"Training Int.", "NN rise", "LIN rise"}));
    EXPECT_EQ(grid[2], (std::vector<std::string>{"200 (20 days)", " 0.2000", " 0.6000"}));
    EXPECT_EQ(grid[4][1], "****");
    TTrainingIntervalResults none;
    EXPECT_EQ(BestTrainingIntervalRow(none), 0);
}
