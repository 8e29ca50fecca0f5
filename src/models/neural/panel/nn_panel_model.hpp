#pragma once
// TNNPanelModel: the neural-net panel without its widgets. It holds one network model with its
// working state: the input events and their inputs, up to 24 outputs, the net with its linear bypass,
// the training regime, the model's own time axis (every price bar, then the future moments up to the
// end of the forecast horizon) and the projection lines of each output slot, with the counters and
// flags of training. The window (TTQV_NN_Window) maps its controls onto TNNPanelSettings and calls
// these operations; the main window's objects are reached through the collaborators given to Init.
#include "core/lists/double_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/reconstruction.hpp"
#include "models/neural/net/training_regime.hpp"
#include "models/neural/panel/least_used_draw.hpp"
#include "models/neural/signals/bss.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TFindDynamic;
class TInputs;
class TPredictorProfile;
class TSpecIniFile;
class TStockEventStruct;
struct TIndicatorDescriptor;
class TTime_Set;
struct TOutputDefinition;

inline constexpr int NNOutputSlots = NNMaxOutputs;

struct EvaluationContext;
using TInputs_ContextSource =
    std::function<void(int Bar, const std::function<void(const EvaluationContext&)>& Use)>;

// What the panel asks of the main window and its host: status texts, repaints, the event pump and
// the results panel's cursor lines. The defaults do nothing (a panel without a window).
class TNNPanelServices
{
public:
    virtual ~TNNPanelServices() = default;
    // Panel 2 of the main window's status bar.
    virtual std::string StatusText() const { return {}; }
    virtual void SetStatusText(const std::string& /*Text*/) {}
    virtual void RepaintMainChart() {}
    virtual void RepaintPlots() {}
    virtual void ResetCursorLines() {}
    // Lets pending window messages run.
    virtual void Pump() {}
    // The full lines changed: the main window repaints its price charts (message 1374, 2).
    virtual void ResultsChanged() {}
    // A training run's step counter, shown at its start and every 10 steps: the steps trained in
    // all, this run's step and its length (0: until the user or the correlation rule stops it).
    virtual void ShowTrainingSteps(int /*TotalSteps*/, long long /*Step*/, long long /*Of*/) {}
};

// The controls that the panel's algorithms read, read once at the start of an action.
struct TNNPanelSettings
{
    int MinOccurrence = 2; // "Min Occurance" (0..10)
    // The null levels ("Reconstruction" page): "Use", the choice (-1 none; 0 "Neural Net NULL",
    // 1 "Real NULL", 2 "Average %X bars after LBC", 3 "Specific Value", 4 "Average %X bars before LBC"),
    // X and the specific value.
    bool UseNullLevels = false;
    int NullChoice = -1;
    int NullBars = 500;
    double NullValue = 0.5;
    // "Zones" page: "Predictable Zones (PZ)", "Window", "Resolution", "Filter (0..1)".
    bool PredictableZones = false;
    int PZWindow = 30;
    int PZResolution = 5;
    double PZFilter = 0.05;
    // "Experimental" page: the statistics of the correlations table.
    bool CoeffOfDetermination = false;
    bool NormalizedDeviation = false;
    // Parts of the result passes (0: as many as the machine has).
    int Parts = 0;
};

// The results panel's "Correlations" table as data: per output a row "NN " + name and a row
// "LIN " + name with their statistics texts, the group's caption and its widths.
struct TCorrelationTable
{
    std::vector<std::pair<std::string, std::string>> Rows;
    std::string Caption;
    int GroupWidth = 238;
    int ColumnWidth = 80;
};

