#include "prices/priceline/price_line_parser.hpp"

#include "core/base/short_string.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "platform/ansi_case.hpp"
#include "platform/locale_texts.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace qv {

namespace {

// A short string on the stack.
class LineBuffer
{
public:
    explicit LineBuffer(std::size_t capacity = ShortStringCapacity)
        : capacity_(std::min(capacity, ShortStringCapacity))
    {
    }

    std::string_view View() const { return {text_.data(), size_}; }
    std::size_t Size() const { return size_; }
    char& operator[](std::size_t i) { return text_[i]; }
    char operator[](std::size_t i) const { return text_[i]; }

    void Assign(std::string_view s)
    {
        size_ = 0;
        Append(s);
    }
    void Append(std::string_view s)
    {
        const std::size_t n = std::min(s.size(), capacity_ - size_);
        if (n == 0) return; // an empty view may have no characters at all to copy from
        std::memcpy(text_.data() + size_, s.data(), n);
        size_ += n;
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }
    // Removes the first `count` characters.
    void EraseFront(std::size_t count)
    {
        count = std::min(count, size_);
        std::memmove(text_.data(), text_.data() + count, size_ - count);
        size_ -= count;
    }
    void Erase(std::size_t at)
    {
        if (at >= size_) return;
        std::memmove(text_.data() + at, text_.data() + at + 1, size_ - at - 1);
        --size_;
    }

private:
    std::array<char, ShortStringCapacity> text_{};
    std::size_t size_ = 0;
    std::size_t capacity_;
};

CharSet ControlChars()
{
    return CharRangeSet(0, 31);
}

// Word delimiters: W1 ends a word at control characters, blanks, double quotes, commas and
// semicolons; W2 the same without the semicolon. Tokens of a month-name line also end at hyphens.
const CharSet W1 = ControlChars() | MakeCharSet(" \",;");
const CharSet W2 = ControlChars() | MakeCharSet(" \",");
const CharSet TokenEnds = ControlChars() | MakeCharSet(" \",-");
const CharSet TimeSep =
    MakeCharSet(":_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") | CharRangeSet(192, 255);
const CharSet HyphenSlash = MakeCharSet("-/");
const CharSet FullStop = MakeCharSet(".");
const CharSet FullStopSlash = MakeCharSet("./");
const CharSet HyphenStopSlash = MakeCharSet("-./");
const CharSet BlankSlash = MakeCharSet(" /");
const CharSet NameFields = MakeCharSet("\",_");
const CharSet YearFields = MakeCharSet("\",-_");

constexpr std::size_t RestCapacity = TPriceLineRest::Capacity;
constexpr std::size_t DateWordCapacity = 100;

// The N-th word (from 1) of s for the delimiters: its first character and one past its last; false
// when there are fewer words.
bool FindWord(std::string_view s, int n, const CharSet& delims, std::size_t& begin, std::size_t& end)
{
    std::size_t i = 0;
    for (int w = 1;; ++w) {
        while (i < s.size() && InCharSet(delims, s[i]))
            ++i;
        if (i >= s.size()) return false;
        begin = i;
        while (i < s.size() && !InCharSet(delims, s[i]))
            ++i;
        end = i;
        if (w == n) return true;
    }
}

std::string_view Word(std::string_view s, int n, const CharSet& delims)
{
    std::size_t b = 0, e = 0;
    return FindWord(s, n, delims, b, e) ? s.substr(b, e - b) : std::string_view();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool ToInt(std::string_view text, std::int32_t& value)
{
    std::int32_t v = 0;
    if (!TextToIntOk(text, v)) return false;
    value = v;
    return true;
}

// A field of a fixed-width word (YYMMDD, YYYYMMDD, 2145, 214515): digits only, no sign or blank.
bool ToDigits(std::string_view text, std::int32_t& value)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
    return ToInt(text, value);
}

bool IsMonth(std::int32_t month)
{
    return month >= 1 && month <= 12;
}

// What the upper case of a character may begin: an AM/PM mark, a month name, or a quote.
constexpr std::uint8_t MarkKind = 1, MonthKind = 2, QuoteKind = 4;

// Month names and AM/PM marks in capitals, rebuilt when the locale's texts change.
struct NameTables
{
    std::array<std::array<std::string, 12>, 4> Months; // locale long, locale short, English long, short
    bool LocaleMonthsAreNames = false;                 // the locale's first short month name is not "1"
    std::array<std::string, 4> Marks;                  // "AM", "PM", the locale's AM and PM
    CharSet MonthInitials;                             // the first characters of the names searched
    CharSet MarkInitials;                              // the first characters of the marks
    std::array<std::uint8_t, 256> Kinds{};             // of each code: what its upper case may begin
    std::uint32_t Revision = 0;
};

constexpr std::array<const char*, 12> EnglishLongMonths = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                           "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                           "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
constexpr std::array<const char*, 12> EnglishShortMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Each thread keeps its own tables (lines are read in parts at once), made again when the locale's
// texts change.
const NameTables& Names()
{
    thread_local NameTables tables;
    if (tables.Revision == 0 || tables.Revision != platform::CurrentLocaleDateTextsRevision()) {
        const platform::LocaleDateTexts& locale = platform::CurrentLocaleDateTexts();
        for (std::size_t m = 0; m < 12; ++m) {
            tables.Months[0][m] = platform::UpperCaseAnsi(locale.LongMonthNames[m]).substr(0, 12);
            tables.Months[1][m] = platform::UpperCaseAnsi(locale.ShortMonthNames[m]).substr(0, 5);
            tables.Months[2][m] = EnglishLongMonths[m];
            tables.Months[3][m] = EnglishShortMonths[m];
        }
        tables.LocaleMonthsAreNames = locale.ShortMonthNames[0] != "1";
        tables.MonthInitials.reset();
        for (std::size_t list = tables.LocaleMonthsAreNames ? 0 : 2; list < 4; ++list)
            for (const std::string& name : tables.Months[list])
                if (!name.empty()) tables.MonthInitials.set(static_cast<unsigned char>(name[0]));
        tables.Marks = {"AM", "PM",
                        tables.LocaleMonthsAreNames ? platform::UpperCaseAnsi(locale.AmDesignator) : "",
                        tables.LocaleMonthsAreNames ? platform::UpperCaseAnsi(locale.PmDesignator) : ""};
        tables.MarkInitials.reset();
        for (const std::string& mark : tables.Marks)
            if (!mark.empty()) tables.MarkInitials.set(static_cast<unsigned char>(mark[0]));
        for (std::size_t code = 0; code < 256; ++code) {
            const char upper = platform::UpperCaseAnsi(static_cast<char>(code));
            tables.Kinds[code] = static_cast<std::uint8_t>(
                (InCharSet(tables.MarkInitials, upper) ? MarkKind : 0) |
                (InCharSet(tables.MonthInitials, upper) ? MonthKind : 0) | (upper == '"' ? QuoteKind : 0));
        }
        tables.Revision = locale.Revision;
    }
    return tables;
}

// The month of the first name found in an upper-case text, 0 when none.
int SearchMonthNames(std::string_view upper, const NameTables& names)
{
    for (std::size_t list = names.LocaleMonthsAreNames ? 0 : 2; list < 4; ++list)
        for (std::size_t m = 0; m < 12; ++m) {
            const std::string& name = names.Months[list][m];
            if (!name.empty() && upper.find(name) != std::string_view::npos) return static_cast<int>(m) + 1;
        }
    return 0;
}

// The same, at once 0 for a text without the first character of any name (the usual numeric line).
int MonthInUpperText(std::string_view upper, const NameTables& names)
{
    if (std::none_of(upper.begin(), upper.end(), [&](char c) { return InCharSet(names.MonthInitials, c); }))
        return 0;
    return SearchMonthNames(upper, names);
}

enum class DayHalf { None, AM, PM };

// The AM/PM mark that stands alone in the line: the first mark (in the order of the table) with an
// occurrence at a position after the first whose preceding character is a blank or a digit and
// whose next character is a control character, a blank, a comma or the end. Its 0-based position,
// or npos.
std::size_t FindAmPmMark(std::string_view line, const NameTables& names)
{
    for (const std::string& mark : names.Marks) {
        if (mark.empty()) continue;
        for (std::size_t p = line.find(mark, 1); p != std::string_view::npos; p = line.find(mark, p + 1)) {
            const char before = line[p - 1];
            const std::size_t after = p + mark.size();
            const bool endsWell = after >= line.size() || static_cast<unsigned char>(line[after]) < 32 ||
                                  line[after] == ' ' || line[after] == ',';
            if ((before == ' ' || IsDigit(before)) && endsWell) return p;
        }
    }
    return std::string_view::npos;
}

// The half of the day that a time word names: the first mark with an occurrence after the first
// character that follows a digit or an underscore.
DayHalf DayHalfOf(std::string_view word, const NameTables& names)
{
    for (std::size_t i = 0; i < names.Marks.size(); ++i) {
        const std::string& mark = names.Marks[i];
        if (mark.empty()) continue;
        for (std::size_t p = word.find(mark, 1); p != std::string_view::npos; p = word.find(mark, p + 1))
            if (IsDigit(word[p - 1]) || word[p - 1] == '_') return i % 2 == 0 ? DayHalf::AM : DayHalf::PM;
    }
    return DayHalf::None;
}

// Deletes up to and including the first `c`; false when there is none.
bool DeleteThrough(LineBuffer& line, char c)
{
    const auto at = line.View().find(c);
    if (at == std::string_view::npos) return false;
    line.EraseFront(at + 1);
    return true;
}

void StripPrefix(LineBuffer& line, std::uint8_t kind)
{
    switch (kind) {
    case 1:
        if (!DeleteThrough(line, ',')) DeleteThrough(line, '\t');
        break;
    case 2:
        if (DeleteThrough(line, ',')) DeleteThrough(line, ',');
        break;
    case 3:
        if (!DeleteThrough(line, ' ')) DeleteThrough(line, '\t');
        break;
    case 4:
        if (!(DeleteThrough(line, ' ') && DeleteThrough(line, ' '))) {
            DeleteThrough(line, '\t');
            DeleteThrough(line, '\t');
        }
        break;
    case 5: {
        static const CharSet blankTab = MakeCharSet(" \t");
        LineBuffer rebuilt;
        const std::string_view s = line.View();
        std::size_t b = 0, e = 0;
        for (int w = 1; FindWord(s, w, blankTab, b, e); ++w) {
            for (std::size_t i = b; i < e; ++i)
                if (s[i] != ',') rebuilt.Append(s[i]);
            rebuilt.Append(' ');
        }
        line.Assign(rebuilt.View());
        break;
    }
    default:
        break;
    }
}

// The upper case of every character code.
const std::array<char, 256>& UpperCaseTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = platform::UpperCaseAnsi(static_cast<char>(c));
        return t;
    }();
    return table;
}

