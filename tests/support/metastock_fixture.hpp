// MetaStock directories for tests and benchmarks: MASTER, EMASTER and XMASTER with their data files,
// written in the layout the program's reader takes (prices/feeds/metastock_directory.hpp).
#pragma once

#include "core/binary/little_endian.hpp"
#include "core/binary/mbf_single.hpp"
#include "support/program_folders.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// One bar; how many of its values reach the data file depends on the Fields of the security that
// holds it.
struct MetaStockRecord
{
    std::int32_t Date = 0; // yyyymmdd
    std::int32_t Time = 0; // hhmmss (written for 8-field securities only)
    double Open = 0, High = 0, Low = 0, Close = 0, Volume = 0, OpenInterest = 0;
};

// One security with its bars. The records must stand in date order, because the master files take
// the first and last dates from the front and back of Records.
struct MetaStockSecurity
{
    // MASTER and EMASTER keep this number in one byte, XMASTER in two, so a security outside
    // XMASTER needs a number in 1..255.
    int FileNumber = 1; // F<n>.DAT, or F<n>.MWD when listed in XMASTER
    std::string Symbol;
    std::string Name;
    char Periodicity = 'D';
    std::uint16_t Interval = 0;
    // Sets both the record length (4 bytes a field) and the choice of columns, so the two agree
    // only within this range.
    int Fields = 7; // 5..8
    bool InXMaster = false;
    std::string LongName; // EMASTER's name, when not empty
    std::vector<MetaStockRecord> Records;
};

// Overwrites exactly Width bytes in place: longer text is cut without a terminator, shorter text
// is filled with Pad. "ABC" in a width of 14 gives three letters and eleven pads. Bytes must
// already reach At + Width.
inline void PutText(std::string& Bytes, std::size_t At, const std::string& Text, std::size_t Width, char Pad)
{
    for (std::size_t i = 0; i < Width; ++i)
        Bytes[At + i] = i < Text.size() ? Text[i] : Pad;
}

// Low byte first: 0x1234 is stored as 34 12. Bits above the sixteenth are dropped.
inline void PutUInt16(std::string& Bytes, std::size_t At, unsigned Value)
{
    Bytes[At] = static_cast<char>(Value & 0xFF);
    Bytes[At + 1] = static_cast<char>((Value >> 8) & 0xFF);
}

inline void PutUInt32(std::string& Bytes, std::size_t At, std::uint32_t Value)
{
    std::uint8_t b[4];
    qv::PutUInt32LE(Value, b);
    for (int i = 0; i < 4; ++i)
        Bytes[At + static_cast<std::size_t>(i)] = static_cast<char>(b[i]);
}

// Stores the value as a four-byte single in Microsoft Binary Format, the number type of the data
// files and of MASTER's dates.
inline void PutMbf(std::string& Bytes, std::size_t At, double Value)
{
    std::uint8_t b[4];
    qv::RealToMbf(Value, b);
    for (int i = 0; i < 4; ++i)
        Bytes[At + static_cast<std::size_t>(i)] = static_cast<char>(b[i]);
}

// A date as the master and data files store it: the date less 19,000,000.
inline double StoredMetaStockDate(std::int32_t Date)
{
    // 2000-01-02 becomes 20000102 - 19000000 = 1000102. The smaller number fits the 24-bit
    // mantissa of a single exactly, which the full date would not. A date of zero stays zero.
    return Date > 0 ? Date - 19'000'000.0 : 0.0;
}

// The file is a header as long as one record, then the bars. Two bars of 7 fields make 3 * 28 = 84
// bytes.
inline std::string MetaStockDataFile(const MetaStockSecurity& S)
{
    const std::size_t length = 4 * static_cast<std::size_t>(S.Fields);
    std::string bytes((S.Records.size() + 1) * length, '\0');
    // Both counts include the header record. The 16-bit one wraps for long files (70001 is stored
    // as 4465), while the 32-bit one after it holds the full number.
    PutUInt16(bytes, 0, static_cast<unsigned>(S.Records.size() + 1) & 0xFFFF);
    PutUInt32(bytes, 2, static_cast<std::uint32_t>(S.Records.size() + 1));
    for (std::size_t r = 0; r < S.Records.size(); ++r) {
        const MetaStockRecord& m = S.Records[r];
        std::vector<double> f;
        // The order in each list is the column order on disk. Five fields leave out the open, and
        // only the eight-field layout carries the time.
        switch (S.Fields) {
        case 5:
            f = {StoredMetaStockDate(m.Date), m.High, m.Low, m.Close, m.Volume};
            break;
        case 6:
            f = {StoredMetaStockDate(m.Date), m.Open, m.High, m.Low, m.Close, m.Volume};
            break;
        case 7:
            f = {StoredMetaStockDate(m.Date), m.Open, m.High, m.Low, m.Close, m.Volume, m.OpenInterest};
            break;
        default:
            f = {StoredMetaStockDate(m.Date),
                 double(m.Time),
                 m.Open,
                 m.High,
                 m.Low,
                 m.Close,
                 m.Volume,
                 m.OpenInterest};
        }
        // r + 1 steps over the header record.
        for (std::size_t k = 0; k < f.size(); ++k)
            PutMbf(bytes, (r + 1) * length + 4 * k, f[k]);
    }
    return bytes;
}

