#pragma once
// What one evaluation of an event request reads: the request, the positions at the four moments A
// (previous), B (current), C (next) and D (the one after next) from both sources, their time bases,
// the place of the price data and the price source. The transit side is four per-bar records around
// the tested bar; the natal side is four chart records (the same one four times when the chart stands
// still). Everything is read in place, nothing is copied.
//
// EvaluationContext is what stays the same for every request of one bar: the series driver fills it
// once per call, and the evaluator pairs it with each request as EvaluationInputs, which the kinds'
// evaluations and their helpers read.
#include "core/chart/chart_record.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "events/evaluation/simple_event.hpp"

namespace qv {

// The price-event source of the price kinds, positioned by its owner at the tested bar; the price
// series layer defines it. The evaluator only hands the pointer on.
class TPrice_Ev_Abstract;
// The settings the kinds read (eventcalc/frame/event_settings.hpp).
struct EventSettings;

struct EvaluationContext
{
    const TBarPositions& PrevBar; // transit positions at A, B, C, D
    const TBarPositions& CurBar;
    const TBarPositions& NextBar;
    const TBarPositions& NextBar2;
    const TChartRecord& ChartPrev; // natal positions at A, B, C, D
    const TChartRecord& ChartCur;
    const TChartRecord& ChartNext;
    const TChartRecord& ChartNext2;
    double BarStepDays = 1;    // length of one bar in days
    double ChartStepDays = 1;  // days between the natal chart records
    double BarT = 0;           // moment B of the transit side
    double ChartT = 0;         // moment B of the natal side
    double TzOffset = 0;       // time-zone offset in hours at BarT, west negative
    bool RefineMoment = false; // in moment mode, interpolate the moment of the event into Value
    bool NatalMotion = false;  // natal bodies of two-body kinds move with their three chart records
    double Latitude = 0;       // place of the price data, decimal degrees
    double Longitude = 0;      // east positive
    TPrice_Ev_Abstract* PriceSource = nullptr; // positioned at the bar; nil for the astronomical kinds
    const EventSettings* Settings = nullptr;   // read once by the computation; nil: the stored ones
};

struct EvaluationInputs : EvaluationContext
{
    EvaluationInputs(const EvaluationContext& Context, const TSimpleEvent& Request)
        : EvaluationContext(Context), Request(Request)
    {
    }

    const TSimpleEvent& Request;
};

} // namespace qv
