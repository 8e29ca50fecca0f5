/*
 * Lets the user edit a caller's list of LBC intervals by dragging over a drawing or with three
 * buttons, writing the changes straight into that vector. Drawing paints the vector and forwards
 * its mouse events, in its own pixels, to the form, whose down, move and up handlers share
 * anchorX_ as the mark of a running drag. An edit ends in RefreshList, which rebuilds the list box
 * and asks for a repaint, so rows, bars and vector stay in step. Series, axis and vector are
 * borrowed pointers and must outlive the form.
 */
#include "models/neural/ui/backtest/bt_lbc_filter.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/lists/double_list.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtestrun/scenario_editing.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "prices/series/time_set.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QVBoxLayout>

namespace qv {

namespace {

// Keeps no range of its own: V0 and V1 are read from the owner at each paint, so a change to them
// shows at the next update().
class Drawing : public QWidget
{
public:
    Drawing(TWWQV_NN_BT_LBC_Filter* Owner, const std::vector<std::pair<double, double>>* Intervals)
        : QWidget(Owner), owner_(Owner), intervals_(Intervals)
    {
        setCursor(Qt::CrossCursor);
        setMinimumSize(300, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const double v0 = owner_->V0, v1 = owner_->V1;
        // An empty or reversed range would make the scaling below divide by zero or mirror the
        // bars, so just the white background is left.
        if (!(v1 > v0)) return;
        const int h = height() / 2;
        for (const auto& [from, to] : *intervals_) {
            // Clips the interval to the visible range. With V0=100 and V1=200, an interval 50 to
            // 120 becomes 100 to 120, while 20 to 60 gives a=100, b=60 and is skipped.
            const double a = std::max(from, v0), b = std::min(to, v1);
            if (b < a) continue;
            // Scales a time to a pixel: with V0=100, V1=200 and a width of 400, the interval 150
            // to 175 runs from x0=200 to x1=300.
            const int x0 = static_cast<int>((a - v0) / (v1 - v0) * width());
            const int x1 = static_cast<int>((b - v0) / (v1 - v0) * width());
            // An interval that is shorter than a pixel, or starts and ends at the same time, still
            // gets a bar one pixel wide.
            p.fillRect(QRect(x0, 1, std::max(1, x1 - x0), h - 1), QColor(0xFF, 0, 0));
        }
        p.setPen(Qt::black);
        p.drawLine(0, h, width(), h);
    }
    void mousePressEvent(QMouseEvent* e) override { owner_->PaintBoxMouseDown(e->pos().x(), e->pos().y()); }
    void mouseMoveEvent(QMouseEvent* e) override { owner_->PaintBoxMouseMove(e->pos().x(), e->pos().y()); }
    void mouseReleaseEvent(QMouseEvent* e) override { owner_->PaintBoxMouseUp(e->pos().x(), e->pos().y()); }

private:
    TWWQV_NN_BT_LBC_Filter* owner_;
    const std::vector<std::pair<double, double>>* intervals_;
};

} // namespace

TWWQV_NN_BT_LBC_Filter::TWWQV_NN_BT_LBC_Filter(TFindDynamic* Series, const TOrvuDoubleList* Axis,
                                               std::vector<std::pair<double, double>>* Intervals,
                                               const TPredictorProfile* Profile, platform::Form* owner)
    : platform::Form(owner), series_(Series), axis_(Axis), intervals_(Intervals)
{
    setWindowTitle(QStringLiteral("LBC Filter"));
    setFont(platform::WidgetFont("Arial", 8));
    auto* top = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Use All Points"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Clear"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Delete"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    top->addLayout(buttons);
    auto* row = new QHBoxLayout;
    PaintBox1 = new Drawing(this, Intervals);
    row->addWidget(PaintBox1, 1);
    auto* box = new QGroupBox(QStringLiteral("Intervals"), this);
    auto* b = new QVBoxLayout(box);
    ListBox1 = new QListWidget(box);
    b->addWidget(ListBox1);
    row->addWidget(box);
    top->addLayout(row, 1);
    // The band is a child of the drawing, so its geometry uses the same pixels as the forwarded
    // mouse positions.
    band_ = new QRubberBand(QRubberBand::Rectangle, PaintBox1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Without a profile V0 stays 0, and without bars V1 stays 1. Bars are counted from 1, so
    // Bar(Count()) is the last one.
    if (Profile != nullptr) V0 = Profile->GetLBC();
    if (series_ != nullptr && series_->TimeSet.Count() > 0)
        V1 = series_->TimeSet.Bar(series_->TimeSet.Count())->Time;
    RefreshList();
}

// Adds one row per interval in the vector's order. BitBtn3Click relies on this, as it uses the row
// number as the index into the vector.
void TWWQV_NN_BT_LBC_Filter::RefreshList()
{
    ListBox1->clear();
    if (intervals_ == nullptr || series_ == nullptr) return;
    const TTime_Set& s = series_->TimeSet;
    for (const auto& [from, to] : *intervals_)
        ListBox1->addItem(platform::U(s.DateTimeText(1, false, from, false, false, 0) + " - " +
                                      s.DateTimeText(1, false, to, false, false, 0)));
    PaintBox1->update();
}

void TWWQV_NN_BT_LBC_Filter::PaintBoxMouseDown(int X, int Y)
{
    anchorX_ = X;
    anchorY_ = Y;
    band_->setGeometry(QRect(QPoint(X, Y), QSize()));
    band_->show();
}

void TWWQV_NN_BT_LBC_Filter::PaintBoxMouseMove(int X, int Y)
{
    // An anchor of -10000 means that no drag is running.
    if (anchorX_ == -10000) return;
    // normalized() swaps the corners when the drag goes left or up, which would otherwise give a
    // rectangle of negative size.
    band_->setGeometry(QRect(QPoint(anchorX_, anchorY_), QPoint(X, Y)).normalized());
}

void TWWQV_NN_BT_LBC_Filter::PaintBoxMouseUp(int X, int /*Y*/)
{
    if (anchorX_ != -10000 && intervals_ != nullptr && series_ != nullptr && series_->TimeSet.Count() > 0) {
        const TTime_Set& s = series_->TimeSet;
        // Passes the pixel span 0 to width together with the value span V0 to V1, so the two drag
        // ends can be turned into times, plus the times of the first and last bar.
        AddLBCFilterDrag(*intervals_, V0, V1, 0, PaintBox1->width(), anchorX_, X, s.Bar(1)->Time,
                         s.Bar(s.Count())->Time);
        RefreshList();
    }
    // Runs even when nothing could be added, so the drag ends and the band goes away in every
    // case.
    anchorX_ = -10000;
    band_->hide();
    PaintBox1->update();
}

void TWWQV_NN_BT_LBC_Filter::BitBtn1Click()
{
    if (intervals_ == nullptr || axis_ == nullptr) return;
    UseAllLBCFilterPoints(*intervals_, axis_->Items());
    RefreshList();
}

void TWWQV_NN_BT_LBC_Filter::BitBtn2Click()
{
    if (intervals_ == nullptr) return;
    // Empties the caller's vector in place, since the drawing holds a pointer to the same object.
    intervals_->clear();
    RefreshList();
}

void TWWQV_NN_BT_LBC_Filter::BitBtn3Click()
{
    const int row = ListBox1->currentRow();
    // currentRow() is -1 when no row is current. Deleting row 1 of three intervals removes the
    // second, and the former third then becomes row 1.
    if (intervals_ == nullptr || row < 0 || row >= static_cast<int>(intervals_->size())) return;
    intervals_->erase(intervals_->begin() + row);
    RefreshList();
}

} // namespace qv
