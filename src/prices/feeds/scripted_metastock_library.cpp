/*
 * Plays the library over the Securities list and reports outcomes as status codes. Handles are
 * 1-based places in that list: Answer hands them out during the walk, and Find turns them back
 * into entries. A single read position, next_, serves all securities: locking or seeking sets it
 * to 0 and each record read moves it on.
 */
#include "prices/feeds/scripted_metastock_library.hpp"

namespace qv {

int ScriptedMetaStockLibrary::MSFL1_Initialize(std::string_view, std::string_view, int)
{
    Calls.push_back("Initialize");
    return InitializeResult;
}

int ScriptedMetaStockLibrary::MSFL1_OpenDirectory(std::string_view Directory, std::uint8_t& DirectoryNumber,
                                                  int)
{
    Calls.push_back("OpenDirectory");
    OpenedDirectory = std::string(Directory);
    // A failed open leaves the caller's number as it was, though OpenedDirectory already holds the
    // name.
    if (OpenResult == MsflSuccess) DirectoryNumber = 1;
    return OpenResult;
}

int ScriptedMetaStockLibrary::MSFL1_CloseDirectory(std::uint8_t)
{
    Calls.push_back("CloseDirectory");
    return MsflSuccess;
}

int ScriptedMetaStockLibrary::MSFL1_GetSecurityCount(std::uint8_t, std::int32_t& Count)
{
    Calls.push_back("GetSecurityCount");
    Count = ReportedCount >= 0 ? ReportedCount : static_cast<std::int32_t>(Securities.size());
    return MsflSuccess;
}

int ScriptedMetaStockLibrary::Answer(std::size_t Index, TMsflSecurityInfo& Info)
{
    // Tested before the range, so a FailAt equal to the list's size replaces the end-of-walk code.
    if (static_cast<int>(Index) == FailAt) return FailCode;
    if (Index >= Securities.size()) return MsflNoMoreSecurities;
    Info = Securities[Index].Info;
    Info.Handle = static_cast<std::int32_t>(Index + 1);
    // Info is filled in for MsflLastSecurity too, so a caller must use the record before it stops.
    return ReportLast && Index + 1 == Securities.size() ? MsflLastSecurity : MsflSuccess;
}

int ScriptedMetaStockLibrary::MSFL1_GetFirstSecurityInfo(std::uint8_t, TMsflSecurityInfo& Info)
{
    Calls.push_back("GetFirstSecurityInfo");
    return Answer(0, Info);
}

int ScriptedMetaStockLibrary::MSFL1_GetNextSecurityInfo(std::int32_t Previous, TMsflSecurityInfo& Info)
{
    Calls.push_back("GetNextSecurityInfo");
    // A handle is its index plus one, so Previous is itself the index of the next security: after
    // handle 1 comes Securities[1].
    return Previous < 1 ? MsflInvalidHandle : Answer(static_cast<std::size_t>(Previous), Info);
}

const ScriptedMetaStockLibrary::Security* ScriptedMetaStockLibrary::Find(std::int32_t Handle) const
{
    if (Handle < 1 || static_cast<std::size_t>(Handle) > Securities.size()) return nullptr;
    return &Securities[static_cast<std::size_t>(Handle - 1)];
}

int ScriptedMetaStockLibrary::MSFL1_LockSecurity(std::int32_t Security, int)
{
    Calls.push_back("LockSecurity");
    // Rewinds before the handle is checked, so a refused lock also resets the position.
    next_ = 0;
    return Find(Security) ? MsflSuccess : MsflInvalidHandle;
}

int ScriptedMetaStockLibrary::MSFL1_UnlockSecurity(std::int32_t)
{
    Calls.push_back("UnlockSecurity");
    return MsflSuccess;
}

int ScriptedMetaStockLibrary::MSFL1_GetDataRecordCount(std::int32_t Security, std::int32_t& Count)
{
    Calls.push_back("GetDataRecordCount");
    const auto* s = Find(Security);
    if (!s) return MsflInvalidHandle;
    Count = static_cast<std::int32_t>(s->Records.size());
    return MsflSuccess;
}

int ScriptedMetaStockLibrary::MSFL1_SeekBeginData(std::int32_t Security)
{
    Calls.push_back("SeekBeginData");
    next_ = 0;
    return Find(Security) ? MsflSuccess : MsflInvalidHandle;
}

int ScriptedMetaStockLibrary::MSFL1_ReadDataRec(std::int32_t Security, TMsflPriceRecord& Record)
{
    const auto* s = Find(Security);
    if (!s) return MsflInvalidHandle;
    // The position stays at the end, so further reads repeat MsflEndOfData until a lock or a seek.
    if (next_ >= s->Records.size()) return MsflEndOfData;
    Record = s->Records[next_++];
    return MsflSuccess;
}

int ScriptedMetaStockLibrary::MSFL1_Shutdown()
{
    Calls.push_back("Shutdown");
    return MsflSuccess;
}

std::string ScriptedMetaStockLibrary::MSFL1_GetErrorMessage(int Code)
{
    return "scripted error " + std::to_string(Code);
}

} // namespace qv
