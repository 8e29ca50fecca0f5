/*
 * Writes a date, time and place as one line of text, and reads two layouts:
 * day.month.year.time(place), and a list line of separate fields with the month first. Both
 * readers begin by setting zeros and time 12.0, and succeed once the date is readable. Time and
 * place are optional; an unreadable one ends the reading, and what follows keeps its default.
 * Digits after a time's colon are taken as decimals, not converted: 14:30 is 14.3.
 */
#include "core/time/chart_line.hpp"

#include "core/base/short_string.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"
#include "platform/ansi_case.hpp"

#include <vector>

namespace qv {

namespace {

// Empty parts are kept, so positions stay fixed, and an empty text gives one empty part. The end
// test comes first because s[i] must not be read at s.size().
std::vector<std::string_view> Split(std::string_view s, std::string_view separators)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || separators.find(s[i]) != std::string_view::npos) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string ColonTimeText(double hmmss)
{
    // Four decimals need at least six characters, so the width adds no blanks: 9.3015 becomes
    // "9:3015".
    std::string s = FloatToFixedText(6, 4, hmmss);
    const auto dot = s.find('.');
    if (dot != std::string::npos) s[dot] = ':';
    return s;
}

// A time part with ":" as the point.
bool ReadTime(std::string_view part, double& time)
{
    std::string s(part);
    const auto colon = s.find(':');
    if (colon != std::string::npos) s[colon] = '.';
    return TextToFloatOk(s, time);
}

// A coordinate or zone part: upper-cased, the letters E, N, S and W removed, negated when it held
// the given letter.
bool ReadCoordinate(std::string_view part, char negating, double& value)
{
    const std::string upper = platform::UpperCaseAnsi(part);
    std::string digits;
    bool negate = false;
    for (char c : upper) {
        if (c == negating) negate = true;
        // E is a direction here, not an exponent. As a longitude "16w" gives -16 and "16E" gives
        // 16.
        if (c == 'E' || c == 'N' || c == 'S' || c == 'W') continue;
        digits += c;
    }
    double v = 0;
    if (!TextToFloatOk(digits, v)) return false;
    value = negate ? -v : v;
    return true;
}

// Latitude, longitude and zone from consecutive parts, stopping at the first that is no number.
void ReadPlace(const std::vector<std::string_view>& parts, std::size_t first, double& latitude,
               double& longitude, double& zone)
{
    double* targets[] = {&latitude, &longitude, &zone};
    const char negating[] = {'S', 'W', 'W'};
    // A failed part leaves its target and the later ones as they were, which is 0 from both
    // callers.
    for (std::size_t k = 0; k < 3 && first + k < parts.size(); ++k)
        if (!ReadCoordinate(parts[first + k], negating[k], *targets[k])) return;
}

} // namespace

std::string ChartLineText(const DateTimePlaceRecord& rec, bool Use24Hours)
{
    int year = 0, month = 0, day = 0;
    double hour = 0, time = 0;
    CalendarFromJulian(year, month, day, LocalDateTimeToJC(rec), hour, time);
    std::string s = IntToShortText(day) + '.' + IntToShortText(month) + '.' + IntToShortText(year) + '.';
    if (Use24Hours) {
        s += ColonTimeText(time);
    } else if (time >= 12) {
        s += ColonTimeText(time - 12) + "PM";
    } else {
        s += ColonTimeText(time) + "AM";
    }
    // A place of 0, 0 is left out; ParseChartLine starts from zeros and so arrives at the same
    // place.
    if (rec.latitude != 0 || rec.longitude != 0)
        s += '(' + FloatToFixedText(6, 4, rec.latitude) + ',' + FloatToFixedText(6, 4, rec.longitude) + ')';
    return CutToCapacity(s, ChartLineCapacity);
}

bool ParseChartLine(std::string_view line, int& year, int& month, int& day, double& latitude,
                    double& longitude, double& zone, double& time)
{
    year = month = day = 0;
    latitude = longitude = zone = 0;
    time = 12.0;
    const auto open = line.find('(');
    // The colon keeps the time in one piece when splitting at dots:
    // "24.12.1990.14:3000(48.2,16.4)" gives four parts before the bracket. Without a bracket the
    // whole line is split.
    const std::vector<std::string_view> date = Split(line.substr(0, open), ".");
    if (date.size() < 3) return false;
    // On failure TextToIntOk stores an error position in its number, so day, month and year are
    // meaningful only when the result is true.
    if (!TextToIntOk(date[0], day) || !TextToIntOk(date[1], month) || !TextToIntOk(date[2], year))
        return false;
    if (date.size() > 3) {
        double t = 0;
        if (!ReadTime(date[3], t)) return true;
        time = t;
    }
    if (open == std::string_view::npos) return true;
    std::string_view inner = line.substr(open + 1);
    inner = inner.substr(0, inner.find(')'));
    ReadPlace(Split(inner, ","), 0, latitude, longitude, zone);
    return true;
}

bool ParseChartListLine(std::string_view line, std::string& name, std::size_t nameCapacity, int& year,
                        int& month, int& day, double& latitude, double& longitude, double& zone, double& time)
{
    year = month = day = 0;
    latitude = longitude = zone = 0;
    time = 12.0;
    const std::vector<std::string_view> fields = Split(line, "\t,");
    // Split gives at least one field, so the name is filled even when the result is false.
    name = CutToCapacity(fields[0], nameCapacity);
    if (fields.size() < 2) return false;
    const std::vector<std::string_view> date = Split(fields[1], "-/");
    if (date.size() < 3) return false;
    // The month comes first: "12/24/1990" is day 24 of month 12.
    if (!TextToIntOk(date[0], month) || !TextToIntOk(date[1], day) || !TextToIntOk(date[2], year))
        return false;
    if (fields.size() < 3) return true;
    double t = 0;
    if (!ReadTime(fields[2], t)) return true;
    time = t;
    ReadPlace(fields, 3, latitude, longitude, zone);
    return true;
}

} // namespace qv
