#pragma once
// The chart data dialog's fields as a plain record, and the rules between them and a chart: absolute
// values with their letters, the twelve-hour display, the zone list's row, the year's limits.
#include "astro/chartbase/chart_base_record.hpp"
#include "core/chart/chart_record.hpp"

#include <string>
#include <vector>

namespace qv {

inline constexpr int ChartYearLow = -4500;
inline constexpr int ChartYearHigh = 4000;

struct TChartDataFields
{
    std::string Name;
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    double Time = 0; // as shown: H.MMSS, in twelve-hour display 1..12.59
    bool PM = false; // twelve-hour display: the second half of the day
    double Zone = 0; // |zone|
    bool ZoneEast = true;
    int ZoneRow = 0; // row of the zone list
    std::string Place;
    double Latitude = 0; // |latitude|
    bool North = false;
    double Longitude = 0; // |longitude|
    bool East = false;
    TContactBlock Contact;
    int Sex = 0;
    int Relation = 0;
};

// The fields of a chart: "E" for a zone of 0 or more, "N" for a latitude above 0, "E" for a
// longitude above 0; the zone row by ZoneRowOf; in twelve-hour display the time split into hour and
// half of the day.
void ChartToFields(const TChartRecord& Chart, bool TwelveHour, TChartDataFields& Out);
// The same from a data-base record (sex and relation untouched).
void RecordToFields(const TChartBaseRecord& Record, bool TwelveHour, TChartDataFields& Out);

// The chart's local time of the shown time.
double FieldsTime(const TChartDataFields& Fields, bool TwelveHour);
// Writes the fields into the chart: name (255), date, time, zone, latitude and longitude with their
// signs, place (78), contact block; sex and relation with the person panel.
void FieldsToChart(const TChartDataFields& Fields, bool TwelveHour, bool PersonPanel, TChartRecord& Chart);
// A data-base record of the fields (name 100, place 78, list flag and status 0, contact block).
TChartBaseRecord FieldsToRecord(const TChartDataFields& Fields, bool TwelveHour);

// The year after the spin button's step, kept strictly inside the year limits.
int SpinYear(int Year, int Step);

// The first row whose name begins with the text (letters a..z compared upper-cased); -1 for an empty
// text or none.
int FindRowByPrefix(const std::vector<std::string>& Names, const std::string& Text);

// The rows "Del" removes: the current row (when there is one) followed by every other selected row.
std::vector<int> RowsToDelete(int Current, const std::vector<int>& Selected);
// "Do you want delete <n> charts"
std::string DeleteChartsQuestion(int Count);

} // namespace qv
