/*
 * Holds the aspect table with its short names and measures how far a longitude lies from an exact
 * aspect. The signed orb functions first find the exact point, by kind or by free angle, and then
 * fold the difference from it; the parallel kinds compare declinations directly. Kinds count from
 * 1 while the table counts from 0, so AspectOfKind does the shift and the range check. Table and
 * short names are shared, changeable globals that ResetAspectTable restores together.
 */
#include "core/aspects/aspects.hpp"

#include "core/geometry/angles.hpp"
#include "core/settings/aspect_settings.hpp"

#include <cmath>

namespace qv {

namespace {

std::array<AspectRow, AspectKindCount> ProgramAspectRows()
{
    std::array<AspectRow, AspectKindCount> rows;
    // The position sets the kind: the first row is kind 1. The constants for kinds 1, 5, 19, 20,
    // 22 and 23 rely on this order, so a row inserted in the middle would shift them.
    const AspectRow defined[] = {
        {"  0\xB0", 0, 1, 1.0},
        {" 60\xB0", 60, 2, 1.0},
        {" 90\xB0", 90, 3, 1.0},
        {"120\xB0", 120, 4, 1.0},
        {"180\xB0", 180, 5, 1.0},
        {" 30\xB0", 30, 2, 0.3},
        {"150\xB0", 150, 6, 1.0},
        {" 45\xB0", 45, 3, 0.3},
        {"135\xB0", 135, 3, 0.5},
        {" 72\xB0", 72, 7, 1.0},
        {" 36\xB0", 36, 7, 0.5},
        {"144\xB0", 144, 7, 0.5},
        {"108\xB0", 108, 7, 0.3},
        // Six decimals, as the program has always had it, not 360 / 7.
        {" 51\xB0", 51.428571, 1, 0.1},
        {" 40\xB0", 40, 1, 0.2},
        {" 80\xB0", 80, 1, 0.2},
        {" 20\xB0", 20, 1, 0.1},
        {"100\xB0", 100, 1, 0.2},
        {"Antis", AntiscionCode, 1, 0.2},
        {"ContrAntis", ContraAntiscionCode, 1, 0.2},
        {" 18\xB0", 18, 7, 0.3},
        {"Parallel", ParallelCode, 1, 0.2},
        {"ContrParal", ContraparallelCode, 1, 0.2},
        {"22.5\xB0", 22.5, 3, 0.3},
    };
    std::size_t i = 0;
    for (const AspectRow& row : defined)
        rows[i++] = row;
    // The 24 rows above leave kinds 25 to 84 as blanks with angle 0.
    for (; i < rows.size(); ++i)
        rows[i] = AspectRow{"  \xB0", 0, 1, 1.0};
    return rows;
}

// L minus the point P folded into (-180, 180]: plus the distance when L is at most half a turn ahead.
double DeviationFrom(double L, double P)
{
    // For L = 10 and P = 350 the result is +20; with the two exchanged it is -20.
    const double d = AngleDistance(L - P);
    return AngleIsAhead(L, P) ? d : -d;
}

// The nearer of Base + Angle and Base - Angle to Target; a tie gives Base - Angle.
double NearerOfBothSides(double Target, double Base, double Angle)
{
    const double p1 = AngleMod(360, Base + Angle);
    const double p2 = AngleMod(360, Base - Angle);
    // For Target 100, Base 20 and Angle 90 the points are 110 and 290, 10 and 170 away, so 110
    // wins. The strict comparison is what settles a tie.
    return AngleDistance(p2 - Target) > AngleDistance(p1 - Target) ? p1 : p2;
}

std::array<std::string, AspectKindCount + 1> ProgramShortNames()
{
    std::array<std::string, AspectKindCount + 1> names;
    const std::array<AspectRow, AspectKindCount> rows = ProgramAspectRows();
    // Cuts by characters, not by meaning: "22.5\xB0" becomes "22." and both "ContrAntis" and
    // "ContrParal" become "Con".
    for (int kind = 1; kind <= AspectKindCount; ++kind)
        names[static_cast<std::size_t>(kind)] =
            rows[static_cast<std::size_t>(kind - 1)].Name.substr(0, AspectShortNameCapacity);
    return names;
}

} // namespace

std::array<AspectRow, AspectKindCount> AspectTable = ProgramAspectRows();
std::array<std::string, AspectKindCount + 1> AspectShortNames = ProgramShortNames();

// Overwrites the rows in place, so references from AspectOfKind stay valid but show the restored
// values. AspectsInUse is not changed.
void ResetAspectTable()
{
    AspectTable = ProgramAspectRows();
    AspectShortNames = ProgramShortNames();
}

const AspectRow& AspectOfKind(int Kind)
{
    // Static, because the function returns a reference that must outlive the call.
    static const AspectRow blank{"  \xB0", 0, 1, 1.0};
    if (Kind < 1 || Kind > AspectKindCount) return blank;
    return AspectTable[static_cast<std::size_t>(Kind - 1)];
}

int AspectKindsInUse()
{
    const std::int32_t n = AspectsInUse;
    if (n < 0) return 0;
    return n > AspectKindCount ? AspectKindCount : static_cast<int>(n);
}

double AspectPoint(int Kind, double Target, double Base)
{
    // The special kinds go by number, so changing the angle in their rows does not move their
    // points. For Base 200 the antiscion is -20, folded to 340.
    switch (Kind) {
    case AspectConjunction:
        return Base;
    case AspectOpposition:
        return AngleMod(360, Base + 180);
    case AspectAntiscion:
        return AngleMod(360, 180 - Base);
    case AspectContraAntiscion:
        return AngleMod(360, -Base);
    default:
        return NearerOfBothSides(Target, Base, AspectOfKind(Kind).Angle);
    }
}

double AspectOrbSigned(int Kind, double L1, double L2)
{
    // Must come before the general case, which would take the codes 3000 and 4000 for degrees.
    // Declinations of 20 and -19 give a contraparallel orb of 1.
    if (Kind == AspectParallel) return L1 - L2;
    if (Kind == AspectContraparallel) return L1 + L2;
    return DeviationFrom(L1, AspectPoint(Kind, L1, L2));
}

double AspectPointByAngle(double Target, double Base, double Angle)
{
    // At 0 and at 180 both sides fall on the same point, so there is nothing to choose.
    if (Angle == 0) return Base;
    if (Angle == 180) return AngleMod(360, Base + 180);
    return NearerOfBothSides(Target, Base, Angle);
}

double AspectOrbByAngle(double Target, double Base, double Angle)
{
    // Target 200, Base 75 and Angle 120 give the point 195 and an orb of +5.
    return DeviationFrom(Target, AspectPointByAngle(Target, Base, Angle));
}

int AspectKindOfAngle(double Angle, double Orb)
{
    const int n = AspectKindsInUse();
    for (int kind = 1; kind <= n; ++kind) {
        if (kind == AspectAntiscion || kind == AspectContraAntiscion || kind == AspectParallel ||
            kind == AspectContraparallel)
            continue;
        // The first fit wins, not the closest, and the limit itself counts. With the program's
        // rows, angle 39 and orb 3 give kind 11 (36 degrees), although 40 is nearer. The
        // difference does not wrap, so 300 does not match 60.
        if (std::fabs(AspectOfKind(kind).Angle - Angle) <= Orb) return kind;
    }
    return NoAspectKind;
}

} // namespace qv
