/*
 * Tells whether the bar and the natal chart hold the bodies an event request needs, and whether
 * its coordinate admits them. SimpleEventIsComputable wraps both tables in a Sources, then uses
 * the event kind to choose the one parameter block it reads, passing the longer cases to helpers.
 * Chart selectors come in two forms: in the two-way form any nonzero value means the bar, in the
 * three-way form a value above 1 demands nothing. A new event kind must be given the form that
 * matches its selector, and until it has a case it is accepted.
 */
#include "events/evaluation/request_computability.hpp"

#include "core/bodies/body_cycles.hpp"
#include "events/definition/event_predicates.hpp"

namespace qv {

namespace {

// 1e10 is exactly representable in single precision, so the converted marker still equals the
// double one.
constexpr float EmptySingle = static_cast<float>(EmptyValue);
// Slots that some event kinds need although the request does not name them.
constexpr int Sun = 0, Moon = 1, Asc = 18;

bool InNatal(const TChartRecord& natal, int body)
{
    // The natal chart answers by its BodyOn flag, while the bar below answers by whether the
    // longitude is filled in. The range test comes first because it guards the index.
    return body >= 0 && body < ChartSlotCount && natal.BodyOn[static_cast<std::size_t>(body)] != 0;
}

bool InTransit(const TBarPositions& bar, int body)
{
    return body >= 0 && body < ChartSlotCount && bar.Lon[static_cast<std::size_t>(body)] != EmptyReal48;
}

bool InRange(int body, int from, int to)
{
    return body >= from && body <= to;
}

// The Sun and the planets Mercury to Vesta (slots 0 and 2..14).
bool SunOrPlanet(int body)
{
    return body == Sun || InRange(body, 2, 14);
}

// Holds references only, so the bar and the chart must outlive it; here it lives for a single
// call.
struct Sources
{
    const TBarPositions& bar;
    const TChartRecord& natal;

    // Two-way selector: 0 natal, any other value transit.
    bool TwoWay(std::uint8_t chart, int body) const
    {
        return chart == 0 ? InNatal(natal, body) : InTransit(bar, body);
    }
    // Three-way selector: 0 natal, 1 transit, any other value no requirement.
    bool ThreeWay(std::uint8_t chart, int body) const
    {
        if (chart == 0) return InNatal(natal, body);
        if (chart == 1) return InTransit(bar, body);
        return true;
    }
    // Every member of the set available by a two-way or three-way selector.
    template <bool threeWay> bool AllOf(std::uint8_t chart, const TByteSet& bodies) const
    {
        // This exit comes before the slot test, so a set holding member 45 is accepted under a
        // three-way selector of 2 but refused under 0 or 1.
        if (threeWay && chart > 1) return true;
        // The shift drops the chart's slots and leaves only members beyond them; with 40 slots,
        // member 45 lands on bit 5. An empty set passes both this and the loop.
        if ((bodies >> ChartSlotCount).any()) return false; // no slot holds such a member
        for (int s = 0; s < ChartSlotCount; ++s)
            if (bodies.test(static_cast<std::size_t>(s)) &&
                !(threeWay ? ThreeWay(chart, s) : TwoWay(chart, s)))
                return false;
        return true;
    }

