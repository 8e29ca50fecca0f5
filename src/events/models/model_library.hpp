#pragma once
// The model library and the files of the 'Read Model' window.
//
// The library is the folder "Events_Lib" of the program folder. Its index "db.ini" lists the
// categories in key ITEMS of section OPTIONS, separated by "@", each as file-name prefix, "^" and
// caption ("CODE1^Caption one@CODE2^Caption two"). A library model is a file of that folder named
// prefix + "^" + model name + extension; the prefix is matched without regard to case. A model may
// be a template: the key names of its section REPLACE are tokens to replace, of which "@OBJECT1"
// (a body slot 0..9 chosen by the user) is the one handled, and key "@HEADER_OBJECT1" captions the
// choice. A model may have a document: the file of its name with the extension ".doc" beside it.
//
// A template model is never changed: what the user gets is a copy in the "Ini" folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* ModelLibraryFolder = "Events_Lib";
inline constexpr const char* ModelLibraryIndexFile = "db.ini";
inline constexpr const char* ModelLibraryItemsKey = "ITEMS";
inline constexpr const char* ModelTemplateSection = "REPLACE";
inline constexpr const char* TemplateObjectKey = "@OBJECT1";
inline constexpr const char* TemplateObjectCaptionKey = "@HEADER_OBJECT1";
inline constexpr const char* ReadModelSettingsFile = "Ini\\D_GetHypFile.ini";

// The file chosen last in the 'Read Model' window (empty when the program begins).
extern std::string LastModelFile;

struct TModelCategory
{
    std::string Code;    // the file-name prefix
    std::string Caption; // what the category list shows
};

// The categories of the index file (the library's "db.ini" by default); none when the file does not
// exist or ITEMS is empty. A word without "^" has an empty caption.
std::vector<TModelCategory> ReadModelCategories(const std::filesystem::path& IndexFile);
// The library folder on the disk.
std::filesystem::path ModelLibraryPath();

struct TLibraryModel
{
    std::filesystem::path File;
    std::string Name; // the part of the file name between the first "^" and the following "."
};

// The text between the first "^" and the next "." ("ABC^Trend.lmd" gives "Trend").
std::string LibraryModelName(std::string_view FileName);
// The files of the folder that match the mask and whose name begins with Code + "^", without regard
// to case, in name order.
std::vector<TLibraryModel> ListLibraryModels(const std::filesystem::path& Folder, std::string_view Code,
                                             std::string_view Mask);

struct TModelTemplate
{
    std::vector<std::string> Replacements; // the key names of section REPLACE
    std::string ObjectCaption;             // the value of "@HEADER_OBJECT1"
};
TModelTemplate ReadModelTemplate(const std::filesystem::path& ModelFile);

// The memo line of a model file: USERNAME of section OPTIONS, else its HEADER.
std::string ModelDescription(const std::filesystem::path& ModelFile);

// The model's document (its name with ".doc", matched without regard to case), when it exists.
std::optional<std::filesystem::path> ModelDocument(const std::filesystem::path& ModelFile);

// The copy of a template model that the user gets: the file's lines with every "@OBJECT1" replaced
// by the body's decimal index when Replacements holds that key (without regard to case), saved
// atomically into the "Ini" folder under the file's own name without its folder (an existing copy
// is replaced). The copy's path. Throws platform::FileError when the model cannot be read or the
// copy cannot be written.
std::filesystem::path MakeTemplateCopy(const std::filesystem::path& ModelFile,
                                       const std::vector<std::string>& Replacements, int Body);

// The window's stored choices ("Ini\D_GetHypFile.ini", section OPTIONS): I1 the category, I2 the
// library model, I3 the body, -1 for none.
struct TReadModelChoices
{
    int Category = -1;
    int Model = -1;
    int Body = -1;
};
// The stored choices, each key with the given default; nothing when the file cannot be read.
std::optional<TReadModelChoices> LoadReadModelChoices(const TReadModelChoices& Defaults);
// Stores them; any failure is ignored.
void SaveReadModelChoices(const TReadModelChoices& Choices);

} // namespace qv
