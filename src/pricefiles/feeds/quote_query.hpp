#pragma once
// The web query of daily quotes: the address that asks the historical-quotes service for a table of
// daily prices of one symbol from a start date to today, and the address of its symbol-lookup page.
//
// The query is https://<host>/table.csv with the keys, in this order: s (the symbol, control
// characters and blanks removed at both ends), a, b, c (the start month and day in two digits, the
// year), d, e, f (today likewise) and g=d (daily prices). Months are the calendar months 1..12, sent
// unchanged. Keys and values are percent-encoded, so a symbol holding "&", "#" or "=" stays one value.
#include <string>
#include <string_view>

namespace qv {

struct TQuoteDate
{
    int Year = 1990;
    int Month = 1;
    int Day = 1;
};

// The host of the service (a setting; the placeholder default names no real service).
inline constexpr const char* DefaultQuoteServiceHost = "quotes.example.com";
const std::string& QuoteServiceHost();
// Blanks around the name are removed; an empty name puts the default back.
void SetQuoteServiceHost(std::string_view Host);

// The symbol as the query sends it: control characters and blanks removed at both ends.
std::string QuerySymbol(std::string_view Symbol);

std::string QuoteQueryAddress(std::string_view Host, std::string_view Symbol, const TQuoteDate& Since,
                              const TQuoteDate& Today);
// https://<host>/lookup
std::string SymbolLookupAddress(std::string_view Host);

} // namespace qv
