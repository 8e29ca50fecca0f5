#include "core/multifile/multi_file.hpp"

#include "platform/ansi_case.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

bool FileExists(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

// Saves through the platform's atomic save (temporary file renamed over the target), so that a
// failed save leaves the old file as it was.
void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    if (path.empty()) throw MultiFileError("Cannot write a file without a name");
    try {
        platform::SaveFileAtomically(fs::path(path), bytes);
    } catch (const platform::FileError& e) {
        throw MultiFileError(e.what());
    }
}

// Deletes the file when it exists; true when it existed and was deleted. A folder is no file and
// is left alone.
bool EraseFileIfExists(const std::string& path)
{
    if (!FileExists(path)) return false;
    std::error_code ec;
    if (fs::is_directory(fs::path(path), ec)) return false;
    return fs::remove(fs::path(path), ec) && !ec;
}

// Text lines of a file: a line ends at LF, with a CR before it dropped; a last line without a line
// end counts as a line. An empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool hasEnd = end != std::string::npos;
        if (!hasEnd) end = bytes.size();
        std::size_t stop = end;
        if (hasEnd && stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes, start, stop - start);
        start = hasEnd ? end + 1 : bytes.size();
    }
    return lines;
}

// The N-th (from 1) run of characters other than the delimiter; empty when there are fewer.
std::string ExtractField(int n, std::string_view s, char delimiter)
{
    int count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == delimiter)
            ++i;
        if (i >= s.size()) break;
        std::size_t j = i;
        while (j < s.size() && s[j] != delimiter)
            ++j;
        if (++count == n) return std::string(s.substr(i, j - i));
        i = j;
    }
    return {};
}

// A whole number of the index: optional sign and decimal digits, within 32 bits.
std::int32_t IndexFieldToInt(const std::string& field, const std::string& recordName, const char* what)
{
    std::string_view digits = field;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // At most 11 digits, so the value never leaves 64 bits; reading stops at the first bad digit.
    std::int64_t value = 0;
    bool ok = !digits.empty() && digits.size() <= 11;
    for (std::size_t k = 0; ok && k < digits.size(); ++k) {
        const char c = digits[k];
        ok = c >= '0' && c <= '9';
        if (ok) value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw MultiFileError("The index entry of record \"" + recordName + "\" has a " + what + " \"" +
                             field + "\" that is not a whole number");
    return static_cast<std::int32_t>(value);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0; // lower-case letters included
}

void AppendLine(std::string& out, std::string_view line)
{
    out.append(line);
    out.append("\r\n");
}

} // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::error_code ec;
    if (fs::is_directory(fs::path(path), ec))
        throw MultiFileError("Cannot read " + Quoted(path) + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MultiFileError("Cannot open " + Quoted(path) + ": " + std::strerror(errno));
    // Read in blocks (a worksheet runs to hundreds of megabytes), to the end whatever the size said.
    std::string bytes;
    const auto size = fs::file_size(fs::path(path), ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 1 << 16> block;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw MultiFileError("Cannot read " + Quoted(path));
    return bytes;
}

// ---------------------------------------------------------------------------------------------------
// Normal mode

TMultiFile::TMultiFile(const std::string& FileName)
{
    LoadFromFile(FileName);
}

void TMultiFile::LoadFromFile(const std::string& FileName)
{
    if (!FileExists(FileName)) {
        Clear();
        this->FileName = FileName;
        CurrentLine = -1;
        return;
    }

    const std::string bytes = ReadWholeFile(FileName);
    const std::string damaged = "The container " + Quoted(FileName) + " is damaged: ";
    if (bytes.empty()) throw MultiFileError(damaged + "the file is empty");

    std::vector<std::string> lines = SplitLines(bytes); // each line is moved into its record
    if (bytes.back() != '\n' || lines.back() != MultiFileSeparator)
        throw MultiFileError(damaged + "it is cut short (it does not end with a record separator line)");

    TStringList index;
    std::vector<TStringList> records;
    TStringList* current = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == MultiFileSeparator) {
            if (i + 1 < lines.size()) { // a separator as the last line creates nothing
                records.emplace_back();
                current = &records.back();
            }
        } else if (current) {
            current->push_back(std::move(lines[i]));
        } else {
            index.push_back(std::move(lines[i]));
        }
    }
    if (index.size() != records.size())
        throw MultiFileError(damaged + "its index names " + std::to_string(index.size()) +
                             " record(s) but it holds " + std::to_string(records.size()));

    Index = std::move(index);
    Records = std::move(records);
    this->FileName = FileName;
    CurrentLine = -1;
}

