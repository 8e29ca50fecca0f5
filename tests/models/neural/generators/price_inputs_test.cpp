/*
 * Checks the generators that turn price settings into neural net inputs: lagged price kinds, words
 * made of the parts of a price bar, and phases of bar patterns by divisor. Tables of cases fix the
 * number of events first; single items are then looked up by index, which also fixes the nesting
 * of lags, kinds, grades and separators. The last test covers the horizon and the texts that
 * describe the settings.
 */
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/generators/price_inputs.hpp"
#include "prices/eventdef/price_event_def.hpp"

#include <gtest/gtest.h>

namespace {

using qv::TEvList;

// One kind of each class: Close is a price level, Rsi is neither a level nor signed, CloseOpen is
// signed. The class decides how many events a lag gets.
constexpr int Close = 3, Rsi = 6, CloseOpen = 8;

TEST(AutoregressionInputs, CountsAndEvents)
{
    qv::TAutoregressionSettings s;
    s.Order = 15;
    // One character a lag, the first for lag 1; '1' uses the lag.
    s.Mask = std::string(15, '1');
    s.FuzzyGrade = 4;
    s.MomentumLag = 2;
    s.Kinds = {Close, Rsi};
    struct Case
    {
        const char* what;
        bool fuzzy;
        std::string mask;
        std::vector<int> kinds;
        int order, count;
    };
    // With a grade of 4, a signed value has 9 grades, -4 to 4, and an unsigned one 5, 0 to 4.
    // Close is taken as momentum over lags 1 and 2, RSI as it is, so a lag gives 2 * 9 + 5 = 23
    // events and 15 lags give 345. The mask "0" at order 3 drops lag 1 and leaves 2 * 5 = 10. A
    // mask is filled up to 250 characters, so order 300 uses 250 lags.
    const Case cases[] = {
        {"fuzzy: Close 2 x 9, RSI 1 x 5 a lag", true, s.Mask, s.Kinds, 15, 345},
        {"raw: Close 2, RSI 1 a lag", false, s.Mask, s.Kinds, 15, 45},
        {"no lag in the mask", true, std::string(40, '0'), s.Kinds, 15, 0},
        {"no kind", true, s.Mask, {}, 15, 0},
        {"order 0", true, s.Mask, s.Kinds, 0, 0},
        {"a signed oscillator: 1 x 9", true, "1", {CloseOpen}, 1, 9},
        {"lags past a short mask are filled with ones", true, "0", {Rsi}, 3, 10},
        {"lags past the filled mask are not used", true, "", {Rsi}, 300, 250 * 5},
    };
    for (const Case& c : cases) {
        qv::TAutoregressionSettings t = s;
        t.FuzzyNeurons = c.fuzzy;
        t.Mask = c.mask;
        t.Kinds = c.kinds;
        t.Order = c.order;
        TEvList list;
        // With a null list the generator only counts; the count must agree with what it appends to
        // a real list.
        EXPECT_EQ(qv::GenerateAutoregressionInputs(t, nullptr), c.count) << c.what;
        EXPECT_EQ(qv::GenerateAutoregressionInputs(t, &list), c.count) << c.what;
        EXPECT_EQ(list.Count(), c.count) << c.what;
    }
    // The records: lag, momentum lag, kind, mode and grade, in the order lags, kinds, lags of
    // momentum, grades; the standard item values.
    TEvList list;
    // The cases changed copies, so s still has its own mask, kinds and order, and fuzzy neurons
    // are on by default.
    qv::GenerateAutoregressionInputs(s, &list);
    // Lag 1 takes items 0 to 22: Close over momentum lag 1 at 0 to 8, over lag 2 at 9 to 17, RSI
    // at 18 to 22. Lag 2 starts at item 23.
    const qv::TEvListItem& first = list.Item(0);
    EXPECT_EQ(first.Event._T, qv::EventKind::PriceMove);
    EXPECT_EQ(first.Event.PriceMove.PRICE0, 1);
    EXPECT_EQ(first.Event.PriceMove.PRICE2, 1);
    EXPECT_EQ(first.Event.PriceMove.PRICE5, Close);
    EXPECT_EQ(first.Event.PriceMove.PRICE3.Mode, qv::ChangeFuzzyGrade);
    EXPECT_EQ(first.Event.PriceMove.PRICE3.Grade, -4);
    EXPECT_EQ(first.Event.PriceMove.PRICE3.MaxGrade, 4);
    EXPECT_EQ(first.Event._Lag, 0);
    EXPECT_EQ(first.Event._CM, 0);
    EXPECT_EQ(first.Name, "");
    EXPECT_EQ(first.Weight, 1.0);
    EXPECT_EQ(first.Orb, 1e10);
    EXPECT_EQ(first.Shift, 1e10);
    EXPECT_EQ(first.Sharpness, 2.7);
    EXPECT_EQ(list.Item(9).Event.PriceMove.PRICE2, 2); // the second momentum lag
    const qv::TEvListItem& rsi = list.Item(18);
    EXPECT_EQ(rsi.Event.PriceMove.PRICE5, Rsi);
    // A kind that is no price level has no momentum lag, and its grades start at 0 instead of -4.
    EXPECT_EQ(rsi.Event.PriceMove.PRICE2, 0);
    EXPECT_EQ(rsi.Event.PriceMove.PRICE3.Grade, 0);
    EXPECT_EQ(list.Item(23).Event.PriceMove.PRICE0, 2);
    // Raw inputs have one event for each kind and momentum lag, so RSI already follows at item 2,
    // and the grade fields stay 0.
    s.FuzzyNeurons = false;
    TEvList raw;
    qv::GenerateAutoregressionInputs(s, &raw);
    EXPECT_EQ(raw.Item(0).Event.PriceMove.PRICE3.Mode, qv::ChangeValueItself);
    EXPECT_EQ(raw.Item(0).Event.PriceMove.PRICE3.Grade, 0);
    EXPECT_EQ(raw.Item(0).Event.PriceMove.PRICE3.MaxGrade, 0);
    EXPECT_EQ(raw.Item(2).Event.PriceMove.PRICE5, Rsi);
}

TEST(ValueKindClasses, LevelsAndSignedKinds)
{
    // The levels are exactly 0 to 5 and 10 to 13 in the range tried.
    for (int k = 0; k <= 110; ++k)
        EXPECT_EQ(qv::IsPriceLevelKind(k), k <= 5 || (k >= 10 && k <= 13)) << k;
    // These are samples, not the full set; some are neighbours on either side of a change, such as
    // 40 and 41 or 66 and 67. Level 0 is not signed: a level gets its negative grades from the
    // momentum.
    for (int k : {8, 15, 27, 37, 40, 45, 48, 57, 66, 69, 80, 82, 110})
        EXPECT_TRUE(qv::IsSignedValueKind(k)) << k;
    for (int k : {0, 6, 7, 9, 14, 28, 36, 41, 44, 49, 56, 67, 68, 81})
        EXPECT_FALSE(qv::IsSignedValueKind(k)) << k;
}

// One word's three components: value and count, or not used (3, 0, 1).
void ExpectWord(const qv::TEventDef& d, int hl, int co, int ol, int day, int hour)
{
    const qv::TChangeCondition* parts[] = {&d.PriceBarShape.PRICE3, &d.PriceBarShape.PRICE5,
                                           &d.PriceBarShape.PRICE7};
    // 99 stands for a component the word leaves out. It can't be mistaken for a grade, as HL runs
    // 0 to 4, CO -3 to 3 and OL 0 to 3.
    const int values[] = {hl, co, ol};
    // The highest grades, not the numbers of values, which are 5, 7 and 4.
    const int counts[] = {4, 3, 3};
    for (int i = 0; i < 3; ++i) {
        if (values[i] == 99) {
            EXPECT_EQ(parts[i]->Mode, qv::ChangeNotUsed) << i;
            EXPECT_EQ(parts[i]->Grade, 0) << i;
            EXPECT_EQ(parts[i]->MaxGrade, 1) << i;
        } else {
            EXPECT_EQ(parts[i]->Mode, qv::ChangeFuzzyGrade) << i;
            EXPECT_EQ(parts[i]->Grade, values[i]) << i;
            EXPECT_EQ(parts[i]->MaxGrade, counts[i]) << i;
        }
    }
    EXPECT_EQ(d.PriceBarShape.PRICE8, day);
    EXPECT_EQ(d.PriceBarShape.PRICE9, hour);
    EXPECT_EQ(d._CM, 1);
}

TEST(PriceBarInputs, WordsByAlgorithmAndSeparation)
{
    using A = qv::TPriceBarAlgorithm;
    struct Case
    {
        A algorithm;
        int separation;
        bool hl, co, ol;
        int perLag, count;
    };
    // Components in one word multiply and separate words add: HL with CO, then OL, gives 5 * 7 + 4
    // = 39 a lag. A separation repeats only the ticked components when the words are single, so
    // hours on HL alone give 5 * 24 + 7 + 4 = 131 a lag; with joined words all 27 are repeated for
    // 7 days.
    const Case cases[] = {
        {A::Singles, 1, true, true, true, 5 + 7 + 4, 240},
        {A::AllThree, 1, true, true, true, 5 * 7 * 4, 140 * 15},
        {A::HlCoThenOl, 1, true, true, true, 35 + 4, 39 * 15},
        {A::HlThenCoOl, 1, true, true, true, 5 + 28, 33 * 15},
        {A::HlOlThenCo, 1, true, true, true, 20 + 7, 27 * 15},
        {A::Singles, 24, true, false, false, 16, (5 * 24 + 7 + 4) * 15},
        {A::Singles, 7, true, true, true, 16, 16 * 7 * 15},
        {A::HlOlThenCo, 7, false, false, false, 27, 27 * 7 * 15}, // the ticks only count for singles
    };
    for (const Case& c : cases) {
        qv::TPriceBarSettings s;
        s.Algorithm = c.algorithm;
        s.Separation = c.separation;
        s.SeparateHL = c.hl;
        s.SeparateCO = c.co;
        s.SeparateOL = c.ol;
        TEvList list;
        // The words per lag leave the separation out: 16 for single words with 1, 7 or 24
        // separators.
        EXPECT_EQ(qv::PriceBarWordsPerLag(s), c.perLag) << int(c.algorithm);
        EXPECT_EQ(qv::AppendPriceBarInputs(s, list), c.count) << int(c.algorithm) << " " << c.separation;
        EXPECT_EQ(list.Count(), c.count);
    }
    constexpr int None = 99;
    // "(HL,OL) + (CO)": the HL x OL words, then one word per CO value.
    qv::TPriceBarSettings s;
    s.Algorithm = A::HlOlThenCo;
    TEvList list;
    // A lag has 5 * 4 = 20 words of HL with OL at items 0 to 19 and 7 of CO at 20 to 26, so lag 2
    // starts at 27. Day and hour are -1 without a separation.
    qv::AppendPriceBarInputs(s, list);
    EXPECT_EQ(list.Item(0).Event._T, qv::EventKind::PriceBarShape);
    EXPECT_EQ(list.Item(0).Event.PriceBarShape.PRICE1, 1);
    ExpectWord(list.Item(0).Event, 0, None, 0, -1, -1);
    ExpectWord(list.Item(19).Event, 4, None, 3, -1, -1);
    ExpectWord(list.Item(20).Event, None, -3, None, -1, -1);
    ExpectWord(list.Item(26).Event, None, 3, None, -1, -1);
    EXPECT_EQ(list.Item(27).Event.PriceBarShape.PRICE1, 2);
    // Hour separation with HL alone separated: separators outermost, CO and OL words only with the
    // first hour and unseparated.
    s = {};
    s.Separation = 24;
    s.SeparateCO = s.SeparateOL = false;
    TEvList hours;
    qv::AppendPriceBarInputs(s, hours);
    ExpectWord(hours.Item(0).Event, 0, None, None, -1, 1);
    ExpectWord(hours.Item(5).Event, None, -3, None, -1, -1);
    ExpectWord(hours.Item(15).Event, None, None, 3, -1, -1);
    ExpectWord(hours.Item(16).Event, 0, None, None, -1, 1); // lag 2
    EXPECT_EQ(hours.Item(16).Event.PriceBarShape.PRICE1, 2);
    // Hour 1 fills 16 * 15 = 240 items. From there a lag takes only the 5 HL words, so item 245 is
    // already lag 2 of hour 2.
    ExpectWord(hours.Item(16 * 15).Event, 0, None, None, -1, 2); // hour 2: HL words only
    ExpectWord(hours.Item(16 * 15 + 5).Event, 0, None, None, -1, 2);
    EXPECT_EQ(hours.Item(16 * 15 + 5).Event.PriceBarShape.PRICE1, 2);
    s = {};
    s.Separation = 7;
    s.Algorithm = A::AllThree;
    // With a single lag, day 1 takes the 5 * 7 * 4 = 140 words of items 0 to 139, and item 140
    // opens day 2. Days fill PRICE8 and leave the hour at -1.
    s.Order = 1;
    TEvList days;
    qv::AppendPriceBarInputs(s, days);
    ExpectWord(days.Item(140).Event, 0, -3, 0, 2, -1);
}

TEST(DivisorInputs, SimpleAndCompactPhaseSets)
{
    // A prime has only 1 as its proper divisor; 57 = 3 * 19 gives 19.
    EXPECT_EQ(qv::LargestProperDivisor(2), 1);
    EXPECT_EQ(qv::LargestProperDivisor(7), 1);
    EXPECT_EQ(qv::LargestProperDivisor(12), 6);
    EXPECT_EQ(qv::LargestProperDivisor(57), 19);
    qv::TDivisorSettings s;
    s.MaxDivisor = 6;
    s.Algorithm = qv::TDivisorAlgorithm::Compact;
    s.Counting = 1;
    TEvList list;
    // Compact cuts the phases of p into blocks as long as its largest proper divisor: 6 gives two
    // blocks of 3, 4 two blocks of 2, and a prime one block a phase.
    EXPECT_EQ(qv::AppendDivisorInputs(s, list), 2 + 3 + 2 + 5 + 2);
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {2, {0}}, {2, {1}}, {3, {0}}, {3, {1}}, {3, {2}}, {4, {0, 1}},    {4, {2, 3}},
        {5, {0}}, {5, {1}}, {5, {2}}, {5, {3}}, {5, {4}}, {6, {0, 1, 2}}, {6, {3, 4, 5}}};
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        const qv::TEventDef& d = list.Item(i).Event;
        EXPECT_EQ(d._T, qv::EventKind::PriceBarPattern);
        EXPECT_EQ(d.PriceBarPattern.PR_M0, 1);
        EXPECT_EQ(d.PriceBarPattern.PR_M1, expected[static_cast<std::size_t>(i)].first) << i;
        qv::TByteSet phases;
        for (int j : expected[static_cast<std::size_t>(i)].second)
            phases.set(static_cast<std::size_t>(j));
        EXPECT_EQ(d.PriceBarPattern.PR_M2, phases) << i;
    }
    // "Simple": p events for each ticked p.
    s.Algorithm = qv::TDivisorAlgorithm::Simple;
    // The ticks start at divisor 2, so index 1 is 3.
    s.Ticked = {true, false, true}; // 2, not 3, 4; 5 and 6 past the ticks: ticked
    TEvList simple;
    EXPECT_EQ(qv::AppendDivisorInputs(s, simple), 2 + 4 + 5 + 6);
    // Items 0 and 1 are the phases of 2; those of 4 follow at 2 to 5, so item 5 holds phase 3.
    EXPECT_EQ(simple.Item(2).Event.PriceBarPattern.PR_M1, 4);
    EXPECT_EQ(simple.Item(5).Event.PriceBarPattern.PR_M2, qv::MakeByteSet({3}));
}

} // namespace

