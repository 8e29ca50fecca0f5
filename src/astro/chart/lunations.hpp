#pragma once
// New moons and solar eclipses for the chart computation. Moments in T units (Julian centuries
// from 1900.0, universal time). Positions come from the program's own theories with the given chart
// options (aberration, eclipse settings); nothing is kept between calls. Every search is bounded and
// ends with the empty value when it finds nothing; a moment that is not a number or lies outside
// the accepted years -9999..9999 finds nothing.
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_record.hpp"
#include "core/time/julian_time.hpp"

#include <vector>

namespace qv {

// Two hours in T units (one day is OneDayT).
inline constexpr double NewMoonWindow = 2.2815423225e-06;

// Moment of the new moon of lunation k, counted from the lunation that follows T's mean lunation.
double NewMoonApprox(int k, double T);
// True when the Moon's latitude at NewMoonApprox(k, T), estimated from the lunation's mean arguments
// with a bound that grows with the distance from 1900, certainly exceeds 2 degrees: no solar eclipse
// can be at that moment.
bool EclipseImpossibleAt(int k, double T);
// What the Moon's latitude at the conjunction of lunation k (refined, not at NewMoonApprox's moment)
// is at least, in absolute value, estimated from the lunation's mean arguments: the eclipse search
// passes over the lunations for which it exceeds what an eclipse allows.
double ConjunctionLatitudeAtLeast(int k, double T);
// How far (T units) the refined conjunction of a lunation may lie from NewMoonApprox's moment, for
// lunations near T.
double ConjunctionNearApprox(double T);
// A quick estimate of the Sun's apparent longitude at T (not reduced), within SunLongitudeEstimateError
// degree of SunPosition's under either aberration setting while |T - 1| <= SunLongitudeEstimateReach
// (measured within 0.013 degree, 0.018 without the aberration): the eclipse search's test of the
// night at a place before it computes the Sun.
double SunLongitudeEstimate(double T);
inline constexpr double SunLongitudeEstimateError = 0.05;
inline constexpr double SunLongitudeEstimateReach = 15;
// The conjunction of lunation k, refined from NewMoonApprox(k, T) as the prenatal new moon's is (the
// two steps of ConjunctionRefine, and more where they leave more than 0.001 degree of elongation).
double LunationConjunction(int k, double T, const TChartOptions& options);
// Moment of the Sun-Moon conjunction near T (own theories).
double ConjunctionRefine(double T, const TChartOptions& options);

struct NewMoonResult
{
    double Lon = 0; // the Moon's longitude at the new moon
    double T = 0;   // its moment
};
// The last new moon at or before T (one within two hours of T counts as reached), the lunation
// found over the whole accepted range; both values empty for a moment outside it.
NewMoonResult PrenatalNewMoon(double T, const TChartOptions& options);
// The same in two parts, for a caller that takes the Moon at the new moon along with another Moon:
// the search up to the moment of ConjunctionRefine's second step for the lunation found, and whether
// that is the new moon's moment, so that only the Moon is left to compute there (Settled); then the
// result from it, with the Moon at that moment when the search settled it and the caller has it
// (as MoonPosition gives it). PrenatalNewMoon(T) is PrenatalNewMoonAt(PrenatalNewMoonSearch(T)).
struct PrenatalNewMoonStep
{
    double T = 1e10; // the empty value where nothing is found
    bool Settled = false;
};
PrenatalNewMoonStep PrenatalNewMoonSearch(double T, const TChartOptions& options);
// While one lives on a thread, the prenatal new moon searches made there keep the last few
// conjunctions they refined, by their starting moment and options, and take a kept one where a
// search starts from the same moment with the same options object (neighbouring bars mostly refine
// the same lunation from the same moment): the results are those of searching afresh, to the bit.
// The options object must not change while the scope lives. Scopes on one thread nest.
class ConjunctionMemoScope
{
public:
    ConjunctionMemoScope();
    ~ConjunctionMemoScope();
    ConjunctionMemoScope(const ConjunctionMemoScope&) = delete;
    ConjunctionMemoScope& operator=(const ConjunctionMemoScope&) = delete;

