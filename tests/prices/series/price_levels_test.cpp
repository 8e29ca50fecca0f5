// The price-level keywords of formulas and the statistics behind them.
#include "core/formula/formula_evaluator.hpp"
#include "prices/series/series_fixture.hpp"

#include <gtest/gtest.h>

using namespace seriestest;

namespace {

// Hourly bars 10:00..15:00 (universal time, offset 0) on the given days; bar k of a day has High
// 100 d + k + 0.5, Low 100 d + k - 0.5, Open 100 d + k and Close 100 d + k + 0.25, d the day's number
// in the list.
std::unique_ptr<qv::TTime_Set> Sessions(const std::vector<std::array<int, 3>>& Days)
{
    auto s = Series(qv::OneDayJC / 24);
    for (std::size_t d = 0; d < Days.size(); ++d)
        for (int k = 0; k < 6; ++k) {
            // The price reveals its origin: the last bar of the second day has base 205, High
            // 205.5, Low 204.5 and Close 205.25.
            const double base = 100.0 * static_cast<double>(d + 1) + k;
            AddBar(*s, At(Days[d][0], Days[d][1], Days[d][2], 10 + k), base, base + 0.5, base - 0.5,
                   base + 0.25);
        }
    s->CheckPriceHistory();
    return s;
}

double Evaluate(const std::string& Formula)
{
    // A formula that fails returns the empty value, so a missing keyword cannot pass for a price
    // of 0.
    double v = 0;
    bool ok = false;
    qv::FormulaEvaluate(Formula, v, ok);
    return ok ? v : E;
}

bool Defined(const std::string& Name)
{
    return qv::FormulaFindVariable(Name) > 0;
}

} // namespace

TEST(PriceLevels, DayKeywordsLookBackOverTheWeekend)
{
    // Thursday 7, Friday 8 and Monday 11 January 2021.
    auto s = Sessions({{2021, 1, 7}, {2021, 1, 8}, {2021, 1, 11}});
    // Six bars a day put Thursday at bars 1 to 6, Friday at 7 to 12 and Monday from 13 on.
    const int mondayFirst = 13;
    s->SetPriceLevelVariables(mondayFirst, "PREV_DAY_C", E, E);
    EXPECT_DOUBLE_EQ(Evaluate("PREV_DAY_C"), 205.25) << "Friday's last Close";
    EXPECT_DOUBLE_EQ(Evaluate("PREV_DAY_H"), 205.5);
    // The formula names PREV_DAY_C alone, yet the Open, High and HLC of that group are defined
    // along with it.
    EXPECT_DOUBLE_EQ(Evaluate("PREV_DAY_O"), 200);
    EXPECT_DOUBLE_EQ(Evaluate("PREV_DAY_HLC"), (205.5 + 199.5 + 205.25) / 3);
    EXPECT_FALSE(Defined("CURR_DAY_H")) << "only the groups the formula names";

    // Keywords are recognised in lower case too, while the variables are looked up in upper case.
    s->SetPriceLevelVariables(mondayFirst, "curr_day_h + last_bar_c", E, E);
    EXPECT_DOUBLE_EQ(Evaluate("CURR_DAY_H"), 300.5) << "the first bar of the day alone";
    EXPECT_DOUBLE_EQ(Evaluate("LAST_BAR_C"), 300.25);
    // Bar 16 is the fourth of Monday. The day's Low still comes from bar 13, its Close from bar 16
    // itself, and PREV_BAR_O is the Open of bar 15.
    s->SetPriceLevelVariables(mondayFirst + 3, "CURR_DAY_L CURR_DAY_C PREV_BAR_O", E, E);
    EXPECT_DOUBLE_EQ(Evaluate("CURR_DAY_L"), 299.5);
    EXPECT_DOUBLE_EQ(Evaluate("CURR_DAY_C"), 303.25);
    EXPECT_DOUBLE_EQ(Evaluate("PREV_BAR_O"), 302);

    s->SetPriceLevelVariables(1, "PREV_DAY_C PREV_BAR_C", E, E);
    EXPECT_FALSE(Defined("PREV_DAY_C")) << "no earlier day within ten";
    EXPECT_FALSE(Defined("PREV_DAY_HLC"));
    // The call before this one defined the PREV_BAR group, so a value left over from it would show
    // up here.
    EXPECT_FALSE(Defined("PREV_BAR_C")) << "no bar 0";
    s->SetPriceLevelVariables(0, "LAST_BAR_C", E, E);
    EXPECT_FALSE(Defined("LAST_BAR_C"));
}

