// Training of the network: back-propagation with momentum, the linear model's step, its damping, the
// suboptimisation of the inputs' orbs and shifts, and the one training step of the window's loop.
#include "core/random/random.hpp"
#include "core/text/number_text.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "models/neural/inputs/inputs_abstract.hpp"
#include "models/neural/inputs/simple_input.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/net/row_loops.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// Marks a missing value. It is tested with ==, so it must be passed on unchanged and never scaled
// or averaged.
constexpr double Empty = 1e10;
constexpr int RateCheckSteps = 300;
// The furthest an orb or a shift may move in one suboptimisation step, in either direction.
constexpr double StepLimit = 0.3;
constexpr double MinOrb = 0.5;

// The derivative factor of an activation kind; WithGain in the output layer of a 3-layer net.
double Derivative(std::uint8_t Kind, double y, double s, bool WithGain, double Gain)
{
    const double g = Gain;
    switch (Kind) {
    case 0:
        return WithGain ? g * y * (1 - y) : y * (1 - y);
    case 1:
        return WithGain ? 0.25 * g : 0.25;
    // A straight line from s = 0 upwards and a curve below it; the two slopes meet at 0.25 when y
    // is 0.5. With y = 0.8, y * (1 - y) gives 0.16, and a gain of 2 makes it 0.32.
    case 2:
        if (s >= 0) return WithGain ? 0.25 * g : 0.25;
        return WithGain ? g * y * (1 - y) : y * (1 - y);
    // An unknown kind has slope 0, so its neurons get no delta and pass no error down.
    default:
        return 0;
    }
}

// The momentum step of the links from the inputs, row by row of the input-major arrays: each
// weight on its own (any vector width gives the same bits); frozen inputs' rows stay.
QV_ROW_LOOP void StepRows(double* __restrict W, double* __restrict S, const double* __restrict E,
                          const double* __restrict X, const std::uint8_t* Frozen, std::size_t FrozenSize,
                          std::size_t Rows, std::size_t Columns, double Mu)
{
    for (std::size_t k = 0; k < Rows; ++k) {
        // The size test lets a short or empty Frozen mean that the remaining inputs are free. A
        // frozen row keeps its last steps as well as its weights.
        if (k < FrozenSize && Frozen[k] != 0) continue;
        const double xi = X[k];
        double* __restrict w = W + k * Columns;
        double* __restrict s = S + k * Columns;
        for (std::size_t r = 0; r < Columns; ++r) {
            // E already contains the learning rate. With E = 0.1, input 0.5, Mu = 0.8 and a last
            // step of 0.02, the new step is 0.05 + 0.016 = 0.066.
            const double step = E[r] * xi + Mu * s[r];
            s[r] = step;
            w[r] = w[r] + step;
        }
    }
}

// The largest magnitude of the values (infinite when one is NaN): magnitudes compared as the bits
// of non-negative doubles, in which order they are the numbers' order and NaN lies above infinity.
QV_ROW_LOOP double MaxMagnitude(const double* __restrict Values, std::size_t Count)
{
    std::uint64_t top = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        // The mask clears the sign bit, so -3 counts as 3 and the integer comparison orders
        // magnitudes.
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(Values[i]) & 0x7FFF'FFFF'FFFF'FFFFu;
        top = bits > top ? bits : top;
    }
    const double m = std::bit_cast<double>(top);
    return m == m ? m : std::numeric_limits<double>::infinity();
}

// For target 0.9 and output 0.6, scheme 1 gives 0.16 - 0.01 = 0.15, while the plain difference is
// 0.3.
double ErrorTerm(int Scheme, double t, double y)
{
    if (Scheme == 1) return (t - 0.5) * (t - 0.5) - (y - 0.5) * (y - 0.5);
    return t - y;
}

} // namespace

// Together with LinearDrivesSubOptimization this names one driver of the orbs: mode 2 switches
// both off, otherwise exactly one of the two is true.
bool TNeuroNet::NetDrivesSubOptimization() const
{
    if (Description.SubOptimization == 2) return false;
    return !UseLinearForSubOptimization(Description);
}

bool TNeuroNet::LinearDrivesSubOptimization() const
{
    if (Description.SubOptimization == 2) return false;
    return UseLinearForSubOptimization(Description);
}

// The limits for the orb steps come from this copy, not from the rates given to each training
// step, so new limits take effect only through this call.
void TNeuroNet::StartSubOptimization(const TNNTrainingRates& Rates)
{
    subOptRates_ = Rates;
    ResetSubOptimization();
}

// Restarts the rate control and forgets the last orb and shift steps, so that momentum from an
// earlier run does not push the orbs.
void TNeuroNet::ResetSubOptimization()
{
    SubOptRate = 0.001;
    SubOptMomentum = 0.8;
    StepSum = 0;
    StepCounter = 0;
    GlobalStepCounter = 0;
    if (!inputs_) return;
    for (int i = 0; i < inputs_->Count(); ++i)
        if (TSimpleInputSSearch* item = inputs_->Item(i)) item->LastOrbStep = item->LastShiftStep = 0;
}

