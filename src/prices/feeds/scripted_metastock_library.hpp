#pragma once
// A MetaStock file library that answers from a script, for tests: the securities of the one
// directory it opens with their price records, the results of the initialisation and of the open,
// whether the last security is reported with MsflLastSecurity or the walk ends with
// MsflNoMoreSecurities; it records the calls made.
#include "prices/feeds/metastock_library.hpp"

#include <string>
#include <vector>

namespace qv {

class ScriptedMetaStockLibrary : public MetaStockLibrary
{
public:
    struct Security
    {
        TMsflSecurityInfo Info; // Handle: set from the place in the list (1, 2, ...)
        std::vector<TMsflPriceRecord> Records;
    };

    // --- the script ---
    std::vector<Security> Securities;
    int InitializeResult = MsflSuccess;
    int OpenResult = MsflSuccess;
    // The last security's record comes with MsflLastSecurity (else with 0, and the next call gives
    // MsflNoMoreSecurities).
    bool ReportLast = true;
    // The security count the directory gives (-1: the number of Securities).
    std::int32_t ReportedCount = -1;
    // The walk's answer for the security at this 0-based place (-1: none), in place of its record.
    int FailAt = -1;
    int FailCode = MsflDamagedDirectory;

    // --- what was asked ---
    std::vector<std::string> Calls; // the operations called, in order, without the "MSFL1_" prefix
    std::string OpenedDirectory;

    int MSFL1_Initialize(std::string_view ApplicationName, std::string_view UserName,
                         int InterfaceVersion) override;
    int MSFL1_OpenDirectory(std::string_view Directory, std::uint8_t& DirectoryNumber, int Flags) override;
    int MSFL1_CloseDirectory(std::uint8_t DirectoryNumber) override;
    int MSFL1_GetSecurityCount(std::uint8_t DirectoryNumber, std::int32_t& Count) override;
    int MSFL1_GetFirstSecurityInfo(std::uint8_t DirectoryNumber, TMsflSecurityInfo& Info) override;
    int MSFL1_GetNextSecurityInfo(std::int32_t Previous, TMsflSecurityInfo& Info) override;
    int MSFL1_LockSecurity(std::int32_t Security, int LockType) override;
    int MSFL1_UnlockSecurity(std::int32_t Security) override;
    int MSFL1_GetDataRecordCount(std::int32_t Security, std::int32_t& Count) override;
    int MSFL1_SeekBeginData(std::int32_t Security) override;
    int MSFL1_ReadDataRec(std::int32_t Security, TMsflPriceRecord& Record) override;
    int MSFL1_Shutdown() override;
    std::string MSFL1_GetErrorMessage(int Code) override;

private:
    int Answer(std::size_t Index, TMsflSecurityInfo& Info);
    const Security* Find(std::int32_t Handle) const;

    std::size_t next_ = 0; // the record to read next
};

} // namespace qv
