#include "pricefiles/feeds/quote_query.hpp"

#include "core/text/short_text.hpp"
#include "platform/code_page.hpp"

#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace qv {

namespace {

std::string& HostSetting()
{
    static std::string host = DefaultQuoteServiceHost;
    return host;
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The value's UTF-8 bytes percent-encoded, every byte but the unreserved ones, so that no character
// of a symbol ("&", "#", "=", "+") can end its value or the query.
QString EncodedValue(std::string_view Text)
{
    return QString::fromLatin1(platform::ToUnicode(Text).toUtf8().toPercentEncoding());
}

QUrl ServiceUrl(std::string_view Host, const char* Path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(platform::ToUnicode(Host));
    url.setPath(QString::fromLatin1(Path));
    return url;
}

} // namespace

const std::string& QuoteServiceHost()
{
    return HostSetting();
}

void SetQuoteServiceHost(std::string_view Host)
{
    const std::string host = TrimShort(Host);
    HostSetting() = host.empty() ? std::string(DefaultQuoteServiceHost) : host;
}

std::string QuerySymbol(std::string_view Symbol)
{
    return TrimShort(Symbol);
}

std::string QuoteQueryAddress(std::string_view Host, std::string_view Symbol, const TQuoteDate& Since,
                              const TQuoteDate& Today)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("s"), EncodedValue(QuerySymbol(Symbol)));
    query.addQueryItem(QStringLiteral("a"), TwoDigits(Since.Month));
    query.addQueryItem(QStringLiteral("b"), TwoDigits(Since.Day));
    query.addQueryItem(QStringLiteral("c"), QString::number(Since.Year));
    query.addQueryItem(QStringLiteral("d"), TwoDigits(Today.Month));
    query.addQueryItem(QStringLiteral("e"), TwoDigits(Today.Day));
    query.addQueryItem(QStringLiteral("f"), QString::number(Today.Year));
    query.addQueryItem(QStringLiteral("g"), QStringLiteral("d"));
    QUrl url = ServiceUrl(Host, "/table.csv");
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded).toStdString();
}

std::string SymbolLookupAddress(std::string_view Host)
{
    return ServiceUrl(Host, "/lookup").toString(QUrl::FullyEncoded).toStdString();
}

} // namespace qv
