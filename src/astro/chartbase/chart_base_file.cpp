/*
 * Reads and writes chart data bases in several layouts, some with records of a fixed byte size and
 * some with one record per text line. Opening loads the whole file into memory; counting, end
 * tests and reading then work on those bytes through one shared position, which counting rewinds
 * and each read moves on. The file name's extension picks the layout for whole-file reading and
 * for writing. Writing encodes the records into one buffer before a single save, and deletion is a
 * full read, a filter and a rewrite.
 */
#include "astro/chartbase/chart_base_file.hpp"

#include "astro/chartbase/chart_base_lines.hpp"
#include "astro/chartbase/chart_values.hpp"
#include "astro/chartbase/tsj_record.hpp"
#include "core/base/short_string.hpp"
#include "core/binary/little_endian.hpp"
#include "core/text/dms.hpp"
#include "core/text/dos_text.hpp"
#include "core/text/short_text.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace qv {

namespace {

// Zero also serves as the mark of a line-based kind: opening, counting and the end test branch on
// it. A fixed-size kind without a case here would be handled as text.
std::size_t RecordSize(int Kind)
{
    switch (Kind) {
    case KindWdd:
        return WddRecordSize;
    case KindTsj:
        return TsjRecordSize;
    case KindKvr:
        return ChartBaseRecordSize;
    case KindFil:
        return FilRecordSize;
    default:
        return 0;
    }
}

bool TextKind(int Kind)
{
    return Kind == KindDdd || Kind == KindCsv;
}

// The next line from the position (its end CR LF, LF or CR taken off); the position moves past it.
std::string_view NextLine(const TChartBaseFile& f, std::size_t& Position)
{
    const char* data = reinterpret_cast<const char*>(f.Data.data());
    const std::size_t begin = Position;
    std::size_t end = begin;
    while (end < f.Data.size() && data[end] != '\n' && data[end] != '\r')
        ++end;
    // A CR LF pair counts as one line end: for "a\r\nb" read from 0 the line is "a" and the
    // position becomes 3. Without the second step the LF would come back as an extra empty line.
    Position = end;
    if (Position < f.Data.size()) {
        const bool cr = data[Position] == '\r';
        ++Position;
        if (cr && Position < f.Data.size() && data[Position] == '\n') ++Position;
    }
    return {data + begin, end - begin};
}

bool EmptyLine(std::string_view Line)
{
    return TrimShort(Line).empty();
}

// Moves the position past empty lines.
void SkipEmptyLines(TChartBaseFile& f)
{
    while (f.Position < f.Data.size()) {
        std::size_t p = f.Position;
        // The lookahead moves only the copy p, so the first line with content stays unread.
        if (!EmptyLine(NextLine(f, p))) return;
        f.Position = p;
    }
}

// Reads a string stored as a length byte followed by its text. Capping the length keeps a damaged
// byte from reaching into the next field: the name at 4145 with capacity 25 ends at 4170, just
// before the month at 4171.
std::string GetFilShort(const std::uint8_t* In, std::size_t Capacity)
{
    const std::size_t n = std::min<std::size_t>(In[0], Capacity);
    return std::string(reinterpret_cast<const char*>(In + 1), n);
}

TChartBaseRecord FilToChartRecord(const std::uint8_t* b)
{
    TChartBaseRecord r;
    r.Name = CutToCapacity(GetFilShort(b + 4145, 25), ChartBaseNameCapacity);
    r.Month = static_cast<std::int16_t>(GetInt32LE(b + 4171));
    r.Day = static_cast<std::int16_t>(GetInt32LE(b + 4175));
    r.Year = static_cast<std::int16_t>(GetInt32LE(b + 4179));
    // The three integers are packed into one number as H.MMSS: 14, 5 and 30 give 14 + 0.05 + 0.003
    // = 14.053.
    r.Time = GetInt32LE(b + 4183) + GetInt32LE(b + 4187) / 100.0 + GetInt32LE(b + 4191) / 10000.0;
    r.Place = GetFilShort(b + 4195, 25);
    r.Latitude = DecimalToDms(GetDoubleLE(b + 4221));
    // Longitude and zone are stored with the opposite sign to the record's, so both are negated.
    r.Longitude = -DecimalToDms(GetDoubleLE(b + 4229));
    r.Zone = -GetDoubleLE(b + 4237);
    return r;
}

} // namespace

