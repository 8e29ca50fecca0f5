#pragma once
// The bar grid set by hand ("Time Frame"): the standard period nearest a bar step, a span fitted to
// the step, and the grid's two sizings; and where a random-LBC run puts the LBC and the view.
#include "eventcalc/series/find_dynamic.hpp"

namespace qv {

class TTime_Set;

// The standard period whose length is nearest Step (Julian centuries) by the relative difference
// |Days - Step / day| / Days; the first of equal ones.
int NearestStandardPeriod(double Step);

// Fits TMin..TMax to whole steps: with a loaded history both ends go onto the lattice of steps
// counted from its first bar, else TMax := TMin + k steps. True when 2 <= k <= MaxSteps (only then
// are TMin and TMax changed).
bool FitSpanToPeriod(const TTime_Set& History, double& TMin, double& TMax, int MaxSteps, double Step);

// The grid's bar count over span S: with one extra point n = Round(S / Step) + 1 and the step
// recomputed to S / (n - 1) (at most MaxGridBars, the step then S / (MaxGridBars - 1)); plain
// n = Round(S / Step) (at most MaxGridBars), the step unchanged.
int GridBarsPlusOne(double S, double& Step);
int GridBarsPlain(double S, double Step);

// Sizes the astro series' grid over its TMin..TMax for the history's bar step (PlusOne: the first
// sizing, which writes the recomputed step back into the history): the table is made again for the
// new count; when that fails the old count comes back (the plain sizing's step then S / N). The
// bar table is marked not computed. The count in force afterwards.
int SizeGrid(TFindDynamic& Series, bool PlusOne);

// Mode 0: the bar of a random-LBC run: P1 := Round(C (100 - Percent) / 100), the random number
// R in [0, 1) mapped onto P1..C with rounding, limited to 1..C.
int RandomLbcBar(int C, int Percent, double R);

} // namespace qv