// Upper case, the AM/PM mark joined to its time word, and a date written with a month name made one
// word.
void Normalise(LineBuffer& line, const NameTables& names)
{
    // One pass: the upper case, and whether a mark, a month name or a quote can occur at all.
    const std::array<char, 256>& upper = UpperCaseTable();
    std::uint8_t kinds = 0;
    for (std::size_t i = 0; i < line.Size(); ++i) {
        const auto code = static_cast<unsigned char>(line[i]);
        line[i] = upper[code];
        kinds |= names.Kinds[code];
    }
    const bool markInitial = (kinds & MarkKind) != 0;
    bool monthInitial = (kinds & MonthKind) != 0;
    const bool quote = (kinds & QuoteKind) != 0;
    const std::size_t mark = markInitial ? FindAmPmMark(line.View(), names) : std::string_view::npos;
    if (mark != std::string_view::npos) {
        for (std::size_t i = mark; i-- > 0 && static_cast<unsigned char>(line[i]) < 33;)
            line[i] = '_';
        monthInitial = monthInitial || InCharSet(names.MonthInitials, '_');
    }
    if (monthInitial && SearchMonthNames(line.View(), names) != 0) {
        std::size_t end = 0;
        for (int t = 1; t <= 3; ++t) {
            std::size_t b = 0, e = 0;
            if (!FindWord(line.View(), t, TokenEnds, b, e)) break;
            end = e;
        }
        for (std::size_t i = 0; i < end; ++i)
            if (InCharSet(TokenEnds, line[i])) line[i] = '_';
    } else if (quote) {
        for (std::size_t i = 0; i < line.Size(); ++i)
            if (line[i] == '"') line[i] = ' ';
    }
}

