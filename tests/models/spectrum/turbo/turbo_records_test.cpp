// The turbo model's parameter texts and the back-test record's line, statistics and captions.
#include "models/spectrum/turbo/bt_info.hpp"
#include "models/spectrum/turbo/turbo_model.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The numbers differ from field to field, so a swapped pair shows up in the text, the caption or
// the numbered lookup. They include a zero, a negative and fractions that a double holds exactly,
// which lets the tests compare with EXPECT_EQ.
qv::TTurboModelParams SampleModel()
{
    qv::TTurboModelParams p;
    p.sm1 = 4.5;
    p.e1 = 0;
    p.sm2 = -300;
    p.e2 = 1.25;
    p.Over = 3;
    p.Cycles = 2;
    p.MaxPeriod = 400;
    p.Target1 = "RPO12";
    p.Target2 = "Close";
    return p;
}

// Splits a record line at character 2 (the trailing one ends the last word).
std::vector<std::string> Words(const std::string& Line)
{
    std::vector<std::string> w;
    std::string cur;
    for (const char c : Line) {
        // A word is stored only when its terminator arrives, so two terminators in a row give an
        // empty word and text after the last one is dropped.
        if (c == '\x02') {
            w.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return w;
}

TEST(TurboModelParams, TextsCaptionAndNumberedParameters)
{
    const qv::TTurboModelParams empty = qv::TurboParamsFromText("");
    EXPECT_EQ(empty.sm1, 6);
    EXPECT_EQ(empty.e1, 6);
    EXPECT_EQ(empty.sm2, 6);
    EXPECT_EQ(empty.e2, 6);
    EXPECT_EQ(empty.Over, 1);
    EXPECT_EQ(empty.Cycles, 1);
    EXPECT_EQ(empty.MaxPeriod, 750);

    const auto p = SampleModel();
    const std::string text = qv::TurboParamsToText(p);
    // The literal is split after the separators because a hex escape swallows any hex digits that
    // follow: \x01 directly before 0.0 would be read as \x010. MaxPeriod is written last, after
    // both targets, although its parameter number is 6.
    EXPECT_EQ(text, "4.5\x01"
                    "0.0\x01"
                    "-300.0\x01"
                    "1.25\x01"
                    "3\x01"
                    "2\x01"
                    "RPO12\x01"
                    "Close\x01"
                    "400");
    EXPECT_EQ(qv::TurboParamsFromText(text), p);
    EXPECT_EQ(qv::TurboParamsCaption(p),
              "Past:(4.5;0.0) Future(-300.0;1.25) Ov=3 %X=2 %P=400 Target: Close  Forecast: RPO12");
    // Texts are cut to 15 characters; bad numbers take their defaults.
    const auto cut = qv::TurboParamsFromText("x\x01\x01\x01\x01y\x01\x01"
                                             "ABCDEFGHIJKLMNOPQR");
    // Counting from 0, x is word 0 (sm1), y is word 4 (Over) and the letters are word 6 (Target1),
    // where 18 letters shrink to the 15 that end in O.
    EXPECT_EQ(cut.sm1, 6);
    EXPECT_EQ(cut.Over, 1);
    EXPECT_EQ(cut.Target1, "ABCDEFGHIJKLMNO");

    const char* names[] = {"sm1", "e1", "sm2", "e2", "Over", "Cycles", "MaxPeriod"};
    const double values[] = {4.5, 0, -300, 1.25, 3, 2, 400};
    // Must stop the test on failure, because the loop below uses the count to index two arrays of
    // seven entries.
    ASSERT_EQ(qv::TurboParamCount, 7);
    for (int i = 0; i < qv::TurboParamCount; ++i) {
        EXPECT_EQ(qv::TurboParamName(i), names[i]);
        EXPECT_EQ(qv::TurboParamValue(p, i), values[i]);
    }
    // The 12 comes from the digits in Target1, "RPO12"; a model read from an empty text gives 1.
    EXPECT_EQ(qv::TurboTargetNumber(p), 12);
    EXPECT_EQ(qv::TurboTargetNumber(empty), 1);
}

TEST(BackTestRecord, ScoreAndEmptyCounts)
{
    // Zero and a value far above 100 both score 0. Otherwise the score is the signed square root
    // of the distance from 50: 66 gives the root of 16, which is 4, while 64 and 36 lie 14 to
    // either side and cancel out.
    EXPECT_EQ(qv::TurboScore(0), 0);
    EXPECT_EQ(qv::TurboScore(1e10), 0);
    EXPECT_DOUBLE_EQ(qv::TurboScore(64) + qv::TurboScore(36), 0);
    EXPECT_DOUBLE_EQ(qv::TurboScore(66), 4);

    qv::TBT_Info r;
    r.Model = SampleModel();
    // With neither hits nor misses there is nothing to divide by, so the percentages stay 0 and
    // the caption opens with NULL.
    r.UpdateStats();
    EXPECT_EQ(r.PercentA, 0);
    EXPECT_EQ(r.TotalHitPercent(), 0);
    EXPECT_EQ(r.Caption().rfind("NULL ", 0), 0u) << r.Caption();

    r.PlusA = 16;
    r.MinusA = 9;
    r.PlusB = 9;
    r.MinusB = 16;
    // The percentages follow the counts only after this call: 16 of 25 is 64 and 9 of 25 is 36.
    // Their two scores add up to 0, and the total is 25 hits of 50.
    r.UpdateStats();
    EXPECT_EQ(r.PercentA, 64);
    EXPECT_EQ(r.PercentB, 36);
    EXPECT_DOUBLE_EQ(r.Score, 0);
    EXPECT_EQ(r.TotalHitPercent(), 50);
    EXPECT_EQ(r.Caption(), "64.000%  (+16/-9)   Valid: 36.000% (+9/-16)  " + qv::TurboParamsCaption(r.Model));
}

TEST(BackTestRecord, ALineReadAndWrittenAgainKeepsAllButTheRecomputedFields)
{
    qv::TBT_Info r;
    r.Model = SampleModel();
    r.PlusA = 7;
    r.MinusA = 3;
    r.PlusB = 2;
    r.MinusB = 2;
    r.FilterWindow = 4;
    r.FilterThreshold = 2;
    r.FilteredPlusA = 8;
    r.FilteredMinusA = 2;
    r.FilteredPlusB = 3;
    r.FilteredMinusB = 1;
    r.PercentA = 1; // stale: recomputed when read
    r.Score = 99;
    for (int g = 0; g < qv::TurboResultGroups; ++g) {
        r.GroupPlus[static_cast<std::size_t>(g)] = g + 1;
        r.GroupMinus[static_cast<std::size_t>(g)] = 2;
        r.GroupValue[static_cast<std::size_t>(g)] = g * 0.5;
        // These percentages do not follow from the counts: group 15 has 16 hits and 2 misses,
        // about 88.9 percent, but holds 75. Finding 75 again after the read shows that the stored
        // value is kept, not recomputed.
        r.GroupPercent[static_cast<std::size_t>(g)] = g == 15 ? 75 : 40;
    }
    const std::string line = r.ToText();
    const auto words = Words(line);
    // Sixteen words describe the record, then come four for each of the sixteen groups. The
    // model's text fits in one word because its own fields are separated by character 1.
    ASSERT_EQ(words.size(), 16u + 64u);
    EXPECT_EQ(words[0], qv::TurboParamsToText(r.Model));
    EXPECT_EQ(words[1], "XXXX");
    EXPECT_EQ(line.back(), '\x02');

    std::unique_ptr<qv::TBT_Info> read;
    std::string error;
    ASSERT_TRUE(qv::TBT_Info::CreateFromText(nullptr, line, read, error)) << error;
    // 7 of 10 replaces the stale 1, and 2 of 4 gives 50. The score is then the root of 70 - 50
    // plus 0 for the second percentage.
    EXPECT_EQ(read->PercentA, 70);
    EXPECT_EQ(read->PercentB, 50);
    EXPECT_DOUBLE_EQ(read->Score, std::sqrt(20.0));
    // Fifteen groups below 50 and the sixteenth above it.
    EXPECT_EQ(read->GroupBalance, 1 - 15);
    auto expected = Words(line), again = Words(read->ToText());
    // The recomputed words are copied from the rewritten line first, so the comparison covers the
    // other 76 of the 80 words.
    for (const int recomputed : {2, 3, 14, 15})
        expected[static_cast<std::size_t>(recomputed)] = again[static_cast<std::size_t>(recomputed)];
    EXPECT_EQ(again, expected);
    EXPECT_EQ(read->GroupPlus[15], 16);
    EXPECT_EQ(read->GroupPercent[15], 75);
    // The bracketed part shows the filter's window and threshold, then its own rates: 8 of 10 and
    // 3 of 4.
    EXPECT_EQ(read->Caption(),
              "70.000%  (+7/-3)   Valid: 50.000% (+2/-2)   [(4;2) 80.000% (+8/-2)   Valid: 75.000% "
              "(+3/-1)  ] " +
                  qv::TurboParamsCaption(r.Model));

    // The sixteenth group is kept and counted but never listed.
    std::vector<std::string> lines;
    read->GroupLines(lines);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "40.0%  (+1/-2)");
    EXPECT_EQ(lines[14], "40.0%  (+15/-2)");
}

TEST(BackTestRecord, AReadFailsOnACountThatIsNoIntegerAndKeepsWhatTheCallerHolds)
{
    qv::TBT_Info r;
    r.PlusA = 5;
    auto words = Words(r.ToText());
    auto held = std::make_unique<qv::TBT_Info>();
    held->PlusA = 42;
    // The damaged words are tried one at a time on a fresh copy. "2.5" is a number but still
    // fails, since a count must be an integer.
    for (const std::size_t bad : {4u, 9u, 13u}) {
        auto w = words;
        w[bad] = bad == 9 ? "2.5" : "x";
        std::string line;
        for (const auto& s : w)
            line += s + '\x02';
        std::string error;
        EXPECT_FALSE(qv::TBT_Info::CreateFromText(nullptr, line, held, error));
        // The message counts words from 1, so index 4 is reported as "Word 5".
        EXPECT_NE(error.find("Word " + std::to_string(bad + 1)), std::string::npos) << error;
        EXPECT_EQ(held->PlusA, 42);
    }
    // Missing group words read as zeros.
    std::string shortLine;
    for (std::size_t k = 0; k < 16; ++k)
        shortLine += words[k] + '\x02';
    std::string error;
    // The sixteen record words are enough for a successful read, and only now is the caller's
    // record replaced: PlusA goes from 42 to 5.
    ASSERT_TRUE(qv::TBT_Info::CreateFromText(nullptr, shortLine, held, error)) << error;
    EXPECT_EQ(held->PlusA, 5);
    EXPECT_EQ(held->GroupPlus[3], 0);
}

TEST(BackTestRecord, GroupsAndTheInversionFilter)
{
    qv::TBT_Info r;
    r.CountInGroup(0, true);
    r.CountInGroup(0, true);
    r.CountInGroup(0, false);
    r.CountInGroup(15, false);
    r.CountInGroup(16, true); // outside the sixteen groups: not counted
    r.CountInGroup(-1, true);
    EXPECT_EQ(r.GroupPlus[0], 2);
    // Two hits and one miss give 66.67 percent without a call to UpdateStats, so counting keeps
    // the group's percentage current.
    EXPECT_NEAR(r.GroupPercent[0], 200.0 / 3, 1e-12);
    EXPECT_EQ(r.GroupMinus[15], 1);
    int total = 0;
    for (int g = 0; g < qv::TurboResultGroups; ++g)
        total += r.GroupPlus[static_cast<std::size_t>(g)] + r.GroupMinus[static_cast<std::size_t>(g)];
    // Three results in group 0 and one in group 15; the two calls with numbers out of range left
    // no trace in any group.
    EXPECT_EQ(total, 4);

    // Only misses: a window of one bar and threshold one turns every miss after the first into a hit.
    for (int i = 0; i < 10; ++i)
        r.ResultsA.Add(-1.f, i);
    for (int i = 0; i < 6; ++i)
        r.ResultsB.Add(-1.f, i);
    // A limit of 0 leaves the filter off: no window is chosen and no filtered hits are counted.
    r.CalcInversionFilter(0);
    EXPECT_EQ(r.FilterWindow, 0);
    EXPECT_EQ(r.FilteredPlusA, 0);
    r.CalcInversionFilter(3);
    EXPECT_EQ(r.FilterWindow, 1);
    EXPECT_EQ(r.FilterThreshold, 1);
    // The first miss has no earlier result to invert it, so 10 misses become 9 hits and 1 miss.
    // The second list starts afresh in the same way, and its 6 misses become 5 hits and 1 miss.
    EXPECT_EQ(r.FilteredPlusA, 9);
    EXPECT_EQ(r.FilteredMinusA, 1);
    EXPECT_EQ(r.FilteredPlusB, 5);
    EXPECT_EQ(r.FilteredMinusB, 1);
}

} // namespace
