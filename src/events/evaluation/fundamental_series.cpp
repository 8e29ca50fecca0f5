/*
 * Loads the fundamental data series from the program's folder and answers look-ups by name and
 * time. Continuous series are binary points that are interpolated; discrete series are text lines
 * searched for a point within a time span. LoadFundamentals builds the complete list under a mutex
 * and then publishes its address through an atomic pointer, so look-ups run without locking and
 * see either no list or a finished one. Until loading is done, and after FreeFundamentals, they
 * return the empty value.
 */
#include "events/evaluation/fundamental_series.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/binary/little_endian.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/char_set.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "platform/code_page.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace qv {

namespace {

namespace fs = std::filesystem;

// One point is two little-endian doubles, X and then Y.
constexpr std::size_t RecordSize = 16;

const CharSet WordDelims = MakeCharSet(" ");
const CharSet DateDelims = MakeCharSet("./");

std::string SeriesName(const std::string& FileName)
{
    return CutToCapacity(FileBaseName(FileName));
}

// The file on the disk; empty when the name cannot be resolved.
fs::path DiskPath(const std::string& FileName)
{
    // A name that cannot be resolved must not stop the loading of the other series, so the
    // exception becomes an empty path and the constructor leaves its series without points.
    try {
        return ProgramPath(FileName);
    } catch (const std::exception&) {
        return {};
    }
}

// A whole number of a date or time part; false when the text is none.
bool WholeNumber(std::string_view Text, int& Value)
{
    std::int32_t v = 0;
    if (Text.empty() || !TextToIntOk(Text, v)) return false;
    Value = v;
    return true;
}

// Month, day and year of a date word; false unless it is three whole numbers naming a month 1..12
// and a day 1..31.
bool ParseDate(std::string_view Word, int& Year, int& Month, int& Day)
{
    if (WordCountLong(Word, DateDelims) != 3) return false;
    if (!WholeNumber(ExtractWordLong(1, Word, DateDelims), Month)) return false;
    if (!WholeNumber(ExtractWordLong(2, Word, DateDelims), Day)) return false;
    if (!WholeNumber(ExtractWordLong(3, Word, DateDelims), Year)) return false;
    return Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31;
}

// The time of day of an "hh:mm" word, hh 12 and mm 0 where they do not parse (seconds after a second
// ":" are not read).
double ParseTimeWord(std::string_view Word)
{
    // The word must contain a colon, which ReadLine checks. "9:30" and "9:30:15" both give 9.5,
    // and "x:30" gives 12.5.
    const std::size_t colon = Word.find(':');
    std::string_view minutes = Word.substr(colon + 1);
    minutes = minutes.substr(0, minutes.find(':'));
    int hh = 12, mm = 0;
    if (!WholeNumber(Word.substr(0, colon), hh)) hh = 12;
    if (!WholeNumber(minutes, mm)) mm = 0;
    return hh + mm / 60.0;
}

bool StartsWith(std::string_view Text, std::string_view Prefix)
{
    return Text.substr(0, Prefix.size()) == Prefix;
}

// The names of the folder's files whose name ends with Extension (compared upper-cased), in name
// order; empty when the folder cannot be listed.
std::vector<std::string> FolderFiles(std::string_view Extension)
{
    // The upper-cased name comes first in the pair so that the sort ignores case; it also decides
    // which of two equally named series is found.
    std::vector<std::pair<std::string, std::string>> found; // (upper-cased name, name)
    try {
        const std::string folder = ProgramFolder(FundamentalsFolder);
        const fs::path disk = ProgramPath(folder);
        const std::string suffix = UpperCaseAscii(Extension);
        std::error_code ec;
        // The error-code forms keep the loop from throwing; an error part way ends the listing
        // with the files found so far.
        for (fs::directory_iterator it(disk, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            const std::string name =
                platform::FromUnicode(QString::fromStdString(it->path().filename().string()));
            const std::string upper = UpperCaseAscii(name);
            // The <= also leaves out a file whose whole name is the extension. Because the end of
            // the name is compared, ".fnd" does not pick up ".fnd_d" files.
            if (upper.size() <= suffix.size() ||
                upper.compare(upper.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            found.emplace_back(upper, folder + name);
        }
    } catch (const std::exception&) {
        // No program folder or no folder of series: no files.
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found)
        names.push_back(std::move(f.second));
    return names;
}

} // namespace

// ---- continuous series

TOneFundamentalContinue::TOneFundamentalContinue(const std::string& FileName) : Name(SeriesName(FileName))
{
    const fs::path path = DiskPath(FileName);
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        // The size is a whole number of records, 65536 bytes. Fewer than 16 bytes are ever carried
        // over, so there is always room for the next read.
        std::array<char, RecordSize * 4096> buffer{};
        std::size_t held = 0; // bytes of an incomplete record carried to the next read
        while (in) {
            in.read(buffer.data() + held, static_cast<std::streamsize>(buffer.size() - held));
            // The last read usually comes up short and sets the fail state, yet its bytes count,
            // so they are processed before the loop tests the stream again. A file of 40 bytes
            // gives two points, and its last 8 bytes are dropped.
            const std::size_t total = held + static_cast<std::size_t>(in.gcount());
            std::size_t at = 0;
            for (; at + RecordSize <= total; at += RecordSize) {
                const auto* record = reinterpret_cast<const std::uint8_t*>(buffer.data() + at);
                Add(GetDoubleLE(record), GetDoubleLE(record + 8), 0);
            }
            held = total - at;
            std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                      buffer.begin() + static_cast<std::ptrdiff_t>(total), buffer.begin());
        }
    }
    // Has to follow the last Add so that it covers all points; the look-ups choose their search by
    // xIncreasing_.
    CheckXOrder();
}

double TOneFundamentalContinue::ValueAt(double T) const
{
    return InterpolateY(T, xIncreasing_);
}

double TOneFundamentalContinue::ChangeAt(double T) const
{
    return SegmentDeltaY(T, xIncreasing_);
}

// ---- discrete series

TOneFundamentalDisckret::TOneFundamentalDisckret(const std::string& FileName) : Name(SeriesName(FileName))
{
    const fs::path path = DiskPath(FileName);
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    // One state serves the whole file, because column and hour settings apply to the lines after
    // them.
    LineState state;
    std::string line;
    while (std::getline(in, line)) {
        // The stream is binary, so a Windows line end leaves a carriage return that would
        // otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ReadLine(line, state);
    }
    CheckXOrder();
}

// Handles one line: a leading slash marks a comment, COL= and TIME= change the state, and a line
// starting with a date adds a point. Other lines are ignored. The text is upper-cased first, so
// the keywords work in either case.
void TOneFundamentalDisckret::ReadLine(std::string_view Text, LineState& State)
{
    const std::string line = UpperCaseAscii(Text);
    if (StartsWith(line, "/")) return;
    if (StartsWith(line, "COL=")) {
        std::int32_t column = -1;
        // Text that is not a number resets the column to -1, which means that the value is the
        // word after the date and time.
        State.Column = TextToIntOk(std::string_view(line).substr(4), column) ? column : -1;
        return;
    }
    if (StartsWith(line, "TIME=")) {
        State.Hour = TextToFloatDef(std::string_view(line).substr(5), 12.0);
        return;
    }
    int year = 0, month = 0, day = 0;
    if (!ParseDate(ExtractWordLong(1, line, WordDelims), year, month, day)) return;
    const std::string second = ExtractWordLong(2, line, WordDelims);
    int valueWord = 2;
    if (second.find(':') != std::string::npos) {
        // The hour is kept in the state, so later lines without a time of their own use it too.
        State.Hour = ParseTimeWord(second);
        valueWord = 3;
    }
    // A set column counts words from the date as 1 and overrides the automatic choice. For
    // "3/15/2020 8:30 5.1% 4.9" the value is word 3, 5.1, without a setting and 4.9 after COL=4.
    if (State.Column != -1) valueWord = State.Column;
    const std::string word =
        valueWord >= 1 ? RemoveCharAnsi(ExtractWordLong(valueWord, line, WordDelims), '%') : "";
    // A line whose value word is empty still marks its date, with the value 1.
    double value = 1.0;
    if (!word.empty()) TextToFloatTry(word, value, 1.0);
    Add(JulianCenturies1900(year, month, day, State.Hour), value, 0);
}

// Returns the index of the first point from From on with T <= X < T + W, or -1. The end is
// excluded, so adjoining spans never share a point.
int TOneFundamentalDisckret::FirstInSpan(int From, double T, double W) const
{
    const int n = Count();
    if (xIncreasing_) {
        // The first point at or after T; with X never decreasing no later point comes earlier.
        int lo = From, hi = n;
        // Points from From up to lo lie before T, and those from hi on do not. With From 1 and an
        // empty list the loop is skipped and the bounds test below gives -1.
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (GetItem(mid).X >= T)
                hi = mid;
            else
                lo = mid + 1;
        }
        return (lo < n && GetItem(lo).X < T + W) ? lo : -1;
    }
    // Without sorted X each point has to be tested, and the first match in list order wins, which
    // need not be the earliest in time.
    for (int i = From; i < n; ++i)
        if (T <= GetItem(i).X && GetItem(i).X < T + W) return i;
    return -1;
}