// The date layouts of three numeric fields: where the month, the day and the year stand.
struct FieldLayout
{
    const CharSet* Split;
    int MonthField, DayField, YearField;
    bool Pivot;
};

bool FieldLayoutOf(int layout, FieldLayout& f)
{
    switch (layout) {
    case 1:
        f = {&HyphenSlash, 1, 2, 3, true};
        return true;
    case 2:
        f = {&HyphenSlash, 2, 1, 3, true};
        return true;
    case 3:
        f = {&FullStop, 1, 2, 3, true};
        return true;
    case 4:
        f = {&FullStop, 2, 1, 3, true};
        return true;
    case 5:
        f = {&HyphenSlash, 1, 2, 3, false};
        return true;
    case 6:
        f = {&HyphenSlash, 2, 1, 3, false};
        return true;
    case 7:
        f = {&FullStop, 1, 2, 3, false};
        return true;
    case 8:
        f = {&FullStopSlash, 2, 1, 3, false};
        return true;
    case 12:
        f = {&HyphenStopSlash, 2, 3, 1, false};
        return true;
    case 13:
        f = {&FullStopSlash, 3, 2, 1, false};
        return true;
    case 15:
        f = {&BlankSlash, 1, 2, 3, false};
        return true;
    case 16:
        f = {&BlankSlash, 2, 1, 3, false};
        return true;
    default:
        return false;
    }
}

