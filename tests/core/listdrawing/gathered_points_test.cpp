// Points gathered by column and handed to a column polyline together draw the line of the points
// given one by one.
#include "core/listdrawing/gathered_points.hpp"

#include <gtest/gtest.h>
#include <random>
#include <tuple>
#include <vector>

namespace {

using Fill = platform::Canvas::ColourFill;
using qv::listdrawing_detail::ColumnPolyline;
using qv::listdrawing_detail::GatheredPoints;

std::vector<std::tuple<int, int, int, int, platform::TColor>> Tuples(const std::vector<Fill>& Fills)
{
    std::vector<std::tuple<int, int, int, int, platform::TColor>> t;
    for (const Fill& f : Fills)
        t.emplace_back(f.Left, f.Top, f.Right, f.Bottom, f.Colour);
    return t;
}

TEST(GatheredPoints, TheLineOfThePointsOneByOne)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> row(0, 40), step(0, 3), breakAt(0, 30);
    for (int round = 0; round < 50; ++round) {
        // A walk over the columns: most points stay in their column, some step on, a few breaks.
        std::vector<std::pair<int, int>> points;
        int x = 0;
        for (int i = 0; i < 200; ++i) {
            x += step(random) == 0 ? 1 : 0;
            points.emplace_back(breakAt(random) == 0 ? -1 : x, row(random));
        }
        std::vector<Fill> plain, gathered;
        bool plainPainter = false, gatheredPainter = false;
        int px = 0, py = 0, gx = 0, gy = 0;
        {
            ColumnPolyline line(platform::clRed, plain, plainPainter, px, py);
            for (const auto& [cx, cy] : points)
                cx < 0 ? line.Break() : line.Point(cx, cy);
        }
        {
            ColumnPolyline line(platform::clRed, gathered, gatheredPainter, gx, gy);
            GatheredPoints g(line);
            for (const auto& [cx, cy] : points)
                cx < 0 ? g.Break() : g.Point(cx, cy);
        }
        ASSERT_EQ(Tuples(plain), Tuples(gathered)) << "round " << round;
        EXPECT_EQ(plainPainter, gatheredPainter);
        EXPECT_EQ(px, gx);
        EXPECT_EQ(py, gy);
    }
}

} // namespace
