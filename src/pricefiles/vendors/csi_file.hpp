#pragma once
// The reader of CSI data folders: an index file "QMASTER" of 64-byte records lists the securities
// of the folder, and one data file "Fnnn.DTA" per security holds its daily bars in 32-byte records
// of Microsoft Binary Format and unsigned integer fields. Both are found in the folder being browsed
// whatever the letter case of their names.
//
// QMASTER records, no header. A record is read as a length-prefixed text: byte 0 is its length and
// position p is byte p; a position at or beyond the length reads as empty.
//   positions 1-4    "9999" ends the list
//   positions 4-23   the security's name, blanks kept
//   positions 25-26  first code; 27-28 second code
//   position 52      "1": the record is not listed
// A record's number is its 1-based place in the file, listed or not; record n's data is in
// CsiDataFileName(n).
//
// Fnnn.DTA: record 1 holds at offset 4 the number N of data records (an MBF single); each following
// record is one bar: date (MBF single of YYMMDD or YYYMMDD, years from 1900) at 0, flag at 4 (9: the
// record is skipped), Open, High, Low, Close as unsigned 16-bit words at 5, 7, 9, 11, Volume and Open
// Interest as unsigned 24-bit values at 17 and 20. Prices are stored modulo 65536 and unwrapped
// against the bars before (UnwrapPrice). A partial record at the end of either file is ignored.
#include "core/time/ts_data.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// The 999 slots of the record-number table, as many as three-digit data file names allow.
inline constexpr int CsiListCapacity = 999;

// What LoadSecurity answers.
inline constexpr int CsiLoaded = 0;
inline constexpr int CsiNoDataFile = -1;         // no data file of that name (or no such list entry)
inline constexpr int CsiUnreadableDataFile = -2; // the file has no header record or cannot be read

// Shown by the Open File manager when ReadMaster stopped at the table's capacity.
inline constexpr const char* CsiListCutMessage =
    "This folder lists more securities than can be read: only the first 999 are shown.";

// "F" + the number with at least three digits (leading zeros) + ".DTA": 1 gives "F001.DTA", 42
// "F042.DTA", 999 "F999.DTA".
std::string CsiDataFileName(int RecordNumber);

// X brought within 32768 of A by adding a whole multiple 65536 k (the first of k = -200..200 that
// does it), when it lies further away; then the same against B when B is not empty (1e10) and X
// still lies further than 32768 from it. A value no k brings close enough stays.
double UnwrapPrice(double X, double A, double B);

class TCSI_File
{
public:
    // Lists the securities of Folder's QMASTER (none when there is no such file): the caption of a
    // listed record is its name, a blank, the first code, "/", the second code. Listing stops at
    // "9999", and at the table's capacity: a listed record beyond the 999th list entry or numbered
    // above 999 is not listed and sets ListCut. The folder is kept for LoadSecurity.
    void ReadMaster(const std::filesystem::path& Folder);

    // Loads the bars of list entry Index (0-based, as the last ReadMaster listed them) from its data
    // file, DataFileName: at most N records after the header, a record of flag 9 or an impossible
    // date counting towards N but giving no bar. CsiLoaded; CsiNoDataFile or CsiUnreadableDataFile
    // with Bars left as they were.
    int LoadSecurity(int Index);

    void ClearBars() { Bars.clear(); }

    std::vector<std::string> Securities; // one caption per listed security, in QMASTER order
    TSDataList Bars;                     // the bars loaded last, oldest first; daily: no time
    // For list entry i, the 1-based number of its QMASTER record.
    std::array<std::uint16_t, CsiListCapacity> RecordNumbers{};
    std::string DataFileName; // tried by the last LoadSecurity
    bool ListCut = false;     // the last ReadMaster stopped at the table's capacity

private:
    std::filesystem::path folder_;
};

} // namespace qv
