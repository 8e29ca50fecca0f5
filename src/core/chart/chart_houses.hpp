#pragma once
// Houses of a chart's cusps (slots 18..29 of the longitudes): completeness, the house of a
// longitude, intercepted signs and the move from the sign frame into the house frame.
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"

namespace qv {

using Real48x40 = std::array<Real48, ChartSlotCount>;

// How a longitude is given a house: 0 by the arcs between the cusps (the program's value), 1 by
// the zodiac sign of the cusp.
inline int HouseAssignmentSetting = 0;

bool ChartHouseCuspsComplete(const TChartRecord& chart);
bool HouseCuspsComplete(const ChartDoubles40& lon);
bool HouseCuspsCompleteReal48(const Real48x40& lon);

// House 1..12 of a longitude, 0 when a cusp is missing or no house is found. A longitude on a cusp
// belongs to the house that ends there, except the ascendant, which is in house 1.
int HouseOfLongitude(const TChartRecord& chart, double longitude);
int HouseOfLongitudeInPositions(const ChartDoubles40& lon, double longitude);
int HouseOfLongitudeReal48(const Real48x40& lon, double longitude);

// True when a whole sign lies inside the house (1..12; house 12 ends at the ascendant).
bool HouseHasInterceptedSign(const ChartDoubles40& lon, int house);
// True when no cusp lies in the sign of the longitude; false when the cusps are incomplete.
bool SignIntercepted(const ChartDoubles40& lon, double longitude);
// The longitude moved from the sign frame into the house frame: a point a fraction through sign s
// goes the same fraction through house s. Empty when the ascendant is not computed.
double SignFrameToHouseFrame(const TChartRecord& chart, double longitude);

} // namespace qv