// A weight of 0.6 becomes 0.2. The remembered steps shrink by the same factor, otherwise momentum
// would keep pushing at the old size; Empty entries stay marked.
void TNeuroNet::DampLinear()
{
    for (double& w : linear_)
        if (w != Empty) w /= 3;
    for (double& s : linearSteps_)
        if (s != Empty) s /= 3;
}

// Looks up the detail for the bar and hands over to SubOptimizeWith. Back-propagation calls that
// one directly where it has already fetched the detail for several neurons.
bool TNeuroNet::SubOptimizeInput(TSimpleInputSSearch& Item, int Bar, double A, double B, std::string* Status)
{
    return SubOptimizeWith(Item, Item.GetDetail(Bar), A, B, Status);
}

bool TNeuroNet::SubOptimizeWith(TSimpleInputSSearch& Item, const TEvInfoElementAbout* detail, double A,
                                double B, std::string* Status)
{
    TEvListItem& d = Item.Definition;
    // A refused step changes nothing, neither the counters nor the remembered steps. A is a
    // divisor below, hence the test against 0.
    if (!Item.HasOrb || d.Orb == Empty || !detail || B == 0 || B == Empty || A == 0) return false;
    const std::uint8_t figure = EventOrbFigure(d.Event);
    const double eventOrb = EventOrb(d.Event);
    const double dOrb = OrbInfluenceDOrb(figure, d.Orb, d.Shift, d.Sharpness, detail->Distance);
    // The net passes A = 1 and B = delta x input; the linear model passes A = -weight and B =
    // error. With momentum 0.8, last step 0.1, rate 0.001, B = 0.5, dOrb = 2 and A = 1 the step is
    // 0.08 - 0.001 = 0.079.
    double step = SubOptMomentum * Item.LastOrbStep - SubOptRate * B * dOrb / A;
    StepSum += std::fabs(step);
    // The rate is reviewed once per 300 steps, on their mean size before clamping. With
    // OrbOptAvSum at 0.01, a mean above 0.01 cuts the rate to a third, and one below 0.0001
    // triples it.
    if (++StepCounter >= RateCheckSteps) {
        const double mean = StepSum / RateCheckSteps;
        if (std::fabs(mean) > subOptRates_.OrbOptAvSum) SubOptRate = SubOptRate / 3;
        if (std::fabs(mean) < 0.01 * subOptRates_.OrbOptAvSum) SubOptRate = SubOptRate * 3;
        if (Status)
            *Status = "Av Step=" + FormatFloatText("%8.7f", mean) + "\xB0" +
                      " lr=" + FormatFloatText("%5.2f", SubOptRate);
        StepSum = 0;
        StepCounter = 0;
        // GlobalStepCounter counts training steps, not orb steps. Once it has reached the limit,
        // the rate is halved at every review from then on, not just once.
        if (GlobalStepCounter >= subOptRates_.OrbOptHalvingStep) SubOptRate = SubOptRate / 2;
    }
    step = std::clamp(step, -StepLimit, StepLimit);
    const double before = d.Orb, shiftBefore = d.Shift;
    // The orb stays between MinOrb and the event's own orb; should that orb be below 0.5, MinOrb
    // wins because it is applied last. The clamped step is remembered even if a bound stopped the
    // move.
    d.Orb = std::max(std::min(d.Orb + step, eventOrb * 1.0), MinOrb);
    Item.LastOrbStep = step;
    if (d.Shift != Empty) {
        // The slope for the shift is taken with the orb already moved, so swapping the two updates
        // would change the results.
        const double dShift = OrbInfluenceDCentre(figure, d.Orb, d.Shift, d.Sharpness, detail->Distance);
        double shiftStep =
            SubOptMomentum * Item.LastShiftStep - subOptRates_.ShiftOrbRatio * SubOptRate * B * dShift / A;
        shiftStep = std::clamp(shiftStep, -StepLimit, StepLimit);
        // The centre may lie at most half the event's orb to either side: an orb of 8 allows
        // shifts from -4 to 4.
        d.Shift = std::clamp(d.Shift + shiftStep, -0.5 * eventOrb, 0.5 * eventOrb);
        Item.LastShiftStep = shiftStep;
    }
    // False when the bounds swallowed the whole move: the input's value is then unchanged and need
    // not be read again.
    return d.Orb != before || d.Shift != shiftBefore;
}

void TNeuroNet::SubOptimizeFrom(int Input, int Bar, double A, double B, std::string* Status)
{
    TSimpleInputSSearch* item = inputs_ ? inputs_->Item(Input) : nullptr;
    if (!item) return;
    // rawDirty_ belongs to the values cached by ReadStepInputs, so it is marked only while that
    // cache is in use.
    if (SubOptimizeInput(*item, Bar, A, B, Status) && stepCached_)
        rawDirty_[static_cast<std::size_t>(Input)] = 1;
}

