#include "eventcalc/bartable/bar_table.hpp"

#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "astro/search/time_searches.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <cmath>

namespace qv {

namespace {

// The eclipse results of a chart, kept over a bar whose search is skipped.
struct EclipseResults
{
    double Lon = EmptyValue, NextLon = EmptyValue, PrevT = EmptyValue, NextT = EmptyValue;

    static EclipseResults Of(const TChartRecord& c)
    {
        return {c.Lon[SlotEclipse], c.Lon[SlotEclipseNext], c.EclipsePrevT, c.EclipseNextT};
    }
    void Restore(TChartRecord& c) const
    {
        c.Lon[SlotEclipse] = Lon;
        c.Lon[SlotEclipseNext] = NextLon;
        c.EclipsePrevT = PrevT;
        c.EclipseNextT = NextT;
    }
};

// The lunar day of the chart's local moment at its place.
void SearchLunarDay(const TChartRecord& c, TBarPositions& r)
{
    const LunarDayResult day = LunarDays(ChartPlaceRecord(c));
    if (day.Number >= 1 && day.Number <= 30) {
        r.LunarDay = static_cast<std::uint8_t>(day.Number);
        r.LunarDayBegin = day.Start;
    }
}

// A lunar day may be carried into the next bar while that bar lies within 5/6 day of its start and
// the day is not one near the new moon (1, 26..30), whose lengths vary most. A day that was not found
// is searched again at every bar.
bool CarriesLunarDay(const TBarPositions& previous, double T)
{
    const int day = previous.LunarDay;
    if (day < 2 || day > 25 || IsEmptyValue(previous.LunarDayBegin)) return false;
    return T - previous.LunarDayBegin <= 5.0 / 6.0 * OneDayJC;
}

} // namespace

double BarLengthDays(const TFindDynamic& Series)
{
    const int n = Series.BarCount();
    if (n <= 0) return 0.0;
    return (Series.TMax - Series.TMin) / (static_cast<double>(n) * OneDayJC);
}

void FillBarRecordFromChart(const TChartRecord& Chart, TBarPositions& Record)
{
    ChartSetObliquity(Record, Chart.T);
    DoublesToReal48x40(Chart.Lon, Record.Lon);
    Doubles40ToSingles15(Chart.HelioLon, Record.Lon2);
    Doubles15ToSingles(Chart.Lat, Record.Lat);
    Doubles15ToSingles(Chart.Dist, Record.Extra1);
    Doubles15ToSingles(Chart.Radius, Record.Extra2);
    Doubles15ToSingles(Chart.HelioLat, Record.Extra3);
    Doubles15ToSingles(Chart.MundanePos, Record.Extra4);
}

bool ComputeBarTable(TFindDynamic& Series, bool PlanetaryHours, bool LunarDays, TChartRecord& WorkChart,
                     const BarTableSettings& Settings, const WorkMonitor* Monitor,
                     BarTableStatistics* Statistics)
{
    Series.TableComputed = false;
    bool fast = Settings.UseFastEphemeris && Settings.FastEphemeris != nullptr;
    Series.SetBarWeights(1.0);

    const TTime_Set& timeSet = Series.TimeSet;
    WorkChart.Latitude = timeSet.Latitude;
    WorkChart.Longitude = timeSet.Longitude;
    WorkChart.Height = 0;
    WorkChart.Zone = DecimalToDms(Series.GetStandardTimeZone());
    WorkChart.BodyOn = Series.BodyFlags;
    const double latitude = DmsToDecimal(timeSet.Latitude);
    const double longitude = DmsToDecimal(timeSet.Longitude);
    const bool intraday = timeSet.IsIntraday();
    const bool longBars = timeSet.IsLongerThanTwoDays();

    const bool eclipses = Series.BodyFlags[SlotEclipse] != 0;
    if (eclipses) fast = false; // the fast ephemeris holds no eclipses
    const double threshold = EclipseSkipThreshold(BarLengthDays(Series));
    if (fast) {
        if (!Settings.FastEphemeris->Loaded()) Settings.FastEphemeris->Prepare();
        fast = Settings.FastEphemeris->Loaded();
    }

    BarTableStatistics stats;
    const int n = Series.BarCount();
    const int first = -BarsBeforeGrid, last = n + BarsAfterGrid;
    for (int i = first; i <= last; ++i) {
        const double T = Series.TOfIndex(i);
        WorkChart.T = T;
        WorkChart.BodyOn = Series.BodyFlags;
        TBarAstroRecord& record = Series.Bar(i);

        bool skipEclipses = false;
        const EclipseResults kept = EclipseResults::Of(WorkChart);
        if (eclipses && i > first) {
            const double sun = LuminaryLongitudeAt(false, T, Settings.Options.Chart);
            const double moon = LuminaryLongitudeAt(true, T, Settings.Options.Chart);
            skipEclipses = std::fabs(SignedAngleDifference(sun, moon)) >= threshold;
            if (skipEclipses) WorkChart.BodyOn[SlotEclipse] = WorkChart.BodyOn[SlotEclipseNext] = 0;
        }

        bool filled = false;
        if (fast) {
            filled = Settings.FastEphemeris->FastChartAt(intraday, Settings.Options.Chart.Paralaks_Detect,
                                                         longitude, latitude, T, record, Settings.Options);
            if (filled) {
                SetChartDateFromT(WorkChart, T);
                ++stats.FastBars;
            }
        }
        if (!filled) {
            ChartCompute(WorkChart, 1, Settings.Options);
            if (skipEclipses) kept.Restore(WorkChart);
            FillBarRecordFromChart(WorkChart, record);
        }
        if (eclipses) ++(skipEclipses ? stats.EclipseSkips : stats.EclipseSearches);
        ++stats.Bars;

        record.NonTrading =
            IsNonTradingTime(&timeSet.TradeTime, WorkChart.Year, WorkChart.Month, WorkChart.Day,
                             DmsToDecimal(WorkChart.Time), T, intraday, longBars);

        record.HourRuler = BarValueNotComputed;
        record.HourBegin = EmptyValue;
        record.LunarDay = BarValueNotComputed;
        record.LunarDayBegin = EmptyValue;
        if (PlanetaryHours) {
            const PlanetaryHoursResult h =
                ComputePlanetaryHours(DmsToDecimal(WorkChart.Longitude), DmsToDecimal(WorkChart.Latitude), T);
            if (h.Ok && h.Current >= 1 && h.Current <= 24) {
                record.HourRuler = h.Hours[static_cast<std::size_t>(h.Current - 1)].Ruler;
                record.HourBegin = h.Hours[static_cast<std::size_t>(h.Current - 1)].Start;
            }
        }
        if (LunarDays) {
            const TBarAstroRecord* previous = i > first ? &Series.Bar(i - 1) : nullptr;
            if (previous && CarriesLunarDay(*previous, T)) {
                record.LunarDay = previous->LunarDay;
                record.LunarDayBegin = previous->LunarDayBegin;
            } else {
                SearchLunarDay(WorkChart, record);
                ++stats.LunarDaySearches;
            }
        }

        if ((i + 10'000'000) % 70 == 0 && Monitor) {
            Monitor->Progress(static_cast<double>(i - first) / static_cast<double>(last - first));
            if (Monitor->BreakRequested()) {
                if (Statistics) *Statistics = stats;
                return false;
            }
        }
    }
    if (Statistics) *Statistics = stats;
    Series.TableComputed = true;
    return true;
}

} // namespace qv
