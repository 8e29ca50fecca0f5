// The grid and the "128" figure: the 82 lines and their shifts, the swing and its projections, the
// coloured handles and the labels while placing.
#include "chart/figures/families/painting_fixture.hpp"

using namespace figuretest;

TEST_F(FigurePainting, GridLines)
{
    auto f = Make(3);
    Place(*f, {{40, 20}, {60, 40}, {50, 30}});
    const qv::TFigurePaint paint = Paint();
    std::vector<qv::TGridLine> lines = qv::GridLines(*f, paint).Lines;
    ASSERT_EQ(lines.size(), 82u);
    EXPECT_TRUE(lines[0].Base && lines[1].Base && !lines[2].Base);
    EXPECT_EQ(lines[2].A, QPoint(40 - 20 * 20, 80)) << "the first copy of line 1-2, 20 spans earlier";
    EXPECT_EQ(lines[22].A, QPoint(40 + 20, 80));
    // Point 3 above point 1: the second family is line 1-3 shifted by the price distance of 1 and 3.
    for (int k : {-20, -1, 1, 20}) {
        const qv::TGridLine& l = lines[k < 0 ? 42 + k + 20 : 42 + k + 19];
        EXPECT_EQ(l.A, QPoint(40, 80 - 10 * k)) << k;
        EXPECT_EQ(l.B, QPoint(50, 70 - 10 * k)) << k;
    }
    // Points 1 and 2 at one price: the base line and its 40 copies lie on one row across the width.
    Place(*f, {{40, 20}, {60, 20}, {50, 30}});
    lines = qv::GridLines(*f, paint).Lines;
    for (int i : {0, 2, 21, 41}) {
        EXPECT_EQ(lines[i].A.y(), 80) << i;
        EXPECT_EQ(lines[i].B.y(), 80) << i;
    }
    f->Retr_Line = {static_cast<std::int32_t>(platform::clBlue), 0xFFFFFF, 0, 1};
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    EXPECT_EQ(p.CountColor({0, 80, 200, 81}, platform::clBlue), 200) << "a copy spans the full width";

    // Point 3 not set: only the first base line.
    f->price_grid = qv::EmptyValue;
    EXPECT_EQ(qv::GridLines(*f, paint).Lines.size(), 1u);
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_EQ(q.Ink({0, 0, 200, 100}), q.Ink({0, 80, 200, 81}));
    painttest::Picture r(200, 100);
    Draw(*f, r, 0);
    r.Finish();
    EXPECT_EQ(r.Ink({0, 0, 200, 100}), 0) << "the grid draws in the foreground pass only";
}

TEST_F(FigurePainting, Projections128)
{
    auto f = Make(4);
    // Point 3 at the exact middle of points 1 and 2: Low-High-Low, projected down.
    Place(*f, {{20, 30}, {40, 70}, {60, 50}});
    EXPECT_FALSE(qv::Is128HighLowHigh(*f));
    f->Ratio_128 = "2;x";
    std::vector<qv::T128Projection> pr = qv::Projections128(*f);
    ASSERT_EQ(pr.size(), 1u) << "the piece that is not a number is skipped";
    EXPECT_DOUBLE_EQ(pr[0].Price, 50 - 2 * 40);
    EXPECT_DOUBLE_EQ(pr[0].Time, 60 + 2 * 20);
    f->price_grid = 49.5;
    EXPECT_TRUE(qv::Is128HighLowHigh(*f));
    EXPECT_DOUBLE_EQ(qv::Projections128(*f)[0].Price, 49.5 + 80);
    f->Ratio_128 = "1.272 2,0;3.0";
    EXPECT_EQ(qv::Projections128(*f).size(), 3u);
}

namespace {

// Pixels of the rectangle whose colour leans to blue (or to green): text is drawn smoothed.
int Leaning(const painttest::Picture& P, const qv::TRect& R, bool Blue)
{
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x) {
            const platform::TColor c = P.At(x, y);
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            if (Blue ? b > r + 60 && b > g + 60 : g > r + 40 && g > b + 40) ++n;
        }
    return n;
}

} // namespace

TEST_F(FigurePainting, Drawing128)
{
    auto f = Make(4);
    const std::int32_t green = 0x008000;
    f->Retr_Line = {green, 0xFFFFFF, 0, 1};
    f->Fib_Base_Line.Color = static_cast<std::int32_t>(platform::clTeal);
    f->Ratio_128 = "0.5";
    // Pixels (100, 70), (120, 30), (140, 40); point 3 above the middle: Low-High-Low.
    Place(*f, {{100, 30}, {120, 70}, {140, 60}});
    f->Locked = true;
    painttest::Picture p(200, 100);
    Draw(*f, p, 0); // any pass, locked and outside edit mode
    p.Finish();
    EXPECT_EQ(p.At(96, 70), platform::clBlue) << "points 1 and 2 in blue";
    EXPECT_EQ(p.At(116, 30), platform::clBlue);
    EXPECT_EQ(p.At(136, 40), Red) << "point 3 in red";
    EXPECT_EQ(p.At(50, 60), static_cast<platform::TColor>(green)) << "the price line at 60 - 20";
    EXPECT_EQ(p.At(150, 10), static_cast<platform::TColor>(green)) << "the time line at 140 + 10";
    EXPECT_GT(Leaning(p, {0, 61, 60, 75}, false), 5) << "the price label in the line's colour";
    EXPECT_EQ(p.At(130, 35), platform::clTeal) << "the segment from point 2 to point 3";

    // While placing, the label names the pattern in its colour.
    f->ClickProceessed = 2;
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_GT(Leaning(q, {0, 61, 90, 75}, true), 20) << "Low-High-Low in blue";
    EXPECT_GT(q.InkBox({0, 61, 90, 75}).Right, p.InkBox({0, 61, 90, 75}).Right + 30) << "the longer text";

    // Only point 1 placed: one red handle, nothing else.
    auto g = Make(4);
    g->t_min = 100;
    g->price_min = 50;
    g->ClickProceessed = 1;
    painttest::Picture r(200, 100);
    Draw(*g, r);
    r.Finish();
    const qv::TRect box = r.InkBox({0, 0, 200, 100});
    EXPECT_EQ(box.Left, 96);
    EXPECT_EQ(box.Top, 46);
    EXPECT_EQ(box.Right, 105);
    EXPECT_EQ(box.Bottom, 55);
    EXPECT_EQ(r.At(96, 50), Red);
}
