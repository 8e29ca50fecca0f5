/*
 * Adds bars to a price history, from a typed row of cells or an imported text file, lists and
 * deletes its last bars, and writes the series as an .ASC text file. A typed row is joined into
 * one quote line, read once on trial to check its moment, and read again into a new bar at the end
 * of the series. After a change the time bounds and ranges are worked out anew. Date order and
 * decimal comma come from the shared TextOptions, which the import changes for the length of its
 * reading.
 */
#include "pricefiles/entry/add_price_record.hpp"

#include "core/base/empty_value.hpp"
#include "core/settings/settings_records.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "platform/atomic_save.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace qv {

namespace {

// The offset is asked for at the moment itself, so two bars of one series can have different
// offsets.
double LocalOffsetHours(const TTime_Set& Series, double T)
{
    return Series.TimeZone().OffsetAtT(T, Series.DefaultOffset);
}

// Width and decimals of a "%<width>.<decimals>f" format; false for another form.
bool FixedFormatParts(std::string_view Format, int& Width, int& Decimals)
{
    // "%7.2f" gives width 7 and 2 decimals, "%7f" width 7 and the default 2, "%.2f" width 0. A
    // sign or flag, as in "%-7.2f", makes the form unknown, and so does a point with nothing after
    // it.
    if (Format.size() < 2 || Format.front() != '%' || Format.back() != 'f') return false;
    const std::string_view body = Format.substr(1, Format.size() - 2);
    const std::size_t point = body.find('.');
    const std::string_view w = body.substr(0, point);
    const std::string_view d =
        point == std::string_view::npos ? std::string_view("2") : body.substr(point + 1);
    auto digits = [](std::string_view t, int& out) {
        // At most two digits, so neither number passes 99.
        if (t.size() > 2) return false;
        out = 0;
        for (char c : t) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    return digits(w, Width) && digits(d, Decimals) && !d.empty();
}

bool ReadsBackAs(const std::string& Text, double Value)
{
    double back = 0;
    // Right-aligned text starts with blanks, which are skipped before reading. The comparison is
    // exact on purpose: a text counts only if it gives back the very same double.
    std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    return TextToFloatOk(std::string_view(Text).substr(first), back) && back == Value;
}

} // namespace

bool WritesBarTime(const TTime_Set& Series)
{
    // Compared in days, so that a period of 0.9 day however it was computed counts.
    return Series.BarPeriod / OneDayJC <= 0.9 + 1e-9;
}

std::string LocalDateText(const TTime_Set& Series, double T)
{
    if (IsEmptyValue(T)) return {};
    return FormatDateTimeHours(1, T, LocalOffsetHours(Series, T));
}

std::string NextBarDateText(const TTime_Set& Series)
{
    if (Series.Count() == 0) return {};
    return LocalDateText(Series, Series.Bar(Series.Count())->Time + Series.BarPeriod);
}

// Must keep in step with EditDateHeading, which tests the same option: 8 goes with the DD/MM/YYYY
// heading, 7 with MM/DD/YYYY. Changing one alone would have dates read in another order than the
// heading asks for.
int EditDateLayout()
{
    return TextOptions().DateOrder == 0 ? 8 : 7;
}

std::string EditDateHeading()
{
    return TextOptions().DateOrder == 0 ? "Date DD/MM/YYYY" : "Date MM/DD/YYYY";
}

namespace {

// The last position of "am", "AM", "pm" or "PM"; npos when there is none.
std::size_t LastAmPmMark(std::string_view Text)
{
    // Only the two all-lower and all-upper spellings are found; "Pm" counts as no mark.
    std::size_t last = std::string::npos;
    for (std::string_view mark : {"am", "AM", "pm", "PM"}) {
        const std::size_t p = Text.rfind(mark);
        if (p != std::string::npos && (last == std::string::npos || p > last)) last = p;
    }
    return last;
}

} // namespace

// Takes the date cell as typed; a cell with a mark is read with layout 4, one without with layout
// 3.
int EditTimeLayout(std::string_view DateCell)
{
    return LastAmPmMark(DateCell) == std::string::npos ? 3 : 4;
}

std::string StripAmPmSpace(std::string_view Text)
{
    std::string s(Text);
    const std::size_t last = LastAmPmMark(s);
    // Positions count from 1 in the rule: "beyond 2" is index 2 and more.
    if (last != std::string::npos && last >= 2) s.erase(last - 1, 1);
    return s;
}

std::string DecimalCommaToPoint(std::string_view Text)
{
    std::string s(Text);
    // Only the first comma changes, which is enough for a cell holding a single number: "1,25"
    // becomes "1.25".
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) s[comma] = '.';
    return s;
}

