/*
 * Runs a window that shows statistics of a turning-point list as a histogram, as text lines and as
 * a table, and saves the text and table to files. The owner sets the input fields, and showing the
 * window triggers CalcStatistic, which copies those fields and the combo choices into the shared
 * Statistic object. The labels, text boxes, table model, paint callback and both save routines
 * then read their results from that object. A change of quantity or another choice recalculates,
 * while a change of bin count only repaints.
 */
#include "models/marketstat/ui/tpanalyzer/zigzag_statistic_window.hpp"

#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/tables/html_table.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "platform/atomic_save.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

// Cell takes the column first, the reverse of Qt's row-then-column order. Roles other than display
// get an empty variant, so the view falls back to its default font, colour and alignment.
QVariant TZigzagDistanceModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return platform::ToUnicode(statistic_.Cell(index.column(), index.row()));
}

// Moves no data itself: the statistic must already be recalculated when this is called. The
// begin/end pair makes attached views drop what they know of the old size and contents and ask
// again.
void TZigzagDistanceModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// Stacks three bands in the client area: the distribution on top, one tick per sample value in the
// middle, and the value scale below. The first two share S.Lo and S.Hi, so a tick lines up with
// the part of the curve above it.
void PaintZigzagHistogram(platform::Canvas& Canvas, const TRect& Client, const TZigzagStatistic& S, int Bins)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    // The bands are given as positions in a 1 to 100 frame and mapped onto the client rectangle,
    // so they keep their proportions when the window is resized.
    const TRect frame{1, 1, 100, 100};
    TRect band1, band2, band3;
    MapRect(frame, TRect{2, 2, 99, 33}, Client, band1);
    MapRect(frame, TRect{2, 33, 99, 66}, Client, band2);
    MapRect(frame, TRect{2, 66, 99, 90}, Client, band3);
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    // A sample of exactly 500 values still gets the histogram; from 501 on the density curve is
    // drawn.
    if (S.Sample.Count() <= 500)
        DrawHistogram(S.Sample, Canvas, band1, Bins, S.Lo, S.Hi, nullptr);
    else
        DrawDensity(S.Sample, &Canvas, band1, Bins, 12, S.Lo, S.Hi, 1, nullptr);
    Canvas.font.Color = platform::clBlack;
    Canvas.TextOut(Client.Left + 1, Client.Top + 1, std::to_string(S.Sample.Count()) + " points");
    Canvas.pen.Color = platform::RGBColor(128, 0, 128);
    Canvas.MoveTo(band1.Left, band1.Bottom);
    Canvas.LineTo(band1.Right, band1.Bottom);
    Canvas.pen.Color = 0x0000FF;
    for (int k = 0; k < S.Sample.Count(); ++k) {
        const double x = S.Sample.GetItem(k);
        // The product is positive only when x lies outside the range. With Lo 10 and Hi 20, x = 25
        // gives 15 * 5 = 75 and is skipped, while x = 10 gives 0 and is drawn, so both ends count
        // as inside.
        if ((x - S.Lo) * (x - S.Hi) > 0) continue;
        const int px = ValueToPixel(band2.Left, band2.Right, S.Lo, S.Hi, x);
        Canvas.MoveTo(px, band2.Bottom);
        Canvas.LineTo(px, band2.Top + 10);
    }
    Canvas.pen.Color = platform::clBlack;
    Canvas.MoveTo(band2.Left, band2.Bottom);
    Canvas.LineTo(band2.Right, band2.Bottom);
    double lo = 0, hi = 0;
    const std::string unit = S.ScaleUnit(lo, hi);
    // An empty range has no scale to draw, so the bottom band then stays blank.
    if (lo < hi) DrawValueScale(Canvas, band3, unit, lo, hi, 0);
}

