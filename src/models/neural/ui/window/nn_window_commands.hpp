#pragma once
// The panel's further commands: 'Sort Inputs' (BitBtn5), 'Astro Box' (BitBtn4) and 'Orb Figure'
// (SpeedButton29) in "Step 2: Criteria", 'to Strategy' (SpeedButton27, "st") beside "Main Window",
// and the main window's "Buy/Sell Signals" switch.
namespace qv {

class TTQV_NN_Window;
class TWWQV_NN;

// Makes the four buttons on the window's panel.
void AttachWindowCommands(TWWQV_NN& Window);

// 'Sort Inputs': the active inputs ranked by their one-hot effect on output 0 go to the events
// clipboard (the inputs stay), which is shown (1411) with its weights (1410, LParam 1). False when
// there is nothing to rank.
bool SortInputsToClipboard(TWWQV_NN& Window);

// 'to Strategy': needs a selected output and a free slot of the strategy table; the 'Strategy'
// dialog named "Neural Net: " + the output's text; on OK the lines recalculated and the output's
// projection line (negated with "Inverse Projection Line" down) a curve of its own time scale in
// the slot. The slot, or -1 when nothing was handed over.
int HandProjectionToStrategy(TWWQV_NN& Window);

// Ticks or clears "Buy/Sell Signals" and runs its click handler.
void SetShowBuySell(TTQV_NN_Window& Panel, bool On);

} // namespace qv
