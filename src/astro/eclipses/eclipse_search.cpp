/*
 * Walks through a span of years from one new moon, full moon or conjunction to the next and lists
 * those that prove to be eclipses or occultations. SearchEvents gets a candidate, drops repeats,
 * has TEclipsePath compute it and accepts it by coverage or distance. Solar candidates come from
 * PrenatalNewMoon, the others from FindSyzygy, which narrows down a sign change of
 * SyzygyDeviation. NearestSolarEclipses runs the same search over three years around a moment.
 */
#include "astro/eclipses/eclipse_search.hpp"

#include "astro/chart/chart_compute.hpp"
#include "astro/chart/lunations.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Bounds one forward scan, and also how far SearchEvents may step past the span's end without a
// candidate.
constexpr double ScanLimitDays = 60;

double StartMoment(int Year)
{
    DateTimePlaceRecord r;
    r.year = Year;
    r.month = 1;
    r.day = 1;
    r.time = 0;
    r.zone = 0;
    return LocalDateTimeToJC(r);
}

} // namespace

const EclipseQuality EclipseQualities[4] = {
    {"Draft", 10, 5}, {"Medium", 12, 3}, {"High", 17, 2}, {"Highest", 21, 1.5}};

// Gives the Moon's signed distance in longitude from the body, or from the point opposite it, so
// that a syzygy shows as a change of sign. EmptyValue means that this moment cannot be judged.
double SyzygyDeviation(const TChartRecord& Template, double T, int Body, bool Opposition,
                       const ChartComputeOptions& Options)
{
    if (!std::isfinite(T) || T == EmptyValue) return EmptyValue;
    TChartRecord chart = Template;
    SetChartBodyFlags(chart, MakeByteSet({SlotMoon, Body}), TBodySet{});
    chart.T = T;
    if (!ChartCompute(chart, 1, Options)) return EmptyValue;
    const double moon = chart.Lon[SlotMoon];
    double body = chart.Lon[Body];
    if (moon == EmptyValue || body == EmptyValue || !std::isfinite(moon) || !std::isfinite(body))
        return EmptyValue;
    // Opposition becomes a conjunction with the opposite point: a body at 300 is moved to 120.
    if (Opposition) body = AngleMod(360, body + 180);
    const double d = AspectOrbSigned(1, moon, body);
    // The signed distance also flips on the far side of the circle, say from 179 to -179. Dropping
    // values above 150 keeps that jump from being taken for a syzygy.
    return std::fabs(d) > 150 ? EmptyValue : d;
}

// Returns the start of the first step over which the deviation changes sign, so the crossing lies
// between T and T + Step. A deviation of exactly 0 counts as well. EmptyValue means the limit was
// passed or a break was asked for; Break may be null.
double ScanForSignChange(const TChartRecord& Template, double T, double Step, int Body, bool Opposition,
                         const ChartComputeOptions& Options, const std::atomic<bool>* Break)
{
    const double limit = T + ScanLimitDays * OneDayT;
    // Undone by the first addition in the loop, so the scan begins at T itself and a continue
    // still moves forward.
    T -= Step;
    for (;;) {
        T += Step;
        if (T > limit || (Break && *Break)) return EmptyValue;
        const double a = SyzygyDeviation(Template, T, Body, Opposition, Options);
        if (a == EmptyValue) continue;
        const double b = SyzygyDeviation(Template, T + Step, Body, Opposition, Options);
        if (b != EmptyValue && a * b <= 0) return T;
    }
}

double FindSyzygy(const TChartRecord& Template, double T0, int Body, bool Opposition,
                  const ChartComputeOptions& Options, const std::atomic<bool>* Break)
{
    if (!std::isfinite(T0) || T0 == EmptyValue) return EmptyValue;
    double step = OneDayT, T = T0;
    for (int i = 0; i < 15; ++i) {
        T = ScanForSignChange(Template, T, step, Body, Opposition, Options, Break);
        if (T == EmptyValue) return EmptyValue;
        step /= 3;
    }
    return T;
}

std::string EclipseListLine(const TEclipsePath& Path, double Candidate)
{
    return Path.Caption() + "  " + FormatDateTimeText(10, false, Candidate, 0);
}

// The wider type keeps a huge SpanYears from overflowing before the cap. From 2990 with a span of
// 20 the end is the start of year 3000; a negative span counts as 0.
double SearchSpanEnd(int FromYear, int SpanYears)
{
    const int from = std::clamp(FromYear, 0, 3000);
    const int to =
        static_cast<int>(std::min<long long>(static_cast<long long>(from) + std::max(SpanYears, 0), 3000));
    return StartMoment(to);
}

