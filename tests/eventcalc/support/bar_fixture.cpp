/*
 * Casts charts through the chart computation, reduces each to a per-bar record, and also builds
 * such records by hand from chosen values. BarAt chains CastChart and BarFromChart, and BarSeries
 * calls it for each bar in its constructor, so no chart is cast later. BarSeries and FourMoments
 * hand out contexts that refer to the records they hold, so the holder must outlive the context.
 * Bad slots, refused charts and bars not held are reported as failures that do not stop the test.
 */
#include "eventcalc/support/bar_fixture.hpp"

#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "astro/search/time_searches.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/positions48.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/bartable/bar_table.hpp"

#include <gtest/gtest.h>

namespace evaltest {

namespace {

// The one place that knows how the chart computation is told which ephemeris to use: the program's
// stored options with the ephemeris choice of the path.
bool ComputeOnPath(qv::TChartRecord& Chart, Ephemeris Path)
{
    qv::ChartComputeOptions options = qv::ProgramChartComputeOptions();
    const bool swiss = Path == Ephemeris::SwissEphemeris;
    // Both fields are set on either path, so the choice in the stored options cannot leak into the
    // result.
    options.Chart.Use_Swiss_Ephem_Status = swiss ? 2 : 0;
    options.Chart.Swiss_Ephem_Loaded = swiss;
    return qv::ChartCompute(Chart, 1, options).Ok;
}

// The failure is recorded but control returns to the caller, so the callers repeat the bound
// before they index. With Last 14, slot 15 is reported and slot 14 is not.
void CheckSlot(int Slot, int Last)
{
    if (Slot < 0 || Slot > Last) ADD_FAILURE() << "slot " << Slot << " outside 0.." << Last;
}

} // namespace

qv::TChartRecord CastChart(double T, const Place& At, Ephemeris Path)
{
    qv::TChartRecord c;
    c.T = T;
    c.Zone = 0;
    c.Latitude = qv::DecimalToDms(At.Latitude);
    c.Longitude = qv::DecimalToDms(At.Longitude);
    c.BodyOn.fill(1);
    if (!ComputeOnPath(c, Path)) ADD_FAILURE() << "the chart at T " << T << " was refused";
    return c;
}

qv::TBarPositions BarFromChart(const qv::TChartRecord& Chart, const BarOptions& Options)
{
    qv::TBarPositions b;
    qv::ClearBarPositions(b);
    qv::FillBarRecordFromChart(Chart, b);
    b.NonTrading = Options.NonTrading;
    const double lat = qv::DmsToDecimal(Chart.Latitude), lon = qv::DmsToDecimal(Chart.Longitude);
    if (Options.PlanetaryHour) {
        const qv::PlanetaryHoursResult h = qv::ComputePlanetaryHours(lon, lat, Chart.T);
        // Current counts from 1 and Hours from 0, so hour 24 is read from Hours[23]. A result out
        // of range leaves the ruler and its beginning not computed.
        if (h.Ok && h.Current >= 1 && h.Current <= 24) {
            b.HourRuler = h.Hours[static_cast<std::size_t>(h.Current - 1)].Ruler;
            b.HourBegin = h.Hours[static_cast<std::size_t>(h.Current - 1)].Start;
        }
    }
    if (Options.LunarDay) {
        qv::DateTimePlaceRecord at;
        at.zone = 0;
        at.latitude = Chart.Latitude;
        at.longitude = Chart.Longitude;
        // Zone is 0 before the conversion, so the local date and time it writes are universal
        // time, as Chart.T is.
        qv::JCToLocalDateTime(at, Chart.T);
        const qv::LunarDayResult day = qv::LunarDays(at);
        if (day.Number >= 1 && day.Number <= 30) {
            b.LunarDay = static_cast<std::uint8_t>(day.Number);
            b.LunarDayBegin = day.Start;
        }
    }
    return b;
}

qv::TBarPositions BarAt(double T, const Place& At, Ephemeris Path, const BarOptions& Options)
{
    return BarFromChart(CastChart(T, At, Path), Options);
}

BarSeries::BarSeries(double FirstT, double StepDays, int N, const Place& At, Ephemeris Path, int MaxLag,
                     const BarOptions& Options)
    : firstT_(FirstT), stepDays_(StepDays), n_(N), before_(1 + MaxLag), place_(At)
{
    bars_.reserve(static_cast<std::size_t>(before_ + N + 2));
    // With N 4 and MaxLag 1, before_ is 2 and the loop makes bars -1 to 6, eight records, the
    // number reserved.
    for (int i = 1 - before_; i <= N + 2; ++i)
        bars_.push_back(BarAt(T(i), At, Path, Options));
}

double BarSeries::T(int i) const
{
    return firstT_ + (i - 1) * stepDays_ * qv::OneDayT;
}

const qv::TBarPositions& BarSeries::Bar(int i) const
{
    const int k = i - 1 + before_;
    if (k < 0 || k >= static_cast<int>(bars_.size())) {
        ADD_FAILURE() << "bar " << i << " is not held";
        // The returned reference needs a real record to name. With N and MaxLag not negative at
        // least three are held, so front() exists.
        return bars_.front();
    }
    return bars_[static_cast<std::size_t>(k)];
}

// The lag moves the records but not the moment: for bar 3 with Lag 1 the records are bars 1 to 4
// while BarT stays T(3). At bar 1 a Lag above the series' MaxLag reaches a bar that is not held.
// Natal is referred to, not copied, so it must outlive the context.
qv::EvaluationContext BarSeries::Context(int i, const qv::TChartRecord& Natal, int Lag, double TzOffset) const
{
    return qv::EvaluationContext{Bar(i - 1 - Lag),
                                 Bar(i - Lag),
                                 Bar(i + 1 - Lag),
                                 Bar(i + 2 - Lag),
                                 Natal,
                                 Natal,
                                 Natal,
                                 Natal,
                                 stepDays_,
                                 1.0,
                                 T(i),
                                 Natal.T,
                                 TzOffset,
                                 true,
                                 false,
                                 place_.Latitude,
                                 place_.Longitude,
                                 nullptr};
}

BarBuilder::BarBuilder(double T)
{
    // Clearing comes first, because afterwards it would wipe the moment and obliquity that
    // ChartSetObliquity sets.
    qv::ClearBarPositions(bar_);
    qv::ChartSetObliquity(bar_, T);
}

BarBuilder& BarBuilder::Longitude(int Slot, double Degrees)
{
    CheckSlot(Slot, qv::ChartSlotCount - 1);
    if (Slot >= 0 && Slot < qv::ChartSlotCount)
        bar_.Lon[static_cast<std::size_t>(Slot)] = qv::DoubleToReal48(Degrees);
    return *this;
}

namespace {
// Shared by the setters of quantities held as singles for slots 0 to 14. Narrowing to float costs
// digits, so compare such values with a single or within a tolerance.
BarBuilder& PutSingle(BarBuilder& b, qv::Singles15& a, int Slot, double v)
{
    CheckSlot(Slot, qv::ChartBodyCount - 1);
    if (Slot >= 0 && Slot < qv::ChartBodyCount) a[static_cast<std::size_t>(Slot)] = static_cast<float>(v);
    return b;
}
} // namespace

BarBuilder& BarBuilder::Latitude(int Slot, double Degrees)
{
    return PutSingle(*this, bar_.Lat, Slot, Degrees);
}
BarBuilder& BarBuilder::Distance(int Slot, double AU)
{
    return PutSingle(*this, bar_.Extra1, Slot, AU);
}
BarBuilder& BarBuilder::HelioLongitude(int Slot, double Degrees)
{
    return PutSingle(*this, bar_.Lon2, Slot, Degrees);
}
// Extra3 takes the heliocentric latitude and Extra2 the distance, so the array numbers do not
// follow the order of the setters.
BarBuilder& BarBuilder::HelioLatitude(int Slot, double Degrees)
{
    return PutSingle(*this, bar_.Extra3, Slot, Degrees);
}
BarBuilder& BarBuilder::HelioDistance(int Slot, double AU)
{
    return PutSingle(*this, bar_.Extra2, Slot, AU);
}
BarBuilder& BarBuilder::InMundo(int Slot, double Degrees)
{
    return PutSingle(*this, bar_.Extra4, Slot, Degrees);
}
// Each of the three calls checks the slot itself: slot 20 takes the longitude and then reports two
// failures, for latitude and distance.
BarBuilder& BarBuilder::Body(int Slot, double Lon, double Lat, double AU)
{
    return Longitude(Slot, Lon).Latitude(Slot, Lat).Distance(Slot, AU);
}
BarBuilder& BarBuilder::Obliquity(double Degrees)
{
    bar_.Obliquity = Degrees;
    return *this;
}
BarBuilder& BarBuilder::HourRuler(std::uint8_t Ruler, double Begin)
{
    bar_.HourRuler = Ruler;
    bar_.HourBegin = Begin;
    return *this;
}
BarBuilder& BarBuilder::LunarDay(std::uint8_t Day, double Begin)
{
    bar_.LunarDay = Day;
    bar_.LunarDayBegin = Begin;
    return *this;
}
BarBuilder& BarBuilder::NonTrading(bool On)
{
    bar_.NonTrading = On;
    return *this;
}

void PutNatalBody(qv::TChartRecord& Chart, int Slot, double Lon, double Lat, double AU)
{
    CheckSlot(Slot, qv::ChartSlotCount - 1);
    if (Slot < 0 || Slot >= qv::ChartSlotCount) return;
    const auto s = static_cast<std::size_t>(Slot);
    Chart.BodyOn[s] = 1;
    Chart.Lon[s] = Lon;
    // For slots 15 to 39 the latitude and distance arguments are dropped without a failure. For a
    // body, an omitted argument writes the empty value over what the slot held.
    if (Slot < qv::ChartBodyCount) {
        Chart.Lat[s] = Lat;
        Chart.Dist[s] = AU;
    }
}

FourMoments::FourMoments()
{
    for (qv::TBarPositions& b : bars)
        qv::ClearBarPositions(b);
}

qv::EvaluationContext FourMoments::Context() const
{
    return qv::EvaluationContext{bars[0],   bars[1],      bars[2],     bars[3],       charts[0], charts[1],
                                 charts[2], charts[3],    barStepDays, chartStepDays, barT,      chartT,
                                 tzOffset,  refineMoment, natalMotion, latitude,      longitude, nullptr};
}

} // namespace evaltest
