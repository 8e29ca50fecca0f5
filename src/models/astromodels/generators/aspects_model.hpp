#pragma once
// The aspects model: aspect events (kind 2) between the bodies of an object set for the aspects of an
// aspect set, with one fixed orb for planets and one for the Moon, or with orbs derived per pair from
// an aspect's average duration (its longevity, in days) and the pair's mean daily change of angle.
//
// The longevity run samples 1501 moments between 1900 and 2000 from the program's generator
// (core/random) and computes two charts per moment in private copies of a base chart. It builds its
// events apart and appends them only when it completes, so a break leaves the caller's list as it was.
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"
#include "core/notify/work_monitor.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TEvList;
struct ChartComputeOptions;

// The program-wide object and aspect sets of the aspects model, kept for the whole run.
TByteSet& AspectsModelObjectSet();
TByteSet& AspectsModelAspectSet();

inline constexpr int LongevitySamples = 1501;
inline constexpr int LongevityLastBody = 14; // Sun to Vesta take part

struct AspectsModelSettings
{
    TByteSet Objects = MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9});
    TByteSet Aspects = MakeByteSet({1, 2, 3, 4, 5}); // rows of the aspect table
    bool AverageLongevity = false;                   // false: the same orb for every pair
    double Orb = 15;                                 // decimal degrees, pairs without the Moon
    double MoonOrb = 60;                             // pairs with the Moon
    double Longevity = 10;                           // days, pairs without the Moon
    double MoonLongevity = 5;                        // days, pairs with the Moon
    bool Geo = true;
    bool Helio = false;
    bool FrontBack = true; // a front and a back event for each aspect
};

// The lags of a "Lags" text: words split at blanks, commas and semicolons, each a whole 32-bit
// number. False with BadWord set to the first word that is none (Lags then holds the words before).
bool ParseAspectLags(std::string_view Text, std::vector<std::int32_t>& Lags, std::string& BadWord);

// Appends the model's events to List; Base is the chart whose copies the longevity run computes
// (the program's chart 0). The longevity run reports each sample to Monitor and stops when it asks
// for a break: false then, with List unchanged. The fixed-orb run computes nothing.
bool AddAspectsModelEvents(const AspectsModelSettings& Settings, const std::vector<std::int32_t>& Lags,
                           const TChartRecord& Base, const ChartComputeOptions& Options, TEvList& List,
                           const WorkMonitor& Monitor = {});

// The mean daily change of angle (degrees a day) of every pair i < j of slots 0..14 whose bodies are
// both in Objects, over LongevitySamples moments drawn from the program's generator; Kind is the
// chart value kind (0 ecliptic, 4 heliocentric longitude). Entry [i][j]; 1e10 for pairs not taken.
// False when Monitor asked for a break.
using PairMotionTable = std::vector<std::vector<double>>;
bool MeanPairMotions(const TByteSet& Objects, int Kind, const TChartRecord& Base,
                     const ChartComputeOptions& Options, PairMotionTable& Means, const WorkMonitor& Monitor,
                     double ProgressFrom, double ProgressTo);

} // namespace qv
