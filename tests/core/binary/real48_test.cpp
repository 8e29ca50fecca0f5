#include "core/binary/real48.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

TEST(Real48, RoundTripCases)
{
    struct Case
    {
        double in, out;
    };
    const Case cases[] = {
        {0.1, 0.10000000000002274}, // nearest 6-byte real above 0.1
        {1e10, 1e10},               // the empty value is held exactly
        {0.0, 0.0},
        {-0.0, 0.0},
        {1.0, 1.0},
        {-2.5, -2.5},
        {1e-40, 0.0},                                         // below the smallest magnitude
        {std::ldexp(1.0, -128), std::ldexp(1.0, -128)},       // the smallest magnitude
        {1 + std::ldexp(1.0, -40), 1 + std::ldexp(1.0, -39)}, // a tie goes away from zero
        {-(1 + std::ldexp(1.0, -40)), -(1 + std::ldexp(1.0, -39))},
        {1 + std::ldexp(1.0, -41), 1.0},
        {2 - std::ldexp(1.0, -41), 2.0}, // rounding carries into the exponent
        {123456.789, 123456.78900003433},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::Real48ToDouble(qv::DoubleToReal48(c.in)), c.out) << c.in;
}

TEST(Real48, ByteLayout)
{
    struct Case
    {
        double value;
        qv::Real48 bytes;
    };
    const Case cases[] = {
        {0.0, {0, 0, 0, 0, 0, 0}},
        {1.0, {0x81, 0, 0, 0, 0, 0}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {0.5, {0x80, 0, 0, 0, 0, 0}},
        {1.5, {0x81, 0, 0, 0, 0, 0x40}},                   // fraction 2^38: top bit of byte 5
        {1 + std::ldexp(1.0, -39), {0x81, 1, 0, 0, 0, 0}}, // least significant byte first
        {1e10, {0xA2, 0x00, 0x00, 0xF9, 0x02, 0x15}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::DoubleToReal48(c.value), c.bytes) << c.value;
        EXPECT_EQ(qv::Real48ToDouble(c.bytes), c.value) << c.value;
    }
    EXPECT_EQ(qv::DoubleToReal48(1e10), qv::EmptyReal48);
    // Exponent 0 means 0 whatever the fraction bytes hold.
    EXPECT_EQ(qv::Real48ToDouble({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
}

TEST(Real48, OutOfRangeValuesAreRefused)
{
    for (double v : {2e38, -2e38, HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_THROW(qv::DoubleToReal48(v), std::overflow_error) << v;
    const double largest = std::ldexp(2 - std::ldexp(1.0, -39), 126);
    EXPECT_EQ(qv::Real48ToDouble(qv::DoubleToReal48(largest)), largest);
    EXPECT_EQ(qv::Real48ToDouble({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), largest);
    // Stored tables take such values as empty instead.
    for (double v : {2e38, -2e38, HUGE_VAL, std::nan("")})
        EXPECT_EQ(qv::DoubleToReal48OrEmpty(v), qv::EmptyReal48) << v;
    EXPECT_EQ(qv::Real48ToDouble(qv::DoubleToReal48OrEmpty(-2.5)), -2.5);
}

TEST(Real48, RandomValuesKeepFortyBits)
{
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> mant(-1, 1);
    std::uniform_int_distribution<int> ex(-120, 120);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::ldexp(mant(rng), ex(rng));
        const double y = qv::Real48ToDouble(qv::DoubleToReal48(x));
        ASSERT_LE(std::fabs(y - x), std::fabs(x) * std::ldexp(1.0, -40)) << x;
        ASSERT_EQ(qv::Real48ToDouble(qv::DoubleToReal48(y)), y); // already a 6-byte real
    }
}

// Every exponent, the format's edges, ties and carries, and values it cannot hold.
std::vector<double> EdgeAndRandomValues()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e10,
                                  1e-40,
                                  -1e-320,
                                  HUGE_VAL,
                                  -HUGE_VAL,
                                  std::nan(""),
                                  std::ldexp(1.0, -128),
                                  std::ldexp(1.0, -129),
                                  std::ldexp(1.0, 127),
                                  std::ldexp(2 - std::ldexp(1.0, -39), 126),
                                  std::ldexp(2 - std::ldexp(1.0, -41), 126),
                                  1 + std::ldexp(1.0, -40),
                                  -(1 + std::ldexp(1.0, -40)),
                                  2 - std::ldexp(1.0, -41)};
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t bits = rng();
        if (i % 2) bits = (bits & ~(std::uint64_t{0x7FF} << 52)) | (std::uint64_t{894 + i % 260} << 52);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (double v : {1.7e38, -1.7e38, std::nextafter(1.7e38, 0.0), -std::nextafter(1.7e38, 0.0)})
        values.push_back(v);
    return values;
}

// The kept double is the stored element's: the encoded and decoded value, or 1e10 where encoding
// refuses, over every exponent, the format's edges, ties and carries.
TEST(Real48, KeptValueIsTheDecodedStoredOne)
{
    const auto stored = [](double v) {
        try {
            return qv::Real48ToDouble(qv::DoubleToReal48(v));
        } catch (const std::overflow_error&) {
            return 1e10;
        }
    };
    for (const double v : EdgeAndRandomValues()) {
        const double kept = qv::Real48Kept(v), want = stored(v);
        std::uint64_t a, b;
        std::memcpy(&a, &kept, sizeof a);
        std::memcpy(&b, &want, sizeof b);
        ASSERT_EQ(a, b) << v;
    }
}

// The table encoder works on the bits: the bytes of EncodeReal48 wherever the value is finite and
// below 1.7e38 in size, the empty value's everywhere else.
TEST(Real48, TableEncodingIsTheCheckedOneOrEmpty)
{
    for (const double v : EdgeAndRandomValues()) {
        qv::Real48 want = qv::EmptyReal48;
        if (std::isfinite(v) && std::fabs(v) < 1.7e38) qv::EncodeReal48(v, want.data());
        ASSERT_EQ(qv::DoubleToReal48OrEmpty(v), want) << v;
    }
}

} // namespace
