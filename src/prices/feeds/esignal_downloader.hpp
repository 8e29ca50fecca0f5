#pragma once
// The eSignal history downloader: one request (symbol, bar interval, how many bars or which dates) sent
// to the eSignal service, its bars collected when it completes, and the newest bars merged in each time
// the service reports that the request's bars changed. Also the program-wide service object that only
// answers whether eSignal is connected.
#include "prices/feeds/esignal_service.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// Sent to every form while the bars of a request of more than 120 bars are read: WParam 100, LParam the
// percentage read.
inline constexpr int EsignalProgressMessage = 1414;

// One bar: its moment (Julian centuries, exchange local time), the six market values and the service
// record's further bytes.
struct TLBar
{
    double Moment = 0;
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Close = 0;
    double Volume = 0;
    double OpenInt = 0;
    std::array<std::uint8_t, 28> Rest{};
};

// Bars in time order.
class TLBarList
{
public:
    int Count() const { return static_cast<int>(bars_.size()); }
    void Add(const TLBar& Bar) { bars_.push_back(Bar); }
    // Bar Index (0-based); false, with Bar untouched, outside the list.
    bool Get(int Index, TLBar& Bar) const;
    const TLBar& operator[](int Index) const { return bars_[static_cast<std::size_t>(Index)]; }
    void Clear() { bars_.clear(); }
    // Nothing when Other is empty; else the bars from the first one not earlier than Other's first
    // are removed and copies of Other's bars appended.
    void MergeFrom(const TLBarList& Other);

private:
    std::vector<TLBar> bars_;
};

// How the downloader waits and tells the time: milliseconds of a monotonic clock, and a wait of some
// milliseconds that lets the window system run. The defaults are the program's clock and
// platform::WaitProcessingEvents; tests put in a clock of their own.
struct EsignalClock
{
    std::function<std::int64_t()> NowMs;
    std::function<void(int Milliseconds)> Wait;
};
EsignalClock ProgramEsignalClock();

class TEsignalDownloader
{
public:
    TEsignalDownloader();
    // Disconnects (a failure of the service is not passed on here).
    ~TEsignalDownloader();
    TEsignalDownloader(const TEsignalDownloader&) = delete;
    TEsignalDownloader& operator=(const TEsignalDownloader&) = delete;

    // Makes the service object (MakeEsignalService), gives it the application identifier and routes its
    // OnBarsChanged to HandleUpdate. 0.
    int Connect();
    int ConnectService() { return Connect(); }
    // Ends an open request, makes the reset call and frees the service object (freed also when a call
    // fails; the failure is passed on).
    void Disconnect();
    // Stores the request.
    void SetRequest(const std::string& Symbol, const std::string& Interval, std::int32_t RefreshMs,
                    std::uint8_t RequestMode, std::int32_t DateFrom, std::int32_t DateTo,
                    std::function<void(TEsignalDownloader&)> OnNewBars);
    // Sends the request and waits for it, up to 300 waits of 100 ms, ending early when Cancel is set;
    // then reads all its bars into AllBars. A request that never completes, or is cancelled, leaves
    // AllBars empty. The service's failures pass on as EsignalError (Busy cleared); without a service
    // object EsignalError.
    void StartDownload(std::int32_t BarCount);
    // When Ready: ends the open request; Ready 0.
    void CancelRequest();
    // OnBarsChanged: for the open request, outside a download, at most once in RefreshMs: NewBars
    // := the newest 100 bars, merged into AllBars, OnNewBars told.
    void HandleUpdate(std::int32_t Handle);

    EsignalService* Hooks() const { return hooks_.get(); }

    std::uint8_t Busy = 0;
    std::string Symbol = "NON_SYMBOL";
    std::string Interval;
    std::int32_t RefreshMs = 0; // least time between two handled updates; 0 every update
    std::function<void(TEsignalDownloader&)> OnNewBars;
    std::uint8_t RequestMode = 0; // 0 the last BarCount bars, 1 DateFrom..DateTo
    std::int32_t DateFrom = 0;
    std::int32_t DateTo = 0;
    TLBarList AllBars;
    TLBarList NewBars;
    std::int32_t RequestHandle = -1; // -1 none
    std::int64_t LastUpdate = -1;    // clock milliseconds of the last handled update; -1 none yet
    std::uint8_t Ready = 0;
    std::uint8_t Updating = 0;
    std::uint8_t Cancel = 0;
    EsignalClock Clock = ProgramEsignalClock();

private:
    // The request's bars 1 - n .. 0 appended to List, n limited to Max unless Max is -1.
    void ReadBars(TLBarList& List, std::int32_t Max);
    EsignalService& Service();

    std::unique_ptr<EsignalService> hooks_;
};

// The program-wide service object that ESignalConnectionState asks: made with the application
// identifier (0), and freed. The object lives until it is freed or the program ends.
int CreateStateHooks();
void FreeStateHooks();
inline int CreateEsignalService()
{
    return CreateStateHooks();
}
inline void ReleaseEsignalService()
{
    FreeStateHooks();
}
// -1 without the program-wide object (or when asking it fails), else its connection state. State -1
// or 0 sets Text to "eSignal is not intitled", 1 to "eSignal is ready" (at most MaxLength
// characters); others leave it.
int ESignalConnectionState(std::string& Text, int MaxLength = 255);

} // namespace qv