TEditRow DefaultEditRow(const TTime_Set& Series)
{
    TEditRow row;
    row[0] = NextBarDateText(Series);
    // An empty series has no bar to copy from, so the row stays blank, its date included.
    if (Series.Count() == 0) return row;
    const TBarGridFormats formats = BarGridFormats(Series);
    const TSingle_Time_Set& last = *Series.Bar(Series.Count());
    for (std::size_t k = 0; k < formats.size(); ++k)
        row[k + 1] = SlotValueText(formats[k], last.Values[k]);
    return row;
}

std::string EditRowLine(const TEditRow& Row)
{
    std::string line = StripAmPmSpace(Row[0]);
    for (std::size_t k = 1; k <= 4; ++k)
        line += " " + DecimalCommaToPoint(Row[k]);
    // A blank cell counts as empty too: it would pass the open interest on as the volume.
    auto filled = [](const std::string& Cell) {
        return Cell.find("**") == std::string::npos && Cell.find_first_not_of(' ') != std::string::npos;
    };
    // The line is read by position, so the sixth cell is written only behind a filled fifth. With
    // "**" in cell 5 and 500 in cell 6 the line ends after the close, and the 500 is dropped
    // rather than read as volume.
    if (filled(Row[5])) {
        line += " " + DecimalCommaToPoint(Row[5]);
        if (filled(Row[6])) line += " " + DecimalCommaToPoint(Row[6]);
    }
    return line;
}

int AddBarFromText(TTime_Set& Series, std::string_view Line, int DateLayout, int TimeLayout,
                   std::uint8_t PrefixKind)
{
    // The bar joins the series before its text is read, so each failure below must take it out
    // again; as the newest bar its number is Series.Count().
    TSingle_Time_Set* bar = Series.NewBar();
    if (!bar) return SeriesFull;
    const TQuoteLineLayout layout{DateLayout, TimeLayout, PrefixKind, false};
    try {
        // Set before reading, so that a column the reading leaves alone holds the empty value.
        bar->Time = EmptyValue;
        bar->Values.fill(EmptyValue);
        if (!bar->LoadFromQuoteLine(Series, Line, TColumnMap{1, 2, 3, 4, 5, 6, 7}, layout,
                                    Series.DefaultTimeOfDay, 0)) {
            Series.DeleteBar(Series.Count());
            return BarNotRead;
        }
    } catch (const std::exception&) {
        Series.DeleteBar(Series.Count());
        return BarReadError;
    }
    const double o = bar->Open();
    // One bar whose four prices differ ends the close-only state; a bar with four equal prices
    // leaves the flag as it is.
    if (o != bar->High() || o != bar->Low() || o != bar->Close()) Series.CloseOnly = 0;
    if (bar->Prev && bar->Time < bar->Prev->Time) Series.DeleteBar(Series.Count());
    return BarAdded;
}

bool TypedMoment(const TTime_Set& Series, std::string_view Line, int DateLayout, int TimeLayout,
                 std::uint8_t PrefixKind, double& Moment)
{
    // Read as AddBarFromText reads it, so that the moment tested is the moment added.
    TSingle_Time_Set bar;
    // The trial reading goes into a bar outside the series, so a refused line leaves the series
    // unchanged. Moment is written only on success.
    bool closeMissing = false;
    if (!bar.LoadFromQuoteLine(Series.TimeZone(), Line, TColumnMap{1, 2, 3, 4, 5, 6, 7},
                               TQuoteLineLayout{DateLayout, TimeLayout, PrefixKind, false},
                               Series.DefaultTimeOfDay, 0, closeMissing))
        return false;
    Moment = bar.Time;
    return true;
}

