/*
 * Writes small MetaStock directories into scratch folders, opens them with one reader object and
 * compares the listings, price records, return codes and message texts that come back. The fixture
 * initializes the reader before a test and shuts it down afterwards. In between, the calls build
 * on each other: opening a folder gives a directory number, the number gives security handles, and
 * a handle must be locked before its records can be counted or read. The expectations repeat the
 * figures of the shared sample directory, so a change to the sample has to be carried into them.
 * The damage tests start from a good directory and spoil one file, which gives a refusal a single
 * cause.
 */
#include "prices/feeds/metastock_directory.hpp"
#include "support/metastock_fixture.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::MetaStockRecord;
using testsupport::MetaStockSecurity;

// A daily security of seven fields, an intraday one of eight (15-minute bars), a daily one of five
// fields (no Open, no Open Interest) and one listed in XMASTER.
std::vector<MetaStockSecurity> SampleDirectory()
{
    MetaStockSecurity daily;
    daily.FileNumber = 1;
    daily.Symbol = "IBM";
    daily.Name = "INTL BUS MACH";
    daily.LongName = "International Business Machines";
    // The values stand in the order date, time, open, high, low, close, volume, open interest. The
    // reading test picks them out again by name, for example 10.75 as Close and 1200 as Volume.
    daily.Records = {{19790131, 0, 10.5, 11, 10, 10.75, 1200, 30},
                     {19790201, 0, 10.75, 11.5, 10.5, 11.25, 0, 0}};

    MetaStockSecurity intraday;
    intraday.FileNumber = 2;
    intraday.Symbol = "ES M5";
    intraday.Name = "S&P MINI";
    intraday.Periodicity = 'I';
    intraday.Interval = 15;
    intraday.Fields = 8;
    // Times are given here as HHMMSS, so 93000 is 9:30:00. The reader hands them out in another
    // form, 930000.
    intraday.Records = {{20240304, 93000, 5100, 5110, 5095, 5105.5, 800, 1},
                        {20240304, 94500, 5105.5, 5120, 5101, 5118, 750, 2}};

    MetaStockSecurity five;
    five.FileNumber = 3;
    five.Symbol = "GOLD";
    five.Name = "GOLD SPOT";
    five.Fields = 5;
    // The zeros in the places of Open and Open Interest stand for fields that a five-field record
    // does not hold. The date in 2000 checks that a year past 1999 comes back with its century.
    five.Records = {{20000131, 0, 0, 290, 280, 285, 0, 0}};

    MetaStockSecurity extra;
    // 256 is the first number that no longer fits in one byte, and a MASTER record keeps its file
    // number in a single byte.
    extra.FileNumber = 256;
    extra.InXMaster = true;
    extra.Symbol = "MSFT";
    extra.Name = "Microsoft Corporation Common Stock";
    extra.Records = {{20231229, 0, 375, 377, 373, 376, 18'000'000, 0}};
    // The listing test expects this same order, with the XMASTER security after the three of
    // MASTER.
    return {daily, intraday, five, extra};
}

// GoogleTest builds a new fixture object for each test, so no open directory, lock or file passes
// from one test to the next.
class MetaStockDirectory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // reader that did not start.
        ASSERT_EQ(reader.MSFL1_Initialize("MSFL ReadOnly", "", MsflVersion), qv::MsflSuccess);
    }
    void TearDown() override { reader.MSFL1_Shutdown(); }

    // Opens a folder, checks the result code and returns the number the reader gave. It uses
    // EXPECT because the ASSERT macros cannot stand in a function that returns a value; a caller
    // that cannot go on without a directory has to check the number itself.
    std::uint8_t Open(const std::filesystem::path& Folder, int Expected = qv::MsflSuccess)
    {
        std::uint8_t number = qv::MsflNoDirectory;
        EXPECT_EQ(reader.MSFL1_OpenDirectory(Folder.string(), number, 0), Expected);
        return number;
    }

    static constexpr int MsflVersion = qv::MsflInterfaceVersion;
    qv::MetaStockDirectoryReader reader;
    testsupport::ScratchFolder folder;
};

