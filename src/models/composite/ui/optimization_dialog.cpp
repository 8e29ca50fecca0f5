/*
 * Lets the user choose which price bars a composite is optimised on and by which method.
 * ComboBox1Change turns the chosen mode into FirstBar and LastBar, or relies on the Intervals
 * dragged with the mouse for the last mode, and the info text, the picture and the OK button all
 * follow from these fields. The caller has to set Profile, and FindDynamic for the picture and
 * dates, before showing the dialog, because showEvent makes the first calculation. Choice() hands
 * out the settings, and the destructor saves them under the section given to LoadOptions.
 */
#include "models/composite/ui/optimization_dialog.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qv {

using platform::Named;

namespace {

// Presses, moves (with whether the left or right button is held) and releases of the picture.
class IntervalMouse : public QObject
{
public:
    // The dialog is also the parent, so the filter is deleted with it and the pointer needs no
    // check.
    explicit IntervalMouse(TS_S22NNN_SumNew3_Opt_WW* Dialog) : QObject(Dialog), dialog_(Dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (const auto* m = dynamic_cast<QMouseEvent*>(event)) {
            const QPoint p = m->position().toPoint();
            if (event->type() == QEvent::MouseButtonPress) dialog_->PaintBox1MouseDown(p.x(), p.y());
            // For a move, Qt reports the held buttons only through buttons(), so the state is
            // taken from there and passed on.
            if (event->type() == QEvent::MouseMove)
                dialog_->PaintBox1MouseMove(p.x(), p.y(),
                                            (m->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0);
            if (event->type() == QEvent::MouseButtonRelease) dialog_->PaintBox1MouseUp(p.x(), p.y());
        }
        // The event is only observed and goes on to the widget as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    TS_S22NNN_SumNew3_Opt_WW* dialog_;
};

} // namespace

TS_S22NNN_SumNew3_Opt_WW::TS_S22NNN_SumNew3_Opt_WW(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Optimization");
    setObjectName(OptimizationDialogClass);
    resize(560, 420);
    auto* top = new QVBoxLayout(this);
    auto* panel = new QGridLayout;
    // The position of an entry is the mode number used throughout the dialog: 4 is the number of
    // bars before LBC and 5 the intervals drawn by hand. Reordering the texts would change their
    // meaning and that of saved settings.
    ComboBox1 = platform::MakeCombo(this, "ComboBox1",
                                    {"Training Interval (A)", "Verifying Interval (B)",
                                     "Training + Verifying Interval (A+B)", "Testing Interval  (C)",
                                     "# Price bars before LBC", "Selected Interval"});
    ComboBox2 = platform::MakeCombo(
        this, "ComboBox2", {"Optimize Weights", "Genetic Optimization", "Weight + Genetic", "Profit"});
    panel->addWidget(ComboBox1, 0, 0);
    panel->addWidget(ComboBox2, 0, 1);
    GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
    auto* g1 = new QHBoxLayout(GroupBox1);
    SpinEdit1 = Named(new QSpinBox(GroupBox1), "SpinEdit1");
    // The range has to come before the value: a new QSpinBox ends at 99 and would cut 1000 down to
    // that.
    SpinEdit1->setRange(10, 1000000);
    SpinEdit1->setValue(1000);
    Label1 = Named(new QLabel("ticks before LBC", GroupBox1), "Label1");
    Panel2 = Named(new QLabel(GroupBox1), "Panel2");
    g1->addWidget(SpinEdit1);
    g1->addWidget(Label1);
    g1->addWidget(Panel2);
    panel->addWidget(GroupBox1, 1, 0);
    GroupBox3 = Named(new QGroupBox("Genetic Optimization", this), "GroupBox3");
    auto* g3 = new QHBoxLayout(GroupBox3);
    ComboBox3 =
        platform::MakeCombo(GroupBox3, "ComboBox3", {"1D Optimization", "Best %X terms ", "2D Optimization"});
    SpinEdit2 = Named(new QSpinBox(GroupBox3), "SpinEdit2");
    SpinEdit2->setRange(1, 100);
    SpinEdit2->setValue(7);
    Label2 = Named(new QLabel("Terms", GroupBox3), "Label2");
    g3->addWidget(ComboBox3);
    g3->addWidget(SpinEdit2);
    g3->addWidget(Label2);
    panel->addWidget(GroupBox3, 1, 1);
    Panel1 = Named(new QLabel("...", this), "Panel1");
    Panel1->setStyleSheet("color: rgb(255, 0, 0); background: rgb(255, 255, 225)");
    panel->addWidget(Panel1, 2, 0, 1, 2);
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    panel->addLayout(buttons, 3, 0, 1, 2);
    top->addLayout(panel);
    GroupBox2 = Named(new QGroupBox("Selected Intervals", this), "GroupBox2");
    auto* g2 = new QVBoxLayout(GroupBox2);
    SpeedButton1 = Named(new QToolButton(GroupBox2), "SpeedButton1");
    SpeedButton1->setText("Clear");
    PaintBox1 = Named(new TFlickerFreePaintBox(GroupBox2), "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    PaintBox1->setMinimumHeight(160);
    // With tracking on, moves also arrive without a button held, which lets PaintBox1MouseMove
    // notice a drag whose release never came.
    PaintBox1->setMouseTracking(true);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox1Paint(Canvas); };
    PaintBox1->installEventFilter(new IntervalMouse(this));
    g2->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    g2->addWidget(PaintBox1, 1);
    top->addWidget(GroupBox2, 1);

    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // Building the boxes does not send activated, so the visibility of the dependent controls is
    // set by hand here.
    ComboBox2Change();
    ComboBox3Change();
    GroupBox1->setVisible(false);
    FormCreated();
}

TS_S22NNN_SumNew3_Opt_WW::~TS_S22NNN_SumNew3_Opt_WW()
{
    try {
        // Runs however the dialog was closed, so choices are kept after Cancel too. An exception
        // leaving a destructor would end the program, hence the catch.
        SaveOptions();
    } catch (const std::exception&) {
        // the choices are kept only when the file can be written
    }
}

composite::OptimizationChoice TS_S22NNN_SumNew3_Opt_WW::Choice() const
{
    composite::OptimizationChoice c;
    // An empty selection, index -1, is reported as the first entry, here and for the other two
    // boxes.
    c.Mode = std::max(ComboBox1->currentIndex(), 0);
    c.Method = std::max(ComboBox2->currentIndex(), 0);
    c.BarsBefore = SpinEdit1->value();
    c.Variant = std::max(ComboBox3->currentIndex(), 0);
    c.BestTerms = SpinEdit2->value();
    return c;
}

namespace {

// Loading and saving share this list, so they can't drift apart. The drawn intervals are not in it
// and last only as long as the dialog.
std::vector<QObject*> SavedControls(const TS_S22NNN_SumNew3_Opt_WW& D)
{
    return {D.ComboBox1, D.ComboBox2, D.SpinEdit1, D.ComboBox3, D.SpinEdit2};
}

} // namespace

void TS_S22NNN_SumNew3_Opt_WW::LoadOptions(const std::string& Section)
{
    // The name is stored before the file is looked for, so SaveOptions can create the section even
    // if there was no file yet. It is cut to 255 characters.
    SectionName = Section.substr(0, std::min<std::size_t>(Section.size(), 255));
    try {
        const std::filesystem::path path = ProgramPath(OptimizationSettingsFile);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        const TSpecIniFile ini(path);
        ReadControls(ini, SectionName, SavedControls(*this));
    } catch (const std::exception&) {
        return; // an unreadable file leaves the defaults
    }
    // Values set by code don't send activated, so the handlers are called to match the controls to
    // what was loaded.
    ComboBox2Change();
    ComboBox3Change();
    UpdateIntervalInfo();
}

void TS_S22NNN_SumNew3_Opt_WW::SaveOptions()
{
    // Without an earlier LoadOptions there is no section to write to, and nothing is saved.
    if (SectionName.empty()) return;
    TSpecIniFile ini(ProgramPath(OptimizationSettingsFile));
    WriteControls(ini, SectionName, SavedControls(*this));
    ini.UpdateFile();
}

void TS_S22NNN_SumNew3_Opt_WW::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    // Done at every showing, since the caller may have set another Profile in the meantime.
    ComboBox1Change();
}

void TS_S22NNN_SumNew3_Opt_WW::ComputeBars()
{
    const int mode = ComboBox1->currentIndex();
    composite::OptimizationIntervalBars(Profile, mode, SpinEdit1->value(), FirstBar, LastBar);
}

// The central update, also called after a change of the bar count, a drag, a clearing and at each
// showing. The bars are calculated first because the OK button, picture and text depend on them.
// Mode 5 skips that step and is judged by Intervals instead.
void TS_S22NNN_SumNew3_Opt_WW::ComboBox1Change()
{
    if (!Profile) return;
    const int mode = ComboBox1->currentIndex();
    GroupBox1->setVisible(mode == 4);
    if (mode >= 0 && mode <= 4) ComputeBars();
    BitBtn1->setEnabled(composite::OptimizationIntervalUsable(mode, FirstBar, LastBar, Intervals));
    PaintBox1->update();
    UpdateIntervalInfo();
}

void TS_S22NNN_SumNew3_Opt_WW::BitBtn1Click()
{
    // The bars are worked out again before closing, so the caller finds FirstBar and LastBar
    // matching the controls.
    ComputeBars();
    UpdateIntervalInfo();
    SetModalResult(platform::mrOk);
}

void TS_S22NNN_SumNew3_Opt_WW::ComboBox2Change()
{
    const int method = ComboBox2->currentIndex();
    // Only the two methods with a genetic part, entries 1 and 2, have use for these settings.
    GroupBox3->setVisible(method == 1 || method == 2);
}

void TS_S22NNN_SumNew3_Opt_WW::ComboBox3Change()
{
    const bool best = ComboBox3->currentIndex() == 1;
    SpinEdit2->setVisible(best);
    Label2->setVisible(best);
}

void TS_S22NNN_SumNew3_Opt_WW::SpeedButton1Click()
{
    Intervals.Clear();
    ComboBox1Change();
    // ComboBox1Change returns at once without a Profile, so the text and the picture are refreshed
    // here in any case.
    UpdateIntervalInfo();
    PaintBox1->update();
}

void TS_S22NNN_SumNew3_Opt_WW::UpdateIntervalInfo()
{
    const int mode = ComboBox1->currentIndex();
    const int n = composite::OptimizationIntervalLength(mode, FirstBar, LastBar, Intervals);
    std::string text;
    // The length must exceed the minimum; exactly the minimum still counts as too few. The text
    // then gives the number of intervals, the dates if FindDynamic can supply them, or else the
    // bar numbers.
    if (n > composite::OptimizationMinBars) {
        if (mode == 5)
            text = std::to_string(Intervals.Count()) + " intervals";
        else if (FindDynamic) {
            const auto moment = [&](int Bar) {
                return FindDynamic->TimeSet.DateTimeText(0, false, FindDynamic->TOfIndex(Bar), false, false,
                                                         0);
            };
            text =
                "from " + moment(FirstBar) + " to " + moment(LastBar) + "  (" + std::to_string(n) + " bars)";
        } else
            text = "from " + std::to_string(FirstBar) + " to " + std::to_string(LastBar) + "  (" +
                   std::to_string(n) + " bars)";
    } else
        text = "No enough info for optimization (" + std::to_string(n) + " price bars only)";
    Panel1->setText(platform::ToUnicode(text));
    if (Profile) {
        // At least 1, to avoid dividing by zero. With 500 bars chosen and the LBC at bar 2000 the
        // panel shows 25.0%; longer choices are held at 100%.
        const int lbc = std::max(Profile->CalcLBCIndex(), 1);
        const double share = std::clamp(n * 100.0 / lbc, 0.0, 100.0);
        Panel2->setText(QString::fromLatin1((FormatFloatText("%5.1f", share) + "%").c_str()));
    }
}

void TS_S22NNN_SumNew3_Opt_WW::PaintBox1Paint(platform::Canvas& Canvas)
{
    const int w = PaintBox1->width(), h = PaintBox1->height();
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, 0, w, h);
    Canvas.brush.Color = 0x9091FF;
    // Without FindDynamic n is 0, and apart from a rectangle being dragged the picture stays
    // white.
    const int n = FindDynamic ? FindDynamic->TableBars() : 0;
    const TRect r{0, 0, w, h};
    if (n > 0) {
        if (ComboBox1->currentIndex() == 5)
            DrawIntervals(Intervals, Canvas, r, 1, n);
        else if (FirstBar < LastBar) {
            // The single stretch is wrapped in a list, with X as first and Y as last bar, so that
            // the same routine draws it. The intervals come before the curve, which is then drawn
            // over them.
            TOrvuDoubleAndDoubleList one;
            one.Add(FirstBar, LastBar, 0);
            DrawIntervals(one, Canvas, r, 1, n);
        }
    }
    if (FindDynamic) {
        PaintWeightCurvePanel(*FindDynamic, Canvas, r, false, false, true, platform::clWhite);
        if (Profile) Profile->DrawLBCLine(Canvas, r, FindDynamic->TMin, FindDynamic->TMax);
    }
    // The rectangle being dragged, redrawn from its corners.
    if (AnchorX != -10000)
        Canvas.DrawFocusRect(std::min(AnchorX, CurrentX), std::min(AnchorY, CurrentY),
                             std::max(AnchorX, CurrentX), std::max(AnchorY, CurrentY));
}

