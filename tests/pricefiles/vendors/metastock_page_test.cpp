// The MetaStock page without widgets, through the scripted library and through directories crafted
// here: the grid rows and their texts, the listing's walk and its failures, the price records' rules
// and the bar step.
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/time/julian_time.hpp"
#include "pricefiles/vendors/metastock_page.hpp"
#include "prices/feeds/metastock_directory.hpp"
#include "prices/feeds/scripted_metastock_library.hpp"
#include "support/metastock_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using qv::ScriptedMetaStockLibrary;

ScriptedMetaStockLibrary::Security Security(const std::string& Name,
                                            std::vector<qv::TMsflPriceRecord> Records = {})
{
    ScriptedMetaStockLibrary::Security s;
    s.Info.Name = Name;
    s.Info.Symbol = Name.substr(0, 3);
    s.Records = std::move(Records);
    return s;
}

std::size_t CallsOf(const ScriptedMetaStockLibrary& Library, const std::string& Name)
{
    // The library's log runs on through the whole test, so the counts are totals and not those of
    // the latest listing.
    return static_cast<std::size_t>(std::count(Library.Calls.begin(), Library.Calls.end(), Name));
}

TEST(MetaStockPage, PeriodicityTexts)
{
    EXPECT_EQ(qv::MetaStockPeriodicityText('D', 0), "Daily");
    EXPECT_EQ(qv::MetaStockPeriodicityText('W', 0), "Weekly");
    EXPECT_EQ(qv::MetaStockPeriodicityText('M', 0), "Monthly");
    // Interval 0 of an intraday series reads as ticks; an unknown letter gives N/A even with an
    // interval of 5.
    EXPECT_EQ(qv::MetaStockPeriodicityText('I', 0), "Intradaily-tick");
    EXPECT_EQ(qv::MetaStockPeriodicityText('I', 15), "Intradaily-15min");
    EXPECT_EQ(qv::MetaStockPeriodicityText('I', 5), "Intradaily-5min");
    EXPECT_EQ(qv::MetaStockPeriodicityText('X', 5), "N/A");
}

TEST(MetaStockPage, AGridRowHoldsTheSecuritysFields)
{
    qv::TMsflSecurityInfo info;
    info.Handle = 258;
    info.Name = "IBM CORP";
    info.Symbol = "IBM";
    info.Periodicity = 'I';
    info.Interval = 15;
    info.FirstDate = 19990104;
    info.LastDate = 20001229;
    // Library times hold the hours, two digits of minutes and three more digits: 930000 splits
    // into 9, 30 and 000 and is padded to 09:30:000.
    info.FirstTime = 930000;
    info.LastTime = 1600000;
    info.StartTime = 930000;
    info.EndTime = 1615000;
    const qv::TMetaStockGridRow row = qv::MetaStockGridRowOf(info);
    const qv::TMetaStockGridRow expected{
        "IBM CORP",  "IBM",       "Intradaily-15min", "1999/01/04", "2000/12/29", "09:30:000",
        "16:00:000", "09:30:000", "16:15:000",        "N/A",        "258"};
    EXPECT_EQ(row, expected);
}

TEST(MetaStockPage, OneSecurityReportedLastListsOneRowAndAsksNothingMore)
{
    ScriptedMetaStockLibrary library;
    library.Securities = {Security("ALPHA")};
    // The handle goes in and out: MsflNoDirectory says that nothing is open, and after the listing
    // it holds the opened directory's number, here 1.
    std::uint8_t directory = qv::MsflNoDirectory;
    const qv::TMetaStockListing listing = qv::ListMetaStockDirectory(library, directory, "/data/ms");
    EXPECT_TRUE(listing.Opened);
    ASSERT_EQ(listing.Rows.size(), 1u);
    EXPECT_EQ(listing.Rows[0][0], "ALPHA");
    EXPECT_EQ(listing.Rows[0][10], "1");
    EXPECT_EQ(listing.CountText, "Securities :1");
    EXPECT_EQ(listing.Status, "Ready");
    EXPECT_EQ(directory, 1);
    EXPECT_EQ(library.OpenedDirectory, "/data/ms");
    EXPECT_EQ(CallsOf(library, "GetFirstSecurityInfo"), 1u);
    EXPECT_EQ(CallsOf(library, "GetNextSecurityInfo"), 0u);

    // Listing again closes the directory first.
    qv::ListMetaStockDirectory(library, directory, "/data/ms");
    // The handle is still 1 from the first listing, so the second closes it. The total of 1 also
    // shows that the first listing, which began without a directory, closed nothing.
    EXPECT_EQ(CallsOf(library, "CloseDirectory"), 1u);
}

