#pragma once
// The table of synodic periods: for every pair of the bodies in use the pair's synodic period in a
// coordinate (days) and how many such periods fit into the training span, from the time limit of the
// predictor profile to the LBC.
#include "core/lists/byte_set.hpp"

#include <string>
#include <vector>

namespace qv {

// The coordinates of the table, in the order of its drop-down list.
inline constexpr const char* PeriodCoordNames[] = {"Geo", "Helio", "Phase", "In Mundo"};
inline constexpr int PeriodCoordCount = 4;

// The SynodicPeriod kind of a coordinate of the list ("Geo" 0, "Helio" 2, "Phase" 7, "In Mundo" 8);
// an index outside the list gives "Geo".
int PeriodCoordCode(int CoordIndex);

// The members 0..39 of the set in increasing order.
std::vector<int> PeriodBodiesOfSet(const TByteSet& Set);

struct SynodicPeriodTable
{
    std::vector<int> Bodies;
    // Periods[i][j]: the synodic period of bodies i and j in days; Cycles[i][j]: the training span
    // over that period. Both are the empty value 1e10 when the coordinate has no period for the pair.
    std::vector<std::vector<double>> Periods;
    std::vector<std::vector<double>> Cycles;
};

// Fills both arrays for the bodies in the coordinate kind Code, with the span LBC - TMin (Julian
// centuries; an unset LBC is used like any other value).
void ComputeSynodicPeriodTable(SynodicPeriodTable& Table, int Code, double LBC, double TMin);

// Whether a cycle count lies in the selected range, both ends included; an empty count never does.
bool CycleCountSelected(double Cycles, double Low, double High);

} // namespace qv
