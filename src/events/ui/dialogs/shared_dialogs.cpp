/*
 * Runs three modal dialogs: one edits a time interval, one the curve of strength over the orb, one
 * the rules that pick two prices. Each entry function loads the present values into a new dialog,
 * runs it and stores the controls' values only after OK. The time interval belongs to the caller,
 * while the other two dialogs edit program-wide settings. Those two also draw a picture whose
 * paint handler reads the controls directly, so a change shows once the paint box is updated. The
 * orb dialog changes one setting while it is still open, which its entry function has to undo on
 * Cancel.
 */
#include "events/ui/dialogs/shared_dialogs.hpp"

#include "core/drawing/drawing_primitives.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "events/editor/dialog_rules.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/timer.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Rows are added in array order, and callers use the row index as the stored value or cast it to
// an enumeration, so the order of the name arrays matters.
template <std::size_t N> void Fill(QComboBox* Box, const std::array<const char*, N>& Items)
{
    for (const char* item : Items)
        Box->addItem(QString::fromLatin1(item));
}

// Sets the caller's two button pointers and returns a layout without a parent; the caller must add
// it to its own layout, which then takes ownership. Form is also the context of both connections,
// so they end with it.
QHBoxLayout* OkCancel(platform::Form* Form, QPushButton*& Ok, QPushButton*& Cancel)
{
    auto* row = new QHBoxLayout;
    Ok = platform::MakeButton(Form, "BitBtnOk", "OK");
    Cancel = platform::MakeButton(Form, "BitBtnCancel", "Cancel");
    row->addWidget(Ok);
    row->addWidget(Cancel);
    QObject::connect(Ok, &QPushButton::clicked, Form, [Form] { Form->SetModalResult(platform::mrOk); });
    QObject::connect(Cancel, &QPushButton::clicked, Form,
                     [Form] { Form->SetModalResult(platform::mrCancel); });
    return row;
}

void Prepare(QWidget* W)
{
    platform::TakeMainFormFont(*W);
    PlaceControlAtCursor(W, true, true);
}

// The origin is 0, 0 because painting uses the widget's own coordinates, not its place in the
// dialog.
TRect RectOf(const QWidget* W)
{
    return TRect{0, 0, W->width(), W->height()};
}

} // namespace

// --- 'Time Interval' ---

