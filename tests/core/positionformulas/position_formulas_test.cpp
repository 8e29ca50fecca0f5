/*
 * Evaluates position formulas, byte strings that mix body numbers, sign codes and marked-off
 * numbers, against a fixed table of places. The same formulas are then read for the set of bodies
 * they name, and body numbers from two older numberings are mapped to the present ones. Codes
 * builds the formulas and Places supplies the positions.
 */
#include "core/base/empty_value.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/time/julian_time.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A formula from code bytes.
std::string Codes(std::initializer_list<int> codes)
{
    // Appending byte by byte keeps code 0, which is a body here; text taken from a C literal would
    // stop at it.
    std::string s;
    for (int c : codes)
        s += static_cast<char>(c);
    return s;
}

// Bodies not set below hold EmptyValue, so body 3 serves as one without a place.
std::array<double, 40> Places()
{
    std::array<double, 40> p;
    p.fill(EmptyValue);
    p[0] = 10;  // Sun
    p[1] = 20;  // Moon
    p[2] = 40;  // Mercury
    p[4] = 300; // Mars
    return p;
}

TEST(PositionFormulasTest, Evaluates)
{
    const double t2000 = JulianCenturies1900(2000, 1, 1, 0);
    // One year in the unit of t, so a rate can be tested over whole years from 2000.
    const double oneYear = TropicalYearDays / DaysPerJulianCentury;
    struct Case
    {
        const char* what;
        std::string formula;
        double t;
        double result;
    };
    // 250 is plus, 251 minus; a pair of 254 encloses a constant, a pair of 253 a yearly rate. Sums
    // wrap into the circle: 10 + 20 - 40 = -10 gives 350. Digits after the point are minutes, so
    // 12.3 is 12.5 degrees. The rate 1.3 is 1.5 a year: 10 + 2 * 1.5 = 13, while a year before
    // 2000 turns -2 into +2.
    const Case cases[] = {
        {"default picture Sun + Moon - Mercury", PictureFormula, t2000, 350},
        {"sign stays in force", Codes({251, 0, 1}), t2000, 330}, // -Sun - Moon
        {"plus by default", Codes({0, 4}), t2000, 310},
        {"constant D.MMSS", Codes({0, 250, 254, '1', '2', '.', '3', 254}), t2000, 22.5},
        {"minus constant", Codes({0, 251, 254, '1', '5', 254}), t2000, 355},
        {"decimal comma", Codes({254, '1', ',', '3', 254}), t2000, 1.5},
        {"rate per year", Codes({0, 250, 253, '1', '.', '3', 253}), t2000 + 2 * oneYear, 13},
        {"rate before 2000", Codes({0, 251, 253, '2', 253}), t2000 - oneYear, 12},
        {"bad constant adds nothing", Codes({0, 254, 'x', 254}), t2000, 10},
        {"empty formula", "", t2000, 0},
        {"sign inside a constant", Codes({0, 254, 251, '5', 254}), t2000, 5}, // 251 sets the sign
        // Each constant and rate has its own digits: Sun + [10] + [2] is 22, not 10 + 10 + 102.
        {"two constants", Codes({0, 250, 254, '1', '0', 254, 250, 254, '2', 254}), t2000, 22},
        {"an empty constant after one", Codes({0, 254, '5', 254, 254, 254}), t2000, 15},
        {"two rates", Codes({253, '1', 253, 253, '2', 253}), t2000 + oneYear, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(EvaluatePositionFormula(c.formula, Places(), c.t), c.result, 1e-9);
    }
}

TEST(PositionFormulasTest, EmptyPlacesAndUnknownCodesGiveTheEmptyValue)
{
    const double t = 1;
    EXPECT_EQ(EvaluatePositionFormula(Codes({0, 250, 3}), Places(), t), EmptyValue); // Venus not computed
    // 40 is one past the last place and 252 is no known code; either one empties the whole result
    // instead of being skipped.
    EXPECT_EQ(EvaluatePositionFormula(Codes({0, 250, 40}), Places(), t), EmptyValue);
    EXPECT_EQ(EvaluatePositionFormula(Codes({0, 252}), Places(), t), EmptyValue);
    // A sum that overflows is no place (it gave NaN).
    EXPECT_EQ(EvaluatePositionFormula(
                  Codes({254, '1', 'e', '3', '0', '8', 254, 254, '1', 'e', '3', '0', '8', 254}), Places(), t),
              EmptyValue);
    // At t = 100 the rate is multiplied by thousands of years, which leaves the range of a double.
    EXPECT_EQ(EvaluatePositionFormula(Codes({253, '1', 'e', '3', '0', '8', 253}), Places(), 100), EmptyValue);
    // Digits of a number are no bodies.
    EXPECT_NEAR(EvaluatePositionFormula(Codes({254, 3, 254, 0}), Places(), t), 10, 1e-12);
}

TEST(PositionFormulasTest, BodySetOfAFormula)
{
    TByteSet set = MakeByteSet({30});
    FormulaBodySet(Codes({0, 250, 1, 251, 254, 5, 254, 253, 7, 253, 2}), set);
    EXPECT_EQ(set, MakeByteSet({0, 1, 2, 30})); // added to what was there; numbers skipped
    TByteSet picture;
    FormulaBodySet(PictureFormula, picture);
    EXPECT_EQ(picture, MakeByteSet({0, 1, 2}));
}

TEST(PositionFormulasTest, OlderBodyNumberings)
{
    struct Case
    {
        int mode, old, now;
    };
    // 255 means no present body. Numbers 0 to 14 stay in both older modes. Mode 1 goes on at 35,
    // lowered by 20 (59 becomes 39); mode 2 goes on at 55, lowered by 40 (59 becomes 19).
    const Case cases[] = {
        {0, 17, 17},  {0, 59, 59}, {1, 0, 0},    {1, 14, 14},   {1, 15, 255}, {1, 34, 255},
        {1, 35, 15},  {1, 59, 39}, {1, 60, 255}, {1, -1, 255},  {2, 14, 14},  {2, 15, 255},
        {2, 54, 255}, {2, 55, 15}, {2, 59, 19},  {2, 200, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemapBodyIndex(c.mode, c.old), c.now) << c.mode << " " << c.old;

    // The result is added to the set passed in, so 38 stays. 20 has no present number and is
    // dropped; 36 becomes 16.
    TByteSet out = MakeByteSet({38});
    RemapBodySet(1, MakeByteSet({3, 20, 36, 59}), out);
    EXPECT_EQ(out, MakeByteSet({3, 16, 38, 39}));
    TByteSet out2;
    RemapBodySet(2, MakeByteSet({3, 20, 57}), out2);
    EXPECT_EQ(out2, MakeByteSet({3, 17}));
}

} // namespace
} // namespace qv
