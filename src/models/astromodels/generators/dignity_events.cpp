/*
 * Expands a settings record into event definitions and appends them to the caller's list. Run
 * walks the enabled groups in a fixed order; each group loops over bodies and rulers and rewrites
 * fields of one of two template definitions kept in the generator. A template goes to the list
 * once for each coordinate and each harmonic or sign group whose motion test passes. Since the
 * templates are reused, a field keeps its last value until it is overwritten, so every setter has
 * to run before the append that depends on it.
 */
#include "models/astromodels/generators/dignity_events.hpp"

#include "astro/dignity/dignity_sectors.hpp"
#include "core/bodies/body_cycles.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/models/ev_list.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qv {

namespace {

// Doubles as the motion of a body without a usable period: 1e10 degrees a bar is above every width
// and limit here, so such a body gets no geocentric or heliocentric events.
constexpr double EmptyField = 1e10;
constexpr double BatchSharpness = 2.7;
constexpr double OneDay = 1.0 / 36525.0; // Julian centuries
constexpr int LastBody = 39;
constexpr std::uint8_t CoordGeo = 0;
constexpr std::uint8_t CoordHelio = 2;
constexpr std::uint8_t CoordMundo = 8;

struct SignGroup
{
    // The list does not own its numbers. They live as long as the static table initialised from
    // the braces; a group taken from a shorter-lived object would dangle.
    std::initializer_list<int> Signs;
    // Exclusive limit: a body moving exactly 30 degrees a bar loses the triplicities and
    // modalities but keeps the hemispheres, whose limit is 180.
    double MotionLimit; // degrees a bar
};

// Triplicities, modalities, day and night signs, then the four hemispheres.
const std::array<SignGroup, 13>& SignGroups()
{
    static const std::array<SignGroup, 13> groups{{
        {{1, 5, 9}, 30},
        {{2, 6, 10}, 30},
        {{3, 7, 11}, 30},
        {{4, 8, 12}, 30},
        {{1, 4, 7, 10}, 30},
        {{2, 5, 8, 11}, 30},
        {{3, 6, 9, 12}, 30},
        {{1, 3, 5, 7, 9, 11}, 30},
        {{2, 4, 6, 8, 10, 12}, 30},
        {{1, 2, 3, 4, 5, 6}, 180},
        {{7, 8, 9, 10, 11, 12}, 180},
        {{1, 2, 3, 10, 11, 12}, 180},
        {{4, 5, 6, 7, 8, 9}, 180},
    }};
    return groups;
}

// The sector width of a scheme, against which a harmonic's motion is admitted.
double SchemeWidth(int Scheme)
{
    switch (Scheme) {
    case SchemeEgyptianTerms:
    case SchemePtolemaicTerms:
        return 5;
    case SchemeFaces:
    case SchemeDecanates:
        return 10;
    case SchemeDuad:
    case SchemeModernDuad:
        return 2.5;
    default:
        return 30;
    }
}

class Generator
{
public:
    Generator(const DignityEventSettings& Settings, TEvList& List) : s_(Settings), list_(List)
    {
        // Starting from the default definitions means that parameters not set below keep their
        // defaults in every appended event.
        ruler_ = DefaultEventDefs()[EventKind::SignRulership];
        ruler_._Lag = 0;
        ruler_._CM = 0;
        ruler_.SignRulership.U_R_1 = 1;
        signs_ = DefaultEventDefs()[EventKind::ZodiacPosition];
        signs_._Lag = 0;
        signs_._CM = 0;
        signs_.ZodiacPosition.P0 = 1;
        signs_.ZodiacPosition.P2.reset();
        signs_.ZodiacPosition.P5 = 1;
        signs_.ZodiacPosition.P6 = 0;
    }

    void Run()
    {
        // Each flag is written as "not the other table", so Both passes both tests and the group
        // is appended twice, once under each scheme.
        const bool classical = s_.DomicileRulers != RulerTable::Modern;
        const bool modern = s_.DomicileRulers != RulerTable::Classical;
        const bool classicalDuads = s_.DuadRulers != RulerTable::Modern;
        const bool modernDuads = s_.DuadRulers != RulerTable::Classical;
        // The one group with FirstGroup set: without a series its 3 degrees a bar admit harmonics
        // 1 to 9 of a 30 degree sector, where 1 degree admits 1 to 29.
        if (classical && s_.Domicile) Positions(SchemeSignRuler, 0, 6, true);
        if (modern && s_.Domicile) Positions(SchemeModernRuler, 0, 9, false);
        if (s_.Exaltation) Positions(SchemeExaltation, 0, 6, false);
        if (s_.Fall) Positions(SchemeFall, 0, 6, false);
        if (classical && s_.Detriment) Positions(SchemeDetriment, 0, 6, false);
        if (modern && s_.Detriment) Positions(SchemeModernDetriment, 0, 9, false);
        if (s_.SignGroups) SignGroupEvents();
        // Term rulers start at slot 2, so with MutualRulership off bodies 0 and 1 produce no term
        // events.
        if (s_.EgyptianTerms) Positions(SchemeEgyptianTerms, 2, 6, false);
        if (s_.PtolemyTerms) Positions(SchemePtolemaicTerms, 2, 6, false);
        if (s_.Faces) Positions(SchemeFaces, 0, 6, false);
        if (s_.Decanates) Positions(SchemeDecanates, 0, 6, false);
        if (s_.AngleEgyptianTerms) Angles(SchemeEgyptianTerms, 2, 6);
        if (s_.AnglePtolemyTerms) Angles(SchemePtolemaicTerms, 2, 6);
        if (s_.AngleFaces) Angles(SchemeFaces, 0, 6);
        if (s_.AngleDecanates) Angles(SchemeDecanates, 0, 6);
        if (classicalDuads && s_.Duads) Positions(SchemeDuad, 0, 6, false);
        if (modernDuads && s_.Duads) Positions(SchemeModernDuad, 0, 9, false);
    }

private:
    bool HasSeries() const { return s_.BarPeriod > 0; }
    bool Transit(int p) const { return s_.TransitObjects.test(static_cast<std::size_t>(p)); }

