#pragma once
// Adding an indicator to the price chart: a free indicator slot is taken, the kind's dialog asks for
// the parameters, and the indicator is computed into the slot, named and shown.
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"

namespace platform {
class Form;
}

namespace qv {

// Sent to the owner (the main window) to open the zigzag window (WParam 100, LParam 0); when it
// returns, ZigzagSettings holds the settings and ZigzagAccepted is above 0 when they are to be used.
inline constexpr int OpenZigzagWindowMessage = platform::WM_OPEN_PRICE_DIALOG;

// Index 0..11 is the indicator kind Index + 1 (moving average .. smooth momentum). The first slot
// 7..15 without a name is taken (none: -1, no dialog) and its values emptied; the kind's dialog (none
// for MACD and the intraday change; the zigzag window through the owner) owns the owner's font.
// Accepted: the slot gets the computed values, the descriptor, its scale group, the kind's long
// name with the parameters (at most 50 characters) and is shown; the moving-average, oscillator and
// relative-oscillator dialogs leave their values as the program's defaults for the next time.
// Cancelled: the slot stays free. The result is the slot index either way; -1 also for an Index
// outside 0..11.
int EditIndicator(TTime_Set& Series, platform::Form* Owner, int Index);

// The first indicator slot 7..15 without a name; -1 when every one is taken.
int FirstFreeIndicatorSlot(const TTime_Set& Series);

} // namespace qv