// The kind comes from the last extension of the base name, so a dot in a folder name is not
// mistaken for one.
int DataFileKind(std::string_view FileName)
{
    const auto slash = FileName.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? FileName : FileName.substr(slash + 1);
    const auto dot = base.rfind('.');
    if (dot == std::string_view::npos) return KindUnknown;
    // Nine characters are just enough for ".KVR_MTM1"; a longer extension is compared by its first
    // nine, so ".KVR_MTM12" is taken as that kind too.
    const std::string ext = UpperCaseAscii(base.substr(dot).substr(0, 9));
    if (ext == ".WDD") return KindWdd;
    if (ext == ".TSJ") return KindTsj;
    if (ext == ".DDD") return KindDdd;
    if (ext == ".KVR" || ext == ".KVR_MTM1") return KindKvr;
    if (ext == ".FIL") return KindFil;
    if (ext == ".CSV") return KindCsv;
    return KindUnknown;
}

bool ChartBaseOpen(TChartBaseFile& f, const std::string& FileName, int Kind)
{
    f = TChartBaseFile{};
    f.Kind = Kind;
    f.FileName = FileName;
    if (Kind < KindWdd || Kind > KindCsv) return false;
    auto bytes = platform::ReadFileBytes(FileName);
    if (!bytes) return false;
    f.Data = std::move(*bytes);
    f.Open = true;
    if (const std::size_t size = RecordSize(Kind)) {
        // Bytes left after the last whole record, which reading never reaches; ChartBaseReadFile
        // reports them as one unreadable record.
        f.PartialBytes = f.Data.size() % size;
    } else {
        SkipEmptyLines(f);
    }
    return true;
}

// Counts from the start of the data wherever the position stood, then leaves it at the first
// record. Calling this in the middle of a read loop would therefore restart the loop.
int ChartBaseCountRecords(TChartBaseFile& f)
{
    if (!f.Open) return 0;
    int count = 0;
    if (const std::size_t size = RecordSize(f.Kind)) {
        count = static_cast<int>(f.Data.size() / size);
        f.Position = 0;
        return count;
    }
    std::size_t p = 0;
    while (p < f.Data.size())
        if (!EmptyLine(NextLine(f, p))) ++count;
    f.Position = 0;
    SkipEmptyLines(f);
    return count;
}

bool ChartBaseEof(const TChartBaseFile& f)
{
    if (!f.Open) return true;
    // An incomplete tail counts as the end: with records of 100 bytes and 250 bytes of data,
    // position 200 is already the end.
    if (const std::size_t size = RecordSize(f.Kind)) return f.Position + size > f.Data.size();
    // This suffices for text because opening, counting and reading each skip empty lines
    // afterwards; otherwise trailing empty lines would look like one more record.
    return f.Position >= f.Data.size();
}

// The position passes the record before the result is known, so a loop can go on after a bad line
// without meeting it again. At the end of the data it stays put and the result is ReadFileFailed.
int ChartBaseReadRecord(TChartBaseFile& f, TChartBaseRecord& Out)
{
    Out.Status = 0;
    if (ChartBaseEof(f)) return ReadFileFailed;
    const std::uint8_t* at = f.Data.data() + f.Position;
    if (TextKind(f.Kind)) {
        std::string line(NextLine(f, f.Position));
        SkipEmptyLines(f);
        line = CutToCapacity(line, ChartBaseLineCapacity);
        // The .DDD writer maps the name to the DOS code page; the .CSV writer keeps it as it is.
        if (f.Kind == KindDdd) {
            std::string converted;
            DosToWinText(line, converted);
            line = converted;
        }
        return TextLineToChartRecord(Out, line, f.Kind == KindCsv) ? ReadOk : ReadBadLine;
    }
    f.Position += RecordSize(f.Kind);
    switch (f.Kind) {
    case KindWdd:
        Out = WddToChartRecord(at);
        return ReadOk;
    case KindTsj:
        Out = TsjToChartRecord(at);
        return ReadOk;
    case KindKvr: {
        ChartBaseBytes bytes;
        std::copy_n(at, ChartBaseRecordSize, bytes.begin());
        Out = IsScrambledKvr(bytes) ? UnscrambleKvrRecord(bytes) : DecodeChartBaseRecord(bytes.data());
        return ReadOk;
    }
    case KindFil:
        Out = FilToChartRecord(at);
        // Out is filled even when the first byte is nonzero; only the result tells such a record
        // apart, and ChartBaseReadFile counts it as unreadable.
        return at[0] != 0 ? ReadFlaggedFil : ReadOk;
    default:
        return ReadFileFailed;
    }
}

