#include "core/base/delphi_math.hpp"
#include "core/base/short_string.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DelphiMath, RoundHalvesToEvenAndTruncGoesTowardZero)
{
    struct Case
    {
        double x;
        std::int64_t round, trunc;
    };
    const Case cases[] = {{2.5, 2, 2},    {3.5, 4, 3},     {-2.5, -2, -2},
                          {-3.5, -4, -3}, {0.49999, 0, 0}, {-1.7, -2, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(qv::Round(c.x), c.round) << c.x;
        EXPECT_EQ(qv::Trunc(c.x), c.trunc) << c.x;
    }
}

TEST(ShortString, CutsAtCapacity)
{
    EXPECT_EQ(qv::CutToCapacity("abcdef", 3), "abc");
    EXPECT_EQ(qv::CutToCapacity("ab", 3), "ab");
    EXPECT_EQ(qv::CutToCapacity(std::string(300, 'x')).size(), 255u);
}

} // namespace
