#pragma once
// The named time zones of the chart data dialog's zone list. Row 0 marks a zone the user sets.
#include <array>

namespace qv {

struct TZoneRow
{
    double Zone; // packed hours, east positive
    const char* Text;
};

inline constexpr int ZoneRowCount = 22;
extern const std::array<TZoneRow, ZoneRowCount> ChartZoneTable;

// The first of rows 1..21 whose zone equals the zone exactly; 0 when none does.
int ZoneRowOf(double Zone);

} // namespace qv