TEST_F(MetaStockDirectory, ListsTheSecuritiesOfMasterAndXMaster)
{
    testsupport::WriteMetaStockDirectory(folder.path(), SampleDirectory());
    const std::uint8_t dir = Open(folder.path());
    ASSERT_NE(dir, qv::MsflNoDirectory);

    std::int32_t count = 0;
    ASSERT_EQ(reader.MSFL1_GetSecurityCount(dir, count), qv::MsflSuccess);
    // Three securities from MASTER and one from XMASTER.
    EXPECT_EQ(count, 4);

    std::vector<qv::TMsflSecurityInfo> listed(1);
    int result = reader.MSFL1_GetFirstSecurityInfo(dir, listed[0]);
    // The last security comes with a code of its own instead of success, so the loop stops with
    // that entry already filled. With four securities the calls give success three times and then
    // MsflLastSecurity, and the list ends at four entries with no empty one behind them.
    while (result == qv::MsflSuccess) {
        listed.emplace_back();
        // The new entry is appended before the call, so the security to continue from is the one
        // before the last. Both references are taken after the vector has grown and stay valid
        // during the call.
        result = reader.MSFL1_GetNextSecurityInfo(listed[listed.size() - 2].Handle, listed.back());
    }
    EXPECT_EQ(result, qv::MsflLastSecurity); // the last one is filled and says so
    ASSERT_EQ(listed.size(), 4u);
    qv::TMsflSecurityInfo after;
    // Going on from the last security gives a different code from reaching it.
    EXPECT_EQ(reader.MSFL1_GetNextSecurityInfo(listed[3].Handle, after), qv::MsflNoMoreSecurities);

    EXPECT_EQ(listed[0].Symbol, "IBM"); // blanks of the fixed field removed
    EXPECT_EQ(listed[0].Name, "International Business Machines");
    EXPECT_EQ(listed[0].FirstDate, 19790131);
    EXPECT_EQ(listed[0].LastDate, 19790201);
    EXPECT_EQ(listed[1].Symbol, "ES M5");
    EXPECT_EQ(listed[1].Name, "S&P MINI"); // no long name in EMASTER
    EXPECT_EQ(listed[1].Periodicity, 'I');
    EXPECT_EQ(listed[1].Interval, 15);
    EXPECT_EQ(listed[2].FirstDate, 20000131);
    EXPECT_EQ(listed[3].Symbol, "MSFT");
    EXPECT_EQ(listed[3].Name, "Microsoft Corporation Common Stock");
    EXPECT_EQ(listed[3].FirstDate, 20231229);
    for (std::size_t i = 1; i < listed.size(); ++i)
        EXPECT_NE(listed[i].Handle, listed[i - 1].Handle);
}

TEST_F(MetaStockDirectory, ReadsThePriceRecordsOfEachLayout)
{
    testsupport::WriteMetaStockDirectory(folder.path(), SampleDirectory(), false);
    const std::uint8_t dir = Open(folder.path());
    std::vector<qv::TMsflSecurityInfo> listed(1);
    int result = reader.MSFL1_GetFirstSecurityInfo(dir, listed[0]);
    while (result == qv::MsflSuccess) {
        listed.emplace_back();
        result = reader.MSFL1_GetNextSecurityInfo(listed[listed.size() - 2].Handle, listed.back());
    }
    ASSERT_EQ(listed.size(), 4u);

    // Runs the whole reading sequence for one security: lock, count, seek to the start, read to
    // the end, unlock. It leaves the security unlocked, which the check at the end of this test
    // relies on.
    auto readAll = [&](std::int32_t security) {
        EXPECT_EQ(reader.MSFL1_LockSecurity(security, qv::MsflReadLock), qv::MsflSuccess);
        // Starting at -1 makes a count that was never written fail the comparison with the number
        // of records read, which cannot be negative.
        std::int32_t n = -1;
        EXPECT_EQ(reader.MSFL1_GetDataRecordCount(security, n), qv::MsflSuccess);
        EXPECT_EQ(reader.MSFL1_SeekBeginData(security), qv::MsflSuccess);
        std::vector<qv::TMsflPriceRecord> records;
        qv::TMsflPriceRecord r;
        int code = 0;
        // The code outlives the loop so that the reason for stopping can be checked: the end of
        // the data is expected, and another error would also have ended the loop.
        while ((code = reader.MSFL1_ReadDataRec(security, r)) == qv::MsflSuccess)
            records.push_back(r);
        EXPECT_EQ(code, qv::MsflEndOfData);
        EXPECT_EQ(static_cast<std::int32_t>(records.size()), n);
        EXPECT_EQ(reader.MSFL1_UnlockSecurity(security), qv::MsflSuccess);
        return records;
    };

    const auto daily = readAll(listed[0].Handle);
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[0].Date, 19790131);
    EXPECT_EQ(daily[0].Time, 0);
    EXPECT_FLOAT_EQ(daily[0].Open, 10.5f);
    EXPECT_FLOAT_EQ(daily[0].Close, 10.75f);
    EXPECT_FLOAT_EQ(daily[0].Volume, 1200.0f);
    EXPECT_FLOAT_EQ(daily[0].OpenInterest, 30.0f);

    const auto intraday = readAll(listed[1].Handle);
    ASSERT_EQ(intraday.size(), 2u);
    EXPECT_EQ(intraday[0].Time, 930000); // 9:30:00 as hours x 100000 + minutes x 1000
    EXPECT_EQ(intraday[1].Time, 945000);
    EXPECT_FLOAT_EQ(intraday[1].High, 5120.0f);
    EXPECT_FLOAT_EQ(intraday[1].OpenInterest, 2.0f);

    const auto five = readAll(listed[2].Handle);
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].Open, 0.0f); // not held: 0
    EXPECT_FLOAT_EQ(five[0].High, 290.0f);
    EXPECT_FLOAT_EQ(five[0].Close, 285.0f);
    EXPECT_EQ(five[0].OpenInterest, 0.0f);

    const auto extra = readAll(listed[3].Handle);
    ASSERT_EQ(extra.size(), 1u);
    // 18,000,000 lies above 2^24, where a float steps by 2. Being even, it is still held exactly.
    EXPECT_FLOAT_EQ(extra[0].Volume, 18'000'000.0f);

    // Reading needs the lock.
    qv::TMsflPriceRecord r;
    EXPECT_EQ(reader.MSFL1_ReadDataRec(listed[0].Handle, r), qv::MsflSecurityNotLocked);
}

