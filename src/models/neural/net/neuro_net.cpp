/*
 * Holds a layered network of weighted links, plus a direct linear map from inputs to outputs, and
 * computes their outputs for bars. Weights exist in two forms: link slots per neuron, and
 * per-layer arrays that EnsurePlan builds for neurons fully linked to the layer below. Invalidate
 * must come before any change to the links, since it writes newer array values back and drops the
 * plan. A forward pass reads the inputs, scales and noises them, runs the layers upward and writes
 * the outputs. Single passes keep neuron values in the layers, while ForwardBars gives each part
 * its own scratch and generator state.
 */
#include "models/neural/net/neuro_net.hpp"

#include "core/parallel/parallel_parts.hpp"
#include "core/random/random.hpp"
#include "core/settings/run_options.hpp"
#include "models/neural/inputs/inputs_abstract.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/net/row_loops.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace qv {

namespace {

// Marks a missing input and replaces an output that is out of range. It is recognised by exact
// comparison, so values are tested for it before they are scaled.
constexpr double Empty = 1e10;

// Sums of the input-major passes: the rows of the sources below, each neuron's sum in the order of
// its slots (element by element, so that any vector width gives the same bits).
QV_ROW_LOOP void AccumulateRows(double* __restrict Acc, const double* __restrict W,
                                const double* __restrict Below, std::size_t Rows, std::size_t Columns,
                                bool SkipZeros)
{
    for (std::size_t k = 0; k < Rows; ++k) {
        const double x = Below[k];
        // A zero input may be skipped only while all weights are finite. Zero times an infinite
        // weight is NaN, and the sum has to show that just as the link walk would.
        if (x == 0.0 && SkipZeros) continue;
        const double* __restrict row = W + k * Columns;
        for (std::size_t r = 0; r < Columns; ++r)
            Acc[r] += row[r] * x;
    }
}

} // namespace

// Keeps a running maximum of absolute values: bound 2 with value -3 gives 3. A NaN fails both
// comparisons and turns the bound into infinity, where it then stays, so a faulty weight cannot
// hide behind a finite bound.
double TNeuroNet::AbsBound(double Bound, double Value)
{
    const double a = std::fabs(Value);
    if (a <= Bound) return Bound;
    return a == a ? a : std::numeric_limits<double>::infinity();
}

// The upper limit comes first. With limits 0.5 and -0.5 a draw of 0.75 gives 0.25. An exact zero
// is drawn once more, so a zero can still come back, and the number of draws taken is not fixed.
double RandomBetween(double Upper, double Lower)
{
    double v = Lower + Random() * (Upper - Lower);
    if (v == 0) v = Lower + Random() * (Upper - Lower);
    return v;
}

// Kind 0 is the logistic curve, kind 1 a straight line, kind 2 the line from 0 upward and the
// logistic curve below, and any other kind passes the sum through. The first three give 0.5 at sum
// 0. Gain acts only on the logistic parts: at sum 2, kind 1 gives 1.0 whatever the gain.
double Activation(std::uint8_t Kind, double Sum, double Gain)
{
    switch (Kind) {
    case 0:
        return 1.0 / (std::exp(-Gain * Sum) + 1.0);
    case 1:
        return 0.25 * Sum + 0.5;
    case 2:
        return Sum >= 0 ? 0.25 * Sum + 0.5 : 1.0 / (std::exp(-Gain * Sum) + 1.0);
    default:
        return Sum;
    }
}

// layers_ has NNMaxLayers entries from the start, whatever the layer count, so loops over all
// possible layers can index it directly.
TNeuroNet::TNeuroNet(TInputsAbstract* Inputs, int LayerCount)
    : inputs_(Inputs), layerCount_(std::clamp(LayerCount, 0, NNMaxLayers)), layers_(NNMaxLayers)
{
}

TNeuroNet::~TNeuroNet() = default;

// ----- structure -----

void TNeuroNet::Clear()
{
    for (auto& l : layers_)
        l = Layer{};
    seen_.clear();
    // The plan is dropped without a flush because the links it would be written back to are gone
    // as well.
    planValid_ = linksStale_ = false;
}

