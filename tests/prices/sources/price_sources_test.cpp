/*
 * Tests that price records from record lists, MetaStock directories, text files and the eSignal
 * downloader end up as the right bars of a TTime_Set. A test builds a series with Daily, describes
 * the source in a TDataFeed_Info or builds the records itself, runs a load, reload or refresh, and
 * compares bars, return code and bookkeeping fields. Loads replace or extend the history, while
 * the refreshes return how many bars they changed or added. Failure tests compare the series with
 * a copy taken beforehand. Moments are Julian centuries since 1900, so days and hours are
 * fractions of that unit and Day is one day in it.
 */
#include "astro/atlas/exchange_location.hpp"
#include "core/binary/real48.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/price_settings.hpp"
#include "prices/feeds/esignal_downloader.hpp"
#include "prices/feeds/metastock_library.hpp"
#include "prices/files/files_fixture.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/sources/price_sources.hpp"
#include "support/manual_clock.hpp"
#include "support/metastock_fixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using filestest::Day;
using filestest::E;
using filestest::Rows;
using testsupport::MetaStockRecord;
using testsupport::MetaStockSecurity;

// Hour is a decimal hour, so 9.5 stands for 09:30 and 9.75 for 09:45.
double At(int Year, int Month, int Day_, double Hour = 0)
{
    return qv::JulianCenturies1900(Year, Month, Day_, Hour);
}

// A bar at T with Open, High, Low and Close (the other slots empty).
void AddBar(qv::TTime_Set& s, double T, double O, double H, double L, double C)
{
    auto* b = s.NewBar();
    b->Time = T;
    b->Values.fill(E);
    b->Values[0] = O;
    b->Values[1] = H;
    b->Values[2] = L;
    b->Values[3] = C;
}

// A Time of E marks a record without a time of its own; the loader then gives it the series' time
// of day.
qv::TSData Record(int Year, int Month, int Day_, double Time, double O, double H, double L, double C,
                  double V = E)
{
    qv::TSData d;
    d.Year = static_cast<std::int16_t>(Year);
    d.Month = static_cast<std::int16_t>(Month);
    d.Day = static_cast<std::int16_t>(Day_);
    d.Time = Time;
    d.Open = qv::DoubleToReal48(O);
    d.High = qv::DoubleToReal48(H);
    d.Low = qv::DoubleToReal48(L);
    d.Close = qv::DoubleToReal48(C);
    d.Volume = qv::DoubleToReal48(V);
    d.OpenInt = qv::EmptyReal48;
    // Has to come after the date and Time are set, because the moment is computed from them.
    d.Moment = d.JulianCenturies();
    return d;
}

// Daily records from 1979-01-02 on, Close = 10 + i.
qv::TSDataList DailyRecords(int N)
{
    qv::TSDataList list;
    for (int i = 0; i < N; ++i) {
        int y = 0, m = 0, d = 0;
        double h = 0, packed = 0;
        // Going through the Julian moment carries the date over month ends: i = 29 gives 31
        // January and i = 30 gives 1 February. Weekends are not skipped.
        qv::CalendarFromJulian(y, m, d, At(1979, 1, 2) + i * Day, h, packed);
        list.push_back(Record(y, m, d, E, 10 + i, 11 + i, 9 + i, 10 + i, 100));
    }
    return list;
}

// Removes the global editor when the test scope ends, also when a failing ASSERT returns early.
// Otherwise a lambda holding references to that test's dead locals would stay installed for later
// tests.
struct EditorReset
{
    ~EditorReset() { qv::SetExchangeLocationEditor(nullptr); }
};

