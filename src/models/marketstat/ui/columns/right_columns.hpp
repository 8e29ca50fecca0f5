#pragma once
// The one registry of the right-hand columns beside the price chart that windows of this layer draw
// (the Market Profile windows; the analyzer windows take their place before them). Each kind gives
// its shown windows in window order; the main chart's RightColumns hook lists the kinds in their
// order of registration.
#include <functional>
#include <vector>

namespace qv {

class TChartColumn;

using RightColumnKind = std::function<std::vector<TChartColumn*>()>;

// Adds a kind after those added so far.
void AddRightColumnKind(RightColumnKind Kind);
// The shown columns of every kind, kind by kind.
std::vector<TChartColumn*> ShownRightColumns();
// Puts ShownRightColumns into the main chart's hook (once is enough; again changes nothing).
void InstallRightColumns();

} // namespace qv
