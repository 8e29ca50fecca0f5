// The foreign chart formats: each reader on small files built from the formats' layouts (good, bad
// and damaged entries), the writers' lines and files, and the round trips.
#include "astro/chartbase/chart_base_record.hpp"
#include "astro/chartbase/chart_values.hpp"
#include "chartdata/foreign/foreign_charts.hpp"
#include "core/text/dms.hpp"
#include "core/text/short_text.hpp"
#include "foreign_fixture.hpp"
#include "platform/file_error.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace qv;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// Loads a file that must be readable. The entry put into Rejected beforehand has to be gone
// afterwards, so every test using this helper also checks that a load starts from empty lists.
TConvertedCharts Load(int Format, const std::filesystem::path& File)
{
    TConvertedCharts lists;
    lists.Rejected.push_back("left from before");
    EXPECT_TRUE(LoadForeignCharts(lists, Format, File.string()));
    return lists;
}

// A chart for 15 March 1990 at 17:30. Zone, latitude and longitude are packed, with minutes and
// seconds after the point, and east and north positive; the last 0 is the height.
TConvertedChart Chart(const std::string& Name, double Zone, double Latitude, double Longitude)
{
    TConvertedChart c;
    c.Name = Name;
    c.Place = {1990, 3, 15, 17.3, Zone, "New York", Latitude, Longitude, 0};
    return c;
}

TEST(ForeignCharts, ColumnTextAndPackedMinutes)
{
    // Columns count from 1 and both ends belong to the text, so 2 to 4 of "abcdef" is "bcd". A
    // range whose end lies before its start is empty.
    EXPECT_EQ(ColumnText("abcdef", 2, 4), "bcd");
    EXPECT_EQ(ColumnText("abc", 5, 9), "c"); // a line ending before the first column: its last character
    EXPECT_EQ(ColumnText("", 1, 3), "");
    EXPECT_EQ(ColumnText("abcdef", 4, 2), "");
    // The second number is either two digits of minutes or four of minutes and seconds: 45 gives
    // .45 and 4522 gives .4522.
    EXPECT_DOUBLE_EQ(PackDegMin(40, 45), 40.45);
    EXPECT_DOUBLE_EQ(PackDegMin(40, 4522), 40.4522);
    int v = 0;
    for (const char* good : {"12", "  -3", "+7"})
        EXPECT_TRUE(WholeNumberOk(good, v)) << good;
    // Leading blanks are accepted but a trailing one is not, a sign needs a digit after it, and
    // even the plain number -1000 is refused.
    for (const char* bad : {"", " ", "12 ", "1x", "$10", "-1000", "-"})
        EXPECT_FALSE(WholeNumberOk(bad, v)) << bad;
}

TEST(ForeignCharts, SolarFireVersionComesFromTheSizeWhenOneRecordSizeDividesIt)
{
    struct Case
    {
        std::uintmax_t Size;
        int Chosen, Expected;
    };
    // The record sizes are 115 bytes for version 1-2, 110 for 3-4 and 292 for 5. 2920 is 10 x 292
    // and a multiple of neither other size, so version 5 wins over the choice. 25300 is both 220 x
    // 115 and 230 x 110, 1001 is a multiple of none, and 0 of all; in these cases the user's
    // choice stands.
    for (const Case& c :
         {Case{25300, FormatSolarFire34, FormatSolarFire34},
          Case{25300, FormatSolarFire12, FormatSolarFire12}, Case{2920, FormatSolarFire12, FormatSolarFire5},
          Case{2920, FormatSolarFire34, FormatSolarFire5}, Case{1150, FormatSolarFire5, FormatSolarFire12},
          Case{1100, FormatSolarFire12, FormatSolarFire34}, Case{1001, FormatSolarFire12, FormatSolarFire12},
          Case{0, FormatSolarFire5, FormatSolarFire5}})
        EXPECT_EQ(DetectSolarFireVersion(c.Size, c.Chosen), c.Expected) << c.Size;

    ScratchFolder dir;
    // The header takes up one whole record, so ten records of 292 bytes hold nine charts. The file
    // is then loaded as version 1-2, and must still be read as version 5.
    std::string data = testsupport::SolarFire5Record({}); // the header record
    for (int i = 0; i < 9; ++i) {
        testsupport::SolarFireChart c;
        c.Name = "Chart " + std::to_string(i);
        data += testsupport::SolarFire5Record(c);
    }
    ASSERT_EQ(data.size(), 2920u);
    WriteBytes(dir / "five.cht", data);
    const TConvertedCharts read = Load(FormatSolarFire12, dir / "five.cht");
    ASSERT_EQ(read.Charts.size(), 9u);
    EXPECT_EQ(read.Charts[8].Name, "Chart 8");
    EXPECT_TRUE(read.Rejected.empty());

    // 25,300 bytes: 220 records of 115 bytes or a header and 229 of 110; the choice stays (records
    // of zeros have no date: each is named among the rejected entries).
    WriteBytes(dir / "both.cht", std::string(25300, '\0'));
    EXPECT_EQ(Load(FormatSolarFire12, dir / "both.cht").Rejected.size(), 220u);
    EXPECT_EQ(Load(FormatSolarFire34, dir / "both.cht").Rejected.size(), 229u);
}

