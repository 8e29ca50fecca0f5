#pragma once
// The results panel's upper plot (the whole history with the displayed range marked) and the rules
// of the plots' mouse: where a release is a click rather than a drag, and the zone read-out of a
// moment.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>

namespace qv {

class TNNPanelModel;

// Drags of this many bar positions or fewer are clicks.
inline constexpr int NNClickBars = 5;

struct TNNPlotRelease
{
    bool Click = false;
    int ViewFirst = 1, ViewLast = 1; // the displayed range after the release
};

// A release at X1 of a drag from X0 over a plot Width pixels wide that shows bar positions
// BarFrom..BarTo: positions b0 and b1 (rounded, linear over the width); more than NNClickBars apart
// they become the range (in order), else the range stays. The range is then held in 1..G.
TNNPlotRelease NNPlotRelease(int X0, int X1, int Width, int BarFrom, int BarTo, int ViewFirst, int ViewLast,
                             int G);

// The zone of moment T: "  Training" (tag FF0000) up to the LBC, " Forecasting" (tag FF00FF) after
// the last moment when that is defined (not empty), else "  Testing" (tag FF).
std::string NNZoneText(double T, double LBC, double LastMoment, platform::TColor& Tag);

// The upper plot into R: the zone backgrounds, the price history over its whole span with volume,
// verifying zone, time scale and LBC line, and the range marker from ViewFirst to ViewLast.
void DrawNNOverviewPlot(const TNNPanelModel& Model, platform::Canvas& Canvas, const TRect& R);

} // namespace qv
