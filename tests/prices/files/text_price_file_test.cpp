// Text price files: writing and reading back, bad lines and the error dialog, equal moments, the
// update, capacity, stopping, the exchange location window, the order of the bars and the preview.
#include "astro/atlas/exchange_location.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/price_settings.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "files_fixture.hpp"
#include "prices/files/text_price_file.hpp"
#include "support/manual_clock.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>

namespace {

using namespace filestest;
using qv::TTextLines;
using qv::TTime_Set;

// Hour is a decimal hour, so 9.5 means 09:30. The result is in the same unit as Day, which is why
// the tests can add a zone shift such as 6 * Day / 24 directly to it.
double At(int Year, int Month, int D, double Hour)
{
    return qv::JulianCenturies1900(Year, Month, D, Hour);
}

// A fresh load of the lines as the main window does it (date layout 5, month/day/year).
int Load(TTime_Set& s, const TTextLines& lines, const qv::WorkMonitor* monitor = nullptr)
{
    // The lines are handed over in memory and the path merely names the source. The first false
    // keeps the exchange location window shut, -1 sets no limit on new bars, 0 is the time layout,
    // and the last false asks for a replacement of the history instead of an update.
    return qv::LoadFromTextFile(s, "/prices/test.txt", &lines, false, -1, 0, 5, false, monitor);
}

// A maxNewBars of -1 means no limit. Bars are appended behind the existing ones, so the lines must
// be later than the last bar of s to have an effect.
int Update(TTime_Set& s, const TTextLines& lines, int maxNewBars = -1)
{
    return qv::LoadFromTextFile(s, "/prices/new.txt", &lines, false, maxNewBars, 0, 5, true, nullptr);
}

// A history of three daily bars whose state a failed load must leave alone.
std::unique_ptr<TTime_Set> OldHistory()
{
    auto s = Series(Day);
    AddBar(*s, At(1990, 1, 2, 9.5), 1, 2, 0.5, 1.5, 100);
    AddBar(*s, At(1990, 1, 3, 9.5), 1.5, 2.5, 1, 2, 200);
    AddBar(*s, At(1990, 1, 4, 9.5), 2, 3, 1.5, 2.5, 300);
    s->CheckPriceHistory();
    s->Loaded = 1;
    s->SourceFile = "/old/file.txt";
    s->SourceName = "file.txt";
    // A successful fresh load clears both the slot name and the figures, so finding them
    // afterwards shows that a failed load did not touch the series.
    s->SlotNames[7] = "My indicator";
    s->Figures.push_back(std::make_unique<qv::TPrimitiveAbstract>());
    // A file with one price per line sets CloseOnly to 1. Starting from 0 reveals a failed load of
    // such lines that had already switched it.
    s->CloseOnly = 0;
    return s;
}

void ExpectOldHistory(const TTime_Set& s)
{
    // A failed ASSERT leaves just this helper, not the calling test. It still has to come first,
    // because the checks below reach for bars 1 and 3.
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Bar(1)->Close(), 1.5);
    EXPECT_EQ(s.Bar(3)->Close(), 2.5);
    EXPECT_EQ(s.SourceFile, "/old/file.txt");
    EXPECT_EQ(s.SlotNames[7], "My indicator");
    EXPECT_EQ(s.Figures.size(), 1u);
    EXPECT_EQ(s.CloseOnly, 0);
    EXPECT_EQ(s.Loaded, 1);
    // Busy is raised while a load runs, so it must be back at 0 on the failure paths as well.
    EXPECT_EQ(s.Busy, 0);
}

using PriceFileRoundTrip = PriceFiles;

TEST_F(PriceFileRoundTrip, DailySeriesReadsBackToTheLastBit)
{
    auto s = Series(Day);
    AddBar(*s, At(1979, 1, 31, 9.5), 5, 20, 5, 15.375, 1200, 35);
    AddBar(*s, At(1979, 2, 1, 9.5), 15.375, 19.9, 6.1, 0.1 + 0.2, E, 40); // Volume empty, Open Interest kept
    AddBar(*s, At(1979, 2, 2, 9.5), 1.0 / 3.0, 12345678.875, 1e-7, 7, 1e12);
    AddBar(*s, At(2024, 12, 31, 9.5), 8, 8, 8, 8);

    // The arguments after the series are an hour shift, whether indicator columns are written, and
    // whether the header line comes first. Four bars and the header give the five lines expected
    // below.
    const TTextLines lines = qv::PriceFileLines(*s, 0, false, true);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "//NONINTRADAY");
    EXPECT_EQ(lines[1], "01/31/1979,5,20,5,15.375,1200,35");
    // The empty Volume is written as 10000000000 because Open Interest follows and must stay in
    // its column. The sum 0.1 + 0.2 needs all 17 digits; written as 0.3 it would read back as a
    // different double.
    EXPECT_EQ(lines[2], "02/01/1979,15.375,19.9,6.1,0.30000000000000004,10000000000,40");
    // Empty fields at the end of a line are left out, so a bar without Volume and Open Interest
    // ends after its four prices.
    EXPECT_EQ(lines[4], "12/31/2024,8,8,8,8");

    const auto file = home_.Folder() / "daily.txt";
    qv::SaveToTextFile(*s, file.string(), 0, false, true);
    const std::string bytes = testsupport::ReadBytes(file);
    // The header has 13 characters and the line end is carriage return plus line feed, which makes
    // the 15 bytes compared here.
    EXPECT_EQ(bytes.substr(0, 15), "//NONINTRADAY\r\n");

    auto back = Series(Day);
    // Time layout 3 is passed although the file holds dates only. The bars must still come back at
    // 09:30, the time of day the dates stand for.
    ASSERT_EQ(qv::LoadFromTextFile(*back, file.string(), nullptr, false, -1, 3, 5, false, nullptr),
              qv::TextLoadDone);
    EXPECT_EQ(Rows(*back), Rows(*s));
    EXPECT_EQ(back->Loaded, 1);
    EXPECT_EQ(back->SourceFile, file.string());
    EXPECT_EQ(back->SourceName, "daily.txt");
    EXPECT_EQ(back->CloseOnly, 0);
    EXPECT_EQ(back->LastTime, At(2024, 12, 31, 9.5));
}

