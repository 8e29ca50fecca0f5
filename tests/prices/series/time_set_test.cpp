// The price series: its capacity, the adders, trimming, deleting and sorting bars, local dates and
// its figures.
#include "core/binary/real48.hpp"
#include "core/notify/form_messages.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/ts_data.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using qv::EmptyValue;
using qv::TTime_Set;

constexpr double Day = qv::OneDayJC;

// Every series test puts the program-wide capacity back.
class Series : public ::testing::Test
{
protected:
    // Making a series with capacity -1 writes the number found in the file into qv::BarCapacity,
    // which would otherwise carry over into later tests.
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
};

// Adds a bar at moment T with Close C (and the same Open, High, Low).
void Add(TTime_Set& s, double T, double C)
{
    auto* b = s.NewBar();
    // ASSERT leaves this helper and not the calling test. It prevents writing through a null bar
    // when the series is full.
    ASSERT_NE(b, nullptr);
    b->Time = T;
    // Clearing comes before the four prices are set, since the fill would wipe them. Volume and
    // the indicator slots are thus empty in these bars.
    b->Values.fill(EmptyValue);
    for (int k = 0; k <= 3; ++k)
        b->Values[static_cast<std::size_t>(k)] = C;
}

// Prev and Next of every bar point at its neighbours in the table.
void ExpectLinked(const TTime_Set& s)
{
    // The first and last bars are compared with Bar(0) and Bar(Count + 1), so the loop also checks
    // how the chain ends on both sides.
    for (int i = 1; i <= s.Count(); ++i) {
        EXPECT_EQ(s.Bar(i)->Prev, s.Bar(i - 1)) << i;
        EXPECT_EQ(s.Bar(i)->Next, s.Bar(i + 1)) << i;
    }
}

TEST_F(Series, CapacityFromTheFileOrTheArgument)
{
    testsupport::OwnProgramFolder home;
    struct Case
    {
        const char* line;
        std::int32_t expected;
    };
    // No case expects 4321, so finding another number in the setting shows that it came from the
    // file.
    qv::BarCapacity = 4321;
    // 500 is raised to 1000 and 20000000 lowered to 10000000. Blanks around a number and a second
    // line do not matter. The last two cases contain no number and keep the 2500 of the case
    // before them, so the order of the cases counts.
    for (const Case c : {Case{"500", 1000}, Case{"20000000\r\n", 10'000'000}, Case{" 2500 \n7", 2500},
                         Case{"abc", 2500}, Case{"", 2500}}) {
        testsupport::WriteBytes(home.Folder() / qv::BarCapacityFileName, c.line);
        TTime_Set s(-1, Day);
        EXPECT_EQ(s.Capacity(), c.expected) << c.line;
        EXPECT_EQ(qv::BarCapacity, c.expected) << c.line;
    }
    std::filesystem::remove(home.Folder() / qv::BarCapacityFileName);
    // A missing file behaves like an unreadable one: the setting keeps its 2500, and the series is
    // made with that.
    TTime_Set noFile(-1, Day);
    EXPECT_EQ(noFile.Capacity(), 2500);

    // A capacity passed in directly has a lower limit of 1 and not the 1000 that applies to the
    // file, while the upper limit is the same.
    for (const auto& [arg, expected] :
         std::vector<std::pair<int, int>>{{5, 5}, {0, 1}, {20'000'000, 10'000'000}}) {
        TTime_Set s(arg, Day);
        EXPECT_EQ(s.Capacity(), expected) << arg;
    }
    // A series keeps the capacity it was made with.
    TTime_Set small(3, Day);
    TTime_Set large(100, Day);
    EXPECT_EQ(small.Capacity(), 3);
}

