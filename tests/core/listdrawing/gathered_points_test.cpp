// Points gathered by column and handed to a column polyline together draw the line of the points
// given one by one.
#include "core/listdrawing/column_stretch.hpp"
#include "core/listdrawing/gathered_points.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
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

// A column stretch taken at once, its extreme rows and last row only, draws the line of its points
// one by one: with few or many rows a column, equal rows, the last point alone on an extreme row or
// not, and values that refuse the stretch (empty, NaN) drawn one by one instead.
TEST(GatheredPoints, AColumnStretchTakenAtOnceIsTheLineOfItsPoints)
{
    using qv::listdrawing_detail::PixelMapper;
    std::mt19937 random(11);
    const PixelMapper row(0, 40, 1.0, 0.0); // larger values higher up
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> perColumn(1, round % 2 == 0 ? 4 : 40), level(0, 8), odd(0, 60);
        std::vector<int> x;
        std::vector<double> v;
        for (int column = 0; column < 30; ++column)
            for (int k = perColumn(random); k > 0; --k) {
                x.push_back(column);
                const int o = odd(random);
                // Few levels, so that rows repeat and extremes are shared.
                v.push_back(o == 0   ? 1e10
                            : o == 1 ? std::numeric_limits<double>::quiet_NaN()
                                     : level(random) / 8.0);
            }
        const auto drawable = [&](std::size_t i) { return std::abs(v[i]) < 1e10; };
        const std::vector<int> ends = qv::listdrawing_detail::StretchEnds(x, [](int) { return true; });
        std::vector<Fill> plain, taken;
        bool plainPainter = false, takenPainter = false;
        int px = 0, py = 0, tx = 0, ty = 0;
        {
            ColumnPolyline line(platform::clRed, plain, plainPainter, px, py);
            GatheredPoints g(line);
            for (std::size_t i = 0; i < v.size(); ++i)
                drawable(i) ? g.Point(x[i], row(v[i])) : g.Break();
        }
        {
            ColumnPolyline line(platform::clRed, taken, takenPainter, tx, ty);
            GatheredPoints g(line);
            for (int i = 0; i < static_cast<int>(v.size());) {
                const auto k = static_cast<std::size_t>(i);
                if (!drawable(k)) {
                    g.Break();
                    ++i;
                    continue;
                }
                g.Point(x[k], row(v[k]));
                int lastY = 0;
                if (qv::listdrawing_detail::TakeStretch(g, v.data(), i, ends[k], row, lastY)) {
                    ASSERT_EQ(lastY, row(v[static_cast<std::size_t>(ends[k])]));
                    i = ends[k] + 1;
                } else {
                    ++i;
                }
            }
        }
        ASSERT_EQ(Tuples(plain), Tuples(taken)) << "round " << round;
        EXPECT_EQ(plainPainter, takenPainter);
        EXPECT_EQ(px, tx);
        EXPECT_EQ(py, ty);
    }
}

} // namespace
