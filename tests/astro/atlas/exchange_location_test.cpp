/*
 * Checks how an exchange's coordinates, zone and zone history are filled from an atlas answer, a
 * "Location=" line or a .tz file, and how a history is then saved as the default or passed to an
 * editor. TExchangeLocationFields holds magnitudes, with the side of the equator or of Greenwich
 * in separate flags, so a signed input is split on the way in. Input that is missing or does not
 * read leaves its field as it was, which is why the tests preset the fields first. Saving and the
 * editor hook work on program-wide state, which those tests have to set up or clear.
 */
#include "astro/atlas/exchange_location.hpp"
#include "core/base/empty_value.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// One set of fields runs through all the calls, so each expectation rests on the calls before it:
// the zone of 5 set here must outlast two refused answers and one answer without a zone.
TEST(ExchangeLocation, AtlasAnswerNeedsBothCoordinates)
{
    TExchangeLocationFields f;
    f.Zone = 5;
    f.Latitude = 1;
    // A coordinate missing: nothing changes.
    EXPECT_FALSE(ApplyAtlasAnswer(f, EmptyValue, -74.0, -5));
    // The refusal covers the whole answer: the valid 40.4 and the zone -5 are dropped together
    // with the empty longitude.
    EXPECT_FALSE(ApplyAtlasAnswer(f, 40.4, EmptyValue, -5));
    EXPECT_EQ(f.Latitude, 1);
    EXPECT_EQ(f.Zone, 5);
    // Both set, the zone empty: the zone stays.
    ASSERT_TRUE(ApplyAtlasAnswer(f, -33.52, 151.13, EmptyValue));
    // The sign moves into the flag: -33.52 is kept as 33.52 with North false.
    EXPECT_EQ(f.Latitude, 33.52);
    EXPECT_FALSE(f.North);
    EXPECT_EQ(f.Longitude, 151.13);
    EXPECT_TRUE(f.East);
    EXPECT_EQ(f.Zone, 5);
    // A zone of 0 is east, a negative one west.
    ASSERT_TRUE(ApplyAtlasAnswer(f, 51.3, 0, 0));
    EXPECT_TRUE(f.ZoneEast);
    // Zero falls on different sides: a longitude of 0 counts as west, while a zone of 0 counts as
    // east.
    EXPECT_FALSE(f.East);
    ASSERT_TRUE(ApplyAtlasAnswer(f, 40.4251, -74.0023, -5.0));
    EXPECT_FALSE(f.ZoneEast);
    EXPECT_EQ(f.Zone, 5.0);
}

TEST(ExchangeLocation, LocationLineFillsTheFieldsThatRead)
{
    struct Case
    {
        // The letter may stand before or after its number, blanks around a part are ignored, and a
        // comma reads as the decimal point, so "48,52N" gives 48.52. That line has no third part,
        // so the zone stays 3 E.
        const char* line;
        double latitude;
        bool north;
        double longitude;
        bool east;
        double zone;
        bool zoneEast;
    };
    // The fields before: 1 N, 2 E, 3 E.
    const Case cases[] = {
        {"\tLocation=40.4225N;74.0041W;5.00W", 40.4225, true, 74.0041, false, 5.0, false},
        {"x\tLocation= S33.52 ; E151.13;10E", 33.52, false, 151.13, true, 10.0, true},
        {"\tLocation=48,52N;2.20E", 48.52, true, 2.20, true, 3, true},
        // Words that are no numbers leave their fields.
        {"\tLocation=abcN;;W", 1, true, 2, true, 3, true},
        {"\tLocation=", 1, true, 2, true, 3, true},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh fields with all flags true, so a false flag can only come
        // from the line. In ";;W" the W has no number and must not turn ZoneEast false.
        TExchangeLocationFields f;
        f.Latitude = 1;
        f.North = true;
        f.Longitude = 2;
        f.East = true;
        f.Zone = 3;
        f.ZoneEast = true;
        ApplyLocationLine(c.line, f);
        EXPECT_DOUBLE_EQ(f.Latitude, c.latitude) << c.line;
        EXPECT_EQ(f.North, c.north) << c.line;
        EXPECT_DOUBLE_EQ(f.Longitude, c.longitude) << c.line;
        EXPECT_EQ(f.East, c.east) << c.line;
        EXPECT_DOUBLE_EQ(f.Zone, c.zone) << c.line;
        EXPECT_EQ(f.ZoneEast, c.zoneEast) << c.line;
    }
}

