/*
 * Lets the user pick a body pair or a price measure as a time metric and previews the pair's
 * clock. ChooseTimeMetric copies the metric into the combo boxes, runs the dialog modally and
 * copies the choices back on OK alone. Showing the dialog, or a user's choice in one of the three
 * pair lists, runs RefreshPreview, which fills CurveValues over CurveFrom to CurveTo;
 * PaintBox1Paint only draws what is stored there. The combo indexes are themselves the stored
 * metric values, so the order in which the lists are filled must stay as it is.
 */
#include "models/spectrum/ui/metricdialog/metric_dialog.hpp"

#include "astro/planetarytime/planetary_time.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/time_set.hpp"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {

namespace {

// One more than the 100 steps that RefreshPreview divides by, so that the last point, i = 100,
// falls exactly on CurveTo. Change both together.
constexpr int PreviewPoints = 101;

QComboBox* BoldCombo(QWidget* Parent, const char* Name)
{
    auto* c = platform::MakeCombo(Parent, Name);
    QFont f = platform::WidgetFont("Arial");
    f.setBold(true);
    c->setFont(f);
    return c;
}

} // namespace

// Only items 10 and 11 are remapped; any other value comes back unchanged, including the -1 of a
// list with no selection.
int MetricBodySlot(int Item)
{
    if (Item == 10) return 18;
    if (Item == 11) return 27;
    return Item;
}

// Both pointers may be null and are kept without ownership, so they must outlive the dialog.
// Without a planetary object the preview stays empty; without a series the location counts as 0, 0
// and the metrics file as missing.
TDD_Metric::TDD_Metric(TPlanetary_T* PlanetaryTime, const TTime_Set* Series)
    : PriceSeries(Series), Planetary(PlanetaryTime)
{
    setWindowTitle(QString::fromLatin1(TimeMetricsCaption));
    auto* root = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1, 1);

    auto* pt = new QWidget;
    auto* ptl = new QVBoxLayout(pt);
    ComboBox1 = BoldCombo(pt, "ComboBox1");
    ComboBox2 = BoldCombo(pt, "ComboBox2");
    ComboBox3 = BoldCombo(pt, "ComboBox3");
    // Both lists get the same twelve items in the same order, because an item's index is what is
    // stored as Body1 or Body2. The first item added becomes the current one, so each list starts
    // at 0.
    for (int item = 0; item < 12; ++item) {
        const QString name = QString::fromLatin1(BodyNames[static_cast<std::size_t>(MetricBodySlot(item))]);
        ComboBox1->addItem(name);
        ComboBox2->addItem(name);
    }
    for (const char* c : {"Geo", "Helio", "Phase"})
        ComboBox3->addItem(QString::fromLatin1(c));
    ComboBox3->setCurrentIndex(0);
    auto* pair = new QHBoxLayout;
    pair->addWidget(ComboBox1);
    pair->addWidget(ComboBox2);
    pair->addWidget(ComboBox3);
    ptl->addLayout(pair);
    auto* group = new QGroupBox(QStringLiteral("Planetary Time - Universal Time"), pt);
    auto* gl = new QVBoxLayout(group);
    Panel1 = new QLabel(group);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Needed for the background colour that RefreshPreview sets through the palette; a label does
    // not paint it otherwise.
    Panel1->setAutoFillBackground(true);
    PaintBox1 = new TFlickerFreePaintBox(group);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(300, 150);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox1Paint(c); };
    BitBtn3 = new QPushButton(QStringLiteral("Press this button before using planetary metrics"), group);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Panel2 = new QLabel(group);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* gauge = new QProgressBar(group);
    gauge->setObjectName(QStringLiteral("Gauge1"));
    Gauge1 = gauge;
    gl->addWidget(Panel1);
    gl->addWidget(PaintBox1, 1);
    gl->addWidget(BitBtn3);
    gl->addWidget(Panel2);
    gl->addWidget(Gauge1);
    ptl->addWidget(group, 1);
    PageControl1->addTab(pt, QStringLiteral("Planetary Time (PT)"));

    auto* price = new QWidget;
    auto* pl = new QVBoxLayout(price);
    ComboBox4 = BoldCombo(price, "ComboBox4");
    for (const char* c : {"Abs. Commutative True Range", "Commutative Valatility", "Commutative ADX",
                          "Commutative Norm Volume"})
        ComboBox4->addItem(QString::fromLatin1(c));
    pl->addWidget(ComboBox4);
    pl->addWidget(new QLabel(QStringLiteral("Under Construction"), price), 1);
    PageControl1->addTab(price, QStringLiteral("Price Time Metric"));

    auto* buttons = new QVBoxLayout;
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    root->addLayout(buttons);
    QObject::connect(OkButton, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    QObject::connect(CancelButton, &QPushButton::clicked, this,
                     [this] { SetModalResult(platform::mrCancel); });
    // The activated signal comes from the user's choice only, not from setCurrentIndex. Presetting
    // the lists in ChooseTimeMetric therefore calculates nothing; the first preview waits for the
    // show event.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3})
        QObject::connect(c, &QComboBox::activated, this, [this] {
            RefreshPreview();
            PaintBox1->update();
        });

    // The metrics file of the series: without it the button and its gauge are shown (making the file
    // is the metrics-file tool's; the button has no action here).
    bool missing = true;
    if (PriceSeries) {
        // With the error code, a path that cannot be queried counts as missing instead of throwing
        // out of the constructor.
        std::error_code error;
        const std::string name =
            MetricsFileName(PriceSeries->IsIntraday() ? 1 : 0, PriceSeries->Longitude, PriceSeries->Latitude);
        missing = !std::filesystem::exists(ProgramPath(name), error);
    }
    BitBtn3->setVisible(missing);
    Panel2->setVisible(missing);
    Gauge1->setVisible(missing);
}

