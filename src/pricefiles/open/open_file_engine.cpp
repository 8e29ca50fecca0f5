/*
 * Does the work behind opening a text price source, apart from the window. A source's settings are
 * copied into a record, turned into reader settings and used to load or append lines, and the
 * result code becomes a message. The loaded series is then compared with its trading-hours
 * setting, which decides the status texts, the question put to the user and how the forecast range
 * is extended. Closing stores the horizon and bar period in the series and in the shared
 * PREDICT_SPAN, and recomputes the range when something changed.
 */
#include "pricefiles/open/open_file_engine.hpp"

#include "core/settings/trader_settings.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "prices/series/trade_time_guess.hpp"
#include "prices/sources/price_sources.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {
namespace {

// Format must hold exactly one %s and no other conversion. The buffer is sized from both texts, so
// a long path is not cut.
std::string Formatted(const char* Format, const std::string& Text)
{
    std::vector<char> buffer(Text.size() + std::char_traits<char>::length(Format) + 16);
    std::snprintf(buffer.data(), buffer.size(), Format, Text.c_str());
    return buffer.data();
}

std::string Formatted(const char* Format, int Number)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, Format, Number);
    return buffer;
}

} // namespace

bool SeriesTradesAt(const TTime_Set& Series, double T)
{
    return Series.IsTradingMomentBy(Series.TimeZone(), T);
}

// The distance is relative to the row's length: a period of 3 days is 0.25 away from a row of 4
// days. The comparison is strict, so the earlier row wins a tie; a period of 0 is at distance 1
// from every row and gives row 0.
int OpeningBarRow(double SeriesBarPeriod)
{
    const double p = SeriesBarPeriod / OneDayJC;
    int row = 2;
    double best = 1e50;
    for (int i = 0; i < StandardBarPeriodCount; ++i) {
        const double P = StandardBarPeriods[static_cast<std::size_t>(i)].Days;
        const double d = std::fabs(P - p) / P;
        if (d < best) {
            best = d;
            row = i;
        }
    }
    return row;
}

// A row outside the table, such as a negative one for no choice, counts as one day.
double BarRowStep(int BarRow)
{
    return BarRow >= 0 && BarRow < StandardBarPeriodCount ? StandardBarPeriodLength(BarRow) : OneDayJC;
}

double SeriesFirstTime(const TTime_Set& Series)
{
    return Series.Count() > 0 ? Series.Bar(1)->Time : EmptyValue;
}

// Bars are numbered from 1, so the last is Bar(Count()). Without bars the result is EmptyValue,
// which callers must test before calculating with it.
double SeriesLastTime(const TTime_Set& Series)
{
    return Series.Count() > 0 ? Series.Bar(Series.Count())->Time : EmptyValue;
}

TCalcRange ComputeCalcRange(const TTime_Set& Series, int BarRow, int Horizon)
{
    const double step = BarRowStep(BarRow);
    // The ends to the second, as a worksheet's grid takes them: the bars' texts keep no more.
    TCalcRange range{MomentToTheSecond(SeriesFirstTime(Series)), MomentToTheSecond(SeriesLastTime(Series))};
    const int kind = GuessTradeTimeKind(Series, step);
    const double limit = JulianCenturies1900(3200, 1, 1, 1.0);
    // A horizon of 0 or less still extends the range by one step.
    const int n = std::clamp(Horizon, 1, MaxForecastHorizon);
    // When the bars' guessed kind agrees with the setting, the end moves along the series' trading
    // moments in steps of Series.BarPeriod, not of the row. Otherwise those hours don't fit the
    // data and the end moves by plain calendar time: with a one-day row and a horizon of 10,
    // exactly 10 days past the last bar, weekends included.
    if (kind == Series.TradeTime.Kind) {
        if (Series.Count() == 0) return range;
        range.End =
            Series.TradingStepsEnd(Series.TimeZone(), range.End, Series.BarPeriod, n, 10LL * n + 1, limit);
    } else if (!IsEmptyValue(range.End)) {
        range.End = range.End + n * step;
    }
    return range;
}

bool FinishOpenFile(TTime_Set& Series, TCalcRange& Range, const TOpenFileClosing& Closing)
{
    // Must be worked out before PREDICT_SPAN is overwritten below, or a new horizon would never
    // count as a change.
    const bool changed =
        Closing.Loaded || Closing.BarRow != Closing.InitialBarRow || Closing.Horizon != PREDICT_SPAN;
    PREDICT_SPAN = Closing.Horizon;
    // Set before the range is computed, because ComputeCalcRange steps by Series.BarPeriod. A
    // negative row leaves the period as it was.
    if (Closing.BarRow >= 0) Series.BarPeriod = StandardBarPeriodLength(Closing.BarRow);
    // With a horizon of 0 the range and the series' own horizon stay untouched, though the
    // function can still return true.
    if (changed && Closing.Horizon != 0) {
        Range = ComputeCalcRange(Series, Closing.BarRow, Closing.Horizon);
        // The series' own horizon is the one its range now reaches, so a worksheet saved from it
        // proposes the same and reopens on the same grid.
        Series.Horizon = Closing.Horizon;
    }
    return changed;
}

