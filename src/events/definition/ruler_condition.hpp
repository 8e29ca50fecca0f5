#pragma once
// The rulership condition of a group of bodies: the body must stand in chosen signs or houses, rule
// (or not rule) chosen houses, or move direct or retrograde. A plain record inside event definitions
// and requests; ChartPositionCondition (events/evaluation/position_condition.hpp) tests it at a bar.
#include <bitset>
#include <cstdint>

namespace qv {

// A set of 0..127; members 1..12 are the meaningful ones.
using TRulerSet = std::bitset<128>;

struct TRulerCondition
{
    TRulerSet Signs;             // zodiac signs 1..12 (1 = Aries) in which the body must stand
    TRulerSet Houses;            // houses 1..12 in which the body must stand
    TRulerSet RuledHouses;       // houses 1..12 of which the body must be a ruler
    std::uint8_t HouseChart = 0; // cusps placing the body in a house: 0 natal, other values transit
    std::uint8_t RulerChart = 0; // cusps defining the ruled houses: 0 natal, other values transit
    std::uint8_t MotionRule = 0; // 0 none, 1 direct, 2 retrograde
    std::uint8_t Combine = 0;    // 0 any rule holds, 1 all rules hold
    std::uint8_t NotRuler = 0;   // 1: the body must rule none of RuledHouses
};

// True when one of the three sets is not empty or there is a motion rule.
bool RulerConditionIsActive(const TRulerCondition& c);
inline constexpr auto& RulerConditionIsSet = RulerConditionIsActive;

void AssignRulerCondition(TRulerCondition& dest, const TRulerCondition& source);
// The three sets empty and the five bytes 0.
void ClearRulerCondition(TRulerCondition& c);
// True when the two are identical, and also when neither is active.
bool RulerConditionsEqual(const TRulerCondition& a, const TRulerCondition& b);
// Which charts' house cusps the condition needs: the house rule by HouseChart and the ruler rule by
// RulerChart (0 natal, 1 transit, other values neither), each only when its set is not empty.
void RulerConditionHouseCharts(const TRulerCondition& c, bool& needsNatal, bool& needsTransit);

} // namespace qv
