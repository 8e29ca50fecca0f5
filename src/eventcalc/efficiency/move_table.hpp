#pragma once
// The move table of the efficiency tests: for every bar offset j from -N to N, the average price
// change from each occurrence of an event to the moment (or bar) j bars after it, and, for the
// 'Efficiency Test', the same around as many random control moments. Each occurrence keeps its own
// array of changes over -N..N for the selection statistics. The occurrences are moments (an
// instantaneous event) or flags of the grid bars (a continuous event, an events formula); the sister
// tests' differences are settings: no control curve, the drift removed ('Smoothed'), the price itself
// or its ratio to the occurrence's price ('Proportional') instead of the change. The window reads its
// controls once into EfficiencySettings and makes one build call; the price is always the Close.
#include "astro/darray/d_array.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;
struct WorkMonitor;

// The largest N of the window.
inline constexpr int MaxEfficiencyInterval = 370;
// The price kind of every look-up: the Close.
inline constexpr int EfficiencyPriceSlot = 3;

enum class OffsetMode : std::int8_t {
    Time = 0,     // offsets are multiples of the bar period added to the occurrence's moment
    PriceBars = 1 // offsets count the price series' bars from the occurrence's nearest bar
};

// The part of the price history a test uses: bars of the price series and their moments.
struct TestingInterval
{
    int FromBar = 1;
    int ToBar = 1;
    double From = 0;
    double To = 0;
};

// Bars 1..the price series' last bar from the astro series' first moment; with an LBC index
// (1-based grid bar, -1 for none) the interval ends at the price bar nearest to that grid bar.
TestingInterval InitialTestingInterval(const TFindDynamic& Series, int LbcIndex);

// What a move adds to its offset's average: the price change (PriceChange, by the program's option),
// the later price divided by the occurrence's (no value when that price is empty or 0), or the later
// price itself.
enum class MoveValue : std::int8_t { Change, Proportional, Plain };

struct EfficiencySettings
{
    int N = 10;
    OffsetMode Mode = OffsetMode::Time;
    double TestFrom = 0;
    double TestTo = 0;
    std::uint32_t ControlSeed = 0; // the program generator's seed of the control moments
    // The memory a build may take, in bytes; -1 asks the system for its available memory.
    long long AvailableBytes = -1;
    // The sister tests' differences.
    bool Control = true;   // the control curve around random moments
    bool Smoothed = false; // the drift P[N] - P[-N] spread over the offsets and removed
    MoveValue Value = MoveValue::Change;
    bool FlagsInTestingInterval = true; // flagged bars count only inside TestFrom..TestTo
    bool FlagArrays = true;             // every flagged bar keeps its array of values
};

// Count random moments FirstT + r (LastT - FirstT), r uniform in [0, 1) from the program's generator
// seeded with Seed, each kept to 10 decimals as the window's list writes them.
std::vector<double> MakeControlMoments(int Count, double FirstT, double LastT, std::uint32_t Seed);

enum class BuildOutcome {
    Built,
    TooShort,    // the program's bar count is below 2N: the table is zero
    OutOfMemory, // the occurrence arrays cannot be had: the table is zero
    Broken       // the user broke the pass: partial sums, nothing to select
};

struct MoveTable
{
    int N = 0;                     // the N of the averages
    std::vector<double> AvgChange; // offset j at j + N
    std::vector<std::int32_t> ChangeCount;
    std::vector<double> ControlChange;
    std::vector<std::int32_t> ControlCount;
    std::vector<double> ControlMoments;     // one per occurrence
    std::vector<TDArray> OccurrenceChanges; // one per occurrence, over -ArraysN..ArraysN
    int ArraysN = 0;                        // the N of OccurrenceChanges
    int UsedCount = 0;                      // occurrences inside the filters ("S. Size=")
    std::vector<int> ArrayBars;             // a bar build: the grid bar of each array
    int FlaggedCount = 0;                   // a bar build: the flagged bars
    bool Complete = false;                  // the last build ran through every offset

    double Avg(int j) const { return AvgChange[static_cast<std::size_t>(j + N)]; }
    double Control(int j) const { return ControlChange[static_cast<std::size_t>(j + N)]; }
    // Whether the occurrence arrays belong to a complete build of the present N (a selection may
    // read them).
    bool Selectable() const { return Complete && ArraysN == N; }
};

// The bytes the occurrence arrays of a build take.
long long MoveTableBytes(int Occurrences, int N);

// Builds Table for the occurrence moments (1e10: empty) over the astro series object and its price
// series. The control moments are made from the settings' seed. A monitor hears the progress every
// 64 occurrences and may break the pass there.
BuildOutcome BuildMoveTable(const TFindDynamic& Series, std::span<const double> Occurrences,
                            const EfficiencySettings& Settings, MoveTable& Table,
                            const WorkMonitor* Monitor = nullptr);

// The same for the flagged grid bars (BarFlags[b - 1] for bar b, missing entries 0): every bar b of
// N + 1 .. count - N whose flag is not 0 (and whose moment lies in the testing interval when the
// settings say so) is an occurrence at the bar's moment. With FlagArrays every flagged bar of 1..count
// gets an array (its bar in ArrayBars), so the memory needed is that of the flagged bars alone; the
// control curve is never built here.
BuildOutcome BuildBarMoveTable(const TFindDynamic& Series, std::span<const std::uint8_t> BarFlags,
                               const EfficiencySettings& Settings, MoveTable& Table,
                               const WorkMonitor* Monitor = nullptr);

// The flags of the bars where a curve (values by bar, bar b at b) is not 0, for bars 1..the program's
// bar count.
std::vector<std::uint8_t> BarFlagsOfCurve(const std::vector<float>& Values, int Bars);

} // namespace qv