// All sizes are checked before Clear, so a throw leaves the present network as it was. A capacity
// is the number of link slots each neuron of that layer gets.
void TNeuroNet::BuildLayers(std::span<const int> Sizes, std::span<const int> Capacities)
{
    if (Sizes.size() > static_cast<std::size_t>(NNMaxLayers) || Capacities.size() < Sizes.size())
        throw std::invalid_argument("a network has at most 5 layers");
    for (std::size_t L = 0; L < Sizes.size(); ++L)
        if (Sizes[L] < 0 || Sizes[L] > NNMaxNeurons || Capacities[L] < 0)
            throw std::invalid_argument("a network layer has at most 52000 neurons");
    Clear();
    layerCount_ = static_cast<int>(Sizes.size());
    for (int L = 0; L < layerCount_; ++L) {
        Layer& l = layers_[static_cast<std::size_t>(L)];
        l.Size = Sizes[static_cast<std::size_t>(L)];
        l.Capacity = Capacities[static_cast<std::size_t>(L)];
        const auto n = static_cast<std::size_t>(l.Size);
        const auto cap = static_cast<std::size_t>(l.Capacity);
        // Offsets of each neuron's slots in Links, with one extra entry for the end: 2 neurons of
        // capacity 3 give 0, 3, 6.
        l.Start.resize(n + 1);
        for (std::size_t j = 0; j <= n; ++j)
            l.Start[j] = j * cap;
        l.Used.assign(n, 0);
        l.Links.assign(n * cap, TNeuroLink{});
        l.Output.assign(n, 0.0);
        l.Sum.assign(n, 0.0);
        l.Flag.assign(n, 0);
    }
    seen_.assign(static_cast<std::size_t>(InputCount()), 0);
}

// The flush has to come first, as it finds its links through the plan's Plain lists. Call this
// before changing any link; otherwise a later flush would overwrite the change with the old array
// value.
void TNeuroNet::Invalidate()
{
    FlushLinks();
    planValid_ = false;
}

// Layers count from 1 and neurons from 0. A link is stored with the neuron of the higher layer, so
// ends given the other way round are swapped. Returns false when the target neuron does not exist
// or has no free slot.
bool TNeuroNet::Connect(int FromLayer, int FromIndex, int ToLayer, int ToIndex, double Weight)
{
    if (FromLayer > ToLayer) {
        std::swap(FromLayer, ToLayer);
        std::swap(FromIndex, ToIndex);
    }
    if (ToLayer < 1 || ToLayer > layerCount_) return false;
    Layer& l = layers_[static_cast<std::size_t>(ToLayer - 1)];
    if (ToIndex < 0 || ToIndex >= l.Size) return false;
    Invalidate();
    const auto j = static_cast<std::size_t>(ToIndex);
    const int cap = l.NeuronCap(ToIndex);
    const TNeuroLink link{Weight, 0.0, 1, static_cast<std::uint16_t>(FromLayer),
                          static_cast<std::uint16_t>(FromIndex)};
    if (FromLayer == 1 && ToLayer == 1) {
        // An input's own link: slot 0 (the count never passes the slots there are).
        if (cap < 1) return false;
        l.Links[l.Start[j]] = link;
        l.Used[j] = std::min(l.Used[j] + 1, cap);
        return true;
    }
    // Links fill the slots in the order of the calls, and a full neuron refuses more. EnsurePlan
    // depends on that order to recognise fully linked neurons.
    if (l.Used[j] >= cap) return false;
    l.Links[l.Start[j] + static_cast<std::size_t>(l.Used[j])] = link;
    ++l.Used[j];
    return true;
}

// LinkTotal is not kept up by Connect, so it is right only after this has been called. Layers
// beyond the layer count get 0.
void TNeuroNet::CountLinks()
{
    for (int L = 0; L < NNMaxLayers; ++L) {
        Layer& l = layers_[static_cast<std::size_t>(L)];
        l.LinkTotal = 0;
        if (L < layerCount_)
            for (int u : l.Used)
                l.LinkTotal += u;
    }
}

// Counts slots rather than links in use, leaves out the input layer and starts from 1: layers of
// 10, 5 and 1, fully linked, give 1 + 5 * 10 + 1 * 5 = 56.
std::int32_t TNeuroNet::ParameterCount() const
{
    std::int32_t n = 1;
    for (int L = 1; L < layerCount_; ++L)
        n += layers_[static_cast<std::size_t>(L)].Size * layers_[static_cast<std::size_t>(L)].Capacity;
    return n;
}

void TNeuroNet::CreateRandom(int Inputs, int Hidden, int Outputs, const TNNWeightVariances& Variances)
{
    const int sizes[] = {Inputs, Hidden, Outputs};
    CreateRandomLayers(sizes, Variances);
}

void TNeuroNet::CreateRandom4(int Inputs, int Hidden1, int Hidden2, int Outputs,
                              const TNNWeightVariances& Variances)
{
    const int sizes[] = {Inputs, Hidden1, Hidden2, Outputs};
    CreateRandomLayers(sizes, Variances);
}

void TNeuroNet::CreateRandom(int Inputs, int Hidden, int Outputs)
{
    // Takes the weight ranges from the program's neural settings; the overload with Variances does
    // not read them.
    CreateRandom(Inputs, Hidden, Outputs, WeightVariancesOf(NeuralSettings()));
}

