#pragma once
// The network of a neural-net model: up to 5 layers of neurons (layer 1 the inputs, the last the
// outputs) joined by weighted links that belong to the receiving neuron, and a linear bypass model
// from the inputs straight onto the outputs. It reads its inputs through a TInputsAbstract it does
// not own, learns by back-propagation with momentum while the orbs and shifts of orb-dependent
// inputs follow their own gradient steps, and is kept in its ".nn3" file.
//
// The link records (weight, last step, active flag, source layer and index) are the model and the
// file's form. The passes run over per-layer arrays in input-major order for every neuron whose
// links are "slot k from neuron k of the layer below, all active, one per neuron below": each such
// neuron still sums its links in slot order, so the result equals the plain walk over the link
// records bit for bit; any other neuron is walked. The arrays hold the newer weights while they are
// used and go back into the records before the records are read (links, files). LiteralWalk makes
// every pass walk the records (the reference the fast passes are measured and tested against).
//
// Random numbers (starting weights, the forward pass's noise) come from the program's generator of
// core/random in a fixed order; the net never reseeds it. Forward is never called from several
// threads: passes over many bars go through ForwardBars, whose parts start from the generator state
// the one sequential pass would have.
#include "core/base/cache_lines.hpp"
#include "models/neural/net/nn_description.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/net/training_regime.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qv {

class TInputsAbstract;
class TSimpleInputSSearch;
struct TEvInfoElementAbout;

inline constexpr int NNMaxLayers = 5;
inline constexpr int NNMaxNeurons = 52000;
inline constexpr int NNMaxOutputSet = 256;
// The outputs a model has at most (the window's slots); a file whose output layer holds more is
// damaged.
inline constexpr int NNMaxOutputs = 24;
inline constexpr int NNReservedRecordSize = 73;
inline constexpr int NNHeaderSize = 151;
inline constexpr int NNLinkRecordSize = 21;
inline constexpr int NNNeuronRecordSize = 25; // without its link slots
inline constexpr const char* NNFileVersion = "NN v7.0";
inline constexpr const char* NNInvalidFormatText =
    "Invalid NN Format !\nWe recommend to train this neural net once again.";

struct TNeuroLink
{
    double Weight = 0;
    double LastStep = 0;
    std::uint8_t Active = 0;
    std::uint16_t SourceLayer = 0;
    std::uint16_t SourceIndex = 0;
};

// lower + r x (upper - lower) with r from the program's generator; a result of exactly 0 is drawn
// once more (and kept then).
double RandomBetween(double Upper, double Lower);

// The activation of a kind (0 sigmoid of gain G, 1 linear 0.25 s + 0.5, 2 linear for s >= 0 and
// sigmoid below, 3 and above s itself).
double Activation(std::uint8_t Kind, double Sum, double Gain);

// One training step of the window's loop (steps 2 to 7 of its order of calls).
struct TTrainingStepArgs
{
    int Bar = 0;
    int Anchor = 0;
    std::span<const std::uint8_t> Frozen;    // per input 1 = its weights into layer 2 stay; empty: none
    std::span<const double> Scales;          // per input
    std::span<const double> Targets;         // per output; 1e10 = none
    std::span<const std::uint8_t> Learning;  // per output 1 = it learns; empty: all
    const TTrainingRegime* Regime = nullptr; // its MinimizeScheme; none: 0
    std::string* Status = nullptr;           // the rate report of suboptimisation
    const TNNTrainingRates* Rates = nullptr; // the run's (none: the program's settings now)
};

// What ForwardBars gives and what a pass on a const net works in.
struct alignas(64) TForwardScratch
{
    std::vector<std::vector<double>> Output, Sum; // per layer
    std::vector<double> Raw, Acc;
};

// What the model-reading dialog lists of a ".nn3" file: its header and description block.
struct TNNInfo
{
    std::string FileName;
    std::string Version;
    TNNDescription Block;
    // False when the file is shorter than its header or has another header; a block that ends early
    // keeps zeros for the rest (and its texts' lengths are clamped to their capacities).
    bool Read(const std::string& Name);
};

