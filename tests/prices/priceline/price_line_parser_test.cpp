/*
 * Feeds text lines to the price line parser and checks the date, the time, the unread rest of the
 * line and the error text that come back. Most tests are tables of lines run through one helper,
 * which collects the parser's output references in a struct; the prefix stripping and the month
 * search are also called directly. Month names come from a process-wide locale table, so the
 * fixture sets it to English before each test and resets it afterwards. The date layout, time
 * layout and prefix kind are plain numbers, and unknown ones are tested as well.
 */
#include "platform/locale_texts.hpp"
#include "prices/priceline/price_line_parser.hpp"
#include "support/allocation_counter.hpp"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Parsed
{
    bool ok = false;
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    std::string rest, error;
};

// The error text is always requested here; calling the parser without one is tested separately.
// The defaults mean no time, no prefix and two-digit years left to the layout's own rule.
Parsed Parse(std::string_view line, int dateLayout, int timeLayout = 0, int prefix = 0,
             bool centuryFix = false)
{
    Parsed p;
    p.ok = qv::ParsePriceLine(line, dateLayout, timeLayout, static_cast<std::uint8_t>(prefix), centuryFix,
                              p.y, p.m, p.d, p.hh, p.mm, p.ss, p.rest, &p.error);
    return p;
}

// The tests read English month names and AM/PM marks whatever the machine's locale.
class PriceLine : public ::testing::Test
{
protected:
    void SetUp() override { platform::SetLocaleDateTexts(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Also undoes the German names that one test sets half way, so the order of the tests does not
    // matter.
    void TearDown() override { platform::ResetLocaleDateTexts(); }
};

TEST_F(PriceLine, EveryDateLayout)
{
    struct Case
    {
        int layout;
        const char* line;
        int y, m, d;
        const char* rest;
    };
    // The rest begins right at the character that ended the date, separator included, so a reader
    // of the prices must expect a leading blank, comma or semicolon. Layouts without a day give
    // day 1, and the one with a year alone gives month 1 as well.
    const Case cases[] = {
        {0, "790131,1.5", 1979, 1, 31, ",1.5"},
        {1, "01/31/79 1.5", 1979, 1, 31, " 1.5"},
        {2, "31-01-05 1.5", 2005, 1, 31, " 1.5"},
        {3, "01.31.10 1.5", 2010, 1, 31, " 1.5"},
        {4, "31.01.11 1.5", 1911, 1, 31, " 1.5"},
        {5, "1/31/1979;1.5", 1979, 1, 31, ";1.5"},
        {6, "31-1-1979 1.5", 1979, 1, 31, " 1.5"},
        {7, "1.31.1979 1.5", 1979, 1, 31, " 1.5"},
        {8, "31.01/1979 1.5", 1979, 1, 31, " 1.5"},
        {9, "31 January, 1979, 1.5", 1979, 1, 31, ", 1.5"},
        {10, "January 31, 1979, 1.5", 1979, 1, 31, ", 1.5"},
        {11, "\"31 Jan 79\",1.5", 1979, 1, 31, "\",1.5"}, // a line with a month name keeps its quotes
        {12, "1979-01-31 1.5", 1979, 1, 31, " 1.5"},
        {13, "1979/31/01 1.5", 1979, 1, 31, " 1.5"},
        {14, "19790131 1.5", 1979, 1, 31, " 1.5"},
        {15, "01 /31/1979 1.5", 1979, 1, 31, " 1.5"},
        {16, " 31/ 01/1979 1.5", 1979, 1, 31, " 1.5"},
        {17, "January 1979 1.5", 1979, 1, 1, " 1.5"},
        {18, "Jan 79 1.5", 1979, 1, 1, " 1.5"},
        {19, "1979 1.5", 1979, 1, 1, " 1.5"},
        {20, "1979.1 1.5", 1979, 10, 1, " 1.5"}, // a month written "1" is October
        {21, "3.1979 1.5", 1979, 3, 1, " 1.5"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.line, c.layout);
        ASSERT_TRUE(p.ok) << c.layout << " " << c.line << ": " << p.error;
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ((std::array{p.y, p.m, p.d}), (std::array{c.y, c.m, c.d})) << c.layout << " " << c.line;
        EXPECT_EQ(p.rest, c.rest) << c.layout;
        EXPECT_EQ((std::array{p.hh, p.mm, p.ss}), (std::array{0, 0, 0}));
        EXPECT_EQ(p.error, "");
    }
}

TEST_F(PriceLine, EveryTimeLayout)
{
    struct Case
    {
        int layout;
        const char* line;
        int hh, mm, ss;
        const char* rest;
    };
    // Layout 0 leaves a time in the rest untouched. The packed forms are split from the right, so
    // 945 is 9:45 and 94515 is 9:45:15. 12:30 AM becomes hour 0 while 12:30 PM stays 12, and 2400
    // is accepted as hour 24.
    const Case cases[] = {
        {0, "1/31/1979 21:45 1.5", 0, 0, 0, " 21:45 1.5"},
        {1, "1/31/1979 21:45:15,1.5", 21, 45, 15, ",1.5"},
        {2, "1/31/1979 9:45pm,1.5", 21, 45, 0, ",1.5"},
        {3, "1/31/1979,21:45 1.5", 21, 45, 0, " 1.5"},
        {4, "05/02/2006 9:45 pm, 1.5, 1.6", 21, 45, 0, ", 1.5, 1.6"},
        {4, "1/31/1979 12:30 AM 1.5", 0, 30, 0, " 1.5"},
        {4, "1/31/1979 12:30 PM 1.5", 12, 30, 0, " 1.5"},
        {5, "1/31/1979 945 1.5", 9, 45, 0, " 1.5"},
        {5, "1/31/1979 2400 1.5", 24, 0, 0, " 1.5"},
        {6, "1/31/1979 21_45 1.5", 21, 45, 0, " 1.5"},
        {7, "1/31/1979 94515 1.5", 9, 45, 15, " 1.5"},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.line, 5, c.layout);
        ASSERT_TRUE(p.ok) << c.layout << " " << c.line;
        EXPECT_EQ((std::array{p.hh, p.mm, p.ss}), (std::array{c.hh, c.mm, c.ss}))
            << c.layout << " " << c.line;
        EXPECT_EQ(p.rest, c.rest) << c.layout << " " << c.line;
    }
}

TEST_F(PriceLine, FailuresAndTheirTexts)
{
    struct Case
    {
        int dateLayout, timeLayout;
        const char* line;
        const char* error;
    };
    // Several failures give an empty text, so success must be judged by the returned flag and not
    // by the error. The texts quote the line in capitals, as 7x shows. A line with a year alone is
    // first completed to 1-1-X, and that is the form its message shows. 2400 reads in the test
    // above, but 2460 does not.
    const Case cases[] = {
        {1, 0, "1/31/1979", ""}, // the pivot makes it the year 3879
        {0, 0, "7901311", ""},
        {0, 0, "791331", "13 not a month"},
        {0, 0, "790132", "32 not a day"},
        {0, 0, "7x0131", "7X not a year"},
        {1, 0, "13/31/79", "Can't extract Month string: 13/31/79 substring: 13"},
        {5, 0, "1/0/1979", "Can't extract Day string: 1/0/1979 substring: 0"},
        {5, 0, "1/31", "Can't extract Year string: 1/31 substring: "},
        {9, 0, "31 1979", "Can't extract month from string: 31"},
        {11, 0, "31 1979", ""},
        {14, 0, "1979013", "Error in data string"},
        {14, 0, "19791331", "19791331 Can't extract month"},
        {19, 0, "x", "Can't extract Year string: 1-1-X substring: X"},
        {20, 0, "1979.1.5", "Can't extract Day string: 1979.1.5 substring: 5"},
        {21, 0, "x.1979", "Can't extract Month string: X.1979 substring: X"},
        {5, 5, "1/31/1979 2460", ""},
        {5, 7, "1/31/1979 246000", ""},
        {5, 1, "1/31/1979", ""},      // no time word
        {5, 2, "1/31/1979 9:45", ""}, // no AM or PM
        {5, 8, "1/31/1979 9:45", ""}, // no such time layout
        {22, 0, "1/31/1979", ""},     // no such date layout
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.line, c.dateLayout, c.timeLayout);
        EXPECT_FALSE(p.ok) << c.dateLayout << " " << c.line;
        EXPECT_EQ(p.error, c.error) << c.dateLayout << " " << c.line;
    }
    // Without a place for the text nothing is written anywhere.
    std::int32_t y, m, d, hh, mm, ss;
    std::string rest;
    // The error argument is left out, so a failing line has nowhere to put its message and must
    // still just return false.
    EXPECT_FALSE(qv::ParsePriceLine("791331", 0, 0, 0, false, y, m, d, hh, mm, ss, rest));

