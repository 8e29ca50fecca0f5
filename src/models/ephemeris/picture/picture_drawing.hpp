#pragma once
// The picture times on the main chart: the picture's value curve and its wave scaled to the chart's
// height, one vertical line per picture time in its colour with its label turned upwards at the foot,
// and the two anchors' handles; the hit test of the handles; the moment and pixel mappings of both
// scale modes (by time, or by bars through the price series' fractional bar positions). Also the two
// painters of the chart services this needs: the handle mark and the upward label.
#include "core/geometry/rect.hpp"
#include "models/ephemeris/picture/planetary_picture.hpp"
#include "platform/canvas/canvas.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

// The main chart's view as the window reads it at every paint.
struct TPictureView
{
    int ScaleMode = 0; // 0 by time, 1 by bars
    double FirstT = 0, LastT = 1;
    int FirstBar = 1, LastBar = 2;
    std::function<double(double)> TimeToPosition; // fractional bar position of a moment (mode 1)
};

struct TPictureLook
{
    bool Longitude = true;
    platform::TColor LongitudeColour = 0x808000; // teal
    int LongitudeWidth = 1;
    bool Wave = false;
    platform::TColor WaveColour = 0xA00000;
    int WaveWidth = 1;
    bool MarkDegrees = true;
    platform::TColor HandleColour = 0x800080;
    int HandleHalfSize = 4;
    int LabelSize = 9;
};

// The handles as last drawn (-10000: not drawn), and the drag's mouse heights of the two points.
struct TPictureHandles
{
    int X1 = -10000, Y1 = -10000, X2 = -10000, Y2 = -10000;
    bool Dragging = false;
    int DragY1 = 0, DragY2 = 0;
};

int PicturePixelOfMoment(const TPictureView& View, const TRect& Rect, double T);
// The moment at pixel X of the plot (mode 1 through PixelToTime, given by the caller).
double PictureMomentOfPixel(
    const TPictureView& View, const TRect& Plot, int X,
    const std::function<double(int Left, int Right, int FirstBar, int LastBar, int X)>& PixelToTime = {});

void DrawPictureTimes(platform::Canvas& Canvas, const TRect& Rect, const TPlanetaryPicture& Picture,
                      const std::vector<double>& Wave, const TPictureView& View, const TPictureLook& Look,
                      TPictureHandles& Handles);
// 1 or 2 for the handle within HalfSize of (X, Y) (the first one first), else 0.
int HitPictureHandle(const TPictureHandles& Handles, int X, int Y, int HalfSize);

// A square of HalfSize around (X, Y), outlined with the pen and filled yellow; with SkipOutside
// nothing is drawn outside Rect, with ClampY the y is held inside Rect first. The pen comes back.
void DrawHandleMark(platform::Canvas& Canvas, const TRect& Rect, int X, bool SkipOutside, bool ClampY,
                    int PenWidth, platform::TColor PenColour, int HalfSize, int Y);
// The text turned by 90 degrees reading upwards, its foot on Rect's bottom, just left of X, on a
// transparent background; nothing for a size of 3 or less or a text that would start outside Rect.
void DrawVerticalLabel(platform::Canvas& Canvas, const TRect& Rect, int X, int Size,
                       const std::string& FontName, const std::string& Text, platform::TColor Colour);

} // namespace qv
