#pragma once
// The zodiac harmony table of one chart: how far the Moon, the Sun, the planets and the lunar node
// stand from their home signs and how far the pattern of their signs departs from the pattern of the
// home signs. The astro indicators' zodiacal index is its total less 270.
//
// Entries: 0 Moon, 1 Sun, 2 Mercury .. 9 Pluto, 10 the self column (no signs of its own), 11 the node
// nearer the Moon (the South Node on a tie). Home signs depend on the motion: a planet that is not
// direct takes the other sign of its ruler pair (Mercury Gemini, Venus Taurus, Mars Aries, ...); with
// the Sun in Cancer or Capricorn the actual and home signs of every planet that is not direct are
// reflected (1 and 8, 2 and 7, 3 and 6, 4 and 5, 9 and 12, 10 and 11 exchanged). A body in the last
// three degrees of its sign is tried in the next sign and stays there when its row then holds at least
// 4 values of 0 or 6 (the self column counting twice).
#include "core/chart/chart_record.hpp"

#include <array>
#include <cstdint>

namespace qv {

inline constexpr int ZodiacTableEntries = 12;
inline constexpr int ZodiacSelfColumn = 10;
inline constexpr int ZodiacNodeEntry = 11;

struct TZodiacEntry
{
    double Longitude = 0;
    std::uint8_t Direct = 1;     // 1 moving direct
    std::uint8_t ActualSign = 0; // 1..12, Aries 1 (entry 10: not used)
    std::uint8_t HomeSign = 0;
    std::array<std::int16_t, ZodiacTableEntries> Row{}; // column j for entry j
    std::int16_t RowSum = 0;
    std::int16_t HarmonyCount = 0; // not used for entry 10
};

struct TZodiacTable
{
    std::array<TZodiacEntry, ZodiacTableEntries> Entries{};
    std::int16_t Total = 0; // the sum of the twelve row sums
    std::uint8_t ChartNumber = 0;
};

// Home sign of an entry by its motion; the sign a reflection exchanges a sign with.
int ZodiacHomeSign(int Entry, bool Direct);
int ReflectedSign(int Sign);

// Fills Table from the chart's ecliptic longitudes of slots 0..9, 30 and 31 and the longitude speeds
// of slots 2..9 (greater than 0: direct). False, with Table left partly filled, when one of those
// longitudes is empty or not finite: the table never works on the empty value.
bool ComputeZodiacTable(const TChartRecord& Chart, TZodiacTable& Table);
// The same for the program's chart record Chart (0..5); false for any other number.
bool ComputeZodiacTable(std::uint8_t Chart, TZodiacTable& Table);

} // namespace qv
