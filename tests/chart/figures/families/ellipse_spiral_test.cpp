// The free ellipse and the spiral: the ellipse point, the harmonics and axes of a new ellipse, the
// polygon with chords; the spiral's turns, its gap, the frame's radius 1, the turning sense on the
// screen, the ray of the empty direction and the runs left out off the chart.
#include "chart/figures/families/painting_fixture.hpp"

#include <cmath>

using namespace figuretest;

namespace {

constexpr platform::TColor Blue = 0xFF0000, Green = 0x008000;

long long Cross(QPoint A, QPoint B)
{
    return static_cast<long long>(A.x()) * B.y() - static_cast<long long>(A.y()) * B.x();
}

} // namespace

TEST_F(FigurePainting, FreeEllipsePointsHarmonicsAndAxes)
{
    // P1 (60, 50), P2 (140, 50), P3 (100, 30): semi-diameters of 40 and 20 pixels.
    const std::vector<QPoint> e = qv::FreeEllipseCurve({60, 50}, {140, 50}, {100, 30}, 1);
    ASSERT_EQ(e.size(), 361u);
    EXPECT_EQ(e[0], QPoint(140, 50));
    EXPECT_EQ(e[180], QPoint(60, 50));
    EXPECT_EQ(e[90], QPoint(100, 30));
    EXPECT_EQ(e[360], e[0]);

    auto f = Make(25);
    EXPECT_EQ(f->ClickCount, 3);
    f->Fib_Base_Line = {static_cast<std::int32_t>(Red), 0xFFFFFF, 0, 1};
    Place(*f, {{60, 50}, {140, 50}, {100, 70}});
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    EXPECT_EQ(p.At(100, 30), Red) << "the ellipse";
    EXPECT_EQ(p.At(120, 50), Red) << "the 50 % ellipse";
    EXPECT_EQ(p.At(100, 10), Red) << "the 200 % ellipse";
    EXPECT_EQ(p.At(160, 50), Red) << "the 200 % axes";
    EXPECT_EQ(p.At(100, 80), Red);
    // No harmonics: the base ellipse and axes of 1 %.
    f->Free_Ellipse_Harmonics = "abc";
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_EQ(q.At(100, 30), Red);
    EXPECT_TRUE(q.IsWhite(120, 50));
    EXPECT_TRUE(q.IsWhite(160, 50));
    EXPECT_TRUE(q.IsWhite(100, 80));
    // Drawn step by step: one handle, then two, then the ellipse.
    auto g = Make(25);
    *g->PointTime(1) = 60;
    *g->PointPrice(1) = 50;
    g->ClickProceessed = 1;
    painttest::Picture one(200, 100);
    Draw(*g, one);
    one.Finish();
    EXPECT_GT(one.Ink({55, 45, 66, 56}), 0);
    EXPECT_EQ(one.Ink({70, 0, 200, 100}), 0);
}

TEST_F(FigurePainting, FreeEllipsePolygonWithChords)
{
    auto f = Make(25);
    f->Fib_Base_Line = {0xFFFFFF, 0xFFFFFF, 0, 1}; // the ellipse out of the way
    f->Free_Ellipse_Harmonics = "";
    f->Free_Ellipse_View_Axis = false;
    f->Free_Ellipse_Draw_Figure = true;
    f->Free_Ellipse_Draw_Figure_Order = 4;
    f->Retr_Line = {static_cast<std::int32_t>(Blue), 0xFFFFFF, 0, 1};
    f->Pitchfork_Angle_Style = {static_cast<std::int32_t>(Green), 0xFFFFFF, 0, 1};
    Place(*f, {{60, 50}, {140, 50}, {100, 70}});
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    EXPECT_EQ(p.At(80, 60), Blue) << "a side of the square from point 1 to the far end of the second axis";
    EXPECT_EQ(p.At(120, 40), Blue);
    EXPECT_EQ(p.At(80, 50), Green) << "the diagonal from point 1 to point 2";
    EXPECT_EQ(p.At(100, 40), Green) << "the other diagonal";
    f->Free_Ellipse_Draw_Figure_Chords = false;
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_EQ(q.CountColor({0, 0, 200, 100}, Green), 0);
}

TEST_F(FigurePainting, SpiralTurnsGapAndRadiusOne)
{
    auto f = Make(26);
    EXPECT_EQ(f->Spiral_Function, 1);
    EXPECT_EQ(f->Spiral_Cycles, 10);
    EXPECT_NEAR(qv::SpiralRadius(1, true, 3600), 55, 1e-7);
    const QPoint p1(100, 50), p2(104, 50), p3(100, 47);
    const qv::TSpiralFrame frame = qv::SpiralFrame(1, p1, p2, p3);
    EXPECT_EQ(frame.At(1, 0), (std::array<int, 2>{104, 50}));
    EXPECT_EQ(frame.At(1, 270), (std::array<int, 2>{100, 47})) << "point 3 at 270 degrees";
    EXPECT_EQ(frame.At(1, 180), (std::array<int, 2>{96, 50}));
    EXPECT_EQ(frame.At(1, 90), (std::array<int, 2>{100, 53}));
    EXPECT_EQ(frame.At(55, 0), (std::array<int, 2>{320, 50})) << "the axes of radius 55";
    const qv::TSpiralSense sense = qv::SpiralSense(0, p1, p2, p3);
    const qv::TRect wide{-100000, -100000, 100000, 100000};
    // With the ellipse: one run along the unit ellipse in the second turn.
    const auto runs = qv::SpiralRuns(frame, sense, 1, false, 10, 0, 1, wide);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 3601u);
    const auto on = frame.At(1, sense.Sigma * 540 + sense.Phi0);
    EXPECT_EQ(runs[0][540], QPoint(on[0], on[1]));
    // Without it: a gap from one turn to two.
    const auto gap = qv::SpiralRuns(frame, sense, 1, true, 10, 0, 1, wide);
    ASSERT_EQ(gap.size(), 2u);
    EXPECT_EQ(gap[0].size(), 361u);
    EXPECT_EQ(gap[1].size(), 3601u - 720u);
    // A linear spiral of one turn ends at radius 1: point 2 for direction 1, point 3 for direction 0.
    const auto linear = qv::SpiralRuns(qv::SpiralFrame(0, p1, p2, p3), qv::SpiralSense(1, p1, p2, p3), 0,
                                       true, 1, 0, 1, wide);
    ASSERT_EQ(linear.size(), 1u);
    EXPECT_EQ(linear[0].back(), p2);
    EXPECT_EQ(linear[0].front(), p1);
}

