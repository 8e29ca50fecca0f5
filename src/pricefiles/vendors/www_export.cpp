#include "pricefiles/vendors/www_export.hpp"

#include "core/base/empty_value.hpp"
#include "core/binary/extended80.hpp"
#include "core/binary/little_endian.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "platform/atomic_save.hpp"
#include "platform/path_resolver.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace qv {
namespace {

constexpr std::array<int, 4> AveragePeriods = {10, 50, 100, 500};

// The averages and oscillators that one history record carries, updated bar by bar.
struct AverageState
{
    std::array<double, 4> Ema{EmptyValue, EmptyValue, EmptyValue, EmptyValue};
    std::array<double, 4> Osc{};

    // Bar number BarNo (from 1) with its Close. An empty Close leaves the averages as they are; the
    // first Close starts them. An oscillator is 0 until its period's half is passed and while its
    // average is empty or 0.
    void Add(int BarNo, double Close)
    {
        for (std::size_t k = 0; k < AveragePeriods.size(); ++k) {
            const int n = AveragePeriods[k];
            if (!IsEmptyValue(Close))
                Ema[k] = IsEmptyValue(Ema[k]) ? Close : Ema[k] * (n - 1) / (n + 1) + Close * 2 / (n + 1);
            const bool defined =
                BarNo > n / 2 && !IsEmptyValue(Close) && !IsEmptyValue(Ema[k]) && Ema[k] != 0;
            Osc[k] = defined ? 100 * (Close - Ema[k]) / Ema[k] : 0;
        }
    }
};

// The fields of a record that a future moment repeats from the last bar.
struct WwwRecord
{
    std::array<std::uint8_t, WwwRecordSize> Bytes{};

    void SetMoment(double T)
    {
        EncodeExtended80(T, Bytes.data());
        // Cycle block A: the phase of a one-year cycle (36000 degrees a century); block B: the empty
        // value in its second place. The other values stay 0.
        PutSingleLE(static_cast<float>(AngleMod(360, T * 36000)), Bytes.data() + 95);
        PutSingleLE(static_cast<float>(EmptyValue), Bytes.data() + 135 + 4);
    }
    void SetBar(const TSingle_Time_Set& Bar, const AverageState& Averages)
    {
        Bytes[10] = 1;
        for (int v = 0; v < 4; ++v)
            EncodeReal48(Bar.Values[static_cast<std::size_t>(v)], Bytes.data() + 11 + 6 * v);
        for (std::size_t k = 0; k < 4; ++k) {
            EncodeReal48(Averages.Ema[k], Bytes.data() + 47 + 6 * k);
            EncodeReal48(Averages.Osc[k], Bytes.data() + 71 + 6 * k);
        }
    }
};

bool IsTradingMoment(const TTime_Set& Series, const TTradeTime& Trade, double T)
{
    const double local = T + Series.TimeZone().OffsetAtT(T, Series.DefaultOffset) * OneDayJC / 24.0;
    int year = 0, month = 0, day = 0;
    double hour = 0, packed = 0;
    CalendarFromJulian(year, month, day, local, hour, packed);
    return !IsNonTradingTime(&Trade, year, month, day, hour, T, true, false);
}

} // namespace

std::filesystem::path WwwExportFileName(std::string_view SeriesName)
{
    std::string name(SeriesName);
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\\', '_');
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return platform::ResolveInProgramFolder("WWW\\" + name + ".www").path;
}

const TTradeTime& WwwTradeTime()
{
    static const TTradeTime copy = ProgramTradeTime;
    return copy;
}

int TInstrument::WriteWwwFile(const std::filesystem::path& FileName, const TTime_Set& Series,
                              const WorkMonitor* Monitor, double Step)
{
    const int count = Series.Count();
    if (count == 0) return WwwNoBars;
    const TTradeTime& trade = WwwTradeTime();
    const double total = count + WwwFutureSteps;
    const auto report = [&](int Done) {
        if (Monitor) Monitor->Progress(Done / total);
    };

    std::string data;
    data.reserve(static_cast<std::size_t>(count + WwwFutureSteps) * WwwRecordSize);
    const auto append = [&](const WwwRecord& r) { data.append(r.Bytes.begin(), r.Bytes.end()); };

    AverageState averages;
    WwwRecord record;
    for (int i = 1; i <= count; ++i) {
        const TSingle_Time_Set& bar = *Series.Bar(i);
        averages.Add(i, bar.Close());
        record.SetMoment(bar.Time);
        record.SetBar(bar, averages);
        append(record);
        if (i % 5 == 0) report(i);
    }

    const double last = Series.Bar(count)->Time;
    record.Bytes[10] = 0;
    for (int j = 1; j <= WwwFutureSteps; ++j) {
        const double T = last + j * Step;
        if (!IsTradingMoment(Series, trade, T)) continue;
        record.SetMoment(T);
        append(record);
        if ((j - 1) % 5 == 0) report(count + j - 1);
    }

    platform::SaveFileAtomically(FileName, data);
    return WwwWritten;
}

} // namespace qv
