#pragma once
// The event-batch dialogs: modal windows that generate a batch of events into an events model the
// caller owns. The neural-network windows, the turning-points indicator and the Bradley editor open
// them through this table; the astro models layer fills it when the program is composed
// (InstallAstroModelWindows). While an entry is empty the button or menu entry that needs it stays
// disabled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TEvList;
class TFindDynamic;
class TPredictorProfile;

struct EventBatchDialogTable
{
    // "Rulers/Detriments/Terms/Faces": the astro series object or nullptr, the list the dignity
    // events are appended to, whether the series has intraday bars ("In Mundo" is enabled only
    // then), and the add-to-list flag: -1 on entry hides "Add To List" and comes back -1, otherwise
    // it comes back 1 when the box was ticked and 0 when not. True when the window closed with OK.
    std::function<bool(TFindDynamic* Series, TEvList& List, bool Intraday, std::int32_t& AddToList)>
        ExecuteTermsAdvDialog;
    // "Aspects Model": appends the aspect events to the list; true when the window closed with OK.
    std::function<bool(TEvList& List)> ExecutePtolemyDialog;
    // "Astronomical Cycles (Floating Angle Model - FAM)": the astro series object, the predictor
    // profile, the list the model is built into, the add-to-list flag (as above) and, when given,
    // lines that receive the model's description. True when the window closed with OK.
    std::function<bool(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& List,
                       std::int32_t& AddToList, std::vector<std::string>* Description)>
        ExecuteFAMDialog;
};

inline EventBatchDialogTable& EventBatchDialogs()
{
    static EventBatchDialogTable table;
    return table;
}

} // namespace qv
