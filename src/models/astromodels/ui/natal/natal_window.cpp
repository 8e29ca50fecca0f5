/*
 * Draws chart 0 as a wheel beside two glyph lists and hands the same drawing to a file, the
 * clipboard or the printer. PaintChart is the one drawing routine: the paint box calls it on each
 * repaint, WritePicture on an image or a printer page. It reads ChartRecords[0] afresh at each
 * call, while the lists keep the texts that Refresh put in them. Refresh runs at each showing and
 * must be called again when the chart changes, since the messages handled here only repaint.
 */
#include "models/astromodels/ui/natal/natal_window.hpp"

#include "app/startup/work_areas.hpp"
#include "astro/aspects/aspect_list.hpp"
#include "chart/wheel/chart_wheel.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/window_messages.hpp"
#include "platform/ui/window_placement.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <set>

namespace qv {

// The division is whole-numbered: a wheel 640 high asks for a font 20 pixels high, one 100 high
// for 3. The clamp then holds the result to 5..11 points, so the text stays readable on a tiny
// wheel and modest on a printed page.
int NatalTextPointSize(int Height)
{
    platform::Font font;
    font.SetHeight(Height / 32);
    return std::clamp(font.Size(), 5, 11);
}

TSS_Natal::TSS_Natal(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString::fromLatin1(NatalCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(599, 482);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = platform::Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: yellow; }"));
    PaintBox1 = platform::Named(new TFlickerFreePaintBox(Splitter1), "PaintBox1");
    PaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        ++PaintCount;
        PaintChart(canvas, {0, 0, sender->width(), sender->height()});
    };
    // A child of the paint box and in no layout, so it floats over the wheel; eventFilter keeps it
    // in place.
    SpeedButton1 = platform::Named(new QToolButton(PaintBox1), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    auto* splitter2 = platform::Named(new QSplitter(Qt::Vertical, Splitter1), "Splitter2");
    splitter2->setStyleSheet(QStringLiteral("QSplitter::handle { background: yellow; }"));
    ListBox1 = platform::Named(new QListWidget(splitter2), "ListBox1");
    ListBox2 = platform::Named(new QListWidget(splitter2), "ListBox2");
    ListBox1->setFont(platform::WidgetFont(platform::kSymbolFontName, 12));
    ListBox2->setFont(platform::WidgetFont(platform::kSymbolFontName, 12));
    splitter2->setSizes({216, 266});
    // Adding both again in this order fixes the wheel at index 0 and the lists at index 1, which
    // FitListsToTheirTexts relies on.
    Splitter1->addWidget(PaintBox1);
    Splitter1->addWidget(splitter2);
    // Extra width from a resize goes to the wheel; the lists' column has no stretch and keeps its
    // width.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setSizes({464, 135});
    layout->addWidget(Splitter1);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // Installed after SpeedButton1 exists, because the filter moves it at the first resize.
    PaintBox1->installEventFilter(this);
    FormCreated();
}

bool TSS_Natal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && event->type() == QEvent::Resize)
        SpeedButton1->move(PaintBox1->width() - SpeedButton1->sizeHint().width(), 0);
    // The event is only watched, so the paint box still gets its own resize.
    return TOrvuFontForm::eventFilter(watched, event);
}

void TSS_Natal::Refresh()
{
    ListBox1->clear();
    ListBox2->clear();
    const TChartRecord& chart = ChartRecords[0];
    std::vector<std::string> lines;
    ChartPositionsToStrings(chart.Lon, chart.Speed, chart.BodyOn, true, 1, lines);
    for (const std::string& line : lines)
        ListBox1->addItem(platform::ToUnicode(line));
    lines.clear();
    // Without work areas there is no aspect table and the second list stays empty.
    if (ProgramWorkAreas* areas = WorkAreas()) AspectListToStrings(areas->AspectTables[0], lines, 1);
    for (const std::string& line : lines)
        ListBox2->addItem(platform::ToUnicode(line));
    // Has to follow the filling of both lists, since it measures their texts.
    FitListsToTheirTexts();
    PaintBox1->update();
}

int TSS_Natal::ListWidthForTexts() const
{
    // The lines as the glyph painter draws them, a little room after the widest, the frame and a
    // vertical scroll bar.
    int widest = 0;
    for (const QListWidget* list : {ListBox1, ListBox2}) {
        // Row 0 stands for all rows, as a list has a single font. Two empty lists leave widest at
        // 0, and the column shrinks to margin, frame and scroll bar.
        const int itemHeight = list->count() > 0 ? list->sizeHintForRow(0) : 0;
        for (int i = 0; i < list->count(); ++i)
            widest =
                std::max(widest, GlyphItemWidth(GlyphItemKind::ListBox,
                                                platform::FromUnicode(list->item(i)->text()), itemHeight));
    }
    const int scrollBar = ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListBox1);
    return widest + 4 + 2 * ListBox1->frameWidth() + scrollBar;
}

