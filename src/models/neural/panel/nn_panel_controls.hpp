#pragma once
// The enabling of the panel's controls by its state, as its 300 ms timer applies it.
#include <string>

namespace qv {

struct TNNPanelState
{
    bool HistoryLoaded = false;    // D
    bool AstroComputed = false;    // A
    bool Training = false;         // T
    bool Locked = false;           // K: "Lock/UnLock Neural Net Changes"
    bool Progress = false;         // P: the progress panel shows
    int Outputs = 0;               // O
    int InputEvents = 0;           // I
    bool EventsCalculated = false; // E
    bool OutputSelected = false;   // C
    bool ModelFileKnown = false;   // "Save As"
};

struct TNNPanelControls
{
    bool Panel = false;
    bool OpenNet = false;        // "Open Existing Neural Net"
    bool OutputsMaster = false;  // "NN Outputs Master"
    bool CriteriaMaster = false; // "NN Criteria Master" and the model-library button
    bool Training = false;
    bool Stop = false;
    bool DeletePriceEvents = false;
    bool SaveNet = false;
    bool ReadFiles = false;       // "Read NN Price Events", "Read NN Criteria", "Back Testing"
    bool SavePriceEvents = false; // also "Delete All Price Events"
    bool SaveCriteria = false;
    bool Colors = false;
    bool Randomize = false; // "Randomize NN", "Randomize Suboptimization Parameters"
    bool Results =
        false; // "Main Window", "Recalculate", "Reconstruction Close", the signals editor, "Sort Inputs"
    bool SaveExcel = false;
    bool Signals = false; // also the results panel's "View All Test Points"
    bool BestInterval = false;
    bool SaveAs = false;
    bool Pause = false; // shown
};

TNNPanelControls NNPanelControls(const TNNPanelState& S);

} // namespace qv