void TNeuroNet::CreateRandom4(int Inputs, int Hidden1, int Hidden2, int Outputs)
{
    CreateRandom4(Inputs, Hidden1, Hidden2, Outputs, WeightVariancesOf(NeuralSettings()));
}

void TNeuroNet::CreateRandomLayers(std::span<const int> Sizes, const TNNWeightVariances& Variances)
{
    // Each layer takes every neuron of the layer below; the inputs take themselves.
    std::vector<int> caps(Sizes.size(), 1);
    // Sizes 10, 5, 1 give capacities 1, 10, 5, just enough for the links made below. Sizes must
    // not be empty, since its first and last entries are read.
    for (std::size_t l = 1; l < Sizes.size(); ++l)
        caps[l] = Sizes[l - 1];
    Clear();
    BuildLayers(Sizes, caps);
    const int inputs = Sizes.front();
    const auto nl = static_cast<std::size_t>(inputs) * static_cast<std::size_t>(Sizes.back());
    // One row per input with one column per output, so the weight from i to j is at i * outputs +
    // j.
    linear_.assign(nl, 0.0);
    linearSteps_.assign(nl, 0.0);
    for (double& w : linear_)
        w = RandomBetween(Variances.Linear, -Variances.Linear) / inputs;
    const double v = Variances.Weights;
    for (int i = 0; i < inputs; ++i)
        Connect(1, i, 1, i, RandomBetween(v, -v));
    // For any neuron the sources arrive in rising order, so slot k holds source k. EnsurePlan
    // needs exactly this to put the neuron into the fast arrays; another loop order over i would
    // leave it on the slower link walk.
    for (std::size_t l = 1; l < Sizes.size(); ++l)
        for (int i = 0; i < Sizes[l - 1]; ++i)
            for (int j = 0; j < Sizes[l]; ++j)
                Connect(static_cast<int>(l), i, static_cast<int>(l) + 1, j, RandomBetween(v, -v));
    CountLinks();
}

// Gives new weights to the links in use and keeps the structure, including which links are active.
// The last steps and the seen flags are reset too, so nothing learned before carries over.
void TNeuroNet::RandomizeWeights(const TNNWeightVariances& Variances)
{
    // Without this the arrays would keep the old weights for the next pass, or write them back
    // over the new ones.
    Invalidate();
    std::fill(seen_.begin(), seen_.end(), 0);
    const double v = Variances.Weights;
    for (int L = 0; L < layerCount_; ++L) {
        Layer& l = layers_[static_cast<std::size_t>(L)];
        for (int j = 0; j < l.Size; ++j)
            for (int k = 0; k < l.Used[static_cast<std::size_t>(j)]; ++k) {
                TNeuroLink& link =
                    l.Links[l.Start[static_cast<std::size_t>(j)] + static_cast<std::size_t>(k)];
                double w = RandomBetween(v, -v);
                // Up to three more tries on top of the redraw inside RandomBetween, so that a link
                // hardly ever starts at exactly 0.
                for (int again = 0; again < 3 && w == 0; ++again)
                    w = RandomBetween(v, -v);
                link.Weight = w;
                link.LastStep = 0;
            }
    }
    const int in = InputCount();
    for (double& w : linear_)
        w = RandomBetween(Variances.Linear, -Variances.Linear) / in;
    std::fill(linearSteps_.begin(), linearSteps_.end(), 0.0);
}

// In this and the following readers the layer counts from 1 and the neuron from 0; an index out of
// range throws.
int TNeuroNet::LinksInUse(int L, int j) const
{
    return layers_.at(static_cast<std::size_t>(L - 1)).Used.at(static_cast<std::size_t>(j));
}

int TNeuroNet::NeuronCapacity(int L, int j) const
{
    return layers_.at(static_cast<std::size_t>(L - 1)).NeuronCap(j);
}

double TNeuroNet::NeuronOutput(int L, int j) const
{
    return layers_.at(static_cast<std::size_t>(L - 1)).Output.at(static_cast<std::size_t>(j));
}

double TNeuroNet::NeuronSum(int L, int j) const
{
    return layers_.at(static_cast<std::size_t>(L - 1)).Sum.at(static_cast<std::size_t>(j));
}

const TNeuroLink& TNeuroNet::Link(int L, int j, int k) const
{
    // The arrays may hold newer weights than the slots, so they are written back before a slot is
    // read. The slot index is limited by the capacity, so a slot not yet in use can be read too.
    FlushLinks();
    const Layer& l = layers_.at(static_cast<std::size_t>(L - 1));
    if (k < 0 || k >= l.NeuronCap(j)) throw std::out_of_range("no such link slot");
    return l.Links[l.Start.at(static_cast<std::size_t>(j)) + static_cast<std::size_t>(k)];
}

