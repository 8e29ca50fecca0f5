#pragma once
// The computation behind the main window's "Calculate": the astro series' body selection, its bar
// table (when the astronomy feature is on) and the price of every grid bar.
#include "eventcalc/bartable/bar_table.hpp"

namespace qv {

class TFindDynamic;
struct TChartRecord;
struct WorkMonitor;

// What the computation reads from the options, read once by the window.
struct AstroCalculationSettings
{
    bool UseAstro = true;      // the astronomy feature (member 4 of the feature set)
    bool UseAsteroids = false; // the objects-in-use window's two object boxes
    bool UseEclipsePoints = false;
    bool PlanetaryHours = false; // the objects-in-use options (hours only for intraday histories)
    bool LunarDays = false;
    BarTableSettings BarTable;
};

// Every grid bar's price 1..N empty, then, for the grid moments that the history's bars cover, the
// history's Close interpolated at the moment (TTime_Set::InterpolateAtTime, empty across a gap); a
// grid moment within a millionth of a grid step of the first or last bar takes that bar's Close.
void FillGridPrices(TFindDynamic& Series);

// The formula curves marked not complete and the history marked as calculating; the body selection
// from the object options; with UseAstro the bar table is computed (WorkChart: the program's work
// chart), otherwise the table is simply marked computed. A broken-off table ends the work with the
// history no longer calculating and gives false. Otherwise the grid prices are filled and true is
// given; the history stays marked as calculating until the window has repainted.
bool CalculateAstroSeries(TFindDynamic& Series, const AstroCalculationSettings& Settings,
                          TChartRecord& WorkChart, const WorkMonitor* Monitor = nullptr);

} // namespace qv
