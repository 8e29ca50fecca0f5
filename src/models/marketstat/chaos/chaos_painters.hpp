#pragma once
// The pictures of the Chaos Theory window: the Hurst diagram with its period axis, the index view,
// the index periodogram, the index distribution, and the phase space as an XY diagram or as the
// distribution of its coloured points along x. Rectangles are given in per cent of the client
// area on the scale 1..100; every picture first fills the client area white.
#include "core/geometry/rect.hpp"
#include "models/marketstat/chaos/hurst.hpp"
#include "models/marketstat/chaos/phase_space.hpp"
#include "platform/canvas/canvas.hpp"

#include <optional>
#include <string>

namespace qv {

class TTempArray;

// Client's part (L, T)-(R, B) on the scale 1..100.
TRect PercentRect(const TRect& Client, int L, int T, int R, int B);

// The diagram; Diagram receives the diagram rectangle (for the split under the mouse). Algorithm is
// the "Algorithm" choice's text; Bars the "X Scale" choice "Bars".
void PaintHurstDiagram(platform::Canvas& Canvas, const TRect& Client, const HurstResult& Result,
                       const std::string& Algorithm, bool Bars, TRect& Diagram);
void PaintIndexView(platform::Canvas& Canvas, const TRect& Client, const TTempArray& Index);
void PaintPeriodogram(platform::Canvas& Canvas, const TRect& Client, const HurstResult& Result);
void PaintIndexDistribution(platform::Canvas& Canvas, const TRect& Client, const HurstResult& Result);

// How the phase space is shown.
struct PhaseSpaceView
{
    int Mode = PhaseOnly;
    bool Distribution = false; // "X distribution", else "XY diagram"
    bool Scatter = false;      // "Scatter.", else "Traject."
    int Radius = 0;            // "R"
    int Bins = 10;
    PhaseZone Zone;
    // The highlighted bar's point (when its lagged x and y exist) and its date text (when a bar is
    // highlighted).
    std::optional<std::pair<double, double>> Highlight;
    std::string HighlightText;
};

// The phase space; in the "X distribution" view the table the left "Info" box then shows.
void PaintPhaseSpace(platform::Canvas& Canvas, const TRect& Client, const PhaseSpaceResult& Result,
                     const PhaseSpaceView& View, PhaseDistribution* Table = nullptr);

// The plot rectangle of the phase space (the zone's mouse mapping uses it in both views).
TRect PhasePlotRect(const TRect& Client);
// The data point under a pixel of the plot rectangle.
std::pair<double, double> PhasePointAt(const TRect& Client, const PhaseSpaceResult& Result, int X, int Y);

} // namespace qv
