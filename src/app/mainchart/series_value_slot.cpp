/*
 * Replaces one slot's descriptor, then fills the slot, marks it shown and recalculates the ranges
 * last, so that they are taken after the new values are in.
 */
#include "app/mainchart/series_value_slot.hpp"

#include "prices/series/time_set.hpp"

namespace qv {

void SetSeriesValueSlot(TTime_Set& Series, int Slot, int Kind)
{
    if (Slot < 0 || Slot >= ValueSlotCount) return;
    const auto s = static_cast<std::size_t>(Slot);
    TIndicatorDescriptor descriptor;
    descriptor.Kind = 0;
    descriptor.ValueKind = Kind;
    Series.Indicators[s] = descriptor;
    Series.FillSlotFromValueKind(Slot, Kind);
    Series.ShownSlots.set(s);
    Series.CalcRanges();
}

} // namespace qv
