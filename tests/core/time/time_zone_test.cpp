#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "platform/file_error.hpp"
#include "support/program_folders.hpp"
#include "support/source_dir.hpp"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

constexpr double Minute = qv::OneDayJC / 1440;

// The moment of a QDateTime, Julian centuries of universal time.
double MomentOf(const QDateTime& utc)
{
    const QDateTime u = utc.toUTC();
    const QTime t = u.time();
    return qv::JulianCenturies1900(u.date().year(), u.date().month(), u.date().day(),
                                   t.hour() + t.minute() / 60.0 + t.second() / 3600.0);
}

qv::T_TZ Zone(std::initializer_list<const char*> lines)
{
    qv::T_TZ zone;
    for (const char* line : lines) {
        qv::TZonePeriod p;
        EXPECT_TRUE(qv::ParsePeriodLine(line, p)) << line;
        zone.Periods.push_back(p);
    }
    return zone;
}

TEST(TimeZone, PeriodLines)
{
    qv::TZonePeriod p;
    ASSERT_TRUE(qv::ParsePeriodLine("-9,1,1,1990,0", p)); // east of Greenwich
    EXPECT_EQ(p.Offset, 9);
    EXPECT_EQ(p.BeginLocal, qv::JulianCenturies1900(1990, 1, 1, 0));
    EXPECT_NEAR(p.BeginUT, qv::JulianCenturies1900(1989, 12, 31, 15), 1e-12);
    ASSERT_TRUE(qv::ParsePeriodLine("5.5,3,1,2001,2 ", p));
    EXPECT_EQ(p.Offset, -5.5);
    EXPECT_EQ((std::array{p.Month, p.Day, p.Year, p.Hour}), (std::array{3, 1, 2001, 2}));
    EXPECT_NEAR(p.BeginUT, qv::JulianCenturies1900(2001, 3, 1, 7.5), 1e-12);
    EXPECT_EQ(qv::PeriodLineText(p), "5.5,3,1,2001,2");
    EXPECT_EQ(qv::PeriodLineText(qv::MakeZonePeriod(0, 1970, 1, 1, 0)), "0.0,1,1,1970,0");
    for (const char* bad :
         {"", "5,3,1,2001", "x,3,1,2001,2", "5,3.5,1,2001,2", "5,3,1,2001,two", "5;3;1;2001;2"})
        EXPECT_FALSE(qv::ParsePeriodLine(bad, p)) << bad;
}

TEST(TimeZone, OffsetInForce)
{
    qv::T_TZ zone;
    EXPECT_EQ(zone.OffsetAtT(0.5, -3), -3); // no period: the default
    zone = Zone({"5,1,1,1990,0", "4,4,1,1990,2", "5,10,1,1990,2"});
    const auto& p = zone.Periods;
    struct Case
    {
        double T, offset;
    };
    const Case cases[] = {
        {p[0].BeginUT - Minute, 1.5}, // before the first period: the default
        {p[0].BeginUT, -5},           // exactly at a beginning: that period
        {p[1].BeginUT - Minute, -5},  {p[1].BeginUT, -4}, {p[2].BeginUT, -5}, {p[2].BeginUT + 10, -5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zone.OffsetAtT(c.T, 1.5), c.offset) << c.T;
    // The local calendar moment compares the local beginnings: 2:00 local on 1 April starts summer time.
    EXPECT_EQ(zone.OffsetAtDate(1990, 4, 1, 1.99, 0), -5);
    EXPECT_EQ(zone.OffsetAtDate(1990, 4, 1, 2, 0), -4);
    EXPECT_EQ(zone.OffsetAtDate(1989, 12, 31, 23, 7), 7);
}

// The rule of the lookup read literally: over neighbouring pairs the last whose first begins at or
// before T and whose second after it, a last period that has begun over every pair.
double PairRuleOffset(const qv::T_TZ& zone, double T, double defaultOffset,
                      double qv::TZonePeriod::*begin = &qv::TZonePeriod::BeginUT)
{
    const auto& p = zone.Periods;
    if (p.empty()) return defaultOffset;
    double offset = defaultOffset;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i].*begin <= T && p[i + 1].*begin > T) offset = p[i].Offset;
    return p.back().*begin <= T ? p.back().Offset : offset;
}

