#pragma once
// The editing steps of the planetary picture formula (body slot 34), apart from the editor's widgets:
// adding a body with plus or minus, a constant angle, a regular circle, the circle through two
// longitudes at two moments ("Calculate") and the galactic centre ("GC"). Every step keeps the
// formula within its 50 codes (core/positionformulas has the codes and the evaluation).
#include <string>
#include <vector>

namespace qv {

inline constexpr std::size_t PictureFormulaCapacity = 50;
inline constexpr double PictureMomentEmpty = 1e10;

// The body codes the editor's body list offers: slots 0..39 without 15, 16 and 34.
std::vector<int> PictureFormulaBodyCodes();

// A number as the formula holds it: width 9, 5 decimals.
std::string PictureFormulaNumber(double Value);

// The body with plus (alone when the formula is empty) or with minus (always with its sign).
void AppendPictureBody(std::string& Formula, int Body, bool Plus);
// A constant angle with plus: the sign index (0 Aries) times 30 plus the packed D.MMSS angle.
void AppendPictureAngle(std::string& Formula, int SignIndex, double AngleDms);
// A regular circle of the packed D.MMSS rate (degrees a year), with plus or minus.
void AppendPictureCircle(std::string& Formula, double RateDms, bool Plus);

// "Calculate" is enabled while both moments are set and differ.
bool PictureCircleCalculable(double T1, double T2);

struct PictureCircle
{
    bool Done = false;     // false when the moments give no span
    double RateDms = 0;    // the rate field: |rate| in packed D.MMSS
    double AngleDms = 0;   // the angle field: the longitude at 2000.0 within its sign, packed
    int SignIndex = 0;     // the sign list: the sign of that longitude, 0 Aries
    double Rate = 0;       // degrees a year, signed
    double Longitude0 = 0; // the longitude at 2000-01-01 0:00
    std::string Formula;   // the new formula: the circle, then the angle
};

// The regular circle through L1 (packed D.MMSS) at T1 and L2 at T2 (Julian centuries from 1900.0):
// the rate is the shorter arc from L1 to L2 over the span in tropical years, and the longitude at
// 2000.0 lies on the same arc's line, so the circle passes through both points.
PictureCircle CalculatePictureCircle(double T1, double T2, double L1Dms, double L2Dms);

// "GC": the galactic centre from 265°27'15" at 1900.0 to 266°50'32" one Julian century later.
inline constexpr double GalacticCenterT1 = 0;
inline constexpr double GalacticCenterT2 = 1;
inline constexpr double GalacticCenterL1Dms = 265.2715;
inline constexpr double GalacticCenterL2Dms = 266.5032;
PictureCircle GalacticCenterCircle();

// The formula as the editor shows it: body codes as their glyphs (BodyGlyphs), 250 and 251 as "+" and
// "-", the digits of constants and rates as they are, and " PERIOD" after each regular circle.
std::string FormulaToDisplayText(const std::string& Formula);

} // namespace qv
