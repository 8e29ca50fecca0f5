#include "eventsui/efficiency/efficiency_window_parts.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/efficiency/move_table.hpp"
#include "eventcalc/efficiency/selection.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ini_file.hpp"
#include "platform/pending_events.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <exception>

namespace qv {

void TEfficiencyForm::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

bool TEfficiencyForm::ProfileMouseEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        PaintBox1MouseDown(p.x(), p.y());
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
        PaintBox1MouseUp(p.x(), p.y());
    else if (type == QEvent::MouseMove)
        PaintBox1MouseMove(p.x(), p.y());
    return true;
}

TFlickerFreePaintBox* EfficiencyPaintBox(QWidget* parent, const char* name, int minHeight)
{
    auto* p = new TFlickerFreePaintBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setMinimumHeight(minHeight);
    return p;
}

std::filesystem::path EfficiencySettingsPath()
{
    return ProgramPath(ProgramFolder() + EfficiencyTestSettingsFile);
}

void ReadEfficiencyInterval(QSpinBox* SpinEdit)
{
    try {
        const std::filesystem::path file = EfficiencySettingsPath();
        if (std::filesystem::exists(file)) {
            const platform::IniFile ini(file);
            SpinEdit->setValue(ini.ReadInteger("OPTIONS", "EffTest", SpinEdit->value()));
        }
    } catch (const std::exception&) {
    }
}

WorkMonitor PumpingWorkMonitor(const WorkMonitor& Shared)
{
    WorkMonitor monitor;
    monitor.onProgress = [onProgress = Shared.onProgress](double f) {
        if (onProgress) onProgress(f);
        platform::ProcessPendingEvents();
    };
    return monitor;
}

int HitTestProfile(const std::vector<QPoint>& PointPixels, int N, int X, int Y, int Tolerance)
{
    std::vector<OffsetPixel> pixels;
    pixels.reserve(PointPixels.size());
    for (const QPoint& p : PointPixels)
        pixels.push_back({p.x(), p.y()});
    return HitTestOffset(pixels, N, X, Y, Tolerance);
}

void ShowTradeLines(QListWidget* ListBox, const std::vector<std::string>& Lines)
{
    ListBox->blockSignals(true);
    if (Lines.empty()) ListBox->clear();
    for (const std::string& line : Lines)
        ListBox->addItem(platform::ToUnicode(line));
    ListBox->blockSignals(false);
}

QLabel* NewPointPicture(QWidget* PaintBox)
{
    constexpr int Size = 23, Middle = Size / 2;
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::Canvas canvas(&painter);
        canvas.pen.Color = platform::clBlack;
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.Rectangle(0, 0, Size, Size);
        canvas.pen.Color = platform::RGBColor(128, 0, 128);
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.brush.Color = platform::RGBColor(255, 255, 0);
        canvas.Ellipse(Middle - 5, Middle - 5, Middle + 6, Middle + 6);
        canvas.pen.Color = platform::clBlack;
        canvas.MoveTo(Middle, 2);
        canvas.LineTo(Middle, Size - 2);
        canvas.MoveTo(2, Middle);
        canvas.LineTo(Size - 2, Middle);
    }
    auto* picture = new QLabel(PaintBox);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap::fromImage(image));
    picture->hide();
    return picture;
}

void ShowPointPicture(QLabel* Picture, QWidget* PaintBox, bool OverPoint)
{
    if (OverPoint) {
        Picture->adjustSize();
        Picture->move(PaintBox->width() - Picture->width() - 2, 2);
        Picture->show();
        PaintBox->setCursor(Qt::CrossCursor);
    } else {
        Picture->hide();
        PaintBox->unsetCursor();
    }
}

TSS_S34A* NewEventsInformation(platform::Form* Owner, TFindDynamic* Series, const QString& EventText,
                               const MoveTable& Table, const TestingInterval& Testing,
                               const std::vector<double>& Moments, int BuyOffset, int SellOffset)
{
    auto* w = new TSS_S34A(Owner);
    w->setFont(Owner->font());
    w->FindDynamic = Series;
    w->Panel1->setText(EventText);
    w->SetOffsetRange(Table.N);
    w->PeriodFrom = w->HoldFrom = Testing.From;
    w->PeriodTo = w->HoldTo = Testing.To;
    for (double t : Moments)
        if (t != EmptyValue) w->Points.push_back({t});
    for (int j = -Table.N; j <= Table.N; ++j)
        w->AvgChange[static_cast<std::size_t>(j + MaxAvgOffset)] = Table.Avg(j);
    w->BuyOffset = BuyOffset;
    w->SellOffset = SellOffset;
    return w;
}