TEST(PriceLevels, WindowKeywords)
{
    auto s = Sessions({{2021, 1, 7}, {2021, 1, 8}});
    // The window from Friday 11:00 back to Thursday 14:00 (either order): bars 5, 6, 7, 8.
    const double t1 = At(2021, 1, 8, 11), t2 = At(2021, 1, 7, 14);
    // The bar number 0 does not matter to these keywords, which depend on the two times alone. The
    // bars at both bounds belong to the window.
    s->SetPriceLevelVariables(0, "", t1, t2);
    EXPECT_DOUBLE_EQ(Evaluate("H"), 201.5);
    EXPECT_DOUBLE_EQ(Evaluate("L"), 103.5);
    // The Open is that of the earliest bar in time, Thursday 14:00, although the later time was
    // passed first.
    EXPECT_DOUBLE_EQ(Evaluate("O"), 104);
    EXPECT_DOUBLE_EQ(Evaluate("C"), 201.25);
    EXPECT_DOUBLE_EQ(Evaluate("PVT"), Evaluate("HLC"));
    EXPECT_DOUBLE_EQ(Evaluate("AC"), (104.25 + 105.25 + 200.25 + 201.25) / 4);
    const qv::TPeriodStats w = s->WindowStats(t2, t1);
    EXPECT_EQ(w.Count, 4);

    s->SetPriceLevelVariables(3, "", t1, E);
    for (const char* k : {"H", "L", "O", "C", "HLC", "PVT", "AH", "AL", "AO", "AC"})
        EXPECT_FALSE(Defined(k)) << k << ": an empty T2 defines none";
    s->SetPriceLevelVariables(3, "", At(2021, 2, 1), At(2021, 2, 2));
    EXPECT_FALSE(Defined("H")) << "a window without bars";
    // Without bars the High is the empty value rather than 0.
    EXPECT_EQ(s->WindowStats(At(2021, 2, 1), At(2021, 2, 2)).High, E);
}

TEST(PriceLevels, WeekAndMonthKeywords)
{
    // Wednesday 30 December 2020 .. Wednesday 6 January 2021 on trading days.
    auto s = Sessions({{2020, 12, 30}, {2020, 12, 31}, {2021, 1, 4}, {2021, 1, 5}, {2021, 1, 6}});
    // Five days of six bars: December holds bars 1 to 12 and January bars 13 to 30, which is also
    // where the week changes.
    const int wednesdayLast = 30;
    s->SetPriceLevelVariables(wednesdayLast, "CURR_WEEK_O PREV_WEEK_H PREV_MONTH_C CURR_MONTH_L", E, E);
    EXPECT_DOUBLE_EQ(Evaluate("CURR_WEEK_O"), 300) << "Monday's first Open";
    EXPECT_DOUBLE_EQ(Evaluate("PREV_WEEK_H"), 205.5)
        << "the week before, back to bar 2 (bar 1 is never counted)";
    EXPECT_DOUBLE_EQ(Evaluate("PREV_MONTH_C"), 205.25) << "January steps back to December";
    EXPECT_DOUBLE_EQ(Evaluate("CURR_MONTH_L"), 299.5);
    const qv::TPeriodStats week = s->WeekStats(wednesdayLast, 1);
    // The previous week covers bars 2 to 12, eleven bars, because bar 1 is left out.
    EXPECT_EQ(week.Count, 11);
    EXPECT_EQ(week.AvgClose, 0) << "the week keeps no averages";
}
