#include "pricefiles/feeds/ameritrade_records.hpp"

#include "core/binary/little_endian.hpp"
#include "core/text/number_text.hpp"
#include "core/time/automation_date.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace qv {

namespace {

// The automation date of 1970-01-01.
constexpr double UnixDay0 = 25569.0;
// The library's intraday minutes are 8 hours behind the moments written.
constexpr std::int64_t IntradayShiftMinutes = 8 * 60;

const std::uint8_t* Bytes(std::string_view s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

bool FitsRecords(std::string_view Bytes, std::int64_t Count, std::size_t RecordSize)
{
    return Count >= 0 && static_cast<std::uint64_t>(Count) <= Bytes.size() / RecordSize;
}

std::optional<AutomationDateParts> DayParts(std::int64_t Day)
{
    AutomationDateParts parts;
    if (!AutomationDateToParts(UnixDay0 + static_cast<double>(Day), parts)) return std::nullopt;
    return parts;
}

std::string DateText(const AutomationDateParts& p)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", p.Month, p.Day, p.Year);
    return text;
}

std::string PriceText(double Price)
{
    return ShortestNumberText(Price);
}

std::string HistoricalText(const std::vector<TTdaHistoricalBar>& Bars, const char* AfterDate,
                           const char* Between)
{
    std::string text;
    for (const TTdaHistoricalBar& bar : Bars) {
        const std::optional<std::string> date = TdaDateText(bar.Day);
        if (!date) continue;
        text += *date;
        text += AfterDate;
        for (std::size_t i = 0; i < bar.Prices.size(); ++i) {
            if (i > 0) text += Between;
            text += PriceText(RoundTdaPrice(bar.Prices[i]));
        }
        text += Between;
        text += std::to_string(bar.Volume);
        text += "\r\n";
    }
    return text;
}

} // namespace

std::optional<std::vector<TTdaHistoricalBar>> DecodeTdaHistoricalBars(std::string_view Data,
                                                                      std::int64_t Count)
{
    if (!FitsRecords(Data, Count, TdaHistoricalRecordSize)) return std::nullopt;
    std::vector<TTdaHistoricalBar> bars(static_cast<std::size_t>(Count));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const std::uint8_t* r = Bytes(Data) + i * TdaHistoricalRecordSize;
        for (std::size_t k = 0; k < 4; ++k)
            bars[i].Prices[k] = GetDoubleLE(r + 8 * k);
        bars[i].Volume = static_cast<std::int64_t>(GetUInt64LE(r + 32));
        bars[i].Day = GetInt32LE(r + 40);
    }
    return bars;
}

std::optional<std::vector<TTdaIntradayBar>> DecodeTdaIntradayBars(std::string_view Data, std::int64_t Count)
{
    if (!FitsRecords(Data, Count, TdaIntradayRecordSize)) return std::nullopt;
    std::vector<TTdaIntradayBar> bars(static_cast<std::size_t>(Count));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const std::uint8_t* r = Bytes(Data) + i * TdaIntradayRecordSize;
        bars[i].Minute = GetInt32LE(r);
        for (std::size_t k = 0; k < 4; ++k)
            bars[i].Prices[k] = GetDoubleLE(r + 4 + 8 * k);
        bars[i].Volume = GetInt32LE(r + 36);
        bars[i].Day = GetInt32LE(r + 44);
    }
    return bars;
}

std::string EncodeTdaHistoricalBar(const TTdaHistoricalBar& Bar)
{
    std::string bytes(TdaHistoricalRecordSize, '\0');
    auto* r = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t k = 0; k < 4; ++k)
        PutDoubleLE(Bar.Prices[k], r + 8 * k);
    PutUInt64LE(static_cast<std::uint64_t>(Bar.Volume), r + 32);
    PutInt32LE(Bar.Day, r + 40);
    return bytes;
}

