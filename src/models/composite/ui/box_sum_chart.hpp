#pragma once
// The Box's sum chart as both composite versions' Box windows show it: the block summaries of its
// curves, the mouse over it (the rubber band, the moment under the pointer, the release's level
// mark, zoom and selected interval) and the controls its tool bar and term list share.
#include "core/geometry/rect.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/box_painting.hpp"
#include "models/composite/ui/mouse_hook.hpp"

#include <functional>
#include <initializer_list>

class QComboBox;
class QToolButton;
class QWidget;

namespace platform {
class Canvas;
}

namespace qv {
class TFlickerFreePaintBox;
namespace composite {
class TCompositeBox;
class TCompTerm;
} // namespace composite
} // namespace qv

namespace qv::compositeui {

// The block summaries of the sum, target and term curves the sum chart draws: the sum's and the
// target's built again when their length changed (they change only through a recalculation of the
// sum), a term's when another term is drawn.
class SumChartBlocks
{
public:
    // The chart's view of Box with Term (none: no term line) and the buy/sell points.
    composite::SumChartView View(const composite::TCompositeBox& Box, const composite::TCompTerm* Term,
                                 bool BuySell);
    // The term's blocks are built again at the next view (its list changed).
    void ForgetTerm() { termOf_ = nullptr; }
    // The sum changed: its and the target's blocks built now (Rebuild) or at the next view (Reset), the
    // term's at the next view.
    void Rebuild(const composite::TCompositeBox& Box);
    void Reset();

private:
    TCurveBlocks composite_, target_, term_;
    const composite::TCompTerm* termOf_ = nullptr;
};

// --- the mouse over the sum chart ---
// A press: the rubber band's anchor.
void SumChartPress(composite::TCompositeBox& Box, int X, int Y);
// A move: the band follows (Chart repainted); with a history, Window's caption shows the moment under
// the pointer, which the windows hear of.
void SumChartMove(composite::TCompositeBox& Box, QWidget& Window, QWidget& Chart, int X, int Y);
// The mouse tools of the chart's tool bar, as they stand at a release.
struct SumChartTools
{
    bool LevelMark = false; // "|"
    bool Zoom = false;      // "Z" or "Z$"
    bool Trade = false;     // "$" or "Z$"
};
// A release over Chart: with a history and a band, the level mark (the mark tool), or a drag over
// more than two bars zooms the view to them and hands them to Trade; the band then goes and the
// chart is repainted.
void SumChartRelease(composite::TCompositeBox& Box, QWidget& Chart, int X, int Y, const SumChartTools& Tools,
                     const std::function<void(int First, int Last)>& Trade);
// The band of a drag, drawn from its state over the picture.
void PaintSumChartBand(platform::Canvas& Canvas, const composite::TCompositeBox& Box);
// Window's PaintBox1MouseDown, ...Move and ...Up hear Chart's mouse.
template <class Window> void HookSumChart(Window* W, QWidget* Chart)
{
    auto* hook = new MouseHook(W);
    hook->Down = [W](int X, int Y) { W->PaintBox1MouseDown(X, Y); };
    hook->Move = [W](int X, int Y) { W->PaintBox1MouseMove(X, Y); };
    hook->Up = [W](int X, int Y) { W->PaintBox1MouseUp(X, Y); };
    Chart->installEventFilter(hook);
}

// --- the controls both Box windows make ---
// "Chart": the compact mode's switch, down, in bold Arial.
QToolButton* MakeChartModeButton(QWidget* Parent);
// The interval of the correlation: "A", "B", "A+B", "C", "B+C", "$", its items drawn by the program.
QComboBox* MakeIntervalCombo(QWidget* Parent);
// The chart's mouse tools, one down at a time, Down pressed.
void GroupMouseTools(QWidget* Parent, std::initializer_list<QToolButton*> Tools, QToolButton* Down);
// The sum chart under a cross cursor, its mouse moves heard, painted by Paint.
TFlickerFreePaintBox* MakeSumChart(QWidget* Parent, int MinimumHeight,
                                   std::function<void(platform::Canvas&)> Paint);

} // namespace qv::compositeui
