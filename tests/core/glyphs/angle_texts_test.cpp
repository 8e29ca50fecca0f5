/*
 * Checks the texts made from angles: plain angles, latitudes and longitudes, zodiac positions and
 * bare number forms. A style number selects the layout, and a style that a function does not know
 * is expected to give an empty text. The first two tests run tables of Case rows, while the zodiac
 * test builds its expected texts from the shared glyph tables and therefore resets them first.
 */
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace qv {
namespace {

// One row for the table-driven tests; angle is in decimal degrees and text is the exact expected
// byte string.
struct Case
{
    int style;
    double angle;
    const char* text;
};

TEST(AngleTextsTest, AngleToText)
{
    // The literals are split after \xB0 because a hex escape takes in every hex digit that
    // follows, so the 3 and 0 of the minutes would otherwise become part of the character code.
    // Style 10 selects a finer style as the angle shrinks: 0.005 degrees is 18 seconds, less than
    // the 30 seconds of 1/120 degree, so it is shown with hundredths.
    const Case cases[] = {
        {1, 12.5,
         "12\xB0"
         "30'"},
        {1, 12.0, "12\xB0"}, // no minutes
        {1, -0.5,
         "-00\xB0"
         "30'"},
        {1, 0, "0\xB0"},
        {1, 12 + 45.0 / 60 + 31.5 / 3600,
         "12\xB0"
         "46'"}, // minutes rounded past 30 seconds
        {1, 12 + 59.0 / 60 + 40.0 / 3600,
         "12\xB0"
         "59'"},             // but not past 59
        {0, 12.0, "13\xB0"}, // the degree the angle has entered
        {0, 12.7, "13\xB0"},
        {0, 3.2, "04\xB0"},
        {0, -3.2, "-04\xB0"},
        {2, 10 + 20.0 / 60 + 30.605 / 3600,
         "10\xB0"
         "20'31\""}, // seconds rounded past 50 hundredths
        {2, 10 + 20.0 / 60 + 59.605 / 3600,
         "10\xB0"
         "20'59\""},
        {3, 1 + 1.0 / 60 + 1.255 / 3600,
         "01\xB0"
         "01'01.25\""},
        {4, 12.5, "12deg30m00s"},
        {4, -12.5, "-12deg30m00s"},
        {4, 0, "0deg"},
        {10, 150, "151\xB0"}, // style 0 above 100
        {10, 12.5,
         "12\xB0"
         "30'"}, // style 1 above 0.5
        {10, 0.25,
         "00\xB0"
         "15'00\""}, // style 2 above 1/120
        {10, 0.005,
         "00\xB0"
         "00'18.00\""}, // style 3
        {201, 12.5,
         "12\xB0"
         "30'"},
        {200, 12.0, "13\xB0"},
        {5, 12.5, ""},
        {204, 12.5, ""},
        {1, 1e-9, "0\xB0"}, // all four fields 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " angle " << c.angle);
        EXPECT_EQ(AngleToText(c.style, c.angle), c.text);
    }
    // NaN gives the same empty text as an unknown style.
    EXPECT_EQ(AngleToText(1, std::nan("")), "");
}

TEST(AngleTextsTest, LatitudesAndLongitudes)
{
    // The sign turns into a letter and the magnitude is printed, so -33 degrees reads 33 with S.
    // Degrees are not padded here: 1 stays "1", where AngleToText writes "01".
    const Case latitudes[] = {
        {0, 40.7, "41\xB0N"},
        {1, 40.75,
         "40\xB0"
         "45'N"},
        {1, 40 + 45.0 / 60 + 31.5 / 3600,
         "40\xB0"
         "46'N"},
        {1, 40.0,
         "40\xB0"
         "00'N"}, // minutes always shown
        {2, 0,
         "0\xB0"
         "00'00\"S"}, // zero counts as south
        {2, -33 - 52.0 / 60 - 10.515 / 3600,
         "33\xB0"
         "52'11\"S"},
        {3, 1 + 1.0 / 60 + 1.255 / 3600,
         "1\xB0"
         "01'01.25\"N"},
        {4, 40.5, "40deg30m00s  N"},
        {5, 40.5, ""},
    };
    for (const Case& c : latitudes) {
        SCOPED_TRACE(testing::Message() << "latitude style " << c.style << " angle " << c.angle);
        EXPECT_EQ(LatitudeToText(c.style, c.angle), c.text);
    }
    // Zero counts as west, just as it counts as south for latitudes. -73.99 is 73 degrees 59
    // minutes 24 seconds, and 24 seconds are too few to round the minutes up.
    const Case longitudes[] = {
        {0, -74.0, "75\xB0W"},
        {1, -73.99,
         "73\xB0"
         "59'W"},
        {1, 0,
         "0\xB0"
         "00'W"},
        {2, 13.4,
         "13\xB0"
         "24'00\"E"},
        {4, 13.4, ""}, // no style 4 for longitudes
    };
    for (const Case& c : longitudes) {
        SCOPED_TRACE(testing::Message() << "longitude style " << c.style << " angle " << c.angle);
        EXPECT_EQ(LongitudeToText(c.style, c.angle), c.text);
    }
}

TEST(AngleTextsTest, ZodiacPositions)
{
    // The glyph tables are shared by the whole program, so the copies below must be taken after
    // the reset.
    ResetGlyphRecords();
    const std::string cancer = SignGlyphs[4];
    const std::string aries = SignGlyphs[1];
    const std::string house4 = HouseGlyphs[4];
    // An empty glyph would make the expected texts below meaningless, so the test stops here.
    ASSERT_EQ(cancer.size(), 1u);
    const double x = 100.5; // 10°30' of the fourth sign
    EXPECT_EQ(ZodiacPositionToText(1, x), "10\xB0"
                                          "30' " +
                                              cancer);
    // Style 0 names the degree entered, 11 for 10.5, and style 4 does the same without the degree
    // sign and blank. Styles 5 and 6 put the sign between degrees and minutes.
    EXPECT_EQ(ZodiacPositionToText(0, x), "11\xB0 " + cancer);
    EXPECT_EQ(ZodiacPositionToText(4, x), "11" + cancer);
    EXPECT_EQ(ZodiacPositionToText(5, x), "10" + cancer + "30");
    EXPECT_EQ(ZodiacPositionToText(5, x + 31.5 / 3600), "10" + cancer + "31"); // minutes rounded
    EXPECT_EQ(ZodiacPositionToText(6, x), "10\xB0" + cancer + "30'");
    EXPECT_EQ(ZodiacPositionToText(101, x), "10\xB0"
                                            "30' CANC");
    EXPECT_EQ(ZodiacPositionToText(201, x), "10\xB0"
                                            "30' Canc");
    EXPECT_EQ(ZodiacPositionToText(7, x), "");
    EXPECT_EQ(ZodiacPositionToText(10, x), "");
    // The 0.01-second nudge: a hair below 360 shows as 0 of the first sign, as does 360 itself.
    EXPECT_EQ(ZodiacPositionToText(1, 359.99999999), "0\xB0 " + aries);
    EXPECT_EQ(ZodiacPositionToText(1, 360), "0\xB0 " + aries);
    // 29.9999999 is 0.00036 seconds short of 30, so the nudge carries it into the second sign.
    // 29.999 is 3.6 seconds short and stays in the first, at 59 minutes 56 seconds.
    EXPECT_EQ(ZodiacPositionToText(2, 29.9999999), "0\xB0 " + SignGlyphs[2]);
    EXPECT_EQ(ZodiacPositionToText(2, 29.999), "29\xB0"
                                               "59'56\" " +
                                                   aries);

    EXPECT_EQ(ZodiacPositionToHouseText(1, x), "10\xB0"
                                               "30' " +
                                                   house4);
    // Style 101 still gives the house glyph here, not an abbreviation as it does for signs.
    EXPECT_EQ(ZodiacPositionToHouseText(101, x), "10\xB0"
                                                 "30' " +
                                                     house4);
    EXPECT_EQ(ZodiacPositionToHouseText(5, x), "10" + house4 + "30");

    EXPECT_EQ(ZodiacPositionToAbbrText(1, x), "10\xB0"
                                              "30' Canc");
    EXPECT_EQ(ZodiacPositionToAbbrText(5, x), "10Canc30");
    // The abbreviation is already this function's own output, and the styles 101 and 201 give
    // nothing.
    EXPECT_EQ(ZodiacPositionToAbbrText(101, x), "");
    EXPECT_EQ(ZodiacPositionToAbbrText(201, x), "");
}

TEST(AngleTextsTest, AngleValueText)
{
    EXPECT_EQ(AngleValueText(0, 12.7), "13");
    EXPECT_EQ(AngleValueText(0, 0), "1");
    // The digits after the point are minutes, not a decimal fraction: 12.5 degrees reads 12.30.
    // Style 4 adds two digits of seconds, so 12.3000 is 12 degrees 30 minutes 0 seconds.
    EXPECT_EQ(AngleValueText(2, 12.5), " 12.30");
    EXPECT_EQ(AngleValueText(2, 12 + 29.0 / 60 + 45.0 / 3600), " 12.30"); // rounded to minutes
    EXPECT_EQ(AngleValueText(4, 12.5), " 12.3000");
    EXPECT_EQ(AngleValueText(4, 12 + 29.0 / 60 + 45.4 / 3600), " 12.2945");
    EXPECT_EQ(AngleValueText(1, 12.5), "");
}

} // namespace
} // namespace qv
