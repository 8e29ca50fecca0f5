#pragma once
// The chart data-base files of every kind, read one record at a time and written whole.
//
// Kinds by extension: 0 ".WDD" (228-byte records), 1 ".TSJ" (227-byte records, written with the
// chart's computed positions), 2 ".DDD" (text), 3 ".KVR" and ".KVR_MTM1" (369-byte records, plain or
// scrambled when read, plain when written), 4 ".FIL" (15,049-byte records, read only), 5 ".CSV"
// (text); -1 any other. Record files hold whole records without a header; a partial last record is
// not read. Text files hold one chart a line; empty lines hold none.
//
// The whole file is read when it is opened, so a file that changes afterwards does not disturb the
// reading. Writing replaces the file atomically (platform::SaveFileAtomically): a failed write
// leaves the old file and throws platform::FileError.
#include "astro/chart/chart_options.hpp"
#include "astro/chartbase/chart_base_record.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum ChartBaseKind : int {
    KindUnknown = -1,
    KindWdd = 0,
    KindTsj = 1,
    KindDdd = 2,
    KindKvr = 3,
    KindFil = 4,
    KindCsv = 5
};

inline constexpr std::size_t FilRecordSize = 15049;

// The kind of a file name: its extension from the last ".", upper-cased and cut to 9 characters
// (the dot included), compared whole.
int DataFileKind(std::string_view FileName);

// Results of ChartBaseReadRecord.
enum ChartBaseReadResult : int { ReadOk = 0, ReadFileFailed = 1, ReadBadLine = 2, ReadFlaggedFil = 3 };

// The open-file state: the kind, the name, the file's bytes and the reading position.
struct TChartBaseFile
{
    int Kind = KindUnknown;
    std::string FileName;
    bool Open = false;
    std::vector<std::uint8_t> Data;
    std::size_t Position = 0;
    std::size_t PartialBytes = 0; // bytes of a partial last record, not read
};

// Opens the file (a name on the disk) for reading as the kind; false when the kind is unknown or the
// file cannot be read.
bool ChartBaseOpen(TChartBaseFile& File, const std::string& FileName, int Kind);
// The charts the file holds (whole records, or non-empty lines); the reading starts again at the
// beginning.
int ChartBaseCountRecords(TChartBaseFile& File);
bool ChartBaseEof(const TChartBaseFile& File);
// Reads the next record or line (status 0 first).
int ChartBaseReadRecord(TChartBaseFile& File, TChartBaseRecord& Out);
void ChartBaseClose(TChartBaseFile& File);

// A whole file read the one way every caller reads one: the records read (result 0) in file order,
// and how many could not be read (a line that does not parse, a flagged .FIL record, a partial last
// record). False when the kind is unknown or the file cannot be read; Records is then empty.
struct ChartBaseContents
{
    std::vector<TChartBaseRecord> Records;
    int Unreadable = 0;
};
bool ChartBaseReadFile(const std::string& FileName, ChartBaseContents& Out);

// Writes the list as a new file of the kind of the name's extension (records of status 6 left out).
// False for an unknown extension (nothing written); a ".FIL" name writes nothing and gives true.
// A .TSJ, .DDD or .CSV list with a chart whose values those kinds cannot hold (ChartValuesProblem)
// is not written: platform::FileError names the chart.
// Progress, when given, receives 0..100 after each .TSJ record. .TSJ positions are computed with the
// options.
bool ChartBaseWrite(TChartBaseFile& File, const std::vector<TChartBaseRecord>& Records,
                    const std::string& FileName, const std::function<void(int)>& Progress = {},
                    const ChartComputeOptions& Options = ProgramChartComputeOptions());

// Rewrites the file without the records at the listed positions (from 0, in file order; positions
// past the end are ignored). A file that holds records that cannot be read is not rewritten, so that
// they are not lost: the result then holds their count.
struct ChartBaseRewrite
{
    bool Written = false;
    int Unreadable = 0;
};
ChartBaseRewrite ChartBaseDeleteRecords(TChartBaseFile& File, const std::string& FileName,
                                        const std::vector<int>& Indexes);

// "The data base <name> holds <n> records that cannot be read; it is not rewritten."
std::string UnreadableRecordsText(const std::string& Name, int Count);

} // namespace qv
