#pragma once
// The time conversions of the progressed chart kinds: from the moment T and the moment T0 of the
// chart a kind is built on, the moment T' whose chart stands for T. Moments are T (Julian centuries
// from 1900.0, universal time).
#include "core/time/date_time_place.hpp"

#include <cstdint>
#include <string_view>

namespace qv {

// A conversion, called with the place of the chart the kind is built on, the local place, the kind's
// AdditionalI and AdditionalR, T and T0; the empty value 1e10 when it gives no moment.
using TimeConversion = double (*)(const DateTimePlaceRecord& SupportPlace,
                                  const DateTimePlaceRecord& LocalPlace, std::int32_t AdditionalI,
                                  double AdditionalR, double T, double T0);

// "SIMPLE_RATIO": T0 + (T - T0) / AdditionalR (a ratio of 0, or a result that is no number, gives no
// moment).
double SimpleRatioConversion(const DateTimePlaceRecord& SupportPlace, const DateTimePlaceRecord& LocalPlace,
                             std::int32_t AdditionalI, double AdditionalR, double T, double T0);
// "ANALITIC_PROGRESSION": the progressed moment under key AdditionalI (ProgressedMoment) at the
// support place; key 0 is one day per tropical year.
double AnalyticProgressionConversion(const DateTimePlaceRecord& SupportPlace,
                                     const DateTimePlaceRecord& LocalPlace, std::int32_t AdditionalI,
                                     double AdditionalR, double T, double T0);
// "ANALITIC_DIRECTION": the same conversion applied twice (ProgressedMomentTwice).
double AnalyticDirectionConversion(const DateTimePlaceRecord& SupportPlace,
                                   const DateTimePlaceRecord& LocalPlace, std::int32_t AdditionalI,
                                   double AdditionalR, double T, double T0);

// The conversion a chart-kinds file names ("TimeConv", compared without regard to case and to the
// blanks around it); null for any other text.
TimeConversion TimeConversionNamed(std::string_view Name);

} // namespace qv
