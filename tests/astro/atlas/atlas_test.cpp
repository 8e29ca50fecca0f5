#include "astro/atlas/atlas.hpp"
#include "astro/atlas/find_place.hpp"
#include "core/time/julian_time.hpp"
#include "support/atlas_fixture.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

class SampleAtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::WriteAtlas(folder.path(), testsupport::SampleAtlas());
        atlas.LoadFromFolder(folder.path());
    }
    TCounty* County(const std::string& name)
    {
        for (auto& c : atlas.Counties)
            if (c->Name == name) return c.get();
        return nullptr;
    }
    TPlace* Town(const std::string& county, const std::string& name)
    {
        if (TCounty* c = County(county))
            for (auto& p : c->Places)
                if (p->Name() == name) return p.get();
        return nullptr;
    }

    testsupport::ScratchFolder folder;
    TAtlas atlas;
};

TEST_F(SampleAtlasTest, FilesLoadCountiesTownsTablesAndRegions)
{
    // The header line is skipped, a town before the first country is dropped, empty lines ignored.
    std::vector<std::string> names;
    for (const auto& c : atlas.Counties)
        names.push_back(c->Name + ":" + std::to_string(c->Places.size()));
    EXPECT_EQ(names,
              (std::vector<std::string>{"Bosnia:1", "India:1", "Russia:5", "USA - New York:2", "Damaged:2"}));
    const TPlace* moscow = Town("Russia", "Moscow");
    ASSERT_NE(moscow, nullptr);
    EXPECT_EQ(moscow->Line, "Moscow@200700@-135432@1");
    EXPECT_DOUBLE_EQ(moscow->Latitude, 55.75);
    EXPECT_DOUBLE_EQ(moscow->Longitude, 135432 / 3600.0);
    EXPECT_EQ(moscow->ZoneTable, 1);

    // Tables 1..5 (the line "junk" has no number); the stored lines stay scrambled.
    ASSERT_EQ(atlas.ZoneTables.size(), 5u);
    EXPECT_EQ(atlas.ZoneLines.size(), 6u);
    EXPECT_EQ(UnscrambleText(atlas.ZoneLines[3]), "4@1.1.1950 -330 0");
    const TOrvuDoubleAndDoubleList* ny = atlas.FindZoneTable(2);
    ASSERT_NE(ny, nullptr);
    ASSERT_EQ(ny->Count(), 3);
    EXPECT_DOUBLE_EQ(ny->GetItem(1).X, JulianCenturies1900(2000, 4, 2, 2.0));
    EXPECT_DOUBLE_EQ(ny->GetItem(1).Y, -4.0); // 300 minutes west plus the daylight hour
    EXPECT_EQ(ny->GetItem(1).Tag, ZoneDaylight);

    // Regions: names without blanks and brackets; members compared in full and with case.
    ASSERT_EQ(atlas.Regions.size(), 4u);
    std::vector<std::string> regions;
    for (const auto& r : atlas.Regions) {
        std::string line = r->Name + ":";
        for (const TCounty* c : r->Counties)
            line += " " + c->Name;
        regions.push_back(line);
    }
    EXPECT_EQ(regions, (std::vector<std::string>{"Europe: Russia Bosnia", "NorthAmerica: USA - New York",
                                                 "Asia: India", "Empty:"}));
}

