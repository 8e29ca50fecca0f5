#pragma once
// Where the bars of a price series come from and how they are refreshed: nothing, a price file
// (text, CSI or MetaStock, with the settings it was loaded with), or a data feed's symbol with a
// bar interval and a number of bars. Every series keeps one record; the texts are owned strings,
// so a copy of the record is a full copy.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The file source and the settings it was read with.
struct TDataFeed_Info_FromFile
{
    // The page of the Open File manager the source was chosen on: 0 text file, 1 CSI, 2 MetaStock.
    std::int32_t SourceKind = 0;
    std::string Folder;
    // A text file's bare name, the line of the CSI security list, or the MetaStock symbol.
    std::string FileName;
    std::int32_t DateLayout = 0;
    std::int32_t TimeLayout = 0;
    std::int32_t PrefixFormat = 0;
    // The 1-based columns of Open, High, Low, Close, Volume, Open Interest and a seventh value.
    std::array<std::uint8_t, 7> ColumnOrder{};
    bool ExcludeDoubleRecords = false; // drop bars whose moment repeats the previous one
    std::uint8_t Descending = 0;       // the file's dates descend (non-zero)
    bool TwoDigitYears = false;        // years 0, 1, ... mean 2000, 2001, ...
    bool DecimalComma = false;

    bool operator==(const TDataFeed_Info_FromFile&) const = default;
};

struct TDataFeed_Info
{
    // 0 "None", 1 "from File", 2 "eSignal", 3 "Interactive Brokers", 4 and 5 "Reserved",
    // 6 "from Clipboard".
    std::int32_t Kind = 0;
    TDataFeed_Info_FromFile FromFile;
    std::string Symbol;         // at most 50 characters
    std::string Bar = "D";      // the feed's bar code, at most 50 characters
    std::int32_t Amount = 1000; // bars to download, 1..500,000
    std::string FurtherFileName;

    bool operator==(const TDataFeed_Info&) const = default;
};

using TPriceSourceInfo = TDataFeed_Info;

// Both file texts, the symbol and the further file name become empty, the bar "D"; the kinds and
// numbers stay.
void ClearPriceSourceInfo(TDataFeed_Info& Record);

} // namespace qv
