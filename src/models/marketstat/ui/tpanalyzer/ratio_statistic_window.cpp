/*
 * Paints the pooled price and time ratios as two density curves and reads the ratio under the
 * mouse back from them. Each paint callback hands its sample list to PaintRatioDistribution, which
 * also fills the window's Min, Max and Plot members for that box. MouseMove later uses those
 * members to turn a pixel column back into a ratio, so the read-out depends on the last paint. A
 * Min of 1e10 is the shared mark for a box that has no distribution.
 */
#include "models/marketstat/ui/tpanalyzer/ratio_statistic_window.hpp"

#include "core/drawing/price_scale.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <cstdio>

namespace qv {

using platform::Named;

bool PaintRatioDistribution(platform::Canvas& Canvas, const TRect& Client, const TOrvuDoubleList& List,
                            const std::string& Caption, bool Fib, platform::TColor FibColor,
                            const TStandardRatioTable& Ratios, double& Min, double& Max, TRect& Plot)
{
    // PoolRange sets Min and Max before anything is drawn. When it fails, neither the canvas nor
    // Plot is touched, so Plot may still hold an earlier rectangle and callers must test Min
    // first.
    if (!PoolRange(List, Min, Max)) return false;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    // Both areas are laid out on a grid from 1 to 100 and mapped into Client, so they follow the
    // box size. They share the columns 3 to 97, which keeps the scale under the curve lined up
    // with it.
    const TRect frame{1, 1, 100, 100};
    TRect scale;
    MapRect(frame, TRect{3, 75, 97, 100}, Client, scale);
    MapRect(frame, TRect{3, 3, 97, 70}, Client, Plot);
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    DrawValueScale(Canvas, scale, "", Min, Max, 0);
    Canvas.pen.Color = 0x0000FF;
    Canvas.pen.Width = 2;
    DrawDensity(List, &Canvas, Plot, 70, 10, Min, Max, 1, nullptr);
    Canvas.pen.Width = 1;
    if (Fib) {
        Canvas.pen.Color = FibColor;
        // Each enabled ratio is tried on both sides of zero, because the samples may be negative.
        // With a range of -2 to 1, a ratio of 0.5 gives lines at 0.5 and -0.5.
        for (const double sign : {1.0, -1.0})
            for (const TStandardRatio& s : Ratios) {
                if (s.Value == EmptyRatioSlot || !s.Enabled) continue;
                const double v = sign * s.Value;
                // The product is positive only when v lies outside the range: for 0.2 to 3, v =
                // -0.5 gives -0.7 * -3.5 > 0 and is skipped. A value exactly on either end gives
                // zero and is drawn.
                if ((v - Min) * (v - Max) > 0) continue;
                const int x = ValueToPixel(Plot.Left, Plot.Right, Min, Max, v);
                Canvas.MoveTo(x, Plot.Bottom);
                Canvas.LineTo(x, Plot.Top);
            }
    }
    // A clear brush keeps the caption from painting a background box over the curve. The solid
    // brush and black font are set again afterwards for whatever draws next on this canvas.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = 0x808000;
    TRect at;
    MapRect(frame, TRect{1, 1, 1, 1}, Client, at);
    Canvas.TextOut(at.Left, at.Top, Caption);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.font.Color = platform::clBlack;
    return true;
}

TWW_Zigzag_Stat::TWW_Zigzag_Stat(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(RatioStatisticCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(420, 360);
    auto* top = new QVBoxLayout(this);
    auto* splitter = Named(new QSplitter(Qt::Vertical, this), "Splitter1");
    top->addWidget(splitter);
    auto* upper = new QGroupBox("Price Ratio Distribution", splitter);
    auto* ul = new QVBoxLayout(upper);
    PaintBox1 = Named(new TFlickerFreePaintBox(upper), "PaintBox1");
    ul->addWidget(PaintBox1, 1);
    auto* tools = new QHBoxLayout;
    Panel2 = Named(new QLabel("....", upper), "Panel2");
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet("background-color: rgb(255, 255, 128);");
    tools->addWidget(Panel2, 1);
    CheckBox6 = Named(new QCheckBox("Fib", upper), "CheckBox6");
    CheckBox6->setStyleSheet("color: rgb(255, 0, 255);");
    tools->addWidget(CheckBox6);
    BitBtn1 = Named(new QPushButton("Clear", upper), "BitBtn1");
    tools->addWidget(BitBtn1);
    ul->addLayout(tools);
    auto* lower = new QGroupBox("Time Ratio Distribution", splitter);
    auto* ll = new QVBoxLayout(lower);
    PaintBox2 = Named(new TFlickerFreePaintBox(lower), "PaintBox2");
    ll->addWidget(PaintBox2, 1);
    // Without mouse tracking Qt reports moves only while a button is held. The filter brings both
    // boxes' moves to eventFilter.
    for (TFlickerFreePaintBox* b : {PaintBox1, PaintBox2}) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    // The callbacks pass PriceMin, PriceMax and PricePlot, or their time counterparts, by
    // reference, so each repaint renews what MouseMove reads.
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) {
        PaintRatioDistribution(c, TRect{0, 0, PaintBox1->width(), PaintBox1->height()}, Pool.PriceRatios,
                               PriceCaption(), CheckBox6->isChecked(), 0xFF00FF, StandardRatios(), PriceMin,
                               PriceMax, PricePlot);
    };
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& c) {
        PaintRatioDistribution(c, TRect{0, 0, PaintBox2->width(), PaintBox2->height()}, Pool.TimeRatios,
                               TimeCaption(), CheckBox6->isChecked(), 0xFF00FF, StandardRatios(), TimeMin,
                               TimeMax, TimePlot);
    };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(CheckBox6, &QCheckBox::clicked, this, [this] { Repaint(); });
}

