// The Open File manager's decisions without its window: the opening "Bar=" row, the answer when it
// closes, the calculation range, the messages of the reads, Load and Add on files, the last-bar
// status and the trading-time check, the file-source record and the file masks.
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/file_masks.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using seriestest::AddClose;
using seriestest::At;
using seriestest::Day;
using seriestest::Series;

// These settings are globals that the engine reads and partly writes. The guards are members, so
// they are built before SetUp runs and hold the values from before its changes.
class OpenFileEngine : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::SettingGuard<std::int32_t> horizon_{qv::PREDICT_SPAN};
    testsupport::SettingGuard<qv::THolidayTable> holidays_{qv::HolidayTable};
    testsupport::SettingGuard<std::uint8_t> zoneMode_{qv::TimeZoneMode};
    testsupport::SettingGuard<double> offset_{qv::DefaultExchangeOffset};
    void SetUp() override
    {
        qv::TimeZoneMode = 1;
        qv::DefaultExchangeOffset = 0;
    }
};

// Ten daily bars at noon on the weekdays from Monday 19 February to Friday 1 March 2024.
std::unique_ptr<qv::TTime_Set> WeekdaySeries()
{
    // Ten bars are just enough for the kind of the data to be determined;
    // CalcRangeCountsTradingBarsWhenTheKindsAgree deletes one to fall below that. The closes rise
    // in small steps, 119 to 130, so that no gap warning appears until a test makes a jump.
    auto s = Series(Day);
    for (int d : {19, 20, 21, 22, 23, 26, 27, 28, 29})
        AddClose(*s, At(2024, 2, d, 12), 100 + d);
    AddClose(*s, At(2024, 3, 1, 12), 130);
    s->TradeTime.Kind = 0;
    s->TradeTime.NoWeekends = 1;
    s->CalcTimeBounds();
    return s;
}

TEST_F(OpenFileEngine, OpeningBarRowIsTheNearestRowByRelativeDifference)
{
    struct Case
    {
        double Days;
        int Row;
    };
    // A length need not equal that of a row: 3.5 days gets row 19, between row 18 for one day and
    // row 20 for six.
    for (const Case c : {Case{1.0, 18}, Case{3.5, 19}, Case{1.0 / 1440, 4}, Case{6.0, 20}, Case{400.0, 25}})
        EXPECT_EQ(qv::OpeningBarRow(c.Days * Day), c.Row) << c.Days;
}

TEST_F(OpenFileEngine, ClosingUnchangedAnswersFalseYetRewritesTheBarPeriod)
{
    auto s = WeekdaySeries();
    // One percent off the daily length still picks the daily row. On closing, the series gets the
    // exact length of that row, even when the answer is false.
    s->BarPeriod = 1.01 * Day;
    qv::PREDICT_SPAN = 20;
    const qv::TCalcRange before{1.0, 2.0};
    qv::TCalcRange range = before;
    const int row = qv::OpeningBarRow(s->BarPeriod);
    // 300 differs from the 20 in PREDICT_SPAN, so the check below would show it if an unchanged
    // close wrote the horizon into the series.
    s->Horizon = 300;
    // The braces hold whether a read took place, the two rows to compare and the horizon. Here
    // there was no read, the rows are equal and 20 is already the setting, so the range stays as
    // it was.
    EXPECT_FALSE(qv::FinishOpenFile(*s, range, {false, row, row, 20}));
    EXPECT_EQ(range, before);
    EXPECT_EQ(s->Horizon, 300);
    EXPECT_DOUBLE_EQ(s->BarPeriod, qv::StandardBarPeriodLength(qv::DailyBarPeriodRow));

    // A new horizon alone is a change and brings a new range.
    EXPECT_TRUE(qv::FinishOpenFile(*s, range, {false, row, row, 5}));
    EXPECT_EQ(qv::PREDICT_SPAN, 5);
    EXPECT_EQ(s->Horizon, 5) << "the horizon a worksheet of the series proposes";
    EXPECT_DOUBLE_EQ(range.Begin, At(2024, 2, 19, 12));
    // Five trading days after Friday 1 March are Monday 4 to Friday 8 March. Times are in Julian
    // centuries, so the tolerance of 1e-12 is about 3 milliseconds.
    EXPECT_NEAR(range.End, At(2024, 3, 8, 12), 1e-12);
    // So are a read and another row.
    range = before;
    // PREDICT_SPAN is 5 by now, so the horizon no longer counts as a change. The read alone, and
    // then the other row alone, must bring the answer true.
    EXPECT_TRUE(qv::FinishOpenFile(*s, range, {true, row, row, 5}));
    EXPECT_TRUE(qv::FinishOpenFile(*s, range, {false, row, row + 1, 5}));
}

