/*
 * Moves the tool's text files between disk and lists of strings through one reader, ReadLineList,
 * and one writer, WriteLineList. The level, cycle-pattern, history and angle readers differ only
 * in what they drop or convert afterwards, the two savers only in the extension they force. No
 * state is kept between calls. PushHarmonics changes only the list in memory, so a new entry lasts
 * only once that list is written.
 */
#include "chart/tool/tool_files.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/text/dms.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "platform/ansi_case.hpp"
#include "platform/atomic_save.hpp"
#include "platform/file_bytes.hpp"

#include <algorithm>

namespace qv {

std::vector<std::string> ReadLineList(const std::filesystem::path& File)
{
    std::vector<std::string> lines;
    const auto bytes = platform::ReadFileBytes(File);
    if (!bytes) return lines;
    std::string line;
    // True while characters have been read since the last line end. It keeps a final line that has
    // no line end, and adds no empty line after a closing one: "a\r\nb" gives "a" and "b", "a\r\n"
    // gives just "a".
    bool open = false;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        const char c = static_cast<char>((*bytes)[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // The LF of a CR LF pair is skipped here, or each such line would be followed by a
            // false empty one.
            if (c == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

void WriteLineList(const std::filesystem::path& File, const std::vector<std::string>& Lines)
{
    std::string data;
    for (const std::string& l : Lines) {
        data += l;
        data += "\r\n";
    }
    platform::SaveFileAtomically(File, data);
}

std::filesystem::path HarmonicsStackPath()
{
    return ProgramPath(ProgramFolder("Ini") + HarmonicsStackFileName);
}

std::vector<std::string> ReadHarmonicsStack(const std::filesystem::path& File)
{
    return ReadLineList(File);
}

bool PushHarmonics(std::vector<std::string>& Stack, const std::string& Text)
{
    if (Text.empty()) return false;
    // A known text stays at its old place in the list; it is not moved to the front.
    for (const std::string& l : Stack)
        if (platform::SameTextAnsi(l, Text)) return false;
    Stack.insert(Stack.begin(), Text);
    return true;
}

std::vector<std::string> ReadLevelFile(const std::filesystem::path& File)
{
    std::vector<std::string> lines = ReadLineList(File);
    // The "//" may stand anywhere, so a level followed by a remark on the same line is dropped
    // whole.
    std::erase_if(lines, [](const std::string& l) { return l.empty() || l.find("//") != std::string::npos; });
    return lines;
}

std::string SaveLevelFile(const std::string& Name, const std::vector<std::string>& Lines)
{
    const std::string name = ChangeFileExt(Name, ".sr");
    WriteLineList(std::filesystem::path(name), Lines);
    return name;
}

std::vector<std::string> ReadCyclePatternFile(const std::filesystem::path& File)
{
    return ReadLineList(File);
}

std::string SaveCyclePatternFile(const std::string& Name, const std::vector<std::string>& Lines)
{
    const std::string name = ChangeFileExt(Name, ".c_p");
    WriteLineList(std::filesystem::path(name), Lines);
    return name;
}

// Empty lines keep their place: "1", "" and "2" give "1@@2@".
std::string CyclePatternText(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& l : Lines)
        text += l + "@";
    return text;
}

std::vector<double> ReadHarmonicAngles(const std::filesystem::path& File)
{
    std::vector<double> angles;
    for (std::string line : ReadLineList(File)) {
        if (line.size() > 100) line.resize(100);
        if (line.find("/*") != std::string::npos) continue;
        double v = 0;
        if (!TextToFloatTry(line, v, 0)) continue;
        angles.push_back(DmsToDecimal(v));
    }
    return angles;
}

std::filesystem::path SupportResistanceLibraryPath()
{
    return ProgramPath(ProgramFolder("Lib") + SupportResistanceLibraryFileName);
}

TLibraryLine LibraryLine(const std::string& Line)
{
    TLibraryLine item;
    if (Line.starts_with("//")) {
        item.Text = Line;
        item.Heading = true;
        return item;
    }
    // "P@Pivot@(H+L+C)/3" gives the text "Pivot" and the expression "(H+L+C)/3"; the first field
    // serves only for the colour.
    const CharSet at = MakeCharSet("@");
    item.Text = ExtractWordAnsi(2, Line, at);
    item.Expression = ExtractWordAnsi(3, Line, at);
    if (Line.starts_with("P@"))
        item.Color = 0x808000;
    else if (Line.starts_with("S@"))
        item.Color = 0xFF0000;
    else if (Line.starts_with("R@"))
        item.Color = 0x0000FF;
    else if (Line.starts_with("E@"))
        item.Color = 0x008000;
    return item;
}

} // namespace qv