// A column of the probe stays 0 while every weight added into it (as weight x 0) is finite and
// turns NaN with the first that is not; kept apart from the update so that the loop vectorises.
double* TNeuroNet::FiniteProbe(std::size_t Columns)
{
    // One array serves all probes, so ask ProbeFinite for the answer before starting the next
    // probe.
    probe_.assign(Columns, 0.0);
    return probe_.data();
}

bool TNeuroNet::ProbeFinite(std::size_t Columns) const
{
    for (std::size_t r = 0; r < Columns; ++r)
        if (probe_[r] != 0.0) return false;
    return true;
}

void TNeuroNet::BackPropagate(const TTrainingRegime& Regime, int Bar, std::span<const std::uint8_t> Learning,
                              std::span<const std::uint8_t> Frozen, std::string* Status,
                              std::span<const double> Targets, std::span<const double> Outputs,
                              double Momentum, double Rate, double Gain)
{
    // With any other number of layers the call leaves the network unchanged.
    if (layerCount_ == 3 || layerCount_ == 4)
        BackPropagateAny(layerCount_, Regime, Bar, Learning, Frozen, Status, Targets, Outputs, Momentum, Rate,
                         Gain);
}

void TNeuroNet::BackPropagateAny(int OutLayer, const TTrainingRegime& Regime, int Bar,
                                 std::span<const std::uint8_t> Learning, std::span<const std::uint8_t> Frozen,
                                 std::string* Status, std::span<const double> Targets,
                                 std::span<const double> Outputs, double Momentum, double Rate, double Gain,
                                 bool SubOptimize)
{
    EnsurePlan();
    // In the fast mode Plain neurons are trained in the arrays W and S, and only the Walked ones
    // link by link. LiteralWalk sends every neuron through its links.
    const bool fast = planValid_ && !LiteralWalk;
    const double eta = Rate, mu = Momentum;
    // Layer numbers count from 1 here, so layer L has its deltas at L - 1. They must start from
    // zero because the hidden ones are built up by addition.
    for (int L = 2; L <= OutLayer; ++L)
        deltas_[L - 1].assign(static_cast<std::size_t>(layers_[static_cast<std::size_t>(L - 1)].Size), 0.0);

    // Output deltas.
    {
        const Layer& out = layers_[static_cast<std::size_t>(OutLayer - 1)];
        const std::uint8_t kind = Description.Activation[static_cast<std::size_t>(OutLayer - 2)];
        for (int j = 0; j < out.Size; ++j) {
            const auto u = static_cast<std::size_t>(j);
            // An empty Learning lets the outputs learn; otherwise an output past its end does not.
            // Outputs from NNMaxOutputSet on never learn here.
            const bool learns =
                j < NNMaxOutputSet && (Learning.empty() || (u < Learning.size() && Learning[u]));
            // A skipped output keeps delta 0 and so adds nothing to the hidden deltas. The Empty
            // test comes first, since 1e10 would otherwise enter the error as a number.
            if (!learns || Targets[u] == Empty || Outputs[u] == Empty) continue;
            deltas_[OutLayer - 1][u] = Derivative(kind, Outputs[u], out.Sum[u], OutLayer == 3, Gain) *
                                       ErrorTerm(Regime.MinimizeScheme, Targets[u], Outputs[u]);
        }
    }
    // Hidden deltas, layer by layer down to layer 2.
    for (int L = OutLayer; L >= 3; --L) {
        // All deltas are finished before any weight moves, so the error travels down through the
        // weights the forward pass used. Layer L must be complete before L - 1 gathers from it.
        const Layer& l = layers_[static_cast<std::size_t>(L - 1)];
        const Layer& h = layers_[static_cast<std::size_t>(L - 2)];
        const std::uint8_t kind = Description.Activation[static_cast<std::size_t>(L - 3)];
        std::vector<double>& dl = deltas_[L - 1];
        std::vector<double>& dh = deltas_[L - 2];
        const std::size_t nr = l.Plain.size();
        for (int j = 0; j < l.Size; ++j) {
            const double dj = dl[static_cast<std::size_t>(j)];
            // The neuron's column in the arrays, or -1 if its links have to be walked.
            const int r = fast ? l.PlainPos[static_cast<std::size_t>(j)] : -1;
            if (r >= 0) {
                for (int k = 0; k < h.Size; ++k) {
                    const auto u = static_cast<std::size_t>(k);
                    // Each source neuron has a row of nr columns: with nr = 4, source 2 and column
                    // 1 meet at entry 9.
                    dh[u] += Derivative(kind, h.Output[u], h.Sum[u], false, Gain) * dj *
                             l.W[u * nr + static_cast<std::size_t>(r)];
                }
                continue;
            }
            const std::size_t base = l.Start[static_cast<std::size_t>(j)];
            for (int k = 0; k < l.Used[static_cast<std::size_t>(j)]; ++k) {
                const TNeuroLink& link = l.Links[base + static_cast<std::size_t>(k)];
                // Error goes down only through links from the layer directly below; a link that
                // skips a layer is still trained later but sends nothing here.
                if (!link.Active || link.SourceLayer != L - 1) continue;
                const auto u = static_cast<std::size_t>(link.SourceIndex);
                dh[u] += Derivative(kind, h.Output[u], h.Sum[u], false, Gain) * dj * link.Weight;
            }
        }
    }
    // Links of layers 3 and up: the step of the first pass and the momentum on it in the second.
    for (int L = OutLayer; L >= 3; --L) {
        Layer& l = layers_[static_cast<std::size_t>(L - 1)];
        const std::vector<double>& dl = deltas_[L - 1];
        const std::size_t nr = l.Plain.size();
        if (fast && nr > 0) {
            const std::vector<double>& below = layers_[static_cast<std::size_t>(L - 2)].Output;
            std::vector<double>& ed = work_;
            // Holds the rate times the delta for each column, worked out once instead of for each
            // source neuron.
            ed.resize(nr);
            for (std::size_t r = 0; r < nr; ++r)
                ed[r] = eta * dl[static_cast<std::size_t>(l.Plain[r])];
            const double* __restrict e = ed.data();
            double* __restrict c = FiniteProbe(nr);
            for (std::size_t k = 0; k < below.size(); ++k) {
                double* __restrict w = l.W.data() + k * nr;
                double* __restrict s = l.S.data() + k * nr;
                const double o = below[k];
                for (std::size_t r = 0; r < nr; ++r) {
                    const double first = e[r] * o;
                    // Momentum acts on this pass's own step, not on that of the previous training
                    // step: a first step of 0.02 with mu = 0.8 gives 0.036. It mirrors the two
                    // passes of walkNeuron below.
                    const double step = e[r] * o + mu * first;
                    s[r] = step;
                    w[r] = w[r] + step;
                    c[r] += w[r] * 0.0;
                }
            }
            // Once false, the flag stays false here, whatever later steps do to the weights.
            l.Finite = l.Finite && ProbeFinite(nr);
            // From here the arrays are ahead of Links, so code that reads the links of Plain
            // neurons has to flush first, as FileBytes does.
            linksStale_ = true;
        }
        const auto walkNeuron = [&](int j) {
            const std::size_t base = l.Start[static_cast<std::size_t>(j)];
            const double dj = dl[static_cast<std::size_t>(j)];
            for (int k = 0; k < l.Used[static_cast<std::size_t>(j)]; ++k) {
                TNeuroLink& link = l.Links[base + static_cast<std::size_t>(k)];
                if (!link.Active) continue;
                // The first pass overwrites the old LastStep, so the momentum in the second pass
                // works on the new step. Merging the passes without care would bring the previous
                // training step back in.
                link.LastStep = eta * dj * layers_[link.SourceLayer - 1u].Output[link.SourceIndex];
            }
            for (int k = 0; k < l.Used[static_cast<std::size_t>(j)]; ++k) {
                TNeuroLink& link = l.Links[base + static_cast<std::size_t>(k)];
                if (!link.Active) continue;
                link.LastStep =
                    eta * dj * layers_[link.SourceLayer - 1u].Output[link.SourceIndex] + mu * link.LastStep;
                link.Weight = link.Weight + link.LastStep;
            }
        };
        if (fast) {
            // Plain neurons already had their step in the arrays above; walking them as well would
            // apply it twice.
            for (int j : l.Walked)
                walkNeuron(j);
        } else {
            for (int j = 0; j < l.Size; ++j)
                walkNeuron(j);
        }
    }
    // Links of layer 2 from the inputs: plain momentum, frozen inputs kept, then suboptimisation.
    Layer& l2 = layers_[1];
    const std::vector<double>& x = layers_[0].Output;
    const std::vector<double>& d2 = deltas_[1];
    // Three conditions let orbs move here: the caller allows it, the net and not the linear model
    // is the driver, and there are inputs to move.
    const bool subopt = SubOptimize && NetDrivesSubOptimization() && inputs_ != nullptr;
    if (!fast) {
        for (int h = 0; h < l2.Size; ++h) {
            const std::size_t base = l2.Start[static_cast<std::size_t>(h)];
            const double dh = d2[static_cast<std::size_t>(h)];
            for (int k = 0; k < l2.Used[static_cast<std::size_t>(h)]; ++k) {
                TNeuroLink& link = l2.Links[base + static_cast<std::size_t>(k)];
                if (!link.Active) continue;
                const int i = link.SourceIndex;
                if (link.SourceLayer != 1 || IsFrozen(Frozen, i)) continue;
                const double xi = x[static_cast<std::size_t>(i)];
                // Unlike in the upper layers, LastStep still holds the previous training step
                // here, so this is momentum across steps.
                link.LastStep = eta * dh * xi + mu * link.LastStep;
                link.Weight = link.Weight + link.LastStep;
                // The orb moves at once, but x keeps the value of the forward pass, so the neurons
                // that follow still work with the same input.
                if (subopt) SubOptimizeFrom(i, Bar, 1.0, dh * xi, Status);
            }
        }
        return;
    }
    const std::size_t nr = l2.Plain.size();
    if (nr > 0) {
        std::vector<double>& ed = work_;
        ed.resize(nr);
        for (std::size_t r = 0; r < nr; ++r)
            ed[r] = eta * d2[static_cast<std::size_t>(l2.Plain[r])];
        const double* __restrict e = ed.data();
        // Bounds of the steps and weights after this step, by the same operations on the largest
        // magnitudes: while they are finite so is every weight, and no weight needs probing.
        // (The frozen inputs' values count too: a bound, not the least one.)
        const double eMax = MaxMagnitude(e, nr), xMax = MaxMagnitude(x.data(), x.size());
        // With eMax = 0.01, xMax = 1, mu = 0.8 and MaxS = 0.04 the new step is at most 0.01 +
        // 0.032 = 0.042, so the bound becomes 0.042.
        const double sBound = std::max(l2.MaxS, eMax * xMax + std::fabs(mu) * l2.MaxS);
        // The bound grows by sBound at every step, even if the weights themselves shrink. Only the
        // probing branch below brings it back to their real size.
        const double wBound = l2.MaxW + sBound;
        // Weights already known not to be finite need no further probe, so they take the quick way
        // too.
        if (!l2.Finite || wBound <= std::numeric_limits<double>::max()) {
            StepRows(l2.W.data(), l2.S.data(), e, x.data(), Frozen.data(), Frozen.size(), x.size(), nr, mu);
            l2.MaxS = sBound;
            l2.MaxW = wBound;
        } else {
            double* __restrict c = FiniteProbe(nr);
            for (std::size_t k = 0; k < x.size(); ++k) {
                if (IsFrozen(Frozen, static_cast<int>(k))) continue;
                const double xi = x[k];
                double* __restrict w = l2.W.data() + k * nr;
                double* __restrict s = l2.S.data() + k * nr;
                for (std::size_t r = 0; r < nr; ++r) {
                    const double step = e[r] * xi + mu * s[r];
                    s[r] = step;
                    w[r] = w[r] + step;
                    c[r] += w[r] * 0.0;
                }
            }
            // Plain assignment is enough: this branch is entered only while Finite is true.
            l2.Finite = ProbeFinite(nr);
            // Bounds again from the weights themselves.
            l2.MaxW = l2.MaxS = 0;
            // The loop does not run if the probe failed. The bounds then stay 0, which does no
            // harm as they count only while Finite is true.
            for (std::size_t u = 0; l2.Finite && u < l2.W.size(); ++u) {
                l2.MaxW = AbsBound(l2.MaxW, l2.W[u]);
                l2.MaxS = AbsBound(l2.MaxS, l2.S[u]);
            }
        }
        linksStale_ = true;
    }
    // Only the weights move here. The orb steps of these neurons wait for the loop at the end,
    // which keeps Plain and Walked neurons in one common order.
    for (int h : l2.Walked) {
        const std::size_t base = l2.Start[static_cast<std::size_t>(h)];
        const double dh = d2[static_cast<std::size_t>(h)];
        for (int k = 0; k < l2.Used[static_cast<std::size_t>(h)]; ++k) {
            TNeuroLink& link = l2.Links[base + static_cast<std::size_t>(k)];
            if (!link.Active || link.SourceLayer != 1 || IsFrozen(Frozen, link.SourceIndex)) continue;
            const double xi = x[link.SourceIndex];
            link.LastStep = eta * dh * xi + mu * link.LastStep;
            link.Weight = link.Weight + link.LastStep;
        }
    }
    if (!subopt) return;
    // The suboptimisation steps in the order of the walk: neuron by neuron, link by link.
    // A step needs an orb input with a detail at the bar and a value (the error signal is dh x xi);
    // the others return at once, so they are left out here.
    std::vector<OrbTarget>& targets = orbTargets_;
    targets.clear();
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        if (x[static_cast<std::size_t>(i)] == 0.0 || IsFrozen(Frozen, i)) continue;
        TSimpleInputSSearch* item = inputs_->Item(i);
        if (!item || !item->HasOrb) continue;
        // The detail is looked up once per input here and reused for each Plain neuron, as the bar
        // is the same for the whole step.
        if (const TEvInfoElementAbout* detail = item->GetDetail(Bar)) targets.push_back({i, item, detail});
    }
    if (targets.empty()) return;
    // Each orb step carries momentum from the one before and may change the rate for the next, so
    // another order of neurons or inputs would give other results.
    for (int h = 0; h < l2.Size; ++h) {
        const double dh = d2[static_cast<std::size_t>(h)];
        // A Plain neuron has a weight for every input row, so the prepared list can stand in for
        // its links. A Walked neuron may lack some, so its links are followed instead.
        if (l2.PlainPos[static_cast<std::size_t>(h)] >= 0) {
            for (const OrbTarget& t : targets)
                if (SubOptimizeWith(*t.Item, t.Detail, 1.0, dh * x[static_cast<std::size_t>(t.Input)],
                                    Status) &&
                    stepCached_)
                    rawDirty_[static_cast<std::size_t>(t.Input)] = 1;
            continue;
        }
        const std::size_t base = l2.Start[static_cast<std::size_t>(h)];
        for (int k = 0; k < l2.Used[static_cast<std::size_t>(h)]; ++k) {
            const TNeuroLink& link = l2.Links[base + static_cast<std::size_t>(k)];
            if (!link.Active || link.SourceLayer != 1 || IsFrozen(Frozen, link.SourceIndex)) continue;
            SubOptimizeFrom(link.SourceIndex, Bar, 1.0, dh * x[link.SourceIndex], Status);
        }
    }
}