    // The values an aspect or angle in phase (7) or in mundo (8, aspects only) reads beside the
    // position; the body has passed the coordinate's admission, so it lies in the tables.
    bool CoordinateExtra(std::uint8_t chart, int body, std::uint8_t coord, bool inMundo) const
    {
        // Phase is demanded of the natal chart alone; a bar body in coordinate 7 falls through to
        // true.
        if (coord == 7 && chart == 0) return natal.Phase[static_cast<std::size_t>(body)] != EmptySingle;
        if (coord == 8 && inMundo) {
            return chart == 0 ? !IsEmptyValue(natal.MundanePos[static_cast<std::size_t>(body)])
                              : bar.Extra4[static_cast<std::size_t>(body)] != EmptySingle;
        }
        return true;
    }
};

bool Allowed(int coord, int body)
{
    return BodyValidForCoord(coord, body);
}

bool AspectIsComputable(const TAspectItem& a, const Sources& src)
{
    if (!Allowed(a.V7, a.A1) || !Allowed(a.V7, a.A4)) return false;
    // CoordinateExtra indexes its tables without a range check, so TwoWay, which refuses slots
    // outside them, has to stand before it.
    if (!src.TwoWay(a.A0, a.A1) || !src.CoordinateExtra(a.A0, a.A1, a.V7, true)) return false;
    if (!src.TwoWay(a.A3, a.A4) || !src.CoordinateExtra(a.A3, a.A4, a.V7, true)) return false;
    switch (a.V7) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 8:
    case 13:
        return true;
    default:
        // In the coordinates not listed above, phase (7) among them, an active rulership condition
        // on either side makes the aspect not computable.
        return !RulerConditionIsActive(a.A11) && !RulerConditionIsActive(a.A44);
    }
}

bool PatternIsComputable(const TPlanetaryPatternItem& p, const Sources& src)
{
    if (p.F7 == 1) {
        // Bits 0 to 14 give 0x7FFF, and clearing bit 1, the Moon, leaves 0x7FFD. One member
        // outside this mask is enough to refuse the pattern.
        constexpr TByteSet sunAndPlanets(0x7FFDull); // slots 0 and 2..14
        if ((p.F4 & ~sunAndPlanets).any() || !SunOrPlanet(p.F2)) return false;
    }
    return src.TwoWay(p.F1, p.F2) && src.AllOf<false>(p.F3, p.F4);
}

bool TowardsFromIsComputable(const TTowardsFromItem& c, const Sources& src)
{
    if (!src.TwoWay(c.CT1, c.CT2) || !src.TwoWay(c.CT3, c.CT4)) return false;
    // Applies one admission test to both bodies, so neither can pass on the strength of the other.
    auto both = [&](auto admitted) { return admitted(c.CT2) && admitted(c.CT4); };
    // Code 1 leaves out the Moon and code 2 the Sun, while 3 and 4 take both; other codes set no
    // limit beyond the bodies being available.
    switch (c.CT0) {
    case 1:
        return both([](int b) { return b == Sun || InRange(b, 2, 9); });
    case 2:
        return both([](int b) { return InRange(b, 1, 9); });
    case 3:
    case 4:
        return both([](int b) { return InRange(b, 0, 9); });
    default:
        return true;
    }
}

bool PictureAspectIsComputable(const TPictureAspectItem& p, const Sources& src)
{
    const int picture[3] = {p.PT1, p.PT2, p.PT3};
    auto pictureIn = [&](std::uint8_t chart) {
        for (int b : picture)
            if (!src.TwoWay(chart, b)) return false;
        return true;
    };
    bool available = true;
    // Codes 0 and 1 take the three picture bodies and PT8 from different charts, codes 2 and 3
    // from the same one. Any other code skips the availability test, and the coordinate alone
    // decides.
    switch (p.PT9) {
    case 0:
        available = pictureIn(1) && src.TwoWay(0, p.PT8);
        break;
    case 1:
        available = pictureIn(0) && src.TwoWay(1, p.PT8);
        break;
    case 2:
        available = pictureIn(1) && src.TwoWay(1, p.PT8);
        break;
    case 3:
        available = pictureIn(0) && src.TwoWay(0, p.PT8);
        break;
    default:
        break;
    }
    if (!available) return false;
    for (int b : picture)
        if (!Allowed(p.PT12, b)) return false;
    return Allowed(p.PT12, p.PT8);
}

bool AsteroidAspectIsComputable(const TAsteroidAspectItem& a, const Sources& src)
{
    // Codes 1 and 4 refuse the Moon, codes 2 and 3 admit it, and code 0 leaves the limit to the
    // lookup at the end. An unlisted code returns before that lookup, so it requires no body at
    // all.
    switch (a.ATA7) {
    case 0:
        break;
    case 1:
    case 4:
        if (!SunOrPlanet(a.ATA5)) return false;
        break;
    case 2:
    case 3:
        if (!InRange(a.ATA5, 0, 14)) return false;
        break;
    default:
        return true;
    }
    return src.ThreeWay(a.ATA4, a.ATA5);
}

bool TermIsComputable(const TTermItem& t, const Sources& src)
{
    // Only bodies named by the letters are required; a text that yields none makes the term
    // computable whatever the charts hold.
    const TByteSet named = BodySetFromLetters(t.MM3.View());
    for (int s = 0; s < ChartSlotCount; ++s)
        if (named.test(static_cast<std::size_t>(s)) && !src.ThreeWay(t.MM1, s)) return false;
    return true;
}

bool NumericSeriesIsComputable(const TNumericSeriesParams& n, const Sources& src)
{
    // These series need the Sun and all of slots 2 to 9, nine bodies in total, and one missing
    // body refuses the series. The Moon is not asked for.
    switch (n.NEV1) {
    case 1:
    case 2:
    case 3:
    case 5:
        if (!src.ThreeWay(n.NEV2, Sun)) return false;
        for (int s = 2; s <= 9; ++s)
            if (!src.ThreeWay(n.NEV2, s)) return false;
        return true;
    default:
        return true;
    }
}

} // namespace