TEST(ExchangeLocation, OfferedZoneHistories)
{
    testsupport::ScratchFolder folder;
    // The extension matches in any letter case and the caption ends at the first dot, so
    // "Tokyo.Exchange.tz" is offered as "Tokyo". NY2007.tz is not offered although its extension
    // fits.
    for (const char* name : {"NY.tz", "NY2007.tz", "ldn.TZ", "TZ.tz_def", "notes.txt", "Tokyo.Exchange.tz"})
        testsupport::WriteBytes(folder / name, "Place=x\r\n");
    // A folder with a fitting name must not be offered as a history.
    std::filesystem::create_directory(folder / "Folder.tz");
    std::vector<std::string> captions;
    for (const TExchangeZoneEntry& e : ExchangeZoneEntries(folder.path()))
        captions.push_back(e.Caption + "=" + e.File.filename().string());
    // The order ignores case: by plain byte values "NY" would come before "ldn".
    EXPECT_EQ(captions, (std::vector<std::string>{"ldn=ldn.TZ", "NY=NY.tz", "Tokyo=Tokyo.Exchange.tz"}));
    EXPECT_TRUE(ExchangeZoneEntries(folder / "missing").empty());
}

TEST(ExchangeLocation, EntryLoadsTheHistoryAndItsLocation)
{
    testsupport::ScratchFolder folder;
    // Offsets in the file count west as positive, so -10 is read as 10 hours east. The location
    // stands in a comment line and is found by the tab before it.
    testsupport::WriteBytes(folder / "SYD.tz",
                            "Place=Sydney\r\n// the exchange\r\n//\tLocation=33.52S;151.13E;10E\r\n"
                            "-10,1,1,2000,0\r\n");
    testsupport::WriteBytes(folder / "Bare.tz", "Place=Bare\r\n5,1,1,2000,0\r\nLocation=1N;2E;3E\r\n");
    T_TZ history;
    TExchangeLocationFields f;
    f.Latitude = 7;
    ASSERT_TRUE(LoadExchangeZoneEntry({"SYD", folder / "SYD.tz"}, history, f));
    EXPECT_EQ(history.Name, "Sydney");
    ASSERT_EQ(history.Periods.size(), 1u);
    EXPECT_EQ(history.Periods[0].Offset, 10);
    EXPECT_DOUBLE_EQ(f.Latitude, 33.52);
    EXPECT_FALSE(f.North);
    EXPECT_DOUBLE_EQ(f.Zone, 10);
    EXPECT_TRUE(f.ZoneEast);
    // Without a tab before "Location=" the file has no location: only the history changes.
    TExchangeLocationFields g;
    g.Latitude = 7;
    // False here means only that no location was found. The history has already been replaced by
    // then, so a caller must not take false for an unchanged history.
    EXPECT_FALSE(LoadExchangeZoneEntry({"Bare", folder / "Bare.tz"}, history, g));
    EXPECT_EQ(history.Name, "Bare");
    EXPECT_EQ(history.Periods[0].Offset, -5);
    EXPECT_EQ(g.Latitude, 7);
}

TEST(ExchangeLocation, SaveAsDefaultChangesTheProgramHistoryAndItsFile)
{
    // Saving writes to the program folder and replaces the global ProgramTimeZone, so the test
    // prepares both before it calls.
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<T_TZ> guard(ProgramTimeZone);
    T_TZ history;
    history.Name = "Tokyo";
    history.Periods.push_back(MakeZonePeriod(9, 1950, 1, 1, 0));
    SaveZoneHistoryAsDefault(history);
    EXPECT_EQ(ProgramTimeZone.Name, "Tokyo");
    ASSERT_EQ(ProgramTimeZone.Periods.size(), 1u);
    // The sign turns round again on writing: 9 hours east becomes -9.0, the form the loader reads
    // back as east.
    EXPECT_EQ(testsupport::ReadBytes(home.Folder() / "TZ.tz_def"), "Place=Tokyo\r\n-9.0,1,1,1950,0\r\n");
    // The full listing shows that saving leaves no second file behind.
    EXPECT_EQ(testsupport::Listing(home.Folder()), (std::vector<std::string>{"TZ.tz_def"}));
}

TEST(ExchangeLocation, EditorHook)
{
    TExchangeLocation location{9.5, -5, 40.42, -74.0};
    T_TZ history;
    // Without the windows nothing is shown and nothing changes.
    EXPECT_FALSE(EditExchangeLocation(location, history, true));
    EXPECT_EQ(location.TradingStart, 9.5);
    // Starts as true so that the false passed below can be seen to arrive.
    bool enabledSeen = true;
    SetExchangeLocationEditor([&](TExchangeLocation& l, T_TZ& h, bool enabled) {
        enabledSeen = enabled;
        l.TimeZone = 1;
        h.Name = "edited";
        return true;
    });
    EXPECT_TRUE(EditExchangeLocation(location, history, false));
    EXPECT_FALSE(enabledSeen);
    EXPECT_EQ(location.TimeZone, 1);
    EXPECT_EQ(history.Name, "edited");
    // The hook outlives the test while its lambda refers to the local enabledSeen, so it must be
    // cleared before the test returns.
    SetExchangeLocationEditor(nullptr);
}

} // namespace