// What a training run reads of the panel's controls and the program's settings, read once at its start.
struct TNNTrainingRun
{
    bool UserStarted = true;     // the "Training" button (else the program: ProgrammaticSteps steps)
    int StopRule = 2;            // 0 "Train % Steps", 1 "Corelation reaches %", 2 "Manually Only"
    int TrainKSteps = 20;        // "Train" .. "K Steps"
    int RecalculateSteps = 1000; // "Recalculate" .. "steps"
    bool ExcludeFirstOutput = false;
    int SpecialMode = 0;   // 0 "Random Training", 1 "Regular Training", 2 "Random+Regular", 3 "Random+Random"
    int PercentSteps = 50; // "% steps"
    int PercentLastBars = 50; // "% last bars"
    bool AutoSave = false;    // "Do AutoSave" every 1000 x AutoSaveKSteps steps
    int AutoSaveKSteps = 100;
    // A back test drives the run: its steps and recalculations per run.
    int BackTestSteps = 0;
    int BackTestRecalculations = 3;
    // Parts of the recalculations' passes (0: as many as the machine has).
    int RecalculationParts = 0;
    // Parts of the steps themselves: with 2 (and a net that allows it) each step's pick, inputs and
    // linear step go on this thread while another part takes the net's passes of the steps before.
    int TrainingParts = 1;
    // The learning rate, momentum, gain and noise of every step of the run: the rates of the
    // settings record the run is handed as it is set up (TrainingRatesOf).
    TNNTrainingRates Rates;
    // The variances of the weights a back test or a training interval search draws again between its
    // runs, of the same record (WeightVariancesOf).
    TNNWeightVariances Variances;
    // The uniform draws of the picks (none: the program's generator).
    std::function<double()> Uniform;
    // "Corelation reaches %": "Interval" (0..4), the ticked curves, "R>" and "Any"/"All" (0/1); the
    // message of the stop goes to ShowMessage (none: a host without border icons, silent).
    int StopInterval = 4;
    std::vector<bool> StopCurves;
    double StopThreshold = 0.7;
    int StopMode = 0;
    std::function<void(const std::string&)> ShowMessage;
    // The autosave; the event calculation when the events are not calculated (afterwards
    // EventsCalculated tells).
    std::function<void()> AutoSaveModel;
    std::function<void()> CalculateEvents;
};

// Raises a flag of the panel for the time of a scope and lowers it however the scope ends (an error
// thrown out of a run must not leave the panel "running" for good).
class TRaisedFlag
{
public:
    explicit TRaisedFlag(bool& Flag) : flag_(Flag) { flag_ = true; }
    ~TRaisedFlag() { flag_ = false; }
    TRaisedFlag(const TRaisedFlag&) = delete;
    TRaisedFlag& operator=(const TRaisedFlag&) = delete;

private:
    bool& flag_;
};

// The smallest count of TrainHits over a range [First, Last] and how many entries of the range still
// have it, so that the smallest count is known at every step without a scan: entries only ever gain
// one hit at a time, so once none is left at the smallest count the next count up is the smallest.
// Beside them one mark per draw position j = 0 .. n of the n entries (j picks entry
// First + max(j, 1) - 1), set while that entry has the smallest count: a few kilobytes that a pick
// reads many times.
class TLeastUsedCounts
{
public:
    void Reset(const std::vector<std::int32_t>& Hits, int First, int Last);
    bool Covers(int First, int Last) const { return Range(First, Last) == range_; }
    // The entry's count went from Old to Old + 1 (Hits holds the new counts).
    void Hit(const std::vector<std::int32_t>& Hits, int Index, std::int32_t Old)
    {
        if (Old != smallest_ || Index < first_ || Index > last_) return;
        const auto j = static_cast<std::size_t>(Index - first_ + 1);
        marks_[j] = 0;
        marks_[0] = marks_[1]; // positions 0 and 1 both pick entry First
        if (--left_ <= kFewMarkRuns) FewLeft(Hits);
    }
    std::int32_t Smallest() const { return smallest_; }
    // The entries of the range that have the smallest count.
    int Left() const { return left_; }
    // n + 1 marks, one per draw position.
    const std::uint8_t* Marks() const { return marks_.data(); }
    // While at most kFewMarkRuns entries are left, the states of their draw positions (Runs 0
    // otherwise, and for ranges too large for whole-number positions).
    const TFewMarks& Few() const { return few_; }

private:
    // The range's marks and their count for the smallest count, and the few left's states.
    void MarkSmallest(const std::vector<std::int32_t>& Hits);
    // At most kFewMarkRuns entries left: once a round none (the next count up is marked afresh), else
    // the states of those left found afresh.
    void FewLeft(const std::vector<std::int32_t>& Hits);
    // First and Last in one word, so that a pick tests its range with one comparison.
    static std::uint64_t Range(int First, int Last)
    {
        return static_cast<std::uint32_t>(First) |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(Last)) << 32;
    }
    int first_ = -1, last_ = -2;
    std::uint64_t range_ = Range(-1, -2);
    std::int32_t smallest_ = 0;
    int left_ = 0;
    std::vector<std::uint8_t> marks_;
    TFewMarks few_;
};

