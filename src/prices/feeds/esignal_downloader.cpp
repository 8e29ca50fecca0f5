/*
 * Runs one bar-history request against the eSignal service and keeps its bars current. Connect
 * makes the service object and routes its event to HandleUpdate, SetRequest stores the parameters,
 * and StartDownload sends them, waits and fills AllBars; later events that HandleUpdate accepts
 * merge the newest bars into AllBars and call OnNewBars. RequestHandle ties these steps together,
 * and Busy keeps events out while a download is waiting. A second service object, held apart from
 * any downloader, only reports the connection state.
 */
#include "prices/feeds/esignal_downloader.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/notify/form_messages.hpp"
#include "core/time/automation_date.hpp"
#include "core/time/julian_time.hpp"
#include "platform/pending_events.hpp"

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

constexpr int WaitRounds = 300;
constexpr int WaitMs = 100;
constexpr std::int32_t UpdateBars = 100;
constexpr std::int32_t ProgressFromBars = 120;
constexpr std::int32_t ProgressEvery = 50;

// Clears a flag when the scope ends, however it ends.
class FlagScope
{
public:
    // The destructor writes 0 and not the earlier value, so two scopes on one flag must not nest.
    explicit FlagScope(std::uint8_t& Flag) : flag_(Flag) { flag_ = 1; }
    ~FlagScope() { flag_ = 0; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    std::uint8_t& flag_;
};

std::unique_ptr<EsignalService>& StateHooks()
{
    static std::unique_ptr<EsignalService> hooks;
    return hooks;
}

} // namespace

bool TLBarList::Get(int Index, TLBar& Bar) const
{
    if (Index < 0 || Index >= Count()) return false;
    Bar = bars_[static_cast<std::size_t>(Index)];
    return true;
}

void TLBarList::MergeFrom(const TLBarList& Other)
{
    if (Other.bars_.empty()) return;
    const double from = Other.bars_.front().Moment;
    // Bars 1 to 5 merged with bars 4 to 6 become 1 to 6: the old 4 and 5 go and Other's take their
    // place with their newer values. Both lists must be in time order, as the cut drops everything
    // from the first match on.
    const auto cut =
        std::find_if(bars_.begin(), bars_.end(), [from](const TLBar& b) { return b.Moment >= from; });
    bars_.erase(cut, bars_.end());
    bars_.insert(bars_.end(), Other.bars_.begin(), Other.bars_.end());
}

EsignalClock ProgramEsignalClock()
{
    return {[] { return platform::MillisecondsNow(); }, [](int ms) { platform::WaitProcessingEvents(ms); }};
}

TEsignalDownloader::TEsignalDownloader() = default;

TEsignalDownloader::~TEsignalDownloader()
{
    try {
        Disconnect();
    } catch (const std::exception&) {
        // The service object is freed all the same.
    }
}

int TEsignalDownloader::Connect()
{
    auto hooks = MakeEsignalService();
    hooks->SetApplicationId(EsignalApplicationId());
    hooks->SetOnBarsChanged([this](std::int32_t Handle) { HandleUpdate(Handle); });
    hooks_ = std::move(hooks);
    return 0;
}

void TEsignalDownloader::Disconnect()
{
    if (!hooks_) return;
    // The local pointer frees the object even when a call below throws. The handler goes first, so
    // an event already queued finds nothing to call, and the fields are reset before the calls
    // that can fail.
    const std::unique_ptr<EsignalService> hooks = std::move(hooks_);
    hooks->SetOnBarsChanged(nullptr);
    const std::int32_t handle = RequestHandle;
    RequestHandle = -1;
    Ready = 0;
    if (handle != -1) hooks->ReleaseRequest(handle);
    hooks->ClearRequests();
}

void TEsignalDownloader::SetRequest(const std::string& Symbol_, const std::string& Interval_,
                                    std::int32_t RefreshMs_, std::uint8_t RequestMode_,
                                    std::int32_t DateFrom_, std::int32_t DateTo_,
                                    std::function<void(TEsignalDownloader&)> OnNewBars_)
{
    Symbol = Symbol_;
    Interval = Interval_;
    RefreshMs = RefreshMs_;
    RequestMode = RequestMode_;
    DateFrom = DateFrom_;
    DateTo = DateTo_;
    OnNewBars = std::move(OnNewBars_);
}

EsignalService& TEsignalDownloader::Service()
{
    if (!hooks_) throw EsignalError(-1, "eSignal is not connected");
    return *hooks_;
}