TEST(ForeignCharts, SolarFireRecordsOfEveryVersionWithTheirSigns)
{
    ScratchFolder dir;
    // The two charts carry the same facts in the different forms the versions store. Versions 1 to
    // 4 use whole degrees and minutes with direction flags, version 5 uses decimal numbers counted
    // positive to the west.
    testsupport::SolarFireChart ny; // 40N45 73W59, 5 hours west
    ny.Name = "New York chart";
    ny.Place = "New York";
    testsupport::SolarFireChart tokyo;
    tokyo.Name = std::string(30, 'T'); // a full array without its zero byte
    tokyo.Place = "Tokyo";
    // Hours west of Greenwich as a decimal number, so 9.5 hours east is -9.5; the reader must turn
    // the sign and pack the half hour, giving 9.3.
    tokyo.ZoneWest = -9.5f;
    tokyo.LonDegrees = 139;
    tokyo.LonMinutes = 4530; // minutes and seconds in one field (version 1-2)
    tokyo.East = true;
    tokyo.LatDegrees = 35;
    tokyo.LatMinutes = 41;
    tokyo.North = false; // south, to see the sign
    // The decimal fields differ on purpose from the degree fields: latitude 35 41' there is 35.5
    // here, and the other chart has 73 59' against 73.75. A reader taking the wrong fields would
    // show the wrong value.
    tokyo.LongitudeWest = -139.75f;
    ny.LongitudeWest = 73.75f;
    tokyo.Latitude = -35.5f;

    struct Version
    {
        // Each version pairs its format number with the fixture function that builds its records.
        // Header says whether a header record must come before the charts.
        int Format;
        std::string (*Record)(const testsupport::SolarFireChart&);
        bool Header;
    };
    testsupport::SolarFireChart tokyo34 = tokyo; // whole bytes of degrees, minutes and seconds
    // The packed 4530 of version 1-2 is split into 45 minutes and 30 seconds here, so both
    // versions must come to the same longitude, 139.4530.
    tokyo34.LonMinutes = 45;
    tokyo34.LonSeconds = 30;
    for (const Version& v : {Version{FormatSolarFire12, testsupport::SolarFire12Record, false},
                             Version{FormatSolarFire34, testsupport::SolarFire34Record, true}}) {
        SCOPED_TRACE(v.Format);
        std::string data = v.Header ? v.Record({}) : "";
        data += v.Record(ny) + v.Record(v.Format == FormatSolarFire12 ? tokyo : tokyo34) + v.Record(ny);
        // one chart twice gives two charts
        WriteBytes(dir / "charts.cht", data);
        const TConvertedCharts read = Load(v.Format, dir / "charts.cht");
        ASSERT_EQ(read.Charts.size(), 3u);
        EXPECT_TRUE(read.Rejected.empty());
        // Charts 0 and 2 come from identical records; the reader keeps both and does not merge
        // them.
        EXPECT_EQ(read.Charts[0], read.Charts[2]);
        const DateTimePlaceRecord& a = read.Charts[0].Place;
        EXPECT_EQ(read.Charts[0].Name, "New York chart");
        EXPECT_EQ(a.place, "New York");
        EXPECT_EQ(a.year, 1990);
        EXPECT_EQ(a.month, 3);
        EXPECT_EQ(a.day, 15);
        EXPECT_DOUBLE_EQ(a.time, 17.3);
        EXPECT_DOUBLE_EQ(a.zone, -5);
        EXPECT_DOUBLE_EQ(a.longitude, -73.59);
        EXPECT_DOUBLE_EQ(a.latitude, 40.45);
        EXPECT_DOUBLE_EQ(a.height, 0);
        const DateTimePlaceRecord& b = read.Charts[1].Place;
        EXPECT_EQ(read.Charts[1].Name, std::string(30, 'T'));
        EXPECT_DOUBLE_EQ(b.zone, 9.3);
        EXPECT_DOUBLE_EQ(b.longitude, 139.4530);
        EXPECT_DOUBLE_EQ(b.latitude, -35.41); // the seconds byte of version 3-4 is not read
    }

    // Version 5 also opens with a header record, so three records give two charts.
    std::string data = testsupport::SolarFire5Record({}) + testsupport::SolarFire5Record(ny) +
                       testsupport::SolarFire5Record(tokyo);
    WriteBytes(dir / "v5.cht", data);
    const TConvertedCharts read = Load(FormatSolarFire5, dir / "v5.cht");
    ASSERT_EQ(read.Charts.size(), 2u);
    // 73.75 degrees west becomes -73.45: the fraction .75 is 45 minutes, and west is negative in
    // the program's own values.
    EXPECT_DOUBLE_EQ(read.Charts[0].Place.longitude, -73.45);
    EXPECT_DOUBLE_EQ(read.Charts[0].Place.latitude, 40.45);
    EXPECT_DOUBLE_EQ(read.Charts[0].Place.zone, -5);
    EXPECT_DOUBLE_EQ(read.Charts[1].Place.longitude, 139.45);
    EXPECT_DOUBLE_EQ(read.Charts[1].Place.latitude, -35.30);
    EXPECT_DOUBLE_EQ(read.Charts[1].Place.zone, 9.3);
}