TEST_F(MetaStockDirectory, FilesAreFoundWhateverTheirLetterCase)
{
    auto all = SampleDirectory();
    // Only the first security stays, and its two files are written by hand under lower-case names.
    // No EMASTER or XMASTER is written, so MASTER alone must be enough to open the directory.
    all.resize(1);
    testsupport::WriteBytes(folder / "master", testsupport::MetaStockMaster(all));
    testsupport::WriteBytes(folder / "f1.dat", testsupport::MetaStockDataFile(all[0]));
    const std::uint8_t dir = Open(folder.path());
    qv::TMsflSecurityInfo info;
    // With a single security the first call already reports the last one.
    ASSERT_EQ(reader.MSFL1_GetFirstSecurityInfo(dir, info), qv::MsflLastSecurity);
    EXPECT_EQ(reader.MSFL1_LockSecurity(info.Handle, qv::MsflReadLock), qv::MsflSuccess);
}

TEST_F(MetaStockDirectory, DamagedFilesAreRefusedWithTheirFault)
{
    const auto all = SampleDirectory();
    const std::string master = testsupport::MetaStockMaster(all);
    const std::string emaster = testsupport::MetaStockEMaster(all);
    const std::string xmaster = testsupport::MetaStockXMaster(all);
    struct Case
    {
        const char* what;
        const char* file;
        std::string bytes;
        const char* message; // part of the message
    };
    // MASTER is made of 53-byte records, the first of them the header. Cutting the final 53 bytes
    // drops the third security while the header still counts three.
    std::string fewerRecords = master.substr(0, master.size() - 53);
    std::string badLayout = master;
    // 53 skips the header and 4 is the place of the field count within the first security's
    // record.
    badLayout[53 + 4] = 9; // nine fields per record
    std::string badFile = master;
    badFile[53] = 0; // file number 0
    // The cut of 100 bytes leaves the third EMASTER record incomplete, and an incomplete record
    // does not count as held. In the same way the first 200 bytes of XMASTER contain no whole
    // security record.
    const Case cases[] = {
        {"truncated MASTER", "MASTER", master.substr(0, 30), "MASTER is shorter than its header"},
        {"MASTER counts past its end", "MASTER", fewerRecords, "MASTER: 3 securities listed, 2 held"},
        {"a layout of nine fields", "MASTER", badLayout, "MASTER record 1"},
        {"file number 0", "MASTER", badFile, "MASTER record 1"},
        {"EMASTER counts past its end", "EMASTER", emaster.substr(0, emaster.size() - 100),
         "EMASTER: 3 securities listed, 2 held"},
        {"XMASTER counts past its end", "XMASTER", xmaster.substr(0, 200),
         "XMASTER: 1 securities listed, 0 held"},
    };
    for (const Case& c : cases) {
        // A folder for each case keeps the damage of one from reaching the next.
        testsupport::ScratchFolder dir;
        testsupport::WriteMetaStockDirectory(dir.path(), all);
        // Replaces the good file just written; the others stay intact.
        testsupport::WriteBytes(dir / c.file, c.bytes);
        std::uint8_t number = qv::MsflNoDirectory;
        EXPECT_EQ(reader.MSFL1_OpenDirectory(dir.path().string(), number, 0), qv::MsflDamagedDirectory)
            << c.what;
        // A refused open must not leave a usable directory number behind.
        EXPECT_EQ(number, qv::MsflNoDirectory) << c.what;
        // The code is the same for all six cases, so only the text tells which fault was found.
        // The search is for a part because the message may say more.
        EXPECT_NE(reader.MSFL1_GetErrorMessage(qv::MsflDamagedDirectory).find(c.message), std::string::npos)
            << c.what << ": " << reader.MSFL1_GetErrorMessage(qv::MsflDamagedDirectory);
    }
}