TEST_F(Series, CreationDefaults)
{
    testsupport::SettingGuard<qv::T_TZ> zone(qv::ProgramTimeZone);
    // The zone must be in place before the series is made, because the series copies it at that
    // moment.
    qv::ProgramTimeZone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 0)};
    qv::ProgramTimeZone.Name = "NY";
    TTime_Set s(10, Day);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.DefaultTimeOfDay, 9.5);
    EXPECT_EQ(s.Horizon, 1000);
    EXPECT_EQ(s.SetLbcOnLastBar, 1);
    EXPECT_EQ(s.BarStyle, 2);
    EXPECT_EQ(s.DataFeeding.Bar, "D");
    EXPECT_EQ(s.SlotNames[3], "Close");
    EXPECT_EQ(s.SlotNames[6], "RSI(14)");
    EXPECT_EQ(s.SlotNames[7], "");
    EXPECT_EQ(s.Indicators[6].Kind, 8);
    EXPECT_EQ(s.Indicators[6].RsiPeriod, 14);
    EXPECT_EQ(s.Indicators[7].Kind, -1);
    EXPECT_EQ(s.SlotStyle[3], 1);
    EXPECT_EQ(s.SlotStyle[6], 100);
    EXPECT_EQ(s.SlotColor[6], 8421376);
    EXPECT_EQ(s.SlotColor2[8], 16711680);
    EXPECT_EQ(s.SlotPanel[15], 1);
    EXPECT_TRUE(s.ShownSlots.none());
    EXPECT_EQ(s.FirstTime, EmptyValue);
    EXPECT_EQ(s.Latitude, 40.4251);
    EXPECT_EQ(s.TimeZone().Name, "NY"); // an own copy of the program's zone
    EXPECT_EQ(s.TimeZone().Periods.size(), 1u);
    qv::T_TZ other;
    s.TimeZoneOverride = &other;
    // The addresses are compared: TimeZone() answers with the override itself and not with a copy,
    // so the zone pointed to has to exist whenever it is asked for.
    EXPECT_EQ(&s.TimeZone(), &other);
}

TEST_F(Series, IntradayAndLongBarPeriods)
{
    // Periods use the same unit as Day, so these are five and six hours. Five still counts as
    // intraday, six no longer does.
    EXPECT_TRUE(TTime_Set(1, 5 * Day / 24).IsIntraday());
    EXPECT_FALSE(TTime_Set(1, 6 * Day / 24).IsIntraday());
    EXPECT_FALSE(TTime_Set(1, 2 * Day).IsLongerThanTwoDays());
    EXPECT_TRUE(TTime_Set(1, 3 * Day).IsLongerThanTwoDays());
}

TEST_F(Series, AddersAnswerFullWhenTheCapacityIsReached)
{
    TTime_Set s(2, Day);
    qv::TSData r;
    r.Year = 2020;
    r.Month = 1;
    r.Day = 2;
    r.Open = r.High = r.Low = r.Close = qv::DoubleToReal48(5);
    EXPECT_EQ(s.AddBarFromDataRecord(r), qv::BarAdded);
    // A record whose four prices are equal leaves the series marked as having closes alone. The
    // next record has a High of 6 and clears that mark.
    EXPECT_EQ(s.CloseOnly, 1);
    r.High = qv::DoubleToReal48(6);
    // This record has the same date as the first and is still added: an equal moment is no reason
    // to drop a bar.
    EXPECT_EQ(s.AddBarFromDataRecord(r), qv::BarAdded);
    EXPECT_EQ(s.CloseOnly, 0);
    EXPECT_EQ(s.AddBarFromDataRecord(r), qv::SeriesFull);
    // The other adder meets the same limit. The line itself is well formed, so the refusal is due
    // to the capacity.
    EXPECT_EQ(s.AddBarFromQuoteLine("010203 1", s.TimeZone(), 0, 0, 9.5), qv::SeriesFull);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(s.BarRefBytes(), 8);
    ExpectLinked(s);
}

