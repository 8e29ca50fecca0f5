// The walk-back window of cycle verification in price bars and in grid indices.
#include "app/metric/train_test_window.hpp"
#include "core/base/empty_value.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using gridtest::Day;
using gridtest::Grid;
using gridtest::T0;

struct Window
{
    bool Found = false;
    int TrainStart = 0, TrainEnd = 0, TestEnd = 0;
};

// 200 daily bars (and a grid on them), the LBC on bar 150, a period of 10 days; verification on one
// period, training on three.
class TrainTestWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.DailyHistory(std::vector<double>(200, 100.0));
        criteria.VerificationCycles = 1;
        criteria.ProjectionCycles = 3;
    }
    Window Bars(int K, double Period = 10)
    {
        Window w;
        w.Found = qv::FindTrainTestWindow(criteria, *g, LBC, Period, K, w.TrainStart, w.TrainEnd, w.TestEnd);
        return w;
    }
    Window Grid(int K, double Period = 10)
    {
        Window w;
        w.Found =
            qv::FindTrainTestWindowJD(criteria, *g, LBC, Period, K, w.TrainStart, w.TrainEnd, w.TestEnd);
        return w;
    }
    static void Expect(const Window& w, bool Found, int TrainStart, int TrainEnd, int TestEnd)
    {
        EXPECT_EQ(w.Found, Found);
        EXPECT_EQ(w.TrainStart, TrainStart);
        EXPECT_EQ(w.TrainEnd, TrainEnd);
        EXPECT_EQ(w.TestEnd, TestEnd);
    }

    gridtest::Grid g;
    qv::CompositeCriteriaRec criteria;
    const double LBC = T0 + 149 * Day;
};

TEST_F(TrainTestWindow, EachStepMovesTheWindowBackByTheVerificationPeriods)
{
    Expect(Bars(0), true, 110, 140, 150);
    Expect(Bars(1), true, 100, 130, 140);
    Expect(Grid(0), true, 110, 140, 150);
    Expect(Grid(1), true, 100, 130, 140);
    // Algorithm 0 trains from the first bar at every step.
    criteria.Algorithm = 0;
    for (int k = 0; k <= 3; ++k) {
        EXPECT_TRUE(Bars(k).Found) << k;
        EXPECT_EQ(Bars(k).TrainStart, 1) << k;
        EXPECT_EQ(Grid(k).TrainStart, 1) << k;
    }
    EXPECT_EQ(Bars(3).TestEnd, 120);
}

TEST_F(TrainTestWindow, WindowsTooShortOrWithoutAPeriod)
{
    criteria.ProjectionCycles = 2.5; // 25 training bars
    EXPECT_TRUE(Bars(0).Found);
    criteria.ProjectionCycles = 2.4; // 24
    Expect(Bars(0), false, 116, 140, 150);
    EXPECT_FALSE(Grid(0).Found);

    criteria.ProjectionCycles = 3;
    criteria.VerificationCycles = 0.9; // 9 testing bars
    Expect(Bars(0), false, 111, 141, 150);

    criteria.VerificationCycles = 1;
    EXPECT_FALSE(Bars(0, qv::EmptyValue).Found);
    EXPECT_FALSE(Bars(0, 0).Found);
    // Training over fewer than two periods: 30 bars of a 20-day period.
    criteria.ProjectionCycles = 1.5;
    Expect(Bars(0, 20), false, 100, 130, 150);
    // Nothing earlier than the restriction: 20 bars before the LBC.
    criteria.ProjectionCycles = 3;
    criteria.Restriction = 20;
    Expect(Bars(0), false, 130, 140, 150);
    // Steps past the first bar end on bar 1.
    criteria.Restriction = 10'000'000;
    EXPECT_FALSE(Bars(14).Found);
}

} // namespace
