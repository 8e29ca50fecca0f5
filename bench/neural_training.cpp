// The network engine over 100,000 bars: inputs of the three kinds a model has (60 % sparse events on
// 10 % of the bars, 30 % continuous values, 10 % numeric series), nets (inputs, hidden, outputs)
// (100, 32, 1), (1000, 32, 3) and (2000, 64, 3) with net and linear model training. An epoch is
// 100,000 training steps over a fixed permutation of the bars; "epochs/s" is the rate.
//   BM_TrainingStep/<in>/<hidden>/<out>/<walk>: walk 1 is the link walk (the reference).
//   BM_TrainingStepSuboptimised/<on>: half the inputs orb events; 1: their orbs and shifts train too.
//   BM_CopyInputs/<parts>: the training steps' bar-by-bar copy of 1000 inputs.
//   BM_ForwardBars/<parts>: forward passes over every bar of (1000, 32, 3).
//   BM_BuildInputs/<parts>: 500 events evaluated at every bar.
// The bytes a bar of an input takes by storage class are printed once, and those of the training
// steps' bar-by-bar copy of the inputs.
#include "core/random/random.hpp"
#include "event_series_bars.hpp"
#include "models/neural/inputs/bar_major_inputs.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/net/neuro_net.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kMaxInputs = 2000;

// Input i: a sparse event (kind 4, one bit a bar), a continuous value (kind 0, a float a bar) or a
// numeric series (kind 30, 16 bits a bar), or with Orbs every other one a picture aspect whose orb
// and shift train.
std::unique_ptr<TInputs> MakeInputs(int Count, bool Orbs)
{
    auto inputs = std::make_unique<TInputs>();
    std::uint32_t s = 99;
    for (int i = 0; i < Count; ++i) {
        TEvListItem item;
        const int share = i % 10;
        const bool orb = Orbs && i % 2 == 1;
        if (orb) {
            item.Event._T = EventKind::PictureAspect;
            item.Event.PictureAspect.PT10 = 8;
            item.Orb = 8;
            item.Shift = 0;
        } else if (share < 6) {
            item.Event._T = EventKind::PositionRange;
        } else if (share < 9) {
            item.Event._T = EventKind::ZodiacPosition;
        } else {
            item.Event._T = EventKind::NumericSeries;
            item.Event.NumericSeries.NEV1 = 4;
        }
        auto in = std::make_unique<TSimpleInputSSearch>(item, true);
        in->Allocate(kBars);
        for (int b = 0; b < kBars; ++b) {
            const double r = RandomFrom(s);
            if (orb || share < 6) {
                if (r < 0.1) in->StoreEvaluation(b, 1, 1.0, RandomFrom(s) * 8, 0, 0);
            } else {
                in->SetValue(b, RandomFrom(s));
            }
        }
        inputs->Add(std::move(in));
    }
    return inputs;
}

TInputs& Plain()
{
    static const std::unique_ptr<TInputs> inputs = [] {
        std::printf("bytes per input and bar: class 0 %d (+%d with details), class 1 %d (+ an item an "
                    "occurring bar), class 2 1/8, class 3 %d\n",
                    TSimpleInputSSearch::BytesPerBar(0), static_cast<int>(sizeof(void*)),
                    TSimpleInputSSearch::BytesPerBar(1), TSimpleInputSSearch::BytesPerBar(3));
        return MakeInputs(kMaxInputs, false);
    }();
    return *inputs;
}

// A view of the first Count inputs of a set.
class FirstInputs : public TInputsAbstract
{
public:
    FirstInputs(TInputs& All, int Count) : all_(All), count_(Count) {}
    int Count() const override { return count_; }
    double Value(int I, int Bar, int Anchor) const override { return all_.Value(I, Bar, Anchor); }
    std::string Name(int I) const override { return all_.Name(I); }
    bool IsPlainNumeric(int I) const override { return all_.IsPlainNumeric(I); }
    TSimpleInputSSearch* Item(int I) override { return all_.Item(I); }
    void ValuesAt(int Bar, int Anchor, std::span<double> Out) const override
    {
        all_.ValuesAt(Bar, Anchor, Out);
    }

private:
    TInputs& all_;
    int count_;
};

struct Fixture
{
    std::vector<int> order;      // the epoch's permutation of the bars
    std::vector<double> targets; // 3 a bar
    Fixture()
    {
        order.resize(kBars);
        for (int b = 0; b < kBars; ++b)
            order[static_cast<std::size_t>(b)] = b;
        std::uint32_t s = 7;
        for (int b = kBars - 1; b > 0; --b) {
            const int k = static_cast<int>(RandomFrom(s) * (b + 1));
            std::swap(order[static_cast<std::size_t>(b)], order[static_cast<std::size_t>(k)]);
        }
        targets.resize(3 * kBars);
        for (double& t : targets)
            t = RandomFrom(s) < 0.3 ? 1.0 : 0.0;
    }
};

const Fixture& Data()
{
    static const Fixture f;
    return f;
}