class TNeuroNet
{
public:
    // An empty net with the description defaults; Inputs is attached, not owned.
    explicit TNeuroNet(TInputsAbstract* Inputs = nullptr, int LayerCount = 3);
    ~TNeuroNet();
    TNeuroNet(const TNeuroNet&) = delete;
    TNeuroNet& operator=(const TNeuroNet&) = delete;

    TNNDescription Description;
    bool LiteralWalk = false; // every pass walks the link records

    void AttachInputs(TInputsAbstract* Inputs) { inputs_ = Inputs; }
    TInputsAbstract* Inputs() const { return inputs_; }

    // ----- structure -----
    void CreateRandom(int Inputs, int Hidden, int Outputs);
    void CreateRandom4(int Inputs, int Hidden1, int Hidden2, int Outputs);
    // Layers 1..Sizes.size() with Sizes[L-1] neurons of Capacities[L-1] link slots each. Sizes above
    // 52000 or more than 5 layers throw std::invalid_argument.
    void BuildLayers(std::span<const int> Sizes, std::span<const int> Capacities);
    // A net of the layer sizes with random weights, drawn in the order CreateRandom gives them.
    void CreateRandomLayers(std::span<const int> Sizes);
    // Adds an active link (the higher layer's neuron receives it); an input's own link (both layers
    // 1) takes slot 0. False when the receiver has no free slot.
    bool Connect(int FromLayer, int FromIndex, int ToLayer, int ToIndex, double Weight);
    void Clear();
    void CountLinks();
    // 1 + size x capacity over layers 2..count.
    std::int32_t ParameterCount() const;
    void RandomizeWeights();

    int LayerCount() const { return layerCount_; }
    int LayerSize(int Layer) const { return layers_[Layer - 1].Size; }
    int LayerCapacity(int Layer) const { return layers_[Layer - 1].Capacity; }
    int LinkTotal(int Layer) const { return layers_[Layer - 1].LinkTotal; }
    int InputCount() const { return layerCount_ > 0 ? layers_[0].Size : 0; }
    int OutputCount() const { return layerCount_ > 0 ? layers_[layerCount_ - 1].Size : 0; }
    int LinksInUse(int Layer, int Neuron) const;
    int NeuronCapacity(int Layer, int Neuron) const;
    double NeuronOutput(int Layer, int Neuron) const;
    double NeuronSum(int Layer, int Neuron) const;
    const TNeuroLink& Link(int Layer, int Neuron, int Slot) const;
    // A link to change in place (tests, editors); the passes take the change.
    TNeuroLink& MutableLink(int Layer, int Neuron, int Slot);
    bool HasLinear() const { return !linear_.empty(); }
    double Linear(int Input, int Output) const;
    double LinearStep(int Input, int Output) const;
    void SetLinear(int Input, int Output, double Weight);
    bool Seen(int Input) const;
    // Marks the inputs whose entry of Flags is not 0 as seen (a model file set keeps the flags beside
    // the net: the ".nn3" has no place for them); entries past the inputs are ignored.
    void MarkSeen(std::span<const std::uint8_t> Flags);