double TOneFundamentalDisckret::ValueInSpan(double T, double W, double& XFound) const
{
    const int i = FirstInSpan(0, T, W);
    // XFound is left as the caller set it when nothing is found, unlike in ChangeInSpan.
    if (i < 0) return EmptyValue;
    XFound = GetItem(i).X;
    return GetItem(i).Y;
}

double TOneFundamentalDisckret::ChangeInSpan(int Mode, double T, double W, double& XFound) const
{
    XFound = EmptyValue;
    // The search starts at 1 because point 0 has no predecessor to compare with.
    const int i = FirstInSpan(1, T, W);
    if (i < 0) return EmptyValue;
    const double y = GetItem(i).Y, before = GetItem(i - 1).Y;
    // Mode 1 accepts a rise and mode 2 a fall, and the size is returned without a sign: 3.0 to 2.5
    // gives 0.5 in mode 2 and the empty value in mode 1. Only the first point in the span is
    // judged; a later one that would fit is not looked at.
    if ((Mode == 1 && y > before) || (Mode == 2 && y < before)) {
        XFound = GetItem(i).X;
        return std::abs(y - before);
    }
    return EmptyValue;
}

// ---- the program-wide list

void TFundamentalSeries::Add(std::unique_ptr<TOneFundamentalContinue> Series)
{
    // The index is taken before the push, when the size equals the new position. try_emplace keeps
    // an existing entry, so of two series with the same name the first added is the one found.
    continuousByName_.try_emplace(UpperCaseAscii(Series->Name), continuous_.size());
    continuous_.push_back(std::move(Series));
}

