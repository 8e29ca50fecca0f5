/*
 * Treats a chart file as a run of fixed-size records whose length depends on the kind. Either kind
 * leaves here in the .WDD layout, .TSJ records being converted through a chart record.
 */
#include "chartdata/ui/chartimport/chart_import.hpp"

#include "astro/chartbase/tsj_record.hpp"
#include "platform/file_bytes.hpp"

#include <algorithm>

namespace qv {

std::size_t ImportRecordSize(int Kind)
{
    return Kind == ImportTsj ? TsjRecordSize : WddRecordSize;
}

std::string ImportRecordName(const std::uint8_t* Record)
{
    return WddToChartRecord(Record).Name;
}

std::string LumbrelRecordName(const std::uint8_t* Record)
{
    return TsjToChartRecord(Record).Name;
}

WddRecordBytes LumbrelToWddRecord(const std::uint8_t* Record)
{
    return ChartRecordToWdd(TsjToChartRecord(Record));
}

std::string CannotReadFileText(const std::string& FileName)
{
    return "Cannot read the file " + FileName;
}

std::optional<std::vector<std::string>> LoadImportList(const std::string& FileName, int Kind)
{
    const auto data = platform::ReadFileBytes(FileName);
    if (!data) return std::nullopt;
    const std::size_t size = ImportRecordSize(Kind);
    std::vector<std::string> names;
    // With 228-byte records a 500-byte file gives two names, at 0 and 228; the 44 bytes left over
    // are skipped. An empty file gives an empty list, not nullopt.
    for (std::size_t at = 0; at + size <= data->size(); at += size)
        names.push_back(Kind == ImportTsj ? LumbrelRecordName(data->data() + at)
                                          : ImportRecordName(data->data() + at));
    return names;
}

std::optional<WddRecordBytes> ReadImportRecord(const std::string& FileName, int Kind, int Index)
{
    const auto data = platform::ReadFileBytes(FileName);
    const std::size_t size = ImportRecordSize(Kind);
    // The whole record must lie in the file: at 456 bytes index 1 passes (2 * 228 = 456) and index
    // 2 fails (684).
    if (!data || Index < 0 || (static_cast<std::size_t>(Index) + 1) * size > data->size())
        return std::nullopt;
    const std::uint8_t* record = data->data() + static_cast<std::size_t>(Index) * size;
    if (Kind == ImportTsj) return LumbrelToWddRecord(record);
    WddRecordBytes out;
    std::copy_n(record, WddRecordSize, out.begin());
    return out;
}

} // namespace qv