TEST_F(SampleAtlasTest, DamagedLinesKeepWhatReads)
{
    // A town whose fields are no numbers: empty coordinates, no table; its zone is empty too.
    TPlace* broken = Town("Damaged", "Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Latitude, EmptyValue);
    EXPECT_EQ(broken->Longitude, EmptyValue);
    EXPECT_EQ(broken->ZoneTable, 0);
    const TPlaceView view = ShowPlaceView(atlas, *broken, AtlasDateMoment(2000, 1, 1));
    EXPECT_EQ(view.Name, "Broken");
    EXPECT_EQ(view.Zone, EmptyValue);
    EXPECT_EQ(view.ZoneText, "");
    EXPECT_EQ(Town("Damaged", "NoFields")->Latitude, EmptyValue);

    // Of table 5 only the changes that read stay: war time (+1) and double daylight (+2).
    const TOrvuDoubleAndDoubleList* t5 = atlas.FindZoneTable(5);
    ASSERT_NE(t5, nullptr);
    ASSERT_EQ(t5->Count(), 2);
    EXPECT_DOUBLE_EQ(t5->GetItem(0).Y, 2.0);
    EXPECT_EQ(t5->GetItem(0).Tag, ZoneWarTime);
    EXPECT_DOUBLE_EQ(t5->GetItem(1).Y, 2.0);
    EXPECT_EQ(t5->GetItem(1).Tag, ZoneDoubleDaylight);

    // Missing files: the parts stay empty.
    TAtlas empty;
    testsupport::ScratchFolder none;
    empty.LoadFromFolder(none.path());
    EXPECT_TRUE(empty.Counties.empty());
    EXPECT_TRUE(empty.ZoneTables.empty());
    EXPECT_TRUE(empty.Regions.empty());
    EXPECT_FALSE(empty.LoadCounties(none / "atlas_2.dat"));
}

TEST_F(SampleAtlasTest, ZoneAtTheMoment)
{
    struct Case
    {
        std::int32_t table;
        double longitude;
        double T;
        double zone;
        std::int32_t kind;
    };
    const Case cases[] = {
        // No table: the local mean time of the longitude.
        {99, 37.5, AtlasDateMoment(2000, 1, 1), 2.30, ZoneLocalMean},
        {99, -74.0, AtlasDateMoment(2000, 1, 1), -4.56, ZoneLocalMean},
        // Before the first change: local mean time; a change dated exactly at the moment applies.
        {2, -74.0, AtlasDateMoment(1883, 11, 17), -4.56, ZoneLocalMean},
        {2, -74.0, AtlasDateMoment(1883, 11, 18), -5.0, ZoneStandard},
        {2, -74.0, AtlasDateMoment(1883, 11, 18) - 1e-9, -4.56, ZoneLocalMean},
        {2, -74.0, AtlasDateMoment(2000, 4, 2), -4.0, ZoneDaylight},
        {2, -74.0, AtlasDateMoment(2000, 4, 1), -5.0, ZoneStandard},
        // After the last change it stands.
        {2, -74.0, AtlasDateMoment(2030, 1, 1), -5.0, ZoneStandard},
        // A change to local mean time gives the town's own.
        {3, 18.0, AtlasDateMoment(1950, 6, 30), 1.0, ZoneStandard},
        {3, 18.0, AtlasDateMoment(1950, 7, 1), 1.12, ZoneLocalMean},
        {4, 88.35, AtlasDateMoment(2000, 1, 1), 5.30, ZoneStandard},
    };
    for (const Case& c : cases) {
        double zone = 0;
        std::int32_t kind = -1;
        atlas.ZoneAt(c.table, c.longitude, c.T, zone, kind);
        EXPECT_NEAR(zone, c.zone, 1e-9) << "table " << c.table << " at " << c.T;
        EXPECT_EQ(kind, c.kind) << "table " << c.table << " at " << c.T;
    }
}

// The lookup read literally: the first change i with X[i] <= T < X[i + 1], else the last one when it
// is not after T; -1 for none.
int WalkedChange(const TOrvuDoubleAndDoubleList& table, double T)
{
    for (int i = 0; i + 1 < table.Count(); ++i)
        if (table.GetItem(i).X <= T && table.GetItem(i + 1).X > T) return i;
    return table.Count() > 0 && table.GetItem(table.Count() - 1).X <= T ? table.Count() - 1 : -1;
}

TEST(AtlasZoneAt, TablesInAnyOrderGiveTheChangeTheWalkGives)
{
    // In date order, newest first, and out of order with repeated dates (a table put together by
    // hand); then a table given one more change after loading.
    testsupport::ScratchFolder folder;
    testsupport::AtlasLines lines;
    lines.Zones = {
        "1@1.1.1980 300 0@1.1.1990 240 0@6.1.1990 240 1@1.1.2000 180 0",
        "2@1.1.2000 300 0@1.1.1990 240 0@1.1.1980 180 0",
        "3@1.1.1995 300 0@1.1.1985 240 1@1.1.2005 180 0@1.1.1985 120 2@1.1.1990 60 0@1.1.1975 0 4"};
    testsupport::WriteAtlas(folder.path(), lines);
    TAtlas atlas;
    ASSERT_TRUE(atlas.LoadZoneTables(folder.path() / AtlasZonesFileName));
    const auto expectAsWalked = [&](std::int32_t number) {
        const TOrvuDoubleAndDoubleList& table = *atlas.FindZoneTable(number);
        std::vector<double> moments = {AtlasDateMoment(1900, 1, 1), AtlasDateMoment(2100, 1, 1)};
        for (int i = 0; i < table.Count(); ++i)
            for (const double d : {-1e-9, 0.0, 1e-9})
                moments.push_back(table.GetItem(i).X + d);
        for (const double T : moments) {
            double zone = 0;
            std::int32_t kind = -1;
            atlas.ZoneAt(number, 15.0, T, zone, kind);
            const int i = WalkedChange(table, T);
            const bool lmt = i < 0 || table.GetItem(i).Tag == ZoneLocalMean;
            EXPECT_EQ(zone, lmt ? LocalMeanZone(15.0) : table.GetItem(i).Y)
                << "table " << number << " at " << T;
            EXPECT_EQ(kind, i < 0 ? ZoneLocalMean : table.GetItem(i).Tag)
                << "table " << number << " at " << T;
        }
    };
    for (const std::int32_t number : {1, 2, 3})
        expectAsWalked(number);
    atlas.ZoneTables[0]->Add(AtlasDateMoment(1985, 1, 1), 7.0, ZoneStandard);
    expectAsWalked(1);
}

TEST(AtlasZoneText, TextsOfTheZone)
{
    struct Case
    {
        double zone;
        std::int32_t kind;
        const char* text;
    };
    const Case cases[] = {
        {2.30, ZoneLocalMean, "TZ=  2.3000 E  Local mean"},
        {5.30, ZoneStandard, "TZ=  5.3000 E  Standard"},
        {-5.0, ZoneStandard, " Time=Greenwich + 5 W  Standard"},
        {-4.0, ZoneDaylight, " Time=Greenwich + 4 W  Daylight"},
        {2.0, ZoneDoubleDaylight, " Time=Greenwich + 2 E  Double Daylight"},
        {0.0, ZoneStandard, "GMT  Standard"},
        {-3.30, ZoneWarTime, "TZ=  3.3000 W  War"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtlasZoneText(c.zone, c.kind), c.text);
}

TEST_F(SampleAtlasTest, PlaceViewOfATown)
{
    // 37.5 E without a table: 2 h 30 min of local mean time.
    const TPlaceView kosmos = ShowPlaceView(atlas, *Town("Russia", "Kosmos"), AtlasDateMoment(2000, 1, 1));
    EXPECT_DOUBLE_EQ(kosmos.Zone, 2.30);
    EXPECT_EQ(kosmos.Kind, ZoneLocalMean);
    EXPECT_EQ(kosmos.ZoneText, "TZ=  2.3000 E  Local mean");

    // 330 minutes east: shown with 4 decimals and held as 5.30.
    const TPlaceView kolkata = ShowPlaceView(atlas, *Town("India", "Kolkata"), AtlasDateMoment(2000, 1, 1));
    EXPECT_DOUBLE_EQ(kolkata.Zone, 5.30);
    EXPECT_EQ(kolkata.ZoneText, "TZ=  5.3000 E  Standard");
    EXPECT_EQ(kolkata.Name, "Kolkata");
    EXPECT_EQ(kolkata.CoordinatesText, "22\xB0"
                                       "30'00\"N  88\xB0"
                                       "30'00\"E");
    EXPECT_EQ(kolkata.StatusText, "  22\xB0"
                                  "30'00\"N    88\xB0"
                                  "30'00\"E    TZ=  5.3000 E  Standard");
}

TEST_F(SampleAtlasTest, TownSearch)
{
    auto found = [&](int scope, const TRegion* region, TCounty* county, const char* text) {
        std::vector<std::string> lines;
        for (const TPlace* p : SearchTowns(atlas, scope, region, county, text))
            lines.push_back(SearchResultText(*p));
        return lines;
    };
    // Every town beginning with Mos in any letter case, each with its country.
    EXPECT_EQ(found(SearchEverywhere, nullptr, nullptr, "MOS"),
              (std::vector<std::string>{"Bosnia:  Mostar@155160@-64800@3", "Russia:  Moscow@200700@-135432@1",
                                        "Russia:  MOSKVA-2@201000@-135000@1",
                                        "Russia:  mostovoy@160000@-140000@1"}));
    const TRegion* america = atlas.Regions[1].get();
    EXPECT_EQ(found(SearchInRegion, america, nullptr, "b"),
              (std::vector<std::string>{"USA - New York:  Buffalo@154368@283968@2"}));
    EXPECT_EQ(found(SearchInCounty, nullptr, County("Russia"), "t").size(), 1u);
    // Nothing chosen, a scope without its region or country: no town.
    EXPECT_TRUE(found(-1, america, County("Russia"), "M").empty());
    EXPECT_TRUE(found(SearchInRegion, nullptr, County("Russia"), "M").empty());
    EXPECT_TRUE(found(SearchInCounty, america, nullptr, "M").empty());
}

TEST(FindCountyIndex, SearchesOnFromTheSelectionAndWraps)
{
    const std::vector<std::string> entries = {"Bosnia", "Brazil", "India", "Russia", "Bulgaria"};
    struct Case
    {
        int selected;
        const char* text;
        int found;
    };
    const Case cases[] = {
        {-1, "br", 1}, // none selected: from the first on
        {1, "b", 4},   // the next after the selection
        {4, "b", 0},   // wraps to the first entry
        {3, "RUS", 3}, // only the selection itself matches
        {2, "x", 2},   // no match: the selection stays
        {-1, "x", 0},  // nothing selected and no match: the first entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCountyIndex(entries, c.selected, c.text), c.found) << c.selected << " " << c.text;
    EXPECT_EQ(FindCountyIndex({}, -1, "b"), -1);
}

TEST_F(SampleAtlasTest, ZoneHistoryOfATable)
{
    // The file's minutes are west of Greenwich; the letter says which side.
    EXPECT_EQ(ZoneHistoryLines(atlas, 2),
              (std::vector<std::string>{"11.18.1883 5 W  St", "4.2.2000 5 W  DL", "10.29.2000 5 W  St"}));
    EXPECT_EQ(ZoneHistoryLines(atlas, 4), (std::vector<std::string>{"1.1.1950   5.5000 E  St"}));
    EXPECT_EQ(ZoneHistoryLines(atlas, 3), (std::vector<std::string>{"1.1.1900 1 E  St", "7.1.1950 GMT  LM"}));
    EXPECT_TRUE(ZoneHistoryLines(atlas, 42).empty());
}

TEST_F(SampleAtlasTest, TownsZoneHistoryAsAnExchangeKeepsIt)
{
    auto offsets = [](const T_TZ& h) {
        std::vector<double> v;
        for (const TZonePeriod& p : h.Periods)
            v.push_back(p.Offset);
        return v;
    };
    // New York: standard time, one summer of daylight time; each change at 02:00 of its date.
    T_TZ history;
    history.Periods.push_back(MakeZonePeriod(9, 1990, 1, 1, 0)); // replaced
    PlaceZoneHistory(atlas, *Town("USA - New York", "New York"), history);
    EXPECT_EQ(history.Name, "New York");
    EXPECT_EQ(offsets(history), (std::vector<double>{-5, -4, -5}));
    const TZonePeriod& summer = history.Periods[1];
    EXPECT_EQ(std::vector<int>({summer.Year, summer.Month, summer.Day, summer.Hour}),
              std::vector<int>({2000, 4, 2, 2}));
    EXPECT_DOUBLE_EQ(history.OffsetAtDate(2000, 7, 1, 12, 0), -4);
    // Mostar (18 E): its change to local mean time gives the longitude's 1 h 12 min.
    PlaceZoneHistory(atlas, *Town("Bosnia", "Mostar"), history);
    ASSERT_EQ(history.Periods.size(), 2u);
    EXPECT_EQ(history.Periods[0].Offset, 1);
    EXPECT_NEAR(history.Periods[1].Offset, 1.2, 1e-9);
    // A town without a table: the name and no period.
    PlaceZoneHistory(atlas, *Town("Russia", "Kosmos"), history);
    EXPECT_EQ(history.Name, "Kosmos");
    EXPECT_TRUE(history.Periods.empty());
    // The search result shows the town's name, not its coded line.
    TPlace* mostar = Town("Bosnia", "Mostar");
    mostar->County = County("Bosnia");
    EXPECT_EQ(SearchResultCaption(*mostar), "Bosnia:  Mostar");
}

TEST(TownIndex, AtlasAvailableWithBothMarkerFiles)
{
    testsupport::OwnProgramFolder home;
    EXPECT_FALSE(TDD_Towns::AtlasAvailable());
    testsupport::WriteBytes(home.Folder() / "towns.ndx", "// marker\r\n");
    EXPECT_FALSE(TDD_Towns::AtlasAvailable());
    testsupport::WriteBytes(home.Folder() / "TOWNS.ND", "// marker\r\n");
    EXPECT_TRUE(TDD_Towns::AtlasAvailable());
}

} // namespace