void PaintTradeMoment(platform::Canvas& Canvas, const TRect& Client, TFindDynamic* Series, int SelectedBar,
                      int K, double SelectedMoment)
{
    if (SelectedBar == -1 || !Series || Series->TimeSet.Count() == 0) return;
    const int bars = std::max(2, Series->BarCount());
    const auto momentOf = [&](int b) {
        return static_cast<double>(LinearInterp(Series->TMin, Series->TMax, 1, bars, b));
    };
    const double tFrom = momentOf(SelectedBar - K), tTo = momentOf(SelectedBar + K);
    if (!(tTo > tFrom)) return;
    constexpr int CloseSlot = 3;
    TTime_Set& s = Series->TimeSet;
    // The ranges of the chart's own period, the main chart's put back afterwards.
    const TVisibleRangesKeeper keeper(s);
    s.CalcRangesInPeriod(false, tFrom, tTo, 10000.0);

    // Bars in the top 75 % (50 % with the volume shown, the volume below them down to 75 %), the time
    // axis below, the price scale in the left 20 %.
    const int w = Client.Right - Client.Left, h = Client.Bottom - Client.Top;
    const bool volume = s.ShownSlots.test(HistoryVolumeSlot);
    const int left = Client.Left + w * 20 / 100;
    const int barsBottom = Client.Top + h * (volume ? 50 : 75) / 100;
    const int axisTop = Client.Top + h * 75 / 100;
    const TRect chart{left, Client.Top, Client.Right, barsBottom};
    const TChartLook look = ProgramChartLook();
    if (s.VisibleMax[CloseSlot] > s.VisibleMin[CloseSlot]) {
        try {
            Canvas.pen.Color = platform::clBlack;
            DrawPriceScale(Canvas, TRect{Client.Left, Client.Top, left, barsBottom}, 1,
                           s.VisibleMin[CloseSlot], s.VisibleMax[CloseSlot], "");
        } catch (const std::exception&) {
        }
    }
    if (PriceBarsShown)
        PaintBars(s, Canvas, chart, TRect{0, 0, 0, 0}, static_cast<platform::TColor>(s.SlotColor[CloseSlot]),
                  static_cast<platform::TColor>(s.SlotColor2[CloseSlot]), tFrom, tTo, 0, 10000.0, look);
    TByteSet indicators = s.ShownSlots;
    indicators.reset(HistoryVolumeSlot);
    PaintSlots(s, Canvas, chart, indicators, s.SlotColor, s.SlotColor2, SlotPolyline, tFrom, tTo, 0, 10000.0);
    if (volume) {
        const auto v = static_cast<std::size_t>(HistoryVolumeSlot);
        PaintSlot(s, Canvas, TRect{left, barsBottom, Client.Right, axisTop}, HistoryVolumeSlot,
                  static_cast<platform::TColor>(s.SlotColor[v]),
                  static_cast<platform::TColor>(s.SlotColor2[v]), SlotPolyline, tFrom, tTo, 0, 10000.0);
    }
    // The chosen moment, the base line under the bars and the time axis.
    const int x = left + static_cast<int>(
                             std::lround((SelectedMoment - tFrom) / (tTo - tFrom) * (Client.Right - left)));
    Canvas.pen = platform::Pen{};
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 2;
    Canvas.MoveTo(x, Client.Top);
    Canvas.LineTo(x, barsBottom);
    Canvas.pen = platform::Pen{};
    Canvas.MoveTo(left, barsBottom);
    Canvas.LineTo(Client.Right, barsBottom);
    Series->DrawTimeScale(Canvas, TRect{left, axisTop, Client.Right, Client.Bottom}, tFrom, tTo);
    Canvas.pen = platform::Pen{};
}

void PaintDistributionCounts(platform::Canvas& Canvas, const TRect& Area, int FontSize, int Margin,
                             const std::string& Down, const std::string& Up)
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(FontSize);
    Canvas.font.Bold = true;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font.Color = platform::clBlue;
    Canvas.TextOut(Margin, Area.Bottom - 20, Down);
    if (Up.empty()) return;
    Canvas.font.Color = platform::clRed;
    Canvas.TextOut(Area.Right - Margin - Canvas.TextWidth(Up), Area.Bottom - 20, Up);
}

void PaintTradeBox(platform::Canvas& Canvas, const TRect& Client, bool ChartShown,
                   TSpecDistribution* Distribution, TFindDynamic* Series, int SelectedBar, int K,
                   double SelectedMoment, const std::string& Down, const std::string& Up)
{
    Canvas.brush = platform::Brush{};
    Canvas.pen = platform::Pen{};
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    if (ChartShown) {
        PaintTradeMoment(Canvas, Client, Series, SelectedBar, K, SelectedMoment);
        return;
    }
    if (Distribution) Distribution->DrawHistogram(Canvas, Client);
    PaintDistributionCounts(Canvas, Client, 11, 5, Down, Up);
    Canvas.brush = platform::Brush{};
}

} // namespace qv
