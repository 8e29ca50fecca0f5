// The chart data-base files: kinds, the record codecs, the text lines, writing, reading and deleting.
#include "astro/chart/chart_compute.hpp"
#include "astro/chartbase/chart_base_file.hpp"
#include "astro/chartbase/chart_base_lines.hpp"
#include "astro/chartbase/tsj_record.hpp"
#include "core/binary/little_endian.hpp"
#include "core/text/short_text.hpp"
#include "platform/file_error.hpp"
#include "support/program_folders.hpp"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// The angles and times are packed sexagesimal numbers: the digits after the point are minutes, so
// 17.30 is 17 h 30 min and 40.45 is 40 degrees 45 minutes. South and west are negative, as is a
// zone west of Greenwich. Expected values in many tests below are worked out from these numbers,
// so a change here reaches far.
TChartBaseRecord NewYork(const std::string& Name = "John Smith")
{
    TChartBaseRecord r;
    r.Year = 1990;
    r.Month = 3;
    r.Day = 15;
    r.Time = 17.30;
    r.Zone = -5.0;
    r.Latitude = 40.45;
    r.Longitude = -73.59;
    r.Name = Name;
    return r;
}

// Both Swiss Ephemeris switches are off, so tests that write .TSJ records, which carry computed
// positions, do not depend on that library's data.
ChartComputeOptions OwnTheory()
{
    ChartComputeOptions o;
    o.Chart.Swiss_Ephem_Loaded = false;
    o.Chart.Use_Swiss_Ephem_Status = 0;
    o.Houses.System = 1;
    return o;
}

// A failed read is reported but does not stop the test, and whatever was gathered is still
// returned. Callers that index the result therefore assert its size first or go through at().
// Unreadable is filled only when a pointer is given.
std::vector<TChartBaseRecord> ReadAll(const std::string& Name, int* Unreadable = nullptr)
{
    ChartBaseContents c;
    EXPECT_TRUE(ChartBaseReadFile(Name, c)) << Name;
    if (Unreadable) *Unreadable = c.Unreadable;
    return c.Records;
}

TEST(ChartBaseKind, ExtensionsGiveTheirKinds)
{
    // The match ignores case and looks at the last path component only, so the dot in
    // "folder.kvr/file" gives no kind. The _MTM form needs a number behind it: .KVR_MTM12 is kind
    // 3, while .KVR_MTM is -1, the answer for an unknown extension.
    const std::pair<const char*, int> cases[] = {{"a.wdd", 0},
                                                 {"dir.x/a.TSJ", 1},
                                                 {"a.ddd", 2},
                                                 {"a.kvr", 3},
                                                 {"a.kvr_mtm1", 3},
                                                 {"a.KVR_MTM12", 3},
                                                 {"a.KVR_MTM", -1},
                                                 {"a.fil", 4},
                                                 {"a.Csv", 5},
                                                 {"noextension", -1},
                                                 {"folder.kvr/file", -1},
                                                 {"a.txt", -1}};
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(DataFileKind(name), kind) << name;
}

TEST(ChartBaseRecordCodec, FieldsRoundTripAndStringsStopAtTheirCapacity)
{
    TChartBaseRecord r = NewYork();
    r.Place = "New York";
    r.Height = 12.5;
    r.ListFlag = 1;
    r.Status = 3;
    r.Contact.Address = "5th Avenue";
    // The trailing carriage return checks that the codec hands control characters back unchanged
    // instead of trimming them.
    r.Contact.EMail = "a@b.c\r";
    const ChartBaseBytes b = EncodeChartBaseRecord(r);
    // Strings are stored as a length byte followed by their text: byte 125 holds 10 for "John
    // Smith" and the characters begin at 126. These offsets are the layout on disk, so moving one
    // would make existing files unreadable.
    EXPECT_EQ(b[125], 10);
    EXPECT_EQ(GetDoubleLE(&b[6]), 17.30);
    EXPECT_EQ(DecodeChartBaseRecord(b.data()), r);

    // A damaged length byte must not make the decoder run into the fields behind the string. The
    // length is cut to the field's capacity: 255 gives a name of 100 characters and 200 gives a
    // place of 78.
    ChartBaseBytes bad = b;
    bad[125] = 255; // a length byte beyond the name's 100 characters
    std::memset(&bad[126], 'x', 100);
    bad[22] = 200; // and beyond the place's 78
    const TChartBaseRecord cut = DecodeChartBaseRecord(bad.data());
    EXPECT_EQ(cut.Name, std::string(100, 'x'));
    EXPECT_EQ(cut.Place.size(), 78u);

    // The .WDD record has no room for the contact block, which comes back empty. Putting it back
    // by hand lets a single comparison cover all the other fields.
    const auto wdd = ChartRecordToWdd(r);
    TChartBaseRecord back = WddToChartRecord(wdd.data());
    EXPECT_EQ(back.Contact, TContactBlock{});
    back.Contact = r.Contact;
    EXPECT_EQ(back, r);
}

