#pragma once
// Fakes and helpers of the network tests: an input set over a table of values, random values with
// sparse, continuous and numeric inputs, and the draws the program's generator gives from a state.
#include "core/random/random.hpp"
#include "models/neural/inputs/inputs_abstract.hpp"
#include "models/neural/net/neuro_net.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace nntest {

// Values[bar][input]; the inputs flagged Plain answer IsPlainNumeric.
class FakeInputs : public qv::TInputsAbstract
{
public:
    FakeInputs(int Inputs, int Bars)
        : values(static_cast<std::size_t>(Bars), std::vector<double>(Inputs, 0.0)),
          plain(static_cast<std::size_t>(Inputs), false)
    {
    }
    int Count() const override { return static_cast<int>(plain.size()); }
    double Value(int Index, int Bar, int) const override
    {
        return values[static_cast<std::size_t>(Bar)][static_cast<std::size_t>(Index)];
    }
    std::string Name(int Index) const override { return "input " + std::to_string(Index); }
    bool IsPlainNumeric(int Index) const override { return plain[static_cast<std::size_t>(Index)]; }

    std::vector<std::vector<double>> values;
    std::vector<bool> plain;
};

// Sparse on/off inputs (0 most of the time), continuous ones in 0..1 and empty values now and then,
// from a small generator of its own (the program's stays untouched).
inline void FillMixed(FakeInputs& In, std::uint32_t Seed)
{
    std::uint32_t s = Seed;
    const int n = In.Count();
    for (auto& bar : In.values)
        for (int i = 0; i < n; ++i) {
            const double r = qv::RandomFrom(s);
            double& v = bar[static_cast<std::size_t>(i)];
            if (i % 5 < 3)
                v = r < 0.1 ? 1.0 : 0.0;
            else if (i % 5 == 3)
                v = r < 0.05 ? 1e10 : qv::RandomFrom(s);
            else
                v = qv::RandomFrom(s) * 2 - 0.5;
        }
}

// The draws of RandomBetween from a state, as the net makes them.
inline double DrawBetween(std::uint32_t& State, double Upper, double Lower)
{
    double v = Lower + qv::RandomFrom(State) * (Upper - Lower);
    if (v == 0) v = Lower + qv::RandomFrom(State) * (Upper - Lower);
    return v;
}

} // namespace nntest

#include "models/neural/inputs/inputs.hpp"

namespace nntest {

// An input set of picture-aspect events (orb 8, suboptimised: orb 8, shift 0) occurring on about a
// third of the bars at random distances, every third input a plain on/off event without an orb.
inline void FillOrbInputs(qv::TInputs& In, int Inputs, int Bars, std::uint32_t Seed)
{
    std::uint32_t s = Seed;
    for (int i = 0; i < Inputs; ++i) {
        qv::TEvListItem item;
        item.Event._T = i % 3 == 2 ? 4 : 16;
        item.Event.PictureAspect.PT10 = 8;
        item.Orb = i % 3 == 2 ? 1e10 : 8;
        item.Shift = i % 3 == 2 ? 1e10 : 0;
        auto input = std::make_unique<qv::TSimpleInputSSearch>(item, true);
        input->Allocate(Bars);
        for (int b = 0; b < Bars; ++b)
            if (qv::RandomFrom(s) < 0.35)
                input->StoreEvaluation(b, 1, 1.0, qv::RandomFrom(s) * 9 - 0.5, 0, 0);
        In.Add(std::move(input));
    }
}

} // namespace nntest
