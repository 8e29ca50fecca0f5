#pragma once
// "Zadav Uzizi": the price as a sum of harmonics of up to eleven astronomical cycles. For every ticked
// cycle and overtone h the coefficients are the means of x sin(h phase) and x cos(h phase) over the
// price bars of the training window (the bars up to the LBC bar whose moment is not before the LBC
// less the window's number of cycle periods); the projection sums coefficient times sine and cosine
// at every bar of the astro series object's bar table, the forecast horizon included. Overtones
// shorter than the shortest period are dropped (the two lunar cycles keep those of 5 days or more).
#include "core/lists/double_list.hpp"

#include <array>
#include <functional>

namespace qv {

class TFindDynamic;
class TTempArray;
struct TBarPositions;

inline constexpr int TurboAstroCycleCount = 11;
inline constexpr int TurboAstroMaxOvertones = 32;
inline constexpr int TurboAstroMemberCount = 5;
// Member 0 the single model over (in effect) the whole history; members 1..4 the committee.
inline constexpr double TurboAstroMemberPeriods[TurboAstroMemberCount] = {100000, 1, 3, 7, 20};
inline constexpr double TurboAstroLunarMinPeriodDays = 5;
extern const std::array<const char*, TurboAstroCycleCount> TurboAstroCycleNames;

// The cycle's period in days.
double TurboAstroCyclePeriodDays(int Cycle);
// The cycle's phase angle in degrees (0..360) in a bar record; 1e10 when a longitude it needs is
// empty (no MC for the diurnal cycles, an unfilled record).
double TurboAstroPhase(const TBarPositions& Record, int Cycle);

struct TTurboAstroSettings
{
    std::array<bool, TurboAstroCycleCount> Cycles{true};
    int Overtones = 12;     // K, 1..32
    int MinPeriodBars = 12; // the shortest overtone period in bars, 2..100
};

// The shortest overtone period of the cycle in days for a bar period in days.
double TurboAstroMinPeriodDays(const TTurboAstroSettings& Settings, int Cycle, double BarPeriodDays);

struct TCycleProjection
{
    // Entry b: the value at bar b of the bar table (entries 0..bar count; 0 where nothing adds).
    TOrvuDoubleList AstroProjection;
    // Entry i: the value at price bar i (entry 0 empty), from the bar-table entry of its moment.
    TOrvuDoubleList BarProjection;
};

// Progress(Done, Total) every 100 steps of the training walks and the projections.
using TurboAstroProgress = std::function<void(long Done, long Total)>;

// The model of one member: X[1..] is the price series over the history's bars (empty values
// skipped), L the LBC bar (below 1: no training), LbcT the LBC's moment, Periods the training window
// in cycle periods.
void ComputeCycleModel(const TFindDynamic& Astro, const TTempArray& X, int L, double LbcT,
                       const TTurboAstroSettings& Settings, double Periods, TCycleProjection& Out,
                       const TurboAstroProgress& Progress = {});

} // namespace qv
