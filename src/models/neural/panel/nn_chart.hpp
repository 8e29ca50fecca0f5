#pragma once
// The neural-net panel's own chart of the displayed range: price history, training and test shading,
// time scale, and per ticked output its legend, NN and linear lines with their signal marks, its
// target, then the LBC line and the status texts. The same painter serves the results panel's lower
// plot, the chart bitmap and the main window's print; it reads the view controls through
// TNNChartOptions so that it needs no widgets.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <vector>

namespace qv {

class TNNPanelModel;

// Blend(a, b, w): every channel a + w (b - a), truncated to an integer.
platform::TColor NNChartBlend(platform::TColor A, platform::TColor B, double W);

struct TNNChartOptions
{
    std::vector<bool> Ticked;           // CheckListBox1, by output; missing entries count as ticked
    bool ShowPriceChart = true;         // "Show Price Chart"
    bool ShowNN = true;                 // "Show  NN Model"
    bool ShowLinear = true;             // "Show  Linear Model"
    bool ShowTarget = true;             // "Show Price Events (Outputs)"
    bool MarkPoints = false;            // "Mark Points"
    bool SameScale = true;              // "Same Scale"
    int ForecastThick = 1;              // "Forecast Thick"
    int PriceWidth = 1;                 // "Price"
    bool BuySellSignals = false;        // "Buy/Sell Signals"
    bool SignalDates = false;           // "Data"
    int Highlight = 0;                  // "Highlight"
    bool NextBarArrow = false;          // "Next Bar Arrow"
    bool Reconstruction = false;        // "Reconstruction"
    bool MarkBars = false;              // "M"
    bool ReconstructionCaption = false; // "Use"
    // Every segment drawn on its own (the reference the column drawing of long ranges matches).
    bool SegmentBySegment = false;
    // The column drawing with each line written over the ones before it (the reference of the
    // drawing that stores each pixel of the one-pixel lines once).
    bool ForwardColumns = false;
};

// The segment colour of a line at axis index I: Colour inside [LBC, LBC + H] or with H = 0, otherwise
// Blend(silver, Colour, 0.24 for H <= 3, 0.32 above).
platform::TColor NNSegmentColour(platform::TColor Colour, int H, int LBCAxisIndex, int I);

// The smallest and largest value of Line over entries [From, To] (clipped to the line) that is neither
// empty (magnitude 1e10 or more) nor a NaN; false, with Lo 1e300 above Hi -1e300, when none is.
class TOrvuDoubleList;
bool NNLineRange(const TOrvuDoubleList& Line, int From, int To, double& Lo, double& Hi);
// Paints the chart into R (filled white first with Fill); PriceArea receives the price area.
void DrawNNChart(const TNNPanelModel& Model, const TNNChartOptions& Options, platform::Canvas& Canvas,
                 const TRect& R, bool Fill, TRect* PriceArea = nullptr);

// The forecast-direction label of output 0 for NN value V at axis index I (the LBC bar), written at
// (max(R.Left, X - width), R.Top + 15). Returns the label (empty when nothing is written).
std::string NNForecastDirectionText(const TNNPanelModel& Model, double V, int I, bool* Up = nullptr);
void DrawForecastDirections(const TNNPanelModel& Model, platform::Canvas& Canvas, const TRect& R, double V,
                            int I, int X);

} // namespace qv