TEST_F(OpenFileEngine, CalcRangeCountsTradingBarsWhenTheKindsAgree)
{
    auto s = WeekdaySeries();
    const double friday = At(2024, 3, 1, 12);
    struct Case
    {
        int Horizon;
        double End;
    };
    // Saturday and Sunday are skipped; a horizon of 0 counts as 1.
    for (const Case c :
         {Case{5, At(2024, 3, 8, 12)}, Case{1, At(2024, 3, 4, 12)}, Case{0, At(2024, 3, 4, 12)}}) {
        // The range begins at the first bar whatever the horizon is; the horizon moves its end
        // alone.
        const qv::TCalcRange r = qv::ComputeCalcRange(*s, qv::DailyBarPeriodRow, c.Horizon);
        EXPECT_DOUBLE_EQ(r.Begin, At(2024, 2, 19, 12));
        EXPECT_NEAR(r.End, c.End, 1e-12) << c.Horizon;
    }
    // The data's kind differs from the setting: the last bar plus N steps of the row.
    s->TradeTime.Kind = 1;
    // Plain steps count the weekend too: five days after Friday 1 March is Wednesday 6 March, not
    // the 8 March found by counting trading bars.
    EXPECT_NEAR(qv::ComputeCalcRange(*s, qv::DailyBarPeriodRow, 5).End, friday + 5 * Day, 1e-12);
    // The row two above the daily one has a step of 7 days, so five steps make 35 days.
    EXPECT_NEAR(qv::ComputeCalcRange(*s, qv::DailyBarPeriodRow + 2, 5).End, friday + 35 * Day, 1e-12);
    // Fewer than 10 bars leave the kind undetermined, which differs from every setting.
    s->TradeTime.Kind = 0;
    // Nine bars remain. The setting is back to the kind that gave 8 March above, so the return to
    // plain steps comes from the missing bar alone. The last bar is still the Friday.
    s->DeleteBar(1);
    EXPECT_NEAR(qv::ComputeCalcRange(*s, qv::DailyBarPeriodRow, 5).End, friday + 5 * Day, 1e-12);
}

TEST_F(OpenFileEngine, CalcRangeWithoutOpenDaysStopsAfterTenTimesTheHorizon)
{
    auto s = WeekdaySeries();
    // Every day of every month is marked as a holiday, so a search for the next open day would
    // never end without a limit.
    for (auto& month : qv::HolidayTable)
        month.fill(1);
    const qv::TCalcRange r = qv::ComputeCalcRange(*s, qv::DailyBarPeriodRow, 5);
    // Ten times the horizon of 5 is 50 steps; the end lies one day beyond them, at 51.
    EXPECT_NEAR(r.End, At(2024, 3, 1, 12) + 51 * Day, 1e-10);
}

TEST_F(OpenFileEngine, CalcRangeOfAnEmptySeriesStaysEmpty)
{
    auto s = Series(Day);
    s->TradeTime.Kind = 1; // differs from the undetermined kind
    const qv::TCalcRange r = qv::ComputeCalcRange(*s, qv::DailyBarPeriodRow, 5);
    // With no last bar there is no time to add steps to. Both ends must still read as empty, not
    // as a number calculated from the empty marker.
    EXPECT_TRUE(qv::IsEmptyValue(r.Begin));
    EXPECT_TRUE(qv::IsEmptyValue(r.End));
}

