#pragma once
// The File Manager's engine: the kinds of data files it browses (folder, mask, whether another
// folder may be chosen), the preview of one file as lines of plain text and of event descriptions
// in the symbol font, and the deletion of files with a Bradley model's companions.
//
// The kind of a file is decided by its extension, upper-cased, so "model.hyp" previews as a
// hypothesis file. Event sections are read with EventRead (current body numbering) and shown with
// EventText; a section that does not hold an event adds no line.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TFileManagerKind
{
    const char* Item;      // the kind list's text
    const char* Folder;    // under the program folder ("" for the program folder itself)
    const char* Mask;      // matched without regard to case
    bool DirectoryEnabled; // whether the user may browse to another folder
};

inline constexpr std::array<TFileManagerKind, 8> FileManagerKinds = {{
    {"Stock Charts", "TIME_SET", "*.ASC;*.TXT;*.PRN", true},
    {"Information Files", "", "*.INF;*.DAT", true},
    {"Hypothesis Files", "DYN", "*.HYP", true},
    {"S.Search Models", "DYN", "*.LMD", false},
    {"Black Box Files", "DYN", "*.DMD", true},
    {"Williams Models", "DYN", "*.CYC", true},
    {"Bradley Models", "BRADLEY", "*.BMD", true},
    {"Knowledge DB Files", "DYN", "*.KNW", true},
}};

enum class TPreviewKind {
    None,         // an extension the manager does not preview
    Text,         // ".ASC", ".PRN", ".TXT": the file as it stands
    Information,  // ".INF", ".DAT": the file as it stands, in the symbol font or as text
    Hypothesis,   // ".HYP": header and events Event0..Event300
    EventList,    // ".LMD": user name, formula and events L1..L50
    BlackBox,     // ".DMD": the file as it stands
    CycleModel,   // ".CYC": the cycle type's sentence and events Event0..Event50
    BradleyModel, // ".BMD": stock file, index, interval, the ".TXT" lines and the ".BMP" picture
    Knowledge,    // ".KNW": items ITEM-0..ITEM-50
};

enum class TPreviewStyle {
    Plain,   // the window's font, black
    Event,   // the symbol font, red (event descriptions)
    Symbols, // the symbol font, black (an information file shown as symbols)
};

struct TPreviewLine
{
    std::string Text; // single-byte text (Windows-1252, or symbol-font codes)
    TPreviewStyle Style = TPreviewStyle::Plain;
    bool operator==(const TPreviewLine&) const = default;
};

struct TFilePreview
{
    TPreviewKind Kind = TPreviewKind::None;
    std::vector<TPreviewLine> Lines;
    std::filesystem::path Picture; // a Bradley model's ".BMP" companion; empty when there is none
};

TPreviewKind PreviewKindOf(const std::filesystem::path& File);

// The preview of the file. InformationAsSymbols: an information file in the symbol font ("Symbols")
// rather than as text. A text that cannot be read gives no lines; a settings file without the keys
// gives empty header lines and no event lines.
TFilePreview FilePreview(const std::filesystem::path& File, bool InformationAsSymbols = true);

// The file beside `File` with the same name and the extension (".TXT"), matched without regard to
// case; nothing when there is none.
std::optional<std::filesystem::path> CompanionFile(const std::filesystem::path& File,
                                                   std::string_view Extension);

// Deletes the files in order; for a ".BMD" its ".TXT" and ".BMP" companions first. Throws
// platform::FileError at the first file that cannot be deleted; the deletions before it stand.
void DeleteManagedFiles(const std::vector<std::filesystem::path>& Files);

} // namespace qv