namespace {

TEST(PriceInputTexts, HorizonAndSignatures)
{
    // Half the order, with a half rounded to the even neighbour: 7.5 gives 8 and 6.5 gives 6.
    // Order 1 still gives a horizon of 1.
    EXPECT_EQ(qv::PredictionHorizon(15), 8);
    EXPECT_EQ(qv::PredictionHorizon(13), 6);
    EXPECT_EQ(qv::PredictionHorizon(14), 7);
    EXPECT_EQ(qv::PredictionHorizonText(15), "Prediction Horizon = 8 price bars");
    EXPECT_EQ(qv::PredictionHorizonText(1), "Prediction Horizon = 1 price bars");
    qv::TAutoregressionSettings a;
    // The signature drops the half instead of rounding it, so order 15 reads 7 here and 8 in the
    // horizon text.
    EXPECT_EQ(qv::AutoregressionSignature(a, {"Close", "RSI"}),
              "AutoRegression:: Horizon=7; Indicators:Close,RSI  [Order=15 M Lag=2 Grade=4]");
    EXPECT_EQ(qv::AutoregressionSignature(a, {}),
              "AutoRegression:: Horizon=7; Indicators:  [Order=15 M Lag=2 Grade=4]");
    a.Order = 13;
    EXPECT_EQ(qv::AutoregressionSignature(a, {"Close"}),
              "AutoRegression:: Horizon=6; Indicators:Close  [Order=13 M Lag=2 Grade=4]");
    qv::TPriceBarSettings p;
    EXPECT_EQ(qv::PriceBarSignature(p),
              "Price Bar:: Horizon=7;  Model: (HL) + (CO) + (OL)  [Order=15 Grades: HL=4 CO=3 OL=3]");
    EXPECT_EQ(qv::PriceBarAlgorithmText(qv::TPriceBarAlgorithm::HlOlThenCo), "Bar= 2 Words: (HL,OL) + (CO)");
    using namespace std::string_literals;
    // The expected texts hold zero bytes, so they need the s suffix: a plain literal would end at
    // the first one when made into a string.
    EXPECT_EQ(qv::PriceBarAlgorithmCodedText(qv::TPriceBarAlgorithm::HlOlThenCo),
              "Bar= 2 Words: \x02(HL,OL)\0 + \x01(CO)"s);
    // Algorithms given by number: 4 reads as three single words, 0 as one word of all three.
    EXPECT_EQ(qv::PriceBarAlgorithmCodedText(static_cast<qv::TPriceBarAlgorithm>(4)),
              "Bar= 3 Words: \x02(HL)\0 + \x01(CO)\0 + \x04(OL)"s);
    EXPECT_EQ(qv::PriceBarAlgorithmCodedText(static_cast<qv::TPriceBarAlgorithm>(0)),
              "Bar= 1 Word: \x02(HL,CO,OL)"s);
}

} // namespace