// Shared helpers for the sources. A fresh fixture object, and with it a fresh scratch folder,
// exists for each test, so files written by one test do not reach another.
class PriceSources : public filestest::PriceFiles
{
protected:
    // A series with one indicator slot named (the loads empty it).
    std::unique_ptr<qv::TTime_Set> Daily()
    {
        // The first argument limits the number of bars; 100000 is far above what the tests load,
        // so the limit does not interfere.
        auto s = std::make_unique<qv::TTime_Set>(100000, Day);
        // Without zone periods and with offset 0, local and stored times are equal, and the
        // expectations can use At directly.
        s->OwnTimeZone.Periods.clear(); // universal time
        s->DefaultOffset = 0;
        // Works as a marker: a successful load from scratch must clear the name, a cancelled or
        // failed one must leave it.
        s->SlotNames[7] = "MA(10)";
        return s;
    }
    void WriteLines(const std::filesystem::path& File, const std::vector<std::string>& Lines)
    {
        std::string text;
        for (const std::string& l : Lines)
            text += l + "\r\n";
        // An empty list of lines gives a file of zero bytes, which the Refresh tests use as a case
        // of its own.
        testsupport::WriteBytes(File, text);
    }
    // Describes a comma-separated file for ReloadFromFile and RefreshFromSource. Reverse tells the
    // reader that the newest line comes first; it does not reorder the file, so the test has to
    // write the lines in that order.
    qv::TDataFeed_Info TextSource(const std::filesystem::path& File, bool Reverse = false)
    {
        qv::TDataFeed_Info info;
        info.Kind = 1;
        info.FromFile.SourceKind = qv::PriceSourceText;
        info.FromFile.Folder = File.parent_path().string();
        info.FromFile.FileName = File.filename().string();
        info.FromFile.DateLayout = 5; // month/day/year
        info.FromFile.ColumnOrder = {1, 2, 3, 4, 5, 6, 7};
        info.FromFile.Descending = Reverse ? 1 : 0;
        info.FromFile.ExcludeDoubleRecords = true;
        return info;
    }
    qv::TDataFeed_Info MetaStockSource(const std::filesystem::path& Folder, const std::string& Symbol)
    {
        qv::TDataFeed_Info info;
        info.FromFile.SourceKind = qv::PriceSourceMetaStock;
        info.FromFile.Folder = Folder.string();
        // For a MetaStock source this field carries the symbol to look up, not the name of a file.
        info.FromFile.FileName = Symbol;
        return info;
    }

    testsupport::ScratchFolder folder_;
};

TEST_F(PriceSources, RecordsBecomeTheHistory)
{
    auto s = Daily();
    std::vector<std::string> label;
    qv::WorkMonitor monitor;
    monitor.onText = [&](std::string_view t) { label.emplace_back(t); };
    qv::TSDataList list = DailyRecords(450);
    // Changes Time alone. Moment keeps the value computed while the record had no time, so the
    // 15:30 expected below cannot come from Moment by itself.
    list[1].Time = 15.5; // a record with its own time
    // After the monitor come the append flag, the UpTo limit (E for no limit), whether to ask for
    // the exchange's place, and the source's name.
    ASSERT_EQ(qv::LoadFromDataList(*s, list, &monitor, false, E, false, "/data/IBM.csi"), 0);

    // 450 records give a label at indexes 0, 200 and 400; the closing empty text hides the label.
    EXPECT_EQ(label, (std::vector<std::string>{"Line-0", "Line-200", "Line-400", ""}));
    ASSERT_EQ(s->Count(), 450);
    EXPECT_EQ(s->Bar(1)->Time, At(1979, 1, 2, 9.5)); // the series' time of day
    EXPECT_EQ(s->Bar(2)->Time, At(1979, 1, 3, 15.5));
    EXPECT_EQ(s->Bar(450)->Close(), 459);
    EXPECT_EQ(s->Bar(1)->Values[4], 100);
    // The record's open interest is EmptyReal48, which must arrive as the series' own empty value
    // E and not as a number.
    EXPECT_EQ(s->Bar(1)->Values[5], E);
    EXPECT_EQ(s->Loaded, 1);
    EXPECT_EQ(s->SourceFile, "/data/IBM.csi");
    EXPECT_EQ(s->SourceName, "IBM.csi");
    EXPECT_EQ(s->CloseOnly, 0);
    EXPECT_TRUE(s->SlotNames[7].empty());
    EXPECT_EQ(s->LastTime, s->Bar(450)->Time); // the history was checked
    EXPECT_EQ(s->Busy, 0);
}

// The MetaStock and CSI records: the label every 200th record, the window system's events at most
// once every 50 ms of the program's clock (each report takes 10 ms here).
TEST_F(PriceSources, RecordsRunTheEventsAtMostEveryFiftyMilliseconds)
{
    // Time moves only when the label callback advances it, so the number of event runs does not
    // depend on the speed of the machine.
    testsupport::ManualClock clock;
    auto s = Daily();
    int labels = 0;
    qv::WorkMonitor monitor;
    monitor.onText = [&](std::string_view) {
        ++labels;
        clock.now += 10;
    };
    // The counter belongs to the fixture's services and may already have been raised, so the test
    // compares a difference.
    const int before = services_.pumped;
    ASSERT_EQ(qv::LoadFromDataList(*s, DailyRecords(2000), &monitor, false, E, false, "/data/IBM.csi"), 0);
    EXPECT_EQ(s->Count(), 2000);
    EXPECT_EQ(labels, 11); // records 0, 200, .., 1800 and the label hidden
    // Eleven reports of 10 ms make 110 ms, which has room for two full intervals of 50 ms.
    EXPECT_EQ(services_.pumped - before, 2);
}

