/*
 * Turns the offset changes QTimeZone reports into the periods of a zone history. ZoneTransitions
 * reads the raw list, then HistoryFromTzdata walks it in time order, carrying the last offset
 * forward to tell real changes from repeats. For an unknown zone it returns before touching the
 * caller's history.
 */
#include "zone_history_tzdata.hpp"

#include <QByteArray>

namespace zonedata {

std::string PlaceName(const std::string& zone)
{
    // Without a slash, npos + 1 wraps to 0, so "UTC" stays whole.
    std::string name = zone.substr(zone.find_last_of('/') + 1);
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

bool ZoneTransitions(const std::string& zone, std::vector<ZoneTransition>& out, int& initialOffset)
{
    out.clear();
    const QTimeZone tz(QByteArray::fromStdString(zone));
    if (!tz.isValid()) return false;
    const QDateTime from(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(LastYear + 1, 1, 1), QTime(0, 0), QTimeZone::utc());
    initialOffset = tz.offsetFromUtc(from);
    for (const QTimeZone::OffsetData& change : tz.transitions(from, to))
        out.push_back({change.atUtc, change.offsetFromUtc, change.standardTimeOffset,
                       change.daylightTimeOffset, change.abbreviation.toStdString()});
    return true;
}

bool HistoryFromTzdata(const std::string& zone, ZoneHistory& out)
{
    std::vector<ZoneTransition> transitions;
    int previousOffset = 0;
    if (!ZoneTransitions(zone, transitions, previousOffset)) return false;
    out = {};
    out.History.Name = PlaceName(zone);
    for (const ZoneTransition& change : transitions) {
        const int offset = change.Offset;
        // Compares total offsets, so a shift between standard and daylight parts with the same sum
        // is skipped too.
        if (offset == previousOffset) continue;
        previousOffset = offset;
        // The new offset applies, not the old: 07:00 UTC at -14400 s gives 03:00.
        const QDateTime local = change.AtUtc.toOffsetFromUtc(offset);
        const QDate date = local.date();
        const QTime time = local.time();
        if (time.minute() != 0 || time.second() != 0)
            out.Inexact.push_back(zone + ": " + change.AtUtc.toString(Qt::ISODate).toStdString());
        // Floating division keeps part hours: 19800 s gives 5.5.
        out.History.Periods.push_back(
            qv::MakeZonePeriod(offset / 3600.0, date.year(), date.month(), date.day(), time.hour()));
    }
    return true;
}

} // namespace zonedata