    // A line without a date word fails in every layout.
    for (int layout = 0; layout <= 21; ++layout)
        for (const char* line : {"", "   ", ",;\t"})
            EXPECT_FALSE(Parse(line, layout).ok) << layout << " '" << line << "'";
}

// Months outside 1..12 and negative times are bad lines, as a month 13 is; their neighbours read.
TEST_F(PriceLine, ImpossibleDatesAndTimesAreRefused)
{
    struct Case
    {
        int dateLayout, timeLayout;
        const char* line;
        const char* error;
    };
    // The packed layouts cut by position, so a sign can land inside a number: 20-115 has -1 as its
    // month, and 09-500 has -5 as its minutes. The month must consist of digits, hence +1 and $A
    // are refused too. In layout 20 the year comes first, so 1.1979 offers 1979 as the month.
    const Case refused[] = {
        {20, 0, "1.1979", "Can't extract Month string: 1.1979 substring: 1979"},
        {21, 0, "1979.1", "Can't extract Month string: 1979.1 substring: 1979"},
        {20, 0, "1979.0", "Can't extract Month string: 1979.0 substring: 0"},
        {20, 0, "1979.13", "Can't extract Month string: 1979.13 substring: 13"},
        {21, 0, "00-1979", "Can't extract Month string: 00-1979 substring: 00"},
        {0, 0, "790031", "00 not a month"},
        {0, 0, "20-115", "-1 not a month"},
        {0, 0, "79+115", "+1 not a month"},
        {0, 0, "79$A15", "$A not a month"},
        {0, 0, "7901-5", "-5 not a day"},
        {14, 0, "19790031", "19790031 Can't extract month"},
        {14, 0, "1979-115", "1979-115 Can't extract month"},
        {5, 0, "00/15/1979", "Can't extract Month string: 00/15/1979 substring: 00"},
        {7, 0, "-1.15.1979", "Can't extract Month string: -1.15.1979 substring: -1"},
        {12, 0, "1979.0.15", "Can't extract Month string: 1979.0.15 substring: 0"},
        {5, 1, "01/31/2020 -9:44", ""},
        {5, 1, "01/31/2020 10:-5:00", ""},
        {5, 1, "01/31/2020 10:05:-1", ""},
        {5, 3, "01/31/2020,-9:44", ""},
        {5, 4, "01/31/2020 -9:44 PM", ""},
        {5, 6, "01/31/2020 -1_30", ""},
        {5, 5, "01/31/2020 -945", ""},
        {5, 5, "01/31/2020 9-5", ""},
        {5, 7, "01/31/2020 09-500", ""},
        {5, 5, "01/31/2020", ""}, // no time word
        {5, 7, "01/31/2020", ""},
    };
    for (const auto& c : refused) {
        const Parsed p = Parse(c.line, c.dateLayout, c.timeLayout);
        EXPECT_FALSE(p.ok) << c.dateLayout << "/" << c.timeLayout << " " << c.line;
        EXPECT_EQ(p.error, c.error) << c.dateLayout << "/" << c.timeLayout << " " << c.line;
    }

    // The neighbours just inside the limits, so that a stricter check cannot pass by refusing too
    // much.
    struct Good
    {
        int dateLayout, timeLayout;
        const char* line;
        int y, m, d, hh, mm, ss;
    };
    // The October reading of a lone 1 holds for layout 21 as well, while 12 is read as written.
    // Midnight must pass as 0:00, 0005 and 000000, since 0 is a valid hour, minute and second but
    // no valid month.
    const Good accepted[] = {
        {20, 0, "1979.12", 1979, 12, 1, 0, 0, 0},
        {21, 0, "1.1979", 1979, 10, 1, 0, 0, 0},
        {21, 0, "12-1979", 1979, 12, 1, 0, 0, 0},
        {0, 0, "790115", 1979, 1, 15, 0, 0, 0},
        {0, 0, "201215", 1920, 12, 15, 0, 0, 0},
        {14, 0, "19791231", 1979, 12, 31, 0, 0, 0},
        {5, 0, "01/15/1979", 1979, 1, 15, 0, 0, 0},
        {12, 0, "1979.12.15", 1979, 12, 15, 0, 0, 0},
        {5, 1, "01/31/2020 0:00", 2020, 1, 31, 0, 0, 0},
        {5, 1, "01/31/2020 9:44", 2020, 1, 31, 9, 44, 0},
        {5, 1, "01/31/2020 10:05:00", 2020, 1, 31, 10, 5, 0},
        {5, 4, "01/31/2020 9:44 PM", 2020, 1, 31, 21, 44, 0},
        {5, 5, "01/31/2020 0005", 2020, 1, 31, 0, 5, 0},
        {5, 7, "01/31/2020 000000", 2020, 1, 31, 0, 0, 0},
    };
    for (const auto& c : accepted) {
        const Parsed p = Parse(c.line, c.dateLayout, c.timeLayout);
        ASSERT_TRUE(p.ok) << c.dateLayout << "/" << c.timeLayout << " " << c.line << ": " << p.error;
        EXPECT_EQ((std::array{p.y, p.m, p.d, p.hh, p.mm, p.ss}),
                  (std::array{c.y, c.m, c.d, c.hh, c.mm, c.ss}))
            << c.dateLayout << "/" << c.timeLayout << " " << c.line;
    }
}