void TS_S22NNN_SumNew3_Opt_WW::PaintBox1MouseDown(int X, int Y)
{
    // An AnchorX of -10000 means that no drag is going on; any other value is the corner where it
    // began. Both corners start at the same point.
    AnchorX = CurrentX = X;
    AnchorY = CurrentY = Y;
}

void TS_S22NNN_SumNew3_Opt_WW::PaintBox1MouseMove(int X, int Y, bool ButtonHeld)
{
    if (AnchorX == -10000) return;
    // A move without a button during a drag means the release was missed. The drag is dropped and
    // no interval is added.
    if (!ButtonHeld) {
        AnchorX = -10000;
        PaintBox1->update();
        return;
    }
    CurrentX = X;
    CurrentY = Y;
    PaintBox1->update();
}

void TS_S22NNN_SumNew3_Opt_WW::PaintBox1MouseUp(int X, int Y)
{
    // A release without a matching press is ignored, such as the one after a double click, whose
    // second press arrives as another event type.
    if (AnchorX == -10000) return;
    CurrentX = X;
    CurrentY = Y;
    int a = AnchorX, b = CurrentX;
    // A drag from right to left gives the same interval as one from left to right. The heights
    // only matter for the rectangle on screen.
    if (a > b) std::swap(a, b);
    const int n = FindDynamic ? FindDynamic->TableBars() : 0;
    if (n > 0) {
        const int right = std::max(PaintBox1->width() - 1, 1);
        // Maps pixels 0 to right onto bars 1 to n: with n = 1001 and a width of 501, pixel 0 is
        // bar 1, pixel 250 bar 501 and pixel 500 bar 1001. A drag can end outside the picture, so
        // the bar is clamped; -20 becomes bar 1.
        const auto bar = [&](int x) { return std::clamp(ValueToPixel(1, n, 0, right, x), 1, n); };
        Intervals.AddInterval(bar(a), bar(b));
    }
    // Ends the drag before the repaint, so that the rectangle is no longer drawn.
    AnchorX = -10000;
    ComboBox1Change();
    UpdateIntervalInfo();
    PaintBox1->update();
}

} // namespace qv