TEST(ForeignCharts, DamagedRecordFilesListTheirWholeRecordsAndTheDamage)
{
    ScratchFolder dir;
    testsupport::SolarFireChart c;
    c.Name = "Whole";
    // The file made from this has 3 x 110 + 37 = 367 bytes, which none of the record sizes
    // divides, so the version chosen by the caller stays in force.
    const std::string header = testsupport::SolarFire34Record({});
    // 37 bytes after the last whole record, in a size no record size divides.
    WriteBytes(dir / "tail.cht", header + testsupport::SolarFire34Record(c) +
                                     testsupport::SolarFire34Record(c) + std::string(37, 'x'));
    TConvertedCharts read = Load(FormatSolarFire34, dir / "tail.cht");
    ASSERT_EQ(read.Charts.size(), 2u);
    EXPECT_EQ(read.Rejected, std::vector<std::string>{"damaged end of file: 37 bytes"});

    // A header cut short: nothing but the damage.
    WriteBytes(dir / "short.cht", header.substr(0, 50));
    // Fifty bytes are less than the header itself, so the whole file counts as damage and no chart
    // is made up from it.
    read = Load(FormatSolarFire34, dir / "short.cht");
    EXPECT_TRUE(read.Charts.empty());
    EXPECT_EQ(read.Rejected, std::vector<std::string>{"damaged end of file: 50 bytes"});

    // A chart data base with a partial last record.
    const ChartBaseBytes kvr =
        EncodeChartBaseRecord(PlaceRecordToChartRecord(Chart("Base", -5, 40.45, -73.59).Place, "Base"));
    WriteBytes(dir / "base.KVR", std::string(kvr.begin(), kvr.end()) + "abc");
    // Data base files have no header: the first record is a chart, and the three bytes after it
    // are reported in the same words as for the other formats.
    read = Load(FormatKvr, dir / "base.KVR");
    ASSERT_EQ(read.Charts.size(), 1u);
    EXPECT_EQ(read.Charts[0].Name, "Base");
    EXPECT_EQ(read.Rejected, std::vector<std::string>{"damaged end of file: 3 bytes"});
}

TEST(ForeignCharts, AFileThatCannotBeReadLeavesBothListsEmpty)
{
    ScratchFolder dir;
    // A missing file and a folder in place of a file are the two cases every user can produce; a
    // file closed by its permissions joins them where those apply.
    std::vector<std::filesystem::path> unreadable{dir / "missing.asc", dir.path()};
    if (::geteuid() != 0) { // root reads whatever the permissions say
        WriteBytes(dir / "closed.zbs", "a;1.1.2000;12:00;0;x;1N1;1E1\r\n");
        ::chmod((dir / "closed.zbs").c_str(), 0);
        unreadable.push_back(dir / "closed.zbs");
    }
    for (const auto& file : unreadable)
        for (int format = 0; format < ForeignFormatCount; ++format) {
            TConvertedCharts lists;
            // Both lists are filled beforehand, because a failed load must empty them too; a
            // caller would otherwise show the previous file's charts under the new name.
            lists.Charts.push_back({});
            lists.Rejected.push_back("old");
            std::filesystem::path name = file;
            if (format >= FormatDdd && file == dir / "missing.asc") name = dir / "missing.KVR";
            EXPECT_FALSE(LoadForeignCharts(lists, format, name.string())) << format;
            EXPECT_TRUE(lists.Charts.empty());
            EXPECT_TRUE(lists.Rejected.empty());
        }
    EXPECT_EQ(CannotReadForeignFileText("/x/a.cht"), "Cannot read the file /x/a.cht");
}

TEST(ForeignCharts, AnEmptyFileGivesEmptyListsInEveryFormat)
{
    ScratchFolder dir;
    // The position in this array is the format number, so the order must follow the format
    // constants and there must be a name for each of the ForeignFormatCount formats. The three
    // .cht names are the three versions told apart by size.
    const char* names[] = {"e.asc", "e.cht", "e.cht", "e.cht", "e.qck", "e.zbs", "e.DDD", "e.WDD", "e.KVR"};
    for (int format = 0; format < ForeignFormatCount; ++format) {
        WriteBytes(dir / names[format], "");
        const TConvertedCharts read = Load(format, dir / names[format]);
        EXPECT_TRUE(read.Charts.empty()) << format;
        // No bytes at all is not damage, so an empty file gives no rejected entry, not even in the
        // formats that begin with a header.
        EXPECT_TRUE(read.Rejected.empty()) << format;
    }
}