TTimeIntervalDialog::TTimeIntervalDialog()
{
    setObjectName(QStringLiteral("TimeIntervalDialog"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Edit1 = new QDoubleSpinBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The range and the decimals must be set before a value is loaded, since setValue clamps and
    // rounds to them. With the default range of a spin box a negative interval would turn into 0.
    Edit1->setRange(-1e9, 1e9);
    Edit1->setDecimals(6);
    ComboBox1 = platform::MakeCombo(this, "ComboBox1");
    Fill(ComboBox1, TimeUnitNames);
    row->addWidget(Edit1);
    row->addWidget(ComboBox1);
    root->addLayout(row);
    root->addLayout(OkCancel(this, BitBtnOk, BitBtnCancel));
}

// Days is both input and result and stays untouched unless OK is pressed. The value passes through
// a field with six decimals, so a longer fraction comes back rounded.
bool EditTimeInterval(double& Days, const std::string& Caption)
{
    TTimeIntervalDialog dialog;
    dialog.setWindowTitle(platform::ToUnicode(Caption));
    Prepare(&dialog);
    double shown = 0;
    // This call chooses the unit and also fills in shown, the number of those units, so it has to
    // run before the edit is set.
    const TimeUnit unit = TimeIntervalOpeningUnit(Days, shown);
    dialog.Edit1->setValue(shown);
    dialog.ComboBox1->setCurrentIndex(static_cast<int>(unit));
    if (platform::RunModal(dialog) != platform::mrOk) return false;
    // A combo box without a selection reports -1; it is read as the first unit, so the cast below
    // never sees a negative row.
    const int row = std::max(0, dialog.ComboBox1->currentIndex());
    Days = TimeIntervalDays(dialog.Edit1->value(), static_cast<TimeUnit>(row));
    return true;
}

// --- 'Orb Figure' ---

TOrbFigureDialog::TOrbFigureDialog()
{
    setObjectName(QStringLiteral("OrbFigureDialog"));
    setWindowTitle(QStringLiteral("Orb Figure"));
    auto* root = new QVBoxLayout(this);
    ComboBox1 = platform::MakeCombo(this, "ComboBox1");
    Fill(ComboBox1, OrbFigureNames);
    root->addWidget(ComboBox1);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Sigmoid Coof="), this);
    Edit1 = new QDoubleSpinBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The lower bound keeps the coefficient above zero. A stored coefficient outside 0.01 to 100
    // is clamped when loaded, and OK then stores the clamped value.
    Edit1->setRange(0.01, 100);
    Edit1->setDecimals(3);
    CheckBox1 = new QCheckBox(QStringLiteral("Strength(Orb)=0"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtnApply = platform::MakeButton(this, "BitBtnApply", "OK");
    row->addWidget(Label1);
    row->addWidget(Edit1);
    row->addWidget(CheckBox1);
    row->addWidget(BitBtnApply);
    root->addLayout(row);
    PaintBox1 = new TFlickerFreePaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(402, 240);
    PaintBox1->resize(402, 240);
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        PaintPreview(canvas, RectOf(sender));
    };
    root->addWidget(PaintBox1, 1);
    root->addLayout(OkCancel(this, BitBtnOk, BitBtnCancel));

    // Calling Timer1Timer here switches the coefficient controls at once instead of at the next
    // tick. The connection is made after the combo box is filled, because filling changes its
    // index and the handler needs PaintBox1.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        Timer1Timer();
        PaintBox1->update();
    });
    // Despite its "OK" caption this button leaves the dialog open. Editing the coefficient
    // triggers no repaint by itself, so this is how a newly typed one is brought into the picture.
    connect(BitBtnApply, &QPushButton::clicked, this, [this] {
        OrbFigureZeroAtOrb = CheckBox1->isChecked();
        PaintBox1->update();
    });
    // The clicked signal comes only from the user, not from setChecked, so loading the dialog does
    // not write the setting. The curve function is passed just the kind and the coefficient, so
    // this flag goes into the global before the repaint.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        OrbFigureZeroAtOrb = CheckBox1->isChecked();
        PaintBox1->update();
    });
    timer_ = std::make_unique<platform::Timer>(this);
    timer_->SetInterval(300);
    timer_->OnTimer = [this] { Timer1Timer(); };
    timer_->SetEnabled(true);
}

// Defined here, where the timer header is included, because destroying timer_ needs the complete
// type.
TOrbFigureDialog::~TOrbFigureDialog() = default;

void TOrbFigureDialog::Timer1Timer()
{
    const bool uses = OrbFigureUsesCoefficient(ComboBox1->currentIndex());
    Label1->setEnabled(uses);
    Edit1->setEnabled(uses);
    CheckBox1->setEnabled(uses);
}

