#pragma once
// Labels moved apart along one axis so that they do not overlap: a randomised relaxation that picks
// one label at a time, finds the labels closer to it than a width and pushes them apart by a small
// step. SpreadLabels (101 pixel slots, the program's random generator) and SpreadEphemerisLabels (40
// pixel slots, a fixed sequence, so the same input gives the same placement) may hide the labels that
// still overlap; SpreadWheelLabels moves 40 labels on a circle, each kept inside its own zodiac sign.
#include <array>
#include <bitset>
#include <cstdint>

namespace qv {

// An empty slot of the linear members: it never moves and is never an obstacle.
inline constexpr std::int32_t NoLabel = -100000;

using LabelRow101 = std::array<std::int32_t, 101>;
using LabelRow40 = std::array<std::int32_t, 40>;

// Placed: the positions moved apart; Shifts: 0, or Hidden for a label the finishing pass (with Hide)
// hides. Two labels overlap when their positions differ by less than Width.
void SpreadLabels(const LabelRow101& Positions, LabelRow101& Placed, LabelRow101& Shifts, std::int32_t Width,
                  std::int32_t Hidden, bool Hide);
void SpreadEphemerisLabels(const LabelRow40& Positions, LabelRow40& Placed, LabelRow40& Shifts, std::int32_t Width,
                           std::int32_t Hidden, bool Hide);

// Offsets in degrees (a label is drawn at its base angle + offset) of the labels present (a presence
// word not 0) among 40 base angles in [0, 360); the fixed slots never move and never push.
void SpreadWheelLabels(const std::array<double, 40>& Angles, const std::array<std::uint16_t, 40>& Presence,
                       const std::bitset<256>& Fixed, std::array<double, 40>& Offsets, double Width);

} // namespace qv