TEST_F(PriceLine, YearRules)
{
    struct Case
    {
        int layout;
        const char* line;
        bool centuryFix;
        int year;
    };
    // Layout 1 turns at 10: 10 becomes 2010 and 11 becomes 1911. Layout 5 expects a full year and
    // takes 79 literally unless centuryFix is set; then 60 becomes 2060 and 79 becomes 1979. A
    // three-digit 201 is left alone even then, and 3100 is the last year accepted.
    const Case cases[] = {
        {1, "01/31/05", false, 2005}, {1, "01/31/10", false, 2010}, {1, "01/31/11", false, 1911},
        {1, "01/31/79", true, 1979},  {5, "1/31/79", false, 79},    {5, "1/31/79", true, 1979},
        {5, "1/31/60", true, 2060},   {5, "1/31/201", true, 201},   {5, "1/31/3100", false, 3100},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.line, c.layout, 0, 0, c.centuryFix);
        ASSERT_TRUE(p.ok) << c.line;
        EXPECT_EQ(p.y, c.year) << c.line << " " << c.centuryFix;
    }
    EXPECT_FALSE(Parse("1/31/3101", 5).ok);
    const Parsed evening = Parse("05/02/2006 9:45 pm, 1.5, 1.6", 5, 4);
    EXPECT_EQ((std::array{evening.y, evening.m, evening.d, evening.hh}), (std::array{2006, 5, 2, 21}));
    // The leading zero matters: 01 is January, whereas 1979.1 reads as October.
    EXPECT_EQ(Parse("1979.01", 20).m, 1);
}