TEST(ForeignCharts, SolarFireAscLines)
{
    ScratchFolder dir;
    // Numbers in these lines are decimal and the zone counts positive to the west, so 5.0000
    // becomes -5, -73.7500 becomes -73.45, and 9 h 5 min 30 s becomes 9.053.
    const std::string lines[] = {
        "\"Smith, John\",1990,3,15,17,30,0,5.0000,\"EST\",\"New York\",-73.7500,40.7500",
        "\"Tokyo\",1985,7,1,9,5,30,-9.5000,\"JST\",\"Tokyo\",139.7500,-35.5000",
        "\"Gap\",1990,3,15,17,30,0,5,,\"Place\",-73.5,40.5,7",       // a field lost: the rest shift left
        "\"Month\",1990,,15,17,30,0,5,\"EST\",\"Place\",-73.5,40.5", // shifted: "EST" is the zone
        "\"Bad\",1990,3,15,17,30,0,five,\"EST\",\"Place\",-73.5,40.5",
        "\"Tab\tbell\x07\",1990,3,15,17,30,0,5,\"EST\",\"Place\",-73.5,40.5",
        "\"Twice\",2000,1,1,0,0,0,0,\"\",\"\",0,0",
        "\"Twice\",2000,1,1,0,0,0,0,\"\",\"\",0,0",
    };
    // The first line is skipped whatever it says, so this one need not look like a real header.
    std::string data = "whatever the header holds\r\n";
    for (const std::string& line : lines)
        data += line + "\r\n";
    WriteBytes(dir / "c.asc", data);
    const TConvertedCharts read = Load(FormatSolarFireAsc, dir / "c.asc");
    ASSERT_EQ(read.Charts.size(), 5u);
    const TConvertedChart& smith = read.Charts[0];
    // The comma inside the quotes does not split the field; it comes back as a full stop.
    EXPECT_EQ(smith.Name, "Smith. John");
    EXPECT_EQ(smith.Place.place, "New York");
    EXPECT_DOUBLE_EQ(smith.Place.time, 17.3);
    EXPECT_DOUBLE_EQ(smith.Place.zone, -5);
    EXPECT_DOUBLE_EQ(smith.Place.longitude, -73.45);
    EXPECT_DOUBLE_EQ(smith.Place.latitude, 40.45);
    const TConvertedChart& tokyo = read.Charts[1];
    EXPECT_DOUBLE_EQ(tokyo.Place.time, 9.053);
    EXPECT_DOUBLE_EQ(tokyo.Place.zone, 9.3);
    EXPECT_DOUBLE_EQ(tokyo.Place.longitude, 139.45);
    EXPECT_DOUBLE_EQ(tokyo.Place.latitude, -35.3);
    const TConvertedChart& gap = read.Charts[2];
    // With the empty field gone, "Place" moves to the abbreviation's position, -73.5 to the place,
    // 40.5 to the longitude and 7 to the latitude. All of these are acceptable values, so the
    // entry is read and not rejected.
    EXPECT_EQ(gap.Place.place, "-73.5"); // field 10 after the shift
    EXPECT_DOUBLE_EQ(gap.Place.longitude, 40.3);
    EXPECT_DOUBLE_EQ(gap.Place.latitude, 7);
    EXPECT_EQ(read.Charts[3], read.Charts[4]);
    ASSERT_EQ(read.Rejected.size(), 3u);
    // A refused line is kept exactly as it stood in the file, so the user can find it again. The
    // third one is refused for its control characters, although its fields would otherwise read
    // well.
    EXPECT_EQ(read.Rejected[0], lines[3]);
    EXPECT_EQ(read.Rejected[1], lines[4]);
    EXPECT_EQ(read.Rejected[2], lines[5]);
}

// Builds one line of the fixed-column format. The reader finds its fields by position, so the
// widths in the format string are the layout itself and callers must pad short values on the left,
// as in " 5". Minutes and seconds are fixed at 15:30, and those of the longitude at 59'00.
std::string QuickChart(const char* Name, const char* Month, const char* Day, const char* Year,
                       const char* Hour, const char* Half, const char* ZoneHours, const char* ZoneMinutes,
                       const char* LonDegrees, char EastWest, const char* Latitude)
{
    char line[300];
    // The name is both padded and cut to 23 characters, so a long one cannot push the later
    // columns out of place.
    std::snprintf(line, sizeof line, "%-23.23s%-3s %2s  %4s%2s:15:30 %2s    %3s:%2s%3s%c59'00 %s", Name,
                  Month, Day, Year, Hour, Half, ZoneHours, ZoneMinutes, LonDegrees, EastWest, Latitude);
    return line;
}

