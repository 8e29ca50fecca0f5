// Layout detection of text price files: the sample, the pairs that pass, the choice of both
// variants, the header lines, the prefix retries and the nearest bar period.
#include "core/base/empty_value.hpp"
#include "core/settings/price_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "platform/locale_texts.hpp"
#include "pricefiles/layout/text_layout_detection.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QLocale>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <utility>

namespace {

using qv::TLayoutDetection;
using qv::TLayoutDetectionSettings;
using qv::TLayoutDetectionVariant;
using qv::TLayoutSample;
using Pair = std::pair<int, int>;
using PairSet = std::set<Pair>;

constexpr auto Manager = TLayoutDetectionVariant::OpenFileManager;
constexpr auto AddWindow = TLayoutDetectionVariant::AddPriceRecord;

// One bar a line from 2 January 1979 (a Tuesday) every StepDays, the date and time written by
// Format, each followed by the prices.
using DateFormat = std::function<std::string(int Year, int Month, int Day)>;

std::string Text(const char* format, int a, int b, int c)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

TLayoutSample Bars(int count, const DateFormat& format, double stepDays = 1)
{
    TLayoutSample lines;
    for (int i = 0; i < count; ++i) {
        int y = 0, m = 0, d = 0;
        double hour = 0, time = 0;
        qv::CalendarFromJulian(y, m, d, qv::JulianCenturies1900(1979, 1, 2, 12) + i * stepDays * qv::OneDayJC,
                               hour, time);
        lines.push_back(format(y, m, d) + "  1.5 2.5 1.25 2 1000 50");
    }
    return lines;
}

const DateFormat MonthDayYear = [](int y, int m, int d) { return Text("%d/%d/%d", m, d, y); };
const DateFormat MonthDayYearTime = [](int y, int m, int d) { return Text("%d/%d/%d  21:45:15", m, d, y); };
const DateFormat DayMonthYearDots = [](int y, int m, int d) { return Text("%02d.%02d.%d", d, m, y); };
const DateFormat YearMonthDayHyphens = [](int y, int m, int d) { return Text("%d-%02d-%02d", y, m, d); };
const DateFormat EightDigits = [](int y, int m, int d) { return Text("%d%02d%02d", y, m, d); };

class LayoutDetection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetLocaleDateTexts(QLocale(QLocale::English, QLocale::UnitedStates));
        qv::DefaultExchangeOffset = 0;
    }
    void TearDown() override { platform::ResetLocaleDateTexts(); }

    // The lines written as a file (CR LF ends) and detected.
    TLayoutDetection DetectFile(const TLayoutSample& lines, TLayoutDetectionVariant variant = Manager,
                                std::uint8_t prefix = 0)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        const std::string name = (folder_ / "prices.txt").string();
        testsupport::WriteBytes(name, text);
        return qv::DetectTextLayout({name, nullptr}, SettingsFor(variant, prefix));
    }

    static TLayoutDetectionSettings SettingsFor(TLayoutDetectionVariant variant, std::uint8_t prefix = 0)
    {
        TLayoutDetectionSettings s;
        s.Parse.Variant = variant;
        s.Parse.PrefixFormat = prefix;
        s.Parse.DefaultTimeOfDay = 9.5;
        s.DateLayout = 0;
        s.TimeLayout = 0;
        s.BarRow = 2;
        return s;
    }

    // The pairs whose cell has the flag set.
    static PairSet Cells(const TLayoutDetection& r, bool qv::TLayoutCandidate::*flag)
    {
        PairSet pairs;
        for (int d = 0; d < qv::DateLayoutCount; ++d)
            for (int t = 0; t < qv::TimeLayoutCount; ++t)
                if (r.Cell(d, t).*flag) pairs.insert({d, t});
        return pairs;
    }
    static PairSet Passed(const TLayoutDetection& r) { return Cells(r, &qv::TLayoutCandidate::Passed); }
    static PairSet Ambiguous(const TLayoutDetection& r) { return Cells(r, &qv::TLayoutCandidate::Ambiguous); }

    testsupport::ScratchFolder folder_;
    testsupport::SettingGuard<double> offset_{qv::DefaultExchangeOffset};
};