TEST_F(PriceFileRoundTrip, IntradaySeriesCarriesItsTimes)
{
    auto s = Series(5 * Day / 1440);
    s->OwnTimeZone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 0)};
    // Bars are stored in universal time, so the local offset is subtracted: 09:30:15 at five hours
    // west becomes 14:30:15. The writer has to add it again to print local time.
    const double offset = -5 * Day / 24;
    for (int k = 0; k < 4; ++k) {
        const int minute = 30 + 5 * k;
        AddBar(*s, At(1979, 1, 31, 9 + minute / 60.0 + 15 / 3600.0) - offset, 10 + k, 11 + k, 9 + k, 10.5 + k,
               1000 + k);
    }
    // A moment a hair before midnight local time is written as the next day's 00:00:00.
    AddBar(*s, At(1979, 2, 1, 0) - offset - 1e-13, 1, 1, 1, 1);

    const TTextLines lines = qv::PriceFileLines(*s, 0, false, true);
    EXPECT_EQ(lines[0], "//INTRADAY");
    EXPECT_EQ(lines[1], "01/31/1979   09:30:15,10,11,9,10.5,1000");
    EXPECT_EQ(lines[4], "01/31/1979   09:45:15,13,14,12,13.5,1003");
    // The bar lies about 0.3 milliseconds before midnight, as 1e-13 is a fraction of a century of
    // 36525 days. The writer must therefore round to whole seconds and carry into the date;
    // cutting off would print 01/31/1979 23:59:59.
    EXPECT_EQ(lines[5], "02/01/1979   00:00:00,1,1,1,1");
    // One hour later by the caller's shift.
    EXPECT_EQ(qv::PriceFileLines(*s, 1, false, false)[0], "01/31/1979   10:30:15,10,11,9,10.5,1000");

    auto back = Series(5 * Day / 1440);
    // The lines carry local times without naming a zone, so the reading series needs the same zone
    // periods to get back to the same universal moments.
    back->OwnTimeZone.Periods = s->OwnTimeZone.Periods;
    TTextLines firstFour(lines.begin(), lines.begin() + 5);
    ASSERT_EQ(Load(*back, firstFour), qv::TextLoadDone); // the default time layout 0 gives way to 3
    auto expected = Rows(*s);
    // The midnight bar is left out because its moment was rounded when written and could not match
    // to the last bit. The five lines loaded are the header and the four other bars.
    expected.pop_back();
    EXPECT_EQ(Rows(*back), expected);
}

TEST_F(PriceFileRoundTrip, HugeAndTinyPricesFitTheLineAndReadBack)
{
    auto s = Series(Day);
    // The second price is the largest finite double. Plain digits would need more than 300
    // characters for it, so the text has to switch to exponents, and reading must not overflow.
    AddBar(*s, At(1979, 1, 31, 9.5), 1e93, 1.7976931348623157e308, 1e45, 1e93, 1e60, 1e50);
    AddBar(*s, At(1979, 2, 1, 9.5), 1.25e-30, 2.5e-30, 1e-30, 2e-30, 1e-300, 3);
    const TTextLines lines = qv::PriceFileLines(*s, 0, false, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "01/31/1979,1e+93,1.7976931348623157e+308,1e+45,1e+93,1e+60,1e+50");

    const auto file = home_.Folder() / "huge.txt";
    qv::SaveToTextFile(*s, file.string(), 0, false, true);
    auto back = Series(Day);
    ASSERT_EQ(qv::LoadFromTextFile(*back, file.string(), nullptr, false, -1, 3, 5, false, nullptr),
              qv::TextLoadDone);
    EXPECT_EQ(Rows(*back), Rows(*s));
}