bool SimpleEventIsComputable(const TSimpleEvent& Request, const TBarPositions& Bar, const TChartRecord& Natal)
{
    const Sources src{Bar, Natal};
    const TSimpleEvent& e = Request;
    switch (e.Kind) {
    case EventKind::ZodiacPosition: {
        const auto& p = e.ZodiacPosition;
        return src.TwoWay(p.P0, p.P1) && Allowed(p.P4, p.P1);
    }
    case EventKind::Motion: {
        const auto& v = e.Motion;
        return src.TwoWay(v.V0, v.V1) && Allowed(v.V5, v.V1);
    }
    case EventKind::Aspect:
        return AspectIsComputable(e.Aspect, src);
    // M1 and M2 share the selector M0, while M5 has its own in M4, so the midpoint and the third
    // body may come from different charts. The coordinate M7 must admit all three.
    case EventKind::Midpoint: {
        const auto& m = e.Midpoint;
        return src.TwoWay(m.M0, m.M1) && src.TwoWay(m.M0, m.M2) && src.TwoWay(m.M4, m.M5) &&
               Allowed(m.M7, m.M1) && Allowed(m.M7, m.M2) && Allowed(m.M7, m.M5);
    }
    case EventKind::PositionRange: {
        const auto& c = e.PositionRange;
        return src.TwoWay(c.C0, c.C1) && Allowed(c.C3, c.C1);
    }
    case EventKind::SpeedRange: {
        const auto& v = e.SpeedRange;
        return src.TwoWay(v.V1, v.V2) && Allowed(v.V3, v.V2);
    }
    case EventKind::SpeedDifference: {
        const auto& d = e.SpeedDifference;
        return src.TwoWay(d.D1, d.D2) && src.TwoWay(d.D1, d.D3) && Allowed(d.D4, d.D2) && Allowed(d.D4, d.D3);
    }
    // The Sun and the Moon are required whatever body F0 names, and all three come from the same
    // chart.
    case EventKind::PlanetaryPhase: {
        const auto& f = e.PlanetaryPhase;
        return src.TwoWay(f.F1, Sun) && src.TwoWay(f.F1, Moon) && src.TwoWay(f.F1, f.F0);
    }
    // Passing false for inMundo means that coordinate 8 asks for no mundane position here, unlike
    // in an aspect; the natal phase is still required in coordinate 7.
    case EventKind::Angle: {
        const auto& a = e.Angle;
        return Allowed(a.AN7, a.AN2) && Allowed(a.AN7, a.AN4) && src.TwoWay(a.AN1, a.AN2) &&
               src.CoordinateExtra(a.AN1, a.AN2, a.AN7, false) && src.TwoWay(a.AN3, a.AN4) &&
               src.CoordinateExtra(a.AN3, a.AN4, a.AN7, false);
    }
    // Only slots 1 to 9 are accepted, so the Sun is refused even when its position is available.
    case EventKind::OrbitPoint: {
        const auto& o = e.OrbitPoint;
        return InRange(o.O2, 1, 9) && src.TwoWay(o.O1, o.O2);
    }
    case EventKind::PlanetaryPattern:
        return PatternIsComputable(e.PlanetaryPattern, src);
    case EventKind::FrontBack: {
        const auto& l = e.FrontBack;
        return src.TwoWay(l.LR1, l.LR2) && src.TwoWay(l.LR3, l.LR4);
    }
    case EventKind::Between: {
        const auto& b = e.Between;
        return src.TwoWay(b.BT1, b.BT2) && src.TwoWay(b.BT3, b.BT4) && src.TwoWay(b.BT3, b.BT5);
    }
    case EventKind::TowardsFrom:
        return TowardsFromIsComputable(e.TowardsFrom, src);
    // The Moon is needed besides the bodies of the set. VC0 is a three-way selector for both
    // tests, so a value above 1 accepts the event outright.
    case EventKind::VoidOfCourse: {
        const auto& v = e.VoidOfCourse;
        return src.ThreeWay(v.VC0, Moon) && src.AllOf<true>(v.VC0, v.VC1);
    }
    case EventKind::PictureAspect:
        return PictureAspectIsComputable(e.PictureAspect, src);
    case EventKind::FirstRisingBefore: {
        const auto& f = e.FirstRisingBefore;
        return src.ThreeWay(f.FPB1, f.FPB2) && src.ThreeWay(f.FPB1, f.FPB3);
    }
    // A nonzero IPL4 lifts the need for IPL2, but the Asc slot is still looked up, under its own
    // selector IPL3.
    case EventKind::Interception: {
        const auto& i = e.Interception;
        return (i.IPL4 != 0 || src.ThreeWay(i.IPL1, i.IPL2)) && src.ThreeWay(i.IPL3, Asc);
    }
    case EventKind::ZodiacReception: {
        const auto& z = e.ZodiacReception;
        return src.ThreeWay(z.ZR1, z.ZR2) && src.ThreeWay(z.ZR1, z.ZR3);
    }
    case EventKind::HouseReception:
        return src.ThreeWay(e.HouseReception.HR1, Asc);
    case EventKind::HouseRuler:
        return src.ThreeWay(e.HouseRuler.RS1A, Asc);
    case EventKind::Term:
        return TermIsComputable(e.Term, src);
    case EventKind::Dignity:
        return src.ThreeWay(e.Dignity.PD1, e.Dignity.PD4);
    case EventKind::MoonFirstLastAspect:
        return src.ThreeWay(e.MoonFirstLastAspect.MA1, Moon);
    case EventKind::AsteroidAspect:
        return AsteroidAspectIsComputable(e.AsteroidAspect, src);
    // Each body has its own selector, so one may be natal and the other from the bar; the angle
    // series further down uses one selector for both.
    case EventKind::Distance: {
        const auto& z = e.Distance;
        return src.ThreeWay(z.ZA1, z.ZA2) && src.ThreeWay(z.ZA4, z.ZA5);
    }
    case EventKind::NumericSeries:
        return NumericSeriesIsComputable(e.NumericSeries, src);
    case EventKind::AngleSeries: {
        const auto& a = e.AngleSeries;
        return Allowed(a.NUMANGL4, a.NUMANGL2) && Allowed(a.NUMANGL4, a.NUMANGL3) &&
               src.ThreeWay(a.NUMANGL1, a.NUMANGL2) && src.ThreeWay(a.NUMANGL1, a.NUMANGL3);
    }
    // An event kind without a case is taken as computable, so a kind that depends on chart data
    // needs its own case above.
    default:
        return true;
    }
}

} // namespace qv
