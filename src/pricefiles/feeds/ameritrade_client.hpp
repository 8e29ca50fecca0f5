#pragma once
// The TD Ameritrade client library: the entry points the download window calls, by their names, with
// the library's callbacks. The library does not exist on this system: the default client is not
// available and its calls do nothing and give 0; tests install a scripted client
// (scripted_ameritrade_client.hpp).
//
// Callbacks run on the window thread; a layer over a real library that calls back from a thread of
// its own hands the calls over to that thread. Owner is the object given to TDARegisterSubscriber
// for the subscriber the callback was set on.
//
// Secrets: the account name and password go to TDASetLoginInfo only; no layer keeps, logs or shows
// them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

inline constexpr const char* AmeriTradeNotAvailableText = "TD Ameritrade is not available on this system";

// The session version the window opens.
inline constexpr std::int32_t TdaSessionVersion = 101;

// The callback kinds.
enum TdaCallbackKind : int {
    TdaIntradayBarsCallback = 1,
    TdaMessageCallback = 3,
    TdaStatusCallback = 10,
    TdaLoginCallback = 11,
    TdaHistoricalBarsCallback = 21,
};

// The arguments of one callback; each kind fills its own.
struct TdaCallbackArgs
{
    std::int32_t Status1 = 0; // status: the two status values
    std::int32_t Status2 = 0;
    std::uint8_t LoggedIn = 0; // login
    std::string Text;          // message: the text; bars: the error text (empty: none)
    std::int64_t Count = 0;    // bars: the number of records
    std::string Records;       // bars: the record bytes as delivered
};
using TdaCallback = std::function<void(void* Owner, const TdaCallbackArgs& Args)>;

class AmeriTradeClient
{
public:
    virtual ~AmeriTradeClient();

    // False when the library is missing; the other calls then do nothing.
    virtual bool Available() const = 0;

    virtual std::int32_t TDAInitSession(std::int32_t Version) = 0;
    virtual void TDASetLoginSite(std::int32_t Connection, std::string_view Server) = 0;
    virtual std::int32_t TDAStop(std::int32_t Connection) = 0;
    virtual std::int32_t TDARegisterSubscriber(std::int32_t Connection, std::int32_t Kind, void* Owner) = 0;
    virtual void TDASetCallback(std::int32_t Connection, std::int32_t Subscriber, int Kind,
                                TdaCallback Callback) = 0;
    virtual void TDASetSourceApp(std::int32_t Connection, std::string_view SourceApp) = 0;
    virtual void TDASetLoginInfo(std::int32_t Connection, std::string_view Name,
                                 std::string_view Password) = 0;
    virtual void TDAStart(std::int32_t Connection) = 0;
    // False when the library has no TDAGetStreamingSites.
    virtual bool HasStreamingSites() const = 0;
    // The texts the library writes into buffers of 255 and 100 characters.
    virtual std::string TDAGetStreamingSites(std::int32_t Connection) = 0;
    virtual std::string TDAGetStreamStatusStr(std::int32_t Status) = 0;