QPoint TOrbFigureDialog::PreviewPoint(int I, double V, const TRect& Rect)
{
    // Values -0.5 .. 1.1 from the bottom to the top, below a title strip of 24 pixels.
    const int left = Rect.Left + 30, right = Rect.Right - 10, top = Rect.Top + 24, bottom = Rect.Bottom - 10;
    // In a 402 by 240 box the plot runs from x 30 to 392 and from y 24 to 230. The first point
    // lands on x 30 and the last on 392. The double divisor prevents an integer division that
    // would put all but the last point at the left edge.
    const double x = left + (right - left) * (I / double(OrbPreviewPoints - 1));
    // The divisor 1.6 is the span from -0.5 to 1.1. With bottom 230 and a height of 206, value 0
    // gives 165.625, rounded to 166, and value 1 gives 36.875, rounded to 37.
    const double y = bottom - (bottom - top) * ((V + 0.5) / 1.6);
    return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void TOrbFigureDialog::PaintPreview(platform::Canvas& Canvas, const TRect& Rect) const
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // The scale: the zero line with its arrow and the marks 0, 0.5 and 1.
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    const QPoint z0 = PreviewPoint(0, 0, Rect), z1 = PreviewPoint(OrbPreviewPoints - 1, 0, Rect);
    // The arrow runs 6 pixels past the last point, which still fits in the margin of 10 that
    // PreviewPoint leaves on the right.
    DrawArrow(Canvas, z0.x(), z0.y(), z1.x() + 6, z1.y(), -8, 25);
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(7);
    Canvas.font.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    for (double v : {0.0, 0.5, 1.0}) {
        const QPoint p = PreviewPoint(0, v, Rect);
        Canvas.MoveTo(p.x() - 4, p.y());
        Canvas.LineTo(p.x(), p.y());
        Canvas.TextOut(Rect.Left + 2, p.y() - 6, v == 0 ? "0" : v == 1 ? "1" : "0.5");
    }
    const double coefficient = Edit1->value();
    // Entry 0 is drawn as the chosen kind and entries 1 to 4 as the others, so the order of this
    // array decides which curve is highlighted.
    const std::array<std::uint8_t, 5> kinds = OrbPreviewKinds(ComboBox1->currentIndex());
    // The others in grey first, the chosen curve over them.
    for (int c = 4; c >= 0; --c) {
        // Each curve must hold at least OrbPreviewPoints values, because the loop below reads up
        // to that index without a check.
        const std::vector<double> curve = OrbPreviewCurve(kinds[static_cast<std::size_t>(c)], coefficient);
        Canvas.pen.Width = c == 0 ? 2 : 1;
        for (int i = 1; i < OrbPreviewPoints; ++i) {
            const double a = curve[static_cast<std::size_t>(i - 1)], b = curve[static_cast<std::size_t>(i)];
            // The colour is chosen per segment. On the chosen curve a segment from 0.02 to -0.01
            // is blue over its whole length, since one negative end is enough; an end at exactly 0
            // does not count as negative.
            Canvas.pen.Color = c != 0             ? platform::clGray
                               : (a < 0 || b < 0) ? platform::clBlue
                                                  : platform::clRed;
            const QPoint p = PreviewPoint(i - 1, a, Rect), q = PreviewPoint(i, b, Rect);
            Canvas.MoveTo(p.x(), p.y());
            Canvas.LineTo(q.x(), q.y());
        }
    }
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(11);
    Canvas.font.Color = platform::clBlue;
    Canvas.TextOut(Rect.Left + 40, Rect.Top + 2, "Aspect's Strength");
}

void EditOrbFigure()
{
    // Saved because the check box and the inner button write this setting while the dialog is
    // open. The kind and the coefficient are stored only after OK, so they need no copy.
    const bool zeroBefore = OrbFigureZeroAtOrb;
    TOrbFigureDialog dialog;
    Prepare(&dialog);
    dialog.ComboBox1->setCurrentIndex(ClampOrbFigureKind(OrbFigureKind));
    dialog.Edit1->setValue(OrbFigureCoef);
    dialog.CheckBox1->setChecked(OrbFigureZeroAtOrb);
    // Needed because the first tick comes only after 300 ms, and setCurrentIndex emits no signal
    // when the wanted row is already current, as row 0 is after filling.
    dialog.Timer1Timer();
    if (platform::RunModal(dialog) != platform::mrOk) {
        OrbFigureZeroAtOrb = zeroBefore;
        return;
    }
    OrbFigureKind = ClampOrbFigureKind(dialog.ComboBox1->currentIndex());
    OrbFigureCoef = dialog.Edit1->value();
    OrbFigureZeroAtOrb = dialog.CheckBox1->isChecked();
}

// --- 'Algorithm to calculate price points' ---

