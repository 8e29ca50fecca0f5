// A computed bar table of N daily bars for tests of the evaluations over the bars, with bodies
// placed by hand: a marked body stands in Aries (29.5) up to its marker bar and in Taurus (30.5)
// after it, so that its ingress into Taurus (Ingress) is met between the marker and the bar after it.
// Link quorvane_eventcalc_series.
#pragma once

#include "core/binary/real48.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/event_def.hpp"

namespace gridtest {

class MarkedTable
{
public:
    explicit MarkedTable(int N) : grid_(N)
    {
        grid_->TMin = T0;
        grid_->TMax = T0 + (N - 1) * Day;
        grid_->Allocate(N, 0);
        for (int b = -qv::BarsBeforeGrid; b <= N + qv::BarsAfterGrid; ++b)
            grid_->Bar(b).T = grid_->TOfIndex(b);
        grid_->TableComputed = true;
    }
    qv::TFindDynamic& operator*() { return *grid_; }
    qv::TFindDynamic* operator->() { return &*grid_; }

    void Mark(int Slot, int Marker)
    {
        for (int b = -qv::BarsBeforeGrid; b <= grid_->TableBars() + qv::BarsAfterGrid; ++b)
            grid_->Bar(b).Lon[static_cast<std::size_t>(Slot)] = qv::DoubleToReal48(b <= Marker ? 29.5 : 30.5);
    }

private:
    Grid grid_;
};

// A daily history whose Closes are the given values over a computed grid of the same bars, the body
// in Aries up to the marker bar and in Taurus after it.
class PricedMarkedTable
{
public:
    PricedMarkedTable(const std::vector<double>& Closes, int Slot, int Marker)
        : grid_(static_cast<int>(Closes.size()))
    {
        grid_.DailyHistory(Closes);
        const int N = grid_->TableBars();
        for (int b = -qv::BarsBeforeGrid; b <= N + qv::BarsAfterGrid; ++b) {
            grid_->Bar(b).T = grid_->TOfIndex(b);
            grid_->Bar(b).Lon[static_cast<std::size_t>(Slot)] = qv::DoubleToReal48(b <= Marker ? 29.5 : 30.5);
        }
        grid_->TableComputed = true;
    }
    qv::TFindDynamic& operator*() { return *grid_; }
    qv::TFindDynamic* operator->() { return &*grid_; }

private:
    Grid grid_;
};

// The moment the body enters Taurus (the instantaneous form of kind 0), with the lag.
inline qv::TEventDef Ingress(int Slot, int Lag = 0)
{
    qv::TEventDef d;
    d._T = qv::EventKind::ZodiacPosition;
    d._CM = 1;
    d._Lag = Lag;
    d.ZodiacPosition.P0 = 1; // transit
    d.ZodiacPosition.P1 = qv::MakeByteSet({static_cast<std::uint8_t>(Slot)});
    d.ZodiacPosition.P3 = qv::MakeByteSet({2});
    return d;
}

// Kind 30: subtype 0 the constant 1 (a plain number), subtype 4 a sine cycle of the period in days.
inline qv::TEventDef NumericSeries(int Subtype, int Lag = 0, double PeriodDays = 0)
{
    qv::TEventDef d;
    d._T = qv::EventKind::NumericSeries;
    d.NumericSeries.NEV1 = static_cast<std::uint8_t>(Subtype);
    d.NumericSeries.NEV3 = PeriodDays;
    d._Lag = Lag;
    return d;
}

} // namespace gridtest