TEST(TimeZone, LookupsFollowThePairRuleInAnyOrder)
{
    // Ascending histories (equal beginnings among them) and histories out of order: the offsets are
    // the rule's either way, before, at, between and after the beginnings.
    const std::vector<std::vector<const char*>> histories = {
        {"5,1,1,1990,0"},
        {"5,1,1,1990,0", "4,4,1,1990,2", "5,10,1,1990,2", "4,4,1,1991,2"},
        {"5,1,1,1990,0", "4,1,1,1990,0", "3,1,1,1990,0", "2,6,1,1990,0"},  // equal local beginnings
        {"5,1,1,1990,0", "4,1,1,1990,1", "5,1,1,1990,0", "3,6,1,1990,0"},  // equal universal ones
        {"5,10,1,1990,2", "4,4,1,1990,2", "3,1,1,1991,0", "2,1,1,1989,0"}, // not in order
        {"4,4,1,1991,2", "5,1,1,1990,0"},
    };
    for (const auto& lines : histories) {
        qv::T_TZ zone;
        for (const char* line : lines) {
            qv::TZonePeriod p;
            ASSERT_TRUE(qv::ParsePeriodLine(line, p));
            zone.Periods.push_back(p);
        }
        const qv::T_TZ copied = [&] {
            qv::T_TZ z;
            z.Periods = std::vector<qv::TZonePeriod>(zone.Periods.begin(), zone.Periods.end());
            return z;
        }();
        std::vector<double> moments = {-1e9, 1e9, std::nan("")};
        for (const auto& p : zone.Periods)
            for (double d : {-Minute, 0.0, Minute})
                moments.insert(moments.end(), {p.BeginUT + d, p.BeginLocal + d});
        for (double T : moments) {
            EXPECT_EQ(zone.OffsetAtT(T, 1.5), PairRuleOffset(zone, T, 1.5)) << lines[0] << " at " << T;
            EXPECT_EQ(copied.OffsetAtT(T, 1.5), PairRuleOffset(zone, T, 1.5)) << lines[0] << " at " << T;
        }
        // The local calendar moment at each local beginning, an hour before and after it.
        for (const auto& p : zone.Periods)
            for (int h : {-1, 0, 1}) {
                const double local = qv::JulianCenturies1900(p.Year, p.Month, p.Day, p.Hour + h);
                EXPECT_EQ(zone.OffsetAtDate(p.Year, p.Month, p.Day, p.Hour + h, 1.5),
                          PairRuleOffset(zone, local, 1.5, &qv::TZonePeriod::BeginLocal))
                    << lines[0] << " at " << p.Hour + h;
            }
    }
}

TEST(TimeZone, FirstChangeBetween)
{
    const qv::T_TZ zone = Zone({"5,1,1,1990,0", "4,4,1,1990,2", "5,10,1,1990,2"});
    const double a = zone.Periods[1].BeginUT, b = zone.Periods[2].BeginUT;
    EXPECT_EQ(zone.FirstChangeBetween(a - 1e-3, b + 1e-3), a);
    EXPECT_EQ(zone.FirstChangeBetween(b + 1e-3, a - 1e-3), a); // either order
    EXPECT_EQ(zone.FirstChangeBetween(a, b), 1e10);            // changes at both ends do not count
    EXPECT_EQ(zone.FirstChangeBetween(a, a), 1e10);
    EXPECT_EQ(zone.FirstChangeBetween(a - 1e-3, a), 1e10);
    EXPECT_EQ(zone.FirstChangeBetween(a + 1e-6, b - 1e-6), 1e10);
}

TEST(TimeZone, FilesKeepTheirPeriodsAndNames)
{
    ScratchFolder folder;
    const std::string file = (folder / "Tokyo.tz").string();
    WriteBytes(file, "// a comment line, and one with // inside: 5,1,1,1990,0\r\n"
                     "  place=Tokyo\r\n"
                     "-9,1,1,1990,0\r\n"
                     "not a period\r\n"
                     "\r\n"
                     "-9,1,1\r\n"
                     "-10,6,1,1990,0\n"
                     "-9,9,1,1990,0");
    qv::T_TZ zone;
    ASSERT_TRUE(zone.LoadFromFile(file));
    EXPECT_EQ(zone.Name, "Tokyo");
    ASSERT_EQ(zone.Periods.size(), 3u);
    EXPECT_EQ(zone.Periods[1].Offset, 10);

    // Saving and loading again gives the same periods, and the name from "Place=", not from the file.
    zone.Name = "Tokyo Exchange";
    const std::string copy = (folder / "Copy.tz").string();
    zone.SaveToFile(copy);
    EXPECT_EQ(ReadBytes(copy),
              "Place=Tokyo Exchange\r\n-9.0,1,1,1990,0\r\n-10.0,6,1,1990,0\r\n-9.0,9,1,1990,0\r\n");
    qv::T_TZ back;
    ASSERT_TRUE(back.LoadFromFile(copy));
    EXPECT_EQ(back.Name, "Tokyo Exchange");
    ASSERT_EQ(back.Periods.size(), zone.Periods.size());
    for (std::size_t i = 0; i < zone.Periods.size(); ++i) {
        EXPECT_EQ(back.Periods[i].Offset, zone.Periods[i].Offset);
        EXPECT_EQ(back.Periods[i].BeginUT, zone.Periods[i].BeginUT);
    }

    std::vector<std::string> lines{"old"};
    back.ListPeriods(lines);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1 Jan 1990  9.0 E", "1 Jun 1990  10.0 E", "1 Sep 1990  9.0 E"}));
}

