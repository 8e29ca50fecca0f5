#include "models/marketstat/ui/columns/right_columns.hpp"

#include "app/mainchart/main_chart.hpp"

namespace qv {

namespace {

std::vector<RightColumnKind>& Kinds()
{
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

void InstallRightColumns()
{
    MainChartHooks().RightColumns = ShownRightColumns;
}

} // namespace qv