// The form without the cache: every input value is read from the inputs again when it is needed.
// The cached form is used by LinearTrainingStep.
void TNeuroNet::TrainLinear(int Bar, std::span<const std::uint8_t> Frozen, std::string* Status,
                            std::span<const double> Targets, std::span<const double> LinearOutputs,
                            int Anchor, double Momentum, double Rate)
{
    TrainLinearFrom(Bar, Anchor, Frozen, Status, Targets, LinearOutputs, Momentum, Rate, false);
}

void TNeuroNet::TrainLinearFrom(int Bar, int Anchor, std::span<const std::uint8_t> Frozen,
                                std::string* Status, std::span<const double> Targets,
                                std::span<const double> LinearOutputs, double Momentum, double Rate,
                                bool Cached)
{
    if (linear_.empty() || !inputs_) return;
    const int nIn = InputCount();
    const auto nOut = static_cast<std::size_t>(OutputCount());
    const bool subopt = LinearDrivesSubOptimization();
    // Both conditions matter: the loop order may be changed only if no orb moves between two
    // outputs, and raw_ holds this step's values only when Cached.
    if (!subopt && Cached) {
        // Without suboptimisation no value changes during the step and every weight is on its own:
        // input by input, each input's outputs together.
        // (Only the first n entries are used: no need to clear the rest at every step.)
        std::array<double, NNMaxOutputSet> errors;
        std::array<std::uint8_t, NNMaxOutputSet> learns;
        const std::size_t n = std::min<std::size_t>(nOut, NNMaxOutputSet);
        bool any = false;
        for (std::size_t j = 0; j < n; ++j) {
            const double t = Targets[j], y = LinearOutputs[j];
            // Written as <= so that a NaN error also fails the test, as does any error beyond
            // 1e10.
            learns[j] = t != Empty && y != Empty && std::fabs(t - y) <= 1e10;
            errors[j] = learns[j] ? t - y : 0.0;
            any = any || learns[j];
        }
        // The arrays above hold NNMaxOutputSet entries; a network with more outputs goes through
        // the general loop below.
        if (nOut <= NNMaxOutputSet) {
            if (!any) return;
            for (int i = 0; i < nIn; ++i) {
                if (IsFrozen(Frozen, i)) continue;
                const auto u = static_cast<std::size_t>(i);
                // The net's suboptimisation may have moved this input's orb earlier in the same
                // step. The value is then read again once, and the mark is cleared.
                if (rawDirty_[u]) {
                    raw_[u] = inputs_->Value(i, Bar, Anchor);
                    rawDirty_[u] = 0;
                }
                const double x = raw_[u];
                if (x == Empty) continue;
                // The matrix is stored input by input: with 3 outputs, input 2 and output 1 meet
                // at entry 7.
                double* w = linear_.data() + u * nOut;
                double* last = linearSteps_.data() + u * nOut;
                for (std::size_t j = 0; j < n; ++j) {
                    if (!learns[j]) continue;
                    const double step = Rate * errors[j] * x;
                    // With a weight of 0.5, a step of 0.02, Momentum 0.8 and a last step of 0.01,
                    // the new weight is 0.528. Only the bare 0.02 is remembered, so momentum
                    // reaches back one step and does not build up.
                    const double next = w[j] + step + Momentum * last[j];
                    // A weight that would overflow or become NaN starts again from 0, along with
                    // its step, so one bad value cannot spread through later outputs.
                    if (!std::isfinite(next)) {
                        w[j] = last[j] = 0;
                        continue;
                    }
                    w[j] = next;
                    last[j] = step;
                }
            }
            return;
        }
    }
    // Output by output, because an orb moved for one output changes the input value that the next
    // output must see. The dirty mark, or a new read without the cache, brings that value in.
    for (std::size_t j = 0; j < nOut; ++j) {
        const double t = Targets[j], y = LinearOutputs[j];
        if (t == Empty || y == Empty || !(std::fabs(t - y) <= 1e10)) continue;
        const double e = t - y;
        for (int i = 0; i < nIn; ++i) {
            if (IsFrozen(Frozen, i)) continue;
            const auto u = static_cast<std::size_t>(i);
            double x;
            if (Cached) {
                if (rawDirty_[u]) {
                    raw_[u] = inputs_->Value(i, Bar, Anchor);
                    rawDirty_[u] = 0;
                }
                x = raw_[u];
            } else {
                x = inputs_->Value(i, Bar, Anchor);
            }
            TSimpleInputSSearch* item = subopt ? inputs_->Item(i) : nullptr;
            // item is set only with suboptimisation, so inactive inputs are left out in that case
            // alone. An input without a value is skipped in both.
            if (x == Empty || (item && !item->Active)) continue;
            double& w = linear_[u * nOut + j];
            double& last = linearSteps_[u * nOut + j];
            const double step = Rate * e * x;
            const double next = w + step + Momentum * last;
            if (!std::isfinite(next)) {
                w = last = 0;
                continue;
            }
            w = next;
            // The weight has already moved, so the orb step divides by the new one. The minus sign
            // cancels that in SubOptimizeWith, giving + rate * e * dOrb / w, and a weight of 0 is
            // refused there.
            if (item && w != Empty && item->Active) {
                if (SubOptimizeInput(*item, Bar, -w, e, Status) && Cached) rawDirty_[u] = 1;
            }
            last = step;
        }
    }
}