// A damaged data file does not keep the directory from opening or its securities from being
// listed. The fault shows only when the security concerned is locked.
TEST_F(MetaStockDirectory, DamagedDataFilesAreRefusedAtTheLock)
{
    auto all = SampleDirectory();
    const std::string data = testsupport::MetaStockDataFile(all[0]); // 28-byte records
    std::string badDate = data;
    // Record 0 is the header, so 28 * 2 is the start of the second price record, where its date
    // stands. Dates are stored with the year less 1900: 791332 reads as year 79, month 13, day 32.
    testsupport::PutMbf(badDate, 28 * 2, 791332.0); // month 13
    std::string badTime = testsupport::MetaStockDataFile(all[1]);
    // Eight fields of 4 bytes make a 32-byte record. 32 skips the header and 4 the date, which
    // leads to the time of the first price record.
    testsupport::PutMbf(badTime, 32 + 4, 96100.0); // 9:61
    struct Case
    {
        const char* what;
        const char* file;
        std::string bytes;
        int code;
        const char* message;
    };
    // The daily file has a header and two records, 84 bytes in all. Without the last 28 the header
    // still counts two records but only one is there, and 10 bytes do not even fill the header.
    const Case cases[] = {
        {"counts past its end", "F1.DAT", data.substr(0, data.size() - 28), qv::MsflDamagedDataFile,
         "F1.DAT: 2 price records counted, 1 held"},
        {"shorter than its header", "F1.DAT", data.substr(0, 10), qv::MsflDamagedDataFile,
         "shorter than its header"},
        {"a month 13", "F1.DAT", badDate, qv::MsflDamagedDataFile, "F1.DAT price record 2"},
        {"minute 61", "F2.DAT", badTime, qv::MsflDamagedDataFile, "F2.DAT price record 1"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchFolder dir;
        testsupport::WriteMetaStockDirectory(dir.path(), all);
        testsupport::WriteBytes(dir / c.file, c.bytes);
        const std::uint8_t number = Open(dir.path());
        qv::TMsflSecurityInfo info;
        reader.MSFL1_GetFirstSecurityInfo(number, info);
        // F2.DAT belongs to the second security listed, so the handle has to move on by one.
        if (std::string(c.file) == "F2.DAT") reader.MSFL1_GetNextSecurityInfo(info.Handle, info);
        EXPECT_EQ(reader.MSFL1_LockSecurity(info.Handle, qv::MsflReadLock), c.code) << c.what;
        EXPECT_NE(reader.MSFL1_GetErrorMessage(c.code).find(c.message), std::string::npos)
            << c.what << ": " << reader.MSFL1_GetErrorMessage(c.code);
        std::int32_t n = 0;
        // A failed lock leaves the security unlocked, so calls that need the lock are still
        // refused.
        EXPECT_EQ(reader.MSFL1_GetDataRecordCount(info.Handle, n), qv::MsflSecurityNotLocked) << c.what;
        // The reader is shared by the cases, so each closes its directory before the next one
        // opens.
        reader.MSFL1_CloseDirectory(number);
    }

    testsupport::ScratchFolder missing;
    testsupport::WriteMetaStockDirectory(missing.path(), all);
    std::filesystem::remove(missing / "F1.DAT");
    const std::uint8_t number = Open(missing.path());
    qv::TMsflSecurityInfo info;
    reader.MSFL1_GetFirstSecurityInfo(number, info);
    EXPECT_EQ(reader.MSFL1_LockSecurity(info.Handle, qv::MsflReadLock), qv::MsflNoDataFile);
    // The name in the message is built from the security's file number, here 1.
    EXPECT_EQ(reader.MSFL1_GetErrorMessage(qv::MsflNoDataFile), "The price data file F1.DAT is missing");
}

TEST_F(MetaStockDirectory, CallsOutsideTheirStateAreRefused)
{
    // No such folder, a folder without MASTER, no directory open.
    Open(folder / "nowhere", qv::MsflDirectoryNotFound);
    // The scratch folder exists but is still empty, which is told apart from a folder that does
    // not exist.
    Open(folder.path(), qv::MsflNoMasterFile);
    EXPECT_EQ(reader.MSFL1_CloseDirectory(qv::MsflNoDirectory), qv::MsflInvalidHandle);
    qv::TMsflSecurityInfo info;
    EXPECT_EQ(reader.MSFL1_GetNextSecurityInfo(12345, info), qv::MsflInvalidHandle);

    // A directory without securities.
    testsupport::WriteMetaStockDirectory(folder.path(), {});
    const std::uint8_t empty = Open(folder.path());
    // Starts at -1 so that the 0 expected below must have been written by the call.
    std::int32_t count = -1;
    EXPECT_EQ(reader.MSFL1_GetSecurityCount(empty, count), qv::MsflSuccess);
    EXPECT_EQ(count, 0);
    // An empty directory has no last security to fill in, so the first call answers as a call past
    // the end does.
    EXPECT_EQ(reader.MSFL1_GetFirstSecurityInfo(empty, info), qv::MsflNoMoreSecurities);

    // Each Initialize takes its Shutdown: the second user's directory stays open until the last.
    ASSERT_EQ(reader.MSFL1_Initialize("MSFL ReadOnly", "", MsflVersion), qv::MsflSuccess);
    // SetUp's Initialize and the one above make two. The first Shutdown leaves one user and the
    // directory number still works; the second leaves none, and the same number is then refused.
    EXPECT_EQ(reader.MSFL1_Shutdown(), qv::MsflSuccess);
    EXPECT_EQ(reader.MSFL1_GetSecurityCount(empty, count), qv::MsflSuccess);
    EXPECT_EQ(reader.MSFL1_Shutdown(), qv::MsflSuccess);
    EXPECT_EQ(reader.MSFL1_GetSecurityCount(empty, count), qv::MsflNotInitialized);
    std::uint8_t number = 0;
    EXPECT_EQ(reader.MSFL1_OpenDirectory(folder.path().string(), number, 0), qv::MsflNotInitialized);
    reader.MSFL1_Initialize("MSFL ReadOnly", "", MsflVersion); // for TearDown
}

// A time is hours x 100000 + minutes x 1000 + seconds, and its text shows the last three digits as
// they are: 1559045 gives 15:59:045. A date of 0 or below has no text, while a time of 0 is
// midnight.
TEST(MetaStockTexts, DatesTimesAndErrorTexts)
{
    EXPECT_EQ(qv::MetaStockDateToText(19790131), "1979/01/31");
    EXPECT_EQ(qv::MetaStockDateToText(20241205), "2024/12/05");
    EXPECT_EQ(qv::MetaStockDateToText(0), "N/A");
    EXPECT_EQ(qv::MsflDateText(-5), "N/A");
    EXPECT_EQ(qv::MetaStockTimeToText(930000), "09:30:000");
    EXPECT_EQ(qv::MsflTimeText(1559045), "15:59:045");
    EXPECT_EQ(qv::MetaStockTimeToText(0), "00:00:000");

    int y = -1, m = -1, d = -1;
    qv::MsflDateToYMD(19790131, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 19790131);
    // The variables still hold 1979, 1 and 31 from the call before, so a sum of 0 shows that a
    // missing date overwrites them.
    qv::MsflDateToYMD(0, y, m, d);
    EXPECT_EQ(y + m + d, 0);
    EXPECT_DOUBLE_EQ(qv::MsflTimeToHours(930000), 9.5);
    EXPECT_DOUBLE_EQ(qv::MsflTimeToHours(1545036), 15.75 + 36 / 3600.0);

    // This reader is never initialized: the error texts do not depend on it. A text is the code, a
    // blank and the message, and code 0 gives no text at all.
    qv::MetaStockDirectoryReader reader;
    EXPECT_EQ(qv::MsflErrorText(reader, 0), "");
    EXPECT_EQ(qv::MsflErrorText(reader, qv::MsflNoMasterFile),
              "3 The directory holds no MASTER file: it is no MetaStock directory");
    EXPECT_EQ(qv::MsflErrorText(reader, 99), "99 Unknown error");
}

} // namespace