void TMultiFile::Clear()
{
    Index.clear();
    Records.clear();
}

int TMultiFile::FindRecord(const std::string& RecordName) const
{
    const std::size_t n = std::min(Index.size(), Records.size());
    for (std::size_t i = 0; i < n; ++i)
        if (platform::SameTextAnsi(Index[i], RecordName)) return int(i);
    return -1;
}

void TMultiFile::AddRecord(const std::string& RecordName, TStringList Lines)
{
    Index.push_back(RecordName);
    Records.push_back(std::move(Lines));
}

void TMultiFile::AddTextRecord(const std::string& RecordName, std::string_view Text)
{
    TStringList lines = SplitLines(std::string(Text));
    if (lines.empty()) lines.emplace_back(); // no characters at all: one empty line
    AddRecord(RecordName, std::move(lines));
}

void TMultiFile::AddBinaryRecord(const std::string& RecordName, std::string_view Bytes)
{
    std::string hex;
    hex.reserve(Bytes.size() * 2);
    for (unsigned char b : Bytes) {
        hex.push_back(HexDigits[b >> 4]);
        hex.push_back(HexDigits[b & 0x0F]);
    }
    AddRecord(RecordName, TStringList{std::move(hex)});
}

const TMultiFile::TStringList* TMultiFile::RecordLines(const std::string& RecordName) const
{
    const int r = FindRecord(RecordName);
    return r < 0 ? nullptr : &Records[std::size_t(r)];
}

bool TMultiFile::RecordBytes(const std::string& RecordName, std::string& Bytes) const
{
    const TStringList* record = RecordLines(RecordName);
    if (!record) return false;
    // A record left without lines (its lines were all empty) gives no bytes.
    const std::string& hex = record->empty() ? std::string() : record->front();
    Bytes.clear();
    Bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        Bytes.push_back(static_cast<char>(16 * HexValue(hex[i]) + HexValue(hex[i + 1])));
    return true;
}

bool TMultiFile::LoadRecordFromFile(const std::string& FileName, const std::string& RecordName)
{
    if (!FileExists(FileName)) return false;
    AddTextRecord(RecordName, ReadWholeFile(FileName));
    return true;
}

bool TMultiFile::LoadRecordFromBinary(const std::string& FileName, const std::string& RecordName)
{
    if (!FileExists(FileName)) return false;
    const std::string bytes = ReadWholeFile(FileName);
    if (bytes.empty()) throw MultiFileError("Cannot read " + Quoted(FileName) + ": the file holds no bytes");
    AddBinaryRecord(RecordName, bytes);
    return true;
}

bool TMultiFile::SaveRecordAsText(const std::string& RecordName, const std::string& FileName)
{
    EraseFileIfExists(FileName);
    const TStringList* record = RecordLines(RecordName);
    if (!record) return false;
    std::string out;
    for (const std::string& line : *record)
        AppendLine(out, line);
    WriteFileAtomically(FileName, out);
    return true;
}

bool TMultiFile::SaveRecordAsBinary(const std::string& RecordName, const std::string& FileName)
{
    EraseFileIfExists(FileName);
    std::string bytes;
    if (!RecordBytes(RecordName, bytes)) return false;
    WriteFileAtomically(FileName, bytes);
    return true;
}

void TMultiFile::SaveToFile(const std::string& FileName)
{
    // Refuse what would not read back as it stands: a name or line equal to the separator line would
    // split the container at the wrong place and give the following records the wrong names.
    if (Index.size() != Records.size())
        throw MultiFileError("Cannot save " + Quoted(FileName) + ": the container has " +
                             std::to_string(Index.size()) + " record name(s) for " +
                             std::to_string(Records.size()) + " record(s)");
    auto unsafe = [](const std::string& line) {
        return line == MultiFileSeparator || line.find('\n') != std::string::npos;
    };
    for (std::size_t i = 0; i < Index.size(); ++i) {
        if (unsafe(Index[i]))
            throw MultiFileError("Cannot save " + Quoted(FileName) + ": the name of record " +
                                 std::to_string(i + 1) + " is a separator line or holds a line break");
        for (const std::string& line : Records[i])
            if (unsafe(line))
                throw MultiFileError("Cannot save " + Quoted(FileName) + ": record \"" + Index[i] +
                                     "\" holds a line equal to the record separator or a line break");
    }

    std::string out;
    for (const std::string& name : Index)
        AppendLine(out, name);
    AppendLine(out, MultiFileSeparator);
    for (const TStringList& record : Records) {
        for (const std::string& line : record)
            if (!line.empty()) AppendLine(out, line);
        AppendLine(out, MultiFileSeparator);
    }
    WriteFileAtomically(FileName, out);
    this->FileName = FileName;
}