    // ----- passes -----
    void MarkSeenInputs(int Bar, int Anchor);
    // OneHot: an input index, -1 none, -1000 every input 1.0. Buffer: at least max(inputs, outputs).
    void Forward(int Bar, int Anchor, bool KeepUnseen, std::span<const double> Scales,
                 std::span<double> Buffer, int OneHot = -1, bool EventsOnly = false);
    void ProbeInput(int Index, std::span<double> Buffer);
    // Reads the inputs into a buffer of the net's own: not for several threads at once.
    void LinearForward(int Bar, int Anchor, std::span<const double> Scales, std::span<double> Outputs,
                       int OneHot = -1) const;
    // Forward passes at bars First..Last (KeepUnseen, Scales, EventsOnly as for Forward) into
    // Outputs (bar-major, OutputCount a bar), split into Parts parts over the bars: each part draws
    // its noise from the state the sequential loop has at its first bar. The generator ends as after
    // the loop; the neurons keep their outputs and sums (those of the last training step's pass,
    // which the ".nn3" keeps: lines drawn or not, the file is the same).
    void ForwardBars(int First, int Last, int Anchor, bool KeepUnseen, std::span<const double> Scales,
                     bool EventsOnly, int Parts, std::vector<double>& Outputs);
    // The same with the scale factors of each bar from ScalesOf (called from several threads at once,
    // each call with a buffer of its own of one factor per input), and, when Linear is given, the
    // linear model's outputs at each bar beside the net's (bar-major, OutputCount a bar).
    using BarScales = std::function<void(int Bar, std::span<double> Scales)>;
    void ForwardBars(int First, int Last, int Anchor, bool KeepUnseen, const BarScales& ScalesOf,
                     bool EventsOnly, int Parts, std::vector<double>& Outputs, std::vector<double>* Linear);
    // The generator moved on as ForwardBars over Bars bars moves it, without a pass.
    void SkipForwardBars(long long Bars) const;
    // The linear model's pass on a const net, its inputs read into Raw (a caller's buffer).
    void LinearForwardWith(int Bar, int Anchor, std::span<const double> Scales, std::vector<double>& Raw,
                           std::span<double> Outputs) const;
    // A forward pass on a const net into Scratch, drawing noise from State (no other change), with
    // the gain and noise of Rates.
    void ForwardWith(int Bar, int Anchor, bool KeepUnseen, std::span<const double> Scales, bool EventsOnly,
                     const TNNTrainingRates& Rates, TForwardScratch& Scratch, std::uint32_t& State,
                     std::span<double> Buffer) const;

    // The neurons' outputs and sums, for a pass that only shows the net (a probe, a null level) to
    // put back afterwards: the ".nn3" keeps those of the last training step's pass.
    struct TNeuronState
    {
        std::vector<std::vector<double>> Output, Sum;
    };
    TNeuronState NeuronState() const;
    void SetNeuronState(const TNeuronState& State);

    // ----- training -----
    void BackPropagate(const TTrainingRegime& Regime, int Bar, std::span<const std::uint8_t> Learning,
                       std::span<const std::uint8_t> Frozen, std::string* Status,
                       std::span<const double> Targets, std::span<const double> Outputs, double Momentum,
                       double Rate, double Gain);
    void TrainLinear(int Bar, std::span<const std::uint8_t> Frozen, std::string* Status,
                     std::span<const double> Targets, std::span<const double> LinearOutputs, int Anchor,
                     double Momentum, double Rate);
    void DampLinear();
    // True when the item's orb or shift moved.
    // The orb's steps follow the suboptimisation settings of the rates the run started with
    // (StartSubOptimization; the settings' defaults before any run), not the program's settings now.
    bool SubOptimizeInput(TSimpleInputSSearch& Item, int Bar, double A, double B, std::string* Status);
    // A training run's start: its rates' suboptimisation settings hold until the next start, and the
    // steps begin again (ResetSubOptimization: the steps only).
    void StartSubOptimization(const TNNTrainingRates& Rates);
    void ResetSubOptimization();
    // Steps 2 to 7 of the training loop: seen flags, step counter, net forward, linear forward (damped
    // when its first output exceeds 3.0), back-propagation and the linear step, reading each input
    // once (again only after suboptimisation moved it). True when the linear model was damped.
    bool RunTrainingStep(const TTrainingStepArgs& Args);
    // The same step in two halves, which may run on two threads at once, the inputs' half of a step
    // ahead of the net's half of the steps before it, when the net's half reads nothing the inputs'
    // half writes (TrainsInTwoHalves: no suboptimisation by the net that could move an input): the
    // inputs' half reads the step's inputs, takes the generator's draws, writes the net's input
    // values (InputCount() of them) into NetInputs and takes the linear model's step (true when
    // it was damped); the net's half takes the net's forward pass and back-propagation from them.
    bool TrainsInTwoHalves() const;
    bool RunTrainingStepInputs(const TTrainingStepArgs& Args, std::span<double> NetInputs);
    void RunTrainingStepNet(const TTrainingStepArgs& Args, std::span<const double> NetInputs);
    std::span<const double> StepNetOutputs() const { return stepNet_; }
    std::span<const double> StepLinearOutputs() const { return stepLinear_; }

