#pragma once
// The astro series object: the program-wide owner of the loaded price history, of a uniform grid of
// N moments from its first to its last moment (price history plus forecast horizon), of one record
// per grid bar for bars -100 .. N + 102, of the 302 events-weight curves, the selected bar intervals
// and the 40 body flags that say which bodies the bar table computes. N is the program's bar count
// (GlobalBarCount); the object keeps no copy of its own, and Allocate is what changes it.
//
// The bar table is one contiguous block (bar b at offset b + 100), not a record allocated per bar;
// for N = 0 it is a small block inside the object, so that an empty grid never needs memory.
//
// The knowledge base reads the bar count and the formula series through KnowledgeSeriesSource; the
// formula-series unit, which computes those series over this object, provides that adapter.
#include "core/base/empty_value.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/rect.hpp"
#include "core/lists/byte_set.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/events_weight_array.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "prices/series/time_set.hpp"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

struct WorkMonitor;
struct InvolvedPriceRules;

// The record of one grid bar: the positions the event evaluator reads, then the grid bar's price
// (the Close the "Calculate" pass gives the bar; 1e10 while none) and the bar weight of the
// prediction search.
struct TBarAstroRecord : TBarPositions
{
    double GridPrice = EmptyValue;
    double Weight = 1.0;
};
static_assert(std::is_trivially_copyable_v<TBarAstroRecord>);
// The fields end to end but for the padding after the positions' three bytes.
static_assert(sizeof(TBarAstroRecord) <= sizeof(Positions48Record) + 5 * sizeof(double) + 8);

// A selected interval of grid bars, both ends included.
struct TBarInterval
{
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

// Bars the table keeps before bar 1 and after bar N.
inline constexpr int BarsBeforeGrid = 100;
inline constexpr int BarsAfterGrid = 102;
// The most grid bars and the most selected intervals.
inline constexpr int MaxGridBars = 10'000'000;
inline constexpr int MaxBarIntervals = 15'000;
inline constexpr int EventsWeightCurveCount = 302;
// Curve of the logical formula's result.
inline constexpr int FormulaResultCurve = 301;
// Bytes of one extra per-bar block (none exists: the block count is always 0).
inline constexpr int BarExtraBlockBytes = 24;

// Where the bar table's memory comes from: a block of Bytes from std::malloc (the table gives it back
// with std::free), or nullptr when there is none. The default is std::malloc; tests install a source
// that runs out.
using BarTableMemorySource = void* (*)(std::size_t Bytes);
// nullptr puts the default back.
void SetBarTableMemorySource(BarTableMemorySource Source);

// The price of kind Code (0 Close, 1 Open, 2 High, 3 Low, others Close) of a bar.
double PriceOfKind(const TSingle_Time_Set& Bar, int Code);

class TFindDynamic
{
public:
    // The time set (capacity from the capacity file, bar period one day), a table for the present
    // GlobalBarCount, the 302 curves, bar weights 1.0 (bar 0: -1.0), both flags clear.
    TFindDynamic();
    ~TFindDynamic();
    TFindDynamic(const TFindDynamic&) = delete;
    TFindDynamic& operator=(const TFindDynamic&) = delete;

    // --- the bar table ---
    // Rebuilds the table for NewN bars (limited to 0 .. MaxGridBars): the interval list emptied,
    // every record of bars -100 .. NewN + 102 new (positions empty, no grid price, weight 1.0);
    // then GlobalBarCount := NewN, K stored, the memory estimate recomputed and the table marked
    // not computed. With a monitor, every 50 bars it hears the progress and is asked for a break,
    // and every 500 bars gets "Use " + load + "% memory"; a break at bar b cuts the grid to
    // max(0, b - 102) bars and empties the price history. When the memory runs out, "Out of memory
    // !" is shown and the table keeps the bar count it had (its records new), or 0 bars when even
    // that cannot be had. True when the table holds NewN bars. Without a monitor a large table's
    // records are made in parts side by side (core/parallel).
    bool Allocate(int NewN, int K, const WorkMonitor* Monitor = nullptr);

    // The record of bar b, -100 <= b <= N + 102.
    TBarAstroRecord& Bar(int b)
    {
        assert(b >= -BarsBeforeGrid && b <= tableBars_ + BarsAfterGrid);
        return base_[b];
    }
    const TBarAstroRecord& Bar(int b) const
    {
        assert(b >= -BarsBeforeGrid && b <= tableBars_ + BarsAfterGrid);
        return base_[b];
    }
    // The grid bars the table holds (GlobalBarCount after Allocate).
    int TableBars() const { return tableBars_; }
    // The program's bar count, bars numbered from 1 (what the knowledge base asks).
    int BarCount() const { return GlobalBarCount; }
    // The time set's memory and (N + 3) records with K extra blocks each, in bytes.
    std::int64_t MemoryEstimate() const { return memoryEstimate_; }

