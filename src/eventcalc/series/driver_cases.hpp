#pragma once
// The program's table of the series driver's 52 kind cases, and the cases the driver decides itself:
// the age of the transit data (kind 29) and the angle steps (kind 49, turned into position requests).
#include "eventcalc/frame/driver_case.hpp"

namespace qv {

const DriverTable& DriverCases();

// Kind 29: holds once at the bar when BarT lies in the span the definition names, counted from
// ChartT in tropical years: "Till" up to and including TST2 years, "After" beyond them, "Between"
// beyond TST2 years up to and including TST3 years. An empty BarT or ChartT holds nowhere.
void TransitDataAgeCase(DriverCall& Call);
// Kind 49: for every body of ST_1 and every step k = -ST_6 .. ST_5 a transit position request (kind
// 4, moment mode) whose two bounds are the level ST_3 + k ST_4: for the angular coordinates reduced to
// 0..360 and given as a degree within its sign, for the latitudes and declination (codes 4, 5, 6)
// unreduced with sign 1.
void AngleStepCase(DriverCall& Call);

} // namespace qv
