// The trend line, the level, the channel and the parallel lines with their grid.
#include "chart/figures/families/painting_fixture.hpp"

using namespace figuretest;

TEST_F(FigurePainting, TrendLineProlongations)
{
    struct Case
    {
        int mode;
        bool left, middle, right; // ink left of point 1, between the points, right of point 2
    };
    for (const Case& c : {Case{0, true, true, true},
                          {1, false, true, true},
                          {2, true, true, false},
                          {3, false, true, false},
                          {4, false, false, true},
                          {5, true, false, false},
                          {6, false, false, false}}) {
        auto f = Make(0);
        Place(*f, {{80, 50}, {120, 60}});
        f->Trend_Line_Prolong = static_cast<std::uint8_t>(c.mode);
        painttest::Picture p(200, 100);
        Draw(*f, p);
        p.Finish();
        EXPECT_EQ(p.Ink({0, 0, 78, 100}) > 0, c.left) << c.mode;
        EXPECT_EQ(p.Ink({82, 0, 118, 100}) > 0, c.middle) << c.mode;
        EXPECT_EQ(p.Ink({122, 0, 200, 100}) > 0, c.right) << c.mode;
    }
    // Handles in edit mode only, and never for a locked figure.
    auto f = Make(0);
    Place(*f, {{80, 50}, {120, 60}});
    f->Trend_Line_Prolong = 3;
    painttest::Picture p(200, 100);
    Draw(*f, p, 1, true);
    p.Finish();
    EXPECT_EQ(p.At(76, 50), qv::Primitive_Metka_Color) << "the handle's outline at point 1";
    f->Locked = true;
    painttest::Picture q(200, 100);
    Draw(*f, q, 1, true);
    q.Finish();
    EXPECT_TRUE(q.IsWhite(76, 50));
    painttest::Picture r(200, 100);
    Draw(*f, r, 0);
    r.Finish();
    EXPECT_EQ(r.Ink({0, 0, 200, 100}), 0) << "the background pass draws no basic line";
}

TEST_F(FigurePainting, LevelLineAndLabel)
{
    auto level = Make(1);
    Place(*level, {{20, 10}, {30, 40}});
    EXPECT_EQ(qv::LevelPriceText(*level, 1234.5), "1234.50");
    painttest::Picture p(200, 100);
    Draw(*level, p);
    p.Finish();
    EXPECT_EQ(p.At(150, 60), Red) << "across the whole width at its height";
    EXPECT_GT(p.Ink({0, 61, 60, 75}), 5) << "its label below the line";
    // Above the chart: the label is written at its height (outside the image), no line.
    Place(*level, {{20, 10}, {30, 130}});
    painttest::Picture q(200, 100);
    Draw(*level, q);
    q.Finish();
    EXPECT_EQ(q.Ink({0, 0, 200, 100}), 0);
    // A label just above the top edge still reaches into the chart.
    Place(*level, {{20, 10}, {30, 104}});
    painttest::Picture r(200, 100);
    Draw(*level, r);
    r.Finish();
    EXPECT_EQ(r.Ink({100, 0, 200, 12}), 0) << "no line";
    EXPECT_GT(r.Ink({0, 0, 60, 12}), 0) << "the label";
    // Below the chart: nothing.
    Place(*level, {{20, 10}, {30, -20}});
    painttest::Picture s(200, 100);
    Draw(*level, s);
    s.Finish();
    EXPECT_EQ(s.Ink({0, 0, 200, 100}), 0);
}

TEST_F(FigurePainting, ChannelLines)
{
    // Base line from (0, 50) to (100, 50); point 3 at (50, 30): width 20 pixels.
    using L = std::vector<qv::TChannelLine>;
    L lines = qv::ChannelLines(0, 50, 100, 50, true, 50, 30, true, "50;150 x 38,2");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(lines[0].Base);
    EXPECT_EQ(lines[1].Segment.Y1, 30) << "through point 3";
    EXPECT_EQ(lines[2].Segment.Y1, 70) << "the mirror";
    EXPECT_EQ(lines[3].Segment.Y1, 40) << "50 %";
    EXPECT_EQ(lines[4].Segment.Y1, 60) << "its mirror";
    EXPECT_EQ(lines[5].Segment.Y1, 20) << "150 %: half a width beyond point 3";
    EXPECT_EQ(lines[7].Segment.Y1, 42) << "38,2 % read with a decimal comma, 7.64 rounded";
    EXPECT_EQ(lines[7].Segment.X2, 150);
    lines = qv::ChannelLines(0, 50, 100, 50, true, 50, 30, false, "");
    EXPECT_EQ(lines.size(), 2u) << "unmirrored, no ratios";
    lines = qv::ChannelLines(0, 50, 100, 50, false, 0, 0, true, "50");
    EXPECT_EQ(lines.size(), 1u) << "two points: the base line only";

    // Two points placed: the base line and two handles.
    auto channel = Make(6);
    channel->Parallel_Line_Base_Line = {static_cast<std::int32_t>(Red), 0, 0, 1};
    channel->Parallel_Line_Prolong = 3;
    channel->ProcessClick(0, 1, 50, 20);
    channel->TrackMouse(0, 50, 120);
    painttest::Picture p(200, 100);
    Draw(*channel, p);
    p.Finish();
    EXPECT_EQ(p.At(70, 50), Red);
    EXPECT_EQ(p.At(16, 47), qv::Primitive_Metka_Color);
    EXPECT_EQ(p.At(116, 47), qv::Primitive_Metka_Color);
}

TEST_F(FigurePainting, ParallelLinesAndGrid)
{
    qv::TParallelFamilies f = qv::ParallelFamilies(0, 50, 100, 50, 50, 30, false);
    ASSERT_EQ(f.First.size(), 201u);
    EXPECT_TRUE(f.Second.empty());
    EXPECT_EQ(f.First[100].Y1, 30) << "i = 0 through point 3";
    EXPECT_EQ(f.First[101].Y1, 50) << "i = 1 the line of points 1 and 2";
    EXPECT_EQ(f.First[100].X1, 50 - 50000);
    // Point 3 on the line: 201 copies of it.
    f = qv::ParallelFamilies(0, 50, 100, 50, 50, 50, false);
    EXPECT_EQ(f.First.front().Y1, f.First.back().Y1);
    // The grid's second family through point 2 + i E, parallel to P2P3; none when y2 = y3.
    f = qv::ParallelFamilies(0, 50, 100, 50, 120, 30, true);
    ASSERT_EQ(f.Second.size(), 201u);
    EXPECT_EQ(f.Second[100].X1 + 500.0 * 20, 100) << "i = 0 through point 2";
    EXPECT_EQ(f.Second[99].X1 + 500.0 * 20, 0) << "i = -1 through point 1";
    f = qv::ParallelFamilies(0, 50, 100, 30, 120, 30, true);
    EXPECT_EQ(f.First.size(), 201u);
    EXPECT_TRUE(f.Second.empty());
    // Drawn: the grid with its two segments.
    auto grid = Make(7, 1);
    Place(*grid, {{10, 50}, {60, 50}, {80, 80}});
    painttest::Picture p(200, 100);
    Draw(*grid, p);
    p.Finish();
    EXPECT_EQ(p.At(35, 50), Red) << "the segment from point 1 to point 2";
    EXPECT_EQ(p.At(150, 80), Red) << "a line of the first family, 30 pixels below point 1's";
    EXPECT_EQ(p.At(70, 35), Red) << "the second family through point 2 towards point 3";
    EXPECT_EQ(p.At(120, 50), Red) << "and 50 pixels to its right";
}
