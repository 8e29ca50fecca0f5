/*
 * Lets the user pick two bodies, a coordinate and a projection style, and works out how many
 * synodic cycles of that pair fit into the history before the LBC. Each show runs FormShow, which
 * refills the body lists and ends in ComboBox2Click, the one place that enables the two projection
 * buttons. Either button stores ProjectionMode and closes the dialog with mrOk. AstroSeries and
 * PredictorProfile have to be set before showing, because the lists and the cycle count are read
 * from them then.
 */
#include "models/spectrum/ui/astrocycle/astronomical_cycle_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/drawing/gradient_fill.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "prices/ui/indicator_dialog_base.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace qv {

using platform::Named;

namespace {

// Indexed by the item of ComboBox5, so this order and the order of the texts added there must
// change together. The kinds don't follow the items: item 3, "Decl", gives 5 and item 4, "Geo
// Lat", gives 4.
constexpr int CoordinateKinds[] = {0, 1, 2, 5, 4, 7, 8};

} // namespace

TWWQV_Annual::TWWQV_Annual(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWQV_Annual"));
    setWindowTitle(QStringLiteral("Astronomical Cycle"));
    resize(398, 412);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    QFont symbols = platform::WidgetFont(platform::kSymbolFontName);
    symbols.setPixelSize(16);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    for (QComboBox* c : {ComboBox1, ComboBox2})
        c->setFont(symbols);
    ComboBox5 = Named(new QComboBox(this), "ComboBox5");
    ComboBox5->addItems({"Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo"});
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(ComboBox5, 0, 2);
    BitBtn1 = Named(new QPushButton("Single Projection", this), "BitBtn1");
    grid->addWidget(BitBtn1, 1, 0);
    grid->addWidget(new QLabel("Basis", this), 1, 1);
    NumInp1 = Named(new QDoubleSpinBox(this), "NumInp1");
    NumInp1->setRange(1, 500);
    NumInp1->setDecimals(2);
    NumInp1->setValue(12);
    grid->addWidget(NumInp1, 1, 2);
    grid->addWidget(new QLabel("cycles", this), 1, 3);
    ColorGrid1 = Named(new TColorGrid(this), "ColorGrid1");
    if (ColorGrid1->count() > 8) ColorGrid1->setCurrentRow(8);
    grid->addWidget(ColorGrid1, 2, 0, 1, 2);
    grid->addWidget(new QLabel("Width", this), 2, 2);
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(1, 15);
    SpinEdit1->setValue(1);
    grid->addWidget(SpinEdit1, 2, 3);
    BitBtn3 = Named(new QPushButton("Committee", this), "BitBtn3");
    grid->addWidget(BitBtn3, 3, 0);
    grid->addWidget(new QLabel("Amount Intervals", this), 3, 1);
    SpinEdit2 = Named(new QSpinBox(this), "SpinEdit2");
    SpinEdit2->setRange(2, 100);
    SpinEdit2->setValue(4);
    grid->addWidget(SpinEdit2, 3, 2);
    ComboBox3 = Named(new QComboBox(this), "ComboBox3");
    ComboBox3->addItems({"Logarithm Basis", "Linear Basis"});
    ComboBox3->setCurrentIndex(0);
    grid->addWidget(ComboBox3, 4, 0);
    auto* first = Named(new QToolButton(this), "SpeedButton1");
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumHeight(16);
    PaintBox1->OnPaint = [this](QWidget* Sender, platform::Canvas& Canvas) {
        FillRectGradient(Canvas, TRect{0, 0, Sender->width(), Sender->height()}, FirstColor, SecondColor,
                         Sender->width(), 0, 1, 1, 0);
    };
    auto* second = Named(new QToolButton(this), "SpeedButton2");
    grid->addWidget(first, 4, 1);
    grid->addWidget(PaintBox1, 4, 2);
    grid->addWidget(second, 4, 3);
    root->addLayout(grid);
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    root->addWidget(BitBtn2);
    Panel1 = Named(new QLabel(this), "Panel1");
    QFont bold = Panel1->font();
    bold.setBold(true);
    Panel1->setFont(bold);
    Panel1->setStyleSheet(QStringLiteral("background: #ffff00;"));
    root->addWidget(Panel1);

    // The activated signal fires on a choice by the user and not on changes made in code, which is
    // why FormShow calls ComboBox2Click itself after filling the lists.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox5})
        connect(c, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    // The mode is stored before the modal result ends the dialog. Cancel leaves ProjectionMode as
    // it was, so a caller can rely on it only after mrOk.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        ProjectionMode = 0;
        SetModalResult(platform::mrOk);
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        ProjectionMode = 1;
        SetModalResult(platform::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    const auto pick = [this](std::uint32_t& Colour) {
        if (const auto chosen = platform::ChooseColor(Colour)) {
            Colour = *chosen;
            PaintBox1->update();
        }
    };
    connect(first, &QToolButton::clicked, this, [this, pick] { pick(FirstColor); });
    connect(second, &QToolButton::clicked, this, [this, pick] { pick(SecondColor); });
}

int TWWQV_Annual::CoordinateKindOf(int Item)
{
    return Item >= 0 && Item < 7 ? CoordinateKinds[Item] : -1;
}

// Returns 1e10 as the mark for "no period" when a body or the coordinate is not chosen;
// ComboBox2Click tests for the same value. The body numbers come from the item data, not from the
// list positions.
double TWWQV_Annual::SynodicPeriodOfSelection() const
{
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return 1e10;
    const int kind = CoordinateKindOf(ComboBox5->currentIndex());
    if (kind < 0) return 1e10;
    return SynodicPeriod(ComboBox1->currentData().toInt(), ComboBox2->currentData().toInt(), kind);
}

void TWWQV_Annual::FormShow()
{
    // Each show steps to the next colour and wraps at the end: with 10 rows, row 9 gives 10 % 16 %
    // 10 = 0. With no current row (-1) the result is row 0.
    if (ColorGrid1->count() > 0)
        ColorGrid1->setCurrentRow((ColorGrid1->currentRow() + 1) % 16 % ColorGrid1->count());
    ComboBox1->clear();
    ComboBox2->clear();
    TBodySet all, own;
    BodySetAll(all);
    if (AstroSeries) AstroSeries->GetBodySet(own);
    const QFontMetrics metrics(ComboBox1->font());
    for (int b = 0; b < 40; ++b) {
        // A body is listed only when it is in both sets. Its number goes in as item data since
        // skipped bodies shift the positions: with bodies 0, 1 and 3 listed, body 3 is at index 2.
        if (!all.test(static_cast<std::size_t>(b)) || !own.test(static_cast<std::size_t>(b))) continue;
        const QString symbol = platform::SymbolText(BodyGlyphs[static_cast<std::size_t>(b)], &metrics);
        ComboBox1->addItem(symbol, b);
        ComboBox2->addItem(symbol, b);
    }
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    const bool intraday = AstroSeries && AstroSeries->TimeSet.IsIntraday();
    ComboBox5->setCurrentIndex(intraday ? 6 : 0);
    ComboBox2Click();
}

void TWWQV_Annual::ComboBox2Click()
{
    // Both buttons start disabled, so the early return below leaves only "Cancel" to press.
    BitBtn1->setEnabled(false);
    BitBtn3->setEnabled(false);
    Panel1->setText(QStringLiteral("Non Available"));
    const double p = SynodicPeriodOfSelection();
    if (p >= 1e10 || !PredictorProfile || p == 0) return;
    // The cycles between GetTMin and the LBC, part cycles included. With 1000 time units of
    // history and a period of 300, n is 3.33: "Single Projection" is enabled and "Committee",
    // which needs more than 4, is not. At a period of 900, n is 1.11 and both stay disabled.
    const double n = (PredictorProfile->GetLBC() - PredictorProfile->GetTMin()) / p;
    BitBtn3->setEnabled(n > 4.0);
    BitBtn1->setEnabled(n > 1.2);
    char text[64];
    std::snprintf(text, sizeof text, "Max Period=%.2f cycles", n);
    std::string status = text;
    if (!BitBtn1->isEnabled()) status += " not sufficient data!";
    Panel1->setText(platform::ToUnicode(status));
}

void TWWQV_Annual::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

void InstallAstronomicalCycle()
{
    // The factory makes the form without an owner and with null AstroSeries and PredictorProfile,
    // which the opener fills in.
    platform::RegisterFormClass(AstronomicalCycleClass, [] { return new TWWQV_Annual; });
}

} // namespace qv