// What the event calculation takes of the main window's event preparation: the evaluation context of
// an axis index (the astro records of its bar, the bar of the global bar count for a moment outside
// the history; called from several threads at once) and the preparation of the items and price
// events the input events need.
struct TNNEventSource
{
    TInputs_ContextSource Contexts;
    std::function<void(const TEvList& Events)> PrepareEvents;
};

// The window settings an outputs file keeps beside the outputs (the ".nn1" member of a model file
// set): the service panel's two buttons, the caption, and the view controls, which the window writes
// and reads itself (section "NN_WIN_SETING").
struct TNNWindowFileSettings
{
    bool Draw = false;    // "Separate Panel"
    bool Inverse = false; // "Inverse Projection Line"
    std::string Caption;  // at most 50 characters when read
    std::function<void(TSpecIniFile& Ini)> WriteControls;
    std::function<void(const TSpecIniFile& Ini)> ReadControls;
};

// The target's values at the axis indices 0 .. Count - 1 into Values, as ValueAt gives them (an event
// target's marks spread out at once, without a search at each index).
void TargetValues(const TStockEventStruct& Target, int Count, std::vector<double>& Values);

// The displayed range (main-chart bar positions) around the LBC bar position L of G bars: half the
// bars after the LBC, at least 20 and at most 365, each side, limited to 1..G.
std::pair<int, int> NNDisplayRange(int L, int G);

// A pair of the close reconstruction: the real close (1e10 when none), the model's value that becomes
// the reconstructed close, and the axis index.
struct TReconstructionPair
{
    double RealClose = 1e10;
    double Value = 1e10;
    int Index = 0;
};
// N for a target that is the relative price oscillator of the close against its exponential average
// of N bars (kind 3, windows 1, N, N, exponential, close); else 0.
int ReconstructionOscillatorPeriod(const TIndicatorDescriptor& Target);
// The closes rebuilt in place: E the exponential average of N bars of History's closes from bar 1 to
// the bar of the first pair's index; for each pair r = R.Denormalize(value), close = (r + 100) E / 100
// (empty r: empty), E moved on by it; then every close shifted so that the first is its real close.
void ReconstructCloses(const TTime_Set& History, int N, std::vector<TReconstructionPair>& Pairs,
                       const TRPO_Reconstr& R);
// The window's text lines (first "DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE"), the save lines and both
// close lists.
struct TReconstructionTable
{
    std::vector<std::string> Lines;
    std::vector<std::string> SaveLines;
    std::vector<double> Reconstructed, Real;
};

// The selector's item after a change when it holds exactly two items (Count 2): the net's item
// while only the linear line shows becomes the linear one, and the other way round.
int BSSComboChoice(int Count, int Selected, bool ShowNN, bool ShowLinear);

// "Alfa=" + (S x 100) / ((100 - S) x B) as "%7.2f" for "% steps" S and "% last bars" B; empty when
// it cannot be computed (the panel keeps its text then).
std::string RegularTrainingAlfaText(int S, int B);

class TNNPanelModel
{
public:
    TNNPanelModel();
    ~TNNPanelModel();
    TNNPanelModel(const TNNPanelModel&) = delete;
    TNNPanelModel& operator=(const TNNPanelModel&) = delete;

