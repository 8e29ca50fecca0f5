/*
 * Answers the service calls from fields that a test fills in beforehand. Each public method first
 * passes its role to Called, which logs it and may throw, so a scripted failure leaves the rest of
 * that method undone. RequestHistory adds to Requests, and that list decides which handles
 * GetBarCount and GetBar accept.
 */
#include "prices/feeds/scripted_esignal_service.hpp"

namespace qv {

void ScriptedEsignalService::Called(const char* Role)
{
    // Logged before the throw, so a failing call still shows in both logs.
    Calls.emplace_back(Role);
    if (SharedLog != nullptr) SharedLog->emplace_back(Role);
    if (FailingCall == Role) throw EsignalError(2, "scripted failure");
}

bool ScriptedEsignalService::Known(std::int32_t Handle) const
{
    for (const Request& r : Requests)
        if (r.Handle == Handle) return true;
    return false;
}

void ScriptedEsignalService::SetApplicationId(std::string_view Id)
{
    Called("SetApplicationId");
    ApplicationId = std::string(Id);
}

int ScriptedEsignalService::GetConnectionState()
{
    Called("GetConnectionState");
    return State;
}

std::int32_t ScriptedEsignalService::RequestHistory(std::string_view Symbol, std::string_view Interval,
                                                    int BarType, std::int32_t BarCount, std::int32_t From,
                                                    std::int32_t To)
{
    Called("RequestHistory");
    // Handles run 10, 11, 12 and so on, from the list's size before the push.
    const auto handle = static_cast<std::int32_t>(Requests.size()) + 10;
    Requests.push_back({std::string(Symbol), std::string(Interval), BarType, BarCount, From, To, handle});
    return handle;
}

std::int32_t ScriptedEsignalService::GetBarCount(std::int32_t Handle)
{
    Called("GetBarCount");
    return Known(Handle) ? static_cast<std::int32_t>(Bars.size()) : 0;
}

TEsignalBar ScriptedEsignalService::GetBar(std::int32_t Handle, std::int32_t Index)
{
    Called("GetBar");
    BarIndices.push_back(Index);
    const auto n = static_cast<std::int32_t>(Bars.size());
    // With three bars the indices 0, -1 and -2 read Bars[2], Bars[1] and Bars[0]; with none, every
    // index is refused.
    if (!Known(Handle) || Index > 0 || Index <= -n) throw EsignalError(3, "no such bar");
    return Bars[static_cast<std::size_t>(n - 1 + Index)];
}

bool ScriptedEsignalService::IsRequestComplete(std::int32_t)
{
    Called("IsRequestComplete");
    // One count serves all handles.
    ++CompleteQuestions;
    return CompleteAfter > 0 && CompleteQuestions >= CompleteAfter;
}

void ScriptedEsignalService::ReleaseRequest(std::int32_t Handle)
{
    Called("ReleaseRequest");
    Released.push_back(Handle);
}

void ScriptedEsignalService::ClearRequests()
{
    // Requests stays filled, so earlier handles remain known.
    Called("ClearRequests");
}

} // namespace qv
