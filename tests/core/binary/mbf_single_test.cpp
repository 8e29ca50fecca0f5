/*
 * Checks the four-byte real with its exponent in the last byte, decoding known bytes and encoding
 * them back. Encoding rounds to 24 significant bits; values too small become 0, while values too
 * large, infinities and NaN throw.
 */
#include "core/binary/mbf_single.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <stdexcept>

namespace {

using Bytes = std::array<std::uint8_t, 4>;

TEST(MbfSingle, FileBytesDecode)
{
    struct Case
    {
        Bytes bytes; // in file order
        double value;
    };
    // The exponent byte 0x81 stands for 2^0, and the top bit of the third byte is the sign. For
    // 10.0, 0x84 gives 2^3 and 0x20 adds a quarter: 1.25 * 8. In -2.5, 0xA0 is the sign plus that
    // same quarter, times 2.
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x81}, 1.0},
        {{0x00, 0x00, 0x00, 0x80}, 0.5},
        {{0x00, 0x00, 0x20, 0x84}, 10.0},
        {{0x00, 0x00, 0x80, 0x81}, -1.0},
        {{0x00, 0x00, 0xA0, 0x82}, -2.5},
        {{0xFF, 0xFF, 0xFF, 0x00}, 0.0},      // exponent 0 is 0 whatever the fraction
        {{0xF0, 0xFF, 0x71, 0x94}, 991231.0}, // the date 1999-12-31
        {{0x70, 0x2A, 0x74, 0x94}, 1000103.0},
        {{0x01, 0x00, 0x00, 0x81}, 1 + std::ldexp(1.0, -23)},       // least significant byte first
        {{0xFF, 0xFF, 0x7F, 0xFF}, std::ldexp(0xFFFFFF, 126 - 23)}, // the largest magnitude
        {{0x00, 0x00, 0x00, 0x01}, std::ldexp(1.0, -128)},          // the smallest
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::MbfToReal(c.bytes.data()), c.value) << c.value;
        Bytes encoded{};
        qv::RealToMbf(c.value, encoded.data());
        // Many byte patterns decode to 0, so the encoder cannot give back the one in the table.
        if (c.value != 0) {
            EXPECT_EQ(encoded, c.bytes) << c.value;
        }
    }
}

TEST(MbfSingle, EncodingRoundsToTheNearestSingle)
{
    struct Case
    {
        double in, out;
    };
    // Above 1 the step is 2^-23. 1 + 3 * 2^-24 lies halfway between one and two steps and goes to
    // the even two, 1 + 2^-22.
    const Case cases[] = {
        {0.1, 0.100000001490116119384765625}, // the nearest 24-bit value
        {1 + std::ldexp(1.0, -24), 1.0},      // a tie goes to the even fraction
        {1 + 3 * std::ldexp(1.0, -24), 1 + std::ldexp(1.0, -22)},
        {2 - std::ldexp(1.0, -25), 2.0}, // rounding carries into the exponent
        {-0.0, 0.0},
        {1e-40, 0.0}, // below the smallest magnitude
    };
    for (const auto& c : cases) {
        Bytes b{};
        qv::RealToMbf(c.in, b.data());
        EXPECT_EQ(qv::MbfToReal(b.data()), c.out) << c.in;
    }
    std::mt19937_64 random(29);
    std::uniform_int_distribution<std::uint32_t> word;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t w = word(random);
        Bytes b = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                   static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)};
        // Exponent 0 decodes to 0 and loses the fraction, so such bytes cannot come back.
        if (b[3] == 0) continue;
        Bytes again{};
        qv::RealToMbf(qv::MbfToReal(b.data()), again.data());
        EXPECT_EQ(again, b);
    }
}

TEST(MbfSingle, ValuesBeyondTheRangeAreRefused)
{
    Bytes b{};
    // 2^127 is the first power of two out of reach: the largest magnitude, 0xFFFFFF * 2^103, lies
    // just below it.
    for (double v : {std::ldexp(1.0, 127), std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(qv::RealToMbf(v, b.data()), std::overflow_error) << v;
}

} // namespace