TEST_F(PriceSources, RecordsPastTheCapacityOrUpToDrop)
{
    // Room for three bars only. Of five records with Closes 10 to 14 the oldest three stay, so the
    // last Close is 12.
    auto s = std::make_unique<qv::TTime_Set>(3, Day);
    s->OwnTimeZone.Periods.clear();
    ASSERT_EQ(qv::LoadFromDataList(*s, DailyRecords(5), nullptr, false, E, false, "x"), 0);
    EXPECT_EQ(s->Count(), 3);
    EXPECT_EQ(s->Bar(3)->Close(), 12);

    auto t = Daily();
    // UpTo is 6 January 12:00. The record of the 6th falls at 09:30 and is taken, the one of the
    // 7th is past the limit.
    qv::LoadFromDataList(*t, DailyRecords(10), nullptr, false, At(1979, 1, 6, 12), false, "x");
    EXPECT_EQ(t->Count(), 5); // 2nd..6th of January

    // Appending takes only the records after the last bar, up to UpTo.
    qv::TSDataList more = DailyRecords(12);
    more.push_back(Record(1979, 1, 4, 9.5, 1, 1, 1, 1)); // older: dropped
    // The list runs to 13 January, but the series ends on the 6th and UpTo is noon on the 9th, so
    // the 7th, 8th and 9th are added: 5 + 3 = 8 bars, the last with Close 10 + 7 = 17.
    ASSERT_EQ(qv::LoadFromDataList(*t, more, nullptr, true, At(1979, 1, 9, 12), false, "y"), 0);
    ASSERT_EQ(t->Count(), 8);
    EXPECT_EQ(t->Bar(6)->Time, At(1979, 1, 7, 9.5));
    EXPECT_EQ(t->Bar(8)->Close(), 17);
    EXPECT_EQ(t->SourceFile, "x"); // an append keeps the source
}

TEST_F(PriceSources, CancelledPlaceChangesNothing)
{
    EditorReset reset;
    auto s = Daily();
    // An existing bar makes a lost or replaced history visible after the cancel.
    AddBar(*s, At(2000, 1, 3, 9.5), 1, 1, 1, 1);
    const auto before = Rows(*s);
    qv::DefaultExchangeOffset = -5;
    bool enabled = false;
    qv::SetExchangeLocationEditor([&](qv::TExchangeLocation& location, qv::T_TZ&, bool tradingStartEnabled) {
        enabled = tradingStartEnabled;
        // The editor changes both values before it cancels, so the checks below would catch edits
        // that got through to the series or to the global default offset.
        location.TradingStart = 11;
        location.TimeZone = 3;
        return false;
    });
    EXPECT_EQ(qv::LoadFromDataList(*s, DailyRecords(3), nullptr, false, E, true, "x"), qv::TextLoadCancelled);
    EXPECT_TRUE(enabled); // the records carry no times
    EXPECT_EQ(Rows(*s), before);
    EXPECT_EQ(s->DefaultTimeOfDay, 9.5);
    EXPECT_EQ(qv::DefaultExchangeOffset, -5);
    EXPECT_EQ(s->SlotNames[7], "MA(10)");

    // OK takes the trading start back; timed records keep the time control off.
    qv::SetExchangeLocationEditor([&](qv::TExchangeLocation& location, qv::T_TZ&, bool tradingStartEnabled) {
        enabled = tradingStartEnabled;
        location.TradingStart = 11;
        location.TimeZone = 0;
        return true;
    });
    qv::TSDataList timed = DailyRecords(2);
    // One record with a time is enough to switch the trading start control off. The start of 11
    // still applies to the other record, which has no time.
    timed[0].Time = 10;
    ASSERT_EQ(qv::LoadFromDataList(*s, timed, nullptr, false, E, true, "x"), 0);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(s->DefaultTimeOfDay, 11);
    EXPECT_EQ(s->Bar(1)->Time, At(1979, 1, 2, 10));
    EXPECT_EQ(s->Bar(2)->Time, At(1979, 1, 3, 11));
}