std::optional<std::string> LoadResultMessage(int Code, const std::string& FileName, int Capacity)
{
    switch (Code) {
    case TextLoadNoFile:
        return Formatted("File %s not found", FileName);
    case TextLoadFull:
        return Formatted("Max number of records is %d", Capacity) + "\r\n" + BarCapacitySettingText;
    case TextLoadAddError:
        return std::string("Out of memory");
    case TextLoadError:
        return Formatted("Error in reading file %s", FileName);
    // Any code without a case above gives no message, so a caller must not take an empty result
    // for proof that the load succeeded.
    default:
        return std::nullopt;
    }
}

std::optional<std::string> AddResultMessage(int Code, const std::string& FileName, int Capacity,
                                            const std::string& BadLine, int BadLineNumber)
{
    // The bad line is handled here because only this function receives its text and number; the
    // other codes share the wording used for loading.
    if (Code == TextLoadBadLine)
        return Formatted("Format error\r\nstring \"%s\"", BadLine) + Formatted(" line %d", BadLineNumber);
    return LoadResultMessage(Code, FileName, Capacity);
}

std::string DataKindText(int Kind)
{
    switch (Kind) {
    case 0:
        return "Daily";
    case 1:
        return "Daily-Intraday";
    case 2:
        return "Weekly-Intraday";
    default:
        return "";
    }
}

// Not a pure query: it also records in Series.Flags[2] whether the guessed kind differs from the
// setting.
TLastBarStatus LastBarStatus(TTime_Set& Series, int BarRow)
{
    TLastBarStatus status;
    if (Series.Count() > 0)
        status.LastBar =
            "Last bar: " + Series.DateTimeText(0, false, SeriesLastTime(Series), false, true, 0) + " (" +
            std::to_string(Series.Count()) + ")";
    if (Series.ExcludedDoubleRecords > 0) {
        // The separator is added only after a last-bar text, so a series without bars shows the
        // notice alone.
        if (!status.LastBar.empty()) status.LastBar += ", ";
        status.LastBar += DoubleRecordsNotice(Series.ExcludedDoubleRecords);
    }
    status.GapsWarning = Series.HasLargeCloseJumps(PriceJumpPercent);
    status.Kind = GuessTradeTimeKind(Series, BarRowStep(BarRow));
    status.KindDiffers = status.Kind != Series.TradeTime.Kind;
    Series.Flags[2] = status.KindDiffers ? 1 : 0;
    // The flag above may be set for a series without bars, but the label turns red only when there
    // are bars to contradict the setting.
    status.TradeLabelRed = Series.Count() > 0 && status.KindDiffers;
    status.DataKind = DataKindText(status.Kind);
    return status;
}

// Both texts are empty for two bars or fewer. Each moment takes the zone's offset at that moment,
// so the last bar and the range's end can be shown with different offsets when the clocks change
// between them.
std::pair<std::string, std::string> HorizonLabelTexts(const TTime_Set& Series, const TCalcRange& Range)
{
    const double first = SeriesFirstTime(Series);
    if (Series.Count() <= 2 || IsEmptyValue(first)) return {};
    auto text = [&](double T) {
        return FormatDateTimeText(10, false, T, Series.TimeZone().OffsetAtT(T, Series.DefaultOffset));
    };
    return {text(SeriesLastTime(Series)), text(Range.End)};
}

TTradeTimeCheck PlanTradeTimeCheck(const TTime_Set& Series, int BarRow, bool AutoDetermination)
{
    TTradeTimeCheck check;
    const double step = BarRowStep(BarRow);
    check.Kind = GuessTradeTimeKind(Series, step);
    // Kind is filled in before this return, so the caller can use it even when nothing is to be
    // asked.
    if (!AutoDetermination || !GuessTradeTime(Series, check.Detected, step)) return check;
    // The order matters little for the result but saves work: the full comparison of trade times
    // runs only when there are bars and the kinds agree.
    check.Ask = Series.Count() == 0 || check.Kind != Series.TradeTime.Kind ||
                !TradeTimeEquals(check.Detected, Series.TradeTime);
    if (check.Ask)
        check.Question = "It looks like the downloaded data are:\r\n" + TradeTimeText(check.Detected, 0) +
                         "\r\nWould you like to set trading days/hours automaically (Yes/No)?";
    return check;
}

