/*
 * Words the reasons why a chart's values can't be written and the differences found once it is
 * read back. Both checks compare the decimal values from DmsToDecimal, while their messages print
 * the packed value as it stands in the record. An empty string means there is nothing to report,
 * and no state is kept between calls.
 */
#include "astro/chartbase/chart_values.hpp"

#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"

#include <cmath>

namespace qv {

namespace {

std::string Fixed(double Value)
{
    return TrimShort(FloatToFixedText(10, 4, Value));
}

// Whether the packed value lies within Limit (hours or degrees), a finite number.
bool Within(double Packed, double Limit)
{
    // The finite test comes first, so a NaN or an infinity is refused before it reaches the
    // conversion. The limit itself passes: a latitude of 90 is accepted.
    return std::isfinite(Packed) && std::fabs(DmsToDecimal(Packed)) <= Limit;
}

std::string DateText(const DateTimePlaceRecord& p)
{
    return std::to_string(p.day) + "." + std::to_string(p.month) + "." + std::to_string(p.year);
}

} // namespace

std::string ChartValuesProblem(const DateTimePlaceRecord& p)
{
    // Unlike the limits below, 24 itself is refused, since the hours run from 0 up to but not
    // including 24. The checks stop at the first problem, so a chart with a bad time and a bad
    // zone reports the time.
    if (!std::isfinite(p.time) || p.time < 0 || DmsToDecimal(p.time) >= 24)
        return "the time of day " + Fixed(p.time) + " is not within 0 .. 24 hours";
    if (!Within(p.zone, 24)) return "the time zone " + Fixed(p.zone) + " lies beyond 24 hours";
    if (!Within(p.latitude, 90)) return "the latitude " + Fixed(p.latitude) + " lies beyond 90 degrees";
    if (!Within(p.longitude, 180)) return "the longitude " + Fixed(p.longitude) + " lies beyond 180 degrees";
    return {};
}

std::string ChartNotWrittenText(std::string_view Name, const std::string& Problem)
{
    return "The chart " + std::string(Name) + " cannot be written: " + Problem + ".";
}

std::string ChartChanges(const DateTimePlaceRecord& w, std::string_view WrittenName,
                         const DateTimePlaceRecord& r, std::string_view ReadName, double Tolerance)
{
    std::string changes;
    const auto add = [&](const std::string& change) { changes += (changes.empty() ? "" : ", ") + change; };
    const auto differs = [&](double a, double b) {
        // Written as a negated <= so that a NaN on either side counts as a difference; a plain >
        // would let it pass as equal.
        return !(std::fabs(DmsToDecimal(a) - DmsToDecimal(b)) <= Tolerance);
    };
    if (WrittenName != ReadName) {
        // A name read back empty also counts as a beginning and gives "cut to 0 characters".
        if (ReadName.size() < WrittenName.size() && WrittenName.substr(0, ReadName.size()) == ReadName)
            add("the name is cut to " + std::to_string(ReadName.size()) + " characters");
        else
            add("the name becomes \"" + std::string(ReadName) + "\"");
    }
    // The date is compared exactly, without Tolerance, and one message covers a change in any of
    // its three parts.
    if (w.year != r.year || w.month != r.month || w.day != r.day) add("the date becomes " + DateText(r));
    if (differs(w.time, r.time)) add("the time becomes " + Fixed(r.time));
    if (differs(w.zone, r.zone)) add("the time zone becomes " + Fixed(r.zone));
    if (w.place != r.place)
        add(r.place.empty() ? "the place is not kept" : "the place becomes \"" + r.place + "\"");
    if (differs(w.latitude, r.latitude)) add("the latitude becomes " + Fixed(r.latitude));
    if (differs(w.longitude, r.longitude)) add("the longitude becomes " + Fixed(r.longitude));
    return changes;
}

} // namespace qv