TEST_F(OpenFileEngine, ResultCodesMapOntoTheMessages)
{
    struct Case
    {
        int Code;
        const char* Load; // nullptr: none
        const char* Add;
    };
    // The table below keeps bare pointers into this string, so it has to be a named variable that
    // lives as long as the table.
    const std::string full = std::string("Max number of records is 1000\r\n") + qv::BarCapacitySettingText;
    const Case cases[] = {
        {qv::TextLoadDone, nullptr, nullptr},
        {qv::TextLoadNoFile, "File /d/x.txt not found", "File /d/x.txt not found"},
        {qv::TextLoadBadLine, nullptr, "Format error\r\nstring \"bad,line\" line 7"},
        {qv::TextLoadFull, full.c_str(), full.c_str()},
        {qv::TextLoadAddError, "Out of memory", "Out of memory"},
        {qv::TextLoadError, "Error in reading file /d/x.txt", "Error in reading file /d/x.txt"},
        {qv::TextLoadCancelled, nullptr, nullptr},
        {qv::TextLoadStopped, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto load = qv::LoadResultMessage(c.Code, "/d/x.txt", 1000);
        // Add also takes the text and the number of the offending line, since its message for a
        // format error quotes both. Load has no message for that code.
        const auto add = qv::AddResultMessage(c.Code, "/d/x.txt", 1000, "bad,line", 7);
        EXPECT_EQ(load.has_value(), c.Load != nullptr) << c.Code;
        EXPECT_EQ(add.has_value(), c.Add != nullptr) << c.Code;
        // EXPECT does not stop the test, so a failed check above can still lead here. Both sides
        // are tested before the message and the pointer are used.
        if (load && c.Load) {
            EXPECT_EQ(*load, c.Load);
        }
        if (add && c.Add) {
            EXPECT_EQ(*add, c.Add);
        }
    }
}

// Reads of files in a folder of the test's own.
class OpenFileReads : public OpenFileEngine
{
protected:
    // Each test gets a fixture object of its own and with it a new folder, so file names can
    // repeat between tests.
    testsupport::ScratchFolder folder_;

    qv::TOpenFileRead Read(const std::string& Name) const
    {
        qv::TOpenFileRead read;
        read.Source.Folder = folder_.path().string();
        read.Source.FileName = Name;
        // The two layout codes have to fit the lines that DailyLines and the tests write,
        // month/day/year without a time. Change them together.
        read.Source.DateLayout = 5;
        read.Source.TimeLayout = 0;
        // Switched off so that a read can run through without a question to the user.
        read.AskTimeZone = false;
        return read;
    }
    void Write(const std::string& Name, const std::vector<std::string>& Lines) const
    {
        std::string text;
        for (const std::string& line : Lines)
            text += line + "\r\n";
        testsupport::WriteBytes(folder_ / Name, text);
    }
};

// The last of the four prices grows with each line (1.5, 2.5, 3.5), because a bar that repeats all
// four prices of the one before would be dropped as a double record. FirstDay + Count - 1 must not
// pass 31, as the month is fixed.
std::vector<std::string> DailyLines(int Count, int FirstDay = 1)
{
    std::vector<std::string> lines;
    for (int i = 0; i < Count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "03/%02d/1990 1 2 0.5 %d.5 100", FirstDay + i, i + 1);
        lines.push_back(line);
    }
    return lines;
}

