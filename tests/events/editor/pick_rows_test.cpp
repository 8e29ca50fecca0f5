// The editor's pick buttons: the sets they offer, how a choice is stored and what their captions show.
#include "core/glyphs/glyph_texts.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/editor/pick_rows.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace qv;

TEventDef Page(int Kind)
{
    // Returns a copy of the untouched defaults, so a test may change it without affecting the
    // others or the program-wide table.
    return InitialEditorPageEvents()[static_cast<std::size_t>(Kind)];
}

// Looks a row up by its button's name. An unknown name records a failure but does not stop the
// test, so an empty static row is returned to keep the reference valid.
const TPickRow& Row(const char* Button)
{
    const TPickRow* r = FindPickRow(Button);
    EXPECT_NE(r, nullptr) << Button;
    static const TPickRow none{};
    return r ? *r : none;
}

TEST(PickRows, EveryButtonIsListedOnceWithItsField)
{
    std::set<std::string> names;
    for (const TPickRow& r : EditorPickRows()) {
        EXPECT_TRUE(names.insert(r.Button).second) << r.Button;
        // A row stores its choice either in a single body or in a set. The accessor that belongs
        // to its form must be there, since picking reads and writes the event through it.
        EXPECT_TRUE(r.Form == PickForm::SingleBody ? r.Body != nullptr : r.Set != nullptr) << r.Button;
        // These reference kinds choose the offered set from a chart byte in the event, so a row
        // that uses one must say where that byte is.
        if (r.Reference == PickReference::ByChartByte || r.Reference == PickReference::Orbit ||
            r.Reference == PickReference::ByChartByte10)
            EXPECT_NE(r.ChartByte, nullptr) << r.Button;
    }
    EXPECT_EQ(names.size(), 55u);
}

TEST(PickRows, ReferenceSetsFollowTheChartByteAndTheFixedSets)
{
    TPickContext context;
    context.ComputedBodies = MakeByteSet({0, 1, 2, 3, 11});
    context.AspectsInUse = 12;

    TEventDef d = Page(2);
    d.Aspect.A0 = 0;
    // Chart byte 0 offers exactly the computed bodies from the context. Byte 1 ignores the context
    // and offers the transit bodies, which leave out 36 and 37.
    EXPECT_EQ(PickReferenceSet(Row("Asp_BitBtn1"), d, context), context.ComputedBodies);
    d.Aspect.A0 = 1;
    const TByteSet transit = PickReferenceSet(Row("Asp_BitBtn1"), d, context);
    EXPECT_EQ(transit.count(), 38u);
    EXPECT_FALSE(transit.test(36));
    EXPECT_FALSE(transit.test(37));
    EXPECT_TRUE(transit.test(39));

    // The offer follows AspectsInUse, here 1 to 12, and adds 22 and 23 on top. The row Rule_Asp
    // below has a fixed 1 to 15 that the setting does not change.
    TByteSet aspects = ByteSetRange(1, 12);
    aspects.set(22), aspects.set(23);
    EXPECT_EQ(PickReferenceSet(Row("Asp_BitBtn2"), d, context), aspects);
    EXPECT_EQ(PickReferenceSet(Row("Rule_Asp"), Page(21), context), ByteSetRange(1, 15));
    EXPECT_EQ(PickReferenceSet(Row("AdvAsp_BitBtn32"), Page(45), context), ByteSetRange(2, 20));
    EXPECT_EQ(PickReferenceSet(Row("Pos_BitBtn4"), Page(0), context), ByteSetRange(1, 12));
    EXPECT_EQ(PickReferenceSet(Row("BitBtn30"), Page(43), context), ByteSetRange(0, 39));

    TEventDef orbit = Page(9);
    orbit.OrbitPoint.O1 = 0;
    // For an orbit the computed bodies 0, 1, 2, 3 and 11 are cut down to those within 1 to 9,
    // which leaves 1, 2 and 3. With chart byte 1 the full 1 to 9 is offered.
    EXPECT_EQ(PickReferenceSet(Row("Orbit_Planet1_BitBtn"), orbit, context), MakeByteSet({1, 2, 3}));
    orbit.OrbitPoint.O1 = 1;
    EXPECT_EQ(PickReferenceSet(Row("Orbit_Planet1_BitBtn"), orbit, context), ByteSetRange(1, 9));

    TEventDef dignity = Page(24);
    dignity.Dignity.PD1 = 1;
    EXPECT_EQ(PickReferenceSet(Row("BitBtn_Dignity_Planets"), dignity, context), ByteSetRange(0, 9));

    EXPECT_EQ(Row("BitBtn_Asteroid_Asp").Limit, 120);
    EXPECT_EQ(Row("BitBtn_Intercepted_House").Limit, 12);
    EXPECT_STREQ(Row("BitBtn_Intercepted_House").Caption, "Intercepted Houses");
    EXPECT_EQ(Row("BitBtn_Ext_Rule_Ruler").Limit, 20);
    EXPECT_TRUE(Row("Med_BitBtn_Asp").ReadPagesFirst);
    EXPECT_FALSE(Row("Asp_BitBtn2").ReadPagesFirst);
    EXPECT_FALSE(Row("BitBtn_Pict_Obj4").ReadPagesFirst);
}

