#pragma once
// The 'Efficiency Test' window's drawings on a canvas: the main diagram of the average move per
// offset with its control curve and the selection arrow, and the 'Testing Interval' strip with the
// mapping of a drag on it to a new testing interval. The window hands in its state as a view.
#include "core/geometry/rect.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/efficiency/move_table.hpp"
#include "platform/canvas/canvas.hpp"

#include <QPoint>
#include <vector>

namespace qv {

class TFindDynamic;

// Whose diagram: the 'Efficiency Test', the sister test of one astrological event, or of an events
// formula (a flat profile blank white, values as (v - 1) 100 "%" around the neutral 1).
enum class DiagramLook : std::int8_t { Test, Event, Formula };

struct EfficiencyDiagramView
{
    DiagramLook Look = DiagramLook::Test;
    const MoveTable* Table = nullptr;
    const TFindDynamic* Series = nullptr;
    bool OffsetAxis = true;    // the occurrence box shows "#Before/After"
    double ChosenMoment = 0;   // else the time axis is centred on this occurrence
    bool Instant = true;       // the definition is instantaneous
    bool ShowControl = true;   // 'Control' is ticked
    int FromOffset = NoOffset; // the selection, NoOffset for none
    int ToOffset = NoOffset;
    int UpCount = 0; // the selection's trades
    int DownCount = 0;
};

// What a paint leaves for the hit test and the timer.
struct EfficiencyDiagramResult
{
    bool PaintedCurve = false;
    std::vector<QPoint> Points; // offset j at j + N
};

EfficiencyDiagramResult PaintEfficiencyDiagram(platform::Canvas& Canvas, const TRect& Client,
                                               const EfficiencyDiagramView& View);

// The strip: the testing interval From..To in light green over FirstT..LastT, the time axis below
// the top 15 pixels and a teal mark per occurrence (Marks), or per trade red for a rise and blue
// otherwise (Trades, when a selection exists).
// The sister tests' strip (Sister) is white with the interval as a lime bar in its top 5 pixels and
// the time axis from 6 pixels below its top, without marks.
void PaintTestingStrip(platform::Canvas& Canvas, const TRect& Client, const TFindDynamic& Series,
                       double TestFrom, double TestTo, const std::vector<double>& Marks,
                       const std::vector<TInfo>* Trades, bool Sister = false);

// The testing interval a drag from pixel column AnchorX to ReleaseX of the strip gives.
TestingInterval StripDragInterval(const TFindDynamic& Series, const TRect& Client, int AnchorX, int ReleaseX);

// 'All': the whole history.
TestingInterval WholeTestingInterval(const TFindDynamic& Series);

} // namespace qv