TEST(ForeignCharts, QuickChartColumns)
{
    ScratchFolder dir;
    // The first three lines are read, with the month in any case and with MAC taken as March as
    // well. The others are refused: an unknown month, a half of the day that is neither AM nor PM,
    // and a line cut off after 66 characters.
    const std::string lines[] = {
        QuickChart("John Q", "Mar", "15", "1990", " 5", "PM", "  5", "00", " 73", 'W', " 40N43'22"),
        QuickChart("Midnight", "dec", " 1", "1985", "12", "am", " -1", "30", "139", 'E', "40N43'22"),
        QuickChart("Noon", "MAC", " 2", "2001", "12", "PM", " -0", "30", "  2", 'w', "35S41'00"),
        QuickChart("No month", "XYZ", " 2", "2001", "12", "PM", "  0", "00", "  2", 'E', "35N41'00"),
        QuickChart("No half", "JAN", " 2", "2001", "12", "XM", "  0", "00", "  2", 'E', "35N41'00"),
        QuickChart("Short", "JAN", " 2", "2001", "12", "PM", "  0", "00", "  2", 'E', "35N41'00")
            .substr(0, 66),
    };
    std::string data;
    for (const std::string& line : lines)
        data += line + "\n";
    WriteBytes(dir / "q.qck", data);
    const TConvertedCharts read = Load(FormatQuickChart, dir / "q.qck");
    ASSERT_EQ(read.Charts.size(), 3u);
    const DateTimePlaceRecord& john = read.Charts[0].Place;
    EXPECT_EQ(read.Charts[0].Name, "John Q                 "); // blanks kept
    EXPECT_EQ(john.month, 3);
    EXPECT_EQ(john.day, 15);
    EXPECT_EQ(john.year, 1990);
    // 5 PM is 5 + 12 = 17 hours, and with the fixed 15:30 that packs to 17.153.
    EXPECT_NEAR(john.time, 17.153, 1e-12);
    EXPECT_DOUBLE_EQ(john.zone, -5);
    EXPECT_DOUBLE_EQ(john.longitude, -73.59);
    EXPECT_DOUBLE_EQ(john.latitude, 40.4322);
    EXPECT_EQ(john.place, "");
    const DateTimePlaceRecord& midnight = read.Charts[1].Place;
    EXPECT_EQ(midnight.month, 12);
    EXPECT_NEAR(midnight.time, 0.153, 1e-12); // 12 AM is hour 0
    EXPECT_DOUBLE_EQ(midnight.zone, 1.3);     // west positive in the file
    EXPECT_DOUBLE_EQ(midnight.longitude, 139.59);
    EXPECT_DOUBLE_EQ(midnight.latitude, 40.4322);
    const DateTimePlaceRecord& noon = read.Charts[2].Place;
    EXPECT_EQ(noon.month, 3);
    EXPECT_NEAR(noon.time, 12.153, 1e-12);
    EXPECT_DOUBLE_EQ(noon.zone, 0.3); // " -0" is negative by its sign
    EXPECT_DOUBLE_EQ(noon.longitude, -2.59);
    EXPECT_DOUBLE_EQ(noon.latitude, -35.41);
    EXPECT_EQ(read.Rejected, (std::vector<std::string>{lines[3], lines[4], lines[5]}));
}

TEST(ForeignCharts, ZetFields)
{
    ScratchFolder dir;
    // The strings are broken after each degree sign because a hexadecimal escape in C++ takes in
    // all the hex digits that follow it; written in one piece, the digits of the minutes would
    // become part of the character.
    const std::string lines[] = {
        "Anna; 15.3.1990 ; 17:30:15; -05:00; New York; 40\xB0"
        "45'30\"N; 73\xB0"
        "59'00\"W",
        "Half; 1.1.2000; 12:00; -0:30; Somewhere; 40\xB0"
        "42'N; 10\xB0"
        "05'E",
        "No year; 1.1; 12:00; 0; X; 1\xB0"
        "1'N; 1\xB0"
        "1'E",
        "No minutes; 1.1.2000; 12; 0; X; 1\xB0"
        "1'N; 1\xB0"
        "1'E",
    };
    std::string data;
    for (const std::string& line : lines)
        data += line + "\r\n";
    WriteBytes(dir / "z.zbs", data);
    const TConvertedCharts read = Load(FormatZet, dir / "z.zbs");
    ASSERT_EQ(read.Charts.size(), 2u);
    const DateTimePlaceRecord& anna = read.Charts[0].Place;
    EXPECT_EQ(read.Charts[0].Name, "Anna");
    EXPECT_EQ(anna.day, 15);
    EXPECT_EQ(anna.month, 3);
    EXPECT_EQ(anna.year, 1990);
    // Blanks around the separators are not part of a field: the date has one on either side and is
    // read all the same.
    EXPECT_DOUBLE_EQ(anna.time, 17.3015);
    EXPECT_DOUBLE_EQ(anna.zone, -5);
    EXPECT_EQ(anna.place, "New York"); // without the blank after the separator
    EXPECT_DOUBLE_EQ(anna.latitude, 40.453);
    EXPECT_DOUBLE_EQ(anna.longitude, -73.59);
    const DateTimePlaceRecord& half = read.Charts[1].Place;
    EXPECT_DOUBLE_EQ(half.time, 12);
    // The whole hours of -0:30 are zero and cannot carry the sign, so the minus has to be taken
    // from the text; otherwise the zone would come out as +0.3.
    EXPECT_DOUBLE_EQ(half.zone, -0.3);
    EXPECT_DOUBLE_EQ(half.latitude, 40.42);
    EXPECT_DOUBLE_EQ(half.longitude, 10.05);
    EXPECT_EQ(read.Rejected, (std::vector<std::string>{lines[2], lines[3]}));
    // Writing must keep that sign as well, with the hours padded to two digits.
    EXPECT_NE(ZetLine(read.Charts[1]).find("; -00:30;"), std::string::npos) << ZetLine(read.Charts[1]);
}