// The header line and the two lines that never enter the sample, then the bars.
TLayoutSample File(TLayoutSample bars, const char* first = "//INTRADAY")
{
    TLayoutSample lines = {first, "junk line two", "junk line three"};
    lines.insert(lines.end(), bars.begin(), bars.end());
    return lines;
}

TEST_F(LayoutDetection, SampleFilesChooseTheirPairAndMarkTheirCells)
{
    struct Case
    {
        const char* name;
        TLayoutSample lines;
        Pair chosen;
        PairSet passed;
        PairSet ambiguous;
        int barRow;
    };
    const PairSet timed = {{5, 0}, {5, 1}, {5, 3}, {5, 6}, {15, 0}, {15, 1}, {15, 3}, {15, 6}};
    const Case cases[] = {
        // "M / D/YYYY" reads a date without blanks as well, so 15 passes beside 5; time layouts 1, 3
        // and 6 all read "21:45:15", and the highest of them (6) is chosen.
        {"month/day/year with a time", File(Bars(20, MonthDayYearTime)), {5, 6}, timed, timed, 18},
        {"month/day/year without a time",
         File(Bars(20, MonthDayYear)),
         {5, 0},
         {{5, 0}, {15, 0}},
         {{5, 0}, {15, 0}},
         18},
        {"day.month.year", File(Bars(20, DayMonthYearDots)), {8, 0}, {{8, 0}}, {}, 18},
        // The year-only layout reads the first hyphen-separated word as its year.
        {"year-month-day",
         File(Bars(20, YearMonthDayHyphens)),
         {12, 0},
         {{12, 0}, {19, 0}},
         {{12, 0}, {19, 0}},
         18},
        {"weekly YYYYMMDD", File(Bars(20, EightDigits, 7)), {14, 0}, {{14, 0}}, {}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TLayoutDetection r = DetectFile(c.lines);
        EXPECT_EQ(r.Status, qv::LayoutDetected);
        EXPECT_TRUE(r.Found);
        EXPECT_EQ(Pair(r.DateLayout, r.TimeLayout), c.chosen);
        EXPECT_EQ(Passed(r), c.passed);
        EXPECT_EQ(Ambiguous(r), c.ambiguous);
        EXPECT_EQ(r.PassedCount, static_cast<int>(c.passed.size()));
        EXPECT_EQ(r.BarRow, c.barRow);
        EXPECT_EQ(r.Cell(c.chosen.first, c.chosen.second).PeriodIndex, c.barRow);
        EXPECT_EQ(r.PrefixFormat, 0);
        EXPECT_EQ(r.PrefixFormatsTried, std::vector<std::uint8_t>{0});
    }
}

TEST_F(LayoutDetection, DaysUpToTwelveAreAmbiguous)
{
    const TLayoutDetection r = DetectFile(File(Bars(10, MonthDayYear)));
    for (int d : {5, 6}) {
        EXPECT_TRUE(r.Cell(d, 0).Passed) << d;
        EXPECT_TRUE(r.Cell(d, 0).Ambiguous) << d;
    }
    EXPECT_GE(r.PassedCount, 2) << "the multiple-choices bar turns red";
    EXPECT_EQ(r.DateLayout, 5) << "the lowest passing date code";
}

TEST_F(LayoutDetection, NewestFirstIsDescending)
{
    TLayoutSample bars = Bars(20, MonthDayYear);
    std::reverse(bars.begin(), bars.end());
    for (auto variant : {Manager, AddWindow}) {
        const TLayoutDetection r = DetectFile(File(bars), variant);
        EXPECT_TRUE(r.Cell(5, 0).Passed);
        EXPECT_TRUE(r.Cell(5, 0).Descending);
        EXPECT_TRUE(r.Cell(15, 0).Descending);
    }
    const TLayoutDetection rising = DetectFile(File(Bars(20, MonthDayYear)));
    EXPECT_FALSE(rising.Cell(5, 0).Descending);
}

TEST_F(LayoutDetection, OneFallingLineIsDescendingOnlyInTheAddWindow)
{
    TLayoutSample bars = Bars(20, MonthDayYear);
    std::swap(bars[10], bars[11]);
    EXPECT_FALSE(DetectFile(File(bars), Manager).Cell(5, 0).Descending) << "19 rises against 1 fall";
    EXPECT_TRUE(DetectFile(File(bars), AddWindow).Cell(5, 0).Descending);
}

TEST_F(LayoutDetection, HeaderLinesChooseTheLayouts)
{
    // Days above 12 written day first: 6 (DD/MM/YYYY), 8 and 16 pass and 6 would be chosen.
    const DateFormat dayFirst = [](int y, int m, int d) { return Text("%d/%d/%d", d, m, y); };
    const TLayoutDetection plain = DetectFile(File(Bars(20, dayFirst)));
    EXPECT_EQ(plain.DateLayout, 6);
    EXPECT_TRUE(plain.Cell(8, 0).Passed);

    for (auto variant : {Manager, AddWindow}) {
        const TLayoutDetection r = DetectFile(File(Bars(20, dayFirst), "//DATA_FORMAT=DD.MM.YYYY"), variant);
        EXPECT_EQ(r.DataFormat, "DD.MM.YYYY");
        EXPECT_EQ(r.DateLayout, 8);
        EXPECT_TRUE(r.Found);
    }
    TLayoutSample lines = File(Bars(20, MonthDayYearTime), "//DATA_FORMAT=MM/DD/YYYY");
    lines[1] = "//TIME_FORMAT=DATE  21";
    const TLayoutDetection timed = DetectFile(lines);
    EXPECT_EQ(timed.TimeFormat, "DATE  21");
    EXPECT_EQ(std::make_pair(timed.DateLayout, timed.TimeLayout), Pair(5, 3));
    EXPECT_TRUE(timed.Cell(5, 6).Passed) << "the test alone would choose (5, 6)";

    // Header values that begin no item change nothing; the second word counts.
    lines[0] = "//DATA_FORMAT=dd.mm.yyyy";
    lines[1] = "//TIME_FORMAT";
    const TLayoutDetection unmatched = DetectFile(lines);
    EXPECT_EQ(std::make_pair(unmatched.DateLayout, unmatched.TimeLayout), Pair(5, 6));
}

TEST_F(LayoutDetection, ShortSourcesPassNothingAndTryEachPrefixOnce)
{
    struct Case
    {
        std::uint8_t initial;
        std::vector<std::uint8_t> tried;
    };
    const Case cases[] = {{0, {0, 1, 2, 3, 4}}, {3, {3, 0, 1, 2, 4}}, {5, {5, 0, 1, 2, 3, 4}}};
    // Three lines: none reaches the sample. Six: lines 4 and 5 only, as the last is left out.
    for (const TLayoutSample& lines : {File({}), File(Bars(3, MonthDayYear))})
        for (const Case& c : cases) {
            SCOPED_TRACE(lines.size());
            TLayoutDetectionSettings s = SettingsFor(Manager, c.initial);
            s.DateLayout = 7;
            s.TimeLayout = 2;
            s.BarRow = 9;
            std::string text;
            for (const std::string& line : lines)
                text += line + "\n";
            testsupport::WriteBytes(folder_ / "short.txt", text);
            const TLayoutDetection r = qv::DetectTextLayout({(folder_ / "short.txt").string(), nullptr}, s);
            EXPECT_EQ(r.SampleLines, lines.size() == 3 ? 0u : 2u);
            EXPECT_FALSE(r.Found);
            EXPECT_EQ(qv::LayoutPreviewCaption(r), qv::LayoutTooFewLinesCaption);
            EXPECT_EQ(r.PassedCount, 0);
            EXPECT_EQ(r.PrefixFormatsTried, c.tried);
            EXPECT_EQ(r.PrefixFormat, c.initial);
            EXPECT_EQ(std::make_tuple(r.DateLayout, r.TimeLayout, r.BarRow), std::make_tuple(7, 2, 9));
        }
}

TEST_F(LayoutDetection, LinesTwoAndThreeNeverEnterTheSample)
{
    // Bars from line 2: lines 2 and 3 are left out, the rest judges the file.
    TLayoutSample lines = Bars(12, MonthDayYear);
    lines[1] = "not a bar at all";
    lines[2] = "13/45/1979 neither";
    const TLayoutDetection r = DetectFile(lines);
    EXPECT_EQ(r.SampleLines, 8u) << "lines 4 to 11";
    EXPECT_TRUE(r.Cell(5, 0).Passed);
    ASSERT_EQ(r.PreviewLines.size(), 12u);
    EXPECT_EQ(r.PreviewLines[1], "not a bar at all");

    // Empty lines, a blank, comments, one-word lines and the last line stay out; others fail.
    TLayoutSample skipped = File(Bars(10, MonthDayYear));
    skipped.insert(skipped.begin() + 5, {"", " ", "// note", "/* note */", "1979", "Close,", "Volume."});
    skipped.push_back("the last line, cut by the download");
    const TLayoutDetection s = DetectFile(skipped);
    EXPECT_EQ(s.SampleLines, 10u);
    EXPECT_TRUE(s.Cell(5, 0).Passed);
    skipped.insert(skipped.begin() + 5, "two words");
    EXPECT_FALSE(DetectFile(skipped).Cell(5, 0).Passed);
}

TEST_F(LayoutDetection, UntimedPairsOfTheManagerTestTheFirst1001Lines)
{
    TLayoutSample lines = File(Bars(1001, MonthDayYear));
    lines.push_back("12/40/1980 bad day");
    const TLayoutSample good = Bars(2, MonthDayYear);
    lines.insert(lines.end(), good.begin(), good.end());
    const TLayoutDetection manager = DetectFile(lines, Manager);
    EXPECT_TRUE(manager.Cell(5, 0).Passed);
    const TLayoutDetection add = DetectFile(lines, AddWindow);
    EXPECT_FALSE(add.Cell(5, 0).Passed);
    EXPECT_FALSE(add.Found);
}

TEST_F(LayoutDetection, TheAddWindowMovesItsChoiceByTheSecondMoment)
{
    // 15 and 5 read the same moments: the first passing pair (15) keeps the date list.
    const TLayoutDetection same = DetectFile(File(Bars(20, MonthDayYear)), AddWindow);
    EXPECT_EQ(std::make_pair(same.DateLayout, same.TimeLayout), Pair(15, 0));
    EXPECT_EQ(same.BarRow, 2) << "no bar period is chosen";

    // Two-digit years without the century rule: 15 and 5 give the year 79, 1 (pivot) 1979, whose
    // smaller moment moves the date list.
    const DateFormat shortYear = [](int y, int m, int d) { return Text("%d/%d/%02d", m, d, y % 100); };
    TLayoutDetectionSettings s = SettingsFor(AddWindow);
    s.Parse.CenturyFix = false;
    std::string text;
    for (const std::string& line : File(Bars(20, shortYear)))
        text += line + "\n";
    testsupport::WriteBytes(folder_ / "short_years.txt", text);
    const TLayoutDetection moved = qv::DetectTextLayout({(folder_ / "short_years.txt").string(), nullptr}, s);
    EXPECT_TRUE(moved.Cell(15, 0).Passed);
    EXPECT_TRUE(moved.Cell(5, 0).Passed);
    EXPECT_EQ(moved.DateLayout, 1);
    EXPECT_FALSE(moved.Cell(1, 0).Ambiguous) << "the year 79 lies before 1400";

    // Time codes follow every passing pair; the date list only a smaller moment.
    const TLayoutDetection timed = DetectFile(File(Bars(20, MonthDayYearTime)), AddWindow);
    EXPECT_EQ(std::make_pair(timed.DateLayout, timed.TimeLayout), Pair(5, 6));
}

TEST_F(LayoutDetection, ListsLeaveOutTheirLastTwoItems)
{
    // Of a list of Count lines, line Count - 1 counts as the last and the final item is not read.
    TLayoutSample lines = File(Bars(8, MonthDayYear), "//DATA_FORMAT=MM/DD/YYYY");
    lines.back() = "not read, would fail every pair";
    const TLayoutDetection r = qv::DetectTextLayout({"", &lines}, SettingsFor(Manager));
    EXPECT_EQ(r.SampleLines, 6u) << "lines 4 to 9 of 11; line 10 is the last";
    EXPECT_TRUE(r.Cell(5, 0).Passed);
    EXPECT_EQ(r.DataFormat, "MM/DD/YYYY");
    EXPECT_EQ(r.PreviewLines.size(), 10u);

    const TLayoutSample two = {"1/2/1979 1 2 3 4", "1/3/1979 1 2 3 4"};
    const TLayoutDetection none = qv::DetectTextLayout({"", &two}, SettingsFor(Manager));
    EXPECT_EQ(none.Status, qv::LayoutDetected);
    EXPECT_TRUE(none.PreviewLines.empty());
    EXPECT_FALSE(none.Found);
}

TEST_F(LayoutDetection, AFileThatCannotBeOpenedChangesNothing)
{
    TLayoutDetectionSettings s = SettingsFor(Manager, 2);
    s.DateLayout = 8;
    s.TimeLayout = 3;
    const std::string name = (folder_ / "missing.txt").string();
    const TLayoutDetection r = qv::DetectTextLayout({name, nullptr}, s);
    EXPECT_EQ(r.Status, qv::LayoutSourceUnreadable);
    EXPECT_EQ(r.Message, "Error in reading file " + name);
    EXPECT_EQ(std::make_tuple(r.DateLayout, r.TimeLayout, r.PrefixFormat, r.BarRow),
              std::make_tuple(8, 3, 2, 2));
    EXPECT_EQ(r.PassedCount, 0);
    // A folder is no file either.
    EXPECT_EQ(qv::DetectTextLayout({folder_.path().string(), nullptr}, s).Status, qv::LayoutSourceUnreadable);
}

TEST_F(LayoutDetection, APrefixFormatIsFoundByTheRetry)
{
    const DateFormat withSymbol = [](int y, int m, int d) { return Text("IBM,%d/%d/%d,", m, d, y); };
    for (auto variant : {Manager, AddWindow}) {
        const TLayoutDetection r = DetectFile(File(Bars(20, withSymbol)), variant);
        EXPECT_EQ(r.PrefixFormat, 1);
        EXPECT_EQ(r.PrefixFormatsTried, (std::vector<std::uint8_t>{0, 1}));
        EXPECT_TRUE(r.Found);
        EXPECT_EQ(r.DateLayout, variant == Manager ? 5 : 15);
    }
    // Detection under the prefix format in force: each failing pair keeps the account of its first
    // bad line, at most 50 characters (the Add window keeps none).
    const TLayoutDetection manager = DetectFile(File(Bars(20, MonthDayYear)), Manager);
    EXPECT_TRUE(manager.PreviewTexts[5][0].empty()) << "passed";
    EXPECT_EQ(manager.PreviewTexts[6][0], "Can't extract Month string: 1/13/1979 substring: 1");
    EXPECT_LE(manager.PreviewTexts[9][0].size(), qv::LayoutPreviewTextLength);
    EXPECT_FALSE(manager.PreviewTexts[9][0].empty());
    const TLayoutDetection add = DetectFile(File(Bars(20, MonthDayYear)), AddWindow);
    EXPECT_TRUE(add.PreviewTexts[6][0].empty());
}

TEST_F(LayoutDetection, TheStepIsTheTrimmedSmallestDistance)
{
    // Weekdays only: steps of 1 and 3 days; the smallest is one day.
    const TLayoutSample bars = Bars(40, MonthDayYear);
    qv::TLayoutParseSettings parse;
    parse.DefaultTimeOfDay = 9.5;
    TLayoutSample weekdays;
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (i % 7 != 4 && i % 7 != 5) weekdays.push_back(bars[i]); // 6 and 7 January 1979 are a weekend
    double step = 0;
    bool descending = true;
    std::string text = "old";
    ASSERT_TRUE(qv::TestTextLayout(weekdays, 5, 0, parse, step, descending, text));
    EXPECT_NEAR(step, qv::OneDayJC, 1e-12);
    EXPECT_FALSE(descending);
    EXPECT_TRUE(text.empty());

    // One stray distance of a minute among 40 daily ones is trimmed away (with the next smallest).
    TLayoutSample stray = Bars(40, MonthDayYearTime);
    std::string extra = stray[20];
    extra.replace(extra.find("21:45:15"), 8, "21:46:15");
    stray.insert(stray.begin() + 21, extra);
    ASSERT_TRUE(qv::TestTextLayout(stray, 5, 3, parse, step, descending, text));
    EXPECT_NEAR(step, qv::OneDayJC, 1e-12);

    // Fewer than three lines fail and keep the outputs.
    step = 7;
    EXPECT_FALSE(qv::TestTextLayout({bars[0], bars[1]}, 5, 0, parse, step, descending, text));
    EXPECT_EQ(step, 7);
}

TEST(NearestBarPeriod, RowsByRelativeDistance)
{
    struct Case
    {
        double days;
        int row;
    };
    const Case cases[] = {
        {1.0, 18},        // "1 d"
        {3.5, 20},        // "7 d": D = 1.0 against 2.5 for "1 d"; "4 d" is never chosen
        {4.0, 20},        // "4 d" itself is not automatic
        {1.0 / 1440, 4},  // "1 min"
        {7.0 / 1440, 8},  // between 5 and 10 minutes: 5 (D 0.4) beats 10 (D 0.43)
        {1.0 / 86400, 0}, // "1 sec"
        {365.0, 25},      // "1 y"
        {0.0, 11},        // no step: the row in force stays
        {1e20, 11},       // beyond every bound: the same
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::Nearest_DT(c.days * qv::OneDayJC, 11), c.row) << c.days;
}

TEST(LayoutTexts, ItemsAndTheSampleCaption)
{
    EXPECT_EQ(qv::DateLayoutText(5, 3), "MM/DD/YYYY hh:mm:ss  OHLC Vol O.I.");
    EXPECT_EQ(qv::DateLayoutText(0, 0), "YYMMDD  OHLC Vol O.I.");
    EXPECT_EQ(qv::DateLayoutText(14, 1), "YYYYMMDD;hh:mm:ss    OHLC Vol O.I.");
    EXPECT_EQ(qv::DateLayoutText(21, 6), "MM,YYYY;hh;mm OHLC Vol O.I.");
    EXPECT_EQ(qv::DateLayoutText(22, 0), "");
    const auto refilled = qv::RefillDateLayoutLabels(2);
    EXPECT_EQ(refilled[9], "DD January, YYYY;hh:mm:ss(am,pm)  OHLC Vol O.I.");
    EXPECT_EQ(qv::TimeLayoutItems[5], "DATE  2145");

    EXPECT_EQ(qv::LayoutSampleCaption(5, 3, "old"),
              "Date/Time Format (31 Jan 1979  21:45:15 =  1/31/1979 21:45:15)");
    EXPECT_EQ(qv::LayoutSampleCaption(0, 0, "old"), "Date/Time Format (31 Jan 1979  =  790131)");
    EXPECT_EQ(qv::LayoutSampleCaption(18, 2, "old"),
              "Date/Time Format (1 Jan 1979 ;9:45:15pm =  Jan 1979;9:45:15pm)");
    EXPECT_EQ(qv::LayoutSampleCaption(19, 3, "old"), "old");
    EXPECT_EQ(qv::LayoutSampleCaption(-1, 3, "old"), "old");
}

} // namespace
