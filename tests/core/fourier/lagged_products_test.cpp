/*
 * Checks the sums of products of a series with itself shifted by 0 to maxLag places, first against
 * sums worked out by hand and then for equal results when eight threads compute them at once.
 */
#include "core/fourier/lagged_products.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using qv::LaggedProducts;

TEST(LaggedProducts, SmallSeriesAndLagsBeyondThem)
{
    struct Case
    {
        std::vector<double> x;
        std::size_t maxLag;
        std::vector<double> sums;
    };
    const Case cases[] = {
        {{1, 2, 3}, 5, {14, 8, 3, 0, 0, 0}}, // 1+4+9, 1*2+2*3, 1*3; no pairs past lag 2
        {{2}, 0, {4}},
        {{}, 2, {0, 0, 0}},
        {{1, -1, 1, -1}, 3, {4, -3, 2, -1}},
    };
    for (const Case& c : cases) {
        // The result has maxLag + 1 entries even for an empty series; lags without pairs hold 0.
        const std::vector<double> got = LaggedProducts(c.x, c.maxLag);
        ASSERT_EQ(got.size(), c.sums.size());
        for (std::size_t L = 0; L < got.size(); ++L)
            EXPECT_NEAR(got[L], c.sums[L], 1e-12) << L;
    }
}

// Plans are made under one lock: eight threads at once get exactly what one thread gets.
TEST(LaggedProducts, ThreadsAtOnceGetTheSameSums)
{
    std::vector<double> x(3000);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.01 * static_cast<double>(i * i % 977)) + 0.001 * static_cast<double>(i);
    const std::vector<double> alone = LaggedProducts(x, 1500);
    std::vector<std::vector<double>> results(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and results keeps its size until the joins, so the
    // captured references stay valid.
    for (auto& r : results)
        threads.emplace_back([&x, &r] {
            for (int round = 0; round < 20; ++round)
                r = LaggedProducts(x, 1500);
        });
    for (auto& t : threads)
        t.join();
    // Compared exactly, since the same input must give the same bits.
    for (const auto& r : results)
        EXPECT_EQ(r, alone);
}

} // namespace
