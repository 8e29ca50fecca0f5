#pragma once
// The search of a span of years for solar eclipses (candidates: the new moons), lunar eclipses (the
// full moons) and occultations of a body by the Moon (the conjunctions in longitude), each candidate
// judged by its coverage over the globe (TEclipsePath at the coarse grid: 5 degrees, 15 moments).
#include "astro/chart/chart_options.hpp"
#include "astro/eclipses/eclipse_path.hpp"
#include "core/chart/chart_record.hpp"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace qv {

enum EclipseSearchKind : int { SearchSolar = 0, SearchLunar = 1, SearchOccultation = 2 };

// One listed event.
struct TEclipseInfo
{
    double Moment = 0;
    int Body = 0; // the occulted body, 0 for eclipses
    int Kind = 0; // 1 lunar eclipse, else 0
    std::string Text;
    bool operator==(const TEclipseInfo&) const = default;
};

struct EclipseSearchSettings
{
    int FromYear = 2000;       // 0..3000
    int SpanYears = 2;         // 1..10000
    int SolarMinCoverage = 15; // percent, 5..90
    int LunarMinCoverage = 30; // percent, 5..90
    bool PreTest = true;
    bool Parallel = true;
    const std::atomic<bool>* Break = nullptr; // polled by the syzygy scans and at every candidate
};

// The signed deviation of the Moon from its conjunction with the body (or, with Opposition, from the
// point opposite it) at T, from a copy of the template chart; EmptyValue beyond 150 degrees or when a
// position is missing.
double SyzygyDeviation(const TChartRecord& Template, double T, int Body, bool Opposition,
                       const ChartComputeOptions& Options);
// The left end of the first step [T, T + Step] from T on across which the deviation changes its sign;
// EmptyValue after 60 days without one, or when the break flag is set.
double ScanForSignChange(const TChartRecord& Template, double T, double Step, int Body, bool Opposition,
                         const ChartComputeOptions& Options, const std::atomic<bool>* Break = nullptr);
// The next exact conjunction (opposition) from T0 on: a one-day scan refined 14 times by a third.
double FindSyzygy(const TChartRecord& Template, double T0, int Body, bool Opposition,
                  const ChartComputeOptions& Options, const std::atomic<bool>* Break = nullptr);

// Calls at every candidate: its moment; returns false to stop (the break).
using EclipseCandidateHook = std::function<bool(double Candidate)>;

// The end of a search's span: 1 January of the From year plus the span's years, 0:00 universal time,
// at the latest 1 January 3000.
double SearchSpanEnd(int FromYear, int SpanYears);

// The events of the kind (the body for occultations) from 1 January of the From year up to the span's
// end (SearchSpanEnd), in the order found; each once, although the stepping may return it twice. The
// candidates are looked at in time order up to the first at or past the end, so exactly the events
// inside the span are listed. Found hears each accepted event as it is appended.
std::vector<TEclipseInfo> SearchEvents(int Kind, int Body, const EclipseSearchSettings& Settings,
                                       const TChartRecord& Template, const ChartComputeOptions& Options,
                                       const EclipseCandidateHook& Candidate = {},
                                       const std::function<void(const TEclipseInfo&)>& Found = {});

// The solar eclipses next to T as the finder lists them with its default settings (a solar minimum
// coverage of 15 %): the last at or before T and the next after it. Their texts are the list lines; an
// empty text where the search finds none (beyond the years 0..3000).
struct TNearestEclipses
{
    TEclipseInfo Last, Next;
};
TNearestEclipses NearestSolarEclipses(double T, const ChartComputeOptions& Options);

// Merges the lists of several searches by moment, equal moments in their order.
void SortEventsByMoment(std::vector<TEclipseInfo>& Events);

// The list line of an accepted path: its caption, two blanks and the date ("21 Aug. 2017").
std::string EclipseListLine(const TEclipsePath& Path, double Candidate);

// The qualities of the displayed path: "Draft" (n 10, step 5), "Medium" (12, 3), "High" (17, 2),
// "Highest" (21, 1.5).
struct EclipseQuality
{
    const char* Name;
    int HalfSteps;
    double Step;
};
extern const EclipseQuality EclipseQualities[4];

} // namespace qv
