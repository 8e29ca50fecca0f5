#include "pricefiles/feeds/scripted_quote_service.hpp"

namespace qv {

void ScriptedQuoteService::Navigate(std::string_view Address)
{
    Addresses.emplace_back(Address);
    questions_ = 0;
}

int ScriptedQuoteService::ReadyState()
{
    if (Addresses.empty()) return 0;
    ++questions_;
    return CompleteAfter > 0 && questions_ >= CompleteAfter ? QuotePageComplete : 3;
}

std::string ScriptedQuoteService::PageText()
{
    return Addresses.empty() ? std::string() : Answer;
}

} // namespace qv
