#pragma once
// Program-wide settings of the price bars and series (the trader and program options set them; these
// are the defaults): the exchange's offset, how bar moments are read, the bar formulas and averages,
// and the data-feed frame's time window.
#include <cstdint>

namespace qv {

// The exchange's offset in hours, east positive, where a zone history has no entry.
inline double DefaultExchangeOffset = -5.0;

// Bar moments from text: 0 through the series' zone history, 1 with the fixed DefaultExchangeOffset.
inline std::uint8_t TimeZoneMode = 0;

// Body-to-range formula of a bar: 0 (Close - Open) / (High - Low), 1 (Close - Open) / Close.
inline std::uint8_t BodyToRangeMode = 0;

// Hurst exponent of a bar: 0 from the trend deviation of the running sum, 1 from the absolute changes.
inline std::uint8_t HurstMethod = 1;

// Period of the relative volume and open interest averages.
inline std::int32_t RelativeVolumePeriod = 50;

// Averaging methods of the MACD (1 exponential) and of the stochastic %D (0 simple).
inline std::uint8_t MacdAverageMethod = 1;
inline std::uint8_t StochDAverageMethod = 0;

// The data-feed frame's fixed time window of eSignal histories (kept with the worksheet options):
// whether it is used, and its beginning and end in minutes after midnight.
inline bool EsignalUseSpecificTime = false;
inline std::int32_t EsignalSpecificTimeMin = 570;
inline std::int32_t EsignalSpecificTimeMax = 960;

} // namespace qv
