/*
 * Checks change conditions, which hold a mode, a value and a grade out of a maximum, and the fuzzy
 * membership function. A condition is turned into display text, written to and read from its
 * semicolon form, compared, and reduced to a sign; in each case the mode decides whether the value
 * or the grade counts. The membership tests switch a global setting between three figures and
 * evaluate the same points under each. Missing, unreadable or overflowing input has a fixed result
 * that the tests pin down.
 */
#include "core/settings/event_options.hpp"
#include "events/definition/change_condition.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace qv;

TChangeCondition Cond(std::uint8_t mode, double value, std::int32_t grade, std::int32_t maxGrade)
{
    return TChangeCondition{mode, value, grade, maxGrade};
}

TEST(ChangeGradeText, WordsPercentagesAndNoChange)
{
    // Maximums 3, 5 and 9 give words here, while 10, 16, 20 and 40 give a percentage without sign
    // or decimals: 3 of 20 is 15%, 1 of 16 is 6.25 and shows as 6%. Grade 0 means no change. A
    // grade above its maximum gives an empty text, and so does a maximum of 0 or 1 with grade 1.
    struct Case
    {
        int maxGrade, grade;
        const char* text;
    } cases[] = {
        {5, -2, "Low"},        {5, 5, "Highest"},    {3, 2, "Meddium"}, {9, 6, "High Medium"},
        {20, 3, "15%"},        {10, 1, "10%"},       {40, -1, "2%"},    {16, 1, "6%"},
        {10, 0, "No Changes"}, {2, 0, "No Changes"}, {1, 1, ""},        {4, 5, ""},
        {9, 10, ""},           {0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeGradeText(c.maxGrade, c.grade), c.text) << c.maxGrade << " " << c.grade;
}

TEST(ChangeConditionText, ByModeAndStyle)
{
    // In mode 2 the sign of the grade picks the up or down text, and the style decides how much
    // follows: 0 adds GRADE and the word, 1 the word alone, 2 nothing.
    EXPECT_EQ(ChangeConditionText(Cond(2, 0, -3, 3), " UP", " DOWN", 0), " DOWN  GRADE(High)");
    EXPECT_EQ(ChangeConditionText(Cond(2, 0, 2, 3), " UP", " DOWN", 1), " UP  (Meddium)");
    EXPECT_EQ(ChangeConditionText(Cond(2, 0, 2, 3), " UP", " DOWN", 2), " UP ");
    // Grade 0 overrides both style and direction; the value 5 plays no part in this mode.
    for (std::uint8_t style : {0, 1, 2})
        EXPECT_EQ(ChangeConditionText(Cond(2, 5, 0, 3), "+", "-", style), "No Changes");
    // Modes 0 and 1 print the value with its own sign, so the up and down texts are not used.
    EXPECT_EQ(ChangeConditionText(Cond(0, -1.5, 0, 0), " UP", " DOWN", 0), "-1.5 pt.");
    EXPECT_EQ(ChangeConditionText(Cond(1, 2, 0, 0), " UP", " DOWN", 0), "2.0 %");
    EXPECT_EQ(ChangeConditionText(Cond(4, 0, 0, 0), " UP", " DOWN", 0), "Value Itself");
    EXPECT_EQ(ChangeConditionText(Cond(3, 7, 1, 2), " UP", " DOWN", 0), "");
    EXPECT_FALSE(ChangeConditionUsed(Cond(3, 7, 1, 2)));
    EXPECT_TRUE(ChangeConditionUsed(Cond(4, 0, 0, 0)));
}

TEST(ChangeCondition, TextFormReadsBack)
{
    TChangeCondition c = ChangeConditionFromStr("2;0;-3;5");
    EXPECT_EQ(c.Mode, 2);
    EXPECT_EQ(c.Value, 0);
    EXPECT_EQ(c.Grade, -3);
    EXPECT_EQ(c.MaxGrade, 5);

    // An empty text gives the default of each field, and these same defaults stand in for single
    // missing words.
    TChangeCondition e = ChangeConditionFromStr("");
    EXPECT_EQ(e.Mode, 0);
    EXPECT_EQ(e.Value, 1.0);
    EXPECT_EQ(e.Grade, 1);
    EXPECT_EQ(e.MaxGrade, 2);

    // The comma is accepted as a decimal sign. The unreadable third word and the missing fourth
    // give 1 and 2.
    TChangeCondition comma = ChangeConditionFromStr("258;2,5;x");
    EXPECT_EQ(comma.Mode, 2); // the low byte of 258
    EXPECT_EQ(comma.Value, 2.5);
    EXPECT_EQ(comma.Grade, 1);
    EXPECT_EQ(comma.MaxGrade, 2);

    // -0.125 is exact in binary, so the value read back can be compared without a tolerance.
    TChangeCondition p = Cond(1, -0.125, 4, 7);
    EXPECT_EQ(ChangeConditionToStr(p), "1;-0.125;4;7");
    TChangeCondition back = ChangeConditionFromStr(ChangeConditionToStr(p));
    EXPECT_TRUE(ChangeConditionsEqual(back, p));
}

TEST(ChangeCondition, EqualityAndSign)
{
    // Modes 0 and 1 go by the value, so different grades do not matter. Mode 2 goes by grade and
    // maximum, so different values do not matter.
    EXPECT_TRUE(ChangeConditionsEqual(Cond(0, 1.5, 9, 9), Cond(0, 1.5, 1, 2)));
    EXPECT_FALSE(ChangeConditionsEqual(Cond(0, 1.5, 0, 0), Cond(1, 1.5, 0, 0)));
    EXPECT_TRUE(ChangeConditionsEqual(Cond(2, 3, -2, 5), Cond(2, 7, -2, 5)));
    EXPECT_FALSE(ChangeConditionsEqual(Cond(2, 0, -2, 5), Cond(2, 0, -2, 6)));
    // Conditions that are not used, or that take the value itself, are never the same condition.
    for (std::uint8_t mode : {3, 4}) {
        // Even a condition compared with itself is unequal in these modes, so equality cannot
        // serve here to find a condition again.
        TChangeCondition c = Cond(mode, 0, 0, 0);
        EXPECT_FALSE(ChangeConditionsEqual(c, c)) << int(mode);
    }

    EXPECT_EQ(ChangeConditionSign(Cond(0, 2, 0, 0)), 1);
    // The grade of 5 is ignored in mode 1; the value 0 alone gives the sign 0.
    EXPECT_EQ(ChangeConditionSign(Cond(1, 0, 5, 0)), 0);
    // NaN is neither above nor equal to zero, and the answer for it is fixed as -1.
    EXPECT_EQ(ChangeConditionSign(Cond(0, std::nan(""), 0, 0)), -1);
    EXPECT_EQ(ChangeConditionSign(Cond(2, 5, -1, 3)), -1);
}

TEST(FuzzyMembership, ThreeFigures)
{
    testsupport::SettingGuard guard(QV_Fuzzy_Membership_Function);
    // The range 10..20 has its middle at 15 and a half-width of 5. For x = 17.5 the distance is
    // 0.5 half-widths: the bell gives exp(-0.25), the triangle 1 - 0.5 and the rectangle 1. At 25
    // the distance is 2, where the triangle stays at 0 and does not go negative. Both ends belong
    // to the rectangle.
    struct Case
    {
        double x;
        double gauss, triangle, rectangle;
    } cases[] = {{15, 1, 1, 1},
                 {20, std::exp(-1.0), 0, 1},
                 {10, std::exp(-1.0), 0, 1},
                 {17.5, std::exp(-0.25), 0.5, 1},
                 {25, std::exp(-4.0), 0, 0}};
    for (const Case& c : cases) {
        // The figure is read from the global setting during the call, so it must be set before
        // each evaluation.
        QV_Fuzzy_Membership_Function = 0;
        EXPECT_NEAR(FuzzyMembership(10, 20, c.x, 0, 1), c.gauss, 1e-12) << c.x;
        QV_Fuzzy_Membership_Function = 1;
        EXPECT_NEAR(FuzzyMembership(10, 20, c.x, 0, 1), c.triangle, 1e-12) << c.x;
        QV_Fuzzy_Membership_Function = 2;
        EXPECT_EQ(FuzzyMembership(10, 20, c.x, 0, 1), c.rectangle) << c.x;
    }
    QV_Fuzzy_Membership_Function = 0;
    EXPECT_NEAR(FuzzyMembership(10, 20, 20, 0, 1), 0.3678794, 1e-7);
    EXPECT_NEAR(FuzzyMembership(10, 20, 15, -1, 1), std::exp(-1.0), 1e-12); // shifted one half-width
}

TEST(FuzzyMembership, EmptyRangeAndArithmeticFailuresGiveOne)
{
    testsupport::SettingGuard guard(QV_Fuzzy_Membership_Function);
    const double inf = std::numeric_limits<double>::infinity();
    for (std::uint8_t figure : {0, 1, 2}) {
        QV_Fuzzy_Membership_Function = figure;
        // 3 lies outside 10..10, but a range without width has nothing to scale by and gives full
        // membership under each figure.
        EXPECT_EQ(FuzzyMembership(10, 10, 3, 0, 1), 1) << int(figure);
    }
    QV_Fuzzy_Membership_Function = 0;
    EXPECT_EQ(FuzzyMembership(10, 20, 15, 1e200, 1e200), 1); // the square overflows
    EXPECT_EQ(FuzzyMembership(10, 20, 15, 0, inf), 1);       // infinity times zero
    EXPECT_EQ(FuzzyMembership(10, 20, std::nan(""), 0, 1), 1);
    QV_Fuzzy_Membership_Function = 1;
    // 1e308 + 1.7e308 exceeds the largest double, so the sum needed for the middle is already
    // infinite.
    EXPECT_EQ(FuzzyMembership(1e308, 1.7e308, 1.5e308, 0, 1), 1); // the middle overflows
}

} // namespace
