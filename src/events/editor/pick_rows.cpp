/*
 * Describes the editor's body, sign, house and aspect buttons as data, so that one set of
 * functions can serve them all. MakeRows builds the table once, and FindPickRow turns a button's
 * name into its row. For a pick, PickStartSet gives the members chosen now, PickReferenceSet those
 * on offer, and ApplyPickResult writes the choice back, after which PickCaption gives the matching
 * text. The rows hold accessor functions and no pointers into a definition, so a row works on
 * whatever definition is passed, provided it is one of the row's page.
 */
#include "events/editor/pick_rows.hpp"

#include "core/glyphs/glyph_texts.hpp"
#include "events/editor/editor_pages.hpp"

#include <algorithm>

namespace qv {

namespace {

// Each macro makes a lambda without captures, which converts to the plain function pointer a row
// stores. The field is looked up on each call, so the row is not bound to one definition.
#define QV_SET(expr) [](TEventDef& d) -> TByteSet* { return &d.expr; }
#define QV_BODY(expr) [](TEventDef& d) -> std::uint8_t* { return &d.expr; }
#define QV_CHART(expr) [](const TEventDef& d) -> std::uint8_t { return d.expr; }

using F = PickForm;
using R = PickReference;

// Chart may be null, but then the row needs another reference than ByChartByte, set by With or
// Fixed; otherwise PickReferenceSet would take the chart as a transit.
TPickRow Bodies(const char* Button, int Page, TByteSet* (*Set)(TEventDef&),
                std::uint8_t (*Chart)(const TEventDef&), bool ReadFirst = true)
{
    TPickRow r{Button, Page, F::Set, R::ByChartByte};
    r.Set = Set, r.ChartByte = Chart, r.ReadPagesFirst = ReadFirst;
    return r;
}

TPickRow Single(const char* Button, int Page, std::uint8_t* (*Body)(TEventDef&),
                std::uint8_t (*Chart)(const TEventDef&))
{
    TPickRow r{Button, Page, F::SingleBody, R::ByChartByte};
    r.Body = Body, r.ChartByte = Chart, r.Limit = 1, r.ReadPagesFirst = true;
    return r;
}

// Takes a row by value and changes only where its offer comes from; limit, mode and field accessor
// stay as the inner call left them.
TPickRow Fixed(TPickRow r, int First, int Last)
{
    r.Reference = R::Fixed, r.First = First, r.Last = Last;
    return r;
}

TPickRow Aspects(const char* Button, int Page, TByteSet* (*Set)(TEventDef&), int Limit = 100,
                 bool ReadFirst = false)
{
    TPickRow r{Button, Page, F::Set, R::AspectRange};
    r.Set = Set, r.Limit = Limit, r.Mode = PickModeAspects, r.ReadPagesFirst = ReadFirst;
    return r;
}

TPickRow Twelve(const char* Button, int Page, int Mode, TByteSet* (*Set)(TEventDef&), bool ReadFirst)
{
    TPickRow r = Fixed({Button, Page, F::Set, R::Fixed}, 1, 12);
    r.Set = Set, r.Mode = Mode, r.ReadPagesFirst = ReadFirst;
    return r;
}

// Limit is written even when the caller leaves it out, so a limit given to the inner call falls
// back to 100.
TPickRow With(TPickRow r, R Reference, int Limit = 100)
{
    r.Reference = Reference, r.Limit = Limit;
    return r;
}

std::vector<TPickRow> MakeRows()
{
    std::vector<TPickRow> rows;
    auto add = [&](TPickRow r) { rows.push_back(r); };
    add(Bodies("Pos_BitBtn3", 0, QV_SET(ZodiacPosition.P1), QV_CHART(ZodiacPosition.P0)));
    add(Twelve("Pos_BitBtn4", 0, PickModeSigns, QV_SET(ZodiacPosition.P3), true));
    add(Twelve("Pos_BitBtn5", 0, PickModeHouses, QV_SET(ZodiacPosition.P2), true));
    add(Bodies("Vel_BitBtn1", 1, QV_SET(Motion.V1), QV_CHART(Motion.V0)));
    add(Bodies("Asp_BitBtn1", 2, QV_SET(Aspect.A1), QV_CHART(Aspect.A0)));
    add(Aspects("Asp_BitBtn2", 2, QV_SET(Aspect.A2)));
    add(Bodies("Asp_BitBtn3", 2, QV_SET(Aspect.A4), QV_CHART(Aspect.A3)));
    add(Bodies("Med_BitBtn_Planet1", 3, QV_SET(Midpoint.M1), QV_CHART(Midpoint.M0)));
    add(Bodies("Med_BitBtn_Planet2", 3, QV_SET(Midpoint.M2), QV_CHART(Midpoint.M0)));
    add(Aspects("Med_BitBtn_Asp", 3, QV_SET(Midpoint.M3), 100, true));
    add(Bodies("Med_BitBtn_Planet3", 3, QV_SET(Midpoint.M5), QV_CHART(Midpoint.M4)));
    add(Bodies("Cord_BitBtn_Planet1", 4, QV_SET(PositionRange.C1), QV_CHART(PositionRange.C0)));
    add(Twelve("Cord_BitBtn_Zod", 4, PickModeSigns, QV_SET(PositionRange.C2), false));
    add(Bodies("Vel1_BitBtn_Planet1", 5, QV_SET(SpeedRange.V2), QV_CHART(SpeedRange.V1)));
    add(Single("VelDif_BitBtn_Planet1", 6, QV_BODY(SpeedDifference.D2), QV_CHART(SpeedDifference.D1)));
    add(Bodies("VelDif_BitBtn_Planet2", 6, QV_SET(SpeedDifference.D3), QV_CHART(SpeedDifference.D1)));
    add(Bodies("Angl_Planet1_BitBtn", 8, QV_SET(Angle.AN2), QV_CHART(Angle.AN1)));
    add(Bodies("Angl_Planet2_BitBtn", 8, QV_SET(Angle.AN4), QV_CHART(Angle.AN3)));
    // Orbit replaces the reference but the chart byte stays in use: PickReferenceSet reads it to
    // decide whether 1..9 is cut down to the computed bodies.
    add(With(Bodies("Orbit_Planet1_BitBtn", 9, QV_SET(OrbitPoint.O2), QV_CHART(OrbitPoint.O1)), R::Orbit));
    add(Bodies("Figure_Planet1_BitBtn", 10, QV_SET(PlanetaryPattern.F2), QV_CHART(PlanetaryPattern.F1)));
    add(Bodies("Figure_Planet2_BitBtn", 10, QV_SET(PlanetaryPattern.F4), QV_CHART(PlanetaryPattern.F3)));
    add(Bodies("LeftRight_BitBtn_Planet1", 11, QV_SET(FrontBack.LR2), QV_CHART(FrontBack.LR1)));
    add(Single("LeftRight_BitBtn_Planet2", 11, QV_BODY(FrontBack.LR4), QV_CHART(FrontBack.LR3)));
    add(Bodies("Between_BitBtn_Planet1", 12, QV_SET(Between.BT2), QV_CHART(Between.BT1)));
    add(Single("Between_BitBtn_Planet2", 12, QV_BODY(Between.BT4), QV_CHART(Between.BT3)));
    add(Single("Between_BitBtn_Planet3", 12, QV_BODY(Between.BT5), QV_CHART(Between.BT3)));
    add(Bodies("ComeTo_BitBtn_Planet1", 13, QV_SET(TowardsFrom.CT2), QV_CHART(TowardsFrom.CT1)));
    add(Single("ComeTo_BitBtn_Planet2", 13, QV_BODY(TowardsFrom.CT4), QV_CHART(TowardsFrom.CT3)));
    add(Aspects("BitBtn_Pict_Asp", 16, QV_SET(PictureAspect.PT7)));
    add(With(Bodies("BitBtn_Pict_Obj4", 16, QV_SET(PictureAspect.PT8), nullptr, false), R::PictureKind));
    add(Single("BitBtn_Intercept_Obj", 18, QV_BODY(Interception.IPL2), QV_CHART(Interception.IPL1)));
    {
        TPickRow r = Twelve("BitBtn_Intercepted_House", 18, PickModeHouses, QV_SET(Interception.IPL5), false);
        r.Limit = 12, r.Caption = "Intercepted Houses";
        add(r);
    }
    add(Twelve("Rule_In_Zod", 21, PickModeSigns, QV_SET(HouseRuler.RS4), true));
    add(Twelve("Rule_In_H", 21, PickModeHouses, QV_SET(HouseRuler.RS5), true));
    add(Fixed(Aspects("Rule_Asp", 21, QV_SET(HouseRuler.RS8), 100, true), 1, 15));
    add(Bodies("BitBtn_InSector_Obj", 23, QV_SET(Stellium.IS3), QV_CHART(Stellium.IS1)));
    add(With(Bodies("BitBtn_Dignity_Planets", 24, QV_SET(Dignity.PD4), QV_CHART(Dignity.PD1)),
             R::ByChartByte10));
    add(Bodies("BitBtn_MoonAspect_Planet", 25, QV_SET(MoonFirstLastAspect.MA3),
               QV_CHART(MoonFirstLastAspect.MA1)));
    add(Bodies("BitBtn_MoonAspect_Use_Objects", 25, QV_SET(MoonFirstLastAspect.MA3A),
               QV_CHART(MoonFirstLastAspect.MA1)));
    add(Fixed(Aspects("BitBtn_MoonAspect_Asp", 25, QV_SET(MoonFirstLastAspect.MA5)), 1, 7));
    add(Aspects("BitBtn_Asteroid_Asp", 26, QV_SET(AsteroidAspect.ATA3), 120));
    add(Bodies("BitBtn_Asteroid_PlanetSet", 26, QV_SET(AsteroidAspect.ATA5), QV_CHART(AsteroidAspect.ATA4)));
    {
        TPickRow r =
            Fixed(Bodies("BitBtn_PlanetaryH_S", 32, QV_SET(PlanetaryHour.PL_HOURS1), nullptr, false), 0, 6);
        r.Limit = 120;
        add(r);
    }
    {
        TPickRow r = Fixed(Single("BitBtn_Ext_Rule_Obj1", 42, QV_BODY(SignRulership.U_R_2), nullptr), 0, 9);
        add(r);
        // The second row reuses the first with another button and field, keeping the range 0..9
        // and the limit of 1. The row already added is a copy, so it does not change.
        r.Button = "BitBtn_Ext_Rule_Obj2", r.Body = QV_BODY(SignRulership.U_R_3);
        add(r);
    }
    add(With(Bodies("BitBtn_Ext_Rule_Ruler", 42, QV_SET(SignRulership.U_R_5), nullptr, false), R::All, 20));
    add(With(Bodies("BitBtn30", 43, QV_SET(CycleIndex.I_3), nullptr, false), R::All));
    add(With(Bodies("AdvAsp_BitBtn31", 45, QV_SET(AspectStrength.C_1), nullptr, false), R::All));
    add(Fixed(Aspects("AdvAsp_BitBtn32", 45, QV_SET(AspectStrength.C_3)), 2, 20));
    add(With(Bodies("AstroTech_BitBtn_Obj1", 46, QV_SET(ChartAspect.S_2), nullptr, false), R::All));
    add(With(Bodies("AstroTech_BitBtn_Obj2", 46, QV_SET(ChartAspect.S_4), nullptr, false), R::All));
    add(Fixed(Aspects("AstroTech_BitBtn_Asp", 46, QV_SET(ChartAspect.S_6)), 1, 20));
    add(Fixed(Bodies("BitBtn31_Occult", 47, QV_SET(Occultation.U_1), nullptr, false), 0, 14));
    add(Fixed(Bodies("BitBtn32_Occult", 47, QV_SET(Occultation.U_2), nullptr, false), 0, 14));
    add(With(Bodies("BitBtn31", 49, QV_SET(Step.ST_1), nullptr, false), R::Transit));
    return rows;
}

TByteSet BodiesByChart(std::uint8_t Chart, const TPickContext& Context)
{
    // 0 stands for the natal chart, which offers just the context's computed bodies; any other
    // value takes the transit set.
    return Chart != 0 ? TransitBodySet() : Context.ComputedBodies;
}

} // namespace

const std::vector<TPickRow>& EditorPickRows()
{
    static const std::vector<TPickRow> rows = MakeRows();
    return rows;
}

const TPickRow* FindPickRow(const std::string& Button)
{
    // Compares the text, not the pointers, and the first match wins, so button names must be
    // unique. The pointer returned stays good because the table is static and is not changed after
    // it is built.
    for (const TPickRow& r : EditorPickRows())
        if (Button == r.Button) return &r;
    return nullptr;
}

TByteSet PickStartSet(const TPickRow& Row, TEventDef& Def)
{
    if (Row.Form == PickForm::SingleBody) {
        TByteSet one;
        one.set(*Row.Body(Def));
        return one;
    }
    return *Row.Set(Def);
}

TByteSet PickReferenceSet(const TPickRow& Row, const TEventDef& Def, const TPickContext& Context)
{
    // A row without a chart reader counts as transit.
    const std::uint8_t chart = Row.ChartByte ? Row.ChartByte(Def) : 1;
    switch (Row.Reference) {
    case PickReference::ByChartByte:
        return BodiesByChart(chart, Context);
    case PickReference::ByChartByte10:
        return BodiesByChart(chart, Context) & ByteSetRange(0, 9);
    case PickReference::Orbit:
        // Body 0 is not offered for an orbit: with chart 0 and the computed bodies {0, 1, 2, 12}
        // the result is {1, 2}.
        return chart != 0 ? ByteSetRange(1, 9) : ByteSetRange(1, 9) & Context.ComputedBodies;
    case PickReference::PictureKind:
        return BodiesByChart(Context.PictureKindRow != 0 ? 1 : 0, Context);
    case PickReference::Transit:
        return TransitBodySet();
    case PickReference::All:
        return ByteSetRange(0, 39);
    case PickReference::AspectRange: {
        // With 10 aspects in use the offer is 1..10 plus 22 and 23; with 200 it stops at 84.
        TByteSet s = ByteSetRange(1, std::clamp(Context.AspectsInUse, 0, 84));
        // For a count of 0 or less the span would run from 1 down to 0, so the set is emptied
        // outright and only 22 and 23 remain.
        if (Context.AspectsInUse < 1) s.reset();
        s.set(22);
        s.set(23);
        return s;
    }
    case PickReference::Fixed:
        return ByteSetRange(Row.First, Row.Last);
    }
    return {};
}

void ApplyPickResult(const TPickRow& Row, TEventDef& Def, const TByteSet& Choice, int MidpointHarmonic)
{
    if (Row.Form == PickForm::SingleBody) {
        // An empty choice stores body 0. With several members the lowest wins, so {5, 7} stores 5,
        // and slots from 40 up are not looked at.
        std::uint8_t body = 0;
        for (int m = 0; m < 40; ++m)
            if (Choice.test(static_cast<std::size_t>(m))) {
                body = static_cast<std::uint8_t>(m);
                break;
            }
        *Row.Body(Def) = body;
        return;
    }
    TByteSet& field = *Row.Set(Def);
    field = Choice;
    // For a midpoint harmonic other than 1 the choice is discarded and the field becomes {1}:
    // harmonic 2 with {3, 5} stores {1}. This must follow the assignment, which would otherwise
    // undo it.
    if (std::string(Row.Button) == "Med_BitBtn_Asp" && MidpointHarmonic != 1) {
        field.reset();
        field.set(1);
    }
}

std::string PickCaption(const TPickRow& Row, TEventDef& Def)
{
    // Going through PickStartSet lets a single body and a set share one text function; Row.Mode
    // says how the numbers are to be read, for instance as signs, houses or aspects.
    return BodySetToText(PickStartSet(Row, Def), Row.Mode);
}

} // namespace qv