TDD_Metric::~TDD_Metric() = default;

void TDD_Metric::showEvent(QShowEvent* Event)
{
    platform::Form::showEvent(Event);
    FormShow();
}

void TDD_Metric::FormShow()
{
    RefreshPreview();
}

// Recalculates curve, statistics text and panel colour from the three lists. It does not repaint
// the paint box, so a caller with the dialog already on screen must call update() afterwards.
void TDD_Metric::RefreshPreview()
{
    const int b1 = ComboBox1->currentIndex(), b2 = ComboBox2->currentIndex(), c = ComboBox3->currentIndex();
    CurveValues.Clear();
    // Times are in Julian centuries from 1900: 1950 is about 0.5 and 2050 about 1.5.
    CurveFrom = JulianCenturies1900(1950, 1, 1, 0);
    const double end = JulianCenturies1900(2050, 1, 1, 0);
    // The period is added to CurveFrom, so it counts in centuries too. A period of 0.02 (two
    // years) gives a curve from 1950 to about 1958; one above 0.25 is cut off at 2050. An empty or
    // non-finite period takes the whole span. Slots are passed here, whereas the planetary object
    // below gets the plain list indexes.
    const double synodic = SynodicPeriod(MetricBodySlot(b1), MetricBodySlot(b2), 0);
    CurveTo = IsEmptyValue(synodic) || !std::isfinite(synodic)
                  ? end
                  : std::clamp(CurveFrom + 4 * synodic, CurveFrom, end);
    const double lat = PriceSeries ? DmsToDecimal(PriceSeries->Latitude) : 0;
    const double lon = PriceSeries ? DmsToDecimal(PriceSeries->Longitude) : 0;
    if (Planetary) {
        for (int i = 0; i < PreviewPoints; ++i)
            CurveValues.Add(
                Planetary->PairAngle(b1, b2, lon, lat, CurveFrom + (CurveTo - CurveFrom) * i / 100.0, c));
        // A falling clock is turned to rise: the least-squares slope of the values on their index.
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const int n = CurveValues.Count();
        for (int i = 0; i < n; ++i) {
            const double y = CurveValues.GetItem(i);
            sx += i;
            sy += y;
            sxx += double(i) * i;
            sxy += i * y;
        }
        // For the values 3, 2, 1 the sums are sx = 3, sy = 6, sxx = 5, sxy = 4, so the slope is
        // (12 - 18) / (15 - 9) = -1 and the curve becomes -3, -2, -1. The divisor is not zero,
        // since the 101 indexes differ.
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        if (slope < 0)
            for (int i = 0; i < n; ++i)
                if (CurveValues.GetItem(i) != EmptyValue) CurveValues.SetItem(i, -CurveValues.GetItem(i));
    }
    std::string text = Planetary ? Planetary->StatisticsText(b1, b2, c) : std::string();
    if (text.empty()) text = "Not available";
    Panel1->setText(QString::fromStdString(text));
    // Light red marks a pair for which the planetary object reports a reversal, light yellow one
    // without, or no planetary object at all.
    const bool reversing = Planetary && Planetary->HasReversal(b1, b2, c) != 0;
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, reversing ? QColor(255, 178, 178) : QColor(255, 255, 128));
    Panel1->setPalette(palette);
}

