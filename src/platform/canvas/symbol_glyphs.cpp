#include "platform/canvas/symbol_glyphs.hpp"

#include "platform/code_page.hpp"

#include <QFontMetrics>
#include <QList>
#include <array>

namespace platform {

namespace {

struct Entry
{
    unsigned char code;
    const char8_t* text;
    const char* shortName;
};

// The symbol font's codes as the default glyph records use them: bodies, house cusps, signs,
// aspects, the Uranian points and the marks of the event texts. Every text is one the drawing family
// holds: the minor aspects, whose own characters (U+26B9..U+26BC) it lacks, take the nearest it has
// (the six-armed asterisk for the sextile, the barred wedges for the semi-sextile and the quincunx,
// the square and the half square for the sesquiquadrate).
constexpr Entry kEntries[] = {
    // Bodies, slots 0..17
    {91, u8"\u2609", "Sun"},
    {95, u8"\u263D", "Moon"},
    {97, u8"\u263F", "Me"},
    {99, u8"\u2640", "Ve"},
    {103, u8"\u2642", "Ma"},
    {106, u8"\u2643", "Ju"},
    {109, u8"\u2644", "Sa"},
    {111, u8"\u2645", "Ur"},
    {114, u8"\u2646", "Ne"},
    {119, u8"\u2647", "Pl"},
    {120, u8"\u26B7", "Chi"},
    {122, u8"\u26B3", "Cer"},
    {123, u8"\u26B5", "Jun"},
    {124, u8"\u26B4", "Pal"},
    {125, u8"\u26B6", "Ves"},
    {252, nullptr, "Ecl"},
    {248, nullptr, "EcN"},
    {250, u8"\u25CF", "NM"},
    // House cusps, slots 18..29
    {132, nullptr, "Asc"},
    {235, nullptr, "2H"},
    {236, nullptr, "3H"},
    {237, nullptr, "IC"},
    {238, nullptr, "5H"},
    {171, nullptr, "6H"},
    {139, nullptr, "Dsc"},
    {147, nullptr, "8H"},
    {149, nullptr, "9H"},
    {155, nullptr, "MC"},
    {239, nullptr, "11H"},
    {240, nullptr, "12H"},
    // Slots 30..39
    {241, u8"\u260A", "NN"},
    {242, u8"\u260B", "SN"},
    {121, nullptr, "WM"},
    {160, u8"\u26B8", "BM"},
    {243, nullptr, "Pic"},
    {255, u8"\u2297", "PF"},
    {166, nullptr, "PSa"},
    {126, nullptr, "Prs"},
    {162, nullptr, "Ep"},
    {161, nullptr, "Vx"},
    // House glyphs 1..12 (houses other than the cusps above)
    {131, nullptr, "H1"},
    {133, nullptr, "H2"},
    {134, nullptr, "H3"},
    {135, nullptr, "H4"},
    {137, nullptr, "H5"},
    {138, nullptr, "H6"},
    {141, nullptr, "H8"},
    {142, nullptr, "H9"},
    {143, nullptr, "H10"},
    {145, nullptr, "H11"},
    {146, nullptr, "H12"},
    // Signs 1..12
    {165, u8"\u2648", "Ar"},
    {167, u8"\u2649", "Ta"},
    {170, u8"\u264A", "Gem"},
    {174, u8"\u264B", "Canc"},
    {177, u8"\u264C", "Leo"},
    {180, u8"\u264D", "Vir"},
    {182, u8"\u264E", "Lib"},
    {184, u8"\u264F", "Sc"},
    {190, u8"\u2650", "Sag"},
    {191, u8"\u2651", "Capr"},
    {195, u8"\u2652", "Aq"},
    {198, u8"\u2653", "Pis"},
    // Aspects 1..24
    {201, u8"\u260C", "0"},
    {204, u8"\u2217", "60"},
    {205, u8"\u25A1", "90"},
    {207, u8"\u25B3", "120"},
    {210, u8"\u260D", "180"},
    {211, u8"\u22BB", "30"},
    {213, u8"\u22BC", "150"},
    {215, u8"\u2220", "45"},
    {216, u8"\u25A1\u2220", "135"},
    {218, nullptr, "Q"},
    {219, nullptr, "D"},
    {220, nullptr, "bQ"},
    {223, nullptr, "Td"},
    {225, nullptr, "S7"},
    {226, nullptr, "N"},
    {227, nullptr, "bN"},
    {228, nullptr, "V"},
    {229, nullptr, "C"},
    {230, nullptr, "An"},
    {231, nullptr, "CA"},
    {232, nullptr, "18"},
    {233, u8"\u2225", "Par"},
    {234, nullptr, "CPar"},
    {222, nullptr, "22.5"},
    // Uranian points
    {101, nullptr, "Cup"},
    {104, nullptr, "Had"},
    {107, nullptr, "Zeu"},
    {112, nullptr, "Kro"},
    {163, nullptr, "Apo"},
    {172, nullptr, "Adm"},
    {178, nullptr, "Vul"},
    {189, nullptr, "Pos"},
    // Marks of the event texts
    {244, u8"\u25B2", "up"},
    {245, u8"\u25BC", "dn"},
    {246, u8"\u25A0", "in"},
    {247, u8"\u2192", "->"},
    {200, u8"\u2194", "<->"},
    {199, u8"\u2195", "<>"},
};

const std::array<SymbolGlyph, 256>& Table()
{
    static const std::array<SymbolGlyph, 256> table = [] {
        std::array<SymbolGlyph, 256> t{};
        for (const Entry& e : kEntries)
            t[e.code] = SymbolGlyph{reinterpret_cast<const char*>(e.text), e.shortName};
        return t;
    }();
    return table;
}

} // namespace

SymbolGlyph SymbolGlyphOf(unsigned char code)
{
    return Table()[code];
}

QString SymbolGlyphText(unsigned char code, const QFontMetrics* metrics)
{
    const SymbolGlyph g = Table()[code];
    if (g.text) {
        const QString text = QString::fromUtf8(g.text);
        bool drawn = true;
        if (metrics)
            for (const uint c : text.toUcs4())
                drawn = drawn && metrics->inFontUcs4(c);
        if (drawn) return text;
    }
    if (g.shortName) return QString::fromLatin1(g.shortName);
    return QString(QChar(ToUnicodeChar(code)));
}

QString SymbolText(std::string_view codes, const QFontMetrics* metrics)
{
    QString result;
    for (char c : codes)
        result += SymbolGlyphText(static_cast<unsigned char>(c), metrics);
    return result;
}

} // namespace platform