std::int32_t Pivot10(std::int32_t year)
{
    return year <= 10 ? year + 2000 : year + 1900;
}

// Reads the date word in one of the layouts; on failure the reason goes to `error` when given.
class DateReader
{
public:
    DateReader(std::string_view word, const NameTables& names, std::string* error)
        : word_(word), names_(names), error_(error)
    {
    }

    bool Read(int layout, std::int32_t& year, std::int32_t& month, std::int32_t& day)
    {
        FieldLayout f{};
        if (FieldLayoutOf(layout, f)) return ReadFields(f, year, month, day);
        switch (layout) {
        case 0:
            return ReadSixDigits(year, month, day);
        case 9:
        case 10:
        case 11: {
            if (!MonthByName(layout != 11, month)) return false;
            const std::string_view d = Word(word_, layout == 10 ? 2 : 1, NameFields);
            if (!ToInt(d, day) || day < 1 || day > 31) return Fail(layout != 11, "Day", d);
            const std::string_view y = Word(word_, 3, NameFields);
            if (!ToInt(y, year)) return Fail(layout != 11, "Year", y);
            if (layout == 11) year = Pivot10(year);
            return true;
        }
        case 14:
            return ReadEightDigits(year, month, day);
        case 17:
        case 18:
        case 19: {
            day = 1;
            month = 1;
            if (layout != 19 && !MonthByName(true, month)) return false;
            const std::string_view y = Word(word_, 3, YearFields);
            if (!ToInt(y, year)) return Fail(true, "Year", y);
            if (layout == 18) year = Pivot10(year);
            return true;
        }
        case 20:
        case 21: {
            day = 1;
            const std::string_view y = Word(word_, layout == 20 ? 1 : 2, HyphenStopSlash);
            const std::string_view m = Word(word_, layout == 20 ? 2 : 1, HyphenStopSlash);
            if (layout == 20 && !ToInt(y, year)) return Fail(true, "Year", y);
            if (!ToInt(m, month)) return Fail(true, "Month", m);
            if (layout == 21 && !ToInt(y, year)) return Fail(true, "Year", y);
            const std::string_view third = Word(word_, 3, HyphenStopSlash);
            std::int32_t unused = 0;
            if (ToInt(third, unused)) return Fail(true, "Day", third);
            if (month == 1 && m == "1") month = 10;
            if (!IsMonth(month)) return Fail(true, "Month", m);
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool Fail(bool withText, const char* what, std::string_view field)
    {
        if (withText && error_)
            *error_ = std::string("Can't extract ") + what + " string: " + std::string(word_) +
                      " substring: " + std::string(field);
        return false;
    }

    bool FailWith(std::string_view text1, const char* text2)
    {
        if (error_) *error_ = std::string(text1) + text2;
        return false;
    }

    bool MonthByName(bool withText, std::int32_t& month)
    {
        month = MonthInUpperText(word_, names_);
        if (month != 0) return true;
        if (withText && error_) *error_ = "Can't extract month from string: " + std::string(word_);
        return false;
    }

    bool ReadFields(const FieldLayout& f, std::int32_t& year, std::int32_t& month, std::int32_t& day)
    {
        struct Part
        {
            int field;
            const char* name;
        };
        std::array<Part, 3> parts = {Part{f.MonthField, "Month"}, Part{f.DayField, "Day"},
                                     Part{f.YearField, "Year"}};
        std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.field < b.field; });
        for (const Part& part : parts) {
            const std::string_view text = Word(word_, part.field, *f.Split);
            std::int32_t v = 0;
            const bool ok = ToInt(text, v);
            if (part.field == f.MonthField) {
                if (!ok || !IsMonth(v)) return Fail(true, part.name, text);
                month = v;
            } else if (part.field == f.DayField) {
                if (!ok || v < 1 || v > 31) return Fail(true, part.name, text);
                day = v;
            } else {
                if (!ok) return Fail(true, part.name, text);
                year = v;
            }
        }
        if (f.Pivot) year = Pivot10(year);
        return true;
    }

    bool ReadSixDigits(std::int32_t& year, std::int32_t& month, std::int32_t& day)
    {
        if (word_.size() != 6) return false;
        const std::string_view y = word_.substr(0, 2), m = word_.substr(2, 2), d = word_.substr(4, 2);
        if (!ToDigits(d, day) || day < 1 || day > 31) return FailWith(d, " not a day");
        if (!ToDigits(m, month) || !IsMonth(month)) return FailWith(m, " not a month");
        if (!ToDigits(y, year)) return FailWith(y, " not a year");
        year = Pivot10(year);
        return true;
    }

    bool ReadEightDigits(std::int32_t& year, std::int32_t& month, std::int32_t& day)
    {
        if (word_.size() != 8) {
            if (error_) *error_ = "Error in data string";
            return false;
        }
        if (!ToDigits(word_.substr(6, 2), day) || day < 1 || day > 31)
            return FailWith(word_, " Can't extract day");
        if (!ToDigits(word_.substr(4, 2), month) || !IsMonth(month))
            return FailWith(word_, " Can't extract month");
        if (!ToDigits(word_.substr(0, 4), year)) return FailWith(word_, " Can't extract year");
        return true;
    }

    std::string_view word_;
    const NameTables& names_;
    std::string* error_;
};

// Two digits of a fixed-width time word; -1 when they are not two digits.
std::int32_t Digits(std::string_view word, std::size_t at)
{
    std::int32_t v = 0;
    return ToDigits(word.substr(at, 2), v) ? v : -1;
}

bool ReadTime(int layout, std::string_view word, const NameTables& names, std::int32_t& hour,
              std::int32_t& minute, std::int32_t& second)
{
    hour = minute = second = 0;
    switch (layout) {
    case 0:
        return true;
    case 5:
    case 7: {
        const std::size_t width = layout == 5 ? 4 : 6;
        LineBuffer padded;
        if (word.size() == width - 1) padded.Append('0');
        padded.Append(word);
        const std::string_view w = padded.View();
        if (w.size() != width) return false;
        hour = Digits(w, 0);
        minute = Digits(w, 2);
        if (layout == 7) second = Digits(w, 4);
        return hour >= 0 && hour <= 24 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    }
    case 1:
    case 2:
    case 3:
    case 4:
    case 6: {
        if (!ToInt(Word(word, 1, TimeSep), hour) || !ToInt(Word(word, 2, TimeSep), minute)) return false;
        if (!ToInt(Word(word, 3, TimeSep), second)) second = 0;
        // A time of day has no negative field, on either clock.
        if (hour < 0 || minute < 0 || second < 0) return false;
        if (layout == 2 || layout == 4) {
            const DayHalf half = DayHalfOf(word, names);
            if (half == DayHalf::None) return false;
            if (half == DayHalf::AM && hour == 12) hour = 0;
            if (half == DayHalf::PM && hour < 12) hour += 12;
        }
        return hour <= 24 && minute <= 60 && second <= 60;
    }
    default:
        return false;
    }
}

} // namespace

