// Generator of the default time-zone histories of the program folder ("TZ.tz_def", "NY.tz", ...) from
// the system's IANA time-zone data, one file per row of zonedata::ExchangeZoneFiles:
//   zone_histories <resources folder>
// It stops with a message when a zone is unknown or a change does not begin on a whole local hour.
#include "platform/file_error.hpp"
#include "zone_history_tzdata.hpp"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zone_histories <resources folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        for (const zonedata::ZoneFile& row : zonedata::ExchangeZoneFiles) {
            zonedata::ZoneHistory zone;
            if (!zonedata::HistoryFromTzdata(row.Zone, zone)) {
                std::fprintf(stderr, "zone_histories: the time-zone data has no zone %s\n", row.Zone);
                return 1;
            }
            for (const std::string& change : zone.Inexact)
                std::fprintf(stderr, "zone_histories: not on a whole hour: %s\n", change.c_str());
            if (!zone.Inexact.empty()) return 1;
            zone.History.SaveToFile((folder / row.FileName).string());
            std::printf("%s: %s, %zu periods\n", row.FileName, row.Zone, zone.History.Periods.size());
        }
    } catch (const platform::FileError& e) {
        std::fprintf(stderr, "zone_histories: %s\n", e.what());
        return 1;
    }
    return 0;
}
