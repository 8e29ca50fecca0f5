/*
 * Supplies the starting and shared state of the criteria window and the arithmetic that turns its
 * choices into steps and orbs. IteratorSets and IterOrbSteps each hand out a reference to one
 * object that lives until the program ends, so a change made through either is seen by every later
 * caller. LoadIterOrbSteps and StoreIterOrbSteps move step values between an array and an ini
 * file, and FamStepAndOrb takes its manual step from such an array. The step and orb it returns
 * have the meaning of S and O in FamDiagram, which samples nine neighbouring windows and their
 * sum.
 */
#include "eventcalc/iterator/iterator_state.hpp"

#include "core/bodies/body_cycles.hpp"
#include "core/settings/settings_file.hpp"

#include <exception>

namespace qv {

namespace {

// The result is {0, 2..9}: slot 1 is the one left out of 0..9.
TByteSet SunAndMercuryToPluto()
{
    TByteSet s = ByteSetRange(2, 9);
    s.set(0);
    return s;
}

double CyclePeriod(int Slot)
{
    CycleInfo info;
    BodyCycleInfo(Slot, info);
    return info.Period;
}

constexpr const char* OrbStepSection = "OPTIONS";

// Loading and storing both build their keys here, so a stored value is found again under the same
// name; slot 12 gives "D12".
std::string OrbStepKey(int Slot)
{
    return "D" + std::to_string(Slot);
}

} // namespace

TIteratorSets InitialIteratorSets()
{
    // Members that get no value below, such as Pos_BitBtn5 and the rulership conditions, keep what
    // their own default construction gives them.
    TIteratorSets s;
    const TByteSet planets = SunAndMercuryToPluto();
    const TByteSet sunToPluto = ByteSetRange(0, 9);
    s.Med_BitBtn_Planet1 = s.Med_BitBtn_Planet2 = s.Med_BitBtn_Planet3 = planets;
    s.Med_BitBtn_Asp = ByteSetRange(1, 5);
    s.Asp_BitBtn1 = s.Asp_BitBtn3 = planets;
    s.Asp_BitBtn2 = ByteSetRange(1, 5);
    s.Pos_BitBtn3 = sunToPluto;
    s.Pos_BitBtn4 = MakeByteSet({1});
    s.Figure_Planet1_BitBtn = s.Figure_Planet2_BitBtn = planets;
    s.Coord_Button = ByteSetRange(2, 6);
    // The range assignment replaces the whole set, so slot 0 must be added after it; the result is
    // {0, 2, 3, 4, 5, 6}.
    s.Coord_Button.set(0);
    s.Angl_Planet1_BitBtn = s.Angl_Planet2_BitBtn = planets;
    s.Angl_Planet1_BitBtn.set(30);
    s.Angl_Planet2_BitBtn.set(30);
    s.BitBtn_Pict_Obj1 = s.BitBtn_Pict_Obj2 = planets;
    s.BitBtn_Pict_Asp = MakeByteSet({1});
    s.BitBtn8 = ByteSetRange(2, 9);
    s.LeftRight_BitBtn_Planet1 = s.LeftRight_BitBtn_Planet2 = sunToPluto;
    s.ComeTo_BitBtn_Planet1 = s.ComeTo_BitBtn_Planet2 = planets;
    s.BitBtn9 = ByteSetRange(1, 9);
    s.BitBtn10 = sunToPluto;
    s.Stellium_H = MakeByteSet({1});
    s.BitBtn12 = s.BitBtn14 = sunToPluto;
    s.BitBtn16 = ByteSetRange(0, 4);
    s.BitBtn17 = sunToPluto;
    s.Wave_H = MakeByteSet({1});
    s.BitBtn26 = ByteSetRange(0, 4);
    s.BitBtn28 = sunToPluto;
    s.BitBtn29 = s.BitBtn30 = planets;
    s.BitBtn31 = ByteSetRange(0, 6);
    s.BitBtn32 = sunToPluto;
    s.BitBtn39 = s.BitBtn38 = sunToPluto;
    s.BitBtn40 = ByteSetRange(2, 6);
    s.BitBtn40.set(0);
    s.BitBtn41 = ByteSetRange(2, 9);
    // "Artificial Chart" and "Key Chart Similarity" begin with the sets their pages name.
    s.BitBtn22 = MakeByteSet({0, 2, 3, 4, 5});
    s.BitBtn23 = MakeByteSet({1, 5});
    s.BitBtn24 = ByteSetRange(0, 6);
    s.BitBtn34 = s.BitBtn35 = planets;
    return s;
}

TIteratorSets& IteratorSets()
{
    // The static is built once, on the first call; a caller that copies the result instead of
    // keeping the reference works on a detached set.
    static TIteratorSets sets = InitialIteratorSets();
    return sets;
}

TByteSet TransitReferenceBodies()
{
    // Left out of 0..39 are 15..17, 31 and 35..37, which leaves 33 slots.
    TByteSet s = ByteSetRange(0, 14) | ByteSetRange(18, 30) | ByteSetRange(32, 34);
    s.set(38);
    s.set(39);
    return s;
}

TIterOrbSteps& IterOrbSteps()
{
    static TIterOrbSteps steps = [] {
        TIterOrbSteps s;
        s.fill(3.0);
        return s;
    }();
    return steps;
}

std::string IterOrbStepFileName()
{
    return "IterOrbStep" + std::to_string(0) + ".ini";
}

void LoadIterOrbSteps(TIterOrbSteps& Steps, const std::string& FileName)
{
    try {
        const TSpecIniFile ini(FileName);
        // Values are gathered in a local array and copied only after all slots are read, so an
        // exception halfway cannot leave Steps half old and half new.
        TIterOrbSteps read;
        for (int i = 0; i < IterBodySlots; ++i)
            read[static_cast<std::size_t>(i)] = ini.ReadDouble(OrbStepSection, OrbStepKey(i), 3.0);
        Steps = read;
    } catch (const std::exception&) {
        Steps.fill(3.0);
    }
}

bool StoreIterOrbSteps(const TIterOrbSteps& Steps, const std::string& FileName)
{
    try {
        TSpecIniFile ini(FileName);
        for (int i = 0; i < IterBodySlots; ++i)
            ini.WriteDouble(OrbStepSection, OrbStepKey(i), Steps[static_cast<std::size_t>(i)]);
        // This stays inside the try, so an exception while the file is updated also ends in false.
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The position in this table is the StepItem number, so the order must agree with FamDefaultStep
// and FamManualStep. The 0 of the last item marks it as having no division of the circle.
const std::array<TFamStepItem, FamStepCount> FamStepItems = {{
    {"10 min", 2160},
    {"15 min", 1440},
    {"30 min", 720},
    {"1 deg", 360},
    {"2 deg", 180},
    {"3 deg", 120},
    {"5 deg", 72},
    {"8 deg", 45},
    {"10 deg", 36},
    {"12 deg", 30},
    {"15 deg", 24},
    {"20 deg", 18},
    {"30 deg", 12},
    {"45 deg", 9},
    {"60 deg", 6},
    {"Manually", 0},
}};

const std::array<TFamOverlapItem, FamOverlapCount> FamOverlapItems = {{
    {"0.5   Step  (non overlapped intrevals)", 0.5},
    {"0.55  Step  (overlapped intrevals)", 0.55},
    {"0.60  Step  (overlapped intrevals)", 0.60},
    {"0.65  Step  (overlapped intrevals)", 0.65},
    {"0.70  Step  (overlapped intrevals)", 0.70},
    {"0.75  Step  (overlapped intrevals)", 0.75},
    {"0.8  Step  (overlapped intrevals)", 0.8},
    {"0.9  Step  (overlapped intrevals)", 0.9},
    {"1.0  Step  (overlapped intrevals)", 1.0},
    {"1.1  Step  (overlapped intrevals)", 1.1},
    {"1.2  Step  (overlapped intrevals)", 1.2},
    {"1.3  Step  (overlapped intrevals)", 1.3},
    {"1.4  Step  (overlapped intrevals)", 1.4},
    {"1.5  Step  (overlapped intrevals)", 1.5},
    {"1.75  Step  (overlapped intrevals)", 1.75},
    {"2.0  Step  (overlapped intrevals)", 2.0},
    {"3.0  Step  (overlapped intrevals)", 3.0},
    {"4.0  Step  (overlapped intrevals)", 4.0},
}};

void FamStepAndOrb(int A, int B, int StepItem, int OverlapItem, const TIterOrbSteps& Steps, double& S,
                   double& O)
{
    S = 360.0;
    // The index is checked before the table is read, and the test for positive divisions keeps the
    // manual item from dividing by zero. Item 7 gives 360 / 45 = 8, and with overlap item 8 the
    // orb is 8 x 1.0 = 8.
    if (StepItem >= 0 && StepItem < FamStepCount &&
        FamStepItems[static_cast<std::size_t>(StepItem)].Divisions > 0)
        S = 360.0 / FamStepItems[static_cast<std::size_t>(StepItem)].Divisions;
    if (StepItem == FamManualStep) {
        const int body = CyclePeriod(B) < CyclePeriod(A) ? B : A;
        S = body >= 0 && body < IterBodySlots ? Steps[static_cast<std::size_t>(body)] : 0.0;
        // Written as a negated comparison so that a NaN step also becomes 1.0, as does the 0.0 of
        // a body outside the table.
        if (!(S > 0)) S = 1.0;
    }
    const double factor = OverlapItem >= 0 && OverlapItem < FamOverlapCount
                              ? FamOverlapItems[static_cast<std::size_t>(OverlapItem)].Factor
                              : 0.5;
    O = S * factor;
}

int FastestBody(const TByteSet& Bodies)
{
    int best = -1;
    double bestPeriod = 0;
    for (int s = 0; s < IterBodySlots; ++s) {
        if (!Bodies.test(static_cast<std::size_t>(s))) continue;
        const double p = CyclePeriod(s);
        // Such periods must be dropped before the comparison, or a set holding nothing else would
        // return one of them instead of -1.
        if (p >= 1e17) continue;
        // The strict comparison keeps the lower slot when two periods are equal.
        if (best < 0 || p < bestPeriod) {
            best = s;
            bestPeriod = p;
        }
    }
    return best;
}

} // namespace qv

#include "events/evaluation/orb_kernels.hpp"

#include <cmath>
#include <limits>

namespace qv {

TFamDiagram FamDiagram(double S, double O, int Kind, double K)
{
    TFamDiagram d;
    d.Span = 9 * S;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int x = 0; x < FamDiagramPoints; ++x) {
        // Span is a double, so the product is not cut to whole numbers. With S = 8 the span is 72
        // and point 100 lies at 36, the centre of the fifth window (i = 4).
        const double angle = d.Span * x / (FamDiagramPoints - 1);
        double sum = 0;
        bool reached = false;
        for (int i = 0; i < FamDiagramWindows; ++i) {
            const double centre = (i + 0.5) * S;
            const double w =
                OrbInfluence(static_cast<std::uint8_t>(Kind), O, 0.0, K, std::fabs(angle - centre));
            d.Windows[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)] = w;
            if (w != 0) {
                reached = true;
                sum += w;
            }
        }
        // The sum can therefore show only at points 21 to 179; the single windows keep their
        // strengths at the edges too.
        const bool edge = x < 21 || x >= FamDiagramPoints - 21;
        d.Sum[static_cast<std::size_t>(x)] = !reached || sum < 0.2 || edge ? nan : sum;
    }
    return d;
}

} // namespace qv