TEST_F(PriceFileRoundTrip, OwnFilesGiveEveryBarBack)
{
    // Equal neighbouring prices and hourly bars under a period that says daily.
    auto s = Series(Day);
    AddBar(*s, At(2020, 1, 3, 10), 5, 5, 5, 5);
    // This bar repeats the four prices of the one before it an hour earlier, which is what the
    // rule against double records looks for.
    AddBar(*s, At(2020, 1, 3, 11), 5, 5, 5, 5);
    AddBar(*s, At(2020, 1, 3, 12), 6, 6, 6, 6);
    const TTextLines lines = qv::PriceFileLines(*s, 0, false, true);
    EXPECT_EQ(lines[0], "//INTRADAY"); // the bars have times of their own
    EXPECT_EQ(lines[2], "01/03/2020   11:00:00,5,5,5,5");

    const auto file = home_.Folder() / "own.txt";
    qv::SaveToTextFile(*s, file.string(), 0, false, true);
    auto back = Series(Day);
    ASSERT_EQ(qv::LoadFromTextFile(*back, file.string(), nullptr, false, -1, 0, 5, false, nullptr), 0);
    EXPECT_EQ(Rows(*back), Rows(*s));
    // The header marks the text as the program's own, so the double record rule stays off. If it
    // ran, the 11:00 bar would be dropped and the count would be 1.
    EXPECT_EQ(back->ExcludedDoubleRecords, 0);

    // Days at the series' time of day stay dates only, and the unchanged days come back too.
    auto daily = Series(Day);
    // A line with a date alone is read back at the series' default time of day. Bars standing
    // exactly there lose nothing when their time is not written.
    for (int d = 3; d <= 5; ++d)
        AddBar(*daily, At(2020, 1, d, daily->DefaultTimeOfDay), 5, 5, 5, 5);
    const TTextLines dates = qv::PriceFileLines(*daily, 0, false, true);
    EXPECT_EQ(dates[0], "//NONINTRADAY");
    auto dailyBack = Series(Day);
    ASSERT_EQ(Load(*dailyBack, dates), 0);
    EXPECT_EQ(Rows(*dailyBack), Rows(*daily));
}

TEST_F(PriceFileRoundTrip, IndicatorColumnsFollowTheMarketFields)
{
    auto s = Series(Day);
    auto* b = AddBar(*s, At(1979, 1, 31, 9.5), 1, 2, 0.5, 1.5, 10);
    b->Values[6] = 55.25;
    b->Values[7] = -0.5;
    b->Values[9] = 3; // slot 9 has no name: not written
    s->SlotNames[7] = "Moving Average";
    // Open Interest, slot 5, was not given and gets no placeholder here: 55.25 follows the volume
    // 10 directly. The two flags ask for indicator columns and no header line, so the single bar
    // is the whole text.
    EXPECT_EQ(qv::PriceFileLines(*s, 0, true, false), TTextLines{"01/31/1979,1,2,0.5,1.5,10,55.25,-0.5"});
}

using PriceFileLoad = PriceFiles;

TEST_F(PriceFileLoad, BadLinesAskTheDialogUnlessFirstOrLast)
{
    const TTextLines lines = {"01/02/1979,1", "bad line",     "01/04/1979,3",
                              "bad\x01two",   "01/05/1979,4", "junk last"};
    // One run of the dialog: the answers given in order, the code the load must return, the
    // questions it must have asked, and the bars left in the series.
    struct Case
    {
        std::vector<int> answers;
        int code;
        std::vector<std::pair<std::string, int>> asked;
        int bars;
    };
    // Three bars is the right count for success and failure alike, since the old history also has
    // three. The branch on the code below tells the new bars from the old ones.
    const Case cases[] = {
        {{qv::LineErrorIgnore, qv::LineErrorIgnore}, 0, {{"bad line", 2}, {"bad\x01two", 4}}, 3},
        {{qv::LineErrorIgnoreAll}, 0, {{"bad line", 2}}, 3},
        {{qv::LineErrorExit}, qv::TextLoadBadLine, {{"bad line", 2}}, 3},
        {{}, qv::TextLoadBadLine, {{"bad line", 2}}, 3}, // closing the dialog is Exit
    };
    for (const Case& c : cases) {
        // The services object is shared by the cases, so old questions are cleared here and assign
        // replaces answers left unused.
        services_.asked.clear();
        services_.answers.assign(c.answers.begin(), c.answers.end());
        auto s = OldHistory();
        EXPECT_EQ(Load(*s, lines), c.code);
        EXPECT_EQ(services_.asked, c.asked);
        EXPECT_EQ(s->Count(), c.bars);
        if (c.code == qv::TextLoadDone) {
            EXPECT_EQ(s->Bar(1)->Time, At(1979, 1, 2, 9.5));
            EXPECT_EQ(s->Bar(3)->Close(), 4);
            EXPECT_TRUE(s->Figures.empty());
            EXPECT_TRUE(s->SlotNames[7].empty());
        } else {
            ExpectOldHistory(*s);
        }
    }
    // A bad first or last line is dropped without a question.
    services_.asked.clear();
    auto s = OldHistory();
    EXPECT_EQ(Load(*s, {"junk", "01/02/1979,1", "01/03/1979,2", "junk"}), 0);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_TRUE(services_.asked.empty());
}

TEST_F(PriceFileLoad, EqualMomentsKeepTheFirstUnlessAsked)
{
    const TTextLines lines = {"01/02/1979,1,2,0.5,1", "01/02/1979,3,4,2,3", "01/03/1979,5,6,4,5",
                              "01/03/1979,5,6,4,5"};
    for (const std::uint8_t keep : {0, 1}) {
        auto s = Series(Day);
        s->KeepDuplicateTimes = keep;
        // The second line has other prices than the first and falls only to the rule of one bar a
        // moment. The fourth equals the third in its prices too and goes under both settings. The
        // closes are 1, 3, 5 with keep and 1, 5 without.
        ASSERT_EQ(Load(*s, lines), 0);
        // A repeated bar (same prices) is dropped either way.
        ASSERT_EQ(s->Count(), keep ? 3 : 2) << int(keep);
        EXPECT_EQ(s->Bar(1)->Close(), 1);
        EXPECT_EQ(s->Bar(2)->Close(), keep ? 3 : 5);
    }
}

