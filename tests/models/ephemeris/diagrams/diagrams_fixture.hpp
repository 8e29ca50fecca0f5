#pragma once
// Hand-made ephemeris series for the diagram tests: columns of values by row (rows 1..N + 1), the
// same numbers as the plain rows, and natal values written into the natal chart.
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "models/ephemeris/ephem/ephemeris_series.hpp"

#include <functional>
#include <vector>

namespace diagramstest {

struct Column
{
    int Slot;
    std::function<double(int Row)> Value;
};

inline qv::TEphemerisSeries MadeSeries(int Quantity, int N, int H, const std::vector<Column>& Columns,
                                       const std::vector<std::pair<int, double>>& Natal = {})
{
    qv::TEphemerisSeries s;
    s.QuantityIndex = Quantity;
    s.Harmonic = H;
    s.N = N;
    s.Step = qv::OneDayT;
    s.T1 = 1.0, s.T2 = 1.0 + (N - 1) * s.Step;
    const std::size_t cells = static_cast<std::size_t>(N + 1) * qv::EphemerisSlotCount;
    s.Values.assign(cells, qv::EmptyValue);
    for (const Column& c : Columns) {
        s.Transit.set(static_cast<std::size_t>(c.Slot));
        for (int i = 1; i <= N + 1; ++i)
            s.Values[static_cast<std::size_t>(i - 1) * qv::EphemerisSlotCount +
                     static_cast<std::size_t>(c.Slot)] = c.Value(i);
    }
    s.Midpoints = s.Values;
    s.Plain = s.Values;
    for (const auto& [slot, value] : Natal) {
        s.Natal.set(static_cast<std::size_t>(slot));
        s.NatalChart.BodyOn[static_cast<std::size_t>(slot)] = 1;
        if (Quantity == qv::EphemDeclination)
            s.NatalChart.Dec[static_cast<std::size_t>(slot)] = value;
        else
            s.NatalChart.Lon[static_cast<std::size_t>(slot)] = value;
    }
    return s;
}

} // namespace diagramstest