void StripLinePrefix(std::string& Line, int MaxLength, std::uint8_t PrefixKind)
{
    LineBuffer line(static_cast<std::size_t>(std::max(MaxLength, 0)));
    line.Assign(Line);
    StripPrefix(line, PrefixKind);
    Line.assign(line.View());
}

int MonthFromText(std::string_view Text)
{
    LineBuffer upper;
    upper.Assign(Text);
    for (std::size_t i = 0; i < upper.Size(); ++i)
        upper[i] = platform::UpperCaseAnsi(upper[i]);
    return MonthInUpperText(upper.View(), Names());
}

bool ParsePriceLine(std::string_view Line, int DateLayout, int TimeLayout, std::uint8_t PrefixKind,
                    bool CenturyFix, std::int32_t& Year, std::int32_t& Month, std::int32_t& Day,
                    std::int32_t& Hour, std::int32_t& Minute, std::int32_t& Second, std::string& Rest,
                    std::string* ErrorText)
{
    TPriceLineRest rest;
    const bool ok = ParsePriceLine(Line, DateLayout, TimeLayout, PrefixKind, CenturyFix, Year, Month, Day,
                                   Hour, Minute, Second, rest, ErrorText);
    Rest.assign(rest.View());
    return ok;
}

bool ParsePriceLine(std::string_view Line, int DateLayout, int TimeLayout, std::uint8_t PrefixKind,
                    bool CenturyFix, std::int32_t& Year, std::int32_t& Month, std::int32_t& Day,
                    std::int32_t& Hour, std::int32_t& Minute, std::int32_t& Second, TPriceLineRest& Rest,
                    std::string* ErrorText)
{
    Year = Month = Day = Hour = Minute = Second = 0;
    Rest.Clear();
    if (ErrorText) ErrorText->clear();
    const NameTables& names = Names();

    // The day and month put in front of layouts without them, or a leading field removed.
    LineBuffer line;
    if (PrefixKind == 0) {
        if (DateLayout == 17 || DateLayout == 18) line.Append("1-");
        if (DateLayout == 19) line.Append("1-1-");
        line.Append(Line);
    } else {
        line.Assign(Line);
        StripPrefix(line, PrefixKind);
    }
    // The line made uniform, and the blank of "month / day/year" removed.
    Normalise(line, names);
    if (DateLayout == 15 || DateLayout == 16) {
        if (line.Size() > 0 && line[0] == ' ') line.Erase(0);
        static const CharSet slash = MakeCharSet("/");
        std::size_t b = 0, e = 0;
        if (FindWord(line.View(), 2, slash, b, e)) {
            // The blank may stand before the first slash or open the second field.
            const auto blank = line.View().substr(0, b + 1).find(' ');
            if (blank != std::string_view::npos) line.Erase(blank);
        }
    }
    const std::string_view s = line.View();

    // The time word, the start of the rest, and the date word.
    std::size_t b = 0, e = 0;
    std::string_view timeWord;
    bool haveRest = false;
    switch (TimeLayout) {
    case 0:
        haveRest = FindWord(s, 1, W1, b, e);
        break;
    case 1:
    case 2:
    case 6:
    case 7:
        haveRest = FindWord(s, 2, W1, b, e);
        break;
    case 3:
    case 4:
    case 5:
        haveRest = FindWord(s, 2, W2, b, e);
        break;
    default:
        return false;
    }
    if (haveRest) {
        if (TimeLayout != 0) timeWord = s.substr(b, e - b);
        Rest.Assign(s.substr(e, RestCapacity));
    }
    const std::string_view dateWord = Word(s, 1, TimeLayout == 5 ? W2 : W1).substr(0, DateWordCapacity);
    if (dateWord.empty()) return false;

    // The date and the year rules.
    DateReader date(dateWord, names, ErrorText);
    if (!date.Read(DateLayout, Year, Month, Day)) return false;
    if (Year > 3100) return false;
    if (CenturyFix && Year >= 0 && Year <= 200) Year += Year < 61 ? 2000 : 1900;

    // The time.
    return ReadTime(TimeLayout, timeWord, names, Hour, Minute, Second);
}

} // namespace qv
