#include "core/bodies/body_cycles.hpp"

#include "core/base/empty_value.hpp"
#include "core/positionformulas/position_formulas.hpp"

#include <cmath>
#include <utility>

namespace qv {

namespace {

constexpr double Day = 2.737850787e-05; // one day in Julian centuries, as the tables have it
constexpr double PictureStartPeriod = 9.99315537255;
constexpr double NodePeriod = 6793.476 / 36525.0;   // Julian centuries
constexpr double ApogeePeriod = 3232.605 / 36525.0; // Julian centuries

constexpr int SlotCount = 40;
constexpr int Sun = 0, Moon = 1, Mercury = 2, Venus = 3, Mars = 4, Jupiter = 5, Saturn = 6, Uranus = 7,
              Neptune = 8, Pluto = 9, NorthNode = 30, SouthNode = 31, Picture = 34;

const std::array<CycleInfo, SlotCount>& CycleTable()
{
    static const std::array<CycleInfo, SlotCount> table = [] {
        std::array<CycleInfo, SlotCount> t{};
        auto set = [&](int slot, double period, std::uint8_t flag, std::uint8_t cls) {
            t[static_cast<std::size_t>(slot)] = CycleInfo{period, 0, flag, cls};
        };
        set(0, 0.0100001742910986, 0, 0);
        set(1, 0.0007480263257681514, 0, 0);
        set(2, 0.0100001742910986, 1, 0);
        set(3, 0.0100001742910986, 1, 0);
        set(4, 0.0188084873365326, 1, 0);
        set(5, 0.11860194824889758, 1, 0);
        set(6, 0.2944748372753193, 1, 0);
        set(7, 0.8401607989190789, 1, 0);
        set(8, 1.647957070639172, 1, 0);
        set(9, 2.4792407259584053, 1, 0);
        // The asteroids: their periods in years x 365.25 days, times one day.
        set(10, 0.5069999999755372, 1, 1);
        set(11, 0.0459999999977805, 1, 1);
        set(12, 0.0435999999978963, 1, 1);
        set(13, 0.04609999999777568, 1, 1);
        set(14, 0.036299999998248525, 1, 1);
        set(15, 0.00999315537255, 0, 1);
        set(16, 0.00999315537255, 0, 3);
        set(17, 0.00999315537255, 0, 3);
        for (int s = 18; s <= 29; ++s)
            set(s, Day, 0, 2);
        // The lunar nodes regress once round the fixed stars in 6793.476 days (18.60 years), as the Sun's
        // and the Moon's rows are their sidereal periods: the eclipse year (346.62 days) and the draconic
        // month (27.2122 days) follow from it. (The round 18 x 365 days the table once had gave the Sun
        // and the node 346.02 days and the Moon and the node 27.2085 days.)
        set(30, NodePeriod, 1, 3);
        set(31, NodePeriod, 1, 3);
        // The Black Moon (the mean lunar apogee) goes round the fixed stars in 3232.605 days (8.85
        // years): the Moon's mean perigee advances 4069.0137287 degrees a Julian century against the
        // equinox of date (Meeus, Astronomical Algorithms, 2nd ed., ch. 47: L' - M'), 4067.6168 against
        // the stars once the general precession of 5028.796" is taken off, as for the node's
        // 6793.476 days. The Sun and the Black Moon then meet every 411.78 days and the Moon returns to
        // it in the anomalistic month, 27.5545 days (the round 9 x 365 days the table once had gave
        // 410.95 and 27.5508). The White Moon, by default the point opposite, keeps the same cycle.
        set(32, ApogeePeriod, 0, 3);
        set(33, ApogeePeriod, 0, 3);
        set(34, 0.08993839835295, 1, 3);
        set(35, Day, 0, 5);
        set(36, Day, 0, 5);
        set(37, 4.996577686275, 1, 4);
        set(38, Day, 0, 3);
        set(39, Day, 0, 3);
        return t;
    }();
    return table;
}

int KindOf(int Kind)
{
    return ((Kind % 128) + 128) % 128;
}

bool ValidSlot(int Slot)
{
    return Slot >= 0 && Slot < SlotCount;
}

// |A B / (A - B)|, or the empty value when that is no finite number.
double PairPeriod(double A, double B)
{
    if (IsEmptyValue(A) || IsEmptyValue(B) || A == B) return EmptyValue;
    const double r = std::fabs(A * B / (A - B));
    return std::isfinite(r) ? r : EmptyValue;
}

bool IsLunarNode(int Slot)
{
    return Slot == NorthNode || Slot == SouthNode;
}

// |A B / (A + B)|: the pair of a body with a lunar node, whose mean motion runs backwards through the
// signs, so that the two close in on each other at the sum of their rates (the Sun and the node meet
// once an eclipse year, the Moon and the node once a draconic month).
double RetrogradePairPeriod(double A, double B)
{
    if (IsEmptyValue(A) || IsEmptyValue(B)) return EmptyValue;
    const double r = std::fabs(A * B / (A + B));
    return std::isfinite(r) ? r : EmptyValue;
}

} // namespace

void BodyCycleInfo(int Slot, CycleInfo& Info)
{
    if (!ValidSlot(Slot)) {
        Info = CycleInfo{EmptyValue, 0, 0, 0};
        return;
    }
    Info = CycleTable()[static_cast<std::size_t>(Slot)];
    if (Slot != Picture) return;
    TByteSet bodies;
    FormulaBodySet(PictureFormula, bodies);
    double shortest = PictureStartPeriod;
    bool flag = false;
    for (int s = 0; s < SlotCount; ++s) {
        if (!bodies.test(static_cast<std::size_t>(s))) continue;
        const CycleInfo& row = CycleTable()[static_cast<std::size_t>(s)];
        if (row.Period < shortest) shortest = row.Period;
        if (row.Flag != 0) flag = true;
    }
    Info.Period = shortest;
    if (flag) Info.Flag = 1;
}

double BodyPeriod(int Slot, int Kind)
{
    if (!ValidSlot(Slot)) return EmptyValue;
    CycleInfo info;
    BodyCycleInfo(Slot, info);
    switch (KindOf(Kind)) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 10:
        return info.Period;
    case 2:
    case 6:
        if (Slot == Mercury) return 87.969 * Day;
        if (Slot == Venus) return 224.701 * Day;
        if (Slot == NorthNode) return 4383 * Day;
        return info.Period;
    case 7:
        switch (Slot) {
        case Moon:
            return 29.530555555555555 * Day;
        case Mercury:
            return 115.87 * Day;
        case Venus:
            return 583.92 * Day;
        case Mars:
            return 779.934 * Day;
        case Jupiter:
            return 398.796 * Day;
        case Saturn:
            return 378.09587767 * Day;
        case Uranus:
            return 369.65577 * Day;
        case Neptune:
            return 367.4859 * Day;
        case Pluto:
            return 366.73524 * Day;
        default:
            return 365 * Day;
        }
    case 8:
        return Day;
    default:
        return EmptyValue;
    }
}

