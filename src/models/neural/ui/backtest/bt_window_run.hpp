#pragma once
// The back-testing run of a "Neural Net" window: the run dialog as the run's host side, the units
// made over the window's panel, the window and the main window locked for the run and given back at
// its end.
namespace qv {

class TBack_Testing_Info;
class TWWQV_NN;
class TWWQV_NN_BT_3;

// Runs the scenario on the window (RunBackTesting); with Resume the done steps of a loaded
// ".bt_result" are skipped. Nothing while the window trains or another run is going on. Parts: the
// threads of the run in all (0: as many as the machine has; the results are the same).
void RunBackTestingOn(TWWQV_NN& Window, TBack_Testing_Info& Info, bool Resume, int Parts = 0);

// The run dialog of the run going on (none between runs).
TWWQV_NN_BT_3* ActiveBackTestDialog();

} // namespace qv
