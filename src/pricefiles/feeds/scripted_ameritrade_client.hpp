#pragma once
// A TD Ameritrade client that answers from a script, for tests: the handles it gives, the bars every
// request gets (as the library's 44- and 48-byte records), an error text for asynchronous answers,
// answers that claim more records than they deliver; it records the calls made and keeps the
// callbacks set, to which Deliver hands the pending asynchronous answers.
#include "pricefiles/feeds/ameritrade_client.hpp"
#include "pricefiles/feeds/ameritrade_records.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class ScriptedAmeriTradeClient : public AmeriTradeClient
{
public:
    struct Request
    {
        std::string Call; // the entry point's name
        std::int32_t Subscriber = 0;
        std::string Symbol;
        std::string From;
        std::string To;
        std::string Type;
        std::int32_t DaysBack = 0;
        std::int32_t BarMinutes = 0;
    };

    // --- the script ---
    std::int32_t Connection = 7;
    std::int32_t SubscriberHandle = 3;
    std::int32_t StopResult = 0;
    bool StreamingSites = true;
    std::vector<TTdaHistoricalBar> HistoricalBars; // every historical request's answer
    std::vector<TTdaIntradayBar> IntradayBars;     // every intraday request's answer
    // Answers claim this many records more than their bytes hold.
    std::int64_t ExtraClaimedRecords = 0;
    // Asynchronous answers carry this error text (and no records) when it is not empty.
    std::string AsyncError;
    // Asynchronous answers come from inside the request call; otherwise they wait for Deliver().
    bool DeliverAtOnce = false;

    // --- what was asked ---
    std::vector<std::string> Calls; // the entry points called, in order
    std::string LoginSite;
    std::string SourceApp;
    std::string LoginName;
    std::string LoginPassword;
    std::vector<Request> Requests;
    std::map<std::pair<std::int32_t, int>, TdaCallback> Callbacks; // (subscriber, kind)
    std::map<std::int32_t, void*> Owners;

    // Hands the pending asynchronous answers to their subscribers' callbacks of kind 21 or 1; an answer
    // whose callback was never set is dropped. The number of answers delivered.
    int Deliver();
    // Calls every callback of the kind (the arguments of its kind filled).
    void RaiseStatus(std::int32_t Status1, std::int32_t Status2);
    void RaiseMessage(std::string_view Text);
    void RaiseLogin(std::uint8_t LoggedIn);

    bool Available() const override { return true; }
    std::int32_t TDAInitSession(std::int32_t Version) override;
    void TDASetLoginSite(std::int32_t Connection, std::string_view Server) override;
    std::int32_t TDAStop(std::int32_t Connection) override;
    std::int32_t TDARegisterSubscriber(std::int32_t Connection, std::int32_t Kind, void* Owner) override;
    void TDASetCallback(std::int32_t Connection, std::int32_t Subscriber, int Kind,
                        TdaCallback Callback) override;
    void TDASetSourceApp(std::int32_t Connection, std::string_view SourceApp) override;
    void TDASetLoginInfo(std::int32_t Connection, std::string_view Name, std::string_view Password) override;
    void TDAStart(std::int32_t Connection) override;
    bool HasStreamingSites() const override { return StreamingSites; }
    std::string TDAGetStreamingSites(std::int32_t Connection) override;
    // "status " and the value.
    std::string TDAGetStreamStatusStr(std::int32_t Status) override;
    void TDARequestHistBackfill(std::int32_t Connection, std::int32_t Subscriber, std::string_view Symbol,
                                std::string_view From, std::string_view To, std::string_view Type) override;
    void TDARequestBackfill(std::int32_t Connection, std::int32_t Subscriber, std::string_view Symbol,
                            std::int32_t DaysBack, std::int32_t BarMinutes) override;
    void TDARequestBackfillForDates(std::int32_t Connection, std::int32_t Subscriber, std::string_view Symbol,
                                    std::string_view From, std::string_view To,
                                    std::int32_t BarMinutes) override;
    std::int32_t TDARequestHistBackfillX(std::int32_t Connection, std::string_view Symbol,
                                         std::string_view From, std::string_view To, std::string_view Type,
                                         std::int32_t& ResultHandle) override;
    std::int32_t TDARequestBackfillX(std::int32_t Connection, std::string_view Symbol, std::int32_t DaysBack,
                                     std::int32_t BarMinutes, std::int32_t& ResultHandle) override;
    std::int32_t TDARequestBackfillForDatesX(std::int32_t Connection, std::string_view Symbol,
                                             std::string_view From, std::string_view To,
                                             std::int32_t BarMinutes, std::int32_t& ResultHandle) override;
    std::string TDAGetSyncResult(std::int32_t Connection, std::int32_t ResultHandle,
                                 std::size_t Size) override;

private:
    struct Pending
    {
        std::int32_t Subscriber = 0;
        bool Intraday = false;
    };
    void Asynchronous(Request R, bool Intraday);
    std::int32_t Synchronous(Request R, bool Intraday, std::int32_t& ResultHandle);
    TdaCallbackArgs Answer(bool Intraday) const;
    std::string Records(bool Intraday) const;
    void Raise(int Kind, const TdaCallbackArgs& Args);

    std::vector<Pending> pending_;
    std::map<std::int32_t, bool> results_; // result handle -> intraday
    std::int32_t nextResult_ = 100;
};

} // namespace qv
