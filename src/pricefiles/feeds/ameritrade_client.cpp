#include "pricefiles/feeds/ameritrade_client.hpp"

namespace qv {

namespace {

std::function<std::unique_ptr<AmeriTradeClient>()>& Factory()
{
    static std::function<std::unique_ptr<AmeriTradeClient>()> factory;
    return factory;
}

} // namespace

AmeriTradeClient::~AmeriTradeClient() = default;

std::unique_ptr<AmeriTradeClient> MakeAmeriTradeClient()
{
    if (Factory()) return Factory()();
    return std::make_unique<UnavailableAmeriTradeClient>();
}

void SetAmeriTradeClientFactory(std::function<std::unique_ptr<AmeriTradeClient>()> NewFactory)
{
    Factory() = std::move(NewFactory);
}

std::string& AmeriTradeLoginServer()
{
    static std::string server = DefaultAmeriTradeLoginServer;
    return server;
}

std::string& AmeriTradeSourceApp()
{
    static std::string app = DefaultAmeriTradeSourceApp;
    return app;
}

} // namespace qv
