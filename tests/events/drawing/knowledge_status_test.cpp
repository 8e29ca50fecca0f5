/*
 * Paints each knowledge status into a 60 by 40 picture and checks the fill colour, the glyph text
 * and the ink. The sign of the status selects glyph and colour, and its size selects one glyph or
 * two. Finish comes after the drawing and before pixels are read. A status outside -2 to 2 has no
 * glyphs and leaves the picture blank.
 */
#include "events/drawing/knowledge_status.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;

TEST(DrawKnowledgeStatus, ColoursAndGlyphsByStatus)
{
    struct Case
    {
        int status;
        platform::TColor fill;
        const char* glyphs;
    };
    const Case cases[] = {
        {-2, platform::clBlue, "\xF5 \xF5"}, {-1, platform::clBlue, "\xF5"},    {0, platform::clYellow, "!"},
        {1, platform::clRed, "\xF4"},        {2, platform::clRed, "\xF4 \xF4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::KnowledgeStatusGlyphs(c.status), c.glyphs) << c.status;
        Picture p(60, 40);
        qv::DrawKnowledgeStatus(p.c(), {5, 5, 55, 35}, c.status);
        p.Finish();
        // The box is filled, the glyphs are black ink in its middle, nothing is drawn outside it.
        for (auto [x, y] : {std::pair{5, 5}, std::pair{54, 34}, std::pair{54, 5}, std::pair{5, 34}})
            EXPECT_EQ(p.At(x, y), c.fill) << c.status << " at " << x << "," << y;
        // The fill must keep more than half of the 50 by 30 box, that is over 750 pixels, so the
        // glyphs cannot swamp the status colour.
        const int fill = p.CountColor({5, 5, 55, 35}, c.fill);
        EXPECT_GT(fill, 50 * 30 / 2) << c.status;
        EXPECT_GT(p.CountColor({10, 6, 50, 34}, platform::clBlack), 0) << c.status;
        // These four strips are the margins around the box; its right and bottom edges, 55 and 35,
        // are exclusive.
        EXPECT_EQ(
            p.Ink({0, 0, 60, 5}) + p.Ink({0, 35, 60, 40}) + p.Ink({0, 0, 5, 40}) + p.Ink({55, 0, 60, 40}), 0);
    }
    // Two glyphs take more ink than one.
    auto ink = [](int status) {
        Picture p(60, 40);
        qv::DrawKnowledgeStatus(p.c(), {5, 5, 55, 35}, status);
        p.Finish();
        return p.CountColor({5, 5, 55, 35}, platform::clBlack);
    };
    EXPECT_GT(ink(2), ink(1));
    EXPECT_GT(ink(-2), ink(-1));

    // For status 3 the box is not filled either, so the whole picture must stay without ink.
    Picture none(60, 40);
    qv::DrawKnowledgeStatus(none.c(), {5, 5, 55, 35}, 3);
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 60, 40}), 0);
    EXPECT_EQ(qv::KnowledgeStatusGlyphs(-3), "");
}

} // namespace
