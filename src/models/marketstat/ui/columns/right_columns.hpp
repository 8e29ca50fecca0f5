#pragma once
// The one registry of the right-hand columns beside the price chart that windows of this layer draw
// (the Market Profile windows; the analyzer windows take their place before them). Each kind gives
// its shown windows in window order; the main chart's RightColumns hook lists the kinds in their
// order of registration.
#include <functional>
#include <vector>

namespace qv {

class TChartColumn;
class TFindDynamic;
class TTime_Set;
struct TViewedInterval;

using RightColumnKind = std::function<std::vector<TChartColumn*>()>;

// Adds a kind after those added so far.
void AddRightColumnKind(RightColumnKind Kind);
// The shown columns of every kind, kind by kind.
std::vector<TChartColumn*> ShownRightColumns();
// The close range a column is drawn against, the main chart's own: the whole history's when the
// chart shows every bar of the series (or there is no view), else the visible one.
void ChartCloseRange(const TTime_Set& History, const TViewedInterval* View, const TFindDynamic* Series,
                     double& Min, double& Max);

// Puts ShownRightColumns into the main chart's hook (once is enough; again changes nothing).
void InstallRightColumns();

} // namespace qv
