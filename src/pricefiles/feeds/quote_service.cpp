#include "pricefiles/feeds/quote_service.hpp"

namespace qv {

namespace {

std::function<std::unique_ptr<QuoteService>()>& Factory()
{
    static std::function<std::unique_ptr<QuoteService>()> factory;
    return factory;
}

} // namespace

QuoteService::~QuoteService() = default;

std::unique_ptr<QuoteService> MakeQuoteService()
{
    if (Factory()) return Factory()();
    return std::make_unique<UnavailableQuoteService>();
}

void SetQuoteServiceFactory(std::function<std::unique_ptr<QuoteService>()> NewFactory)
{
    Factory() = std::move(NewFactory);
}

} // namespace qv