// Builds the controls first and connects them last, so filling the boxes and adding the tabs does
// not start a calculation before the owner has set the inputs.
TWW_Zigzag_Info::TWW_Zigzag_Info(platform::Form* owner) : platform::Form(owner)
{
    setWindowTitle("Zigzag Statistic");
    resize(560, 420);
    TableModel = new TZigzagDistanceModel(Statistic, this);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    for (const std::string& q : ZigzagStatisticQuantities)
        ComboBox1->addItem(platform::ToUnicode(q));
    bar->addWidget(ComboBox1);
    bar->addWidget(new QLabel("Num bins", this));
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    // The lower limit keeps the bin count handed to the painter above zero.
    SpinEdit1->setRange(5, 1000);
    SpinEdit1->setValue(100);
    bar->addWidget(SpinEdit1);
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    // CalcStatistic reads these boxes by index, not by text, so the order of the items is part of
    // their meaning; here index 1 selects bars.
    ComboBox2->addItems({"Time", "Bar"});
    ComboBox2->setCurrentIndex(1);
    bar->addWidget(ComboBox2);
    ComboBox4 = Named(new QComboBox(this), "ComboBox4");
    ComboBox4->addItems({"Both", "Bottom->Top", "Top->Bottom"});
    bar->addWidget(ComboBox4);
    ComboBox3 = Named(new QComboBox(this), "ComboBox3");
    ComboBox3->addItems({"Both", "Tops Only", "Bottoms Only"});
    bar->addWidget(ComboBox3);
    SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText("Save");
    SpeedButton1->setToolTip("Save as text");
    bar->addWidget(SpeedButton1);
    Panel4 = Named(new QLabel(this), "Panel4");
    bar->addWidget(Panel4);
    top->addLayout(bar);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    top->addWidget(PageControl1, 1);
    auto* histogram = new QWidget(PageControl1);
    auto* hl = new QVBoxLayout(histogram);
    PaintBox1 = Named(new TFlickerFreePaintBox(histogram), "PaintBox1");
    hl->addWidget(PaintBox1, 1);
    Panel3 = Named(new QLabel(histogram), "Panel3");
    hl->addWidget(Panel3);
    PageControl1->addTab(histogram, "Histogram");
    PageControl2 = Named(new QTabWidget(PageControl1), "PageControl2");
    PageControl1->addTab(PageControl2, "Table");
    RichEdit1 = Named(new QPlainTextEdit(PageControl2), "RichEdit1");
    RichEdit1->setReadOnly(true);
    PageControl2->addTab(RichEdit1, "Distance");
    auto* table = new QWidget(PageControl2);
    auto* tl = new QVBoxLayout(table);
    StringGrid1 = Named(new QTableView(table), "StringGrid1");
    StringGrid1->setModel(TableModel);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 150);
    tl->addWidget(StringGrid1, 1);
    BitBtn1 = Named(new QPushButton("HTML", table), "BitBtn1");
    tl->addWidget(BitBtn1);
    PageControl2->addTab(table, "Duistance Table");
    RichEdit2 = Named(new QPlainTextEdit(PageControl2), "RichEdit2");
    RichEdit2->setReadOnly(true);
    PageControl2->addTab(RichEdit2, "Dates/Statistic");

    // Statistic and the bin count are read at paint time, so a repaint is enough to show new
    // values.
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& c) {
        PaintZigzagHistogram(c, TRect{0, 0, PaintBox1->width(), PaintBox1->height()}, Statistic,
                             SpinEdit1->value());
    };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        CalcStatistic();
        PaintBox1->update();
    });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { PaintBox1->update(); });
    // The activated signal fires only on a user's choice, whereas currentIndexChanged, used for
    // the quantity, also fires when code changes the index.
    for (QComboBox* c : {ComboBox2, ComboBox3, ComboBox4})
        connect(c, &QComboBox::activated, this, [this] { CalcStatistic(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { UpdateVisibility(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { UpdateVisibility(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The tabs were added before their signals were connected, so the starting state has to be
    // applied by hand.
    UpdateVisibility();
}

// Refreshes the inputs on each run, calculates, then pushes the results to the controls. It does
// not repaint the histogram; the quantity handler does that itself.
void TWW_Zigzag_Info::CalcStatistic()
{
    Statistic.TPList = TPList;
    Statistic.History = History;
    Statistic.SwingHeight = SwingHeight;
    Statistic.FilterPercent = FilterPercent;
    TZigzagStatisticChoice c;
    // A combo box without a selection reports -1, which is turned into the first quantity.
    c.Quantity = std::max(0, ComboBox1->currentIndex());
    c.Bars = ComboBox2->currentIndex() == 1;
    c.Direction = ComboBox4->currentIndex();
    c.TopsBottoms = ComboBox3->currentIndex();
    Statistic.CalcStatistic(c);
    setWindowTitle(platform::ToUnicode(Statistic.Caption));
    Panel3->setText(platform::ToUnicode(Statistic.AverageText));
    QString distance;
    for (const std::string& l : Statistic.DistanceLines)
        distance += platform::ToUnicode(l) + "\n";
    RichEdit1->setPlainText(distance);
    Panel4->setText(QString::number(Statistic.DistanceLines.size()));
    QString dates;
    for (const std::string& l : Statistic.DatesLines)
        dates += platform::ToUnicode(l) + "\n";
    RichEdit2->setPlainText(dates);
    // Must follow the calculation, since the view reads the cells anew after the reset. The first
    // column's width is then set again in case the reset rebuilt the header sections.
    TableModel->Reset();
    StringGrid1->setColumnWidth(0, 150);
}

// Shows only the controls that affect the current page. On the table's "Dates/Statistic" page
// (side 2), for instance, the save button and ComboBox3 are visible and the rest of the switched
// controls are hidden. The grid page (side 1) hides the save button, as it has its own HTML
// button.
void TWW_Zigzag_Info::UpdateVisibility()
{
    const bool table = PageControl1->currentIndex() == 1;
    const int side = PageControl2->currentIndex();
    ComboBox1->setVisible(!table);
    SpeedButton1->setVisible(table && (side == 0 || side == 2));
    ComboBox2->setVisible(table && (side == 0 || side == 1));
    ComboBox3->setVisible(table && side == 2);
    ComboBox4->setVisible(table && side == 0);
}

// Saves the date lines when that page is current and the distance lines otherwise. The strings are
// written as they are held, without the Unicode conversion used for display, and each one,
// including the last, ends in CR LF.
void TWW_Zigzag_Info::SaveText(const std::filesystem::path& File) const
{
    const std::vector<std::string>& lines =
        PageControl2->currentIndex() == 2 ? Statistic.DatesLines : Statistic.DistanceLines;
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    platform::SaveFileAtomically(File, text);
}

void TWW_Zigzag_Info::SaveTableHtml(const std::filesystem::path& File) const
{
    HtmlGridSource grid;
    grid.fontName = "Arial";
    // Cell indexes run from 0 up to and including TableColumns() and TableRows(), hence the extra
    // one: a count of 3 gives four columns, 0 to 3.
    grid.colCount = Statistic.TableColumns() + 1;
    grid.rowCount = Statistic.TableRows() + 1;
    // The grid is stored column first, so the outer vector is sized by columns and each inner one
    // by rows.
    grid.cells.assign(static_cast<std::size_t>(grid.colCount), std::vector<std::string>(grid.rowCount));
    for (int c = 0; c < grid.colCount; ++c) {
        for (int r = 0; r < grid.rowCount; ++r)
            grid.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = Statistic.Cell(c, r);
        grid.colWidths.Add(c == 0 ? 150 : 64);
    }
    platform::SaveFileAtomically(File, GridHtmlPage(grid));
}

// A cancelled dialog leaves without writing. Failures are reported here because an exception must
// not escape into Qt's signal dispatch.
void TWW_Zigzag_Info::SpeedButton1Click()
{
    const auto file = platform::SaveFileName({"Save", "Text File|*.txt", "", ""});
    if (!file) return;
    try {
        SaveText(*file);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The file could not be saved: ") + e.what());
    }
}

void TWW_Zigzag_Info::BitBtn1Click()
{
    const auto file = platform::SaveFileName({"Save", "HTML File|*.htm", "", ""});
    if (!file) return;
    try {
        SaveTableHtml(*file);
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The file could not be saved: ") + e.what());
    }
}

// Each showing returns to the first quantity and recalculates, so the inputs must be set
// beforehand. The explicit call is needed because setCurrentIndex(0) emits nothing when the index
// is already 0; if it was different, the calculation simply runs twice.
void TWW_Zigzag_Info::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    ComboBox1->setCurrentIndex(0);
    CalcStatistic();
}

} // namespace qv
