// The .www export, read back record by record with a reader of the test's own.
#include "core/base/empty_value.hpp"
#include "core/binary/extended80.hpp"
#include "core/binary/little_endian.hpp"
#include "core/binary/real48.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/trade_time.hpp"
#include "platform/program_folder.hpp"
#include "pricefiles/vendors/www_export.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using qv::EmptyValue;
using qv::TTime_Set;

constexpr double Day = qv::OneDayJC;

// One record of 175 bytes: T in 0 to 9, the kind in 10, prices from 11, 12 reserved bytes from 35,
// averages from 47, oscillators from 71 and the two groups of singles from 95 and 135. The kind is
// 1 for a bar of the history and 0 for a future moment.
struct WwwRow
{
    std::string bytes; // the record as stored
    double T = 0;
    int kind = -1;
    std::array<double, 4> prices{}; // Open, High, Low, Close
    std::array<double, 4> ema{};    // 10, 50, 100, 500
    std::array<double, 4> osc{};
    std::array<float, 10> a{}, b{};
};

std::vector<WwwRow> ReadWww(const std::filesystem::path& file)
{
    const std::string data = testsupport::ReadBytes(file);
    EXPECT_EQ(data.size() % 175, 0u);
    std::vector<WwwRow> rows;
    // The EXPECT above does not stop the reading, so the condition takes whole records only and a
    // cut tail is not decoded.
    for (std::size_t at = 0; at + 175 <= data.size(); at += 175) {
        WwwRow r;
        r.bytes = data.substr(at, 175);
        const auto* p = reinterpret_cast<const std::uint8_t*>(r.bytes.data());
        r.T = qv::DecodeExtended80(p);
        r.kind = p[10];
        for (std::size_t k = 0; k < 4; ++k) {
            r.prices[k] = qv::DecodeReal48(p + 11 + 6 * k);
            r.ema[k] = qv::DecodeReal48(p + 47 + 6 * k);
            r.osc[k] = qv::DecodeReal48(p + 71 + 6 * k);
        }
        for (std::size_t k = 0; k < 10; ++k) {
            r.a[k] = qv::GetSingleLE(p + 95 + 4 * k);
            r.b[k] = qv::GetSingleLE(p + 135 + 4 * k);
        }
        rows.push_back(r);
    }
    return rows;
}

std::string Hex(std::string_view bytes)
{
    std::string text;
    char buffer[4];
    // As a signed char, a byte such as 0x80 would be extended to FFFFFF80 and cut by the buffer,
    // which has room for two digits, the blank and the terminator.
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        text += buffer;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

class WwwExport : public ::testing::Test
{
protected:
    // The guards are declared before series_, so they exist before the series is built and until
    // it is gone.
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::SettingGuard<qv::THolidayTable> holidays_{qv::HolidayTable};
    testsupport::ScratchFolder folder_;
    TTime_Set series_{100000, Day};

    // Values 0 to 3 are Open, High, Low and Close; the others stay empty. A negative Open stands
    // for Close, so a truly negative Open cannot be passed, while the empty value is positive and
    // goes through as given.
    void Add(double T, double Close, double Open = -1)
    {
        auto* bar = series_.NewBar();
        ASSERT_NE(bar, nullptr);
        bar->Time = T;
        bar->Values.fill(EmptyValue);
        bar->Values[0] = Open < 0 ? Close : Open;
        bar->Values[1] = Close + 1;
        bar->Values[2] = Close - 1;
        bar->Values[3] = Close;
    }
    std::vector<WwwRow> Export(double Step = Day)
    {
        // The ASSERT macros cannot stand in a function that returns a value, so a failed write is
        // noted and the reading goes on.
        EXPECT_EQ(qv::TInstrument::WriteWwwFile(folder_ / "x.www", series_, nullptr, Step), qv::WwwWritten);
        return ReadWww(folder_ / "x.www");
    }
};

// T of a date at 14:30 universal time.
double At(int y, int m, int d, double hour = 14.5)
{
    return qv::JulianCenturies1900(y, m, d, hour);
}

TEST_F(WwwExport, HistoryRecordsThenTheTradingDaysOfTheNext1200Steps)
{
    Add(At(2024, 1, 2), 10);
    Add(At(2024, 1, 3), 11);
    Add(At(2024, 1, 4), 12);
    const std::vector<WwwRow> rows = Export();

    // Monday to Friday after Thursday 2024-01-04, counted on the calendar.
    using namespace std::chrono;
    std::vector<double> expected;
    const sys_days last{year{2024} / January / 4};
    // 1200 calendar steps from a Thursday hold 171 whole weeks with 855 weekdays and then a
    // Friday, Saturday and Sunday, so 856 future records are expected.
    for (int j = 1; j <= 1200; ++j) {
        const weekday w{last + days{j}};
        if (w != Saturday && w != Sunday) expected.push_back(At(2024, 1, 4) + j * Day);
    }
    ASSERT_EQ(rows.size(), 3 + expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].kind, i < 3 ? 1 : 0) << i;
    // The moments are compared exactly, so the export has to take each one as last + j * Day; a
    // running sum could differ by rounding.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows[3 + i].T, expected[i]) << i;
    EXPECT_EQ(rows[0].T, At(2024, 1, 2));

    // The first record's averages are its Close, its oscillators 0; then the averages move.
    EXPECT_EQ(rows[0].prices, (std::array<double, 4>{10, 11, 9, 10}));
    EXPECT_EQ(rows[0].ema, (std::array<double, 4>{10, 10, 10, 10}));
    EXPECT_EQ(rows[0].osc, (std::array<double, 4>{0, 0, 0, 0}));
    // The weight of a new Close is 2 / (n + 1): for n = 10 that is 10 * 9 / 11 + 11 * 2 / 11 = 112
    // / 11.
    EXPECT_NEAR(rows[1].ema[0], 10.181818181818182, 1e-10);
    EXPECT_NEAR(rows[1].ema[1], 10 * 49.0 / 51 + 11 * 2.0 / 51, 1e-10);
    EXPECT_NEAR(rows[1].ema[3], 10 * 499.0 / 501 + 11 * 2.0 / 501, 1e-10);

    for (const WwwRow& r : rows) {
        EXPECT_EQ(r.bytes.substr(35, 12), std::string(12, '\0')); // reserved: zeros
        // A century has 100 yearly turns of 360 degrees, so T * 36000 is the phase in degrees
        // before whole turns are taken off.
        EXPECT_NEAR(r.a[0], std::fmod(r.T * 36000, 360), 0.01);
        EXPECT_EQ(r.b[1], 1e10f);
        for (std::size_t k = 1; k < 10; ++k)
            EXPECT_EQ(r.a[k], 0.0f);
        for (std::size_t k : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u})
            EXPECT_EQ(r.b[k], 0.0f);
    }
    // A future record repeats the last bar's prices, averages and oscillators.
    for (std::size_t i = 3; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].bytes.substr(11, 84), rows[2].bytes.substr(11, 84)) << i;
}

