// The fast mapping of list drawing gives exactly the pixels of ValueToPixel.
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pixel_mapper.hpp"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using qv::listdrawing_detail::PixelMapper;

struct Mapping
{
    int P1, P2;
    double V1, V2;
};

TEST(PixelMapper, SamePixelsAsValueToPixel)
{
    const Mapping mappings[] = {
        {0, 1999, 0, 999999},       // a million items over 2000 columns
        {599, 0, -110, 110},        // a value axis growing upwards
        {0, 1999, 0, 3998},         // every odd value lands on a half
        {10, 11, 0, 4},             // quarters and halves of one pixel
        {-5000000, 5000000, -1, 1}, // large pixel coordinates
        {0, INT_MAX, 0, 1},         // beyond the fast range: always the long-double routine
        {0, 100, 1e-300, 2e-300},   // a tiny value range
        {0, 100, -1e300, 1e300},    // a range whose width overflows a double
        {7, 7, 0, 1},               // one pixel for the whole range
        {0, 100, 5, 5},             // an empty range gives P1
    };
    std::mt19937_64 random(12345);
    for (const Mapping& m : mappings) {
        const PixelMapper map(m.P1, m.P2, m.V1, m.V2);
        const double width = m.V2 - m.V1;
        std::uniform_real_distribution<double> inside(-0.25, 1.25);
        const auto check = [&](double x) {
            ASSERT_EQ(map(x), qv::ValueToPixel(m.P1, m.P2, m.V1, m.V2, x))
                << m.P1 << ".." << m.P2 << " over " << m.V1 << ".." << m.V2 << " at " << x;
        };
        for (int i = 0; i < 200000; ++i)
            check(m.V1 + inside(random) * (std::isfinite(width) ? width : m.V2));
        for (int i = -10; i <= 4010; ++i)
            check(i); // whole numbers, halves among them
        for (int i = -40; i <= 40; ++i)
            check(i * 0.125); // binary fractions
        for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 1e10, -1e300, 1e300})
            check(x);
    }
}

} // namespace
