/*
 * Reads one quantity of a chart or positions record at a slot, and copies or empties positions
 * records. ChartValue and PositionsValue share one template switch, which differs between them
 * only in how far declination reaches. The harmonic readers take that result, pass an empty value
 * through untouched and multiply the rest.
 */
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
    // The empty value must be caught before the product: times H and reduced modulo 360 it would
    // look like a real angle.
    if (IsEmptyValue(value)) return EmptyValue;
    double product = value * H;
    return HarmonicReduces(kind) ? AngleMod(360, product) : product;
}

// The one switch of kinds over the tables a chart record and a positions record share. Kind 3 serves
// every slot of the positions record (decAllSlots) and slots 0..14 of the chart.
template <class Record> double KindValue(const Record& r, int kind, int slot, bool decAllSlots)
{
    // Kinds 0, 5, 6 and 8 index their 40-slot arrays on this check alone; the 15-slot and 10-slot
    // arrays need the narrower ranges below.
    if (!In(slot, 0, ChartSlotCount - 1)) return EmptyValue;
    switch (kind) {
    case 0:
        return r.Lon[slot];
    case 1:
        return In(slot, 0, 14) ? r.Lat[slot] : EmptyValue;
    case 2:
        return In(slot, 0, 14) ? r.RA[slot] : EmptyValue;
    case 3:
        return decAllSlots || In(slot, 0, 14) ? r.Dec[slot] : EmptyValue;
    case 4:
        return (slot == 0 || In(slot, 2, 14) || slot == 30 || slot == 34) ? r.HelioLon[slot] : EmptyValue;
    case 5:
        return r.SidLon[slot];
    case 6:
        return r.DracLon[slot];
    case 7:
        return In(slot, 0, 14) ? r.MundanePos[slot] : EmptyValue;
    case 8:
        return r.DecLon[slot];
    case 9:
        return In(slot, 0, 9) ? static_cast<double>(r.Phase[slot]) : EmptyValue;
    case 10:
        return In(slot, 2, 14) ? r.HelioLat[slot] : EmptyValue;
    default:
        return EmptyValue;
    }
}

} // namespace

double ChartValue(const TChartRecord& c, int kind, int slot)
{
    return KindValue(c, kind, slot, false);
}

double ChartValueHarmonic(const TChartRecord& c, int kind, int slot, double H)
{
    double v = ChartValue(c, kind, slot);
    if (IsEmptyValue(v)) return EmptyValue;
    if (In(slot, CuspSlot(2), CuspSlot(12))) {
        double asc = ChartValue(c, kind, SlotAsc);
        if (IsEmptyValue(asc)) return EmptyValue;
        // Turning by the ascendant keeps each cusp's distance from it. With ascendant 10, cusp 40
        // and H = 3 the cusp goes to 40 + 2 x 10 = 60 and the ascendant to 30, still 30 apart.
        double turned = v + (H - 1) * asc;
        return HarmonicReduces(kind) ? AngleMod(360, turned) : turned;
    }
    return Harmonic(kind, v, H);
}

double PositionsValue(const PositionsRecord& p, int kind, int slot)
{
    return KindValue(p, kind, slot, true);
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
    // Slots 15..39 of Dec keep their old contents, and PositionsValue still returns them after a
    // clear.
    for (int i = 0; i < ChartBodyCount; ++i)
        p.Dec[i] = EmptyValue;
    p.Phase.fill(static_cast<float>(EmptyValue));
}

void PositionsFromChart(PositionsRecord& p, const TChartRecord& c)
{
    // Filled is not touched here; ChartToPositions sets it once the copy is done.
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