double SynodicPeriod(int SlotA, int SlotB, int Kind)
{
    const int kind = KindOf(Kind);
    if (!BodyValidForCoord(kind, SlotA) || !BodyValidForCoord(kind, SlotB)) return EmptyValue;
    int a = SlotA, b = SlotB;
    if (a > b) std::swap(a, b);

    if (kind == 2 && a == Jupiter && b == NorthNode) return 4383 * Day;
    if (kind == 8) {
        if (a != b || a >= 15) return Day;
        const double p = SynodicPeriod(a, a, 0);
        // The daily circle relative to the body's own motion.
        if (IsEmptyValue(p) || p == Day) return EmptyValue;
        const double r = p * Day / std::fabs(Day - p);
        return std::isfinite(r) ? r : EmptyValue;
    }
    if (a == b) return BodyPeriod(a, kind);

    switch (kind) {
    case 7: {
        const int from = (a >= 4 && b >= 4) ? 2 : 7;
        return PairPeriod(BodyPeriod(a, from), BodyPeriod(b, from));
    }
    case 0:
    case 1:
    case 4:
    case 5:
    case 10:
        if (a == Sun && (b == Mercury || b == Venus)) return BodyPeriod(b, 7);
        if (a == Mercury && b == Venus) return 365 * Day;
        [[fallthrough]];
    case 2:
    case 6: {
        const double pa = BodyPeriod(a, kind), pb = BodyPeriod(b, kind);
        if (pa == pb) return pa * 1.5;
        if (IsLunarNode(a) != IsLunarNode(b)) return RetrogradePairPeriod(pa, pb);
        return PairPeriod(pa, pb);
    }
    default:
        return EmptyValue;
    }
}

bool BodyValidForCoord(int Kind, int Slot)
{
    if (!ValidSlot(Slot)) return false;
    switch (KindOf(Kind)) {
    case 0:
    case 10:
        return true;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
        return Slot <= 14;
    case 2:
        return Slot == 0 || (Slot >= 2 && Slot <= 14);
    case 7:
    case 11:
        return Slot >= 1 && Slot <= 9;
    case 9:
        return Slot >= 2 && Slot <= 9;
    case 12:
        return Slot == 0 || (Slot >= 2 && Slot <= 9);
    case 13:
        return Slot <= 9;
    default:
        return false;
    }
}

void BodySetDefaultForCoord(int Kind, TByteSet& Bodies)
{
    Bodies.reset();
    for (int s = 0; s < SlotCount; ++s)
        if (BodyValidForCoord(Kind, s)) Bodies.set(static_cast<std::size_t>(s));
}

bool BodySetValidForCoord(int Kind, const TByteSet& Bodies)
{
    for (int s = 0; s < SlotCount; ++s)
        if (Bodies.test(static_cast<std::size_t>(s)) && !BodyValidForCoord(Kind, s)) return false;
    return true;
}

} // namespace qv
