/*
 * Turns compiled-in codes, sizes and colours into default glyph records, and copies the glyphs of
 * the current records into plain string tables for quick lookup. Data run one way: constants,
 * Default...Record functions, record arrays, RefreshGlyphTables, tables; an edited record
 * therefore shows in the tables only after the next refresh. The arrays and tables are shared
 * mutable globals, first filled during static initialisation. The two text functions stand apart:
 * they convert single records and touch neither arrays nor tables.
 */
#include "core/glyphs/glyph_tables.hpp"

#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/text/number_text.hpp"

#include <vector>

namespace qv {

namespace {

// The symbol font's codes of the program's glyphs (the platform layer's symbol table maps the same
// codes): body slots 0..39, signs 1..12, aspect kinds 1..24.
constexpr unsigned char BodyCodes[BodyGlyphCount] = {
    91,  95,  97,  99,  103, 106, 109, 111, 114, 119,           // Sun .. Pluto
    120, 122, 123, 124, 125,                                    // Chiron, Ceres, Juno, Pallas, Vesta
    252, 248, 250,                                              // Eclipse, Eclipse Next, New Moon
    132, 235, 236, 237, 238, 171, 139, 147, 149, 155, 239, 240, // house cusps 1..12
    241, 242, 121, 160, 243, 255, 166, 126, 162, 161,           // nodes .. Vx
};
constexpr unsigned char SignCodes[SignGlyphCount] = {165, 167, 170, 174, 177, 180,
                                                     182, 184, 190, 191, 195, 198};
// The position gives the kind (kind k at index k - 1), so the codes must not be sorted: the 222 at
// the end belongs to kind 24.
constexpr unsigned char AspectCodes[24] = {201, 204, 205, 207, 210, 211, 213, 215, 216, 218, 219, 220,
                                           223, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 222};

// Sizes of the body glyphs, slots 0..39.
constexpr std::uint16_t BodySizes[BodyGlyphCount] = {
    34, 27, 27, 30, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27,
    27, 27, 27, 25, 25, 25, 25, 25, 25, 25, 27, 27, 31, 31, 27, 27, 27, 25, 25, 25,
};

// The house glyphs until the fonts file gives the cusp slots' glyphs.
constexpr unsigned char HouseCodes[12] = {131, 133, 134, 135, 137, 138, 139, 141, 142, 143, 145, 146};

constexpr std::uint32_t Rgb(std::uint32_t R, std::uint32_t G, std::uint32_t B)
{
    // Red takes the lowest byte: Rgb(255, 144, 0) is 255 + 144 * 256 = 37119. Nothing is masked,
    // so an argument above 255 would spill into the next colour.
    return R | (G << 8) | (B << 16);
}

constexpr std::uint32_t Red = Rgb(255, 0, 0);
constexpr std::uint32_t Green = Rgb(0, 128, 0);
constexpr std::uint32_t Teal = Rgb(0, 128, 128);
constexpr std::uint32_t Purple = Rgb(128, 0, 128);
constexpr std::uint32_t Maroon = Rgb(128, 0, 0);
constexpr std::uint32_t Navy = Rgb(0, 0, 128);

std::uint32_t BodyColor(int Slot)
{
    switch (Slot) {
    case 0:
        return Rgb(255, 144, 0);
    case 1:
        return Rgb(0, 0, 160);
    case 2:
    case 8:
        return Teal;
    case 3:
        return Green;
    case 4:
        return Red;
    case 5:
    case 7:
    case 9:
    // Slots 18, 21, 24 and 27 are the cusps of houses 1, 4, 7 and 10 (slot 17 + house); the other
    // cusps fall to the default, black.
    case 18:
    case 21:
    case 24:
    case 27:
    case 30:
    case 32:
    case 36:
        return Purple;
    default:
        return 0;
    }
}

std::uint32_t AspectColor(int Kind)
{
    // Kinds above 24, the user's rows, are caught here. Kinds that pass all the tests, such as 14,
    // 19 and 24, come out black.
    if (Kind == 1 || Kind == 3 || Kind == 5 || Kind > 24) return Red;
    if (Kind == 2 || Kind == 4 || Kind == 6) return Green;
    if (Kind >= 7 && Kind <= 9) return Maroon;
    if (Kind >= 10 && Kind <= 13) return Navy;
    if ((Kind >= 15 && Kind <= 18) || Kind == 21) return Teal;
    return 0;
}

GlyphRecord RecordOfCode(unsigned char Code, std::uint16_t Size, std::uint8_t Style, std::uint32_t Color)
{
    GlyphRecord r;
    // The cast keeps the byte, but where char is signed a code above 127 reads back negative;
    // compare it as unsigned char.
    r.Glyph = std::string(1, static_cast<char>(Code));
    r.Size = Size;
    r.Style = Style;
    r.Color = Color;
    return r;
}

// First shifts the array index to the numbering Of expects: with 0 element 0 is slot 0, with 1
// element 0 is sign or kind 1.
template <std::size_t N> std::array<GlyphRecord, N> Defaults(GlyphRecord (*Of)(int), int First)
{
    std::array<GlyphRecord, N> a;
    for (std::size_t i = 0; i < N; ++i)
        a[i] = Of(static_cast<int>(i) + First);
    return a;
}

// Item separates the fields of a record's text, Part a field's name from its value. Neither byte
// is escaped, so a glyph holding one would be split there on reading.
const char Item = '\x01';
const char Part = '\x02';

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal and does not throw, since position 0 is
    // valid even in an empty string.
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A decimal integer within [Lo, Hi].
bool ReadInteger(const std::string& Text, long long Lo, long long Hi, long long& Value)
{
    if (Text.empty() || Text.size() > 20) return false;
    std::size_t i = 0;
    bool negative = false;
    if (Text[0] == '-' || Text[0] == '+') {
        negative = Text[0] == '-';
        i = 1;
    }
    if (i == Text.size()) return false;
    long long v = 0;
    for (; i < Text.size(); ++i) {
        if (Text[i] < '0' || Text[i] > '9') return false;
        v = v * 10 + (Text[i] - '0');
        // Checking after each digit keeps v small enough that the next multiplication by 10 cannot
        // overflow. The cap must stay above the largest Hi passed in, now 4294967295.
        if (v > 10000000000LL) return false;
    }
    if (negative) v = -v;
    if (v < Lo || v > Hi) return false;
    // Value is written only on success, so a failed read leaves the caller's variable alone.
    Value = v;
    return true;
}

std::vector<std::string> Split(const std::string& Text, char Separator)
{
    // Starting with one empty part makes n separators give n + 1 parts, and an empty text one
    // empty part. The result thus always has an element for back() to extend.
    std::vector<std::string> parts(1);
    for (char c : Text) {
        if (c == Separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Reads the style marks among the parts from index From on.
void ReadStyleMarks(const std::vector<std::string>& Parts, std::size_t From, GlyphRecord& R)
{
    // Marks only add bits and unknown parts are passed over, so the caller must clear the style
    // beforehand if old bits should go.
    for (std::size_t i = From; i < Parts.size(); ++i) {
        if (Parts[i] == "fsBold") R.Style |= GlyphBold;
        if (Parts[i] == "fsItalic") R.Style |= GlyphItalic;
    }
}

} // namespace

GlyphRecord DefaultBodyGlyphRecord(int Slot)
{
    if (Slot < 0 || Slot >= BodyGlyphCount) return GlyphRecord{};
    return RecordOfCode(BodyCodes[Slot], BodySizes[Slot], 0, BodyColor(Slot));
}

GlyphRecord DefaultSignGlyphRecord(int Sign)
{
    if (Sign < 1 || Sign > SignGlyphCount) return GlyphRecord{};
    // Colours by element: fire dark red, earth black, air navy, water green.
    static constexpr std::uint32_t ElementColors[4] = {145, 0, 0x800000, 0x8000};
    // The colours repeat every four signs: sign 5 gives (5 - 1) % 4 = 0, the same entry as sign 1.
    return RecordOfCode(SignCodes[Sign - 1], 20, 0, ElementColors[(Sign - 1) % 4]);
}

GlyphRecord DefaultAspectGlyphRecord(int Kind)
{
    if (Kind < 1 || Kind > AspectGlyphCount) return GlyphRecord{};
    // The user's rows 25..84 start as the conjunction's glyph.
    return RecordOfCode(Kind <= 24 ? AspectCodes[Kind - 1] : 201, 20, GlyphBold, AspectColor(Kind));
}

std::array<GlyphRecord, BodyGlyphCount> BodyGlyphRecords =
    Defaults<BodyGlyphCount>(DefaultBodyGlyphRecord, 0);
std::array<GlyphRecord, SignGlyphCount> SignGlyphRecords =
    Defaults<SignGlyphCount>(DefaultSignGlyphRecord, 1);
std::array<GlyphRecord, AspectGlyphCount> AspectGlyphRecords =
    Defaults<AspectGlyphCount>(DefaultAspectGlyphRecord, 1);

std::array<std::string, BodyGlyphCount> BodyGlyphs;
std::array<std::string, SignGlyphCount + 1> SignGlyphs;
std::array<std::string, 13> HouseGlyphs;
std::array<std::string, AspectGlyphCount + 1> AspectGlyphs;
std::array<double, 15> GlyphSharedValues;

namespace {
// The tables are filled when the program opens; the houses have glyphs of their own until the fonts
// file is read (RefreshGlyphTables then gives them the cusp slots' glyphs).
void FillInitialTables()
{
    // The refresh has to come first: it writes the cusp slots' glyphs into HouseGlyphs and would
    // overwrite those set by the loop below.
    RefreshGlyphTables();
    for (int h = 1; h <= 12; ++h)
        HouseGlyphs[static_cast<std::size_t>(h)] = std::string(1, static_cast<char>(HouseCodes[h - 1]));
}
// The comma expression runs the fill once for its side effect. It must stay below the records and
// tables, because dynamic initialisers within one source file run in order of definition.
[[maybe_unused]] const bool TablesFilled = (FillInitialTables(), true);
} // namespace

void ResetGlyphRecords()
{
    BodyGlyphRecords = Defaults<BodyGlyphCount>(DefaultBodyGlyphRecord, 0);
    SignGlyphRecords = Defaults<SignGlyphCount>(DefaultSignGlyphRecord, 1);
    AspectGlyphRecords = Defaults<AspectGlyphCount>(DefaultAspectGlyphRecord, 1);
    // House glyphs end up as the cusp slots' glyphs, not as the start-up ones: house 1 holds code
    // 132 after a reset, 131 at start-up.
    RefreshGlyphTables();
}

void RefreshGlyphTables()
{
    for (int i = 0; i < BodyGlyphCount; ++i)
        BodyGlyphs[i] = CutToCapacity(BodyGlyphRecords[i].Glyph, GlyphCapacity);
    for (int s = 1; s <= SignGlyphCount; ++s)
        SignGlyphs[s] = CutToCapacity(SignGlyphRecords[s - 1].Glyph, GlyphCapacity);
    // Reads BodyGlyphs, so it must follow the body loop; house 1 takes slot 18, house 12 slot 29.
    for (int h = 1; h <= 12; ++h)
        HouseGlyphs[h] = BodyGlyphs[17 + h];
    for (int k = 1; k <= AspectGlyphCount; ++k)
        AspectGlyphs[k] = CutToCapacity(AspectGlyphRecords[k - 1].Glyph, GlyphCapacity);
    GlyphSharedValues.fill(EmptyValue);
}

// The default record of slot 0 (code 91, size 34) becomes "F_Ch" #2 "[" #1 "F_Size" #2 "34" #1
// "F_Color" #2 "37119". The font name is not written, since the reader sets it itself.
std::string GlyphRecordToText(const GlyphRecord& Record)
{
    std::string s = "F_Ch";
    s += Part;
    s += Record.Glyph;
    s += Item;
    s += "F_Size";
    s += Part;
    s += IntToShortText(Record.Size);
    s += Item;
    s += "F_Color";
    s += Part;
    s += IntToShortText(Record.Color);
    // The marks follow a Part, not an Item, and so belong to the colour item, where the reader
    // looks for them from its third part on.
    if (Record.Style & GlyphBold) s += std::string(1, Part) + "fsBold";
    if (Record.Style & GlyphItalic) s += std::string(1, Part) + "fsItalic";
    return s;
}

GlyphRecord GlyphRecordFromText(const std::string& Text, const GlyphRecord& Default)
{
    GlyphRecord r = Default;
    // A text without marks means a plain style; without this the bold of a default aspect record
    // would survive. An empty text keeps the default's style.
    if (!Text.empty()) r.Style = 0;
    for (const std::string& item : Split(Text, Item)) {
        const std::vector<std::string> parts = Split(item, Part);
        long long v = 0;
        // With the separator in the prefix a bare "F_Ch" is ignored. If a field occurs twice, the
        // later readable value wins.
        if (StartsWith(item, std::string("F_Ch") + Part)) {
            r.Glyph = CutToCapacity(parts.size() > 1 ? parts[1] : std::string(), GlyphCapacity);
        } else if (StartsWith(item, std::string("F_Size") + Part)) {
            if (parts.size() > 1 && ReadInteger(parts[1], 0, 65535, v))
                r.Size = static_cast<std::uint16_t>(v);
        } else if (StartsWith(item, std::string("F_Color") + Part)) {
            // A colour may be written as a signed 32-bit number (the system colours are negative).
            if (parts.size() > 1 && ReadInteger(parts[1], -2147483648LL, 4294967295LL, v))
                r.Color = static_cast<std::uint32_t>(v);
            // Parts 0 and 1 are the name and the number, so marks start at 2. They are read even
            // if the number was refused.
            ReadStyleMarks(parts, 2, r);
        } else if (item == std::string(1, Part) + "fsBold") {
            r.Style |= GlyphBold;
        } else if (item == std::string(1, Part) + "fsItalic") {
            r.Style |= GlyphItalic;
        }
    }
    if (r.Glyph.empty()) r.Glyph = Default.Glyph;
    r.FontName = GlyphFontName;
    return r;
}

} // namespace qv
