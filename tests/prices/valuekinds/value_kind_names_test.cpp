// The name tables of the bar value kinds and their scale groups.
#include "core/stockindex/stock_index.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(ValueKindNames, SpotChecksOfTheFourTables)
{
    // One kind, which is the index into each table, with the text expected from each of the four.
    struct Case
    {
        int kind;
        const char *longName, *shortName, *fullName, *eventName;
    };
    // Texts are compared to the letter, capitals and spacing included, because the tables do not
    // follow one rule: kind 90 is in capitals in the short table but not in the full one.
    const Case cases[] = {
        {0, "Open", "Open", "Open", "OPEN"},
        {5, "Open Int", "Open Int", "Open Interest", "OPEN INT"},
        {6, "RSI", "RSI", "Relative Strength Index", "RSI"},
        {7, "% High-Low (True range)", "% H-L", "% High-Low (True range)", "!(H-L)"},
        {14, "Volatility(0.15)", "VX(0.15)", "Volatility(0.15)", "!VOLATILITY(0.15)"},
        {21, "%Close-Prev Close", "%C-Prev C", "%Close-Previous Close", "!CLOSE-PREV CLOSE"},
        {27, "PVO(1,26)", "PVO(26)", "Percentage Volume Oscillator (1,26)", "PVO(1,26)"},
        {29, "%KFast9", "%KFast9", "Stochastic %K Fast 9", "!KFASTt9"},
        {37, "%K-%D Fast9", "%K-%D Fast9", "Divergence Stochastic %K-%D Fast 9", "!K-!D FAST9"},
        {52, "DMI Plus30", "DMIPlus30", "DMI Plus30", "DMI PLUS30"},
        {69, "Norm HPI", "Norm HPI", "Normalizes Herrick payoff index", "NORM HPI"},
        {80, "RPO(1,50,50)", "RPO(1,50,50)", "Relative Price Oscillator(1,50,50)", "RPO(1,50,50)"},
        {83, "Up Down Index Close", "Up Down Index", "Up Down Index", "UP DOWN INDEX"},
        {88, "%(H+L)/2-Prev(H+L)/2", "%(H+L)/2-Prev(H+L)/2", "%(H+L)/2-Prev(H+L)/2", "%(H+L)/2-Prev(H+L)/2"},
        {90, "Graded UpDown", "GRADED UPDOWN", "Graded UpDown", "GRADED UPDOWN"},
        {91, "Balanced Oscillator((H+L)/2-MA3,MA7)", "BALANCED OSC((H+L)/2-MA3,MA7)",
         "Balanced Oscillator((H+L)/2-MA3,MA7)", "BALANCED OSC((H+L)/2-MA3,MA7)"},
        {95, "Balanced Oscillator(PMD,MA50)", "BALANCED OSC(PMD,MA50)", "Balanced Oscillator(PMD,MA50)",
         "BALANCED OSC(PMD,MA50)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueKindNames[c.kind], c.longName) << c.kind;
        EXPECT_EQ(ValueKindShortNames[c.kind], c.shortName) << c.kind;
        EXPECT_EQ(ValueKindFullNames[c.kind], c.fullName) << c.kind;
        EXPECT_EQ(ValueKindEventNames[c.kind], c.eventName) << c.kind;
    }
    // The reserved kinds, in all four tables.
    for (int n = 1; n <= 15; ++n)
        for (const auto* t :
             {&ValueKindNames, &ValueKindShortNames, &ValueKindFullNames, &ValueKindEventNames})
            EXPECT_EQ((*t)[95 + n], "RESERVED" + std::to_string(n));
    // Each table keeps within its length.
    for (int k = 0; k < ValueKindCount; ++k) {
        EXPECT_LE(ValueKindNames[k].size(), 39u) << k;
        EXPECT_LE(ValueKindShortNames[k].size(), 36u) << k;
        EXPECT_LE(ValueKindFullNames[k].size(), 48u) << k;
        EXPECT_LE(ValueKindEventNames[k].size(), 36u) << k;
    }
    // Valid kinds run from 0 to 110. The lookup gives an empty text on both sides of that range
    // instead of reading outside the table.
    EXPECT_EQ(ValueKindName(ValueKindNames, 111), "");
    EXPECT_EQ(ValueKindName(ValueKindNames, -1), "");
}

TEST(ValueKindNames, HowTheTablesDiffer)
{
    // The short and full tables differ from the long one only where they have texts of their own;
    // the event table is the long one in capitals with "!" for "%" except for its own texts.
    int shortDiffers = 0, fullDiffers = 0, eventOwn = 0;
    for (int k = 0; k < ValueKindCount; ++k) {
        // A comparison adds 1 when the texts differ and 0 when they match, so each sum is a count
        // of kinds.
        shortDiffers += ValueKindShortNames[k] != ValueKindNames[k];
        fullDiffers += ValueKindFullNames[k] != ValueKindNames[k];
        std::string upper = ValueKindNames[k];
        for (char& c : upper)
            c = c == '%' ? '!' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Kind 21 follows the rule: "%Close-Prev Close" becomes "!CLOSE-PREV CLOSE". Kind 7 has a
        // text of its own, "!(H-L)", and kind 88 counts too because it keeps its "%".
        eventOwn += ValueKindEventNames[k] != upper;
    }
    // The totals pin the tables as a whole: giving one more kind its own text, or taking one away,
    // changes a count even if the spot checks miss it.
    EXPECT_EQ(shortDiffers, 36);
    EXPECT_EQ(fullDiffers, 58);
    EXPECT_EQ(eventOwn, 17);
}

TEST(ValueKindNames, ScaleGroups)
{
    for (int k = 0; k < ValueKindCount; ++k) {
        // Group 1 is for values on the price scale, 100 for the kinds listed as fixed, and 0 for
        // the rest. The two conditions do not overlap, so their order below does not matter.
        const bool price = (k >= 0 && k <= 3) || (k >= 10 && k <= 13);
        const bool fixed = k == 6 || (k >= 28 && k <= 36) || (k >= 41 && k <= 44) || (k >= 49 && k <= 56);
        EXPECT_EQ(ValueKindScaleGroups[k], price ? 1 : (fixed ? 100 : 0)) << k;
    }
    // Kinds 37 and 57 come right after the fixed ranges 28 to 36 and 49 to 56, so these lines
    // guard the upper ends.
    EXPECT_EQ(ValueKindScaleGroups[37], 0);
    EXPECT_EQ(ValueKindScaleGroups[57], 0);
}

TEST(ValueKindNames, TheSignedKindsAreTheDifferencesAndOscillators)
{
    // The selector gets its names and signed kinds through sources, so this call has to come
    // before the list is asked for.
    ConnectValueKindNamesToSelector();
    const std::vector<int> signedKinds = SignedValueKinds();
    EXPECT_EQ(signedKinds, SignedValueKindList());
    // The terms are the sizes of the separate runs of signed kinds and add up to 73.
    ASSERT_EQ(signedKinds.size(), 1u + 13 + 4 + 4 + 10 + 12 + 29);
    struct Case
    {
        // The cases sit mostly at the edges of runs, such as 7 and 8, 14 and 15, or 36 and 37.
        // Kind 110 is the last one, and 111 checks that a kind past the end is not signed.
        int kind;
        bool isSigned;
    } cases[] = {{3, false},  {7, false},  {8, true},   {14, false}, {15, true},  {27, true},  {28, false},
                 {36, false}, {37, true},  {41, false}, {48, true},  {56, false}, {57, true},  {66, true},
                 {67, false}, {68, false}, {69, true},  {81, false}, {82, true},  {110, true}, {111, false}};
    // The failure text looks up the name with the kind capped at 110, since case 111 would
    // otherwise read past the table.
    for (const Case& c : cases)
        EXPECT_EQ(ValueKindIsSigned(c.kind), c.isSigned)
            << c.kind << " " << ValueKindNames[std::min(c.kind, 110)];
    // A signed kind's values are differences ("%", "-") or oscillators; the price levels are not signed.
    EXPECT_EQ(ValueKindNames[21], "%Close-Prev Close");
    EXPECT_EQ(ValueKindNames[72], "RPO(1,3,3)");
    // The sources are shared by the whole program. Setting them to null undoes the connection, and
    // the list of signed kinds is then empty rather than an error.
    SetValueKindNamesSource(nullptr);
    SetSignedValueKindsSource(nullptr);
    EXPECT_TRUE(SignedValueKinds().empty());
}

TEST(ValueKindNames, TheSelectorListsTheLongNames)
{
    ConnectValueKindNamesToSelector();
    const auto listed = SelectorValueKindNames();
    ASSERT_EQ(listed.size(), 111u);
    EXPECT_EQ(listed[7], "% High-Low (True range)");
    ValueKindNames[14] = "Volatility(0.25)"; // a load rewrites entry 14: the selector sees it
    EXPECT_EQ(SelectorValueKindNames()[14], "Volatility(0.25)");
    // The table itself was changed, not a copy, so the text is put back for the other tests that
    // compare entry 14.
    ValueKindNames[14] = "Volatility(0.15)";
    SetValueKindNamesSource(nullptr);
    // Without a source the selector makes up names from the number, here "Value " and 7.
    EXPECT_EQ(SelectorValueKindNames()[7], "Value 7");
}

} // namespace
