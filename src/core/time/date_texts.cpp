/*
 * Builds display texts straight from the packed fields of a chart record and from a length in
 * days. The place, zone and date functions print the stored D.MMSS or H.MMSS digits without
 * converting them to decimals; the sign of a coordinate or zone becomes a letter. The order of day
 * and month is read from the global text options at each call, so the same record can give
 * different texts after a settings change.
 */
#include "core/time/date_texts.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/short_string.hpp"
#include "core/settings/settings_records.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdio>

namespace qv {

namespace {

std::string TwoDigits(int v)
{
    return PadLeftWith(IntToShortText(v), '0', 2);
}

// Shared by latitude and longitude, which differ only in their letters. The sign goes into the
// letter first and the digits then come from the absolute value, so -74.0 in style 1 gives 74
// degrees, 00'00" and W.
std::string CoordinateText(double stored, int style, char positive, char negative)
{
    const char letter = stored <= 0 ? negative : positive;
    const double a = std::fabs(stored);
    switch (style) {
    case 0:
        return FloatToFixedText(8, 4, a) + ' ' + letter;
    case 1: {
        int d = 0, m = 0, s = 0;
        SplitDms(d, m, s, a);
        return IntToShortText(d) + "\xB0" + TwoDigits(m) + "'" + TwoDigits(s) + "\"" + letter;
    }
    case 2:
        return FloatToFixedText(6, 2, a) + letter;
    default:
        return "";
    }
}

std::string TimeText(double hmmss)
{
    // Width 6 never adds a blank: one digit, the point and four decimals already fill it, so 9.05
    // gives "9:0500" and 14.3 gives "14:3000".
    std::string s = FloatToFixedText(6, 4, hmmss);
    const auto dot = s.find('.');
    if (dot != std::string::npos) s[dot] = ':';
    return s;
}

// Format('%W.Df', v) followed by the unit.
std::string Fixed(int width, int decimals, double v, const char* unit)
{
    return FloatToFixedText(static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(decimals), v) + unit;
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
    // Tested before the GMT case, so a numeric zone 0 is still written as a number with the letter
    // W.
    if (numeric) return FloatToFixedText(8, 4, a) + ' ' + letter;
    if (rec.zone == 0) return "GMT";
    // The upper bound keeps the cast to a 64-bit integer in range; an infinite zone equals its own
    // truncation and would otherwise reach it.
    if (a == std::trunc(a) && a < 1e9)
        return "TZ=" + IntToShortText(static_cast<std::int64_t>(a)) + ' ' + letter;
    return "TZ=" + FloatToFixedText(8, 4, a) + ' ' + letter;
}

std::string DateTimeRecToText(const DateTimePlaceRecord& rec, int style)
{
    const bool monthFirst = TextOptions().DateOrder != 0;
    const std::string day = IntToShortText(rec.day);
    const std::string year = IntToShortText(rec.year);
    std::string s;
    if (style == 1 || style == 11) {
        // A month outside 1..12 has an empty abbreviation, so the text then shows only day and
        // year.
        const std::string month = MonthAbbreviation(rec.month);
        s = monthFirst ? month + ' ' + day + ' ' + year : day + ' ' + month + ' ' + year;
    } else {
        const std::string month = IntToShortText(rec.month);
        s = monthFirst ? month + '.' + day + '.' + year : day + '.' + month + '.' + year;
    }
    if (style == 0) s += '.' + TimeText(rec.time);
    if (style == 1) s += ' ' + TimeText(rec.time);
    return CutToCapacity(s, DateTimeTextCapacity);
}

// The branches run from long to short and depend on their order, since later conditions rely on
// the earlier ones having failed. Each number is padded to a fixed width, and the padding is
// removed at the end.
std::string DurationToText(int style, long double durationDays)
{
    const bool wide = style == 1;
    const double d = static_cast<double>(std::fabs(durationDays));
    const double Y = d / TropicalYearDays;
    std::string s;
    // The finite test must come first: a NaN fails every comparison below and would end in the
    // integer cast of the last branch.
    if (!std::isfinite(d) || Y > 5) {
        s = wide ? Fixed(9, 5, Y, " y") : Fixed(8, 2, Y, " y");
    } else if (Y > 3) {
        s = (wide ? Fixed(9, 5, d / MeanMonthDays, " m") : Fixed(8, 2, d / MeanMonthDays, " m")) + " (" +
            TrimShort(wide ? Fixed(8, 3, d, " d") : Fixed(8, 2, d, " d")) + ")";
    } else if (d >= 1.5 && Frac(d) < 0.001) {
        // Near-whole days drop their decimals: 2.0005 gives "2 d", while 2.25 goes on to the next
        // branch and gives "2.2500 d".
        s = IntToShortText(Round(d)) + " d";
    } else if (d >= 1.5 && d < 5) {
        s = Fixed(7, 4, d, " d");
    } else if (d >= 5) {
        s = wide ? Fixed(9, 5, d, " d") : Fixed(8, 2, d, " d");
    } else if (d < 0.003472222) { // five minutes
        s = Fixed(7, 1, d * 86400, " s");
    } else {
        // Truncated, not rounded; a hair (a microsecond) is allowed for the binary fractions of a day.
        const long long totalSeconds = static_cast<long long>(std::trunc(d * 86400 + 1e-6));
        char buffer[100];
        if (d < 0.045833333) { // 66 minutes
            // For example 0.04 days are 3456 seconds, shown as "57 m: 36 s"; 0.1 days are 8640
            // seconds and take the other form, "2h24m:0s". Hours are not wrapped at 24, so 1.25
            // days give "30h0m:0s".
            std::snprintf(buffer, sizeof buffer, "%lld m: %lld s", totalSeconds / 60, totalSeconds % 60);
        } else {
            std::snprintf(buffer, sizeof buffer, "%lldh%lldm:%llds", totalSeconds / 3600,
                          totalSeconds / 60 % 60, totalSeconds % 60);
        }
        s = buffer;
    }
    return TrimLeftShort(s);
}

} // namespace qv