    // Suboptimisation's rate and the steps (written at every step, in cache lines of their own).
    alignas(64) double SubOptRate = 0.001;
    double SubOptMomentum = 0.8;
    double StepSum = 0;
    std::int32_t StepCounter = 0;
    std::int32_t GlobalStepCounter = 0;

    // ----- file -----
    // Writes the ".nn3" file atomically (platform::FileError when it cannot be written).
    void SaveToFile(const std::string& FileName, const TTrainingRegime& Regime,
                    const std::uint8_t* Record73 = nullptr);
    // The file's bytes as SaveToFile writes them.
    std::string FileBytes(const TTrainingRegime& Regime, const std::uint8_t* Record73 = nullptr);
    // A net from the file, or none with Error = the invalid-format text (a header other than the three
    // versions, a damaged structure, an output layer of more than NNMaxOutputs, a file ending before
    // the linear matrix) or the reading failure. Regime, and with Record73 the caller's record
    // (NNReservedRecordSize bytes), are filled only when a net is returned. The net has no input set.
    static std::unique_ptr<TNeuroNet> LoadFromFile(const std::string& FileName, TTrainingRegime& Regime,
                                                   std::string& Error, std::uint8_t* Record73 = nullptr);
    static std::unique_ptr<TNeuroNet> LoadFromBytes(std::string_view Bytes, TTrainingRegime& Regime,
                                                    std::string& Error, std::uint8_t* Record73 = nullptr);

private:
    TNNTrainingRates subOptRates_;
    // The generator's state after Bars bars of forward passes from Start (a draw an input a bar).
    std::uint32_t StateAfterBars(std::uint32_t Start, long long Bars) const;
    struct Layer
    {
        int Size = 0;
        int Capacity = 0;
        int LinkTotal = 0;
        std::vector<std::size_t> Start; // Size + 1 offsets into Links
        std::vector<std::int32_t> Used;
        std::vector<TNeuroLink> Links;
        std::vector<double> Output, Sum;
        std::vector<std::uint8_t> Flag;
        // the input-major arrays of the neurons of the plain form
        std::vector<int> Plain;    // their indexes
        std::vector<int> PlainPos; // per neuron its place in Plain, -1 when walked
        std::vector<int> Walked;   // the others
        std::vector<double> W, S;  // [k * Plain.size() + r]
        // (Written at every training step: in a cache line apart from the sizes.)
        alignas(64) bool Finite = true; // every weight of W finite (zero sources may be skipped)
        // While Finite: bounds of |W| and |S|, carried through each update by the same rounded
        // operations (rounding is monotone), so that a finite bound shows finite weights.
        double MaxW = 0, MaxS = 0;
        int NeuronCap(int j) const { return static_cast<int>(Start[j + 1] - Start[j]); }
    };

