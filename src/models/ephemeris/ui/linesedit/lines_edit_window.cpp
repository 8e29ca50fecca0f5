/*
 * Edits the line list that Lines points to in place and previews the selected line over the price
 * curves. The row of ListBox1 is used directly as an index into Lines, and the row of
 * CheckListBox1 as a bit number in the line's EnabledCopies, so each list must be refilled when
 * its source changes. Handlers change the line first, then the controls, then ask PaintBox1 to
 * repaint. The curves are drawn once into background_, and a repaint only copies that image and
 * draws the selected line on top. The flag filling_ keeps the lists' signals from reaching the
 * handlers while code fills them.
 */
#include "models/ephemeris/ui/linesedit/lines_edit_window.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/ephemeris/lines/line_list.hpp"
#include "models/ephemeris/lines/line_view.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "prices/chart/slot_curves.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using platform::Named;

namespace {

void PaintShape(QLabel* Shape, platform::TColor Colour)
{
    Shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                             .arg(platform::ToQColor(Colour).name()));
    // The plain number is kept beside the style text, so the colour can be read back without
    // parsing the style.
    Shape->setProperty("colour", static_cast<unsigned>(Colour));
}

} // namespace

TS_S37Edit::TS_S37Edit(platform::Form* owner) : TAjustXYForm(owner)
{
    setWindowTitle(QString::fromLatin1(LinesEditCaption));
    resize(640, 520);
    auto* top = new QVBoxLayout(this);
    PaintBox1 = Named(new TFlickerFreePaintBox(this), "PaintBox1");
    PaintBox1->setMinimumHeight(200);
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& Canvas) { PaintBox1Paint(Canvas); };
    top->addWidget(PaintBox1, 1);
    top->addWidget(new QLabel(QStringLiteral("Planets Lines"), this));
    auto* row = new QHBoxLayout;
    top->addLayout(row);
    ListBox1 = Named(new QListWidget(this), "ListBox1");
    ListBox1->setFont(platform::WidgetFont(GlyphFontName));
    row->addWidget(ListBox1, 3);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Delete"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Clear"), this), "BitBtn2");
    auto* colourRow = new QHBoxLayout;
    BitBtn5 = Named(new QPushButton(QStringLiteral("Color"), this), "BitBtn5");
    Shape1 = Named(new QLabel(this), "Shape1");
    Shape1->setFixedSize(24, 20);
    PaintShape(Shape1, platform::clBlack);
    colourRow->addWidget(BitBtn5);
    colourRow->addWidget(Shape1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addLayout(colourRow);
    buttons->addStretch(1);
    BitBtn4 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn4");
    buttons->addWidget(BitBtn4);
    Panel6 = Named(new QWidget(this), "Panel6");
    auto* copies = new QVBoxLayout(Panel6);
    copies->addWidget(Named(new QLabel(QStringLiteral("Subharmonics"), Panel6), "Label1"));
    CheckListBox1 = Named(new QListWidget(Panel6), "CheckListBox1");
    CheckListBox1->setProperty("checkList", true);
    copies->addWidget(CheckListBox1, 1);
    BitBtn3 = Named(new QPushButton(QStringLiteral("Uncheck All"), Panel6), "BitBtn3");
    copies->addWidget(BitBtn3);
    row->addWidget(Panel6, 1);
    // Stays hidden until FillCopyList finds a TPlanetsLine selected, as other kinds of line have
    // no copies to tick.
    Panel6->hide();

    QObject::connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) ListBox1Click();
    });
    QObject::connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (!filling_) CheckListBox1ClickCheck();
    });
    // Moving to another copy uses the same handler as ticking one: it writes back the bit's
    // present state and repaints, which moves the highlight.
    QObject::connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) CheckListBox1ClickCheck();
    });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    QObject::connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    QObject::connect(BitBtn4, &QPushButton::clicked, this, [this] {
        // Edits are already in Lines by now, so OK applies nothing; it sets the result and closes.
        SetModalResult(platform::mrOk);
        close();
    });
    FormCreated();
}