// A daily security with a zero Open, a zero Volume and repeated records; an intraday one; one listed in
// XMASTER.
std::vector<MetaStockSecurity> Directory()
{
    MetaStockSecurity ibm;
    ibm.FileNumber = 1;
    ibm.Symbol = "IBM";
    ibm.Name = "IBM";
    // A row holds date, time, Open, High, Low, Close, Volume and open interest. Of the six rows,
    // those of 31 January and 1, 5 and 6 February become bars.
    ibm.Records = {
        {19790131, 0, 0, 13, 12, 12.5, 0, 0},          {19790201, 0, 12.5, 13, 12, 12.75, 1000, 5},
        {19790202, 0, 12.5, 13, 12, 12.75, 900, 5}, // the four prices of the day before: dropped
        {19790205, 0, 12.6, 13, 12, 12.8, 900, 5},     {19790205, 0, 1, 2, 1, 2, 1, 1}, // same day: dropped
        {19790206, 0, 12.8, 13.5, 12.5, 13.25, 800, 5}};
    MetaStockSecurity es;
    es.FileNumber = 2;
    es.Symbol = "ES M5";
    es.Name = "S&P MINI";
    es.Periodicity = 'I';
    es.Interval = 15;
    // Eight fields cover the whole row including the time, which the intraday bars depend on.
    es.Fields = 8;
    // Times are written as hours, minutes and seconds in one number: 94500 is 09:45:00, the
    // decimal hour 9.75.
    es.Records = {{20240304, 93000, 5100, 5110, 5095, 5105.5, 800, 1},
                  {20240304, 94500, 5105.5, 5120, 5101, 5118, 750, 2}};
    MetaStockSecurity x;
    // A number above 255 does not fit the one-byte file number of a MASTER entry, hence the
    // listing in XMASTER.
    x.FileNumber = 300;
    x.InXMaster = true;
    x.Symbol = "MSFT";
    x.Name = "Microsoft";
    x.Records = {{20231229, 0, 375, 377, 373, 376, 100, 0}};
    return {ibm, es, x};
}

TEST_F(PriceSources, MetaStockSecurityLoadsByItsSymbol)
{
    // One series is loaded three times in a row here, so the counts 4, 2 and 1 also show that a
    // load without append replaces the bars before it.
    testsupport::WriteMetaStockDirectory(folder_.path(), Directory());
    auto s = Daily();
    // The explicit length 7 keeps the trailing zero character in the string. The lookup must
    // ignore blanks and that character, while SourceFile keeps the blanks and loses the zero.
    ASSERT_EQ(
        qv::ReadMetaStockSecurity(*s, MetaStockSource(folder_.path(), std::string(" I B M\0", 7)), false, E),
        0);
    ASSERT_EQ(s->Count(), 4);
    EXPECT_EQ(s->Bar(1)->Time, At(1979, 1, 31, 9.5)); // daily: the series' time of day
    EXPECT_EQ(s->Bar(1)->Open(), 12.5);               // Open 0 takes the Close
    EXPECT_EQ(s->Bar(1)->Values[4], E);               // Volume 0 is missing
    EXPECT_EQ(s->Bar(1)->Values[5], E);
    EXPECT_EQ(s->Bar(2)->Values[4], 1000);
    EXPECT_EQ(s->Bar(3)->Time, At(1979, 2, 5, 9.5));
    // 12.8 has no exact binary form and the file stores single precision, so the comparison is
    // made as float. Values such as 13.25 are exact and can be compared directly.
    EXPECT_FLOAT_EQ(static_cast<float>(s->Bar(3)->Close()), 12.8f);
    EXPECT_EQ(s->Bar(4)->Close(), 13.25);
    EXPECT_EQ(s->SourceFile, " I B M");
    EXPECT_TRUE(s->SlotNames[7].empty());

    // Here the blank is on the directory's side: the listed symbol is "ES M5".
    ASSERT_EQ(qv::ReadMetaStockSecurity(*s, MetaStockSource(folder_.path(), "ESM5"), false, E), 0);
    ASSERT_EQ(s->Count(), 2);
    EXPECT_EQ(s->Bar(2)->Time, At(2024, 3, 4, 9.75)); // intraday: the records' times
    EXPECT_EQ(s->Bar(2)->Values[5], 2);

    ASSERT_EQ(qv::ReadMetaStockSecurity(*s, MetaStockSource(folder_.path(), "MSFT"), false, E), 0);
    EXPECT_EQ(s->Count(), 1);
    EXPECT_EQ(s->Bar(1)->Close(), 376);

    // The library was shut down: no directory stays open.
    std::int32_t count = 0;
    EXPECT_EQ(qv::MetaStockLibraryInUse().MSFL1_GetSecurityCount(1, count), qv::MsflNotInitialized);
}

