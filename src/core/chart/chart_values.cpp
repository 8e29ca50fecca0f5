#include "core/chart/chart_values.hpp"

#include "core/geometry/angles.hpp"

namespace qv {

namespace {

bool In(int slot, int lo, int hi)
{
    return slot >= lo && slot <= hi;
}

// Kinds that reduce modulo 360 when multiplied by a harmonic.
bool HarmonicReduces(int kind)
{
    return kind != 1 && kind != 3 && kind != 10;
}

double Harmonic(int kind, double value, double H)
{
    if (IsEmptyValue(value)) return EmptyValue;
    double product = value * H;
    return HarmonicReduces(kind) ? AngleMod(360, product) : product;
}

} // namespace

double ChartValue(const TChartRecord& c, int kind, int slot)
{
    if (!In(slot, 0, ChartSlotCount - 1)) return EmptyValue;
    switch (kind) {
    case 0:
        return c.Lon[slot];
    case 1:
        return In(slot, 0, 14) ? c.Lat[slot] : EmptyValue;
    case 2:
        return In(slot, 0, 14) ? c.RA[slot] : EmptyValue;
    case 3:
        return In(slot, 0, 14) ? c.Dec[slot] : EmptyValue;
    case 4:
        return (slot == 0 || In(slot, 2, 14) || slot == 30 || slot == 34) ? c.HelioLon[slot] : EmptyValue;
    case 5:
        return c.SidLon[slot];
    case 6:
        return c.DracLon[slot];
    case 7:
        return In(slot, 0, 14) ? c.MundanePos[slot] : EmptyValue;
    case 8:
        return c.DecLon[slot];
    case 9:
        return In(slot, 0, 9) ? static_cast<double>(c.Phase[slot]) : EmptyValue;
    case 10:
        return In(slot, 2, 14) ? c.HelioLat[slot] : EmptyValue;
    default:
        return EmptyValue;
    }
}

double ChartValueHarmonic(const TChartRecord& c, int kind, int slot, double H)
{
    double v = ChartValue(c, kind, slot);
    if (IsEmptyValue(v)) return EmptyValue;
    if (In(slot, CuspSlot(2), CuspSlot(12))) {
        double asc = ChartValue(c, kind, SlotAsc);
        if (IsEmptyValue(asc)) return EmptyValue;
        double turned = v + (H - 1) * asc;
        return HarmonicReduces(kind) ? AngleMod(360, turned) : turned;
    }
    return Harmonic(kind, v, H);
}

double PositionsValue(const PositionsRecord& p, int kind, int slot)
{
    if (!In(slot, 0, ChartSlotCount - 1)) return EmptyValue;
    switch (kind) {
    case 0:
        return p.Lon[slot];
    case 1:
        return In(slot, 0, 14) ? p.Lat[slot] : EmptyValue;
    case 2:
        return In(slot, 0, 14) ? p.RA[slot] : EmptyValue;
    case 3:
        return p.Dec[slot];
    case 4:
        return (slot == 0 || In(slot, 2, 14) || slot == 30 || slot == 34) ? p.HelioLon[slot] : EmptyValue;
    case 5:
        return p.SidLon[slot];
    case 6:
        return p.DracLon[slot];
    case 7:
        return In(slot, 0, 14) ? p.MundanePos[slot] : EmptyValue;
    case 8:
        return p.DecLon[slot];
    case 9:
        return In(slot, 0, 9) ? static_cast<double>(p.Phase[slot]) : EmptyValue;
    case 10:
        return In(slot, 2, 14) ? p.HelioLat[slot] : EmptyValue;
    default:
        return EmptyValue;
    }
}

double PositionsValueHarmonic(const PositionsRecord& p, int kind, double H, int slot)
{
    return Harmonic(kind, PositionsValue(p, kind, slot), H);
}

void ClearPositions(PositionsRecord& p)
{
    p.Lon.fill(EmptyValue);
    p.HelioLon.fill(EmptyValue);
    p.SidLon.fill(EmptyValue);
    p.DracLon.fill(EmptyValue);
    p.DecLon.fill(EmptyValue);
    p.Lat.fill(EmptyValue);
    p.RA.fill(EmptyValue);
    p.MundanePos.fill(EmptyValue);
    p.HelioLat.fill(EmptyValue);
    p.Dist.fill(EmptyValue);
    for (int i = 0; i < ChartBodyCount; ++i)
        p.Dec[i] = EmptyValue;
    p.Phase.fill(static_cast<float>(EmptyValue));
}

void PositionsFromChart(PositionsRecord& p, const TChartRecord& c)
{
    p.BodyOn = c.BodyOn;
    p.Lon = c.Lon;
    p.HelioLon = c.HelioLon;
    p.DecLon = c.DecLon;
    p.Dec = c.Dec;
    p.Lat = c.Lat;
    p.RA = c.RA;
    p.HelioLat = c.HelioLat;
    p.MundanePos = c.MundanePos;
    p.Dist = c.Dist;
    p.Phase = c.Phase;
    p.SidLon = c.SidLon;
    p.DracLon = c.DracLon;
}

void ChartToPositions(const TChartRecord& c, PositionsRecord& p)
{
    PositionsFromChart(p, c);
    p.Filled = 1;
}

} // namespace qv
