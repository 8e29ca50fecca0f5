/*
 * Shows a second price history as a line in its own window and lends the same line to the main
 * chart. Loading fills History and sets FileName, whose being non-empty means there is a line to
 * draw. Painting stores LineRect, which the mouse handlers use to turn an X into a moment; they
 * and the buttons change View and then ask for a repaint. A press, its moves and its release share
 * DownX, PressMoment and Banding, which tell a scroll from a zoom band. The open windows stand in
 * one list that the main chart's hook walks.
 */
#include "app/ui/secondarychart/secondary_chart_window.hpp"

#include "app/mainchart/main_chart.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

std::vector<TWWMulti_W*>& Windows()
{
    // Created on the first call and shared by all windows: the constructor appends to it, the
    // destructor removes from it, and the hook reads it through OpenWindows.
    static std::vector<TWWMulti_W*> windows;
    return windows;
}

// The main chart draws the line of every window whose "Main" box is ticked.
void InstallMainChartHook()
{
    auto& hook = MainChartHooks().DrawSecondaryCharts;
    // One hook serves all windows, so later constructors leave it alone. It asks for the open
    // windows at each draw and can therefore stay installed after the last one has closed, when
    // its loop has nothing to do.
    if (hook) return;
    hook = [](platform::Canvas& Canvas, const TRect& R, double T1, double T2) {
        for (TWWMulti_W* w : TWWMulti_W::OpenWindows())
            if (w->CheckBox1->isChecked()) w->DrawOnMainChart(Canvas, R, T1, T2);
    };
}

struct NamedColor
{
    const char* Name;
    platform::TColor Color;
};
// The order here is the order in ColorBox1. The combo box selects the first item it is given, so a
// new window starts with Red.
constexpr NamedColor LineColors[] = {
    {"Red", platform::clRed},       {"Black", platform::clBlack},     {"Maroon", platform::clMaroon},
    {"Green", platform::clGreen},   {"Olive", platform::clOlive},     {"Navy", platform::clNavy},
    {"Purple", platform::clPurple}, {"Teal", platform::clTeal},       {"Gray", platform::clGray},
    {"Silver", platform::clSilver}, {"Lime", platform::clLime},       {"Yellow", platform::clYellow},
    {"Blue", platform::clBlue},     {"Fuchsia", platform::clFuchsia}, {"Aqua", platform::clAqua}};

} // namespace