TEST(ChartBaseRecordCodec, PackingCutsTheDateToSixteenBitsAndWidensWithItsSign)
{
    // The date parts are stored as signed 16-bit numbers. 65536 + 7 keeps only its low 16 bits and
    // returns as 7, while -4000 fits and must be widened with its sign, or it would come back as
    // 61536.
    DateTimePlaceRecord p;
    p.year = -4000;
    p.month = 65536 + 7;
    p.day = 3;
    p.place = std::string(90, 'p');
    p.height = 7;
    TChartBaseRecord r;
    PackChartRecord(r, p);
    DateTimePlaceRecord back;
    UnpackChartRecord(r, back);
    EXPECT_EQ(back.year, -4000);
    EXPECT_EQ(back.month, 7);
    EXPECT_EQ(back.place.size(), 78u);
    EXPECT_EQ(back.height, 7);
}

// Scrambling joins the category to the name, so "Einstein" with "Science" is read as
// "Einstein@Science". The numbers are compared within 1e-9 here, whereas the plain codec has to
// return them exactly.
TEST(ChartBaseRecordCodec, ScrambledKvrReadsTheNameAndItsCategory)
{
    const TChartBaseRecord plain = NewYork("Einstein");
    const ChartBaseBytes scrambled = ScrambleKvrRecord(plain, "Science", 40, 3);
    ASSERT_TRUE(IsScrambledKvr(scrambled));
    // Byte 126 is where a plain record keeps the first letter of its name; finding 'E' there would
    // mean that the text was left as it was.
    EXPECT_NE(scrambled[126], 'E');
    const TChartBaseRecord r = UnscrambleKvrRecord(scrambled);
    EXPECT_EQ(r.Name, "Einstein@Science");
    EXPECT_EQ(r.Year, 1990);
    EXPECT_EQ(r.Month, 3);
    EXPECT_EQ(r.Day, 15);
    EXPECT_NEAR(r.Time, 17.30, 1e-9);
    EXPECT_NEAR(r.Latitude, 40.45, 1e-9);
    EXPECT_NEAR(r.Longitude, -73.59, 1e-9);

    // The second half goes through a .kvr file: the ordinary reader has to notice a scrambled
    // record by itself, because nothing in the call tells it.
    ScratchFolder dir;
    const std::string file = (dir / "s.kvr").string();
    WriteBytes(file, std::string(reinterpret_cast<const char*>(scrambled.data()), scrambled.size()));
    const auto all = ReadAll(file);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Name, "Einstein@Science");
}

