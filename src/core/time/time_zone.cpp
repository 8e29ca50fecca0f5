/*
 * Keeps a place's history of offsets from universal time, reads and writes it as text, and answers
 * which offset holds at a moment. Lines are parsed into periods whose beginnings are computed once
 * in local and in universal time; each period list then carries one lookup per time scale. A query
 * asks the lookup for an index and takes the offset from the period at that index, so the list and
 * both lookups must stay in step.
 */
#include "core/time/time_zone.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/text/char_set.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "platform/ansi_case.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv {

namespace {

const CharSet CommaSet = MakeCharSet(",");

} // namespace

TZonePeriods::TZonePeriods(std::vector<TZonePeriod> Items) : items_(std::move(Items))
{
    // Two lookups are needed because the orders can differ: a period from 2:00 at offset -5 begins
    // at 7:00 universal time, one from 3:00 the same day at offset -3 already at 6:00.
    std::vector<double> local, ut;
    local.reserve(items_.size());
    ut.reserve(items_.size());
    for (const auto& p : items_) {
        local.push_back(p.BeginLocal);
        ut.push_back(p.BeginUT);
    }
    local_ = TPeriodLookup(std::move(local), PeriodChoice::Latest);
    ut_ = TPeriodLookup(std::move(ut), PeriodChoice::Latest);
}

void TZonePeriods::push_back(const TZonePeriod& Period)
{
    // All three grow together, since an index returned by either lookup is used directly on
    // items_.
    items_.push_back(Period);
    local_.Append(Period.BeginLocal);
    ut_.Append(Period.BeginUT);
}

void TZonePeriods::clear()
{
    items_.clear();
    local_.Clear();
    ut_.Clear();
}

void T_TZ::Clear()
{
    Periods.clear();
}

void T_TZ::Assign(const T_TZ& Source)
{
    // Without this test, assigning a history to itself would empty the periods before they are
    // copied.
    if (this == &Source) return;
    Clear();
    Name = Source.Name;
    Periods = Source.Periods;
}

TZonePeriod MakeZonePeriod(double Offset, std::int32_t Year, std::int32_t Month, std::int32_t Day,
                           std::int32_t Hour)
{
    TZonePeriod p;
    p.Offset = Offset;
    p.Year = Year;
    p.Month = Month;
    p.Day = Day;
    p.Hour = Hour;
    p.BeginLocal = JulianCenturies1900(Year, Month, Day, Hour);
    // The period's own offset, not that of the period before, carries its beginning to universal
    // time: 2:00 local at offset -5 becomes 2 + 5 = 7:00.
    p.BeginUT = p.BeginLocal - OneDayJC * Offset / 24;
    return p;
}

bool ParsePeriodLine(std::string_view Line, TZonePeriod& Period)
{
    double offset = 0;
    if (!TextToFloatTry(ExtractWord(1, Line, CommaSet), offset, 0)) return false;
    Period.Offset = -offset;
    // The order is that of the file's fields: "5,11,4,2007,2" is offset -5 from 4 November 2007,
    // 2:00. Only the number form is tested; the date itself is not checked against the calendar.
    std::int32_t* const fields[] = {&Period.Month, &Period.Day, &Period.Year, &Period.Hour};
    for (int i = 0; i < 4; ++i)
        if (!TextToIntOk(ExtractWord(i + 2, Line, CommaSet), *fields[i])) return false;
    Period = MakeZonePeriod(Period.Offset, Period.Year, Period.Month, Period.Day, Period.Hour);
    return true;
}

std::string PeriodLineText(const TZonePeriod& Period)
{
    // Adding 0.0 turns the -0 of a zero offset into 0.
    std::string offset = FloatToCompactText(false, -Period.Offset + 0.0);
    // A decimal comma would read back as a field separator and shift the fields after it.
    for (char& c : offset)
        if (c == ',') c = '.';
    return offset + "," + std::to_string(Period.Month) + "," + std::to_string(Period.Day) + "," +
           std::to_string(Period.Year) + "," + std::to_string(Period.Hour);
}

bool T_TZ::LoadFromFile(const std::string& FileName)
{
    // With an error code exists does not throw; a failed query counts as a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(FileName, ec)) {
        Name = FileBaseName(FileName);
        return false;
    }
    // A read error leaves the name and the periods as they were.
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw platform::FileError("cannot open the time-zone file \"" + FileName + "\"");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(std::move(line));
    // Reaching the end of the file also stops the loop, but only a real read error sets bad().
    // Testing it before the name changes keeps the old history whole.
    if (in.bad()) throw platform::FileError("cannot read the time-zone file \"" + FileName + "\"");
    // Must precede LoadFromLines, which keeps the current name when the file has no place line.
    Name = FileBaseName(FileName);
    LoadFromLines(lines);
    return true;
}

