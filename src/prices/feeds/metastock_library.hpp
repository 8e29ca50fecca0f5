#pragma once
// The MetaStock file library: the operations the price loaders and the Open File manager's MetaStock
// page call to list the securities of a MetaStock directory and read their price records, with the
// library's call semantics and result codes. The program's own reader of the directory format
// (metastock_directory.hpp) is the library in use unless another one is installed (tests install
// failing ones).
//
// Handles: an open directory has a number 1..254 (MsflNoDirectory, 255, is none); a security has a
// 32-bit handle that names its directory too, so that the walk and the data calls take it alone.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Results. 0 and 6 are the library's fixed ones; the others are this program's codes, each with its
// text (MSFL1_GetErrorMessage).
inline constexpr int MsflSuccess = 0;
inline constexpr int MsflNotInitialized = 1;
inline constexpr int MsflDirectoryNotFound = 2;
inline constexpr int MsflNoMasterFile = 3;
inline constexpr int MsflDamagedDirectory = 4;
inline constexpr int MsflInvalidHandle = 5;
inline constexpr int MsflLastSecurity = 6; // the record is filled and is the directory's last one
inline constexpr int MsflNoMoreSecurities = 7;
inline constexpr int MsflEndOfData = 8;
inline constexpr int MsflNoDataFile = 9;
inline constexpr int MsflDamagedDataFile = 10;
inline constexpr int MsflSecurityNotLocked = 11;
inline constexpr int MsflTooManyDirectories = 12;
// Not a library result: the price loader's answer when the directory holds no security of the
// symbol asked for. The library's message table knows it too.
inline constexpr int MsflSymbolNotFound = 13;

inline constexpr std::uint8_t MsflNoDirectory = 255;
inline constexpr int MsflInterfaceVersion = 6510;
inline constexpr int MsflReadLock = 128;
// The longest directory text the library takes (a zero-terminated text of 1024 characters).
inline constexpr std::size_t MsflMaxDirectoryLength = 1023;
inline constexpr std::size_t MsflSymbolCapacity = 46;

// The application name every caller initialises the library with.
inline constexpr const char* MsflApplicationName = "MSFL ReadOnly";
// The user-name text given to the library at initialisation, for every caller: a program-wide
// setting (our reader does not use it).
inline std::string MsflUserName;

// Dates are integers yyyymmdd; times are hours x 100000 + minutes x 1000 + seconds.
struct TMsflSecurityInfo
{
    std::int32_t Handle = 0;
    std::string Symbol; // at most MsflSymbolCapacity characters
    std::string Name;
    char Periodicity = 'D';     // 'D' daily, 'W' weekly, 'M' monthly, 'I' intraday
    std::uint16_t Interval = 0; // minutes of an intraday bar; 0 tick data
    std::int32_t FirstDate = 0;
    std::int32_t LastDate = 0;
    std::int32_t FirstTime = 0;
    std::int32_t LastTime = 0;
    std::int32_t StartTime = 0; // the trading hours
    std::int32_t EndTime = 0;
    std::int32_t CollectionDate = 0;
};

struct TMsflPriceRecord
{
    std::int32_t Date = 0;
    std::int32_t Time = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Close = 0;
    float Volume = 0;
    float OpenInterest = 0;
};

class MetaStockLibrary
{
public:
    virtual ~MetaStockLibrary() = default;

    // 0 when ready. The application and user names are not used by this program's reader.
    virtual int MSFL1_Initialize(std::string_view ApplicationName, std::string_view UserName,
                                 int InterfaceVersion) = 0;
    // Opens the directory (at most MsflMaxDirectoryLength characters) and sets DirectoryNumber; Flags
    // is 0.
    virtual int MSFL1_OpenDirectory(std::string_view Directory, std::uint8_t& DirectoryNumber, int Flags) = 0;
    virtual int MSFL1_CloseDirectory(std::uint8_t DirectoryNumber) = 0;
    virtual int MSFL1_GetSecurityCount(std::uint8_t DirectoryNumber, std::int32_t& Count) = 0;
    // 0 filled, MsflLastSecurity filled and the last one, other: an error (Info as it was).
    virtual int MSFL1_GetFirstSecurityInfo(std::uint8_t DirectoryNumber, TMsflSecurityInfo& Info) = 0;
    virtual int MSFL1_GetNextSecurityInfo(std::int32_t Previous, TMsflSecurityInfo& Info) = 0;
    virtual int MSFL1_LockSecurity(std::int32_t Security, int LockType) = 0;
    virtual int MSFL1_UnlockSecurity(std::int32_t Security) = 0;
    // The number of price records of a locked security. (The vendor's call gives a 16-bit number;
    // this one is 32 bits wide, so a security of 65,536 records or more is not read as empty.)
    virtual int MSFL1_GetDataRecordCount(std::int32_t Security, std::int32_t& Count) = 0;
    virtual int MSFL1_SeekBeginData(std::int32_t Security) = 0;
    // 0 with the next record filled; any other value ends the reading (MsflEndOfData after the last).
    virtual int MSFL1_ReadDataRec(std::int32_t Security, TMsflPriceRecord& Record) = 0;
    virtual int MSFL1_Shutdown() = 0;
    // The text of a result code, at most 255 characters.
    virtual std::string MSFL1_GetErrorMessage(int Code) = 0;
};

// The library the loaders use: the installed one, else the program's reader of the directory format.
MetaStockLibrary& MetaStockLibraryInUse();
// Installs a library (nullptr: the program's reader again). The caller keeps it alive.
void SetMetaStockLibrary(MetaStockLibrary* Library);

// The code in decimal, a blank and the library's text for it; empty for 0.
std::string MsflErrorText(MetaStockLibrary& Library, int Code);

// Year "/" month "/" day, month and day of two digits (19790131 gives "1979/01/31"); "N/A" for a date
// of 0 or below.
std::string MetaStockDateToText(std::int32_t Date);
inline std::string MsflDateText(std::int32_t Date)
{
    return MetaStockDateToText(Date);
}
// Hours ":" minutes ":" the rest, of two, two and three digits (930000 gives "09:30:000").
std::string MetaStockTimeToText(std::int32_t Time);
inline std::string MsflTimeText(std::int32_t Time)
{
    return MetaStockTimeToText(Time);
}
// Date div 10000, (Date mod 10000) div 100, Date mod 100 (0 gives 0, 0, 0).
void MsflDateToYMD(std::int32_t Date, int& Year, int& Month, int& Day);
// Hours + minutes / 60 + seconds / 3600 of a time.
double MsflTimeToHours(std::int32_t Time);

} // namespace qv