    struct Entry
    {
        const TChartOptions* Options = nullptr;
        double Start = 0;
        double Refined = 0;
        bool Settled = false;
    };
    static constexpr int Size = 4;
    Entry Entries[Size];
    int Next = 0;
    int Hits = 0, Misses = 0; // searches taken from the memo and made afresh

private:
    ConjunctionMemoScope* outer_;
};
NewMoonResult PrenatalNewMoonAt(const PrenatalNewMoonStep& step, const TChartOptions& options,
                                const MoonPlace* moonAtStep = nullptr);

// Whether the new moon at m is a solar eclipse under the eclipse options, for the record's place.
// For a particular place: at one of 2N + 1 moments from m - 1.45 h to m + 1.45 h (N = 9, 18 when the
// minimum exceeds 94 percent), or at one of SolarEclipseHorizonMoments, SolarEclipseSeenAt holds;
// the places are computed only where a moment depends on them. Anywhere: at m, for one place of a
// grid over the whole globe.
bool SolarEclipseAt(double m, const TChartRecord& chart, const TChartOptions& options);
// The test of one moment t for the record's place, from the Sun's and the Moon's places at t: the
// Moon, corrected by the place's parallax, overlaps the Sun, the Sun is above the horizon, and the
// obscured share of its disc reaches the minimum.
bool SolarEclipseSeenAt(double t, const TChartRecord& chart, const TChartOptions& options);
// The moments where the Sun rises or sets for the test between two neighbouring moments of the
// window, each taken just after sunrise or just before sunset (the Sun's longitude on the straight
// line between its places at the window's ends), so that an eclipse seen only then is not missed.
std::vector<double> SolarEclipseHorizonMoments(double m, const TChartRecord& chart,
                                               const TChartOptions& options);

// The side of the horizon on which the eclipse test puts the Sun (its ecliptic point at longitude lon,
// for a place of latitude phi and longitude in degrees), decided quickly at the moments of a window
// t0..t1 of a few hours: Verdict(t, lon, margin) is 1 where the point stands more than margin degrees
// below the horizon (and so the test's Sun lies more than margin degrees ahead of the Ascendant and
// behind the Descendant), -1 where it stands more than margin degrees above it (the test's Sun then
// lies as far behind the Ascendant and ahead of the Descendant), and 0 where it stands closer, at a
// latitude beyond 89 degrees, or for a moment or a longitude that is not a number. The point's
// altitude comes from the quick sines, the obliquity at the window's middle and the local sidereal
// angle on the straight line through its values at the window's ends: within 1e-6 degree of the
// exact altitude, far less than the margin of 1e-5 degree the callers leave at least.
class SunHorizonFrame
{
public:
    SunHorizonFrame(double phi, double longitude, double t0, double t1);
    int Verdict(double t, double lon, double margin) const;

private:
    double sphi_ = 0, cphi_ = 1, ce_ = 1, se_ = 0, t0_ = 0, theta0_ = 0, rate_ = 0;
    bool usable_ = false;
};

struct EclipseSearchResult
{
    double PrevT = 1e10, PrevLon = 1e10; // last eclipse at or before T
    double NextT = 1e10, NextLon = 1e10; // first eclipse at or after T
};
// The last eclipse at or before T and the first at or after it: each lunation's conjunction, refined
// as the prenatal new moon's is, tested with SolarEclipseAt, over 5000 lunations each way for a
// particular place and 200 anywhere. Both empty for a moment outside the accepted years or a record
// whose latitude lies beyond 90 degrees or longitude beyond 180 (or either is not a number).
EclipseSearchResult EclipseSearch(double T, const TChartRecord& chart, const TChartOptions& options);

} // namespace qv
