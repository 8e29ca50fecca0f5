#pragma once
// The composite window's committees: one term computed over a range of market memories (the current
// composite from 1.1 cycles to all the cycles before the LBC, the Composite Box from 1.1 to 20), each
// member handed to the trader's strategy in a colour from red to blue, the first and last drawn
// wider. The window recalculates and hands over through callbacks; this holds the steps.
#include "astro/darray/d_array.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// exp(ln 1.1 + (ln Last - ln 1.1) k / (N - 1)): a geometric series from 1.1 to Last (1.1 for N = 1).
double CommitteeCycles(int K, int N, double Last);
// Red to blue over the members; width 2 for the first and the last, 1 between.
std::uint32_t CommitteeMemberColor(int K, int N);
int CommitteeMemberWidth(int K, int N);

struct CommitteeMember
{
    double Cycles = 0;
    std::uint32_t Color = 0;
    int Width = 1;
};

// The cycles of period P (days) available before the LBC: false when no price bar pair brackets the
// moment 1.1 P before the LBC (Times: the price bars' moments, Julian centuries) or when fewer than
// 1.9 x 1.1 periods lie before it.
bool CommitteeAvailableCycles(const std::vector<double>& Times, double LBC, double PeriodDays,
                              double& Cycles);

// Members 0 .. N-1 over 1.1 .. Last cycles: Member(k, member) recalculates and hands the member over.
void RunCommittee(int N, double Last, const std::function<void(int, const CommitteeMember&)>& Member);

// A curve for the strategy: bars 1..N scaled onto 0..1 by its non-empty minimum and maximum (0 when
// they are equal), empty values kept; entry i - 1 is bar i (N values, no more).
std::vector<float> StrategyCurveValues(const TDArray& Curve, int N);

} // namespace qv
