/*
 * Runs a motion condition over a fixed sample path of longitudes and paints the outcome.
 * DirectionPath builds the path on first use and then hands out the same array.
 * EvaluateDirectionSample lays four neighbouring path points out as four daily bars and passes
 * them to EvaluateEvent with a request built from the definition. PaintDirectionDiagram evaluates
 * every sample first, filling backgrounds as it goes, and draws markers and path over them in a
 * second pass.
 */
#include "eventsui/editor/direction_diagram.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/evaluator/evaluate_event.hpp"
#include "events/evaluation/bar_positions.hpp"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

struct Station
{
    int Index;
    double Longitude;
};

// The path passes these points; between two of them it follows half a cosine wave, so that it is
// monotonic and its speed falls to zero at each station.
constexpr Station Stations[] = {{0, 172.454}, {11, 168.998}, {155, 289.221}, {187, 272.971}, {199, 275.984}};

constexpr double DaysPerCentury = 36525.0;

// The bottom pixel is paired with 160 degrees and the top one with 300, so a growing longitude
// climbs the box; the stations, 168.998 to 289.221, keep a margin on both sides.
int PixelOfLongitude(double L, int Height)
{
    return ValueToPixel(Height - 1, 0, 160.0, 300.0, L);
}

} // namespace

const std::array<float, DirectionPathLength>& DirectionPath()
{
    static const std::array<float, DirectionPathLength> path = [] {
        std::array<float, DirectionPathLength> l{};
        for (std::size_t s = 0; s + 1 < std::size(Stations); ++s) {
            const Station a = Stations[s], b = Stations[s + 1];
            // Both ends are included, so an inner station is written by two segments, with the
            // same longitude each time: w is 1 at the end of one and 0 at the start of the next.
            for (int i = a.Index; i <= b.Index; ++i) {
                const double t = static_cast<double>(i - a.Index) / (b.Index - a.Index);
                // Halfway between stations 11 and 155, i = 83 gives t = 72/144 = 0.5 and w = 0.5,
                // hence (168.998 + 289.221) / 2 = 229.11 degrees.
                const double w = (1 - std::cos(std::numbers::pi * t)) / 2;
                l[static_cast<std::size_t>(i)] =
                    static_cast<float>(a.Longitude + (b.Longitude - a.Longitude) * w);
            }
        }
        return l;
    }();
    return path;
}

TDirectionSample EvaluateDirectionSample(const TEventDef& Def, int i)
{
    TDirectionSample out;
    // The four bars read L[i-1] to L[i+2], so 1..197 is the widest range that stays inside the 200
    // points; any other i answers with all flags false.
    if (i < DirectionFirstSample || i > DirectionLastSample) return out;
    const auto& L = DirectionPath();
    int body = FirstSetMember(Def.Motion.V1);
    // A first member outside the chart's slots falls back to slot 0, which keeps the index into
    // lon below valid.
    if (body < 0 || body >= ChartSlotCount) body = 0;

    TSimpleEvent request;
    request.Kind = EventKind::Motion;
    request.Mode = Def._CM;
    request.Motion.V0 = 1; // transit
    request.Motion.V1 = static_cast<std::uint8_t>(body);
    request.Motion.V2 = Def.Motion.V2;
    request.Motion.V3 = Def.Motion.V3;
    request.Motion.V4 = Def.Motion.V4;
    request.Motion.V5 = 0; // ecliptic

    TBarPositions bars[4];
    TChartRecord charts[4]{};
    for (int m = 0; m < 4; ++m) {
        ClearBarPositions(bars[m]);
        ChartDoubles40 lon;
        // Only the tested body gets a longitude; the other slots hold the empty value.
        lon.fill(EmptyValue);
        lon[static_cast<std::size_t>(body)] = L[static_cast<std::size_t>(i - 1 + m)];
        DoublesToReal48x40(lon, bars[m].Lon);
        bars[m].T = (i - 1 + m) / DaysPerCentury;
    }
    TSimpleEvent answer;
    long double aux1 = 0, aux2 = 0, aux3 = 0, aux4 = 0;
    const double t = bars[1].T;
    out.Holds =
        EvaluateEvent(request, bars[0], bars[1], bars[2], bars[3], charts[0], charts[1], charts[2], charts[3],
                      answer, aux1, aux2, aux3, aux4, 1.0, 1.0, t, t, 0, true, false, 0, 0, nullptr);
    if (out.Holds) {
        out.Exact = !IsEmptyValue(answer.Value);
        out.Change = request.Mode == 1 && (answer.Motion.V4 != 0 || answer.Motion.V3 != 0);
    }
    return out;
}

void PaintDirectionDiagram(QPainter& Painter, int Width, int Height, const TEventDef& Def)
{
    Painter.fillRect(0, 0, Width, Height, Qt::white);
    const auto x = [Width](int i) {
        return ValueToPixel(0, Width - 1, DirectionFirstSample, DirectionLastSample, i);
    };
    TDirectionSample samples[DirectionLastSample + 1];
    for (int i = DirectionFirstSample; i <= DirectionLastSample; ++i) {
        samples[i] = EvaluateDirectionSample(Def, i);
        if (samples[i].Holds) Painter.fillRect(x(i), 0, x(i + 1) - x(i) + 1, Height, QColor(255, 255, 0));
    }
    const auto& L = DirectionPath();
    // The path waits for a second pass because each yellow fill is one pixel wider than its step
    // and would cover a line already drawn at the next sample.
    for (int i = DirectionFirstSample; i <= DirectionLastSample; ++i) {
        const TDirectionSample& s = samples[i];
        if (s.Holds && s.Change) {
            Painter.setPen(QPen(QColor(0, 128, 128), 1));
            Painter.drawLine(x(i), 0, x(i), Height - 1);
        }
        if (!s.Holds)
            Painter.setPen(QPen(Qt::black, 1));
        else
            Painter.setPen(QPen(QColor(255, 0, 0), s.Exact ? 4 : 2));
        Painter.drawLine(x(i), PixelOfLongitude(L[static_cast<std::size_t>(i)], Height), x(i),
                         PixelOfLongitude(L[static_cast<std::size_t>(i + 1)], Height));
    }
}

} // namespace qv