TEST_F(PriceSources, RecordsOfAnyOrderLoadInTimeOrderOneBarAMoment)
{
    // A CSI file's order: 5 January before 3 January, and 5 January once more.
    auto s = Daily();
    const qv::TSDataList csi = {Record(1979, 1, 5, E, 5, 5, 5, 5), Record(1979, 1, 3, E, 3, 3, 3, 3),
                                Record(1979, 1, 5, E, 6, 6, 6, 6)};
    ASSERT_EQ(qv::LoadFromDataList(*s, csi, nullptr, false, E, false, "c.csi"), 0);
    ASSERT_EQ(s->Count(), 2);
    EXPECT_EQ(s->Bar(1)->Close(), 3);
    EXPECT_EQ(s->Bar(2)->Close(), 5); // the first record of the moment
    // With this flag set, both records of 5 January stay, giving three bars instead of two.
    s->KeepDuplicateTimes = 1;
    ASSERT_EQ(qv::LoadFromDataList(*s, csi, nullptr, false, E, false, "c.csi"), 0);
    EXPECT_EQ(s->Count(), 3);

    // MetaStock records of the days 3, 1, 2.
    MetaStockSecurity late;
    late.Symbol = "LATE";
    late.Records = {
        {19790103, 0, 3, 3, 3, 3, 0, 0}, {19790101, 0, 1, 1, 1, 1, 0, 0}, {19790102, 0, 2, 2, 2, 2, 0, 0}};
    testsupport::WriteMetaStockDirectory(folder_.path(), {late});
    auto m = Daily();
    ASSERT_EQ(qv::ReadMetaStockSecurity(*m, MetaStockSource(folder_.path(), "LATE"), false, E), 0);
    ASSERT_EQ(m->Count(), 3);
    // Each Close equals its day of the month, so comparing it with the bar number checks the
    // order.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m->Bar(i)->Close(), i);
}

TEST_F(PriceSources, MetaStockDoubleRecordsAreReported)
{
    testsupport::WriteMetaStockDirectory(folder_.path(), Directory());
    auto s = Daily();
    ASSERT_EQ(qv::ReadMetaStockSecurity(*s, MetaStockSource(folder_.path(), "IBM"), false, E), 0);
    // Two of the six IBM rows give no bar, one for repeated prices and one for a repeated day, yet
    // the count is 1: the two kinds of repeat are not both counted.
    EXPECT_EQ(s->ExcludedDoubleRecords, 1);
    ASSERT_FALSE(s->Messages.empty());
    EXPECT_EQ(s->Messages.front(), "1 double record excluded");
}