// A date the calendar does not have is refused in every format: a text line goes whole to the
// rejected entries, a record as its name and the date; the good entries are read as ever.
TEST(ForeignCharts, ImpossibleDatesAreRefusedInEveryFormat)
{
    ScratchFolder dir;
    // One valid date and three impossible ones: day 45 of month 13, 31 April, and 29 February
    // 1900. The last needs the century rule, since 1900 divides by 4 but is no leap year.
    const std::string zet[] = {
        "Good; 28.2.1991; 12:00; 01:00; Paris; 48\xB0"
        "50'00\"N; 02\xB0"
        "20'00\"E",
        "Bad; 45.13.1991; 12:00; 01:00; Paris; 48\xB0"
        "50'00\"N; 02\xB0"
        "20'00\"E",
        "April; 31.4.1990; 12:00; 01:00; Paris; 48\xB0"
        "50'00\"N; 02\xB0"
        "20'00\"E",
        "Leap; 29.2.1900; 12:00; 01:00; Paris; 48\xB0"
        "50'00\"N; 02\xB0"
        "20'00\"E",
    };
    WriteBytes(dir / "z.zbs", zet[0] + "\r\n" + zet[1] + "\r\n" + zet[2] + "\r\n" + zet[3] + "\r\n");
    TConvertedCharts read = Load(FormatZet, dir / "z.zbs");
    ASSERT_EQ(read.Charts.size(), 1u);
    EXPECT_EQ(read.Charts[0].Name, "Good");
    EXPECT_EQ(read.Rejected, (std::vector<std::string>{zet[1], zet[2], zet[3]}));

    const std::string asc = "\"Bad\",1991,13,45,17,30,0,5.0000,\"EST\",\"New York\",-73.7500,40.7500";
    WriteBytes(dir / "c.asc", "header\r\n" + asc + "\r\n");
    read = Load(FormatSolarFireAsc, dir / "c.asc");
    EXPECT_TRUE(read.Charts.empty());
    EXPECT_EQ(read.Rejected, std::vector<std::string>{asc});

    const std::string quick =
        QuickChart("Feb", "FEB", "30", "1990", " 5", "PM", "  5", "00", " 73", 'W', " 40N43'22");
    WriteBytes(dir / "q.qck", quick + "\n");
    read = Load(FormatQuickChart, dir / "q.qck");
    EXPECT_TRUE(read.Charts.empty());
    EXPECT_EQ(read.Rejected, std::vector<std::string>{quick});

    // The good chart relies on the fixture's default date; the bad one gets a month and a day that
    // do not exist.
    testsupport::SolarFireChart good{"Good", "Here"}, bad{"Bad", "There"};
    bad.Month = 13;
    bad.Day = 45;
    WriteBytes(dir / "v5.cht", std::string(292, '\0') + testsupport::SolarFire5Record(good) +
                                   testsupport::SolarFire5Record(bad));
    // Records are no text that could be shown as it stands, so the rejected entry is put together
    // from the chart's name and the date, as day, month and year.
    read = Load(FormatSolarFire5, dir / "v5.cht");
    ASSERT_EQ(read.Charts.size(), 1u);
    EXPECT_EQ(read.Rejected, std::vector<std::string>{"Bad: no such date 45.13.1990"});

    // A data base written before dates were checked: the record is named, the others are read.
    std::vector<TConvertedChart> charts{Chart("Kept", -5, 40, -73), Chart("Month 13", -5, 40, -73)};
    charts[1].Place.month = 13;
    charts[1].Place.day = 45;
    // The data base writer takes the impossible date without complaint, which is why reading has
    // to check it again.
    SaveAsChartBase(charts, (dir / "old.KVR").string());
    read = Load(FormatKvr, dir / "old.KVR");
    ASSERT_EQ(read.Charts.size(), 1u);
    EXPECT_EQ(read.Charts[0].Name, "Kept");
    EXPECT_EQ(read.Rejected, std::vector<std::string>{"Month 13: no such date 45.13.1990"});
}

TEST(ForeignCharts, WriterLines)
{
    // The name holds the special characters of both formats. The quoted format drops the quotation
    // marks and keeps the semicolon; the format separated by semicolons does the reverse.
    const TConvertedChart west = Chart("A \"quoted\"; name", -5, 0, -73.5930);
    // The longitude is written in decimal degrees: 73 + 59/60 + 30/3600 = 73.9917 with a minus for
    // west. The zone changes its sign, as this format counts west positive.
    EXPECT_EQ(SolarFireAscLine(west),
              "\"A quoted; name\",1990,3,15,17,30,0,5.0000,\"\",\"New York\",-73.9917,0.0000");
    EXPECT_EQ(ZetLine(west), "A \"quoted\" name; 15.3.1990 ; 17:30:00; -05:00; New York; 00\xB0"
                             "00'00\"S; 73\xB0"
                             "59'30\"W");
    // The zone 5.3045 has seconds, for which this format has no room, so 05:30 is written. The
    // longitude 2.2 is 2 degrees 20 minutes, not 2.2 degrees.
    const TConvertedChart east = Chart("B", 5.3045, 40.45, 2.2);
    EXPECT_EQ(ZetLine(east), "B; 15.3.1990 ; 17:30:00; 05:30; New York; 40\xB0"
                             "45'00\"N; 02\xB0"
                             "20'00\"E");

    ScratchFolder dir;
    SaveAsSolarFireAsc({west}, (dir / "h.ASC").string());
    EXPECT_EQ(
        testsupport::ReadLines(dir / "h.ASC").front(),
        "\"Name\",\"Year\",\"Month\",\"Day\",\"Hour\",\"Minute\",\"Second\",\"TimeZone (Hrs +ve West)\","
        "\"Zone Abbreviation\",\"Place\",\"Longitude (Degs +ve East)\",\"Latitude (Degs +ve North)\"");
}

