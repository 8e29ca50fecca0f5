/*
 * Converts between planetary angles and editable texts, works out harmonic scales and hands
 * counter settings to groups of figures. ManualAngles turns two angles into texts, and StepTarget
 * and InitialTarget turn such texts back into target angles under the same sign conventions, so
 * the three must change together. The group setters write only to the figures whose measuring mode
 * or kind fits the setting.
 */
#include "chart/tool/planetary_edits.hpp"

#include "chart/figures/primitive.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace qv {

std::string ManualAngleText(double Degrees)
{
    return TrimShort(FloatToFixedText(10, 4, DecimalToDmsRounded(Degrees)));
}

TManualAngles ManualAngles(bool OneBody, double A1, double A2)
{
    TManualAngles m;
    m.Step = ManualAngleText(OneBody ? A2 - A1 : A1 - A2);
    if (OneBody) {
        double a = AngleMod(360, A1);
        // A full turn counts as 0, or the division below would give sign 12. An angle of 95 gives
        // sign 3 and an initial 5.
        if (a == 360) a = 0;
        m.Sign = static_cast<int>(std::trunc(a)) / 30;
        m.Initial = ManualAngleText(AngleMod(30, a));
    } else {
        m.Initial = ManualAngleText(360 - AngleMod(360, A1));
    }
    return m;
}

bool StepTarget(const std::string& Step, bool OneBody, double A1, double& Target)
{
    double s = 0;
    if (!TextToFloatTry(Step, s, 0)) return false;
    // ManualAngles gives the two-body step as A1 - A2, so it is negated here to arrive at A2
    // again.
    if (!OneBody) s = -s;
    Target = A1 + DmsToDecimal(s);
    return true;
}

bool InitialTarget(const std::string& Initial, int Sign, bool OneBody, double A, double& Target)
{
    double v = 0;
    if (!TextToFloatTry(Initial, v, 0)) return false;
    // A sign adds whole degrees only, so it can be added before the conversion: sign 3 and 5 give
    // 95.
    const double target = OneBody ? DmsToDecimal(30.0 * Sign + v) : 360 - DmsToDecimal(v);
    // Going by the signed difference keeps the full turns of A: from 725, a target of 10 gives
    // 730.
    Target = A + SignedAngleDifference(A, target);
    return true;
}

std::string HarmonicStepsLine(int N)
{
    std::string line;
    for (int i = 1; i <= N; ++i) {
        const double v = DecimalToDmsRounded(360.0 * i / N);
        // N = 8 gives whole values, 45, 90 and so on up to 360, written without decimals.
        if (v == std::floor(v)) {
            line += " " + std::to_string(static_cast<long long>(std::llround(v)));
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "%8.4f", v);
            line += " " + TrimShort(text);
        }
    }
    return line;
}

namespace {

constexpr std::array<double, 13> Ladder{0.000001, 0.000005, 0.00001, 0.00005, 0.0001, 0.0005, 0.001,
                                        0.005,    0.01,     0.05,    0.1,     0.5,    1};

} // namespace

double ScaleLadderUp(double V)
{
    if (V == 0) return Ladder[0];
    for (std::size_t i = 0; i + 1 < Ladder.size(); ++i)
        if (V == Ladder[i]) return Ladder[i + 1];
    // Reached from the last rung and for values off the ladder: 1 gives 2, and 2.4 gives 3.
    return std::round(V) + 1;
}

double ScaleLadderDown(double V)
{
    for (std::size_t i = 1; i < Ladder.size(); ++i)
        if (V == Ladder[i]) return Ladder[i - 1];
    return std::round(V) - 1;
}

std::vector<TScaleChoice> HarmonicScaleChoices(double A, double B, const std::vector<double>& Radii)
{
    std::vector<TScaleChoice> choices;
    if (IsEmptyValue(A) || IsEmptyValue(B) || A == 0 || B == 0) return choices;
    for (const double R : Radii) {
        // R is the hypotenuse over the legs A and B / s. For A = 3, B = 8 and R = 5, q is 16, s is
        // 2 and the price leg 4. A radius not above |A| has no such triangle.
        const double q = R * R - A * A;
        if (!(q > 0)) continue;
        const double s = std::fabs(B) / std::sqrt(q);
        const double T = std::fabs(A), P = std::fabs(B) / s;
        const double ratio = P / T;
        // Written as a negated range so that a ratio that is not a number is dropped too.
        if (!(ratio >= 0.00001 && ratio <= 100000)) continue;
        choices.push_back({s, "distance=" + AngleToText(1, R) + "  scale=" + FloatToCompactText(false, s) +
                                  " (T=" + AngleToText(1, T) + " Price=" + AngleToText(1, P) + ")"});
    }
    return choices;
}

std::vector<double> ReadHarmonicAngles(const std::string& Path)
{
    std::vector<double> radii;
    std::ifstream in(Path);
    std::string line;
    // A file that does not open gives an empty list, and a line that does not read as a number is
    // skipped.
    while (std::getline(in, line)) {
        double v = 0;
        if (TextToFloatTry(TrimShort(line), v, 0)) radii.push_back(DmsToDecimal(v));
    }
    return radii;
}

void SetGroupCounterBodies(const std::vector<TPrimitive*>& Group, int Obj, int Obj2, int Zod)
{
    for (TPrimitive* f : Group) {
        const int index = f->MeasureModeIndex();
        if (index != 1 && index != 2) continue;
        // Each number is stored in one byte, so it must lie in 0 to 255 to survive the cast.
        f->Counter_Obj = static_cast<std::uint8_t>(Obj);
        f->Counter_Obj2 = static_cast<std::uint8_t>(Obj2);
        f->Counter_Zod = static_cast<std::uint8_t>(Zod);
    }
}

void SetGroupCounterScale(const std::vector<TPrimitive*>& Group, double Scale)
{
    for (TPrimitive* f : Group) {
        const int index = f->MeasureModeIndex();
        if (index >= 1 && index <= 6) f->Counter_Scale = Scale;
    }
}

void SetGroupCounterAlignment(const std::vector<TPrimitive*>& Group, int Alignment)
{
    for (TPrimitive* f : Group)
        if (f->Kind == TFigureKind::Measuring && f->Counter_Kind == 9) f->Counter_Allign = Alignment;
}

} // namespace qv
