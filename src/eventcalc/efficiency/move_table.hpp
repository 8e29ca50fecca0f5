#pragma once
// The move table of the 'Efficiency Test': for every bar offset j from -N to N, the average price
// change from each occurrence of an instantaneous event to the moment (or bar) j bars after it, and
// the same around as many random control moments. Each occurrence keeps its own array of changes over
// -N..N for the selection statistics. The window reads its controls once into EfficiencySettings and
// makes one BuildMoveTable call; the price is always the Close.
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

struct EfficiencySettings
{
    int N = 10;
    OffsetMode Mode = OffsetMode::Time;
    double TestFrom = 0;
    double TestTo = 0;
    std::uint32_t ControlSeed = 0; // the program generator's seed of the control moments
    // The memory a build may take, in bytes; -1 asks the system for its available memory.
    long long AvailableBytes = -1;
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

} // namespace qv