void T_TZ::LoadFromLines(const std::vector<std::string>& Lines)
{
    // Name and periods are gathered in locals and moved in at the end, so an exception on the way
    // leaves the old history intact.
    std::string name = Name;
    std::vector<TZonePeriod> periods;
    for (std::string line : Lines) {
        if (line.size() > ShortStringCapacity) line.resize(ShortStringCapacity);
        // The file is read in binary, so a CR LF line still ends in its CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the place line, so a place line containing "//" is skipped as a comment
        // too.
        if (line.find("//") != std::string::npos) continue;
        if (platform::UpperCaseAnsi(line).find("PLACE=") != std::string::npos) {
            // "Place=New York=x" gives "New York"; without a second "=" the name runs to the
            // line's end. Of several place lines the last one counts.
            const auto first = line.find('=');
            const auto second = line.find('=', first + 1);
            name =
                line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            if (name.size() > TimeZoneNameCapacity) name.resize(TimeZoneNameCapacity);
            continue;
        }
        TZonePeriod period;
        if (ParsePeriodLine(line, period)) periods.push_back(period);
    }
    Name = std::move(name);
    // The vector becomes a TZonePeriods here, which builds both lookups once for the whole list
    // instead of period by period.
    Periods = std::move(periods);
}

std::string T_TZ::Text() const
{
    std::string text = "Place=" + Name + "\r\n";
    for (const auto& p : Periods)
        text += PeriodLineText(p) + "\r\n";
    return text;
}

void T_TZ::SaveToFile(const std::string& FileName) const
{
    platform::SaveFileAtomically(FileName, Text());
}

double T_TZ::OffsetAtDate(int Year, int Month, int Day, double Hour, double DefaultOffset) const
{
    return OffsetAtLocalT(JulianCenturies1900(Year, Month, Day, Hour), DefaultOffset);
}

double T_TZ::OffsetAtLocalT(double LocalT, double DefaultOffset) const
{
    // The index is -1 before every beginning, for NaN and for an empty history, and must be tested
    // before the cast to an unsigned index.
    const int i = Periods.PeriodAtLocal(LocalT);
    return i < 0 ? DefaultOffset : Periods[static_cast<std::size_t>(i)].Offset;
}

double T_TZ::OffsetAtT(double T, double DefaultOffset) const
{
    const int i = Periods.PeriodAtUT(T);
    return i < 0 ? DefaultOffset : Periods[static_cast<std::size_t>(i)].Offset;
}

double T_TZ::FirstChangeBetween(double T1, double T2) const
{
    const double lo = std::fmin(T1, T2);
    const double hi = std::fmax(T1, T2);
    // The binary search is valid only with ascending beginnings, where those at or before lo all
    // come first.
    if (Periods.UTAscending()) {
        // The first beginning after lo is the first in list order that can lie below hi.
        const auto after = std::partition_point(Periods.begin(), Periods.end(),
                                                [&](const TZonePeriod& p) { return p.BeginUT <= lo; });
        // Both ends are excluded, so passing a returned moment back as the lower end finds the
        // next later change.
        return after != Periods.end() && after->BeginUT < hi ? after->BeginUT : EmptyValue;
    }
    // Out of order, the list position decides, not the time: beginnings 0.5 and 0.3 between 0 and
    // 1 give 0.5.
    for (const auto& p : Periods)
        if (p.BeginUT > lo && p.BeginUT < hi) return p.BeginUT;
    return EmptyValue;
}

void T_TZ::ListPeriods(std::vector<std::string>& Lines) const
{
    Lines.clear();
    for (const auto& p : Periods) {
        std::string line = std::to_string(p.Day) + " " + MonthAbbreviation(p.Month) + " " +
                           std::to_string(p.Year) + "  " + FloatToCompactText(false, std::fabs(p.Offset)) +
                           " " + (p.Offset <= 0 ? "W" : "E");
        if (line.size() > 25) line.resize(25);
        Lines.push_back(std::move(line));
    }
}

bool LoadProgramTimeZone()
{
    const auto resolved = platform::ResolveInProgramFolder("TZ.tz_def");
    // Returning here also keeps the name, which LoadFromFile would replace even for a missing
    // file.
    if (!resolved.exists) return false;
    return ProgramTimeZone.LoadFromFile(resolved.path.string());
}

} // namespace qv
