/*
 * Fills caller-supplied event definitions for five kinds of event. The wave and time cycle
 * constructors change single fields and leave the rest alone, while the other three first
 * overwrite the whole definition with the default of their kind and then set their own fields.
 */
#include "events/evaluation/event_constructors.hpp"

#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "events/definition/default_event_defs.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

void ClearLagModeColor(TEventDef& d)
{
    d._Lag = 0;
    d._CM = 0;
    d._C = 0;
}

} // namespace

void InitWaveEvent(std::int32_t W_1, std::int32_t W_2, std::int32_t W_6, TEventDef& d, double W_5, double W_4,
                   double W_3)
{
    ClearLagModeColor(d);
    d.GrInd = 0;
    d._T = EventKind::CycleTerm;
    TCycleTermParams& w = d.CycleTerm;
    w.W_1 = W_1;
    w.W_2 = W_2;
    w.W_3 = W_3;
    w.W_4 = W_4;
    w.W_5 = W_5;
    w.W_6 = W_6;
}

void InitTimeCycleEvent(TEventDef& d, double t0, double P)
{
    ClearLagModeColor(d);
    d.GrInd = 0;
    d._T = EventKind::NumericSeries;
    TNumericSeriesParams& n = d.NumericSeries;
    n.NEV1 = 4;
    n.NEV2 = 1;
    n.NEV3 = P;
    // The number of cycles from 0 to t0.
    const double cycles = P == 0 ? 0.0 : (P > 0 ? t0 / (P * OneDayJC) : t0 / std::fabs(P));
    // An infinite or undefined phase must not reach AngleMod, so such a period stores 0 instead.
    if (P == 0 || !std::isfinite(cycles)) {
        n.NEV4 = 0;
        return;
    }
    // A t0 a quarter of the way through a cycle has phi 90 and gets NEV4 0; at half a cycle phi is
    // 180 and 90 - 180 = -90 becomes 270. Phase plus NEV4 is then 90 at t0, the top of the sine.
    const double phi = AngleMod(360, 360 * cycles);
    n.NEV4 = AngleMod(360, 90 - phi);
}

void InitTimeWaveEvent(std::uint8_t Body1, std::uint8_t Body2, std::uint8_t METR1, TEventDef& d,
                       std::uint8_t METR5, std::uint8_t METR11, double P)
{
    d = DefaultEventDefs()[EventKind::TimeWave];
    ClearLagModeColor(d);
    d._T = EventKind::TimeWave;
    TTimeWaveParams& m = d.TimeWave;
    m.METR2 = Body1;
    m.METR3 = Body2;
    m.METR1 = METR1;
    m.METR11 = METR11;
    m.METR5 = METR5;
    const double frequency = P == 0 ? 0.0 : 360 / P;
    m.METR4 = std::isfinite(frequency) ? frequency : 0.0;
}

void InitPlanetaryHourEvent(const TByteSet& Bodies, std::uint8_t MomentMode, TEventDef& d)
{
    // The assignment replaces all of d before Bodies is read, so Bodies must not refer to a set
    // inside d.
    d = DefaultEventDefs()[EventKind::PlanetaryHour];
    d._Lag = 0;
    d._CM = MomentMode;
    d._C = 0;
    d._T = EventKind::PlanetaryHour;
    TPlanetaryHourParams& h = d.PlanetaryHour;
    h.PL_HOURS2 = 0;
    h.PL_HOURS3 = 1;
    h.PL_HOURS1 = Bodies;
}

void InitAngleEvent(std::uint8_t BodyA, std::uint8_t BodyB, std::uint8_t Coord, TEventDef& d,
                    std::uint32_t Color, double Orb, double Angle)
{
    d = DefaultEventDefs()[EventKind::Angle];
    d._Lag = 0;
    d._CM = Orb == 0 ? 1 : 0;
    d._C = Color;
    d._T = EventKind::Angle;
    TAngleParams& an = d.Angle;
    an.AN1 = 1;
    // Sorting the two slots makes the result independent of the argument order: 2 and 5 give {5}
    // here and {2} in AN4 either way.
    an.AN2 = MakeByteSet({std::max(BodyA, BodyB)});
    an.AN3 = 1;
    an.AN4 = MakeByteSet({std::min(BodyA, BodyB)});
    an.AN5 = Angle;
    an.AN6 = Orb;
    an.AN61 = 0;
    an.AN7 = Coord;
    an.AN8 = 0;
}

} // namespace qv
