/*
 * Draws the whole time range of a series into one off-screen image, sized from the scroll box
 * height and two program-wide factors, and shows it in a scrollable label with a squeezed copy
 * below. Render is the centre: Redraw stores the spin box values in the factors and calls it, and
 * a finished mouse drag changes the interval mask of the series and calls it again. The
 * constructor draws nothing, so there is no picture before the first Render. The window holds a
 * plain pointer to the series, which must stay alive while the window uses it.
 */
#include "chart/ui/views/magnify_window.hpp"

#include "chart/ui/views/main_view_window.hpp"
#include "chart/views/view_rules.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/chart/slot_curves.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

constexpr const char* NoMemoryMessage = "Not enough memory !";
constexpr double NoTimeLimit = 10000.0;

} // namespace

// The spin boxes are connected to nothing, so an edited factor has no effect until RedrawClick
// reads it.
TDD_Sel1::TDD_Sel1(TFindDynamic* Series) : FindDynamic(Series)
{
    setWindowTitle(QStringLiteral("Magnify Window"));
    resize(700, 520);
    SpinX = new QSpinBox(this);
    SpinX->setRange(1, 200);
    SpinX->setPrefix(QStringLiteral("X multiply factor="));
    SpinY = new QSpinBox(this);
    SpinY->setRange(100, 2000);
    SpinY->setPrefix(QStringLiteral("Y multiply factor "));
    SpinY->setSuffix(QStringLiteral("%"));
    SpinX->setValue(MagnifyXFactor);
    SpinY->setValue(MagnifyYFactor);
    ButtonRedraw = new QPushButton(QStringLiteral("Redraw"), this);
    ButtonProperty = new QPushButton(QStringLiteral("..."), this);
    ButtonProperty->setToolTip(QStringLiteral("Windows Property"));
    ScrollBox = new QScrollArea(this);
    PaintBox = new QLabel;
    PaintBox->installEventFilter(this);
    // setWidget takes ownership of the label, which is why it is created without a parent.
    ScrollBox->setWidget(PaintBox);
    Overview = new QLabel(this);
    Overview->setFixedHeight(60);
    auto* top = new QHBoxLayout;
    top->addWidget(SpinX);
    top->addWidget(SpinY);
    top->addWidget(ButtonRedraw);
    top->addWidget(ButtonProperty);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(ScrollBox, 1);
    l->addWidget(Overview);
    connect(ButtonRedraw, &QPushButton::clicked, this, [this] { RedrawClick(); });
    connect(ButtonProperty, &QPushButton::clicked, this, [this] { PropertyClick(); });
}

int TDD_Sel1::BaseHeight() const
{
    // The floor of 1 matters for a very low window: a viewport of 425 gives 400, one of 20 gives 1
    // and not -5.
    return std::max(1, ScrollBox->viewport()->height() - 25);
}

