#pragma once
// The program's reader of MetaStock directories, the MetaStock file library's operations over the
// directory's own files. All numbers are little-endian; "MBF" is a Microsoft Binary Format single
// (core/lists/mbf_single.hpp); texts are blank or zero padded. Every count and offset is checked
// against the file's size: a damaged file is refused with a message naming it and the fault.
//
// MASTER (required): records of 53 bytes. Record 0: the number of securities listed (uint16 at 0).
// Records 1..: file number n at 0 (data file "Fn.DAT"), record length at 3 (4 x fields), fields per
// record at 4 (5..8), name at 7 (16 bytes), first and last date at 25 and 29 (MBF of the date less
// 19,000,000: 790131 is 1979-01-31, 1000131 is 2000-01-31), periodicity at 33, intraday interval in
// minutes at 34 (uint16), symbol at 36 (14 bytes).
// EMASTER (optional): records of 192 bytes, the same securities with longer names. Record 0: their
// number (uint16 at 0). Records 1..: file number at 2, long name at 139 (53 bytes); a record whose
// file number MASTER does not list is passed over; the long name, when not empty, names the security.
// XMASTER (optional): securities beyond MASTER's 255, records of 150 bytes. Record 0: their number
// (uint16 at 10). Records 1..: symbol at 1 (15 bytes), name at 16 (46 bytes), periodicity at 62,
// interval at 63 (uint16), file number at 65 (uint16, data file "Fn.MWD"), fields per record at 70
// (5..8; 0 takes 7, or 8 for intraday data), first and last date at 104 and 108 (uint32 yyyymmdd).
// Data files: records of 4 x fields bytes. Record 0: the number of the last record (the records + 1)
// as a uint16 at 2, read with the two header bytes after it (zero in files of up to 65,535 records)
// as a uint32. Records 1..: MBF fields by the field count: 5 date, high, low, close, volume; 6 date,
// open, high, low, close, volume; 7 the same and open interest; 8 date, time (MBF of hhmmss), open,
// high, low, close, volume, open interest. A field the record does not hold reads as 0.
//
// File names are matched without regard to letter case. Our reader makes no temporary files.
#include "prices/feeds/metastock_library.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class MetaStockDirectoryReader : public MetaStockLibrary
{
public:
    MetaStockDirectoryReader();
    ~MetaStockDirectoryReader() override;

    int MSFL1_Initialize(std::string_view ApplicationName, std::string_view UserName,
                         int InterfaceVersion) override;
    int MSFL1_OpenDirectory(std::string_view Directory, std::uint8_t& DirectoryNumber, int Flags) override;
    int MSFL1_CloseDirectory(std::uint8_t DirectoryNumber) override;
    int MSFL1_GetSecurityCount(std::uint8_t DirectoryNumber, std::int32_t& Count) override;
    int MSFL1_GetFirstSecurityInfo(std::uint8_t DirectoryNumber, TMsflSecurityInfo& Info) override;
    int MSFL1_GetNextSecurityInfo(std::int32_t Previous, TMsflSecurityInfo& Info) override;
    // Reads and checks the whole data file; MsflNoDataFile or MsflDamagedDataFile when it cannot be
    // read, with nothing locked.
    int MSFL1_LockSecurity(std::int32_t Security, int LockType) override;
    int MSFL1_UnlockSecurity(std::int32_t Security) override;
    int MSFL1_GetDataRecordCount(std::int32_t Security, std::int32_t& Count) override;
    int MSFL1_SeekBeginData(std::int32_t Security) override;
    int MSFL1_ReadDataRec(std::int32_t Security, TMsflPriceRecord& Record) override;
    // Each Initialize needs its Shutdown (the loaders and the Open File manager use the library side by
    // side); the last one closes every directory and drops every lock.
    int MSFL1_Shutdown() override;
    // For the damaged-file codes the text names the file and the fault of the last such failure.
    std::string MSFL1_GetErrorMessage(int Code) override;

private:
    struct Listed
    {
        TMsflSecurityInfo Info;
        std::string DataFileName; // "F1.DAT", "F300.MWD"
        int Fields = 0;
    };
    struct Directory
    {
        std::filesystem::path Folder;
        std::vector<Listed> Securities;
    };
    struct Lock
    {
        std::vector<std::uint8_t> Bytes;
        int Fields = 0;
        std::int32_t Count = 0;
        std::int32_t Next = 0; // 0-based record to read next
    };

    // Keeps the detail for the code's message; gives the code.
    int Fail(int Code, std::string Detail);
    // The directory of a number, or of a security handle and the security's place in it.
    Directory* DirectoryOf(std::uint8_t DirectoryNumber) const;
    Directory* DirectoryOf(std::int32_t Handle, std::size_t& Index) const;
    int Answer(const Directory& Listing, std::size_t Index, TMsflSecurityInfo& Info) const;

    int users_ = 0; // Initialize calls not yet shut down
    std::array<std::unique_ptr<Directory>, MsflNoDirectory> directories_; // entry 0 unused
    std::map<std::int32_t, Lock> locks_;
    std::string detail_; // the file and fault of the last damaged-file failure
};

} // namespace qv
