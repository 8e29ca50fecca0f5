#pragma once
// Back-testing scenarios of the network models: which models are tested (model definitions), against
// which price-event outputs, by which criteria, and how the LBC moves through the history. After a
// run the scenario holds one outcome per model i, output j, network part k (0 network, 1 linear
// model), LBC step l (0..S) and criterion m, and one score per model, output, part and criterion.
//
// A scenario is two files: a settings file (the outputs' sections, then section "BT_OPTIONS") and,
// when results are kept, a binary companion of the same name with the extension ".bt_dat"
// (little-endian, no header; its dimensions are those of the settings file):
//   block 1  i < M, j < O, k < 2, l <= S, m < C   the two doubles of the outcome cell (16 bytes)
//   block 2  the same loops                        the progress mark (int32)
//   block 3  i < M, j < O, k < 2, m < C            the score (36 bytes, TBT_Score)
//   block 4  l <= S                                the step label: a length byte and 30 characters
//   block 5  l <= S                                the step's LBC moment (double)
// Files of version 1 and 2 keep the step labels and moments in the settings file instead (sections
// "V_LBC" and "V_LBC_T", keys "V_" + l); saving always writes version 3.
#include "app/metric/composite_criteria.hpp"
#include "app/style/analysis_style.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/byte_set.hpp"
#include "core/lists/pair_lists.hpp"
#include "models/neural/outputs/outputs_file.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

class TOrvuDoubleList;
class TTime_Set;

// ---------------------------------------------------------------------------------------------------
// The program-wide training settings a scenario runs with.

struct TTrainingSettingsSnapshot
{
    double NNWeightVariance = 0.0;
    double LinearWeightVariance = 0.0;
    double NNLearningRate = 0.0;
    double NNMomentum = 0.0;
    std::int32_t ResultRedraws = 0;   // intermediate result refreshes of a fixed-length training
    std::int32_t TradeSignalBars = 0; // bars after the LBC that trade signals need
};

// Copies the program-wide settings into the snapshot, and back.
void SaveTrainingSettings(TTrainingSettingsSnapshot& Snapshot);
void RestoreTrainingSettings(const TTrainingSettingsSnapshot& Snapshot);
// Seven fields separated by the character of code 1: the four doubles 15 wide with 7 decimals, the
// word "EMPTY", the two integers in decimal.
std::string SettingsSnapshotToText(const TTrainingSettingsSnapshot& Snapshot);
// The current settings first; then fields 1 to 4 and 6, 7 of the text, each kept when it is missing
// or no number (field 5 is skipped).
void SettingsSnapshotFromText(TTrainingSettingsSnapshot& Snapshot, std::string_view Text);

// ---------------------------------------------------------------------------------------------------
// Model definitions and criteria.

// A field of a model definition or criterion text that must be a number and is not.
class BackTestTextError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* CurrentModelName = "Current Model";
inline constexpr const char* SpectralNNModelName = "Spectral NN Model";
inline constexpr const char* AstroNNModelName = "Astro NN Model";

struct TBT_Model_Info
{
    // A model file of the "Lib" folder, "Current Model" (the neural-net window's model) or a built-in
    // kind ("Spectral NN Model", "Astro NN Model"), each optionally followed by "@" and further text.
    std::string Name;
    std::int32_t IntervalKind = 0; // 0 all bars before the LBC, 1 the last N bars, 2 multiframe
    std::int32_t Bars = 0;         // N
    std::int32_t ContinueBars = 0; // continue N: bars of a further training
    double Smoothing = 5.0;        // sm, the multiframe factor
    std::int32_t TrainLength = 0;  // a training from random weights
    std::int32_t ContinueLength = 0;
    std::int32_t LengthUnit = 0; // 0 "steps", 1 "epoh" (one pass over the bars)
    std::int32_t Hidden = 0;
    std::int32_t ModelKind = 0; // 0 network and linear model, 1 network only, 2 linear model only
    FixedCycleOptionsRec SpectrumCalcOptions;  // "Spectral NN Model"
    CompositeCriteriaRec SpectrumModelOptions; // "Astro NN Model"

    // The editor's "Modify": sm and both option records' smoothing; N and the calculation options'
    // bars; the hidden units.
    void SetModelSmoothing(double Value);
    void SetModelBars(std::int32_t Value);
    void SetModelHidden(std::int32_t Value);
};