    // --- moments and bar indices (T in Julian centuries) ---
    // The grid is evenly spaced on the exchange's clock: TMin + (TMax - TMin) (i - 1) / (N - 1), for
    // any i, where the moments are read as the exchange's local time; TMin when N <= 1. A grid whose
    // step is half a day or longer reads its moments through the time set's own zone history (with
    // the program's time-zone mode 0), so that a daily bar keeps its local hour when summer time
    // begins or ends (09:30 in New York is 14:30 UT in winter and 13:30 UT in summer); a finer grid,
    // which holds every moment of its step anyway, and a zone without change are evenly spaced in
    // universal time.
    double TOfIndex(int i) const;
    // -1 outside TMin..TMax; else Trunc(F(T) N) + 1, -1 when beyond N (so TMax itself gives -1), with
    // F(T) the moment's fraction of the grid's span on the clock TOfIndex keeps.
    int IndexOfT(double T) const;
    // Trunc(F(T) N) + 1 limited to 1..N, without a range test.
    int IndexOfTClamped(double T) const;
    // -1 outside TMin..TMax (and without bars); else Round(F(T) (N - 1)) + 1, the inverse of
    // TOfIndex. A grid without span gives bar 1 for TMin.
    int ScaleIndexOfT(double T) const;
    // The time set's standard zone in decimal hours (west negative), the fallback of its zone
    // history.
    double GetStandardTimeZone() const { return TimeSet.DefaultOffset; }
    double GetReferenceT() const { return GetStandardTimeZone(); }
    // The grid's step: (TMax - TMin) / (N - 1); the time set's bar period for fewer than two bars.
    double GridStep() const;

    // --- intervals ---
    bool IsInIntervals(int BarIndex) const;
    // False outside TMin..TMax; else whether the bar ScaleIndexOfT gives lies in an interval.
    bool IsTInIntervals(double T) const;
    // N entries: entry b - 1 is 1 for every bar b in an interval, else 0.
    std::vector<std::uint8_t> GetIntervalMask() const;
    // The intervals of a mask's runs (entry b - 1 for bar b; missing entries count as 0): a run
    // starts where an entry is 1 and goes on while entries are non-zero. Past MaxBarIntervals
    // runs, the later runs are left out.
    void SetIntervalsFromMask(const std::vector<std::uint8_t>& Mask);
    // Shades the intervals in Colour: bar b at x = Round((b - 1) (Right - Left) / (N - 1)) + Left
    // (Left for N = 1); a vertical line from Bottom to Top where both ends fall on one x, else a
    // filled rectangle.
    void DrawIntervals(platform::Canvas& Canvas, const TRect& Rect, std::uint32_t Colour) const;
    // The time set's time axis of Rect from T1 (left edge) to T2 (right edge) in the program's chart
    // look, with the grid lines over GridRect (nullptr: none).
    void DrawTimeScale(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2,
                       const TRect* GridRect = nullptr) const;

    // --- body flags ---
    // Bodies 0..14, the North Node (30), White (32) and Black Moon (33), New Moon (17), the Picture
    // (34); with WithEclipses the Eclipse (15) and Eclipse Next (16); for intraday histories the
    // house cusps (18..29), Parts of Fortune (35) and of Saturn (36), Ep (38) and Vx (39); without
    // KeepAsteroids Chiron, Ceres, Juno, Pallas and Vesta (10..14) cleared. 31 and 37 never.
    void InitOptions(bool KeepAsteroids, bool WithEclipses);
    // The bodies whose flag is 1.
    void GetBodySet(TByteSet& Set) const;