TEST_F(PriceLine, PrefixesBeforeTheDate)
{
    Parsed p = Parse("IBM,1/31/1979,1.5", 5, 0, 1);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.d, 31);
    EXPECT_EQ(p.rest, ",1.5");
    // Digit grouping: the commas inside the numbers go, every word is followed by one blank.
    p = Parse("1/31/1979  1,234.5\t2,000", 5, 0, 5);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.rest, " 1234.5 2000 ");

    struct Case
    {
        int kind;
        const char* line;
        const char* stripped;
    };
    // Kinds 1 and 2 remove one and two fields ended by a comma or tab, kinds 3 and 4 words ended
    // by a blank or tab. A line with fewer fields than the kind expects keeps its date. Kind 5
    // joins what commas separate and squeezes runs of blanks, so c,,d becomes cd. Kind 6 is
    // unknown and changes nothing.
    const Case cases[] = {
        {1, "IBM,1/31/1979,1.5", "1/31/1979,1.5"},
        {1, "IBM\t1/31/1979", "1/31/1979"},
        {1, "1/31/1979", "1/31/1979"},
        {2, "NYSE,IBM,1/31/1979", "1/31/1979"},
        {2, "IBM,1/31/1979", "1/31/1979"},
        {3, "IBM 1/31/1979 1.5", "1/31/1979 1.5"},
        {3, "IBM\t1/31/1979", "1/31/1979"},
        {4, "NYSE IBM 1/31/1979 1.5", "1/31/1979 1.5"},
        {4, "NYSE\tIBM\t1/31/1979", "1/31/1979"},
        {5, " a,b  c,,d ", "ab cd "},
        {6, "IBM,1/31/1979", "IBM,1/31/1979"},
    };
    for (const auto& c : cases) {
        // The function edits its string in place, so each case works on a copy.
        std::string line = c.line;
        qv::StripLinePrefix(line, 255, static_cast<std::uint8_t>(c.kind));
        EXPECT_EQ(line, c.stripped) << c.kind << " " << c.line;
    }
    std::string line = "a b c d";
    // The second argument limits how many characters are read: the first four of the line are "a b
    // ", and the rest is dropped, not kept unprocessed.
    qv::StripLinePrefix(line, 4, 5);
    EXPECT_EQ(line, "a b ");
}