TEST_F(PriceFileLoad, OneBarAMomentWhereverTheLinesStand)
{
    // A moment that comes back after a later one is not a second bar, with the repeat rule off too.
    const TTextLines lines = {"01/03/1979,1", "01/05/1979,2", "01/03/1979,3"};
    for (const bool drop : {false, true}) {
        auto s = Series(Day);
        qv::TTextReadSettings settings;
        settings.Layout = {5, 0, 0, true};
        settings.DropRepeated = drop;
        int count = 0;
        std::string last;
        // The third line returns to 01/03 when the latest bar is 01/05. Comparing a new line with
        // the latest bar alone would miss that, so the moment must be looked up at its place in
        // the time order.
        ASSERT_EQ(qv::LoadTextLines(*s, "m.txt", &lines, settings, count, last), 0);
        ASSERT_EQ(s->Count(), 2) << drop;
        EXPECT_EQ(s->Bar(1)->Close(), 1);
        EXPECT_EQ(s->Bar(2)->Close(), 2);
    }
}

TEST_F(PriceFileLoad, LongShuffledFilesKeepTheOrderAndRulesOfOneByOne)
{
    // Mostly ascending lines with moments that come back, moments out of order, repeated prices and
    // comment lines, over more lines than are read ahead at once: the bars are those of inserting
    // the lines one by one into the time order (first of a moment stays, unless kept; a bar equal to
    // the one it comes after goes, counted).
    std::mt19937 rng(11);
    // With three possible prices, neighbours are often equal and the repeat rule gets much work.
    // The expected bars are computed from the same random lines, so the test does not depend on
    // one particular sequence.
    std::uniform_int_distribution<int> price(1, 3), pick(0, 99);
    TTextLines lines;
    std::vector<std::pair<int, int>> read; // (day, price) of each bar line
    int day = 0;
    auto dateOf = [](int d) {
        // Counting from noon keeps a tiny rounding error in d * Day from slipping into the
        // neighbouring date.
        return qv::CalendarMomentOf(qv::JulianCenturies1900(1900, 1, 1, 12) + d * Day);
    };
    for (int k = 0; k < 70000; ++k) {
        const int p = pick(rng);
        if (p < 2) {
            lines.push_back("// a note");
            continue;
        }
        // Moments go back only after the first 40,000 lines.
        const int d = p < 6 && k > 40000 ? std::max(0, day - 1 - pick(rng)) : (p < 10 ? day : ++day);
        const qv::CalendarMoment m = dateOf(d);
        const int v = price(rng);
        char text[40];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d,%d", m.Month, m.Day, m.Year, v);
        lines.push_back(text);
        read.emplace_back(d, v);
    }
    for (const std::uint8_t keep : {0, 1})
        for (const bool drop : {false, true}) {
            std::vector<std::pair<int, int>> expected;
            std::set<int> days;
            int excluded = 0;
            for (const auto& bar : read) {
                // upper_bound gives the place behind all bars of the same moment, so bars kept
                // with equal times stay in the order of their lines.
                const auto at =
                    std::upper_bound(expected.begin(), expected.end(), bar,
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
                // This test comes before the repeat rule, so a line dropped for its moment is not
                // counted as excluded, even when its price also equals that of the bar before it.
                if (!keep && days.count(bar.first) > 0) continue;
                if (drop && at != expected.begin() && std::prev(at)->second == bar.second) {
                    ++excluded;
                    continue;
                }
                expected.insert(at, bar);
                // Only a bar that was inserted takes its moment. After a line was dropped as a
                // repeat, a later line of the same day with another price can still get in.
                days.insert(bar.first);
            }
            auto s = Series(Day);
            s->KeepDuplicateTimes = keep;
            qv::TTextReadSettings settings;
            settings.Layout = {5, 0, 0, true};
            settings.DropRepeated = drop;
            int count = 0;
            std::string last;
            ASSERT_EQ(qv::LoadTextLines(*s, "m.txt", &lines, settings, count, last), 0);
            // The count covers the bar lines that were read, including those dropped by the rules,
            // but not the notes.
            EXPECT_EQ(count, static_cast<int>(read.size()));
            EXPECT_EQ(s->ExcludedDoubleRecords, excluded);
            ASSERT_EQ(s->Count(), static_cast<int>(expected.size())) << int(keep) << drop;
            for (int i = 1; i <= s->Count(); ++i) {
                const auto& e = expected[static_cast<std::size_t>(i - 1)];
                const qv::CalendarMoment m = dateOf(e.first);
                ASSERT_EQ(s->Bar(i)->Time, At(m.Year, m.Month, m.Day, 9.5)) << i;
                ASSERT_EQ(s->Bar(i)->Close(), e.second) << i;
            }
        }
}

TEST_F(PriceFileLoad, DoubleRecordsOfForeignTextAreCounted)
{
    // Text without the program's header: the bars repeating the four prices before them go, counted.
    auto s = OldHistory();
    // The closes 1, 1, 2, 2, 2 lose their second, fourth and fifth entry, which leaves two bars
    // and three exclusions. The dates differ, so equal moments play no part.
    ASSERT_EQ(Load(*s, {"01/02/1979,1", "01/03/1979,1", "01/04/1979,2", "01/05/1979,2", "01/08/1979,2"}), 0);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_EQ(s->ExcludedDoubleRecords, 3);
    ASSERT_FALSE(s->Messages.empty());
    EXPECT_EQ(s->Messages.front(), "3 double records excluded");
    // A load without any leaves no count behind.
    ASSERT_EQ(Load(*s, {"01/02/1979,1", "01/03/1979,2"}), 0);
    EXPECT_EQ(s->ExcludedDoubleRecords, 0);
    EXPECT_TRUE(s->Messages.empty());
}

TEST_F(PriceFileLoad, OneNumberGivesFourEqualPricesAndTheCloseLine)
{
    auto s = Series(Day);
    ASSERT_EQ(Load(*s, {"01/02/1979,7.5", "01/03/1979,8"}), 0);
    ASSERT_EQ(s->Count(), 2);
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(s->Bar(1)->Values[static_cast<std::size_t>(k)], 7.5);
    EXPECT_TRUE(qv::IsEmptyValue(s->Bar(1)->Values[4]));
    // A lone number fills the four price slots, but just slot 3, the close, is shown, as the four
    // would draw the same line.
    EXPECT_EQ(s->ShownSlots, qv::MakeByteSet({3}));
    EXPECT_EQ(s->CloseOnly, 1);
}

TEST_F(PriceFileLoad, FullSeriesEndsWithCodeThreeAndKeepsTheHistory)
{
    // The series has room for three bars, so the fourth line of the first load goes past its
    // capacity.
    auto small = std::make_unique<TTime_Set>(3, Day);
    small->OwnTimeZone.Periods.clear();
    AddBar(*small, At(1990, 1, 2, 9.5), 1, 1, 1, 1);
    small->Loaded = 1;
    EXPECT_EQ(Load(*small, {"01/02/1979,1", "01/03/1979,2", "01/04/1979,3", "01/05/1979,4"}),
              qv::TextLoadFull);
    ASSERT_EQ(small->Count(), 1);
    EXPECT_EQ(small->Bar(1)->Time, At(1990, 1, 2, 9.5));
    // Three lines fit although a bar is already there, because a fresh load replaces the history.
    // If the old bar counted, this would need room for four.
    EXPECT_EQ(Load(*small, {"01/02/1979,1", "01/03/1979,2", "01/04/1979,3"}), 0);
    EXPECT_EQ(small->Count(), 3);
}

TEST_F(PriceFileLoad, StopRequestEndsWithCodeTwelveAndKeepsTheHistory)
{
    TTextLines lines;
    for (int k = 0; k < 1000; ++k)
        lines.push_back("01/02/1979   10:" + std::string(k / 60 < 10 ? "0" : "") + std::to_string(k / 60) +
                        ":" + std::string(k % 60 < 10 ? "0" : "") + std::to_string(k % 60) + "," +
                        std::to_string(k + 1));
    // The header counts as a line of its own. The bars run second by second from 10:00:00 to
    // 10:16:39 with rising prices, so neither the moment rule nor the repeat rule can drop one.
    lines.insert(lines.begin(), "//INTRADAY");
    std::vector<std::string> texts;
    int polls = 0;
    qv::WorkMonitor monitor;
    monitor.onText = [&](std::string_view text) { texts.emplace_back(text); };
    monitor.shouldBreak = [&] { return ++polls == 3; };

    auto s = OldHistory();
    // The services look at Busy of this series whenever the load lets events run, the one moment
    // at which the test can see it raised.
    services_.watched = s.get();
    EXPECT_EQ(Load(*s, lines, &monitor), qv::TextLoadStopped);
    ExpectOldHistory(*s);
    // The empty text hides the label and must also come when the load is stopped.
    EXPECT_EQ(texts, (std::vector<std::string>{"Line 100", "Line 200", "Line 300", ""}));
    EXPECT_TRUE(services_.busySeen);

    // Without a stop every line is read, and the label is hidden at the end.
    texts.clear();
    monitor.shouldBreak = nullptr;
    ASSERT_EQ(Load(*s, lines, &monitor), 0);
    EXPECT_EQ(s->Count(), 1000);
    // The text has 1001 lines, which makes ten reports and the empty text that hides the label.
    EXPECT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts.back(), "");
    EXPECT_EQ(s->Busy, 0);
}