// Write through the reference before the next pass. That pass may build the plan again, after
// which a write through an old reference would not reach the arrays and could be overwritten by a
// flush. Ask for a new reference each time.
TNeuroLink& TNeuroNet::MutableLink(int L, int j, int k)
{
    Invalidate();
    Layer& l = layers_.at(static_cast<std::size_t>(L - 1));
    if (k < 0 || k >= l.NeuronCap(j)) throw std::out_of_range("no such link slot");
    return l.Links[l.Start.at(static_cast<std::size_t>(j)) + static_cast<std::size_t>(k)];
}

double TNeuroNet::Linear(int i, int j) const
{
    // Row by input, column by output: with 3 outputs, input 2 and output 1 are at 2 * 3 + 1 = 7.
    return linear_.at(static_cast<std::size_t>(i) * static_cast<std::size_t>(OutputCount()) +
                      static_cast<std::size_t>(j));
}

double TNeuroNet::LinearStep(int i, int j) const
{
    return linearSteps_.at(static_cast<std::size_t>(i) * static_cast<std::size_t>(OutputCount()) +
                           static_cast<std::size_t>(j));
}

void TNeuroNet::SetLinear(int i, int j, double Weight)
{
    linear_.at(static_cast<std::size_t>(i) * static_cast<std::size_t>(OutputCount()) +
               static_cast<std::size_t>(j)) = Weight;
}

bool TNeuroNet::Seen(int i) const
{
    return seen_.at(static_cast<std::size_t>(i)) != 0;
}

// Only sets flags and never clears them, so several calls add up. Flags beyond the number of
// inputs are ignored.
void TNeuroNet::MarkSeen(std::span<const std::uint8_t> Flags)
{
    for (std::size_t i = 0; i < std::min(Flags.size(), seen_.size()); ++i)
        if (Flags[i] != 0) seen_[i] = 1;
}

// ----- the input-major arrays -----

void TNeuroNet::EnsurePlan()
{
    // In this mode every neuron is computed from its links, so pending array values are written
    // back and the arrays are left out of use.
    if (LiteralWalk) {
        Invalidate();
        return;
    }
    if (planValid_) return;
    for (int L = 1; L < layerCount_; ++L) {
        Layer& l = layers_[static_cast<std::size_t>(L)];
        const int nb = layers_[static_cast<std::size_t>(L - 1)].Size;
        l.Plain.clear();
        l.Walked.clear();
        l.PlainPos.assign(static_cast<std::size_t>(l.Size), -1);
        for (int j = 0; j < l.Size; ++j) {
            // A neuron is plain when it has exactly one link per neuron of the layer below, all
            // active and in source order. SourceLayer counts from 1 while L counts from 0, so L is
            // the number of the layer directly below.
            bool plain = l.Used[static_cast<std::size_t>(j)] == nb && l.NeuronCap(j) >= nb;
            for (int k = 0; plain && k < nb; ++k) {
                const TNeuroLink& link =
                    l.Links[l.Start[static_cast<std::size_t>(j)] + static_cast<std::size_t>(k)];
                plain = link.Active == 1 && link.SourceLayer == L && link.SourceIndex == k;
            }
            if (plain) {
                l.PlainPos[static_cast<std::size_t>(j)] = static_cast<int>(l.Plain.size());
                l.Plain.push_back(j);
            } else {
                l.Walked.push_back(j);
            }
        }
        const std::size_t nr = l.Plain.size();
        // Ordered by source first, then by plain neuron: with 3 plain neurons, source 2 and column
        // 1 are at 2 * 3 + 1 = 7. AccumulateRows reads one source's row at a time, so the two
        // layouts must stay in step.
        l.W.assign(static_cast<std::size_t>(nb) * nr, 0.0);
        l.S.assign(static_cast<std::size_t>(nb) * nr, 0.0);
        l.Finite = true;
        l.MaxW = l.MaxS = 0;
        for (std::size_t r = 0; r < nr; ++r) {
            const std::size_t base = l.Start[static_cast<std::size_t>(l.Plain[r])];
            for (int k = 0; k < nb; ++k) {
                const TNeuroLink& link = l.Links[base + static_cast<std::size_t>(k)];
                l.W[static_cast<std::size_t>(k) * nr + r] = link.Weight;
                l.S[static_cast<std::size_t>(k) * nr + r] = link.LastStep;
                // One infinite or NaN weight turns off the skipping of zero inputs for the whole
                // layer.
                l.Finite = l.Finite && std::isfinite(link.Weight);
                l.MaxW = AbsBound(l.MaxW, link.Weight);
                l.MaxS = AbsBound(l.MaxS, link.LastStep);
            }
        }
    }
    planValid_ = true;
    // The arrays have just been copied from the links, so both forms agree.
    linksStale_ = false;
}

