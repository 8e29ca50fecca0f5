/*
 * Keeps one program-wide picker hook and forwards the call to it; while it is unset, the answer is
 * false and Def stays untouched.
 */
#include "eventsui/editor/easy_cycle_pick.hpp"

namespace qv {

TPickEasyCycle& EasyCyclePicker()
{
    static TPickEasyCycle picker;
    return picker;
}

bool PickEasyCycle(TFindDynamic& Series, TPrice_Ev_TTime_Set* PriceEvents, TPredictorProfile* Profile,
                   TEventDef& Def)
{
    const TPickEasyCycle& picker = EasyCyclePicker();
    return picker && picker(Series, PriceEvents, Profile, Def);
}

} // namespace qv