// Every 100th line of a load (every 200th of an update) the label shows the count, while the window
// system's events run at most once every 50 ms of the program's clock (each report takes 10 ms here),
// however short the lines are to read.
TEST_F(PriceFileLoad, TheLabelCountsEveryReportWhileEventsRunEveryFiftyMilliseconds)
{
    TTextLines lines;
    for (int k = 0; k < 2000; ++k) {
        char line[48];
        // Each line is one minute later than the last: 600 minutes a day from 09:00 to 18:59,
        // starting on 01/02 and ending on 01/05. Moments and prices are all different, so all 2000
        // bars stay.
        std::snprintf(line, sizeof line, "01/%02d/1979   %02d:%02d:00,%d", 2 + k / 600, k / 60 % 10 + 9,
                      k % 60, k + 1);
        lines.push_back(line);
    }
    struct Case
    {
        bool Update;
        std::size_t Reports; // labels, the hidden one at the end left out
        int Pumps;
        const char* First;
    };
    // At 10 ms a report, the 20 reports of a load take 200 ms and allow 4 runs of the events at 50
    // ms each. The 10 reports of an update take 100 ms and allow 2.
    for (const Case& c : {Case{false, 20, 4, "Line 100"}, Case{true, 10, 2, "Line-200"}}) {
        SCOPED_TRACE(c.Update ? "update" : "load");
        testsupport::ManualClock clock;
        std::vector<std::string> texts;
        qv::WorkMonitor monitor;
        monitor.onText = [&](std::string_view text) {
            texts.emplace_back(text);
            // The clock moves here and nowhere else in the test, so the number of event runs does
            // not depend on the speed of the machine.
            clock.now += 10;
        };
        qv::TTextReadSettings settings;
        settings.Layout = {5, 3, 0, true};
        settings.Monitor = &monitor;
        auto s = Series(Day);
        const int before = services_.pumped;
        int lineCount = 0;
        std::string lastLine;
        // The update starts from an empty series, so every line counts as newer. -1 and the empty
        // value switch off its two limits, the number of new bars and the last moment.
        const int code = c.Update ? qv::AppendTextLines(*s, "more.txt", &lines, settings, -1, E)
                                  : qv::LoadTextLines(*s, "test.txt", &lines, settings, lineCount, lastLine);
        ASSERT_EQ(code, qv::TextLoadDone);
        EXPECT_EQ(s->Count(), 2000);
        ASSERT_EQ(texts.size(), c.Reports + 1);
        EXPECT_EQ(texts.front(), c.First);
        EXPECT_EQ(texts.back(), "");
        EXPECT_EQ(services_.pumped - before, c.Pumps);
    }
}

