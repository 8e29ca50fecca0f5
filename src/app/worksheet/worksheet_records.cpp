/*
 * Holds the naming scheme of worksheet records and the tools that both saving and opening use. A
 * fixed table describes the kinds of model window; from it come the names given to a window's
 * records and, on opening, the search that gathers those records into groups again. A separate
 * registry, keyed by the same prefixes, holds the functions that write and open the windows, so a
 * kind can be in the table and still have no functions. The remaining code converts binary data to
 * hexadecimal text and back and manages the temporary folder through which window data passes.
 */
#include "app/worksheet/worksheet_records.hpp"

#include "core/multifile/multi_file.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"
#include "platform/private_temp_file.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>

namespace qv {

namespace {

using S = WorksheetSecondRecords;

// The value of each character as a hexadecimal digit (either case), 0xFF for any other character.
constexpr std::array<std::uint8_t, 256> HexDigitValues = [] {
    // Starting from 0xFF everywhere means a character is a digit just when the upper four bits of
    // its entry are zero. The two checks below rest on that.
    std::array<std::uint8_t, 256> values{};
    values.fill(0xFF);
    for (int c = 0; c < 10; ++c)
        values[static_cast<std::size_t>('0' + c)] = static_cast<std::uint8_t>(c);
    for (int c = 0; c < 6; ++c) {
        values[static_cast<std::size_t>('A' + c)] = static_cast<std::uint8_t>(10 + c);
        values[static_cast<std::size_t>('a' + c)] = static_cast<std::uint8_t>(10 + c);
    }
    return values;
}();

std::uint8_t HexDigit(char C)
{
    // Through unsigned char, since a plain char may be signed and a character above 127 would then
    // give a negative index.
    return HexDigitValues[static_cast<unsigned char>(C)];
}

bool StartsWith(const std::string& Name, std::string_view Prefix)
{
    return Name.size() >= Prefix.size() && std::string_view(Name).substr(0, Prefix.size()) == Prefix;
}

// Created on first use, so a registration made while other static objects are being constructed
// finds a ready map. std::less<> lets it be searched with a string_view without building a string.
std::map<std::string, WorksheetModelKind, std::less<>>& Registry()
{
    static std::map<std::string, WorksheetModelKind, std::less<>> kinds;
    return kinds;
}

} // namespace

std::string HexOfBytes(std::string_view Bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex(Bytes.size() * 2, '0');
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        // Unsigned, so that the shift yields 0 to 15 for bytes from 128 up as well. The byte 0xC5
        // gives 12 and 5, thus "C5".
        const auto b = static_cast<unsigned char>(Bytes[i]);
        hex[2 * i] = Digits[b >> 4];
        hex[2 * i + 1] = Digits[b & 15];
    }
    return hex;
}

// Merges all values and tests once at the end instead of branching on each character. "4G" gives
// 0x04 | 0xFF = 0xFF, whose upper bits are set, so the result is false. An empty line passes.
bool HoldsOnlyHexDigits(std::string_view Line)
{
    // Any character that is no digit sets a high bit of its value.
    std::uint8_t any = 0;
    for (const char c : Line)
        any |= HexDigit(c);
    return (any & 0xF0) == 0;
}

// Decodes and checks in one pass, so Bytes is fully written even when the result is false. "3fA"
// has one whole pair: Bytes becomes the single byte 0x3F, and the final A is checked but not
// stored.
bool BytesOfHex(std::string_view Line, std::string& Bytes)
{
    const std::size_t pairs = Line.size() / 2;
    Bytes.resize(pairs);
    const char* hex = Line.data();
    char* out = Bytes.data();
    std::uint8_t any = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::uint8_t high = HexDigit(hex[2 * i]);
        const std::uint8_t low = HexDigit(hex[2 * i + 1]);
        any |= high | low;
        out[i] = static_cast<char>((high << 4) | (low & 0x0F));
    }
    // An odd last digit is ignored, but it must still be a digit.
    if (Line.size() % 2 != 0) any |= HexDigit(Line.back());
    return (any & 0xF0) == 0;
}