TEST_F(PriceLine, MonthNames)
{
    EXPECT_EQ(qv::MonthFromText("31 january 1979"), 1);
    // A name is found anywhere in the text and in any case, even inside a longer word. Sept. is
    // recognised by its beginning, and 0 means that no month was found.
    EXPECT_EQ(qv::MonthFromText("xxDECxx"), 12);
    EXPECT_EQ(qv::MonthFromText("Sept. 5"), 9);
    EXPECT_EQ(qv::MonthFromText("1979-01-31"), 0);
    // The locale's names come first.
    platform::SetLocaleDateTexts(QLocale(QLocale::German, QLocale::Germany));
    // The umlaut is a single byte, E4 in small and C4 in capital letters, not a UTF-8 pair. Both
    // must match, since the parser puts lines into capitals before it looks for the name.
    EXPECT_EQ(qv::MonthFromText("31. M\xE4rz 1979"), 3);
    EXPECT_EQ(qv::MonthFromText("MAI 1979"), 5);
    const Parsed p = Parse("31 M\xC4RZ 1979 1.5", 9);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ((std::array{p.y, p.m, p.d}), (std::array{1979, 3, 31}));
}

TEST_F(PriceLine, DamagedLines)
{
    // A megabyte line: only its first 255 characters are read.
    std::string huge = "1/31/1979 " + std::string(1 << 20, '9');
    Parsed p = Parse(huge, 5);
    ASSERT_TRUE(p.ok);
    // The date takes 9 of the 255 characters and leaves 246, so a length of 200 shows that the
    // rest has a limit of its own.
    EXPECT_EQ(p.rest.size(), 200u);
    huge = std::string(300, ' ') + "1/31/1979";
    // The date starts after 300 blanks, beyond the part that is read, so the line counts as empty.
    EXPECT_FALSE(Parse(huge, 5).ok);
    std::string binary;
    // The factor 37 is odd, so no byte value repeats: the 255 characters cover every value but
    // 230, zero and the control characters included.
    for (int i = 0; i < 255; ++i)
        binary += static_cast<char>((i * 37 + 11) % 256);
    // The results are not compared, as random bytes have no meaning to expect. The loop passes if
    // each combination of layout, time layout and prefix kind returns.
    for (int layout = 0; layout <= 21; ++layout)
        for (int time = 0; time <= 7; ++time)
            Parse(binary, layout, time, layout % 6);
}

TEST_F(PriceLine, AParseAllocatesNothing)
{
    std::int32_t y, m, d, hh, mm, ss;
    std::string rest, error;
    // Room is reserved up front because the parser writes into the caller's strings; growing them
    // would count as an allocation although the parser itself needs none.
    rest.reserve(256);
    error.reserve(256);
    const char* lines[] = {"05/02/2006 9:45 pm, 1.5, 1.6",
                           "31 January, 1979, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.1"};
    // This call must stay before the counter is created, or the one-time building of the tables
    // would be counted.
    qv::ParsePriceLine(lines[0], 5, 4, 0, false, y, m, d, hh, mm, ss, rest,
                       &error); // the name tables are built once
    const testsupport::AllocationCounter parses;
    for (int i = 0; i < 100; ++i) {
        qv::ParsePriceLine(lines[0], 5, 4, 0, false, y, m, d, hh, mm, ss, rest, &error);
        // The second line covers the other paths: a month name, the digit grouping of prefix kind
        // 5 and a rest too long for a string's inline buffer.
        qv::ParsePriceLine(lines[1], 9, 0, 5, true, y, m, d, hh, mm, ss, rest, &error);
    }
    EXPECT_EQ(parses.Count(), 0);
    // The counter sees an allocation.
    const testsupport::AllocationCounter one;
    ::operator delete(::operator new(16));
    // Without this check a counter that always said 0 would pass the test above. The operators are
    // called by name because a compiler may drop a matching new and delete expression altogether.
    EXPECT_EQ(one.Count(), 1);
}

} // namespace