// Only ever widens. With sizes {464, 135}, a need of 200 and room for 40 more pixels, missing is
// 65, grow 40 and total 639, so the splitter gets {439, 200}: the wheel pays the remaining 25.
void TSS_Natal::FitListsToTheirTexts()
{
    QList<int> sizes = Splitter1->sizes();
    if (sizes.size() != 2) return;
    const int need = ListWidthForTexts();
    const int missing = need - sizes[1];
    if (missing <= 0) return;
    // The window widens by what the lists lack, as far as the screen allows; the wheel gives the rest.
    const int frame = frameGeometry().width() - width();
    // A window already wider than the screen makes the difference negative; the clamp turns that
    // into no growth.
    const int grow = std::clamp(platform::AvailableArea(this).width() - frame - width(), 0, missing);
    resize(width() + grow, height());
    const int total = sizes[0] + sizes[1] + grow;
    Splitter1->setSizes({std::max(0, total - need), std::min(need, total)});
    if (isVisible()) platform::FitWindowIntoScreen(*this);
}

void TSS_Natal::PaintChart(platform::Canvas& Canvas, const TRect& R)
{
    // The program's shared record for wheel 0 is used where there is one, else a local one that
    // lasts for this call. Either way it is initialised anew, so nothing carries over from an
    // earlier paint.
    TWheelDrawRecord* record = ProgramWheelDrawRecord(0);
    TWheelDrawRecord own;
    if (!record) record = &own;
    InitWheelDrawRecord(*record);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = ColorsColor_SkyColor;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    // An identity table: entry i holds i, so each slot stands for itself.
    WheelWords40 glyphs{};
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i] = static_cast<std::uint16_t>(i);
    DrawChartWheel(*record, 1, Canvas, R, glyphs, Draw_Elements, ColorsColor_SkyColor, 6, false, true);
    const TChartRecord& chart = ChartRecords[0];
    // The clear brush lets the wheel show through behind the letters, and the fresh font drops
    // whatever settings the wheel drawing left on the canvas.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.font = platform::Font{};
    Canvas.font.Name = platform::FromUnicode(font().family());
    Canvas.font.SetSize(NatalTextPointSize(R.Bottom - R.Top));
    Canvas.font.Color = platform::clBlack;
    const std::string date = DateTimeRecToText(ChartPlaceRecord(chart), 0);
    Canvas.TextOut(R.Left + 1, R.Top + 1, chart.ChartName);
    // An empty name is measured by the date's text instead, so the date keeps its place one line
    // down.
    const int nameHeight = Canvas.TextHeight(chart.ChartName.empty() ? date : chart.ChartName);
    Canvas.TextOut(R.Left + 1, R.Top + 1 + nameHeight, date);
}

std::string TSS_Natal::WritePicture(int Destination, const TRect& Rect, const std::string& FileName)
{
    if (Destination == 2) {
        QPrinter& printer = platform::ProgramPrinter();
        printer.setDocName(QStringLiteral("Document Printing ..."));
        QPainter painter;
        if (!painter.begin(&printer)) return {};
        {
            platform::Canvas canvas(&painter);
            PaintChart(canvas, Rect);
        }
        painter.end();
        return {};
    }
    // The size comes from Right and Bottom, not from the width and height of Rect: {10, 10, 300,
    // 200} gives a 300 x 200 image with the wheel starting at (10, 10) and white above and left of
    // it. The minimum of 1 keeps an empty Rect from making a null image.
    QImage bitmap(std::max(Rect.Right, 1), std::max(Rect.Bottom, 1), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        platform::Canvas canvas(&bitmap);
        PaintChart(canvas, Rect);
    }
    if (Destination == 1) {
        platform::SetClipboardImage(bitmap);
        return {};
    }
    return SaveBitmapInFormat(bitmap, FileName, 2);
}

void TSS_Natal::SpeedButton1Click()
{
    TRect rect{};
    int format = 2, destination = 0;
    std::string fileName;
    if (!ExecuteSavePictureDialogNoHeader({0, 1, 2}, rect, *PaintBox1, format, fileName, destination)) return;
    // A file error is shown here, because an exception must not leave a slot and run into Qt's
    // event loop.
    try {
        WritePicture(destination, rect, fileName);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

void TSS_Natal::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
    switch (message) {
    case platform::WM_DATA_RELEASED:
    case platform::WM_REPAINT_CHARTS:
        PaintBox1->update();
        ListBox1->viewport()->update();
        ListBox2->viewport()->update();
        break;
    case platform::WM_FULL_REPAINT:
        PaintBox1->update();
        break;
    default:
        break;
    }
}

void TSS_Natal::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    Refresh();
}

} // namespace qv
