#pragma once
// The zigzag similarity search: the last turning points of today's zigzag (the pattern) against every
// stretch of as many consecutive turning points of zigzags with nearby swing heights (the variants),
// compared by their spacing in time or in bars from the stretch's last point, ranked by a weighted
// distance; and the overlay that lays the price history around a chosen stretch over the present.
#include "core/lists/pair_lists.hpp"
#include "models/marketstat/zigzag/turn_points.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TTime_Set;

inline constexpr int MaxZigVariants = 39;

struct TZigSimilaritySettings
{
    double SwingHeight = 5;      // P, percent
    int PatternLength = 4;       // L, 2..100
    bool Force = false;          // the zigzag builder's forced last swing
    int RangeToVary = 70;        // R, percent of P
    int DetailItem = 1;          // "Draft", "Normal", "Detailed", "Super detailed"
    int EndWeightPosition = 300; // the track bar, 100..1000: end weight T = position / 100
    int AxisMode = 0;            // 0 "Time", 1 "Bar"
};

// 5, 9, 17 or 39 variants for the detail items 0..3; 9 for any other.
int VariantCount(int DetailItem);
// 1 + (T - 1) |0.5 - x| / 0.5: T at both ends of the pattern (x 0 and 1), 1 in its middle.
double NeighbourhoodWeight(double T, double X);
// Variant I of N: P (100 - R) / 100 .. P (100 + R) / 100 in N - 1 even steps.
double VariantSwingHeight(double P, int R, int N, int I);
// Every zigzag of the search: astro mode -1, no LBC limit, last swing 70 %, high-low confirmation.
void BuildSimilarityZigzag(TTurnPoint_Info_List& List, const TZigzagInputs& Inputs, bool Force,
                           double SwingHeight);

class TZigSimilaritySearch
{
public:
    TTurnPoint_Info_List BasisZigzag;
    std::array<TTurnPoint_Info_List, MaxZigVariants> VariantZigzags;
    const TTurnPoint_Info* LastBasisPoint = nullptr;
    // Value the distance, Int1 the index of the stretch's last turning point, Int2 the variant; best first.
    TOrvuDoubleAndIntList SimilarityResults;
    int CalcViewMode = 0;            // the axis mode of the last completed search
    TZigSimilaritySettings Settings; // those of the last search

    void ClearResults() { SimilarityResults.Clear(); }

    // The whole search. False (results empty, CalcViewMode unchanged) when the basis zigzag holds
    // fewer than 7 turning points or fewer than the pattern length. The variants are built and scored
    // over Parts parts (0: as many as the machine offers); the list equals the one of one part.
    // Progress hears the variants done, on the calling thread.
    bool Calculate(const TTime_Set& History, const TZigSimilaritySettings& Settings, int Parts = 0,
                   const std::function<void(int Done, int Of)>& Progress = {});

    // The distance of the stretch of variant V ending at J0 from the pattern; false when a kind differs.
    static bool StretchDistance(const TTurnPoint_Info_List& V, int J0, const TTurnPoint_Info_List& B, int L,
                                double T, int AxisMode, double& D);

    // "Zig=5.0%    2021-03-04 ..." for every entry of the results.
    std::vector<std::string> ListLines(const TTime_Set& History) const;
};

// What the selected stretch lays over the main chart: horizontal coordinates (moments in mode "Time",
// bar indices in mode "Bar") shifted so that the stretch's last turning point falls on today's.
struct TZigOverlay
{
    bool Valid = false;
    double Shift = 0;
    std::vector<double> H;      // kept bars' shifted coordinates, in bar order
    std::vector<double> Closes; // their closes
    double Low = 0, High = 0;   // price scale: kept closes widened by V's visible turning points
    double MinH = 0, MaxH = 0;  // smallest and largest kept coordinate
    int Variant = -1, J0 = -1;
};

// A value V lies in the visible range Left..Right when (V - Left)(V - Right) <= 0.
inline bool InVisibleRange(double V, double Left, double Right)
{
    return (V - Left) * (V - Right) <= 0;
}

// The overlay of result Selected over the visible range; Valid false without that result or when the
// axis mode differs from the search's.
TZigOverlay ComputeZigOverlay(const TZigSimilaritySearch& Search, const TTime_Set& History, int Selected,
                              int AxisMode, double Left, double Right);

// Horizontal coordinate of a turning point or bar: its moment (mode 0) or its bar index (mode 1).
double ZigCoordinate(const TTurnPoint_Info& P, int AxisMode);

} // namespace qv
