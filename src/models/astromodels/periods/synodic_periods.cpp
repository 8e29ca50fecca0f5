/*
 * Turns a coordinate choice and a body set into codes and slots, fills a square table of synodic
 * periods and cycle counts, and tests those counts against a range.
 */
#include "models/astromodels/periods/synodic_periods.hpp"

#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/time/julian_time.hpp"

namespace qv {

int PeriodCoordCode(int CoordIndex)
{
    static constexpr int Codes[PeriodCoordCount] = {0, 2, 7, 8};
    return CoordIndex >= 0 && CoordIndex < PeriodCoordCount ? Codes[CoordIndex] : 0;
}

std::vector<int> PeriodBodiesOfSet(const TByteSet& Set)
{
    std::vector<int> bodies;
    for (int slot = 0; slot < 40; ++slot)
        if (Set.test(static_cast<std::size_t>(slot))) bodies.push_back(slot);
    return bodies;
}

void ComputeSynodicPeriodTable(SynodicPeriodTable& Table, int Code, double LBC, double TMin)
{
    const std::size_t n = Table.Bodies.size();
    Table.Periods.assign(n, std::vector<double>(n, EmptyValue));
    Table.Cycles.assign(n, std::vector<double>(n, EmptyValue));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const double p = SynodicPeriod(Table.Bodies[i], Table.Bodies[j], Code);
            // Such a pair keeps the empty value in both arrays, and the zero test prevents a
            // division by zero.
            if (IsEmptyValue(p) || p == 0) continue;
            Table.Periods[i][j] = p / OneDayT;
            // Both are in centuries: a span of 0.1 over a period of 0.02 gives 5 cycles.
            Table.Cycles[i][j] = (LBC - TMin) / p;
        }
}

bool CycleCountSelected(double Cycles, double Low, double High)
{
    return !IsEmptyValue(Cycles) && Low <= Cycles && Cycles <= High;
}

} // namespace qv