    // Bound raised to |Value| where that is larger (infinite for NaN).
    static double AbsBound(double Bound, double Value);
    void EnsurePlan();
    void FlushLinks() const;
    void Invalidate();
    // (Values: std::vector<double> or TLineVector<double>.)
    template <class Values> void ReadAllInputs(int Bar, int Anchor, Values& Raw) const;
    void OutputsToBuffer(const std::vector<double>& Last, std::span<double> Buffer) const;
    void InputsToBuffer(std::span<const double> Raw, bool KeepUnseen, std::span<const double> Scales,
                        int OneHot, bool EventsOnly, double Noise, std::span<double> Buffer,
                        std::uint32_t& State) const;
    // Layer 1's outputs are Outputs[0] (already filled); layers 2.. into Outputs and Sums.
    void PropagateLayers(std::vector<double>* const* Outputs, std::vector<double>* const* Sums,
                         std::vector<double>& Acc, double Gain) const;
    void LinearFrom(std::span<const double> Raw, std::span<const double> Scales, std::span<double> Outputs,
                    int OneHot) const;
    void BackPropagateAny(int OutLayer, const TTrainingRegime& Regime, int Bar,
                          std::span<const std::uint8_t> Learning, std::span<const std::uint8_t> Frozen,
                          std::string* Status, std::span<const double> Targets,
                          std::span<const double> Outputs, double Momentum, double Rate, double Gain,
                          bool SubOptimize = true);
    void TrainLinearFrom(int Bar, int Anchor, std::span<const std::uint8_t> Frozen, std::string* Status,
                         std::span<const double> Targets, std::span<const double> LinearOutputs,
                         double Momentum, double Rate, bool Cached);
    bool NetDrivesSubOptimization() const;
    bool LinearDrivesSubOptimization() const;
    // The steps of a training step.
    void ReadStepInputs(const TTrainingStepArgs& Args, std::span<double> NetInputs);
    void ForwardStep(std::span<const double> NetInputs, double Gain);
    // The net's pass from the input values (into the layers), its outputs into Outputs (which may
    // be the values' own storage).
    void PropagateFrom(std::span<const double> Values, std::span<double> Outputs, double Gain);
    // Forward with the sigmoid gain and the noise of Rates.
    void ForwardGain(int Bar, int Anchor, bool KeepUnseen, std::span<const double> Scales,
                     std::span<double> Buffer, int OneHot, bool EventsOnly, const TNNTrainingRates& Rates);
    bool LinearForwardStep(const TTrainingStepArgs& Args);
    void LinearTrainingStep(const TTrainingStepArgs& Args);
    void SubOptimizeFrom(int Input, int Bar, double A, double B, std::string* Status);
    bool IsFrozen(std::span<const std::uint8_t> Frozen, int Input) const
    {
        return static_cast<std::size_t>(Input) < Frozen.size() &&
               Frozen[static_cast<std::size_t>(Input)] != 0;
    }

    alignas(64) TInputsAbstract* inputs_ = nullptr;
    int layerCount_ = 0;
    mutable std::vector<Layer> layers_;
    // (Written by the inputs' half of each training step.)
    TLineVector<std::uint8_t> seen_;
    TLineVector<double> linear_, linearSteps_; // [i * outputs + j]
    // What the net's half of a training step writes, in cache lines of its own (the two halves of
    // steps run at once on two threads).
    alignas(64) std::vector<double> deltas_[NNMaxLayers];
    mutable bool planValid_ = false;
    mutable bool linksStale_ = false;
    std::vector<double> stepNet_, work_;
    struct OrbTarget
    {
        int Input;
        TSimpleInputSSearch* Item;
        const TEvInfoElementAbout* Detail;
    };
    std::vector<OrbTarget> orbTargets_;
    std::vector<double> probe_;
    // What the inputs' half writes: one step's reads.
    alignas(64) TLineVector<double> raw_;
    TLineVector<std::uint8_t> rawDirty_;
    bool stepCached_ = false;
    TLineVector<double> stepLinear_;
    std::vector<double> buffer_;
    mutable std::vector<double> linearRaw_;
    bool SubOptimizeWith(TSimpleInputSSearch& Item, const TEvInfoElementAbout* Detail, double A, double B,
                         std::string* Status);
    double* FiniteProbe(std::size_t Columns);
    bool ProbeFinite(std::size_t Columns) const;
};

// Keeps a net's neuron state for the time of a scope (see TNeuroNet::NeuronState).
class TNeuronStateKept
{
public:
    explicit TNeuronStateKept(TNeuroNet& Net) : net_(Net), state_(Net.NeuronState()) {}
    ~TNeuronStateKept() { net_.SetNeuronState(state_); }
    TNeuronStateKept(const TNeuronStateKept&) = delete;
    TNeuronStateKept& operator=(const TNeuronStateKept&) = delete;

private:
    TNeuroNet& net_;
    TNeuroNet::TNeuronState state_;
};

} // namespace qv