    // The collaborators (not owned; they outlive the panel). Init sets the displayed range, a new
    // default net and empty inputs; BuildTimeAxis follows.
    void Init(TFindDynamic* FindDynamic, TPredictorProfile* Profile, TNNPanelServices* Services);
    // Frees the model; the main chart is repainted so that the model's lines go.
    void Done();

    void ClearOutputs();
    void BuildTimeAxis();

    // ----- index helpers (axis entries match a moment within half a second) -----
    int LBCIndex() const;
    int LastBarIndex() const;
    int IndexAtOrBefore() const;
    int BarsAfterLBC() const;

    // The outputs check list, the signal-line selector and the net's output-names text.
    struct TOutputLists
    {
        std::vector<std::string> Outputs;     // each checked
        std::vector<std::string> SignalLines; // "NN: " + name, "LIN: " + name
    };
    TOutputLists FillOutputLists();
    // A fresh net for the current inputs and outputs (nothing without either); the choice of
    // "Training Style " (0 "NN and Linear", 1 "NN Only", 2 "Linear Only") is in TrainingStyleChoice.
    void RecreateNet();
    // The two information captions: "N. Inp/N. Out=" or "No Inputs", and "NN Weight=" ... " K".
    std::pair<std::string, std::string> ModelInfoTexts() const;
    // The topology text ("25(0)->8->1"; without a net "I inputs->O outputs"); empty for a net of
    // another layer count (the text is then left alone).
    std::string TopologyText() const;

    // ----- definition of outputs and inputs, net commands -----
    // The model changed: events not calculated, the lists refilled (when the outputs changed), a new
    // net, no model file, the main chart repainted.
    void ModelChanged(bool OutputsChanged);
    // A new output of the outputs master's definition (at most 24).
    bool AddOutput(const TOutputDefinition& Definition);
    // The inputs master's list as the inputs (orbs suboptimised).
    void SetInputEvents(const TEvList& Events);
    // "Delete Price Events" (Index -1: no row selected, nothing) and "Delete All Price Events".
    void DeleteOutput(int Index);
    void DeleteAllOutputs();
    // "Training Style " (0 "NN and Linear", 1 "NN Only", 2 "Linear Only") and the two "Show" boxes set
    // the part flags; TrainingStyleFromFlags reads the choice back.
    void SetTrainingStyle(int Choice);
    void SetShowBoxes(bool ShowNN, bool ShowLinear);
    int TrainingStyleFromFlags() const;
    // The outputs become copies of the definitions (Refresh: the common ending too).
    void SetOutputs(const std::vector<TOutputDefinition>& Definitions, bool Refresh);
    // Message 1402: the outputs become this one output, its net line in the swatch colour.
    void SetSingleOutput(const TOutputDefinition& Definition, std::int32_t SwatchColour);
    // The inputs of a back-test model: 0 applied, -1 not (the model's file missing in "Lib" and not one
    // of the special kinds, or no event besides the plain numeric one). HiddenUnits and Style (0 both,
    // 1 net only, 2 linear only) of the model definition.
    struct TModelBuilders
    {
        // Fill the list for a "Spectral NN Model" / "Astro NN Model" (with the model's record).
        std::function<void(TEvList&Events)> Spectral, Astro;
    };
    int ApplyModelInputs(const std::string& ModelName, int HiddenUnits, int Style,
                         const TModelBuilders& Builders);
    // "Randomize NN" (Weights) or "Randomize Suboptimization Parameters"; a click (UserClick) while a
    // calculation shows its progress does nothing.
    bool Randomize(bool Weights, bool UserClick, const TNNPanelSettings& Settings,
                   const TNNWeightVariances& Variances);
    // "Stop Calculation".
    void StopCalculationClick();
    // The colour swatch: the first output's net-line colour, its linear-line colour with only
    // "Show  Linear Model" ticked; -1 without outputs.
    std::int32_t SwatchColour(bool ShowNN, bool ShowLinear) const;
    // The "Effective Orb" list: per input its description and suboptimisation parameters.
    std::vector<std::string> InputsWithParameters() const;

