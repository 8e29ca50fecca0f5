/*
 * Moves date, time and place between charts or data-base records and the dialog's fields. Both
 * directions pass through a DateTimePlaceRecord with signed values, while the fields hold absolute
 * values and a flag for the side. The same TwelveHour setting must be used for filling the fields
 * and reading them back, or the time is misread. The last functions are small list and year rules
 * that use no fields.
 */
#include "chartdata/chartdialog/chart_fields.hpp"

#include "chartdata/chartdialog/zone_table.hpp"
#include "core/base/short_string.hpp"
#include "core/chart/chart_place.hpp"
#include "core/text/short_text.hpp"
#include "core/time/clock_12h.hpp"

#include <cmath>

namespace qv {

namespace {

void PlaceToFields(const DateTimePlaceRecord& p, const std::string& Name, bool TwelveHour,
                   TChartDataFields& f)
{
    f.Name = Name;
    f.Year = p.year;
    f.Month = p.month;
    f.Day = p.day;
    f.Time = p.time;
    f.PM = false;
    // Replaces the 24-hour time and the PM flag set just above.
    if (TwelveHour) HourTo12h(f.PM, f.Time, p.time);
    f.ZoneEast = p.zone >= 0;
    f.Zone = std::fabs(p.zone);
    // Found from the signed zone. The way back uses Zone and ZoneEast, so changing the row alone
    // does not change the chart.
    f.ZoneRow = ZoneRowOf(p.zone);
    f.Latitude = std::fabs(p.latitude);
    f.North = p.latitude > 0;
    f.Longitude = std::fabs(p.longitude);
    f.East = p.longitude > 0;
    f.Place = p.place;
}

DateTimePlaceRecord FieldsPlace(const TChartDataFields& f, bool TwelveHour)
{
    DateTimePlaceRecord p;
    p.year = f.Year;
    p.month = f.Month;
    p.day = f.Day;
    p.time = FieldsTime(f, TwelveHour);
    // The flags carry the signs, so a zone of -5 is held as 5 with ZoneEast false and becomes -5
    // again here.
    p.zone = f.ZoneEast ? f.Zone : -f.Zone;
    p.latitude = f.North ? f.Latitude : -f.Latitude;
    p.longitude = f.East ? f.Longitude : -f.Longitude;
    p.place = CutToCapacity(f.Place, ChartPlaceNameCapacity);
    return p;
}

} // namespace

void ChartToFields(const TChartRecord& Chart, bool TwelveHour, TChartDataFields& Out)
{
    PlaceToFields(ChartPlaceRecord(Chart), Chart.ChartName, TwelveHour, Out);
    Out.Contact = Chart.Contact;
    Out.Sex = Chart.Sex;
    Out.Relation = Chart.Relation;
}

void RecordToFields(const TChartBaseRecord& Record, bool TwelveHour, TChartDataFields& Out)
{
    DateTimePlaceRecord p;
    UnpackChartRecord(Record, p);
    PlaceToFields(p, Record.Name, TwelveHour, Out);
    Out.Contact = Record.Contact;
}

double FieldsTime(const TChartDataFields& f, bool TwelveHour)
{
    if (!TwelveHour) return f.Time;
    // H.MMSS holds four decimals: the subtraction of 12 must not leave a trace beyond them.
    return std::nearbyint(Hour12hTo24h(f.PM, f.Time) * 10000.0) / 10000.0;
}

void FieldsToChart(const TChartDataFields& f, bool TwelveHour, bool PersonPanel, TChartRecord& Chart)
{
    DateTimePlaceRecord p = FieldsPlace(f, TwelveHour);
    // The fields have no height, so the chart's own is carried through the new record.
    p.height = Chart.Height;
    SetChartPlace(Chart, p, f.Name);
    Chart.Contact = f.Contact;
    // Without the person panel the chart keeps its sex and relation, whatever the fields hold.
    if (PersonPanel) {
        Chart.Sex = static_cast<std::uint8_t>(f.Sex);
        Chart.Relation = f.Relation;
    }
}

TChartBaseRecord FieldsToRecord(const TChartDataFields& f, bool TwelveHour)
{
    TChartBaseRecord r = PlaceRecordToChartRecord(FieldsPlace(f, TwelveHour), f.Name);
    r.Contact = f.Contact;
    return r;
}

int SpinYear(int Year, int Step)
{
    const int next = Year + Step;
    // A step past a limit is refused whole, not shortened: 3995 with a step of 10 stays 3995, and
    // 3999 cannot reach 4000.
    return next > ChartYearLow && next < ChartYearHigh ? next : Year;
}

int FindRowByPrefix(const std::vector<std::string>& Names, const std::string& Text)
{
    if (Text.empty()) return -1;
    const std::string up = UpperCaseAscii(Text);
    // Searching backwards from position 0 can match only at the start: "an" finds "Anna" but not
    // "Joanna".
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (UpperCaseAscii(Names[i]).rfind(up, 0) == 0) return static_cast<int>(i);
    return -1;
}

std::vector<int> RowsToDelete(int Current, const std::vector<int>& Selected)
{
    std::vector<int> rows;
    if (Current >= 0) rows.push_back(Current);
    // Skipping the current row keeps it from being listed twice. The result is not sorted: current
    // 3 with 1, 3 and 5 selected gives 3, 1, 5.
    for (int row : Selected)
        if (row != Current) rows.push_back(row);
    return rows;
}

std::string DeleteChartsQuestion(int Count)
{
    return "Do you want delete " + std::to_string(Count) + " charts";
}

} // namespace qv
