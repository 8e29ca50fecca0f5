/*
 * Start-up step that registers the weights window's class.
 */
#include "eventcalc/ui/install/event_calc_windows.hpp"

#include "eventcalc/ui/blackbox/correct_weights_window.hpp"

namespace qv {

void InstallEventCalcWindows()
{
    RegisterCorrectWeightsWindow();
}

} // namespace qv