TEST_F(FigurePainting, SpiralSenseOnScreenDirectionEightAndOffChartRuns)
{
    // Point 3 on either side of the line P1-P2: sigma and phi0 change sign, the sense on screen stays.
    const QPoint p1(100, 50), p2(140, 50), above(100, 30), below(100, 70);
    const qv::TSpiralSense a = qv::SpiralSense(0, p1, p2, above), b = qv::SpiralSense(0, p1, p2, below);
    EXPECT_EQ(a.Sigma, -b.Sigma);
    EXPECT_EQ(a.Phi0, -b.Phi0);
    const qv::TRect wide{-100000, -100000, 100000, 100000};
    const auto senseOf = [&](QPoint P3, const qv::TSpiralSense& S) {
        const auto runs = qv::SpiralRuns(qv::SpiralFrame(0, p1, p2, P3), S, 0, true, 2, 0, 1, wide);
        return Cross(runs.at(0).at(400) - p1, runs.at(0).at(430) - p1) > 0;
    };
    EXPECT_EQ(senseOf(above, a), senseOf(below, b));
    // Direction 8: a ray from the centre along the first axis.
    const qv::TSpiralSense none = qv::SpiralSense(8, p1, p2, above);
    EXPECT_EQ(none.Sigma, 0);
    for (const auto& run : qv::SpiralRuns(qv::SpiralFrame(0, p1, p2, above), none, 0, true, 3, 0, 1, wide))
        for (const QPoint& q : run)
            EXPECT_EQ(q.y(), 50);
    // A spiral far larger than the chart: the runs off the chart are left out.
    const qv::TRect chart{0, 0, 200, 100};
    const auto big = qv::SpiralRuns(qv::SpiralFrame(0, p1, p2, above), a, 0, true, 1000, 0, 1, chart);
    std::size_t points = 0;
    for (const auto& run : big)
        points += run.size();
    EXPECT_LT(points, 20000u);
    EXPECT_GT(points, 100u);
}

TEST_F(FigurePainting, ANewSpiralIsDrawnWithItsHarmonicsAndAxes)
{
    auto f = Make(26);
    Place(*f, {{100, 50}, {104, 50}, {100, 53}});
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    const platform::TColor red = Red;
    EXPECT_GT(p.CountColor({0, 0, 200, 100}, red), 200) << "the spiral, the unit ellipse and the axes";
    EXPECT_EQ(p.At(190, 50), red) << "the first axis reaches far beyond the chart";
    EXPECT_GT(p.Ink({90, 40, 110, 60}), 40);
    // The mirror spiral in its own style.
    f->Spiral_Inverse = true;
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_GT(q.CountColor({0, 0, 200, 100}, Blue), 100);
}

TEST_F(FigurePainting, LeavingOutTheRunsOffTheChartChangesNoPixel)
{
    // 300 turns of a linear spiral, traced in full and drawn clipped, against the runs that reach
    // the chart: the same pixels.
    const QPoint p1(90, 40), p2(93, 41), p3(88, 38);
    const qv::TSpiralFrame frame = qv::SpiralFrame(0, p1, p2, p3);
    const qv::TSpiralSense sense = qv::SpiralSense(2, p1, p2, p3);
    const qv::TRect chart{0, 0, 200, 100}, wide{-100000, -100000, 100000, 100000};
    const auto draw = [&](const qv::TRect& Clip) {
        painttest::Picture p(200, 100);
        p.c().SetClipRect({0, 0, 200, 100});
        for (const auto& run : qv::SpiralRuns(frame, sense, 0, true, 300, 30, 1, Clip))
            for (std::size_t i = 1; i < run.size(); ++i) {
                p.c().MoveTo(run[i - 1].x(), run[i - 1].y());
                p.c().LineTo(run[i].x(), run[i].y());
            }
        p.c().ClearClipRect();
        return p.Finish();
    };
    const QImage all = draw(wide), cut = draw(chart);
    EXPECT_EQ(all, cut);
    int ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ink += cut.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 2000);
    std::size_t points = 0;
    for (const auto& run : qv::SpiralRuns(frame, sense, 0, true, 300, 30, 1, chart))
        points += run.size();
    EXPECT_LT(points, 300u * 360u / 4u);
}
