// A small history and scenarios over it for the back-testing tests.
#pragma once

#include "models/neural/backtest/backtest_info.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"

#include <memory>

namespace bttest {

inline qv::TOutputDefinition CloseOutput(const std::string& Name)
{
    qv::TOutputDefinition d;
    d.OutKind = 0;
    d.Indicator.Kind = 0;
    d.Indicator.ValueKind = 3;
    d.FullName = Name;
    d.ShortName = Name;
    return d;
}

// Twelve daily bars whose closes run from 100 to 104 and start over, so the sixth closes at 100
// again. Outputs are built on this series, and loading a scenario needs it too.
class History
{
public:
    History() : series_(seriestest::Series(seriestest::Day))
    {
        for (int i = 0; i < 12; ++i)
            seriestest::AddClose(*series_, seriestest::At(2020, 1, 1) + i * seriestest::Day, 100.0 + i % 5);
    }
    qv::TTime_Set& Series() { return *series_; }
    int Count() const { return series_->Count(); }
    void AddOutput(qv::TBack_Testing_Info& Info, const std::string& Name)
    {
        Info.Outputs.push_back(std::make_unique<qv::TStockEventStruct>(*series_, CloseOutput(Name), Count()));
    }

private:
    std::unique_ptr<qv::TTime_Set> series_;
};

inline qv::TBT_Model_Info Model(const std::string& Name, std::int32_t Hidden = 32)
{
    // Fields not set here keep the record's defaults. The four lengths all differ, so two of them
    // swapped in the text form would show in a comparison.
    qv::TBT_Model_Info m;
    m.Name = Name;
    m.IntervalKind = 1;
    m.Bars = 300;
    m.ContinueBars = 150;
    m.TrainLength = 100;
    m.ContinueLength = 50;
    m.Hidden = Hidden;
    return m;
}

inline qv::TBT_Test_Info Criterion(std::int32_t Kind, std::int32_t Horizon = 10)
{
    // The other fields keep their defaults, which the scenario file shows as 0;0;10.0;0;0;10;0
    // after kind and horizon.
    qv::TBT_Test_Info t;
    t.Kind = Kind;
    t.Horizon = Horizon;
    return t;
}

} // namespace bttest