void TDD_Metric::PaintBox1Paint(platform::Canvas& Canvas)
{
    const int w = PaintBox1->width(), h = PaintBox1->height();
    Canvas.brush.Style = platform::BrushStyle::Solid;
    // No values, or an empty first one, is taken as no curve: a plain silver box without a scale.
    if (CurveValues.Count() == 0 || CurveValues.GetItem(0) == EmptyValue) {
        Canvas.brush.Color = platform::clSilver;
        Canvas.FillRect(0, 0, w, h);
        return;
    }
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, 0, w, h);
    // Positions are percentages of the box: the curve takes 3 to 70 per cent of the height, and
    // the time scale the rest below it.
    const auto X = [w](int p) { return w * p / 100; };
    const auto Y = [h](int p) { return h * p / 100; };
    // The time axis in years.
    const double y0 = 1900 + CurveFrom * 100, y1 = 1900 + CurveTo * 100;
    DrawValueScale(Canvas, {X(3), Y(70), X(97), Y(100)}, "", y0, y1, 0);
    double lo = 0, hi = 0;
    // The empty marker is left out of the range, or it would distort the vertical scale of the
    // real values.
    CurveValues.MinMaxExcluding(lo, hi, EmptyValue);
    Canvas.pen.Color = platform::clRed;
    // False at the start and after each empty value, so the next real point begins a new stroke
    // instead of bridging the gap.
    bool drawing = false;
    for (int i = 0; i < CurveValues.Count(); ++i) {
        const double v = CurveValues.GetItem(i);
        if (v == EmptyValue) {
            drawing = false;
            continue;
        }
        // In a box of 400 by 200, point 50 of 101 lies at x = 12 + 376 * 50 / 100 = 200, and a
        // value halfway between lo and hi at y = 140 - 67 = 73. A constant curve has no range to
        // divide by and runs through the middle of the area.
        const int x = X(3) + (X(97) - X(3)) * i / std::max(1, CurveValues.Count() - 1);
        const int y =
            hi > lo ? Y(70) - static_cast<int>((v - lo) / (hi - lo) * (Y(70) - Y(3))) : (Y(3) + Y(70)) / 2;
        if (drawing)
            Canvas.LineTo(x, y);
        else
            Canvas.MoveTo(x, y);
        drawing = true;
    }
}

bool ChooseTimeMetric(MetricRec& Metric, const TTime_Set* PriceSeries)
{
    TPlanetary_T& program = GlobalPlanetaryTime();
    // An object without loaded records is passed as null, which the dialog treats as having no
    // preview and no statistics.
    TDD_Metric dialog(program.Loaded() ? &program : nullptr, PriceSeries);
    if (QWidget* main = QApplication::activeWindow()) dialog.setFont(main->font());
    dialog.move(QCursor::pos());
    dialog.PageControl1->setCurrentIndex(Metric.Kind == 1 ? 1 : 0);
    // An index outside the list is ignored and the list stays on its first item: a stored body of
    // 12 shows item 0, and OK then writes 0 back.
    const auto set = [](QComboBox* c, int i) {
        if (i >= 0 && i < c->count()) c->setCurrentIndex(i);
    };
    set(dialog.ComboBox1, Metric.Body1);
    set(dialog.ComboBox2, Metric.Body2);
    set(dialog.ComboBox3, Metric.Coordinate);
    set(dialog.ComboBox4, Metric.Activity);
    if (platform::RunModal(dialog) != platform::mrOk) return false;
    // Both pages are written back whichever is on top; Kind, the page index 0 or 1, tells which of
    // them applies.
    Metric.Kind = static_cast<std::uint8_t>(dialog.PageControl1->currentIndex());
    Metric.Body1 = dialog.ComboBox1->currentIndex();
    Metric.Body2 = dialog.ComboBox2->currentIndex();
    Metric.Coordinate = dialog.ComboBox3->currentIndex();
    Metric.Activity = dialog.ComboBox4->currentIndex();
    return true;
}

} // namespace qv
