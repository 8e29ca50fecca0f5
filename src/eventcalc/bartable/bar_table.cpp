#include "eventcalc/bartable/bar_table.hpp"

#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/lunations.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "astro/fastephemeris/fast_houses.hpp"
#include "astro/search/time_searches.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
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
    double Zone = 0; // in the exchange's zone in force at the bar (H.MMSS)
    bool Fast = false;
    bool SkippedEclipses = false;
    // The record's lunar day was searched at this bar (the first of its run, or one whose day the
    // bar before in the run could not carry); otherwise it is that bar's day.
    bool LunarDaySearched = false;
    // The chart is computed with every table (the work chart's last bar), not only the record's.
    bool WholeChart = false;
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

// The eclipses of a bar the fast ephemeris served (which holds none): the whole chart's search at the
// chart's moment and place where the bar searches, else the results carried; into the chart's results and
// the record's two slots, reduced as the whole chart reduces them.
void FastBarEclipses(const PassContext& p, bool Skipped, const EclipseResults& Kept, TChartRecord& Chart,
                     TBarPositions& Record)
{
    if (Skipped) {
        Kept.Restore(Chart);
    } else {
        const EclipseSearchResult e = EclipseSearch(Chart.T, Chart, p.Settings.Options.Chart);
        Chart.EclipsePrevT = e.PrevT;
        Chart.EclipseNextT = e.NextT;
        Chart.Lon[SlotEclipse] = IsEmptyValue(e.PrevLon) ? e.PrevLon : AngleMod(360, e.PrevLon);
        Chart.Lon[SlotEclipseNext] = IsEmptyValue(e.NextLon) ? e.NextLon : AngleMod(360, e.NextLon);
    }
    for (int slot : {SlotEclipse, SlotEclipseNext})
        EncodeReal48OrEmpty(Chart.Lon[static_cast<std::size_t>(slot)],
                            Record.Lon[static_cast<std::size_t>(slot)].data());
}

// The exchange's zone in force at T (H.MMSS): its own zone history's offset with the program's
// time-zone mode 0, else the standard zone, as the bars' moments were read.
double BarZone(const TFindDynamic& Series, double T)
{
    const double standard = Series.GetStandardTimeZone();
    return DecimalToDms(TimeZoneMode == 0 ? Series.TimeSet.OwnTimeZone.OffsetAtT(T, standard) : standard);
}

// Bar i into Chart (moment, zone, flags, date, and its tables when computed in full) and Work: the record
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
    Chart.Zone = BarZone(p.Series, T);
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
            if (p.Eclipses) FastBarEclipses(p, skipEclipses, kept, Chart, record);
        }
    }
    if (!filled) {
        ChartCompute(Chart, 1, options, Work.WholeChart ? ChartTables::All : ChartTables::BarRecord);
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
    Work.Zone = Chart.Zone;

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
    at.Zone = Work.Zone;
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
    // Neighbouring bars mostly refine the same new moon from the same moment.
    ConjunctionMemoScope conjunctions;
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
    at.Zone = Work.Zone;
    SearchLunarDay(Context, p.Settings.RiseSet, at, record);
}

// The work chart as a single pass leaves it at bar i: its moment, flags and date, and its tables
// when the bar is computed in full (with the eclipse results carried to it).
void FinishWorkChart(const PassContext& p, int i, const EclipseResults& Carried, TChartRecord& WorkChart)
{
    Carried.Restore(WorkChart);
    BarWork work;
    work.WholeChart = true;
    WeekdayMemo weekdays;
    ComputeBar(p, i, WorkChart, work, weekdays);
}

// The parts take runs of RunBars bars, one after another, into a ring of up to MaxPartBars bars for
// every part, which the pass in order empties on the calling thread as the runs come in: a run is a
// fraction of a second of charts, so that the progress moves and "Break" answers while the parts
// work, and the ring leaves every part many runs ahead of the pass in order.
constexpr int MaxPartBars = 512;
constexpr int RunBars = 64;
static_assert(MaxPartBars % RunBars == 0, "a part's share of the ring is a whole number of runs");
// However many parts are asked for, the ring holds the bars of at most this many (it stays within
// some 25 MB).
constexpr int MaxRingParts = 64;

// What the parts and the pass in order tell each other: every run done, every run emptied and the
// end of the pass bump Signal, on which whoever waits for one of them sleeps.
struct RingState
{
    alignas(64) std::atomic<int> Next{0};    // the next run to take
    alignas(64) std::atomic<int> Emptied{0}; // the runs the pass in order has taken out of the ring
    alignas(64) std::atomic<int> Signal{0};
    alignas(64) std::atomic<bool> Stop{false}; // no more runs to take: a break or a failed run

