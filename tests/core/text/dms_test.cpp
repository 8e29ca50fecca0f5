#include "core/text/dms.hpp"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(Dms, UnpacksToDecimalWithSignAndUnlimitedMinutesAndSeconds)
{
    struct Case
    {
        double dms, decimal;
    };
    const Case cases[] = {
        {12.3045, 12.5125},
        {-12.3045, -12.5125},
        {-0.3, -0.5},
        {0.0, 0.0},
        {12.3075, 12.0 + 30.0 / 60 + 75.0 / 3600}, // 75 seconds are read as they stand
        {12.5960, 13.0},                           // 59 minutes 60 seconds
        {12.30449, 12.5125},                       // only four decimals count
        {180.0001, 180.0 + 1.0 / 3600},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DmsToDecimal(c.dms), c.decimal, 1e-12) << c.dms;
}

TEST(Dms, PacksDecimalWithoutCarryingRoundedSeconds)
{
    struct Case
    {
        double decimal, dms;
    };
    const Case cases[] = {
        {12.5125, 12.3045}, {-12.5125, -12.3045}, {-0.5, -0.3},       {0.25, 0.15},
        {10.1, 10.06},      {13.0, 13.0},         {12.9999, 12.5960}, // seconds come to 60 and stay
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DecimalToDms(c.decimal), c.dms, 1e-12) << c.decimal;
    EXPECT_NEAR(DmsToDecimal(DecimalToDms(12.9999)), 13.0, 1e-12);
}

TEST(Dms, RoundedPackingCarriesSecondsAndMinutes)
{
    struct Case
    {
        double decimal, dms;
    };
    const Case cases[] = {
        {12.5125, 12.3045},
        {12.0 + 30.0 / 60 + 59.99995 / 3600, 12.31}, // 59.99995 s round into the next minute
        {-(12.0 + 30.0 / 60 + 59.99995 / 3600), -12.31},
        {12.0 + 59.0 / 60 + 59.9999 / 3600, 13.0}, // ... and minute 60 into the next degree
        {0.999999, 1.0},
        {10.1, 10.06},
        {12.0 + 30.0 / 60 + 20.2 / 3600, 12.3020},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DecimalToDmsRounded(c.decimal), c.dms, 1e-12) << c.decimal;
}

TEST(Dms, RoundsToWholeMinutes)
{
    struct Case
    {
        double dms, rounded;
    };
    const Case cases[] = {
        {12.3029, 12.30}, {12.3030, 12.31},   {12.3000, 12.30}, {12.5929, 12.59},
        {12.5930, 13.00}, {-12.3045, -12.31}, {-0.0015, -0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DmsRoundToMinutes(c.dms), c.rounded, 1e-12) << c.dms;
}

TEST(Dms, SplitsIntoPartsWithTheSignOnDegreesOnly)
{
    struct Case
    {
        double dms;
        int d, m, s;
    };
    const Case cases[] = {
        {12.3045, 12, 30, 45}, {-12.3045, -12, 30, 45},
        {-0.3030, 0, 30, 30}, // no negative zero for the degrees: the sign is lost
        {12.5960, 12, 59, 60}, {123.0001, 123, 0, 1},
        {0.0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int d = -1, m = -1, s = -1;
        SplitDms(d, m, s, c.dms);
        EXPECT_EQ(d, c.d) << c.dms;
        EXPECT_EQ(m, c.m) << c.dms;
        EXPECT_EQ(s, c.s) << c.dms;
        EXPECT_NEAR(DmsFromParts(d, m, s), c.d == 0 ? std::fabs(c.dms) : c.dms, 1e-12) << c.dms;
    }
    EXPECT_NEAR(DmsFromParts(0, 30, 30), 0.3030, 1e-12);
    EXPECT_NEAR(DmsFromParts(-12, 30, 45), -12.3045, 1e-12);
}

TEST(Dms, SplitDegMinSecTruncatesEveryPart)
{
    struct Case
    {
        double x;
        int d, m, s, h;
    };
    const Case cases[] = {
        {12.5, 12, 30, 0, 0},           {-1.75, -1, 45, 0, 0}, {0.125, 0, 7, 30, 0},
        {10.5078125, 10, 30, 28, 12}, // 28.125 seconds: hundredths 12.5 truncated to 12
        {-10.5078125, -10, 30, 28, 12}, {-0.5, 0, 30, 0, 0},
    };
    for (const auto& c : cases) {
        int d, m, s, h;
        SplitDegMinSec(d, m, s, h, c.x);
        EXPECT_EQ(d, c.d) << c.x;
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_EQ(s, c.s) << c.x;
        EXPECT_EQ(h, c.h) << c.x;
    }
}

TEST(Dms, ValuesOutOfRangeDoNotBreakTheSplit)
{
    int d, m, s, h;
    SplitDms(d, m, s, 1e300);
    EXPECT_EQ(d, INT_MAX);
    SplitDegMinSec(d, m, s, h, -1e300);
    EXPECT_EQ(d, -INT_MAX);
    SplitDms(d, m, s, std::nan(""));
    EXPECT_EQ(d, 0);
}

} // namespace

namespace {

TEST(Dms, EverySecondSurvivesTheRoundTrip)
{
    for (int d : {0, 1, 12, 89, 179, 359, -1, -45}) {
        for (int m = 0; m < 60; ++m) {
            for (int s = 0; s < 60; ++s) {
                const double packed = qv::DmsFromParts(d, m, s);
                const double decimal = qv::DmsToDecimal(packed);
                // The plain packing rounds the decimal value to four decimals first: within 0.36 seconds.
                ASSERT_NEAR(qv::DmsToDecimal(qv::DecimalToDms(decimal)), decimal, 0.36 / 3600) << packed;
                ASSERT_NEAR(qv::DecimalToDmsRounded(decimal), packed, 1e-12) << d << " " << m << " " << s;
                int d2, m2, s2;
                qv::SplitDms(d2, m2, s2, packed);
                ASSERT_EQ(d2, d);
                ASSERT_EQ(m2, m);
                ASSERT_EQ(s2, s);
            }
        }
    }
}

} // namespace
