#pragma once
// An eSignal service that answers from a script, for tests: a connection state, the bars every
// request gets, when requests count as complete, a call that fails; it records the calls made.
#include "prices/feeds/esignal_service.hpp"

#include <string>
#include <vector>

namespace qv {

class ScriptedEsignalService : public EsignalService
{
public:
    struct Request
    {
        std::string Symbol;
        std::string Interval;
        int BarType = 0;
        std::int32_t BarCount = 0;
        std::int32_t From = 0;
        std::int32_t To = 0;
        std::int32_t Handle = 0;
    };

    // --- the script ---
    int State = 1;
    // The bars of every request, oldest first (the newest is bar 0, the one before it -1, ...).
    std::vector<TEsignalBar> Bars;
    // IsRequestComplete answers true from its CompleteAfter-th question on (1: at once); 0 never.
    int CompleteAfter = 1;
    // The role whose call throws EsignalError (2, "scripted failure"): "SetApplicationId",
    // "GetConnectionState", "RequestHistory", "GetBarCount", "GetBar", "IsRequestComplete",
    // "ReleaseRequest" or "ClearRequests"; empty: none.
    std::string FailingCall;

    // --- what was asked ---
    std::string ApplicationId;
    std::vector<Request> Requests;
    std::vector<std::int32_t> BarIndices; // the indices GetBar was asked for, in order
    std::vector<std::string> Calls;       // the roles called, in order
    std::vector<std::string>* SharedLog =
        nullptr;                        // when set, the roles go here too (it may outlive the service)
    std::vector<std::int32_t> Released; // handles given to ReleaseRequest
    int CompleteQuestions = 0;

    void SetApplicationId(std::string_view Id) override;
    int GetConnectionState() override;
    std::int32_t RequestHistory(std::string_view Symbol, std::string_view Interval, int BarType,
                                std::int32_t BarCount, std::int32_t From, std::int32_t To) override;
    std::int32_t GetBarCount(std::int32_t Handle) override;
    // EsignalError (3) for an index outside 1 - n .. 0 or a handle never given.
    TEsignalBar GetBar(std::int32_t Handle, std::int32_t Index) override;
    bool IsRequestComplete(std::int32_t Handle) override;
    void ReleaseRequest(std::int32_t Handle) override;
    void ClearRequests() override;

private:
    void Called(const char* Role);
    bool Known(std::int32_t Handle) const;
};

} // namespace qv
