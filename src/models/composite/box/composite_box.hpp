#pragma once
// The Composite Box's engine: an ordered list of terms (qv::composite::TCompTerm) added up with their
// weights into one composite curve, the analysed index it is judged against (its target), the
// interval correlation of the two, the buy and sell points on the composite's swings, and the
// ".cmss" files that keep the terms.
//
// Files are built in memory and replaced atomically; a file that cannot be written or read is
// reported by name and leaves the Box (and the file) as they were.
#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "models/composite/term/comp_term.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class TFindDynamic;
class TPredictorProfile;
} // namespace qv

namespace qv::composite {

using TermList = std::vector<std::unique_ptr<TCompTerm>>;

// Recomputes the terms with the history and LBC of Env: the raw target of every distinct descriptor
// once on the calling thread, the terms drawing random values in list order on this thread, the
// others as parts (RunParts). The curves are those of one computation after another.
void RecomputeTermList(TermList& Terms, TFindDynamic* Series, const TermEnvironment& Env, int Parts = 0);

// A term's line in the Box: Header + " W:" + the compact weight + " ORB:" + the orb + " SM:...".
std::string TermLine(const TCompTerm& Term);

// The folder and file of the Box's target.
inline constexpr const char* TargetFileFolder = "Solutions";
inline constexpr const char* TargetFileName = "Target.out";
inline constexpr const char* TargetFileSection = "OUTPUT0";

class TCompositeBox
{
public:
    TCompositeBox();

    // --- links (not owned) ---
    TFindDynamic* FindDynamic = nullptr;
    const TPredictorProfile* Profile = nullptr;

    // --- state ---
    TermList Terms;
    TDArray CompositeCurve{1, 0}, CompositeOnTimeAxis{0, -1};
    TDArray TargetCurve{1, 0}, TargetOnTimeAxis{0, -1};
    double TargetMin = 0, TargetMax = 0;
    double CompositeOffset = 0;
    TIndicatorDescriptor AnalyzedIndex;
    int SmoothPasses = 0; // "Smooth", 0..200
    bool Inverse = false; // the composite window's "Inverse Diagram" is down
    std::uint8_t IntervalKind = 3;
    int TradeFirstBar = 1, TradeLastBar = 0;
    // --- the sum chart: the shown bars and their moments, the rubber band (-1000: none) ---
    int ViewFirstBar = 1, ViewLastBar = 0;
    double ViewFirstT = EmptyValue, ViewLastT = EmptyValue;
    int DragAnchorX = -1000, DragAnchorY = -1000, DragX = 0, DragY = 0;
    // --- the buy/sell points ---
    bool BuySellPoints = false; // "Buy/Sell Points"
    double MinSwing = 30;       // "Min Swing", 2..90 %
    TDArray TradeSignals{1, 0};
    bool HasTradeSignals = false;
    double TradeProfit = 0, TradeBuyHold = 0, TradeAnnual = 0, TradeAvgLength = 0;
    std::int32_t TradeCount = 0, TradeGains = 0, TradeLosses = 0;
    std::string TradeSummary;
    std::vector<std::string> TradeList;
    // --- the correlation (Panel8) ---
    double CorrelationValue = EmptyValue;
    std::int32_t CorrelationPairs = 0;
    // The sign agreement of the composite's and the Close's first-to-last moves over the last scored
    // interval of the optimisation (1e10: not computed); the back-testing reads it.
    double DirectionAgreement = EmptyValue;
    std::string CorrelationCaption;
    bool CorrelationColored = false; // the caption shows a value: red when positive, else blue
    bool CorrelationPositive = false;

    int BarCount() const;
    // The arrays follow the bar count and the bar-time list (a new history).
    void EnsureSizes();
    TermEnvironment Environment() const;

    void ClearTerms();
    // The weighted sum of the ticked terms bar by bar (parts of bars, each in list order), the
    // offset, the smoothing, the trading and the correlation on the unmirrored curve, the time axis,
    // then the mirror when Inverse.
    void RecalculateSum(int Parts = 0);
    // The first part of RecalculateSum: the weighted sum of the ticked terms, the offset and the
    // smoothing passes. Decoded, when given, holds every term's curve values (TermValues), read in
    // place of the curves for the many sums of a search over unchanged terms (a term whose curve
    // has since changed its length is read from the curve).
    void SumTerms(int Parts = 0, const std::vector<std::vector<double>>* Decoded = nullptr);
    // Each term's curve values, bars 0..Hi, as the curve gives them.
    std::vector<std::vector<double>> TermValues(int Parts = 0) const;
    // The composite at the moments of the program's date list (one value per date, 1e10 outside).
    void FillTimeAxis();
    void RefreshAnalyzedIndex();
    void RecomputeTerms(int Parts = 0);
    void CalcIntervalCorrelation(int Kind);
    void RunTradingSimulation();
    // Stable by |W|, largest first.
    void SortByWeight();
    // Every weight from the target's range divided by 100 x the number of terms; the offset 0.
    void RandomWeights();
    void DeleteTerm(int Index);
    void DeleteUnselected();
    std::vector<std::string> TermLines() const;

    // --- files ---
    // False with Error naming the file when it cannot be written; the old file stays.
    bool SaveToFile(const std::string& FileName, const std::string& Prefix, std::string& Error) const;
    // The file's terms computed, then in place of the Box's; a missing or unreadable file is reported
    // and changes nothing. Progress hears i x 100 / Count before each term.
    bool LoadFromFile(const std::string& FileName, const std::string& Prefix, std::string& Error,
                      const std::function<void(int)>& Progress = {});
    // Appends the file's terms (its target is not read).
    bool AddFromFile(const std::string& FileName, std::string& Error);
    // The target between runs.
    void ReadTargetFile();
    void WriteTargetFile() const;
    static std::string TargetFilePath();

private:
    bool ReadTermsFile(const std::string& FileName, const std::string& Prefix, TermList& Into,
                       TIndicatorDescriptor* Target, std::string& Error,
                       const std::function<void(int)>& Progress) const;
    int sizedBars_ = -1, sizedTimes_ = -1;
};

} // namespace qv::composite
