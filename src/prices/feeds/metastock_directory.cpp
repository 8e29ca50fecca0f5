/*
 * Reads MetaStock price directories from disk behind numbered calls that answer with a status
 * code. Opening a directory parses MASTER, then the optional EMASTER and XMASTER, into one list of
 * securities, and gives each a handle that encodes directory and place. A security must be locked
 * before its prices can be read: the lock loads and checks the whole data file, and the read calls
 * then walk that copy. Calls other than MSFL1_Initialize and MSFL1_GetErrorMessage need an earlier
 * MSFL1_Initialize; closing a directory or the last shutdown drops the locks.
 */
#include "prices/feeds/metastock_directory.hpp"

#include "core/binary/little_endian.hpp"
#include "core/binary/mbf_single.hpp"
#include "platform/file_bytes.hpp"

#include <cmath>
#include <optional>
#include <system_error>

namespace qv {

namespace {

// In all three files record 0 is the header, so security r starts at byte r times the record size.
constexpr std::size_t MasterRecordSize = 53;
constexpr std::size_t EMasterRecordSize = 192;
constexpr std::size_t XMasterRecordSize = 150;
constexpr std::size_t MaxMasterSecurities = 255;
// A security handle: the directory number times HandleSpan plus the security's place + 1.
constexpr std::int32_t HandleSpan = 1 << 20;

// Bytes From .. From + Width - 1 as a text: up to the first zero, trailing blanks removed.
std::string FieldText(const std::uint8_t* Record, std::size_t From, std::size_t Width)
{
    std::string text;
    for (std::size_t i = From; i < From + Width && Record[i] != 0; ++i)
        text += static_cast<char>(Record[i]);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A date stored as the date less 19,000,000 (an MBF single): yyyymmdd, 0 when it is not positive.
std::int32_t StoredDate(double Value)
{
    const double n = std::nearbyint(Value);
    // 950131 becomes 19950131 and 1050131 becomes 20050131. The upper bound keeps the sum inside
    // 32 bits, and the negated test also turns a NaN into 0.
    if (!(n > 0 && n < 80'000'000)) return 0;
    return static_cast<std::int32_t>(n) + 19'000'000;
}

bool ValidDate(std::int32_t Date)
{
    const int month = Date / 100 % 100;
    const int day = Date % 100;
    // The 0 that StoredDate gives for an unusable value fails here. Only the ranges are tested,
    // with the same day limit for each month.
    return Date > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string Decimal(std::size_t N)
{
    return std::to_string(N);
}

// Where each field stands in a data record of that many fields (-1: not held).
struct FieldPlaces
{
    // Place 0 is the date in each layout. High, Low, Close and Volume have no default because each
    // layout holds them.
    int Time = -1, Open = -1, High, Low, Close, Volume, OpenInterest = -1;
};

// Places count 4-byte fields: with 7 fields the Close is at place 4, so at byte 16; with 8 the
// time takes place 1 and moves the prices up by one. Opening a directory admits 5 to 8 fields
// only, so the default case stands for 8.
FieldPlaces PlacesOf(int Fields)
{
    switch (Fields) {
    case 5:
        return {-1, -1, 1, 2, 3, 4, -1};
    case 6:
        return {-1, 1, 2, 3, 4, 5, -1};
    case 7:
        return {-1, 1, 2, 3, 4, 5, 6};
    default:
        return {1, 2, 3, 4, 5, 6, 7};
    }
}

float FieldAt(const std::uint8_t* Record, int Place)
{
    // A field the layout lacks reads as 0, which a caller cannot tell from a stored 0.
    return Place < 0 ? 0.0f : static_cast<float>(MbfToReal(Record + 4 * Place));
}

// The record's time as hours x 100000 + minutes x 1000 + seconds from its stored hhmmss; false for a
// time that is none.
bool StoredTime(double Value, std::int32_t& Time)
{
    const double n = std::nearbyint(Value);
    if (!(n >= 0 && n < 240000)) return false;
    const auto t = static_cast<std::int32_t>(n);
    // 143015 splits into 14, 30 and 15 and gives 1430015. Time is left untouched when the test
    // below fails.
    const int hours = t / 10000, minutes = t / 100 % 100, seconds = t % 100;
    if (minutes > 59 || seconds > 59) return false;
    Time = hours * 100000 + minutes * 1000 + seconds;
    return true;
}

} // namespace

MetaStockDirectoryReader::MetaStockDirectoryReader() = default;
MetaStockDirectoryReader::~MetaStockDirectoryReader() = default;

// Keeps the detail for MSFL1_GetErrorMessage; the next failure reported this way replaces it.
int MetaStockDirectoryReader::Fail(int Code, std::string Detail)
{
    detail_ = std::move(Detail);
    return Code;
}

MetaStockDirectoryReader::Directory* MetaStockDirectoryReader::DirectoryOf(std::uint8_t DirectoryNumber) const
{
    // Number 0 is never given out and MsflNoDirectory is no slot; an unused slot gives null as
    // well.
    if (DirectoryNumber == 0 || DirectoryNumber >= MsflNoDirectory) return nullptr;
    return directories_[DirectoryNumber].get();
}

MetaStockDirectoryReader::Directory* MetaStockDirectoryReader::DirectoryOf(std::int32_t Handle,
                                                                           std::size_t& Index) const
{
    if (Handle <= 0) return nullptr;
    // Handle 2097157 is 2 x 1048576 + 5: directory 2, place 5, Index 4. Index is set only when a
    // listing is returned.
    const std::int32_t number = Handle / HandleSpan;
    const std::int32_t place = Handle % HandleSpan;
    if (number <= 0 || number >= MsflNoDirectory || place == 0) return nullptr;
    Directory* listing = DirectoryOf(static_cast<std::uint8_t>(number));
    if (listing == nullptr || static_cast<std::size_t>(place) > listing->Securities.size()) return nullptr;
    Index = static_cast<std::size_t>(place - 1);
    return listing;
}

int MetaStockDirectoryReader::Answer(const Directory& Listing, std::size_t Index,
                                     TMsflSecurityInfo& Info) const
{
    Info = Listing.Securities[Index].Info;
    // The last security comes with a code of its own and a filled Info, so callers must take both
    // codes as an answer; a directory of one security gives MsflLastSecurity at once.
    return Index + 1 == Listing.Securities.size() ? MsflLastSecurity : MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_Initialize(std::string_view, std::string_view, int)
{
    // Counts users; each call needs its own MSFL1_Shutdown before the directories are released.
    ++users_;
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_OpenDirectory(std::string_view Path, std::uint8_t& DirectoryNumber, int)
{
    if (users_ == 0) return MsflNotInitialized;
    if (Path.empty() || Path.size() > MsflMaxDirectoryLength) return MsflDirectoryNotFound;
    const std::filesystem::path folder(Path);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return MsflDirectoryNotFound;
    // The search starts at 1, which keeps the handles positive and leaves 0 as an invalid number.
    std::size_t free = 1;
    while (free < MsflNoDirectory && directories_[free])
        ++free;
    if (free == MsflNoDirectory) return MsflTooManyDirectories;

    // Built apart and stored only at the end, so a failure on the way leaves the slot free and
    // DirectoryNumber unchanged.
    auto listing = std::make_unique<Directory>();
    listing->Folder = folder;
    const std::optional<std::filesystem::path> masterPath = platform::FindFileInFolder(folder, "MASTER");
    if (!masterPath) return MsflNoMasterFile;
    const auto master = platform::ReadFileBytes(*masterPath);
    if (!master) return Fail(MsflDamagedDirectory, "MASTER cannot be read");
    if (master->size() < MasterRecordSize)
        return Fail(MsflDamagedDirectory, "MASTER is shorter than its header");
    const std::size_t listed = GetUInt16LE(master->data());
    // The header is taken off: 530 bytes are 10 records, so 9 securities. The size test above
    // keeps this from going below zero, and a partial record at the end is not counted.
    const std::size_t held = master->size() / MasterRecordSize - 1;
    if (listed > held)
        return Fail(MsflDamagedDirectory,
                    "MASTER: " + Decimal(listed) + " securities listed, " + Decimal(held) + " held");
    if (listed > MaxMasterSecurities)
        return Fail(MsflDamagedDirectory,
                    "MASTER: " + Decimal(listed) + " securities listed, at most 255 can be");
    for (std::size_t r = 1; r <= listed; ++r) {
        const std::uint8_t* rec = master->data() + r * MasterRecordSize;
        Listed s;
        s.Fields = rec[4];
        // Byte 3 must be 4 times the field count, 28 for 7 fields; locking and reading compute the
        // record length in the same way from the field count alone.
        if (rec[0] == 0 || s.Fields < 5 || s.Fields > 8 || rec[3] != 4 * s.Fields)
            return Fail(MsflDamagedDirectory,
                        "MASTER record " + Decimal(r) + " has no valid file number or layout");
        s.DataFileName = "F" + Decimal(rec[0]) + ".DAT";
        s.Info.Name = FieldText(rec, 7, 16);
        s.Info.FirstDate = StoredDate(MbfToReal(rec + 25));
        s.Info.LastDate = StoredDate(MbfToReal(rec + 29));
        s.Info.Periodicity = static_cast<char>(rec[33]);
        s.Info.Interval = GetUInt16LE(rec + 34);
        s.Info.Symbol = FieldText(rec, 36, 14);
        listing->Securities.push_back(std::move(s));
    }

    // Optional. It adds no securities and only puts longer names on those from MASTER, matched by
    // data file name; an empty long name keeps the MASTER one.
    if (const auto emasterPath = platform::FindFileInFolder(folder, "EMASTER")) {
        const auto emaster = platform::ReadFileBytes(*emasterPath);
        if (!emaster) return Fail(MsflDamagedDirectory, "EMASTER cannot be read");
        if (emaster->size() < EMasterRecordSize)
            return Fail(MsflDamagedDirectory, "EMASTER is shorter than its header");
        const std::size_t count = GetUInt16LE(emaster->data());
        const std::size_t records = emaster->size() / EMasterRecordSize - 1;
        if (count > records)
            return Fail(MsflDamagedDirectory,
                        "EMASTER: " + Decimal(count) + " securities listed, " + Decimal(records) + " held");
        for (std::size_t r = 1; r <= count; ++r) {
            const std::uint8_t* rec = emaster->data() + r * EMasterRecordSize;
            const std::string file = "F" + Decimal(rec[2]) + ".DAT";
            const std::string longName = FieldText(rec, 139, 53);
            if (longName.empty()) continue;
            for (Listed& s : listing->Securities)
                if (s.DataFileName == file) s.Info.Name = longName;
        }
    }

    // Also optional, but its securities are appended to the list. Their file number has two bytes
    // and their data files end in MWD, so they cannot clash with the names from MASTER.
    if (const auto xmasterPath = platform::FindFileInFolder(folder, "XMASTER")) {
        const auto xmaster = platform::ReadFileBytes(*xmasterPath);
        if (!xmaster) return Fail(MsflDamagedDirectory, "XMASTER cannot be read");
        if (xmaster->size() < XMasterRecordSize)
            return Fail(MsflDamagedDirectory, "XMASTER is shorter than its header");
        const std::size_t count = GetUInt16LE(xmaster->data() + 10);
        const std::size_t records = xmaster->size() / XMasterRecordSize - 1;
        if (count > records)
            return Fail(MsflDamagedDirectory,
                        "XMASTER: " + Decimal(count) + " securities listed, " + Decimal(records) + " held");
        for (std::size_t r = 1; r <= count; ++r) {
            const std::uint8_t* rec = xmaster->data() + r * XMasterRecordSize;
            Listed s;
            s.Info.Periodicity = static_cast<char>(rec[62]);
            // A stored count of 0 is replaced by 8 fields, which include a time, for periodicity
            // I, and by 7 for the others.
            s.Fields = rec[70] != 0 ? rec[70] : (s.Info.Periodicity == 'I' ? 8 : 7);
            const unsigned file = GetUInt16LE(rec + 65);
            if (file == 0 || s.Fields < 5 || s.Fields > 8)
                return Fail(MsflDamagedDirectory,
                            "XMASTER record " + Decimal(r) + " has no valid file number or layout");
            s.DataFileName = "F" + Decimal(file) + ".MWD";
            s.Info.Symbol = FieldText(rec, 1, 15);
            s.Info.Name = FieldText(rec, 16, 46);
            s.Info.Interval = GetUInt16LE(rec + 63);
            // Plain integers here, taken as stored, without the 19,000,000 offset of the MASTER
            // dates.
            s.Info.FirstDate = static_cast<std::int32_t>(GetUInt32LE(rec + 104));
            s.Info.LastDate = static_cast<std::int32_t>(GetUInt32LE(rec + 108));
            listing->Securities.push_back(std::move(s));
        }
    }
    // Places run from 1 to HandleSpan - 1; one more would spill into the directory number of the
    // handle.
    if (listing->Securities.size() >= static_cast<std::size_t>(HandleSpan))
        return Fail(MsflDamagedDirectory, "the directory lists more securities than can be read");

    for (std::size_t i = 0; i < listing->Securities.size(); ++i) {
        TMsflSecurityInfo& info = listing->Securities[i].Info;
        info.Handle = static_cast<std::int32_t>(free) * HandleSpan + static_cast<std::int32_t>(i + 1);
        if (info.Symbol.size() > MsflSymbolCapacity) info.Symbol.resize(MsflSymbolCapacity);
    }
    directories_[free] = std::move(listing);
    DirectoryNumber = static_cast<std::uint8_t>(free);
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_CloseDirectory(std::uint8_t DirectoryNumber)
{
    if (users_ == 0) return MsflNotInitialized;
    if (DirectoryOf(DirectoryNumber) == nullptr) return MsflInvalidHandle;
    // The locks go with the directory; otherwise a later directory in the same slot would reuse
    // the handles and find the old prices locked. erase returns the next element, which keeps the
    // loop valid.
    for (auto it = locks_.begin(); it != locks_.end();)
        it = it->first / HandleSpan == DirectoryNumber ? locks_.erase(it) : std::next(it);
    directories_[DirectoryNumber].reset();
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_GetSecurityCount(std::uint8_t DirectoryNumber, std::int32_t& Count)
{
    if (users_ == 0) return MsflNotInitialized;
    const Directory* listing = DirectoryOf(DirectoryNumber);
    if (listing == nullptr) return MsflInvalidHandle;
    Count = static_cast<std::int32_t>(listing->Securities.size());
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_GetFirstSecurityInfo(std::uint8_t DirectoryNumber,
                                                         TMsflSecurityInfo& Info)
{
    if (users_ == 0) return MsflNotInitialized;
    const Directory* listing = DirectoryOf(DirectoryNumber);
    if (listing == nullptr) return MsflInvalidHandle;
    if (listing->Securities.empty()) return MsflNoMoreSecurities;
    return Answer(*listing, 0, Info);
}

int MetaStockDirectoryReader::MSFL1_GetNextSecurityInfo(std::int32_t Previous, TMsflSecurityInfo& Info)
{
    if (users_ == 0) return MsflNotInitialized;
    std::size_t index = 0;
    const Directory* listing = DirectoryOf(Previous, index);
    if (listing == nullptr) return MsflInvalidHandle;
    // No position is kept between calls: the handle of the security before is the position, so
    // several walks can run side by side.
    if (index + 1 >= listing->Securities.size()) return MsflNoMoreSecurities;
    return Answer(*listing, index + 1, Info);
}

int MetaStockDirectoryReader::MSFL1_LockSecurity(std::int32_t Security, int)
{
    if (users_ == 0) return MsflNotInitialized;
    std::size_t index = 0;
    const Directory* listing = DirectoryOf(Security, index);
    if (listing == nullptr) return MsflInvalidHandle;
    const Listed& s = listing->Securities[index];
    const std::string& name = s.DataFileName;
    const auto path = platform::FindFileInFolder(listing->Folder, name);
    if (!path) return Fail(MsflNoDataFile, name);
    // The whole file is read at once, so later changes on disk do not reach a locked security.
    auto bytes = platform::ReadFileBytes(*path);
    if (!bytes) return Fail(MsflDamagedDataFile, name + " cannot be read");
    const std::size_t length = 4 * static_cast<std::size_t>(s.Fields);
    if (bytes->size() < length) return Fail(MsflDamagedDataFile, name + " is shorter than its header");
    const std::uint32_t last = GetUInt32LE(bytes->data() + 2);
    // The header's number counts the header too: 101 means 100 prices, and both 0 and 1 mean none.
    const std::size_t count = last > 0 ? last - 1 : 0;
    const std::size_t held = bytes->size() / length - 1;
    if (count > held)
        return Fail(MsflDamagedDataFile,
                    name + ": " + Decimal(count) + " price records counted, " + Decimal(held) + " held");
    const FieldPlaces places = PlacesOf(s.Fields);
    for (std::size_t r = 1; r <= count; ++r) {
        const std::uint8_t* rec = bytes->data() + r * length;
        std::int32_t time = 0;
        // Each record is checked before the lock is stored, so one bad record refuses the whole
        // security and MSFL1_ReadDataRec need not test dates and times again.
        if (!ValidDate(StoredDate(MbfToReal(rec))) ||
            (places.Time >= 0 && !StoredTime(MbfToReal(rec + 4 * places.Time), time)))
            return Fail(MsflDamagedDataFile,
                        name + " price record " + Decimal(r) + " has no valid date or time");
    }
    // Locking again replaces the bytes and goes back to the first record. Locks do not nest: one
    // unlock ends them.
    Lock& lock = locks_[Security];
    lock.Bytes = std::move(*bytes);
    lock.Fields = s.Fields;
    lock.Count = static_cast<std::int32_t>(count);
    lock.Next = 0;
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_UnlockSecurity(std::int32_t Security)
{
    if (users_ == 0) return MsflNotInitialized;
    return locks_.erase(Security) > 0 ? MsflSuccess : MsflSecurityNotLocked;
}

int MetaStockDirectoryReader::MSFL1_GetDataRecordCount(std::int32_t Security, std::int32_t& Count)
{
    if (users_ == 0) return MsflNotInitialized;
    const auto it = locks_.find(Security);
    if (it == locks_.end()) return MsflSecurityNotLocked;
    Count = it->second.Count;
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_SeekBeginData(std::int32_t Security)
{
    if (users_ == 0) return MsflNotInitialized;
    const auto it = locks_.find(Security);
    if (it == locks_.end()) return MsflSecurityNotLocked;
    // Next counts the records already read; 0 puts the first price up next.
    it->second.Next = 0;
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_ReadDataRec(std::int32_t Security, TMsflPriceRecord& Record)
{
    if (users_ == 0) return MsflNotInitialized;
    const auto it = locks_.find(Security);
    if (it == locks_.end()) return MsflSecurityNotLocked;
    Lock& lock = it->second;
    if (lock.Next >= lock.Count) return MsflEndOfData;
    // Raised before the offset is taken, so the first read skips the header: with 7 fields it
    // starts at byte 28, the second at 56.
    ++lock.Next;
    const std::uint8_t* rec = lock.Bytes.data() + static_cast<std::size_t>(lock.Next) * 4 * lock.Fields;
    const FieldPlaces places = PlacesOf(lock.Fields);
    Record.Date = StoredDate(MbfToReal(rec));
    Record.Time = 0;
    // The result can be ignored, since MSFL1_LockSecurity refused files with an invalid time.
    if (places.Time >= 0) StoredTime(MbfToReal(rec + 4 * places.Time), Record.Time);
    Record.Open = FieldAt(rec, places.Open);
    Record.High = FieldAt(rec, places.High);
    Record.Low = FieldAt(rec, places.Low);
    Record.Close = FieldAt(rec, places.Close);
    Record.Volume = FieldAt(rec, places.Volume);
    Record.OpenInterest = FieldAt(rec, places.OpenInterest);
    return MsflSuccess;
}

int MetaStockDirectoryReader::MSFL1_Shutdown()
{
    if (users_ == 0) return MsflNotInitialized;
    // Only the last user's call clears anything; until then the directories and locks stay as they
    // are.
    if (--users_ > 0) return MsflSuccess;
    locks_.clear();
    for (auto& listing : directories_)
        listing.reset();
    return MsflSuccess;
}

std::string MetaStockDirectoryReader::MSFL1_GetErrorMessage(int Code)
{
    std::string text;
    switch (Code) {
    case MsflSuccess:
        text = "No error";
        break;
    case MsflNotInitialized:
        text = "The MetaStock reader is not initialized";
        break;
    case MsflDirectoryNotFound:
        text = "The directory does not exist or cannot be opened";
        break;
    case MsflNoMasterFile:
        text = "The directory holds no MASTER file: it is no MetaStock directory";
        break;
    case MsflDamagedDirectory:
        // detail_ belongs to the latest failure that had one, so the text fits only while Code
        // comes from that same call.
        text = "Damaged MetaStock directory: " + detail_;
        break;
    case MsflInvalidHandle:
        text = "No open directory or listed security of that number";
        break;
    case MsflLastSecurity:
        text = "The last security of the directory";
        break;
    case MsflNoMoreSecurities:
        text = "No further security in the directory";
        break;
    case MsflEndOfData:
        text = "End of the price data";
        break;
    case MsflNoDataFile:
        text = "The price data file " + detail_ + " is missing";
        break;
    case MsflDamagedDataFile:
        text = "Damaged price data file: " + detail_;
        break;
    case MsflSecurityNotLocked:
        text = "The security is not locked";
        break;
    case MsflTooManyDirectories:
        text = "Too many open directories";
        break;
    case MsflSymbolNotFound:
        text = "The directory holds no security of that symbol";
        break;
    default:
        text = "Unknown error";
        break;
    }
    if (text.size() > 255) text.resize(255);
    return text;
}

} // namespace qv