// Works from const readers too, so a read can write to the links; while the links are stale, do
// not read them from several threads. Only plain neurons are written back, because the others have
// no copy in the arrays.
void TNeuroNet::FlushLinks() const
{
    if (!linksStale_) return;
    for (int L = 1; L < layerCount_; ++L) {
        Layer& l = layers_[static_cast<std::size_t>(L)];
        const int nb = layers_[static_cast<std::size_t>(L - 1)].Size;
        const std::size_t nr = l.Plain.size();
        for (std::size_t r = 0; r < nr; ++r) {
            const std::size_t base = l.Start[static_cast<std::size_t>(l.Plain[r])];
            for (int k = 0; k < nb; ++k) {
                TNeuroLink& link = l.Links[base + static_cast<std::size_t>(k)];
                link.Weight = l.W[static_cast<std::size_t>(k) * nr + r];
                link.LastStep = l.S[static_cast<std::size_t>(k) * nr + r];
            }
        }
    }
    linksStale_ = false;
}

// ----- passes -----

template <class Values> void TNeuroNet::ReadAllInputs(int Bar, int Anchor, Values& Raw) const
{
    Raw.resize(static_cast<std::size_t>(InputCount()));
    inputs_->ValuesAt(Bar, Anchor, Raw);
}
// The template body is in this file, so other files can use it only with the vector types
// instantiated here.
template void TNeuroNet::ReadAllInputs(int, int, std::vector<double>&) const;
template void TNeuroNet::ReadAllInputs(int, int, TLineVector<double>&) const;

// An input counts as seen once it has had a value that is neither empty nor 0. The flag matters in
// InputsToBuffer, which gives unseen inputs the default value unless KeepUnseen is set.
void TNeuroNet::MarkSeenInputs(int Bar, int Anchor)
{
    const int n = InputCount();
    for (int i = 0; i < n; ++i) {
        const double v = inputs_->Value(i, Bar, Anchor);
        if (v != Empty && v != 0.0) seen_[static_cast<std::size_t>(i)] = 1;
    }
}

void TNeuroNet::InputsToBuffer(std::span<const double> Raw, bool KeepUnseen, std::span<const double> Scales,
                               int OneHot, bool EventsOnly, double Noise, std::span<double> Buffer,
                               std::uint32_t& State) const
{
    const int n = InputCount();
    const double noise = Noise;
    // The bit comparison accepts only +0.0, so a noise of -0.0 takes the full path below.
    if (std::bit_cast<std::uint64_t>(noise) == 0 && !EventsOnly) {
        // Without noise each input still takes its draw, but the value is the input itself (0 for
        // zeros): the draws are skipped and the generator moved on by as many.
        for (int i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const double raw = Raw[u];
            // Scaling stretches the value about 0.5, not about 0: raw 0.8 with scale 2 gives 0.3 *
            // 2 + 0.5 = 1.1.
            const double v = raw == Empty ? Empty : (raw - 0.5) * Scales[u] + 0.5;
            const double b = v == Empty ? NNDefaultInput : v;
            // Turns -0.0 into 0.0.
            Buffer[u] = b == 0.0 ? 0.0 : b;
        }
        State = RandStateAfter(State, static_cast<std::uint64_t>(n));
    } else {
        for (int i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const double raw = Raw[u];
            double v = raw == Empty ? Empty : (raw - 0.5) * Scales[u] + 0.5;
            // Replaces the real values: plain numeric inputs become 1 and the others count as
            // empty, which makes them the default input.
            if (EventsOnly) v = inputs_->IsPlainNumeric(i) ? 1.0 : Empty;
            double b = v == Empty ? NNDefaultInput : v;
            const double r = RandomFrom(State);
            // A zero input becomes r * noise, other values move to either side: b 0.6, noise 0.1
            // and r 0.25 give 0.6 + 0.2 * 0.25 = 0.65.
            if (b == 0.0)
                b = r * noise;
            else
                b = b + 2 * noise * (0.5 - r);
            Buffer[u] = b;
        }
    }
    // Comes after the noise, so unseen inputs hold the exact default, while their draws have been
    // taken and the generator's position does not depend on the flags.
    if (!KeepUnseen)
        for (int i = 0; i < n; ++i)
            if (seen_[static_cast<std::size_t>(i)] == 0) Buffer[static_cast<std::size_t>(i)] = NNDefaultInput;
    // Overrides the whole buffer: -1 leaves it alone, -1000 sets every input to 1, and another
    // number sets that input to 1 and the rest to 0. The draws above have been taken in any case.
    if (OneHot == -1000) {
        for (int i = 0; i < n; ++i)
            Buffer[static_cast<std::size_t>(i)] = 1.0;
    } else if (OneHot != -1) {
        for (int i = 0; i < n; ++i)
            Buffer[static_cast<std::size_t>(i)] = i == OneHot ? 1.0 : 0.0;
    }
}