TEST_F(OpenFileReads, LoadTakesAGoodFileAndAnswersAMissingOne)
{
    Write("good.txt", DailyLines(6));
    auto s = Series(Day);
    qv::TOpenFileReadResult r = qv::LoadTextSource(*s, Read("good.txt"));
    EXPECT_EQ(r.Code, 0);
    EXPECT_FALSE(r.Message);
    EXPECT_EQ(s->Count(), 6);

    // The second read goes into the series that is already filled: a missing file must leave its
    // six bars alone.
    r = qv::LoadTextSource(*s, Read("gone.txt"));
    EXPECT_EQ(r.Code, qv::TextLoadNoFile);
    EXPECT_EQ(*r.Message, "File " + (folder_ / "gone.txt").string() + " not found");
    EXPECT_EQ(s->Count(), 6);
}

TEST_F(OpenFileReads, TheResultLineCountsTheExcludedDoubleRecords)
{
    // Days 2 and 3 repeat the four prices of day 1, day 5 those of day 4.
    Write("flat.txt", {"03/01/1990 1 2 0.5 1.5", "03/02/1990 1 2 0.5 1.5", "03/05/1990 1 2 0.5 1.5",
                       "03/06/1990 2 3 1 2.5", "03/07/1990 2 3 1 2.5", "03/08/1990 3 4 2 3.5"});
    auto s = Series(Day);
    qv::TOpenFileRead read = Read("flat.txt");
    ASSERT_EQ(qv::LoadTextSource(*s, read).Code, 0);
    ASSERT_EQ(s->Count(), 3);
    // Six lines less three repeats leave three bars, hence "(3)". The number of excluded records
    // reaches the status through the series, as nothing else is passed from the load.
    const std::string line = qv::LastBarStatus(*s, qv::DailyBarPeriodRow).LastBar;
    EXPECT_EQ(line.substr(0, 10), "Last bar: ");
    EXPECT_NE(line.find("(3), 3 double records excluded"), std::string::npos) << line;

    // Unticked, every bar is kept and the line says nothing of them.
    read.Source.ExcludeDoubleRecords = false;
    // This load uses the same series again, so it must also clear the count of the first one;
    // otherwise the line would still speak of three excluded records.
    ASSERT_EQ(qv::LoadTextSource(*s, read).Code, 0);
    EXPECT_EQ(s->Count(), 6);
    EXPECT_EQ(qv::LastBarStatus(*s, qv::DailyBarPeriodRow).LastBar.find("excluded"), std::string::npos);
}

TEST_F(OpenFileReads, ADamagedFileLeavesTheHistoryItsRangeAndSlots)
{
    Write("good.txt", DailyLines(6));
    std::vector<std::string> damaged = DailyLines(8, 10);
    // Four good lines come before the bad one. A reader that filled the series directly would
    // already have replaced part of the history by then.
    damaged[4] = "03/14/1990 this is no price line";
    Write("damaged.txt", damaged);
    auto s = Series(Day);
    ASSERT_EQ(qv::LoadTextSource(*s, Read("good.txt")).Code, 0);
    // Named after the good load, so that the name is the user's own and not one that came from the
    // file.
    s->SlotNames[7] = "Mine";
    const std::vector<double> times = [&] {
        std::vector<double> t;
        for (int i = 1; i <= s->Count(); ++i)
            t.push_back(s->Bar(i)->Time);
        return t;
    }();
    // Taken before the failing read, together with the times and the source name, to compare with
    // afterwards.
    const auto slotMax = s->SlotMax;
    const std::string source = s->SourceFile;

    const qv::TOpenFileReadResult r = qv::LoadTextSource(*s, Read("damaged.txt"));
    EXPECT_EQ(r.Code, qv::TextLoadBadLine);
    EXPECT_FALSE(r.Message); // the reader's own dialog asked already
    ASSERT_EQ(s->Count(), 6);
    // Bars are numbered from 1 and the vector from 0, hence the shift by one.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(s->Bar(i)->Time, times[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(s->SlotMax, slotMax);
    EXPECT_EQ(s->SlotNames[7], "Mine");
    EXPECT_EQ(s->SourceFile, source);
}

