#pragma once
// A quote page that answers from a script, for tests: the text every address gets and after how many
// questions of the ready state the page counts as complete; it records the addresses it was sent to.
#include "pricefiles/feeds/quote_service.hpp"

#include <string>
#include <vector>

namespace qv {

class ScriptedQuoteService : public QuoteService
{
public:
    // --- the script ---
    std::string Answer;    // the page text of every address
    int CompleteAfter = 1; // ReadyState gives 4 from its CompleteAfter-th question after Navigate on

    // --- what was asked ---
    std::vector<std::string> Addresses;

    void Navigate(std::string_view Address) override;
    int ReadyState() override;
    std::string PageText() override;

private:
    int questions_ = 0;
};

} // namespace qv
