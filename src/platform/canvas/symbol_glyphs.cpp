#include "platform/canvas/symbol_glyphs.hpp"

#include "platform/code_page.hpp"

#include <QFontMetrics>
#include <array>

namespace platform {

namespace {

struct Entry
{
    unsigned char code;
    char32_t character;
    const char* shortName;
};

// The symbol font's codes as the default glyph records use them: bodies, house cusps, signs,
// aspects, the Uranian points and the marks of the event texts.
constexpr Entry kEntries[] = {
    // Bodies, slots 0..17
    {91, U'\u2609', "Sun"},
    {95, U'\u263D', "Moon"},
    {97, U'\u263F', "Me"},
    {99, U'\u2640', "Ve"},
    {103, U'\u2642', "Ma"},
    {106, U'\u2643', "Ju"},
    {109, U'\u2644', "Sa"},
    {111, U'\u2645', "Ur"},
    {114, U'\u2646', "Ne"},
    {119, U'\u2647', "Pl"},
    {120, U'\u26B7', "Chi"},
    {122, U'\u26B3', "Cer"},
    {123, U'\u26B5', "Jun"},
    {124, U'\u26B4', "Pal"},
    {125, U'\u26B6', "Ves"},
    {252, 0, "Ecl"},
    {248, 0, "EcN"},
    {250, U'\u25CF', "NM"},
    // House cusps, slots 18..29
    {132, 0, "Asc"},
    {235, 0, "2H"},
    {236, 0, "3H"},
    {237, 0, "IC"},
    {238, 0, "5H"},
    {171, 0, "6H"},
    {139, 0, "Dsc"},
    {147, 0, "8H"},
    {149, 0, "9H"},
    {155, 0, "MC"},
    {239, 0, "11H"},
    {240, 0, "12H"},
    // Slots 30..39
    {241, U'\u260A', "NN"},
    {242, U'\u260B', "SN"},
    {121, 0, "WM"},
    {160, U'\u26B8', "BM"},
    {243, 0, "Pic"},
    {255, U'\u2297', "PF"},
    {166, 0, "PSa"},
    {126, 0, "Prs"},
    {162, 0, "Ep"},
    {161, 0, "Vx"},
    // House glyphs 1..12 (houses other than the cusps above)
    {131, 0, "H1"},
    {133, 0, "H2"},
    {134, 0, "H3"},
    {135, 0, "H4"},
    {137, 0, "H5"},
    {138, 0, "H6"},
    {141, 0, "H8"},
    {142, 0, "H9"},
    {143, 0, "H10"},
    {145, 0, "H11"},
    {146, 0, "H12"},
    // Signs 1..12
    {165, U'\u2648', "Ar"},
    {167, U'\u2649', "Ta"},
    {170, U'\u264A', "Gem"},
    {174, U'\u264B', "Canc"},
    {177, U'\u264C', "Leo"},
    {180, U'\u264D', "Vir"},
    {182, U'\u264E', "Lib"},
    {184, U'\u264F', "Sc"},
    {190, U'\u2650', "Sag"},
    {191, U'\u2651', "Capr"},
    {195, U'\u2652', "Aq"},
    {198, U'\u2653', "Pis"},
    // Aspects 1..24
    {201, U'\u260C', "0"},
    {204, U'\u26B9', "60"},
    {205, U'\u25A1', "90"},
    {207, U'\u25B3', "120"},
    {210, U'\u260D', "180"},
    {211, U'\u26BA', "30"},
    {213, U'\u26BB', "150"},
    {215, U'\u2220', "45"},
    {216, U'\u26BC', "135"},
    {218, 0, "Q"},
    {219, 0, "D"},
    {220, 0, "bQ"},
    {223, 0, "Td"},
    {225, 0, "S7"},
    {226, 0, "N"},
    {227, 0, "bN"},
    {228, 0, "V"},
    {229, 0, "C"},
    {230, 0, "An"},
    {231, 0, "CA"},
    {232, 0, "18"},
    {233, U'\u2225', "Par"},
    {234, 0, "CPar"},
    {222, 0, "22.5"},
    // Uranian points
    {101, 0, "Cup"},
    {104, 0, "Had"},
    {107, 0, "Zeu"},
    {112, 0, "Kro"},
    {163, 0, "Apo"},
    {172, 0, "Adm"},
    {178, 0, "Vul"},
    {189, 0, "Pos"},
    // Marks of the event texts
    {244, U'\u25B2', "up"},
    {245, U'\u25BC', "dn"},
    {246, U'\u25A0', "in"},
    {247, U'\u2192', "->"},
    {200, U'\u2194', "<->"},
    {199, U'\u2195', "<>"},
};

const std::array<SymbolGlyph, 256>& Table()
{
    static const std::array<SymbolGlyph, 256> table = [] {
        std::array<SymbolGlyph, 256> t{};
        for (const Entry& e : kEntries)
            t[e.code] = SymbolGlyph{e.character, e.shortName};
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
    if (g.character != 0 && (!metrics || metrics->inFontUcs4(static_cast<uint>(g.character))))
        return QString::fromUcs4(&g.character, 1);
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
