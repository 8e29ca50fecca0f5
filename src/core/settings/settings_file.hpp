#pragma once
// The settings-file object of the program: the platform's INI file plus the value encodings that the
// settings files of every subsystem use (doubles with ten decimals, arrays with a trailing ",", float
// arrays with a trailing ";", byte sets with "*" for the empty set, string lists with a leading
// separator).
//
// Numbers are always written with "." as decimal point.
#include "core/lists/byte_set.hpp"
#include "platform/ini_file.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TSpecIniFile : public platform::IniFile
{
public:
    using platform::IniFile::IniFile;

    // "%19.10f" with every blank removed: 1.5 gives "1.5000000000".
    void WriteDouble(std::string_view Section, std::string_view Key, double Value);
    // The first "," counts as the decimal point, trailing blanks are ignored; an absent key or a text
    // that is no number gives Default.
    double ReadDouble(std::string_view Section, std::string_view Key, double Default) const;

    // Every element in decimal followed by ",": {1, 2, 3} gives "1,2,3,".
    void WriteIntegerArray(std::string_view Section, std::string_view Key,
                           const std::vector<std::int32_t>& Values);
    void WriteWordArray(std::string_view Section, std::string_view Key,
                        const std::vector<std::uint16_t>& Values);
    void WriteByteArray(std::string_view Section, std::string_view Key,
                        const std::vector<std::uint8_t>& Values);
    // Values takes Defaults (its size included); word i of the stored text then sets element i - 1.
    // Words are separated by control characters, blanks and ","; a word that is no number keeps the
    // element's default, and words beyond the array are ignored. A word array element takes the low
    // 16 bits of the number read, a byte array element its low 8 bits.
    void ReadIntegerArray(std::string_view Section, std::string_view Key, std::vector<std::int32_t>& Values,
                          const std::vector<std::int32_t>& Defaults) const;
    void ReadWordArray(std::string_view Section, std::string_view Key, std::vector<std::uint16_t>& Values,
                       const std::vector<std::uint16_t>& Defaults) const;
    void ReadByteArray(std::string_view Section, std::string_view Key, std::vector<std::uint8_t>& Values,
                       const std::vector<std::uint8_t>& Defaults) const;

    // Every element in the general float form (up to 15 significant digits, ".") followed by ";":
    // {1.5, 2, 0.25} gives "1.5;2;0.25;".
    void WriteFloatArray(std::string_view Section, std::string_view Key, const std::vector<double>& Values);
    // As the integer arrays, with ";" in place of "," as separator and "." as decimal point.
    void ReadFloatArray(std::string_view Section, std::string_view Key, std::vector<double>& Values,
                        const std::vector<double>& Defaults) const;

    // The members in ascending order, each followed by ","; the empty set gives "*".
    void WriteByteSet(std::string_view Section, std::string_view Key, const TByteSet& Value);
    // An empty text (absent key included) gives Default. Otherwise every word adds its number's low
    // byte; a word that is no number, or a number whose low byte is 255, adds nothing, so "*" is the
    // empty set and member 255 never comes back.
    void ReadByteSet(std::string_view Section, std::string_view Key, TByteSet& Value,
                     const TByteSet& Default) const;

    // A text that a user typed (a name, a note, a formula): every control character (codes below 32
    // and 127) is written as a blank, so no value can begin a key or a section of its own.
    void WriteUserText(std::string_view Section, std::string_view Key, std::string_view Value);

    // Every item preceded by Separator: {"a", "b"} with '|' gives "|a|b".
    void WriteStrings(std::string_view Section, std::string_view Key, const std::vector<std::string>& Strings,
                      char Separator);
    // Clears Strings, then adds every non-empty piece between separators, in order.
    void ReadStrings(std::string_view Section, std::string_view Key, std::vector<std::string>& Strings,
                     char Separator) const;

    // Erases every section named by a line that holds both "[" and "]" (the line with its brackets
    // removed); EraseSectionsWithPrefix only those whose name begins with Prefix (case counts).
    void EraseAllSections();
    void EraseSectionsWithPrefix(std::string_view Prefix);
};

// The folder that stands for the Windows folder of the system: the per-user configuration folder
// (platform::ConfigurationFolder(), "~/.config/quorvane") as text without a final separator. Throws
// platform::FileError when no home folder is known.
std::string WindowsDirectory();

// The words of a stored array text: separated by every character below 32, the blank and the given
// separator; runs of separators count as one.
std::vector<std::string> SplitSettingWords(std::string_view Text, char Separator);

// The platform's general float text: up to 15 significant digits, no trailing zeros, "." always,
// scientific form ("1.5E-7", "1E20") for very small and very large magnitudes.
std::string FloatToGeneralText(double Value);

} // namespace qv
