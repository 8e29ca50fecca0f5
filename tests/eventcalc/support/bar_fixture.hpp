#pragma once
// Per-bar position records for the tests of the event kinds, built three ways:
//   - from a chart cast at a moment and place, on the program's own theories or the Swiss Ephemeris
//     (BarAt, or CastChart then BarFromChart), with the planetary hour and the lunar day of the moment;
//   - as a series of N bars at a step (BarSeries), which gives the four records of bar i and the
//     context the series driver receives for it;
//   - synthetic, with chosen longitudes, latitudes and distances (BarBuilder);
// and the four moments of one evaluation held together (FourMoments). Moments are T (Julian centuries
// from 1900.0, universal time); places are decimal degrees, east and north positive.
#include "core/chart/chart_record.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "events/evaluation/simple_event.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace evaltest {

enum class Ephemeris {
    OwnTheories,   // the program's own series only; bodies they do not cover stay empty
    SwissEphemeris // Sun, Moon, planets, nodes and Black Moon from the Swiss Ephemeris
};

struct Place
{
    double Latitude = 40.7128; // New York
    double Longitude = -74.0060;
};

// A chart cast at universal moment T and the place, every body slot 0..39 wanted, zone 0, under the
// program's stored chart options with the ephemeris of the path.
qv::TChartRecord CastChart(double T, const Place& At, Ephemeris Path);

// What BarFromChart computes besides the chart's tables.
struct BarOptions
{
    bool PlanetaryHour = true; // ruler and beginning of the planetary hour that holds T
    bool LunarDay = true;      // number and beginning of the lunar day that holds T
    bool NonTrading = false;   // the record's non-trading flag
};

// The per-bar record of a computed chart: its moment, the true obliquity at that moment, the 40
// longitudes, for slots 0..14 the heliocentric longitude, geocentric latitude, geocentric distance,
// heliocentric distance, heliocentric latitude and in-mundo position, and by Options the planetary
// hour and lunar day at the chart's place (not computed: 100 and 1e10).
qv::TBarPositions BarFromChart(const qv::TChartRecord& Chart, const BarOptions& Options = {});

// CastChart then BarFromChart.
qv::TBarPositions BarAt(double T, const Place& At, Ephemeris Path, const BarOptions& Options = {});

// N bars, bar i (1..N) at FirstT + (i - 1) StepDays days, with the records the driver's callers read
// around them: bars 0 - MaxLag .. N + 2. The natal chart of Context is the caller's.
class BarSeries
{
public:
    BarSeries(double FirstT, double StepDays, int N, const Place& At, Ephemeris Path, int MaxLag = 0,
              const BarOptions& Options = {});

    int Count() const { return n_; }
    double StepDays() const { return stepDays_; }
    const Place& At() const { return place_; }
    // Moment of bar i.
    double T(int i) const;
    // Record of bar i, 0 - MaxLag <= i <= N + 2.
    const qv::TBarPositions& Bar(int i) const;

    // The context of bar i as the astro series object passes it: the records of bars i - 1 - Lag ..
    // i + 2 - Lag, Natal four times, the bar length in days, 1.0, the moment of bar i, Natal's moment,
    // TzOffset, moments refined, natal bodies standing, the series' place, no price source.
    qv::EvaluationContext Context(int i, const qv::TChartRecord& Natal, int Lag = 0,
                                  double TzOffset = 0) const;

private:
    double firstT_;
    double stepDays_;
    int n_;
    int before_; // bars held before bar 1
    Place place_;
    std::vector<qv::TBarPositions> bars_;
};

// A synthetic record: every value empty, the moment and its true obliquity set, then the values the
// test chooses. Slots 0..39 take longitudes; only slots 0..14 take the other quantities.
class BarBuilder
{
public:
    explicit BarBuilder(double T = 0);

    BarBuilder& Longitude(int Slot, double Degrees);
    BarBuilder& Latitude(int Slot, double Degrees);
    BarBuilder& Distance(int Slot, double AU); // geocentric
    BarBuilder& HelioLongitude(int Slot, double Degrees);
    BarBuilder& HelioLatitude(int Slot, double Degrees);
    BarBuilder& HelioDistance(int Slot, double AU);
    BarBuilder& InMundo(int Slot, double Degrees);
    // Longitude, latitude and geocentric distance at once.
    BarBuilder& Body(int Slot, double Lon, double Lat, double AU);
    BarBuilder& Obliquity(double Degrees);
    BarBuilder& HourRuler(std::uint8_t Ruler, double Begin);
    BarBuilder& LunarDay(std::uint8_t Day, double Begin);
    BarBuilder& NonTrading(bool On);

    const qv::TBarPositions& Record() const { return bar_; }
    operator const qv::TBarPositions&() const { return bar_; }

private:
    qv::TBarPositions bar_;
};

// A natal chart record with chosen values: the slot's compute flag on, its longitude, and for slots
// 0..14 its latitude and geocentric distance when given.
void PutNatalBody(qv::TChartRecord& Chart, int Slot, double Lon, double Lat = qv::EmptyValue,
                  double AU = qv::EmptyValue);

// The four moments of one evaluation: a request, four per-bar records and four chart records (all
// empty at first), and the figures of the context.
struct FourMoments
{
    FourMoments();

    qv::TSimpleEvent request;
    std::array<qv::TBarPositions, 4> bars;
    std::array<qv::TChartRecord, 4> charts;
    double barStepDays = 1, chartStepDays = 1, barT = 0, chartT = 0, tzOffset = 0;
    bool refineMoment = false, natalMotion = false;
    double latitude = 0, longitude = 0;

    qv::EvaluationContext Context() const;
    qv::EvaluationInputs Inputs() const { return qv::EvaluationInputs(Context(), request); }
};

} // namespace evaltest
