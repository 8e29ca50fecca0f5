// The picture times on a chart picture (pixel probes): the anchors' handles at mid height, the lines
// and labels, times outside the rectangle, "Mark degrees" off, a flat curve, labels reading upwards at
// the foot left of their line, the handle hit test and both scale modes.
#include "models/ephemeris/picture/picture_drawing.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using painttest::Picture;

constexpr double Base = 1.24;
constexpr platform::TColor Red = platform::RGBColor(255, 0, 0), Yellow = platform::RGBColor(255, 255, 0);

double Position(int Body, double T)
{
    return Body == 0 ? 30.0 + (T - Base) / PictureDay : 10.0;
}

struct Scene
{
    TPlanetaryPicture P;
    TPictureView View;
    TPictureLook Look;
    TRect R{0, 0, 400, 200};
    Scene(int Body = 0)
    {
        P.Terms = {{1, Body}};
        P.BuildSeries(Position, Base, Base + 100 * PictureDay, {});
        View.FirstT = Base, View.LastT = Base + 100 * PictureDay;
        Look.Longitude = false;
    }
    int X(double Days) const { return PicturePixelOfMoment(View, R, Base + Days * PictureDay); }
};

TEST(PictureDrawing, AnchorsLinesLabelsAndHandles)
{
    Scene s;
    s.P.T1 = Base + 20 * PictureDay, s.P.T2 = Base + 40 * PictureDay;
    s.P.Times = {{s.P.T1, Red, "10AR00"}, {s.P.T2, Red, "20"}, {Base + 300 * PictureDay, Red, "far"}};
    TPictureHandles h;
    Picture pic(400, 200);
    DrawPictureTimes(pic.c(), s.R, s.P, {}, s.View, s.Look, h);
    pic.Finish();
    EXPECT_EQ(h.X1, s.X(20));
    EXPECT_EQ(h.Y1, 100) << "at mid height";
    EXPECT_EQ(pic.At(h.X1 + 2, 100 + 2), Yellow);
    EXPECT_EQ(pic.At(s.X(40), 150), Red) << "the line";
    // The label reads upwards at the foot, just left of its line.
    EXPECT_GT(pic.Ink({s.X(20) - 14, 150, s.X(20) - 1, 200}), 5);
    EXPECT_EQ(pic.Ink({s.X(20) - 14, 0, s.X(20) - 1, 60}), 0);
    EXPECT_EQ(HitPictureHandle(h, h.X1 + 4, 96, 4), 1);
    EXPECT_EQ(HitPictureHandle(h, h.X2, 100, 4), 2);
    EXPECT_EQ(HitPictureHandle(h, h.X2 + 5, 100, 4), 0);
    EXPECT_EQ(pic.Ink({s.R.Right - 1, 0, s.R.Right, 200}), 0) << "a time outside draws nothing";
}

TEST(PictureDrawing, MarkDegreesOffAndAFlatCurve)
{
    Scene s(1); // a constant picture
    s.Look.Longitude = true;
    s.Look.MarkDegrees = false;
    s.P.Times = {{Base + 50 * PictureDay, Red, "LABEL"}};
    TPictureHandles h;
    Picture pic(400, 200);
    DrawPictureTimes(pic.c(), s.R, s.P, {}, s.View, s.Look, h);
    pic.Finish();
    EXPECT_EQ(pic.CountColor(s.R, s.Look.LongitudeColour), 0) << "a flat curve is not drawn";
    EXPECT_EQ(pic.At(s.X(50), 150), Red);
    EXPECT_EQ(pic.Ink({s.X(50) - 14, 120, s.X(50) - 1, 200}), 0) << "no label";

    Scene rising;
    rising.Look.Longitude = true;
    Picture curve(400, 200);
    DrawPictureTimes(curve.c(), rising.R, rising.P, {}, rising.View, rising.Look, h);
    curve.Finish();
    EXPECT_GT(curve.CountColor(rising.R, rising.Look.LongitudeColour), 200) << "the curve fills the height";
}

TEST(PictureDrawing, BothScaleModesMapMomentsAndPixels)
{
    TPictureView v;
    v.FirstT = 1.0, v.LastT = 2.0;
    const TRect r{100, 0, 300, 50};
    EXPECT_EQ(PicturePixelOfMoment(v, r, 1.5), 200);
    EXPECT_DOUBLE_EQ(PictureMomentOfPixel(v, r, 150), 1.25);
    v.ScaleMode = 1, v.FirstBar = 10, v.LastBar = 20;
    v.TimeToPosition = [](double T) { return 10 + (T - 1.0) * 10; };
    EXPECT_EQ(PicturePixelOfMoment(v, r, 1.5), 200);
    EXPECT_DOUBLE_EQ(PictureMomentOfPixel(v, r, 150, [](int, int, int, int, int) { return 7.0; }), 7.0);
}

} // namespace