TEST_F(PriceSources, MetaStockFailuresLeaveTheSeries)
{
    const auto all = Directory();
    // The damaged files are cut from the same bytes that the directory is written with, so length
    // is the only thing wrong with them.
    const std::string master = testsupport::MetaStockMaster(all);
    const std::string data = testsupport::MetaStockDataFile(all[0]);
    struct Case
    {
        const char* what;
        // An empty name leaves the written directory intact, so that case fails on the symbol
        // alone.
        const char* file; // written over the directory's file; none: the directory is not written
        std::string bytes;
        const char* symbol;
        int code;
        const char* message;
    };
    // The cuts follow the file layout. MASTER has a header and entries of 53 bytes, so 40 bytes
    // end inside the header and 106 hold one of two entries. F1.DAT has a header and records of 28
    // bytes, so 84 bytes hold two of six records.
    const Case cases[] = {
        {"a missing symbol", "", "", "AAPL", qv::MsflSymbolNotFound,
         "13 The directory holds no security of that symbol"},
        {"no directory", nullptr, "", "IBM", qv::MsflDirectoryNotFound, "2 The directory does not exist"},
        {"truncated MASTER", "MASTER", master.substr(0, 40), "IBM", qv::MsflDamagedDirectory,
         "4 Damaged MetaStock directory: MASTER is shorter than its header"},
        {"MASTER counts past its end", "MASTER", master.substr(0, 53 * 2), "IBM", qv::MsflDamagedDirectory,
         "MASTER: 2 securities listed, 1 held"},
        {"data file counts past its end", "F1.DAT", data.substr(0, 28 * 3), "IBM", qv::MsflDamagedDataFile,
         "10 Damaged price data file: F1.DAT: 6 price records counted, 2 held"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchFolder dir;
        if (c.file) testsupport::WriteMetaStockDirectory(dir.path(), all);
        // Must follow the writing of the directory, which would otherwise replace the damaged file
        // with an intact one.
        if (c.file && *c.file) testsupport::WriteBytes(dir / c.file, c.bytes);
        const std::filesystem::path where = c.file ? dir.path() : dir / "missing";
        auto s = Daily();
        // Gives the series a history and a source to lose, so the comparisons after the failed
        // read mean something.
        AddBar(*s, At(2000, 1, 3, 9.5), 1, 2, 0.5, 1.5);
        s->Loaded = 1;
        s->SourceFile = "before";
        const auto rows = Rows(*s);
        std::string message;
        EXPECT_EQ(qv::ReadMetaStockSecurity(*s, MetaStockSource(where, c.symbol), false, E, &message), c.code)
            << c.what;
        // Searches for a part of the text because the full message can hold more than the case
        // lists.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_EQ(Rows(*s), rows) << c.what;
        EXPECT_EQ(s->SourceFile, "before") << c.what;
        EXPECT_EQ(s->SlotNames[7], "MA(10)") << c.what;
        std::int32_t count = 0;
        // The library has to be shut down on the failing paths too, not just after a successful
        // read.
        EXPECT_EQ(qv::MetaStockLibraryInUse().MSFL1_GetSecurityCount(1, count), qv::MsflNotInitialized)
            << c.what;
    }
}

TEST_F(PriceSources, ShowMsflErrorShowsTheCodeAndText)
{
    // Code 0 means success and must show no message.
    qv::ShowMsflError(0);
    EXPECT_TRUE(services_.messages.empty());
    qv::ShowMsflError(qv::MsflNoMasterFile);
    EXPECT_EQ(services_.messages, (std::vector<std::string>{
                                      "3 The directory holds no MASTER file: it is no MetaStock directory"}));
}

TEST_F(PriceSources, ReloadReadsTheRememberedSource)
{
    const auto file = folder_ / "ibm.txt";
    WriteLines(file,
               {"01/02/1979,1,2,0.5,1.5,100", "01/03/1979,1.5,2.5,1,2,200", "01/04/1979,2,3,1.5,2.5,300"});
    auto s = Daily();
    ASSERT_EQ(qv::ReloadFromFile(*s, TextSource(file), nullptr, false), qv::TextLoadDone);
    ASSERT_EQ(s->Count(), 3);
    EXPECT_EQ(s->Bar(3)->Close(), 2.5);
    EXPECT_EQ(s->SourceFile, file.string());

    // The update adds the newer lines up to UpTo.
    WriteLines(file, {"01/02/1979,1,2,0.5,1.5,100", "01/03/1979,1.5,2.5,1,2,200",
                      "01/04/1979,2,3,1.5,2.5,300", "01/05/1979,2.5,3,2,2.75", "01/08/1979,3,3,3,3"});
    // The limit is midnight at the start of 6 January, so the line of the 5th is added and that of
    // the 8th is not. The line of the 5th also has no volume column, which is allowed.
    ASSERT_EQ(qv::ReloadFromFile(*s, TextSource(file), nullptr, true, At(1979, 1, 6)), qv::TextLoadDone);
    ASSERT_EQ(s->Count(), 4);
    EXPECT_EQ(s->Bar(4)->Close(), 2.75);

    // A missing file, a CSI source and another kind leave the history.
    const auto rows = Rows(*s);
    EXPECT_EQ(qv::ReloadFromFile(*s, TextSource(folder_ / "none.txt"), nullptr, false), qv::TextLoadNoFile);
    // Starts from a source that is readable as text and changes just the kind, so the refusal can
    // come from the kind alone.
    qv::TDataFeed_Info csi = TextSource(file);
    csi.FromFile.SourceKind = qv::PriceSourceCsi;
    EXPECT_EQ(qv::ReloadFromFile(*s, csi, nullptr, false), qv::ReloadNoReader);
    csi.FromFile.SourceKind = 7;
    EXPECT_EQ(qv::ReloadFromFile(*s, csi, nullptr, false), qv::ReloadNoReader);
    EXPECT_EQ(Rows(*s), rows);

    // A MetaStock security: 0, or ReloadNotRead with the library's text.
    testsupport::WriteMetaStockDirectory(folder_ / "ms", Directory());
    // Unlike an update, this reload replaces the four text bars with the single MSFT bar.
    EXPECT_EQ(qv::ReloadFromFile(*s, MetaStockSource(folder_ / "ms", "MSFT"), nullptr, false), 0);
    EXPECT_EQ(s->Count(), 1);
    std::string message;
    EXPECT_EQ(qv::ReloadFromFile(*s, MetaStockSource(folder_ / "ms", "XYZ"), nullptr, false, E, &message),
              qv::ReloadNotRead);
    EXPECT_EQ(message, "13 The directory holds no security of that symbol");
    // The failed lookup of XYZ must leave the MSFT bar in place.
    EXPECT_EQ(s->Count(), 1);
}

// A daily series holding the bars of 1979-01-02 .. 01-04 (Closes 1.5, 2, 2.5).
class Refresh : public PriceSources
{
protected:
    void SetUp() override
    {
        // The override hides the base version, so the base fixture has to be set up explicitly
        // before its helpers and services are used.
        PriceSources::SetUp();
        s = Daily();
        file = folder_ / "ibm.txt";
        WriteLines(file, base);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on three loaded bars.
        ASSERT_EQ(qv::ReloadFromFile(*s, TextSource(file), nullptr, false), 0);
        ASSERT_EQ(s->Count(), 3);
    }
    std::vector<double> Closes() const
    {
        std::vector<double> c;
        // Bars are numbered from 1 to Count.
        for (int i = 1; i <= s->Count(); ++i)
            c.push_back(s->Bar(i)->Close());
        return c;
    }

    // The first line gives no bar: four lines load as three bars. Tests that insert after begin()
    // or replace back() depend on this order.
    std::vector<std::string> base = {"//NONINTRADAY", "01/02/1979,1,2,0.5,1.5", "01/03/1979,1.5,2.5,1,2",
                                     "01/04/1979,2,3,1.5,2.5"};
    std::unique_ptr<qv::TTime_Set> s;
    std::filesystem::path file;
};

TEST_F(Refresh, ANewCloseOfTheLastBarChangesIt)
{
    std::vector<std::string> lines = base;
    lines.back() = "01/04/1979,2,3,1.5,2.7";
    WriteLines(file, lines);
    // The changed last bar counts as 1 although no bar is added. The second refresh finds the same
    // Close and returns 0.
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file)), 1);
    EXPECT_EQ(Closes(), (std::vector<double>{1.5, 2, 2.7}));
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file)), 0); // nothing new
}

