#include "prices/files/price_file_services.hpp"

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

} // namespace qv