    // ----- outputs and criteria files -----
    // The outputs file: the outputs' definitions and, with Settings, their colours and the window's
    // settings. Throws platform::FileError when it cannot be written.
    void WriteOutputsFile(const std::filesystem::path& FileName, const TNNWindowFileSettings* Settings);
    // The same into a settings file held by the caller.
    void FillOutputsFile(TSpecIniFile& Ini, const TNNWindowFileSettings* Settings);
    // The outputs of the file in place of the window's (false with Message when the file cannot be
    // read: the outputs stay), with Settings also the colours and settings.
    bool ReadOutputsFile(const std::filesystem::path& FileName, TNNWindowFileSettings* Settings,
                         std::string& Message);
    // "Read NN Price Events": the outputs of the file, the lists refilled, a new net, no model file.
    bool ReadPriceEvents(const std::filesystem::path& FileName, std::string& Message);
    // "Save NN Price Events": the outputs into the name with ".nn_out"; the message to show.
    std::string SavePriceEvents(const std::string& Name);
    // "Read NN Criteria": the file's events as the inputs (orbs suboptimised), a new net, no model
    // file; false when the file cannot be read (nothing changes).
    bool ReadCriteria(const std::string& FileName);
    // "Save NN Criteria": the inputs into the name with ".hyp" (".hpp" for a protected list); the
    // message to show, empty when nothing was written.
    std::string SaveCriteria(const std::string& Name);

    // The model as "QV_Neural_Net\AutoSave" (".nn1" without window settings, ".nn2", ".nn3") with
    // its description filled as an autosave; ModelFileName stays. Throws platform::FileError when a
    // file cannot be written.
    void AutoSave(const std::string& CreatedText);

