/*
 * Builds and runs the window that tests a level formula against a price history and draws what the
 * price did afterwards. The opener hands over the history, the Calculate button turns it and the
 * controls into Result, and painting reads Result without computing anything. Result therefore
 * changes only on Calculate, while repainting may happen at any time. The history is borrowed:
 * when the program announces its release, the window drops the pointer and closes itself.
 */
#include "models/similarity/ui/supportresistance/sup_res_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// Curve mapped onto Area by its own range; empty values break the line.
void DrawCurve(platform::Canvas& Canvas, const TRect& Area, const std::vector<double>& Values)
{
    // The bounds start the wrong way round, so a list holding nothing but empty values leaves lo
    // above hi and the next test returns without drawing.
    double lo = EmptyValue, hi = -EmptyValue;
    for (double v : Values)
        if (v != EmptyValue) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (lo > hi || Values.empty()) return;
    const int n = static_cast<int>(Values.size());
    // False means the next value starts a new stroke with MoveTo. A gap resets it, so no line is
    // drawn across missing bars.
    bool drawing = false;
    for (int j = 0; j < n; ++j) {
        const double v = Values[static_cast<std::size_t>(j)];
        if (v == EmptyValue) {
            drawing = false;
            continue;
        }
        // A single value would give an index range of 0 to 0, so it is put at the left edge
        // instead of being mapped.
        const int x = n > 1 ? ValueToPixel(Area.Left, Area.Right, 0, n - 1, j) : Area.Left;
        // Bottom is passed before Top because pixel rows grow downwards while larger values belong
        // higher. A flat curve has no range to map by and runs along the middle of the area.
        const int y = hi > lo ? ValueToPixel(Area.Bottom, Area.Top, lo, hi, v) : (Area.Top + Area.Bottom) / 2;
        if (drawing)
            Canvas.LineTo(x, y);
        else
            Canvas.MoveTo(x, y);
        drawing = true;
    }
}

} // namespace

