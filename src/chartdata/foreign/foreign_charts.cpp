/*
 * Converts charts between the formats of other programs and TConvertedChart. LoadForeignCharts
 * clears the lists, picks the reader for the format, and each reader puts a usable entry into
 * Charts and the text of an unusable one into Rejected. Inside a chart, times, zones and
 * coordinates are packed as D.MMSS with east and north positive, so readers and writers convert
 * signs and units at the file's edge. The writers read back each record they make and return notes
 * on charts that would come back changed, and the file is saved only after the whole content has
 * been built.
 */
#include "chartdata/foreign/foreign_charts.hpp"

#include "astro/chartbase/chart_base_file.hpp"
#include "astro/chartbase/chart_base_record.hpp"
#include "astro/chartbase/chart_values.hpp"
#include "core/binary/little_endian.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/clock_12h.hpp"
#include "core/time/julian_time.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace qv {

namespace {

// Shared by both directions: TextLines cuts longer lines when reading, and FittedLine keeps
// written ones within it.
constexpr std::size_t LineCapacity = 255;
constexpr char DegreeSign = '\xB0'; // Windows-1252

std::string Cut(std::string_view Text, std::size_t Capacity)
{
    return std::string(Text.substr(0, std::min(Text.size(), Capacity)));
}

std::string TwoDigits(int Value)
{
    return PadLeftWith(IntToShortText(Value), '0', 2);
}

// The lines of a text file: split at line feeds, a carriage return before one dropped, each cut to
// 255 characters; a last line without its end counts, an empty end does not.
std::vector<std::string> TextLines(const std::vector<std::uint8_t>& Data)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < Data.size()) {
        std::size_t end = begin;
        while (end < Data.size() && Data[end] != '\n')
            ++end;
        std::size_t stop = end;
        // The comparison with begin keeps an empty line from looking at a byte that belongs to the
        // line before it.
        if (stop > begin && Data[stop - 1] == '\r') --stop;
        lines.emplace_back(reinterpret_cast<const char*>(Data.data()) + begin,
                           std::min(stop - begin, LineCapacity));
        // Steps over the line feed. When that was the last byte, begin reaches the size and no
        // empty line is added.
        begin = end + 1;
    }
    return lines;
}

// The conversion to unsigned matters: as a signed char, the degree sign and other characters from
// 128 up would be negative and count as control characters.
bool HasControlCharacter(std::string_view Line)
{
    return std::any_of(Line.begin(), Line.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 32 && u != '\t') || u == 127;
    });
}

bool FloatOk(std::string_view Text, double& Value)
{
    return TextToFloatOk(Text, Value);
}

// 5, 30, 15 gives 5.3015. The minutes are added, so a sign has to be applied afterwards: -5 with
// 30 would give -4.7 and not -5.3.
double Packed(int Degrees, int Minutes, int Seconds)
{
    return Degrees + Minutes / 100.0 + Seconds / 10000.0;
}

// Negative when the number is negative or its text (after leading blanks) begins with a minus sign.
bool NegativeText(std::string_view Text, int Value)
{
    // The text is looked at as well because a whole number cannot hold the sign of zero: "-0"
    // hours with 30 minutes is a negative zone although the value read is 0.
    const auto first = Text.find_first_not_of(' ');
    return Value < 0 || (first != std::string_view::npos && Text[first] == '-');
}

// The text and record readers start from this chart; none of their formats sets a height, so it is
// fixed at 0 here. ReadChartBase starts from a plain TConvertedChart.
TConvertedChart NewChart()
{
    TConvertedChart chart;
    chart.Place.height = 0;
    return chart;
}

// A chart of a record file whose date the calendar does not have goes to the rejected entries as
// its name and that date.
bool ChartDateIsReal(const TConvertedChart& Chart, TConvertedCharts& Lists)
{
    const DateTimePlaceRecord& p = Chart.Place;
    if (IsCalendarDate(p.year, p.month, p.day)) return true;
    Lists.Rejected.push_back(ImpossibleDateEntry(Chart.Name, p.day, p.month, p.year));
    return false;
}

// --- Solar Fire ASC

