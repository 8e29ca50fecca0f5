/*
 * Turns the date and time words of a quote line into one moment in Julian centuries.
 * ParseDateTimeText finds where the time stands, gets decimal hours from ParseTimeOfDay and year,
 * month and day from ParseDate, and then takes off the zone's offset. The time step reports
 * failure as EmptyValue and the date step as false; either one ends the read before the caller's
 * Time is written.
 */
#include "prices/series/date_time_words.hpp"

#include "core/base/empty_value.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/time/clock_12h.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

namespace {

// The first Count pieces of Text between the separator (missing pieces empty); false when the text
// has fewer pieces.
template <std::size_t Count>
bool SplitPieces(std::string_view Text, char Separator, std::array<std::string_view, Count>& Pieces)
{
    // For three pieces "1/2" stops at i = 1 and gives false, "1/2/3" stops at i = 2 and gives
    // true. Pieces after the stop are not written: they are empty because the callers pass a fresh
    // array.
    std::size_t i = 0;
    for (; i < Count; ++i) {
        const auto p = Text.find(Separator);
        Pieces[i] = Text.substr(0, p);
        if (p == std::string_view::npos) break;
        Text.remove_prefix(p + 1);
    }
    return i + 1 >= Count;
}

bool ReadInt(std::string_view Text, std::int32_t& Value)
{
    return !Text.empty() && TextToIntOk(Text, Value);
}

struct DateForm
{
    char separator;
    bool monthFirst;
    bool fourDigitYear;
};

bool ParseDate(std::string_view Text, int Layout, int& Year, int& Month, int& Day)
{
    std::int32_t y = 0, m = 0, d = 0;
    if (Layout == 0) {
        if (Text.size() != 6) return false;
        if (!ReadInt(Text.substr(0, 2), y) || !ReadInt(Text.substr(2, 2), m) ||
            !ReadInt(Text.substr(4, 2), d))
            return false;
        y += 1900;
    } else {
        // Indexed by the layout number; entry 0 only fills its place, since layout 0 has no
        // separator and is read above.
        static constexpr DateForm Forms[9] = {{0, false, false},   {'/', true, false}, {'/', false, false},
                                              {'.', false, false}, {'.', true, false}, {'/', true, true},
                                              {'/', false, true},  {'.', true, true},  {'.', false, true}};
        if (Layout < 1 || Layout > 8) return false;
        const DateForm& f = Forms[Layout];
        std::array<std::string_view, 3> pieces;
        if (!SplitPieces(Text, f.separator, pieces)) return false;
        std::int32_t first = 0, second = 0;
        if (!ReadInt(pieces[0], first) || !ReadInt(pieces[1], second) || !ReadInt(pieces[2], y)) return false;
        m = f.monthFirst ? first : second;
        d = f.monthFirst ? second : first;
        // There is no pivot here: "05" gives 1905, not 2005.
        if (!f.fourDigitYear) y += 1900;
    }
    // A month above 12 is no date; neither is month 0 or a day that no month has.
    if (m < 1 || m > 12 || d < 1 || d > 31) return false;
    Year = y;
    Month = m;
    Day = d;
    return true;
}

} // namespace

double ParseTimeOfDay(std::string_view Text, int TimeLayout)
{
    if (Text.find(':') == std::string_view::npos) return EmptyValue;
    // An owned copy, because the marker is erased from it. The fields below are views into this
    // copy, so the erase has to come before the split.
    std::string text(Text);
    const bool twelveHour = TimeLayout == 2 || TimeLayout == 4;
    bool pm = false;
    if (twelveHour) {
        // The marker nearest the start decides between am and pm, whatever the order of the list.
        std::size_t at = std::string::npos;
        for (const char* marker : {"am", "AM", "pm", "PM"}) {
            const auto p = text.find(marker);
            if (p != std::string::npos && p < at) {
                at = p;
                pm = marker[0] == 'p' || marker[0] == 'P';
            }
        }
        if (at == std::string::npos) return EmptyValue;
        // The marker is no part of the minutes ("9:45pm" is 21:45).
        text.erase(at, 2);
    }
    std::array<std::string_view, 3> fields;
    // The result is not needed: "9:45" has no third piece, and its empty seconds then count 0.
    SplitPieces(std::string_view(text), ':', fields);
    std::int32_t h = 0, m = 0, s = 0;
    if (!ReadInt(fields[0], h)) return EmptyValue;
    if (!ReadInt(fields[1], m)) m = 0;
    if (!ReadInt(fields[2], s)) s = 0;
    double hour = h;
    if (twelveHour) hour = Hour12hTo24h(pm, hour);
    // "9:45pm" arrives here as hour 21 and m = 45, which gives 21.75.
    return hour + m / 60.0 + s / 3600.0;
}

bool ParseDateTimeText(std::string_view DateText, std::string_view TimeText, const T_TZ& TimeZone,
                       double DefaultTimeOfDay, int DateLayout, int TimeLayout, double& Time)
{
    std::string_view datePart = DateText;
    double timeOfDay = EmptyValue;
    switch (TimeLayout) {
    case 0:
        timeOfDay = DefaultTimeOfDay;
        break;
    case 1:
    case 2: {
        const auto p = DateText.find(';');
        // Without a ";" the whole word is the date and the time text is empty, which
        // ParseTimeOfDay answers with EmptyValue, so the read fails below.
        datePart = DateText.substr(0, p);
        timeOfDay = ParseTimeOfDay(p == std::string_view::npos ? std::string_view() : DateText.substr(p + 1),
                                   TimeLayout);
        break;
    }
    case 3:
    case 4:
        timeOfDay = ParseTimeOfDay(TimeText, TimeLayout);
        break;
    default:
        return false;
    }
    // This also refuses layout 0 when the default time of day itself is empty.
    if (IsEmptyValue(timeOfDay)) return false;
    int year = 0, month = 0, day = 0;
    if (!ParseDate(datePart, DateLayout, year, month, day)) return false;
    const double offset = TimeZone.OffsetAtDate(year, month, day, timeOfDay, DefaultExchangeOffset);
    // The offset is in hours and OneDayJC / 24 is one hour in centuries. With an offset of -5,
    // 21:00 local becomes 02:00 of the next day; subtracting on the continuous time scale carries
    // the date over without further work.
    Time = JulianCenturies1900(year, month, day, timeOfDay) - offset * OneDayJC / 24.0;
    return true;
}

} // namespace qv
