// The editor's page definitions as the program begins, its kind categories and its body list.
#include "events/editor/editor_pages.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(EditorPages, StartWithTheirKindsDefaultsAndTheCommonFields)
{
    const auto pages = InitialEditorPageEvents();
    for (int k = 0; k < EventKindCount; ++k) {
        const TEventDef& d = pages[static_cast<std::size_t>(k)];
        SCOPED_TRACE(k);
        // A page's index is also its kind, except that page 51 holds a second form of kind 50.
        // Code that needs the page cannot rely on _T alone.
        EXPECT_EQ(d._T, k == 51 ? 50 : k);
        EXPECT_EQ(d._Lag, 0);
        EXPECT_EQ(d._C, 255u);
        EXPECT_EQ(d._COF, k == 7 ? 0 : 100);
        // These pages start as instants, with _CM at 1; the others start with _CM at 0.
        const bool instant = k == 22 || k == 34 || k == 35 || k == 36 || k == 37 || k == 38 || k == 49;
        EXPECT_EQ(d._CM, instant ? 1 : 0);
    }
    // A sample of each field form.
    EXPECT_EQ(pages[2].Aspect.A1, MakeByteSet({0}));
    EXPECT_EQ(pages[2].Aspect.A4, MakeByteSet({1}));
    EXPECT_EQ(pages[2].Aspect.A6, 4);
    EXPECT_EQ(pages[1].Motion.V4, MakeSmallSet({0}));
    EXPECT_EQ(pages[5].SpeedRange.V5, 1.1);
    EXPECT_EQ(pages[23].Stellium.IS6, 1e10);
    EXPECT_EQ(pages[26].AsteroidAspect.ATA2[0], 1);
    EXPECT_EQ(pages[26].AsteroidAspect.ATA2[1], 0);
    EXPECT_EQ(pages[35].PriceBarShape.PRICE5.MaxGrade, 3);
    EXPECT_EQ(pages[35].PriceBarShape.PRICE8, -1);
    EXPECT_EQ(pages[34].PriceMove.PRICE3.Mode, ChangeFuzzyGrade);
    EXPECT_EQ(pages[49].Step.ST_5, 71);
    EXPECT_EQ(pages[51].DoublePosition.DZ_2, MakeByteSet({1}));
    // The program-wide table is a working copy: what is written into it stays.
    EditorPageEvents()[4].PositionRange.C4 = 12;
    EXPECT_EQ(EditorPageEvents()[4].PositionRange.C4, 12);
    // The table outlives this test, so the defaults are put back for tests that run later.
    EditorPageEvents() = InitialEditorPageEvents();
}

TEST(EditorPages, CategoriesCaptionsRefusedKindsAndBodies)
{
    // The category goes by page index and not by _T: 51 gives 1 although its event carries kind
    // 50, which gives 0. A kind without a category gives -1, and so does the index -1.
    struct Case
    {
        int Kind, Category;
    } cases[] = {{4, 0},  {50, 0}, {0, 1},   {27, 1},  {51, 1},  {30, 2},  {14, 3},  {48, 3},
                 {34, 4}, {37, 4}, {22, -1}, {28, -1}, {36, -1}, {38, -1}, {52, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(EventKindCategory(c.Kind), c.Category) << c.Kind;
    EXPECT_STREQ(EditorPageCaptions[2], "Aspects");
    EXPECT_STREQ(EditorPageCaptions[42], "Terms/Faces/Decanates");
    EXPECT_STREQ(EditorPageCaptions[51], "Double Position");
    // Refusal is separate from having a category: 27 has category 1 and is refused, while 36 has
    // none and is accepted.
    for (int k = 0; k < EventKindCount; ++k)
        EXPECT_EQ(EditorRefusesKind(k), k == 22 || k == 27 || k == 28) << k;
    const TByteSet bodies = TransitBodySet();
    // 38 is what the numbers 0 to 39 leave once 36 and 37 are taken out.
    EXPECT_EQ(bodies.count(), 38u);
    EXPECT_TRUE(bodies.test(35));
    EXPECT_FALSE(bodies.test(36));
    EXPECT_FALSE(bodies.test(37));
    EXPECT_TRUE(bodies.test(39));
}

} // namespace