    void Bump()
    {
        Signal.fetch_add(1, std::memory_order_seq_cst);
        Signal.notify_all();
    }
    // Sleeps until Ready() (checked again after every bump) or Stop; false on Stop.
    template <class Ready> bool WaitFor(Ready&& ready)
    {
        for (;;) {
            const int seen = Signal.load(std::memory_order_seq_cst);
            if (ready()) return true;
            if (Stop.load(std::memory_order_seq_cst)) return false;
            Signal.wait(seen, std::memory_order_seq_cst);
        }
    }
};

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
    // The fast ephemeris holds no eclipses: its bars search them as the whole chart does.
    p.Fast = Settings.UseFastEphemeris && Settings.FastEphemeris != nullptr &&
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

    const int parts = std::max(1, Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable());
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

    // Run k holds the bars first + k * RunBars on, in ring slot k % ringRuns; Done[slot] is k + 1
    // once it is computed.
    const int bars = last + 1 - first;
    const int runs = (bars + RunBars - 1) / RunBars;
    const int ringRuns = std::min(runs, std::min(parts, MaxRingParts) * (MaxPartBars / RunBars));
    std::vector<BarWork> work(static_cast<std::size_t>(ringRuns) * RunBars);
    const auto done = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(ringRuns));
    for (int k = 0; k < ringRuns; ++k)
        done[static_cast<std::size_t>(k)].store(0, std::memory_order_relaxed);
    RingState ring;
    int brokenAt = 0;
    bool broken = false;
    auto runBars = [&](int k, int& a, int& b) {
        a = first + k * RunBars;
        b = std::min(last + 1, a + RunBars);
    };
    auto slotOf = [&](int k) { return work.data() + static_cast<std::size_t>(k % ringRuns) * RunBars; };
    auto isDone = [&](int k) {
        return done[static_cast<std::size_t>(k % ringRuns)].load(std::memory_order_acquire) == k + 1;
    };
    auto compute = [&](int k) {
        int a = 0, b = 0;
        runBars(k, a, b);
        try {
            ComputePart(p, start, a, b, slotOf(k));
        } catch (...) {
            ring.Stop.store(true, std::memory_order_seq_cst);
            ring.Bump();
            throw;
        }
        done[static_cast<std::size_t>(k % ringRuns)].store(k + 1, std::memory_order_release);
        ring.Bump();
    };
    // The pass in order over run k: it carries the eclipse results over the bars that skipped their
    // search and the lunar days from bar to bar, writes the records and hears the monitor; false at
    // a break.
    auto empty = [&](int k) {
        int a = 0, b = 0;
        runBars(k, a, b);
        BarWork* runWork = slotOf(k);
        for (int i = a; i < b; ++i) {
            BarWork& w = runWork[i - a];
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
                    brokenAt = i;
                    return false;
                }
            }
        }
        ring.Emptied.store(k + 1, std::memory_order_seq_cst);
        ring.Bump();
        return true;
    };

    // The bars are computed in parts, each taking the next run of bars while one is left (so that a
    // part whose thread the machine holds back leaves more to the others), each run on a chart and a
    // query context of its own, with its planetary hours and lunar days; the calling thread's part
    // empties the ring in the order of the bars between its runs. So every record is the one a single
    // pass computes, whatever the number of parts, and a break leaves the bars after the one it came at
    // as they were.
    auto stop = [&] {
        ring.Stop.store(true, std::memory_order_seq_cst);
        ring.Bump();
    };
    RunParts(std::min(parts, runs), [&](int part) {
        if (part != 0) {
            for (int k = ring.Next.fetch_add(1); k < runs; k = ring.Next.fetch_add(1)) {
                // Its ring slot is free once the run ringRuns before it is emptied.
                if (!ring.WaitFor(
                        [&] { return ring.Emptied.load(std::memory_order_seq_cst) > k - ringRuns; }) ||
                    ring.Stop.load(std::memory_order_seq_cst))
                    return;
                compute(k);
            }
            return;
        }
        // The runs emptied so far; false at a break, which stops the parts.
        int emptied = 0;
        auto emptyDone = [&] {
            for (; emptied < runs && isDone(emptied); ++emptied)
                if (!empty(emptied)) {
                    broken = true;
                    stop();
                    return false;
                }
            return true;
        };
        // Waits for the next run to empty and empties it and the computed ones after it; false when
        // the pass ends (a break or another part's failure).
        auto emptyNext = [&] { return ring.WaitFor([&] { return isDone(emptied); }) && emptyDone(); };
        try {
            for (;;) {
                if (!emptyDone() || ring.Stop.load(std::memory_order_seq_cst)) return;
                const int k = ring.Next.fetch_add(1);
                if (k >= runs) break;
                while (emptied <= k - ringRuns) // the run's slot is not free yet
                    if (!emptyNext()) return;
                compute(k);
            }
            // The runs the other parts still compute.
            while (emptied < runs)
                if (!emptyNext()) return;
        } catch (...) {
            stop();
            throw;
        }
    });
    if (broken) {
        FinishWorkChart(p, brokenAt, carried, WorkChart);
        return finish(false);
    }
    FinishWorkChart(p, last, carried, WorkChart);
    return finish(true);
}

} // namespace qv
