/*
 * Runs a dialog in which bars of one series are picked as intervals, either by a condition on a
 * slot's values or by dragging across a painted curve. Select and the mouse drag turn the present
 * intervals into a mask with one byte per bar, edit it and hand it back through
 * SetIntervalsFromMask. FormShow has to run before the controls are used, because it fills the
 * slot list, the row-to-slot map and the first undo mask. The interval list lives in the series,
 * which the magnifier receives too, so each change is followed by a repaint and a fresh count.
 */
#include "chart/ui/views/select_intervals_window.hpp"

#include "app/mainchart/main_chart.hpp"
#include "chart/ui/views/magnify_window.hpp"
#include "chart/views/select_conditions.hpp"
#include "chart/views/view_rules.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "prices/chart/slot_curves.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRubberBand>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr const char* BadPercentMessage = "Error in  string";

} // namespace

TDD_Select::TDD_Select(TFindDynamic* Series) : FindDynamic(Series)
{
    setObjectName(QStringLiteral("DD_Select"));
    setWindowTitle(QStringLiteral("Select Intervals"));
    resize(640, 420);
    auto* group = new QWidget(this);
    ListSlots = new QComboBox(group);
    ListConditions = new QComboBox(group);
    // The conditions are added before the signals are connected, so filling the list doesn't reach
    // ConditionChosen; FormShow makes that first call itself.
    for (const char* c : SelectConditionNames)
        ListConditions->addItem(QString::fromLatin1(c));
    EditPercent = new QLineEdit(QStringLiteral(" 1.0 "), group);
    SpinWindow = new QSpinBox(group);
    SpinWindow->setRange(1, 200);
    SpinWindow->setValue(1);
    SpinWindow->setPrefix(QString::fromUtf8("\xC2\xB1"));
    SpinWindow->setSuffix(QStringLiteral(" ticks"));
    ButtonSelect = new QPushButton(QStringLiteral("Select"), group);
    ButtonUnSelect = new QPushButton(QStringLiteral("UnSelect"), group);
    ButtonUndo = new QPushButton(QStringLiteral("Undo"), group);
    ButtonMagnify = new QPushButton(QStringLiteral("Magnify"), group);
    ButtonOK = new QPushButton(QStringLiteral("OK"), group);
    CheckBoxStrategy = new QCheckBox(QStringLiteral("Strategy"), group);
    LabelInformation = new QLabel(group);
    GaugeResource = new QProgressBar(group);
    GaugeResource->setFormat(QStringLiteral("Use Resource %p%"));
    GaugeProgress = new QProgressBar(group);
    GaugeProgress->setVisible(false);
    PaintBox = new QWidget(this);
    PaintBox->setMinimumHeight(200);
    // PaintBox is a plain QWidget, so its painting and mouse handling are done in eventFilter
    // rather than in a subclass.
    PaintBox->installEventFilter(this);
    PaintBox->setMouseTracking(true);
    auto* grid = new QGridLayout(group);
    grid->addWidget(ListSlots, 0, 0);
    grid->addWidget(ListConditions, 0, 1);
    grid->addWidget(EditPercent, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), 0, 3);
    grid->addWidget(SpinWindow, 0, 4);
    grid->addWidget(ButtonSelect, 1, 0);
    grid->addWidget(ButtonUnSelect, 1, 1);
    grid->addWidget(ButtonUndo, 1, 2);
    grid->addWidget(ButtonMagnify, 1, 3);
    grid->addWidget(ButtonOK, 1, 4);
    grid->addWidget(CheckBoxStrategy, 2, 0);
    grid->addWidget(LabelInformation, 2, 1, 1, 2);
    grid->addWidget(GaugeResource, 2, 3, 1, 2);
    grid->addWidget(GaugeProgress, 3, 0, 1, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(PaintBox, 1);
    connect(ButtonSelect, &QPushButton::clicked, this, [this] { SelectClick(); });
    connect(ButtonUnSelect, &QPushButton::clicked, this, [this] { UnSelectClick(); });
    connect(ButtonUndo, &QPushButton::clicked, this, [this] { UndoClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { close(); });
    // RunModal returns when the magnifier closes. The curve and the counts are refreshed
    // afterwards because the magnifier works on the same series and may have changed its
    // intervals.
    connect(ButtonMagnify, &QPushButton::clicked, this, [this] {
        TDD_Sel1 magnify(FindDynamic);
        magnify.setFont(font());
        platform::RunModal(magnify);
        PaintBox->update();
        UpdateInformation();
    });
    connect(ListConditions, &QComboBox::currentIndexChanged, this, [this](int row) { ConditionChosen(row); });
    connect(ListSlots, &QComboBox::currentIndexChanged, this, [this] { PaintBox->update(); });
    connect(CheckBoxStrategy, &QCheckBox::toggled, this, [this] { PaintBox->update(); });
}

TDD_Select::~TDD_Select() = default;

// Rebuilds the lists from the series and starts with no drag under way. Without a series the slot
// list stays empty and the undo mask has no entries.
void TDD_Select::FormShow()
{
    dragStartX_ = -1000;
    ListSlots->clear();
    SlotOfRow.clear();
    if (FindDynamic)
        for (int k = 0; k < ValueSlotCount; ++k) {
            const std::string& name = FindDynamic->TimeSet.SlotNames[static_cast<std::size_t>(k)];
            // Unnamed slots get no row, so row numbers and slot numbers differ. With names only in
            // slots 0, 2 and 5, SlotOfRow becomes {0, 2, 5} and row 1 means slot 2.
            if (name.empty()) continue;
            ListSlots->addItem(platform::ToUnicode(name));
            SlotOfRow.push_back(k);
        }
    // Prefers the fourth row. With two rows it takes row 1, and with none it passes -1, which
    // leaves nothing selected.
    ListSlots->setCurrentIndex(ListSlots->count() > 3 ? 3 : ListSlots->count() - 1);
    ListConditions->setCurrentIndex(0);
    // Called directly because the combo box sends no change signal when row 0 was already current.
    ConditionChosen(0);
    UpdateInformation();
    UndoMask = FindDynamic ? FindDynamic->GetIntervalMask() : std::vector<std::uint8_t>{};
}

// Rows 0 to 2 take a percentage and rows from 3 on take a tick window, so just one of the two
// inputs is shown.
void TDD_Select::ConditionChosen(int Row)
{
    EditPercent->setVisible(Row >= 0 && Row <= 2);
    SpinWindow->setVisible(Row >= 3);
}

void TDD_Select::UpdateInformation()
{
    const int n = FindDynamic ? FindDynamic->BarCount() : 0;
    const int intervals = FindDynamic ? static_cast<int>(FindDynamic->Intervals.size()) : 0;
    int occupied = 0;
    // Counts bars, not intervals, so a bar covered by two intervals counts once. With no intervals
    // the loop is skipped.
    for (int b = 1; b <= n && intervals > 0; ++b)
        if (FindDynamic->IsInIntervals(b)) ++occupied;
    LabelInformation->setText(QString::fromStdString(SelectInformationText(intervals, occupied, n)));
    GaugeResource->setVisible(intervals > 0);
    GaugeResource->setValue(intervals * 100 / MaxBarIntervals);
}

// Adds the bars that meet the chosen condition to the present intervals. The mask is saved first
// so that Undo can return to it.
void TDD_Select::SelectClick()
{
    if (!FindDynamic) return;
    UndoMask = FindDynamic->GetIntervalMask();
    double percent = 0;
    if (!TextToFloatOk(TrimShort(platform::FromUnicode(EditPercent->text())), percent)) {
        platform::MessageBox(BadPercentMessage, "", platform::MessageButtons::Ok);
        return;
    }
    const int row = ListSlots->currentIndex();
    if (row < 0 || row >= static_cast<int>(SlotOfRow.size())) return;
    const int slot = SlotOfRow[static_cast<std::size_t>(row)];
    const int n = FindDynamic->BarCount();
    // The mask starts as the current intervals, so that "Select" only adds bars (entry k for bar k).
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(n) + 1, 0);
    // GetIntervalMask keeps bar b at entry b - 1, while this mask keeps it at entry b. With four
    // bars, {0, 1, 1, 0} becomes {0, 0, 1, 1, 0}; the spare first entry is dropped again before
    // the mask is handed back.
    for (int b = 1; b <= n && b - 1 < static_cast<int>(UndoMask.size()); ++b)
        mask[static_cast<std::size_t>(b)] = UndoMask[static_cast<std::size_t>(b - 1)];
    std::vector<double> values(static_cast<std::size_t>(n) + 1, EmptyValue);
    // Samples the slot at each bar's time, which gives one value per bar. Entry 0 stays
    // EmptyValue.
    for (int k = 1; k <= n; ++k)
        values[static_cast<std::size_t>(k)] =
            FindDynamic->TimeSet.InterpolateAtTime(slot, FindDynamic->TOfIndex(k));
    const int condition = ListConditions->currentIndex();
    GaugeProgress->setVisible(true);
    const auto progress = [this](int p) { GaugeProgress->setValue(p); };
    // Conditions from 7 on compare the values with a smoothed copy, so they first ask for the
    // smoothing window and repeat the question until the text is accepted. With fewer than three
    // bars nothing is marked.
    if (condition >= 7) {
        int window = 0;
        while (!ReadSmoothWindow(platform::InputBox("Input smooth factor", "Window=", "0"), window)) {
        }
        if (n - 1 >= 2) {
            const std::vector<double> smoothed = SmoothSelectValues(values, window);
            MarkSelectCondition(values, &smoothed, condition, percent, SpinWindow->value(), mask, progress);
        }
    } else {
        MarkSelectCondition(values, nullptr, condition, percent, SpinWindow->value(), mask, progress);
    }
    FindDynamic->SetIntervalsFromMask(std::vector<std::uint8_t>(mask.begin() + 1, mask.end()));
    GaugeProgress->setVisible(false);
    PaintBox->update();
    UpdateInformation();
}

