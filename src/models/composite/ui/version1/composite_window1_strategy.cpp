// The composite window's hand-over of its term curve to the trader's strategy (a separate unit: the
// strategy dialogs keep picture sizes of their own).
#include "app/strategy/strategy_table.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/composite/committee.hpp"
#include "models/composite/ui/version1/composite_window1.hpp"

namespace qv {

void TSS_S22_New::SpeedButton15Click()
{
    if (!FindDynamic) return;
    HandCurveToStrategy("Composite", [this] {
        return TCurveElement::CreateFromCurve(
            FindDynamic, StrategyCurveValues(Calc.TermCurve, FindDynamic->TableBars()), "Composite", -1);
    });
}

} // namespace qv
