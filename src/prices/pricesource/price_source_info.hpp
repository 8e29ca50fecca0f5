#pragma once
// Where the bars of a price series come from and how they are refreshed: nothing, a price file
// (text, CSI or MetaStock, with the settings it was loaded with), or a data feed's symbol with a
// bar interval and a number of bars. Every series keeps one record; the texts are owned strings,
// so a copy of the record is a full copy.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// True when the record names no source to read from: kind 0; kind 1 without a file name; kind 2
// without a symbol; kinds 3 to 5 always (the broker's connection does not exist on this system and
// 4 and 5 are reserved). Kind 6 reads the clipboard and is never empty.
bool PriceSourceIsEmpty(const TDataFeed_Info& Record);

// The data-feed window's caption of the source (at most 255 characters): kind 1 "file: " and the
// file name, a text file's name without its folder ("C:\Data\prices.txt" gives "file: prices.txt";
// the CSI list line and the MetaStock symbol are shown whole); kind 2 "eSignal: " and the symbol,
// within 59 characters. Empty for the other kinds and without a name or symbol.
std::string PriceSourceCaption(const TDataFeed_Info& Record);

// The one-line text form that worksheets and tick-series files store: sixteen fields, each followed
// by the character of code 1, then "VER1":
//   1 FromFile.SourceKind, 2 FromFile.Folder, 3 FromFile.FileName, 4..6 DateLayout, TimeLayout,
//   PrefixFormat, 7 the seven ColumnOrder bytes each followed by the character of code 2,
//   8 ExcludeDoubleRecords, 9 Descending, 10 TwoDigitYears, 11 DecimalComma, 12 Kind, 13 Symbol,
//   14 Bar, 15 Amount, 16 FurtherFileName.
// Numbers are decimal, flags 1 or 0; the folder and file names are kept whole, the other texts are cut
// to 255 characters, and an empty text is written as one blank. A character of code 1 inside a text would
// split it into two fields: it is written as a blank.
std::string PriceSourceInfoToText(const TDataFeed_Info& Record);

// Reads the text form into the record. A number field that is not a whole number in the field's
// range keeps the record's value (Amount then takes 1000); a flag is true for any number but 0 and
// false for a non-number; a text field of one blank is empty, Symbol and Bar are cut to 50
// characters. A text without the "VER1" marker is of the older form, which counted the kinds one
// lower (0 a file, 1 eSignal): its kind is raised by one.
void PriceSourceInfoFromText(TDataFeed_Info& Record, std::string_view Text);

} // namespace qv
