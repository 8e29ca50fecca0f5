/*
 * Writes a chart's date, time and place as one line in universal time, and reads such lines and
 * the lines of a chart list back into separate values. Tables of lines are parsed into a small
 * result struct and compared field by field. The two formats order the date differently: the chart
 * line puts the day first, the list the month.
 */
#include "core/time/chart_line.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// The time is hours with the minutes as decimals, so 14.30 means half past two, and the zone is in
// hours, positive to the east.
qv::DateTimePlaceRecord Chart(int year, int month, int day, double time, double zone, double lat, double lon)
{
    qv::DateTimePlaceRecord rec;
    rec.year = year;
    rec.month = month;
    rec.day = day;
    rec.time = time;
    rec.zone = zone;
    rec.latitude = lat;
    rec.longitude = lon;
    return rec;
}

TEST(ChartLineText, UniversalDateTimeAndPlace)
{
    struct Case
    {
        qv::DateTimePlaceRecord rec;
        bool use24;
        const char* text;
    };
    // The zone is subtracted to reach universal time: 14:30 at -5 becomes 19:30. Minutes and
    // seconds follow the colon as four digits. The place is left out only when both coordinates
    // are 0; latitude 0 with longitude 1.5 is still written.
    const Case cases[] = {
        // New York, 14:30 local time, 40°42'51" N, 74° W.
        {Chart(1990, 5, 15, 14.30, -5, 40.4251, -74), true, "15.5.1990.19:3000(40.4251,-74.0000)"},
        {Chart(1990, 5, 15, 14.30, -5, 40.4251, -74), false, "15.5.1990.7:3000PM(40.4251,-74.0000)"},
        {Chart(2000, 1, 1, 9.06, 0, 0, 0), true, "1.1.2000.9:0600"}, // no place written
        {Chart(2000, 1, 1, 9.06, 0, 0, 0), false, "1.1.2000.9:0600AM"},
        // The time comes from the decimal hour packed to four decimals, where seconds that round to
        // 60 are not carried: 9:05 is 9.0833 hours, packed as 9.0460 (which reads back as 9:05).
        {Chart(2000, 1, 1, 9.05, 0, 0, 0), true, "1.1.2000.9:0460"},
        {Chart(1990, 5, 15, 22.0, -5, 0, 1.5), true, "16.5.1990.3:0000(0.0000,1.5000)"}, // next day in UT
        {Chart(2000, 1, 1, 2.0, 3, -33.52, 151.13), true, "31.12.1999.23:0000(-33.5200,151.1300)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::ChartLineText(c.rec, c.use24), c.text);
}

// The tables fill this by position, so the order of the members matters: latitude, longitude,
// zone, then time.
struct Parsed
{
    bool ok = false;
    int year = 0, month = 0, day = 0;
    double lat = 0, lon = 0, zone = 0, time = 0;
};

const Parsed Fails{};

Parsed Parse(const char* line)
{
    Parsed p{};
    p.ok = qv::ParseChartLine(line, p.year, p.month, p.day, p.lat, p.lon, p.zone, p.time);
    return p;
}

void ExpectParsed(const Parsed& got, const Parsed& want, const char* line)
{
    EXPECT_EQ(got.ok, want.ok) << line;
    // After a failed parse only the flag counts; what the other values hold is left open.
    if (!want.ok) return;
    EXPECT_EQ(got.year, want.year) << line;
    EXPECT_EQ(got.month, want.month) << line;
    EXPECT_EQ(got.day, want.day) << line;
    EXPECT_DOUBLE_EQ(got.lat, want.lat) << line;
    EXPECT_DOUBLE_EQ(got.lon, want.lon) << line;
    EXPECT_DOUBLE_EQ(got.zone, want.zone) << line;
    EXPECT_DOUBLE_EQ(got.time, want.time) << line;
}

TEST(ParseChartLine, ReadsTheLineBack)
{
    struct Case
    {
        const char* line;
        Parsed want;
    };
    // S and W make a coordinate or zone negative, in either case of the letter. Only a bad date
    // makes the parse fail; a bad later field ends the reading, and what was read before it is
    // kept. The PM form is not read back: its time falls back to noon and the place to 0. In the
    // hexadecimal row, $1453 is 5203.
    const Case cases[] = {
        {"15.5.1990.19:3000(40.4251,-74.0000)", {true, 1990, 5, 15, 40.4251, -74, 0, 19.30}},
        {"15.5.1990", {true, 1990, 5, 15, 0, 0, 0, 12.0}}, // noon without a time
        {"15.5.-44.6:15", {true, -44, 5, 15, 0, 0, 0, 6.15}},
        {"1.2.2003.10:15(40.42N,74.00W,5W)", {true, 2003, 2, 1, 40.42, -74, -5, 10.15}},
        {"1.2.2003(33.52s,151.13e,10e)", {true, 2003, 2, 1, -33.52, 151.13, 10, 12.0}},
        {"1.2.2003.10:15(40.42N,abc,5W)", {true, 2003, 2, 1, 40.42, 0, 0, 10.15}},    // stops at "abc"
        {"1.2.2003.10:15(40.42N", {true, 2003, 2, 1, 40.42, 0, 0, 10.15}},            // no closing bracket
        {"15.5.1990.7:3000PM(40.4251,-74.0000)", {true, 1990, 5, 15, 0, 0, 0, 12.0}}, // time no number: ends
        {"2.4.-$1453.", {true, -5203, 4, 2, 0, 0, 0, 12.0}}, // a hexadecimal year, as integers read
        {"15.5", Fails},
        {"15.May.1990", Fails},
        {"", Fails},
        {"(40.42,74.00)", Fails},
    };
    for (const auto& c : cases)
        ExpectParsed(Parse(c.line), c.want, c.line);
}

TEST(ParseChartLine, RoundTripOfChartLineText)
{
    const auto rec = Chart(1990, 5, 15, 14.30, -5, 40.4251, -74);
    const Parsed p = Parse(qv::ChartLineText(rec, true).c_str());
    // The moment survives but the zone does not: 14.30 at -5 returns as 19.30 at 0.
    ExpectParsed(p, {true, 1990, 5, 15, 40.4251, -74, 0, 19.30}, "round trip");

    // Before 4713 BC (Julian day below 0) the line holds the date that was read.
    for (const int year : {-5203, -4714, -9999}) {
        // The line ends after the date, so the time is the default noon, which the written line
        // then shows as 12:0000.
        Parsed q = Parse(("2.4." + std::to_string(year) + ".").c_str());
        const std::string line = qv::ChartLineText(Chart(q.year, q.month, q.day, q.time, 0, 0, 0), true);
        EXPECT_EQ(line, "2.4." + std::to_string(year) + ".12:0000");
        ExpectParsed(Parse(line.c_str()), {true, year, 4, 2, 0, 0, 0, 12.0}, line.c_str());
    }
}

TEST(ParseChartListLine, FieldsSeparatedByCommaOrTab)
{
    struct Case
    {
        const char* line;
        const char* name;
        Parsed want;
    };
    // The month comes first here: "1/2/2003" is 2 January, while "1.2.2003" in a chart line is 1
    // February. The date may use slashes or hyphens. The name is delivered even when the rest
    // fails, and a bad field ends the reading as in a chart line.
    const Case cases[] = {
        {"John Smith,5/15/1990,14:30,40.42N,74.00W,5W",
         "John Smith",
         {true, 1990, 5, 15, 40.42, -74, -5, 14.30}},
        {"Chart\t12-25-2000\t9:15\t51.30N\t0.10W\t0", "Chart", {true, 2000, 12, 25, 51.30, -0.10, 0, 9.15}},
        {"Sydney,1/2/2003,10:15,33.52S,151.13E,10E", "Sydney", {true, 2003, 1, 2, -33.52, 151.13, 10, 10.15}},
        {"Noon,5/15/1990", "Noon", {true, 1990, 5, 15, 0, 0, 0, 12.0}},
        {"Morning,5/15/1990,9.5,40N,bad,7", "Morning", {true, 1990, 5, 15, 40, 0, 0, 9.5}}, // stops at "bad"
        {"Odd,5/15/1990,noon,40N", "Odd", {true, 1990, 5, 15, 0, 0, 0, 12.0}},
        {"Short,5/15", "Short", Fails},
        {"Bad,May/15/1990", "Bad", Fails},
        {"Only a name", "Only a name", Fails},
    };
    for (const auto& c : cases) {
        Parsed p{};
        std::string name;
        p.ok = qv::ParseChartListLine(c.line, name, 78, p.year, p.month, p.day, p.lat, p.lon, p.zone, p.time);
        ExpectParsed(p, c.want, c.line);
        EXPECT_EQ(name, c.name) << c.line;
    }
    std::string name;
    int y, m, d;
    double lat, lon, zone, time;
    EXPECT_TRUE(
        qv::ParseChartListLine("A rather long name,1/1/2000", name, 6, y, m, d, lat, lon, zone, time));
    // The number after the name is its greatest length, so six characters remain and the rest of
    // the line is still parsed.
    EXPECT_EQ(name, "A rath");
}

} // namespace
