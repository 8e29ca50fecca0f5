#pragma once
// Time-zone histories: the offsets from universal time that a place keeps over the years (standard
// time, summer time, historical changes), and their files ("TZ.tz_def", "*.tz").
//
// Offsets are hours east positive in memory (New York standard time is -5) and west positive in the
// files ("5"); reading and writing negate them. A file is single-byte text, one item a line (a line
// is cut at 255 characters): a line containing "//" is a comment; a line containing "PLACE=" (any
// letter case) names the place by the text between its first and second "="; every other line is
// a period "offset,month,day,year,hour" (offset with "." or ",", the hour a whole local hour), and a
// line that does not read as one is dropped.
#include "core/time/period_lookup.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One period of a history: from its beginning on, Offset is in force.
struct TZonePeriod
{
    double Offset = 0;     // hours, east positive
    double BeginLocal = 0; // the beginning in local time, Julian centuries since 1900.0
    double BeginUT = 0;    // the same in universal time: BeginLocal - Offset hours
    std::int32_t Year = 0; // the beginning as written in the file
    std::int32_t Month = 0;
    std::int32_t Day = 0;
    std::int32_t Hour = 0; // a whole hour of local time
};

inline constexpr std::size_t TimeZoneNameCapacity = 100;

// The periods of a history in file order, read as a vector is; they change only as a whole or at
// the end, so the list keeps the lookups of the period in force by local and by universal time
// alongside (see period_lookup.hpp), and a lookup searches by halves whatever the order.
class TZonePeriods
{
public:
    using value_type = TZonePeriod;
    using const_iterator = std::vector<TZonePeriod>::const_iterator;

    TZonePeriods() = default;
    TZonePeriods(std::initializer_list<TZonePeriod> Items) : TZonePeriods(std::vector<TZonePeriod>(Items)) {}
    TZonePeriods(std::vector<TZonePeriod> Items);

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const TZonePeriod& operator[](std::size_t I) const { return items_[I]; }
    const TZonePeriod& front() const { return items_.front(); }
    const TZonePeriod& back() const { return items_.back(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<TZonePeriod>& Items() const { return items_; }

    void push_back(const TZonePeriod& Period);
    void clear();
    void reserve(std::size_t Count) { items_.reserve(Count); }

    // Whether every beginning is at or after the one before (in local time and universal time).
    bool LocalAscending() const { return local_.Ascending(); }
    bool UTAscending() const { return ut_.Ascending(); }
    // The period in force at a local moment or a moment of universal time, by the rule of the
    // history's lookups: of the periods that hold the moment the latest in file order (the last
    // period once it has begun); -1 when none does.
    int PeriodAtLocal(double LocalT) const { return local_.At(LocalT); }
    int PeriodAtUT(double T) const { return ut_.At(T); }

private:
    std::vector<TZonePeriod> items_;
    TPeriodLookup local_{PeriodChoice::Latest}, ut_{PeriodChoice::Latest};
};

// The history of one place: its name and its periods in file order. Nothing sorts them; the
// lookups give the period in force by the rule below in any order.
class T_TZ
{
public:
    std::string Name;     // at most 100 characters
    TZonePeriods Periods; // in file order

    // Empties the periods; the name stays.
    void Clear();
    // A copy of the source's name and periods.
    void Assign(const T_TZ& Source);

    // Name := the file name without its folder, cut before its first "." (whether or not the file
    // exists). False when the file does not exist (the periods stay). Otherwise the file's periods
    // replace the old ones and the result is true; a read error throws platform::FileError and
    // leaves the name and the periods as they were.
    bool LoadFromFile(const std::string& FileName);
    // Writes "Place=" and the name, then a line per period (CR LF line ends), replacing the file
    // atomically; throws platform::FileError when it cannot be written.
    void SaveToFile(const std::string& FileName) const;
    // The same text in memory, and the reading of a file's lines (a worksheet keeps the file as a
    // record): the periods replace the old ones; Name becomes the place line's name, or stays.
    std::string Text() const;
    void LoadFromLines(const std::vector<std::string>& Lines);

    // The offset in force at a local calendar moment (compares BeginLocal), or at a moment T of
    // universal time (compares BeginUT): period i holds the moments from its beginning up to the next
    // period's, the last period every moment from its beginning on, and of the periods that hold the
    // moment the latest in file order is in force. The default where none does (before the first
    // period, an empty history).
    double OffsetAtDate(int Year, int Month, int Day, double Hour, double DefaultOffset) const;
    double OffsetAtT(double T, double DefaultOffset) const;
    // OffsetAtDate for the local moment already in the program's time unit (JulianCenturies1900 of
    // the date and hour), for a caller that needs that moment as well.
    double OffsetAtLocalT(double LocalT, double DefaultOffset) const;

    // BeginUT of the first period in list order that begins strictly between T1 and T2 (in either
    // order); the empty value 1e10 when none does.
    double FirstChangeBetween(double T1, double T2) const;

    // One line per period for a list: "4 Nov 2007  5.0 W" (day, month, year, the absolute offset, "W"
    // for an offset of 0 or west, "E" for east), each cut to 25 characters.
    void ListPeriods(std::vector<std::string>& Lines) const;
};

// A period beginning at a whole local hour, its beginnings derived from the calendar fields.
TZonePeriod MakeZonePeriod(double Offset, std::int32_t Year, std::int32_t Month, std::int32_t Day,
                           std::int32_t Hour);

// Reads one period line; false (the period partly filled) when its first field is not a number or
// one of the next four is not an integer.
bool ParsePeriodLine(std::string_view Line, TZonePeriod& Period);
// The period's line: the negated offset as compact number text ("5.0", "-9.0"), then month, day,
// year and hour, separated by ",".
std::string PeriodLineText(const TZonePeriod& Period);

// The program-wide history, which series and windows without one of their own use; loaded from
// "TZ.tz_def" in the program folder when the program starts.
inline T_TZ ProgramTimeZone;

// Loads "TZ.tz_def" of the program folder into ProgramTimeZone; false when the file is missing (the
// history stays as it was). Throws platform::FileError when it cannot be read.
bool LoadProgramTimeZone();

} // namespace qv