// Returns true when the first linear output went beyond 3 in size and the linear model was damped.
// The normal way reads each input once into raw_, while LiteralWalk calls the uncached methods in
// turn.
bool TNeuroNet::RunTrainingStep(const TTrainingStepArgs& Args)
{
    static const TTrainingRegime plainRegime;
    const TTrainingRegime& regime = Args.Regime ? *Args.Regime : plainRegime;
    const int nIn = InputCount();
    const auto nOut = static_cast<std::size_t>(OutputCount());
    const std::size_t width = std::max(static_cast<std::size_t>(nIn), nOut);
    // The buffer takes the net's inputs, and in the literal walk its outputs are copied out of it
    // as well, so it must fit the larger of the two.
    buffer_.resize(width);
    stepNet_.assign(nOut, Empty);
    stepLinear_.assign(nOut, 0.0);
    bool unstable = false;
    const TNNTrainingRates rates = Args.Rates != nullptr ? *Args.Rates : CurrentTrainingRates();
    const bool backPropagates = Description.TrainNeuralNet && (layerCount_ == 3 || layerCount_ == 4);
    if (LiteralWalk) {
        MarkSeenInputs(Args.Bar, Args.Anchor);
        ++GlobalStepCounter;
        if (Description.TrainNeuralNet) {
            ForwardGain(Args.Bar, Args.Anchor, true, Args.Scales, buffer_, -1, false, rates);
            std::copy(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(nOut), stepNet_.begin());
        }
        if (Description.TrainLinearModel) {
            LinearForward(Args.Bar, Args.Anchor, Args.Scales, stepLinear_);
            if (nOut > 0 && std::fabs(stepLinear_[0]) > 3.0) {
                DampLinear();
                unstable = true;
                // The outputs are worked out again after damping, so that training measures its
                // error against the weights it is about to change.
                LinearForward(Args.Bar, Args.Anchor, Args.Scales, stepLinear_);
            }
        }
        if (backPropagates)
            BackPropagateAny(layerCount_, regime, Args.Bar, Args.Learning, Args.Frozen, Args.Status,
                             Args.Targets, stepNet_, rates.Momentum, rates.LearningRate, rates.SigmoidGain);
        if (Description.TrainLinearModel)
            TrainLinear(Args.Bar, Args.Frozen, Args.Status, Args.Targets, stepLinear_, Args.Anchor,
                        rates.Momentum, rates.LearningRate * LinearRateFactor);
        return unstable;
    }
    const bool net = Description.TrainNeuralNet && layerCount_ > 0;
    // Must come first: it fills raw_ for the linear model and buffer_ for the net, and switches
    // the step's cache on.
    ReadStepInputs(Args, buffer_);
    if (net) ForwardStep(buffer_, rates.SigmoidGain);
    if (Description.TrainLinearModel) unstable = LinearForwardStep(Args);
    // Both models have done their forward pass by now. Back-propagation goes before the linear
    // training, which then picks up any input whose orb has just moved.
    if (backPropagates)
        BackPropagateAny(layerCount_, regime, Args.Bar, Args.Learning, Args.Frozen, Args.Status, Args.Targets,
                         stepNet_, rates.Momentum, rates.LearningRate, rates.SigmoidGain);
    if (Description.TrainLinearModel) LinearTrainingStep(Args);
    // After the step raw_ no longer counts as current, so a later orb move outside a step does not
    // mark it.
    stepCached_ = false;
    return unstable;
}

