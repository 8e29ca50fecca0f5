/*
 * Builds the preview of a data file and deletes such files. The extension picks a kind, and the
 * kind picks the way the lines are made: the raw text, or settings keys followed by the
 * descriptions of numbered event sections. The same kind test decides on deletion whether a file
 * has companions, which are found by name beside it. No state is kept between calls.
 */
#include "pricefiles/entry/file_preview.hpp"

#include "astro/atlas/atlas.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/event_ini.hpp"
#include "events/definition/event_text.hpp"
#include "platform/ansi_case.hpp"
#include "platform/file_bytes.hpp"
#include "platform/file_error.hpp"
#include "pricefiles/entry/cycle_model_files.hpp"

#include <exception>
#include <system_error>

namespace qv {
namespace {

constexpr const char* kOptions = "OPTIONS";

// The lines of a text file; none when it cannot be read.
std::vector<TPreviewLine> TextLines(const std::filesystem::path& File, TPreviewStyle Style)
{
    std::vector<std::string> lines;
    try {
        // A false answer and an exception end alike in no lines, so an unreadable companion text
        // does not cost a Bradley preview the lines it already has.
        if (!ReadFileLines(File, lines)) return {};
    } catch (const std::exception&) {
        return {};
    }
    std::vector<TPreviewLine> out;
    out.reserve(lines.size());
    for (std::string& line : lines)
        out.push_back({std::move(line), Style});
    return out;
}

// The description of the section's event, or nothing when the section holds none.
std::optional<std::string> SectionEvent(const TSpecIniFile& Ini, const std::string& Section)
{
    // The definition starts from the section's defaults and EventRead completes it. Weight, name
    // and orbs are read only because the call needs somewhere to put them; the description comes
    // from the definition alone.
    TEventDef def = EventReadDefaults(Ini, Section);
    double weight = EmptyValue, orbProp = EmptyValue, orbShift = EmptyValue;
    std::string name;
    if (!EventRead(def, weight, Ini, Section, name, orbProp, orbShift, 0)) return std::nullopt;
    return EventText(def);
}

// One event line for each section Prefix + First..Last that holds an event; Label gives the text
// before the description.
template <class LabelFn>
void AddEvents(std::vector<TPreviewLine>& Lines, const TSpecIniFile& Ini, const std::string& Prefix,
               int First, int Last, LabelFn Label)
{
    // Both ends are included and a section without an event is skipped, not taken as the end: with
    // events in L1 and L3 only, the lines are labelled "L1 " and "L3 ".
    for (int i = First; i <= Last; ++i)
        if (const auto text = SectionEvent(Ini, Prefix + std::to_string(i)))
            Lines.push_back({Label(i) + *text, TPreviewStyle::Event});
}

std::string NoLabel(int)
{
    return {};
}

} // namespace

TPreviewKind PreviewKindOf(const std::filesystem::path& File)
{
    // A name without an extension gives an empty text here, matches nothing below and ends as
    // None.
    const std::string ext = platform::UpperCaseAnsi(File.extension().string());
    if (ext == ".ASC" || ext == ".PRN" || ext == ".TXT") return TPreviewKind::Text;
    if (ext == ".INF" || ext == ".DAT") return TPreviewKind::Information;
    if (ext == ".HYP") return TPreviewKind::Hypothesis;
    if (ext == ".LMD") return TPreviewKind::EventList;
    if (ext == ".DMD") return TPreviewKind::BlackBox;
    if (ext == ".CYC") return TPreviewKind::CycleModel;
    if (ext == ".BMD") return TPreviewKind::BradleyModel;
    if (ext == ".KNW") return TPreviewKind::Knowledge;
    return TPreviewKind::None;
}

std::optional<std::filesystem::path> CompanionFile(const std::filesystem::path& File,
                                                   std::string_view Extension)
{
    // A bare file name has an empty parent path; "." makes the search run in the current folder.
    const std::filesystem::path folder = File.parent_path().empty() ? "." : File.parent_path();
    // The stem drops only the last extension, so "a.b.BMD" with ".TXT" looks for "a.b.TXT".
    return platform::FindFileInFolder(folder, File.stem().string() + std::string(Extension));
}

TFilePreview FilePreview(const std::filesystem::path& File, bool InformationAsSymbols)
{
    TFilePreview preview;
    preview.Kind = PreviewKindOf(File);
    auto& lines = preview.Lines;
    switch (preview.Kind) {
    case TPreviewKind::None:
        break;
    case TPreviewKind::Text:
    case TPreviewKind::BlackBox:
        lines = TextLines(File, TPreviewStyle::Plain);
        break;
    case TPreviewKind::Information:
        lines = TextLines(File, InformationAsSymbols ? TPreviewStyle::Symbols : TPreviewStyle::Plain);
        break;
    case TPreviewKind::Hypothesis: {
        const TSpecIniFile ini(File);
        // The header line is added even when the key is absent, so the events start at the second
        // line in any case.
        lines.push_back({ini.ReadString(kOptions, "HEADER", ""), TPreviewStyle::Plain});
        AddEvents(lines, ini, "Event", 0, 300, NoLabel);
        break;
    }
    case TPreviewKind::EventList: {
        const TSpecIniFile ini(File);
        lines.push_back({ini.ReadString(kOptions, "USERNAME", ""), TPreviewStyle::Plain});
        lines.push_back({ini.ReadString(kOptions, "FORMULA", ""), TPreviewStyle::Plain});
        AddEvents(lines, ini, "L", 1, 50, [](int i) { return "L" + std::to_string(i) + " "; });
        break;
    }
    case TPreviewKind::CycleModel: {
        const TSpecIniFile ini(File);
        // The default -1 lies outside the known types, so a file without the key gets an empty
        // line; a default of 0 would claim "sun rise".
        lines.push_back({CycleTypeText(ini.ReadInteger(CycleModelOptionsSection, CycleTypeKey, -1)),
                         TPreviewStyle::Plain});
        AddEvents(lines, ini, "Event", 0, 50, [](int i) { return std::to_string(i) + " "; });
        break;
    }
    case TPreviewKind::BradleyModel: {
        {
            const TSpecIniFile ini(File);
            lines.push_back(
                {"Stock File - " + ini.ReadString(CycleModelOptionsSection, BradleyStockFileKey, ""),
                 TPreviewStyle::Plain});
            lines.push_back(
                {"Index - " + ini.ReadString(CycleModelOptionsSection, BradleyAnalyzingIndexKey, ""),
                 TPreviewStyle::Plain});
            lines.push_back(
                {"Interval - " + ini.ReadString(CycleModelOptionsSection, BradleyTestingIntervalKey, ""),
                 TPreviewStyle::Plain});
        }
        // The companion's lines follow the three header lines; without a companion the preview
        // ends with those three.
        if (const auto text = CompanionFile(File, ".TXT")) {
            std::vector<TPreviewLine> more = TextLines(*text, TPreviewStyle::Plain);
            lines.insert(lines.end(), more.begin(), more.end());
        }
        // Only the path is handed on; the picture is not opened here.
        if (const auto picture = CompanionFile(File, ".BMP")) preview.Picture = *picture;
        break;
    }
    case TPreviewKind::Knowledge: {
        const TSpecIniFile ini(File);
        AddEvents(lines, ini, "ITEM-", 0, 50, NoLabel);
        break;
    }
    }
    return preview;
}

void DeleteManagedFiles(const std::vector<std::filesystem::path>& Files)
{
    auto remove = [](const std::filesystem::path& file) {
        std::error_code ec;
        // std::filesystem::remove answers false without an error code when the file does not
        // exist, so both results are tested. A file already gone therefore throws too, with no
        // reason after its name.
        if (!std::filesystem::remove(file, ec) || ec)
            throw platform::FileError("Cannot delete file \"" + file.string() + "\"" +
                                      (ec ? ": " + ec.message() : std::string()));
    };
    for (const std::filesystem::path& file : Files) {
        // The companions go before the model. If one of them cannot be deleted, the model is still
        // there, and a later call with it finds the companions that remain; those already deleted
        // are simply not found.
        if (PreviewKindOf(file) == TPreviewKind::BradleyModel)
            for (const char* ext : {".TXT", ".BMP"})
                if (const auto companion = CompanionFile(file, ext)) remove(*companion);
        remove(file);
    }
}

} // namespace qv
