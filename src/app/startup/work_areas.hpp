#pragma once
// The program-wide astrological work areas that live from start-up to shut-down: the chart-table
// buffer and four aspect tables (each up to 900 entries, grown by use). The six chart records are
// ChartRecords (core/chart/chart_records.hpp) and the orb table OrbTable (program_settings.hpp); the
// work areas set them up and give them back with the rest.
#include "astro/aspects/aspect_list.hpp"

#include <array>

namespace qv {

inline constexpr int AspectTableCount = 4;

struct ProgramWorkAreas
{
    ChartTableBuffer ChartTables;
    // Counts 0 when made. The first holds the aspects of the current chart (chart 0): between charts 0
    // and 1 after the start-up, of chart 0 with itself once the main window has computed it.
    std::array<AspectList, AspectTableCount> AspectTables;
};

// The work areas, or nullptr before AllocateWorkAreas and after FreeWorkAreas.
ProgramWorkAreas* WorkAreas();

// New work areas: the six chart records fresh (place names empty), an empty chart-table buffer, four
// empty aspect tables, every orb byte 20 (2 degrees for a pair), and the wheel-drawing records of the
// chart wheel made and reset (StartupServices). Areas already there are replaced.
void AllocateWorkAreas();
// Gives the work areas back: the buffer and the tables go, the chart records become fresh records and
// the wheel-drawing records are freed. Nothing may use them afterwards; a second call does nothing.
void FreeWorkAreas();

} // namespace qv