// One line: commas inside double quotes become full stops first (Line keeps that form for the
// rejected entries).
bool AscLineToChart(std::string& Line, TConvertedChart& Chart)
{
    static const CharSet comma = MakeCharSet(",");
    bool quoted = false;
    // Example: "Paris, France" in quotes becomes "Paris. France", so that splitting at commas
    // finds the same number of fields in every line. The quotes themselves stay and are removed
    // field by field below.
    for (char& c : Line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && quoted)
            c = '.';
    }
    // Fields count from 1: name, year, month, day, hour, minute, second, zone, one that is not
    // read, place, longitude and latitude.
    const auto field = [&](int n) { return ExtractWord(n, Line, comma); };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double zone = 0, longitude = 0, latitude = 0;
    // Everything is read into locals first, so a line that fails leaves Chart as it was. The chain
    // stops at the first field that cannot be read.
    const bool ok =
        !HasControlCharacter(Line) && WholeNumberOk(field(2), year) && WholeNumberOk(field(3), month) &&
        WholeNumberOk(field(4), day) && WholeNumberOk(field(5), hour) && WholeNumberOk(field(6), minute) &&
        WholeNumberOk(field(7), second) && FloatOk(field(8), zone) && FloatOk(field(11), longitude) &&
        FloatOk(field(12), latitude) && IsCalendarDate(year, month, day);
    if (!ok) return false;
    Chart.Name = Cut(RemoveChar(field(1), '"'), ConvertedNameCapacity);
    Chart.Place.year = year;
    Chart.Place.month = month;
    Chart.Place.day = day;
    Chart.Place.time = Packed(hour, minute, second);
    // The file counts zones west as positive and in decimal hours: 5.5 there becomes -5.30 here.
    // The coordinates need only the change of unit.
    Chart.Place.zone = DecimalToDms(-zone);
    Chart.Place.place = Cut(RemoveChar(field(10), '"'), PlaceNameCapacity);
    Chart.Place.longitude = DecimalToDms(longitude);
    Chart.Place.latitude = DecimalToDms(latitude);
    return true;
}

void ReadSolarFireAsc(TConvertedCharts& Lists, const std::vector<std::string>& Lines)
{
    // Starts at 1 because the first line is the header, which SaveAsSolarFireAsc writes as well.
    for (std::size_t i = 1; i < Lines.size(); ++i) {
        std::string line = Lines[i];
        if (line.empty()) continue;
        TConvertedChart chart = NewChart();
        if (AscLineToChart(line, chart))
            Lists.Charts.push_back(std::move(chart));
        else
            Lists.Rejected.push_back(line);
    }
}

// --- Solar Fire record files

std::size_t SolarFireRecordSize(int Format)
{
    // Bytes in one record. The default stands for version 5.
    switch (Format) {
    case FormatSolarFire12:
        return 115;
    case FormatSolarFire34:
        return 110;
    default:
        return 292;
    }
}