    // ----- model file set -----
    // Days from the first axis moment, and from the first training bar's moment, to the LBC.
    double HistoryDays() const;
    double TrainingIntervalDays() const;
    // The three members F.nn1 (outputs, with Settings the window's settings), F.nn2 (the inputs'
    // events as they now stand) and F.nn3 (the net and the regime) of the base name of FileName,
    // replaced together or not at all and marked as one save; ModelFileName does not change.
    // Throws platform::FileError when a member cannot be written (the old members then stay).
    void WriteModelFileSet(const std::string& FileName, const TNNWindowFileSettings* Settings);
    // Reads the three members into new objects and takes them only when all three read, are of one
    // save and fit (members of two saves, or a net without an input for each event or an output for
    // each output, give the damaged-model message): outputs, inputs, net, regime
    // (and with Settings the colours and settings); a save a kill stopped half-way is put right
    // first (platform::RecoverFileSet); the events not calculated,
    // the steps trained (3000 for a set that does not say), ModelFileName = FileName. False with Message,
    // nothing changed, otherwise.
    bool LoadModelFileSet(const std::string& FileName, TNNWindowFileSettings* Settings, std::string& Message);
    // The same over three files of any names (the worksheet's records).
    void WriteModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                         const TNNWindowFileSettings* Settings);
    bool LoadModelFiles(const std::string& Nn1, const std::string& Nn2, const std::string& Nn3,
                        TNNWindowFileSettings* Settings, std::string& Message);
    // What a model file set keeps of the training beside the net, in section "NN_TRAINING" of its
    // ".nn1" (the ".nn3" has no place for it): the steps trained, and per input whether the net saw
    // it in training and whether it took part ("Min Occurance" ranging at the time).
    void WriteTrainingState(TSpecIniFile& Ini) const;
    // A read set's inputs as they stood when it was written, taken by the first event calculation
    // after the read: Active empty leaves the ranging to decide (a template, an older file), and a
    // set without seen flags (an older file) has them marked over the training bars up to the LBC.
    struct TLoadedInputs
    {
        bool Pending = false;
        bool SeenKept = false;
        std::vector<std::uint8_t> Active;
        int Effective = 0;
    };
    TLoadedInputs LoadedInputs;

    // ----- events -----
    // Evaluates every input over axis indices First..Last (-1, -1: the whole axis) and normalises
    // them; a complete run ranges the events and sets EventsCalculated. BreakFlag stops it between
    // batches (EventsCalculated stays false).
    void CalculateEvents(int First, int Last, const TNNEventSource& Source, const TNNPanelSettings& Settings);

    // ----- results -----
    using Lines = std::array<TOrvuDoubleList, NNOutputSlots>;
    // The full lines NNLine and LinLine over the whole axis (both parts always), the null levels when
    // used and the predictable zones of output 0; false (nothing done) while a calculation runs.
    bool CalculateResult(const TNNPanelSettings& Settings);
    // The lines over the displayed range (main-chart bar positions ViewFirst_..ViewLast_, their axis
    // indices into RangeFirst_, RangeLast_) and the correlations table; HistoryText gives a row's
    // correlation-history text (none: empty).
    bool CalculateRangeResult(int ViewFirst_, int ViewLast_, int& RangeFirst_, int& RangeLast_,
                              Lines& NNLines, Lines& LinLines, const TNNPanelSettings& Settings,
                              const std::function<std::string(int Row)>& HistoryText = {});
    // The lines over axis indices First..Last (back tests, reconstruction).
    void CalculateResultInto(int First, int Last, Lines& NNLines, Lines& LinLines,
                             const TNNPanelSettings& Settings);
    TCorrelationTable CorrelationTable;
    std::vector<double> Fits;
    std::vector<std::int32_t> PointCounts;
    bool CalcBreak = false;
    bool CalculationRunning = false; // the progress panel shows
    bool RangeBusy = false;

    // ----- buy/sell signals -----
    // Bit 0 of CalcBuySellSignals: the lists of the displayed range; bit 1: those of the whole axis.
    enum : int { SignalsDisplayed = 1, SignalsWholeAxis = 2 };
    // Whether output k's target allows signals (a price-derived descriptor).
    bool OutputAllowsSignals(int Output) const;
    // The signal lists of every output whose target allows signals, from its algorithm record; the
    // others keep theirs. With bit 0 and a Report, the report part ReportPart (0 profit profile, 1
    // past transactions, 2 recommended signals) of the selector's line SelectedLine (2k the net's,
    // 2k + 1 the linear model's line of output k) over the displayed range goes into Report.
    void CalcBuySellSignals(int Flags, int SelectedLine = -1, int ReportPart = 0,
                            TReportPane* Report = nullptr);
    // One report part of a line simulated with the record over the displayed range.
    TReportPane LineSignalsReport(const TOrvuDoubleList& Line, const TBSSAlgorithmRec& Record,
                                  int Part) const;

    // ----- reconstruction of the close -----
    // Refits the 48 reconstruction objects (NNReconstr, LinReconstr) over the B axis entries before
    // the LBC (and the LBC's), each pair (model output, target value) from the result pass.
    void CollectReconstructionPairs(int B, const TNNPanelSettings& Settings);
    // Collects and fits over B entries, then rebuilds the closes of the pairs (see ReconstructCloses)
    // with the reconstruction object R of output Output.
    void ReconstructClose(int B, std::vector<TReconstructionPair>& Pairs, int Output,
                          const TNNPanelSettings& Settings);
    // The "Reconstruction Close" lines of output k over A entries after the LBC.
    TReconstructionTable ReconstructionCloseTable(int A, int Output, const TNNPanelSettings& Settings);
    std::array<TRPO_Reconstr, NNOutputSlots> NNReconstr, LinReconstr;

    // ----- training -----
    // The training run (steps, recalculations, stop rules); false when it could not start (events not
    // calculated, or a stop before the first step).
    bool RunTraining(const TNNTrainingRun& Run);
    // The training bar of one step (L the LBC axis index, Step of S).
    int PickTrainingBar(int L, int Step, int S, const TNNTrainingRun& Run);
    // "Stop": ends the run (and a back test's).
    void StopClick();
    // One more hit of the entry (TrainHits and the least-used counts); every count 0 again. TrainHits
    // changes only through these two (and BuildTimeAxis).
    void CountHit(int Bar);
    void ResetTrainHits();
    int Recalculations = 0; // of the last run
    bool StopTraining = false, AbortTraining = false, TrainingRunning = false;

    // ----- correlation history, stop rule and displayed range -----
    void ResetCorrelationHistory();
    // The lines over the profile's interval Interval (0 "Training (A)" .. 4 "Verify+Test (C+B)") into
    // the work lines and one correlation per line appended to the histories; the step always.
    void RecordCorrelationHistory(int Interval, const TNNPanelSettings& Settings);
    // The rule over the ticked curves (2k the net's, 2k + 1 the linear model's line of output k) with
    // the threshold: Mode 0 "Any", 1 "All"; the message a host with border icons shows into Message.
    bool CorrelationStopReached(const std::vector<bool>& Ticked, double Threshold, int Mode,
                                std::string* Message) const;
    // " (av=...; var=...; N=...)" of curve C's history, or empty.
    std::string CorrelationHistoryText(int C) const;
    // The results panel's range commands over main-chart bar positions; true when applied (then the
    // range lines are recalculated). Nothing while a range calculation runs.
    bool WidenRange(const TNNPanelSettings& Settings);
    bool NarrowRange(const TNNPanelSettings& Settings);
    bool ShiftRangeRight(const TNNPanelSettings& Settings);
    bool ShiftRangeLeft(const TNNPanelSettings& Settings);
    void ViewAllTestPoints(const TNNPanelSettings& Settings);
    // The range lines of the displayed range recalculated as it stands (all test points when it is
    // no range of the history): a net just read shows its results in the panel at once.
    void RecalculateRange(const TNNPanelSettings& Settings);

    // ----- training services -----
    // The scale factors of bar B relative to A (the LBC index) into Scales (one per input): 1.0 but in
    // the multiframe regime, where an input fades with its distance from the LBC against F x its period.
    void CalcInputScales(int A, int B, std::vector<double>& Scales) const;
    // The same into Scales as it is sized (factors past the inputs 1.0); safe from several threads.
    void CalcInputScalesInto(int A, int B, std::span<double> Scales) const;
    // The inputs a training step on bar B with LBC index A leaves out (multiframe only).
    void MarkExcludedInputs(std::vector<std::uint8_t>& Bits, int A, int B) const;
    // Rewrites the lines from the LBC index to Last as running sums of deviations from the null
    // level; the text of the level ("NULL=" + "%5.4f") into NullText.
    void CalcNullLevels(int Last, std::array<TOrvuDoubleList, NNOutputSlots>& NNLines,
                        std::array<TOrvuDoubleList, NNOutputSlots>& LinLines,
                        const TNNPanelSettings& Settings, std::string* NullText);
    // Switches off the inputs that occur fewer than "Min Occurance" times before the LBC and sets
    // EffectiveInputs; with OnlyIfCalculated nothing unless the events are calculated.
    void RangeEvents(bool OnlyIfCalculated, const TNNPanelSettings& Settings);
    // After a new price history: the axis rebuilt, the displayed indices clamped (opened to 3 before
    // and 5 after when they meet), the slot lists extended with empty values, the outputs rebuilt.
    void AdaptToPriceHistory();

    // ----- data -----
    TFindDynamic* FindDynamic = nullptr;
    TPredictorProfile* Profile = nullptr;
    TNNPanelServices* Services = nullptr;

    TOrvuDoubleList TimeAxis;
    std::vector<std::int32_t> TrainHits;
    std::vector<std::unique_ptr<TStockEventStruct>> Outputs; // at most 24
    TEvList InputEvents;
    std::unique_ptr<TInputs> Inputs;
    std::unique_ptr<TNeuroNet> Net;
    TTrainingRegime Regime;
    std::array<TOrvuDoubleList, NNOutputSlots> NNLine, LinLine, RangeNNLine, RangeLinLine, WorkNNLine,
        WorkLinLine, PZLine, NNCorrHistory, LinCorrHistory;
    std::array<std::vector<std::int32_t>, NNOutputSlots> RangeNNSignals, RangeLinSignals, NNSignals,
        LinSignals;
    std::vector<std::int32_t> CorrHistorySteps;
    std::vector<std::pair<double, double>> LBCFilterIntervals;
    // The trade marks of the last back-test step: X the direction (+1 buy, -1 sell), Y the outcome (+1
    // won, -1 lost, 0 not counted), Tag the axis index.
    TOrvuDoubleAndDoubleList TradeMarks;
    std::vector<double> InputScales;

    int ViewFirst = 1, ViewLast = 1;
    int RangeFirst = 0, RangeLast = 0;
    int TrainStart = 0;
    int LBCAxisIndex = 0;
    int MaxHalfPeriod = -1;
    int EffectiveInputs = 0;
    int TotalSteps = 0;
    int StepsSinceStart = 0;
    int LinearResets = 0;
    int ProgrammaticSteps = 1;
    int TrainingStyleChoice = 0;
    bool TrainingStyleShown = false; // the "Training Style " group
    std::string ModelFileName;
    std::int32_t WindowColour = -1;
    bool EventsCalculated = false;
    bool BreakFlag = false;
    bool BackTestRunning = false, BackTestStop = false;
    // No window shows the range lines (a back-test unit's own panel): the refreshes of them that the
    // randomisation and a training run's recalculations make are left out, and the generator moves
    // on as their passes would have moved it. CalculateRangeResult itself still computes them.
    bool RangeLinesUnseen = false;
    bool Destroying = false;
    bool Alive = false;
    bool AxisRebuilding = false;