// The fields 1..12 joined by ";" (name, interval kind, N, train length, hidden, model kind, continue
// length, sm, calculation options, model options, continue N, unit).
std::string ModelInfoToText(const TBT_Model_Info& Model);
// The n-th ";"-word is field n (runs of ";" count as one). Fields 2 to 7 must be integers
// (BackTestTextError otherwise); sm defaults to 5, continue N to N, the unit to 0, the two option
// records to those of the current analysis style.
TBT_Model_Info ModelInfoFromText(std::string_view Text);

struct TBT_Test_Info
{
    std::int32_t Kind = 0;    // 0..9 below; 10..20 are criteria with a horizon only
    std::int32_t Horizon = 0; // bars after the LBC
    std::int32_t Method = 0;  // kind 6: the direction method 0..6
    std::int32_t Signals = 0; // kind 7: number of trade signals
    double Swing = 10.0;      // kind 7: swing in per cent
    std::int32_t ExcludeFirstBar = 0;
    std::int32_t Inversion = 0;
    std::int32_t Window = 10; // kind 8: bars within which two signals come
    std::int32_t With = 0;    // kinds 0 and 9: 0 "with index", 1 "with close", 2 "(reconstr.-close)"
};

// Criterion kinds.
enum : std::int32_t {
    btCorrelation = 0,
    btNextTradeTarget = 1,
    btCoincidenceTarget = 2,
    btNextTradeClose = 3,
    btCoincidenceClose = 4,
    btNextTradeReconstruction = 5,
    btDirection = 6,
    btTradeSignals = 7,
    btTwoSignals = 8,
    btVariance = 9,
};

// Nine fields joined by ";".
std::string TestInfoToText(const TBT_Test_Info& Test);
// Kind and horizon must be integers (BackTestTextError otherwise); the others keep their defaults
// when missing or no number.
TBT_Test_Info TestInfoFromText(std::string_view Text);

// The name of a direction method of kind 6 (empty outside 0..6).
std::string DirectionMethodName(std::int32_t Method);

// The part of the name before the first "@" is exactly "Spectral NN Model" / "Astro NN Model".
bool IsSpectralNNModel(const TBT_Model_Info& Model);
bool IsAstroNNModel(const TBT_Model_Info& Model);
bool IsBuiltinNNModel(const TBT_Model_Info& Model);

// A name of a scenario file may name a model file only as a plain file name inside "Lib": no folder
// separators, no "..", nothing absolute.
bool IsPlainModelFileName(std::string_view Name);

// ---------------------------------------------------------------------------------------------------
// Results.

struct TBT_Score
{
    std::int32_t Right = 0;
    std::int32_t Wrong = 0;
    double ChiSq = 0.0;
    double Average = 0.0;
    double Average2 = 0.0;
    std::int32_t Best = 0; // 1 on the best score
};
inline constexpr std::size_t BTScoreFileSize = 36;

using TBTOutcome = std::pair<double, double>;

// One block of cells with fixed dimensions; every index is checked.
template <class T, std::size_t Rank> class TBTArray
{
public:
    void Allocate(const std::array<std::size_t, Rank>& Dimensions, const T& Value)
    {
        dims_ = Dimensions;
        std::size_t n = 1;
        for (std::size_t d : dims_)
            n *= d;
        cells_.assign(n, Value);
    }
    bool Allocated() const { return !cells_.empty(); }
    const std::array<std::size_t, Rank>& Dimensions() const { return dims_; }
    template <class... I> T& operator()(I... Index)
    {
        return cells_[Offset({static_cast<std::size_t>(Index)...})];
    }
    template <class... I> const T& operator()(I... Index) const
    {
        return cells_[Offset({static_cast<std::size_t>(Index)...})];
    }

private:
    std::size_t Offset(const std::array<std::size_t, Rank>& Index) const
    {
        std::size_t at = 0;
        for (std::size_t d = 0; d < Rank; ++d) {
            if (Index[d] >= dims_[d]) throw std::out_of_range("back-testing result index out of range");
            at = at * dims_[d] + Index[d];
        }
        return at;
    }
    std::array<std::size_t, Rank> dims_{};
    std::vector<T> cells_;
};

// What restricts the outcomes that are scored.
class TBack_Testing_Info_Filter
{
public:
    enum : std::int32_t { PageAll = 0, PageFirst = 1, PageSelected = 2, PageTime = 3 };

    std::uint8_t Model = 0; // the one model scored
    TByteSet Criteria;      // the criteria scored (all at first)
    bool UseNetwork = true;
    bool UseLinear = true;
    std::int32_t Page = PageAll;
    std::int32_t FirstSteps = 0;     // page 1: steps 0..FirstSteps (-1: all)
    std::int32_t SelectedFirst = -1; // page 2 (-1: none)
    std::int32_t SelectedLast = -1;
    TOrvuDoubleAndDoubleList ExcludedHours; // page 3: pairs From/To in hours of day

