#pragma once
// Sizing the program-wide bar grid to a newly loaded price history: the number of grid points over
// the history and its forecast horizon, the grid's end for a worksheet's history, the allocation of
// the astro series object for the grid, the default indicator profile and the main window's caption.
#include <string>

namespace qv {

class TFindDynamic;
class TTime_Set;

// The grid points of a range and their step.
struct TGridSize
{
    int N = 1;
    double Step = 0;
};

// N := Round((Last - First) / Step) + 1. While N < Bars (at most twice) the step becomes
// NearestStandardCycle of itself and N is counted again; pass Bars 0 for no refinement. Then
// Step := (Last - First) / (N - 1); above MaxGridBars, N := MaxGridBars and Step := (Last - First) /
// (MaxGridBars - 1). A range without span (one bar, no horizon) gives one grid point and keeps the
// step; a step that is not positive over a range with span gives two points, the step the span.
TGridSize SizeBarGrid(double First, double Last, double Step, int Bars);

// The grid's last moment for a worksheet's history, counted from the last bar's moment to the
// second (L): when the trade-time kind guessed from its bars equals its record's kind, L + k Step for
// the k-th step, the one that makes Horizon steps whose local moment is trading time (at most
// 10 Horizon steps are taken); else L + Horizon Step. Without bars: empty.
double WorksheetGridEnd(const TTime_Set& Series, double Step, int Horizon);

// The grid range of a worksheet's history: its first bar's moment to the second, and
// WorksheetGridEnd with the history's bar period and horizon. The price texts keep the bars to the
// second, so a history saved and opened again gets the same range to the last digit. Without bars:
// both empty.
struct TGridRange
{
    double First = 0, Last = 0;
};
TGridRange WorksheetGridRange(const TTime_Set& Series);

// Allocates the object's bar table for N grid points over First..Last; when that fails, the previous
// range and bar count are put back and allocated again. Then the body flags are reset and the table
// marked not computed. True when the new grid was taken.
bool AllocateBarGrid(TFindDynamic& Object, double First, double Last, int N);

// "Ini\QV_StockIndex1_0.ini": the default indicator profile.
std::string DefaultIndicatorProfileFile();
// Writes the history's used slots and their colours, widths and scale groups to the profile file
// (replaced atomically). False, with Message := the read-only message and nothing written, when the
// file is read-only or cannot be written.
bool SaveDefaultIndicators(const TTime_Set& Series, std::string& Message);
// The indicator slots emptied, slot 6 recomputed, then slots 7..15 and the slots' colours, widths and
// scale groups from the profile file when it exists; the value ranges recomputed.
void LoadDefaultIndicators(TTime_Set& Series);

// "Quorvane Patern Recognition:  " + Name + "  daily" when the standard period nearest to Step
// (Julian centuries) is "1 d", else two blanks and that period's name.
std::string HistoryCaption(const std::string& Name, double Step);

} // namespace qv

namespace qv {

// Before a data-feed refresh adds bars: the slots' indicator descriptors (and their look) saved, the
// first and last moments recomputed.
void PrepareHistoryForFeed(TTime_Set& Series);
// After it: the slots put back as saved, the indicators of slots 7..15 recomputed from their
// descriptors, the moments and value ranges recomputed and the bar-time list rebuilt up to GridEnd.
void RefreshHistoryAfterFeed(TTime_Set& Series, double GridEnd);

} // namespace qv
