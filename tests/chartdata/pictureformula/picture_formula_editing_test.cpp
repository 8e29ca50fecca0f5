// The editing steps of the picture formula, checked through the formula's own evaluation.
#include "chartdata/pictureformula/picture_formula_editing.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/time/julian_time.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Formulas are built from numbers because body code 0 is a zero byte, which would end a plain
// string literal early.
std::string Codes(std::initializer_list<int> List)
{
    std::string s;
    for (int c : List)
        s += static_cast<char>(static_cast<unsigned char>(c));
    return s;
}

TEST(PictureFormulaEditing, BodiesAnglesAndCircles)
{
    std::array<double, 40> positions{};
    // Positions are in degrees and indexed by body code.
    positions[0] = 100;
    positions[1] = 30;
    EXPECT_EQ(EvaluatePositionFormula("", positions, 1), 0);

    std::string minusSun;
    AppendPictureBody(minusSun, 0, false);
    EXPECT_EQ(minusSun, Codes({251, 0}));
    // -100° is brought into the circle: 360 - 100 = 260.
    EXPECT_DOUBLE_EQ(EvaluatePositionFormula(minusSun, positions, 1), 260);

    std::string f;
    AppendPictureBody(f, 1, true); // the first body alone
    AppendPictureBody(f, 0, true);
    // A leading plus is left out, so the formula begins with the body code itself; 250 appears
    // only before the second body.
    EXPECT_EQ(f, Codes({1, 250, 0}));
    AppendPictureAngle(f, 1, 15); // Taurus 15°
    // Signs count from 0, so sign 1 at 15° is 30 + 15 = 45, written nine characters wide between
    // two 254 codes.
    EXPECT_EQ(f.substr(3), Codes({254, 250}) + " 45.00000" + Codes({254}));
    // 30 + 100 + 45 = 175.
    EXPECT_DOUBLE_EQ(EvaluatePositionFormula(f, positions, 1), 175);

    std::string circle;
    AppendPictureCircle(circle, 100, true);
    EXPECT_EQ(circle, Codes({253, 250}) + "100.00000" + Codes({253}));
    std::string back;
    AppendPictureCircle(back, 100, false);
    EXPECT_EQ(back[1], static_cast<char>(FormulaMinus));

    // Kept within 50 codes.
    std::string long49(49, '\x02');
    AppendPictureBody(long49, 3, true);
    // Only one place is free, so the plus goes in and the body code is cut off. At 50 codes
    // nothing more is added.
    EXPECT_EQ(long49.size(), PictureFormulaCapacity);
    EXPECT_EQ(long49.back(), static_cast<char>(FormulaPlus));
    AppendPictureCircle(long49, 100, true);
    EXPECT_EQ(long49.size(), PictureFormulaCapacity);

    const std::vector<int> bodies = PictureFormulaBodyCodes();
    // The list has gaps: index 15 holds code 17, so an index must not be used as a body code.
    EXPECT_EQ(bodies.size(), 37u);
    EXPECT_EQ(bodies[15], 17);
    EXPECT_EQ(bodies.back(), 39);
}

TEST(PictureFormulaEditing, CalculatedCirclesPassThroughBothPoints)
{
    // Both moments must be set and must differ, since a rate needs a time span other than zero.
    EXPECT_FALSE(PictureCircleCalculable(PictureMomentEmpty, 1));
    EXPECT_FALSE(PictureCircleCalculable(1, 1));
    EXPECT_FALSE(CalculatePictureCircle(1, 1, 10, 30).Done);

    // 350° at T1, 10° at T2 one tropical year later: +20° a year, and the circle meets both points.
    const double t1 = JulianCenturies1900(2010, 3, 1, 0);
    // Moments are counted in Julian centuries, hence the division.
    const double t2 = t1 + TropicalYearDays / DaysPerJulianCentury;
    const PictureCircle c = CalculatePictureCircle(t1, t2, 350, 10);
    ASSERT_TRUE(c.Done);
    EXPECT_NEAR(c.Rate, 20, 1e-9);
    EXPECT_NEAR(c.RateDms, 20, 1e-9);
    // A circle and an angle of 12 codes each: mark, sign, nine characters for the number, closing
    // mark.
    EXPECT_EQ(c.Formula.size(), 24u);
    // The bodies can all be zero because the formula holds none and depends on time alone.
    const std::array<double, 40> none{};
    // The tolerance is wider than for the rate because the formula stores its numbers as text with
    // five decimals.
    EXPECT_NEAR(EvaluatePositionFormula(c.Formula, none, t1), 350, 1e-3);
    EXPECT_NEAR(EvaluatePositionFormula(c.Formula, none, t2), 10, 1e-3);

    // A backward arc gives a minus circle.
    const PictureCircle back = CalculatePictureCircle(t1, t2, 10, 350);
    EXPECT_EQ(back.Formula[1], static_cast<char>(FormulaMinus));
    EXPECT_NEAR(EvaluatePositionFormula(back.Formula, none, t2), 350, 1e-3);

    const PictureCircle gc = GalacticCenterCircle();
    ASSERT_TRUE(gc.Done);
    EXPECT_EQ(gc.Formula.size(), 24u);
    EXPECT_EQ(gc.Formula.substr(0, 12), Codes({253, 250}) + "  0.00500" + Codes({253}));
    EXPECT_EQ(gc.Formula.substr(12), Codes({254, 250}) + "266.50319" + Codes({254}));
    // 266.50319 / 30 is 8.88, so the sign index counted from 0 is 8.
    EXPECT_EQ(gc.SignIndex, 8); // Sagittarius
    // On display the circle's closing mark becomes PERIOD, while the marks around the angle show
    // nothing.
    const std::string shown = FormulaToDisplayText(Codes({0, 251}) + gc.Formula);
    EXPECT_EQ(shown, BodyGlyphs[0] + "-+  0.00500 PERIOD+266.50319");
}

} // namespace
