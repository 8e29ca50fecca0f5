#pragma once
// The analyzer's pictures: the spectrum diagram (its setup page before a calculation, the spectrum
// page after one) on a logarithmic period axis, the read-out of the period under the mouse, the
// activity spectrum (PaintBox4A), the cycle-pair figure and the picture of the spectral window.
// They paint on any platform::Canvas (a window, an image, a printer); the window keeps the geometry
// of the last paint for its mouse handlers.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string>
#include <vector>

namespace qv {

class TOrvuDoubleList;
class TSpectrumAnalysis;

// Colours of the split spectra, by interval 1 .. 5: blue, lime, teal, aqua, purple.
inline constexpr platform::TColor SplitColors[5] = {0xFF0000, 0x00FF00, 0x808000, 0xFFFF00, 0x800080};
// The critical zone of the axis strip ("Intermediate" users only).
inline constexpr platform::TColor CriticalZoneColor = 0xA0FFFF;

// The two bands of a diagram of Width x Height: the curves from 3 % to 75 % of the height, the axis
// strip from 75 % to 100 %, both the full width.
struct DiagramGeometry
{
    TRect Curve, Axis;
};
DiagramGeometry DiagramGeometryOf(int Width, int Height);

// The logarithmic period axis of the visible grid range over the curve rectangle.
int PeriodToX(const TSpectrumAnalysis& A, const TRect& R, double Period);
double PeriodAtX(const TSpectrumAnalysis& A, const TRect& R, int X);
int GridIndexAtX(const TSpectrumAnalysis& A, const TRect& R, int X);
int GridIndexToX(const TSpectrumAnalysis& A, const TRect& R, int Index);

// What the painter needs besides the analysis.
struct SpectrumDiagramContext
{
    // The setup page: the analysed span (days), its first and LBC moment texts, the bar duration
    // (days) and the bar count.
    double SpanDays = 0;
    std::string FirstTimeText, LbcTimeText;
    double BarDays = 1;
    int BarCount = 0;
    // Metric target: its caption, unit sign and mean unit per bar (1e10 unknown).
    std::string MetricCaption, MetricUnit;
    double MetricStep = 1e10;
    // The spectrum page: "Point Cycles", "Fit" and its font colour, the experience level (1
    // "Intermediate" shades the critical zone), the texts of the extracted-cycles list and its
    // selected item.
    bool PointCycles = false;
    bool Fit = false;
    platform::TColor FitColor = platform::clBlack;
    int ExperienceLevel = 0;
    std::vector<std::string> CycleItems;
    int SelectedCycle = -1;
    int SplitCount = 2;
};

// PaintBox3: white with a spectrum, else silver; nothing more while computing; the setup page while
// the spectrum is empty (when the period range is not empty), else the spectrum page.
void PaintSpectrumDiagram(platform::Canvas& Canvas, int Width, int Height, const TSpectrumAnalysis& A,
                          const SpectrumDiagramContext& C);

// The read-out of the period under the mouse: Label6 (the period) and Label1 (its nearest astro
// cycle, time target only).
struct PeriodReadout
{
    std::string Label6, Label1;
};
PeriodReadout ReadoutAtX(const TSpectrumAnalysis& A, const TRect& R, int X, const SpectrumDiagramContext& C);

// PaintBox4A: the activity spectrum between PeriodMin and PeriodMax in days (years with unit "y"
// beyond 1.5 years) with the W cycles (days) as teal lines.
void PaintActivitySpectrum(platform::Canvas& Canvas, int Width, int Height, double PeriodMinDays,
                           double PeriodMaxDays, const TOrvuDoubleList& ActivitySpectrum,
                           const TOrvuDoubleList& ActivityCycles);

// The figure x = sin(2 pi t / P1), y = sin(2 pi t / P2) in the rectangle (nothing when a period is
// below 0.00001 in magnitude).
void DrawCyclePair(platform::Canvas& Canvas, const TRect& R, double P1, double P2);

// PaintBox2: the spectral window's weights W(k, 20) for k = -20 .. 20.
void PaintWindowFunction(platform::Canvas& Canvas, int Width, int Height, int WindowKind);

} // namespace qv
