/*
 * Converts a record's date to Julian centuries without passing the empty time on as hours.
 */
#include "core/time/ts_data.hpp"

#include "core/time/julian_time.hpp"

namespace qv {

double TSData::JulianCenturies() const
{
    return JulianCenturies1900(Year, Month, Day, IsEmptyValue(Time) ? 0.0 : Time);
}

} // namespace qv