TEST_F(OpenFileReads, TooManyBarsQuoteTheCapacity)
{
    Write("many.txt", DailyLines(12));
    // The limit is the capacity given to the series itself, 10 here against 12 lines in the file,
    // and that number appears in the message.
    auto s = std::make_unique<qv::TTime_Set>(10, Day);
    const qv::TOpenFileReadResult r = qv::LoadTextSource(*s, Read("many.txt"));
    EXPECT_EQ(r.Code, qv::TextLoadFull);
    EXPECT_EQ(*r.Message, std::string("Max number of records is 10\r\n") + qv::BarCapacitySettingText);
    // Bars that did fit are not kept: the series is as empty as before the read.
    EXPECT_EQ(s->Count(), 0);
}

TEST_F(OpenFileReads, AddAppendsNewerBarsAndNamesABadLine)
{
    Write("old.txt", DailyLines(6));
    Write("new.txt", DailyLines(4, 7));
    std::vector<std::string> bad = DailyLines(4, 11);
    bad[2] = "03/13/1990 x y";
    Write("bad.txt", bad);
    auto s = Series(Day);
    ASSERT_EQ(qv::LoadTextSource(*s, Read("old.txt")).Code, 0);
    qv::TOpenFileReadResult r = qv::AddTextSource(*s, Read("new.txt"));
    EXPECT_EQ(r.Code, 0);
    // Six old bars and four newer ones.
    EXPECT_EQ(s->Count(), 10);
    r = qv::AddTextSource(*s, Read("bad.txt"));
    EXPECT_EQ(r.Code, qv::TextLoadBadLine);
    EXPECT_EQ(*r.Message, "Format error\r\nstring \"03/13/1990 x y\" line 3");
}

TEST_F(OpenFileReads, LinesAreReadInsteadOfTheSelectedFile)
{
    const std::vector<std::string> lines = DailyLines(5);
    auto s = Series(Day);
    // The name belongs to no file, so the read can succeed only from the lines.
    qv::TOpenFileRead read = Read("not-there.txt");
    // Only the address is stored; the vector has to outlive the read.
    read.Lines = &lines;
    EXPECT_EQ(qv::LoadTextSource(*s, read).Code, 0);
    EXPECT_EQ(s->Count(), 5);
    EXPECT_EQ(qv::SelectedFilePath(read), "");
}

// Thirty-minute bars 9:30 to 16:00 on eight weekdays.
std::unique_ptr<qv::TTime_Set> IntradaySeries()
{
    auto s = Series(30 * seriestest::Minute);
    // From 9.5 to 16.0 in halves there are 14 bars a day, 112 over eight days. Halves are exact in
    // binary, so the loop does reach 16.0.
    for (int d : {4, 5, 6, 7, 8, 11, 12, 13})
        for (double h = 9.5; h <= 16.0; h += 0.5)
            AddClose(*s, At(2024, 3, d, h), 100 + h);
    // The setting says 0 while the bars are of kind 1; the test below needs this difference.
    s->TradeTime.Kind = 0;
    s->CalcTimeBounds();
    return s;
}

