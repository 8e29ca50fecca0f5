#pragma once
// The "Duvo Duzod" period picker that "Create Cycle!" opens. The window belongs to the market
// statistics windows, a layer above this one, which fills the hook when it is installed; without it
// the button does nothing.
#include <functional>

namespace qv {

class TFindDynamic;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
struct TEventDef;

// Shows the picker modally over the series; true, with the definition filled, when the user confirms
// a picked cycle. The price events and the profile are handed over as the window keeps them.
using TPickEasyCycle = std::function<bool(TFindDynamic& Series, TPrice_Ev_TTime_Set* PriceEvents,
                                          TPredictorProfile* Profile, TEventDef& Def)>;
TPickEasyCycle& EasyCyclePicker();

// The hook's answer; false without a hook.
bool PickEasyCycle(TFindDynamic& Series, TPrice_Ev_TTime_Set* PriceEvents, TPredictorProfile* Profile,
                   TEventDef& Def);

} // namespace qv
