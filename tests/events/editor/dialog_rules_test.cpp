// The shared dialogs' rules: interval units, the orb preview's curves, the price-point bars, and the
// model profile's cells.
#include "core/time/julian_time.hpp"
#include "events/editor/dialog_rules.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/editor/model_profile.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "events/models/ev_list.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(TimeInterval, OpensInYearsFromOneAndAHalfYearsAndConvertsEveryUnit)
{
    double shown = 0;
    // 547.863298185 days is 1.5 tropical years of 365.24219879 days, the smallest interval that
    // opens in years. 500 days, about 1.37 years, stays in days.
    EXPECT_EQ(TimeIntervalOpeningUnit(547.863298185, shown), TimeUnit::Years);
    EXPECT_NEAR(shown, 1.5, 1e-12);
    EXPECT_EQ(TimeIntervalOpeningUnit(500, shown), TimeUnit::Days);
    EXPECT_DOUBLE_EQ(shown, 500);
    EXPECT_EQ(TimeIntervalOpeningUnit(-10, shown), TimeUnit::Days);

    // Bars are not converted to days: the count comes back negated, 10 as -10. The other units are
    // scaled, for example 90 minutes / 1440 = 0.0625 days.
    EXPECT_DOUBLE_EQ(TimeIntervalDays(10, TimeUnit::Bars), -10);
    EXPECT_DOUBLE_EQ(TimeIntervalDays(90, TimeUnit::Minutes), 0.0625);
    EXPECT_DOUBLE_EQ(TimeIntervalDays(12, TimeUnit::Hours), 0.5);
    EXPECT_DOUBLE_EQ(TimeIntervalDays(2, TimeUnit::Weeks), 14);
    EXPECT_DOUBLE_EQ(TimeIntervalDays(2, TimeUnit::Years), 2 * TropicalYearDays);
    EXPECT_DOUBLE_EQ(TimeIntervalDays(3.25, TimeUnit::Days), 3.25);
}

TEST(OrbFigure, PreviewTakesTheChosenKindFirstAndTheOthersInOrder)
{
    using K = std::array<std::uint8_t, 5>;
    EXPECT_EQ(OrbPreviewKinds(0), (K{0, 1, 2, 3, 4}));
    EXPECT_EQ(OrbPreviewKinds(2), (K{2, 0, 1, 3, 4}));
    EXPECT_EQ(OrbPreviewKinds(4), (K{4, 0, 1, 2, 3}));
    // The result has room for five kinds, so with 5 in front the rest stops at 3 and kind 4 drops
    // out. A number above 5 is treated as 5.
    EXPECT_EQ(OrbPreviewKinds(5), (K{5, 0, 1, 2, 3}));
    EXPECT_EQ(OrbPreviewKinds(9), (K{5, 0, 1, 2, 3}));

    // The 201 points run from d = -10 to d = 10 in steps of 0.1, so index i stands for d = -10 + i
    // / 10.
    const std::vector<double> c = OrbPreviewCurve(0, 2.7);
    ASSERT_EQ(c.size(), 201u);
    EXPECT_NEAR(c[100], 1.0, 1e-12); // d = 0
    EXPECT_NEAR(c[50], 0.5, 1e-9);   // d = -5
    EXPECT_NEAR(c[0], 0.0, 1e-9);    // d = -10
    const std::vector<double> mexican = OrbPreviewCurve(4, 2.7);
    EXPECT_LT(mexican[50], 0.0); // the wavelet dips below 0 inside the orb
    EXPECT_TRUE(OrbFigureUsesCoefficient(2));
    EXPECT_TRUE(OrbFigureUsesCoefficient(4));
    EXPECT_FALSE(OrbFigureUsesCoefficient(0));
    EXPECT_FALSE(OrbFigureUsesCoefficient(5));
}

TEST(PricePoints, RulesPickTheirBars)
{
    // The two sides split at different places: on the left 0 goes with the positive values, on the
    // right with the negative ones.
    EXPECT_EQ(LeftPricePointBar(-1), 1);
    EXPECT_EQ(LeftPricePointBar(0), 2);
    EXPECT_EQ(LeftPricePointBar(1), 2);
    EXPECT_EQ(RightPricePointBar(1), 5);
    EXPECT_EQ(RightPricePointBar(0), 4);
    EXPECT_EQ(RightPricePointBar(-1), 4);
}

