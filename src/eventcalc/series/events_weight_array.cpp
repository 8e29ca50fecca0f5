/*
 * Keeps a curve of one value and one text per bar, with the minimum and maximum of its values. The
 * range is stored, not computed on demand, so code that changes Values directly has to call
 * UpdateRange afterwards, as Negate does.
 */
#include "eventcalc/series/events_weight_array.hpp"

#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"

#include <algorithm>

namespace qv {

namespace {

// Narrowed to float like the stored values, so that the equality tests compare the same rounding.
constexpr float EmptyCurveValue = static_cast<float>(EmptyValue);

} // namespace

void TEventsWeightArray::Clear()
{
    Items.Clear();
    Values.clear();
    Texts.clear();
}

void TEventsWeightArray::SetSize(int N)
{
    Clear();
    const std::size_t size = static_cast<std::size_t>(std::max(N, 0)) + 2;
    Values.assign(size, 0.0f);
    Texts.assign(size, std::string());
}

int TEventsWeightArray::LastBar() const
{
    // The signed conversion makes a cleared array give -1 at most, so the loops from bar 1 do not
    // run.
    return std::min<long long>(GlobalBarCount, static_cast<long long>(Values.size()) - 1);
}

void TEventsWeightArray::UpdateRange()
{
    Minimum = 1e42;
    Maximum = -1e42;
    const int last = LastBar();
    bool any = false;
    for (int i = 1; i <= last; ++i) {
        const float v = Values[static_cast<std::size_t>(i)];
        // An empty value would stretch the range to 1e10 and flatten the whole curve.
        if (v == EmptyCurveValue) continue;
        any = true;
        Maximum = std::max<double>(Maximum, v);
        Minimum = std::min<double>(Minimum, v);
    }
    if (!any) return;
    // Zero is drawn into the range: 2..5 becomes 0..5, -5..-2 becomes -5..0, and all zeros become
    // 0..1.
    if (Minimum < 0 && Maximum < 0) Maximum = 0;
    if (Minimum > 0 && Maximum > 0) Minimum = 0;
    if (Minimum == 0 && Maximum == 0) Maximum = 1;
}

void TEventsWeightArray::Negate()
{
    const int last = LastBar();
    for (int i = 1; i <= last; ++i) {
        float& v = Values[static_cast<std::size_t>(i)];
        if (v != EmptyCurveValue) v = -v;
    }
    UpdateRange();
}

} // namespace qv
