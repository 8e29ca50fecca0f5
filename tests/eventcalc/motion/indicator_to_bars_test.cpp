// An indicator of the price history resampled onto the grid.
#include "eventcalc/motion/indicator_to_bars.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "prices/series/temp_array.hpp"

#include <gtest/gtest.h>

namespace {

using gridtest::E;
using gridtest::Grid;

TEST(IndicatorToBars, PriceBarsGetTheirValuesAndTheForecastStaysEmpty)
{
    Grid g;
    g.DailyHistory({10, 11, 12, 13, 14}, 8);
    qv::TIndicatorDescriptor close;
    close.Kind = 0;
    close.ValueKind = 3;
    qv::TTempArray values(3); // shorter than the grid: it grows
    ASSERT_EQ(qv::IndicatorToBars(*g, close, values), 1);
    ASSERT_GE(values.Count(), 8);
    // Indices count from 1 and follow the price bars: values[1] is the first close, 10, and
    // values[5] the last, 14.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(values[i], 9.0 + i) << i;
    // Bars 6 to 8 lie past the five prices. They must hold the empty value E, not the last close
    // of 14 carried forward.
    for (int i = 6; i <= 8; ++i)
        EXPECT_EQ(values[i], E) << i;
}

TEST(IndicatorToBars, AFailingIndicatorLeavesEveryBarEmpty)
{
    Grid g;
    g.DailyHistory({10, 11, 12, 13, 14}, 8);
    qv::TTempArray values(8);
    // Filling with 7 first proves that the failing call itself writes E over old contents.
    values.Fill(7.0);
    const qv::TIndicatorDescriptor none; // kind -1
    EXPECT_EQ(qv::IndicatorToBars(*g, none, values), -1);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(values[i], E) << i;
}

} // namespace