void TNeuroNet::ReadStepInputs(const TTrainingStepArgs& Args, std::span<double> NetInputs)
{
    // Each input is read once; suboptimisation marks what it moved, to be read again.
    const int nIn = InputCount();
    ReadAllInputs(Args.Bar, Args.Anchor, raw_);
    rawDirty_.assign(static_cast<std::size_t>(nIn), 0);
    {
        const double* raw = raw_.data();
        std::uint8_t* seen = seen_.data();
        // Marks are only ever added: an input counts as seen once it has had a value other than
        // Empty and 0 at some bar.
        for (std::size_t i = 0; i < static_cast<std::size_t>(nIn); ++i)
            seen[i] |= static_cast<std::uint8_t>(raw[i] != Empty && raw[i] != 0.0);
    }
    ++GlobalStepCounter;
    stepCached_ = true;
    if (Description.TrainNeuralNet && layerCount_ > 0) {
        // The random state is taken out, advanced by the noise and put back, so the next draw
        // carries on the same sequence.
        std::uint32_t state = RandSeed();
        const double noise = Args.Rates != nullptr ? Args.Rates->Noise : NeuralSettings().Noise;
        InputsToBuffer(raw_, true, Args.Scales, -1, false, noise, NetInputs, state);
        SetRandSeed(state);
    }
}

