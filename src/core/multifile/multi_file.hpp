#pragma once
// TMultiFile keeps several named text parts ("records") in one text file.
//
// Normal mode: the whole container is read into memory when the object is made. Records are taken
// from other files, written out to other files, and the container is written back in one pass. The
// file is a text file of single-byte characters, lines ending in CR LF:
//   the index (one line per record: its name, in record order),
//   the record separator line,
//   for each record: its lines, then the record separator line.
// An empty container is the separator line alone. A binary record holds one line: the file's bytes
// as upper-case hexadecimal digits, two per byte, high digit first.
//
// Indexed mode: a large read-only file whose lines are scrambled one by one (ScrambleText). Only the
// index is read at creation; the file stays open and a record is read line by line on demand. After
// unscrambling, the file begins with index lines "name@first line@end line", ends the index with a
// line beginning "[$", and holds the record lines after it (lines counted from 0 at the start of the
// file; a record is the lines first..end-1).
//
// Damaged files: the normal-mode reader checks the whole file before it takes anything, so a
// container that is cut short or does not hold a record for every name is refused with a
// MultiFileError and the object keeps what it held. Failures to open, read or write a file raise a
// MultiFileError too.
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The input/output and conversion errors of the container.
class MultiFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The whole file as bytes (read in blocks, to its end whatever its size said). A file that cannot be
// opened or read raises MultiFileError.
std::string ReadWholeFile(const std::string& path);

// The record separator line of the normal mode (40 characters).
inline constexpr std::string_view MultiFileSeparator = "-*--------*------*--*-------*---*-*---*-";

class TMultiFile
{
public:
    // A list of text lines (the platform's string list).
    using TStringList = std::vector<std::string>;

    std::string FileName;             // path of the container file
    TStringList Index;                // normal mode: record names; indexed mode: index lines, still scrambled
    std::vector<TStringList> Records; // normal mode: one list of lines per record, in index order
    std::int32_t CurrentLine = -1;    // indexed mode: number of the next line to be read
    std::int32_t EndLine = 0;         // indexed mode: line at which the current record ends (exclusive)

    // An empty container with no file name (to write a fresh container, add records and save).
    TMultiFile() = default;
    // Create: reads the container FileName (a missing file or an empty name gives an empty container).
    explicit TMultiFile(const std::string& FileName);

    TMultiFile(TMultiFile&&) = default;
    TMultiFile& operator=(TMultiFile&&) = default;
    TMultiFile(const TMultiFile&) = delete;
    TMultiFile& operator=(const TMultiFile&) = delete;
    ~TMultiFile() = default; // Destroy / DestroyIndexed: the lists are freed, an open file closed

    // ---- normal mode ----

    // Replaces the contents with those of the file. A missing file or an empty name gives an empty
    // container. A damaged container raises MultiFileError and changes nothing.
    void LoadFromFile(const std::string& FileName);
    // Empties the index and the records.
    void Clear();
    // Appends a record holding the text lines of FileName under RecordName; false (and no change) when
    // the file does not exist. A file with no characters gives a record of one empty line.
    bool LoadRecordFromFile(const std::string& FileName, const std::string& RecordName);
    // Appends a record of one line holding the hexadecimal text of the bytes of FileName; false (and
    // no change) when the file does not exist. A file of zero bytes raises MultiFileError.
    bool LoadRecordFromBinary(const std::string& FileName, const std::string& RecordName);
    // Deletes FileName if it exists, then writes every line of the first record named RecordName
    // (case ignored), empty lines included. False when there is no such record.
    bool SaveRecordAsText(const std::string& RecordName, const std::string& FileName);
    // Deletes FileName if it exists, then decodes the first line of the record as hexadecimal bytes
    // ("0"-"9", "A"-"F"; any other character counts as 0; a last unpaired character is ignored).
    // False when there is no such record.
    bool SaveRecordAsBinary(const std::string& RecordName, const std::string& FileName);
    // The same in memory: a record of the lines; of the lines of a text split as a file's (no
    // characters at all: one empty line); of the bytes as hexadecimal text (no bytes: an empty line).
    void AddRecord(const std::string& RecordName, TStringList Lines);
    void AddTextRecord(const std::string& RecordName, std::string_view Text);
    void AddBinaryRecord(const std::string& RecordName, std::string_view Bytes);
    // The lines of the first record named RecordName (case ignored), none when there is no such
    // record; its first line decoded as SaveRecordAsBinary does, false when there is no such record.
    const TStringList* RecordLines(const std::string& RecordName) const;
    bool RecordBytes(const std::string& RecordName, std::string& Bytes) const;
    // Writes the container to FileName (which becomes its file name). Empty record lines are not
    // written. A container that could not be read back as it stands (a name or line equal to the
    // separator line or holding a line feed, index and records of different counts) raises
    // MultiFileError and writes nothing.
    void SaveToFile(const std::string& FileName);

    // Number of the first record whose name equals RecordName without regard to case, from 0; -1 when
    // there is none.
    int FindRecord(const std::string& RecordName) const;

    // ---- indexed mode ----

    // Opens FileName for reading (it stays open until the object is destroyed or DestroyIndexed) and
    // reads its index. A file that cannot be opened raises MultiFileError.
    static TMultiFile CreateIndexed(const std::string& FileName);
    // Number of index entries.
    int RecordCount() const;
    // The name of index entry I (from 0): the first "@"-separated field of the unscrambled line.
    std::string GetRecordName(int I) const;
    // Selects the record Name (case counts; the name must be followed by "@" in the index). A name not
    // in the index selects an empty record. Index fields that are not whole numbers raise MultiFileError.
    void SeekRecord(const std::string& Name);
    // Reads and unscrambles the next line of the open file. At the end of the file the line is empty
    // and the current record ends.
    void ReadRecordLine(std::string& Line);
    // The same, cut to MaxLength characters (at most 255), as a short string.
    void ReadRecordLineShort(std::string& Line, int MaxLength);
    // True when the current record has no more lines.
    bool EndOfRecord() const;
    // Closes the file and frees the index.
    void DestroyIndexed();

    // The line scrambling of the indexed mode: each character is combined by exclusive-or with a value
    // that depends only on its position. Applying it twice gives the line back. The values all have the
    // top bit set, so a line of 7-bit characters never scrambles into a line break.
    static std::string ScrambleText(std::string_view Line);

private:
    std::ifstream F; // the open file of the indexed mode
};

} // namespace qv
