#include "zone_history_tzdata.hpp"

#include <QByteArray>
#include <QDateTime>

namespace zonedata {

std::string PlaceName(const std::string& zone)
{
    std::string name = zone.substr(zone.find_last_of('/') + 1);
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

bool HistoryFromTzdata(const std::string& zone, ZoneHistory& out)
{
    const QTimeZone tz(QByteArray::fromStdString(zone));
    if (!tz.isValid()) return false;
    out = {};
    out.History.Name = PlaceName(zone);
    const QDateTime from(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(LastYear + 1, 1, 1), QTime(0, 0), QTimeZone::utc());
    int previousOffset = tz.offsetFromUtc(from);
    for (const QTimeZone::OffsetData& change : tz.transitions(from, to)) {
        const int offset = change.offsetFromUtc;
        if (offset == previousOffset) continue;
        previousOffset = offset;
        const QDateTime local = change.atUtc.toOffsetFromUtc(offset);
        const QDate date = local.date();
        const QTime time = local.time();
        if (time.minute() != 0 || time.second() != 0)
            out.Inexact.push_back(zone + ": " + change.atUtc.toString(Qt::ISODate).toStdString());
        out.History.Periods.push_back(
            qv::MakeZonePeriod(offset / 3600.0, date.year(), date.month(), date.day(), time.hour()));
    }
    return true;
}

} // namespace zonedata
