// The CSI reader on folders crafted here: the listing of QMASTER, the data files' header count,
// skipped records, dates and the unwrapping of prices stored modulo 65536.
#include "core/base/empty_value.hpp"
#include "core/binary/mbf_single.hpp"
#include "core/binary/real48.hpp"
#include "pricefiles/vendors/csi_file.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using qv::TCSI_File;

// A QMASTER record: length byte 63, name at 4..23, codes at 25..26 and 27..28, flag at 52.
std::string MasterRecord(const std::string& name, const std::string& code1 = "AB",
                         const std::string& code2 = "CD", char flag = '0')
{
    // Index 0 holds the length byte, so a string index equals the 1-based position in the record.
    // Each replace puts in as many characters as it takes out, which keeps the record at 64 bytes;
    // a one-character code would shorten it and shift the records that Master appends after it.
    std::string r(64, ' ');
    r[0] = 63;
    r.replace(4, name.size(), name);
    r.replace(25, 2, code1);
    r.replace(27, 2, code2);
    r[52] = flag;
    return r;
}

std::string EndRecord()
{
    std::string r(64, ' ');
    r[0] = 63;
    r.replace(1, 4, "9999");
    return r;
}

std::string Mbf(double v)
{
    std::uint8_t b[4];
    qv::RealToMbf(v, b);
    return std::string(reinterpret_cast<const char*>(b), 4);
}

