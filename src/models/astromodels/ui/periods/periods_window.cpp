/*
 * Shows a square table of body pairs, painted cell by cell straight from table_ while the grid
 * widget itself holds no items. SetBodies sizes and blanks the arrays, Compute sizes the grid and
 * fills them, and DrawGrid1DrawCell only reads them. Profile and the bodies must therefore be set
 * before the window is shown, since showEvent computes. The two range inputs matter only while
 * painting, so changing them needs a repaint, whereas a new coordinate needs a new computation.
 */
#include "models/astromodels/ui/periods/periods_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

namespace qv {

namespace {

constexpr int ColumnWidth = 90;
// Room for two text lines: the second starts 21 pixels down with a font 17 high and ends at 38.
constexpr int RowHeight = 41;

// Replaces the item painting of the grid altogether. It keeps a reference to the window, which is
// good for its whole life because it belongs to the grid and the grid to the window.
class PeriodsCellDelegate : public QStyledItemDelegate
{
public:
    PeriodsCellDelegate(TWW_Periods& window, QObject* parent) : QStyledItemDelegate(parent), window_(window)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view uses one painter for all cells, so the fonts and brushes set for one must not
        // leak into the next.
        painter->save();
        platform::Canvas canvas(painter);
        const QRect r = option.rect;
        // QRect's right() and bottom() are the last pixels inside, while TRect ends one past them:
        // a cell 90 wide starting at 90 has right() 179 and Right 180.
        window_.DrawGrid1DrawCell(canvas, index.column(), index.row(),
                                  {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        painter->restore();
    }

private:
    TWW_Periods& window_;
};

} // namespace

TWW_Periods::TWW_Periods(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QString::fromLatin1(PeriodsCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closing frees the window, so a pointer from ShowPeriodsTable must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(895, 514);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(platform::Named(new QLabel(QStringLiteral("Zodiac"), this), "Label1"));
    ComboBox1 = platform::Named(new QComboBox(this), "ComboBox1");
    // Compute passes the index of the chosen entry to PeriodCoordCode, so the order of these names
    // is part of the calculation.
    for (const char* name : PeriodCoordNames)
        ComboBox1->addItem(QString::fromLatin1(name));
    ComboBox1->setCurrentIndex(0);
    top->addWidget(ComboBox1);
    top->addWidget(platform::Named(new QLabel(QStringLiteral("Selected"), this), "Label2"));
    NumInp1 = platform::Named(new TNumInp(this), "NumInp1");
    NumInp1->SetDecimals(2);
    NumInp1->SetMax(100);
    NumInp1->SetValue(3);
    top->addWidget(NumInp1);
    top->addWidget(platform::Named(new QLabel(QStringLiteral("< Period <"), this), "Panel2"));
    NumInp2 = platform::Named(new TNumInp(this), "NumInp2");
    NumInp2->SetDecimals(2);
    NumInp2->SetMax(10000);
    NumInp2->SetValue(1000);
    top->addWidget(NumInp2);
    BitBtn1 = platform::Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    top->addWidget(BitBtn1);
    top->addStretch(1);
    layout->addLayout(top);
    DrawGrid1 = platform::Named(new QTableWidget(1, 1, this), "DrawGrid1");
    DrawGrid1->horizontalHeader()->hide();
    DrawGrid1->verticalHeader()->hide();
    DrawGrid1->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    DrawGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawGrid1->setItemDelegate(new PeriodsCellDelegate(*this, DrawGrid1));
    layout->addWidget(DrawGrid1, 1);
    // The activated signal comes from the user's choice only; setting the index in code does not
    // start a computation.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    FormCreated();
}

// Filling with EmptyValue makes the pair cells paint blank until Compute has run. The grid keeps
// its old size until then too.
void TWW_Periods::SetBodies(const TByteSet& Set)
{
    table_.Bodies = PeriodBodiesOfSet(Set);
    const std::size_t n = table_.Bodies.size();
    table_.Periods.assign(n, std::vector<double>(n, EmptyValue));
    table_.Cycles.assign(n, std::vector<double>(n, EmptyValue));
}

void TWW_Periods::Compute()
{
    const int n = static_cast<int>(table_.Bodies.size());
    // Row 0 and column 0 hold the body glyphs, so three bodies need a 4 x 4 grid.
    DrawGrid1->setRowCount(n + 1);
    DrawGrid1->setColumnCount(n + 1);
    // Read from the profile at each call, so a changed LBC or time limit takes effect with the
    // next Compute. Without a profile the LBC is handed on as EmptyValue.
    const double lbc = Profile ? Profile->GetLBC() : EmptyValue;
    const double tmin = Profile ? Profile->GetTMin() : 0;
    ComputeSynodicPeriodTable(table_, PeriodCoordCode(ComboBox1->currentIndex()), lbc, tmin);
}

void TWW_Periods::DrawGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect)
{
    const int n = static_cast<int>(table_.Bodies.size());
    // The grid can be larger than the table between SetBodies and Compute, and cells beyond the
    // arrays must not be read. The corner cell belongs to no body and stays blank.
    if (Col > n || Row > n || (Col == 0 && Row == 0)) return;
    if (Col > 0 && Row > 0) {
        // The column's body is the first index and the row's the second, each one less than the
        // grid's: cell (2, 1) reads Periods[1][0].
        const double period = table_.Periods[Col - 1][Row - 1];
        const double cycles = table_.Cycles[Col - 1][Row - 1];
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = Col == Row ? PeriodsDiagonalColor : platform::clWhite;
        Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.font.Name = "Arial";
        Canvas.font.SetHeight(17);
        Canvas.font.Bold = false;
        Canvas.font.Italic = false;
        // The cycle count alone decides the colour, which then serves both lines of the cell.
        const bool selected = CycleCountSelected(cycles, static_cast<double>(NumInp1->Value()),
                                                 static_cast<double>(NumInp2->Value()));
        Canvas.font.Color = selected ? PeriodsSelectedColor : PeriodsOtherColor;
        if (!IsEmptyValue(period)) Canvas.TextOut(Rect.Left + 3, Rect.Top + 3, DurationToText(0, period));
        if (!IsEmptyValue(cycles)) {
            char text[64];
            std::snprintf(text, sizeof text, "%5.2f", cycles);
            Canvas.TextOut(Rect.Left + 3, Rect.Top + 21, text);
        }
        return;
    }
    // Exactly one of Col and Row is 0 here. Column 3 of row 0 gives Bodies[2], and that slot
    // number picks the glyph.
    const int body = table_.Bodies[(Col > 0 ? Col : Row) - 1];
    Canvas.font.Name = platform::kSymbolFontName;
    Canvas.font.SetHeight(30);
    Canvas.font.Color = platform::clBlack;
    DrawTextLinesCentered(Canvas, Rect, BodyGlyphs[static_cast<std::size_t>(body)], 1, platform::clBlack);
}

void TWW_Periods::ComboBox1Click()
{
    Compute();
    DrawGrid1->viewport()->update();
}

void TWW_Periods::BitBtn1Click()
{
    DrawGrid1->viewport()->update();
}

void TWW_Periods::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    TOrvuFontForm::OnMessage(message, wParam, lParam);
    // Recomputes whatever the parameters are, as Profile may now give other values. The other
    // message closes the window, which also frees it.
    if (message == platform::WM_MODEL_WINDOWS) {
        Compute();
        DrawGrid1->viewport()->update();
    } else if (message == platform::WM_INDICATORS_CHANGED) {
        close();
    }
}

void TWW_Periods::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    Compute();
}

TWW_Periods* ShowPeriodsTable(TFindDynamic* Series, TPredictorProfile* Profile, const TByteSet& Set,
                              const QFont* Font)
{
    // Made without an owner. Everything is set before show(), because showing computes the table.
    // Profile is read again at each later Compute and so has to outlive the window.
    auto* window = new TWW_Periods;
    if (Font) window->setFont(*Font);
    window->Series = Series;
    window->Profile = Profile;
    window->SetBodies(Set);
    window->show();
    return window;
}

} // namespace qv