std::string TWW_Zigzag_Stat::PriceCaption() const
{
    return "Sample Size=" + std::to_string(Pool.PriceRatios.Count()) + " TP, " +
           std::to_string(Pool.ZigzagCount) + " zigzags";
}

std::string TWW_Zigzag_Stat::TimeCaption() const
{
    return "Sample Size=" + std::to_string(Pool.TimeRatios.Count());
}

void TWW_Zigzag_Stat::Repaint()
{
    PaintBox1->update();
    PaintBox2->update();
}

// Update only schedules a paint, so both minimums are reset here to silence the read-out at once.
// The maximums can stay, since MouseMove tests the minimum alone.
void TWW_Zigzag_Stat::BitBtn1Click()
{
    Pool.Clear();
    PriceMin = TimeMin = 1e10;
    Repaint();
}

void TWW_Zigzag_Stat::MouseMove(bool Price, int X)
{
    const double min = Price ? PriceMin : TimeMin, max = Price ? PriceMax : TimeMax;
    if (min == 1e10) return;
    const TRect& plot = Price ? PricePlot : TimePlot;
    // This is the inverse of the mapping used for the lines: Plot.Left stands for min and
    // Plot.Right for max. With a range of 0 to 2 over pixels 10 to 210, X = 60 reads 0.5.
    const double r = static_cast<double>(LinearInterp(min, max, plot.Left, plot.Right, X));
    char text[64];
    std::snprintf(text, sizeof text, "%6.4f", r);
    Panel2->setText(platform::ToUnicode(std::string(Price ? "Price Ratio=" : "Time Ratio=") + text));
}

bool TWW_Zigzag_Stat::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed here and still goes on to the base class. The sender decides
    // whether the price or the time range is used.
    if (event->type() == QEvent::MouseMove && (watched == PaintBox1 || watched == PaintBox2))
        MouseMove(watched == PaintBox1, static_cast<QMouseEvent*>(event)->position().toPoint().x());
    return platform::Form::eventFilter(watched, event);
}

void TWW_Zigzag_Stat::closeEvent(QCloseEvent* event)
{
    // Closing hides the window; the pool stays with the analyzer.
    event->ignore();
    hide();
}

} // namespace qv
