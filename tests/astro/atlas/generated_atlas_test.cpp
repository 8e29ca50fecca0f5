// The committed atlas (resources/) against the system's IANA time-zone data.
#include "astro/atlas/atlas.hpp"
#include "astro/atlas/find_place.hpp"
#include "core/scrambling/scrambling.hpp"
#include "core/text/dms.hpp"
#include "support/source_dir.hpp"

#include <QDateTime>
#include <QTimeZone>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

using namespace qv;

// The tests read the data files in the source tree itself, so an edit to them is tested without a
// copying step.
const std::filesystem::path kResources = std::filesystem::path(QUORVANE_SOURCE_DIR) / "resources";

// Loads the atlas once for the whole suite, and the tests share it. They only read it; a test that
// changed a town or table would change what later tests see.
class GeneratedAtlas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        atlas = new TAtlas;
        // A missing file just leaves its part of the atlas empty, so a wrong folder shows up
        // later, when Town finds nothing.
        atlas->LoadFromFolder(kResources);
    }
    static void TearDownTestSuite()
    {
        delete atlas;
        atlas = nullptr;
    }
    // Compares both names in full and with case and returns the first match, or nullptr. The atlas
    // owns the town, so the pointer is good only until the suite is torn down.
    static TPlace* Town(const std::string& county, const std::string& name)
    {
        for (auto& c : atlas->Counties)
            if (c->Name == county)
                for (auto& p : c->Places)
                    if (p->Name() == name) return p.get();
        return nullptr;
    }
    static TAtlas* atlas;
};
TAtlas* GeneratedAtlas::atlas = nullptr;

// The zone of the tzdata zone at noon of the local date, in H.MMSS.
double TzdataZone(const char* zone, int year, int month, int day)
{
    // Noon lies after a change made in the night, so the day of a change already gives the new
    // offset. Seconds east become hours and then H.MMSS: 19800 / 3600 = 5.5, which becomes 5.30.
    const QTimeZone tz(zone);
    const QDateTime noon(QDate(year, month, day), QTime(12, 0), tz);
    return DecimalToDms(tz.offsetFromUtc(noon) / 3600.0);
}

TEST_F(GeneratedAtlas, ZonesOfTownsAgreeWithTzdata)
{
    struct Case
    {
        const char* county;
        const char* town;
        const char* zone;
        int year, month, day;
        // Written by hand, because the comparison with tzdata covers the offset only: New York is
        // 4 hours west both in the war time of 1943 and in the daylight time of 2000.
        std::int32_t kind;
    };
    const Case cases[] = {
        {"USA - New York", "New York", "America/New_York", 2000, 1, 15, ZoneStandard},
        {"USA - New York", "New York", "America/New_York", 2000, 7, 15, ZoneDaylight},
        // The rule of 2007: daylight time from the second Sunday of March to the first of November.
        {"USA - New York", "New York", "America/New_York", 2007, 3, 10, ZoneStandard},
        {"USA - New York", "New York", "America/New_York", 2007, 3, 11, ZoneDaylight},
        {"USA - New York", "New York", "America/New_York", 2007, 11, 3, ZoneDaylight},
        {"USA - New York", "New York", "America/New_York", 2007, 11, 4, ZoneStandard},
        {"USA - New York", "New York", "America/New_York", 2006, 4, 1, ZoneStandard},
        {"USA - New York", "New York", "America/New_York", 2006, 4, 2, ZoneDaylight},
        {"USA - New York", "New York", "America/New_York", 1943, 1, 15, ZoneWarTime},
        {"India", "Kolkata", "Asia/Kolkata", 2000, 1, 15, ZoneStandard},
        {"United Kingdom", "London", "Europe/London", 1941, 6, 1, ZoneDoubleDaylight},
        {"United Kingdom", "London", "Europe/London", 2000, 1, 15, ZoneStandard},
    };
    for (const Case& c : cases) {
        TPlace* town = Town(c.county, c.town);
        // An assertion, not an expectation, since the town is dereferenced next.
        ASSERT_NE(town, nullptr) << c.town;
        const TPlaceView view = ShowPlaceView(*atlas, *town, AtlasDateMoment(c.year, c.month, c.day));
        EXPECT_NEAR(view.Zone, TzdataZone(c.zone, c.year, c.month, c.day), 1e-9)
            << c.town << " " << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(view.Kind, c.kind) << c.town << " " << c.year << "-" << c.month << "-" << c.day;
    }
    // Fixed values beside the comparison: they hold the atlas to known zones whatever time-zone
    // data the system has.
    EXPECT_NEAR(ShowPlaceView(*atlas, *Town("USA - New York", "New York"), AtlasDateMoment(2000, 1, 15)).Zone,
                -5.0, 1e-9);
    const TPlaceView kolkata = ShowPlaceView(*atlas, *Town("India", "Kolkata"), AtlasDateMoment(2000, 1, 15));
    EXPECT_DOUBLE_EQ(kolkata.Zone, 5.30);
    EXPECT_EQ(kolkata.ZoneText, "TZ=  5.3000 E  Standard");
}

