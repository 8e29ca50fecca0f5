/*
 * Turns a folder's QMASTER index into a list of captions, then loads one listed security's daily
 * bars on request. ReadMaster has to run first: it keeps the folder and, in step with Securities,
 * the record numbers from which LoadSecurity builds data file names. LoadSecurity decodes
 * fixed-size records and passes their 16-bit prices through UnwrapPrice, which uses bars already
 * accepted to restore the multiple of 65536 lost in storage. Record order therefore matters.
 */
#include "pricefiles/vendors/csi_file.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/little_endian.hpp"
#include "core/binary/mbf_single.hpp"
#include "core/binary/real48.hpp"
#include "platform/file_bytes.hpp"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace qv {
namespace {

constexpr std::size_t MasterRecordSize = 64;
constexpr std::size_t DataRecordSize = 32;
constexpr double WrapSpan = 65536;
constexpr double WrapReach = 32768;
constexpr std::uint8_t SkippedRecordFlag = 9;
// The unwrapped prices, stored as 16-bit words at 5, 7, 9 and 11.
constexpr Real48 TSData::*PriceFields[] = {&TSData::Open, &TSData::High, &TSData::Low, &TSData::Close};

// Positions From .. From + Width - 1 of a master record read as a length-prefixed text.
std::string MasterText(const std::uint8_t* Record, std::size_t From, std::size_t Width)
{
    const std::size_t length = Record[0];
    std::string text;
    // The length byte can hold up to 255, so the record size bounds the read as well. A short
    // record gives a shorter or empty text.
    for (std::size_t p = From; p < From + Width && p < length && p < MasterRecordSize; ++p)
        text += static_cast<char>(Record[p]);
    return text;
}

// Tries shifts from the lowest k upwards, so at a tie of exactly 32768 on both sides the lower
// value wins. With X = 100 and Reference = 65000, k = 0 is 64900 away and k = 1 gives 65636, only
// 636 away.
double Search(double X, double Reference)
{
    for (int k = -200; k <= 200; ++k)
        if (std::fabs(X + WrapSpan * k - Reference) <= WrapReach) return X + WrapSpan * k;
    return X;
}

// The date of a data record: false for a date number that gives no calendar date.
bool RecordDate(const std::uint8_t* Record, TSData& Bar)
{
    const double number = std::nearbyint(MbfToReal(Record));
    // Written as a negated range test so that a NaN is refused too, before the conversion to an
    // integer.
    if (!(number >= 1 && number <= 9999999)) return false;
    const auto n = static_cast<std::int32_t>(number);
    const int month = n / 100 % 100;
    const int day = n % 100;
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // The digits above MMDD count years from 1900: 991231 gives 1999-12-31 and 1000103 gives
    // 2000-01-03.
    Bar.Year = static_cast<std::int16_t>(1900 + n / 10000);
    Bar.Month = static_cast<std::int16_t>(month);
    Bar.Day = static_cast<std::int16_t>(day);
    return true;
}

double UInt24At(const std::uint8_t* At)
{
    // Low word first, then the high byte: bytes 1, 0, 2 give 1 + 2 * 65536 = 131073.
    return GetUInt16LE(At) + 65536.0 * At[2];
}

} // namespace

std::string CsiDataFileName(int RecordNumber)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", RecordNumber);
    return std::string("F") + digits + ".DTA";
}

double UnwrapPrice(double X, double A, double B)
{
    if (std::fabs(X - A) > WrapReach) X = Search(X, A);
    // B is tested against the X already moved towards A, so when the two disagree B has the last
    // word.
    if (!IsEmptyValue(B) && std::fabs(X - B) > WrapReach) X = Search(X, B);
    return X;
}

void TCSI_File::ReadMaster(const std::filesystem::path& Folder)
{
    folder_ = Folder;
    Securities.clear();
    RecordNumbers.fill(0);
    ListCut = false;
    const std::optional<std::filesystem::path> path = platform::FindFileInFolder(Folder, "QMASTER");
    if (!path) return;
    const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(*path);
    if (!bytes) return;

    const std::size_t records = bytes->size() / MasterRecordSize;
    for (std::size_t r = 0; r < records; ++r) {
        const std::uint8_t* record = bytes->data() + r * MasterRecordSize;
        if (MasterText(record, 1, 4) == "9999") break;
        if (MasterText(record, 52, 1) == "1") continue;
        // Counted from the file position, not the list position, because unlisted records still
        // use up a data file number.
        const std::size_t number = r + 1;
        if (Securities.size() >= CsiListCapacity || number > CsiListCapacity) {
            ListCut = true;
            break;
        }
        // Must come before the push_back: the list size is the index of the entry about to be
        // added.
        RecordNumbers[Securities.size()] = static_cast<std::uint16_t>(number);
        Securities.push_back(MasterText(record, 4, 20) + " " + MasterText(record, 25, 2) + "/" +
                             MasterText(record, 27, 2));
    }
}

int TCSI_File::LoadSecurity(int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Securities.size()) {
        DataFileName.clear();
        return CsiNoDataFile;
    }
    DataFileName = CsiDataFileName(RecordNumbers[static_cast<std::size_t>(Index)]);
    const std::optional<std::filesystem::path> path = platform::FindFileInFolder(folder_, DataFileName);
    if (!path) return CsiNoDataFile;
    const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(*path);
    if (!bytes || bytes->size() < DataRecordSize) return CsiUnreadableDataFile;

    const double n = MbfToReal(bytes->data() + 4);
    const std::size_t records = bytes->size() / DataRecordSize;
    // The old bars are dropped only after the file has been read and found to hold a header, which
    // keeps them intact on the error returns above.
    Bars.clear();
    std::size_t read = 0;
    // Record 0 is the header. Both the stored count and the whole records present limit the loop;
    // a count of zero gives no bars but still CsiLoaded.
    for (std::size_t r = 1; r < records && static_cast<double>(read) < n; ++r) {
        ++read;
        const std::uint8_t* record = bytes->data() + r * DataRecordSize;
        if (record[4] == SkippedRecordFlag) continue;
        TSData bar;
        if (!RecordDate(record, bar)) continue;

        for (std::size_t f = 0; f < std::size(PriceFields); ++f) {
            Real48 TSData::*const field = PriceFields[f];
            double x = GetUInt16LE(record + 5 + 2 * f);
            if (!Bars.empty()) {
                // The neighbours are prices already unwrapped, so a level above 65535 carries
                // forward from bar to bar. The first bar has none and keeps its raw words.
                const double a = Real48ToDouble(Bars.back().*field);
                const double b = Bars.size() >= 2 ? Real48ToDouble(Bars[Bars.size() - 2].*field) : EmptyValue;
                x = UnwrapPrice(x, a, b);
            }
            bar.*field = DoubleToReal48(x);
        }
        bar.Volume = DoubleToReal48(UInt24At(record + 17));
        bar.OpenInt = DoubleToReal48(UInt24At(record + 20));
        bar.Moment = bar.JulianCenturies();
        Bars.push_back(bar);
    }
    return CsiLoaded;
}

} // namespace qv