TEST_F(WwwExport, ByteLayoutOfTheFields)
{
    Add(1.0, -2.0, EmptyValue); // Open empty
    // 0.0025 of a century is a quarter of a year: 1.0025 * 36000 = 36090, which leaves 90 after
    // whole turns of 360.
    Add(1.0025, 1.0);
    const std::vector<WwwRow> rows = Export();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(Hex(rows[0].bytes.substr(0, 10)), "00 00 00 00 00 00 00 80 FF 3F"); // T = 1.0
    EXPECT_EQ(Hex(rows[0].bytes.substr(10, 1)), "01");
    EXPECT_EQ(Hex(rows[0].bytes.substr(11, 6)), "A2 00 00 F9 02 15"); // the empty value
    // The exponent byte comes first, with a bias of 129: 0x82 stands for 2 to the power of 1. The
    // top bit of the last byte is the sign.
    EXPECT_EQ(Hex(rows[0].bytes.substr(29, 6)), "82 00 00 00 00 80"); // Close -2.0
    EXPECT_EQ(Hex(rows[1].bytes.substr(29, 6)), "81 00 00 00 00 00"); // Close 1.0
    EXPECT_EQ(Hex(rows[0].bytes.substr(135 + 4, 4)), "F9 02 15 50");  // 1e10 as a single
    // The phase of the one-year cycle: 0 at T = 1.00, 90 degrees a quarter of a year later.
    EXPECT_EQ(rows[0].a[0], 0.0f);
    EXPECT_NEAR(rows[1].a[0], 90.0f, 1e-4);
    EXPECT_NEAR(rows[1].ema[0], -2.0 * 9 / 11 + 1.0 * 2 / 11, 1e-10);
}

TEST_F(WwwExport, OscillatorsStartAfterHalfTheirPeriod)
{
    // More than 250 bars are needed, because the oscillator of the 500-bar average starts at bar
    // 251. The rising closes stay above their lagging averages, so each oscillator is positive
    // once it starts.
    for (int i = 1; i <= 260; ++i)
        Add(At(2000, 1, 3) + i * Day, 100 + i);
    const std::vector<WwwRow> rows = Export();
    const int half[] = {5, 25, 50, 250};
    for (std::size_t k = 0; k < 4; ++k) {
        for (int bar = 1; bar <= half[k]; ++bar)
            EXPECT_EQ(rows[static_cast<std::size_t>(bar - 1)].osc[k], 0.0) << k << " " << bar;
        const std::size_t first = static_cast<std::size_t>(half[k]); // bar half + 1
        const WwwRow& r = rows[first];
        EXPECT_GT(r.osc[k], 0.0) << k;
        EXPECT_NEAR(r.osc[k], 100 * (r.prices[3] - r.ema[k]) / r.ema[k], 1e-9) << k;
    }
}

