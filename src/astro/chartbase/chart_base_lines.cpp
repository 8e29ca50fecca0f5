#include "astro/chartbase/chart_base_lines.hpp"

#include "core/base/short_string.hpp"
#include "core/text/dos_text.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/date_texts.hpp"

#include <cmath>

namespace qv {

namespace {

constexpr std::size_t WordCapacity = 50;

std::string Fixed(double Value)
{
    return FloatToFixedText(6, 4, std::fabs(Value));
}

bool WholeNumber(const std::string& Text, std::int16_t& Out)
{
    std::int32_t v = 0;
    if (Text.empty() || !TextToIntOk(Text, v)) return false;
    Out = static_cast<std::int16_t>(v);
    return true;
}

// The time part: its first ":" read as the decimal point (a decimal comma is accepted).
bool ReadTime(std::string Text, double& Out)
{
    const auto colon = Text.find(':');
    if (colon != std::string::npos) Text[colon] = '.';
    return TextToFloatOk(Text, Out);
}

// One coordinate part: the letters E, N, S and W removed, negated when it holds Negative.
bool ReadCoordinate(const std::string& Part, char Negative, double& Out)
{
    double v = 0;
    if (!TextToFloatOk(RemoveChars(Part, MakeCharSet("ENSW")), v)) return false;
    Out = Part.find(Negative) != std::string::npos ? -v : v;
    return true;
}

void ReadCoordinates(TChartBaseRecord& r, const std::string& Parts)
{
    const CharSet comma = MakeCharSet(",");
    const std::string up = UpperCaseAscii(Parts.substr(0, WordCapacity));
    if (!ReadCoordinate(ExtractWord(1, up, comma), 'S', r.Latitude)) return;
    if (!ReadCoordinate(ExtractWord(2, up, comma), 'W', r.Longitude)) return;
    ReadCoordinate(ExtractWord(3, up, comma), 'W', r.Zone);
}

} // namespace

std::string ChartRecordToDddLine(const TChartBaseRecord& r)
{
    // Trailing blanks are not written (an underscore the name itself ends with stays), the other
    // blanks become "_"; a name of no character is written "_", so that every line reads back.
    std::string name;
    WinToDosText(r.Name, name);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    name = ReplaceAll(" ", "_", name);
    if (name.empty()) name = "_";
    std::string time = Fixed(r.Time);
    if (const auto dot = time.find('.'); dot != std::string::npos) time[dot] = ':';
    std::string word = IntToShortText(r.Day) + "." + IntToShortText(r.Month) + "." + IntToShortText(r.Year) +
                       "." + TrimShort(time);
    word = CutToCapacity(word, WordCapacity);
    if (r.Latitude != 0 || r.Longitude != 0) {
        word += "(" + TrimShort(Fixed(r.Latitude)) + (r.Latitude > 0 ? "N" : "S") + "," +
                TrimShort(Fixed(r.Longitude)) + (r.Longitude > 0 ? "E" : "W") + "," +
                TrimShort(Fixed(r.Zone)) + (r.Zone > 0 ? "E" : "W") + ")";
        word = CutToCapacity(word, WordCapacity);
    }
    return CutToCapacity(name + " " + word, ChartBaseLineCapacity);
}

std::string ChartRecordToCsvLine(const TChartBaseRecord& r)
{
    DateTimePlaceRecord place;
    UnpackChartRecord(r, place);
    // A comma or a Tab in the name would split its field: both become "_", and an empty name "_".
    std::string name = ReplaceAll("\t", "_", ReplaceAll(",", "_", r.Name));
    if (name.empty()) name = "_";
    return name + "," + IntToShortText(r.Month) + "/" + IntToShortText(r.Day) + "/" + IntToShortText(r.Year) +
           "," + TrimShort(FloatToFixedText(8, 4, r.Time)) + "," + RemoveBlanks(PlaceLatitudeText(place, 0)) +
           "," + RemoveBlanks(PlaceLongitudeText(place, 0)) + "," + RemoveBlanks(TimeZoneText(place, true));
}

bool TextLineToChartRecord(TChartBaseRecord& r, std::string_view Line, bool Csv)
{
    r = TChartBaseRecord{};
    r.Time = 12.0;
    const std::string line(Line.substr(0, ChartBaseLineCapacity));
    if (Csv) {
        const CharSet sep = MakeCharSet(",\t");
        r.Name = CutToCapacity(ExtractWord(1, line, sep), ChartBaseNameCapacity);
        const CharSet dateSep = MakeCharSet("/-");
        const std::string date = ExtractWord(2, line, sep);
        if (r.Name.empty() || !WholeNumber(ExtractWord(1, date, dateSep), r.Month) ||
            !WholeNumber(ExtractWord(2, date, dateSep), r.Day) ||
            !WholeNumber(ExtractWord(3, date, dateSep), r.Year))
            return false;
        const std::string time = ExtractWord(3, line, sep);
        if (time.empty() || !ReadTime(time, r.Time)) return true;
        if (!ReadCoordinate(ExtractWord(4, UpperCaseAscii(line), sep), 'S', r.Latitude)) return true;
        if (!ReadCoordinate(ExtractWord(5, UpperCaseAscii(line), sep), 'W', r.Longitude)) return true;
        ReadCoordinate(ExtractWord(6, UpperCaseAscii(line), sep), 'W', r.Zone);
        return true;
    }
    const CharSet blank = MakeCharSet(" ");
    r.Name = CutToCapacity(ExtractWord(1, line, blank), ChartBaseNameCapacity);
    const std::string word = ExtractWord(2, line, blank);
    const auto open = word.find('(');
    const std::string date = CutToCapacity(word.substr(0, open), WordCapacity);
    const CharSet dot = MakeCharSet(".");
    if (r.Name.empty() || !WholeNumber(ExtractWord(1, date, dot), r.Day) ||
        !WholeNumber(ExtractWord(2, date, dot), r.Month) || !WholeNumber(ExtractWord(3, date, dot), r.Year))
        return false;
    const std::string time = ExtractWord(4, date, dot);
    if (!time.empty() && !ReadTime(time, r.Time)) return true;
    if (open == std::string::npos) return true;
    const auto close = word.find(')', open);
    ReadCoordinates(r,
                    word.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    return true;
}

} // namespace qv
