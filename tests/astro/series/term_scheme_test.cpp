// The term scheme shared by the Sun and planet series: fractions, multiple-angle tables, secular rows.
#include "astro/series/term_scheme.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv::term_scheme;

TEST(TermScheme, SeriesFracGivesTheFractionInZeroToOne)
{
    struct Case
    {
        double x, frac;
    };
    // A negative input is measured from the whole number below it: -7.5 lies 0.5 above -8. The
    // last case is the delicate one, since -1e-17 + 1 rounds to exactly 1.0 in a double, yet the
    // result has to stay below 1.
    const Case cases[] = {{-0.25, 0.75}, {-2.0, 0.0},    {1.0, 0.0},  {0.0, 0.0},
                          {0.3, 0.3},    {123.75, 0.75}, {-7.5, 0.5}, {-1e-17, 0.0}};
    for (const Case& c : cases) {
        const double f = SeriesFrac(c.x);
        EXPECT_NEAR(f, c.frac, 1e-12) << c.x;
        EXPECT_GE(f, 0.0) << c.x;
        EXPECT_LT(f, 1.0) << c.x;
    }
    // The same tiny negative input must not come out as 360, nor may the largest double below 1
    // round up to it.
    EXPECT_LT(RevolutionsToDegrees(-1e-17), 360.0);
    EXPECT_LT(RevolutionsToDegrees(std::nextafter(1.0, 0.0)), 360.0);
}

TEST(TermScheme, TablesHoldTheMultiplesOfTheirAngle)
{
    const double M = 2.345;
    // The ranges, -2 to 16 here and -10 to 1 below, span the keys listed in
    // series_tables_test.cpp. The fill functions receive just one cosine and one sine, so the
    // multiples have to be derived from that pair.
    AngleTable<-2, 16> own;
    FillOwnTable(own, std::cos(M), std::sin(M));
    for (int k = -2; k <= 16; ++k) {
        EXPECT_NEAR(own.C(k), std::cos(k * M), 1e-13) << k;
        EXPECT_NEAR(own.S(k), std::sin(k * M), 1e-13) << k;
    }
    const double Mp = -0.77;
    AngleTable<-10, 1> pert;
    FillPerturberTable(pert, std::cos(Mp), std::sin(Mp));
    for (int k = -10; k <= 1; ++k) {
        EXPECT_NEAR(pert.C(k), std::cos(k * Mp), 1e-13) << k;
        EXPECT_NEAR(pert.S(k), std::sin(k * Mp), 1e-13) << k;
    }
}

// A row with IT = 1 after a periodic row adds its coefficients times T times the cosine and sine of
// that row's argument, the row with IT = 2 after it times T²; a following periodic row starts afresh.
TEST(TermScheme, SecularRowsReuseThePreviousArgument)
{
    const double M = 0.9, Mp = 2.2, T = -0.7;
    AngleTable<-1, 3> own;
    FillOwnTable(own, std::cos(M), std::sin(M));
    AngleTable<-2, 0> pert;
    FillPerturberTable(pert, std::cos(Mp), std::sin(Mp));
    static constexpr std::array<qv::SeriesRow, 4> rows{{
        {3, -2, 0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0},
        {3, -2, 1, 0.5, -0.25, 0.125, 1.5, -2.0, 0.75},
        {3, -2, 2, 10.0, 20.0, -30.0, 40.0, 0.0, 0.0},
        {-1, 0, 0, 0.0, 7.0, 0.0, 0.0, 0.0, 0.0},
    }};
    // The tables are as small as these rows allow: multiples -1 to 3 of M and -2 to 0 of Mp.
    static_assert(RowsFitTables<AngleTable<-1, 3>, AngleTable<-2, 0>>(rows));
    TermSums sum;
    sum.T = T;
    AddRows(sum, own, pert, rows);
    const double a = 3 * M - 2 * Mp, c = std::cos(a), s = std::sin(a);
    // The last term carries no factor T although a T² row comes before it, which shows that a
    // periodic row resets both power and argument.
    const double dl =
        1.0 * c + 2.0 * s + T * (0.5 * c - 0.25 * s) + T * T * (10.0 * c + 20.0 * s) + 7.0 * std::sin(-M);
    const double dr = 3.0 * c + 4.0 * s + T * (0.125 * c + 1.5 * s) + T * T * (-30.0 * c + 40.0 * s);
    const double db = 5.0 * c + 6.0 * s + T * (-2.0 * c + 0.75 * s);
    EXPECT_NEAR(sum.DL, dl, 1e-12);
    EXPECT_NEAR(sum.DR, dr, 1e-12);
    EXPECT_NEAR(sum.DB, db, 1e-12);
}

TEST(TermScheme, RowsOutsideTheTablesAreRefused)
{
    // Multiple 4 exceeds the own table's 3. Multiple 1 exceeds a perturber table ending at 0 but
    // fits one ending at 1. A secular row in first place has no earlier argument to reuse.
    static constexpr std::array<qv::SeriesRow, 1> tooHigh{{{4, 0, 0, 0, 0, 0, 0, 0, 0}}};
    static constexpr std::array<qv::SeriesRow, 1> plusOne{{{1, 1, 0, 0, 0, 0, 0, 0, 0}}};
    static constexpr std::array<qv::SeriesRow, 1> secularFirst{{{1, 0, 1, 0, 0, 0, 0, 0, 0}}};
    using Own = AngleTable<0, 3>;
    // These are checked at compile time, so a wrong answer stops the build.
    static_assert(!RowsFitTables<Own, AngleTable<-2, 0>>(tooHigh));
    static_assert(!RowsFitTables<Own, AngleTable<-2, 0>>(plusOne));
    static_assert(RowsFitTables<Own, AngleTable<-2, 1>>(plusOne));
    static_assert(!RowsFitTables<Own, AngleTable<-2, 0>>(secularFirst));
    SUCCEED();
}

} // namespace