TEST_F(WwwExport, FutureMomentsAreTestedInTheSeriesLocalTime)
{
    // In universal time step 1 would be a Saturday and the first steps written would be 3, 4 and
    // 5; the expected 1, 4 and 5 come from the offset of -5 hours.
    series_.DefaultOffset = -5;
    const double last = At(2024, 1, 5, 2.0); // Friday 2:00 UT: Thursday 21:00 in New York
    Add(last, 10);
    struct Case
    {
        bool holiday;
        std::vector<int> steps; // the first future steps written
    };
    // Step 1 is Friday evening there, 2 and 3 the weekend, 4 Monday 8 January.
    for (const Case& c : {Case{false, {1, 4, 5}}, Case{true, {1, 5, 6}}}) {
        // Both indexes count from 0: row 0 is January and column 7 the 8th, so the holiday takes
        // step 4 away.
        qv::HolidayTable[0][7] = c.holiday ? 1 : 0;
        const std::vector<WwwRow> rows = Export();
        ASSERT_GE(rows.size(), 4u);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(rows[1 + i].T, last + c.steps[i] * Day) << c.holiday << " " << i;
    }
}

TEST_F(WwwExport, ProgressEveryFifthRecord)
{
    for (int i = 1; i <= 10; ++i)
        Add(At(2024, 1, 1) + i * Day, 10);
    // Declared before the monitor, whose callback refers to it. The shares are out of 10 bars plus
    // 1200 steps, so bars 5 and 10 report 5 / 1210 and 10 / 1210.
    std::vector<double> reported;
    qv::WorkMonitor monitor;
    monitor.onProgress = [&](double f) { reported.push_back(f); };
    ASSERT_EQ(qv::TInstrument::WriteWwwFile(folder_ / "p.www", series_, &monitor, Day), qv::WwwWritten);
    ASSERT_GE(reported.size(), 3u);
    EXPECT_DOUBLE_EQ(reported[0], 5.0 / 1210);
    EXPECT_DOUBLE_EQ(reported[1], 10.0 / 1210);
    EXPECT_DOUBLE_EQ(reported[2], 10.0 / 1210); // the first future step (Thursday 2024-01-11)
    for (std::size_t i = 1; i < reported.size(); ++i)
        EXPECT_GE(reported[i], reported[i - 1]);
    EXPECT_LE(reported.back(), 1.0);
}

TEST_F(WwwExport, SeriesWithoutBarsIsRefusedAndTheFolderIsMade)
{
    testsupport::OwnProgramFolder home;
    const std::filesystem::path file = qv::WwwExportFileName("ES.txt");
    EXPECT_EQ(file, platform::ProgramFolder() / "WWW" / "ES.www");
    // Separators in the name become underscores, so the file stays directly in the WWW folder.
    EXPECT_EQ(qv::WwwExportFileName("a/b\\c.txt"), platform::ProgramFolder() / "WWW" / "a_b_c.www");
    // Forming a name makes no folder, so the export itself has to create it.
    EXPECT_FALSE(std::filesystem::exists(platform::ProgramFolder() / "WWW"));

    EXPECT_EQ(qv::TInstrument::WriteWwwFile(file, series_, nullptr, Day), qv::WwwNoBars);
    EXPECT_FALSE(std::filesystem::exists(file));

    Add(At(2024, 1, 2), 10);
    EXPECT_EQ(qv::TInstrument::WriteWwwFile(file, series_, nullptr, Day), qv::WwwWritten);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(WwwExport, TradeTimeIsCopiedAtFirstUse)
{
    // The first call fixes the copy, so it must come before ProgramTradeTime is changed. With the
    // order reversed the copy could take the changed values, and the comparison would prove
    // nothing.
    const qv::TTradeTime first = qv::WwwTradeTime();
    testsupport::SettingGuard<qv::TTradeTime> trade{qv::ProgramTradeTime};
    qv::ProgramTradeTime.Kind = 2;
    qv::ProgramTradeTime.NoWeekends = 0;
    EXPECT_EQ(qv::WwwTradeTime().Kind, first.Kind);
    EXPECT_EQ(qv::WwwTradeTime().NoWeekends, first.NoWeekends);
}

} // namespace
