/*
 * Converts the record of a price source to its stored one-line text and back, and tells whether
 * the record names a source and how to caption it. The writer joins the fields in a fixed order
 * and the reader finds them by position alone, so the two must change together, and texts already
 * stored depend on that order. Text fields go out through one helper and come in through its
 * counterpart, which agree that a lone blank means empty. Reading works on the record passed in,
 * so what a failed number leaves behind depends on what the record held before.
 */
#include "prices/pricesource/price_source_info.hpp"

#include "core/base/short_string.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace qv {
namespace {

constexpr char FieldEnd = '\x01';
constexpr char ByteEnd = '\x02';
constexpr const char* TextFormMarker = "VER1";
constexpr std::size_t FeedTextCapacity = 50;
constexpr std::size_t CaptionCapacity = 59;
constexpr std::int32_t DefaultAmount = 1000;
// Folders and file names are kept whole however deep they lie: a cut one names another file.
constexpr std::size_t PathCapacity = std::string_view::npos;

// A text field: at most Capacity characters, a blank for an empty text, no field separator inside.
std::string TextField(std::string_view Text, std::size_t Capacity = ShortStringCapacity)
{
    // The cut comes first and the replacement swaps one character for one, so the length stays
    // within Capacity and a code 1 inside the text cannot shift the fields after it.
    std::string field = NonEmptyText(CutToCapacity(Text, Capacity));
    std::replace(field.begin(), field.end(), FieldEnd, ' ');
    return field;
}

std::string TextFromField(std::string_view Word, std::size_t Capacity = ShortStringCapacity)
{
    // Only exactly one blank turns empty: two blanks come back as they are, and a text that really
    // was one blank comes back empty.
    if (Word == " ") return {};
    return CutToCapacity(Word, Capacity);
}

// The number of the word when it is a whole number within Lo..Hi.
template <class T>
bool ReadNumber(std::string_view Word, T& Field, std::int64_t Lo = std::numeric_limits<T>::min(),
                std::int64_t Hi = std::numeric_limits<T>::max())
{
    std::int32_t n = 0;
    // The bounds are compared in 64 bits before the cast, so for a one-byte field 256 is refused
    // instead of wrapping to 0.
    if (!TextToIntOk(Word, n) || n < Lo || n > Hi) return false;
    Field = static_cast<T>(n);
    return true;
}

bool FlagFromField(std::string_view Word)
{
    std::int32_t n = 0;
    return TextToIntOk(Word, n) && n != 0;
}

std::string FlagField(bool Flag)
{
    return Flag ? "1" : "0";
}

} // namespace

void ClearPriceSourceInfo(TDataFeed_Info& Record)
{
    // Kind stays, so after this kinds 1 and 2 count as empty in PriceSourceIsEmpty while kind 6
    // still does not.
    Record.FromFile.Folder.clear();
    Record.FromFile.FileName.clear();
    Record.Symbol.clear();
    Record.FurtherFileName.clear();
    Record.Bar = "D";
}

bool PriceSourceIsEmpty(const TDataFeed_Info& Record)
{
    switch (Record.Kind) {
    case 1:
        return Record.FromFile.FileName.empty();
    case 2:
        return Record.Symbol.empty();
    case 6:
        return false;
    default:
        return true;
    }
}

std::string PriceSourceCaption(const TDataFeed_Info& Record)
{
    if (Record.Kind == 1 && !Record.FromFile.FileName.empty()) {
        const std::string& name = Record.FromFile.FileName;
        return CutToCapacity("file: " + (Record.FromFile.SourceKind == 0 ? ExtractFileName(name) : name));
    }
    if (Record.Kind == 2 && !Record.Symbol.empty())
        return CutToCapacity("eSignal: " + Record.Symbol, CaptionCapacity);
    return {};
}

std::string PriceSourceInfoToText(const TDataFeed_Info& Record)
{
    const TDataFeed_Info_FromFile& f = Record.FromFile;
    std::string columns;
    for (std::uint8_t c : f.ColumnOrder)
        columns += IntToShortText(c) + ByteEnd;
    const std::string fields[] = {
        IntToShortText(f.SourceKind),
        TextField(f.Folder, PathCapacity),
        TextField(f.FileName, PathCapacity),
        IntToShortText(f.DateLayout),
        IntToShortText(f.TimeLayout),
        IntToShortText(f.PrefixFormat),
        columns,
        FlagField(f.ExcludeDoubleRecords),
        IntToShortText(f.Descending),
        FlagField(f.TwoDigitYears),
        FlagField(f.DecimalComma),
        IntToShortText(Record.Kind),
        TextField(Record.Symbol),
        TextField(Record.Bar),
        IntToShortText(Record.Amount),
        TextField(Record.FurtherFileName, PathCapacity),
    };
    std::string text;
    // Code 1 ends each field, the last one too, so the marker stands alone as the seventeenth
    // word.
    for (const std::string& field : fields)
        text += field + FieldEnd;
    return text + TextFormMarker;
}

void PriceSourceInfoFromText(TDataFeed_Info& Record, std::string_view Text)
{
    std::vector<std::string_view> words = TextFields(Text, FieldEnd);
    // A short text is padded with empty words, so word(1) to word(17) can be read without a check.
    words.resize(std::max<std::size_t>(words.size(), 17));
    const auto word = [&](int i) { return words[static_cast<std::size_t>(i - 1)]; };

    TDataFeed_Info_FromFile& f = Record.FromFile;
    ReadNumber(word(1), f.SourceKind);
    f.Folder = TextFromField(word(2), PathCapacity);
    f.FileName = TextFromField(word(3), PathCapacity);
    ReadNumber(word(4), f.DateLayout);
    ReadNumber(word(5), f.TimeLayout);
    ReadNumber(word(6), f.PrefixFormat);
    const std::vector<std::string_view> columns = TextFields(word(7), ByteEnd);
    // Each column is read on its own: one that is missing, or above 255, keeps its old value and
    // the others still change.
    for (std::size_t i = 0; i < f.ColumnOrder.size() && i < columns.size(); ++i)
        ReadNumber(columns[i], f.ColumnOrder[i]);
    f.ExcludeDoubleRecords = FlagFromField(word(8));
    ReadNumber(word(9), f.Descending);
    f.TwoDigitYears = FlagFromField(word(10));
    f.DecimalComma = FlagFromField(word(11));
    // Remembered for the last step, which may raise only a kind that came from the text: a stored
    // "0" becomes 1, a file, but a kind kept from the record already counts the newer way.
    const bool kindRead = ReadNumber(word(12), Record.Kind);
    Record.Symbol = TextFromField(word(13), FeedTextCapacity);
    Record.Bar = TextFromField(word(14), FeedTextCapacity);
    if (!ReadNumber(word(15), Record.Amount)) Record.Amount = DefaultAmount;
    Record.FurtherFileName = TextFromField(word(16), PathCapacity);
    // The older form had no marker and counted 0 for a file and 1 for eSignal.
    if (word(17).empty() && kindRead && Record.Kind < std::numeric_limits<std::int32_t>::max()) ++Record.Kind;
}

} // namespace qv
