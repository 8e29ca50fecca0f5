/*
 * Turns numbers, arrays, sets and string lists into one-line texts and back, on top of the string
 * reads and writes of the INI base class. Writers build the whole text first and store it with a
 * single WriteString. Array readers start from the defaults, split the stored text and convert it
 * word by word, so a bad word costs only its own element. The three integer array types share one
 * pair of templates. The section erasers gather names from the raw lines first and erase
 * afterwards.
 */
#include "core/settings/settings_file.hpp"

#include "core/text/float_format.hpp"
#include "core/text/number_text.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"

#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

template <typename T> std::string JoinIntegers(const std::vector<T>& Values)
{
    std::string text;
    for (T v : Values) {
        text += std::to_string(static_cast<long long>(v));
        text += ',';
    }
    return text;
}

// Word i sets element i - 1 through the integer reading; the fallback is the element's default.
template <typename T>
void ReadIntegers(const TSpecIniFile& Ini, std::string_view Section, std::string_view Key,
                  std::vector<T>& Values, const std::vector<T>& Defaults)
{
    // Defaults fix the size of the result: the text "7,x" over {1, 2, 3} gives {7, 2, 3}.
    Values = Defaults;
    // The splitter drops empty words, so positions close up: "1,,3" sets elements 0 and 1, not 0
    // and 2.
    const std::vector<std::string> words = SplitSettingWords(Ini.ReadString(Section, Key, ""), ',');
    for (std::size_t i = 0; i < words.size() && i < Values.size(); ++i) {
        std::int32_t n = 0;
        if (TextToIntOk(words[i], n)) Values[i] = static_cast<T>(n); // word and byte arrays keep the low bits
    }
}

} // namespace

