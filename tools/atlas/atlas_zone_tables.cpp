/*
 * Turns a zone's UTC transitions into the changes of one atlas zone line. AtlasZoneChanges fetches
 * the transitions, has ChangeDate and SplitTransition fill each change, and thins the list as it
 * grows; AtlasZoneLine then writes that list as text. No state is kept between calls.
 */
#include "atlas_zone_tables.hpp"

#include <cmath>

namespace atlasdata {

namespace {

bool EndsWith(const std::string& text, const char* tail)
{
    const std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

bool IsWarTime(const std::string& abbreviation)
{
    // The length test keeps out longer abbreviations with the same ending.
    return abbreviation.size() == 3 && (EndsWith(abbreviation, "WT") || EndsWith(abbreviation, "PT"));
}

} // namespace

void SplitTransition(const zonedata::ZoneTransition& Transition, int& Minutes, int& Kind)
{
    int standard = Transition.Offset;
    if (Transition.Abbreviation == "LMT") {
        Minutes = 0;
        Kind = 4;
        return;
    }
    if (Transition.Daylight == 3600) {
        Kind = IsWarTime(Transition.Abbreviation) ? 2 : 1;
        // Offset already contains the daylight part, so it is taken out here: -14400 with 3600 of
        // daylight leaves -18000, which becomes 300 minutes.
        standard -= 3600;
    } else if (Transition.Daylight == 7200) {
        Kind = 3;
        standard -= 7200;
    } else {
        Kind = 0;
    }
    Minutes = static_cast<int>(std::lround(-standard / 60.0));
}

void ChangeDate(const zonedata::ZoneTransition& Transition, int& Year, int& Month, int& Day)
{
    // A change at 13:59 on the new clock keeps its date; one at 14:00 moves to the next, whose
    // 02:00 is 12 hours off.
    const QDate date = Transition.AtUtc.toOffsetFromUtc(Transition.Offset).addSecs(10 * 3600).date();
    Year = date.year();
    Month = date.month();
    Day = date.day();
}

bool AtlasZoneChanges(const std::string& Zone, std::vector<AtlasChange>& Changes)
{
    std::vector<zonedata::ZoneTransition> transitions;
    int initialOffset = 0;
    Changes.clear();
    if (!zonedata::ZoneTransitions(Zone, transitions, initialOffset)) return false;
    if (transitions.empty()) {
        AtlasChange only{1, 1, 1, 0, 0};
        SplitTransition({{}, initialOffset, initialOffset, 0, {}}, only.Minutes, only.Kind);
        Changes.push_back(only);
        return true;
    }
    for (const zonedata::ZoneTransition& t : transitions) {
        AtlasChange change;
        ChangeDate(t, change.Year, change.Month, change.Day);
        SplitTransition(t, change.Minutes, change.Kind);
        // The same-date change goes first, so that the comparison below sees the one before it: A,
        // then B and A again on one later date, leaves just the first A.
        if (!Changes.empty()) {
            const AtlasChange& last = Changes.back();
            if (last.Year == change.Year && last.Month == change.Month && last.Day == change.Day)
                Changes.pop_back();
        }
        if (!Changes.empty() && Changes.back().Minutes == change.Minutes &&
            Changes.back().Kind == change.Kind)
            continue;
        Changes.push_back(change);
    }
    return true;
}

std::string AtlasZoneLine(int Number, const std::vector<AtlasChange>& Changes)
{
    // Without changes the line is the number alone; no line end is added.
    std::string line = std::to_string(Number);
    for (const AtlasChange& c : Changes)
        line += '@' + std::to_string(c.Month) + '.' + std::to_string(c.Day) + '.' + std::to_string(c.Year) +
                ' ' + std::to_string(c.Minutes) + ' ' + std::to_string(c.Kind);
    return line;
}

} // namespace atlasdata
