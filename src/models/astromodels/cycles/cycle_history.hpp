#pragma once
// The Williams & McWhirter cycle model. A cycle (sun rise, new moon, the lunar phases, the lunar phase
// return, the solar return, the Sun's ingresses, moon rise) recurs many times over the bars of the astro
// series object; at every recurrence the model casts a cycle chart for that moment at the exchange
// location, and every bar belongs to the last cycle chart at or before its moment. The model's weighted
// events score each chart (the sum of weight x the evaluator's result over the events that hold), and
// the scores of the bars' charts form the model curve.
//
// Per-bar tables (the curve and the bar-to-chart map) hold one entry per bar in use, bars 0..N. Charts
// are computed in records of their own, so a calculation never touches the program's charts; the
// charts are computed and scored in parts (core/parallel) with the result of one part.
//
// The model file (.CYC, an INI file): [OPTIONS] COUNT, CycType, NObjMod (always 0), then one section
// "Event" + i per event, the event's keys with its weight as "WEIGHT".
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_record.hpp"
#include "events/definition/event_def.hpp"
#include "events/evaluation/bar_positions.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TFindDynamic;
struct WorkMonitor;

inline constexpr int CycleTypeCount = 9;
// The events of a hypothesis file are read from "Event0" up to this section at most.
inline constexpr int HypothesisEventSections = 4096;
inline constexpr const char* CycleModelExtension = ".CYC";
inline constexpr const char* CycleModelFolder = "DYN";
inline constexpr const char* DefaultCycleModelName = "Default.CYC";
inline constexpr const char* CycleWeightKey = "WEIGHT";

// A weighted event of a cycle model.
struct TCirEvent
{
    TEventDef Definition{};
    double Weight = 1.0;
};

// One cycle chart of the history: its moment, its positions in the evaluator's form and the model
// events that hold in it, each with the weight (evaluator result x model weight).
struct TCirChart
{
    TBarPositions Positions{};
    double Moment = 0;
    std::vector<TCirEvent> Events;
    // The positions at moment - d, moment + d and moment + 2d (d one day / 100), made by the first
    // scoring of the chart and kept for the later ones.
    std::array<TBarPositions, 3> Around{};
    bool AroundComputed = false;
};

// The search constants of a cycle type (see the table in cycle_history.cpp).
struct CycleTypeConstants
{
    double PeriodDays = 0;    // P
    double FirstFactor = 0;   // the first search starts at Tfirst - FirstFactor x P
    double StepDays = 0;      // the rate estimate's step
    double AdvanceFactor = 0; // the next search starts at root + AdvanceFactor x P
    int Passes = 1;
};
CycleTypeConstants CycleConstants(int CycleType);

// The analyzer's caption of a cycle type 0..8 ("We are analyzing the charts for new moon" for 1);
// empty for any other value.
std::string CycleTypeCaption(int CycleType);

class TCir_History
{
public:
    // Empty lists, not calculated, the body flags of the series with the house cusps (slots 18..29)
    // on. The series is not owned and may be absent (no bars then).
    explicit TCir_History(TFindDynamic* Series);
    TCir_History(const TCir_History&) = delete;
    TCir_History& operator=(const TCir_History&) = delete;

    TFindDynamic* Series = nullptr;
    std::vector<float> Curve;            // bars 0..N; bar 0 carries no value
    std::vector<std::int32_t> BarCharts; // bars 0..N: the index of the bar's chart
    bool Calculated = false;
    double CurveMinimum = 0;
    double CurveMaximum = 0;
    ChartFlagWords BodyFlags{};
    std::vector<TCirEvent> Events;
    std::vector<TCirChart> Charts;
    const TChartRecord* Natal = nullptr; // not owned: the program's chart 0
    int CycleType = 1;
    // The chart computation's options; the window passes the program's stored ones.
    ChartComputeOptions Options = ChartComputeOptions{};
    // Charts scored so far (each curve scores a chart once).
    long ScoreCount = 0;
    // Parts the charts are computed and scored in (0: one for every hardware thread).
    int Parts = 0;

    // The program's bar count N; 0 without a series.
    int BarCount() const;
    // The moment of bar i: Tfirst + (i - 1) (Tlast - Tfirst) / (N - 1).
    double BarMoment(int i) const;

    void ClearCharts();
    void ClearEvents();

    // The cycle charts of the type over the whole bar range and the bar-to-chart map. A search that
    // finds no moment ends its pass with the charts found so far. The natal chart gives types 4 and 5
    // their natal Sun and Moon (none: those types make no chart).
    void Calculate(int Type, const TChartRecord* NatalChart, const WorkMonitor* Monitor = nullptr);
    void Recalculate(const TChartRecord* NatalChart, const WorkMonitor* Monitor = nullptr);
    // Scores the charts that govern bars against the events and fills the curve, its minimum and its
    // maximum (a curve without negative values gets the minimum -0.2 x maximum, one without positive
    // values the maximum 0.2 x |minimum|).
    void CalculateCurve(const WorkMonitor* Monitor = nullptr);
    // The charts in time order (a stable sort) and the map again: every bar to the last chart at or
    // before its moment; bars before the first chart get index 0.
    void SortCharts();
    // The chart index of the bar of moment T; -1 outside the series or without charts.
    int ChartIndexAtT(double T) const;
    // One line per chart: its moment as the series' full date and time with the zone's name.
    void ListChartDates(std::vector<std::string>& Lines) const;
    // The score of chart c as the curve holds it (the sum of its events' weights).
    double ChartScore(int c) const;

    // The model file. A missing [OPTIONS] gives an empty model of type 1. Load answers false (and
    // changes nothing) when the file cannot be read; Save false when it cannot be written (the file
    // on the disk then stays as it was). A COUNT of events above the event sections the file holds,
    // or an event section that holds none of an event's keys, is damage: false, nothing changed, and
    // the message in Message.
    bool LoadFromFile(const std::string& FileName, std::string* Message = nullptr);
    bool SaveToFile(const std::string& FileName) const;

    // The moment of chart positions for T in this history's place, flags and options.
    void ComputePositions(double T, TBarPositions& Record) const;

private:
    double ScoreChart(TCirChart& Chart) const;
    void BuildBarMap();
    // The exchange location in decimal degrees.
    double latitude_ = 0, longitude_ = 0;
    void ReadPlace();
};

// Appends the events of a hypothesis file (sections "Event0" on, up to the first that cannot be read)
// with weight 1.0. False only when appending failed.
bool ReadCycleEventsFromHypothesisFile(std::vector<TCirEvent>& Events, const std::string& FileName);

// The angle of cycle type Type (degrees, 0..360) at T for a place in decimal degrees, pass Pass; natal
// Sun and Moon longitudes for types 4 and 5. The empty value when a longitude is missing.
double CycleAngle(int Type, int Pass, double Latitude, double Longitude, double T, double NatalSun,
                  double NatalMoon);

} // namespace qv
