/*
 * Works out which body slots and house cusps an event definition refers to, split into a natal and
 * a transit set, and which aspects it uses. EventBodySets clears or presets the caller's two sets,
 * then switches on the kind and hands each chart byte with its bodies to a Collector, which merges
 * them into the right set. Conditions on house rulers add the cusps of the charts they read. Waves
 * bypass the chart bytes: WaveRecordBodies supplies their bodies, which count as transit.
 */
#include "events/lists/event_bodies.hpp"

#include "events/definition/event_predicates.hpp"

namespace qv {

namespace {

const TByteSet& Cusps()
{
    // Built on the first call and shared afterwards, so the set does not depend on the order in
    // which static objects of different files are initialised.
    static const TByteSet s = ByteSetRange(18, 29);
    return s;
}

const TByteSet& Planets()
{
    static const TByteSet s = ByteSetRange(0, 9);
    return s;
}

// Holds references to the caller's sets, so every addition takes effect there at once and the
// collector must not outlive them. Additions are unions: naming a body twice does no harm.
struct Collector
{
    TByteSet& natal;
    TByteSet& transit;

    // Added to the natal set for chart 0, to the transit set for chart 1, else ignored.
    void To(int chart, const TByteSet& bodies)
    {
        if (chart == 0) natal |= bodies;
        if (chart == 1) transit |= bodies;
    }
    // The cusps of the charts a ruler condition reads its houses from.
    void HousesOf(const TRulerCondition& c)
    {
        // The two flags are independent, so one condition may bring in the cusps of both charts.
        bool needsNatal = false, needsTransit = false;
        RulerConditionHouseCharts(c, needsNatal, needsTransit);
        if (needsNatal) natal |= Cusps();
        if (needsTransit) transit |= Cusps();
    }
    // Cusps to the natal set when the byte is 0, else to the transit set.
    void CuspsBy(int chart) { (chart == 0 ? natal : transit) |= Cusps(); }
};

} // namespace

void EventBodySets(const TEventDef& d, bool withoutCusps, TByteSet& natal, TByteSet& transit)
{
    // withoutCusps drops just this starting set. Cusps a kind itself needs are still added below,
    // for example by an interception with IPL3 0.
    natal = withoutCusps ? TByteSet() : Cusps();
    transit.reset();
    Collector c{natal, transit};
    switch (d._T) {
    case EventKind::ZodiacPosition:
        c.To(d.ZodiacPosition.P0, d.ZodiacPosition.P1);
        // An empty P2 needs no houses. Otherwise P5 names the chart of the cusps, which may differ
        // from P0, the chart of the bodies.
        if (d.ZodiacPosition.P2.any()) c.CuspsBy(d.ZodiacPosition.P5);
        break;
    case EventKind::Motion:
        c.To(d.Motion.V0, d.Motion.V1);
        break;
    case EventKind::Aspect:
        // Each side has its own chart byte: A0 = 0 with A3 = 1 puts A1 in the natal and A4 in the
        // transit set.
        c.To(d.Aspect.A0, d.Aspect.A1);
        c.To(d.Aspect.A3, d.Aspect.A4);
        c.HousesOf(d.Aspect.A11);
        c.HousesOf(d.Aspect.A44);
        break;
    case EventKind::Midpoint:
        c.To(d.Midpoint.M0, d.Midpoint.M1 | d.Midpoint.M2);
        c.To(d.Midpoint.M4, d.Midpoint.M5);
        break;
    case EventKind::PositionRange:
        c.To(d.PositionRange.C0, d.PositionRange.C1);
        break;
    case EventKind::SpeedRange:
        c.To(d.SpeedRange.V1, d.SpeedRange.V2);
        break;
    case EventKind::SpeedDifference:
        c.To(d.SpeedDifference.D1, d.SpeedDifference.D3 | MakeByteSet({d.SpeedDifference.D2}));
        break;
    case EventKind::PlanetaryPhase:
        // Slots 0 and 1 are needed whatever F0 is: F0 = 4 gives 0, 1 and 4, while F0 = 1 gives
        // just 0 and 1.
        c.To(d.PlanetaryPhase.F1, MakeByteSet({0, 1, d.PlanetaryPhase.F0}));
        break;
    case EventKind::Angle:
        c.To(d.Angle.AN1, d.Angle.AN2);
        c.To(d.Angle.AN3, d.Angle.AN4);
        break;
    case EventKind::OrbitPoint:
        c.To(d.OrbitPoint.O1, d.OrbitPoint.O2);
        break;
    case EventKind::PlanetaryPattern:
        c.To(d.PlanetaryPattern.F1, d.PlanetaryPattern.F2);
        c.To(d.PlanetaryPattern.F3, d.PlanetaryPattern.F4);
        c.HousesOf(d.PlanetaryPattern.F2A);
        break;
    case EventKind::FrontBack:
        c.To(d.FrontBack.LR1, d.FrontBack.LR2);
        c.To(d.FrontBack.LR3, MakeByteSet({d.FrontBack.LR4}));
        break;
    case EventKind::Between:
        c.To(d.Between.BT1, d.Between.BT2);
        c.To(d.Between.BT3, MakeByteSet({d.Between.BT4, d.Between.BT5}));
        break;
    case EventKind::TowardsFrom:
        c.To(d.TowardsFrom.CT1, d.TowardsFrom.CT2);
        c.To(d.TowardsFrom.CT3, MakeByteSet({d.TowardsFrom.CT4}));
        break;
    case EventKind::VoidOfCourse:
        // Slot 1, the Moon, is added even when VC1 does not contain it.
        c.To(d.VoidOfCourse.VC0, d.VoidOfCourse.VC1 | MakeByteSet({1}));
        break;
    case EventKind::PictureAspect: {
        const TPictureAspectParams& p = d.PictureAspect;
        TByteSet picture = MakeByteSet({p.PT1, p.PT2, p.PT3});
        // PT9 places two groups, the set PT8 and the three picture bodies: in different charts for
        // 0 and 1, both in the transit chart for 2, both in the natal chart for 3.
        switch (p.PT9) {
        case 0:
            c.To(0, p.PT8);
            c.To(1, picture);
            break;
        case 1:
            c.To(0, picture);
            c.To(1, p.PT8);
            break;
        case 2:
            c.To(1, p.PT8 | picture);
            break;
        case 3:
            c.To(0, p.PT8 | picture);
            break;
        default:
            break;
        }
        break;
    }
    case EventKind::FirstRisingBefore:
        // Slots 0 to 9 all take part, so FPB2 and FPB3 enlarge the set only when they lie outside
        // that range.
        c.To(d.FirstRisingBefore.FPB1,
             Planets() | MakeByteSet({d.FirstRisingBefore.FPB2, d.FirstRisingBefore.FPB3}));
        break;
    case EventKind::Interception:
        c.To(d.Interception.IPL1, MakeByteSet({d.Interception.IPL2}));
        c.CuspsBy(d.Interception.IPL3);
        break;
    case EventKind::ZodiacReception:
        c.To(d.ZodiacReception.ZR1, MakeByteSet({d.ZodiacReception.ZR2, d.ZodiacReception.ZR3}));
        break;
    case EventKind::HouseReception:
        c.To(d.HouseReception.HR1, Planets() | Cusps());
        break;
    case EventKind::HouseRuler:
        // Planets and cusps follow separate chart bytes, so the rulers can be looked up in one
        // chart and the houses in the other.
        c.To(d.HouseRuler.RS1, Planets());
        c.To(d.HouseRuler.RS1A, Cusps());
        break;
    case EventKind::Term:
        c.To(d.Term.MM1, BodySetFromLetters(d.Term.MM3.View()));
        break;
    case EventKind::Stellium:
        c.To(d.Stellium.IS1, d.Stellium.IS3);
        break;
    case EventKind::Dignity:
        c.To(d.Dignity.PD1, d.Dignity.PD4);
        break;
    case EventKind::MoonFirstLastAspect:
        c.To(d.MoonFirstLastAspect.MA1, d.MoonFirstLastAspect.MA3A | d.MoonFirstLastAspect.MA3 | Planets());
        c.HousesOf(d.MoonFirstLastAspect.MA4);
        break;
    case EventKind::AsteroidAspect:
        c.To(d.AsteroidAspect.ATA4, d.AsteroidAspect.ATA5);
        break;
    case EventKind::Distance:
        c.To(d.Distance.ZA1, d.Distance.ZA2);
        c.To(d.Distance.ZA4, d.Distance.ZA5);
        c.HousesOf(d.Distance.ZA3);
        c.HousesOf(d.Distance.ZA6);
        // ZA8 counts as a chart byte only while ZA7 is 1; otherwise its value is ignored here.
        if (d.Distance.ZA7 == 1) c.To(d.Distance.ZA8, Cusps());
        break;
    case EventKind::NumericSeries: {
        // The subtype decides which parameters name bodies. Subtypes 1 to 3 leave out slot 1 and
        // subtype 5 keeps it; 6 to 17 and 20 use the single slot NEV8 in the transit chart, so
        // NEV1 = 7 with NEV8 = 4 gives transit slot 4. Other subtypes add nothing.
        int n = d.NumericSeries.NEV1;
        if (n >= 1 && n <= 3) c.To(d.NumericSeries.NEV2, Planets() & ~MakeByteSet({1}));
        if (n == 5) c.To(d.NumericSeries.NEV2, Planets());
        if ((n >= 6 && n <= 17) || n == 20) c.To(1, MakeByteSet({d.NumericSeries.NEV8}));
        break;
    }
    case EventKind::AngleSeries:
        c.To(d.AngleSeries.NUMANGL1, MakeByteSet({d.AngleSeries.NUMANGL2, d.AngleSeries.NUMANGL3}));
        break;
    case EventKind::Wave:
        // Plain assignment loses nothing here, since transit was reset above and this case adds
        // nothing else.
        transit = WaveRecordBodies(d.Wave.UWAVE);
        break;
    case EventKind::SignRulership:
        c.To(d.SignRulership.U_R_1, MakeByteSet({d.SignRulership.U_R_2, d.SignRulership.U_R_3}));
        break;
    case EventKind::CycleIndex:
        c.To(1, Planets());
        break;
    case EventKind::AspectStrength:
        c.To(1, d.AspectStrength.C_1);
        break;
    case EventKind::ChartAspect:
        // Any byte other than 0 is turned into 1 first, so a value such as 2 counts as transit
        // here, where To alone would ignore it.
        c.To(d.ChartAspect.S_1 == 0 ? 0 : 1, d.ChartAspect.S_2);
        c.To(d.ChartAspect.S_3 == 0 ? 0 : 1, d.ChartAspect.S_4);
        break;
    case EventKind::Occultation:
        c.To(1, d.Occultation.U_1 | d.Occultation.U_2);
        break;
    case EventKind::Step:
        c.To(1, d.Step.ST_1);
        break;
    case EventKind::Parallax:
        // The low byte of PAR_1 alone names the slot: 260 gives slot 4.
        c.To(1, MakeByteSet({d.Parallax.PAR_1 & 0xFF}));
        break;
    case EventKind::DoublePosition:
        c.To(1, d.DoublePosition.DZ_1 | d.DoublePosition.DZ_2);
        break;
    default: // 14, 28, 29, 32 to 40, 44, 48 and kinds above 51: no bodies
        break;
    }
}

TByteSet WaveRecordBodies(const TWaveDef& w)
{
    TByteSet s;
    // Weights and bodies belong together by position. Weights 1, 0, -2, 0 with bodies 3, 5, 3, 7
    // give slot 3 alone: a negative weight counts, and a repeated body appears once.
    for (int j = 0; j < 4; ++j)
        if (w.Weights[static_cast<std::size_t>(j)] != 0) s.set(w.Bodies[static_cast<std::size_t>(j)]);
    return s;
}

TByteSet EventAspectSet(const TEventDef& d)
{
    switch (d._T) {
    case EventKind::Aspect:
        return d.Aspect.A2;
    case EventKind::Midpoint:
        return d.Midpoint.M3;
    case EventKind::PictureAspect:
        return d.PictureAspect.PT7;
    case EventKind::HouseRuler:
        // RS8 has a meaning for test 3 only, the same test for which the event comparison reads
        // it; a leftover RS8 under another test must not be reported.
        return d.HouseRuler.RS3 == 3 ? d.HouseRuler.RS8 : TByteSet();
    case EventKind::MoonFirstLastAspect:
        return d.MoonFirstLastAspect.MA5;
    case EventKind::AsteroidAspect:
        return d.AsteroidAspect.ATA3;
    case EventKind::AspectStrength:
        return d.AspectStrength.C_3;
    case EventKind::ChartAspect:
        return d.ChartAspect.S_6;
    default:
        return TByteSet();
    }
}

} // namespace qv