TEST_F(PriceFileLoad, MissingFileAndCancelledPlaceChangeNothing)
{
    auto s = OldHistory();
    EXPECT_EQ(qv::LoadFromTextFile(*s, (home_.Folder() / "none.txt").string(), nullptr, false, -1, 0, 5,
                                   false, nullptr),
              qv::TextLoadNoFile);
    ExpectOldHistory(*s);

    // The editor is removed by a destructor because a failed ASSERT returns from the test at once.
    // The handlers set below capture locals by reference and must not stay registered after that.
    struct EditorReset
    {
        ~EditorReset() { qv::SetExchangeLocationEditor(nullptr); }
    } reset;
    qv::ChartRecords[qv::EventChartIndex].Latitude = 40.4251;
    bool enabled = true;
    qv::SetExchangeLocationEditor(
        [&](qv::TExchangeLocation& location, qv::T_TZ& zone, bool tradingStartEnabled) {
            // The handler fills in every value before it cancels, so a value taken over despite
            // the cancel would show in the checks below.
            enabled = tradingStartEnabled;
            location.TradingStart = 10.25;
            location.TimeZone = -6;
            location.Latitude = 41.5;
            zone.Periods = {qv::MakeZonePeriod(-6, 1970, 1, 1, 0)};
            return false; // Cancel
        });
    const TTextLines lines = {"01/02/1979,1", "01/03/1979,2"};
    EXPECT_EQ(qv::LoadFromTextFile(*s, "x.txt", &lines, true, -1, 0, 5, false, nullptr),
              qv::TextLoadCancelled);
    ExpectOldHistory(*s);
    EXPECT_TRUE(enabled); // the file has no times
    EXPECT_EQ(s->DefaultTimeOfDay, 9.5);
    EXPECT_TRUE(s->OwnTimeZone.Periods.empty());
    EXPECT_EQ(qv::DefaultExchangeOffset, 0);
    EXPECT_EQ(qv::ChartRecords[qv::EventChartIndex].Latitude, 40.4251);

    // OK: the bars take the window's start of trading and zone.
    qv::SetExchangeLocationEditor([&](qv::TExchangeLocation& location, qv::T_TZ& zone, bool) {
        location.TradingStart = 10.25;
        location.TimeZone = -6;
        location.Latitude = 41.5;
        zone.Periods = {qv::MakeZonePeriod(-6, 1970, 1, 1, 0)};
        return true;
    });
    ASSERT_EQ(qv::LoadFromTextFile(*s, "x.txt", &lines, true, -1, 0, 5, false, nullptr), 0);
    // Trading starts at 10:15 local time and the zone is six hours west, so a line with a date
    // alone lands at 16:15 universal time.
    EXPECT_EQ(s->Bar(1)->Time, At(1979, 1, 2, 10.25) + 6 * Day / 24);
    EXPECT_EQ(s->DefaultTimeOfDay, 10.25);
    EXPECT_EQ(qv::DefaultExchangeOffset, -6);
    EXPECT_EQ(qv::ChartRecords[qv::EventChartIndex].Latitude, 41.5);
    // The chart record keeps its zone in degrees and minutes form, while DefaultExchangeOffset
    // holds decimal hours.
    EXPECT_EQ(qv::ChartRecords[qv::EventChartIndex].Zone, qv::DecimalToDms(-6));
    EXPECT_EQ(s->OwnTimeZone.Periods.size(), 1u);

    // A bad line after the window was answered puts its values back.
    s->DefaultTimeOfDay = 9.5;
    qv::DefaultExchangeOffset = 0;
    s->OwnTimeZone.Periods.clear();
    const TTextLines bad = {"01/02/1979,1", "bad", "01/04/1979,3"};
    EXPECT_EQ(qv::LoadFromTextFile(*s, "x.txt", &bad, true, -1, 0, 5, false, nullptr), qv::TextLoadBadLine);
    EXPECT_EQ(s->DefaultTimeOfDay, 9.5);
    EXPECT_EQ(qv::DefaultExchangeOffset, 0);
    EXPECT_TRUE(s->OwnTimeZone.Periods.empty());
}