    // Degrees a bar of a body (or of the faster of a pair) in geocentric and heliocentric
    // longitude; FirstGroup: the fixed motion without a series is 3 degrees, else 1.
    double Motion(int p1, int p2, bool FirstGroup) const
    {
        if (!HasSeries()) return FirstGroup ? 3.0 : 1.0;
        CycleInfo a, b;
        BodyCycleInfo(p1, a);
        BodyCycleInfo(p2, b);
        // The shorter period belongs to the faster body. If either period is zero or negative the
        // minimum is too, and the whole pair drops out.
        const double period = std::min(a.Period, b.Period);
        return period > 0 ? 360.0 * s_.BarPeriod / period : EmptyField;
    }
    // Degrees a bar of the diurnal rotation.
    double MundoMotion() const { return HasSeries() ? 360.0 * s_.BarPeriod / OneDay : 1.0; }

    void Append(const TEventDef& Def)
    {
        list_.AddEvent(Def, "", 1.0, EmptyField, EmptyField, BatchSharpness);
    }

    void HarmonicEvents(double Motion)
    {
        // Reads the scheme back from the template, so SetRuler must have run for the current
        // group.
        const double width = SchemeWidth(ruler_.SignRulership.U_R_4);
        for (int h = 1; h <= 255; ++h) {
            // The harmonic multiplies the motion, and the product must stay below one sector: at 1
            // degree a bar, terms admit 1 to 4 and duads 1 and 2.
            if (!s_.Harmonics.test(static_cast<std::size_t>(h)) || !(h * Motion < width)) continue;
            ruler_.SignRulership.U_R_7 = h;
            Append(ruler_);
        }
    }

    // Steps 3 to 5 of every ruler event: the coordinates in order, each with its admitted harmonics.
    void Coordinates(double Motion)
    {
        if (s_.Geo) {
            ruler_.SignRulership.U_R_6 = CoordGeo;
            HarmonicEvents(Motion);
        }
        if (s_.Helio) {
            ruler_.SignRulership.U_R_6 = CoordHelio;
            HarmonicEvents(Motion);
        }
        if (s_.InMundo) {
            ruler_.SignRulership.U_R_6 = CoordMundo;
            // The rotation of the day replaces the body's own motion, so a body without a period
            // can still get events here.
            HarmonicEvents(MundoMotion());
        }
    }

    void Positions(int Scheme, int FirstRuler, int LastRuler, bool FirstGroup)
    {
        for (int p = 0; p <= LastBody; ++p) {
            if (!Transit(p)) continue;
            for (int q = FirstRuler; q <= LastRuler; ++q) {
                // With MutualRulership off this leaves at most one ruler for a body, and none for
                // a body outside the ruler range.
                if (q != p && !s_.MutualRulership) continue;
                SetRuler(p, p, Scheme, q);
                Coordinates(Motion(p, p, FirstGroup));
            }
        }
    }

    void Angles(int Scheme, int FirstRuler, int LastRuler)
    {
        for (int p1 = 0; p1 <= LastBody; ++p1) {
            if (!Transit(p1)) continue;
            for (int p2 = 0; p2 <= LastBody; ++p2) {
                // Both orders of a pair are taken. Objects 0 to 6 give 42 pairs, and five term
                // rulers make 210 definitions for each coordinate and harmonic.
                if (p2 == p1 || !Transit(p2)) continue;
                for (int q = FirstRuler; q <= LastRuler; ++q) {
                    SetRuler(p1, p2, Scheme, q);
                    Coordinates(Motion(p1, p2, false));
                }
            }
        }
    }

    void SetRuler(int p1, int p2, int Scheme, int q)
    {
        TSignRulershipParams& r = ruler_.SignRulership;
        r.U_R_2 = static_cast<std::uint8_t>(p1);
        r.U_R_3 = static_cast<std::uint8_t>(p2);
        r.U_R_4 = static_cast<std::uint8_t>(Scheme);
        // Cleared first, because the template still holds the previous ruler and the set must name
        // just one.
        r.U_R_5.reset();
        r.U_R_5.set(static_cast<std::size_t>(q));
    }

    void SignGroupsAt(std::uint8_t Coordinate, double Motion)
    {
        signs_.ZodiacPosition.P4 = Coordinate;
        for (const SignGroup& g : SignGroups()) {
            if (!(Motion < g.MotionLimit)) continue;
            signs_.ZodiacPosition.P3 = MakeByteSet(g.Signs);
            Append(signs_);
        }
    }

    void SignGroupEvents()
    {
        for (int p = 0; p <= LastBody; ++p) {
            if (!Transit(p)) continue;
            signs_.ZodiacPosition.P1.reset();
            signs_.ZodiacPosition.P1.set(static_cast<std::size_t>(p));
            const double m = Motion(p, p, false);
            if (s_.Geo) SignGroupsAt(CoordGeo, m);
            if (s_.Helio) SignGroupsAt(CoordHelio, m);
            if (s_.InMundo) SignGroupsAt(CoordMundo, MundoMotion());
        }
    }

    // Both references are borrowed from the caller and need to last no longer than the single Run
    // call.
    const DignityEventSettings& s_;
    TEvList& list_;
    TEventDef ruler_;
    TEventDef signs_;
};

} // namespace

void AddDignityEvents(const DignityEventSettings& Settings, TEvList& List)
{
    Generator(Settings, List).Run();
}

} // namespace qv