std::vector<std::string> SplitSettingWords(std::string_view Text, char Separator)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : Text) {
        // Read as unsigned, because where char is signed a code above 127 would be negative, pass
        // the test for 32 or less and split the word.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || c == Separator) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word
            // is gathered.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string FloatToGeneralText(double Value)
{
    return FloatToStrF(Value, ntGeneral, 15, 0);
}

std::string WindowsDirectory()
{
    return platform::FromUnicode(QString::fromStdString(platform::ConfigurationFolder().string()));
}

void TSpecIniFile::WriteDouble(std::string_view Section, std::string_view Key, double Value)
{
    std::string text;
    // Only ten decimals survive: 1E-12 is stored as "0.0000000000" and reads back as 0. The blanks
    // removed are the padding to width 19.
    for (char c : FloatToFixedText(19, 10, Value))
        if (c != ' ') text += c;
    WriteString(Section, Key, text);
}

double TSpecIniFile::ReadDouble(std::string_view Section, std::string_view Key, double Default) const
{
    const std::string text = ReadString(Section, Key, "");
    double value = Default;
    // Default is returned outright, so the result does not depend on what a failed conversion
    // leaves in value.
    if (!TextToFloatOk(text, value)) return Default;
    return value;
}

void TSpecIniFile::WriteIntegerArray(std::string_view Section, std::string_view Key,
                                     const std::vector<std::int32_t>& Values)
{
    WriteString(Section, Key, JoinIntegers(Values));
}

void TSpecIniFile::WriteWordArray(std::string_view Section, std::string_view Key,
                                  const std::vector<std::uint16_t>& Values)
{
    WriteString(Section, Key, JoinIntegers(Values));
}

void TSpecIniFile::WriteByteArray(std::string_view Section, std::string_view Key,
                                  const std::vector<std::uint8_t>& Values)
{
    WriteString(Section, Key, JoinIntegers(Values));
}

void TSpecIniFile::ReadIntegerArray(std::string_view Section, std::string_view Key,
                                    std::vector<std::int32_t>& Values,
                                    const std::vector<std::int32_t>& Defaults) const
{
    ReadIntegers(*this, Section, Key, Values, Defaults);
}

void TSpecIniFile::ReadWordArray(std::string_view Section, std::string_view Key,
                                 std::vector<std::uint16_t>& Values,
                                 const std::vector<std::uint16_t>& Defaults) const
{
    ReadIntegers(*this, Section, Key, Values, Defaults);
}

void TSpecIniFile::ReadByteArray(std::string_view Section, std::string_view Key,
                                 std::vector<std::uint8_t>& Values,
                                 const std::vector<std::uint8_t>& Defaults) const
{
    ReadIntegers(*this, Section, Key, Values, Defaults);
}

void TSpecIniFile::WriteFloatArray(std::string_view Section, std::string_view Key,
                                   const std::vector<double>& Values)
{
    std::string text;
    for (double v : Values) {
        // Fifteen significant digits keep small magnitudes that WriteDouble would round to 0,
        // though the last bits of a double can still change on the way through the file.
        text += FloatToGeneralText(v);
        text += ';';
    }
    WriteString(Section, Key, text);
}

void TSpecIniFile::ReadFloatArray(std::string_view Section, std::string_view Key, std::vector<double>& Values,
                                  const std::vector<double>& Defaults) const
{
    Values = Defaults;
    // The comma does not separate words here. With "1,5;2" the first word is "1,5", which is
    // skipped below, so element 0 keeps its default and element 1 becomes 2.
    const std::vector<std::string> words = SplitSettingWords(ReadString(Section, Key, ""), ';');
    for (std::size_t i = 0; i < words.size() && i < Values.size(); ++i) {
        // Only the point is a decimal point here; a word that is no number keeps the default.
        if (words[i].find(',') != std::string::npos) continue;
        double v = 0;
        if (TextToFloatOk(words[i], v)) Values[i] = v;
    }
}

void TSpecIniFile::WriteByteSet(std::string_view Section, std::string_view Key, const TByteSet& Value)
{
    std::string text;
    for (std::size_t m = 0; m < Value.size(); ++m)
        if (Value.test(m)) {
            text += std::to_string(m);
            text += ',';
        }
    // An empty text would read back as the default, so the empty set needs a mark of its own.
    WriteString(Section, Key, text.empty() ? std::string_view("*") : std::string_view(text));
}

void TSpecIniFile::ReadByteSet(std::string_view Section, std::string_view Key, TByteSet& Value,
                               const TByteSet& Default) const
{
    const std::string text = ReadString(Section, Key, "");
    if (text.empty()) {
        Value = Default;
        return;
    }
    // Emptied only once a text is known to exist; members held before the call must not mix with
    // the stored ones.
    Value.reset();
    for (const std::string& word : SplitSettingWords(text, ',')) {
        std::int32_t n = 0;
        // A failed word becomes -1, whose low byte is 255, so the one test below drops it together
        // with member 255. By the same masking 258 adds member 2 and -2 adds member 254.
        if (!TextToIntOk(word, n)) n = -1;
        const unsigned low = static_cast<std::uint32_t>(n) & 0xFFu;
        if (low != 255) Value.set(low);
    }
}

void TSpecIniFile::WriteUserText(std::string_view Section, std::string_view Key, std::string_view Value)
{
    std::string text(Value);
    for (char& c : text) {
        // Without the unsigned reading, letters with codes above 127 would count as below 32 where
        // char is signed, and would be blanked.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    WriteString(Section, Key, text);
}

void TSpecIniFile::WriteStrings(std::string_view Section, std::string_view Key,
                                const std::vector<std::string>& Strings, char Separator)
{
    // Items go in unescaped, so none may contain Separator: ReadStrings would split it there. An
    // empty item is not restored either, since the reader drops empty pieces.
    std::string text;
    for (const std::string& s : Strings) {
        text += Separator;
        text += s;
    }
    WriteString(Section, Key, text);
}

void TSpecIniFile::ReadStrings(std::string_view Section, std::string_view Key,
                               std::vector<std::string>& Strings, char Separator) const
{
    Strings.clear();
    const std::string text = ReadString(Section, Key, "");
    std::string piece;
    for (char c : text) {
        // The leading separator closes an empty piece, which is dropped. Blanks belong to the
        // piece, unlike in SplitSettingWords, so "|a b|c" gives "a b" and "c".
        if (c == Separator) {
            if (!piece.empty()) Strings.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) Strings.push_back(std::move(piece));
}

namespace {

// Names come in line order with duplicates kept, and text outside the brackets stays in the name:
// "[Term1] x" gives "Term1 x".
std::vector<std::string> SectionNamesOfLines(const std::vector<std::string>& Lines)
{
    std::vector<std::string> names;
    for (const std::string& line : Lines) {
        if (line.find('[') == std::string::npos || line.find(']') == std::string::npos) continue;
        std::string name;
        for (char c : line)
            if (c != '[' && c != ']') name += c;
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

void TSpecIniFile::EraseAllSections()
{
    EraseSections(SectionNamesOfLines(ReadAll()));
}

void TSpecIniFile::EraseSectionsWithPrefix(std::string_view Prefix)
{
    std::vector<std::string> names = SectionNamesOfLines(ReadAll());
    // Removes the names to be spared, leaving those to erase. A name shorter than Prefix yields a
    // shorter piece and so never matches, while an empty Prefix matches every name and erases them
    // all.
    std::erase_if(names, [&](const std::string& name) {
        return std::string_view(name).substr(0, Prefix.size()) != Prefix;
    });
    EraseSections(names);
}

} // namespace qv
