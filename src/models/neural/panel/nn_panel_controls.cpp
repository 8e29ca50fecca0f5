/*
 * Derives the enabled flag of each panel control from one snapshot of the panel's state. The
 * function keeps nothing between calls, so the caller fills a fresh TNNPanelState and applies the
 * returned flags itself.
 */
#include "models/neural/panel/nn_panel_controls.hpp"

namespace qv {

TNNPanelControls NNPanelControls(const TNNPanelState& S)
{
    const bool D = S.HistoryLoaded, A = S.AstroComputed, T = S.Training, K = S.Locked, P = S.Progress;
    const bool E = S.EventsCalculated, C = S.OutputSelected;
    const int O = S.Outputs, I = S.InputEvents;
    TNNPanelControls c;
    c.Panel = D && A;
    c.OpenNet = D && !T && !K;
    c.OutputsMaster = D && A && O < 24 && !T && !P && !K;
    c.CriteriaMaster = D && A && !T && !P && !K;
    // K is not asked here, so a locked net can still be trained; a single input event (I = 1) is
    // not enough.
    c.Training = D && A && !T && !P && O > 0 && I > 1;
    c.Stop = D && A && T && !P;
    c.DeletePriceEvents = !T && C && !K;
    c.SaveNet = E && !T;
    c.ReadFiles = !T && !K;
    c.SavePriceEvents = !T && !K && O > 0;
    c.SaveCriteria = !T && !K && I > 1;
    c.Colors = C && !K;
    c.Randomize = O > 0 && E;
    c.Results = E;
    c.SaveExcel = E && C;
    c.Signals = E && !P;
    c.BestInterval = O > 0 && I > 1;
    c.SaveAs = S.ModelFileKnown;
    c.Pause = T;
    return c;
}

} // namespace qv