TWWMulti_W::TWWMulti_W(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("WWMulti_W"));
    setWindowTitle(QStringLiteral("Chart"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closing deletes the window, and the destructor then takes it off the list, so the hook meets
    // no closed window.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(480, 320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(29);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(SpeedButton1 = platform::MakeToolButton(panel, "SpeedButton1", "Open"));
    row->addWidget(SpeedButton5 = platform::MakeToolButton(panel, "SpeedButton5", "Ptr"));
    row->addWidget(SpeedButton6 = platform::MakeToolButton(panel, "SpeedButton6", "Zoom"));
    for (QToolButton* b : {SpeedButton5, SpeedButton6}) {
        b->setCheckable(true);
        // Auto-exclusive buttons with the same parent release each other: checking "Zoom" unchecks
        // "Ptr" and the other way round. The remaining buttons are not checkable and take no part.
        b->setAutoExclusive(true);
    }
    SpeedButton5->setChecked(true);
    row->addWidget(SpeedButton8 = platform::MakeToolButton(panel, "SpeedButton8", "[ ]"));
    row->addWidget(SpeedButton7 = platform::MakeToolButton(panel, "SpeedButton7", "<>"));
    row->addWidget(SpeedButton9 = platform::MakeToolButton(panel, "SpeedButton9", "><"));
    row->addWidget(SpeedButton10 = platform::MakeToolButton(panel, "SpeedButton10", ">>"));
    row->addWidget(SpeedButton11 = platform::MakeToolButton(panel, "SpeedButton11", "<<"));
    ColorBox1 = new QComboBox(panel);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    for (const NamedColor& c : LineColors)
        ColorBox1->addItem(QString::fromLatin1(c.Name), QVariant(c.Color));
    row->addWidget(ColorBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("Main"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    row->addWidget(CheckBox1);
    row->addStretch();
    layout->addWidget(panel);
    FlickerFreePaintBox1 = new TFlickerFreePaintBox(this);
    FlickerFreePaintBox1->setObjectName(QStringLiteral("FlickerFreePaintBox1"));
    FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
    // Without tracking, Qt reports moves only while a button is held, and the cursor moment and
    // the status text would stand still between drags.
    FlickerFreePaintBox1->setMouseTracking(true);
    FlickerFreePaintBox1->installEventFilter(this);
    FlickerFreePaintBox1->OnPaint = [this](QWidget* s, platform::Canvas& c) {
        FlickerFreePaintBox1Paint(s, c);
    };
    layout->addWidget(FlickerFreePaintBox1, 1);
    Band = new platform::TrackingOverlay(FlickerFreePaintBox1);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedWidth(170);
    layout->addWidget(StatusBar1);

    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    QObject::connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    QObject::connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    QObject::connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    QObject::connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    QObject::connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    // The clicked signal comes from the user's action only; a setChecked call from code sends no
    // broadcast.
    QObject::connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // Connected after the colours have been added, so that the automatic selection of the first
    // one does not already broadcast a change.
    QObject::connect(ColorBox1, &QComboBox::currentIndexChanged, this, [this] { ColorBox1Change(); });
    // FormCreate makes History before the window joins the list, since DrawOnMainChart
    // dereferences it for listed windows that have a FileName.
    FormCreate();
    Windows().push_back(this);
    InstallMainChartHook();
}

TWWMulti_W::~TWWMulti_W()
{
    auto& w = Windows();
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

std::vector<TWWMulti_W*> TWWMulti_W::OpenWindows()
{
    return Windows();
}

void TWWMulti_W::FormCreate()
{
    FileName.clear();
    History = std::make_unique<TTime_Set>(-1, OneDayJC);
    // -10000 stands for "no press in progress"; a real press overwrites it with its X.
    DownX = -10000;
    CursorMoment = EmptyValue;
    PressMoment = EmptyValue;
}

platform::TColor TWWMulti_W::LineColor() const
{
    return ColorBox1->currentData().toUInt();
}

void TWWMulti_W::Repaint()
{
    FlickerFreePaintBox1->update();
}

void TWWMulti_W::SpeedButton1Click()
{
    // Indicator editing stays off while the file is being chosen and loaded, and is switched on
    // again below whether or not a file was opened.
    IndicatorEditingEnabled = false;
    // The dialog receives the present series limits, and range is read back after it. An end that
    // is EmptyValue falls back to the first or last time of the loaded history.
    TCalcRange range{View.SeriesFirst, View.SeriesLast};
    if (ExecuteOpenPriceFile(FileName, range, *History, {[this] { Repaint(); }, false}) &&
        History->Count() > 0) {
        // A history without a source file is known by its source name. This assignment also makes
        // the painting and the status text take the window as loaded.
        FileName = History->SourceFile.empty() ? History->SourceName : History->SourceFile;
        setWindowTitle(QString::fromLocal8Bit(("Chart: " + FileName).c_str()));
        View.SeriesFirst = range.Begin != EmptyValue ? range.Begin : History->FirstTime;
        View.SeriesLast = range.End != EmptyValue ? range.End : History->LastTime;
        View.Maximise();
        Repaint();
    }
    IndicatorEditingEnabled = true;
    platform::BroadcastToForms(SecondaryChartChangedMessage, 0, 0);
}

void TWWMulti_W::FlickerFreePaintBox1Paint(QWidget* Sender, platform::Canvas& Canvas)
{
    const TRect client{0, 0, Sender->width(), Sender->height()};
    // Kept for the mouse handlers, so they measure X against the rectangle of the last paint, also
    // after a resize.
    LineRect = SecondaryLineRect(client);
    PaintSecondaryChart(Canvas, client, *History, !FileName.empty(), View, LineColor());
}

void TWWMulti_W::DrawOnMainChart(platform::Canvas& Canvas, const TRect& R, double T1, double T2)
{
    if (FileName.empty()) return;
    DrawSecondaryLine(Canvas, R, *History, T1, T2, LineColor());
}

// This and the four scroll and zoom handlers after it change View and repaint this window alone.
// They broadcast nothing, because the line on the main chart is drawn over the T1..T2 passed in
// and does not depend on View.
void TWWMulti_W::SpeedButton8Click()
{
    View.Maximise();
    Repaint();
}

void TWWMulti_W::SpeedButton7Click()
{
    View.Expand();
    Repaint();
}

void TWWMulti_W::SpeedButton9Click()
{
    View.Narrow();
    Repaint();
}

void TWWMulti_W::SpeedButton10Click()
{
    View.ShiftRight();
    Repaint();
}

void TWWMulti_W::SpeedButton11Click()
{
    View.ShiftLeft();
    Repaint();
}

void TWWMulti_W::CheckBox1Click()
{
    // The window's own chart does not depend on the box, so there is no Repaint here; the hook
    // reads the box at the next draw of the main chart.
    platform::BroadcastToForms(SecondaryChartChangedMessage, 0, 0);
}

void TWWMulti_W::ColorBox1Change()
{
    Repaint();
    platform::BroadcastToForms(SecondaryChartChangedMessage, 0, 0);
}

void TWWMulti_W::DrawBand()
{
    // The previous band has to go first, as the new one is built from nothing out of the press
    // point and the last point.
    Band->Clear();
    const int l = std::min(DownX, LastX), r = std::max(DownX, LastX);
    const int t = std::min(DownY, LastY), b = std::max(DownY, LastY);
    Band->ToggleHorizontal(t, l, r);
    if (b != t) Band->ToggleHorizontal(b, l, r);
    // The vertical sides leave the corner rows to the horizontal ones. A press at (10, 20) dragged
    // to (4, 50) gives rows 20 and 50 from 4 to 10, and columns 4 and 10 from 21 to 49.
    Band->ToggleVertical(l, t + 1, b - 1);
    if (r != l) Band->ToggleVertical(r, t + 1, b - 1);
}

void TWWMulti_W::FlickerFreePaintBox1MouseDown(int, int X, int Y)
{
    DownX = LastX = X;
    DownY = LastY = Y;
    // The moment under the cursor and the width of the view are fixed at the press, so DragTo
    // works from the same start through the whole drag instead of adding up small steps.
    PressMoment = View.MomentAt(LineRect.Left, LineRect.Right, X);
    PressX = X;
    PressWidth = View.ViewRight - View.ViewLeft;
    FlickerFreePaintBox1->setCursor(Qt::ClosedHandCursor);
    Banding = 0;
}

void TWWMulti_W::FlickerFreePaintBox1MouseMove(int Buttons, int X, int Y)
{
    // The magnifier draws a band, and the right button (bit 2) does so with the pointer tool too.
    if (DownX != -10000 && (SpeedButton6->isChecked() || (Buttons & 2) != 0)) {
        LastX = X;
        LastY = Y;
        DrawBand();
        Banding = 1;
    }
    // With neither left nor right held there is no band, so its state is dropped even when no
    // release was seen.
    if ((Buttons & 3) == 0) {
        DownX = -10000;
        Banding = 0;
        Band->Clear();
    }
    // Set before the broadcast, so that windows answering it read the new moment.
    CursorMoment = View.MomentAt(LineRect.Left, LineRect.Right, X);
    if (!FileName.empty())
        StatusBar1->setText(
            QString::fromLatin1(FormatDateTimeText(1, false, CursorMoment, History->DefaultOffset).c_str()));
    platform::BroadcastToForms(CursorMomentMessage, 0, 0);
    // Scrolling belongs to the pointer tool. X != PressX keeps a plain click from moving the view,
    // and Banding keeps a right-button band from scrolling it as well.
    if (SpeedButton5->isChecked() && PressMoment != EmptyValue && X != PressX && Banding == 0) {
        if (View.DragTo(LineRect.Left, LineRect.Right, X, PressMoment, PressWidth)) Repaint();
    }
}

void TWWMulti_W::FlickerFreePaintBox1MouseUp(int X, int Y)
{
    LastX = X;
    LastY = Y;
    PressMoment = EmptyValue;
    FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
    Band->Clear();
    // End of a scroll or a plain click with the pointer tool: there is no band to apply, and
    // Banding is already 0.
    if (!SpeedButton6->isChecked() && Banding == 0) {
        Repaint();
        DownX = -10000;
        return;
    }
    // Qt delivers the second press of a double click as MouseButtonDblClick, which eventFilter
    // does not pass on, so its release arrives with DownX still -10000 and must not zoom. The two
    // X values go in unsorted: DownX is the larger after a drag to the left. The height of the
    // band plays no part.
    if (DownX != -10000) View.BandZoom(LineRect.Left, LineRect.Right, DownX, LastX);
    Repaint();
    DownX = -10000;
    Banding = 0;
}

bool TWWMulti_W::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FlickerFreePaintBox1) {
        auto buttons = [](const QMouseEvent* e) {
            // Gives the bits the handlers test: 1 for left, 2 for right, 3 for both. buttons() is
            // the held state, so on a press it includes the button just pressed.
            return (e->buttons() & Qt::LeftButton ? 1 : 0) | (e->buttons() & Qt::RightButton ? 2 : 0);
        };
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            FlickerFreePaintBox1MouseDown(buttons(e), e->position().toPoint().x(),
                                          e->position().toPoint().y());
        } else if (event->type() == QEvent::MouseMove) {
            const auto* e = static_cast<QMouseEvent*>(event);
            FlickerFreePaintBox1MouseMove(buttons(e), e->position().toPoint().x(),
                                          e->position().toPoint().y());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* e = static_cast<QMouseEvent*>(event);
            FlickerFreePaintBox1MouseUp(e->position().toPoint().x(), e->position().toPoint().y());
        }
    }
    return platform::Form::eventFilter(watched, event);
}

void InstallSecondaryChartCommand()
{
    RegisterMainCommand("SpeedButton22Click", [] {
        // Each call opens one more window. It has no owner and is freed by its delete-on-close
        // attribute.
        auto* w = new TWWMulti_W;
        w->setFont(MainWindowQFont());
        w->show();
    });
}

} // namespace qv
