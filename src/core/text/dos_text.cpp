#include "core/text/dos_text.hpp"

#include <array>

namespace qv {

namespace {

using CodeTable = std::array<unsigned char, 256>;

const CodeTable& DosToWinTable()
{
    static const CodeTable table = [] {
        CodeTable t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c);
        for (int c = 0x80; c <= 0xAF; ++c)
            t[c] = static_cast<unsigned char>(c + 0x40); // the letters A..p
        for (int c = 0xB0; c <= 0xDF; ++c)
            t[c] = 0x20; // pseudo-graphics
        for (int c = 0xE0; c <= 0xEF; ++c)
            t[c] = static_cast<unsigned char>(c + 0x10); // the letters r..ya
        const unsigned char tail[16] = {0xA1, 0xBF, 0xAB, 0xBB, 0x22, 0x22, 0x20, 0x20,
                                        0xB0, 0xB7, 0xB7, 0x20, 0x20, 0xA4, 0xB7, 0x20};
        for (int i = 0; i < 16; ++i)
            t[0xF0 + i] = tail[i];
        return t;
    }();
    return table;
}

const CodeTable& WinToDosTable()
{
    static const CodeTable table = [] {
        CodeTable t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c);
        for (int c = 0x80; c <= 0xBF; ++c)
            t[c] = 0x20;
        t[0xA1] = 0xF0;
        t[0xA4] = 0xFD;
        t[0xAB] = 0xF2;
        t[0xB0] = 0xF8;
        t[0xB7] = 0xF9;
        t[0xBB] = 0xF3;
        t[0xBF] = 0xF1;
        for (int c = 0xC0; c <= 0xEF; ++c)
            t[c] = static_cast<unsigned char>(c - 0x40);
        for (int c = 0xF0; c <= 0xFF; ++c)
            t[c] = static_cast<unsigned char>(c - 0x10);
        return t;
    }();
    return table;
}

void Convert(const CodeTable& Table, const std::string& Text, std::string& Out)
{
    std::string s(Text.size(), '\0');
    for (std::size_t i = 0; i < Text.size(); ++i)
        s[i] = static_cast<char>(Table[static_cast<unsigned char>(Text[i])]);
    Out = s;
}

} // namespace

void DosToWinText(const std::string& Text, std::string& Out)
{
    Convert(DosToWinTable(), Text, Out);
}

void WinToDosText(const std::string& Text, std::string& Out)
{
    Convert(WinToDosTable(), Text, Out);
}

} // namespace qv