TEST_F(Series, QuoteLinesOfTheSeriesOwnForm)
{
    testsupport::SettingGuard<std::uint8_t> comma(qv::TextOptions().DecimalComma);
    TTime_Set s(100, Day);
    qv::T_TZ zone;
    zone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 0)};
    // Without a time layout the prices begin with the second word; an Open alone fills the bar.
    s.ShownSlots = qv::MakeByteSet({0, 1});
    // With decimal points in use the comma separates words. The line has no time, so the 12.0
    // passed in is taken as local time, and at five hours behind UT it becomes 17.
    EXPECT_EQ(s.AddBarFromQuoteLine("210305,7.5", zone, 0, 0, 12.0), qv::BarAdded);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_NEAR(s.Bar(1)->Time, qv::JulianCenturies1900(1921, 3, 5, 17.0), 1e-12); // YY is 1900 + YY
    EXPECT_EQ(s.Bar(1)->Close(), 7.5);
    EXPECT_EQ(s.ShownSlots, qv::MakeByteSet({3}));
    // Date layout 5 M/D/YYYY; time layout 3: the time is the second word, the prices follow.
    EXPECT_EQ(s.AddBarFromQuoteLine("3/4/2021 10:15:30 1.5 2 1 1.75 900", zone, 3, 5, 9.5), qv::BarAdded);
    ASSERT_EQ(s.Count(), 2);
    const auto* b = s.Bar(2);
    // 10:15:30 local time at an offset of -5 is 15:15:30 UT, which is what a bar stores.
    EXPECT_NEAR(b->Time, qv::JulianCenturies1900(2021, 3, 4, 15.0 + 15.0 / 60 + 30.0 / 3600), 1e-12);
    EXPECT_EQ(b->Open(), 1.5);
    EXPECT_EQ(b->Close(), 1.75);
    EXPECT_EQ(b->Values[4], 900);
    EXPECT_EQ(b->Values[5], EmptyValue);
    // An earlier moment is dropped, and still answers "added".
    EXPECT_EQ(s.AddBarFromQuoteLine("3/3/2021 10:15 1", zone, 3, 5, 9.5), qv::BarAdded);
    EXPECT_EQ(s.Count(), 2);
    // A price word or a date that does not read refuses the line and leaves the series.
    EXPECT_EQ(s.AddBarFromQuoteLine("3/6/2021 10:15 x", zone, 3, 5, 9.5), qv::BarNotRead);
    // In this layout the month comes first, and 13 is no month.
    EXPECT_EQ(s.AddBarFromQuoteLine("13/6/2021 10:15 1", zone, 3, 5, 9.5), qv::BarNotRead);
    EXPECT_EQ(s.Count(), 2);
    ExpectLinked(s);
    // Decimal commas.
    qv::TextOptions().DecimalComma = 1;
    // The comma now belongs to the number, so "2,5 3,25" is two prices and not four. They fill
    // Open and High in that order.
    EXPECT_EQ(s.AddBarFromQuoteLine("6.3.2021 2,5 3,25", zone, 0, 8, 9.5), qv::BarAdded);
    EXPECT_EQ(s.Bar(3)->Open(), 2.5);
    EXPECT_EQ(s.Bar(3)->High(), 3.25);
}

TEST_F(Series, KeepLastBarsKeepsN)
{
    TTime_Set s(100, Day);
    for (int i = 1; i <= 6; ++i)
        Add(s, i * Day, i);
    // KeepLastBars has to write its count even when it removes nothing; starting at -1 makes a
    // forgotten 0 visible.
    int removed = -1;
    s.KeepLastBars(6, removed);
    EXPECT_EQ(removed, 0);
    s.KeepLastBars(9, removed);
    EXPECT_EQ(removed, 0);
    s.KeepLastBars(5, removed); // Count - 1
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(s.Count(), 5);
    s.KeepLastBars(2, removed);
    EXPECT_EQ(removed, 3);
    ASSERT_EQ(s.Count(), 2);
    // The closes equal the bar numbers, so 5 and 6 show that the oldest bars went and the two
    // latest stayed in order.
    EXPECT_EQ(s.Bar(1)->Close(), 5);
    EXPECT_EQ(s.Bar(2)->Close(), 6);
    ExpectLinked(s);
    s.KeepLastBars(0, removed);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(s.Count(), 0);
}