void TDD_Select::UnSelectClick()
{
    if (!FindDynamic) return;
    FindDynamic->Intervals.clear();
    PaintBox->update();
    UpdateInformation();
}

// Returns to the mask taken when the form was shown or at the last press of Select. Drags,
// UnSelect and magnifier changes don't save a mask, so one Undo reverts all of them made since.
void TDD_Select::UndoClick()
{
    if (!FindDynamic) return;
    FindDynamic->SetIntervalsFromMask(UndoMask);
    PaintBox->update();
    UpdateInformation();
}

// Turns two x positions in PaintBox into a bar range and sets or clears those bars. Here bar b is
// at entry b - 1, so i1 must be at least 1; the loop limits just the upper end.
void TDD_Select::DragSelect(int X1, int X2, bool Add)
{
    if (!FindDynamic) return;
    const int n = FindDynamic->BarCount();
    int i1 = 1, i2 = 1;
    DragBarRange(X1, X2, 0, PaintBox->width() - 1, n, i1, i2);
    std::vector<std::uint8_t> mask = FindDynamic->GetIntervalMask();
    mask.resize(static_cast<std::size_t>(std::max(n, 0)), 0);
    for (int b = i1; b <= i2 && b <= n; ++b)
        mask[static_cast<std::size_t>(b - 1)] = Add ? 1 : 0;
    FindDynamic->SetIntervalsFromMask(mask);
    PaintBox->update();
    UpdateInformation();
}