    TBack_Testing_Info_Filter() { Criteria.set(); }
    // False only for a moment that is not empty, on page 3, whose hour of day lies in an excluded
    // pair's hours (both ends included).
    bool Accepts(double Moment) const;
};

// The best or worst cell of a model (TBack_Testing_Info::BestCell).
struct TBTCell
{
    bool Found = false;
    std::int32_t Right = 0;
    std::int32_t Wrong = 0;
    std::int32_t Samples = 0;
    double Percentage = EmptyValue;
    std::int32_t Output = 0;
    std::int32_t Part = 0;
    std::int32_t Criterion = 0;
};

// Two ranked cells (TBack_Testing_Info::BestTwoOfModel); -1 indexes where none was found.
struct TBTCellIndex
{
    std::int32_t Model = -1, Output = -1, Part = -1, Criterion = -1;
    bool operator==(const TBTCellIndex&) const = default;
};
struct TBTBestTwo
{
    TBTCellIndex First;
    TBTCellIndex Second;
    double Value = EmptyValue;
};

// ---------------------------------------------------------------------------------------------------
// The scenario.

inline constexpr std::size_t BTNameCapacity = 255;
inline constexpr std::size_t BTStepTextCapacity = 30;
inline constexpr const char* BTResultsExtension = ".bt_dat";

class TBack_Testing_Info
{
public:
    // The defaults; the training settings taken from the program's; the program-wide report and
    // backup names set to "report_" / "backup_" + the present day and time (5_Mar_2007_9_7).
    TBack_Testing_Info();
    TBack_Testing_Info(TBack_Testing_Info&&) noexcept = default;
    TBack_Testing_Info& operator=(TBack_Testing_Info&&) noexcept = default;

    std::string Name = "Back Testing";
    std::int32_t Version = 3;
    std::uint8_t CreatePictures = 0;
    std::uint8_t CreateDetailed = 1;
    std::uint8_t Debug = 0; // not stored, like CreatePictures: handed to the input loading
    std::vector<TBT_Model_Info> Models;
    TOutputList Outputs;
    std::int32_t IncrementLBCTimes = 5; // S: steps 0..S are tested
    std::vector<TBT_Test_Info> Criteria;
    std::int32_t IncrementShift = 20; // bars per step
    bool Randomize = true;
    std::vector<std::string> About;
    std::string FileName;
    std::string ReportFileName;
    std::int32_t SingularShift = 0;
    std::int32_t CurrentModel = 0;
    std::int32_t CurrentStep = 0;
    // 0 "Constant Shift", 1 "Normalized (Zero point)", 2 "Random", 3 "Normalized (Max/Min point)".
    std::uint8_t NormalizeLBC = 2;
    double LBC0H = 0.0;
    double LBC24H = 24.0;
    bool AutoBreak = false;
    double AutoBreakMinPercentage = 54.0;
    std::int32_t AutoBreakMinSampleSize = 100;

    TBTArray<TBTOutcome, 5> Values;      // [i][j][k][l][m]
    TBTArray<TBTOutcome, 5> SpareValues; // not stored
    TBTArray<std::int32_t, 5> Marks;     // [i][0][0][l][0] = 1: step l of model i is done
    TBTArray<TBT_Score, 4> Scores;       // [i][j][k][m]
    std::vector<std::string> StepTexts;  // at most 30 characters each
    std::vector<double> StepMoments;
    std::vector<double> SpareMoments; // not stored
    std::vector<double>
        StepCloses; // the close at each step's LBC, which the step is judged against; not stored

    std::int32_t InputLBest = 0;
    std::int32_t OutputLBest = 0;
    std::int32_t NNBBBest = 0;
    std::int32_t CriteriaBest = 0;

    TTrainingSettingsSnapshot GeneralOptions;

    int ModelCount() const { return static_cast<int>(Models.size()); }
    int OutputCount() const { return static_cast<int>(Outputs.size()); }
    int CriteriaCount() const { return static_cast<int>(Criteria.size()); }

    // The outputs, models and criteria, About and FileName; results stay.
    void Clear();
    void ClearOutputs();
    void ClearModels();
    void ClearCriteria();
    // Sizes every result array for the lists and S (M+5, O+3, 2, S+32, C+5; S+2 steps) with empty
    // outcomes, zero marks, cleared scores, empty labels and empty moments.
    void AllocateResults();
    bool IsEmpty() const;
    bool HasNeuralModel() const;

