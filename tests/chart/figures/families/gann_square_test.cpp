// The Gann square: the lines and circles of a cell, the repeated cells and the cells that can reach
// the chart, which give the picture of drawing every cell.
#include "chart/figures/families/painting_fixture.hpp"
#include "core/drawing/line_style.hpp"
#include "core/geometry/pixel_mapping.hpp"

using namespace figuretest;

TEST_F(FigurePainting, GannSquareCell)
{
    auto f = Make(14);
    EXPECT_TRUE(f->Text_Style.test(0)) << "a new figure shows the inscribed ellipse";
    std::vector<qv::TCellLine> lines = qv::GannCellLines(*f, 10, 80, 50, 40);
    ASSERT_EQ(lines.size(), 14u) << "4 sides and 10 additional lines";
    // The four sides come first and carry Base, which selects the base line's style when the cell
    // is drawn.
    EXPECT_TRUE(lines[3].Base && !lines[4].Base);
    EXPECT_EQ(lines[4].Y1, 60) << "from the middle of the left side";
    std::vector<std::array<int, 4>> circles = qv::GannCellCircles(*f, 10, 80, 50, 40);
    ASSERT_EQ(circles.size(), 1u);
    // Boxes keep the cell's corner order, so the bottom row precedes the top one.
    EXPECT_EQ(circles[0], (std::array<int, 4>{10, 80, 50, 40}));
    f->Text_Style = qv::TByteSet{}.set(1).set(2);
    circles = qv::GannCellCircles(*f, 10, 80, 50, 40);
    ASSERT_EQ(circles.size(), 2u);
    // Centre (30, 60), 40 / sqrt 2 = 28.28 and -28.28.
    EXPECT_EQ(circles[0], (std::array<int, 4>{2, 88, 58, 32}));
    // Half the box is 0.3165 * 40 = 12.66, giving columns 17.34 and 42.66 around the centre 30,
    // then rounded.
    EXPECT_EQ(circles[1], (std::array<int, 4>{17, 73, 43, 47})) << "0.3165 of the sides";
    // Overlays at the eighths, sixths and quarters.
    for (const auto& [bit, parts] : {std::pair{10, 8}, std::pair{12, 6}, std::pair{15, 4}}) {
        // Each round starts from an empty set, so the extra lines come from this one overlay.
        f->Text_Style = qv::TByteSet{}.set(bit);
        lines = qv::GannCellLines(*f, 10, 80, 50, 40);
        // Only the inner divisions add lines, a horizontal and a vertical one each: eighths give 7
        // pairs, 28 lines in total.
        ASSERT_EQ(lines.size(), 14u + 2 * (parts - 1)) << parts;
        for (int k = 1; k < parts; ++k) {
            EXPECT_EQ(lines[14 + 2 * (k - 1)].Y1, qv::ValueToPixel(80, 40, 0, parts, k)) << parts;
            EXPECT_EQ(lines[15 + 2 * (k - 1)].X1, qv::ValueToPixel(10, 50, 0, parts, k)) << parts;
        }
    }
}

TEST_F(FigurePainting, GannSquareCells)
{
    auto f = Make(14);
    Place(*f, {{90, 45}, {110, 55}});
    const qv::TFigurePaint paint = Paint();
    // Works the ranges out anew on each call, so the changes to the figure below take effect.
    const auto range = [&] { return qv::GannSquareCells(*f, paint); };
    EXPECT_EQ(range().first.From, 0);
    EXPECT_EQ(range().first.To, 0);
    f->Gann_Sq_Prolong = 2;
    EXPECT_EQ(range().first.From, -2);
    EXPECT_EQ(range().second.To, 2) << "25 cells";
    f->Gann_Sq_Prolong = -1;
    // From above To is how an empty range is expressed.
    EXPECT_GT(range().first.From, range().first.To);
    painttest::Picture none(200, 100);
    Draw(*f, none, 1, true);
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 200, 100}), 0) << "a negative count draws nothing, no handles either";
    // A thousand cells to each side: only those near the chart.
    f->Gann_Sq_Prolong = 1000;
    // A cell is 20 columns by 10 rows, so about ten fit each way. The bound leaves a few more for
    // cells that overlap the edges.
    EXPECT_LE(range().first.To - range().first.From, 14);
    EXPECT_LE(range().second.To - range().second.From, 14);
    // Equal times: zero-width cells, every line and circle at one column.
    Place(*f, {{100, 45}, {100, 55}});
    f->Gann_Sq_Prolong = 3;
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 200, 100}), p.Ink({100, 0, 101, 100}));
    // Seven cells of 10 rows stack from price 15 to 85, about 70 inked rows in the single column.
    EXPECT_GT(p.Ink({100, 0, 101, 100}), 60);
}

