/*
 * Builds and displays the code string of a planetary picture formula. Each step makes its codes, a
 * signed body or a signed number between two equal markers, and Append joins them under the
 * capacity. CalculatePictureCircle turns two dated longitudes into a yearly rate and a longitude
 * at 2000.0, then writes both through the same append steps. FormulaToDisplayText walks the codes
 * back into text, relying on the markers coming in pairs.
 */
#include "chartdata/pictureformula/picture_formula_editing.hpp"

#include "core/geometry/angles.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>

namespace qv {

namespace {

void Append(std::string& Formula, const std::string& Codes)
{
    Formula += Codes;
    // The cut takes the tail, so codes that already fitted stay and only new ones are lost.
    if (Formula.size() > PictureFormulaCapacity) Formula.resize(PictureFormulaCapacity);
}

std::string Bracketed(unsigned char Marker, bool Plus, double Value)
{
    std::string codes(1, static_cast<char>(Marker));
    codes += static_cast<char>(Plus ? FormulaPlus : FormulaMinus);
    codes += PictureFormulaNumber(Value);
    codes += static_cast<char>(Marker);
    return codes;
}

// Packed D.MMSS keeping the fraction of the seconds (26.84222° is 26.503199); the seconds are
// rounded to 1e-4 first, so 19.9999999999° is 20° and not 19°59'59.99".
double PackedDms(double Degrees)
{
    // The sign is set aside because floor rounds downwards: -1.5 would split from -2, whereas this
    // way it packs to -1.30.
    const double sign = Degrees < 0 ? -1.0 : 1.0;
    const double total = std::round(std::fabs(Degrees) * 3600.0 * 1e4) / 1e4;
    const double d = std::floor(total / 3600.0);
    const double m = std::floor((total - d * 3600.0) / 60.0);
    const double s = total - d * 3600.0 - m * 60.0;
    return sign * (d + m / 100.0 + s / 10000.0);
}

} // namespace

std::vector<int> PictureFormulaBodyCodes()
{
    std::vector<int> codes;
    // Slot 34 is the formula's own body, so offering it would let the formula refer to itself.
    for (int b = 0; b < 40; ++b)
        if (b != 15 && b != 16 && b != 34) codes.push_back(b);
    return codes;
}

std::string PictureFormulaNumber(double Value)
{
    return FloatToFixedText(9, 5, Value);
}

void AppendPictureBody(std::string& Formula, int Body, bool Plus)
{
    std::string codes;
    if (!Plus || !Formula.empty()) codes += static_cast<char>(Plus ? FormulaPlus : FormulaMinus);
    // Body 0 becomes a NUL character, so the formula must be handled by its length and not as a C
    // string.
    codes += static_cast<char>(static_cast<unsigned char>(Body));
    Append(Formula, codes);
}

void AppendPictureAngle(std::string& Formula, int SignIndex, double AngleDms)
{
    // The sign adds whole degrees only, so the packed minutes and seconds survive the sum: index 8
    // with 26.5032 gives 266.5032.
    Append(Formula, Bracketed(FormulaConstantMarker, true, SignIndex * 30.0 + AngleDms));
}

void AppendPictureCircle(std::string& Formula, double RateDms, bool Plus)
{
    Append(Formula, Bracketed(FormulaRateMarker, Plus, RateDms));
}

bool PictureCircleCalculable(double T1, double T2)
{
    return T1 != PictureMomentEmpty && T2 != PictureMomentEmpty && T1 != T2;
}

PictureCircle CalculatePictureCircle(double T1, double T2, double L1Dms, double L2Dms)
{
    PictureCircle circle;
    if (!PictureCircleCalculable(T1, T2)) return circle;
    // When T1 is the later moment both the span and the arc change sign, so the rate comes out the
    // same.
    const double years = (T2 - T1) * DaysPerJulianCentury / TropicalYearDays;
    if (years == 0) return circle;
    const double l1 = DmsToDecimal(L1Dms);
    const double l2 = DmsToDecimal(L2Dms);
    // One signed shorter-arc difference for the rate and the longitude at 2000.0: the circle then
    // passes through both points also when the arc crosses 0°.
    const double arc = SignedAngleDifference(l1, l2);
    circle.Rate = arc / years;
    circle.RateDms = PackedDms(std::fabs(circle.Rate));
    const double t2000 = JulianCenturies1900(2000, 1, 1, 0);
    circle.Longitude0 = AngleMod(360, l1 + arc * (t2000 - T1) / (T2 - T1));
    circle.AngleDms = PackedDms(AngleMod(30, circle.Longitude0));
    circle.SignIndex = ZodiacSignOf(circle.Longitude0) - 1;
    // RateDms is a magnitude, so the direction travels only in the Plus argument; a rate of
    // exactly 0 is written with minus.
    AppendPictureCircle(circle.Formula, circle.RateDms, circle.Rate > 0);
    AppendPictureAngle(circle.Formula, circle.SignIndex, circle.AngleDms);
    circle.Done = true;
    return circle;
}

PictureCircle GalacticCenterCircle()
{
    return CalculatePictureCircle(GalacticCenterT1, GalacticCenterT2, GalacticCenterL1Dms,
                                  GalacticCenterL2Dms);
}

std::string FormulaToDisplayText(const std::string& Formula)
{
    std::string text;
    bool inRate = false;
    bool inConstant = false;
    for (const char ch : Formula) {
        const auto code = static_cast<unsigned char>(ch);
        if (code == FormulaPlus) {
            text += '+';
        } else if (code == FormulaMinus) {
            text += '-';
        } else if (code == FormulaRateMarker) {
            // The word is added at the closing marker, so a packed rate of 0.005 shows as "+
            // 0.00500 PERIOD".
            if (inRate) text += " PERIOD";
            inRate = !inRate;
        } else if (code == FormulaConstantMarker) {
            inConstant = !inConstant;
        } else if (inRate || inConstant) {
            // This test must precede the glyph lookup: the space that pads a number is code 32,
            // which is also a body slot.
            text += ch;
        } else if (code < BodyGlyphs.size()) {
            text += BodyGlyphs[code];
        }
    }
    return text;
}

} // namespace qv