void RunSteps(benchmark::State& state, TInputsAbstract& In, int Hidden, int Outputs, bool Walk,
              std::uint8_t Mode)
{
    const Fixture& f = Data();
    TNeuroNet net(&In);
    SetRandSeed(1);
    net.CreateRandom(In.Count(), Hidden, Outputs);
    net.LiteralWalk = Walk;
    net.Description.SubOptimization = Mode;
    net.ResetSubOptimization();
    std::vector<double> scales(static_cast<std::size_t>(In.Count()), 1.0);
    std::size_t k = 0;
    for (auto _ : state) {
        TTrainingStepArgs args;
        args.Bar = f.order[k];
        args.Anchor = kBars - 1;
        args.Scales = scales;
        args.Targets = std::span<const double>(&f.targets[3 * static_cast<std::size_t>(args.Bar)],
                                               static_cast<std::size_t>(Outputs));
        net.RunTrainingStep(args);
        k = (k + 1) % kBars;
    }
    state.counters["epochs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / kBars, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(net.StepNetOutputs().data());
}

// The training run's bar-by-bar copy of the first Count inputs (one at a time is kept).
TBarMajorInputs& Copied(int Count)
{
    static std::unique_ptr<FirstInputs> first;
    static std::unique_ptr<TBarMajorInputs> copy;
    if (!copy || copy->Count() != Count) {
        copy.reset();
        first = std::make_unique<FirstInputs>(Plain(), Count);
        copy = std::make_unique<TBarMajorInputs>(*first, 0, kBars - 1, kBars - 1, 8);
        std::printf("copy of %d inputs by bars: %.1f MB (%.1f bytes an input and bar; %d float, %d 16-bit, "
                    "%d double, %d sparse inputs)\n",
                    Count, copy->Bytes() / 1e6, static_cast<double>(copy->Bytes()) / Count / kBars,
                    copy->FloatInputs(), copy->ScaledInputs(), copy->DoubleInputs(), copy->SparseInputs());
    }
    return *copy;
}

// Both the fast passes and the walk read the copy.
void BM_TrainingStep(benchmark::State& state)
{
    RunSteps(state, Copied(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)),
             static_cast<int>(state.range(2)), state.range(3) != 0, 2);
}
BENCHMARK(BM_TrainingStep)
    ->Args({100, 32, 1, 0})
    ->Args({1000, 32, 3, 0})
    ->Args({1000, 32, 3, 1})
    ->Args({2000, 64, 3, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// Arg 0: the same inputs without suboptimisation (the plain step to compare with), 1: with it.
void BM_TrainingStepSuboptimised(benchmark::State& state)
{
    static const std::unique_ptr<TInputs> inputs = MakeInputs(1000, true);
    RunSteps(state, *inputs, 32, 3, false, state.range(0) != 0 ? 0 : 2);
}
BENCHMARK(BM_TrainingStepSuboptimised)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The bar-by-bar copy of 1000 inputs over every bar, in 1 and in 8 parts.
void BM_CopyInputs(benchmark::State& state)
{
    FirstInputs in(Plain(), 1000);
    for (auto _ : state) {
        TBarMajorInputs copy(in, 0, kBars - 1, kBars - 1, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(copy.Bytes());
    }
    state.SetItemsProcessed(state.iterations() * kBars * 1000);
}
BENCHMARK(BM_CopyInputs)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ForwardBars(benchmark::State& state)
{
    FirstInputs in(Plain(), 1000);
    TNeuroNet net(&in);
    SetRandSeed(1);
    net.CreateRandom(1000, 32, 3);
    std::vector<double> scales(1000, 1.0), out;
    for (auto _ : state) {
        net.ForwardBars(0, kBars - 1, kBars - 1, true, scales, false, static_cast<int>(state.range(0)), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_ForwardBars)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildInputs(benchmark::State& state)
{
    static const std::vector<TBarPositions> bars = bench::MovingBars(kBars, 1.0);
    static const TChartRecord natal;
    TEvList events;
    for (int e = 0; e < 500; ++e) {
        TEventDef d;
        d._T = EventKind::ImportantPoint;
        d._Lag = e % 7;
        events.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
    }
    TInputs inputs(events, false);
    const TInputs::ContextSource contexts = [&](int Bar,
                                                const std::function<void(const EvaluationContext&)>& Use) {
        const std::size_t i = static_cast<std::size_t>(Bar) + 1;
        const EvaluationContext c{bars[i - 1], bars[i], bars[i + 1], bars[i + 2], natal,     natal,
                                  natal,       natal,   1.0,         1.0,         bars[i].T, natal.T,
                                  -5,          true,    false,       40.7,        -74.0,     nullptr};
        Use(c);
    };
    for (auto _ : state) {
        inputs.Allocate(kBars);
        inputs.BuildSeries(0, kBars, contexts, static_cast<int>(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * kBars * 500);
}
BENCHMARK(BM_BuildInputs)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
