#pragma once
// The page that shows the web quote service's answer: it is sent to an address and tells when the
// page is complete and what text it shows (a table of daily prices as CSV, or the service's error).
// Neither the service nor a web page component exists on this system: the default answers "not
// available" and never completes a page; tests install a scripted page (scripted_quote_service.hpp).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

inline constexpr const char* QuoteServiceNotAvailableText =
    "The web quote service is not available on this system";

// The page's ready states, as web pages count them; 4 is complete.
inline constexpr int QuotePageComplete = 4;

class QuoteService
{
public:
    virtual ~QuoteService();
    // Goes to the address; the page shown before is dropped.
    virtual void Navigate(std::string_view Address) = 0;
    // 0 (nothing loaded) .. 4 (complete).
    virtual int ReadyState() = 0;
    // The text the page shows now.
    virtual std::string PageText() = 0;
};

// The service of this system: every address shows QuoteServiceNotAvailableText and no page ever
// completes.
class UnavailableQuoteService : public QuoteService
{
public:
    void Navigate(std::string_view) override { shown_ = true; }
    int ReadyState() override { return 0; }
    std::string PageText() override { return shown_ ? QuoteServiceNotAvailableText : std::string(); }

private:
    bool shown_ = false;
};

// A new page object: the installed factory's, else an UnavailableQuoteService.
std::unique_ptr<QuoteService> MakeQuoteService();
// Installs the factory (an empty function: the default again).
void SetQuoteServiceFactory(std::function<std::unique_ptr<QuoteService>()> Factory);

} // namespace qv