TEST_F(OpenFileEngine, IntradayDataOnADailySettingAsksAndWarns)
{
    auto s = IntradaySeries();
    const int row = 11; // "30 min"
    const qv::TTradeTimeCheck check = qv::PlanTradeTimeCheck(*s, row, true);
    EXPECT_EQ(check.Kind, 1);
    ASSERT_TRUE(check.Ask);
    EXPECT_EQ(check.Question.rfind("It looks like the downloaded data are:\r\n", 0), 0u);
    EXPECT_NE(check.Question.find(qv::TradeTimeText(check.Detected, 0)), std::string::npos);
    // The last argument decides whether a question may be put at all; the data and the setting
    // still differ here.
    EXPECT_FALSE(qv::PlanTradeTimeCheck(*s, row, false).Ask);

    const qv::TLastBarStatus status = qv::LastBarStatus(*s, row);
    EXPECT_TRUE(status.KindDiffers);
    EXPECT_TRUE(status.TradeLabelRed);
    EXPECT_EQ(status.DataKind, "Daily-Intraday");
    // The outcome is also left in the series, not just in the returned status.
    EXPECT_EQ(s->Flags[2], 1);
    EXPECT_EQ(status.LastBar.rfind("Last bar: ", 0), 0u);
    // The count in brackets is the number of bars, 8 days of 14.
    EXPECT_NE(status.LastBar.find(" (112)"), std::string::npos);

    // Once the setting is the detected one, nothing is asked.
    qv::TradeTimeAssign(s->TradeTime, check.Detected);
    EXPECT_FALSE(qv::PlanTradeTimeCheck(*s, row, true).Ask);
    EXPECT_FALSE(qv::LastBarStatus(*s, row).KindDiffers);
}

