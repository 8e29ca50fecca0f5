#pragma once
// The bar records of the TD Ameritrade client library and the price texts written from them.
//
// Records (little-endian, fixed size):
//   historical bar (daily, weekly, monthly), 44 bytes: four prices (doubles) at 0, 8, 16, 24 in record
//   order, the volume (64-bit integer) at 32, the day counted from 1970-01-01 (32-bit) at 40;
//   intraday bar, 48 bytes: the minute of the day (32-bit) at 0, four prices (doubles) at 4, 12, 20,
//   28, the volume (32-bit) at 36, four bytes not read, the day counted from 1970-01-01 at 44.
//
// Texts (every line ends with CR LF; prices in the shortest text that reads back to the same double):
//   synchronous historical: "//INTRADAY" (also for daily bars: the loader skips "//" lines), then per
//     bar "mm/dd/yyyy", three blanks, the four rounded prices separated by two blanks, two blanks, the
//     volume;
//   asynchronous historical: per bar "mm/dd/yyyy", four blanks, the four rounded prices separated by
//     one blank, one blank, the volume;
//   intraday: per bar "mm/dd/yyyy hh:nn:ss" of the day plus the minute plus 8 hours, then one blank
//     before each of the four prices (not rounded) and before the volume.
// A rounded price is first narrowed to single precision, then rounded by RoundByMagnitude. A bar
// whose date lies outside the years 1..9999 cannot be written and is left out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr std::size_t TdaHistoricalRecordSize = 44;
inline constexpr std::size_t TdaIntradayRecordSize = 48;

struct TTdaHistoricalBar
{
    std::array<double, 4> Prices{}; // in record order
    std::int64_t Volume = 0;
    std::int32_t Day = 0; // days since 1970-01-01
};

struct TTdaIntradayBar
{
    std::int32_t Minute = 0; // minute of the day
    std::array<double, 4> Prices{};
    std::int32_t Volume = 0;
    std::int32_t Day = 0;
};

// The records of an answer: nothing when Count is negative or Count records need more bytes than
// Bytes holds (a damaged answer, refused whole); bytes beyond them are ignored.
std::optional<std::vector<TTdaHistoricalBar>> DecodeTdaHistoricalBars(std::string_view Bytes,
                                                                      std::int64_t Count);
std::optional<std::vector<TTdaIntradayBar>> DecodeTdaIntradayBars(std::string_view Bytes, std::int64_t Count);

// The record bytes of one bar (the library's layout; the unread bytes are zero).
std::string EncodeTdaHistoricalBar(const TTdaHistoricalBar& Bar);
std::string EncodeTdaIntradayBar(const TTdaIntradayBar& Bar);

// x rounded, halves to the even neighbour, to 7 decimals below 0.1 (negative values included), 6
// below 1, 5 below 10, 4 below 100, 3 below 1000, 2 below 10,000, 1 below 100,000, else to a whole
// number.
double RoundByMagnitude(double x);
// The price as the historical texts write it: narrowed to single precision, then RoundByMagnitude.
double RoundTdaPrice(double x);

// The three texts (see above).
std::string TdaSyncHistoricalText(const std::vector<TTdaHistoricalBar>& Bars);
std::string TdaAsyncHistoricalText(const std::vector<TTdaHistoricalBar>& Bars);
std::string TdaIntradayText(const std::vector<TTdaIntradayBar>& Bars);

enum class TdaTextKind { SyncHistorical, AsyncHistorical, Intraday };
// The text of an answer's records (historical records for the historical kinds), or nothing when the
// answer is refused as the decoders refuse it.
std::optional<std::string> TdaAnswerText(TdaTextKind Kind, std::string_view Records, std::int64_t Count);
// The record size of the kind's answers.
std::size_t TdaRecordSize(TdaTextKind Kind);

// "mm/dd/yyyy" of a day counted from 1970-01-01; "mm/dd/yyyy hh:nn:ss" of that day plus the minute
// plus 8 hours. Nothing outside the years 1..9999.
std::optional<std::string> TdaDateText(std::int32_t Day);
std::optional<std::string> TdaMomentText(std::int32_t Day, std::int32_t Minute);

} // namespace qv