TInvolvedPricesDialog::TInvolvedPricesDialog(bool PricesFixed)
{
    setObjectName(QStringLiteral("InvolvedPricesDialog"));
    setWindowTitle(QStringLiteral("Algorithm to calculate price points"));
    auto* root = new QVBoxLayout(this);
    Panel1 = new QLabel(QStringLiteral("Used in Dove Zededo and Efficiency Test"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    root->addWidget(Panel1);
    auto* row = new QHBoxLayout;
    ComboBox1 = platform::MakeCombo(this, "ComboBox1");
    ComboBox2 = platform::MakeCombo(this, "ComboBox2");
    ComboBox3 = platform::MakeCombo(this, "ComboBox3");
    ComboBox4 = platform::MakeCombo(this, "ComboBox4");
    Fill(ComboBox1, PricePointRuleNames);
    Fill(ComboBox2, PricePointRuleNames);
    // With fixed prices the kind boxes are disabled and offer just "Close". They still supply the
    // text that PaintPicture writes beside the arrow.
    if (PricesFixed) {
        for (QComboBox* box : {ComboBox3, ComboBox4}) {
            box->addItem(QStringLiteral("Close"));
            box->addItem(QStringLiteral("Close"));
            box->setEnabled(false);
        }
    } else {
        Fill(ComboBox3, PricePointKindNames);
        Fill(ComboBox4, PricePointKindNames);
    }
    // The boxes are placed in the order 1, 3, 2, 4, so each rule stands next to its own price
    // kind: the left pair first, then the right pair.
    for (QComboBox* box : {ComboBox1, ComboBox3, ComboBox2, ComboBox4})
        row->addWidget(box);
    root->addLayout(row);
    PaintBox1 = new TFlickerFreePaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(400, 200);
    PaintBox1->resize(400, 200);
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        PaintPicture(canvas, RectOf(sender));
    };
    root->addWidget(PaintBox1, 1);
    root->addLayout(OkCancel(this, BitBtnOk, BitBtnCancel));
    // Connected last, because filling a box changes its index and the handler relies on PaintBox1
    // being there.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { PaintBox1->update(); });
}

// Maps positions 0 to 5 and prices 0 to 7 into the box. At 400 by 200, position 0 gives x = 40 +
// 320 * 0.05 = 56 and position 5 gives 344; price 0 gives y 195 and price 7 gives 5.
QPoint TInvolvedPricesDialog::PicturePoint(double Position, double Price, const TRect& Rect)
{
    const int width = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
    const double left = Rect.Left + 0.1 * width, right = Rect.Left + 0.9 * width;
    const double x = left + (right - left) * (0.05 + 0.9 * Position / 5.0);
    const double y = Rect.Bottom - 5 - (height - 10) * (Price / 7.0);
    return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void TInvolvedPricesDialog::PaintPicture(platform::Canvas& Canvas, const TRect& Rect) const
{
    const int width = Rect.Right - Rect.Left;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    Canvas.brush.Color = 0xE0FFFF; // light yellow
    // The band covers the same 10 to 90 percent of the width that PicturePoint uses, 40 to 360 in
    // a box 400 wide, so the two must be changed together.
    Canvas.FillRect(Rect.Left + width / 10, Rect.Top, Rect.Left + 9 * width / 10, Rect.Bottom);
    // The bars' prices joined by a line, a red circle at the bars 1..5.
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    for (int i = 1; i < static_cast<int>(PricePointSamples.size()); ++i) {
        const QPoint p = PicturePoint(i - 1, PricePointSamples[static_cast<std::size_t>(i - 1)], Rect);
        const QPoint q = PicturePoint(i, PricePointSamples[static_cast<std::size_t>(i)], Rect);
        Canvas.MoveTo(p.x(), p.y());
        Canvas.LineTo(q.x(), q.y());
    }
    Canvas.pen.Color = platform::clRed;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    // Sample 0 only starts the line and gets no circle, hence the loop from 1.
    for (int i = 1; i < static_cast<int>(PricePointSamples.size()); ++i) {
        const QPoint p = PicturePoint(i, PricePointSamples[static_cast<std::size_t>(i)], Rect);
        Canvas.Ellipse(p.x() - 3, p.y() - 3, p.x() + 4, p.y() + 4);
    }
    // The two moments.
    for (const auto& [moment, colour] : {std::pair{PricePointLeftMoment, platform::clBlue},
                                         std::pair{PricePointRightMoment, platform::clRed}}) {
        // Prices 7 and 0 are the ends of the scale in PicturePoint, so each line spans the full
        // picture height except for 5 pixels at either end.
        const QPoint top = PicturePoint(moment, 7, Rect), bottom = PicturePoint(moment, 0, Rect);
        Canvas.pen.Color = colour;
        Canvas.MoveTo(top.x(), top.y());
        Canvas.LineTo(bottom.x(), bottom.y());
    }
    // The arrow from the left picked price to the right one, with the price kinds beside its ends.
    const int left = LeftPricePointBar(ComboBox1->currentIndex() - 1);
    // Rows 0, 1 and 2 stand for the stored values -1, 0 and 1, and a box without a selection
    // passes -2. The returned bar indexes PricePointSamples unchecked, so it must be a valid index
    // even then.
    const int right = RightPricePointBar(ComboBox2->currentIndex() - 1);
    const QPoint a = PicturePoint(left, PricePointSamples[static_cast<std::size_t>(left)], Rect);
    const QPoint b = PicturePoint(right, PricePointSamples[static_cast<std::size_t>(right)], Rect);
    Canvas.pen.Color = ArrowColour;
    Canvas.pen.Width = 2;
    DrawArrow(Canvas, a.x(), a.y(), b.x(), b.y(), -10, 25);
    Canvas.pen.Width = 1;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    Canvas.TextOut(a.x() - 10, a.y() + 6, platform::FromUnicode(ComboBox3->currentText()));
    Canvas.TextOut(b.x() - 10, b.y() + 6, platform::FromUnicode(ComboBox4->currentText()));
}

void EditInvolvedPrices(bool PricesFixed)
{
    TInvolvedPricesDialog dialog(PricesFixed);
    Prepare(&dialog);
    // A stored value outside the list becomes -1, which shows an empty box instead of a wrong
    // choice. For TBeg, -1 selects row 0 and 1 selects row 2, while 5 would be row 6 and selects
    // nothing.
    const auto row = [](std::int32_t Value, int Count) { return Value >= 0 && Value < Count ? Value : -1; };
    dialog.ComboBox1->setCurrentIndex(row(InvolvedPrices().TBeg + 1, 3));
    dialog.ComboBox2->setCurrentIndex(row(InvolvedPrices().TEnd + 1, 3));
    dialog.ComboBox3->setCurrentIndex(PricesFixed ? 0 : row(InvolvedPrices().TBegIndex, 4));
    dialog.ComboBox4->setCurrentIndex(PricesFixed ? 0 : row(InvolvedPrices().TEndIndex, 4));
    if (platform::RunModal(dialog) != platform::mrOk) return;
    // An empty box leaves the stored value as it was, so a setting the dialog could not show
    // survives OK unless the user picks a row.
    if (dialog.ComboBox1->currentIndex() >= 0) InvolvedPrices().TBeg = dialog.ComboBox1->currentIndex() - 1;
    if (dialog.ComboBox2->currentIndex() >= 0) InvolvedPrices().TEnd = dialog.ComboBox2->currentIndex() - 1;
    // With fixed prices the kind boxes hold placeholders, so the stored kinds must not be
    // overwritten from them.
    if (PricesFixed) return;
    if (dialog.ComboBox3->currentIndex() >= 0) InvolvedPrices().TBegIndex = dialog.ComboBox3->currentIndex();
    if (dialog.ComboBox4->currentIndex() >= 0) InvolvedPrices().TEndIndex = dialog.ComboBox4->currentIndex();
}

} // namespace qv