TEST(ForeignCharts, WrittenFilesReadBack)
{
    ScratchFolder dir;
    // The three charts bring a name with the separator in it, a zone with seconds, south and east,
    // and a name of 120 characters with zeros for all places. The second gets a time of 00:05:15,
    // which tests the leading zeros.
    std::vector<TConvertedChart> charts{Chart("First; with semicolon", -5.3045, 40.4522, -73.5907),
                                        Chart("Second", 9, -35.41, 139.45),
                                        Chart(std::string(120, 'L'), 0, 0, 0)};
    charts[1].Place.time = 0.0515;

    SaveAsZet(charts, (dir / "out.ZBS").string());
    TConvertedCharts read = Load(FormatZet, dir / "out.ZBS");
    ASSERT_EQ(read.Charts.size(), 3u);
    EXPECT_TRUE(read.Rejected.empty());
    for (std::size_t i = 0; i < charts.size(); ++i) {
        TConvertedChart expected = charts[i];
        // The expected chart is changed in the two ways the format demands: semicolons leave the
        // name, and the zone loses its seconds. For -5.3045, trunc(-530.45) / 100 is -5.30;
        // truncation goes towards zero, so the sign makes no difference.
        expected.Name = RemoveChar(expected.Name, ';');
        expected.Place.zone = std::trunc(expected.Place.zone * 100) / 100; // no seconds
        EXPECT_EQ(read.Charts[i].Name, expected.Name);
        EXPECT_EQ(read.Charts[i].Place.place, expected.Place.place);
        EXPECT_NEAR(read.Charts[i].Place.zone, expected.Place.zone, 1e-9);
        EXPECT_NEAR(read.Charts[i].Place.time, expected.Place.time, 1e-9);
        EXPECT_NEAR(read.Charts[i].Place.latitude, expected.Place.latitude, 1e-9);
        EXPECT_NEAR(read.Charts[i].Place.longitude, expected.Place.longitude, 1e-9);
        EXPECT_EQ(read.Charts[i].Place.day, expected.Place.day);
    }

    // ASC: decimal degrees with four decimals, the same angles within their last decimal (35 41' may
    // come back as 35 40' 60").
    SaveAsSolarFireAsc(charts, (dir / "out.ASC").string());
    read = Load(FormatSolarFireAsc, dir / "out.ASC");
    ASSERT_EQ(read.Charts.size(), 3u);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const DateTimePlaceRecord &a = read.Charts[i].Place, &b = charts[i].Place;
        EXPECT_EQ(read.Charts[i].Name, charts[i].Name);
        EXPECT_EQ(a.place, b.place);
        // Puts the date into a single number, so 15 March 1990 compares as 19900315.
        EXPECT_EQ(a.year * 10000 + a.month * 100 + a.day, b.year * 10000 + b.month * 100 + b.day);
        EXPECT_DOUBLE_EQ(a.time, b.time);
        // The angles are compared in decimal degrees because 35 40' 60" and 35 41' are the same
        // angle but differ as packed numbers. Half a unit of the fourth decimal is what rounding
        // on writing can cost.
        EXPECT_NEAR(DmsToDecimal(a.zone), DmsToDecimal(b.zone), 0.5e-4);
        EXPECT_NEAR(DmsToDecimal(a.latitude), DmsToDecimal(b.latitude), 0.5e-4);
        EXPECT_NEAR(DmsToDecimal(a.longitude), DmsToDecimal(b.longitude), 0.5e-4);
    }

    SaveAsChartBase(charts, (dir / "out.KVR").string());
    // The file is exactly three records long, with neither header nor trailer.
    EXPECT_EQ(ReadBytes(dir / "out.KVR").size(), 3 * ChartBaseRecordSize);
    read = Load(FormatKvr, dir / "out.KVR");
    ASSERT_EQ(read.Charts.size(), 3u);
    // The data base keeps every value of this chart, zone seconds and semicolon included, so full
    // equality holds here, unlike in the text formats.
    EXPECT_EQ(read.Charts[0], charts[0]);
    EXPECT_EQ(read.Charts[2].Name, std::string(100, 'L'));
}