bool TDD_Select::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != PaintBox) return TAjustXYForm::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Paint:
        PaintCurve();
        return true;
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(Event);
        dragStartX_ = m->position().toPoint().x();
        dragStartY_ = m->position().toPoint().y();
        if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, PaintBox);
        band_->setGeometry(QRect(QPoint(dragStartX_, dragStartY_), QSize()));
        band_->show();
        return true;
    }
    case QEvent::MouseMove:
        // Mouse tracking also delivers moves with no button pressed; -1000 in dragStartX_ means
        // that no drag is active.
        if (dragStartX_ != -1000 && band_) {
            const auto* m = static_cast<QMouseEvent*>(Event);
            band_->setGeometry(QRect(QPoint(dragStartX_, dragStartY_), m->position().toPoint()).normalized());
        }
        return true;
    case QEvent::MouseButtonRelease: {
        if (dragStartX_ == -1000) return true;
        const auto* m = static_cast<QMouseEvent*>(Event);
        if (band_) band_->hide();
        const int start = dragStartX_;
        dragStartX_ = -1000;
        // The right button removes the dragged bars and any other button adds them.
        DragSelect(start, m->position().toPoint().x(), m->button() != Qt::RightButton);
        return true;
    }
    default:
        return TAjustXYForm::eventFilter(Watched, Event);
    }
}

void TDD_Select::PaintCurve()
{
    QPainter painter(PaintBox);
    painter.fillRect(PaintBox->rect(), Qt::white);
    // Qt allows one active painter per widget, so this one ends before the canvas starts drawing.
    painter.end();
    if (!FindDynamic) return;
    const int row = ListSlots->currentIndex();
    if (row < 0 || row >= static_cast<int>(SlotOfRow.size())) return;
    platform::Canvas c(PaintBox);
    const int w = PaintBox->width(), h = PaintBox->height();
    // The curve gets the top three quarters and the time scale the rest: a height of 200 splits at
    // 150. The intervals are drawn before the curve so that it stays visible over them.
    const TRect upper{0, 0, w - 1, h * 3 / 4}, lower{0, h * 3 / 4, w - 1, h - 1};
    FindDynamic->DrawIntervals(c, upper, 0xC0C0C0);
    FindDynamic->DrawIntervals(c, {0, lower.Top - 6, w - 1, lower.Top}, 0x0000FF);
    TTime_Set& s = FindDynamic->TimeSet;
    // With an empty time set just the interval bands appear, without curve or time scale.
    if (s.Count() == 0) return;
    PaintSlot(s, c, upper, SlotOfRow[static_cast<std::size_t>(row)], 0x0000FF, 0x0000FF, SlotPolyline,
              FindDynamic->TMin, FindDynamic->TMax, 0, 10000.0);
    c.pen.Color = platform::clBlack;
    c.pen.Width = 1;
    c.MoveTo(0, upper.Bottom);
    c.LineTo(w, upper.Bottom);
    // The trader's strategy curves over the whole axis.
    if (CheckBoxStrategy->isChecked())
        if (const auto& draw = MainChartHooks().DrawStrategyCurves) draw(c, upper, 0, 1, GlobalBarCount);
    // Uses the same TMin and TMax as the curve, which keeps the scale aligned with it.
    FindDynamic->DrawTimeScale(c, lower, FindDynamic->TMin, FindDynamic->TMax);
}

} // namespace qv
