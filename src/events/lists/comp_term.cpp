/*
 * Reads one term of a composite model from its file section and works out the orb for events made
 * from it. ReadFromIni fills the fields; ComputeOrb then picks one of the stored masks by
 * coordinate system, bodies and rule switches and puts the result in Orb. Reading does not touch
 * Orb, so ComputeOrb has to follow each read or change of those fields.
 */
#include "events/lists/comp_term.hpp"

#include "core/base/short_string.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/dms.hpp"
#include "events/evaluation/coord_body_rules.hpp"

namespace qv {

namespace {

constexpr double DefaultMask = 5;
constexpr int Moon = 1;

} // namespace

TCompTerm::TCompTerm() : Curve(1, GlobalBarCount) {}

void TCompTerm::ReadFromIni(const TSpecIniFile& Ini, std::string_view Section)
{
    Kind = Ini.ReadInteger(Section, "Kind", 0);
    Zod = static_cast<std::uint8_t>(Ini.ReadInteger(Section, "Zod", 0));
    Obj1 = Ini.ReadInteger(Section, "Obj1", 0);
    Obj2 = Ini.ReadInteger(Section, "Obj2", 0);
    VHEditMask1Value = Ini.ReadDouble(Section, "VHEditMask1Value", DefaultMask);
    VHEditMask2Value = Ini.ReadDouble(Section, "VHEditMask2Value", DefaultMask);
    VHEditMask3Value = Ini.ReadDouble(Section, "VHEditMask3Value", DefaultMask);
    VHEditMask4Value = Ini.ReadDouble(Section, "VHEditMask4Value", DefaultMask);
    VHEditMask6Value = Ini.ReadDouble(Section, "VHEditMask6Value", DefaultMask);
    VComboBox8ItemIndex = Ini.ReadInteger(Section, "VComboBox8ItemIndex", 1);
    VHarmonic = Ini.ReadDouble(Section, "VHarmonic", 1);
    VComboBox7ItemIndex = Ini.ReadInteger(Section, "VComboBox7ItemIndex", 1);
    VSpeedButton16Down = Ini.ReadBool(Section, "VSpeedButton16Down", false);
    VMiddleMoveTwiceFaster = Ini.ReadBool(Section, "VMiddleMoveTwiceFaster", true);
    VSmoothTargetFunction = Ini.ReadBool(Section, "VSmoothTargetFunction", false);
    // The present value serves as the default, so a term object read a second time carries the
    // earlier section's CircleOrbis and Period over where the keys are absent.
    CircleOrbis = Ini.ReadDouble(Section, "CircleOrbis", CircleOrbis);
    Period = Ini.ReadDouble(Section, "Period", Period);
    Header = CutToCapacity(Ini.ReadString(Section, "Header", ""));
    W = Ini.ReadDouble(Section, "W", 1);
    Result = 0;
    Selected = Ini.ReadBool(Section, "Selected", true);
}

void TCompTerm::ComputeOrb()
{
    const bool pairRules = VComboBox7ItemIndex == 1;
    const bool bounded = PairHasBoundedElongation(Obj1, Obj2, Zod) && !VSpeedButton16Down && pairRules;
    const double harmonic = VHarmonic == 0 ? 1.0 : VHarmonic;
    double x = 0;
    switch (Zod) {
    case 4:
        x = DmsToDecimal(VHEditMask3Value);
        break;
    case 5:
        x = DmsToDecimal(VHEditMask2Value);
        break;
    default:
        // Degrees and minutes become decimal before the division: mask 8.3 with harmonic 2 gives
        // 8.5 / 2 = 4.25.
        x = DmsToDecimal(VHEditMask1Value) / harmonic;
        if ((Zod == 0 || Zod == 1 || Zod == 7 || Zod == 8) && (Obj2 == Moon || (pairRules && Obj1 == Moon)))
            x = DmsToDecimal(VHEditMask4Value) / harmonic;
        break;
    }
    // This replaces whatever the switch chose, and the harmonic does not narrow it.
    if (bounded) x = DmsToDecimal(VHEditMask2Value);
    if (x == 0) x = 1;
    // Assigned last, so neither the conversion nor the replacement of 0 by 1 applies to system 8:
    // a mask 6 of 0 stays 0.
    if (Zod == 8) x = VHEditMask6Value;
    Orb = x;
}

} // namespace qv
