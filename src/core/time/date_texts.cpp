#include "core/time/date_texts.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/short_string.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/text_support.hpp"
#include "core/time/time_settings.hpp"

#include <cmath>
#include <cstdio>

namespace qv {

namespace {

using time_detail::FixedText;
using time_detail::IntText;

std::string TwoDigits(int v)
{
    std::string s = IntText(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string CoordinateText(double stored, int style, char positive, char negative)
{
    const char letter = stored <= 0 ? negative : positive;
    const double a = std::fabs(stored);
    switch (style) {
    case 0:
        return FixedText(8, 4, a) + ' ' + letter;
    case 1: {
        int d = 0, m = 0, s = 0;
        time_detail::SplitPackedDms(d, m, s, a);
        return IntText(d) + "\xB0" + TwoDigits(m) + "'" + TwoDigits(s) + "\"" + letter;
    }
    case 2:
        return FixedText(6, 2, a) + letter;
    default:
        return "";
    }
}

std::string TimeText(double hmmss)
{
    std::string s = FixedText(6, 4, hmmss);
    const auto dot = s.find('.');
    if (dot != std::string::npos) s[dot] = ':';
    return s;
}

std::string Printf(const char* format, double v)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

} // namespace

std::string PlaceLatitudeText(const DateTimePlaceRecord& rec, int style)
{
    return CoordinateText(rec.latitude, style, 'N', 'S');
}

std::string PlaceLongitudeText(const DateTimePlaceRecord& rec, int style)
{
    return CoordinateText(rec.longitude, style, 'E', 'W');
}

std::string TimeZoneText(const DateTimePlaceRecord& rec, bool numeric)
{
    const char letter = rec.zone <= 0 ? 'W' : 'E';
    const double a = std::fabs(rec.zone);
    if (numeric) return FixedText(8, 4, a) + ' ' + letter;
    if (rec.zone == 0) return "GMT";
    if (a == std::trunc(a) && a < 1e9) return "TZ=" + IntText(static_cast<long long>(a)) + ' ' + letter;
    return "TZ=" + FixedText(8, 4, a) + ' ' + letter;
}

std::string DateTimeRecToText(const DateTimePlaceRecord& rec, int style)
{
    const bool monthFirst = DateOrderSetting != 0;
    const std::string day = IntText(rec.day);
    const std::string year = IntText(rec.year);
    std::string s;
    if (style == 1 || style == 11) {
        const std::string month = MonthAbbreviation(rec.month);
        s = monthFirst ? month + ' ' + day + ' ' + year : day + ' ' + month + ' ' + year;
    } else {
        const std::string month = IntText(rec.month);
        s = monthFirst ? month + '.' + day + '.' + year : day + '.' + month + '.' + year;
    }
    if (style == 0) s += '.' + TimeText(rec.time);
    if (style == 1) s += ' ' + TimeText(rec.time);
    return CutToCapacity(s, DateTimeTextCapacity);
}

std::string DurationToText(int style, long double durationDays)
{
    const bool wide = style == 1;
    const double d = static_cast<double>(std::fabs(durationDays));
    const double Y = d / TropicalYearDays;
    std::string s;
    if (!std::isfinite(d) || Y > 5) {
        s = Printf(wide ? "%9.5f y" : "%8.2f y", Y);
    } else if (Y > 3) {
        s = Printf(wide ? "%9.5f m" : "%8.2f m", d / MeanMonthDays) + " (" +
            time_detail::Trim(Printf(wide ? "%8.3f d" : "%8.2f d", d)) + ")";
    } else if (d >= 1.5 && Frac(d) < 0.001) {
        s = IntText(Round(d)) + " d";
    } else if (d >= 1.5 && d < 5) {
        s = Printf("%7.4f d", d);
    } else if (d >= 5) {
        s = Printf(wide ? "%9.5f d" : "%8.2f d", d);
    } else if (d < 0.003472222) { // five minutes
        s = Printf("%7.1f s", d * 86400);
    } else {
        // Truncated, not rounded; a hair (a microsecond) is allowed for the binary fractions of a day.
        const long long totalSeconds = static_cast<long long>(std::trunc(d * 86400 + 1e-6));
        char buffer[100];
        if (d < 0.045833333) { // 66 minutes
            std::snprintf(buffer, sizeof buffer, "%lld m: %lld s", totalSeconds / 60, totalSeconds % 60);
        } else {
            std::snprintf(buffer, sizeof buffer, "%lldh%lldm:%llds", totalSeconds / 3600,
                          totalSeconds / 60 % 60, totalSeconds % 60);
        }
        s = buffer;
    }
    return time_detail::TrimLeft(s);
}

} // namespace qv
