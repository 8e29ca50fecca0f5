/*
 * Gives the loaders one services object through a swappable pointer, with a do-nothing default
 * behind it, and turns a reader's reports into label text, progress and paced event processing.
 */
#include "prices/files/price_file_services.hpp"

#include "core/notify/work_monitor.hpp"

namespace qv {

namespace {

PriceFileServices& DefaultServices()
{
    static PriceFileServices services;
    return services;
}

PriceFileServices* installed = nullptr;

} // namespace

PriceFileServices& FileServices()
{
    return installed ? *installed : DefaultServices();
}

void SetPriceFileServices(PriceFileServices* Services)
{
    installed = Services;
}

bool ReadProgress::Report(const std::string& Text, double Fraction)
{
    if (monitor_) {
        monitor_->Text(Text);
        if (Fraction >= 0) monitor_->Progress(Fraction);
    }
    if (pacer_.Due()) FileServices().ProcessPendingEvents();
    // Without a monitor nothing can ask for a stop, so the answer is false.
    return monitor_ && monitor_->BreakRequested();
}

void ReadProgress::Hide() const
{
    if (monitor_) monitor_->Text("");
}

} // namespace qv
