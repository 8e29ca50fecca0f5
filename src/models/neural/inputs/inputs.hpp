#pragma once
// The input sets of a network: TInputs, one input series per item of the model's events list, and
// TInputsSimple, a placeholder that knows only a count (a net read from a file before its inputs).
#include "models/neural/inputs/inputs_abstract.hpp"
#include "models/neural/inputs/simple_input.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class TEvList;
struct EvaluationContext;

class TInputs : public TInputsAbstract
{
public:
    TInputs() = default;
    // One input per item of the list, in order; Suboptimised as for TSimpleInputSSearch.
    TInputs(const TEvList& Events, bool Suboptimised);

    int Count() const override { return static_cast<int>(items_.size()); }
    double Value(int Index, int Bar, int Anchor) const override;
    std::string Name(int Index) const override;
    bool IsPlainNumeric(int Index) const override;
    TSimpleInputSSearch* Item(int Index) override;
    // The storage of every item at Bar is asked for first, so that the reads overlap.
    void ValuesAt(int Bar, int Anchor, std::span<double> Out) const override;
    const TSimpleInputSSearch& ItemAt(int Index) const { return *items_.at(static_cast<std::size_t>(Index)); }

    void Add(std::unique_ptr<TSimpleInputSSearch> Item) { items_.push_back(std::move(Item)); }
    void Clear() { items_.clear(); }
    // Mode 1: orb-dependent items take orb = the event's orb x 100 / `_COF`, shift 0 and the program's
    // kernel width, price-range items 0, 0 and 0; mode 0: every such item an empty orb and shift.
    void InitSuboptimization(int Mode);

    // Allocates every input for bars 0..N.
    void Allocate(int N);
    // Gives the evaluation context of a bar to Use; called from several threads at once.
    using ContextSource =
        std::function<void(int Bar, const std::function<void(const EvaluationContext&)>& Use)>;
    // Evaluates every input at bars FirstBar .. EndBar - 1 (EvaluateAt), the inputs split into Parts
    // parts run at once (core/parallel): the result is that of one part.
    void BuildSeries(int FirstBar, int EndBar, const ContextSource& Contexts, int Parts);
    // Evaluates items From .. To - 1 at bars FirstBar .. EndBar - 1, bar by bar: one part of
    // BuildSeries, which parts of other items may run at once.
    void EvaluateItems(int From, int To, int FirstBar, int EndBar, const ContextSource& Contexts);

private:
    std::vector<std::unique_ptr<TSimpleInputSSearch>> items_;
};

class TInputsSimple : public TInputsAbstract
{
public:
    explicit TInputsSimple(int Count) : count_(Count) {}
    int Count() const override { return count_; }
    // A placeholder has no values: asking for one is a programming error (std::logic_error).
    double Value(int Index, int Bar, int Anchor) const override;
    std::string Name(int Index) const override;
    bool IsPlainNumeric(int Index) const override;

private:
    int count_;
};

} // namespace qv
