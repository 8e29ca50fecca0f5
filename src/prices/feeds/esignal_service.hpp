#pragma once
// The eSignal desktop service: the calls the history downloader and the connection-state poll make,
// by role, with their failures as exceptions (EsignalError), and the service's event that a request's
// bars changed. The service does not exist on this system: the default answers "not available"
// (connection state -1); tests install a scripted service (scripted_esignal_service.hpp).
//
// The event may be raised from any thread (a server's socket thread, for instance): its handler runs
// on the thread that made the service, the window thread, from that thread's event loop, as a queued
// call.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class QObject;

namespace qv {

// The text of the default service's failures.
inline constexpr const char* EsignalNotAvailableText = "eSignal is not available on this system";

// A failed call of the service.
class EsignalError : public std::runtime_error
{
public:
    EsignalError(int Code, const std::string& Text) : std::runtime_error(Text), Code(Code) {}
    int Code;
};

// One bar of a request as the service gives it.
struct TEsignalBar
{
    double DateTime = 0; // automation date (core/time/automation_date.hpp), exchange local time
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Close = 0;
    double Volume = 0;
    double OpenInterest = 0;
    std::array<std::uint8_t, 28> Rest{}; // further bytes of the service's record, passed on unread
};

class EsignalService
{
public:
    EsignalService();
    virtual ~EsignalService();
    EsignalService(const EsignalService&) = delete;
    EsignalService& operator=(const EsignalService&) = delete;

    // The program's application identifier (32 hexadecimal digits).
    virtual void SetApplicationId(std::string_view Id) = 0;
    // -1 not available, 0 not entitled, 1 ready; others are the service's own.
    virtual int GetConnectionState() = 0;
    // Asks for the history of Symbol in bars of Interval: BarCount bars (From and To -1) or the range
    // From..To; BarType is 1. The request's handle.
    virtual std::int32_t RequestHistory(std::string_view Symbol, std::string_view Interval, int BarType,
                                        std::int32_t BarCount, std::int32_t From, std::int32_t To) = 0;
    virtual std::int32_t GetBarCount(std::int32_t Handle) = 0;
    // Bar Index of a request: 0 the newest, older bars negative.
    virtual TEsignalBar GetBar(std::int32_t Handle, std::int32_t Index) = 0;
    virtual bool IsRequestComplete(std::int32_t Handle) = 0;
    virtual void ReleaseRequest(std::int32_t Handle) = 0;
    // The call made before every new request and before disconnecting.
    virtual void ClearRequests() = 0;

    // The event OnBarsChanged: set (or, with an empty function, remove) its handler.
    void SetOnBarsChanged(std::function<void(std::int32_t Handle)> Handler);
    // Raises the event for a request, from any thread: the handler runs later on the service's thread.
    // A handler that fails drops that update (the next update reads the newest bars again).
    void RaiseBarsChanged(std::int32_t Handle);

private:
    struct Delivery;
    std::shared_ptr<Delivery> delivery_;
    std::unique_ptr<QObject> context_; // lives on the thread that made the service
};

// The service of this system: not available. The application identifier and the reset call are
// taken and do nothing; the state is -1; the other calls throw EsignalError with
// EsignalNotAvailableText.
class UnavailableEsignalService : public EsignalService
{
public:
    void SetApplicationId(std::string_view) override {}
    int GetConnectionState() override { return -1; }
    std::int32_t RequestHistory(std::string_view, std::string_view, int, std::int32_t, std::int32_t,
                                std::int32_t) override;
    std::int32_t GetBarCount(std::int32_t) override;
    TEsignalBar GetBar(std::int32_t, std::int32_t) override;
    bool IsRequestComplete(std::int32_t) override;
    void ReleaseRequest(std::int32_t) override;
    void ClearRequests() override {}
};

// A new service object: the installed factory's, else an UnavailableEsignalService.
std::unique_ptr<EsignalService> MakeEsignalService();
// Installs the factory (an empty function: the default again).
void SetEsignalServiceFactory(std::function<std::unique_ptr<EsignalService>()> Factory);

// The application identifier given to every service object: a program setting of 32 upper-case
// hexadecimal digits, kept with the feed settings. It is never logged or shown in a message.
inline constexpr const char* DefaultEsignalApplicationId = "C3D0A6E8B1F25D9C0E7A3B6D8F1C4A20";
const std::string& EsignalApplicationId();
// False, with the setting kept, for a text that is not 32 upper-case hexadecimal digits.
bool SetEsignalApplicationId(std::string_view Id);

} // namespace qv