void ChartBaseClose(TChartBaseFile& f)
{
    f.Open = false;
    f.Data.clear();
    f.Data.shrink_to_fit();
    f.Position = 0;
}

// False means only that the file could not be opened; an empty file gives true with no records.
// Records that fail to read are counted in Unreadable, so positions in Records match those in the
// file only when that count is zero.
bool ChartBaseReadFile(const std::string& FileName, ChartBaseContents& Out)
{
    Out = ChartBaseContents{};
    TChartBaseFile f;
    if (!ChartBaseOpen(f, FileName, DataFileKind(FileName))) return false;
    if (ChartBaseCountRecords(f) > 0) {
        while (!ChartBaseEof(f)) {
            TChartBaseRecord r;
            if (ChartBaseReadRecord(f, r) == ReadOk)
                Out.Records.push_back(std::move(r));
            else
                ++Out.Unreadable;
        }
    }
    if (f.PartialBytes > 0) ++Out.Unreadable;
    ChartBaseClose(f);
    return true;
}

// Of f only the kind and name are updated: its loaded bytes and position stay as they were, so the
// file must be opened again to read what was written.
bool ChartBaseWrite(TChartBaseFile& f, const std::vector<TChartBaseRecord>& Records,
                    const std::string& FileName, const std::function<void(int)>& Progress,
                    const ChartComputeOptions& Options)
{
    const int kind = DataFileKind(FileName);
    if (kind == KindUnknown) return false;
    f.Kind = kind;
    f.FileName = FileName;
    if (kind == KindFil) return true;
    // The kinds that keep time, zone and coordinates in seconds or fixed decimals take only values
    // they can hold; otherwise nothing is written and the error names the chart.
    if (kind == KindTsj || kind == KindDdd || kind == KindCsv) {
        for (const TChartBaseRecord& r : Records) {
            // Left-out records are not written, so their values must not stop the save.
            if (r.Status == ChartBaseStatusLeftOut) continue;
            DateTimePlaceRecord place;
            UnpackChartRecord(r, place);
            if (const std::string problem = ChartValuesProblem(place); !problem.empty())
                throw platform::FileError(ChartNotWrittenText(r.Name, problem));
        }
    }
    std::string data;
    const std::size_t count = Records.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TChartBaseRecord& r = Records[i];
        if (r.Status == ChartBaseStatusLeftOut) continue;
        switch (kind) {
        case KindWdd: {
            const auto b = ChartRecordToWdd(r);
            data.append(reinterpret_cast<const char*>(b.data()), b.size());
            break;
        }
        case KindTsj: {
            const auto b = ChartRecordToTsj(r, Options);
            data.append(reinterpret_cast<const char*>(b.data()), b.size());
            if (Progress)
                Progress(count > 1 ? static_cast<int>(std::nearbyint(100.0 * static_cast<double>(i) /
                                                                     static_cast<double>(count - 1)))
                                   : 0);
            break;
        }
        case KindDdd:
            data += ChartRecordToDddLine(r) + "\r\n";
            break;
        case KindKvr: {
            const auto b = EncodeChartBaseRecord(r);
            data.append(reinterpret_cast<const char*>(b.data()), b.size());
            break;
        }
        case KindCsv:
            data += ChartRecordToCsvLine(r) + "\r\n";
            break;
        default:
            break;
        }
    }
    platform::SaveFileAtomically(FileName, data);
    return true;
}

// Indexes count from zero in file order. Repeated ones act once, and those outside the range match
// nothing.
ChartBaseRewrite ChartBaseDeleteRecords(TChartBaseFile& f, const std::string& FileName,
                                        const std::vector<int>& Indexes)
{
    ChartBaseRewrite result;
    ChartBaseContents contents;
    if (!ChartBaseReadFile(FileName, contents)) return result;
    // The rewrite holds only records that were read, so going on here would drop the unreadable
    // ones from the file for good. The caller gets their count instead.
    if (contents.Unreadable > 0) {
        result.Unreadable = contents.Unreadable;
        return result;
    }
    const std::set<int> drop(Indexes.begin(), Indexes.end());
    std::vector<TChartBaseRecord> kept;
    for (std::size_t i = 0; i < contents.Records.size(); ++i)
        if (!drop.count(static_cast<int>(i))) kept.push_back(std::move(contents.Records[i]));
    result.Written = ChartBaseWrite(f, kept, FileName);
    return result;
}

std::string UnreadableRecordsText(const std::string& Name, int Count)
{
    return "The data base " + Name + " holds " + std::to_string(Count) +
           " records that cannot be read; it is not rewritten.";
}

} // namespace qv