TEST(ChartBaseLines, DddWordsRoundTripAndParse)
{
    // The blank is what separates the name from the date, so blanks within the name become
    // underscores and trailing ones are dropped. Reading does not turn the underscores back, which
    // is why the name returns as "John_Smith". The date runs day.month.year.
    EXPECT_EQ(ChartRecordToDddLine(NewYork("John Smith ")),
              "John_Smith 15.3.1990.17:3000(40.4500N,73.5900W,5.0000W)");
    TChartBaseRecord r;
    ASSERT_TRUE(TextLineToChartRecord(r, "John_Smith 15.3.1990.17:3000(40.4500N,73.5900W,5.0000W)", false));
    EXPECT_EQ(r.Name, "John_Smith");
    EXPECT_EQ(r.Day, 15);
    EXPECT_EQ(r.Month, 3);
    EXPECT_EQ(r.Year, 1990);
    EXPECT_DOUBLE_EQ(r.Time, 17.30);
    EXPECT_DOUBLE_EQ(r.Latitude, 40.45);
    EXPECT_DOUBLE_EQ(r.Longitude, -73.59);
    EXPECT_DOUBLE_EQ(r.Zone, -5.0);

    struct Case
    {
        const char* Line;
        bool Parsed;
        double Time, Latitude, Zone;
    };
    // A line needs a full date to count as parsed; what follows it is optional. Without a time the
    // chart is set to 12.0. Parsing ends at the first bad part and keeps earlier values: in
    // "(12.3S,x,2E)" the latitude -12.3 stays, while the zone behind the bad longitude is not read
    // and remains 0.
    const Case cases[] = {
        {"A 15.3.1990", true, 12.0, 0, 0},                       // date only
        {"A 15.3.1990.17,5", true, 17.5, 0, 0},                  // decimal comma
        {"A 15.3.1990.noon(40.0N,1.0E,1.0E)", true, 12.0, 0, 0}, // a time that is no number stops there
        {"A 15.3.1990.1:00(12.3S,x,2E)", true, 1.0, -12.3, 0},   // what was read before a bad part stays
        {"A 15.3", false, 0, 0, 0},                              // no year
        {"A x.3.1990", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TChartBaseRecord out;
        EXPECT_EQ(TextLineToChartRecord(out, c.Line, false), c.Parsed) << c.Line;
        if (!c.Parsed) continue;
        EXPECT_DOUBLE_EQ(out.Time, c.Time) << c.Line;
        EXPECT_DOUBLE_EQ(out.Latitude, c.Latitude) << c.Line;
        EXPECT_DOUBLE_EQ(out.Zone, c.Zone) << c.Line;
    }

    // When latitude and longitude are both 0 the line ends after the time. The zone is written in
    // the same brackets, so it is left out along with them.
    TChartBaseRecord zero = NewYork();
    zero.Latitude = zero.Longitude = 0;
    EXPECT_EQ(ChartRecordToDddLine(zero), "John_Smith 15.3.1990.17:3000");
}

// The .CSV form differs from .DDD in two ways that are easy to mix up: the date runs
// month/day/year, and blanks in the name are kept. Only a character that would split the field is
// replaced, so "Smith, John" becomes "Smith_ John".
TEST(ChartBaseLines, CsvLinesRoundTrip)
{
    const TChartBaseRecord r = NewYork("Smith, John");
    const std::string line = ChartRecordToCsvLine(r);
    EXPECT_EQ(line, "Smith_ John,3/15/1990,17.3000,40.4500N,73.5900W,5.0000W");
    TChartBaseRecord back;
    ASSERT_TRUE(TextLineToChartRecord(back, line, true));
    EXPECT_EQ(back.Name, "Smith_ John");
    EXPECT_DOUBLE_EQ(back.Time, 17.30);
    EXPECT_DOUBLE_EQ(back.Longitude, -73.59);
    EXPECT_DOUBLE_EQ(back.Zone, -5.0);
    // The reader takes more than the writer produces: Tabs may separate the fields and hyphens the
    // date. A date without a year is still refused.
    ASSERT_TRUE(TextLineToChartRecord(back, "Tab\t3-15-1990\t1.0", true));
    EXPECT_EQ(back.Month, 3);
    EXPECT_DOUBLE_EQ(back.Time, 1.0);
    EXPECT_FALSE(TextLineToChartRecord(back, "NoDate,3/15", true));
}

// Every name gives a line that reads back: an empty or blank name is written "_", trailing blanks are
// left out and an underscore the name ends with stays; a comma or a Tab of a .CSV name becomes "_".
TEST(ChartBaseLines, EveryNameGivesALineThatReadsBack)
{
    // The two forms treat blanks differently: three blanks give "_" in .DDD, where the name is one
    // word, but two blanks stay two blanks in .CSV. A leading blank is not trimmed in .DDD, so "
    // A" returns as "_A".
    const struct
    {
        const char* name;
        bool csv;
        const char* back;
    } cases[] = {
        {"", false, "_"},       {"   ", false, "_"}, {"_", false, "_"},  {"A_", false, "A_"},
        {"A B ", false, "A_B"}, {" A", false, "_A"}, {"", true, "_"},    {"A\tB", true, "A_B"},
        {"a,b", true, "a_b"},   {"  ", true, "  "},  {"A_", true, "A_"},
    };
    for (const auto& c : cases) {
        const TChartBaseRecord r = NewYork(c.name);
        const std::string line = c.csv ? ChartRecordToCsvLine(r) : ChartRecordToDddLine(r);
        TChartBaseRecord back;
        ASSERT_TRUE(TextLineToChartRecord(back, line, c.csv)) << line;
        EXPECT_EQ(back.Name, c.back) << line;
        EXPECT_EQ(back.Day, 15) << line;
        EXPECT_DOUBLE_EQ(back.Latitude, 40.45) << line;
    }

    // A data base holding such charts is read whole, so that deleting from it works.
    ScratchFolder dir;
    const std::string file = (dir / "names.ddd").string();
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseWrite(f, {NewYork(""), NewYork("  "), NewYork("Last_")}, file));
    int unreadable = -1;
    ASSERT_EQ(ReadAll(file, &unreadable).size(), 3u);
    EXPECT_EQ(unreadable, 0);
    // Deleting rewrites the file only when each record in it can be read, so a name that gave an
    // unreadable line would block every later deletion.
    EXPECT_TRUE(ChartBaseDeleteRecords(f, file, {0}).Written);
    const auto left = ReadAll(file);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].Name, "Last_");
}

