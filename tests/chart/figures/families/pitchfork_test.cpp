// The pitchfork: the fork lines, the further and sliding lines, interior lines and the handles.
#include "chart/figures/families/painting_fixture.hpp"

using namespace figuretest;

namespace {

// Point 1 at (20, 50); points 2 and 3 at (60, 30) and (60, 70): M = (60, 50), E = (20000, 0).
std::vector<qv::TForkLine> Lines(const TPrimitive& F)
{
    return qv::PitchforkLines(F, 20, 50, 60, 30, 60, 70);
}

bool On(const qv::TSegmentD& S, double X1, double Y1, double X2, double Y2)
{
    return S.X1 == X1 && S.Y1 == Y1 && S.X2 == X2 && S.Y2 == Y2;
}

} // namespace

TEST_F(FigurePainting, PitchforkFurtherLines)
{
    auto f = Make(5);
    std::vector<qv::TForkLine> l = Lines(*f);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_TRUE(On(l[0].Segment, 20, 50, 20020, 50)) << "the median line as a ray";
    EXPECT_TRUE(On(l[1].Segment, 60, 30, 20060, 30));
    EXPECT_TRUE(On(l[3].Segment, 60, 30, 60, 70)) << "the base segment from point 2 to point 3";
    // 100: the further lines on the outer lines, the base still from point 2 to point 3.
    f->Pitchfork_AddRatios = "100 abc";
    l = Lines(*f);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_TRUE(On(l[3].Segment, 60, 70, 20060, 70));
    EXPECT_TRUE(On(l[4].Segment, 60, 30, 20060, 30));
    EXPECT_TRUE(On(l[5].Segment, 60, 30, 60, 70));
    // 200: one width outside each, the base reaching them.
    f->Pitchfork_AddRatios = "200";
    l = Lines(*f);
    EXPECT_TRUE(On(l[3].Segment, 60, 90, 20060, 90));
    EXPECT_TRUE(On(l[4].Segment, 60, 10, 20060, 10));
    EXPECT_TRUE(On(l[5].Segment, 60, 90, 60, 10));
    // Sliding parallels: 0 through point 1, 100 through points 2 and 3, parallel to them.
    f->Pitchfork_AddRatios.clear();
    f->Pitchfork_Super = "0;100";
    l = Lines(*f);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_TRUE(On(l[4].Segment, 20, 50, 20, 30) && l[4].Mode == 0 && l[4].Angle);
    EXPECT_TRUE(On(l[5].Segment, 60, 50, 60, 30) && l[5].Mode == 0);
}

TEST_F(FigurePainting, PitchforkInteriorAndDegenerate)
{
    auto f = Make(5);
    f->Pitchfork_Kind = 2;
    f->Pitchfork_Prolong = true;
    f->Pitchfork_Angle = true;
    std::vector<qv::TForkLine> l = Lines(*f);
    // 3 fork lines, 2 angle lines, 4 interior rays with 2 angle lines, the base.
    ASSERT_EQ(l.size(), 12u);
    EXPECT_TRUE(On(l[0].Segment, -19980, 50, 20020, 50)) << "the median line runs both ways";
    int rays = 0;
    for (const qv::TForkLine& x : l)
        if (!x.Angle && x.Segment.X1 == 60 && x.Segment.X2 == 20060 && x.Segment.Y1 > 30 && x.Segment.Y1 < 70)
            ++rays;
    EXPECT_EQ(rays, 4) << "the interior lines stay rays";
    EXPECT_TRUE(On(l[5].Segment, 60, 63, 20060, 63)) << "(x2 + 5 x3) / 6 rounded";
    EXPECT_TRUE(On(l[7].Segment, 20, 50, 60, 57) && l[7].Mode == 1) << "the angle line through the third";
    // Point 1 on the middle of points 2 and 3: the fork lines shrink to points.
    l = qv::PitchforkLines(*f, 60, 50, 60, 30, 60, 70);
    EXPECT_TRUE(On(l[0].Segment, 60, 50, 60, 50));
    EXPECT_TRUE(On(l[1].Segment, 60, 30, 60, 30));
}

TEST_F(FigurePainting, PitchforkHandles)
{
    auto f = Make(5);
    f->Pitchfork_Line.Color = static_cast<std::int32_t>(platform::clBlue);
    Place(*f, {{20, 50}, {60, 70}, {60, 30}});
    painttest::Picture p(200, 100);
    Draw(*f, p);
    p.Finish();
    EXPECT_EQ(p.At(150, 50), platform::clBlue) << "the median line";
    EXPECT_EQ(p.At(60, 50), platform::clBlue) << "the base segment";
    EXPECT_TRUE(p.IsWhite(16, 50)) << "no handles for a complete figure outside edit mode";
    f->ClickProceessed = 2;
    painttest::Picture q(200, 100);
    Draw(*f, q);
    q.Finish();
    EXPECT_EQ(q.At(16, 50), qv::Primitive_Metka_Color) << "handles while placing";
    f->Locked = true;
    painttest::Picture r(200, 100);
    Draw(*f, r, 1, true);
    r.Finish();
    EXPECT_TRUE(r.IsWhite(16, 50)) << "never for a locked figure";
}
