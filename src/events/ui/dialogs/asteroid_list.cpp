/*
 * Builds, stores, sorts and searches a list of asteroids held as plain text lines with "@" between
 * the fields. The full scan and the refresh both get each line from one helper, so they format,
 * reject and count names alike. Sorting and the display cells parse the fields again on demand,
 * while the search looks at the whole line as text. A motion or period of 1e10 means that there is
 * no value, and the code that reads the fields as numbers treats anything that large as missing.
 */
#include "events/ui/dialogs/asteroid_list.hpp"

#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/short_text.hpp"
#include "events/userobjects/user_objects.hpp"
#include "platform/atomic_save.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

namespace qv {

namespace {

constexpr std::size_t LongestLine = 255;

// Width is a minimum, not a limit: with width 7 and 5 decimals, 0.5 becomes "0.50000", while 1e10
// becomes "10000000000.00000" and still parses back to the same number.
std::string Fixed(double Value, int Width, int Decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", Width, Decimals, Value);
    return text;
}

// The whole trimmed text must be a number, so "12abc" and "" both give nothing. The trim comes
// first because from_chars does not skip leading blanks.
std::optional<double> NumberOf(const std::string& Text)
{
    const std::string t = TrimShort(Text);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

// Accepts only a complete integer: "433" gives 433, but "433.0" stops at the point and gives
// nothing, as does a number too large for int.
std::optional<int> WholeNumberOf(const std::string& Text)
{
    const std::string t = TrimShort(Text);
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

// The line of asteroid N, or nothing; Counted tells whether the name was not empty.
std::optional<std::string> LineOf(const AsteroidScanSources& Sources, int N, bool& Counted)
{
    const std::string name = Sources.Name ? Sources.Name(N) : std::string();
    Counted = !name.empty();
    if (name.empty()) return std::nullopt;
    // The motion is asked for only after this test, so a rejected number costs no motion
    // calculation. Counted is already set by then, which keeps it in the progress count.
    if ((name + "@" + std::to_string(N)).find("not found") != std::string::npos) return std::nullopt;
    const AsteroidMotionValues motion = Sources.Motion ? Sources.Motion(N) : AsteroidMotionValues{};
    return AsteroidListLine(name, N, motion);
}

} // namespace

std::filesystem::path AsteroidListPath()
{
    return ProgramPath(ProgramFolder() + AsteroidListFileName);
}

AsteroidScanSources ProgramAsteroidSources()
{
    AsteroidScanSources s;
    if (!ChartOptions.Swiss_Ephem_Loaded) return s; // no name function: the scans do nothing
    // The lambda captures nothing and reads ChartOptions at each call, so options changed later
    // take effect on the next name. The loaded flag above is tested only once, when the sources
    // are made.
    s.Name = [](int Number) {
        return SwissBodyName(AsteroidBodyOffset + Number, SwissSettingsOf(ChartOptions));
    };
    s.Motion = [](int Number) {
        const AsteroidMotion m = AddAsteroidObject(Number);
        return AsteroidMotionValues{m.DailyMotion, m.Period};
    };
    return s;
}

std::string AsteroidListLine(const std::string& Name, int Number, const AsteroidMotionValues& Motion)
{
    return Name + "@" + std::to_string(Number) + "@" + Fixed(Motion.DailyMotion, 7, 5) + "@" +
           Fixed(Motion.Period, 7, 5);
}

std::vector<std::string> AsteroidFields(const std::string& Line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields are kept so that positions stay fixed: "a@@b" gives "a", "", "b", and an empty
    // line gives one empty field.
    for (;;) {
        const std::size_t at = Line.find('@', start);
        fields.push_back(Line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

std::vector<std::string> ScanAsteroidLines(const AsteroidScanSources& Sources)
{
    std::vector<std::string> lines;
    int processed = 0;
    for (int n = 1; n <= Sources.Last; ++n) {
        bool counted = false;
        if (auto line = LineOf(Sources, n, counted)) lines.push_back(std::move(*line));
        if (!counted) continue;
        ++processed;
        // The line was added before the report, so the asteroid that breaks the scan off is still
        // in the result. Empty names never reach this point and give no chance to stop.
        if (Sources.Progress && !Sources.Progress(processed)) break;
    }
    return lines;
}

std::vector<std::string> RefreshAsteroidLines(const std::vector<std::string>& Current,
                                              const AsteroidScanSources& Sources)
{
    // The map supplies the number order and holds one line per number; emplace leaves an existing
    // key alone, so the first of two duplicates wins.
    std::map<int, std::string> kept;
    for (const std::string& line : Current) {
        const auto fields = AsteroidFields(line);
        if (fields.size() < 2) continue;
        if (const auto n = WholeNumberOf(fields[1])) kept.emplace(*n, line);
    }
    int processed = 0;
    for (int n = 1; n <= Sources.Last; ++n) {
        // A known asteroid is neither looked up again nor counted, so its line keeps its old
        // motion values. Kept numbers above Last stay in the result too.
        if (kept.count(n)) continue;
        bool counted = false;
        if (auto line = LineOf(Sources, n, counted)) kept.emplace(n, std::move(*line));
        if (!counted) continue;
        ++processed;
        if (Sources.Progress && !Sources.Progress(processed)) break;
    }
    std::vector<std::string> lines;
    lines.reserve(kept.size());
    for (auto& [n, line] : kept)
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> ReadAsteroidList(const std::filesystem::path& File)
{
    std::vector<std::string> lines;
    std::ifstream in(File, std::ios::binary);
    if (!in) return lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > LongestLine) line.resize(LongestLine);
        lines.push_back(line);
    }
    // A file that exists but is empty gives one empty line, which tells it apart from a missing
    // file.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

void WriteAsteroidList(const std::filesystem::path& File, const std::vector<std::string>& Lines)
{
    std::string data;
    for (const std::string& line : Lines)
        data += line + "\r\n";
    platform::SaveFileAtomically(File, data);
}

void SortAsteroidLines(std::vector<std::string>& Lines, AsteroidSortKey Key, bool Descending)
{
    if (Key == AsteroidSortKey::Name) {
        std::stable_sort(Lines.begin(), Lines.end(), [](const std::string& a, const std::string& b) {
            // The whole line is compared, so equal names are ordered by the rest as text: "X@10"
            // comes before "X@9".
            return UpperCaseAscii(a) < UpperCaseAscii(b);
        });
        return;
    }
    // The values of the sort key double as field indexes, so the two must change together.
    const auto field = static_cast<std::size_t>(Key);
    std::vector<std::pair<std::optional<double>, std::string>> keyed;
    keyed.reserve(Lines.size());
    for (std::string& line : Lines) {
        const auto fields = AsteroidFields(line);
        std::optional<double> v = field < fields.size() ? NumberOf(fields[field]) : std::nullopt;
        if (v && *v >= 1e10) v.reset();
        keyed.emplace_back(v, std::move(line));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [Descending](const auto& a, const auto& b) {
        // Lines without a value go last in both directions. Two of them compare as equal, which
        // keeps the ordering valid for stable_sort and leaves them in their former order.
        if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
        return Descending ? *a.first > *b.first : *a.first < *b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        Lines[i] = std::move(keyed[i].second);
}

int FindAsteroidLine(const std::vector<std::string>& Lines, const std::string& Text, bool BeginsWith,
                     int Current)
{
    const int count = static_cast<int>(Lines.size());
    if (count == 0) return -1;
    const std::string wanted = UpperCaseAscii(Text);
    const auto matches = [&](int i) {
        const std::string line = UpperCaseAscii(Lines[static_cast<std::size_t>(i)]);
        return BeginsWith ? line.rfind(wanted, 0) == 0 : line.find(wanted) != std::string::npos;
    };
    // With 5 lines and Current 1 the order is 2, 3, 4, 0, 1. The current line is tried last, so a
    // sole match is found again.
    const int start = Current < 0 || Current + 1 >= count ? 0 : Current + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        if (matches(i)) return i;
    }
    return -1;
}

std::string AsteroidValueCell(const std::string& Field, const char* Unit)
{
    const auto v = NumberOf(Field);
    if (!v || *v >= 1e10) return {};
    return Fixed(*v, 5, 3) + Unit;
}

} // namespace qv