TEST_F(Refresh, NewLinesAppendOldestFirst)
{
    std::vector<std::string> lines = base;
    lines.push_back("");
    lines.push_back("01/05/1979,2.5,3,2,2.75");
    lines.push_back("// a comment");
    // The literal is split because a hex escape takes in all hex digits that follow; written as
    // one piece, 500 would become part of the escape.
    lines.push_back("01/08/1979,3,3.5,2.5,3.25,\x01"
                    "500");
    WriteLines(file, lines);
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file)), 2);
    EXPECT_EQ(Closes(), (std::vector<double>{1.5, 2, 2.5, 2.75, 3.25}));
    EXPECT_EQ(s->Bar(5)->Time, At(1979, 1, 8, 9.5));
    EXPECT_EQ(s->Bar(5)->Values[4], 500); // the control character read as a blank
    EXPECT_EQ(s->Bar(5)->Values[6], E);
    EXPECT_EQ(s->LastTime, s->Bar(5)->Time); // the history was checked

    // UpTo holds back the later ones.
    lines.push_back("01/09/1979,3,3,3,3.3");
    lines.push_back("01/10/1979,3,3,3,3.4");
    WriteLines(file, lines);
    // At noon on 9 January the bar of that day (09:30) is taken and the one of the 10th is held
    // back, so five bars become six.
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file), At(1979, 1, 9, 12)), 1);
    EXPECT_EQ(s->Count(), 6);
}

TEST_F(Refresh, AFileOfNewestLinesFirst)
{
    const std::vector<std::string> lines = {"01/08/1979,3,3.5,2.5,3.25", "01/05/1979,2.5,3,2,2.75",
                                            "01/04/1979,2,3,1.5,2.6", "01/03/1979,1.5,2.5,1,2",
                                            "01/02/1979,1,2,0.5,1.5"};
    WriteLines(file, lines);
    // The 3 consists of the changed Close of 4 January (2.5 to 2.6) and the new bars of the 5th
    // and 8th, which must still be added in rising time order.
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file, true)), 3);
    EXPECT_EQ(Closes(), (std::vector<double>{1.5, 2, 2.6, 2.75, 3.25}));
}

TEST_F(Refresh, OnlyTheEndBackToTheLastKnownBarIsRead)
{
    // A line before the last known bar is never reached, however new its moment.
    std::vector<std::string> lines = base;
    // Puts 20 January ahead of the known days. Reading back from the end meets 5 January, then the
    // last known bar of the 4th, and stops there; a read of the whole file would have added a bar
    // with Close 9.
    lines.insert(lines.begin() + 1, "01/20/1979,9,9,9,9");
    lines.push_back("01/05/1979,2.5,3,2,2.75");
    WriteLines(file, lines);
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file)), 1);
    EXPECT_EQ(Closes(), (std::vector<double>{1.5, 2, 2.5, 2.75}));
}

