/*
 * Pins the rounding rules of Round and Trunc, the bit-for-bit agreement of FloorExt and TruncExt
 * with the standard library, and the cutting of strings to a capacity. The extended functions are
 * compared by their bytes, the others by value.
 */
#include "core/base/delphi_math.hpp"
#include "core/base/short_string.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(DelphiMath, RoundHalvesToEvenAndTruncGoesTowardZero)
{
    struct Case
    {
        double x;
        std::int64_t round, trunc;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, where std::round would give
    // 3 and 4. For -1.7 the two functions part: Round gives -2, Trunc gives -1.
    const Case cases[] = {{2.5, 2, 2},    {3.5, 4, 3},     {-2.5, -2, -2},
                          {-3.5, -4, -3}, {0.49999, 0, 0}, {-1.7, -2, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(qv::Round(c.x), c.round) << c.x;
        EXPECT_EQ(qv::Trunc(c.x), c.trunc) << c.x;
    }
}

// The extended floor and trunc give the library's values to the bit: halves, both signs of zero,
// values next to whole numbers, day numbers, huge values, infinities and NaN.
TEST(DelphiMath, ExtendedFloorAndTruncAreTheLibrarys)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double xs[] = {0.0L,
                              -0.0L,
                              0.5L,
                              -0.5L,
                              1.5L,
                              2.5L,
                              -2.5L,
                              -1.0L,
                              0.3L,
                              -0.3L,
                              3.999999999L,
                              -3.999999999L,
                              2415020.49999L,
                              2415020.5L,
                              1e18L,
                              -1e18L,
                              1e4000L,
                              inf,
                              -inf,
                              std::nextafter(1.0L, 0.0L),
                              std::nextafter(-1.0L, 0.0L)};
    // Compares the ten bytes that an x87 extended value occupies; the rest of a long double is
    // padding with no defined content. Unlike ==, this tells -0.0 from 0.0, which matters for
    // truncating -0.3 to -0.0.
    auto same = [](long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; };
    for (long double x : xs) {
        EXPECT_TRUE(same(qv::FloorExt(x), std::floor(x))) << static_cast<double>(x);
        EXPECT_TRUE(same(qv::TruncExt(x), std::trunc(x))) << static_cast<double>(x);
    }
    // NaN is kept out of the byte comparison, since only being a NaN is required, not a particular
    // bit pattern.
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(qv::FloorExt(nan)));
    EXPECT_TRUE(std::isnan(qv::TruncExt(nan)));
}

TEST(ShortString, CutsAtCapacity)
{
    EXPECT_EQ(qv::CutToCapacity("abcdef", 3), "abc");
    EXPECT_EQ(qv::CutToCapacity("ab", 3), "ab");
    // Without a capacity argument the cut is at 255 characters.
    EXPECT_EQ(qv::CutToCapacity(std::string(300, 'x')).size(), 255u);
}

} // namespace