TEST_F(Series, DeleteBarMovesTheLaterBarsDown)
{
    TTime_Set s(100, Day);
    for (int i = 1; i <= 4; ++i)
        Add(s, i * Day, i);
    // The address is kept to show that a deletion shifts the references in the table while the bar
    // object stays where it is. Pointers to the remaining bars therefore stay usable.
    auto* third = s.Bar(3);
    s.DeleteBar(2);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Bar(2), third); // the bar itself does not move
    ExpectLinked(s);
    // Three bars are left, so this removes the last one, which has no successor to relink. The
    // calls with 0 and 7 lie outside the table and do nothing.
    s.DeleteBar(3);
    s.DeleteBar(0);
    s.DeleteBar(7);
    EXPECT_EQ(s.Count(), 2);
    ExpectLinked(s);
}

TEST_F(Series, BarLocalDateFollowsTheZoneHistory)
{
    TTime_Set s(100, Day);
    int y = 0, m = 0, d = 0;
    double hour = -1;
    EXPECT_FALSE(s.BarLocalDate(1, y, m, d, hour)); // an empty series
    // The call failed, and the hour still has its starting value, so a caller must check the
    // answer before using the outputs.
    EXPECT_EQ(hour, -1);
    // The second period starts at 3 o'clock by its own offset of -4, which is 07:00 UT. The bars
    // at 6 and 8 UT thus read 6 - 5 = 1 and 8 - 4 = 4 o'clock.
    s.OwnTimeZone.Periods = {qv::MakeZonePeriod(-5, 1970, 1, 1, 0), qv::MakeZonePeriod(-4, 2007, 3, 11, 3)};
    // One hour before and after the change (07:00 UT on 11 March 2007).
    Add(s, qv::JulianCenturies1900(2007, 3, 11, 6), 1);
    Add(s, qv::JulianCenturies1900(2007, 3, 11, 8), 2);
    ASSERT_TRUE(s.BarLocalDate(1, y, m, d, hour));
    EXPECT_EQ(d, 11);
    EXPECT_NEAR(hour, 1, 1e-6);
    ASSERT_TRUE(s.BarLocalDate(2, y, m, d, hour));
    EXPECT_NEAR(hour, 4, 1e-6);
    ASSERT_TRUE(s.BarLocalDate(99, y, m, d, hour)); // limited to the last bar
    EXPECT_NEAR(hour, 4, 1e-6);
    // Numbers below 1 are limited to the first bar, just as those above Count go to the last. Only
    // an empty series makes the call fail.
    ASSERT_TRUE(s.BarLocalDate(-3, y, m, d, hour));
    EXPECT_EQ(y, 2007);
    EXPECT_EQ(m, 3);
    EXPECT_NEAR(hour, 1, 1e-6);
    // Without a history the series' default offset.
    s.OwnTimeZone.Periods.clear();
    s.DefaultOffset = 5.5;
    ASSERT_TRUE(s.BarLocalDate(1, y, m, d, hour));
    // 6 UT plus 5.5 hours. The default offset matters once the zone has no periods; before that
    // the history decided.
    EXPECT_NEAR(hour, 11.5, 1e-6);
}

