/*
 * Checks that a signal algorithm record survives being written to semicolon-separated text and
 * read back, and that a bad or missing word costs only its own field. Numbers print with at least
 * one decimal, so 30 becomes "30.0" while 70.25 keeps both.
 */
#include "models/neural/signals/bss_algorithm.hpp"

#include <gtest/gtest.h>

namespace {

TEST(BSSAlgorithm, TextFormRoundTripsAndFallsBackWordByWord)
{
    const qv::TBSSAlgorithmRec defaults;
    EXPECT_EQ(qv::BSSAlgorithmToText(defaults), "10.0;0;7;40.0;60.0");
    qv::TBSSAlgorithmRec rec;
    rec.MinWing = 12.5;
    rec.ConfirmKind = 2;
    rec.ConfirmPeriod = 14;
    rec.ConfirmMin = 30;
    rec.ConfirmMax = 70.25;
    const std::string text = qv::BSSAlgorithmToText(rec);
    EXPECT_EQ(text, "12.5;2;14;30.0;70.25");
    qv::TBSSAlgorithmRec back;
    qv::BSSAlgorithmFromText(text, back);
    EXPECT_EQ(back.MinWing, 12.5);
    EXPECT_EQ(back.ConfirmKind, 2);
    EXPECT_EQ(back.ConfirmPeriod, 14);
    EXPECT_EQ(back.ConfirmMax, 70.25);
    EXPECT_EQ(qv::BSSConfirmToText(rec), "2;14;30.0;70.25");

    struct Case
    {
        const char* text;
        double wing;
        int kind, period;
        double lo, hi;
    };
    const Case cases[] = {
        {"", 10.0, 0, 7, 40.0, 60.0},
        {"15;1;x;35;65", 15.0, 1, 7, 35.0, 65.0},
        {"abc;2", 10.0, 2, 7, 40.0, 60.0},
        {"20,5;1;3;25;75", 20.5, 1, 3, 25.0, 75.0},
    };
    for (const Case& c : cases) {
        qv::TBSSAlgorithmRec r;
        // The 99 set beforehand shows where a fallback comes from: for "15;1;x;35;65" the
        // unreadable third word gives the default 7, not the value the record held, and the words
        // after it still count.
        r.ConfirmPeriod = 99;
        qv::BSSAlgorithmFromText(c.text, r);
        EXPECT_EQ(r.MinWing, c.wing) << c.text;
        EXPECT_EQ(r.ConfirmKind, c.kind) << c.text;
        EXPECT_EQ(r.ConfirmPeriod, c.period) << c.text;
        EXPECT_EQ(r.ConfirmMin, c.lo) << c.text;
        EXPECT_EQ(r.ConfirmMax, c.hi) << c.text;
    }
}

} // namespace
