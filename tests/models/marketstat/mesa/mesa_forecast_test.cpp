#include "models/marketstat/mesa/mesa_forecast.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace qv;

namespace {

double Wave(int t)
{
    const double w = 2 * std::numbers::pi;
    return std::sin(w * t / 20) + 0.5 * std::sin(w * t / 7) + 0.3 * std::sin(w * t / 13);
}

TTempArray Array(int Count, double (*F)(int))
{
    TTempArray x(Count);
    for (int i = 1; i <= Count; ++i)
        x[i] = F(i);
    return x;
}

} // namespace

TEST(MesaForecast, ExactlyTwiceTheOrderOfValuesIsEnough)
{
    // Three sines need an order of at least 6; 2N values up to the LBC forecast N, 2N - 1 none.
    const int n = 6;
    const TTempArray x = Array(40, Wave);
    EXPECT_EQ(MesaForecast(x, 2 * n, n).size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(MesaForecast(x, 2 * n - 1, n).empty());
    EXPECT_TRUE(MesaForecast(x, 0, n).empty());
    EXPECT_TRUE(MesaForecast(x, -1, n).empty());
}

TEST(MesaForecast, ThreeSinesAreContinuedOverTheNextBars)
{
    const int n = 6, lbc = 30;
    const std::vector<double> f = MesaForecast(Array(60, Wave), lbc, n);
    ASSERT_EQ(f.size(), 6u);
    for (int m = 1; m <= n; ++m)
        EXPECT_NEAR(f[static_cast<std::size_t>(m - 1)], Wave(lbc + m), 1e-6) << m;
}

TEST(MesaForecast, EmptyValuesAreSkippedWhenCollecting)
{
    // Every third value empty: the fit spans more bars, and still needs 2N real values.
    const int n = 5;
    TTempArray x(60);
    int real = 0;
    for (int i = 1; i <= 60; ++i) {
        x[i] = i % 3 == 0 ? seriestest::E : 1.0 + 0.01 * i * i;
        if (i <= 14 && i % 3 != 0) ++real;
    }
    ASSERT_EQ(real, 10);
    EXPECT_EQ(MesaForecast(x, 14, n).size(), 5u);
    EXPECT_EQ(MesaForecast(x, 15, n).size(), 5u); // bar 15 is empty
    EXPECT_TRUE(MesaForecast(x, 13, n).empty());
}

TEST(MesaForecast, SingularSystemsGiveNoCurve)
{
    // A constant stretch, and a pure sine with more unknowns than it has degrees of freedom.
    TTempArray flat(30);
    flat.Fill(5.0);
    EXPECT_TRUE(MesaForecast(flat, 30, 5).empty());
    const TTempArray sine = Array(40, [](int t) { return std::sin(2 * std::numbers::pi * t / 11); });
    EXPECT_TRUE(MesaForecast(sine, 40, 5).empty());
}

class MesaTimeAxisTest : public seriestest::SeriesPasses
{
};

TEST_F(MesaTimeAxisTest, FutureStepsRunToTheEndAndSkipWeekendsOnRequest)
{
    auto s = seriestest::Series(seriestest::Day);
    // Monday 2024-01-01 .. Friday 2024-01-05.
    for (int d = 0; d < 5; ++d)
        seriestest::AddClose(*s, seriestest::At(2024, 1, 1 + d), 100 + d);
    const double end = seriestest::At(2024, 1, 12);
    const std::vector<double> all = MesaTimeAxis(*s, end, false);
    // The five bars, then Jan 6 .. Jan 12 inclusive.
    ASSERT_EQ(all.size(), 12u);
    EXPECT_DOUBLE_EQ(all[0], s->Bar(1)->Time);
    EXPECT_NEAR(all.back(), end, 1e-12);
    const std::vector<double> trading = MesaTimeAxis(*s, end, true);
    // Jan 6, 7 (weekend) left out.
    ASSERT_EQ(trading.size(), 10u);
    for (std::size_t k = 5; k < trading.size(); ++k)
        EXPECT_TRUE(s->IsTradingMoment(trading[k])) << k;
}