// Builds an aspect event from the editor's default page 2, with one body on each side and both
// chart bytes at 1. The tests below then change single fields to see whether the profile still
// takes the event.
TEventDef Aspect(int B1, int B2, double Orb)
{
    TEventDef d = InitialEditorPageEvents()[2];
    d.Aspect.A0 = 1, d.Aspect.A3 = 1;
    d.Aspect.A1 = MakeByteSet({B1}), d.Aspect.A4 = MakeByteSet({B2});
    d.Aspect.A6 = Orb;
    return d;
}

TEST(ModelProfile, PairsAreWrittenAboveTheDiagonalAndLaterItemsWin)
{
    TEvList model;
    model.AddEvent(Aspect(1, 0, 3.6), "", 1, 1e10, 1e10, 2.7);
    // The indices are grid, column and row, and a body's place is its number plus 1. Bodies 1 and
    // 0 therefore meet at column 2, row 1, with the higher body as the column. The orb 3.6 is
    // shown rounded, as 4.
    TModelProfile p = FillModelProfile(model);
    EXPECT_EQ(p[3][2][1], "4");

    // The same pair with its sides swapped lands in the same cell, so this later orb, 1.2 shown as
    // 1, replaces the 4.
    model.AddEvent(Aspect(0, 1, 1.2), "", 1, 1e10, 1e10, 2.7);
    TEventDef natal = Aspect(2, 3, 5);
    // With one chart byte at 0 the event is left out, so the cell of bodies 3 and 2 stays empty.
    natal.Aspect.A0 = 0;
    model.AddEvent(natal, "", 1, 1e10, 1e10, 2.7);
    model.AddEvent(Aspect(0, 12, 5), "", 1, 1e10, 1e10, 2.7); // outside the filter
    p = FillModelProfile(model);
    EXPECT_EQ(p[3][2][1], "1");
    EXPECT_EQ(p[3][4][3], "");
    // Apart from that one cell the grid must be empty, which also shows that body 12 left no
    // trace.
    for (const auto& column : p[3])
        for (std::size_t row = 0; row < column.size(); ++row)
            if (&column != &p[3][2] || row != 1) EXPECT_EQ(column[row], "");

    TEventDef fam = InitialEditorPageEvents()[8];
    fam.Angle.AN1 = 1, fam.Angle.AN3 = 1;
    fam.Angle.AN2 = MakeByteSet({3}), fam.Angle.AN4 = MakeByteSet({5});
    fam.Angle.AN5 = 89.6;
    // AN7 selects the grid: 0, 2 and 7 go to grids 0, 1 and 2, while 4 goes to none of them.
    // Bodies 5 and 3 meet at column 6, row 4, and 89.6 is shown as 90.
    for (int coord : {0, 2, 7, 4}) {
        fam.Angle.AN7 = static_cast<std::uint8_t>(coord);
        TEvList one;
        one.AddEvent(fam, "", 1, 1e10, 1e10, 2.7);
        const TModelProfile q = FillModelProfile(one);
        for (int g = 0; g < 3; ++g) {
            const bool here = (coord == 0 && g == 0) || (coord == 2 && g == 1) || (coord == 7 && g == 2);
            EXPECT_EQ(q[static_cast<std::size_t>(g)][6][4], here ? "90" : "") << coord << " " << g;
        }
    }

    TEventDef towards = InitialEditorPageEvents()[13];
    towards.TowardsFrom.CT1 = 1, towards.TowardsFrom.CT3 = 1;
    towards.TowardsFrom.CT2 = MakeByteSet({4}), towards.TowardsFrom.CT4 = 2;
    TEvList t;
    t.AddEvent(towards, "", 1, 1e10, 1e10, 2.7);
    // With an empty set on one side there is no pair to write, so the cell of bodies 1 and 0 stays
    // empty.
    TEventDef empty = Aspect(0, 1, 2);
    empty.Aspect.A1.reset();
    t.AddEvent(empty, "", 1, 1e10, 1e10, 2.7);
    const TModelProfile q = FillModelProfile(t);
    // An event of kind 13 marks its cell with a single space instead of a number, which keeps it
    // distinct from an untouched, empty cell.
    EXPECT_EQ(q[4][5][3], " ");
    EXPECT_EQ(q[3][2][1], "");
}

} // namespace