TEST_F(OpenFileEngine, TradeKindNoticeNamesBothKinds)
{
    struct Case
    {
        int Data, Setting;
        const char* Text;
    };
    // Each row gives the kind of the data, then the kind of the setting. With -1, an undetermined
    // kind, the two lines that name the kinds are left out.
    const Case cases[] = {
        {1, 0, "Check trade days/hours!\r\nDownloaded data is DAILY INTRADAY\r\nyour setting is DAILY"},
        {0, 2, "Check trade days/hours!\r\nDownloaded data is DAILY\r\nyour setting is WEEKLY INTRADY"},
        {2, 1,
         "Check trade days/hours!\r\nDownloaded data is WEEKLY INTRADAY\r\nyour setting is DAILY INTRADAY"},
        {-1, 0, "Check trade days/hours!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::TradeKindNotice(c.Data, c.Setting), c.Text);
}

TEST_F(OpenFileEngine, LastBarStatusOfAnEmptySeriesAndOfAJump)
{
    auto s = Series(Day);
    // With no bars there is nothing to describe: the texts stay empty and no warning colour is
    // set.
    qv::TLastBarStatus status = qv::LastBarStatus(*s, qv::DailyBarPeriodRow);
    EXPECT_EQ(status.LastBar, "");
    EXPECT_FALSE(status.TradeLabelRed);
    EXPECT_EQ(status.DataKind, "");
    EXPECT_EQ(qv::HorizonLabelTexts(*s, {}), (std::pair<std::string, std::string>{}));

    s = WeekdaySeries();
    EXPECT_FALSE(qv::LastBarStatus(*s, qv::DailyBarPeriodRow).GapsWarning);
    // Bar 5 is 23 February. Its neighbours close at 122 and 126, so the new price makes a jump up
    // and another one down.
    s->Bar(5)->Values[3] = 200; // 123 to 200 is 48 % of their mean
    EXPECT_TRUE(qv::LastBarStatus(*s, qv::DailyBarPeriodRow).GapsWarning);
    // The range ends on 8 March and the last bar is of 1 March, so the two labels must differ.
    const auto [last, end] = qv::HorizonLabelTexts(*s, {s->Bar(1)->Time, At(2024, 3, 8, 12)});
    EXPECT_FALSE(last.empty());
    EXPECT_FALSE(end.empty());
    EXPECT_NE(last, end);
}

TEST_F(OpenFileEngine, FileSourceRecordTakesThePagesSelection)
{
    qv::TOpenFileSource source;
    source.Folder = "/data/prices";
    source.FileName = "ibm.txt";
    source.CsiLine = "IBM  daily";
    source.MetaStockSymbol = "MSFT";
    source.DateLayout = 8;
    source.TimeLayout = 3;
    source.PrefixFormat = 1;
    source.ColumnOrder = {2, 3, 4, 5, 1, 6, 8};
    source.ExcludeDoubleRecords = false;
    source.Descending = true;
    source.TwoDigitYears = false;
    source.DecimalComma = true;
    const char* expected[] = {"ibm.txt", "IBM  daily", "MSFT"};
    // The page decides which of the three names goes into FileName: 0 the text file, 1 the CSI
    // line, 2 the MetaStock symbol. The other fields are the same for each page, and a new record
    // in each round keeps one page's values out of the next.
    for (int page = 0; page < 3; ++page) {
        source.Page = page;
        qv::TDataFeed_Info_FromFile r;
        qv::StoreFileSourceSettings(r, source);
        EXPECT_EQ(r.SourceKind, page);
        EXPECT_EQ(r.Folder, "/data/prices");
        EXPECT_EQ(r.FileName, expected[page]);
        EXPECT_EQ(r.DateLayout, 8);
        EXPECT_EQ(r.TimeLayout, 3);
        EXPECT_EQ(r.PrefixFormat, 1);
        EXPECT_EQ(r.ColumnOrder, source.ColumnOrder);
        EXPECT_FALSE(r.ExcludeDoubleRecords);
        EXPECT_EQ(r.Descending, 1);
        EXPECT_FALSE(r.TwoDigitYears);
        EXPECT_TRUE(r.DecimalComma);
    }
    // The result has one separator, whether or not the folder already ends in one.
    EXPECT_EQ(qv::FolderAndFile("/data/prices", "ibm.txt"), "/data/prices/ibm.txt");
    EXPECT_EQ(qv::FolderAndFile("/data/prices/", "ibm.txt"), "/data/prices/ibm.txt");
}

TEST(FileMasks, MatchWithoutRegardToCase)
{
    struct Case
    {
        const char* Name;
        std::string_view Mask;
        bool Match;
    };
    // A mask must cover the whole name, so "x.asc.bak" fails "*.ASC". A question mark stands for
    // exactly one character, so "ac.txt" fails "a?c.txt". An empty mask matches nothing.
    const Case cases[] = {
        {"x.asc", "*.ASC", true},  {"IBM.Txt", "*.ASC;*.TXT;*.PRN", true}, {"x.asc.bak", "*.ASC", false},
        {"data.csv", "*.*", true}, {"a1c.txt", "a?c.TXT", true},           {"ac.txt", "a?c.txt", false},
        {"x.asc", "", false},      {"prices", "*.ASC; *.TXT", false},      {"p.aqi", qv::PriceFileMask, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::MatchesFileMask(c.Name, c.Mask), c.Match) << c.Name << " " << c.Mask;

    testsupport::ScratchFolder folder;
    for (const char* name : {"b.TXT", "a.asc", "c.doc", "D.Csv"})
        testsupport::WriteBytes(folder / name, "x");
    // Its name fits the mask, but it is a folder and must not be listed.
    std::filesystem::create_directory(folder / "sub.txt");
    // The files are created in another order and come back sorted without regard to case; a plain
    // byte order would put "D.Csv" first.
    EXPECT_EQ(qv::ListMaskedFiles(folder.path().string(), qv::PriceFileMask),
              (std::vector<std::string>{"a.asc", "b.TXT", "D.Csv"}));
    // A missing folder gives an empty list and no exception.
    EXPECT_TRUE(qv::ListMaskedFiles((folder / "missing").string(), "*.*").empty());
}

TEST_F(OpenFileEngine, EntryPointsWithoutTheWindowChangeNothing)
{
    auto s = WeekdaySeries();
    // Recognisable values, so that a write to the range would show in the comparison at the end.
    qv::TCalcRange range{1, 2};
    EXPECT_FALSE(qv::ExecuteOpenPriceFile("", range, *s));
    qv::TDataFeed_Info info;
    info.Symbol = "kept";
    EXPECT_FALSE(qv::ExecuteOpenPriceFileSimple(range, *s, "/tmp", info));
    EXPECT_EQ(range, (qv::TCalcRange{1, 2}));
    EXPECT_EQ(info.Symbol, "kept");
}

} // namespace
