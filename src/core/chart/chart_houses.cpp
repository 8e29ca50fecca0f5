/*
 * Places longitudes among the twelve house cusps that a chart keeps in its longitude table. The
 * chart and 6-byte variants hand their table to the same code for doubles. Empty values are tested
 * before an angle is reduced, because 1e10 modulo 360 is 280 and would pass for a real position.
 */
#include "core/chart/chart_houses.hpp"

#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"

namespace qv {

namespace {

bool CuspsComplete(const ChartDoubles40& lon)
{
    for (int h = 1; h <= 12; ++h)
        if (IsEmptyValue(lon[CuspSlot(h)])) return false;
    return true;
}

ChartDoubles40 Widen(const Real48x40& lon)
{
    // The 6-byte form holds 1e10 exactly, so missing cusps are still recognised as empty after
    // decoding.
    ChartDoubles40 out;
    for (int i = 0; i < ChartSlotCount; ++i)
        out[i] = Real48ToDouble(lon[i]);
    return out;
}

int NextHouse(int h)
{
    return h == 12 ? 1 : h + 1;
}

} // namespace

bool ChartHouseCuspsComplete(const TChartRecord& chart)
{
    return CuspsComplete(chart.Lon);
}
bool HouseCuspsComplete(const ChartDoubles40& lon)
{
    return CuspsComplete(lon);
}
bool HouseCuspsCompleteReal48(const Real48x40& lon)
{
    return CuspsComplete(Widen(lon));
}

int HouseOfLongitudeInPositions(const ChartDoubles40& lon, double longitude)
{
    if (!CuspsComplete(lon) || IsEmptyValue(longitude)) return 0;
    double x = AngleMod(360, longitude);
    for (int h = 1; h <= 12; ++h) {
        // The first match wins: when two cusps share a sign, the lower house gets it, and a sign
        // without a cusp gives 0.
        if (HouseAssignmentSetting == 1) {
            if (ZodiacSignOf(lon[CuspSlot(h)]) == ZodiacSignOf(x)) return h;
        } else if (AngleInArc(lon[CuspSlot(h)], x, lon[CuspSlot(NextHouse(h))])) {
            return h;
        }
    }
    return 0;
}

int HouseOfLongitude(const TChartRecord& chart, double longitude)
{
    return HouseOfLongitudeInPositions(chart.Lon, longitude);
}

int HouseOfLongitudeReal48(const Real48x40& lon, double longitude)
{
    return HouseOfLongitudeInPositions(Widen(lon), longitude);
}

bool HouseHasInterceptedSign(const ChartDoubles40& lon, int house)
{
    if (house < 1 || house > 12) return false;
    double c1 = lon[CuspSlot(house)], c2 = lon[CuspSlot(NextHouse(house))];
    if (IsEmptyValue(c1) || IsEmptyValue(c2)) return false;
    int s1 = ZodiacSignOf(AngleMod(360, c1)), s2 = ZodiacSignOf(AngleMod(360, c2));
    if (s2 == s1) return false;
    // Cusps at 25 and 65 degrees lie in signs 1 and 3, so sign 2 is enclosed; after sign 12 the
    // next sign is 1.
    return s2 != (s1 == 12 ? 1 : s1 + 1);
}

bool SignIntercepted(const ChartDoubles40& lon, double longitude)
{
    if (!CuspsComplete(lon) || IsEmptyValue(longitude)) return false;
    int sign = ZodiacSignOf(AngleMod(360, longitude));
    for (int h = 1; h <= 12; ++h)
        if (ZodiacSignOf(AngleMod(360, lon[CuspSlot(h)])) == sign) return false;
    return true;
}

double SignFrameToHouseFrame(const TChartRecord& chart, double longitude)
{
    if (IsEmptyValue(chart.Lon[SlotAsc]) || IsEmptyValue(longitude)) return EmptyValue;
    if (!CuspsComplete(chart.Lon)) return EmptyValue;
    double L = AngleMod(360, longitude);
    int s = ZodiacSignOf(L);
    int n = s == 12 ? 1 : s + 1;
    // For 45 degrees s is 2 and n is 3: halfway from 30 to 60 becomes halfway from cusp 2 to cusp
    // 3. For s = 12 the source arc runs from 330 to 0.
    return static_cast<double>(InterpolateAngleByAngle(chart.Lon[CuspSlot(s)], chart.Lon[CuspSlot(n)],
                                                       30.0 * (s - 1), 30.0 * (n - 1), L));
}

} // namespace qv
