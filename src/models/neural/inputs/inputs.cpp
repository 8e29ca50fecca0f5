/*
 * Keeps one input series per item of an events list and passes reads on to the series at the asked
 * index. Allocate has to run before BuildSeries or EvaluateItems, since evaluation stores into the
 * arrays it sizes. Value and ValuesAt then read a bar with whatever orb and shift
 * InitSuboptimization or training left in the item.
 */
#include "models/neural/inputs/inputs.hpp"

#include "core/parallel/parallel_parts.hpp"
#include "core/settings/event_options.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/models/ev_list.hpp"

#include <algorithm>
#include <stdexcept>

namespace qv {

TInputs::TInputs(const TEvList& Events, bool Suboptimised)
{
    for (const auto& item : Events.ItemList())
        items_.push_back(std::make_unique<TSimpleInputSSearch>(*item, Suboptimised));
}

double TInputs::Value(int Index, int Bar, int Anchor) const
{
    return items_[static_cast<std::size_t>(Index)]->ValueAt(Bar, Anchor);
}

std::string TInputs::Name(int Index) const
{
    return items_.at(static_cast<std::size_t>(Index))->Text();
}

bool TInputs::IsPlainNumeric(int Index) const
{
    return IsPlainNumericEvent(items_[static_cast<std::size_t>(Index)]->Definition.Event);
}

TSimpleInputSSearch* TInputs::Item(int Index)
{
    return items_.at(static_cast<std::size_t>(Index)).get();
}

void TInputs::ValuesAt(int Bar, int Anchor, std::span<double> Out) const
{
    const std::size_t n = std::min(Out.size(), items_.size());
    for (std::size_t i = 0; i < n; ++i)
        items_[i]->Prefetch(Bar);
    for (std::size_t i = 0; i < n; ++i)
        Out[i] = items_[i]->ValueAt(Bar, Anchor);
}

void TInputs::InitSuboptimization(int Mode)
{
    for (auto& item : items_) {
        TEvListItem& d = item->Definition;
        if (Mode == 1) {
            if (item->HasOrb) {
                // A `_COF` of zero or less counts as 100 and leaves the event's orb unscaled; an
                // orb of 2 with `_COF` 50 becomes 4.
                const int cof = d.Event._COF > 0 ? d.Event._COF : 100;
                d.Orb = EventOrb(d.Event) * 100.0 / cof;
                d.Shift = 0;
                d.Sharpness = OrbFigureCoef;
            } else if (item->IsPriceRange) {
                d.Orb = d.Shift = d.Sharpness = 0;
            }
        } else if (Mode == 0 && (item->HasOrb || item->IsPriceRange)) {
            // With 1e10 here ValueAt skips the orb influence and reads the value as stored.
            d.Orb = d.Shift = 1e10;
        }
        item->LastOrbStep = item->LastShiftStep = 0;
    }
}

void TInputs::Allocate(int N)
{
    for (auto& item : items_)
        item->Allocate(N);
}

void TInputs::BuildSeries(int FirstBar, int EndBar, const ContextSource& Contexts, int Parts)
{
    const int n = Count();
    // No part is left without inputs; an empty set still runs one part, which returns at once.
    Parts = std::clamp(Parts, 1, std::max(n, 1));
    RunParts(Parts, [&](int Part) {
        // Neighbouring parts share a boundary, so no input is skipped or evaluated twice: 10
        // inputs in 3 parts give 0..2, 3..5 and 6..9. The wider product keeps n * Part from
        // overflowing an int.
        EvaluateItems(static_cast<int>(static_cast<long long>(n) * Part / Parts),
                      static_cast<int>(static_cast<long long>(n) * (Part + 1) / Parts), FirstBar, EndBar,
                      Contexts);
    });
}

void TInputs::EvaluateItems(int From, int To, int FirstBar, int EndBar, const ContextSource& Contexts)
{
    From = std::max(From, 0);
    To = std::min(To, Count());
    if (From >= To) return;
    // Bars form the outer loop so that one context serves all items of the part.
    for (int bar = FirstBar; bar < EndBar; ++bar)
        Contexts(bar, [&](const EvaluationContext& Context) {
            for (int i = From; i < To; ++i)
                items_[static_cast<std::size_t>(i)]->EvaluateAt(bar, Context);
        });
}

// The inherited ValuesAt comes through here, so it throws too for a non-empty Out.
double TInputsSimple::Value(int, int, int) const
{
    throw std::logic_error("a placeholder input set has no values");
}

std::string TInputsSimple::Name(int) const
{
    throw std::logic_error("a placeholder input set has no names");
}

bool TInputsSimple::IsPlainNumeric(int) const
{
    throw std::logic_error("a placeholder input set has no kinds");
}

} // namespace qv
