#pragma once
// Taking one chart out of a sibling program's chart file: the .WDD data base (228-byte records) and
// the .TSJ chart file (227-byte records). Records are read with the data-base codecs; a partial last
// record is not read.
#include "astro/chartbase/chart_base_record.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

enum ImportKind : int { ImportWdd = 0, ImportTsj = 1 };

using WddRecordBytes = std::array<std::uint8_t, WddRecordSize>;

std::size_t ImportRecordSize(int Kind);
// The name of a .WDD record (the short string at byte 125).
std::string ImportRecordName(const std::uint8_t* Record);
// The name of a .TSJ record as the .TSJ reader takes it: from byte 19 up to the first zero, at most 25.
std::string LumbrelRecordName(const std::uint8_t* Record);
// A .TSJ record in the .WDD layout: date, time, zone, coordinates and name; place empty, the rest zero.
WddRecordBytes LumbrelToWddRecord(const std::uint8_t* Record);

// "Cannot read the file <name>"
std::string CannotReadFileText(const std::string& FileName);

// The names of the file's records in order; nothing when it cannot be read.
std::optional<std::vector<std::string>> LoadImportList(const std::string& FileName, int Kind);
// Record n of the file in the .WDD layout; nothing when the file cannot be read or has no such record.
std::optional<WddRecordBytes> ReadImportRecord(const std::string& FileName, int Kind, int Index);

} // namespace qv
