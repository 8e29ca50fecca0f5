/*
 * Builds formula texts from the clipboard's events and formats their weights. BuildSimpleModel
 * first collects the counting items and their weight sums, then writes the formula in a second
 * pass, because every term is divided by the larger sum.
 */
#include "eventsui/clipboard/clipboard_models.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "events/definition/event_predicates.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr std::size_t FormulaCapacity = 255;

bool Counts(const TEvListItem& Item, const std::vector<bool>& Selected, int Index)
{
    return static_cast<std::size_t>(Index) < Selected.size() && Selected[static_cast<std::size_t>(Index)] &&
           Item.Weight != EmptyValue && !IsPlainNumericEvent(Item.Event);
}

} // namespace

std::string AllEventsFormula(const TEvList& Items, int Count)
{
    std::string s;
    for (int i = 0; i < Items.Count() && i < Count; ++i) {
        const std::string n = std::to_string(i + 1);
        switch (Items.Item(i).Event.VVal1) {
        case 1:
            s += (s.empty() ? "L" : "+L") + n;
            break;
        case 2:
            s += "-L" + n;
            break;
        default:
            break;
        }
        if (s.size() > FormulaCapacity) s.resize(FormulaCapacity);
    }
    return s.empty() ? std::string("L1") : s;
}

std::string WeightPrefixText(double Weight)
{
    // Written as a negated comparison so that a NaN weight also gives no text.
    if (!(std::fabs(Weight) < 1e16)) return {};
    return FloatToCompactText(false, Weight) + "  ";
}

std::string WeightPercentText(double V)
{
    // The magnitude picks the decimals, so 33.333 is written as 33.3 and 5 as 5.00.
    const double a = std::fabs(V);
    const std::uint8_t decimals = a > 10 ? 1 : a > 1 ? 2 : 3;
    return TrimShort(FloatToFixedText(7, decimals, V));
}

SimpleModel BuildSimpleModel(TEvList& Clipboard, const std::vector<bool>& Selected)
{
    SimpleModel model;
    for (int i = 0; i < Clipboard.Count() && static_cast<int>(model.Items.size()) < SimpleModelCapacity;
         ++i) {
        TEvListItem& item = *Clipboard.ItemPtr(i);
        if (!Counts(item, Selected, i)) continue;
        model.Items.push_back(i);
        if (item.Weight >= 0)
            model.P += std::fabs(item.Weight);
        else
            model.Q += std::fabs(item.Weight);
        // Changes the clipboard's own item, not a copy; a weight of 0 gets the minus colour
        // although it is added to P.
        item.Event._C = item.Weight > 0 ? SimpleModelPlusColor : SimpleModelMinusColor;
    }
    model.M = std::max(model.P, model.Q);
    for (std::size_t n = 0; n < model.Items.size(); ++n) {
        const double w = Clipboard.Item(model.Items[n]).Weight;
        // Every counted weight 0: the share of each is 0 rather than undefined.
        const double v = model.M != 0 ? w * 100 / model.M : 0.0;
        // Line numbers follow the order in Items, not the clipboard rows. A negative number brings
        // its own sign: weights 3 and -1 give M = 3 and "+100.0*L1-33.3*L2".
        model.Formula += (w < 0 ? "" : "+") + WeightPercentText(v) + "*L" + std::to_string(n + 1);
    }
    return model;
}

} // namespace qv