const std::vector<WorksheetModelKindInfo>& WorksheetModelKinds()
{
    // The row order is the order in which windows are saved, and the second number of a row places
    // it in the reading order. No kind's first prefix is the beginning of another's, so a record
    // name starts at most one kind; a new row must keep that. The table is built once and never
    // changed, so pointers to its rows stay valid.
    static const std::vector<WorksheetModelKindInfo> kinds{
        {1,
         1,
         "TSS_S22_NewNew",
         true,
         S::ByPosition,
         {{"COMPOSITE_TERMS_", false, ""}, {"COMPOSITE_OPTIONS_", false, ""}},
         "Writing Astronomy",
         "Reading Composite Module"},
        {2,
         5,
         "TWWQV_NN",
         true,
         S::ByName,
         {{"NN_TERMS_NN1_", false, ".nn1"},
          {"NN_TERMS_NN2_", false, ".nn2"},
          {"NN_TERMS_NN3_", true, ".nn3"}},
         "Writing Neural Network",
         "Reading NN"},
        {3,
         2,
         "TMM_ZUR1",
         true,
         S::ByPosition,
         {{"SIMPLE_ZUR_", false, ""}, {"OPT_SIMPLE_ZUR_", false, ""}},
         nullptr,
         "Reading Simple ZUR"},
        {4,
         3,
         "TMM_Pl_Lines",
         true,
         S::None,
         {{"PLANETARY_LINES_", false, ""}},
         nullptr,
         "Reading Planetary Lines"},
        {5, 4, "TMM_Phenomen1", true, S::None, {{"PHENOMENA_", false, ""}}, nullptr, "Reading Phenomena"},
        {6, 6, "TWW_EdEv", false, S::None, {{"ZUR_MODEL_LMD", false, ".lmd"}}, nullptr, "Downloading ZUR"},
        {7,
         7,
         "TTTQV_Turbo_Spectrum10",
         true,
         S::None,
         {{"DOZAZ_AVIVAR_", false, ""}},
         nullptr,
         "Downloading Vadov Cycle"},
        {8, 8, "TWW_EdEv_PickCycle1A", true, S::None, {{"RUDI_RUZEVE_", false, ""}}, nullptr, nullptr},
        {9,
         9,
         "TMM_Simalarity1",
         true,
         S::None,
         {{"SIMILARITY_MODEL_", false, ""}},
         "Writing Similarity",
         "Downloading Similarity"},
        {10,
         10,
         "TMM_Intermarket",
         true,
         S::None,
         {{"INTERMARKET_MODEL_", false, ""}},
         "Writing Intermarket",
         "Downloading Intermarket"},
        {11,
         11,
         "TMMM_Form_Comp",
         true,
         S::None,
         {{"ZADAV_UZIZI_", false, ""}},
         nullptr,
         "Downloading Zadav Uzizi"},
        {12,
         12,
         "TMM_Profile",
         true,
         S::None,
         {{"MARKET_PROFILE_", false, ""}},
         nullptr,
         "Downloading Market Profile"},
    };
    return kinds;
}

// The read positions are all different, so the sort has one possible result: the neural nets,
// second in the table, come fifth, after the composite, simple ZUR, planetary lines and phenomena
// kinds.
std::vector<const WorksheetModelKindInfo*> WorksheetModelKindsInReadingOrder()
{
    std::vector<const WorksheetModelKindInfo*> order;
    for (const WorksheetModelKindInfo& kind : WorksheetModelKinds())
        order.push_back(&kind);
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->ReadPosition < b->ReadPosition; });
    return order;
}

// Compares the whole prefix, not the start of a record name: "PHENOMENA_" is found, "PHENOMENA_3"
// gives nullptr.
const WorksheetModelKindInfo* FindWorksheetModelKindInfo(std::string_view Prefix)
{
    for (const WorksheetModelKindInfo& kind : WorksheetModelKinds())
        if (Prefix == kind.Prefix()) return &kind;
    return nullptr;
}

// For number 3 the neural net kind gives NN_TERMS_NN1_3, NN_TERMS_NN2_3 and NN_TERMS_NN3_3, while
// the kind without numbering gives ZUR_MODEL_LMD whatever the number.
std::vector<std::string> WorksheetRecordNames(const WorksheetModelKindInfo& Kind, int RecordNumber)
{
    std::vector<std::string> names;
    for (const WorksheetRecordPart& part : Kind.Parts)
        names.push_back(std::string(part.Prefix) +
                        (Kind.Numbered ? std::to_string(RecordNumber) : std::string()));
    return names;
}

