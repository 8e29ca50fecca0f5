/*
 * Keeps one program-wide list of functions that give chart columns, joins their results whenever
 * the main chart asks, and picks the close range the columns are scaled to.
 */
#include "models/marketstat/ui/columns/right_columns.hpp"

#include "app/mainchart/main_chart.hpp"
#include "app/view/viewed_interval.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/series/time_set.hpp"

namespace qv {

namespace {

std::vector<RightColumnKind>& Kinds()
{
    // Built on the first call, so a kind can be added during another file's static initialisation.
    static std::vector<RightColumnKind> kinds;
    return kinds;
}

} // namespace

void AddRightColumnKind(RightColumnKind Kind)
{
    Kinds().push_back(std::move(Kind));
}

std::vector<TChartColumn*> ShownRightColumns()
{
    std::vector<TChartColumn*> all;
    for (const RightColumnKind& kind : Kinds())
        for (TChartColumn* c : kind())
            all.push_back(c);
    return all;
}

void ChartCloseRange(const TTime_Set& History, const TViewedInterval* View, const TFindDynamic* Series,
                     double& Min, double& Max)
{
    constexpr std::size_t CloseSlot = 3;
    // Bars count from 1: with 500 bars a view of 1 to 500 takes the history's range, 2 to 500 the
    // visible one.
    const bool all = !View || !Series || (View->ViewFirstIdx == 1 && View->ViewLastIdx == Series->BarCount());
    Min = all ? History.SlotMin[CloseSlot] : History.VisibleMin[CloseSlot];
    Max = all ? History.SlotMax[CloseSlot] : History.VisibleMax[CloseSlot];
}

void InstallRightColumns()
{
    MainChartHooks().RightColumns = ShownRightColumns;
}

} // namespace qv
