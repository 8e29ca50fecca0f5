#include "pricefiles/feeds/scripted_ameritrade_client.hpp"

namespace qv {

std::int32_t ScriptedAmeriTradeClient::TDAInitSession(std::int32_t)
{
    Calls.emplace_back("TDAInitSession");
    return Connection;
}

void ScriptedAmeriTradeClient::TDASetLoginSite(std::int32_t, std::string_view Server)
{
    Calls.emplace_back("TDASetLoginSite");
    LoginSite = Server;
}

std::int32_t ScriptedAmeriTradeClient::TDAStop(std::int32_t)
{
    Calls.emplace_back("TDAStop");
    return StopResult;
}

std::int32_t ScriptedAmeriTradeClient::TDARegisterSubscriber(std::int32_t, std::int32_t, void* Owner)
{
    Calls.emplace_back("TDARegisterSubscriber");
    Owners[SubscriberHandle] = Owner;
    return SubscriberHandle;
}

void ScriptedAmeriTradeClient::TDASetCallback(std::int32_t, std::int32_t Subscriber, int Kind,
                                              TdaCallback Callback)
{
    Calls.emplace_back("TDASetCallback");
    Callbacks[{Subscriber, Kind}] = std::move(Callback);
}

void ScriptedAmeriTradeClient::TDASetSourceApp(std::int32_t, std::string_view App)
{
    Calls.emplace_back("TDASetSourceApp");
    SourceApp = App;
}

void ScriptedAmeriTradeClient::TDASetLoginInfo(std::int32_t, std::string_view Name, std::string_view Password)
{
    Calls.emplace_back("TDASetLoginInfo");
    LoginName = Name;
    LoginPassword = Password;
}

void ScriptedAmeriTradeClient::TDAStart(std::int32_t)
{
    Calls.emplace_back("TDAStart");
}

std::string ScriptedAmeriTradeClient::TDAGetStreamingSites(std::int32_t)
{
    Calls.emplace_back("TDAGetStreamingSites");
    return "sites";
}

std::string ScriptedAmeriTradeClient::TDAGetStreamStatusStr(std::int32_t Status)
{
    return "status " + std::to_string(Status);
}

void ScriptedAmeriTradeClient::TDARequestHistBackfill(std::int32_t, std::int32_t Subscriber,
                                                      std::string_view Symbol, std::string_view From,
                                                      std::string_view To, std::string_view Type)
{
    Asynchronous({"TDARequestHistBackfill", Subscriber, std::string(Symbol), std::string(From),
                  std::string(To), std::string(Type), 0, 0},
                 false);
}

void ScriptedAmeriTradeClient::TDARequestBackfill(std::int32_t, std::int32_t Subscriber,
                                                  std::string_view Symbol, std::int32_t DaysBack,
                                                  std::int32_t BarMinutes)
{
    Asynchronous({"TDARequestBackfill", Subscriber, std::string(Symbol), {}, {}, {}, DaysBack, BarMinutes},
                 true);
}

void ScriptedAmeriTradeClient::TDARequestBackfillForDates(std::int32_t, std::int32_t Subscriber,
                                                          std::string_view Symbol, std::string_view From,
                                                          std::string_view To, std::int32_t BarMinutes)
{
    Asynchronous({"TDARequestBackfillForDates",
                  Subscriber,
                  std::string(Symbol),
                  std::string(From),
                  std::string(To),
                  {},
                  0,
                  BarMinutes},
                 true);
}

std::int32_t ScriptedAmeriTradeClient::TDARequestHistBackfillX(std::int32_t, std::string_view Symbol,
                                                               std::string_view From, std::string_view To,
                                                               std::string_view Type,
                                                               std::int32_t& ResultHandle)
{
    return Synchronous({"TDARequestHistBackfillX", 0, std::string(Symbol), std::string(From), std::string(To),
                        std::string(Type), 0, 0},
                       false, ResultHandle);
}

std::int32_t ScriptedAmeriTradeClient::TDARequestBackfillX(std::int32_t, std::string_view Symbol,
                                                           std::int32_t DaysBack, std::int32_t BarMinutes,
                                                           std::int32_t& ResultHandle)
{
    return Synchronous({"TDARequestBackfillX", 0, std::string(Symbol), {}, {}, {}, DaysBack, BarMinutes},
                       true, ResultHandle);
}

std::int32_t ScriptedAmeriTradeClient::TDARequestBackfillForDatesX(std::int32_t, std::string_view Symbol,
                                                                   std::string_view From, std::string_view To,
                                                                   std::int32_t BarMinutes,
                                                                   std::int32_t& ResultHandle)
{
    return Synchronous({"TDARequestBackfillForDatesX",
                        0,
                        std::string(Symbol),
                        std::string(From),
                        std::string(To),
                        {},
                        0,
                        BarMinutes},
                       true, ResultHandle);
}

std::string ScriptedAmeriTradeClient::TDAGetSyncResult(std::int32_t, std::int32_t ResultHandle,
                                                       std::size_t Size)
{
    Calls.emplace_back("TDAGetSyncResult");
    const auto found = results_.find(ResultHandle);
    if (found == results_.end()) return {};
    std::string bytes = Records(found->second);
    if (bytes.size() > Size) bytes.resize(Size);
    return bytes;
}

int ScriptedAmeriTradeClient::Deliver()
{
    const std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    int delivered = 0;
    for (const Pending& p : pending) {
        const int kind = p.Intraday ? TdaIntradayBarsCallback : TdaHistoricalBarsCallback;
        const auto callback = Callbacks.find({p.Subscriber, kind});
        if (callback == Callbacks.end() || !callback->second) continue;
        callback->second(Owners[p.Subscriber], Answer(p.Intraday));
        ++delivered;
    }
    return delivered;
}

void ScriptedAmeriTradeClient::RaiseStatus(std::int32_t Status1, std::int32_t Status2)
{
    TdaCallbackArgs args;
    args.Status1 = Status1;
    args.Status2 = Status2;
    Raise(TdaStatusCallback, args);
}

void ScriptedAmeriTradeClient::RaiseMessage(std::string_view Text)
{
    TdaCallbackArgs args;
    args.Text = Text;
    Raise(TdaMessageCallback, args);
}

void ScriptedAmeriTradeClient::RaiseLogin(std::uint8_t LoggedIn)
{
    TdaCallbackArgs args;
    args.LoggedIn = LoggedIn;
    Raise(TdaLoginCallback, args);
}

void ScriptedAmeriTradeClient::Raise(int Kind, const TdaCallbackArgs& Args)
{
    // A copy: a callback may set callbacks.
    const auto callbacks = Callbacks;
    for (const auto& [key, callback] : callbacks)
        if (key.second == Kind && callback) callback(Owners[key.first], Args);
}

void ScriptedAmeriTradeClient::Asynchronous(Request R, bool Intraday)
{
    Calls.push_back(R.Call);
    pending_.push_back({R.Subscriber, Intraday});
    Requests.push_back(std::move(R));
    if (DeliverAtOnce) Deliver();
}

std::int32_t ScriptedAmeriTradeClient::Synchronous(Request R, bool Intraday, std::int32_t& ResultHandle)
{
    Calls.push_back(R.Call);
    Requests.push_back(std::move(R));
    ResultHandle = nextResult_++;
    results_[ResultHandle] = Intraday;
    const std::size_t records = Intraday ? IntradayBars.size() : HistoricalBars.size();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(records) + ExtraClaimedRecords);
}

TdaCallbackArgs ScriptedAmeriTradeClient::Answer(bool Intraday) const
{
    TdaCallbackArgs args;
    if (!AsyncError.empty()) {
        args.Text = AsyncError;
        return args;
    }
    args.Records = Records(Intraday);
    args.Count = static_cast<std::int64_t>(Intraday ? IntradayBars.size() : HistoricalBars.size()) +
                 ExtraClaimedRecords;
    return args;
}

std::string ScriptedAmeriTradeClient::Records(bool Intraday) const
{
    std::string bytes;
    if (Intraday)
        for (const TTdaIntradayBar& bar : IntradayBars)
            bytes += EncodeTdaIntradayBar(bar);
    else
        for (const TTdaHistoricalBar& bar : HistoricalBars)
            bytes += EncodeTdaHistoricalBar(bar);
    return bytes;
}

} // namespace qv
