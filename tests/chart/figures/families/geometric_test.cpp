// The geometric figures: the ellipse's box, the free rectangle's fourth corner, the passes of fills
// and outlines, the wedge's open side, waves and saws across the chart and their labels.
#include "chart/figures/families/painting_fixture.hpp"

using namespace figuretest;

TEST_F(FigurePainting, GeometricShapes)
{
    // Pixel P1 (100, 50); P2 = P1 + (30, -40).
    auto f = Make(10, 1);
    ASSERT_EQ(f->Figure_Kind, 1);
    Place(*f, {{100, 50}, {130, 90}});
    const qv::TFigurePaint paint = Paint();
    const auto box = qv::GeometricEllipseBox(*f, paint);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (std::array<int, 4>{58, -7, 142, 107})) << "P1 -/+ (42, 57)";
    Place(*f, {{100, 50}, {100, 50}});
    EXPECT_FALSE(qv::GeometricEllipseBox(*f, paint)) << "both anchors on one pixel";
    EXPECT_EQ(qv::FreeRectangleFourth(0, 0, 10, 0, 15, 10), QPoint(5, 10));

    // A filled rectangle: the fill before the bars only, the outline in both background passes.
    auto r = Make(10, 0);
    r->Figure_Style = {static_cast<std::int32_t>(platform::clNavy),
                       static_cast<std::int32_t>(platform::clLime), 0, 1};
    Place(*r, {{40, 70}, {80, 40}}); // pixels (40, 30) .. (80, 60)
    painttest::Picture p0(200, 100), p3(200, 100), p1(200, 100);
    Draw(*r, p0, 0);
    Draw(*r, p3, 3);
    Draw(*r, p1, 1);
    p0.Finish();
    p3.Finish();
    p1.Finish();
    EXPECT_EQ(p0.At(60, 45), platform::clLime);
    EXPECT_EQ(p0.At(79, 59), platform::clLime);
    EXPECT_EQ(p0.At(40, 45), platform::clNavy);
    EXPECT_TRUE(p3.IsWhite(60, 45));
    EXPECT_EQ(p3.At(40, 45), platform::clNavy);
    EXPECT_EQ(p1.Ink({0, 0, 200, 100}), 0);
    r->Figure_Style.PenStyle = 5; // no outline: the fill alone
    painttest::Picture fill(200, 100);
    Draw(*r, fill, 0);
    fill.Finish();
    EXPECT_EQ(fill.At(40, 30), platform::clLime) << "the fill covers both anchor pixels";
    EXPECT_EQ(fill.At(80, 60), platform::clLime);
    EXPECT_TRUE(fill.IsWhite(81, 60));

    // A complete wedge has no side from P1 to P2.
    auto w = Make(10, 4);
    Place(*w, {{20, 80}, {20, 20}, {120, 50}});
    painttest::Picture pw(200, 100);
    Draw(*w, pw, 0);
    pw.Finish();
    EXPECT_TRUE(pw.IsWhite(20, 50));
    EXPECT_EQ(pw.At(70, 35), platform::clNavy);
    // A triangle while P3 is chosen shows its first side.
    auto t = Make(10, 2);
    Place(*t, {{20, 80}, {20, 20}});
    t->ClickProceessed = 2;
    painttest::Picture pt(200, 100);
    Draw(*t, pt, 0);
    pt.Finish();
    EXPECT_EQ(pt.At(20, 50), platform::clNavy);
    // Sub-kinds beyond 7: only the handles.
    auto n = Make(10, 0);
    n->Figure_Kind = 9;
    Place(*n, {{40, 70}, {80, 40}});
    painttest::Picture pn(200, 100);
    Draw(*n, pn, 0, true);
    pn.Finish();
    EXPECT_EQ(pn.Ink({0, 0, 200, 100}), pn.Ink({36, 26, 45, 35}) + pn.Ink({76, 56, 85, 65}));
    EXPECT_GT(pn.Ink({36, 26, 45, 35}), 0);
}

TEST_F(FigurePainting, WavesAndSaws)
{
    auto f = Make(10, 5);
    f->Figure_Style = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    Place(*f, {{50, 20}, {70, 80}}); // rows 80 and 20, 20 columns apart
    const qv::TFigurePaint paint = Paint();
    std::vector<int> rows = qv::WaveRows(*f, paint, 80, 20);
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(rows[50], 80) << "a trough at P1";
    EXPECT_EQ(rows[70], 20) << "a crest at P2";
    EXPECT_EQ(rows[90], 80) << "a period of 40 columns";
    EXPECT_EQ(rows[10], 80);
    EXPECT_EQ(rows[60], 50);
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    for (int x = 0; x < 200; ++x)
        EXPECT_GT(p.Ink({x, 0, x + 1, 100}), 0) << "every column, " << x;
    EXPECT_EQ(p.At(50, 80), Red);
    // The saw: straight from the low corner to the high one.
    f->Figure_Kind = 6;
    rows = qv::WaveRows(*f, paint, 80, 20);
    EXPECT_EQ(rows[50], 80);
    EXPECT_EQ(rows[55], 65);
    EXPECT_EQ(rows[70], 20);
    EXPECT_EQ(rows[80], 50);
    // Both anchors at one time: a flat line at Y1.
    f->Figure_Kind = 5;
    f->t_max = f->t_min;
    rows = qv::WaveRows(*f, paint, 80, 20);
    for (int y : rows)
        EXPECT_EQ(y, 80);

    // The irregular saw spans 51 periods; a bar axis labels its spans in bars.
    auto s = Make(10, 7, 1);
    Place(*s, {{10, 20}, {22.5, 60}, {30, 30}});
    EXPECT_EQ(qv::IrregularSawSegments(*s, paint).size(), 102u);
    EXPECT_EQ(qv::PeriodLabel(*s, 12.5), "12.5 bars");
    painttest::Picture q(200, 100);
    Draw(*s, q, 1, false, 1);
    q.Finish();
    EXPECT_GT(q.Ink({0, 0, 200, 100}), 200);
    painttest::Picture q0(200, 100);
    Draw(*s, q0, 0, false, 1);
    q0.Finish();
    EXPECT_EQ(q0.Ink({0, 0, 200, 100}), 0) << "curves in the foreground pass only";
}