std::string EncodeTdaIntradayBar(const TTdaIntradayBar& Bar)
{
    std::string bytes(TdaIntradayRecordSize, '\0');
    auto* r = reinterpret_cast<std::uint8_t*>(bytes.data());
    PutInt32LE(Bar.Minute, r);
    for (std::size_t k = 0; k < 4; ++k)
        PutDoubleLE(Bar.Prices[k], r + 4 + 8 * k);
    PutInt32LE(Bar.Volume, r + 36);
    PutInt32LE(Bar.Day, r + 44);
    return bytes;
}

double RoundByMagnitude(double x)
{
    static constexpr double Bands[] = {0.1, 1, 10, 100, 1000, 10000, 100000};
    static constexpr double Scales[] = {1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1};
    for (std::size_t i = 0; i < std::size(Bands); ++i)
        if (x < Bands[i]) return std::nearbyint(x * Scales[i]) / Scales[i];
    return std::nearbyint(x);
}

double RoundTdaPrice(double x)
{
    // A double beyond the single range narrows to an infinity (the conversion itself is undefined).
    constexpr double Largest = std::numeric_limits<float>::max();
    double narrowed = x;
    if (std::isfinite(x)) {
        if (x > Largest)
            narrowed = std::numeric_limits<double>::infinity();
        else if (x < -Largest)
            narrowed = -std::numeric_limits<double>::infinity();
        else
            narrowed = static_cast<double>(static_cast<float>(x));
    }
    return RoundByMagnitude(narrowed);
}

std::string TdaSyncHistoricalText(const std::vector<TTdaHistoricalBar>& Bars)
{
    return "//INTRADAY\r\n" + HistoricalText(Bars, "   ", "  ");
}

std::string TdaAsyncHistoricalText(const std::vector<TTdaHistoricalBar>& Bars)
{
    return HistoricalText(Bars, "    ", " ");
}

std::string TdaIntradayText(const std::vector<TTdaIntradayBar>& Bars)
{
    std::string text;
    for (const TTdaIntradayBar& bar : Bars) {
        const std::optional<std::string> moment = TdaMomentText(bar.Day, bar.Minute);
        if (!moment) continue;
        text += *moment;
        for (const double price : bar.Prices) {
            text += ' ';
            text += PriceText(price);
        }
        text += ' ';
        text += std::to_string(bar.Volume);
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> TdaAnswerText(TdaTextKind Kind, std::string_view Records, std::int64_t Count)
{
    if (Kind == TdaTextKind::Intraday) {
        const auto bars = DecodeTdaIntradayBars(Records, Count);
        if (!bars) return std::nullopt;
        return TdaIntradayText(*bars);
    }
    const auto bars = DecodeTdaHistoricalBars(Records, Count);
    if (!bars) return std::nullopt;
    return Kind == TdaTextKind::SyncHistorical ? TdaSyncHistoricalText(*bars) : TdaAsyncHistoricalText(*bars);
}

std::size_t TdaRecordSize(TdaTextKind Kind)
{
    return Kind == TdaTextKind::Intraday ? TdaIntradayRecordSize : TdaHistoricalRecordSize;
}

std::optional<std::string> TdaDateText(std::int32_t Day)
{
    const std::optional<AutomationDateParts> parts = DayParts(Day);
    if (!parts) return std::nullopt;
    return DateText(*parts);
}

std::optional<std::string> TdaMomentText(std::int32_t Day, std::int32_t Minute)
{
    // Whole minutes, so the moment is exact (no rounding of a day fraction).
    const std::int64_t total = static_cast<std::int64_t>(Day) * 1440 + Minute + IntradayShiftMinutes;
    std::int64_t days = total / 1440;
    std::int64_t minutes = total % 1440;
    if (minutes < 0) {
        minutes += 1440;
        --days;
    }
    const std::optional<AutomationDateParts> parts = DayParts(days);
    if (!parts) return std::nullopt;
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:00", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return DateText(*parts) + time;
}

} // namespace qv