private:
    void Pump() const;
    bool ApplyRange(int First, int Last, const TNNPanelSettings& Settings);
    double Uniform(const TNNTrainingRun& Run) const;
    int RandomPick(int A, int C, const TNNTrainingRun& Run) const;
    int LeastUsedPick(int A, int C, const TNNTrainingRun& Run);
    int RegularPick(int A, int L) const;
    int WeightedPick(int A, int L, bool Linear, const TNNTrainingRun& Run) const;
    void ReadOutputsFileSettings(const std::filesystem::path& FileName, TNNWindowFileSettings& Settings);
    // The pending LoadedInputs taken, after the ranging of an event calculation.
    void TakeLoadedInputs();
    TLeastUsedCounts leastUsed_;
    // Per output of a training run its target's values over the axis, read at every step; kept from
    // run to run.
    std::vector<std::vector<double>> trainTargets_;
    // Per line array the axis indices the passes wrote since it was last emptied, so that emptying it
    // again clears only those.
    std::map<const Lines*, std::pair<int, int>> written_;
    // The axis indices of the displayed range (main-chart bar positions ViewFirst_..ViewLast_).
    std::pair<int, int> RangeIndices(int ViewFirst_, int ViewLast_) const;
    // The range lines over the displayed range, or, when they are unseen, only the generator's move.
    void RefreshRangeLines(const TNNPanelSettings& Settings,
                           const std::function<std::string(int Row)>& HistoryText = {});
    // Every line of the outputs' slots sized to the axis (when empty) and emptied.
    void SizeLines(Lines& NNLines, Lines& LinLines);
    // The per-bar step over First..Last into the lines, in batches with the pump between them.
    void ComputeBars(int First, int Last, Lines& NNLines, Lines& LinLines, bool RunNet, bool RunLinear,
                     const TNNPanelSettings& Settings);
    void FillCorrelationTable(int First, int Last, const Lines& NNLines, const Lines& LinLines,
                              const TNNPanelSettings& Settings,
                              const std::function<std::string(int Row)>& HistoryText);
};

} // namespace qv
