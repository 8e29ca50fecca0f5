#include "core/random/random.hpp"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// The state before any draw of this process, read while the test program starts (whatever order
// the cases run in).
const std::uint32_t StateAtStart = qv::RandSeed();

// The program starts from state 0, so its first draw is 1/2^32.
TEST(Random, StateIsZeroAtProgramStart)
{
    EXPECT_EQ(StateAtStart, 0u);
    qv::SetRandSeed(StateAtStart);
    EXPECT_EQ(qv::Random(), 1.0 / 4294967296.0);
}

// The first states from 0, worked out by hand from state * 134775813 + 1 mod 2^32:
//   0 -> 1 -> 134775814 -> 3698175007 -> 870078620 -> 1172187917.
TEST(Random, FirstDrawsFromStateZeroFollowTheRecurrence)
{
    struct Case
    {
        std::uint32_t state;
        double draw;
    };
    const Case cases[] = {
        {1u, 1.0 / 4294967296.0},
        {134775814u, 134775814.0 / 4294967296.0},
        {3698175007u, 3698175007.0 / 4294967296.0},
        {870078620u, 870078620.0 / 4294967296.0},
        {1172187917u, 1172187917.0 / 4294967296.0},
    };
    qv::SetRandSeed(0);
    for (const auto& c : cases) {
        EXPECT_EQ(qv::Random(), c.draw);
        EXPECT_EQ(qv::RandSeed(), c.state);
    }
    EXPECT_DOUBLE_EQ(134775814.0 / 4294967296.0, 0.031379939522594213);
}

TEST(Random, RangeDrawsAreTheHighHalfOfTheProduct)
{
    // States 1, 134775814, 3698175007, 870078620, 1172187917 times 1000, high 32 bits.
    const std::int32_t expected[] = {0, 31, 861, 202, 272};
    qv::SetRandSeed(0);
    for (std::int32_t e : expected)
        EXPECT_EQ(qv::Random(1000), e);

    // The largest state maps onto Range - 1, never Range: 1298181734 * 134775813 + 1 = 2^32 - 1 (mod 2^32).
    qv::SetRandSeed(1298181734u);
    EXPECT_EQ(qv::Random(7), 6);
    EXPECT_EQ(qv::RandSeed(), 0xFFFFFFFFu);
}

TEST(Random, RangeBelowOneGivesZeroAndStillAdvances)
{
    qv::SetRandSeed(0);
    EXPECT_EQ(qv::Random(0), 0);
    EXPECT_EQ(qv::Random(-5), 0);
    EXPECT_EQ(qv::RandSeed(), 134775814u);
}

TEST(Random, DrawsStayInsideTheUnitInterval)
{
    qv::SetRandSeed(0xFFFFFFFFu); // next state is 0xFFFFFFFF * 134775813 + 1 = 2^32 - 134775812
    const double d = qv::Random();
    EXPECT_LT(d, 1.0);
    EXPECT_GE(d, 0.0);
    qv::Randomize();
    for (int i = 0; i < 1000; ++i) {
        const double x = qv::Random();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

} // namespace

namespace {

// The jump ahead lands where the plain steps land, for short and long jumps and any start.
TEST(Random, StateAfterDrawsEqualsThatManySteps)
{
    for (std::uint32_t start : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        for (std::uint64_t n : {0ull, 1ull, 2ull, 3ull, 7ull, 64ull, 1000ull, 123457ull}) {
            std::uint32_t s = start;
            for (std::uint64_t k = 0; k < n; ++k)
                s = qv::NextRandState(s);
            EXPECT_EQ(qv::RandStateAfter(start, n), s) << start << " " << n;
        }
    }
    // A caller's state gives the draws of the program's generator.
    qv::SetRandSeed(99);
    std::uint32_t own = 99;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(qv::RandomFrom(own), qv::Random());
    EXPECT_EQ(own, qv::RandSeed());
}

} // namespace
