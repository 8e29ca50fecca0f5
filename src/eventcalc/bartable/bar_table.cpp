#include "eventcalc/bartable/bar_table.hpp"

#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "astro/fastephemeris/fast_houses.hpp"
#include "astro/search/time_searches.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "eventcalc/bartable/local_date_memo.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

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
void SearchLunarDay(BodyQueryContext& Context, const RiseSetSettings& Settings, const TChartRecord& c,
                    TBarPositions& r)
{
    r.LunarDay = BarValueNotComputed;
    r.LunarDayBegin = EmptyValue;
    const LunarDayResult day = LunarDays(Context, Settings, ChartPlaceRecord(c));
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

// What a pass reads for every bar, fixed before the first.
struct PassContext
{
    const TFindDynamic& Series;
    const BarTableSettings& Settings;
    bool Fast = false;
    bool Eclipses = false;
    bool PlanetaryHours = false;
    bool LunarDays = false;
    bool Intraday = false;
    bool LongBars = false;
    double Threshold = 0;
    double Latitude = 0, Longitude = 0; // decimal degrees
    int First = 0;
    FastChartBodies FastBodies{}; // the bodies a fast chart fills
};

// One bar as a part leaves it for the pass in order: its record and what that pass needs to carry
// the rest.
struct BarWork
{
    TBarPositions Record;
    EclipseResults Eclipses; // of a bar whose eclipses were searched
    std::int32_t Year = 0, Month = 0, Day = 0;
    double Time = 0; // the chart's local date and time
    bool Fast = false;
    bool SkippedEclipses = false;
    // The record's lunar day was searched at this bar (the first of its run, or one whose day the
    // bar before in the run could not carry); otherwise it is that bar's day.
    bool LunarDaySearched = false;
};

// The weekday of the last date a run of bars asked for: the bars of a day share it.
struct WeekdayMemo
{
    std::int32_t Year = 0, Month = 0, Day = 0;
    int Weekday = -1;

    int Of(std::int32_t y, std::int32_t m, std::int32_t d)
    {
        if (Weekday < 0 || y != Year || m != Month || d != Day) {
            Year = y;
            Month = m;
            Day = d;
            Weekday = WeekdayOfDate(y, m, d);
        }
        return Weekday;
    }
};

// Bar i into Chart (moment, flags, date, and its tables when computed in full) and Work: the record
// with its positions and non-trading flag, its planetary hour and lunar day not computed. The eclipse
// results of a skipped search are the chart's from before.
// Seeds and Dates: those of the fast charts of the run's bars before (none for a bar computed alone).
void ComputeBar(const PassContext& p, int i, TChartRecord& Chart, BarWork& Work, WeekdayMemo& Weekdays,
                FastChartSeeds* Seeds = nullptr, LocalDateMemo* Dates = nullptr)
{
    const double T = p.Series.TOfIndex(i);
    const ChartComputeOptions& options = p.Settings.Options;
    TBarPositions& record = Work.Record;
    Chart.T = T;
    Chart.BodyOn = p.Series.BodyFlags;

    bool skipEclipses = false;
    const EclipseResults kept = EclipseResults::Of(Chart);
    if (p.Eclipses && i > p.First) {
        const double sun = LuminaryLongitudeAt(false, T, options.Chart);
        const double moon = LuminaryLongitudeAt(true, T, options.Chart);
        skipEclipses = std::fabs(SignedAngleDifference(sun, moon)) >= p.Threshold;
        if (skipEclipses) Chart.BodyOn[SlotEclipse] = Chart.BodyOn[SlotEclipseNext] = 0;
    }

    bool filled = false;
    if (p.Fast) {
        filled = p.Settings.FastEphemeris->FastChartAt(p.Intraday, options.Chart.Paralaks_Detect, p.Longitude,
                                                       p.Latitude, T, record, options, p.FastBodies, Seeds);
        if (filled) {
            if (Dates)
                Dates->Set(Chart, T);
            else
                SetChartDateFromT(Chart, T);
        }
    }
    if (!filled) {
        ChartCompute(Chart, 1, options);
        if (skipEclipses) kept.Restore(Chart);
        FillBarRecordFromChart(Chart, record);
    }
    Work.Fast = filled;
    Work.SkippedEclipses = skipEclipses;
    Work.Eclipses = EclipseResults::Of(Chart);
    Work.Year = Chart.Year;
    Work.Month = Chart.Month;
    Work.Day = Chart.Day;
    Work.Time = Chart.Time;

    // IsNonTradingTime with the day's weekday kept over the bars of the day (and a fast chart's hour
    // from its date memo).
    const double hours = filled && Dates ? Dates->Hours : DmsToDecimal(Chart.Time);
    record.NonTrading =
        IsNonTradingDay(&p.Series.TimeSet.TradeTime, Weekdays.Of(Chart.Year, Chart.Month, Chart.Day),
                        Chart.Month, Chart.Day, hours, p.Intraday, p.LongBars);
    record.HourRuler = BarValueNotComputed;
    record.HourBegin = EmptyValue;
    record.LunarDay = BarValueNotComputed;
    record.LunarDayBegin = EmptyValue;
}

// The planetary hour of bar i and its lunar day, carried from Previous (the bar before in the
// run) when it may be, searched otherwise.
void RiseSetValues(const PassContext& p, BodyQueryContext& Context, const TChartRecord& Start,
                   const TBarPositions* Previous, double T, BarWork& Work)
{
    TBarPositions& record = Work.Record;
    const RiseSetSettings& settings = p.Settings.RiseSet;
    if (p.PlanetaryHours) {
        const PlanetaryHoursResult h = ComputePlanetaryHours(Context, settings, p.Longitude, p.Latitude, T);
        if (h.Ok && h.Current >= 1 && h.Current <= 24) {
            record.HourRuler = h.Hours[static_cast<std::size_t>(h.Current - 1)].Ruler;
            record.HourBegin = h.Hours[static_cast<std::size_t>(h.Current - 1)].Start;
        }
    }
    if (!p.LunarDays) return;
    if (Previous && CarriesLunarDay(*Previous, T)) {
        record.LunarDay = Previous->LunarDay;
        record.LunarDayBegin = Previous->LunarDayBegin;
        return;
    }
    TChartRecord at = Start;
    at.Year = Work.Year;
    at.Month = Work.Month;
    at.Day = Work.Day;
    at.Time = Work.Time;
    SearchLunarDay(Context, settings, at, record);
    Work.LunarDaySearched = true;
}

// The bars From .. To - 1 of one run, each computed on the run's own chart, the rising and setting
// searches on the run's own query context, the fast charts' house searches on the run's own seeds.
// The run's first bar searches its lunar day; the pass in order settles whether the bar before carries
// its day there instead. A run starts at a fixed bar (a whole number of runs after the pass's first),
// so the seeds of every bar are the same whatever the number of parts.
void ComputePart(const PassContext& p, const TChartRecord& Start, int From, int To, BarWork* Work)
{
    TChartRecord chart = Start;
    WeekdayMemo weekdays;
    FastChartSeeds seeds;
    LocalDateMemo dates;
    std::unique_ptr<BodyQueryContext> context;
    if (p.PlanetaryHours || p.LunarDays) context = std::make_unique<BodyQueryContext>(p.Settings.Options);
    for (int i = From; i < To; ++i) {
        BarWork& w = Work[i - From];
        w.Record = p.Series.Bar(i);
        ComputeBar(p, i, chart, w, weekdays, &seeds, &dates);
        if (context)
            RiseSetValues(p, *context, Start, i > From ? &Work[i - 1 - From].Record : nullptr,
                          p.Series.TOfIndex(i), w);
    }
}

// The lunar day of bar i as a single pass gives it, from the record written before it (Previous):
// carried when that day may be, else the bar's own search, made in its part unless the part carried
// the day there (then made now).
void SettleLunarDay(const PassContext& p, BodyQueryContext& Context, const TChartRecord& Start,
                    const TBarPositions* Previous, double T, BarWork& Work, BarTableStatistics& Stats)
{
    TBarPositions& record = Work.Record;
    if (Previous && CarriesLunarDay(*Previous, T)) {
        record.LunarDay = Previous->LunarDay;
        record.LunarDayBegin = Previous->LunarDayBegin;
        return;
    }
    ++Stats.LunarDaySearches;
    if (Work.LunarDaySearched) return;
    TChartRecord at = Start;
    at.Year = Work.Year;
    at.Month = Work.Month;
    at.Day = Work.Day;
    at.Time = Work.Time;
    SearchLunarDay(Context, p.Settings.RiseSet, at, record);
}

// The work chart as a single pass leaves it at bar i: its moment, flags and date, and its tables
// when the bar is computed in full (with the eclipse results carried to it).
void FinishWorkChart(const PassContext& p, int i, const EclipseResults& Carried, TChartRecord& WorkChart)
{
    Carried.Restore(WorkChart);
    BarWork work;
    WeekdayMemo weekdays;
    ComputeBar(p, i, WorkChart, work, weekdays);
}

// A round of the pass holds up to MaxPartBars bars for every part, handed out in runs of RunBars:
// a fraction of a second of charts, so that the progress moves and "Break" answers while the parts
// work.
constexpr int MaxPartBars = 1024;
constexpr int RunBars = 64;
static_assert(MaxPartBars % RunBars == 0, "every run starts a whole number of runs after the first bar");
// However many parts are asked for, a round holds the bars of at most this many (its buffer stays
// within some 50 MB).
constexpr int MaxRoundParts = 64;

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
    Series.SetBarWeights(1.0);

    const TTime_Set& timeSet = Series.TimeSet;
    WorkChart.Latitude = timeSet.Latitude;
    WorkChart.Longitude = timeSet.Longitude;
    WorkChart.Height = 0;
    WorkChart.Zone = DecimalToDms(Series.GetStandardTimeZone());
    WorkChart.BodyOn = Series.BodyFlags;

    const int n = Series.BarCount();
    PassContext p{Series, Settings};
    p.Eclipses = Series.BodyFlags[SlotEclipse] != 0;
    // The fast ephemeris holds no eclipses.
    p.Fast = Settings.UseFastEphemeris && Settings.FastEphemeris != nullptr && !p.Eclipses &&
             Settings.FastEphemeris->PrepareForPass(Settings.Options.Chart.Use_V_Light ? 1 : 0);
    if (p.Fast) p.FastBodies = FastChartBodiesOf(Series.BodyFlags, Settings.Options);
    p.PlanetaryHours = PlanetaryHours;
    p.LunarDays = LunarDays;
    p.Intraday = timeSet.IsIntraday();
    p.LongBars = timeSet.IsLongerThanTwoDays();
    p.Threshold = EclipseSkipThreshold(BarLengthDays(Series));
    p.Latitude = DmsToDecimal(timeSet.Latitude);
    p.Longitude = DmsToDecimal(timeSet.Longitude);
    p.First = -BarsBeforeGrid;
    const int first = p.First, last = n + BarsAfterGrid;

    // The bars are computed in rounds of parts, each part owning the runs of bars it takes, each
    // run on a chart and a query context of its own, with its planetary hours and lunar days; the
    // pass in order then carries the eclipse results over the bars that skipped their search and the
    // lunar days from bar to bar, and writes the records. So every record is the one a single pass computes,
    // whatever the number of parts, and a break leaves the bars after the one it came at as they were.
    const int parts = std::max(1, Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable());
    std::vector<BarWork> work;
    BarTableStatistics stats;
    EclipseResults carried = EclipseResults::Of(WorkChart);
    const TChartRecord start = WorkChart;
    // The lunar-day searches the pass in order still has to make.
    const auto inOrder = std::make_unique<BodyQueryContext>(Settings.Options);
    auto finish = [&](bool computed) {
        if (Statistics) *Statistics = stats;
        Series.TableComputed = computed;
        return computed;
    };
    for (int from = first; from <= last;) {
        const int bars = std::min(last + 1 - from, std::min(parts, MaxRoundParts) * MaxPartBars);
        const int runs = (bars + RunBars - 1) / RunBars;
        work.resize(static_cast<std::size_t>(bars));
        // Each part takes the next run of bars until none is left, so that a part whose thread the
        // machine holds back leaves more of the round to the others.
        std::atomic<int> next{0};
        RunParts(std::min(parts, runs), [&](int) {
            for (int k = next.fetch_add(1); k < runs; k = next.fetch_add(1)) {
                const int a = from + k * RunBars, b = std::min(from + bars, a + RunBars);
                ComputePart(p, start, a, b, work.data() + (a - from));
            }
        });

        for (int i = from; i < from + bars; ++i) {
            BarWork& w = work[static_cast<std::size_t>(i - from)];
            TBarPositions& record = w.Record;
            const TBarAstroRecord* previous = i > first ? &Series.Bar(i - 1) : nullptr;
            if (w.SkippedEclipses) {
                // The results of the bar before, as the chart carried them.
                record.Lon[SlotEclipse] = previous->Lon[SlotEclipse];
                record.Lon[SlotEclipseNext] = previous->Lon[SlotEclipseNext];
            } else {
                carried = w.Eclipses;
            }
            if (p.LunarDays) SettleLunarDay(p, *inOrder, start, previous, Series.TOfIndex(i), w, stats);
            static_cast<TBarPositions&>(Series.Bar(i)) = record;
            if (p.Eclipses) ++(w.SkippedEclipses ? stats.EclipseSkips : stats.EclipseSearches);
            if (w.Fast) ++stats.FastBars;
            ++stats.Bars;

            if ((i + 10'000'000) % 70 == 0 && Monitor) {
                Monitor->Progress(static_cast<double>(i - first) / static_cast<double>(last - first));
                if (Monitor->BreakRequested()) {
                    FinishWorkChart(p, i, carried, WorkChart);
                    return finish(false);
                }
            }
        }
        from += bars;
    }
    FinishWorkChart(p, last, carried, WorkChart);
    return finish(true);
}

} // namespace qv
