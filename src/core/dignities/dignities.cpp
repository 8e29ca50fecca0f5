/*
 * Holds the editable sign tables beside fixed built-in copies and looks up a body's dignity in
 * them. The sign and house queries both end in DignityInSign, which reads the editable tables
 * through DignitySet, so an edit affects the next query. The two differ only in whether a zodiac
 * sign or a house number picks the row.
 */
#include "core/dignities/dignities.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

// The values are body slots, and the same numbers are the members of the byte sets.
enum : int { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

// The position of a list decides its sign, so the lists must come in sign order and number no more
// than twelve.
SignSetTable Sets(std::initializer_list<std::initializer_list<int>> Signs)
{
    SignSetTable table;
    std::size_t i = 0;
    for (const auto& members : Signs)
        table[i++] = MakeByteSet(members);
    return table;
}

// Dignity of the body in the tables of sign 1..12.
int DignityInSign(int Body, int Sign)
{
    if (Sign < 1 || Sign > 12 || Body < 0 || Body > 255) return NoDignity;
    // A body may stand in several tables of one sign, and the highest class wins. With the
    // built-in contents Mercury both rules and is exalted in sign 6, giving 1; in sign 12 it is in
    // detriment and in fall, giving 3.
    for (int c = DignityFall; c >= DignityRuler; --c)
        if (DignitySet(Sign, c).test(static_cast<std::size_t>(Body))) return c;
    return NoDignity;
}

} // namespace

const SignSetTable& BuiltInSignRulers()
{
    static const SignSetTable t = Sets({{Mars},
                                        {Venus},
                                        {Mercury},
                                        {Moon},
                                        {Sun},
                                        {Mercury},
                                        {Venus},
                                        {Pluto},
                                        {Jupiter},
                                        {Saturn},
                                        {Uranus},
                                        {Neptune}});
    return t;
}

const SignSetTable& BuiltInSignExaltations()
{
    // The empty lists for signs 3 and 9 hold their places; without them the later signs would
    // shift.
    static const SignSetTable t = Sets({{Sun},
                                        {Moon},
                                        {},
                                        {Jupiter, Neptune},
                                        {Pluto},
                                        {Mercury},
                                        {Saturn},
                                        {Uranus},
                                        {},
                                        {Mars},
                                        {Mercury, Neptune},
                                        {Venus}});
    return t;
}

const SignSetTable& BuiltInSignDetriments()
{
    // Uranus, Neptune and Pluto appear neither here nor in the built-in falls, so until the tables
    // are edited they can only be rulers, exalted or without dignity.
    static const SignSetTable t = Sets({{Venus},
                                        {Mars},
                                        {Jupiter},
                                        {Saturn},
                                        {Saturn},
                                        {Jupiter},
                                        {Mars},
                                        {Venus},
                                        {Mercury},
                                        {Moon},
                                        {Moon},
                                        {Mercury}});
    return t;
}

const SignSetTable& BuiltInSignFalls()
{
    static const SignSetTable t = Sets({{Saturn},
                                        {Mars},
                                        {Jupiter},
                                        {Mars},
                                        {Saturn},
                                        {Venus},
                                        {Sun},
                                        {Moon},
                                        {Mercury},
                                        {Jupiter},
                                        {Moon},
                                        {Mercury}});
    return t;
}

const std::array<std::uint8_t, 12>& BuiltInSignMainRulers()
{
    // Names the same bodies as BuiltInSignRulers, but the editable copies are separate: changing
    // SignRulers does not change SignMainRulers.
    static const std::array<std::uint8_t, 12> t = {Mars,  Venus, Mercury, Moon,   Sun,    Mercury,
                                                   Venus, Pluto, Jupiter, Saturn, Uranus, Neptune};
    return t;
}

SignSetTable SignRulers = BuiltInSignRulers();
SignSetTable SignExaltations = BuiltInSignExaltations();
SignSetTable SignDetriments = BuiltInSignDetriments();
SignSetTable SignFalls = BuiltInSignFalls();
std::array<std::uint8_t, 12> SignMainRulers = BuiltInSignMainRulers();

void ResetSignDignityTables()
{
    // Overwrites the tables in place, so the user's edits are lost and references obtained from
    // DignitySet show the restored contents.
    SignRulers = BuiltInSignRulers();
    SignExaltations = BuiltInSignExaltations();
    SignDetriments = BuiltInSignDetriments();
    SignFalls = BuiltInSignFalls();
    SignMainRulers = BuiltInSignMainRulers();
}

const TByteSet& DignitySet(int Sign, int Class)
{
    // Static, because the function returns a reference that must outlive the call. For a valid
    // sign and class the reference is to the live table, not a copy.
    static const TByteSet none;
    if (Sign < 1 || Sign > 12) return none;
    const auto i = static_cast<std::size_t>(Sign - 1);
    switch (Class) {
    case DignityRuler:
        return SignRulers[i];
    case DignityExaltation:
        return SignExaltations[i];
    case DignityDetriment:
        return SignDetriments[i];
    case DignityFall:
        return SignFalls[i];
    default:
        return none;
    }
}

int DignityOfBody(int Body, double Longitude)
{
    // The empty value is a finite number, so the finite test alone would let it through to the
    // sign lookup.
    if (!std::isfinite(Longitude) || IsEmptyValue(Longitude)) return NoDignity;
    return DignityInSign(Body, ZodiacSignOf(Longitude));
}

int HouseDignityOfBody(int Body, const std::array<double, 40>& Positions, double Longitude)
{
    const int house = HouseOfLongitudeInPositions(Positions, Longitude);
    if (house < 1 || house > 12) return NoDignity;
    // The house number stands in for the sign: with the built-in tables the Moon in house 4 gets
    // 0, as the ruler of sign 4.
    return DignityInSign(Body, house);
}

void HouseCuspRulers(int house, const ChartDoubles40& lon, TByteSet& out)
{
    // The house range is tested first, since it guards the index into lon.
    if (house < 1 || house > 12 || IsEmptyValue(lon[CuspSlot(house)])) return;
    // Copies the set, so later table edits do not reach out. A cusp at 95 degrees lies in the
    // fourth sign and gives the Moon with the built-in rulers.
    out = DignitySet(ZodiacSignOf(AngleMod(360, lon[CuspSlot(house)])), DignityRuler);
}

} // namespace qv
