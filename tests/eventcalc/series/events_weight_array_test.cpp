// The events-weight curves: sizing, drawing range and sign change.
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/events_weight_array.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr float E = 1e10f;

class EventsWeightArrayTest : public ::testing::Test
{
protected:
    // A curve whose bars 1..N hold these values (entries 0 and N + 1 are 0).
    qv::TEventsWeightArray Curve(const std::vector<float>& values)
    {
        qv::GlobalBarCount = static_cast<int>(values.size());
        qv::TEventsWeightArray c;
        c.SetSize(qv::GlobalBarCount);
        for (std::size_t i = 0; i < values.size(); ++i)
            c.Values[i + 1] = values[i];
        return c;
    }
    testsupport::SettingGuard<std::int32_t> bars_{qv::GlobalBarCount};
};

TEST_F(EventsWeightArrayTest, RangeAlwaysHoldsZero)
{
    struct Case
    {
        std::vector<float> Values;
        double Min, Max;
    };
    const Case cases[] = {
        {{2, 3, 5, 4}, 0, 5},
        {{-5, -2, -3}, -5, 0},
        {{-1, 4}, -1, 4},
        {{0, 0, 0}, 0, 1},
        // An empty value is no value: the range is the other values' (it would flatten the curve).
        {{2, E, 5}, 0, 5},
        {{E, -3}, -3, 0},
    };
    for (const Case& c : cases) {
        qv::TEventsWeightArray curve = Curve(c.Values);
        curve.UpdateRange();
        EXPECT_EQ(curve.Minimum, c.Min);
        EXPECT_EQ(curve.Maximum, c.Max);
    }
}

TEST_F(EventsWeightArrayTest, NoBarsLeaveTheOpeningRange)
{
    for (const std::vector<float>& values : {std::vector<float>{}, std::vector<float>{E, E}}) {
        qv::TEventsWeightArray curve = Curve(values);
        curve.UpdateRange();
        EXPECT_EQ(curve.Minimum, 1e42);
        EXPECT_EQ(curve.Maximum, -1e42);
    }
    // A curve never sized reads nothing, whatever the bar count.
    qv::GlobalBarCount = 1000;
    qv::TEventsWeightArray unsized;
    unsized.UpdateRange();
    unsized.Negate();
    EXPECT_EQ(unsized.Maximum, -1e42);
}

TEST_F(EventsWeightArrayTest, SizingAndClearing)
{
    qv::TEventsWeightArray curve;
    curve.Items.Add("x", 0, 1.5, 0, 0, 0);
    curve.SetSize(3);
    EXPECT_EQ(curve.Values, std::vector<float>(5, 0.0f));
    EXPECT_EQ(curve.Texts, std::vector<std::string>(5));
    EXPECT_EQ(curve.Items.Count(), 0);
    curve.Clear();
    EXPECT_TRUE(curve.Values.empty());
    EXPECT_TRUE(curve.Texts.empty());
}

TEST_F(EventsWeightArrayTest, NegateTurnsTheValuesButNotTheEmptyOnes)
{
    qv::TEventsWeightArray curve = Curve({2, E, -1});
    curve.Values[0] = 9; // outside bars 1..N
    curve.Negate();
    EXPECT_EQ(curve.Values, (std::vector<float>{9, -2, E, 1, 0}));
    EXPECT_EQ(curve.Minimum, -2);
    EXPECT_EQ(curve.Maximum, 1);
}

} // namespace