TEST(PickRows, SingleBodiesKeepTheLowestAndNoneGivesTheSun)
{
    TEventDef d = Page(13);
    const TPickRow& r = Row("ComeTo_BitBtn_Planet2");
    d.TowardsFrom.CT4 = 4;
    EXPECT_EQ(PickStartSet(r, d), MakeByteSet({4}));
    // The field holds one body, so of the picked 7 and 3 only the lowest is kept.
    ApplyPickResult(r, d, MakeByteSet({7, 3}));
    EXPECT_EQ(d.TowardsFrom.CT4, 3);
    // An empty choice stores 0 and does not keep the earlier 3, so cancelling must not be passed
    // on as an empty set.
    ApplyPickResult(r, d, TByteSet{});
    EXPECT_EQ(d.TowardsFrom.CT4, 0);

    TEventDef terms = Page(42);
    terms.SignRulership.U_R_2 = 5;
    ApplyPickResult(Row("BitBtn_Ext_Rule_Obj1"), terms, TByteSet{});
    EXPECT_EQ(terms.SignRulership.U_R_2, 0);
}

TEST(PickRows, AMidpointHarmonicOtherThanOneLeavesTheConjunction)
{
    TEventDef d = Page(3);
    // The last argument is the harmonic. At 2 the picked aspects are dropped and only aspect 1 is
    // stored; at 1 the picked set is stored as it is.
    ApplyPickResult(Row("Med_BitBtn_Asp"), d, MakeByteSet({2, 3, 5}), 2);
    EXPECT_EQ(d.Midpoint.M3, MakeByteSet({1}));
    ApplyPickResult(Row("Med_BitBtn_Asp"), d, MakeByteSet({2, 3, 5}), 1);
    EXPECT_EQ(d.Midpoint.M3, MakeByteSet({2, 3, 5}));
}

TEST(PickRows, CaptionsFollowTheRowsMode)
{
    TEventDef d = Page(0);
    d.ZodiacPosition.P3 = MakeByteSet({1, 5});
    // The expected text comes from BodySetToText itself, so the test checks which mode a row uses
    // and not the wording. The same set 1 and 5 is shown as signs in this row and as houses in the
    // next.
    EXPECT_EQ(PickCaption(Row("Pos_BitBtn4"), d), BodySetToText(MakeByteSet({1, 5}), BodySetSigns));
    d.ZodiacPosition.P2 = MakeByteSet({1, 5});
    EXPECT_EQ(PickCaption(Row("Pos_BitBtn5"), d), BodySetToText(MakeByteSet({1, 5}), BodySetHouses));
    TEventDef s = Page(6);
    s.SpeedDifference.D2 = 2;
    // A single body is shown as a set with one member, so both forms of row share one way of
    // making captions.
    EXPECT_EQ(PickCaption(Row("VelDif_BitBtn_Planet1"), s), BodySetToText(MakeByteSet({2}), BodySetBodies));
}

} // namespace
