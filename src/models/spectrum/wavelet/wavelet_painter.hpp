#pragma once
// The wavelet diagram's painter over platform::Canvas: the layout of the paint box, the cells of the
// visible window (one fill per visible pixel column and row run, never one per cell), the spectrum
// strip, the period scale, the extracted cycles and the ridges. The window adds the time scale and
// the price chart, which need the astro series.
#include "core/geometry/rect.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/spectrum/wavelet/wavelet_grid.hpp"
#include "platform/canvas/canvas.hpp"

#include <vector>

namespace qv {

struct WaveletLayout
{
    TRect Plot, Strip, PeriodScale, TimeScale;
};
// On a 1..100 grid over the paint box: plot (12, 3)-(85, 80), strip (85, 3)-(99, 80), period scale
// (1, 3)-(12, 80), time scale (12, 80)-(85, 100).
WaveletLayout WaveletLayoutOf(int Width, int Height);

struct WaveletPaintOptions
{
    bool Phase = false;                            // "Phase" (else "Amplitude")
    int Scale = WaveletBlueRedYellow;              // ComboBox2
    int EmphasisPosition = WaveletEmphasisDefault; // TrackBar1
    bool ShowCycles = true, Skeleton = false;
    std::vector<double> CyclePeriods; // the extracted cycles in the grid's units
};

// Lo and Hi of the shown values over the visible cells (1e42 and -1e42 when none).
void WaveletShownRange(const TWaveletGrid& Grid, bool Phase, double Emphasis, double& Lo, double& Hi);
// The cells of the visible window into Plot: silver where empty, else the scale's colour.
void PaintWaveletCells(platform::Canvas& Canvas, const TRect& Plot, const TWaveletGrid& Grid,
                       const WaveletPaintOptions& Options);
// The y of period P on the visible logarithmic period axis of Plot (bottom ViewPeriodMin).
int WaveletPeriodY(const TWaveletGrid& Grid, const TRect& Plot, double P);
// The x of time coordinate T on the visible time axis of Plot.
int WaveletTimeX(const TWaveletGrid& Grid, const TRect& Plot, double T);
// The whole diagram but the time scale and the price chart; nothing but white until Calculated.
void PaintWaveletDiagram(platform::Canvas& Canvas, int Width, int Height, const TWaveletGrid& Grid,
                         const TOrvuDoubleAndDoubleList& SpectrumPairs, const WaveletPaintOptions& Options);

} // namespace qv