void TNeuroNet::ForwardStep(std::span<const double> NetInputs, double Gain)
{
    // Filled with Empty first, so an output that gets no value is left out of the error in
    // back-propagation.
    stepNet_.assign(static_cast<std::size_t>(OutputCount()), Empty);
    PropagateFrom(NetInputs, stepNet_, Gain);
}

// Needs raw_ from ReadStepInputs. Only the first output decides about damping; an output of 3.5 or
// -3.5 triggers it, one of exactly 3 does not.
bool TNeuroNet::LinearForwardStep(const TTrainingStepArgs& Args)
{
    const auto nOut = static_cast<std::size_t>(OutputCount());
    stepLinear_.assign(nOut, 0.0);
    LinearFrom(raw_, Args.Scales, stepLinear_, -1);
    if (nOut == 0 || std::fabs(stepLinear_[0]) <= 3.0) return false;
    DampLinear();
    LinearFrom(raw_, Args.Scales, stepLinear_, -1);
    return true;
}

// Learns from the outputs LinearForwardStep left in stepLinear_, so it has to follow that call
// within the same step.
void TNeuroNet::LinearTrainingStep(const TTrainingStepArgs& Args)
{
    const TNNTrainingRates rates = Args.Rates != nullptr ? *Args.Rates : CurrentTrainingRates();
    TrainLinearFrom(Args.Bar, Args.Anchor, Args.Frozen, Args.Status, Args.Targets, stepLinear_,
                    rates.Momentum, rates.LearningRate * LinearRateFactor, true);
}