TEST_F(GeneratedAtlas, BeforeItsZonesFirstChangeATownKeepsLocalMeanTime)
{
    // New York's zone begins with standard time on 1883-11-18.
    TPlace* ny = Town("USA - New York", "New York");
    ASSERT_NE(ny, nullptr);
    const TPlaceView view = ShowPlaceView(*atlas, *ny, AtlasDateMoment(1880, 1, 1));
    EXPECT_EQ(view.Kind, ZoneLocalMean);
    // The town's own longitude decides the zone. At about 74 W, 4 minutes of time per degree give
    // 296 minutes, or 4 h 56 min, hence -4.56; the tolerance of 0.01 below is one minute in
    // H.MMSS.
    EXPECT_NEAR(view.Zone, LocalMeanZone(ny->Longitude), 1e-12);
    EXPECT_NEAR(view.Zone, -4.56, 0.01);
    EXPECT_EQ(ShowPlaceView(*atlas, *ny, AtlasDateMoment(1883, 11, 18)).Kind, ZoneStandard);
}

// Frankfurt's history as an exchange takes it from the atlas: CET and CEST as tzdata has them, and
// the zone 1 E on 1999-01-01, the date of the exchange location window's atlas.
TEST_F(GeneratedAtlas, FrankfurtsZoneHistoryIsCentralEuropeanTime)
{
    TPlace* frankfurt = Town("Germany", "Frankfurt");
    ASSERT_NE(frankfurt, nullptr);
    // The moment counts centuries from 1900, so 0.99 is the start of 1999.
    EXPECT_DOUBLE_EQ(ShowPlaceView(*atlas, *frankfurt, 0.99).Zone, 1.0);
    T_TZ history;
    PlaceZoneHistory(*atlas, *frankfurt, history);
    EXPECT_EQ(history.Name, "Frankfurt");
    for (int year : {1985, 1999, 2010, 2024})
        for (int month : {1, 7}) {
            const double zone = TzdataZone("Europe/Berlin", year, month, 15);
            // OffsetAtDate answers in decimal hours, so it is converted to H.MMSS before it is
            // compared with the tzdata zone.
            EXPECT_NEAR(DecimalToDms(history.OffsetAtDate(year, month, 15, 12, EmptyValue)), zone, 1e-9)
                << year << "-" << month;
            // Checks the reference itself: 1 E in January and 2 E in July in each of the years.
            EXPECT_EQ(zone, month == 1 ? 1.0 : 2.0);
        }
}

TEST_F(GeneratedAtlas, EveryDataLineUnscramblesToItsLayout)
{
    const std::regex county(R"(@[A-Z0-9]+:[ -~]+:)");
    // The name may hold any printable character except '@', which ends it. Latitude and longitude
    // follow in seconds of arc, then the number of the zone table.
    const std::regex town(R"([^@\s][ -?A-~]*@-?\d+@-?\d+@\d+)");
    const std::regex region(R"(\[[A-Za-z-]+\])");
    const std::regex table(R"(\d+(@\d{1,2}\.\d{1,2}\.\d{1,4} -?\d+ [0-4])+)");
    // Skips the header line and empty lines and unscrambles the rest. It returns a value, so it
    // can use EXPECT but not ASSERT; after a failed read the loop simply finds no lines.
    auto lines = [](const char* name) {
        std::vector<std::string> all;
        EXPECT_TRUE(ReadFileLines(kResources / name, all)) << name;
        EXPECT_GT(all.size(), 1u) << name;
        std::vector<std::string> plain;
        for (std::size_t i = 1; i < all.size(); ++i)
            if (!all[i].empty()) plain.push_back(UnscrambleText(all[i]));
        return plain;
    };
    std::set<std::string> counties;
    std::set<long> usedTables;
    int towns = 0;
    for (const std::string& l : lines("atlas_2.dat")) {
        if (l[0] == '@') {
            ASSERT_TRUE(std::regex_match(l, county)) << l;
            // The name lies between the first and the last colon: "@X1:India:" gives "India".
            counties.insert(l.substr(l.find(':') + 1, l.rfind(':') - l.find(':') - 1));
        } else {
            ASSERT_TRUE(std::regex_match(l, town)) << l;
            usedTables.insert(std::stol(l.substr(l.rfind('@') + 1)));
            ++towns;
        }
    }
    // A lower bound, so that a truncated file fails even when each line left in it is well formed.
    EXPECT_GT(towns, 7000);
    std::set<long> tables;
    for (const std::string& l : lines("atlas_3.dat")) {
        ASSERT_TRUE(std::regex_match(l, table)) << l.substr(0, 80);
        tables.insert(std::stol(l.substr(0, l.find('@'))));
    }
    // ZoneAt falls back to local mean time for a number without a table, so a missing table would
    // give wrong zones without any error. This can run only after both files are read.
    for (long t : usedTables)
        EXPECT_TRUE(tables.count(t)) << "table " << t;
    // A line without '[' is a member and must equal a country name of atlas_2.dat exactly.
    for (const std::string& l : lines("atlas_1.dat"))
        if (l.find('[') == std::string::npos)
            EXPECT_TRUE(counties.count(l)) << l;
        else
            EXPECT_TRUE(std::regex_match(l, region)) << l;
    // Every country or state belongs to a region.
    std::size_t members = 0;
    for (const auto& r : atlas->Regions)
        members += r->Counties.size();
    EXPECT_EQ(members, atlas->Counties.size());
    // TDD_Towns::AtlasAvailable reports an atlas only when both marker files exist.
    EXPECT_TRUE(std::filesystem::exists(kResources / "TOWNS.NDX"));
    EXPECT_TRUE(std::filesystem::exists(kResources / "TOWNS.ND"));
}

} // namespace