std::string AddRecordMessage(TAddRecordResult Result)
{
    switch (Result) {
    case TAddRecordResult::NotRead:
        return "Error in data string !";
    case TAddRecordResult::BeyondTMax:
        return "You should expand time span (\"TMax\"-button) !";
    case TAddRecordResult::BeforeLastBar:
        return "The new record is earlier than the last record !";
    case TAddRecordResult::FormatError:
        return "Format Error !";
    case TAddRecordResult::RangeError:
        return "Range Error !";
    // Both give an empty text, so a caller that must tell success from failure has to look at the
    // result, not the message.
    case TAddRecordResult::Added:
    case TAddRecordResult::Failed:
        break;
    }
    return {};
}

TAddRecordResult AddTypedRecord(TAddPriceHistory& History, const TEditRow& Row, std::uint8_t PrefixKind)
{
    TTime_Set& series = History.Series;
    const std::string line = EditRowLine(Row);
    const int dateLayout = EditDateLayout();
    const int timeLayout = EditTimeLayout(Row[0]);
    double moment = 0;
    if (!TypedMoment(series, line, dateLayout, timeLayout, PrefixKind, moment))
        return TAddRecordResult::NotRead;
    // A moment equal to TMax is already refused, while one equal to the last bar's time passes the
    // next test. Both tests come before the adding, so a refusal has nothing to undo.
    if (moment >= History.TMax) return TAddRecordResult::BeyondTMax;
    if (series.Count() > 0 && moment < series.Bar(series.Count())->Time)
        return TAddRecordResult::BeforeLastBar;
    switch (AddBarFromText(series, line, dateLayout, timeLayout, PrefixKind)) {
    case BarAdded:
        break;
    case BarNotRead:
        return TAddRecordResult::FormatError;
    case SeriesFull:
        return TAddRecordResult::RangeError;
    default:
        return TAddRecordResult::Failed;
    }
    // Runs only once the bar is in. ImportAsciiFile takes the same three steps in the same order
    // after a finished import.
    EmptyIndicatorSlots(series);
    series.CalcTimeBounds();
    series.CalcRanges();
    return TAddRecordResult::Added;
}

int ShownBarCount(const TTime_Set& Series, int ShowLast)
{
    // With 5 bars and ShowLast 20 this is 5; a negative ShowLast gives 0.
    return std::max(0, std::min(Series.Count(), ShowLast));
}

int GridRowBar(int Count, int RowCount, int Row)
{
    if (Row < 1 || Row >= RowCount) return 0;
    // The last grid row stands for the last bar. With 100 bars and 21 rows, row 20 is bar 100 and
    // row 1 is bar 81. With 5 bars in those 21 rows, row 1 comes out at -14 and gives 0, meaning
    // no bar.
    const int bar = Count - (RowCount - Row - 1);
    return bar >= 1 && bar <= Count ? bar : 0;
}

std::array<std::string, 7> LastBarsRow(const TTime_Set& Series, const TBarGridFormats& Formats, int ShowLast,
                                       int Row)
{
    std::array<std::string, 7> cells;
    if (Row == 0) {
        cells[0] = "Date";
        for (std::size_t k = 0; k < 6; ++k)
            cells[k + 1] = Series.SlotNames[k];
        return cells;
    }
    const int n = ShownBarCount(Series, ShowLast);
    if (Row < 1 || Row > n) return cells;
    // Agrees with GridRowBar when the grid has ShownBarCount + 1 rows, the heading included;
    // otherwise the row deleted would not be the row shown.
    const TSingle_Time_Set& bar = *Series.Bar(Series.Count() - n + Row);
    cells[0] = LocalDateText(Series, bar.Time);
    for (std::size_t k = 0; k < 6; ++k)
        cells[k + 1] = SlotValueText(Formats[k], bar.Values[k]);
    return cells;
}

bool DeleteGridRowBar(TTime_Set& Series, int RowCount, int Row)
{
    const int bar = GridRowBar(Series.Count(), RowCount, Row);
    // The heading and rows without a bar end here, before anything is changed or recalculated.
    if (bar == 0) return false;
    Series.DeleteBar(bar);
    Series.CalcTimeBounds();
    Series.CalcRanges();
    return true;
}

TFrameLabels FrameLabels(const TAddPriceHistory& History)
{
    const TTime_Set& s = History.Series;
    TFrameLabels labels;
    labels.Count = std::to_string(s.Count()) + "  Records";
    // From is the last bar's time, not the first's: with To it frames the stretch in which
    // AddTypedRecord accepts a new record.
    labels.From = "from " + (s.Count() > 0 ? LocalDateText(s, s.Bar(s.Count())->Time) : std::string());
    labels.To = "to " + LocalDateText(s, History.TMax);
    return labels;
}