TEST(MetaStockPage, TheWalkStopsAtTheLastRecordAtAnErrorAndWithoutSecurities)
{
    {
        ScriptedMetaStockLibrary library; // no securities: the walk is not started
        std::uint8_t directory = qv::MsflNoDirectory;
        const qv::TMetaStockListing listing = qv::ListMetaStockDirectory(library, directory, "/d");
        EXPECT_TRUE(listing.Opened);
        EXPECT_TRUE(listing.Rows.empty());
        EXPECT_EQ(listing.CountText, "Securities :0");
        EXPECT_EQ(CallsOf(library, "GetFirstSecurityInfo"), 0u);
    }
    {
        ScriptedMetaStockLibrary library; // an error on the third record keeps the two before it
        library.Securities = {Security("A"), Security("B"), Security("C"), Security("D")};
        // FailAt counts from 0, so 2 is the record C. The rows A and B stay in the listing, and
        // WalkError tells the caller that the walk broke off.
        library.FailAt = 2;
        std::uint8_t directory = qv::MsflNoDirectory;
        const qv::TMetaStockListing listing = qv::ListMetaStockDirectory(library, directory, "/d");
        EXPECT_EQ(listing.Rows.size(), 2u);
        EXPECT_EQ(listing.WalkError, qv::MsflDamagedDirectory);
    }
    {
        ScriptedMetaStockLibrary library; // a library that never answers 6 ends on its error code
        library.Securities = {Security("A"), Security("B")};
        // Without the report of the last record the walk has to ask once more after B; the refusal
        // ends it and is kept as WalkError although both rows are there.
        library.ReportLast = false;
        std::uint8_t directory = qv::MsflNoDirectory;
        const qv::TMetaStockListing listing = qv::ListMetaStockDirectory(library, directory, "/d");
        EXPECT_EQ(listing.Rows.size(), 2u);
        EXPECT_EQ(listing.WalkError, qv::MsflNoMoreSecurities);
    }
    {
        ScriptedMetaStockLibrary library; // a folder that cannot be opened
        library.OpenResult = qv::MsflDirectoryNotFound;
        // A handle left from before: it must not survive a failed opening, or a later call could
        // use a directory that is not open.
        std::uint8_t directory = 7;
        const qv::TMetaStockListing listing = qv::ListMetaStockDirectory(library, directory, "/d");
        EXPECT_FALSE(listing.Opened);
        EXPECT_EQ(listing.Status, "Error for open directory");
        EXPECT_EQ(directory, qv::MsflNoDirectory);
    }
}

// High and Low follow from Close alone, so two records with equal Open and Close agree in all four
// prices, which is what the rule for double records compares.
qv::TMsflPriceRecord Rec(std::int32_t Date, std::int32_t Time, float Open, float Close, float Volume = 100)
{
    return {Date, Time, Open, Close + 1, Close - 1, Close, Volume, 5};
}

