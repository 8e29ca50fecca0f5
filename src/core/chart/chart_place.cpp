/*
 * Copies the moment, place and name between a chart record and a separate place record. Writing
 * leaves the chart's T, flag words and computed tables as they were.
 */
#include "core/chart/chart_place.hpp"

#include "core/base/short_string.hpp"

namespace qv {

void SetChartPlace(TChartRecord& c, const DateTimePlaceRecord& p, const std::string& name)
{
    c.Year = p.year;
    c.Month = p.month;
    c.Day = p.day;
    c.Time = p.time;
    c.Zone = p.zone;
    // Both texts are cut to the record's capacities, so a place name longer than 78 characters
    // reads back shorter than it was given.
    c.PlaceName = CutToCapacity(p.place, ChartPlaceNameCapacity);
    c.Latitude = p.latitude;
    c.Longitude = p.longitude;
    c.Height = p.height;
    c.ChartName = CutToCapacity(name, ChartNameCapacity);
}

DateTimePlaceRecord ChartPlaceRecord(const TChartRecord& c)
{
    DateTimePlaceRecord p;
    p.year = c.Year;
    p.month = c.Month;
    p.day = c.Day;
    p.time = c.Time;
    p.zone = c.Zone;
    p.place = c.PlaceName;
    p.latitude = c.Latitude;
    p.longitude = c.Longitude;
    p.height = c.Height;
    return p;
}

void GetChartPlace(const TChartRecord& c, DateTimePlaceRecord& p, std::string& name)
{
    p = ChartPlaceRecord(c);
    name = c.ChartName;
}

} // namespace qv
