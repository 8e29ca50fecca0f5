/*
 * Checks the conversion between double and the ten-byte extended real in both directions. Encoding
 * is exact, because the extended format has more significand bits and a wider exponent, so doubles
 * must survive the round trip. Decoding has to round, and its cases cover ties, carries, overflow
 * to infinity and underflow to zero. Make builds the byte patterns from a significand and an
 * exponent word.
 */
#include "core/binary/extended80.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using qv::Extended80;

// An extended real from its significand and sign-and-exponent word.
Extended80 Make(std::uint64_t significand, std::uint16_t word)
{
    // Least significant byte first: bytes 0 to 7 hold the significand, bytes 8 and 9 the word,
    // whose top bit is the sign.
    Extended80 e{};
    for (int i = 0; i < 8; ++i)
        e[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    e[8] = static_cast<std::uint8_t>(word);
    e[9] = static_cast<std::uint8_t>(word >> 8);
    return e;
}

// The integer bit, which this format stores explicitly; a normal number must have it set.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

TEST(Extended80, ByteLayout)
{
    struct Case
    {
        double value;
        Extended80 bytes;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The exponent is biased by 0x3FFF, so 1.0 is Top with 0x3FFF. 1.5 adds the bit below Top, and
    // 1e10, between 2^33 and 2^34, has the exponent 0x3FFF + 33.
    const Case cases[] = {
        {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {1.5, Make(Top | (Top >> 1), 0x3FFF)},
        {1e10, Make(0x9502F90000000000u, 0x3FFF + 33)},
        {1 + std::ldexp(1.0, -52), Make(Top | 0x800, 0x3FFF)},                 // the last bit of a double
        {std::numeric_limits<double>::denorm_min(), Make(Top, 0x3FFF - 1074)}, // normalised
        {std::numeric_limits<double>::max(), Make(0xFFFFFFFFFFFFF800u, 0x3FFF + 1023)},
        {inf, Make(Top, 0x7FFF)},
        {-inf, Make(Top, 0xFFFF)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::DoubleToExtended80(c.value), c.bytes) << c.value;
        const double back = qv::Extended80ToDouble(c.bytes);
        EXPECT_EQ(back, c.value) << c.value;
        // -0.0 == 0.0 holds, so the sign needs its own check.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.value;
    }
    EXPECT_TRUE(std::isnan(qv::Extended80ToDouble(qv::DoubleToExtended80(std::nan("")))));
}

TEST(Extended80, EveryDoubleComesBack)
{
    std::mt19937_64 random(80);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach denormals and both signs, not just a range of ordinary values;
        // the fixed seed makes each run repeat the same ones.
        const double v = std::bit_cast<double>(random());
        if (std::isnan(v)) continue;
        EXPECT_EQ(qv::Extended80ToDouble(qv::DoubleToExtended80(v)), v) << v;
    }
}

TEST(Extended80, DecodingRoundsToTheNearestDouble)
{
    struct Case
    {
        Extended80 bytes;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A double keeps 53 of the 64 significand bits, so at exponent 0x3FFF its last bit is worth
    // 0x800 and a half is 0x400. 0xC00 is one and a half units and goes to the even 2, which is
    // 2^-51.
    const Case cases[] = {
        {Make(Top | 1, 0x3FFF), 1.0},                          // 1 + 2^-63
        {Make(Top | 0x400, 0x3FFF), 1.0},                      // a tie goes to even
        {Make(Top | 0xC00, 0x3FFF), 1 + std::ldexp(1.0, -51)}, // a tie, up to even
        {Make(~std::uint64_t{0}, 0x3FFF), 2.0},                // carries into the exponent
        {Make(Top, 0x3FFF + 1024), inf},                       // beyond the doubles
        {Make(Top, 0xBFFF + 1024), -inf},
        {Make(Top, 0x3FFF - 1075), 0.0}, // half the least denormal: even
        {Make(Top | 1, 0x3FFF - 1075), std::numeric_limits<double>::denorm_min()}, // just above half
        {Make(Top | (Top >> 1), 0x3FFF - 1074), 2 * std::numeric_limits<double>::denorm_min()},
        {Make(Top, 1), 0.0},   // the smallest normal extended
        {Make(12345, 0), 0.0}, // an extended denormal
        {Make(0, 0x8000), -0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::Extended80ToDouble(c.bytes), c.value) << c.value;
    // A significand without its integer bit above exponent 0, and the NaNs, give a NaN.
    for (const Extended80& e : {Make(Top >> 1, 0x3FFF), Make(Top | 1, 0x7FFF), Make(Top >> 1, 0x7FFF)})
        EXPECT_TRUE(std::isnan(qv::Extended80ToDouble(e)));
}

} // namespace