std::string AscValueText(std::string_view Format, double Value)
{
    int width = 0, decimals = 0;
    if (!FixedFormatParts(Format, width, decimals)) return DecimalCommaToPoint(ShortestNumberText(Value));
    std::string text = DecimalCommaToPoint(FormatFloatText(Format, Value));
    // The format's own text is kept only if it loses nothing. With "%7.2f", 1.5 gives "   1.50",
    // which reads back as 1.5, but 1.2345 gives "   1.23", which does not, so the shortest text is
    // used and padded to " 1.2345".
    if (ReadsBackAs(text, Value)) return text;
    // The shortest exact text, its decimals filled up to the format's and right-aligned in its width.
    text = ShortestNumberText(Value);
    const std::size_t point = text.find('.');
    const int have = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (have < decimals) {
        if (point == std::string::npos && decimals > 0) text += '.';
        text.append(static_cast<std::size_t>(decimals - have), '0');
    }
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::vector<std::string> AscFileLines(const TTime_Set& Series)
{
    std::array<std::string, 6> formats;
    for (std::size_t k = 0; k < formats.size(); ++k)
        formats[k] = Series.SlotFormat(static_cast<int>(k));
    const bool withTime = WritesBarTime(Series);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(Series.Count()));
    for (int i = 1; i <= Series.Count(); ++i) {
        const TSingle_Time_Set& bar = *Series.Bar(i);
        std::string line = LocalDateText(Series, bar.Time);
        // Keeps the part before the first blank, the date alone; a text without a blank stays
        // whole.
        if (!withTime) line = line.substr(0, line.find(' '));
        for (std::size_t k = 0; k < 6; ++k) {
            const double v = bar.Values[k];
            if (k >= 4 && IsEmptyValue(v)) continue;
            line += ' ';
            line += AscValueText(formats[k], v);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string AscFileName(const std::string& FileName)
{
    std::filesystem::path p(FileName);
    // Only the last extension is replaced: "a.b.txt" becomes "a.b.ASC", and a name without one
    // gets .ASC added.
    p.replace_extension(".ASC");
    return p.string();
}

std::string SaveAscFile(const TTime_Set& Series, const std::string& FileName)
{
    const std::string name = AscFileName(FileName);
    // The whole text is built before the file is touched, so an exception while formatting leaves
    // an existing file as it was. Each line ends in CR LF, the last one too.
    std::string text;
    for (const std::string& line : AscFileLines(Series)) {
        text += line;
        text += "\r\n";
    }
    platform::SaveFileAtomically(name, text);
    return name;
}

TAsciiImportResult ImportAsciiFile(TAddPriceHistory& History, const TAsciiImport& Import)
{
    TTime_Set& series = History.Series;
    TTextReadSettings settings;
    settings.Layout = {Import.DateLayout, Import.TimeLayout, Import.PrefixFormat, Import.TwoDigitYears};
    settings.ColumnMap = Import.ColumnOrder;
    settings.DayBeginHour = Import.DayChangeHour;
    settings.SkipNonTrading = Import.ExcludeWeekend;
    settings.Reverse = Import.Descending;
    settings.Monitor = Import.Monitor;
    // The option is shared by the whole program, so the old value is kept and put back on both
    // ways out, the normal one and the exception. A return added in between would leave the
    // import's setting in force for later number reading.
    const std::uint8_t commaWas = TextOptions().DecimalComma;
    TextOptions().DecimalComma = Import.DecimalComma ? 1 : 0;
    int badLineNumber = 0;
    std::string badLine;
    TAsciiImportResult result;
    try {
        result.Code = AppendTextLines(series, Import.FileName, nullptr, settings, -1, History.TMax,
                                      &badLineNumber, &badLine);
    } catch (...) {
        TextOptions().DecimalComma = commaWas;
        throw;
    }
    TextOptions().DecimalComma = commaWas;
    if (result.Code == TextLoadDone) {
        EmptyIndicatorSlots(series);
        series.CalcTimeBounds();
        series.CalcRanges();
    }
    // Codes for which AddResultMessage has no text give an empty message.
    result.Message = AddResultMessage(result.Code, Import.FileName, series.Capacity(), badLine, badLineNumber)
                         .value_or("");
    return result;
}

} // namespace qv