TEST_F(PriceFileLoad, JunkFilesAreRefusedWithTheHistoryKept)
{
    const auto file = home_.Folder() / "junk.txt";
    {
        // The stream lives in a block of its own, so the file is flushed and closed before the
        // load opens it.
        std::ofstream out(file, std::ios::binary);
        std::mt19937 random(7);
        std::string line;
        for (int k = 0; k < 1'000'000; ++k) {
            line.assign(12, ' ');
            for (char& c : line)
                c = static_cast<char>(random() % 256);
            // A random line feed would split a line in two and shift the line numbers checked
            // below.
            std::replace(line.begin(), line.end(), '\n', '#');
            out << line << "\r\n";
        }
    }
    auto s = OldHistory();
    EXPECT_EQ(qv::LoadFromTextFile(*s, file.string(), nullptr, false, -1, 0, 5, false, nullptr),
              qv::TextLoadBadLine);
    ExpectOldHistory(*s);
    // The first junk line is dropped silently and the second brings the question. The unscripted
    // answer is Exit, so the load ends there instead of asking about the rest of the million
    // lines.
    EXPECT_EQ(services_.asked.size(), 1u);
    EXPECT_EQ(services_.asked.front().second, 2);
}

// The time order the Part describes: each new bar moved back swap by swap, with its two tests of the
// bar before it.
std::vector<std::pair<double, double>> LiteralOrder(const std::vector<std::pair<double, double>>& input,
                                                    bool keep)
{
    // Each entry is a moment and a close. One price is enough to compare, since the lines carry a
    // single number that fills all four prices.
    std::vector<std::pair<double, double>> table;
    for (const auto& bar : input) {
        if (!keep && !table.empty() && table.back().first == bar.first) continue;
        table.push_back(bar);
        std::size_t j = table.size() - 1;
        // The comparison is strict, so a bar stops behind those of equal moment and keeps the
        // order of the lines.
        while (j > 0 && table[j - 1].first > table[j].first) {
            std::swap(table[j - 1], table[j]);
            --j;
        }
        // The bar before is examined after the move, at the final place. With j at 0 there is
        // none, and the new bar stays.
        if (j > 0 && (table[j - 1].second == bar.second || (!keep && table[j - 1].first == bar.first)))
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(j));
    }
    return table;
}

TEST_F(PriceFileLoad, TimeOrderEqualsTheLiteralInsertion)
{
    std::mt19937 random(18);
    auto minuteLine = [](int m, double close) {
        // Minutes 0 to 599 become 10:00 to 19:59, so all of them fall on the same date.
        const std::string hh = std::to_string(10 + m / 60),
                          mm = (m % 60 < 10 ? "0" : "") + std::to_string(m % 60);
        return "01/02/1979   " + hh + ":" + mm + ":00," + qv::ShortestNumberText(close);
    };
    std::vector<std::vector<int>> orders;
    std::vector<int> shuffled(600), reversed(600), tied(600);
    for (int k = 0; k < 600; ++k) {
        shuffled[static_cast<std::size_t>(k)] = k;
        reversed[static_cast<std::size_t>(k)] = 599 - k;
        // 600 bars share 40 minutes, so nearly every bar meets others of its own moment.
        tied[static_cast<std::size_t>(k)] = static_cast<int>(random() % 40);
    }
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    orders = {shuffled, reversed, tied};
    for (const auto& minutes : orders)
        for (const std::uint8_t keep : {0, 1}) {
            // Text from elsewhere (no header line), read with its times: the double-records rule applies.
            TTextLines lines;
            std::vector<std::pair<double, double>> input;
            for (std::size_t k = 0; k < minutes.size(); ++k) {
                // A few repeated prices, so that the repeated-bar rule has work.
                const double close = k % 7 == 3 ? 1000 : double(k + 1);
                lines.push_back(minuteLine(minutes[k], close));
                const int m = minutes[k];
                // The moments are compared as exact doubles, so the hour is built from hours,
                // minutes and seconds; adding m * Day / 1440 to the start could differ in the last
                // bit.
                input.emplace_back(At(1979, 1, 2, (10 + m / 60) + (m % 60) / 60.0 + 0 / 3600.0), close);
            }
            auto s = Series(Day / 1440);
            s->KeepDuplicateTimes = keep;
            ASSERT_EQ(qv::LoadFromTextFile(*s, "/prices/test.txt", &lines, false, -1, 3, 5, false, nullptr),
                      0);
            std::vector<std::pair<double, double>> got;
            for (int i = 1; i <= s->Count(); ++i)
                got.emplace_back(s->Bar(i)->Time, s->Bar(i)->Close());
            EXPECT_EQ(got, LiteralOrder(input, keep != 0)) << int(keep);
        }
}