    // Writes the settings file and, with results (and results allocated), the companion; the two are
    // replaced together or not at all. False with Message, nothing written, when a file cannot be
    // written or a model's name is one the file cannot keep (empty, or holding ";").
    bool SaveToFile(const std::string& File, bool WithResults, std::string& Message);
    // Reads the scenario (and, with results, the companion when it exists) into a copy; only a whole
    // read replaces this scenario. A field that is no number, a count beyond the keys present, a
    // damaged outputs section or a companion shorter than its dimensions give false and a Message
    // naming the file and the key or block; the scenario then stays as it was. A save of the pair
    // that a kill stopped half-way is put right first (platform::RecoverFileSet). The outputs are
    // built over History's first TimeAxisCount bars.
    bool LoadFromFile(const std::string& File, TTime_Set& History, int TimeAxisCount, bool WithResults,
                      std::string& Message);

    // Sizes and lengths.
    std::int32_t TotalSteps() const;
    // The trade signals' criteria look TradeSignalBars on (the run's, taken at its start).
    std::int32_t MaxCriterionHorizon(bool WithTradeSignals, std::int32_t TradeSignalBars) const;
    // The training length of model CurrentModel at step CurrentStep.
    std::int32_t TrainingLength() const;
    std::int32_t TrainingLength(std::int32_t Model, std::int32_t Step);
    // The names of the model files that are missing from "Lib", each followed by ";".
    std::string ModelNamesText() const;

    // Scoring.
    void ScoreResults(const TBack_Testing_Info_Filter* Filter, std::int32_t& Count,
                      TOrvuDoubleList* StepScores);
    TBTCell BestCell(int Model) const;
    TBTCell WorstCell(int Model) const;
    bool AutoBreakHit(int Model) const;

    // Texts.
    std::string BestWorstText(int Model) const;
    std::string ResultCellText(std::uint8_t DisplayMode, int Model, double Value, int Criterion, int Part,
                               int Output) const;
    double BestValueOfModel(std::string_view DisplayName, std::uint8_t DisplayMode) const;
    TBTBestTwo BestTwoOfModel(std::uint8_t DisplayMode, std::string_view DisplayName) const;

    // The size of the companion file for the present lists and S.
    std::uintmax_t ResultsFileSize() const;

private:
    struct NoStamp
    {
    };
    explicit TBack_Testing_Info(NoStamp);
    TBTCell RankCell(int Model, bool Best) const;
    void SearchModelCells(std::string_view DisplayName, std::uint8_t DisplayMode, double InitialLow,
                          const TBTCellIndex* Skip, TBTCellIndex& Found, double& Result) const;
    std::string ResultsToBytes() const;
    bool ResultsFromBytes(const std::string& Bytes, const std::string& File, std::string& Message);
    // Whether a results file of Size bytes holds every block of the scenario's counts (else the
    // message names the first block cut short), and the bytes each step takes in it.
    bool ResultsFit(std::size_t Size, const std::string& File, std::string& Message) const;
    std::size_t ResultsStepBytes() const;
};

// The companion file of a scenario file.
std::filesystem::path BackTestResultsFile(const std::filesystem::path& ScenarioFile);

// The stamp of the default report and backup names: day_Mon_year hour_minute, no leading zeros.
std::string BackTestNameStamp();

// The bars a criterion looks at after the LBC (a trade signals' criterion TradeSignalBars).
std::int32_t CriterionHorizon(const TBT_Test_Info& Criterion, std::int32_t TradeSignalBars);
// 320 x train length x hidden for "Spectral NN Model", 500 x ... for "Astro NN Model" and "Current
// Model" (names compared without regard to case); otherwise the number of events of the model file
// in "Lib" times both (0 for a missing file or a name that is not a plain file name).
std::int64_t ModelCost(const TBT_Model_Info& Model);

void ClearScore(TBT_Score& Score);
void ScoreChiSquare(TBT_Score& Score);
// The value of a cell in a display mode: 0 ChiSq (empty without outcomes), 1 Average, 2 Average2.
double ScoreDisplayValue(const TBT_Score& Score, std::uint8_t DisplayMode);

std::string ScoreText(const TBT_Score& Score, std::uint8_t Mode, bool WithAverage);
std::string BackTestModelText(const TBT_Model_Info& Model, int Mode);
// Fills Text for kinds 0..9 (other kinds leave it); mode 1 then removes every character below 32.
void BackTestCriterionText(const TBT_Test_Info& Criterion, std::uint8_t Mode, std::string& Text);
std::string BackTestCriterionText(const TBT_Test_Info& Criterion, std::uint8_t Mode);

} // namespace qv
