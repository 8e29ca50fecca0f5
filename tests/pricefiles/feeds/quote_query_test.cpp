// The web query of daily quotes, as text.
#include "pricefiles/feeds/quote_query.hpp"
#include "pricefiles/feeds/quote_service.hpp"
#include "pricefiles/feeds/scripted_quote_service.hpp"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const qv::TQuoteDate Today{2026, 12, 26};

TEST(QuoteQuery, KeysInOrderWithTwoDigitMonthsAndDays)
{
    // The keys a, b and c carry the first date as month, day and year, and d, e and f carry Today
    // in the same order. Months count from 1, so March is 03.
    EXPECT_EQ(qv::QuoteQueryAddress("quotes.example.com", " \t^GSPC  ", {1990, 3, 5}, Today),
              "https://quotes.example.com/table.csv?s=%5EGSPC&a=03&b=05&c=1990&d=12&e=26&f=2026&g=d");
    EXPECT_EQ(qv::QuerySymbol("\x01 ^DJI \r\n"), "^DJI");
    EXPECT_EQ(qv::SymbolLookupAddress("quotes.example.com"), "https://quotes.example.com/lookup");
}

TEST(QuoteQuery, SymbolStaysOneValue)
{
    // Left unescaped, "A&B" would add a ninth item and "X#Y" would start a fragment that swallows
    // the dates. The last symbol is the single byte E9 followed by T; it has to be escaped as
    // UTF-8, %C3%A9, for QUrl to decode it back.
    for (const char* symbol : {"A&B", "X#Y", "K=V", "BRK+B", "50%", "\xE9T"}) {
        const std::string address = qv::QuoteQueryAddress("quotes.example.com", symbol, {1990, 1, 1}, Today);
        const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << address;
        EXPECT_TRUE(url.fragment().isEmpty()) << address;
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItems().size(), 8) << address;
        EXPECT_EQ(query.queryItemValue("s", QUrl::FullyDecoded).toLatin1().toStdString(), symbol) << address;
        EXPECT_EQ(query.queryItemValue("g").toStdString(), "d") << address;
    }
}

TEST(QuoteQuery, HostSettingKeepsItsDefaultForAnEmptyName)
{
    EXPECT_EQ(qv::QuoteServiceHost(), qv::DefaultQuoteServiceHost);
    qv::SetQuoteServiceHost("  data.example.org ");
    EXPECT_EQ(qv::QuoteServiceHost(), "data.example.org");
    // A blank name brings the default back, which also leaves the shared setting as later tests
    // expect it.
    qv::SetQuoteServiceHost(" ");
    EXPECT_EQ(qv::QuoteServiceHost(), qv::DefaultQuoteServiceHost);
}

TEST(QuoteService, DefaultIsNotAvailableAndNeverCompletes)
{
    const std::unique_ptr<qv::QuoteService> service = qv::MakeQuoteService();
    EXPECT_EQ(service->PageText(), "");
    service->Navigate("https://quotes.example.com/table.csv?s=X");
    // The failure shows only in the page text; the state does not reach complete, so waiting for
    // that alone would not end.
    EXPECT_NE(service->PageText().find("not available on this system"), std::string::npos);
    EXPECT_NE(service->ReadyState(), qv::QuotePageComplete);

    qv::SetQuoteServiceFactory([] { return std::make_unique<qv::ScriptedQuoteService>(); });
    EXPECT_NE(dynamic_cast<qv::ScriptedQuoteService*>(qv::MakeQuoteService().get()), nullptr);
    // An empty factory restores the default service.
    qv::SetQuoteServiceFactory({});
    EXPECT_NE(dynamic_cast<qv::UnavailableQuoteService*>(qv::MakeQuoteService().get()), nullptr);
}

} // namespace
