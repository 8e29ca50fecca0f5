#pragma once
// The edits the Charting Tool's planetary and measuring pages make, without windows: the texts of
// the manual angles and the targets they set, the steps of "H", the counters' scale ladder, the
// harmonic scales that fit a figure's spans, and the group edits of measuring figures.
#include <string>
#include <vector>

namespace qv {

class TPrimitive;

// --- manual angles (page 13) ---
// An angle in degrees as its packed D.MMSS text with four decimals ("15.3000" for 15.5 degrees).
std::string ManualAngleText(double Degrees);
// The "Step" and "Initial angle" texts from the angles at points 1 and 2; Sign the sign (0 Aries ..
// 11 Pisces) for a single body, -1 for a pair (the sign list hidden).
struct TManualAngles
{
    std::string Step, Initial;
    int Sign = -1;
};
TManualAngles ManualAngles(bool OneBody, double A1, double A2);
// The angle point 2 is moved to by "Step" (typed in D.MMSS) from A1; false when it is no number.
bool StepTarget(const std::string& Step, bool OneBody, double A1, double& Target);
// The angle point 1 is moved to by "Initial angle" (D.MMSS within the sign for a single body, of
// the pair otherwise): the angle congruent to the typed one nearest to A; false when no number.
bool InitialTarget(const std::string& Initial, int Sign, bool OneBody, double A, double& Target);
// The line of "H" for N steps: a blank before each of 360 i / N (i = 1..N) in D.MMSS, whole values
// as integers (" 30 60 ... 360" for 12).
std::string HarmonicStepsLine(int N);

// --- the counters (page 23) ---
// One step up or down the ladder of price scales.
double ScaleLadderUp(double V);
double ScaleLadderDown(double V);
// The scales s with which the 2D distance of spans A (x) and B (price) equals one of the radii R
// (decimal degrees): s = |B| / sqrt(R^2 - A^2), kept when 0.00001 <= P / T <= 100000 (T = |A|,
// P = |B| / s); none when a span is empty or 0.
struct TScaleChoice
{
    double Value = 0;
    std::string Text;
};
std::vector<TScaleChoice> HarmonicScaleChoices(double A, double B, const std::vector<double>& Radii);
// The radii of "2D_Harmonic_Angles.lst" (packed D.MMSS values, one a line) in decimal degrees; empty
// when the file is missing or holds none.
std::vector<double> ReadHarmonicAngles(const std::string& Path);
// Group edits: the bodies and zodiac into the members of measure index 1 or 2, the scale into 1..6,
// the alignment into the measuring figures of Counter_Kind 9.
void SetGroupCounterBodies(const std::vector<TPrimitive*>& Group, int Obj, int Obj2, int Zod);
void SetGroupCounterScale(const std::vector<TPrimitive*>& Group, double Scale);
void SetGroupCounterAlignment(const std::vector<TPrimitive*>& Group, int Alignment);

} // namespace qv