    // Dates are "yyyymmdd"; Type is "DAILY", "WEEKLY" or "MONTHLY".
    // Asynchronous: the bars come to the subscriber's callback of kind 21 (historical) or 1 (intraday).
    virtual void TDARequestHistBackfill(std::int32_t Connection, std::int32_t Subscriber,
                                        std::string_view Symbol, std::string_view From, std::string_view To,
                                        std::string_view Type) = 0;
    virtual void TDARequestBackfill(std::int32_t Connection, std::int32_t Subscriber, std::string_view Symbol,
                                    std::int32_t DaysBack, std::int32_t BarMinutes) = 0;
    virtual void TDARequestBackfillForDates(std::int32_t Connection, std::int32_t Subscriber,
                                            std::string_view Symbol, std::string_view From,
                                            std::string_view To, std::int32_t BarMinutes) = 0;
    // Synchronous: the number of records (44 bytes historical, 48 intraday), fetched with
    // TDAGetSyncResult through the handle set here.
    virtual std::int32_t TDARequestHistBackfillX(std::int32_t Connection, std::string_view Symbol,
                                                 std::string_view From, std::string_view To,
                                                 std::string_view Type, std::int32_t& ResultHandle) = 0;
    virtual std::int32_t TDARequestBackfillX(std::int32_t Connection, std::string_view Symbol,
                                             std::int32_t DaysBack, std::int32_t BarMinutes,
                                             std::int32_t& ResultHandle) = 0;
    virtual std::int32_t TDARequestBackfillForDatesX(std::int32_t Connection, std::string_view Symbol,
                                                     std::string_view From, std::string_view To,
                                                     std::int32_t BarMinutes, std::int32_t& ResultHandle) = 0;
    // The bytes the library writes into a buffer of Size bytes (a damaged answer may hold fewer).
    virtual std::string TDAGetSyncResult(std::int32_t Connection, std::int32_t ResultHandle,
                                         std::size_t Size) = 0;
};

// The client of this system: the library is missing.
class UnavailableAmeriTradeClient : public AmeriTradeClient
{
public:
    bool Available() const override { return false; }
    std::int32_t TDAInitSession(std::int32_t) override { return 0; }
    void TDASetLoginSite(std::int32_t, std::string_view) override {}
    std::int32_t TDAStop(std::int32_t) override { return 0; }
    std::int32_t TDARegisterSubscriber(std::int32_t, std::int32_t, void*) override { return 0; }
    void TDASetCallback(std::int32_t, std::int32_t, int, TdaCallback) override {}
    void TDASetSourceApp(std::int32_t, std::string_view) override {}
    void TDASetLoginInfo(std::int32_t, std::string_view, std::string_view) override {}
    void TDAStart(std::int32_t) override {}
    bool HasStreamingSites() const override { return false; }
    std::string TDAGetStreamingSites(std::int32_t) override { return {}; }
    std::string TDAGetStreamStatusStr(std::int32_t) override { return {}; }
    void TDARequestHistBackfill(std::int32_t, std::int32_t, std::string_view, std::string_view,
                                std::string_view, std::string_view) override
    {
    }
    void TDARequestBackfill(std::int32_t, std::int32_t, std::string_view, std::int32_t, std::int32_t) override
    {
    }
    void TDARequestBackfillForDates(std::int32_t, std::int32_t, std::string_view, std::string_view,
                                    std::string_view, std::int32_t) override
    {
    }
    std::int32_t TDARequestHistBackfillX(std::int32_t, std::string_view, std::string_view, std::string_view,
                                         std::string_view, std::int32_t&) override
    {
        return 0;
    }
    std::int32_t TDARequestBackfillX(std::int32_t, std::string_view, std::int32_t, std::int32_t,
                                     std::int32_t&) override
    {
        return 0;
    }
    std::int32_t TDARequestBackfillForDatesX(std::int32_t, std::string_view, std::string_view,
                                             std::string_view, std::int32_t, std::int32_t&) override
    {
        return 0;
    }
    std::string TDAGetSyncResult(std::int32_t, std::int32_t, std::size_t) override { return {}; }
};

// A new client: the installed factory's, else an UnavailableAmeriTradeClient.
std::unique_ptr<AmeriTradeClient> MakeAmeriTradeClient();
// Installs the factory (an empty function: the default again).
void SetAmeriTradeClientFactory(std::function<std::unique_ptr<AmeriTradeClient>()> Factory);

// Settings of the download window's "Options" page: the login server (a placeholder until the user
// names the broker's server) and the application identifier sent as "SourceApp".
inline constexpr const char* DefaultAmeriTradeLoginServer = "login.broker.example.com";
inline constexpr const char* DefaultAmeriTradeSourceApp = "WKRBNP";
std::string& AmeriTradeLoginServer();
std::string& AmeriTradeSourceApp();

} // namespace qv