void TS_S37Edit::showEvent(QShowEvent* event)
{
    TAjustXYForm::showEvent(event);
    FormShow();
}

// Runs at each show event, so the selection goes back to the first line and the image, dropped on
// closing, is built anew.
void TS_S37Edit::FormShow()
{
    FillLineList(0);
    BuildBackground();
    PaintBox1->update();
}

void TS_S37Edit::resizeEvent(QResizeEvent* event)
{
    TAjustXYForm::resizeEvent(event);
    // Before the first showing there is no background to rebuild.
    if (!background_.isNull()) {
        BuildBackground();
        PaintBox1->update();
    }
}

void TS_S37Edit::closeEvent(QCloseEvent* event)
{
    // A null image also marks the window as not ready: resizing then skips the rebuild and
    // painting skips the copy.
    background_ = QImage();
    TAjustXYForm::closeEvent(event);
}

// Rebuilds the rows from Lines and selects ItemIndex, limited to the last row; -1 leaves no
// selection. With 3 lines, an index of 5 selects row 2.
void TS_S37Edit::FillLineList(int ItemIndex)
{
    filling_ = true;
    ListBox1->clear();
    const int n = Lines ? Lines->Count() : 0;
    // A null entry still gets an empty row, otherwise the rows after it would no longer match
    // their indexes in Lines.
    for (int k = 0; k < n; ++k)
        ListBox1->addItem(platform::ToUnicode(Lines->Line(k) ? Lines->Line(k)->GetText() : std::string()));
    if (ItemIndex != -1 && n > 0) ListBox1->setCurrentRow(std::min(ItemIndex, n - 1));
    filling_ = false;
    // Called by hand because the guard suppressed ListBox1Click. It must stay outside the guarded
    // part, as FillCopyList itself sets filling_ to false at its end.
    FillCopyList();
}

void TS_S37Edit::FillCopyList()
{
    filling_ = true;
    CheckListBox1->clear();
    const TLineAbstract* selected = Lines ? Lines->Line(ListBox1->currentRow()) : nullptr;
    if (selected) {
        const auto* line = dynamic_cast<const TPlanetsLine*>(selected);
        Panel6->setVisible(line != nullptr);
        // Rows count from 0 whatever FirstCopy is: copies -2 to 3 give rows 0 to 5. A LastCopy
        // below FirstCopy gives none, and the limit keeps j within bits 0 to 4095.
        if (line)
            for (int j = 0; j <= line->LastCopy - line->FirstCopy && j < 4096; ++j) {
                auto* item = new QListWidgetItem(QString::number(j), CheckListBox1);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // The item is already in the list, so setting its state emits itemChanged;
                // filling_ must still be true here.
                item->setCheckState(BitSet4096Contains(line->EnabledCopies, j) ? Qt::Checked : Qt::Unchecked);
            }
    }
    filling_ = false;
}

// Redraws the image at the size of PaintBox1 and sets chartRect_, which PaintBox1Paint needs to
// place the line.
void TS_S37Edit::BuildBackground()
{
    // At least one pixel each way, since a zero size would give a null image, which means no
    // background.
    const int w = std::max(1, PaintBox1->width()), h = std::max(1, PaintBox1->height());
    background_ = QImage(w, h, QImage::Format_RGB32);
    platform::Canvas c(&background_);
    c.pen.Color = platform::clBlack;
    c.brush.Color = platform::clWhite;
    c.FillRect(0, 0, w, h);
    const TRect frame{0, 0, w, h};
    const TRect percent{0, 0, 100, 100};
    // Both rectangles are cut from the frame in percent and share the left margin and the boundary
    // between them, so the time scale lies right under the chart.
    MapRect(percent, TRect{ChartMarginLeftPercent, 0, 100, 100 - ChartMarginBottomPercent}, frame,
            chartRect_);
    TRect strip;
    MapRect(percent, TRect{ChartMarginLeftPercent, 100 - ChartMarginBottomPercent, 100, 100}, frame, strip);
    // Without a series the image stays plain white, but chartRect_ is already set and a line can
    // still be drawn.
    if (!Series) return;
    const TTime_Set& s = Series->TimeSet;
    const double t1 = Series->TMin, t2 = Series->TMax;
    if (PriceBarsShown)
        PaintSlot(s, c, chartRect_, 3, s.SlotColor[3], s.SlotColor2[3], SlotPolyline, t1, t2, 0, 10000.0);
    // Works on a copy, so leaving out slot 4 here does not change which slots the series shows
    // elsewhere.
    TByteSet shown = s.ShownSlots;
    shown.reset(4);
    PaintSelectedSlots(s, c, chartRect_, shown, s.SlotColor, s.SlotColor2, SlotPolyline, t1, t2, 0, 10000.0);
    Series->DrawTimeScale(c, strip, t1, t2);
}

