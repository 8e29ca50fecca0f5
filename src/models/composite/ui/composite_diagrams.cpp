// The composite window's diagrams: painting the cycle diagram, the time line, the trading summary and
// the visible-window strip; zooming and scrolling the time line, its rubber band with its four modes,
// the read-outs under the mouse; the pictures, the JPEG export, the term curve as a time series and
// the window's opacity.
#include "app/lbc/predictor_profile.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/pictures/picture_banners.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/picture_output.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/coord_body_rules.hpp"
#include "models/composite/term_values.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/mouse_hook.hpp"
#include "models/composite/ui/picture_attributes.hpp"
#include "models/composite/ui/term_curve_export.hpp"
#include "models/composite/ui/window_widgets.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/distribution/distribution.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <memory>

namespace qv {

namespace {

// Painting and the mouse handlers both build their rectangle here, in the widget's own coordinates
// with the origin at 0,0. That shared rectangle is what makes a pixel under the mouse map back to
// the bar or angle painted there.
TRect ClientRect(const QWidget* W)
{
    return TRect{0, 0, W->width(), W->height()};
}

} // namespace

// Meant to run once per window, after the widgets exist: a second call would connect the handlers
// again, and one click would then run its handler twice.
void TSS_S22_NewNew::ConnectDiagramHandlers()
{
    auto* box2 = new MouseHook(this);
    box2->Down = [this](int X, int Y) { PaintBox2MouseDown(X, Y); };
    box2->Move = [this](int X, int Y) { PaintBox2MouseMove(X, Y); };
    box2->Up = [this](int X, int Y) { PaintBox2MouseUp(X, Y); };
    PaintBox2->installEventFilter(box2);
    auto* box1 = new MouseHook(this);
    box1->Move = [this](int X, int) { PaintBox1MouseMove(X); };
    PaintBox1->installEventFilter(box1);

    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(SpeedButton33, &QToolButton::clicked, this, [this] { SpeedButton33Click(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(SpeedButtonExel, &QToolButton::clicked, this, [this] { ExcelClick(); });
    connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
    // Unlike clicked and activated, valueChanged is also emitted when code moves the scroll bar,
    // so setting its value from code changes the opacity too.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // "Inverse Diagram": the term again, inverted, and the Box's terms.
    connect(SpeedButtonFlip, &QToolButton::clicked, this, [this] { SpeedButtonFlipClick(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { RepaintDiagrams(); });
    for (QCheckBox* c : {CheckBox6, CheckBox7, CheckBox8, CheckBox1, CheckBox15, CheckBox16})
        connect(c, &QCheckBox::clicked, this, [this] { RepaintDiagrams(); });
    // QComboBox emits activated only for a choice by the user; code that sets the index has to ask
    // for the repaint itself.
    connect(ComboBox9, &QComboBox::activated, this, [this] {
        PaintBox2->update();
        PaintBox4->update();
    });
}

// --- painting ---------------------------------------------------------------------------------------

CompositePaintView TSS_S22_NewNew::PaintView() const
{
    // Collects the state of the controls and results for one painting or one mouse lookup. Several
    // members are pointers into this window, so the view must be used at once and not kept: the
    // numbers in it are copies, while Calc, the blocks and the signals are live.
    CompositePaintView v;
    v.Calc = &Calc;
    v.Series = FindDynamic;
    v.Profile = Profile;
    v.Mark = &LevelMark;
    v.CoordinateItem = ComboBox5->currentIndex();
    v.HarmonicItem = ComboBox6->currentIndex();
    v.Midpoint = SpeedButton16->isChecked();
    // A ticked but disabled box counts as off, so the zones are left out while the box is greyed.
    v.ZonesUsed = CheckBox9->isChecked() && CheckBox9->isEnabled();
    v.ZoneCount = Calc.CurrentZoneCount(ReadSettings());
    // currentIndex is -1 while nothing is selected; that becomes kind 0.
    v.ActiveZoneKind = std::max(ComboBox7->currentIndex(), 0);
    v.ColoredStyle = CheckBox3->isChecked();
    v.ViewSummary = CheckBox8->isChecked();
    v.AnnualDataScale = CheckBox16->isChecked();
    v.NatalPositions = CheckBox15->isChecked();
    v.Dates = CheckBox1->isChecked();
    v.RandomTest = CheckBox5->isChecked();
    v.Points = CheckBox10->isChecked();
    v.ActiveZoneCharts = CheckBox11->isChecked();
    v.CriticalChiSquare = static_cast<double>(NumInp2->Value());
    v.MemoryMode = ComboBox11->currentIndex();
    v.Algorithm = ComboBox8->currentIndex();
    v.TargetCaption = TargetCaption();
    v.MinChanges = static_cast<double>(NumInp7->Value());
    v.ZigzagPercent = AZIndicator.ZzPercent;
    v.ActiveZoneMarkCount = AZEventCount;
    v.ViewFirstBar = ViewFirstBar;
    v.ViewLastBar = ViewLastBar;
    v.ViewFirstT = ViewFirstT;
    v.ViewLastT = ViewLastT;
    v.TermBlocks = &termBlocks_;
    v.TargetBlocks = &targetBlocks_;
    v.TradeSignals = &Trade.Signals;
    v.TradeFirstBar = TradeFirstBar;
    v.TradeLastBar = TradeLastBar;
    v.BuySell = CheckBox4->isChecked();
    v.DrawIndex = CheckBox7->isChecked();
    v.DrawTarget = CheckBox6->isChecked();
    v.LineWidth = LineWidths[0];
    return v;
}

void TSS_S22_NewNew::PaintBox1Paint(platform::Canvas& Canvas)
{
    // The returned diagram is kept only here. The picture functions below discard theirs, so
    // LastDiagram always describes what the window shows and not an exported picture of another
    // size.
    LastDiagram = PaintCompositeDiagram(Canvas, ClientRect(PaintBox1), PaintView(), true, true, false);
}

void TSS_S22_NewNew::PaintBox2Paint(platform::Canvas& Canvas)
{
    PaintCompositeTimeLine(Canvas, ClientRect(PaintBox2), PaintView(), true);
    // The rubber band, drawn from its state over the picture.
    if (DragAnchorX != -1000) {
        // The mouse may be dragged in either direction, so the corners are sorted: an anchor at X
        // 200 and a mouse at X 120 give a band from 120 to 200. An anchor X of -1000 means that no
        // drag is under way.
        Canvas.DrawFocusRect(std::min(DragAnchorX, DragX), std::min(DragAnchorY, DragY),
                             std::max(DragAnchorX, DragX), std::max(DragAnchorY, DragY));
    }
}

void TSS_S22_NewNew::PaintBox3Paint(platform::Canvas& Canvas)
{
    // The text height follows the box, two pixels less than its height and at least 1, so a
    // collapsed box never asks for a font height of zero or below.
    Canvas.font.SetHeight(std::max(PaintBox3->height() - 2, 1));
    if (!Trade.Summary.empty()) TextOutWithCodes(Canvas, 2, 1, Trade.Summary);
}

void TSS_S22_NewNew::PaintBox4Paint(platform::Canvas& Canvas)
{
    PaintVisibleWindowBand(Canvas, ClientRect(PaintBox4), PaintView());
}

// --- the visible window -----------------------------------------------------------------------------

void TSS_S22_NewNew::SetViewBars(int First, int Last)
{
    // The bar numbers are stored even without a series; the two moments then keep their old
    // values.
    ViewFirstBar = First;
    ViewLastBar = Last;
    if (!FindDynamic) return;
    const int n = FindDynamic->TableBars();
    // Bars count from 1, so bar 1 falls on TMin and bar n on TMax, with even steps between: of 101
    // bars, bar 26 lies a quarter of the way. A table of one bar has no span to divide by and gets
    // TMin.
    const auto moment = [&](int Bar) {
        return n <= 1 ? FindDynamic->TMin
                      : static_cast<double>(LinearInterp(FindDynamic->TMin, FindDynamic->TMax, 1, n, Bar));
    };
    ViewFirstT = moment(First);
    ViewLastT = moment(Last);
}

void TSS_S22_NewNew::SpeedButton8Click()
{
    // Sets the whole table, bars 1 to TableBars(), with the end moments taken straight from the
    // series instead of by interpolation.
    if (!FindDynamic) return;
    ViewFirstBar = 1;
    ViewLastBar = FindDynamic->TableBars();
    ViewFirstT = FindDynamic->TMin;
    ViewLastT = FindDynamic->TMax;
    PaintBox2->update();
    PaintBox4->update();
}

void TSS_S22_NewNew::StepView(ViewStep Step)
{
    if (!FindDynamic) return;
    // StepViewWindow works on copies. When it answers false the members are untouched and nothing
    // is repainted.
    int first = ViewFirstBar, last = ViewLastBar;
    if (!StepViewWindow(Step, first, last, FindDynamic->TableBars())) return;
    SetViewBars(first, last);
    PaintBox2->update();
    PaintBox4->update();
}

void TSS_S22_NewNew::SpeedButton7Click()
{
    StepView(ViewStep::Widen);
}

void TSS_S22_NewNew::SpeedButton9Click()
{
    StepView(ViewStep::Narrow);
}

void TSS_S22_NewNew::SpeedButton10Click()
{
    StepView(ViewStep::Forward);
}

void TSS_S22_NewNew::SpeedButton11Click()
{
    StepView(ViewStep::Back);
}

// --- the mouse --------------------------------------------------------------------------------------

void TSS_S22_NewNew::PaintBox2MouseDown(int X, int Y)
{
    // Anchor and moving corner start at the same point, so a press without a move has a width of
    // zero. Setting the anchor away from -1000 is what starts the drag.
    DragAnchorX = DragX = X;
    DragAnchorY = DragY = Y;
}

void TSS_S22_NewNew::PaintBox2MouseMove(int X, int Y)
{
    if (DragAnchorX != -1000) {
        DragX = X;
        DragY = Y;
        PaintBox2->update(); // the band is redrawn from its state
    }
    if (!FindDynamic) return;
    // The moments are refreshed from the series by bar number before PaintView copies them, so the
    // lookup below works with the current view. TOfIndex replaces the evenly spaced values that
    // SetViewBars left.
    ViewFirstT = FindDynamic->TOfIndex(ViewFirstBar);
    ViewLastT = FindDynamic->TOfIndex(ViewLastBar);
    ChartCursorMoment = TimeLineMomentAt(PaintView(), ClientRect(PaintBox2), X);
    StaticText1->setText(platform::ToUnicode(
        FindDynamic->TimeSet.DateTimeTextFull(0, false, false, false, false, ChartCursorMoment)));
    // The message carries no value, both parameters being 0. ChartCursorMoment therefore has to be
    // set before it is sent.
    platform::BroadcastToForms(platform::WM_CURSOR_MOMENT, 0, 0);
}

void TSS_S22_NewNew::PaintBox2MouseUp(int X, int Y)
{
    DragX = X;
    DragY = Y;
    // A release without a press, or without a series, only ends the drag.
    if (DragAnchorX == -1000 || !FindDynamic) {
        DragAnchorX = -1000;
        return;
    }
    // Taken before SetViewBars can change the window: both ends of the band must be converted with
    // the view in which the user drew it.
    const CompositePaintView view = PaintView();
    const TRect client = ClientRect(PaintBox2);
    const int n = FindDynamic->TableBars();
    const bool computed = FindDynamic->TableComputed;
    if (SpeedButton5->isChecked()) {
        // Five pixels separate a click from a drag: pressed at 100 and released at 104 sets a
        // single moment, released at 105 marks a range of bars.
        if (std::abs(DragX - DragAnchorX) >= 5) {
            // A range mark has no single moment, so its value is emptied and its index is -1;
            // First and Last then hold the bars in ascending order, whichever way the mouse went.
            SetLevelMark(LevelMark, -1, 0, EmptyValue);
            LevelMark.Index = -1;
            OrderedBarRange(TimeLineBarAt(view, client, DragAnchorX), TimeLineBarAt(view, client, X), n,
                            LevelMark.First, LevelMark.Last);
            // The range is stored in either case, but the other windows are told only when the
            // series has a computed table.
            if (computed) {
                platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
                platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
            }
        } else if (computed) {
            // The index is looked up from LevelMark.Value, so the mark has to be set first.
            SetLevelMark(LevelMark, -1, 0, TimeLineMomentAt(view, client, X));
            LevelMark.Index = FindDynamic->ScaleIndexOfT(LevelMark.Value);
            platform::BroadcastToForms(platform::WM_LEVEL_MARK_CHANGED, 0, 0);
        }
    } else {
        int a = 0, b = 0;
        OrderedBarRange(TimeLineBarAt(view, client, DragAnchorX), TimeLineBarAt(view, client, X), n, a, b);
        // The band must reach over at least three bars: 10 to 12 is accepted, 10 to 11 is dropped
        // without effect.
        if (b - a >= 2) {
            // SpeedButton13 combines the two other modes: it zooms and trades on the same range,
            // while SpeedButton6 only zooms and SpeedButton2 only trades.
            const bool zoom = SpeedButton6->isChecked() || SpeedButton13->isChecked();
            const bool trade = SpeedButton2->isChecked() || SpeedButton13->isChecked();
            if (zoom) SetViewBars(a, b);
            if (trade) {
                // RunTradingSimulation takes no arguments, so the new range is stored before the
                // call.
                TradeFirstBar = a;
                TradeLastBar = b;
                RunTradingSimulation();
            }
            PaintBox4->update();
        }
    }
    // Clearing the anchor before the repaint makes the band disappear, also when the drag had no
    // effect.
    DragAnchorX = -1000;
    PaintBox2->update();
}

// The same item in both body boxes gives a position: in the zodiac where PairAllowedInCoordSystem
// accepts the pair, otherwise as a latitude. Two different items give an angle.
std::string TSS_S22_NewNew::AngleReadout(double V) const
{
    const int body1 = Calc.Term.Body1, body2 = Calc.Term.Body2;
    const int code = Calc.Term.Code;
    if (ComboBox1->currentIndex() == ComboBox2->currentIndex()) {
        if (PairAllowedInCoordSystem(body1, body2, code)) {
            // Beyond one revolution the text names the revolution, counted from 1: 725 gives
            // trunc(725 / 360) + 1 = 3, so "3 R+ " and the position of 5. Exactly 360 is not
            // split.
            if (V > 360)
                return std::to_string(static_cast<int>(std::trunc(V / 360)) + 1) + " R+ " +
                       ZodiacPositionToText(5, std::fmod(V, 360.0));
            return ZodiacPositionToText(5, V);
        }
        return LatitudeToText(1, V);
    }
    return AngleToText(1, V);
}

void TSS_S22_NewNew::PaintBox1MouseMove(int X)
{
    const TRect plot = PlotArea(ClientRect(PaintBox1));
    // Outside the plot the read-out is emptied. The last test keeps a plot without width from
    // dividing by zero in the interpolation.
    if (X < plot.Left || X > plot.Right || plot.Right == plot.Left) {
        Panel6->clear();
        return;
    }
    // Maps the pixel linearly to the range of the distribution: with a range of 0 to 360 and a
    // plot from 50 to 410, X 140 reads as 90.
    const double v = static_cast<double>(
        LinearInterp(Calc.Distribution.RangeLow(), Calc.Distribution.RangeHigh(), plot.Left, plot.Right, X));
    Panel6->setText(compositeui::SymbolLine(Panel6, AngleReadout(v)));
}

// --- pictures ---------------------------------------------------------------------------------------

void TSS_S22_NewNew::PaintDiagramPicture(platform::Canvas& Canvas, const TRect& R)
{
    PaintCompositeDiagram(Canvas, R, PaintView(), false, true, false);
}

void TSS_S22_NewNew::PaintTimeLinePicture(platform::Canvas& Canvas, const TRect& R)
{
    PaintCompositeTimeLine(Canvas, R, PaintView(), false);
}

void TSS_S22_NewNew::SpeedButton33Click()
{
    // Errors from painting or writing end here as a message, because Qt does not support
    // exceptions leaving a slot.
    try {
        OutputPictureSized(PaintBox1->height(), PaintBox1->width(), "NO_HEADER",
                           [this](platform::Canvas& C, const TRect& R) { PaintDiagramPicture(C, R); });
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_S22_NewNew::SpeedButton12Click()
{
    try {
        // The height comes before the width, as in the call above, and is fixed, so this picture
        // does not depend on the window's size.
        OutputPictureSized(600, 700, "NO_HEADER",
                           [this](platform::Canvas& C, const TRect& R) { PaintTimeLinePicture(C, R); });
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

QImage TSS_S22_NewNew::DiagramPictureWithHeader(int Width, int Height, int HeaderHeight,
                                                const std::string& Header)
{
    // The header adds its height plus 3 pixels to the picture instead of taking them from the
    // diagram. With Height 400 and HeaderHeight 20 the bitmap is 423 high and the diagram runs
    // from 26 to 423; without a header it runs from 3 to 400.
    const int headerPart = Header.empty() ? 0 : HeaderHeight + 3;
    // Sizes below 1 would give a null image that cannot be painted on. The fill is needed because
    // a new QImage has undefined pixels.
    QImage bitmap(std::max(Width, 1), std::max(Height + headerPart, 1), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    platform::Canvas canvas(&bitmap);
    PaintCompositeDiagram(canvas, TRect{0, headerPart + 3, Width, Height + headerPart}, PaintView(), false,
                          true, false);
    if (!Header.empty()) DrawCaptionBanner(canvas, TRect{0, 0, Width, headerPart}, Header);
    return bitmap;
}

void TSS_S22_NewNew::SpeedButton14Click()
{
    SavePictureWithHeader(font(), [this](int HeaderHeight, const std::string& Header) {
        // PictureWidth and PictureHeight are read when the callback runs, not when the button is
        // clicked.
        return DiagramPictureWithHeader(PictureWidth, PictureHeight, HeaderHeight, Header);
    });
}

void TSS_S22_NewNew::ExcelClick()
{
    if (!FindDynamic) return;
    ExportTermCurve(*FindDynamic, Calc.TermCurve);
}

void TSS_S22_NewNew::SpeedButton17Click()
{
    ShowInfoList("Buy/Sell Prices", Trade.List, "Courier New");
}

void TSS_S22_NewNew::ScrollBar1Change()
{
    // The scroll bar counts transparency, so 0 is opaque: a value of 51 gives 204 / 255 = 0.8. The
    // Box takes the same level as a number, here 204, and is skipped while there is none.
    setWindowOpacity((255 - ScrollBar1->value()) / 255.0);
    if (Box) Box->SetAlphaBlend(255 - ScrollBar1->value());
}

void TSS_S22_NewNew::ApplyTransparency()
{
    // With the setting switched off the window is fully opaque, whatever value is stored.
    setWindowOpacity(QV_AlphaBlendValue_Use ? QV_AlphaBlendValue / 255.0 : 1.0);
}

} // namespace qv
