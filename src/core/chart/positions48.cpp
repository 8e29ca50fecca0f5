/*
 * Converts chart quantities between doubles, 6-byte reals and singles, carrying the empty value
 * across each format, and derives equatorial coordinates and angles from the Sun from the compact
 * record. ChartSetObliquity must have run for the record's moment before right ascension or
 * declination is asked for, since both rotate by the stored obliquity.
 */
#include "core/chart/positions48.hpp"

#include "core/geometry/angles.hpp"

#include <cfloat>
#include <cmath>

namespace qv {

namespace {

constexpr float kEmptySingle = static_cast<float>(EmptyValue);

float ToSingle(double v)
{
    // NaN and infinities become empty too. The range test has to precede the cast, because
    // converting a double beyond the range of a float is undefined.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return kEmptySingle;
    return static_cast<float>(v);
}

bool IsEmptySingle(float v)
{
    return v == kEmptySingle;
}

} // namespace

double WidenSingle(float v)
{
    // Mapped explicitly so that the result is the exact double that marks an empty value.
    return v == kEmptySingle ? EmptyValue : static_cast<double>(v);
}

void DoublesToReal48x40(const ChartDoubles40& in, Real48x40& out)
{
    for (int i = 0; i < ChartSlotCount; ++i)
        EncodeReal48OrEmpty(in[i], out[i].data());
}

void Real48x40ToDoubles(const Real48x40& in, ChartDoubles40& out)
{
    for (int i = 0; i < ChartSlotCount; ++i)
        out[i] = Real48ToDouble(in[i]);
}

void Doubles15ToSingles(const ChartDoubles15& in, Singles15& out)
{
    for (int i = 0; i < ChartBodyCount; ++i)
        out[i] = ToSingle(in[i]);
}

void Singles15ToDoubles(const Singles15& in, ChartDoubles15& out)
{
    for (int i = 0; i < ChartBodyCount; ++i)
        out[i] = WidenSingle(in[i]);
}

void Singles15ToDoubles40(const Singles15& in, ChartDoubles40& out)
{
    // Slots 15..39 have no source among the singles, so they must be emptied first.
    out.fill(EmptyValue);
    for (int i = 0; i < ChartBodyCount; ++i)
        out[i] = WidenSingle(in[i]);
}

void Doubles40ToSingles15(const ChartDoubles40& in, Singles15& out)
{
    for (int i = 0; i < ChartBodyCount; ++i)
        out[i] = ToSingle(in[i]);
}

void ClearPositions48(Positions48Record& rec)
{
    rec.Lon.fill(DoubleToReal48(EmptyValue));
    for (Singles15* a : {&rec.Lon2, &rec.Lat, &rec.Extra1, &rec.Extra2, &rec.Extra3, &rec.Extra4})
        a->fill(kEmptySingle);
}

void ChartSetObliquity(Positions48Record& rec, double T)
{
    rec.T = T;
    double mean = 23.452294 - 0.0130125 * T - 1.64e-06 * T * T + 5.03e-07 * T * T * T;
    double node = (259.1833 - 1934.142 * T + 0.002078 * T * T) / kDegreesPerRadian;
    // The cosine term is the nutation in arc seconds, hence the division by 3600. At T = 0 the
    // node is 259.1833 degrees, its cosine about -0.188, and the correction about -0.00048 degrees
    // on 23.452294.
    rec.Obliquity = mean + (9.21 + 0.00091 * T) * std::cos(node) / 3600;
}

namespace {
bool LonLat(const Positions48Record& rec, int slot, double& l, double& b)
{
    // Lat has only 15 entries, so the slot is checked before any read. On false, l may already be
    // written and b is not; callers must use neither.
    if (slot < 0 || slot >= ChartBodyCount) return false;
    l = Real48ToDouble(rec.Lon[slot]);
    if (IsEmptyValue(l) || IsEmptySingle(rec.Lat[slot])) return false;
    b = rec.Lat[slot];
    return true;
}
} // namespace

double ChartRightAscension(const Positions48Record& rec, int slot)
{
    double l, b;
    if (!LonLat(rec, slot, l, b)) return EmptyValue;
    double e = rec.Obliquity / kDegreesPerRadian, lr = l / kDegreesPerRadian, br = b / kDegreesPerRadian;
    double y = std::cos(br) * std::sin(lr) * std::cos(e) - std::sin(br) * std::sin(e);
    double x = std::cos(br) * std::cos(lr);
    // y and x share the factor cos(declination), which is not negative, so the two-argument arc
    // tangent finds the right quadrant without a division.
    return AngleMod(360, ArcTan2Full(y, x) * kDegreesPerRadian);
}

double ChartDeclination(const Positions48Record& rec, int slot)
{
    double l, b;
    if (!LonLat(rec, slot, l, b)) return EmptyValue;
    double e = rec.Obliquity / kDegreesPerRadian, lr = l / kDegreesPerRadian, br = b / kDegreesPerRadian;
    // At longitude 90 and latitude 0 the sum is sin(e), so the declination equals the obliquity;
    // at longitude 0 it is 0.
    return ArcSinSafe(std::sin(br) * std::cos(e) + std::cos(br) * std::sin(e) * std::sin(lr)) *
           kDegreesPerRadian;
}

double ChartAngleFromSun(const Positions48Record& rec, int slot)
{
    double sun = Real48ToDouble(rec.Lon[SlotSun]);
    if (IsEmptyValue(sun) || slot < 0 || slot >= ChartBodyCount) return EmptyValue;
    // The Moon is measured by its ecliptic longitude, the other slots by Lon2. Moon 10 and Sun 350
    // give -340, reduced to 20.
    if (slot == SlotMoon) {
        double moon = Real48ToDouble(rec.Lon[SlotMoon]);
        return IsEmptyValue(moon) ? EmptyValue : AngleMod(360, moon - sun);
    }
    if (IsEmptySingle(rec.Lon2[slot])) return EmptyValue;
    return AngleMod(360, static_cast<double>(rec.Lon2[slot]) - sun);
}

} // namespace qv
