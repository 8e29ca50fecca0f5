#pragma once
// The searches for planetary lines through chosen points of the price: the predictor's search over
// active points (transit candidates of the chosen coordinates, bodies, harmonics, modes, scales,
// densities and signs, then natal level candidates) and the optimization's search over the turning
// points of filtered waves. Both are full enumerations in a fixed order; a candidate is kept when a copy
// of it passes close enough to enough points of one kind.
//
// Candidates run in blocks; within a block the candidates are shared out among parts on the worker
// pool, each part computing into one line of its own that it reuses for every candidate (only a kept
// line is allocated anew). Kept lines, counts and the break come out exactly as one pass in
// enumeration order gives them: the progress hook hears the counts after every block and may stop the
// run there.
#include "core/lists/byte_set.hpp"
#include "models/ephemeris/lines/line_list.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;

// An active point or a turning point.
struct TPointInfo
{
    std::int32_t Bar = -1;     // index on the astro series object's time axis
    std::int8_t Direction = 0; // +1 a top, -1 a bottom, 0 placed by hand (or the starting point)
    double Price = 0;
};

// One transit candidate of the enumeration.
struct TTransitCandidate
{
    std::uint8_t Coordinate = 0, Body1 = 0, Body2 = 0, Harmonic = 1, HarmonicMode = 0, ScaleIndex = 0,
                 DensityMode = 0;
    std::int8_t Sign = 1;
};
// One natal candidate.
struct TNatalCandidate
{
    std::uint8_t Coordinate = 0, Entry = 0, Body = 0, Harmonic = 1, ScaleIndex = 0;
};

// The predictor's settings, read once from its controls.
struct TLineSearchSettings
{
    int MinHits = 2;
    bool Geo = true, Helio = true, Declination = false, Sidereal = false;
    bool UseTransit = true, UseNatal = false;
    bool Subharmonics = true;      // MaxDensity 1
    int FitFirst = 2, FitLast = 0; // the fitting bars
    double PriceLow = 0, PriceHigh = 0;
    double TransitAccuracy = 0.002; // fractions (the percent fields / 100)
    double NatalAccuracy = 0.01;
    TByteSet TransitBodies, NatalBodies, Harmonics;
    // The natal body list (bodies 0..39) and its colours.
    std::vector<int> NatalEntries;
    std::vector<platform::TColor> NatalColours;
    // The starting point, or Bar -1.
    TStartPoint Start;
};

// The default body colours of the predictor (algorithm 7).
platform::TColor BodyColour(int Body);
// "H: " and every harmonic 1..50 of the set followed by ";".
std::string ShowHarmonics(const TByteSet& Harmonics);
// The point's price in the close slot's format, "$  " and the full date and time of its bar.
std::string PointText(const TFindDynamic& Owner, const TPointInfo& Point);

// The chosen coordinate kinds in ascending order.
std::vector<int> SearchCoordinates(const TLineSearchSettings& S);
// The transit candidates in enumeration order, and the natal ones (only for "Geo" and "Helio": a natal
// line has no level for the declination or sidereal kinds).
std::vector<TTransitCandidate> TransitCandidates(const TLineSearchSettings& S);
std::vector<TNatalCandidate> NatalCandidates(const TLineSearchSettings& S);

// The working point list: the starting point first (direction 0) when set, then the active points.
std::vector<TPointInfo> WorkingPoints(const TLineSearchSettings& S, const std::vector<TPointInfo>& Active);

// The hit test of one calculated transit line against the working points (the starting point first
// when StartPresent): intersections and touch kinds set; true when some copy reached MinHits.
bool TestTransitLine(TPlanetsLine& Line, const std::vector<TPointInfo>& Points, bool StartPresent,
                     const TLineSearchSettings& S);
// The same for a natal level (its intersections hold the point's position in the list).
bool TestNatalLine(TLineNatal& Line, const std::vector<TPointInfo>& Points, const TLineSearchSettings& S);

// Counts after a block: analysed, important, total; answer true to stop.
using LineSearchProgress = std::function<bool(int Analysed, int Important, int Total)>;

struct TLineSearchResult
{
    std::vector<std::unique_ptr<TLineAbstract>> Lines; // in enumeration order
    int Analysed = 0, Important = 0, Total = 0;
    bool Broken = false;
};

// The predictor's search over the active points (algorithm 2, steps 2-6). BlockSize 0: a default.
TLineSearchResult RunLineSearch(TFindDynamic& Owner, const std::vector<TPointInfo>& Active,
                                const TLineSearchSettings& S, const LineSearchProgress& Progress = {},
                                int BlockSize = 0, int Parts = 0);

// ---- the optimization ----

struct TOptimizationSettings
{
    double Error = 0.001; // fraction ("Error" % / 100)
    int MinTouch = 3;
    int MaxMultiply = 5;
    double PriceLow = 0, PriceHigh = 0;
};

// The turning points of a wave over the price bars 1..N (Wave[i] for bar i, index 0 unused; 1e10
// empty), each on the time axis bar of its bar's moment BarTimes[i] (-1 outside the axis: such a point
// is never touched).
std::vector<TPointInfo> WaveTurningPoints(const TFindDynamic& Owner, const std::vector<double>& Wave,
                                          const std::vector<double>& BarTimes);
std::vector<TTransitCandidate> OptimizationCandidates(const TOptimizationSettings& S);
// The touch test of one calculated line against the turning points.
bool TouchTest(TPlanetsLine& Line, const std::vector<TPointInfo>& Points, const TOptimizationSettings& S);
TLineSearchResult RunLinesOptimization(TFindDynamic& Owner, const std::vector<TPointInfo>& Points,
                                       const TOptimizationSettings& S,
                                       const LineSearchProgress& Progress = {}, int BlockSize = 0,
                                       int Parts = 0);
// "Add Checked": a clone whose switched-on copies are exactly those with intersections, none carried.
std::unique_ptr<TPlanetsLine> CloneWithIntersectedCopies(const TPlanetsLine& Line);

// The scale of a scale index for the predictor and the optimization: 10 to the power k - 4 for 0..8,
// else 1.
double SearchScaleOfIndex(int K);

} // namespace qv