// A time, zone or coordinate the text kinds and .TSJ cannot hold is refused with the chart named and
// the old file kept; the record kinds keep the values as they are.
TEST(ChartBaseWriting, ValuesBeyondTheirFieldsAreRefusedByTheKindsThatCannotHoldThem)
{
    ScratchFolder dir;
    const struct
    {
        double time, zone, latitude, longitude;
        const char* problem;
    } cases[] = {
        {-15.30, -5, 40.45, -73.59, "the time of day -15.3000 is not within 0 .. 24 hours"},
        {600000.0, -5, 40.45, -73.59, "the time of day 600000.0000 is not within 0 .. 24 hours"},
        {24.0, -5, 40.45, -73.59, "the time of day 24.0000"},
        {12, 25.0, 40.45, -73.59, "the time zone 25.0000 lies beyond 24 hours"},
        {12, -5, 1e18, -73.59, "the latitude"},
        {12, -5, 40.45, -180.01, "the longitude -180.0100 lies beyond 180 degrees"},
        {12, -5, 40.45, std::nan(""), "the longitude"},
    };
    for (const auto& c : cases) {
        TChartBaseRecord r = NewYork("Odd");
        r.Time = c.time;
        r.Zone = c.zone;
        r.Latitude = c.latitude;
        r.Longitude = c.longitude;
        for (const char* ext : {".tsj", ".ddd", ".csv"}) {
            const auto file = dir / (std::string("odd") + ext);
            WriteBytes(file, "old");
            TChartBaseFile f;
            try {
                // The faulty chart comes second, behind a good one. The old content must survive
                // even though the first record could have been written.
                ChartBaseWrite(f, {NewYork(), r}, file.string(), {}, OwnTheory());
                ADD_FAILURE() << c.problem << ext;
            } catch (const platform::FileError& e) {
                EXPECT_NE(
                    std::string(e.what()).find(std::string("The chart Odd cannot be written: ") + c.problem),
                    std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(ReadBytes(file), "old") << ext;
        }
        for (const char* ext : {".kvr", ".wdd"}) {
            const auto file = dir / (std::string("odd") + ext);
            TChartBaseFile f;
            ASSERT_TRUE(ChartBaseWrite(f, {r}, file.string()));
            const auto back = ReadAll(file.string());
            ASSERT_EQ(back.size(), 1u);
            // The encoded bytes are compared, not the records, because one row holds a NaN, and a
            // NaN is never equal to itself.
            EXPECT_EQ(EncodeChartBaseRecord(back[0]), EncodeChartBaseRecord(r)) << ext;
        }
    }
}

TEST(ChartBaseTsj, ZonesNamesAndCoordinatesRoundTrip)
{
    TChartBaseRecord r = NewYork(std::string(30, 'n'));
    r.Zone = 5.30;
    r.Latitude = -33.5212;
    const TsjBytes b = ChartRecordToTsj(r, OwnTheory());
    // .TSJ counts the zone in minutes with the opposite sign: 5.30 is 5 * 60 + 30 = 330, stored as
    // -330. The time is stored in seconds since midnight, so 17.30 becomes 63000.
    EXPECT_EQ(static_cast<std::int16_t>(GetUInt16LE(&b[8])), -330);
    EXPECT_EQ(GetInt32LE(&b[4]), 17 * 3600 + 30 * 60);
    // The name field is 25 bytes from offset 19. The writer keeps 24 characters and a closing
    // zero, but the reader also accepts a field filled to its last byte and must stop there.
    EXPECT_EQ(b[19 + 24], 0);
    const TChartBaseRecord back = TsjToChartRecord(b.data());
    EXPECT_EQ(back.Name, std::string(24, 'n'));
    EXPECT_DOUBLE_EQ(back.Zone, 5.30);
    EXPECT_DOUBLE_EQ(back.Time, 17.30);
    EXPECT_DOUBLE_EQ(back.Latitude, -33.5212);
    EXPECT_DOUBLE_EQ(back.Longitude, -73.59);

    TsjBytes full = b;
    std::memset(&full[19], 'z', 25); // 25 characters and no zero byte
    EXPECT_EQ(TsjToChartRecord(full.data()).Name, std::string(25, 'z'));
}

TEST(ChartBaseTsj, PositionsAreTheChartsMinutesOfArc)
{
    TChartRecord chart;
    chart.Year = 1990;
    chart.Month = 3;
    chart.Day = 15;
    chart.Time = 17.30;
    chart.Zone = -5;
    chart.Latitude = 40.4251; // New York
    chart.Longitude = -73.5957;
    // All bodies are switched on and the chart is computed with motion, because the sign of each
    // speed decides how a longitude is stored.
    chart.BodyOn.fill(1);
    ChartComputeOptions swiss = OwnTheory(); // the asteroids come from the Swiss Ephemeris
    swiss.Chart.Swiss_Ephem_Loaded = true;
    swiss.Chart.Use_Swiss_Ephem_Status = 2;
    ASSERT_TRUE(ChartComputeWithMotion(chart, 0, 1, swiss));
    // Without a real longitude for Pallas the checks on its two fields would prove nothing, so the
    // test stops here.
    ASSERT_LT(std::fabs(chart.Lon[SlotPallas]), 360);
    TsjBytes b{};
    FillTsjPositions(chart, b);
    const auto field = [&](std::size_t at) { return static_cast<std::int16_t>(GetUInt16LE(&b[at])); };
    // Positions are whole minutes of arc. A full circle is 360 * 60 = 21600, which fits a signed
    // 16-bit field and leaves the sign free to mark retrograde motion.
    const auto minutes = [](double deg) { return static_cast<int>(std::nearbyint(deg * 60)); };
    EXPECT_EQ(b[18], 'K');
    EXPECT_EQ(field(69), minutes(chart.Lon[SlotSun]));
    // Pluto was retrograde in March 1990.
    ASSERT_LT(chart.Speed[SlotPluto], 0);
    EXPECT_EQ(field(69 + 2 * SlotPluto), -minutes(chart.Lon[SlotPluto]));
    // Pallas is stored twice: at 95 with the retrograde sign and at 99 as the plain longitude.
    EXPECT_EQ(std::abs(field(95)), minutes(chart.Lon[SlotPallas]));
    EXPECT_EQ(field(95), chart.Speed[SlotPallas] < 0 ? -field(99) : field(99));
    EXPECT_EQ(field(99), minutes(chart.Lon[SlotPallas]));
    EXPECT_EQ(field(91), minutes(chart.Lon[SlotAsc]));
    EXPECT_EQ(field(93), minutes(chart.Lon[SlotMC]));
    EXPECT_EQ(field(89), minutes(chart.Lon[SlotNorthNode]));
    EXPECT_EQ(field(105), minutes(chart.Lon[SlotChiron]));
    EXPECT_EQ(field(131 + 2 * SlotMoon), minutes(chart.Lat[SlotMoon]));
}

TEST(ChartBaseWriting, EveryKindRoundTripsAndLeavesStatusSixOut)
{
    ScratchFolder dir;
    TChartBaseRecord kept = NewYork("Kept One");
    kept.Place = "New York";
    TChartBaseRecord dropped = NewYork("Dropped");
    dropped.Status = ChartBaseStatusLeftOut;
    const std::vector<TChartBaseRecord> list = {kept, dropped};
    for (const char* ext : {".wdd", ".tsj", ".ddd", ".kvr", ".csv"}) {
        const std::string name = (dir / (std::string("db") + ext)).string();
        TChartBaseFile f;
        ASSERT_TRUE(ChartBaseWrite(f, list, name, {}, OwnTheory())) << ext;
        const auto back = ReadAll(name);
        ASSERT_EQ(back.size(), 1u) << ext;
        EXPECT_EQ(back[0].Year, 1990) << ext;
        EXPECT_DOUBLE_EQ(back[0].Time, 17.30) << ext;
        EXPECT_DOUBLE_EQ(back[0].Zone, -5.0) << ext;
        EXPECT_DOUBLE_EQ(back[0].Latitude, 40.45) << ext;
        EXPECT_DOUBLE_EQ(back[0].Longitude, -73.59) << ext;
        const bool text = std::string(ext) == ".ddd" || std::string(ext) == ".csv";
        // What survives depends on the kind: .DDD joins the name with underscores, and the place
        // is kept only by .WDD and .KVR.
        EXPECT_EQ(back[0].Name, std::string(ext) == ".ddd" ? "Kept_One" : "Kept One") << ext;
        EXPECT_EQ(back[0].Place, text || std::string(ext) == ".tsj" ? "" : "New York") << ext;
    }
    TChartBaseFile f;
    // Two different refusals: .fil can be read but not written, and the call still returns true
    // without creating a file; an unknown extension returns false.
    EXPECT_TRUE(ChartBaseWrite(f, list, (dir / "x.fil").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.fil"));
    EXPECT_FALSE(ChartBaseWrite(f, list, (dir / "x.txt").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
}

TEST(ChartBaseWriting, TsjProgressRunsFromZeroToAHundred)
{
    ScratchFolder dir;
    std::vector<int> seen;
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseWrite(
        f, {NewYork(), NewYork(), NewYork()}, (dir / "p.tsj").string(), [&](int p) { seen.push_back(p); },
        OwnTheory()));
    // Progress is spread over the steps between records, so three records report 0, 50 and 100.
    // The first and last values are exact.
    EXPECT_EQ(seen, (std::vector<int>{0, 50, 100}));
}

TEST(ChartBaseReading, TextFilesSkipEmptyLinesAndCsvNamesKeepTheirBytes)
{
    ScratchFolder dir;
    // Each number is the count of charts that can be read. Counting works on non-blank lines
    // without parsing them, so the last text counts 3 although only 2 charts come back.
    const std::pair<const char*, int> texts[] = {
        {"", 0}, {"\r\n\r\n  \n", 0}, {"A 1.2.2000\r\n\r\n", 1}, {"A 1.2.2000\nB 2.2.2000\nbad line\n", 2}};
    for (const auto& [text, count] : texts) {
        const std::string name = (dir / "t.ddd").string();
        WriteBytes(name, text);
        TChartBaseFile f;
        ASSERT_TRUE(ChartBaseOpen(f, name, KindDdd));
        EXPECT_EQ(ChartBaseCountRecords(f), std::string(text).find("bad") != std::string::npos ? 3 : count);
        ChartBaseClose(f);
        EXPECT_EQ(ReadAll(name).size(), static_cast<std::size_t>(count)) << text;
    }

    // A Cyrillic name (Windows-1251) comes back byte for byte: the .CSV kind maps no code page.
    const std::string cyrillic = "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2";
    const std::string csv = (dir / "c.csv").string();
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseWrite(f, {NewYork(cyrillic)}, csv));
    const auto back = ReadAll(csv);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Name, cyrillic);
    // The .DDD kind stores it in the DOS code page and reads it back.
    const std::string ddd = (dir / "c.ddd").string();
    ASSERT_TRUE(ChartBaseWrite(f, {NewYork(cyrillic)}, ddd));
    EXPECT_EQ(ReadAll(ddd).at(0).Name, ReplaceAll(" ", "_", cyrillic));
}

TEST(ChartBaseReading, FilRecordsAndPartialRecords)
{
    ScratchFolder dir;
    // The record is built byte by byte at the offsets the reader uses: a length byte and the name,
    // then month, day, year, hour, minute and second as 32-bit numbers, then latitude, longitude
    // and zone as doubles.
    std::string rec(FilRecordSize, '\0');
    auto* b = reinterpret_cast<std::uint8_t*>(rec.data());
    b[4145] = 4;
    std::memcpy(b + 4146, "Anna", 4);
    PutInt32LE(3, b + 4171);
    PutInt32LE(15, b + 4175);
    PutInt32LE(1990, b + 4179);
    PutInt32LE(17, b + 4183);
    PutInt32LE(30, b + 4187);
    PutInt32LE(5, b + 4191);
    PutDoubleLE(40.75, b + 4221);
    PutDoubleLE(73.5, b + 4229);
    PutDoubleLE(5.0, b + 4237);
    std::string flagged = rec;
    flagged[0] = 1;
    const std::string name = (dir / "a.fil").string();
    WriteBytes(name, rec + flagged + "partial");
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseOpen(f, name, KindFil));
    EXPECT_EQ(ChartBaseCountRecords(f), 2);
    TChartBaseRecord r;
    EXPECT_EQ(ChartBaseReadRecord(f, r), ReadOk);
    EXPECT_EQ(r.Name, "Anna");
    // .FIL holds decimal degrees and counts west as positive. Reading converts both: 40.75 becomes
    // 40.45, 73.5 becomes -73.30 and zone 5.0 becomes -5.0. The time 17 h 30 min 5 s is packed as
    // 17.3005.
    EXPECT_DOUBLE_EQ(r.Time, 17.3005);
    EXPECT_DOUBLE_EQ(r.Latitude, 40.45);
    EXPECT_DOUBLE_EQ(r.Longitude, -73.30);
    EXPECT_DOUBLE_EQ(r.Zone, -5.0);
    EXPECT_EQ(ChartBaseReadRecord(f, r), ReadFlaggedFil);
    EXPECT_EQ(r.Name, "Anna");
    // The seven bytes of "partial" are no record, so the end is reached after two reads. The
    // whole-file reader still counts them as unreadable, which together with the flagged record
    // makes 2.
    EXPECT_TRUE(ChartBaseEof(f));
    ChartBaseClose(f);
    int unreadable = 0;
    EXPECT_EQ(ReadAll(name, &unreadable).size(), 1u);
    EXPECT_EQ(unreadable, 2);

    EXPECT_FALSE(ChartBaseOpen(f, (dir / "missing.kvr").string(), KindKvr));
}

TEST(ChartBaseDeleting, ListedRecordsGoAndIndexesPastTheEndAreIgnored)
{
    ScratchFolder dir;
    const std::string name = (dir / "d.kvr").string();
    TChartBaseFile f;
    ASSERT_TRUE(ChartBaseWrite(f, {NewYork("a"), NewYork("b"), NewYork("c")}, name));
    const ChartBaseRewrite done = ChartBaseDeleteRecords(f, name, {1, 7});
    EXPECT_TRUE(done.Written);
    const auto left = ReadAll(name);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Name, "a");
    EXPECT_EQ(left[1].Name, "c");
    // Indexes start at 0 and refer to the file as it is now, so {0, 1} means "a" and "c". Removing
    // the last records leaves an empty file, not a missing one.
    EXPECT_TRUE(ChartBaseDeleteRecords(f, name, {0, 1}).Written);
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
}

TEST(ChartBaseDeleting, AFileWithUnreadableRecordsIsNotRewritten)
{
    ScratchFolder dir;
    const std::string name = (dir / "d.ddd").string();
    const std::string text = "a 1.1.2000\r\nnot a chart\r\nb 2.1.2000\r\n";
    WriteBytes(name, text);
    TChartBaseFile f;
    // The record asked for is readable, yet nothing is deleted: a rewrite would silently lose the
    // line that could not be parsed. The file has to stay byte for byte as it was.
    const ChartBaseRewrite done = ChartBaseDeleteRecords(f, name, {0});
    EXPECT_FALSE(done.Written);
    EXPECT_EQ(done.Unreadable, 1);
    EXPECT_EQ(ReadBytes(name), text);
    EXPECT_EQ(UnreadableRecordsText("d.ddd", 1),
              "The data base d.ddd holds 1 records that cannot be read; it is not rewritten.");

    const std::string kvr = (dir / "p.kvr").string();
    const ChartBaseBytes one = EncodeChartBaseRecord(NewYork());
    // Three stray bytes behind a whole record count as one unreadable record and block the rewrite
    // in the same way.
    const std::string damaged = std::string(reinterpret_cast<const char*>(one.data()), one.size()) + "xyz";
    WriteBytes(kvr, damaged);
    EXPECT_EQ(ChartBaseDeleteRecords(f, kvr, {0}).Unreadable, 1);
    EXPECT_EQ(ReadBytes(kvr), damaged);
}

} // namespace