// Tells whether a step may be split into RunTrainingStepInputs and RunTrainingStepNet. This holds
// only if the net's half cannot change what the inputs' half of a later step reads.
bool TNeuroNet::TrainsInTwoHalves() const
{
    if (LiteralWalk || !Description.TrainNeuralNet || layerCount_ < 1 || !inputs_) return false;
    // If the linear model drives the orbs, they move within the inputs' half itself, so the split
    // does not disturb them.
    if (!NetDrivesSubOptimization()) return true;
    // The net's suboptimisation moves orbs, and with them the inputs the next steps read.
    for (int i = 0; i < inputs_->Count(); ++i)
        if (const TSimpleInputSSearch* item = inputs_->Item(i);
            item && item->HasOrb && item->Definition.Orb != Empty)
            return false;
    return true;
}

// The first half: it reads the inputs and completes the linear model's step. The caller has to
// keep NetInputs unchanged until RunTrainingStepNet has used them for the same step.
bool TNeuroNet::RunTrainingStepInputs(const TTrainingStepArgs& Args, std::span<double> NetInputs)
{
    ReadStepInputs(Args, NetInputs);
    bool unstable = false;
    if (Description.TrainLinearModel) {
        unstable = LinearForwardStep(Args);
        LinearTrainingStep(Args);
    }
    stepCached_ = false;
    return unstable;
}

// The second half, working from the values saved in NetInputs. Call it only if TrainsInTwoHalves
// is true, and set Args.Rates, as a null pointer falls back to CurrentTrainingRates.
void TNeuroNet::RunTrainingStepNet(const TTrainingStepArgs& Args, std::span<const double> NetInputs)
{
    static const TTrainingRegime plainRegime;
    // The run's rates, never the program's settings: this half may run beside the window's thread.
    const TNNTrainingRates rates = Args.Rates != nullptr ? *Args.Rates : CurrentTrainingRates();
    ForwardStep(NetInputs, rates.SigmoidGain);
    // No input has an orb to move (TrainsInTwoHalves): the inputs are not looked at.
    if (layerCount_ == 3 || layerCount_ == 4)
        BackPropagateAny(layerCount_, Args.Regime ? *Args.Regime : plainRegime, Args.Bar, Args.Learning,
                         Args.Frozen, Args.Status, Args.Targets, stepNet_, rates.Momentum, rates.LearningRate,
                         rates.SigmoidGain, false);
}
} // namespace qv