TWWQV_Sup_Res::TWWQV_Sup_Res(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QString::fromLatin1(SupResClass));
    setWindowTitle(QString::fromLatin1(SupResCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing also destroys the window, so a pointer to it must not be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Next Trade Event"), this));
    ComboBox1 = platform::Named(new QComboBox(this), "ComboBox1");
    // The position in this list is later cast straight to TSupResEventTest, so the names must come
    // in the order of that enumeration.
    for (const std::string& s : SupResEventTestNames())
        ComboBox1->addItem(QString::fromStdString(s));
    left->addWidget(ComboBox1);
    left->addWidget(new QLabel(QStringLiteral("Line Formula"), this));
    Edit1 = platform::Named(new QLineEdit(QString::fromLatin1(SupResDefaultFormula), this), "Edit1");
    left->addWidget(Edit1);
    auto* notations = new QGroupBox(QStringLiteral("Notations"), this);
    auto* nl = new QVBoxLayout(notations);
    RichEdit1 = platform::Named(new QPlainTextEdit(notations), "RichEdit1");
    RichEdit1->setReadOnly(true);
    for (const std::string& s : SupResNotationLines())
        RichEdit1->appendPlainText(QString::fromStdString(s));
    RichEdit1->moveCursor(QTextCursor::Start); // the help is read from its first line
    nl->addWidget(RichEdit1);
    left->addWidget(notations);
    BitBtn1 = platform::Named(new QPushButton(QStringLiteral("Calculate"), this), "BitBtn1");
    left->addWidget(BitBtn1);
    left->addWidget(new QLabel(QStringLiteral("Forecast Horizon"), this));
    SpinEdit1 = platform::MakeSpin(this, "SpinEdit1", 5, 1000, 10);
    left->addWidget(SpinEdit1);
    left->addWidget(new QLabel(QStringLiteral("Left Margin"), this));
    SpinEdit2 = platform::MakeSpin(this, "SpinEdit2", 5, 1000, 10);
    left->addWidget(SpinEdit2);
    CheckBox1 = platform::Named(new QCheckBox(QStringLiteral("Separate"), this), "CheckBox1");
    left->addWidget(CheckBox1);
    top->addLayout(left);
    auto* diagram = new QGroupBox(QStringLiteral("Price Movement after event"), this);
    auto* dl = new QVBoxLayout(diagram);
    PaintBox1 = platform::Named(new TFlickerFreePaintBox(diagram), "PaintBox1");
    PaintBox1->setMinimumSize(400, 300);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) { PaintBox1Paint(c); };
    dl->addWidget(PaintBox1);
    // The stretch factor of 1 gives the diagram the extra width when the window grows; the column
    // of controls has none.
    top->addWidget(diagram, 1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Ticking the box only repaints, as the separate curves are already in Result.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
    FormCreated();
}

void TWWQV_Sup_Res::BitBtn1Click()
{
    // Cleared before the test for a history, so that without one the old curves vanish instead of
    // passing for the answer to the new formula.
    Result = {};
    const std::string formula = Edit1->text().toStdString();
    if (History)
        Result = AnalyzeSupportResistance(*History, formula,
                                          static_cast<TSupResEventTest>(ComboBox1->currentIndex()),
                                          SpinEdit1->value(), SpinEdit2->value());
    PaintBox1->update();
    // An empty text means there is nothing to report. The diagram is asked to repaint first,
    // whatever the message says.
    const std::string why = SupResNoEventReason(Result, formula, SpinEdit1->value(), SpinEdit2->value());
    if (!why.empty()) platform::ShowMessage(why);
}

void TWWQV_Sup_Res::PaintBox1Paint(platform::Canvas& Canvas)
{
    const TRect box{0, 0, PaintBox1->width(), PaintBox1->height()};
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
    // Both areas are given in units of a 1 to 100 frame and follow the size of the box. They share
    // the columns 20 to 97, which keeps the bar scale lined up under the curves.
    const TRect frame{1, 1, 100, 100};
    TRect upper, lower;
    MapRect(frame, TRect{20, 3, 97, 80}, box, upper);
    MapRect(frame, TRect{20, 80, 97, 100}, box, lower);
    const int events = static_cast<int>(Result.Curves.size());
    if (CheckBox1->isChecked())
        for (int i = 0; i < events; ++i) {
            Canvas.pen = {};
            // A lone event has no span from first to last to interpolate over, so it is simply
            // red. With three events, i = 0 is blue, 1 lies halfway and 2 is red.
            Canvas.pen.Color = events == 1
                                   ? platform::clRed
                                   : InterpolateColor(platform::clBlue, platform::clRed, 0, events - 1, i);
            DrawCurve(Canvas, upper, Result.Curves[static_cast<std::size_t>(i)]);
        }
    Canvas.pen = {};
    Canvas.pen.Color = platform::RGBColor(0, 128, 128);
    Canvas.pen.Width = 2;
    // Drawn after the single curves so that it stays on top. DrawCurve fits every curve to its own
    // range, so shapes can be compared here but heights cannot.
    DrawCurve(Canvas, upper, Result.Average);
    Canvas.pen = {};
    Canvas.pen.Color = platform::clBlack;
    // Offsets count from 0, so a horizon of 10 gives a scale from 0 to 9.
    DrawValueScale(Canvas, lower, "", 0, SpinEdit1->value() - 1, 0);
}

void TWWQV_Sup_Res::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message == platform::WM_DATA_RELEASED) {
        // The pointer is dropped before closing, so nothing that still runs in this window can
        // reach the released history.
        History = nullptr;
        close();
        return;
    }
    // Ends here without reaching the base form: added bars leave the shown result as it is until
    // the next Calculate.
    if (message == platform::WM_PRICE_RECORDS_ADDED) return;
    TOrvuFontForm::OnMessage(message, wParam, lParam);
}

TWWQV_Sup_Res* OpenSupResAnalyzer(platform::Form& Main, TTime_Set* History)
{
    // The lookup makes the window unique. One already open keeps its formula and settings, and
    // only its history is replaced below.
    auto* w = dynamic_cast<TWWQV_Sup_Res*>(platform::FindFormOfClass(SupResClass));
    if (!w) {
        w = new TWWQV_Sup_Res;
        w->setFont(Main.font());
    }
    w->History = History;
    w->show();
    w->raise();
    return w;
}

} // namespace qv
