#pragma once
// The first version of the composite model: one term (a body or a body pair in one coordinate at one
// harmonic) computed over the astro series object and judged. The calculation state of the older
// composite window, its settings read once per action, and every stage of its recalculation: the
// analysed index, the target function, the training and split distributions, the term curve over
// history and forecast, the split agreement and predictable zones, the correlation line, the buy/sell
// test and the chi-square active zones.
//
// The stages are the composite model's own routines (term values, target function, training points,
// zone agreement, active zones, trading) taken with the first version's rules.
#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "events/definition/event_def.hpp"
#include "models/composite/term_values.hpp"
#include "models/composite/zone_distributions.hpp"
#include "prices/distribution/distribution.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {
class TFindDynamic;
}

namespace qv::composite1 {

// Seven split distributions at most, whatever "Split on" says.
inline constexpr int MaxSplits = 7;
inline constexpr int ControlGroupLimit = 30;

// The coordinate list: "Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo".
inline constexpr std::array<const char*, 7> CoordinateNames = {"Geo",     "Right Asc", "Helio",   "Decl",
                                                               "Geo Lat", "Phase",     "In Mundo"};
inline constexpr std::array<int, 7> CoordinateKinds = {0, 1, 2, 5, 4, 7, 8};
int CoordinateKindOfItem(int Item);

// What one action reads of the window's controls.
struct TermSettings
{
    // --- the term ---
    int BodyA = 0, BodyB = 0;   // ComboBox1, ComboBox2 (body slots)
    int CoordinateItem = 0;     // ComboBox5
    int HarmonicItem = 0;       // ComboBox6: 0..63 whole, 64..72 fractions, 73 "Manual 1"
    bool Midpoint = false;      // SpeedButton16 down
    bool DoubleMidpoint = true; // CheckBox13
    // --- orbs, degrees packed D.MMSS ---
    double OrbMain = 12, OrbMoon = 36, OrbDecl = 7, OrbLat = 1, OrbInMundo = 30;
    int AccuracyItem = 0; // ComboBox4: 0.1 .. 20 degrees
    // --- the target ---
    TIndicatorDescriptor Index; // IndexDescriptor
    int Algorithm = 1;          // ComboBox8: 0 synodic, 1 "Auto Adjust", 2 "Simple Index", 3 random
    double Alpha = 0.2;
    bool SmoothTarget = false; // CheckBox17
    bool RandomTest = false;   // CheckBox5
    // --- training and split ---
    int TrainingMode = 0;    // ComboBox11: 0 "Use All Points", 1 "Depending on Period"
    double Cycles = 12;      // NumInp8
    int Split = 3;           // SpinEdit2 "Split on" (at most 7 used)
    bool Calculate = true;   // CheckBox9
    bool Projection = false; // CheckBox12
    TEventDef Context;       // ContextEvent
    bool HasContext = false; // the context differs from the empty default event
    bool ZeroMax = false;    // ComboBox9 "0 / Max"
    // --- evaluation ---
    int CorrelationItem = 1;             // ComboBox10: "A", "B", "A+B", "C", "B+C"
    bool ShowBuySell = true;             // CheckBox4
    double MinSpread = 0;                // NumInp1, percent
    int SignalFirst = 0, SignalLast = 0; // the signal interval; 0: LBC bar .. N
    // --- active zones ---
    int ZoneKind = 0;               // ComboBox7: 0 "Empty", 1 "Top/Bottom Turning Points", 2 "Strong Up/Down"
    double MinChanges = 2;          // NumInp7
    int ControlGroups = 20;         // SpinEdit4
    double CriticalChiSquare = 2.5; // NumInp2
    int MinSampleSize = 30;         // SpinEdit3
    int StatisticsMode = 0;         // ReportStatisticsMode
    TIndicatorDescriptor Zigzag;    // ZigzagDescriptor
    // --- the profile ---
    double LBC = EmptyValue; // moment
    int LBCIndex = 1;
    int TestBorderIndex = 1;
    double ManualHarmonic = 0.3;
};

// H of a harmonic item; a computed 0 becomes 1.
double HarmonicOfItem(int Item, double ManualHarmonic = 0.3);
// The harmonic list's texts: "1H".."64H", "1/2H" .. "4/5H", "Manual 1".
std::string HarmonicItemText(int Item);
// The bin width of an accuracy item.
double AccuracyOfItem(int Item);
// The orb of a term (decimal degrees) from the five packed orbs.
double TermOrb(const TermDefinition& Term, const TermSettings& Settings);
// Bodies and coordinate kind admitted by the first version (kinds 3 and 6 never).
bool BodiesAllowed(int Kind, int A, int B);
// The first training bar: 1 without cycles or with "Use All Points", else the last Cycles cycles.
int FirstTrainingBar(int Mode, double Cycles, double CyclesBeforeLBC, int L);
// Byte 2 (positive) or 1 + "%f" + byte 0.
std::string SignedPercentText(double V);

class TermCalculation
{
public:
    explicit TermCalculation(int N = 0);
    void Resize(int N);
    int Bars() const { return IndexSeries.Hi; }