void TS_S37Edit::PaintBox1Paint(platform::Canvas& Canvas)
{
    if (!background_.isNull()) Canvas.Draw(0, 0, background_);
    const TLineAbstract* line = Lines ? Lines->Line(ListBox1->currentRow()) : nullptr;
    if (!line) return;
    TLinePens pens;
    // The current row of the copy list picks the copy to highlight; it is -1 when none is current.
    pens.SelectedIndex = CheckListBox1->currentRow();
    pens.HiddenColour = platform::RGBColor(192, 192, 192);
    pens.NormalColour = platform::RGBColor(0, 0, 255);
    pens.SelectedColour = platform::RGBColor(255, 0, 0);
    line->Draw(Canvas, chartRect_, pens, 0);
}

void TS_S37Edit::ListBox1Click()
{
    FillCopyList();
    // The refilled copy list has no current row, so this changes no bit and only repaints.
    CheckListBox1ClickCheck();
    if (const TLineAbstract* line = Lines ? Lines->Line(ListBox1->currentRow()) : nullptr)
        PaintShape(Shape1, line->Colour());
}

// Writes the tick of the current row only, not of all rows. With row 5 current and ticked, bit 5
// is included, which changes nothing if it was already set.
void TS_S37Edit::CheckListBox1ClickCheck()
{
    auto* line = dynamic_cast<TPlanetsLine*>(Lines ? Lines->Line(ListBox1->currentRow()) : nullptr);
    const int j = CheckListBox1->currentRow();
    if (line && j >= 0) {
        if (CheckListBox1->item(j)->checkState() == Qt::Checked)
            BitSet4096Include(line->EnabledCopies, j);
        else
            BitSet4096Exclude(line->EnabledCopies, j);
    }
    PaintBox1->update();
}

void TS_S37Edit::BitBtn3Click()
{
    auto* line = dynamic_cast<TPlanetsLine*>(Lines ? Lines->Line(ListBox1->currentRow()) : nullptr);
    if (!line) return;
    // Clears the whole set at once and refills the list from it; unticking items one by one would
    // not do, as the handler writes just the current row's bit.
    BitSet4096Clear(line->EnabledCopies);
    FillCopyList();
    PaintBox1->update();
}

void TS_S37Edit::BitBtn1Click()
{
    if (!Lines || !Lines->Line(ListBox1->currentRow())) return;
    Lines->Delete(ListBox1->currentRow());
    // The rows after the deleted one have moved up, so the list is rebuilt and the first line, if
    // there is one, selected.
    FillLineList(0);
    PaintBox1->update();
}

void TS_S37Edit::BitBtn2Click()
{
    if (Lines) Lines->Clear();
    FillLineList(-1);
    PaintBox1->update();
}

void TS_S37Edit::BitBtn5Click()
{
    TLineAbstract* line = Lines ? Lines->Line(ListBox1->currentRow()) : nullptr;
    if (!line) return;
    // Cancelling the dialog gives no colour, and the line, swatch and preview stay as they were.
    if (const auto chosen = platform::ChooseColor(line->Colour())) {
        line->SetColour(*chosen);
        PaintShape(Shape1, *chosen);
        PaintBox1->update();
    }
}

} // namespace qv