// Stores the low byte first and drops the bits above 16, so a price of 65540 would be stored as 4,
// the wrap that the unwrapping has to undo.
void PutWord(std::string& r, std::size_t at, unsigned v)
{
    r[at] = static_cast<char>(v & 0xFF);
    r[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

struct DataRecord
{
    double date = 1000103; // YYYMMDD: 2000-01-03
    unsigned open = 100, high = 110, low = 90, close = 105;
    unsigned volume = 0, openInt = 0; // 24-bit
    std::uint8_t flag = 0;
};

// Builds a 32-byte header with the count n at bytes 4 to 7, then 32 bytes for each record. n is
// independent of the number of records, so a test can announce more or fewer than the file holds.
std::string DataFile(double n, const std::vector<DataRecord>& records)
{
    std::string file(32, '\0');
    file.replace(4, 4, Mbf(n));
    for (const DataRecord& d : records) {
        std::string r(32, '\0');
        r.replace(0, 4, Mbf(d.date));
        r[4] = static_cast<char>(d.flag);
        PutWord(r, 5, d.open);
        PutWord(r, 7, d.high);
        PutWord(r, 9, d.low);
        PutWord(r, 11, d.close);
        PutWord(r, 17, d.volume & 0xFFFF);
        // The third byte of the 24-bit volume: 0x123456 puts 0x3456 at 17 and 0x12 here. The open
        // interest is split the same way at 20 and 22.
        r[19] = static_cast<char>(d.volume >> 16);
        PutWord(r, 20, d.openInt & 0xFFFF);
        r[22] = static_cast<char>(d.openInt >> 16);
        file += r;
    }
    return file;
}

double Close(const qv::TSData& d)
{
    return qv::Real48ToDouble(d.Close);
}

// One reader lives through the whole test, so its list, bars and file name carry over from one
// load to the next; several tests depend on that.
class CsiFolder : public ::testing::Test
{
protected:
    testsupport::ScratchFolder folder_;
    TCSI_File csi_;

    void Master(const std::vector<std::string>& records, const char* name = "QMASTER")
    {
        std::string file;
        for (const std::string& r : records)
            file += r;
        testsupport::WriteBytes(folder_ / name, file);
    }
    // One listed security whose data file is F001.DTA.
    int LoadOne(double n, const std::vector<DataRecord>& records)
    {
        Master({MasterRecord("ONE")});
        testsupport::WriteBytes(folder_ / "F001.DTA", DataFile(n, records));
        // The list must be read first, since LoadSecurity takes an index into it; entry 0 is
        // record 1 and so leads to F001.DTA.
        csi_.ReadMaster(folder_.path());
        return csi_.LoadSecurity(0);
    }
};

TEST(CsiNames, DataFileNamesHaveThreeDigits)
{
    EXPECT_EQ(qv::CsiDataFileName(1), "F001.DTA");
    EXPECT_EQ(qv::CsiDataFileName(42), "F042.DTA");
    EXPECT_EQ(qv::CsiDataFileName(999), "F999.DTA");
}

TEST_F(CsiFolder, ListingStopsAtTheEndMarkerAndSkipsFlaggedRecords)
{
    csi_.ReadMaster(folder_.path()); // no QMASTER
    EXPECT_TRUE(csi_.Securities.empty());

    Master({EndRecord(), MasterRecord("AFTER")});
    csi_.ReadMaster(folder_.path());
    EXPECT_TRUE(csi_.Securities.empty());

    // Record 2 is not listed, yet counts: the second caption is record 3's.
    std::filesystem::remove(folder_ / "QMASTER");
    // The upper-case file is removed first, as on a case-sensitive file system both would
    // otherwise lie side by side.
    Master({MasterRecord("CORN                ", "CN", "01"), MasterRecord("HIDDEN", "XX", "YY", '1'),
            MasterRecord("GOLD", "GC", "02"), EndRecord(), MasterRecord("LATE")},
           "qmaster");
    csi_.ReadMaster(folder_.path());
    ASSERT_EQ(csi_.Securities.size(), 2u);
    // A caption is the 20 characters of the name field, a blank, and the two codes joined by a
    // slash.
    EXPECT_EQ(csi_.Securities[0], "CORN                 CN/01");
    EXPECT_EQ(csi_.Securities[1], "GOLD                 GC/02"); // blanks of the name kept
    // The record number, not the list index, selects the data file: entry 1 is record 3 and leads
    // to F003.DTA.
    EXPECT_EQ(csi_.RecordNumbers[1], 3);
    EXPECT_FALSE(csi_.ListCut);

    testsupport::WriteBytes(folder_ / "f003.dta", DataFile(1, {DataRecord{}})); // any letter case
    EXPECT_EQ(csi_.LoadSecurity(1), qv::CsiLoaded);
    EXPECT_EQ(csi_.DataFileName, "F003.DTA");
    EXPECT_EQ(csi_.Bars.size(), 1u);
}

TEST_F(CsiFolder, ShortRecordsReadOnlyUpToTheirLength)
{
    std::string r = MasterRecord("SHORTNAME", "AB", "CD");
    r[0] = 9; // positions 1..8: the name is cut, the codes and the flag read empty
    // This flag would hide the record if it were read, so the listed entry shows that bytes beyond
    // the length are ignored. The caption keeps positions 4 to 8 of the name, then the blank and
    // the slash between two empty codes.
    r[52] = '1';
    Master({r});
    csi_.ReadMaster(folder_.path());
    ASSERT_EQ(csi_.Securities.size(), 1u);
    EXPECT_EQ(csi_.Securities[0], "SHORT /");
}

TEST_F(CsiFolder, ListingStopsAtTheTableCapacity)
{
    // Both sides of the limit: 999 records fill the list without a cut, the 1000th is left out and
    // sets ListCut. Neither file has an end record, so the shorter listing ends with the file.
    for (int listed : {999, 1000}) {
        std::vector<std::string> records(static_cast<std::size_t>(listed), MasterRecord("S"));
        Master(records);
        csi_.ReadMaster(folder_.path());
        EXPECT_EQ(csi_.Securities.size(), 999u) << listed;
        EXPECT_EQ(csi_.ListCut, listed > 999);
        EXPECT_EQ(csi_.RecordNumbers[998], 999);
    }
    // A listed record numbered above 999 has no three-digit data file.
    std::vector<std::string> records(999, MasterRecord("HIDDEN", "XX", "YY", '1'));
    records.push_back(MasterRecord("LAST"));
    Master(records);
    csi_.ReadMaster(folder_.path());
    EXPECT_TRUE(csi_.Securities.empty());
    EXPECT_TRUE(csi_.ListCut);
}

TEST_F(CsiFolder, HeaderCountAndSkippedRecords)
{
    std::vector<DataRecord> five(5);
    for (std::size_t i = 0; i < five.size(); ++i)
        five[i].close = 100 + static_cast<unsigned>(i);
    struct Case
    {
        double n;
        std::vector<std::uint8_t> flags;
        std::vector<double> closes;
    };
    const Case cases[] = {
        {3, {}, {100, 101, 102}},
        {50, {}, {100, 101, 102, 103, 104}}, // beyond the records stored: to the end
        {3, {1}, {100, 102}},                // a skipped record uses up one of N
        {0, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<DataRecord> records = five;
        // The values in flags are record indexes, not flag bytes. With n = 3 and index 1 flagged,
        // records 0, 1 and 2 are used up and the closes 100 and 102 remain.
        for (std::uint8_t f : c.flags)
            records[f].flag = 9;
        // A count of 0 still loads, with no bars. The reader is reused from case to case, so the
        // closes also show that a load replaces the earlier bars.
        ASSERT_EQ(LoadOne(c.n, records), qv::CsiLoaded);
        std::vector<double> closes;
        for (const auto& b : csi_.Bars)
            closes.push_back(Close(b));
        EXPECT_EQ(closes, c.closes) << c.n;
    }
}

TEST_F(CsiFolder, DatesVolumesAndDailyRecords)
{
    DataRecord last1999;
    last1999.date = 991231;
    last1999.volume = 0x123456; // the word at 17 plus 65536 times the byte at 19
    last1999.openInt = 0xFFFFFF;
    DataRecord first2000; // 1000103
    DataRecord damaged;
    damaged.date = 991331; // month 13: no bar
    ASSERT_EQ(LoadOne(3, {last1999, damaged, first2000}), qv::CsiLoaded);
    ASSERT_EQ(csi_.Bars.size(), 2u);
    const qv::TSData& a = csi_.Bars[0];
    EXPECT_EQ((std::vector<int>{a.Year, a.Month, a.Day}), (std::vector<int>{1999, 12, 31}));
    const qv::TSData& b = csi_.Bars[1];
    EXPECT_EQ((std::vector<int>{b.Year, b.Month, b.Day}), (std::vector<int>{2000, 1, 3}));
    EXPECT_EQ(qv::Real48ToDouble(a.Volume), 0x123456);
    EXPECT_EQ(qv::Real48ToDouble(a.OpenInt), 0xFFFFFF);
    EXPECT_EQ(qv::Real48ToDouble(a.Open), 100);
    EXPECT_EQ(qv::Real48ToDouble(a.High), 110);
    EXPECT_EQ(qv::Real48ToDouble(a.Low), 90);
    EXPECT_TRUE(qv::IsEmptyValue(a.Time));
    EXPECT_EQ(a.Moment, a.JulianCenturies());
}

TEST_F(CsiFolder, PricesAreUnwrappedAgainstTheBarsBefore)
{
    std::vector<DataRecord> r(4);
    // Traced: 4 becomes 65540, only 10 above 65530; 65533 is 7 below that and stays; 10 becomes
    // 65546, 13 above 65533.
    const unsigned closes[] = {65530, 4, 65533, 10};
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].close = closes[i];
        r[i].open = 40000; // near the bar before: stays
    }
    ASSERT_EQ(LoadOne(10, r), qv::CsiLoaded);
    ASSERT_EQ(csi_.Bars.size(), 4u);
    EXPECT_EQ(Close(csi_.Bars[0]), 65530); // the first bar is stored as read
    EXPECT_EQ(Close(csi_.Bars[1]), 65540);
    EXPECT_EQ(Close(csi_.Bars[2]), 65533);
    EXPECT_EQ(Close(csi_.Bars[3]), 65546);
    EXPECT_EQ(qv::Real48ToDouble(csi_.Bars[3].Open), 40000);
}

TEST(CsiUnwrap, SearchAgainstTheLastAndTheBarBefore)
{
    const double E = qv::EmptyValue;
    struct Case
    {
        double x, a, b, expected;
    };
    // A changed result is x + k * 65536. For 10 against 200000, k = 3 gives 196618, which is 3382
    // away. For 100 with a = 65636, k = 1 meets a exactly but lies 134364 from b = 200000, so the
    // search against b gives k = 3 and 196708. All values are whole numbers, so they compare
    // exactly.
    const Case cases[] = {
        {4, 65530, E, 65540},
        {100, 200, E, 100}, // near: stays
        {65530, 4, E, -6},  // crossed downwards
        {0, 32768, E, 0},   // exactly 32768 away stays
        {0, 32769, E, 65536},
        {0, 1e9, E, 0},               // no k within -200..200 reaches: stays
        {10, 200000, E, 196618},      // k = 3
        {100, 65636, 200000, 196708}, // near A, yet far from B: searched again against B
        {100, 65636, 65600, 65636},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::UnwrapPrice(c.x, c.a, c.b), c.expected) << c.x << " " << c.a << " " << c.b;
}

TEST_F(CsiFolder, MissingOrEmptyDataFilesLeaveTheBars)
{
    // One bar is loaded first so that the failing loads below have something to leave in place;
    // the count is checked again after them.
    ASSERT_EQ(LoadOne(1, {DataRecord{}}), qv::CsiLoaded);
    ASSERT_EQ(csi_.Bars.size(), 1u);

    std::filesystem::remove(folder_ / "F001.DTA");
    EXPECT_EQ(csi_.LoadSecurity(0), qv::CsiNoDataFile);
    EXPECT_EQ(csi_.DataFileName, "F001.DTA");
    EXPECT_EQ(csi_.LoadSecurity(1), qv::CsiNoDataFile); // no such list entry

    // Both contents are shorter than the 32-byte header, which gives a different result from a
    // missing file.
    for (const std::string& content : {std::string(), std::string(31, '\0')}) {
        testsupport::WriteBytes(folder_ / "F001.DTA", content);
        EXPECT_EQ(csi_.LoadSecurity(0), qv::CsiUnreadableDataFile);
    }
    EXPECT_EQ(csi_.Bars.size(), 1u);

    // A partial record at the end is ignored.
    testsupport::WriteBytes(folder_ / "F001.DTA",
                            DataFile(9, {DataRecord{}, DataRecord{}}) + std::string(20, '\1'));
    EXPECT_EQ(csi_.LoadSecurity(0), qv::CsiLoaded);
    EXPECT_EQ(csi_.Bars.size(), 2u);
    csi_.ClearBars();
    EXPECT_TRUE(csi_.Bars.empty());
}

} // namespace
