#pragma once
// Turning-point event statistics: every event of an events model is evaluated once at every entry of
// the bar-time list into one bit per entry; the tops and bottoms of the detrended zigzag up to the last
// bar before the LBC are then counted at and away from each event's bits, compared with a control
// count by a chi-square term, and the events that pass are summed entry by entry into the indicator.
// The statistics and the indicator read only the bits, so they are rerun cheaply after the
// turning-point selection, the sample size or the critical value changes.
#include "core/lists/bits.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;
class TEvList;
struct TChartRecord;

// The turning-point selection.
enum TurnSelection : int {
    TurnTopBottom = 0,
    TurnTopOnly = 1,
    TurnBottomOnly = 2,
    TurnPoints = 3,
};

// Result codes of TEventTurnStat::Status.
inline constexpr int TurnStatNotTested = 0;
inline constexpr int TurnStatTops = 1;
inline constexpr int TurnStatBottoms = -1;
inline constexpr int TurnStatSignificantTop = 10;
inline constexpr int TurnStatSignificantBottom = -10;
inline constexpr int TurnStatTurningPoints = 100;
inline constexpr int TurnStatSignificantTurningPoints = 1000;

struct TEventTurnStat
{
    std::int32_t Status = 0;
    std::int32_t BarCount = 0;
    std::int32_t ActiveCount = 0;
    std::int32_t Tops = 0;
    std::int32_t Bottoms = 0;
    std::int32_t TurningPoints = 0;
    std::int32_t TopsAtEvent = 0;
    std::int32_t BottomsAtEvent = 0;
    std::int32_t TurningPointsAtEvent = 0;
    std::int32_t ExpectedTops = 0;
    std::int32_t ExpectedBottoms = 0;
    std::int32_t ExpectedTurningPoints = 0;

    bool operator==(const TEventTurnStat&) const = default;
};

// Count x Active / Bars rounded to the nearest integer, halves to the even neighbour; the product is
// formed in 64 bits, so large histories never wrap. 0 when Bars is not above 0.
std::int32_t TurnControlCount(std::int32_t Count, std::int32_t Active, std::int32_t Bars);

// Whether Status marks a significant event (10, -10 or 1000).
bool TurnStatSignificant(int Status);

// A turning point of the zigzag: its bar and whether it is a top.
struct TurnPointMark
{
    int Bar = 0;
    bool Top = false;
};
// The turning points of bars 2 .. L - 1: bar j where z[j - 1], z[j] and z[j + 1] have values and
// (z[j] - z[j - 1]) (z[j] - z[j + 1]) > 0, a top when z[j] > z[j - 1].
std::vector<TurnPointMark> TurningPointsOfZigzag(const std::vector<double>& Z, int L);

// The record of one event: bars 2 .. L - 1 are counted, Z[k] is the detrended zigzag at bar k (1e10
// where it has no value, entries missing past its end count as empty). L below 3 leaves every count 0
// and the event not tested ("NOT ACTIVE").
TEventTurnStat EventTurnStatistics(const TOrvuBits& Bits, const std::vector<double>& Z, int L, int Mode,
                                   int MinSample, double Critical);

TEventTurnStat EventTurnStatistics(const TOrvuBits& Bits, const std::vector<TurnPointMark>& Marks, int L,
                                   int Mode, int MinSample, double Critical);
// The records of every event, in event order, the events split over Parts parts (0: as many as there
// are threads); the turning points are found once for all of them.
std::vector<TEventTurnStat> EventTurnStatistics(const std::vector<TOrvuHugeBits>& Bits,
                                                const std::vector<double>& Z, int L, int Mode, int MinSample,
                                                double Critical, int Parts = 0);

// The text of an event's line: by status, with the chi-square term and the red list mark where the
// event is significant ("NOT ACTIVE" when not tested).
std::string EventStatText(const TEventTurnStat& Stat);

// The indicator: entry 0 empty (1e10), entry j for j = 1 .. Entries - 1 the sum over the events whose
// bit j is set of their vote by the selection (+1 for 10 in modes 0 and 1, -1 for -10 in mode 0, +1
// for -10 in mode 2, +1 for 1000 in mode 3). Entries without a significant event give 0.
std::vector<double> TurnIndicator(const std::vector<TOrvuHugeBits>& Bits,
                                  const std::vector<TEventTurnStat>& Stats, int Mode, int Entries);

// The evaluation: whether event Event holds at bar-time entry Entry. Called from several parts at
// once unless the evaluator runs in one part.
using TurnEntryTest = std::function<bool(int Event, int Entry)>;
// The pump between batches of entries, on the calling thread: the per cent done.
using TurnPump = std::function<void(int Percent)>;

// One bit set of Entries + 10 bits per event, bit j set where Holds(i, j) for j = 1 .. Entries - 1 (bit
// 0 and the spare bits clear). The entries are split over Parts parts (0: as many as there are threads,
// 1 for one part), each owning whole 64-entry words of every event's bits, so the bits equal those of a
// one-part run. Pump hears the progress after every batch.
std::vector<TOrvuHugeBits> EvaluateTurnBits(int EventCount, int Entries, const TurnEntryTest& Holds,
                                            int Parts, const TurnPump& Pump = {});

// The events of a model evaluated over the astro series object's bar-time list: entry j at the grid
// bar ScaleIndexOfT gives for its moment (its records and the three after it), the entry's moment,
// the price history's zone and place, chart Reference. Entries outside the grid stay clear. A model
// holding an event whose evaluation may not run side by side is evaluated in one part.
std::vector<TOrvuHugeBits> EvaluateEventTurnBits(const TFindDynamic& Series, const TEvList& Events,
                                                 const TChartRecord& Reference, int Parts,
                                                 const TurnPump& Pump = {});

} // namespace qv