// Outputs[0] must already hold the input values; the layers above are filled from the bottom up.
// Results go only to the vectors passed in, so several threads can run this on one network when
// each brings its own.
void TNeuroNet::PropagateLayers(std::vector<double>* const* Outputs, std::vector<double>* const* Sums,
                                std::vector<double>& Acc, double Gain) const
{
    const double gain = Gain;
    const bool fast = planValid_ && !LiteralWalk;
    for (int L = 1; L < layerCount_; ++L) {
        const Layer& l = layers_[static_cast<std::size_t>(L)];
        const std::uint8_t kind = Description.Activation[static_cast<std::size_t>(L - 1)];
        std::vector<double>& out = *Outputs[L];
        std::vector<double>& sum = *Sums[L];
        out.resize(static_cast<std::size_t>(l.Size));
        sum.resize(static_cast<std::size_t>(l.Size));
        // Sums one neuron link by link. A source may lie in any lower layer, not just the one
        // directly below, as those outputs are already complete.
        const auto walk = [&](int j) {
            double s = 0;
            const std::size_t base = l.Start[static_cast<std::size_t>(j)];
            for (int k = 0; k < l.Used[static_cast<std::size_t>(j)]; ++k) {
                const TNeuroLink& link = l.Links[base + static_cast<std::size_t>(k)];
                if (link.Active) s += link.Weight * (*Outputs[link.SourceLayer - 1])[link.SourceIndex];
            }
            sum[static_cast<std::size_t>(j)] = s;
            out[static_cast<std::size_t>(j)] = Activation(kind, s, gain);
        };
        if (!fast) {
            for (int j = 0; j < l.Size; ++j)
                walk(j);
            continue;
        }
        const std::vector<double>& below = *Outputs[L - 1];
        const std::size_t nr = l.Plain.size();
        const std::size_t nb = below.size();
        Acc.assign(nr, 0.0);
        const double* acc = Acc.data();
        AccumulateRows(Acc.data(), l.W.data(), below.data(), nb, nr, l.Finite);
        for (std::size_t r = 0; r < nr; ++r) {
            const auto j = static_cast<std::size_t>(l.Plain[r]);
            sum[j] = acc[r];
            out[j] = Activation(kind, acc[r], gain);
        }
        // Neurons with missing, inactive or differently ordered links are not in the arrays, so
        // their links are always current and can be read directly.
        for (int j : l.Walked)
            walk(j);
    }
}

void TNeuroNet::OutputsToBuffer(const std::vector<double>& Last, std::span<double> Buffer) const
{
    // An output beyond 100 in size is treated as no result: 250 becomes Empty, while exactly 100
    // is kept.
    for (std::size_t j = 0; j < Last.size(); ++j)
        Buffer[j] = std::fabs(Last[j]) > 100 ? Empty : Last[j];
}

void TNeuroNet::Forward(int Bar, int Anchor, bool KeepUnseen, std::span<const double> Scales,
                        std::span<double> Buffer, int OneHot, bool EventsOnly)
{
    ForwardGain(Bar, Anchor, KeepUnseen, Scales, Buffer, OneHot, EventsOnly, CurrentTrainingRates());
}

// Buffer carries the inputs in and the outputs back, so it needs room for whichever of the two is
// larger.
void TNeuroNet::ForwardGain(int Bar, int Anchor, bool KeepUnseen, std::span<const double> Scales,
                            std::span<double> Buffer, int OneHot, bool EventsOnly,
                            const TNNTrainingRates& Rates)
{
    if (layerCount_ < 1) return;
    ReadAllInputs(Bar, Anchor, raw_);
    std::uint32_t state = RandSeed();
    InputsToBuffer(raw_, KeepUnseen, Scales, OneHot, EventsOnly, Rates.Noise, Buffer, state);
    // Puts the advanced state back into the shared generator, so the next pass continues with
    // fresh draws.
    SetRandSeed(state);
    PropagateFrom(Buffer, Buffer, Rates.SigmoidGain);
}

void TNeuroNet::PropagateFrom(std::span<const double> Values, std::span<double> Outputs, double Gain)
{
    EnsurePlan();
    Layer& in = layers_[0];
    // The values are copied before any output is written, which is why callers may pass the same
    // buffer for both.
    std::copy(Values.begin(), Values.begin() + in.Size, in.Output.begin());
    std::vector<double>* outs[NNMaxLayers];
    std::vector<double>* sums[NNMaxLayers];
    for (int L = 0; L < NNMaxLayers; ++L) {
        // Points the pass at the layers' own vectors, so NeuronOutput and NeuronSum show this pass
        // afterwards.
        outs[L] = &layers_[static_cast<std::size_t>(L)].Output;
        sums[L] = &layers_[static_cast<std::size_t>(L)].Sum;
    }
    PropagateLayers(outs, sums, work_, Gain);
    OutputsToBuffer(layers_[static_cast<std::size_t>(layerCount_ - 1)].Output, Outputs);
}