using PriceFileUpdate = PriceFiles;

TEST_F(PriceFileUpdate, AddsOnlyNewerBarsUpToTheLimits)
{
    auto s = OldHistory();
    // Older and equal lines add nothing.
    EXPECT_EQ(Update(*s, {"01/01/1990,9", "01/03/1990,9"}), 0);
    EXPECT_EQ(s->Count(), 3);
    // The source is extended by the new path even though no bar was added.
    EXPECT_EQ(s->SourceFile, "/old/file.txt + /prices/new.txt");

    TTextLines newer;
    for (int d = 5; d <= 14; ++d)
        newer.push_back("01/" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "/1990," +
                        std::to_string(d));
    // The limit of 5 takes the days 5 to 9 and leaves the other five lines. Each close equals its
    // day, so the last bar shows where the update ended.
    EXPECT_EQ(Update(*s, newer, 5), 0);
    ASSERT_EQ(s->Count(), 8);
    EXPECT_EQ(s->Bar(8)->Close(), 9);
    EXPECT_EQ(s->LastTime, At(1990, 1, 9, 9.5));

    // Up to a moment.
    EXPECT_EQ(qv::LoadFromTextFile(*s, "u.txt", &newer, false, -1, 0, 5, true, nullptr, At(1990, 1, 11, 12)),
              0);
    // The days 5 to 9 are no longer newer than the last bar and are skipped. Days 10 and 11 are
    // added, as 09:30 on the 11th lies before the limit at noon, and day 12 is not.
    EXPECT_EQ(s->Count(), 10);
    EXPECT_EQ(s->Bar(10)->Close(), 11);
}

TEST_F(PriceFileUpdate, BadLineKeepsWhatWasAddedAndAStopNothing)
{
    auto s = OldHistory();
    // Unlike a fresh load, an update does not ask about the bad line. It ends there and keeps the
    // two bars before it: 3 + 2 = 5.
    EXPECT_EQ(Update(*s, {"01/05/1990,5", "01/06/1990,6", "bad", "01/08/1990,8"}), qv::TextLoadBadLine);
    ASSERT_EQ(s->Count(), 5);
    EXPECT_EQ(s->LastTime, At(1990, 1, 6, 9.5)); // the history was checked again
    EXPECT_TRUE(services_.asked.empty());

    TTextLines many;
    for (int k = 0; k < 400; ++k)
        many.push_back("02/01/1991   10:" + std::string(k / 60 < 10 ? "0" : "") + std::to_string(k / 60) +
                       ":" + std::string(k % 60 < 10 ? "0" : "") + std::to_string(k % 60) + "," +
                       std::to_string(k + 1));
    qv::WorkMonitor monitor;
    std::vector<std::string> texts;
    monitor.onText = [&](std::string_view text) { texts.emplace_back(text); };
    monitor.shouldBreak = [] { return true; };
    qv::TTextReadSettings settings;
    settings.Layout = {5, 3, 0, true};
    settings.Monitor = &monitor;
    EXPECT_EQ(qv::AppendTextLines(*s, "stop.txt", &many, settings, -1, E), qv::TextLoadStopped);
    EXPECT_EQ(s->Count(), 5);
    EXPECT_EQ(texts, (std::vector<std::string>{"Line-200", ""}));
}

TEST(PriceLinePreview, MomentOfTheLineInTheZone)
{
    // This test runs without the fixture, so it has to guard the program-wide offset itself.
    testsupport::SettingGuard<double> offset{qv::DefaultExchangeOffset};
    qv::DefaultExchangeOffset = -5;
    qv::T_TZ zone;
    double moment = 0;
    EXPECT_TRUE(qv::ParsePriceLineForPreview("01/31/1979,1.5", zone, 5, 0, 0, false, 9.5, moment));
    // The zone has no periods, so the default offset of -5 applies and 09:30 becomes 14:30
    // universal time.
    EXPECT_EQ(moment, At(1979, 1, 31, 9.5) + 5 * Day / 24);
    zone.Periods = {qv::MakeZonePeriod(-4, 1970, 1, 1, 0)};
    EXPECT_TRUE(qv::ParsePriceLineForPreview("01/31/1979   16:30:00,1.5", zone, 5, 3, 0, false, 9.5, moment));
    // A zone with periods goes before the default offset: with -4 instead of -5, 16:30 becomes
    // 20:30.
    EXPECT_EQ(moment, At(1979, 1, 31, 16.5) + 4 * Day / 24);
    std::string error;
    EXPECT_FALSE(qv::ParsePriceLineForPreview("13/45/1979,1", zone, 5, 0, 0, false, 9.5, moment, &error));
    // moment still held the result of the line before, so a refused line has to overwrite it with
    // the empty value.
    EXPECT_TRUE(qv::IsEmptyValue(moment));
}

} // namespace