std::string TradeKindNotice(int DataKind, int SettingKind)
{
    static constexpr std::array<std::string_view, 3> data = {"\r\nDownloaded data is DAILY",
                                                             "\r\nDownloaded data is DAILY INTRADAY",
                                                             "\r\nDownloaded data is WEEKLY INTRADAY"};
    static constexpr std::array<std::string_view, 3> setting = {"\r\nyour setting is DAILY",
                                                                "\r\nyour setting is DAILY INTRADAY",
                                                                "\r\nyour setting is WEEKLY INTRADY"};
    std::string text = "Check trade days/hours!";
    if (DataKind >= 0 && DataKind <= 2) text += data[static_cast<std::size_t>(DataKind)];
    // A data kind of -1 leaves the heading alone, without the setting's line. Kinds 0 and 2 give
    // the heading, the daily data line and the weekly intraday setting line.
    if (DataKind != -1 && SettingKind >= 0 && SettingKind <= 2)
        text += setting[static_cast<std::size_t>(SettingKind)];
    return text;
}

void StoreFileSourceSettings(TDataFeed_Info_FromFile& Record, const TOpenFileSource& Source)
{
    Record.SourceKind = Source.Page;
    Record.Folder = Source.Folder;
    // One field serves every page: what it holds can be read back only together with SourceKind,
    // stored above.
    Record.FileName = Source.Page == 0   ? Source.FileName
                      : Source.Page == 1 ? Source.CsiLine
                                         : Source.MetaStockSymbol;
    Record.DateLayout = Source.DateLayout;
    Record.TimeLayout = Source.TimeLayout;
    Record.PrefixFormat = Source.PrefixFormat;
    Record.ColumnOrder = Source.ColumnOrder;
    Record.ExcludeDoubleRecords = Source.ExcludeDoubleRecords;
    Record.Descending = Source.Descending ? 1 : 0;
    Record.TwoDigitYears = Source.TwoDigitYears;
    Record.DecimalComma = Source.DecimalComma;
}

std::string FolderAndFile(const std::string& Folder, const std::string& FileName)
{
    if (Folder.empty()) return FileName;
    // Joining follows std::filesystem rules: a FileName that is already an absolute path replaces
    // the folder instead of being appended to it.
    return (std::filesystem::path(Folder) / FileName).string();
}

std::string SelectedFilePath(const TOpenFileRead& Read)
{
    // Lines held in memory have no path, so the load and append functions take the series'
    // SourceFile as the name instead.
    if (Read.Lines || Read.Source.FileName.empty()) return "";
    return FolderAndFile(Read.Source.Folder, Read.Source.FileName);
}

namespace {

// Goes through the same record that stores a source's settings, so a field missing from
// StoreFileSourceSettings would not reach the reader either. DayBeginHour is set last because
// ReadSettingsOf produces the whole structure.
TTextReadSettings ReadSettings(const TOpenFileRead& Read)
{
    TDataFeed_Info_FromFile record;
    StoreFileSourceSettings(record, Read.Source);
    TTextReadSettings settings = ReadSettingsOf(record, Read.Monitor);
    settings.DayBeginHour = Read.DayChangeHour;
    return settings;
}

} // namespace

TOpenFileReadResult LoadTextSource(TTime_Set& Series, const TOpenFileRead& Read)
{
    TTextReadSettings settings = ReadSettings(Read);
    // A portfolio run goes through its securities without anybody to answer the location window.
    settings.AskPlace = Read.AskTimeZone && !Read.PortfolioRun;
    settings.LastLines = Read.BarsToRead;
    // Taken as a copy before loading, so the message names the source as it was known at the
    // start.
    const std::string name = Read.Lines ? Series.SourceFile : SelectedFilePath(Read);
    TOpenFileReadResult result;
    int lineCount = 0;
    result.Code = LoadTextLines(Series, name, Read.Lines, settings, lineCount, result.BadLine);
    result.BadLineNumber = lineCount;
    result.Message = LoadResultMessage(result.Code, name, Series.Capacity());
    return result;
}

// Unlike loading, appending leaves AskPlace and LastLines as ReadSettings gives them, so
// BarsToRead and AskTimeZone have no effect here. A line that fails to read gets a message quoting
// its text and number.
TOpenFileReadResult AddTextSource(TTime_Set& Series, const TOpenFileRead& Read)
{
    const TTextReadSettings settings = ReadSettings(Read);
    const std::string name = Read.Lines ? Series.SourceFile : SelectedFilePath(Read);
    TOpenFileReadResult result;
    result.Code = AppendTextLines(Series, name, Read.Lines, settings, -1, EmptyValue, &result.BadLineNumber,
                                  &result.BadLine);
    result.Message =
        AddResultMessage(result.Code, name, Series.Capacity(), result.BadLine, result.BadLineNumber);
    return result;
}

} // namespace qv