TEST(MetaStockPage, PriceRecordsKeepTheRulesOfTheReading)
{
    ScriptedMetaStockLibrary library;
    library.Securities = {Security("S", {
                                            Rec(20240102, 0, 0, 12.5, 0), // open 0 and volume 0
                                            Rec(20240102, 0, 11, 13),     // same date and time: dropped
                                            Rec(20240103, 0, 12, 14),
                                            Rec(20240104, 0, 12, 14), // same four prices: dropped
                                            Rec(20240105, 0, 12, 15),
                                        })};
    // Handle 1 is the first security. Of the five records the second falls away for its moment and
    // the fourth for its prices, which leaves three; only the fourth counts as Excluded.
    const qv::TMetaStockPrices prices = qv::ReadMetaStockSecurityRecords(library, 1);
    EXPECT_EQ(prices.Count, 5);
    EXPECT_EQ(prices.Read, 5);
    EXPECT_EQ(prices.Excluded, 1); // the double record, not the record of the same moment
    ASSERT_EQ(prices.Records.size(), 3u);
    const qv::TSData& first = prices.Records[0];
    // The Open of 0 is replaced by the Close of the same record, 12.5, while the Volume of 0
    // becomes the empty value.
    EXPECT_DOUBLE_EQ(qv::Real48ToDouble(first.Open), 12.5);
    EXPECT_EQ(qv::Real48ToDouble(first.Volume), qv::EmptyValue);
    EXPECT_DOUBLE_EQ(qv::Real48ToDouble(prices.Records[1].Close), 14);
    EXPECT_EQ(prices.Records[2].Day, 5);
    // Three zero times: a daily series, every time empty.
    for (const qv::TSData& r : prices.Records)
        EXPECT_EQ(r.Time, qv::EmptyValue);
    // The security is locked before its records are counted and read, and unlocked at the end. The
    // reads of the single records leave no entry in the log.
    const std::vector<std::string> order(library.Calls.end() - 4, library.Calls.end());
    EXPECT_EQ(order, (std::vector<std::string>{"LockSecurity", "GetDataRecordCount", "SeekBeginData",
                                               "UnlockSecurity"}));

    // Times that are not all zero stay.
    library.Securities = {
        Security("T", {Rec(20240102, 930000, 1, 2), Rec(20240102, 0, 1, 3), Rec(20240102, 1000000, 1, 4)})};
    const qv::TMetaStockPrices intraday = qv::ReadMetaStockSecurityRecords(library, 1);
    // The three records share one date and differ only in their times, so none is dropped as a
    // record of the same moment.
    ASSERT_EQ(intraday.Records.size(), 3u);
    EXPECT_DOUBLE_EQ(intraday.Records[0].Time, 0.0); // the record of 0:00 moved before 9:30
    EXPECT_DOUBLE_EQ(intraday.Records[1].Time, 9.5);
}

TEST(MetaStockPage, ASecurityOfMoreThan65535RecordsLoadsWhole)
{
    testsupport::ScratchFolder folder;
    testsupport::MetaStockSecurity s;
    s.Symbol = "BIG";
    s.Name = "BIG ONE";
    s.Periodicity = 'I';
    s.Interval = 1;
    s.Fields = 8;
    s.InXMaster = true;
    s.FileNumber = 300;
    for (int i = 0; i < 70'000; ++i) {
        // 1000 one-minute bars a day for 70 days; minute runs to 999, so the latest bar of a day
        // is at 16:39.
        const int day = i / 1000, minute = i % 1000;
        testsupport::MetaStockRecord r;
        // Months of 28 days keep every date valid: day 28 is 20000201 and the last, day 69, is
        // 20000314.
        r.Date = 20000101 + (day / 28) * 100 + day % 28;
        // Here a time is HHMMSS, 101500 for minute 615, unlike the 1015000 of the library's price
        // records.
        r.Time = (minute / 60) * 10000 + (minute % 60) * 100;
        // Neighbouring records must differ in price, else the reading would drop them as doubles;
        // the remainder changes at each step, also from 96 back to 0.
        r.Open = r.High = r.Low = r.Close = 10 + (i % 97);
        r.Volume = 1;
        s.Records.push_back(r);
    }
    testsupport::WriteMetaStockDirectory(folder.path(), {s});
    qv::MetaStockDirectoryReader reader;
    ASSERT_EQ(reader.MSFL1_Initialize(qv::MsflApplicationName, qv::MsflUserName, qv::MsflInterfaceVersion),
              0);
    std::uint8_t directory = qv::MsflNoDirectory;
    const qv::TMetaStockListing listing =
        qv::ListMetaStockDirectory(reader, directory, folder.path().string());
    ASSERT_EQ(listing.Rows.size(), 1u);
    const qv::TMetaStockPrices prices =
        qv::ReadMetaStockSecurityRecords(reader, std::stoi(listing.Rows[0][10]));
    // A 16-bit count would wrap to 70000 - 65536 = 4464.
    EXPECT_EQ(prices.Read, 70'000);
    EXPECT_EQ(prices.Records.size(), 70'000u);
    reader.MSFL1_Shutdown();
}

TEST(MetaStockPage, TheBarStepIsTheTrimmedMeanOfTheFirstDistances)
{
    qv::TSDataList records(12);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].Moment = static_cast<double>(i) * qv::OneDayJC;
    // Twelve records give eleven distances, ten of one day and one of 100. A plain mean would be
    // 110 / 11 = 10 days, so the result of one day depends on the trimming.
    records[11].Moment = records[10].Moment + 100 * qv::OneDayJC; // one long pause is trimmed away
    EXPECT_NEAR(qv::MetaStockBarStep(records), qv::OneDayJC, 1e-15);
    EXPECT_EQ(qv::MetaStockBarStep(qv::TSDataList(1)), qv::EmptyValue);
}

} // namespace