TEST_F(FigurePainting, GannSquareSamePictureAsEveryCell)
{
    auto f = Make(14);
    // Bit 1 matters most here: its circle reaches beyond its cell, so a cell just outside the
    // chart can still leave ink inside it.
    f->Text_Style = qv::TByteSet{}.set(0).set(1).set(10);
    f->Retr_Line = {static_cast<std::int32_t>(platform::clBlue), 0xFFFFFF, 0, 2};
    f->Fib_Base_Line.Color = static_cast<std::int32_t>(platform::clGreen);
    f->Gann_Sq_Prolong = 12;
    // The first cell lies inside the chart, the second has point 2 to the left of and below point
    // 1, and the third is wholly outside, so only its repeats are seen.
    for (const auto& points : {std::array<double, 4>{30, 20, 47, 33}, std::array<double, 4>{160, 90, 143, 70},
                               std::array<double, 4>{-150, -80, -133, -67}}) {
        Place(*f, {{points[0], points[1]}, {points[2], points[3]}});
        painttest::Picture p(200, 100);
        Draw(*f, p, 1, true);
        p.Finish();
        // Every cell of the lattice, in order.
        painttest::Picture q(200, 100);
        platform::Canvas& c = q.c();
        const qv::TFigurePaint paint = Paint();
        c.SetClipRect({0, 0, 200, 100});
        const int n = f->Gann_Sq_Prolong;
        const double dt = f->t_max - f->t_min, dp = f->price_max - f->price_min;
        // The order counts, because neighbouring cells overlap in different colours and the later
        // one ends on top.
        for (int i = -n; i <= n; ++i)
            for (int j = -n; j <= n; ++j) {
                // Each corner is converted from its own time and price. Adding up a rounded pixel
                // width would drift away from the figure's picture.
                const int x1 = paint.px(f->t_min + i * dt), x2 = paint.px(f->t_max + i * dt);
                const int y1 = paint.py(f->price_min + j * dp), y2 = paint.py(f->price_max + j * dp);
                for (const qv::TCellLine& l : qv::GannCellLines(*f, x1, y1, x2, y2))
                    qv::DrawClippedLine(c, rect_, l.Base ? f->Fib_Base_Line : f->Trend_Line, {}, l.X1, l.Y1,
                                        l.X2, l.Y2);
                qv::ApplyLineStyle(c, f->Retr_Line);
                // An arc that starts and ends at the same point is drawn as the full ellipse.
                for (const auto& b : qv::GannCellCircles(*f, x1, y1, x2, y2))
                    c.Arc(b[0], b[1], b[2], b[3], b[2], b[1], b[2], b[1]);
                // Only the original cell has handles. They are drawn inside the loop, so later
                // cells may paint over them, as the compared picture requires.
                if (i == 0 && j == 0) {
                    qv::DrawFigureHandle(c, rect_, x1, y1);
                    qv::DrawFigureHandle(c, rect_, x2, y2);
                }
            }
        c.ClearClipRect();
        q.Finish();
        EXPECT_TRUE(painttest::SameRegion(p.image, q.image, {0, 0, 200, 100})) << points[0];
        // Two blank pictures would also match, so this makes sure that something was drawn.
        EXPECT_GT(p.Ink({0, 0, 200, 100}), 500) << points[0];
    }
}
