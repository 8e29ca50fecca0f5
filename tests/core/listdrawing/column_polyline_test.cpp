#include "core/listdrawing/column_polyline.hpp"
#include "support/paint_test_support.hpp"

#include <algorithm>
#include <climits>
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

namespace {

// A column whose last point is alone on its highest or lowest row: the segment into it leaves that
// pixel out, and so does the line after it when the line ends there or goes on higher (or lower)
// still in the next column. The column taken point by point, or its points after the first given at
// once (by the rows of those before their last, or by their extreme rows with exact counts), sets
// the pixels of the canvas's own lines.
TEST(ColumnPolyline, AColumnsLastPointAloneOnAnExtremeRowDrawsAsTheLines)
{
    struct Case
    {
        const char* Name;
        std::vector<std::vector<int>> Columns; // the points' rows, column by column from x = 1
    };
    const Case cases[] = {
        {"alone on the top row, the line ends", {{10, 6, 8, 2}}},
        {"alone on the bottom row, the line ends", {{4, 9, 6, 15}}},
        {"alone on the top row, the next column higher", {{10, 6, 8, 2}, {0}}},
        {"alone on the bottom row, the next column higher", {{4, 9, 6, 15}, {3}}},
        {"alone on the top row, the next column lower", {{10, 6, 8, 2}, {12}}},
        {"alone on the bottom row, the next column lower", {{4, 9, 6, 15}, {19}}},
        {"alone on the top row of two points", {{9, 3}, {1}}},
        {"another point on the top row", {{10, 2, 8, 2}, {0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        Picture lines(12, 22), points(12, 22), rows(12, 22), counts(12, 22);
        for (Picture* p : {&lines, &points, &rows, &counts})
            p->c().pen.Color = platform::clBlack;
        {
            qv::listdrawing_detail::ColumnPolyline byPoint(points.c()), byRows(rows.c()),
                byCounts(counts.c());
            for (std::size_t i = 0; i < k.Columns.size(); ++i) {
                const int x = 1 + static_cast<int>(i);
                const std::vector<int>& col = k.Columns[i];
                for (std::size_t j = 0; j < col.size(); ++j) {
                    if (i == 0 && j == 0)
                        lines.c().MoveTo(x, col[j]);
                    else
                        lines.c().LineTo(x, col[j]);
                    byPoint.Point(x, col[j]);
                }
                byRows.Point(x, col[0]);
                byCounts.Point(x, col[0]);
                const int n = static_cast<int>(col.size()) - 1;
                if (n == 0) continue;
                // The points after the first: those before their last, and all of them.
                const auto before = col.begin() + 1, last = col.end() - 1;
                const int top = before < last ? *std::min_element(before, last) : INT_MAX;
                const int bottom = before < last ? *std::max_element(before, last) : INT_MIN;
                byRows.MoreRows(n, top, bottom, col.back());
                const int minY = *std::min_element(before, col.end()),
                          maxY = *std::max_element(before, col.end());
                const auto on = [&](int y) {
                    return static_cast<int>(std::min<long>(2, std::count(before, col.end(), y)));
                };
                byCounts.MorePoints(n, minY, on(minY), maxY, on(maxY), col.back());
            }
        }
        for (Picture* p : {&lines, &points, &rows, &counts})
            p->Finish();
        EXPECT_TRUE(points.image == lines.image);
        EXPECT_TRUE(rows.image == lines.image);
        EXPECT_TRUE(counts.image == lines.image);
    }
}

} // namespace