void TEsignalDownloader::StartDownload(std::int32_t BarCount)
{
    EsignalService& hooks = Service();
    platform::ProcessPendingEvents();
    hooks.ClearRequests();
    platform::ProcessPendingEvents();
    AllBars.Clear();
    // The waits below let events run, HandleUpdate among them; Busy makes it return, so it cannot
    // touch AllBars meanwhile.
    const FlagScope busy(Busy);
    Cancel = 0;
    RequestHandle = RequestMode == 0 ? hooks.RequestHistory(Symbol, Interval, 1, BarCount, -1, -1)
                                     : hooks.RequestHistory(Symbol, Interval, 1, BarCount, DateFrom, DateTo);
    platform::ProcessPendingEvents();
    for (int round = 1;; ++round) {
        Clock.Wait(WaitMs);
        if (hooks.IsRequestComplete(RequestHandle)) break;
        platform::ProcessPendingEvents();
        // 300 rounds of 100 ms are about 30 seconds. RequestHandle keeps its value on this return,
        // so later events for the request still reach the merge in HandleUpdate.
        if (Cancel != 0 || round >= WaitRounds) return;
    }
    ReadBars(AllBars, -1);
}

void TEsignalDownloader::ReadBars(TLBarList& List, std::int32_t Max)
{
    EsignalService& hooks = Service();
    std::int32_t n = hooks.GetBarCount(RequestHandle);
    if (Max != -1) n = std::min(n, Max);
    for (std::int32_t k = 0; k < n; ++k) {
        if (n > ProgressFromBars && k % ProgressEvery == 0)
            SendToAllForms(EsignalProgressMessage, 100, ValueToPixel(0, 100, 0.0, n, k));
        // Index 0 is the newest bar, so with n = 3 the loop asks for -2, -1 and 0 and List grows
        // in time order. A Max below the bar count leaves out the oldest bars.
        const TEsignalBar bar = hooks.GetBar(RequestHandle, k + 1 - n);
        AutomationDateParts when;
        if (!AutomationDateToParts(bar.DateTime, when)) continue; // no moment to place it at
        TLBar b;
        b.Moment = JulianCenturies1900(when.Year, when.Month, when.Day,
                                       when.Hour + when.Minute / 60.0 + when.Second / 3600.0);
        b.Open = bar.Open;
        b.High = bar.High;
        b.Low = bar.Low;
        b.Close = bar.Close;
        b.Volume = bar.Volume;
        b.OpenInt = bar.OpenInterest;
        b.Rest = bar.Rest;
        List.Add(b);
    }
}

void TEsignalDownloader::CancelRequest()
{
    if (Ready != 1) return;
    const std::int32_t handle = RequestHandle;
    RequestHandle = -1;
    Ready = 0;
    if (handle != -1) Service().ReleaseRequest(handle);
}

void TEsignalDownloader::HandleUpdate(std::int32_t Handle)
{
    if (Handle != RequestHandle || Busy != 0) return;
    const FlagScope updating(Updating);
    const std::int64_t now = Clock.NowMs();
    // With RefreshMs 1000 and the last update at 5000, an event at 6000 is skipped and one at 6001
    // is handled. The next handled event reads the newest 100 bars again, which makes up for the
    // skipped ones.
    if (RefreshMs != 0 && LastUpdate >= 0 && std::llabs(now - LastUpdate) <= RefreshMs) {
        Ready = 1;
        return;
    }
    NewBars.Clear();
    ReadBars(NewBars, UpdateBars);
    AllBars.MergeFrom(NewBars);
    if (OnNewBars) OnNewBars(*this);
    // Reached only when reading and OnNewBars succeed, so a failed update does not hold back the
    // next one.
    LastUpdate = now;
    Ready = 1;
}

int CreateStateHooks()
{
    auto hooks = MakeEsignalService();
    hooks->SetApplicationId(EsignalApplicationId());
    StateHooks() = std::move(hooks);
    return 0;
}

void FreeStateHooks()
{
    StateHooks().reset();
}

int ESignalConnectionState(std::string& Text, int MaxLength)
{
    int state = -1;
    if (StateHooks()) {
        try {
            state = StateHooks()->GetConnectionState();
        } catch (const EsignalError&) {
            state = -1;
        }
    }
    const char* text = state == -1 || state == 0 ? "eSignal is not intitled"
                       : state == 1              ? "eSignal is ready"
                                                 : nullptr;
    // A negative MaxLength counts as 0 and gives an empty text.
    if (text != nullptr) Text = std::string(text).substr(0, static_cast<std::size_t>(std::max(MaxLength, 0)));
    return state;
}

} // namespace qv
