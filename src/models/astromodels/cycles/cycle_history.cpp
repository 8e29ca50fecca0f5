/*
 * Searches for each recurrence of a cycle over the bars of a series, casts a chart at each moment
 * found and turns weighted events into one score per bar. Calculate comes first: it collects the
 * moments, fills the chart positions in parallel and ends in SortCharts, which rebuilds BarCharts,
 * the link from bars to charts. CalculateCurve then follows that map, has ScoreChart score the
 * charts that bars refer to, and spreads the scores over Curve. Loading a model replaces only the
 * events and the cycle type, so both steps have to run again before charts and curve match it.
 */
#include "models/astromodels/cycles/cycle_history.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/search/time_searches.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_ini.hpp"
#include "platform/ini_file.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>

namespace qv {

namespace {

// P in days, the first-search factor, the step in days, the advance factor and the passes of each type.
constexpr std::array<CycleTypeConstants, CycleTypeCount> Constants{{
    {1, 1.5, 1.0 / 20, 0.85, 1},
    {29, 1.5, 1, 0.75, 1},
    {12, 2, 1, 0.75, 2},
    {7, 2, 1, 0.75, 4},
    {28, 1.5, 1, 0.75, 1},
    {365, 1.5, 10, 0.9, 1},
    {365, 1.5, 10, 0.9, 4},
    {365, 1.5, 10, 0.9, 12},
    {1, 1.5, 1.0 / 20, 0.85, 1},
}};

// Indexed by type number, like Constants. A new type needs an entry in both tables and a case in
// CycleAngleIn; an entry left out here would be a null pointer, from which CycleTypeCaption would
// build a string.
constexpr std::array<const char*, CycleTypeCount> Captions{
    "We are analyzing the charts for sun rise",
    "We are analyzing the charts for new moon",
    "We are analyzing the charts for new or full moon",
    "We are analyzing the charts for moon phases",
    "We are analyzing the charts for phase lunar",
    "We are analyzing the charts for solar return",
    "We are analyzing the charts for the sun ingr. in cardinal signs",
    "We are analyzing the charts for the sun ingr. in any signs",
    "We are analyzing the charts for moon rise",
};

// The offsets of the passes of type 3: new moon, full moon, last quarter, first quarter.
constexpr std::array<double, 4> PhaseOffsets{0, 180, 90, 270};

// One hundredth of a day: the spacing of the records a chart's events are evaluated over.
constexpr double ScoreStep = OneDayJC / 100;
// The same spacing in days, for the evaluator. It has to change together with ScoreStep, or rates
// worked out from the neighbouring records would be scaled wrongly.
constexpr double ScoreStepDays = 0.01;

double Longitude(BodyQueryContext& Context, int Slot, double Latitude, double LongitudeEast, double T)
{
    return BodyValueAt(Context, Slot, 0, Latitude, LongitudeEast, T);
}

// Expresses each cycle as an angle that passes through 0 at the recurrence, so Calculate can
// search every type for the single target 0. Pass picks which of several phases or ingresses is
// meant.
double CycleAngleIn(BodyQueryContext& Context, int Type, int Pass, double Latitude, double LongitudeEast,
                    double T, double NatalSun, double NatalMoon)
{
    auto lon = [&](int Slot) { return Longitude(Context, Slot, Latitude, LongitudeEast, T); };
    auto difference = [](double A, double B) {
        // An empty longitude has to be caught before the subtraction; afterwards it would look
        // like an ordinary angle.
        if (IsEmptyValue(A) || IsEmptyValue(B)) return EmptyValue;
        return AngleMod(360, A - B);
    };
    switch (Type) {
    case 0:
        // The difference is 0 when the body stands on the ascendant, which is its rising; type 8
        // does the same with the Moon.
        return difference(lon(SlotAsc), lon(SlotSun));
    case 8:
        return difference(lon(SlotAsc), lon(SlotMoon));
    case 1:
    case 2:
    case 3: {
        const double elongation = difference(lon(SlotMoon), lon(SlotSun));
        if (IsEmptyValue(elongation)) return EmptyValue;
        // The offset moves the wanted phase to 0. In pass 2 the offset is 90, so an elongation of
        // 270 (last quarter) gives 360, which is 0. Type 2 has two passes and so meets only the
        // first two offsets, new and full moon.
        const double offset = Type == 1 ? 0 : PhaseOffsets[static_cast<std::size_t>(Pass % 4)];
        return AngleMod(360, elongation + offset);
    }
    case 4: {
        const double elongation = difference(lon(SlotMoon), lon(SlotSun));
        const double natal = difference(NatalMoon, NatalSun);
        // Zero when Moon and Sun are as far apart as at birth: with a natal Moon at 100 and Sun at
        // 40, whenever the elongation is 60 again.
        return difference(elongation, natal);
    }
    case 5:
        return difference(lon(SlotSun), NatalSun);
    case 6:
        // Pass 0 to 3 looks for the Sun at 0, 90, 180 and 270 degrees; type 7 does so for twelve
        // multiples of 30.
        return difference(lon(SlotSun), 90.0 * Pass);
    case 7:
        return difference(lon(SlotSun), 30.0 * Pass);
    default:
        return EmptyValue;
    }
}

} // namespace

CycleTypeConstants CycleConstants(int CycleType)
{
    if (CycleType < 0 || CycleType >= CycleTypeCount) return {};
    return Constants[static_cast<std::size_t>(CycleType)];
}

std::string CycleTypeCaption(int CycleType)
{
    if (CycleType < 0 || CycleType >= CycleTypeCount) return {};
    return Captions[static_cast<std::size_t>(CycleType)];
}

// Builds a query context with the program's options for one call. Calculate goes through
// CycleAngleIn directly, with one context made from the history's own Options for all its
// searches.
double CycleAngle(int Type, int Pass, double Latitude, double LongitudeEast, double T, double NatalSun,
                  double NatalMoon)
{
    BodyQueryContext context(ProgramChartComputeOptions());
    return CycleAngleIn(context, Type, Pass, Latitude, LongitudeEast, T, NatalSun, NatalMoon);
}

TCir_History::TCir_History(TFindDynamic* Series) : Series(Series)
{
    if (Series) BodyFlags = Series->BodyFlags;
    for (int s = SlotAsc; s < SlotAsc + 12; ++s)
        BodyFlags[static_cast<std::size_t>(s)] = 1;
    // One entry more than there are bars, so that bar numbers from 1 index the tables directly.
    const auto n = static_cast<std::size_t>(BarCount() + 1);
    Curve.assign(n, 0.0f);
    BarCharts.assign(n, 0);
}

int TCir_History::BarCount() const
{
    // A negative count becomes 0, which keeps the table size N + 1 at 1 or more.
    return Series ? std::max(Series->BarCount(), 0) : 0;
}

double TCir_History::BarMoment(int i) const
{
    return Series ? Series->TOfIndex(i) : 0.0;
}

// BarCharts keeps its old indexes here, so code that follows the map has to test Charts for empty
// first, as ChartIndexAtT and CalculateCurve do.
void TCir_History::ClearCharts()
{
    Calculated = false;
    Charts.clear();
}

void TCir_History::ClearEvents()
{
    Events.clear();
}

// The series holds its place in degrees, minutes and seconds. The angle search and the evaluator
// take decimal degrees, while ComputePositions hands the series' own form to the chart.
void TCir_History::ReadPlace()
{
    latitude_ = Series ? DmsToDecimal(Series->TimeSet.Latitude) : 0.0;
    longitude_ = Series ? DmsToDecimal(Series->TimeSet.Longitude) : 0.0;
}

void TCir_History::ComputePositions(double T, TBarPositions& Record) const
{
    TChartRecord chart;
    chart.Zone = 0;
    chart.Latitude = Series ? Series->TimeSet.Latitude : 0.0;
    chart.Longitude = Series ? Series->TimeSet.Longitude : 0.0;
    chart.BodyOn = BodyFlags;
    chart.T = T;
    // Clearing first means that a failed chart computation leaves an empty record carrying only
    // its moment, not positions from an earlier use.
    ClearBarPositions(Record);
    if (ChartCompute(chart, 1, Options)) FillBarRecordFromChart(chart, Record);
    Record.T = T;
}

void TCir_History::Calculate(int Type, const TChartRecord* NatalChart, const WorkMonitor* Monitor)
{
    ClearCharts();
    CycleType = Type;
    Natal = NatalChart;
    ReadPlace();
    const int n = BarCount();
    Curve.assign(static_cast<std::size_t>(n + 1), 0.0f);
    BarCharts.assign(static_cast<std::size_t>(n + 1), 0);
    const CycleTypeConstants c = CycleConstants(Type);
    if (c.Passes == 0 || n < 1) return;
    const bool needsNatal = Type == 4 || Type == 5;
    // Leaves after the reset above, so without a natal chart the history has no charts, a zero
    // curve and a zero map.
    if (needsNatal && !NatalChart) return;
    const double natalSun = NatalChart ? NatalChart->Lon[SlotSun] : EmptyValue;
    const double natalMoon = NatalChart ? NatalChart->Lon[SlotMoon] : EmptyValue;
    const double tFirst = Series->TMin, tLast = Series->TMax;
    const double period = c.PeriodDays * OneDayJC;
    const double step = c.StepDays * OneDayJC;

    // The moments, pass by pass; each search goes on from the root before it.
    BodyQueryContext context(Options);
    std::vector<double> moments;
    for (int pass = 0; pass < c.Passes; ++pass) {
        auto angle = [&](double T) {
            return CycleAngleIn(context, Type, pass, latitude_, longitude_, T, natalSun, natalMoon);
        };
        // Starts well before the first bar so that normally a chart already governs bar 1. For new
        // moons the lead is 1.5 x 29 = 43.5 days, longer than a lunar month; types with several
        // passes rely on all passes together.
        double T = tFirst - c.FirstFactor * period;
        bool first = true;
        for (;;) {
            const double moment = AngleTargetTime(angle, step, T, 0);
            if (IsEmptyValue(moment) || !std::isfinite(moment)) break;
            moments.push_back(moment);
            // Reports only from search starts inside the bar range, which keeps the fraction
            // within the share of the pass: halfway through pass 1 of 4 gives (1 + 0.5) / 4 =
            // 0.375.
            if (!first && Monitor && T > tFirst && T < tLast && tLast > tFirst)
                Monitor->Progress((pass + (T - tFirst) / (tLast - tFirst)) / c.Passes);
            first = false;
            // Tested after the moment is stored, so a pass that runs to its end leaves one chart
            // later than the last bar.
            if (moment > tLast) break;
            // Moves past the root just found but stops short of the next one: 0.75 x 29 = 21.75
            // days after a new moon, with the next about 29.5 days after it. A larger factor could
            // skip a recurrence, a very small one could find the same root again.
            T = moment + c.AdvanceFactor * period;
        }
    }

    // The charts, computed side by side in records of their own.
    Charts.resize(moments.size());
    // Charts has its full size before the parallel part begins, so no element moves while the
    // parts write, and each item writes only its own chart.
    for (std::size_t k = 0; k < moments.size(); ++k)
        Charts[k].Moment = moments[k];
    RunItemsInParts(static_cast<int>(Charts.size()), Parts, [this](int k) {
        TCirChart& chart = Charts[static_cast<std::size_t>(k)];
        ComputePositions(chart.Moment, chart.Positions);
    });
    // The moments stand pass after pass, for example all new moons before all full moons, and the
    // bar map needs them in time order.
    SortCharts();
    if (Monitor) Monitor->Progress(1.0);
}

// Uses the stored CycleType, so it is the call that applies a type taken over by LoadFromFile.
void TCir_History::Recalculate(const TChartRecord* NatalChart, const WorkMonitor* Monitor)
{
    Calculate(CycleType, NatalChart, Monitor);
}

void TCir_History::SortCharts()
{
    std::stable_sort(Charts.begin(), Charts.end(),
                     [](const TCirChart& A, const TCirChart& B) { return A.Moment < B.Moment; });
    BuildBarMap();
}

// Walks bars and charts forward together, which works only while both are in time order. With
// charts at 10, 20 and 30, bars at 5, 15, 20 and 25 get the indexes 0, 0, 1 and 1. Of charts with
// equal moments the last one wins.
void TCir_History::BuildBarMap()
{
    const int n = BarCount();
    BarCharts.assign(static_cast<std::size_t>(n + 1), 0);
    if (Charts.empty()) return;
    std::size_t j = 0;
    for (int i = 1; i <= n; ++i) {
        const double t = BarMoment(i);
        while (j + 1 < Charts.size() && Charts[j + 1].Moment <= t)
            ++j;
        BarCharts[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(j);
    }
}

int TCir_History::ChartIndexAtT(double T) const
{
    if (!Series || Charts.empty()) return -1;
    const int bar = Series->IndexOfT(T);
    if (bar < 1 || bar >= static_cast<int>(BarCharts.size())) return -1;
    return BarCharts[static_cast<std::size_t>(bar)];
}

void TCir_History::ListChartDates(std::vector<std::string>& Lines) const
{
    Lines.clear();
    for (const TCirChart& chart : Charts)
        Lines.push_back(Series ? Series->TimeSet.DateTimeTextFull(0, false, true, false, false, chart.Moment)
                               : std::string());
}

// Charts that govern no bar hold no events after CalculateCurve and give 0, as does an index out
// of range. The sum is a double, while the curve stores the score as a float.
double TCir_History::ChartScore(int c) const
{
    if (c < 0 || c >= static_cast<int>(Charts.size())) return 0;
    double sum = 0;
    for (const TCirEvent& e : Charts[static_cast<std::size_t>(c)].Events)
        sum += e.Weight;
    return sum;
}

// Fills Chart.Events with the events that hold and returns their sum. It changes only the chart
// passed in and reads the shared event list, so parts may score different charts at the same time,
// but never the same one.
double TCir_History::ScoreChart(TCirChart& Chart) const
{
    Chart.Events.clear();
    // Leaves before the three extra position records are computed, which an empty model does not
    // need.
    if (Events.empty()) return 0;
    if (!Chart.AroundComputed) {
        ComputePositions(Chart.Moment - ScoreStep, Chart.Around[0]);
        ComputePositions(Chart.Moment + ScoreStep, Chart.Around[1]);
        ComputePositions(Chart.Moment + 2 * ScoreStep, Chart.Around[2]);
        Chart.AroundComputed = true;
    }
    // Stands in when there is no natal chart, because the context needs a record to refer to. All
    // four natal places of the context get the same chart.
    static const TChartRecord noNatal{};
    const TChartRecord& natal = Natal ? *Natal : noNatal;
    const EvaluationContext context{Chart.Around[0],
                                    Chart.Positions,
                                    Chart.Around[1],
                                    Chart.Around[2],
                                    natal,
                                    natal,
                                    natal,
                                    natal,
                                    ScoreStepDays,
                                    1.0,
                                    Chart.Moment,
                                    natal.T,
                                    0.0,
                                    false,
                                    false,
                                    latitude_,
                                    longitude_,
                                    nullptr,
                                    nullptr};
    double sum = 0;
    for (const TCirEvent& e : Events) {
        SeriesResult result;
        const int r = EvaluateEventSeries(e.Definition, context, nullptr, result);
        if (r == 0) continue;
        // Works on a copy because the model's own weight must stay as it is; otherwise each new
        // curve would multiply it again. A result of 2 with weight 1.5 would be held as 3.0.
        TCirEvent held = e;
        held.Weight = r * e.Weight;
        sum += held.Weight;
        Chart.Events.push_back(held);
    }
    return sum;
}

void TCir_History::CalculateCurve(const WorkMonitor* Monitor)
{
    Calculated = false;
    CurveMinimum = 1e13;
    CurveMaximum = -1e13;
    ReadPlace();
    const int n = BarCount();
    Curve.assign(static_cast<std::size_t>(n + 1), 0.0f);
    // A map of another size belongs to another bar count and would be read out of step with the
    // curve, so it is rebuilt.
    if (BarCharts.size() != Curve.size()) BuildBarMap();

    // The charts that govern bars, each once, in the order the bars meet them.
    std::vector<int> governing;
    // The map never decreases from bar to bar, so noting each change lists a chart once: 0, 0, 1,
    // 1, 2 gives 0, 1, 2. This is also what keeps two parts from scoring the same chart.
    for (int i = 1; i <= n; ++i) {
        const int c = BarCharts[static_cast<std::size_t>(i)];
        if (i == 1 || c != BarCharts[static_cast<std::size_t>(i - 1)]) governing.push_back(c);
    }
    // Clears all charts, including those that govern no bar now and will not be scored, so none
    // keeps events from an earlier curve.
    for (TCirChart& chart : Charts)
        chart.Events.clear();
    std::vector<double> scores(governing.size(), 0.0);
    if (!Charts.empty()) {
        RunItemsInParts(
            static_cast<int>(governing.size()), Parts,
            [&](int k) {
                const auto c = static_cast<std::size_t>(governing[static_cast<std::size_t>(k)]);
                scores[static_cast<std::size_t>(k)] = ScoreChart(Charts[c]);
            },
            [&](int Done) {
                if (Monitor && !governing.empty()) Monitor->Progress(double(Done) / double(governing.size()));
            });
    }
    ScoreCount += static_cast<long>(governing.size());

    std::size_t k = 0;
    float v = 0;
    for (int i = 1; i <= n; ++i) {
        const int c = BarCharts[static_cast<std::size_t>(i)];
        // Must be the same test as the one that filled governing, since k moves through scores in
        // step with it.
        if (i == 1 || c != BarCharts[static_cast<std::size_t>(i - 1)]) {
            v = Charts.empty() ? 0.0f : static_cast<float>(scores[k]);
            ++k;
            // The bounds are taken from the value after rounding to float, so they match what
            // Curve holds.
            const double w = v;
            CurveMinimum = std::min(CurveMinimum, w);
            CurveMaximum = std::max(CurveMaximum, w);
        }
        Curve[static_cast<std::size_t>(i)] = v;
    }
    if (n < 1) CurveMinimum = CurveMaximum = 0;
    // Makes the range reach across zero. Scores from 2 to 10 get the minimum -2, scores from -10
    // to -2 the maximum 2, and a curve of zeros keeps both bounds at 0.
    if (!(CurveMinimum < 0)) CurveMinimum = -0.2 * std::fabs(CurveMaximum);
    if (!(CurveMaximum > 0)) CurveMaximum = 0.2 * std::fabs(CurveMinimum);
    Calculated = true;
}

// Reads everything into a local list and touches the model only once all events are read, so a
// failure halfway leaves the old model in place. A file that is absent or cannot be opened gives
// false with an empty message; damage also gives a text.
bool TCir_History::LoadFromFile(const std::string& FileName, std::string* Message)
{
    if (Message) Message->clear();
    std::unique_ptr<TSpecIniFile> ini;
    try {
        std::error_code error;
        if (!std::filesystem::is_regular_file(platform::IniFile::ResolveFileName(FileName), error))
            return false;
        ini = std::make_unique<TSpecIniFile>(FileName);
    } catch (const std::exception&) {
        return false;
    }
    const std::string options = "OPTIONS";
    const int declared = ini->ReadInteger(options, "COUNT", 0);
    auto section = [](int i) { return "Event" + std::to_string(i); };
    const int sections = FileItemSections(*ini, declared, section);
    const TFileCount bounded = BoundFileCount(declared, sections);
    if (bounded.Damaged) {
        if (Message) *Message = DamagedCountMessage(FileName, "COUNT", declared, sections, "events");
        return false;
    }
    const int count = bounded.Count;
    const int objMod = ini->ReadInteger(options, "NObjMod", 0);
    std::vector<TCirEvent> read;
    for (int i = 0; i < count; ++i) {
        TCirEvent e;
        // Set up before the event's keys are read and asked afterwards, so that it can tell
        // whether the section held any of them.
        const TItemKeysRead keys(*ini, section(i));
        e.Definition = EventReadDefaults(*ini, section(i));
        double weight = EmptyValue, orbProp = EmptyValue, orbShift = EmptyValue;
        std::string name;
        EventRead(e.Definition, weight, *ini, section(i), name, orbProp, orbShift, objMod);
        // An event without a weight counts once, as a new event does.
        e.Weight = ini->ReadDouble(section(i), CycleWeightKey, EmptyValue);
        // A stored weight of 0 is kept; only a missing or non-finite one becomes 1.
        if (IsEmptyValue(e.Weight) || !std::isfinite(e.Weight)) e.Weight = 1.0;
        if (!keys.Found()) {
            if (Message) *Message = DamagedItemMessage(FileName, section(i), "an event");
            return false;
        }
        read.push_back(e);
    }
    // Read whole: the model takes it.
    ClearEvents();
    CycleType = ini->ReadInteger(options, "CycType", 1);
    for (const TCirEvent& e : read)
        Events.push_back(e);
    return true;
}

bool TCir_History::SaveToFile(const std::string& FileName) const
{
    try {
        TSpecIniFile ini(FileName);
        // Without this, saving three events over a file of five would leave the sections Event3
        // and Event4 behind, which COUNT no longer covers.
        ini.EraseAllSections();
        const std::string options = "OPTIONS";
        ini.WriteInteger(options, "COUNT", static_cast<int>(Events.size()));
        ini.WriteInteger(options, "CycType", CycleType);
        ini.WriteInteger(options, "NObjMod", 0);
        for (std::size_t i = 0; i < Events.size(); ++i)
            EventWrite(Events[i].Definition, ini, "Event" + std::to_string(i), Events[i].Weight, "",
                       EmptyValue, EmptyValue);
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Adds to the list without clearing it, and gives each event weight 1.0 whatever weight its
// section holds. A file that cannot be opened adds nothing and still counts as success.
bool ReadCycleEventsFromHypothesisFile(std::vector<TCirEvent>& Events, const std::string& FileName)
{
    std::unique_ptr<TSpecIniFile> ini;
    try {
        ini = std::make_unique<TSpecIniFile>(FileName);
    } catch (const std::exception&) {
        return true;
    }
    const int objMod = ini->ReadInteger("OPTIONS", "NObjMod", 0);
    bool result = true;
    for (int i = 0; i < HypothesisEventSections; ++i) {
        const std::string section = "Event" + std::to_string(i);
        TCirEvent e;
        e.Definition = EventReadDefaults(*ini, section);
        double weight = EmptyValue, orbProp = EmptyValue, orbShift = EmptyValue;
        std::string name;
        // The first section that cannot be read ends the list, so events after a gap in the
        // numbering are not taken.
        if (!EventRead(e.Definition, weight, *ini, section, name, orbProp, orbShift, objMod)) break;
        e.Weight = 1.0;
        try {
            Events.push_back(e);
            result = true;
        } catch (const std::exception&) {
            result = false;
        }
    }
    return result;
}

} // namespace qv