// Each name that starts with a kind's first prefix opens a group, and the inner loop adds one
// entry for each further part. Records therefore has as many entries as the kind has parts, which
// OpenWorksheetModels needs when it indexes both by the same number.
std::vector<WorksheetRecordGroup> FindWorksheetModelRecords(const TMultiFile& Container)
{
    std::vector<WorksheetRecordGroup> groups;
    const auto& names = Container.Index;
    const int count = static_cast<int>(names.size());
    for (const WorksheetModelKindInfo* kind : WorksheetModelKindsInReadingOrder()) {
        for (int i = 0; i < count; ++i) {
            if (!StartsWith(names[i], kind->Prefix())) continue;
            WorksheetRecordGroup group{kind, {i}};
            for (std::size_t p = 1; p < kind->Parts.size(); ++p) {
                int found = -1;
                if (kind->Second == S::ByPosition) {
                    // The record after it, when it is the window's further record; a terms record
                    // whose options are missing is read without options rather than with the
                    // records of another window.
                    if (i + 1 < count && StartsWith(names[i + 1], kind->Parts[p].Prefix)) found = i + 1;
                } else if (kind->Second == S::ByName) {
                    // Swapping the prefix keeps the number behind it, so NN_TERMS_NN1_3 leads to
                    // NN_TERMS_NN2_3 and NN_TERMS_NN3_3 wherever those records stand in the
                    // container.
                    std::string name = names[i];
                    name.replace(0, std::string_view(kind->Prefix()).size(), kind->Parts[p].Prefix);
                    found = Container.FindRecord(name);
                }
                group.Records.push_back(found);
            }
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

void RegisterWorksheetModelKind(WorksheetModelKind Kind)
{
    if (!FindWorksheetModelKindInfo(Kind.Prefix)) return;
    // The key is copied out first because Kind is moved into the map in the next statement and
    // must still carry its own Prefix.
    std::string prefix = Kind.Prefix;
    Registry().insert_or_assign(std::move(prefix), std::move(Kind));
}

// A prefix that is not registered has no effect. Pointers obtained earlier from
// FindWorksheetModelKind for this prefix are invalid afterwards.
void UnregisterWorksheetModelKind(std::string_view Prefix)
{
    if (auto it = Registry().find(Prefix); it != Registry().end()) Registry().erase(it);
}

// The pointer leads into the map and survives the registration of other kinds; registering the
// same prefix again changes the object it points to.
const WorksheetModelKind* FindWorksheetModelKind(std::string_view Prefix)
{
    const auto it = Registry().find(Prefix);
    return it == Registry().end() ? nullptr : &it->second;
}

// Being in the table is not enough: without a registered kind the window's contents would not be
// saved, so the answer is false.
bool WorksheetKeepsWindowClass(std::string_view ClassName)
{
    for (const WorksheetModelKindInfo& kind : WorksheetModelKinds())
        if (ClassName == kind.Class && FindWorksheetModelKind(kind.Prefix())) return true;
    return false;
}

WorksheetWorkFiles::WorksheetWorkFiles()
{
    std::string pattern = (platform::PrivateTempFolder() / "quorvane-worksheet-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own
    // buffer, and creates a folder with a unique name. Objects alive at the same time thus have
    // separate folders.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw platform::FileError("Cannot make a working folder in " +
                                  platform::PrivateTempFolder().string());
    folder_ = pattern;
}

WorksheetWorkFiles::~WorksheetWorkFiles()
{
    // With an error_code, remove_all reports a failure without throwing, which matters in a
    // destructor that may run while another exception is passing.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

// The same path FilesOf gives for a first part without an extension, but nothing is deleted here.
std::string WorksheetWorkFiles::Temp() const
{
    return folder_ + "/Temp.$$$";
}

// The neural net kind gets Temp.nn1, Temp.nn2 and Temp.nn3, the composite kind Temp.$$$ and
// Temp1.$$$. Further parts without an extension would all share Temp1.$$$, so a kind can have at
// most two such parts.
WorksheetFiles WorksheetWorkFiles::FilesOf(const WorksheetModelKindInfo& Kind) const
{
    WorksheetFiles files;
    for (std::size_t p = 0; p < Kind.Parts.size(); ++p) {
        const std::string extension = Kind.Parts[p].Extension;
        if (!extension.empty())
            files.push_back(folder_ + "/Temp" + extension);
        else
            files.push_back(folder_ + (p == 0 ? "/Temp.$$$" : "/Temp1.$$$"));
        // Clears what an earlier window left under this name. Otherwise a part that the current
        // window does not write would look present and be stored with old contents. A file that is
        // not there is no error.
        std::error_code ec;
        std::filesystem::remove(files.back(), ec);
    }
    return files;
}

void WriteRecordFile(const std::string& FileName, const std::vector<std::string>& Lines, bool Hex)
{
    std::string data;
    // Binary data stands in the first line, and later lines are not read. A record without lines
    // produces an empty file, not a missing one.
    if (Hex) {
        if (!Lines.empty() && !BytesOfHex(Lines.front(), data))
            throw platform::FileError("A hexadecimal record holds other characters");
    } else {
        // Every line, the last one included, is closed with CR LF.
        for (const std::string& line : Lines) {
            data += line;
            data += "\r\n";
        }
    }
    platform::SaveFileAtomically(FileName, data);
}

} // namespace qv