// What the writers write reads back as it was, round after round; where a format cannot keep a
// chart, the save notes the chart and what changes, and values no text line can hold are refused.
TEST(ForeignCharts, WrittenChartsReadBackOrTheSaveSaysWhy)
{
    ScratchFolder dir;
    TConvertedChart place78 = Chart("Long place", -5, 40.4522, -73.5907);
    // Seventy-eight characters ending in a different letter, so losing just the last one would
    // show.
    place78.Place.place = std::string(77, 'p') + "q";
    TConvertedChart longName = Chart(std::string(250, 'n'), 5.3, -33.52, 151.12);
    TConvertedChart semicolon = Chart("A;B", 1, 48.5, 2.2);
    TConvertedChart zoneSeconds = Chart("Zone seconds", -5.3045, 40, -73);
    const std::vector<TConvertedChart> charts{place78, longName, semicolon, zoneSeconds};

    const std::string zet = (dir / "z.ZBS").string();
    // The writer returns one note per change it had to make; a chart that fits, like the first,
    // gives none.
    ChartSaveNotes notes = SaveAsZet(charts, zet);
    for (const std::string& line : testsupport::ReadLines(zet))
        EXPECT_LE(line.size(), 255u);
    TConvertedCharts read = Load(FormatZet, zet);
    ASSERT_EQ(read.Charts.size(), 4u);
    // Returns an empty string when two charts agree within the tolerance and otherwise the text of
    // what differs.
    const auto same = [](const TConvertedChart& A, const TConvertedChart& B) {
        return ChartChanges(A.Place, A.Name, B.Place, B.Name, 1e-9);
    };
    EXPECT_EQ(same(read.Charts[0], place78), "");
    EXPECT_EQ(notes.size(), 3u);
    // The check above reports a wrong count, and this one stops the test before the notes are
    // indexed beyond their end.
    ASSERT_GE(notes.size(), 3u);
    // How much of the name fits depends on the room the other fields leave in a line of 255
    // characters, so the number is taken from the chart read back and not fixed here.
    EXPECT_EQ(notes[0], longName.Name + ": the name is cut to " + std::to_string(read.Charts[1].Name.size()) +
                            " characters");
    EXPECT_EQ(notes[1], "A;B: the name becomes \"AB\"");
    EXPECT_EQ(notes[2], "Zone seconds: the time zone becomes -5.3000");
    // A second round changes nothing more.
    EXPECT_TRUE(SaveAsZet(read.Charts, zet).empty());
    const TConvertedCharts again = Load(FormatZet, zet);
    ASSERT_EQ(again.Charts.size(), read.Charts.size());
    for (std::size_t i = 0; i < again.Charts.size(); ++i)
        EXPECT_EQ(same(again.Charts[i], read.Charts[i]), "") << i;

    const std::string asc = (dir / "a.ASC").string();
    notes = SaveAsSolarFireAsc({place78, longName}, asc);
    for (const std::string& line : testsupport::ReadLines(asc))
        EXPECT_LE(line.size(), 255u);
    read = Load(FormatSolarFireAsc, asc);
    ASSERT_EQ(read.Charts.size(), 2u);
    EXPECT_EQ(read.Charts[0].Place.place, place78.Place.place);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(": the name is cut to"), std::string::npos) << notes[0];

    // The data base has a fixed limit of 100 characters for the name, independent of the other
    // fields.
    notes = SaveAsChartBase({longName}, (dir / "k.KVR").string());
    EXPECT_EQ(notes, std::vector<std::string>{longName.Name + ": the name is cut to 100 characters"});

    // A negative time of day is no time a line can hold: refused, the old file kept.
    TConvertedChart negative = Chart("Negative", -5, 40, -73);
    negative.Place.time = -15.30;
    WriteBytes(dir / "old.ZBS", "old");
    // Both text writers have the same signature, so one loop takes them as function pointers and
    // expects the same refusal from each.
    for (auto* save : {SaveAsZet, SaveAsSolarFireAsc}) {
        try {
            // A valid chart comes first on purpose: a writer that noticed the bad time on reaching
            // the second chart could already have replaced the file, and the old content is
            // checked below.
            save({place78, negative}, (dir / "old.ZBS").string());
            ADD_FAILURE() << "written";
        } catch (const platform::FileError& e) {
            EXPECT_EQ(std::string(e.what()), "The chart Negative cannot be written: the time of day -15.3000 "
                                             "is not within 0 .. 24 hours.");
        }
    }
    EXPECT_EQ(ReadBytes(dir / "old.ZBS"), "old");
}

TEST(ForeignCharts, AFailedWriteLeavesTheOldFile)
{
    ScratchFolder dir;
    const auto file = dir / "old.ZBS";
    WriteBytes(file, "the old content\r\n");
    // Two hundred charts make a file far larger than the 1024 bytes allowed below, so the write is
    // certain to fail part of the way.
    std::vector<TConvertedChart> charts(200, Chart("Long enough to pass the limit", -5, 40, -73));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and that is what the writer has to
    // handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The soft limit alone is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    // The exception is caught and remembered, so the limit and the signal handler are put back
    // before anything is checked. They apply to the whole process and would otherwise disturb the
    // tests that follow.
    try {
        SaveAsZet(charts, file.string());
    } catch (const platform::FileError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadBytes(file), "the old content\r\n");
    // The folder must hold the old file and nothing else, so a partly written temporary file left
    // behind would fail the test.
    EXPECT_EQ(testsupport::Listing(dir.path()), std::vector<std::string>{"old.ZBS"});
}

} // namespace
