/*
 * Replaces the neighbouring moments of an evaluation with positions extrapolated from the current
 * one at a fixed speed per slot. The constructor copies the six neighbouring records, sets up a
 * context over those copies and the caller's current records, then overwrites longitudes in the
 * copies. Evaluations read the outcome through Context(), and the records of the original context
 * stay unchanged.
 */
#include "eventcalc/kinds/horary.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

// L + Steps v s reduced to 0..360, or the empty value when that is no number.
double Moved(double L, int Slot, double Steps, double StepDays)
{
    const double moved = L + Steps * HorarySpeeds[static_cast<std::size_t>(Slot)] * StepDays;
    // An infinite or undefined sum becomes the empty value before it can reach AngleMod. The Moon
    // at 355 with one step of 1 day gives 367, which wraps to 7.
    return std::isfinite(moved) ? AngleMod(360, moved) : EmptyValue;
}

} // namespace

HoraryRecords::HoraryRecords(const EvaluationContext& Original)
    : prevBar_(Original.PrevBar), nextBar_(Original.NextBar), nextBar2_(Original.NextBar2),
      chartPrev_(Original.ChartPrev), chartNext_(Original.ChartNext),
      chartNext2_(Original.ChartNext2), context_{prevBar_,
                                                 Original.CurBar,
                                                 nextBar_,
                                                 nextBar2_,
                                                 chartPrev_,
                                                 Original.ChartCur,
                                                 chartNext_,
                                                 chartNext2_,
                                                 Original.BarStepDays,
                                                 Original.ChartStepDays,
                                                 Original.BarT,
                                                 Original.ChartT,
                                                 Original.TzOffset,
                                                 Original.RefineMoment,
                                                 Original.NatalMotion,
                                                 Original.Latitude,
                                                 Original.Longitude,
                                                 Original.PriceSource}
{
    const double natalStep = Original.ChartStepDays, transitStep = Original.BarStepDays;
    // Slots from 10 on have speed 0, so their three neighbours all equal the current longitude
    // reduced to one turn.
    for (int s = 0; s < ChartSlotCount; ++s) {
        const std::size_t i = static_cast<std::size_t>(s);
        const double natal = Original.ChartCur.Lon[i];
        // Without a current longitude there is nothing to move on from, so the copied neighbours
        // of this slot stay as they were.
        if (!IsEmptyValue(natal)) {
            chartPrev_.Lon[i] = Moved(natal, s, -1, natalStep);
            chartNext_.Lon[i] = Moved(natal, s, 1, natalStep);
            chartNext2_.Lon[i] = Moved(natal, s, 2, natalStep);
        }
        const double transit = Real48ToDouble(Original.CurBar.Lon[i]);
        if (!IsEmptyValue(transit)) {
            prevBar_.Lon[i] = DoubleToReal48(Moved(transit, s, -1, transitStep));
            nextBar_.Lon[i] = DoubleToReal48(Moved(transit, s, 1, transitStep));
            nextBar2_.Lon[i] = DoubleToReal48(Moved(transit, s, 2, transitStep));
        }
    }
}

} // namespace qv