    // --- bar weights and the price range of a period ---
    // Bar 0's weight -1.0 (the marker of weights not set), bars 1..N W.
    void SetBarWeights(double W);
    void FillBarPrediction(double W) { SetBarWeights(W); }
    // The weights of bars 1..N over Rect against their base (1.0 in Mode 0, 0.0 in Mode 1): gradient
    // bars (Histogram) or a line red above and blue below the base, then the dash-dot base line in
    // $808000. Nothing while bar 0's weight is -1.0 or when the weights and the base are one value.
    void DrawBarWeights(platform::Canvas& Canvas, const TRect& Rect, bool Histogram, int Mode) const;
    void DrawPrediction(platform::Canvas& Canvas, const TRect& Rect, int Style, int Algorithm) const
    {
        DrawBarWeights(Canvas, Rect, Style != 0, Algorithm);
    }
    // The price bars of a period and their prices, by the inclusion modes and price kinds of Rules
    // (the trader options' as the pass started, GetInvolvedPrices_...): EndBar from TEnd (mode -1 the bar at
    // or before, 0 the nearest, 1 the bar after the one at or before, others keep the caller's EndBar),
    // BeginBar likewise from TBegin, then walked back from itself to the first bar whose price differs from
    // EndPrice and is not empty (or to bar 1). PriceKind -1 takes the options' kinds (0 Close, 1 Open, 2
    // High, 3 Low, others Close); another PriceKind is that kind for both ends. False when a bar lies outside
    // the history, the begin bar is 1 or ends below 2 or at the end bar, or a price is empty.
    bool BarRangeOfPeriod(const InvolvedPriceRules& Rules, int& BeginBar, int& EndBar, int PriceKind,
                          double& EndPrice, double& BeginPrice, double TEnd, double TBegin) const;
    // Its two halves, for callers that look the same moments up many times: the bar a period's end
    // (End) or beginning takes by the inclusion mode (Keep for the other modes), and the prices and
    // the walk back from two such bars, false as BarRangeOfPeriod is.
    int InvolvedBarOfMoment(const InvolvedPriceRules& Rules, bool End, double T, int Keep) const;
    bool BarRangeOfBars(const InvolvedPriceRules& Rules, int& BeginBar, int EndBar, int PriceKind,
                        double& EndPrice, double& BeginPrice) const;

    // --- arcs ---
    // Whether on some grid bar the coordinate Code of body A (A = B) or the angle from B to A
    // (A's value minus B's, 0..360) lies on the arc from Arc1 forwards to Arc2, or passes over it
    // the short way between two consecutive bars. Codes 0 (geocentric longitude) and 2
    // (heliocentric longitude) are answered; any other code, and bars without the values, give false.
    bool ArcReached(int A, int B, int Code, double Arc1, double Arc2) const;
    // The same question for the N equal slices of the circle at once, in one pass over the bars:
    // entry i answers ArcReached(A, B, Code, i 360 / N, (i + 1) 360 / N). Empty for N below 1.
    std::vector<bool> SlicesReached(int A, int B, int Code, int N) const;

    // --- the object's data ---
    TTime_Set TimeSet;                      // the price history every window works on
    std::vector<TBarInterval> Intervals;    // the selected intervals, at most MaxBarIntervals
    std::vector<TEventsWeightArray> Curves; // curves 0..301
    std::int32_t K = 0;                     // extra blocks per bar record: always 0
    bool TableComputed = false;             // the records hold a complete bar table
    bool FormulaComputed = false;           // the formula curves are complete
    double TMin = 0;                        // moment of bar 1
    double TMax = 0;                        // moment of bar N
    ChartFlagWords BodyFlags{};             // slot b is computed when its word is 1

private:
    // Points the table at storage for NewN bars (the reserve for 0); false when it cannot be had.
    bool AcquireTable(int NewN);
    void ReleaseTable();
    // Fresh records for bars -100 .. Last; with a monitor, every 50 bars its progress and a break
    // (the gauge in percent of NewN + 2 bars). Gives the bar at which a break came, or Last + 1.
    int InitialiseRecords(int Last, int NewN, const WorkMonitor* Monitor);
    // F(T): (T - TMin) / (TMax - TMin) on the clock TOfIndex keeps; 0 for a grid without span.
    double SpanFraction(double T) const;
    // Whether the grid's moments follow the exchange's zone history (see TOfIndex).
    bool FollowsExchangeClock() const;
    // The exchange's offset at T less its offset at TMin, in the program's time unit (0 when the grid
    // does not follow the exchange's clock).
    double ClockShift(double T) const;

    std::unique_ptr<TBarAstroRecord[]> reserve_; // the table of an empty grid
    TBarAstroRecord* block_ = nullptr;           // the table's own block, or none
    std::size_t blockBytes_ = 0;                 // its size
    TBarAstroRecord* base_ = nullptr;            // bar 0 of the table in use
    int tableBars_ = 0;
    std::int64_t memoryEstimate_ = 0;
};

} // namespace qv