// Works on a local image and replaces Picture and both labels only at the end, so a false return
// leaves the previous picture on screen. Without a series or bars it still succeeds, with a plain
// white picture.
bool TDD_Sel1::Render()
{
    const TPictureSize size = MagnifyPictureSize(BaseHeight(), MagnifyXFactor, MagnifyYFactor);
    // The size is tested before it is narrowed to int. An image within the limits can still fail
    // to allocate, which isNull reports below.
    if (size.Width <= 0 || size.Height <= 0 || size.Width > 32767 || size.Height > 32767) return false;
    QImage picture(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
    if (picture.isNull()) return false;
    picture.fill(Qt::white);
    const int w = picture.width(), h = picture.height();
    if (FindDynamic && FindDynamic->TimeSet.Count() > 0) {
        TTime_Set& s = FindDynamic->TimeSet;
        platform::Canvas c(&picture);
        const TMagnifySplit split = MagnifySplit(h);
        // The split is in percent of the height. With 60 for price and 20 for volume, a height of
        // 1000 would end the price band at 600 and the volume band at 800; with slot 4 hidden the
        // price band takes both shares and ends at 800.
        const bool volume = s.ShownSlots.test(4);
        const int priceBottom =
            static_cast<int>(h * (volume ? split.Price : split.Price + split.Volume) / 100);
        const int volumeBottom = static_cast<int>(h * (split.Price + split.Volume) / 100);
        const TRect price{0, 0, w - 1, priceBottom}, volumeBand{0, priceBottom, w - 1, volumeBottom},
            indicators{0, volumeBottom, w - 1, h - 1};
        const double from = FindDynamic->TMin, to = FindDynamic->TMax;
        if (volume)
            PaintSlot(s, c, volumeBand, 4, static_cast<platform::TColor>(s.SlotColor[4]),
                      static_cast<platform::TColor>(s.SlotColor2[4]), SlotPolyline, from, to, 0, NoTimeLimit);
        // Drawn before the price bars and the other slots, so that these lie on top of the
        // intervals.
        FindDynamic->DrawIntervals(c, price, 0xC0C0C0);
        if (PriceBarsShown)
            PaintSlot(s, c, price, 3, static_cast<platform::TColor>(s.SlotColor[3]),
                      static_cast<platform::TColor>(s.SlotColor2[3]), SlotPolyline, from, to, 0, NoTimeLimit);
        TByteSet shown = s.ShownSlots;
        // Slot 4 was painted in its own band above. It is dropped from a local copy, so the series
        // keeps its set of shown slots.
        shown.reset(4);
        PaintSelectedSlots(s, c, price, shown, s.SlotColor, s.SlotColor2, SlotPolyline, from, to, 0,
                           NoTimeLimit);
        c.pen.Color = platform::clBlack;
        c.pen.Width = 1;
        c.MoveTo(0, price.Bottom);
        c.LineTo(w, price.Bottom);
        FindDynamic->DrawTimeScale(c, indicators, from, to);
    }
    Picture = picture;
    PaintBox->setPixmap(QPixmap::fromImage(Picture));
    // The scroll area does not resize its widget by default, so the label is given the picture's
    // size here. DragSelect relies on this width to turn mouse positions into bars.
    PaintBox->resize(w, h);
    Overview->setPixmap(
        QPixmap::fromImage(Picture.scaled(std::max(1, Overview->width()), Overview->height())));
    return true;
}

// Render reads the global factors, so they are changed first and put back if it fails, together
// with the spin boxes.
void TDD_Sel1::RedrawClick()
{
    const std::int32_t oldX = MagnifyXFactor, oldY = MagnifyYFactor;
    MagnifyXFactor = SpinX->value();
    MagnifyYFactor = SpinY->value();
    if (Render()) return;
    platform::MessageBox(NoMemoryMessage, "", platform::MessageButtons::Ok);
    MagnifyXFactor = oldX;
    MagnifyYFactor = oldY;
    SpinX->setValue(oldX);
    SpinY->setValue(oldY);
    Render();
}

// Edits a copy of the interval mask, hands the whole mask back to the series and redraws; bars
// outside the drag keep their state.
void TDD_Sel1::DragSelect(int X1, int X2, bool Add)
{
    if (!FindDynamic) return;
    const int n = FindDynamic->BarCount();
    int i1 = 1, i2 = 1;
    DragBarRange(X1, X2, 0, std::max(1, PaintBox->width() - 1), n, i1, i2);
    std::vector<std::uint8_t> mask = FindDynamic->GetIntervalMask();
    mask.resize(static_cast<std::size_t>(std::max(n, 0)), 0);
    // Bars count from 1 and the mask from 0: a range of 3 to 5 changes entries 2 to 4. The test
    // against n keeps the index inside the mask and skips the loop when there are no bars.
    for (int b = i1; b <= i2 && b <= n; ++b)
        mask[static_cast<std::size_t>(b - 1)] = Add ? 1 : 0;
    FindDynamic->SetIntervalsFromMask(mask);
    Render();
}

// Handles press and release on the picture label, whose coordinates are picture pixels. The button
// released decides the action: the right one removes, others add.
bool TDD_Sel1::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox) {
        if (Event->type() == QEvent::MouseButtonPress) {
            dragStartX_ = static_cast<QMouseEvent*>(Event)->position().toPoint().x();
            return true;
        }
        if (Event->type() == QEvent::MouseButtonRelease && dragStartX_ != -1000) {
            const auto* m = static_cast<QMouseEvent*>(Event);
            const int start = dragStartX_;
            // -1000 means that no drag is open. It is restored before the selection runs, so a
            // release without a new press does nothing.
            dragStartX_ = -1000;
            DragSelect(start, m->position().toPoint().x(), m->button() != Qt::RightButton);
            return true;
        }
    }
    return TAjustXYForm::eventFilter(Watched, Event);
}

TSS_S13* TDD_Sel1::PropertyClick()
{
    platform::Form* form = platform::FindFormOfClass("TSS_S13");
    if (!form) form = platform::CreateFormOfClass("TSS_S13");
    auto* w = dynamic_cast<TSS_S13*>(form);
    if (!w) return nullptr;
    // The series is set before show(), because the dialog fills its controls from it in showEvent.
    w->FindDynamic = FindDynamic;
    w->Series = FindDynamic ? &FindDynamic->TimeSet : nullptr;
    w->setFont(font());
    w->show();
    w->raise();
    return w;
}

} // namespace qv