TEST_F(Refresh, ABusySeriesOrAMissingFileGivesNothing)
{
    std::vector<std::string> lines = base;
    lines.push_back("01/05/1979,2.5,3,2,2.75");
    WriteLines(file, lines);
    s->Busy = 1; // another refresh or a load holds the series
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file)), 0);
    EXPECT_EQ(s->Count(), 3);
    // A refresh that is turned away must not clear a flag that someone else set.
    EXPECT_EQ(s->Busy, 1);
    s->Busy = 0;
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(folder_ / "none.txt")), 0);
    WriteLines(file, {});
    EXPECT_EQ(qv::RefreshFromSource(*s, TextSource(file)), 0);
    EXPECT_EQ(s->Count(), 3);
    // After the missing and the empty file the flag must be free again, or later refreshes of this
    // series would return 0.
    EXPECT_EQ(s->Busy, 0);
}

TEST_F(PriceSources, MetaStockRefreshAddsTheNewRecords)
{
    auto all = Directory();
    testsupport::WriteMetaStockDirectory(folder_.path(), all);
    auto s = Daily();
    ASSERT_EQ(qv::ReadMetaStockSecurity(*s, MetaStockSource(folder_.path(), "IBM"), false, E), 0);
    ASSERT_EQ(s->Count(), 4);
    // The directory is written again with two more days, as if the data had grown since the load.
    // The older rows, repeats included, must add nothing to the result of 2.
    all[0].Records.push_back({19790207, 0, 13, 14, 13, 13.5, 700, 5});
    all[0].Records.push_back({19790208, 0, 13.5, 14, 13, 13.75, 700, 5});
    testsupport::WriteMetaStockDirectory(folder_.path(), all);
    EXPECT_EQ(qv::RefreshFromSource(*s, MetaStockSource(folder_.path(), "IBM")), 2);
    ASSERT_EQ(s->Count(), 6);
    EXPECT_EQ(s->Bar(6)->Close(), 13.75);
    EXPECT_EQ(qv::RefreshFromSource(*s, MetaStockSource(folder_.path(), "IBM")), 0);
}

TEST_F(PriceSources, EsignalUpdateTakesTheNewestBars)
{
    auto s = Daily();
    s->DefaultOffset = -5; // New York without a zone history: universal = local + 5 hours
    const double h = Day / 24;
    // Series bars are in universal time, so 14.5 here matches 9.5 local in the downloader's bars.
    // Without the shift of five hours the two would not meet as the same bar.
    AddBar(*s, At(2024, 1, 2, 14.5), 1, 1, 1, 1);
    AddBar(*s, At(2024, 1, 3, 14.5), 2, 2, 2, 2);
    qv::TEsignalDownloader d;
    auto local = [&](int Day_, double C) {
        qv::TLBar b;
        b.Moment = At(2024, 1, Day_, 9.5);
        b.Open = b.High = b.Low = b.Close = C;
        b.Volume = 10 * C;
        return b;
    };
    d.AllBars.Add(local(2, 1));
    d.AllBars.Add(local(3, 2.5)); // the last bar with a new Close
    d.AllBars.Add(local(4, 3));
    d.AllBars.Add(local(5, 4));
    // Returns 2 for the new Close of 3 January and the added bar of the 4th. The bar of the 5th
    // lies past the limit of 23:00 on the 4th.
    EXPECT_EQ(qv::UpdateFromEsignal(*s, d, At(2024, 1, 4, 23)), 2);
    ASSERT_EQ(s->Count(), 3);
    EXPECT_EQ(s->Bar(2)->Close(), 2.5);
    EXPECT_EQ(s->Bar(3)->Time, At(2024, 1, 4, 9.5) + 5 * h);
    EXPECT_EQ(s->Bar(3)->Values[4], 30);
    EXPECT_EQ(s->Bar(3)->Values[6], E);

    EXPECT_EQ(qv::UpdateFromEsignal(*s, d), 1); // no limit: the 5th
    EXPECT_EQ(qv::UpdateFromEsignal(*s, d), 0); // nothing new

    // The last bar repeated with a new Close: 1.
    d.AllBars.Clear();
    d.AllBars.Add(local(5, 4.5));
    EXPECT_EQ(qv::UpdateFromEsignal(*s, d), 1);
    EXPECT_EQ(s->Bar(4)->Close(), 4.5);

    // Nothing while the downloader updates or the series is busy, nor into an empty series.
    d.AllBars.Add(local(8, 5));
    d.Updating = 1;
    EXPECT_EQ(qv::UpdateFromEsignal(*s, d), 0);
    d.Updating = 0;
    s->Busy = 1;
    EXPECT_EQ(qv::UpdateFromEsignal(*s, d), 0);
    s->Busy = 0;
    EXPECT_EQ(s->Count(), 4);
    // An empty series has no last bar to continue from, so the update adds nothing even though the
    // downloader holds bars.
    auto empty = Daily();
    EXPECT_EQ(qv::UpdateFromEsignal(*empty, d), 0);
    EXPECT_EQ(empty->Count(), 0);
}

} // namespace
