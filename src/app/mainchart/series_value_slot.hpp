#pragma once
// Filling a value slot of the loaded price history with one of the bars' value kinds.
namespace qv {

class TTime_Set;

// Slot Slot (0..15, else nothing) of the history: its descriptor becomes the value kind Kind, its name
// the kind's name, its values every bar's value of the kind; the slot is shown and the history's value
// ranges are recalculated. A kind outside 0..110 gives empty values.
void SetSeriesValueSlot(TTime_Set& Series, int Slot, int Kind);

} // namespace qv