void TFundamentalSeries::Add(std::unique_ptr<TOneFundamentalDisckret> Series)
{
    discreteByName_.try_emplace(UpperCaseAscii(Series->Name), discrete_.size());
    discrete_.push_back(std::move(Series));
}

const TOneFundamentalContinue* TFundamentalSeries::FindContinuous(std::string_view Name) const
{
    const auto it = continuousByName_.find(UpperCaseAscii(Name));
    return it == continuousByName_.end() ? nullptr : continuous_[it->second].get();
}

const TOneFundamentalDisckret* TFundamentalSeries::FindDiscrete(std::string_view Name) const
{
    const auto it = discreteByName_.find(UpperCaseAscii(Name));
    return it == discreteByName_.end() ? nullptr : discrete_[it->second].get();
}

namespace {

// A local static is created on first use, so the mutex does not depend on the order in which
// globals are initialised.
std::mutex& ListMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Owns the list; to be touched only while ListMutex is held.
std::unique_ptr<TFundamentalSeries>& OwnedList()
{
    static std::unique_ptr<TFundamentalSeries> list;
    return list;
}

// The list as the look-ups read it (set once it is complete).
std::atomic<const TFundamentalSeries*>& PublishedList()
{
    static std::atomic<const TFundamentalSeries*> list{nullptr};
    return list;
}

} // namespace

// The pointer is null while nothing is loaded and stays valid only until FreeFundamentals, so
// callers should fetch it anew rather than keep it. The acquire load pairs with the release store
// in LoadFundamentals and makes the list's contents visible.
const TFundamentalSeries* FundamentalSeries()
{
    return PublishedList().load(std::memory_order_acquire);
}

void LoadFundamentals()
{
    const std::lock_guard<std::mutex> lock(ListMutex());
    // A repeated call does nothing; reading the folder again requires FreeFundamentals first.
    if (OwnedList()) return;
    auto list = std::make_unique<TFundamentalSeries>();
    for (const std::string& name : FolderFiles(".fnd"))
        list->Add(std::make_unique<TOneFundamentalContinue>(name));
    for (const std::string& name : FolderFiles(".fnd_d"))
        list->Add(std::make_unique<TOneFundamentalDisckret>(name));
    OwnedList() = std::move(list);
    // Published last, once ownership is settled, so that no look-up can meet a half-filled list.
    PublishedList().store(OwnedList().get(), std::memory_order_release);
}

void FreeFundamentals()
{
    const std::lock_guard<std::mutex> lock(ListMutex());
    // The pointer is withdrawn before the list is destroyed, so new look-ups find nothing.
    // Look-ups already running hold no lock and are not waited for; they must have ended before
    // this call.
    PublishedList().store(nullptr, std::memory_order_release);
    OwnedList().reset();
}

double FundamentalValue(std::string_view Name, double T)
{
    const TFundamentalSeries* list = FundamentalSeries();
    const TOneFundamentalContinue* series = list ? list->FindContinuous(Name) : nullptr;
    return series ? series->ValueAt(T) : EmptyValue;
}

double FundamentalChange(std::string_view Name, double T)
{
    const TFundamentalSeries* list = FundamentalSeries();
    const TOneFundamentalContinue* series = list ? list->FindContinuous(Name) : nullptr;
    return series ? series->ChangeAt(T) : EmptyValue;
}

// With no such series XFound keeps the caller's value, so the returned value is what tells whether
// a point was found.
double DiscreteFundamentalValue(std::string_view Name, double T, double W, double& XFound)
{
    const TFundamentalSeries* list = FundamentalSeries();
    const TOneFundamentalDisckret* series = list ? list->FindDiscrete(Name) : nullptr;
    return series ? series->ValueInSpan(T, W, XFound) : EmptyValue;
}

double DiscreteFundamentalChange(std::string_view Name, int Mode, double T, double W, double& XFound)
{
    const TFundamentalSeries* list = FundamentalSeries();
    const TOneFundamentalDisckret* series = list ? list->FindDiscrete(Name) : nullptr;
    if (!series) {
        // Set here as well, so that a missing series looks the same to the caller as a span
        // without a change.
        XFound = EmptyValue;
        return EmptyValue;
    }
    return series->ChangeInSpan(Mode, T, W, XFound);
}

} // namespace qv
