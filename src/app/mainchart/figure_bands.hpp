#pragma once
// The figures of one pass drawn in horizontal bands of the picture at once: each band has a canvas
// of its own over the same pixels that writes only the band's rows, and draws every figure in turn,
// so that within a band the figures keep their order and the picture is the one a single canvas
// draws (the pixel work divides among the bands). The calls are recorded once where they can be, and
// each band replays the recorded drawings that reach its rows.
#include <functional>
#include <vector>

namespace platform {
class Canvas;
}

namespace qv {

class TPrimitiveAbstract;
struct TFigurePass;

// One figure's drawing of a pass.
struct TFigureCall
{
    TPrimitiveAbstract* Figure = nullptr;
    const TFigurePass* Pass = nullptr;
};

using TFigureDraw = std::function<void(TPrimitiveAbstract&, platform::Canvas&, const TFigurePass&)>;
using TFigurePrepare = std::function<void(TPrimitiveAbstract&, const TFigurePass&, bool Before)>;

// Draws the calls in order in Bands bands (0: one for every 24 calls, at most 8 and the parallel
// parts, each at least 32 rows; Prepare, when given, hears each call before the bands and after
// them, on the calling thread), the canvas's pen, brush, font and pen position then as the last call
// left them; false, with nothing drawn, when the canvas paints other than a 32-bit image without a
// clip and a transform, when there is one band only or when fewer than MinCalls calls are given.
// Each call must read its figure only (or share what it works out safely) and paint through the
// canvas alone (every thread draws each figure); an exception of a call is thrown again once every
// band has stopped at it.
// With Record, the calls are made once, in runs recorded at once by the parallel parts
// (platform::DrawingRecord), each run from the state the calls before it leave, and each band
// replays those that reach its rows (0 bands: one for every RecordedCallsPerBand calls, at most
// 16), the bands' rows then shared out by the work their replays take;
// calls that cannot be recorded are drawn in every band as without it.
constexpr int RecordedCallsPerBand = 5;
bool DrawFiguresInBands(platform::Canvas& Canvas, const std::vector<TFigureCall>& Calls,
                        const TFigureDraw& Draw, const TFigurePrepare& Prepare = {}, int Bands = 0,
                        int MinCalls = 4, bool Record = true);

} // namespace qv
