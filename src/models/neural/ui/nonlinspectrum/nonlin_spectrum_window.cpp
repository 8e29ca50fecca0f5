/*
 * Shows a spectrum as a curve whose period range can be zoomed with the mouse. SetSpectrum stores
 * the data and opens the view on its bounds, RecalcPoints derives Points from it, and Paint draws
 * Points through the view. Mouse events of the paint box come in through eventFilter; a finished
 * drag becomes the new period range by way of PeriodAtX. A change of smoothing replaces Points
 * alone, so the zoom stays.
 */
#include "models/neural/ui/nonlinspectrum/nonlin_spectrum_window.hpp"

#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/named.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

using platform::Named;

namespace {

// The plot's band and the scale's band of R.
TRect PlotBand(const TRect& R)
{
    // Whole-number percentages: a box of 600 by 300 gives a plot from 18 to 588 across and 6 to
    // 195 down.
    const int w = R.Right - R.Left, h = R.Bottom - R.Top;
    return {R.Left + w * 3 / 100, R.Top + h * 2 / 100, R.Left + w * 98 / 100, R.Top + h * 65 / 100};
}

TRect ScaleBand(const TRect& R)
{
    // Left and right match PlotBand, so the scale lies under the curve; the top is the plot's
    // bottom at 65 percent.
    const int w = R.Right - R.Left, h = R.Bottom - R.Top;
    return {R.Left + w * 3 / 100, R.Top + h * 65 / 100, R.Left + w * 98 / 100, R.Top + h * 97 / 100};
}

} // namespace

TWWQV_NN_NonLinSpectr::TWWQV_NN_NonLinSpectr(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle(QString::fromLatin1(NonLinearSpectrumCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Qt deletes the window after it closes, so a pointer kept from ShowNonLinearSpectrum must not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose, true);
    resize(600, 360);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Smooth Factor"), this));
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 0, 100, 0);
    bar->addWidget(SpinEdit1);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Fit"), this), "BitBtn1");
    bar->addWidget(BitBtn1);
    Panel1 = Named(new QLabel(this), "Panel1");
    bar->addWidget(Panel1, 1);
    top->addLayout(bar);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    // Without tracking, Qt reports moves only while a button is held, and Panel1 would not follow
    // a free mouse.
    PaintBox1->setMouseTracking(true);
    PaintBox1->installEventFilter(this);
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        Paint(canvas, {0, 0, sender->width(), sender->height()});
    };
    top->addWidget(PaintBox1, 1);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RecalcPoints(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TWWQV_NN_NonLinSpectr::SetSpectrum(TNonLinSpectrum Data)
{
    Spectrum = std::move(Data);
    ViewMinPeriod = Spectrum.MinPeriod;
    ViewMaxPeriod = Spectrum.MaxPeriod;
    ViewMinRMS = Spectrum.MinRMS;
    ViewMaxRMS = Spectrum.MaxRMS;
    RecalcPoints();
}

void TWWQV_NN_NonLinSpectr::RecalcPoints()
{
    Points = NonLinearSpectrumPoints(Spectrum, SpinEdit1->value());
    PaintBox1->update();
}

void TWWQV_NN_NonLinSpectr::Paint(platform::Canvas& Canvas, const TRect& R) const
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    // A spectrum without infos keeps the bounds 1e16 and -1e16, which fail this test; only the
    // white ground is painted then.
    if (Points.Count() == 0 || !(ViewMinPeriod <= ViewMaxPeriod)) return;
    Canvas.pen = platform::Pen{platform::clRed};
    DrawCurve(Points, Canvas, PlotBand(R), ViewMinPeriod, ViewMaxPeriod);
    Canvas.pen = platform::Pen{platform::clBlack};
    Canvas.font.Color = platform::clBlack;
    DrawValueScale(Canvas, ScaleBand(R), "", ViewMinPeriod, ViewMaxPeriod, 0);
    // The frame takes the smaller x first, so a drag to the left is drawn as well.
    if (DragX != NoDrag && DragToX != NoDrag)
        Canvas.DrawFocusRect(std::min(DragX, DragToX), R.Top, std::max(DragX, DragToX), R.Bottom);
}

double TWWQV_NN_NonLinSpectr::PeriodAtX(int X) const
{
    // At least 1, to keep the division valid for a box without width. With a view of 10 to 50 and
    // a width of 400, x = 100 gives 10 + 40 * 100 / 400 = 20.
    const int w = std::max(1, PaintBox1->width());
    return ViewMinPeriod + (ViewMaxPeriod - ViewMinPeriod) * static_cast<double>(X) / w;
}

void TWWQV_NN_NonLinSpectr::PlotMouseDown(int X)
{
    // Both ends start at the same x; PlotMouseMove then moves only DragToX.
    DragX = X;
    DragToX = X;
}

void TWWQV_NN_NonLinSpectr::PlotMouseMove(int X)
{
    if (DragX != NoDrag) {
        DragToX = X;
        PaintBox1->update();
    }
    // The period under the mouse is shown with or without a drag.
    if (Points.Count() > 0) Panel1->setText(QString::fromStdString(DurationToText(0, PeriodAtX(X))));
}

void TWWQV_NN_NonLinSpectr::PlotMouseUp(int X)
{
    // A release that no press began must not change the view.
    if (DragX == NoDrag) return;
    // Both periods are taken before the view changes, since PeriodAtX reads the view bounds;
    // setting one bound first would shift the other result.
    double a = PeriodAtX(DragX), b = PeriodAtX(X);
    if (a > b) std::swap(a, b);
    DragX = DragToX = NoDrag;
    ViewMinPeriod = a;
    ViewMaxPeriod = b;
    PaintBox1->update();
}

void TWWQV_NN_NonLinSpectr::BitBtn1Click()
{
    // The bounds come from Points, so after smoothing the RMS range can be narrower than the one
    // SetSpectrum took from the raw values.
    Points.MinMax(ViewMinPeriod, ViewMaxPeriod, ViewMinRMS, ViewMaxRMS);
    PaintBox1->update();
}

bool TWWQV_NN_NonLinSpectr::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1) {
        // A double click event is a QMouseEvent too but matches no branch below, so it starts no
        // drag and the release after it is ignored by PlotMouseUp.
        if (const auto* m = dynamic_cast<QMouseEvent*>(Event)) {
            const int x = m->position().toPoint().x();
            if (Event->type() == QEvent::MouseButtonPress)
                PlotMouseDown(x);
            else if (Event->type() == QEvent::MouseMove)
                PlotMouseMove(x);
            else if (Event->type() == QEvent::MouseButtonRelease)
                PlotMouseUp(x);
        }
    }
    // The event is passed on, so the paint box still handles it itself.
    return platform::Form::eventFilter(Watched, Event);
}

TWWQV_NN_NonLinSpectr* ShowNonLinearSpectrum(const TEvList& Inputs, TNeuroNet& Net)
{
    // Created without an owner; its delete-on-close attribute frees it.
    auto* window = new TWWQV_NN_NonLinSpectr;
    window->setFont(MainWindowQFont());
    window->SetSpectrum(FillNonLinearSpectrum(Inputs, Net));
    window->show();
    return window;
}

} // namespace qv
