#include "core/dignities/dignities.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

enum : int { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

struct SignDignities
{
    TByteSet Set[4]; // ruler, exaltation, detriment, fall
};

const std::array<SignDignities, 12>& Tables()
{
    static const std::array<SignDignities, 12> tables = {{
        {{MakeByteSet({Mars}), MakeByteSet({Sun}), MakeByteSet({Venus}), MakeByteSet({Saturn})}},
        {{MakeByteSet({Venus}), MakeByteSet({Moon}), MakeByteSet({Mars}), MakeByteSet({Mars})}},
        {{MakeByteSet({Mercury}), MakeByteSet({}), MakeByteSet({Jupiter}), MakeByteSet({Jupiter})}},
        {{MakeByteSet({Moon}), MakeByteSet({Jupiter, Neptune}), MakeByteSet({Saturn}), MakeByteSet({Mars})}},
        {{MakeByteSet({Sun}), MakeByteSet({Pluto}), MakeByteSet({Saturn}), MakeByteSet({Saturn})}},
        {{MakeByteSet({Mercury}), MakeByteSet({Mercury}), MakeByteSet({Jupiter}), MakeByteSet({Venus})}},
        {{MakeByteSet({Venus}), MakeByteSet({Saturn}), MakeByteSet({Mars}), MakeByteSet({Sun})}},
        {{MakeByteSet({Pluto}), MakeByteSet({Uranus}), MakeByteSet({Venus}), MakeByteSet({Moon})}},
        {{MakeByteSet({Jupiter}), MakeByteSet({}), MakeByteSet({Mercury}), MakeByteSet({Mercury})}},
        {{MakeByteSet({Saturn}), MakeByteSet({Mars}), MakeByteSet({Moon}), MakeByteSet({Jupiter})}},
        {{MakeByteSet({Uranus}), MakeByteSet({Mercury, Neptune}), MakeByteSet({Moon}), MakeByteSet({Moon})}},
        {{MakeByteSet({Neptune}), MakeByteSet({Venus}), MakeByteSet({Mercury}), MakeByteSet({Mercury})}},
    }};
    return tables;
}

// Dignity of the body in the tables of sign 1..12.
int DignityInSign(int Body, int Sign)
{
    if (Sign < 1 || Sign > 12 || Body < 0 || Body > 255) return NoDignity;
    for (int c = DignityFall; c >= DignityRuler; --c)
        if (DignitySet(Sign, c).test(static_cast<std::size_t>(Body))) return c;
    return NoDignity;
}

} // namespace

const TByteSet& DignitySet(int Sign, int Class)
{
    static const TByteSet none;
    if (Sign < 1 || Sign > 12 || Class < 0 || Class > 3) return none;
    return Tables()[static_cast<std::size_t>(Sign - 1)].Set[Class];
}

int DignityOfBody(int Body, double Longitude)
{
    if (!std::isfinite(Longitude) || IsEmptyValue(Longitude)) return NoDignity;
    return DignityInSign(Body, ZodiacSignOf(Longitude));
}

int HouseDignityOfBody(int Body, const std::array<double, 40>& Positions, double Longitude)
{
    const int house = HouseOfLongitudeInPositions(Positions, Longitude);
    if (house < 1 || house > 12) return NoDignity;
    return DignityInSign(Body, house);
}

void HouseCuspRulers(int house, const ChartDoubles40& lon, TByteSet& out)
{
    if (house < 1 || house > 12 || IsEmptyValue(lon[CuspSlot(house)])) return;
    out = DignitySet(ZodiacSignOf(AngleMod(360, lon[CuspSlot(house)])), DignityRuler);
}

} // namespace qv