// Shows the response to a single input set to 1 with the others at 0. No bar is read, nothing is
// scaled and no random number is drawn.
void TNeuroNet::ProbeInput(int Index, std::span<double> Buffer, double Gain)
{
    if (layerCount_ < 1) return;
    for (int i = 0; i < InputCount(); ++i)
        Buffer[static_cast<std::size_t>(i)] = i == Index ? 1.0 : 0.0;
    PropagateFrom(Buffer, Buffer, Gain);
}

// Everything that changes is in Scratch, State and Buffer, so parts can run it side by side on one
// network. It does not build the plan; the caller does that first, otherwise the slower link walk
// is used.
void TNeuroNet::ForwardWith(int Bar, int Anchor, bool KeepUnseen, std::span<const double> Scales,
                            bool EventsOnly, const TNNTrainingRates& Rates, TForwardScratch& Scratch,
                            std::uint32_t& State, std::span<double> Buffer) const
{
    Scratch.Output.resize(NNMaxLayers);
    Scratch.Sum.resize(NNMaxLayers);
    ReadAllInputs(Bar, Anchor, Scratch.Raw);
    InputsToBuffer(Scratch.Raw, KeepUnseen, Scales, -1, EventsOnly, Rates.Noise, Buffer, State);
    const int n = InputCount();
    Scratch.Output[0].assign(Buffer.begin(), Buffer.begin() + n);
    std::vector<double>* outs[NNMaxLayers];
    std::vector<double>* sums[NNMaxLayers];
    for (int L = 0; L < NNMaxLayers; ++L) {
        outs[L] = &Scratch.Output[static_cast<std::size_t>(L)];
        sums[L] = &Scratch.Sum[static_cast<std::size_t>(L)];
    }
    PropagateLayers(outs, sums, Scratch.Acc, Rates.SigmoidGain);
    OutputsToBuffer(Scratch.Output[static_cast<std::size_t>(layerCount_ - 1)], Buffer);
}

// Each bar takes one draw per input, so 3 bars of 20 inputs move the state on by 60 draws. A
// negative count moves it by none.
std::uint32_t TNeuroNet::StateAfterBars(std::uint32_t Start, long long Bars) const
{
    return RandStateAfter(Start, static_cast<std::uint64_t>(std::max(Bars, 0LL)) *
                                     static_cast<std::uint64_t>(std::max(InputCount(), 0)));
}

// Leaves the shared generator where computing that many bars would have left it.
void TNeuroNet::SkipForwardBars(long long Bars) const
{
    SetRandSeed(StateAfterBars(RandSeed(), Bars));
}

// Uses the same scales for every bar. If there are fewer scales than inputs, the remaining inputs
// keep the 1.0 that each part starts with.
void TNeuroNet::ForwardBars(int First, int Last, int Anchor, bool KeepUnseen, std::span<const double> Scales,
                            bool EventsOnly, int Parts, std::vector<double>& Outputs)
{
    const std::size_t n = static_cast<std::size_t>(InputCount());
    ForwardBars(
        First, Last, Anchor, KeepUnseen,
        [Scales, n](int, std::span<double> Out) {
            std::copy(Scales.begin(),
                      Scales.begin() + static_cast<std::ptrdiff_t>(std::min(n, Scales.size())), Out.begin());
        },
        EventsOnly, Parts, Outputs, nullptr);
}

