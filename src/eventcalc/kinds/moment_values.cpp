/*
 * Looks up one body's value at one of four moments and hides how the natal and transit records
 * store it. CoordinateAt picks the side, then the record of the moment, then the reader for the
 * coordinate code. The readers check the body against the size of the table concerned and turn
 * each table's own empty marker into the common empty value. The phase readers gather their inputs
 * from a single record and pass them to PlanetPhase.
 */
#include "eventcalc/kinds/moment_values.hpp"

#include "astro/chart/chart_compute.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_values.hpp"
#include "core/lists/real48.hpp"

namespace qv {

namespace {

// Range of the longitude tables, wider than that of the 15-entry tables: body 20 can have a
// transit longitude (code 0) while its heliocentric longitude (code 2) is empty.
bool InSlots(int Body)
{
    return Body >= 0 && Body < ChartSlotCount;
}

bool InTables(int Body)
{
    return Body >= 0 && Body < ChartBodyCount;
}

// A value of the 15-entry single tables of a per-bar record.
double Single(const Singles15& Table, int Body)
{
    if (!InTables(Body)) return EmptyValue;
    const float v = Table[static_cast<std::size_t>(Body)];
    // The table holds singles, so the empty value is narrowed to the same width before the
    // comparison.
    return v == static_cast<float>(EmptyValue) ? EmptyValue : static_cast<double>(v);
}

double Double15(const ChartDoubles15& Table, int Body)
{
    return InTables(Body) ? Table[static_cast<std::size_t>(Body)] : EmptyValue;
}

double PhaseAngle(int Body, double T, double Lon, double HelioLon, double HelioLat, double HelioDist,
                  double SunLon, double EarthHelioLon, double EarthDist)
{
    const PhaseResult p =
        PlanetPhase(Body, T, Lon, HelioLon, HelioLat, HelioDist, SunLon, EarthHelioLon, EarthDist);
    // A phase number of -1 marks a result without a phase, so its angle must not be used.
    return p.Number == -1 ? EmptyValue : p.Angle;
}

// The record of moment 0..3; any other moment reads D.
template <class Record>
const Record& OfMoment(int Moment, const Record& A, const Record& B, const Record& C, const Record& D)
{
    // The result refers to one of the arguments and copies nothing, so it lasts only as long as
    // the context's records. A moment of -1 also falls to the default and reads D.
    switch (Moment) {
    case 0:
        return A;
    case 1:
        return B;
    case 2:
        return C;
    default:
        return D;
    }
}

} // namespace

const TBarPositions& BarOfMoment(const EvaluationContext& In, int Moment)
{
    return OfMoment(Moment, In.PrevBar, In.CurBar, In.NextBar, In.NextBar2);
}

const TChartRecord& ChartOfMoment(const EvaluationContext& In, int Moment)
{
    return OfMoment(Moment, In.ChartPrev, In.ChartCur, In.ChartNext, In.ChartNext2);
}

double BarLongitude(const TBarPositions& Bar, int Body)
{
    if (!InSlots(Body)) return EmptyValue;
    const Real48& v = Bar.Lon[static_cast<std::size_t>(Body)];
    // The marker is compared in its stored 6-byte form, before any conversion.
    return v == EmptyReal48 ? EmptyValue : Real48ToDouble(v);
}

double NatalCoordinate(const TChartRecord& Chart, std::uint8_t Code, int Body)
{
    // Event codes and the field numbers of ChartValue are two separate numberings: code 1 reads
    // field 2, while code 4 reads field 1. Passing a code straight through would fetch another
    // coordinate.
    switch (Code) {
    case 0:
        return ChartValue(Chart, 0, Body);
    case 1:
        return ChartValue(Chart, 2, Body);
    case 2:
        return ChartValue(Chart, 4, Body);
    case 4:
        return ChartValue(Chart, 1, Body);
    case 5:
        return ChartValue(Chart, 3, Body);
    case 6:
        return ChartValue(Chart, 10, Body);
    case 8:
        return ChartValue(Chart, 7, Body);
    default:
        return EmptyValue;
    }
}

double TransitCoordinate(const TBarPositions& Bar, std::uint8_t Code, int Body)
{
    switch (Code) {
    case 0:
        return BarLongitude(Bar, Body);
    case 1:
        return InSlots(Body) ? ChartRightAscension(Bar, Body) : EmptyValue;
    case 2:
        return Single(Bar.Lon2, Body);
    case 4:
        return Single(Bar.Lat, Body);
    case 5:
        return InSlots(Body) ? ChartDeclination(Bar, Body) : EmptyValue;
    case 6:
        return Single(Bar.Extra3, Body);
    case 8:
        return Single(Bar.Extra4, Body);
    default:
        return EmptyValue;
    }
}

double CoordinateAt(const EvaluationContext& In, bool Natal, int Moment, std::uint8_t Code, int Body)
{
    return Natal ? NatalCoordinate(ChartOfMoment(In, Moment), Code, Body)
                 : TransitCoordinate(BarOfMoment(In, Moment), Code, Body);
}

double NatalPhaseAngle(const TChartRecord& Chart, int Body)
{
    if (!InTables(Body)) return EmptyValue;
    // The check above covers the direct indexing of Lon and HelioLon below. The time is the
    // record's own T, so the angle belongs to the moment of the record passed in.
    const auto b = static_cast<std::size_t>(Body);
    return PhaseAngle(Body, Chart.T, Chart.Lon[b], Chart.HelioLon[b], Double15(Chart.HelioLat, Body),
                      Double15(Chart.Radius, Body), Chart.Lon[SlotSun], Chart.HelioLon[SlotSun],
                      Chart.Radius[SlotSun]);
}

double TransitPhaseAngle(const TBarPositions& Bar, int Body)
{
    if (!InTables(Body)) return EmptyValue;
    return PhaseAngle(Body, Bar.T, BarLongitude(Bar, Body), Single(Bar.Lon2, Body), Single(Bar.Extra3, Body),
                      Single(Bar.Extra2, Body), BarLongitude(Bar, SlotSun), Single(Bar.Lon2, SlotSun),
                      Single(Bar.Extra2, SlotSun));
}

} // namespace qv