// ---------------------------------------------------------------------------------------------------
// Indexed mode

std::string TMultiFile::ScrambleText(std::string_view Line)
{
    std::string out(Line);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t position = i + 1;
        const unsigned key = 0x80u | ((position * 53u + 0x2Du) & 0x7Fu);
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ key);
    }
    return out;
}

namespace {

// Reads one line of an open file without its line end; false at the end of the file.
bool ReadFileLine(std::ifstream& f, std::string& line)
{
    if (!f.is_open() || !std::getline(f, line)) {
        line.clear();
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

} // namespace

TMultiFile TMultiFile::CreateIndexed(const std::string& FileName)
{
    TMultiFile m;
    m.FileName = FileName;
    std::error_code ec;
    if (FileName.empty() || fs::is_directory(fs::path(FileName), ec))
        throw MultiFileError("Cannot open " + Quoted(FileName));
    m.F.open(FileName, std::ios::binary);
    if (!m.F.is_open()) throw MultiFileError("Cannot open " + Quoted(FileName) + ": " + std::strerror(errno));
    std::string line;
    while (ReadFileLine(m.F, line)) {
        const std::string plain = ScrambleText(line);
        if (plain.rfind("[$", 0) == 0) break;
        if (plain.find("[$") == std::string::npos) m.Index.push_back(line);
    }
    if (m.F.bad()) throw MultiFileError("Cannot read " + Quoted(FileName));
    m.F.clear();
    m.CurrentLine = -1;
    return m;
}

int TMultiFile::RecordCount() const
{
    return int(Index.size());
}

std::string TMultiFile::GetRecordName(int I) const
{
    if (I < 0 || std::size_t(I) >= Index.size())
        throw std::out_of_range("Record number " + std::to_string(I) + " is out of range");
    return ExtractField(1, ScrambleText(Index[std::size_t(I)]), '@');
}

void TMultiFile::SeekRecord(const std::string& Name)
{
    const std::string key = Name + "@";
    for (const std::string& scrambled : Index) {
        const std::string plain = ScrambleText(scrambled);
        if (plain.rfind(key, 0) != 0) continue;
        const std::int32_t first = IndexFieldToInt(ExtractField(2, plain, '@'), Name, "first line");
        const std::int32_t end = IndexFieldToInt(ExtractField(3, plain, '@'), Name, "end line");
        F.close();
        F.clear();
        F.open(FileName, std::ios::binary);
        if (!F.is_open())
            throw MultiFileError("Cannot open " + Quoted(FileName) + ": " + std::strerror(errno));
        std::string skipped;
        for (std::int32_t i = 0; i < first; ++i)
            if (!ReadFileLine(F, skipped)) break; // a first line beyond the end: the record reads empty
        CurrentLine = first;
        EndLine = end;
        return;
    }
    CurrentLine = 0; // not in the index: an empty record
    EndLine = 0;
}

void TMultiFile::ReadRecordLine(std::string& Line)
{
    std::string raw;
    if (!ReadFileLine(F, raw)) {
        // Never read past the end: an index that promises more lines than the file holds ends the
        // record here instead of giving empty lines until the promised end.
        Line.clear();
        if (CurrentLine < EndLine) CurrentLine = EndLine;
        return;
    }
    Line = ScrambleText(raw);
    if (CurrentLine < std::numeric_limits<std::int32_t>::max()) ++CurrentLine;
}

void TMultiFile::ReadRecordLineShort(std::string& Line, int MaxLength)
{
    std::string full;
    ReadRecordLine(full);
    const int cap = std::clamp(MaxLength, 0, 255);
    Line = full.substr(0, std::size_t(cap));
}

bool TMultiFile::EndOfRecord() const
{
    return CurrentLine >= EndLine;
}

void TMultiFile::DestroyIndexed()
{
    if (F.is_open()) F.close();
    Index.clear();
}

} // namespace qv