    // --- operations ---
    void LoadIndex(TFindDynamic* Series, const TermSettings& S);
    void CalcTerm(TFindDynamic* Series, const TermSettings& S);
    void ReadTermCurve(const TermSettings& S);
    std::string ShowTargetText(const TermSettings& S) const;
    bool CheckSplitsAgree(int First, int Last) const;
    void FindPredictableZones();
    bool WindowAgrees(int First, int Last, double& Sum) const;
    std::string TermValueText(double Value) const;
    void ShowCorrelation(const TermSettings& S);
    void Evaluate(TFindDynamic* Series, const TermSettings& S);
    void MarkTurningPoints(TFindDynamic& Series, const TermSettings& S);
    void FindActiveZones(const TermSettings& S);
    void ZoneStatistics(int Kind, double From, double To, int& Inside, int& Control, double& Chi,
                        double& Probability) const;
    std::string PointKindName(int Kind) const;
    double Harmonic() const { return H; }

    // --- arrays over bars 1..N ---
    TDArray IndexSeries{1, 0}, IndexMean{1, 0}, TargetSmooth{1, 0}, TermValues{1, 0}, TermCurve{1, 0};
    // --- distributions ---
    TDistribution MainDistribution, TopsDistribution, BottomsDistribution;
    std::array<TDistribution, MaxSplits> SplitDistributions;
    std::array<double, MaxSplits> SplitMinT{}, SplitMaxT{};
    double RangeMin = 0, RangeMax = 360, Circle = 360;
    int Kind = 0;
    double H = 1;
    int BodyA = 0, BodyB = 0;
    TermDefinition Term;
    int K = 0; // Auto Adjust smoothing
    double Orb = 0;
    double BinStatistic = EmptyValue;
    int SplitFirst = 1, SplitLast = 1;
    int TrainingMode = 0;
    int SplitCount = 3; // the split count used (2..7)
    int FirstBar = 1;
    double CyclesBeforeLBC = EmptyValue;
    bool TermValid = false, SplitsAgree = false, SplitEnabled = false, Busy = false;
    bool AlignmentEnabled = false;
    std::string VariationText; // Panel8 after the rebinning
    TOrvuDoubleList PredictableZoneMask;
    std::string PredictableZonesText;
    // --- correlation ---
    double Correlation = EmptyValue;
    int CorrelationPairs = 0;
    bool EnoughPoints = false;
    std::string CorrelationText; // Panel8
    bool CorrelationPositive = false, CorrelationShown = false;
    // --- buy/sell test ---
    TDArray TradeSignals{1, 0};
    double Capital = 0, BuyHold = 100, Annual = 0, Shares = 0, AvgLength = 0;
    std::int32_t Trades = 0, Gains = 0, Losses = 0;
    std::vector<std::string> TradeLines;
    std::string TradeStatsText;
    bool ProfitPicture = false, LossPicture = false;
    // --- active zones ---
    std::vector<std::int32_t> TurningMarks;
    std::vector<std::vector<std::int32_t>> ControlMarks;
    int MarkCount = 0;
    bool Marked = false, PointsOn = false, AZOn = false;
    TOrvuDoubleList TopValues, BottomValues;
    std::vector<TOrvuDoubleList> ControlTopValues, ControlBottomValues;
    int GroupCount = 0;
    std::string ActiveZonesText;
    bool AZPresent = false;
    int ZoneKindShown = 0;
    // 0 none, 1 no series, 2 no data or page left out, 3 invalid term, 10 complete
    int EndedAtStep = 0;

private:
    void TermStages(TFindDynamic& Series, const TermSettings& S);
    void Fill(TFindDynamic& Series, const TermSettings& S);
    void CollectMarkValues();
    ZoneDistributionList SplitList() const;
    bool Circular() const;
    int L = 1;
};

} // namespace qv::composite1
