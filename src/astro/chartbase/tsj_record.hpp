#pragma once
// The 227-byte chart record of the sibling program's .TSJ files: date, time in seconds, zone in
// minutes (west positive), coordinates in seconds of arc (longitude west positive), the letter "K",
// a zero-ended name of at most 25 characters and the chart's positions in minutes of arc, written
// for other programs and never read.
#include "astro/chart/chart_options.hpp"
#include "astro/chartbase/chart_base_record.hpp"

#include <array>
#include <cstdint>

namespace qv {

inline constexpr std::size_t TsjRecordSize = 227;
using TsjBytes = std::array<std::uint8_t, TsjRecordSize>;

// The date, time, zone, coordinates and name of a .TSJ record (place empty, height 0, contact zero).
TChartBaseRecord TsjToChartRecord(const std::uint8_t* Bytes);

// A .TSJ record of a chart: the name cut to 24 characters and the positions of the chart computed
// with motion from its local date, time and zone under the options.
TsjBytes ChartRecordToTsj(const TChartBaseRecord& Record, const ChartComputeOptions& Options);

// The position fields of a computed chart: bodies 0..14 at 69 + 2n (negated while retrograde) and
// their latitudes at 131 + 2n, then North Node, Ascendant, MC, cusps 11, 12, 2, 3, Ceres, Pallas,
// Juno, Vesta and Chiron in their fields, and "K" at byte 18. Minutes of arc, rounded; an empty value
// is written as 0.
void FillTsjPositions(const TChartRecord& Chart, TsjBytes& Out);

} // namespace qv