TEST(TimeZone, NamesFromPlaceLinesAndFileNames)
{
    ScratchFolder folder;
    struct Case
    {
        std::string content;
        std::string name;
    };
    const Case cases[] = {
        {"PLACE=\n5,1,1,1990,0\n", ""},
        {"pLaCe=Tokyo\n", "Tokyo"},
        {"Place=New York=NY\n", "New York"},
        {"5,1,1,1990,0\n", "NewYork"}, // no place line: the file name before its first "."
        {"Place=" + std::string(300, 'x'), std::string(100, 'x')},
    };
    for (const auto& c : cases) {
        const std::string file = (folder / "NewYork.old.tz").string();
        WriteBytes(file, c.content);
        qv::T_TZ zone;
        ASSERT_TRUE(zone.LoadFromFile(file));
        EXPECT_EQ(zone.Name, c.name) << c.content;
    }

    // A missing file: false, the name from the file name, the periods kept.
    qv::T_TZ zone = Zone({"5,1,1,1990,0"});
    EXPECT_FALSE(zone.LoadFromFile((folder / "Missing.tz").string()));
    EXPECT_EQ(zone.Name, "Missing");
    EXPECT_EQ(zone.Periods.size(), 1u);

    // A file that is there but cannot be read: an error, and the name and periods as they were.
    std::filesystem::create_directories(folder / "Folder.tz");
    EXPECT_THROW(zone.LoadFromFile((folder / "Folder.tz").string()), platform::FileError);
    EXPECT_EQ(zone.Name, "Missing");
    EXPECT_EQ(zone.Periods.size(), 1u);
}

TEST(TimeZone, DamagedFilesLoadWithoutHarm)
{
    ScratchFolder folder;
    // A binary file: no line reads as a period.
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131 + 7) % 256);
    WriteBytes(folder / "binary.tz", binary);
    qv::T_TZ zone;
    EXPECT_TRUE(zone.LoadFromFile((folder / "binary.tz").string()));
    EXPECT_EQ(zone.OffsetAtT(1.0, -5), -5);

    // Lines are cut at 255 characters: fields beyond that are lost, and a 1 MB line is no harm.
    const std::string longLine = std::string(251, ' ') + "5,1,1,1990,0";
    WriteBytes(folder / "long.tz", "5" + std::string(250, ' ') + ",1,1,1990,0\n" + longLine + "\n" +
                                       std::string(1 << 20, '7') + "\n4,4,1,1990,2\n");
    ASSERT_TRUE(zone.LoadFromFile((folder / "long.tz").string()));
    ASSERT_EQ(zone.Periods.size(), 1u);
    EXPECT_EQ(zone.Periods[0].Offset, -4);
}

// The generated New York history against the system's time-zone data: one minute before and after
// every transition from 1970 to 2037 it gives the offset that QTimeZone gives.
TEST(TimeZone, GeneratedNewYorkHistoryMatchesTheTimeZoneData)
{
    for (const char* name : {"NY.tz", "TZ.tz_def"}) {
        qv::T_TZ zone;
        ASSERT_TRUE(zone.LoadFromFile(std::string(QUORVANE_SOURCE_DIR) + "/resources/" + name)) << name;
        EXPECT_EQ(zone.Name, "New York");
        const QTimeZone ny("America/New_York");
        ASSERT_TRUE(ny.isValid());
        const auto transitions = ny.transitions(QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()),
                                                QDateTime(QDate(2038, 1, 1), QTime(0, 0), QTimeZone::utc()));
        ASSERT_GT(transitions.size(), 130);
        for (const auto& change : transitions) {
            const double T = MomentOf(change.atUtc);
            const QDateTime before = change.atUtc.addSecs(-60), after = change.atUtc.addSecs(60);
            EXPECT_EQ(zone.OffsetAtT(T - Minute, 99), ny.offsetFromUtc(before) / 3600.0) << name << " " << T;
            EXPECT_EQ(zone.OffsetAtT(T + Minute, 99), ny.offsetFromUtc(after) / 3600.0) << name << " " << T;
            EXPECT_NE(zone.FirstChangeBetween(T - Minute, T + Minute), 1e10);
        }
        // The rule of 2007: summer time from 07:00 UT on 11 March to 06:00 UT on 4 November.
        const double march = qv::JulianCenturies1900(2007, 3, 11, 7),
                     november = qv::JulianCenturies1900(2007, 11, 4, 6);
        EXPECT_EQ(zone.OffsetAtT(march - Minute, 99), -5);
        EXPECT_EQ(zone.OffsetAtT(march + Minute, 99), -4);
        EXPECT_EQ(zone.OffsetAtT(november - Minute, 99), -4);
        EXPECT_EQ(zone.OffsetAtT(november + Minute, 99), -5);
        EXPECT_NEAR(zone.FirstChangeBetween(march - Minute, march + Minute), march, 1e-12);
    }
}

} // namespace