TEST_F(Series, FiguresAreRemovedWithMessage1420)
{
    std::vector<int> messages;
    qv::SetFormMessageSender([&](int message, std::uint32_t, std::intptr_t) { messages.push_back(message); });
    {
        TTime_Set s(10, Day);
        s.Figures.push_back(std::make_unique<qv::TPrimitiveAbstract>());
        s.Figures.push_back(std::make_unique<qv::TPrimitiveAbstract>());
        const qv::TPrimitiveAbstract stranger;
        // The figure does not belong to the series, so none is removed, but the message goes out
        // all the same.
        s.DeletePrimitive(&stranger);
        EXPECT_EQ(s.Figures.size(), 2u);
        EXPECT_EQ(messages, std::vector<int>{1420});
        s.DeletePrimitive(s.Figures[0].get());
        EXPECT_EQ(s.Figures.size(), 1u);
        s.ClearBars();
        EXPECT_TRUE(s.Figures.empty());
        EXPECT_EQ(messages.size(), 3u);
    } // destroying the series removes its figures too
    // The four messages come from the stranger, the single deletion, ClearBars and the destructor.
    // Figures was already empty when the series was destroyed, so a message does not imply that a
    // figure was removed.
    EXPECT_EQ(messages, std::vector<int>(4, 1420));
    // The sender refers to the local message list and is stored program-wide, so it is taken out
    // before that list goes away.
    qv::SetFormMessageSender(nullptr);

    TTime_Set s(10, Day);
    EXPECT_EQ(qv::CreatePrimitive(0, s), nullptr); // no figure library connected
    qv::SetPrimitiveFactory([](int, TTime_Set&) { return std::make_unique<qv::TPrimitiveAbstract>(); });
    EXPECT_NE(qv::CreatePrimitive(0, s), nullptr);
    // The factory is shared by the whole program. Leaving it set would break the check above that
    // expects no figure without one.
    qv::SetPrimitiveFactory(nullptr);
}

// The literal sort: Count - 1 passes of neighbour swaps, a pair with an empty moment left alone.
void BubbleSort(std::vector<std::pair<double, int>>& bars)
{
    const std::size_t n = bars.size();
    for (std::size_t pass = 1; pass < n; ++pass)
        for (std::size_t j = 0; j + 1 < n; ++j) {
            const double a = bars[j].first, b = bars[j + 1].first;
            // A bar without a moment is a wall that no other bar crosses, so each stretch between
            // two of them is sorted by itself: 3, empty, 1 stays as it is.
            if (a == EmptyValue || b == EmptyValue) continue;
            // Strictly greater keeps bars of equal moment in the order in which they were added.
            if (a > b) std::swap(bars[j], bars[j + 1]);
        }
}

TEST_F(Series, SortByTimeEqualsTheBubblePasses)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> moment(0, 300); // many ties
    std::uniform_int_distribution<int> empty(0, 40);
    // 2000 bars are well above the 1001 from which progress is reported, and 301 possible moments
    // for so many bars guarantee ties.
    TTime_Set s(5000, Day);
    std::vector<std::pair<double, int>> expected;
    for (int i = 0; i < 2000; ++i) {
        const double t = empty(rng) == 0 ? EmptyValue : moment(rng) * Day;
        // The Close is the running number of the bar. Comparing it as well as the time reveals a
        // sort that changes the order of ties.
        Add(s, t, i);
        expected.push_back({t, i});
    }
    BubbleSort(expected);
    std::vector<double> progress;
    qv::WorkMonitor monitor;
    monitor.onProgress = [&](double f) { progress.push_back(f); };
    s.SortByTime(&monitor);
    ASSERT_EQ(s.Count(), 2000);
    for (int i = 1; i <= 2000; ++i) {
        EXPECT_EQ(s.Bar(i)->Time, expected[static_cast<std::size_t>(i - 1)].first) << i;
        EXPECT_EQ(s.Bar(i)->Close(), expected[static_cast<std::size_t>(i - 1)].second) << i;
    }
    ExpectLinked(s);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // Below 1001 bars no progress is reported; one bar stays as it is.
    TTime_Set few(10, Day);
    Add(few, 2 * Day, 2);
    Add(few, Day, 1);
    // The list still holds the steps of the large sort and must be emptied, or the check for no
    // progress would fail.
    progress.clear();
    few.SortByTime(&monitor);
    EXPECT_EQ(few.Bar(1)->Close(), 1);
    EXPECT_TRUE(progress.empty());
    ExpectLinked(few);
}

} // namespace
