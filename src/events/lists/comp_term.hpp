#pragma once
// A composite model's term as the criteria iterator reads it to make events: one body or a pair of
// bodies in one coordinate system, with a harmonic, orbs, a period and a weight, read from one section
// of a composite-model file ("Options" holds "Count", the terms are "Term0" .. "Term<Count-1>"), and
// the orb an event made from it receives. The keys are those the composite model windows write; this
// term object is separate from theirs.
//
// Orbs are kept as the windows show them, D.MMSS (8.3 is 8 degrees 30 minutes), except the orb of
// coordinate system 8, which is a plain number.
#include "astro/darray/d_array.hpp"
#include "core/settings/settings_file.hpp"
#include "prices/distribution/distribution.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class TCompTerm
{
public:
    // The curve has one value per bar of the loaded history (GlobalBarCount, none before a history
    // is loaded), all 0; the other fields take the values below.
    TCompTerm();

    double Orb = 0; // the effective orb in decimal degrees, set by ComputeOrb
    std::int32_t Kind = 0;
    std::uint8_t Zod = 0;            // coordinate system
    std::int32_t Obj1 = 0, Obj2 = 0; // body slots
    double VHEditMask1Value = 0;     // orb of most coordinate systems
    double VHEditMask2Value = 0;     // orb of declination and of pairs of bounded elongation
    double VHEditMask3Value = 0;     // orb of geocentric latitude
    double VHEditMask4Value = 0;     // orb when the Moon takes part
    double VHEditMask6Value = 0;     // orb of coordinate system 8, a plain number
    std::int32_t VComboBox8ItemIndex = 0;
    double VHarmonic = 0;
    std::int32_t VComboBox7ItemIndex = 0; // 1 selects the Moon and bounded-pair rules
    bool VSpeedButton16Down = false;      // set: the bounded-elongation rule is off
    bool VMiddleMoveTwiceFaster = false;
    bool VSmoothTargetFunction = false;
    double CircleOrbis = 1;
    double Period = 30;
    TDArray Curve;              // indices 1 .. bars
    TDistribution Distribution; // the term's distribution curve, empty when the term is made
    std::string Header;         // at most 255 characters
    double W = 1;               // weight
    double Result = 0;
    bool Selected = true;

    // Reads the section's keys (named as the fields); absent keys give: the masks 5,
    // VComboBox8ItemIndex 1, VHarmonic 1, VComboBox7ItemIndex 1, VMiddleMoveTwiceFaster true,
    // W 1, Selected true, the rest 0, false or empty; CircleOrbis and Period keep their values.
    // Result becomes 0.
    void ReadFromIni(const TSpecIniFile& Ini, std::string_view Section);

    // Orb := the mask of the coordinate system in decimal degrees (latitude, system 4: mask 3;
    // declination, system 5: mask 2; any other: mask 1 divided by the harmonic, or in systems 0, 1,
    // 7 and 8 mask 4 divided by the harmonic when the Moon is Obj2, or Obj1 with the pair rules on);
    // mask 2 instead for a pair of bounded elongation with the pair rules on and the rule not
    // switched off; 1 for an orb of 0; in system 8 mask 6 as it stands. A harmonic of 0 counts as 1.
    void ComputeOrb();
};

} // namespace qv