// A character array: up to its first zero byte or its end.
std::string CharArray(const std::uint8_t* At, std::size_t Size)
{
    std::size_t n = 0;
    while (n < Size && At[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(At), n);
}

// Signed, so that negative years and the -1 of the hemisphere flags come through.
std::int16_t Int16(const std::uint8_t* At)
{
    return static_cast<std::int16_t>(GetUInt16LE(At));
}

// Decodes one record and checks nothing: the caller must supply a full record of the format's size
// and test the date afterwards. Multi-byte numbers are little-endian and stand at odd offsets too,
// so they are read byte-wise by offset and not through a struct.
TConvertedChart SolarFireRecord(int Format, const std::uint8_t* r)
{
    TConvertedChart chart = NewChart();
    DateTimePlaceRecord& p = chart.Place;
    switch (Format) {
    case FormatSolarFire12: {
        chart.Name = CharArray(r, 30);
        p.place = CharArray(r + 34, 20);
        p.zone = -DecimalToDms(GetSingleLE(r + 74));
        p.day = Int16(r + 83);
        p.month = Int16(r + 85);
        p.year = Int16(r + 87);
        p.time = Packed(Int16(r + 89), Int16(r + 91), Int16(r + 93));
        p.longitude = PackDegMin(Int16(r + 95), Int16(r + 97));
        // In this format -1 marks east and north, and any other flag value makes the coordinate
        // negative.
        if (Int16(r + 99) != -1) p.longitude = -p.longitude;
        p.latitude = PackDegMin(Int16(r + 101), Int16(r + 103));
        if (Int16(r + 105) != -1) p.latitude = -p.latitude;
        break;
    }
    case FormatSolarFire34: {
        chart.Name = CharArray(r + 5, 30);
        p.place = CharArray(r + 35, 20);
        p.zone = -DecimalToDms(GetSingleLE(r + 75));
        p.day = r[84];
        p.month = r[85];
        p.year = Int16(r + 86);
        p.time = Packed(r[88], r[89], r[90]);
        p.longitude = Packed(r[92], r[93], r[94]);
        // The two flags of this format work in opposite ways: a longitude flag other than zero
        // means west, while a latitude flag of zero means south.
        if (r[91] != 0) p.longitude = -p.longitude;
        // The latitude group holds the flag, degrees and minutes; the byte after it is not read.
        p.latitude = r[96] + r[97] / 100.0;
        if (r[95] == 0) p.latitude = -p.latitude;
        break;
    }
    default: {
        chart.Name = CharArray(r + 2, 50);
        p.place = CharArray(r + 52, 20);
        // Here the coordinates are single-precision decimal degrees with the sign included. The
        // longitude counts west as positive, so it is turned round; the latitude is not.
        p.longitude = -DecimalToDms(GetSingleLE(r + 92));
        p.latitude = DecimalToDms(GetSingleLE(r + 96));
        p.year = Int16(r + 100);
        p.month = r[102];
        p.day = r[103];
        p.time = Packed(r[104], r[105], r[106]);
        p.zone = -DecimalToDms(GetSingleLE(r + 107));
        break;
    }
    }
    return chart;
}

void ReadSolarFireRecords(TConvertedCharts& Lists, int Format, const std::vector<std::uint8_t>& Data)
{
    if (Data.empty()) return;
    const std::size_t size = SolarFireRecordSize(Format);
    std::size_t at = Format == FormatSolarFire12 ? 0 : size; // versions 3-4 and 5 skip a header record
    // The file ends inside the header record, so all of its bytes are reported as damaged.
    if (at > Data.size()) {
        Lists.Rejected.push_back(DamagedEndText(Data.size()));
        return;
    }
    // Only whole records are decoded. Example: 250 bytes of 115-byte records give two charts, and
    // the remaining 20 bytes are reported below.
    for (; at + size <= Data.size(); at += size) {
        TConvertedChart chart = SolarFireRecord(Format, Data.data() + at);
        if (ChartDateIsReal(chart, Lists)) Lists.Charts.push_back(std::move(chart));
    }
    if (at < Data.size()) Lists.Rejected.push_back(DamagedEndText(Data.size() - at));
}

// --- Quick Chart

int QuickChartMonth(std::string Text)
{
    for (char& c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The two arrays run in parallel, and March has two spellings, hence 13 entries. An unknown
    // name gives 0, which QuickChartLine rejects.
    static const char* const names[] = {"JAN", "FEB", "MAR", "MAC", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const int months[] = {1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (Text == names[i]) return months[i];
    return 0;
}

bool UpperIs(std::string_view Text, char Letter)
{
    return Text.size() == 1 && std::toupper(static_cast<unsigned char>(Text[0])) == Letter;
}

// The latitude text: three or two characters of degrees, the hemisphere letter, minutes at
// characters 2-3 and seconds at 5-6 after the degrees.
bool QuickChartLatitude(std::string_view Text, double& Latitude)
{
    int degrees = 0;
    std::string_view rest;
    // Three digits are tried first, then two. Example: "40N26'46" fails with "40N", succeeds with
    // "40" and leaves "N26'46", whose columns 2-3 and 5-6 give 26 and 46, so the result is
    // 40.2646.
    if (WholeNumberOk(Text.substr(0, std::min<std::size_t>(3, Text.size())), degrees)) {
        rest = Text.substr(std::min<std::size_t>(3, Text.size()));
    } else {
        if (!WholeNumberOk(Text.substr(0, std::min<std::size_t>(2, Text.size())), degrees)) return false;
        rest = Text.substr(std::min<std::size_t>(2, Text.size()));
    }
    int minutes = 0, seconds = 0;
    // ColumnText pulls columns past the end back to the last character, so a rest of a single
    // digit would pass as minutes and seconds; the length test refuses it.
    if (!WholeNumberOk(ColumnText(rest, 2, 3), minutes) || !WholeNumberOk(ColumnText(rest, 5, 6), seconds) ||
        rest.size() < 2)
        return false;
    Latitude = Packed(degrees, minutes, seconds);
    if (std::toupper(static_cast<unsigned char>(rest[0])) == 'S') Latitude = -Latitude;
    return true;
}

// The line has fixed columns, counted from 1, and the separators between them are not checked.
// Chart is filled only after all fields have been read, and no place name is set.
bool QuickChartLine(const std::string& Line, TConvertedChart& Chart)
{
    if (HasControlCharacter(Line)) return false;
    const auto col = [&](int a, int b) { return ColumnText(Line, a, b); };
    DateTimePlaceRecord& p = Chart.Place;
    int day = 0, year = 0, hour = 0, minute = 0, second = 0, zoneHours = 0, zoneMinutes = 0;
    int lonDegrees = 0, lonMinutes = 0, lonSeconds = 0;
    const int month = QuickChartMonth(col(24, 26));
    std::string half = col(45, 46);
    for (char& c : half)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (month == 0 || (half != "AM" && half != "PM")) return false;
    // Kept as text because the sign of a zone such as "-00" is lost in the number.
    const std::string zoneText = col(51, 53);
    if (!WholeNumberOk(col(28, 29), day) || !WholeNumberOk(col(32, 35), year) ||
        !WholeNumberOk(col(36, 37), hour) || !WholeNumberOk(col(39, 40), minute) ||
        !WholeNumberOk(col(42, 43), second) || !WholeNumberOk(zoneText, zoneHours) ||
        !WholeNumberOk(col(55, 56), zoneMinutes) || !WholeNumberOk(col(57, 59), lonDegrees) ||
        !WholeNumberOk(col(61, 62), lonMinutes) || !WholeNumberOk(col(64, 65), lonSeconds))
        return false;
    if (!IsCalendarDate(year, month, day)) return false;
    double latitude = 0;
    if (!QuickChartLatitude(ColumnText(Line, 67, static_cast<int>(Line.size())), latitude)) return false;
    Chart.Name = Cut(col(1, 23), ConvertedNameCapacity);
    p.day = day;
    p.month = month;
    p.year = year;
    p.time = Hour12hTo24h(half == "PM", Packed(hour, minute, second));
    // The size is built without a sign first, then the sign is applied. Example: "-00" with 30
    // minutes gives 0.30, then -0.30, and after the turn to east positive 0.30.
    double zone = std::abs(zoneHours) + zoneMinutes / 100.0;
    if (NegativeText(zoneText, zoneHours)) zone = -zone;
    p.zone = -zone; // the file counts west as positive
    p.longitude = Packed(lonDegrees, lonMinutes, lonSeconds);
    if (UpperIs(col(60, 60), 'W')) p.longitude = -p.longitude;
    p.latitude = latitude;
    return true;
}

void ReadQuickChart(TConvertedCharts& Lists, const std::vector<std::string>& Lines)
{
    // Starts with the first line: this format has no header to skip.
    for (const std::string& line : Lines) {
        if (line.empty()) continue;
        TConvertedChart chart = NewChart();
        if (QuickChartLine(line, chart))
            Lists.Charts.push_back(std::move(chart));
        else
            Lists.Rejected.push_back(line);
    }
}

// --- Zet

// Degrees, minutes and seconds of a Zet coordinate; false when degrees or minutes cannot be read.
bool ZetCoordinate(const std::string& Field, bool QuoteForDegrees, char Negative, double& Value)
{
    static const CharSet marks = MakeCharSet(std::string("'-ENSW") + DegreeSign);
    static const CharSet marksQuote = MakeCharSet(std::string("'-ENSW\"") + DegreeSign);
    int degrees = 0, minutes = 0, seconds = 0;
    // The flag only decides whether a double quote may end the degrees; minutes and seconds accept
    // it in either case. Example: 37, a degree sign, 35'12"E gives 37.3512.
    if (!WholeNumberOk(ExtractWord(1, Field, QuoteForDegrees ? marksQuote : marks), degrees) ||
        !WholeNumberOk(ExtractWord(2, Field, marksQuote), minutes))
        return false;
    // Seconds are optional and count as 0 when they are missing or cannot be read.
    if (!WholeNumberOk(ExtractWord(3, Field, marksQuote), seconds)) seconds = 0;
    Value = Packed(degrees, minutes, seconds);
    // The hemisphere letter alone gives the sign. A minus is one of the separators above and so
    // has no effect on it.
    if (Field.find(Negative) != std::string::npos) Value = -Value;
    return true;
}

bool ZetLineToChart(const std::string& Line, TConvertedChart& Chart)
{
    static const CharSet semicolon = MakeCharSet(";");
    static const CharSet dot = MakeCharSet(".");
    static const CharSet colon = MakeCharSet(":");
    if (HasControlCharacter(Line)) return false;
    const auto field = [&](int n) { return ExtractWord(n, Line, semicolon); };
    DateTimePlaceRecord& p = Chart.Place;
    // Blanks are removed because they may stand around the separators: the writer puts one after
    // the date and one after each semicolon, and a blank behind a number would make WholeNumberOk
    // fail.
    const std::string date = RemoveChar(field(2), ' ');
    int day = 0, month = 0, year = 0;
    if (!WholeNumberOk(ExtractWord(1, date, dot), day) || !WholeNumberOk(ExtractWord(2, date, dot), month) ||
        !WholeNumberOk(ExtractWord(3, date, dot), year) || !IsCalendarDate(year, month, day))
        return false;
    const std::string time = RemoveChar(field(3), ' ');
    int hours = 0, minutes = 0, seconds = 0;
    if (!WholeNumberOk(ExtractWord(1, time, colon), hours) ||
        !WholeNumberOk(ExtractWord(2, time, colon), minutes))
        return false;
    if (!WholeNumberOk(ExtractWord(3, time, colon), seconds)) seconds = 0;
    const std::string zoneText = RemoveChar(field(4), ' ');
    const std::string zoneHoursText = ExtractWord(1, zoneText, colon);
    // The hours of the zone are required, its minutes and seconds are optional.
    int zoneHours = 0, zoneMinutes = 0, zoneSeconds = 0;
    if (!WholeNumberOk(zoneHoursText, zoneHours)) return false;
    if (!WholeNumberOk(ExtractWord(2, zoneText, colon), zoneMinutes)) zoneMinutes = 0;
    if (!WholeNumberOk(ExtractWord(3, zoneText, colon), zoneSeconds)) zoneSeconds = 0;
    double latitude = 0, longitude = 0;
    if (!ZetCoordinate(field(6), false, 'S', latitude) || !ZetCoordinate(field(7), true, 'W', longitude))
        return false;
    Chart.Name = Cut(field(1), ConvertedNameCapacity);
    p.day = day;
    p.month = month;
    p.year = year;
    p.time = Packed(hours, minutes, seconds);
    p.zone = Packed(std::abs(zoneHours), zoneMinutes, zoneSeconds);
    // Zones in this format count east as positive, as they do in the chart, so the sign is taken
    // over unchanged.
    if (NegativeText(zoneHoursText, zoneHours)) p.zone = -p.zone;
    // The place without the one blank that follows its separator ("; "), as the writer puts it.
    std::string place = field(5);
    if (!place.empty() && place.front() == ' ') place.erase(0, 1);
    p.place = Cut(place, PlaceNameCapacity);
    p.latitude = latitude;
    p.longitude = longitude;
    return true;
}

void ReadZet(TConvertedCharts& Lists, const std::vector<std::string>& Lines)
{
    for (const std::string& line : Lines) {
        if (line.empty()) continue;
        TConvertedChart chart = NewChart();
        if (ZetLineToChart(line, chart))
            Lists.Charts.push_back(std::move(chart));
        else
            Lists.Rejected.push_back(line);
    }
}

// --- the program's own data bases

bool ReadChartBase(TConvertedCharts& Lists, const std::string& FileName)
{
    const int kind = DataFileKind(FileName);
    // A file of unknown kind that can be read counts as loaded, with no charts; only an unreadable
    // one is a failure.
    if (kind == KindUnknown) return platform::ReadFileBytes(FileName).has_value();
    TChartBaseFile file;
    if (!ChartBaseOpen(file, FileName, kind)) return false;
    while (!ChartBaseEof(file)) {
        TChartBaseRecord record;
        // A record that does not come back as ReadOk is passed over without an entry in Rejected.
        if (ChartBaseReadRecord(file, record) != ReadOk) continue;
        TConvertedChart chart;
        UnpackChartRecord(record, chart.Place);
        chart.Name = record.Name;
        if (ChartDateIsReal(chart, Lists)) Lists.Charts.push_back(std::move(chart));
    }
    // Bytes after the last whole record are reported in the same words as for the Solar Fire
    // record files.
    if (file.PartialBytes > 0) Lists.Rejected.push_back(DamagedEndText(file.PartialBytes));
    ChartBaseClose(file);
    return true;
}

std::string Fixed4(double Value)
{
    // The text is made at a fixed width of 9; the blanks that fill it are taken out because the
    // value stands between commas.
    return RemoveChar(FloatToFixedText(9, 4, Value), ' ');
}

// Degrees, minutes and seconds of a coordinate, each of two digits at least, with its letter.
std::string ZetCoordinateText(double Value, char Positive, char Negative)
{
    int d = 0, m = 0, s = 0;
    SplitDms(d, m, s, std::fabs(Value));
    // Zero takes the negative letter. Reading it back gives -0, which compares equal to 0.
    return TwoDigits(d) + DegreeSign + TwoDigits(m) + "'" + TwoDigits(s) + "\"" +
           (Value > 0 ? Positive : Negative);
}

// The last line gets its line end too.
std::string JoinLines(const std::vector<std::string>& Lines)
{
    std::string data;
    for (const std::string& line : Lines)
        data += line + "\r\n";
    return data;
}

} // namespace

// The three Solar Fire record formats share one file pattern, so the name cannot tell them apart;
// LoadForeignCharts goes by the file's size.
const std::array<ForeignFormatEntry, ForeignFormatCount> ForeignFormats = {{
    {"Solar Fire Asc format (*.asc)", "*.ASC"},
    {"Solar Fire v. 1-2", "*.CHT"},
    {"Solar Fire v. 3-4", "*.CHT"},
    {"Solar Fire v. 5", "*.CHT"},
    {"Quick Chart Format  (*.qck)", "*.QCK"},
    {"Zet Format (*.zbs)", "*.ZBS"},
    {"Orvundel Dos  (*.ddd)", "*.DDD"},
    {"Orvundel v6-7 (*.wwd)", "*.WDD"},
    {"Orvundel Kvralen (*.kvr)", "*.KVR"},
}};

// The numbers are compared exactly, without the tolerance that the writers' notes use.
bool operator==(const TConvertedChart& A, const TConvertedChart& B)
{
    const DateTimePlaceRecord &a = A.Place, &b = B.Place;
    return A.Name == B.Name && a.year == b.year && a.month == b.month && a.day == b.day && a.time == b.time &&
           a.zone == b.zone && a.place == b.place && a.latitude == b.latitude && a.longitude == b.longitude &&
           a.height == b.height;
}

void ClearConvertedList(TConvertedCharts& Lists)
{
    Lists.Charts.clear();
    Lists.Rejected.clear();
}

std::string CannotReadForeignFileText(const std::string& FileName)
{
    return "Cannot read the file " + FileName;
}

std::string ImpossibleDateEntry(const std::string& Name, int Day, int Month, int Year)
{
    return Name + ": no such date " + std::to_string(Day) + "." + std::to_string(Month) + "." +
           std::to_string(Year);
}

std::string DamagedEndText(std::size_t Bytes)
{
    return "damaged end of file: " + std::to_string(Bytes) + " bytes";
}

// Accepts leading blanks, one sign and then digits only; a blank behind the number makes it fail.
// The value -1000 is refused as well. Value is left untouched on failure, so callers that allow a
// missing number set their own default.
bool WholeNumberOk(std::string_view Text, int& Value)
{
    std::size_t i = 0;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
    // Nothing but blanks, or a sign alone, is not a number.
    if (i == Text.size()) return false;
    long long v = 0;
    for (; i < Text.size(); ++i) {
        if (Text[i] < '0' || Text[i] > '9') return false;
        v = v * 10 + (Text[i] - '0');
        // Checked inside the loop so that a long row of digits cannot overflow v. The limit is one
        // above INT_MAX because INT_MIN has that size before its sign is applied.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN || v == -1000) return false;
    Value = static_cast<int>(v);
    return true;
}

int DetectSolarFireVersion(std::uintmax_t FileSize, int Chosen)
{
    const bool by115 = FileSize % 115 == 0, by110 = FileSize % 110 == 0, by292 = FileSize % 292 == 0;
    // The size decides only when it fits exactly one record length. 1150 bytes fit 115 alone and
    // mean version 1-2; 2530 fit both 115 and 110, so the chosen format stays. It also stays for
    // an empty file, which fits all three, and for a damaged one that fits none.
    if (by115 + by110 + by292 != 1) return Chosen;
    return by115 ? FormatSolarFire12 : by110 ? FormatSolarFire34 : FormatSolarFire5;
}

// Columns count from 1 and Last is included: 2 to 3 of "ABCDE" is "BC". Both ends are pulled back
// to the length of the line, so 4 to 9 gives "DE" and a First past the end gives the last
// character.
std::string ColumnText(std::string_view Line, int First, int Last)
{
    const int length = static_cast<int>(Line.size());
    First = std::min(First, length);
    Last = std::min(Last, length);
    if (length == 0 || First < 1 || Last < First) return {};
    return std::string(
        Line.substr(static_cast<std::size_t>(First - 1), static_cast<std::size_t>(Last - First + 1)));
}

double PackDegMin(int Degrees, int Minutes)
{
    // A number from 60 up is taken as minutes and seconds in one: 30 with 15 gives 30.15, and 30
    // with 1530 gives 30.1530.
    return Minutes < 60 ? Degrees + Minutes / 100.0 : Degrees + Minutes / 10000.0;
}

bool LoadForeignCharts(TConvertedCharts& Lists, int Format, const std::string& FileName)
{
    ClearConvertedList(Lists);
    // Formats from FormatDdd on are the program's own data bases and are read record by record
    // through the chart base functions, not as one block of bytes.
    if (Format >= FormatDdd) {
        if (ReadChartBase(Lists, FileName)) return true;
        // Drops whatever was gathered before the failure, so that false comes with empty lists.
        ClearConvertedList(Lists);
        return false;
    }
    const auto data = platform::ReadFileBytes(FileName);
    if (!data) return false;
    switch (Format) {
    case FormatSolarFire12:
    case FormatSolarFire34:
    case FormatSolarFire5:
        // The chosen version is only the fallback when the size does not settle it.
        ReadSolarFireRecords(Lists, DetectSolarFireVersion(data->size(), Format), *data);
        break;
    case FormatQuickChart:
        ReadQuickChart(Lists, TextLines(*data));
        break;
    case FormatZet:
        ReadZet(Lists, TextLines(*data));
        break;
    default:
        ReadSolarFireAsc(Lists, TextLines(*data));
        break;
    }
    return true;
}

namespace {

std::string ZetLineWithName(const TConvertedChart& Chart, const std::string& Name)
{
    const DateTimePlaceRecord& p = Chart.Place;
    int h = 0, m = 0, s = 0;
    SplitDms(h, m, s, p.time);
    int zh = 0, zm = 0, zs = 0;
    // The sign is written separately below, so that a zone of -0.30 comes out as "-00:30" and
    // keeps its minus for the reader.
    SplitDms(zh, zm, zs, std::fabs(p.zone));
    std::string line = Name + "; ";
    line += IntToShortText(p.day) + "." + IntToShortText(p.month) + "." + IntToShortText(p.year) + " ";
    line += "; " + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    line += "; " + std::string(p.zone < 0 ? "-" : "") + TwoDigits(zh) + ":" + TwoDigits(zm);
    line += "; " + p.place + "; " + ZetCoordinateText(p.latitude, 'N', 'S') + "; " +
            ZetCoordinateText(p.longitude, 'E', 'W');
    return line;
}

std::string AscLineWithName(const TConvertedChart& Chart, const std::string& Name)
{
    const DateTimePlaceRecord& p = Chart.Place;
    int h = 0, m = 0, s = 0;
    SplitDms(h, m, s, p.time);
    std::string line = "\"" + Name + "\"";
    for (const std::int64_t v : {std::int64_t{p.year}, std::int64_t{p.month}, std::int64_t{p.day},
                                 std::int64_t{h}, std::int64_t{m}, std::int64_t{s}})
        line += "," + IntToShortText(v);
    // The zone goes back to west positive and decimal hours, the reverse of AscLineToChart. The
    // empty pair of quotes holds the ninth field, which the reader skips, so that the place stays
    // tenth. Quotes inside the place are removed because they would upset the reader's count of
    // open and closed quotes.
    line += "," + Fixed4(DmsToDecimal(-p.zone)) + ",\"\",\"" + RemoveChar(p.place, '"') + "\"," +
            Fixed4(DmsToDecimal(p.longitude)) + "," + Fixed4(DmsToDecimal(p.latitude));
    return line;
}

// A line of at most 255 characters, the readers' limit: the name is shortened as far as the line
// needs (what else a line holds stays well inside the limit).
std::string FittedLine(std::string Name, const std::function<std::string(const std::string&)>& Build)
{
    // Example: a line of 300 characters with a name of 60 is 45 too long, so the name is cut to 15
    // and the line built again. The inner min keeps the subtraction from going below zero when the
    // excess is larger than the name.
    std::string line = Build(Name);
    if (line.size() > LineCapacity) {
        Name.resize(Name.size() - std::min(Name.size(), line.size() - LineCapacity));
        line = Build(Name);
    }
    return Cut(line, LineCapacity);
}

// Within a second of time or arc: what the text formats keep.
constexpr double TextTolerance = 1.0 / 3600;

// "<name>: <what changes>" when the chart comes back otherwise; empty when it comes back equal.
std::string Note(const TConvertedChart& Chart, const TConvertedChart& Back, double Tolerance)
{
    // Compares the chart with its read-back form; a tolerance of 0 asks for exact values.
    const std::string changes = ChartChanges(Chart.Place, Chart.Name, Back.Place, Back.Name, Tolerance);
    return changes.empty() ? changes : Chart.Name + ": " + changes;
}

// The text writers: every chart's values checked first (nothing is written otherwise), then each line
// read back as the reader reads it, and the charts that come back otherwise noted.
ChartSaveNotes SaveTextLines(const std::vector<TConvertedChart>& Charts, const std::string& FileName,
                             std::vector<std::string> Lines, std::string (*Line)(const TConvertedChart&),
                             bool (*Read)(std::string&, TConvertedChart&))
{
    // A separate pass before any line is built: one chart with a problem throws, and an existing
    // file stays as it is.
    for (const TConvertedChart& chart : Charts)
        if (const std::string problem = ChartValuesProblem(chart.Place); !problem.empty())
            throw platform::FileError(ChartNotWrittenText(chart.Name, problem));
    ChartSaveNotes notes;
    for (const TConvertedChart& chart : Charts) {
        Lines.push_back(Line(chart));
        // Read gets a copy because the Solar Fire reader changes commas in the text it is given,
        // while Lines must keep the line as it is to be written.
        std::string text = Lines.back();
        TConvertedChart back = NewChart();
        std::string note = Read(text, back) ? Note(chart, back, TextTolerance)
                                            : chart.Name + ": the line written cannot be read back";
        if (!note.empty()) notes.push_back(std::move(note));
    }
    // Notes do not stop the saving; they tell the caller what the file holds differently.
    platform::SaveFileAtomically(FileName, JoinLines(Lines));
    return notes;
}

// Gives ZetLineToChart, which takes a constant line, the signature that SaveTextLines expects of a
// reader.
bool ZetLineBack(std::string& Line, TConvertedChart& Chart)
{
    return ZetLineToChart(Line, Chart);
}

} // namespace

std::string ZetLine(const TConvertedChart& Chart)
{
    // A semicolon in the name would end the field early and shift all the others.
    return FittedLine(RemoveChar(Chart.Name, ';'),
                      [&](const std::string& Name) { return ZetLineWithName(Chart, Name); });
}

std::string SolarFireAscLine(const TConvertedChart& Chart)
{
    // A double quote in the name would close the quoted field, and a comma after it would then
    // split the name.
    return FittedLine(RemoveChar(Chart.Name, '"'),
                      [&](const std::string& Name) { return AscLineWithName(Chart, Name); });
}

ChartSaveNotes SaveAsChartBase(const std::vector<TConvertedChart>& Charts, const std::string& FileName)
{
    std::string data;
    data.reserve(Charts.size() * ChartBaseRecordSize);
    ChartSaveNotes notes;
    for (const TConvertedChart& chart : Charts) {
        const ChartBaseBytes bytes = EncodeChartBaseRecord(PlaceRecordToChartRecord(chart.Place, chart.Name));
        data.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Decodes the very bytes that go into the file, so the note shows what the record layout
        // could not hold. The tolerance is 0 here, unlike for the text formats.
        const TChartBaseRecord record = DecodeChartBaseRecord(bytes.data());
        TConvertedChart back;
        UnpackChartRecord(record, back.Place);
        back.Name = record.Name;
        if (std::string note = Note(chart, back, 0); !note.empty()) notes.push_back(std::move(note));
    }
    platform::SaveFileAtomically(FileName, data);
    return notes;
}

ChartSaveNotes SaveAsZet(const std::vector<TConvertedChart>& Charts, const std::string& FileName)
{
    return SaveTextLines(Charts, FileName, {}, ZetLine, ZetLineBack);
}

ChartSaveNotes SaveAsSolarFireAsc(const std::vector<TConvertedChart>& Charts, const std::string& FileName)
{
    // The header goes in as the first line because ReadSolarFireAsc skips that line unread;
    // without it the first chart would be lost.
    return SaveTextLines(Charts, FileName, {SolarFireAscHeader}, SolarFireAscLine, AscLineToChart);
}

} // namespace qv
