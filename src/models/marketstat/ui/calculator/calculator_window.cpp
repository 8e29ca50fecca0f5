/*
 * Runs trading replays on a price history and shows the outcome as text and two histograms. The
 * constructor builds the widgets and binds both painters to Result; Calculate reads the inputs,
 * refills Result, rewrites the text and asks for a repaint. The painters keep no copy, so what
 * they draw is what Result holds at that moment. The price series is borrowed, so the window
 * closes itself when told that the data is released.
 */
#include "models/marketstat/ui/calculator/calculator_window.hpp"

#include "app/session/analysis_session.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/ui/economics/economic_frame.hpp"
#include "platform/ui/window_messages.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// The histogram of one list over 1..100 % of the width and 1..75 % of the height, its value scale
// below it; nothing but white for an empty list.
void DrawDistribution(const TOrvuDoubleList& List, QWidget* Box, platform::Canvas& Canvas)
{
    const TRect box{0, 0, Box->width(), Box->height()};
    Canvas.brush = platform::Brush{platform::clWhite};
    Canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
    double lo = 0, hi = 0;
    List.MinMax(lo, hi);
    // Without this exit the histogram and the scale would get no usable value range.
    if (List.Count() == 0 || lo > hi) return;
    // Both parts are laid out on a 1..100 grid and share row 75, so they stay joined at any box
    // size; the rows below 95 stay white.
    const TRect frame{1, 1, 100, 100};
    TRect chart, scale;
    MapRect(frame, TRect{1, 1, 100, 75}, box, chart);
    MapRect(frame, TRect{1, 75, 100, 95}, box, scale);
    Canvas.pen = platform::Pen{};
    DrawHistogram(List, Canvas, chart, 25, lo, hi, nullptr);
    DrawValueScale(Canvas, scale, "%", lo, hi, 0);
}

} // namespace

TWWQV_Calculator::TWWQV_Calculator(const TTime_Set* Series, platform::Form* owner)
    : platform::Form(owner), Series_(Series)
{
    setWindowTitle("Calculator");
    resize(619, 457);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    auto* curve = new QWidget(PageControl1);
    auto* curveLayout = new QVBoxLayout(curve);
    PageControl2 = new QTabWidget(curve);
    PageControl2->setTabPosition(QTabWidget::West);
    Memo1 = new QPlainTextEdit(PageControl2);
    Memo1->setReadOnly(true);
    PaintBox1 = new TFlickerFreePaintBox(PageControl2);
    PaintBox3 = new TFlickerFreePaintBox(PageControl2);
    PageControl2->addTab(Memo1, "Info");
    PageControl2->addTab(PaintBox1, "Profit Ditribution");
    PageControl2->addTab(PaintBox3, "Capital Distribution");
    curveLayout->addWidget(PageControl2, 1);
    auto* options = new QGroupBox("Options", curve);
    auto* row = new QHBoxLayout(options);
    SpinEdit1 = new QSpinBox(options);
    SpinEdit1->setRange(0, 100);
    SpinEdit1->setValue(60);
    SpinEdit2 = new QSpinBox(options);
    // The minimum of 1 keeps the horizon at least one bar ahead.
    SpinEdit2->setRange(1, 100000);
    SpinEdit2->setValue(5);
    BitBtn1 = new QPushButton("Calculate", options);
    row->addWidget(new QLabel("You predict with probability", options));
    row->addWidget(SpinEdit1);
    row->addWidget(new QLabel("%", options));
    row->addWidget(new QLabel("Forecast horizon", options));
    row->addWidget(SpinEdit2);
    row->addWidget(new QLabel("bars ahead", options));
    row->addWidget(BitBtn1);
    curveLayout->addWidget(options);
    PageControl1->addTab(curve, "Profit Curve");

    FFr_Economic1 = new TFFr_Economic(PageControl1);
    PageControl1->addTab(FFr_Economic1, "Trade Options");
    // The defaults go in first, so that the choice of the last entry below is not overwritten by
    // them.
    FFr_Economic1->SetDefaults();
    FFr_Economic1->ComboBox2->setCurrentIndex(FFr_Economic1->ComboBox2->count() - 1); // "100%"

    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) { DrawDistribution(Result.Profits, w, c); };
    PaintBox3->OnPaint = [this](QWidget* w, platform::Canvas& c) { DrawDistribution(Result.Capitals, w, c); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Calculate(); });
}

void TWWQV_Calculator::Calculate()
{
    // The economics are read even without a series; Result, the text and the pictures then stay as
    // they were.
    FFr_Economic1->ReadSettings(Economics);
    if (!Series_) return;
    // With the initial inputs this asks for forecasts right 60 percent of the time, 5 bars ahead.
    CalculateTrading(*Series_, Economics, SpinEdit1->value(), SpinEdit2->value(), Result, Seed);
    Memo1->clear();
    for (const std::string& line : Result.Lines)
        Memo1->appendPlainText(QString::fromStdString(line));
    PaintBox1->update();
    PaintBox3->update();
}

void TWWQV_Calculator::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // Series_ points into the data being released, so the window must go. deleteLater also covers
    // a window created without delete-on-close, and waits until this handler has returned.
    if (message == platform::WM_DATA_RELEASED) {
        close();
        deleteLater();
        return;
    }
    platform::Form::OnMessage(message, wParam, lParam);
}

TWWQV_Calculator* OpenCalculatorWindow()
{
    TFindDynamic* series = ProgramSeries();
    // The window gets the address of a member of the session's series, or null when there is none;
    // it then opens but calculates nothing.
    auto* w = new TWWQV_Calculator(series ? &series->TimeSet : nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace qv
