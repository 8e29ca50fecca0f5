// Text conversion between the engine's single-byte strings and Qt's Unicode strings.
//
// The engine keeps its texts as std::string of single bytes: Windows-1252 for everything, except the
// Russian captions, which are Windows-1251. The conversion happens at the window edge. Bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D in 1252; 0x98 in 1251) map to the C1
// control character of the same number and back, so every byte string survives a round trip.
// A character that the code page cannot hold becomes "?" (one "?" per character, also for
// characters outside the Basic Multilingual Plane).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

enum class CodePage {
    Windows1252, // Western European: the program's texts, file contents and names
    Windows1251, // Cyrillic: the Russian captions
};

QString ToUnicode(std::string_view bytes, CodePage codePage = CodePage::Windows1252);
std::string FromUnicode(const QString& text, CodePage codePage = CodePage::Windows1252);

// One character each way; FromUnicodeChar gives '?' for a character the code page cannot hold.
char16_t ToUnicodeChar(unsigned char byte, CodePage codePage = CodePage::Windows1252);
char FromUnicodeChar(char16_t ch, CodePage codePage = CodePage::Windows1252);

// The short forms the windows use at their edge: an engine text as a window shows it, and a window's
// text as the engine keeps it (both Windows-1252).
inline QString U(std::string_view text)
{
    return ToUnicode(text);
}
inline std::string A(const QString& text)
{
    return FromUnicode(text);
}

} // namespace platform