// Outputs gets one row per bar, with bar First + b starting at b * outputs; Linear, when given,
// has the same layout. ScalesOf is called from the parts, so it must allow calls at the same time.
// An empty range leaves both results empty.
void TNeuroNet::ForwardBars(int First, int Last, int Anchor, bool KeepUnseen, const BarScales& ScalesOf,
                            bool EventsOnly, int Parts, std::vector<double>& Outputs,
                            std::vector<double>* Linear)
{
    Outputs.clear();
    if (Linear != nullptr) Linear->clear();
    if (layerCount_ < 1 || Last < First) return;
    // Built once before the parts start, because building writes to the layers that all parts then
    // read.
    EnsurePlan();
    const int bars = Last - First + 1;
    const int nIn = InputCount();
    const int nOut = OutputCount();
    const std::size_t width = static_cast<std::size_t>(std::max(nIn, nOut));
    Outputs.assign(static_cast<std::size_t>(bars) * static_cast<std::size_t>(nOut), 0.0);
    if (Linear != nullptr) Linear->assign(Outputs.size(), 0.0);
    Parts = std::clamp(Parts, 1, bars);
    const std::uint32_t start = RandSeed();
    // The gain and noise as the pass starts: its parts never read the program's settings.
    const TNNTrainingRates rates = CurrentTrainingRates();
    std::vector<TForwardScratch> scratch(static_cast<std::size_t>(Parts));
    RunParts(Parts, [&](int Part) {
        // 10 bars in 4 parts start at 0, 2, 5 and 7, and each part ends where the next begins.
        const int from = static_cast<int>(static_cast<long long>(bars) * Part / Parts);
        const int to = static_cast<int>(static_cast<long long>(bars) * (Part + 1) / Parts);
        // Jumps straight to the state a single run would have at this part's first bar, so the
        // noise does not depend on the number of parts.
        std::uint32_t state = StateAfterBars(start, from);
        std::vector<double> buffer(width), scales(static_cast<std::size_t>(nIn), 1.0), raw;
        TForwardScratch& s = scratch[static_cast<std::size_t>(Part)];
        for (int b = from; b < to; ++b) {
            ScalesOf(First + b, scales);
            ForwardWith(First + b, Anchor, KeepUnseen, scales, EventsOnly, rates, s, state, buffer);
            // Each part writes only the rows of its own bars, so no locking is needed.
            std::copy(buffer.begin(), buffer.begin() + nOut,
                      Outputs.begin() + static_cast<std::ptrdiff_t>(b) * nOut);
            if (Linear != nullptr) {
                LinearForwardWith(First + b, Anchor, scales, raw, buffer);
                std::copy(buffer.begin(), buffer.begin() + nOut,
                          Linear->begin() + static_cast<std::ptrdiff_t>(b) * nOut);
            }
        }
    });
    // Each part advanced only its own copy, so the shared generator is moved on here by all the
    // bars together.
    SetRandSeed(StateAfterBars(start, bars));
}

TNeuroNet::TNeuronState TNeuroNet::NeuronState() const
{
    TNeuronState s;
    for (int L = 0; L < layerCount_; ++L) {
        s.Output.push_back(layers_[static_cast<std::size_t>(L)].Output);
        s.Sum.push_back(layers_[static_cast<std::size_t>(L)].Sum);
    }
    return s;
}

// A layer's values are restored only when their size fits the present layer, so a state from a
// network of another shape is taken over in part or not at all.
void TNeuroNet::SetNeuronState(const TNeuronState& State)
{
    for (std::size_t L = 0; L < std::min(State.Output.size(), static_cast<std::size_t>(layerCount_)); ++L) {
        Layer& l = layers_[L];
        if (State.Output[L].size() == l.Output.size()) l.Output = State.Output[L];
        if (L < State.Sum.size() && State.Sum[L].size() == l.Sum.size()) l.Sum = State.Sum[L];
    }
}

void TNeuroNet::LinearForwardWith(int Bar, int Anchor, std::span<const double> Scales,
                                  std::vector<double>& Raw, std::span<double> Outputs) const
{
    ReadAllInputs(Bar, Anchor, Raw);
    LinearFrom(Raw, Scales, Outputs, -1);
}

// Adds each scaled input times its row of weights, without noise and without default values for
// empty inputs. Inputs 0.5 and 2 with weights 0.2 and 0.1 give 0.1 + 0.2 = 0.3. An index in OneHot
// other than -1 replaces the values with 1 for that input and 0 for the rest.
void TNeuroNet::LinearFrom(std::span<const double> Raw, std::span<const double> Scales,
                           std::span<double> Outputs, int OneHot) const
{
    const int nIn = InputCount();
    const auto nOut = static_cast<std::size_t>(OutputCount());
    std::fill(Outputs.begin(), Outputs.begin() + static_cast<std::ptrdiff_t>(nOut), 0.0);
    // A network without linear weights gives zeros, not stale values.
    if (linear_.empty()) return;
    for (int i = 0; i < nIn; ++i) {
        const auto u = static_cast<std::size_t>(i);
        double x = Raw[u] == Empty ? Empty : (Raw[u] - 0.5) * Scales[u] + 0.5;
        if (OneHot != -1) x = i == OneHot ? 1.0 : 0.0;
        // An empty input adds nothing; neither does 0 (x * w is 0, or a fault when w is not finite).
        if (x == Empty || x == 0.0) continue;
        const double* row = linear_.data() + u * nOut;
        for (std::size_t j = 0; j < nOut; ++j) {
            const double v = Outputs[j] + x * row[j];
            if (std::isfinite(v)) Outputs[j] = v; // a faulty product leaves the output as it was
        }
    }
}

void TNeuroNet::LinearForward(int Bar, int Anchor, std::span<const double> Scales, std::span<double> Outputs,
                              int OneHot) const
{
    // linearRaw_ belongs to the network, so calls of this method must not overlap although it is
    // const. The parts of ForwardBars use LinearForwardWith with a buffer of their own.
    ReadAllInputs(Bar, Anchor, linearRaw_);
    LinearFrom(linearRaw_, Scales, Outputs, OneHot);
}

} // namespace qv
