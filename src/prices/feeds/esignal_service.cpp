/*
 * Delivers the service's bars-changed event to one handler on the thread that made the service,
 * and holds the program's choice of service and its application identifier. RaiseBarsChanged posts
 * a call that looks the handler up only when it runs, so a handler removed in between is not
 * called. MakeEsignalService asks the installed factory, else returns a service whose requests
 * throw.
 */
#include "prices/feeds/esignal_service.hpp"

#include <QMetaObject>
#include <QObject>
#include <mutex>

namespace qv {

// Shared state behind the event; queued calls hold it weakly, so they do not keep it alive.
struct EsignalService::Delivery
{
    std::mutex Lock;
    std::function<void(std::int32_t)> Handler;
};

EsignalService::EsignalService()
    : delivery_(std::make_shared<Delivery>()), context_(std::make_unique<QObject>())
{
}

// Defined here, where Delivery and QObject are complete types, as the header only declares them.
EsignalService::~EsignalService() = default;

void EsignalService::SetOnBarsChanged(std::function<void(std::int32_t)> Handler)
{
    const std::lock_guard<std::mutex> hold(delivery_->Lock);
    delivery_->Handler = std::move(Handler);
}

void EsignalService::RaiseBarsChanged(std::int32_t Handle)
{
    // Posted to the context object: Qt drops the call when the service is gone before it runs.
    const std::weak_ptr<Delivery> target = delivery_;
    QMetaObject::invokeMethod(
        context_.get(),
        [target, Handle] {
            const std::shared_ptr<Delivery> d = target.lock();
            if (!d) return;
            std::function<void(std::int32_t)> handler;
            {
                const std::lock_guard<std::mutex> hold(d->Lock);
                // Copied so that the handler runs without the lock; it may then call
                // SetOnBarsChanged itself, which would otherwise deadlock on the held mutex.
                handler = d->Handler;
            }
            if (!handler) return;
            try {
                handler(Handle);
            } catch (const std::exception&) {
                // The update is dropped; no exception may leave the event loop.
            }
        },
        Qt::QueuedConnection);
}

namespace {

// The noreturn mark lets the value-returning calls below end without a return statement.
[[noreturn]] void NotAvailable()
{
    throw EsignalError(-1, EsignalNotAvailableText);
}

std::function<std::unique_ptr<EsignalService>()>& Factory()
{
    static std::function<std::unique_ptr<EsignalService>()> factory;
    return factory;
}

std::string& ApplicationIdSetting()
{
    static std::string id = DefaultEsignalApplicationId;
    return id;
}

} // namespace

std::int32_t UnavailableEsignalService::RequestHistory(std::string_view, std::string_view, int, std::int32_t,
                                                       std::int32_t, std::int32_t)
{
    NotAvailable();
}

std::int32_t UnavailableEsignalService::GetBarCount(std::int32_t)
{
    NotAvailable();
}

TEsignalBar UnavailableEsignalService::GetBar(std::int32_t, std::int32_t)
{
    NotAvailable();
}

bool UnavailableEsignalService::IsRequestComplete(std::int32_t)
{
    NotAvailable();
}

void UnavailableEsignalService::ReleaseRequest(std::int32_t)
{
    NotAvailable();
}

std::unique_ptr<EsignalService> MakeEsignalService()
{
    if (Factory()) return Factory()();
    return std::make_unique<UnavailableEsignalService>();
}

void SetEsignalServiceFactory(std::function<std::unique_ptr<EsignalService>()> F)
{
    Factory() = std::move(F);
}

const std::string& EsignalApplicationId()
{
    return ApplicationIdSetting();
}

bool SetEsignalApplicationId(std::string_view Id)
{
    // Lower-case digits are refused too, and nothing is stored until all 32 characters pass.
    if (Id.size() != 32) return false;
    for (const char c : Id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    ApplicationIdSetting() = std::string(Id);
    return true;
}

} // namespace qv
