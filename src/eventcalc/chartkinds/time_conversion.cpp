/*
 * Maps a moment T to the moment whose chart stands for it, counted from T0. The three conversions
 * share one signature so that a chart kind can hold any of them as a plain function pointer,
 * chosen by name; each leaves unnamed the parameters it does not use.
 */
#include "eventcalc/chartkinds/time_conversion.hpp"

#include "astro/search/time_searches.hpp"
#include "core/base/empty_value.hpp"
#include "core/text/short_text.hpp"

namespace qv {

double SimpleRatioConversion(const DateTimePlaceRecord& /*SupportPlace*/,
                             const DateTimePlaceRecord& /*LocalPlace*/, std::int32_t /*AdditionalI*/,
                             double AdditionalR, double T, double T0)
{
    if (AdditionalR == 0) return EmptyValue;
    // With a ratio of 365.2422, 30 tropical years after T0 become 30 days after it; a negative
    // ratio lands before T0.
    const double t = T0 + (T - T0) / AdditionalR;
    return IsUsableValue(t) ? t : EmptyValue;
}

double AnalyticProgressionConversion(const DateTimePlaceRecord& SupportPlace,
                                     const DateTimePlaceRecord& /*LocalPlace*/, std::int32_t AdditionalI,
                                     double /*AdditionalR*/, double T, double T0)
{
    // Longitude goes before latitude; both are doubles, so a swap would compile unnoticed.
    return ProgressedMoment(AdditionalI, PlaceLongitude(SupportPlace), PlaceLatitude(SupportPlace), T, T0);
}

double AnalyticDirectionConversion(const DateTimePlaceRecord& SupportPlace,
                                   const DateTimePlaceRecord& /*LocalPlace*/, std::int32_t AdditionalI,
                                   double /*AdditionalR*/, double T, double T0)
{
    return ProgressedMomentTwice(AdditionalI, PlaceLongitude(SupportPlace), PlaceLatitude(SupportPlace), T,
                                 T0);
}

TimeConversion TimeConversionNamed(std::string_view Name)
{
    // The names below must stay in capitals, or the upper-cased text could not match them; "
    // simple_ratio " finds the first.
    const std::string name = UpperCaseAscii(TrimShort(Name));
    if (name == "SIMPLE_RATIO") return &SimpleRatioConversion;
    if (name == "ANALITIC_PROGRESSION") return &AnalyticProgressionConversion;
    if (name == "ANALITIC_DIRECTION") return &AnalyticDirectionConversion;
    return nullptr;
}

} // namespace qv