std::vector<TEclipseInfo> SearchEvents(int Kind, int Body, const EclipseSearchSettings& Settings,
                                       const TChartRecord& Template, const ChartComputeOptions& Options,
                                       const EclipseCandidateHook& Candidate,
                                       const std::function<void(const TEclipseInfo&)>& Found)
{
    std::vector<TEclipseInfo> events;
    if (Kind != SearchOccultation) Body = 0;
    const int lunar = Kind == SearchLunar ? 1 : 0;
    ChartComputeOptions options = Options;
    options.Chart.Paralaks_Detect = false;
    const double start = StartMoment(std::clamp(Settings.FromYear, 0, 3000));
    const double end = SearchSpanEnd(Settings.FromYear, Settings.SpanYears);
    // Starts two days early so that a syzygy close to the span's start is not stepped over.
    double T = start - 2 * OneDayT;
    double lastFound = -1e6;
    for (;;) {
        double candidate = EmptyValue;
        if (Kind == SearchSolar)
            candidate = PrenatalNewMoon(T, options.Chart).T;
        else
            candidate = FindSyzygy(Template, T, Kind == SearchLunar ? SlotSun : Body, Kind == SearchLunar,
                                   options, Settings.Break);
        if (Settings.Break && *Settings.Break) break;
        // The steps are shorter than the Moon's round, about 29.5 days from new moon to new moon
        // and 27.3 against the stars, so no candidate is jumped. The price is that one may be
        // found twice.
        T += (Kind == SearchOccultation ? 12 : 23) * OneDayT;
        const bool usable = std::isfinite(candidate) && candidate != EmptyValue;
        // The candidates come in time order: the first at or past the span's end ends the search, so
        // the new moons of the span's last weeks are all looked at and nothing after it is listed.
        if (usable && candidate >= end) break;
        // Two finds within two days of each other are the same syzygy; the far-off first value of
        // lastFound lets the first candidate through.
        if (usable && std::fabs(candidate - lastFound) > 2 * OneDayT) {
            lastFound = candidate;
            // The hook also hears candidates before the span's start, and its false ends the whole
            // search.
            if (Candidate && !Candidate(candidate)) break;
            if (candidate >= start) {
                // A step of 5 degrees and 7 half steps make 72 by 36 cells at 15 moments.
                // Settings.Break is not passed on to the path, so a stop waits for this
                // computation to end.
                TEclipsePath path(candidate, 5, 7, Body, lunar, options);
                path.PreTest = Settings.PreTest;
                path.Parallel = Settings.Parallel;
                path.Compute();
                bool accepted = false;
                // The solar test rests on coverage alone, because a solar run does not fill
                // MinDistance.
                if (Kind == SearchSolar)
                    accepted = path.MaxCoverage >= Settings.SolarMinCoverage;
                else if (Kind == SearchLunar)
                    // Only a Moon that enters the Earth's penumbra is eclipsed, whatever its coverage.
                    accepted = path.MaxCoverage >= Settings.LunarMinCoverage &&
                               path.MinDistance != EclipseNoDistance && path.LunarMaximum.Ok &&
                               path.LunarMaximum.PenumbralMagnitude > 0;
                else
                    accepted = path.MinDistance != EclipseNoDistance;
                if (accepted) {
                    events.push_back({candidate, Body, lunar, EclipseListLine(path, candidate)});
                    // The reference points into the growing list and holds until the next
                    // push_back, so a receiver that keeps the event must copy it.
                    if (Found) Found(events.back());
                }
            }
        }
        // Without candidates (a body with no place) the stepping alone ends the search.
        if (T > end + ScanLimitDays * OneDayT) break;
    }
    return events;
}

TNearestEclipses NearestSolarEclipses(double T, const ChartComputeOptions& Options)
{
    TNearestEclipses nearest;
    if (!std::isfinite(T) || T == EmptyValue) return nearest;
    int year = 0, month = 0, day = 0;
    double hour = 0, time = 0;
    CalendarFromJulian(year, month, day, T, hour, time);
    // Solar eclipses come at most some six months apart: the year before to the year after holds both.
    EclipseSearchSettings settings;
    // For a moment in 2024 the search runs from the start of 2023 to the start of 2026.
    settings.FromYear = std::clamp(year - 1, 0, 3000);
    settings.SpanYears = 3;
    const TChartRecord none;
    for (const TEclipseInfo& e : SearchEvents(SearchSolar, 0, settings, none, Options)) {
        // Relies on the events coming in time order: Last is overwritten until T is passed, while
        // Next keeps the first one after it, an empty Text marking it as unset. An event exactly
        // at T counts as the last.
        if (e.Moment <= T)
            nearest.Last = e;
        else if (nearest.Next.Text.empty())
            nearest.Next = e;
    }
    return nearest;
}

// The stable sort leaves events of the same moment in the order in which they were added.
void SortEventsByMoment(std::vector<TEclipseInfo>& Events)
{
    std::stable_sort(Events.begin(), Events.end(),
                     [](const TEclipseInfo& a, const TEclipseInfo& b) { return a.Moment < b.Moment; });
}

} // namespace qv
