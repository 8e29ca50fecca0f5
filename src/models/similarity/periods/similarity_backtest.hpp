#pragma once
// The back test of the similar-period model: the search and the committee are repeated at randomly
// drawn test LBC bars in the last part of the history, for every listed order, committee size and
// forecast length, and each forecast is scored against the bars that really followed. The scores go
// to a sink (the report below, and the report window over it); the report keeps one result list per
// cell [criterion][line][committee size][order][forecast], reduces the cells to means and shares of
// positive scores under the synergy and size filters, builds the grid's texts and marks, and reads and
// writes all of it as a ".similarity_bt" file.
//
// Nothing here touches a window. The searches use the model's parallel scans (Settings.Parts), whose
// kept matches do not depend on the number of parts, so neither does the run.
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/similarity/periods/similar_periods.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;

inline constexpr const char* SimilarityBTExtension = ".similarity_bt";

// Criteria and lines of the result cells.
inline constexpr int BTCorrelation = 0, BTCloseDirection = 1, BTNaive = 2;
inline constexpr int BTBestLine = 0, BTCommitteeLine = 1;

// The words of a list field (split at blanks, commas and semicolons) that are integers other than -1.
std::vector<int> ParseBTList(std::string_view Text);
// The class set of the class field: words 0..255; an empty field (no such word) gives 0..200.
std::bitset<256> ParseBTClasses(std::string_view Text);

struct TSimilarityBTSettings
{
    int SharePercent = 50; // S: the last S percent of the bars hold the test LBCs
    std::vector<int> Orders, Forecasts, Committees;
    std::bitset<256> Classes;
    double LeftShiftDays = 3;
    // A fixed start of the random draws; empty: reseeded from the clock.
    std::optional<std::uint32_t> Seed;
};

// M = max(10, the largest forecast + 1).
int BTForecastMargin(const std::vector<int>& Forecasts);
// The test LBC bar for P in [0, 1]: (100 - S) + S P percent mapped onto bars 1 .. BarCount - M - 1.
int LBCFromFraction(double P, int SharePercent, int BarCount, int Margin);

// The six scores of one forecast, [criterion][line]; empty (1e10) when they cannot be computed.
using TBTScores = std::array<std::array<double, 2>, 3>;
// The best line and the committee line the search and BuildCommittee left for LBC bar B, scored
// against the closes of bars B .. B + F.
TBTScores EvaluateForecast(const TTime_Set& History, const TSimilarityModel& Model, int B, int F, int N);

// What a run tells as it goes.
class TSimilarityBTSink
{
public:
    virtual ~TSimilarityBTSink() = default;
    // The date text of a test LBC about to be searched.
    virtual void LBCListed(const std::string&) {}
    // One score of cell [Criterion][Line][committee index][order index][forecast index].
    virtual void ScoreAdded(int Criterion, int Line, int Committee, int Order, int Forecast, double Score,
                            double SynergyR, double SynergyCD, std::uint16_t Members) = 0;
    // A tested bar: the count so far, the count of bars in the range, the bar's time.
    virtual void BarTested(int, int, double) {}
    // The statistics are due (after 10 tested bars, every 50, and at the end).
    virtual void RecomputePoint() {}
    // Between searches: where a window processes its pending messages.
    virtual void Pending() {}
    // Read once per tested LBC.
    virtual bool BreakRequested() { return false; }
};

struct TSimilarityBTOutcome
{
    int Drawn = 0, Tested = 0, Total = 0;
    bool Broken = false;
};

// The run over the model (its reference chosen, its lines sized to the bar-time list): the class
// filter applied, LBCs drawn, searched and scored. The model's matches and lines are left as the last
// test made them; the caller searches again with its own settings.
TSimilarityBTOutcome RunSimilarityBackTest(const TTime_Set& History, TSimilarityModel& Model,
                                           const TSimilaritySettings& Base, const TSimilarityBTSettings& Test,
                                           TSimilarityBTSink& Sink);

// --- the report ------------------------------------------------------------------------------------

struct TBTCellStatistics
{
    double MeanValue = 1e10;
    double Reserved = 0;
    std::int32_t PositiveCount = 0, NegativeCount = 0;
};

struct TBTFilters
{
    double SynergyR = 0, SynergyCD = 0; // 0: no filter
    int MinLines = 1;                   // committee line only
    double MinCD = 0, MinR = 0;         // 0: no filter
};

struct TBTGridCell
{
    std::string Text;
    int Mark = 0;
    bool Blank = false; // "***"
};

struct TBTGrid
{
    int Columns = 0, Rows = 0;
    std::vector<TBTGridCell> Cells; // row by row
    TBTGridCell& At(int Column, int Row) { return Cells[static_cast<std::size_t>(Row * Columns + Column)]; }
    const TBTGridCell& At(int Column, int Row) const
    {
        return Cells[static_cast<std::size_t>(Row * Columns + Column)];
    }
};

struct TBTGridChoice
{
    int Committee = 0;                // index into CommitteeSizes
    int Line = BTBestLine;            // "Best Line", "Averaged committee Line"
    int Criterion = BTCloseDirection; // "Correlation", "Close Direction", "Naive"
    bool PercentView = true;          // "% +plus/-minus" (always for criteria other than correlation)
    bool OrderOverHorizon = true;     // "Order > Horizon"
};

class TSimilarityBTReport : public TSimilarityBTSink
{
public:
    TOrvuIntegerList CommitteeSizes, Orders, Forecasts;
    std::vector<TOrvuTripleSingleList> ResultLists;
    std::vector<TBTCellStatistics> Statistics;
    TOrvuDoubleList LBCTimes;
    bool HasStatistics = false;

    // Empty result lists and statistics for every cell of the three lists.
    void Setup(const std::vector<int>& Committees, const std::vector<int>& OrderList,
               const std::vector<int>& ForecastList);
    int CellCount() const;
    int CellIndex(int Criterion, int Line, int Committee, int Order, int Forecast) const;

    void ScoreAdded(int Criterion, int Line, int Committee, int Order, int Forecast, double Score,
                    double SynergyR, double SynergyCD, std::uint16_t Members) override;

    static bool PassesFilters(const TBTFilters& Filters, int Criterion, double Score, double SynergyR,
                              double SynergyCD);
    // Means and sign counts of every cell under the filters; Step (when given) hears each cell done.
    void RecomputeStatistics(const TBTFilters& Filters,
                             const std::function<void(int Done, int Of)>& Step = {});
    // The grid of the chosen committee size, line and criterion (empty before statistics exist).
    TBTGrid RefreshReport(const TBTGridChoice& Choice) const;

    // The file's bytes.
    std::string Encode() const;
    // Replaces everything by the file's contents; a short, oversized or foreign file changes nothing
    // and gives false with Error naming Name.
    bool Decode(std::string_view Data, const std::string& Name, std::string& Error);
};

} // namespace qv