// Builds a 53-byte header followed by one 53-byte record for each security not marked InXMaster.
inline std::string MetaStockMaster(const std::vector<MetaStockSecurity>& All)
{
    std::string bytes(53, '\0');
    unsigned listed = 0;
    for (const MetaStockSecurity& s : All) {
        if (s.InXMaster) continue;
        ++listed;
        std::string rec(53, '\0');
        rec[0] = static_cast<char>(s.FileNumber);
        PutUInt16(rec, 1, 0x65);
        rec[3] = static_cast<char>(4 * s.Fields);
        rec[4] = static_cast<char>(s.Fields);
        PutText(rec, 7, s.Name, 16, ' ');
        // A security without bars gets zero for both dates, since front() and back() need a
        // non-empty vector.
        PutMbf(rec, 25, s.Records.empty() ? 0 : StoredMetaStockDate(s.Records.front().Date));
        PutMbf(rec, 29, s.Records.empty() ? 0 : StoredMetaStockDate(s.Records.back().Date));
        rec[33] = s.Periodicity;
        PutUInt16(rec, 34, s.Interval);
        PutText(rec, 36, s.Symbol, 14, ' ');
        bytes += rec;
    }
    // The header's counts are filled in last, when the loop has shown how many securities were
    // listed.
    PutUInt16(bytes, 0, listed);
    PutUInt16(bytes, 2, listed);
    return bytes;
}

// Lists the same securities as MASTER, in the same order, in 192-byte records that add the long
// name.
inline std::string MetaStockEMaster(const std::vector<MetaStockSecurity>& All)
{
    std::string bytes(192, '\0');
    unsigned listed = 0;
    for (const MetaStockSecurity& s : All) {
        if (s.InXMaster) continue;
        ++listed;
        std::string rec(192, '\0');
        rec[2] = static_cast<char>(s.FileNumber);
        rec[6] = static_cast<char>(s.Fields);
        PutText(rec, 11, s.Symbol, 14, '\0');
        PutText(rec, 32, s.Name, 16, '\0');
        rec[60] = s.Periodicity;
        // The long name fills the record to its end (139 + 53 = 192); an empty one leaves zeros
        // there.
        PutText(rec, 139, s.LongName, 53, '\0');
        bytes += rec;
    }
    PutUInt16(bytes, 0, listed);
    return bytes;
}

// Takes just the securities the other two master files skip, in 150-byte records.
inline std::string MetaStockXMaster(const std::vector<MetaStockSecurity>& All)
{
    std::string bytes(150, '\0');
    unsigned listed = 0;
    for (const MetaStockSecurity& s : All) {
        if (!s.InXMaster) continue;
        ++listed;
        std::string rec(150, '\0');
        rec[0] = 1;
        PutText(rec, 1, s.Symbol, 15, '\0');
        PutText(rec, 16, s.Name, 46, '\0');
        rec[62] = s.Periodicity;
        PutUInt16(rec, 63, s.Interval);
        PutUInt16(rec, 65, static_cast<unsigned>(s.FileNumber));
        rec[70] = static_cast<char>(s.Fields);
        // Dates here are whole yyyymmdd integers, without the 19,000,000 taken off as in MASTER.
        PutUInt32(rec, 104, s.Records.empty() ? 0 : static_cast<std::uint32_t>(s.Records.front().Date));
        PutUInt32(rec, 108, s.Records.empty() ? 0 : static_cast<std::uint32_t>(s.Records.back().Date));
        bytes += rec;
    }
    PutUInt16(bytes, 10, listed);
    return bytes;
}

// Writes MASTER, EMASTER (WithEMaster), XMASTER (when a security is listed there) and every
// security's data file into Folder.
inline void WriteMetaStockDirectory(const std::filesystem::path& Folder,
                                    const std::vector<MetaStockSecurity>& All, bool WithEMaster = true)
{
    // Written even when every security is in XMASTER; it is then a header with zero counts.
    WriteBytes(Folder / "MASTER", MetaStockMaster(All));
    if (WithEMaster) WriteBytes(Folder / "EMASTER", MetaStockEMaster(All));
    bool x = false;
    for (const MetaStockSecurity& s : All)
        x = x || s.InXMaster;
    if (x) WriteBytes(Folder / "XMASTER", MetaStockXMaster(All));
    // The file name comes from the number and extension alone, so securities of the same kind need
    // different numbers.
    for (const MetaStockSecurity& s : All)
        WriteBytes(Folder / ("F" + std::to_string(s.FileNumber) + (s.InXMaster ? ".MWD" : ".DAT")),
                   MetaStockDataFile(s));
}

} // namespace testsupport
