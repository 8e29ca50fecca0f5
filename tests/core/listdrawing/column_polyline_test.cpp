#include "core/listdrawing/column_polyline.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <random>

namespace {

using painttest::Picture;

// Lines broken many times inside one column, with short runs that overlap, touch or leave gaps:
// with a plain pen the runs of a column are drawn as one, which must set exactly the pixels of
// drawing each run's line (an inside-frame pen is drawn line by line and paints like a solid one).
TEST(ColumnPolyline, MergedRunsOfAColumnSetThePixelsOfTheirLines)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> row(0, 60), span(0, 6), breakEvery(1, 4);
        Picture merged(40, 70), lines(40, 70);
        for (Picture* p : {&merged, &lines}) {
            platform::Canvas& c = p->c();
            c.pen.Color = platform::clBlack;
            c.pen.Style = p == &merged ? platform::PenStyle::Solid : platform::PenStyle::InsideFrame;
        }
        for (int x = 0; x < 40; ++x) {
            const int breaks = breakEvery(rng);
            std::vector<std::vector<int>> runs(static_cast<std::size_t>(breaks));
            for (auto& run : runs) {
                const int base = row(rng), n = 1 + span(rng);
                for (int k = 0; k < n; ++k)
                    run.push_back(std::min(68, base + span(rng)));
            }
            for (Picture* p : {&merged, &lines}) {
                qv::listdrawing_detail::ColumnPolyline line(p->c());
                for (const auto& run : runs) {
                    for (int y : run)
                        line.Point(x, y);
                    line.Point(x + (x % 3 == 0 ? 1 : 0),
                               run.back()); // now and then a join to the next column
                    line.Break();
                }
            }
        }
        merged.Finish();
        lines.Finish();
        EXPECT_TRUE(merged.image == lines.image);
    }
}

// A recorded line holds the pixels its drawing sets, and its last pen position; a join that skips
// columns cannot be recorded.
TEST(ColumnPolyline, ARecordedLineHoldsThePixelsOfItsDrawing)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> row(0, 60), count(1, 5);
    std::vector<std::pair<int, int>> points;
    for (int x = 0; x < 40; ++x)
        for (int k = count(rng); k > 0; --k)
            points.emplace_back(x, row(rng));
    Picture drawn(40, 70), recorded(40, 70);
    const platform::TColor colour = platform::RGBColor(200, 10, 30);
    drawn.c().pen.Color = colour;
    {
        qv::listdrawing_detail::ColumnPolyline line(drawn.c());
        for (auto [x, y] : points)
            line.Point(x, y);
    }
    std::vector<platform::Canvas::ColourFill> runs;
    bool needsPainter = false;
    int lastX = -1, lastY = -1;
    {
        qv::listdrawing_detail::ColumnPolyline line(colour, runs, needsPainter, lastX, lastY);
        for (auto [x, y] : points)
            line.Point(x, y);
    }
    EXPECT_FALSE(needsPainter);
    EXPECT_EQ(lastX, drawn.c().PenPos().x());
    EXPECT_EQ(lastY, drawn.c().PenPos().y());
    recorded.c().FillRects(runs);
    drawn.Finish();
    recorded.Finish();
    EXPECT_TRUE(drawn.image == recorded.image);
    {
        qv::listdrawing_detail::ColumnPolyline line(colour, runs, needsPainter, lastX, lastY);
        line.Point(0, 5);
        line.Point(3, 9);
    }
    EXPECT_TRUE(needsPainter);
}

} // namespace
