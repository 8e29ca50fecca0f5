/*
 * Converts orbs between degrees, cell text and stored bytes, and changes the global aspect tables
 * for the dialog. Adding an aspect writes straight into those tables, except for its orbs, which
 * go into the caller's working rows. Undoing such changes therefore needs a snapshot taken before
 * the first edit.
 */
#include "chartdata/settings/orb_settings.hpp"

#include "chartdata/settings/orbs_file.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/short_string.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/text/number_text.hpp"

#include <algorithm>

namespace qv {

namespace {
constexpr char Degree = '\xB0';
} // namespace

std::string OrbCellText(double Degrees)
{
    return FloatToFixedText(4, 1, Degrees) + Degree;
}

std::string NatalOrbCellText(double Degrees)
{
    return Degrees == NatalOrbByVectors ? std::string("**") : OrbCellText(Degrees);
}

std::string OrbCellNumberText(const std::string& Text)
{
    std::string s;
    for (char c : Text)
        if (static_cast<unsigned char>(c) > 32 && c != Degree) s += c;
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) s[comma] = '.';
    return s;
}

bool OrbCellNumber(const std::string& Text, double& Value)
{
    const std::string s = OrbCellNumberText(Text);
    return !s.empty() && TextToFloatOk(s, Value);
}

std::uint8_t OrbByte(double Degrees)
{
    // Written as a negation so that NaN gives 0 along with zero and negative orbs.
    if (!(Degrees > 0)) return 0;
    // Large values leave here, before the multiplication and rounding. Below the limit 2.5 gives
    // 25, and 0.25 gives 2 because the half goes to the even number.
    if (Degrees >= GreatestOrb) return 255;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(Round(Degrees * 10), 0, 255));
}

bool SelectableOrb(double Degrees)
{
    return Degrees >= 0 && Degrees <= 20;
}

bool CanAddAspect(int Count)
{
    return Count < AddAspectLimit;
}

bool CanDeleteAspect(int Count)
{
    return Count > BuiltInAspectCount;
}

OrbSettingsSnapshot TakeOrbSettingsSnapshot()
{
    OrbSettingsSnapshot s;
    s.Count = AspectsInUse;
    s.Rows = AspectTable;
    s.ShortNames = AspectShortNames;
    s.Records = AspectGlyphRecords;
    s.Glyphs = AspectGlyphs;
    s.Enabled = NatalAspectSelection;
    s.Vectors = OrbTable;
    s.Natal = Natal_OrbV;
    s.Synastry = Synastry_OrbV;
    s.Declination = DeclinationOrb;
    return s;
}

void RestoreOrbSettingsSnapshot(const OrbSettingsSnapshot& Snapshot)
{
    AspectsInUse = Snapshot.Count;
    AspectTable = Snapshot.Rows;
    AspectShortNames = Snapshot.ShortNames;
    AspectGlyphRecords = Snapshot.Records;
    AspectGlyphs = Snapshot.Glyphs;
    NatalAspectSelection = Snapshot.Enabled;
    OrbTable = Snapshot.Vectors;
    Natal_OrbV = Snapshot.Natal;
    Synastry_OrbV = Snapshot.Synastry;
    DeclinationOrb = Snapshot.Declination;
}

bool AddUserAspect(OrbTableRows& Working, double Angle, double Orb, const std::string& Name,
                   const GlyphRecord& Record)
{
    const int count = AspectKindsInUse();
    if (!CanAddAspect(count)) return false;
    // Rows count from 1, but AspectTable, the records and Working count from 0, while the glyph
    // strings and short names use the row number itself. With 20 aspects in use the new one is row
    // 21: index 20 in the first group, 21 in the second.
    const int row = count + 1;
    const auto index = static_cast<std::size_t>(row - 1);
    AspectRow& aspect = AspectTable[index];
    aspect.Angle = Angle;
    aspect.Name = CutToCapacity(Name, AspectNameCapacity);
    GlyphRecord& record = AspectGlyphRecords[index];
    record = Record;
    record.Glyph = CutToCapacity(record.Glyph, GlyphCapacity);
    AspectGlyphs[static_cast<std::size_t>(row)] = record.Glyph;
    AspectShortNames[static_cast<std::size_t>(row)] = aspect.Name.substr(0, AspectShortNameCapacity);
    Working[index].fill(OrbByte(Orb));
    // The count is raised last, once the row's data is filled in.
    AspectsInUse = row;
    return true;
}

bool DeleteLastUserAspect()
{
    const int count = AspectKindsInUse();
    if (!CanDeleteAspect(count)) return false;
    // Lowering the count is enough, since AddUserAspect overwrites the freed row's angle, name,
    // glyph data and working orbs when it is used again.
    AspectsInUse = count - 1;
    return true;
}

} // namespace qv
