/*
 * Lets the user edit a line's colour, background, thickness and pen style with a live preview, and
 * choose a folder from a tree. The edit functions put a record into Style, FormShow carries it
 * into the controls, and ReadBack carries the controls into a record. The preview and the OK path
 * both use ReadBack, so the line shown is the line returned. A timer keeps the style box in step
 * with the thickness. The folder dialog is separate and shares only the button row.
 */
#include "core/ui/dialogs/line_style_dialog.hpp"

#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

namespace qv {

namespace {

using platform::FromUnicode;
using platform::ToUnicode;

using platform::Named;

constexpr int CellSize = 12;

class PreviewBox : public QWidget
{
public:
    // Holds a plain pointer to the dialog, which is also its parent and so outlives it. The dialog
    // is used only while painting, not during construction.
    PreviewBox(const TDD_Line_Style* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
    {
        setMinimumSize(120, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        platform::Canvas canvas(this);
        dialog_->PaintPreview(canvas, width(), height());
    }

private:
    const TDD_Line_Style* dialog_;
};

} // namespace

TPaletteBox::TPaletteBox(QWidget* parent) : QWidget(parent)
{
    // 8 * 12 + 1 gives 97 pixels a side; the cells cover pixels 0 to 95.
    setFixedSize(8 * CellSize + 1, 8 * CellSize + 1);
}

// Cells are numbered row by row from the top left. A click at (30, 14) gives column 2, row 1 and
// so cell 10; one at x = 96 gives column 8 and is ignored.
void TPaletteBox::ClickAt(QPoint p)
{
    const int col = p.x() / CellSize, row = p.y() / CellSize;
    if (col < 0 || col > 7 || row < 0 || row > 7) return;
    Selected = 8 * row + col;
    update();
    // Called after Selected is set, so the listener reads the new cell. It may be empty, and a
    // click on the cell already selected reports too.
    if (OnChange) OnChange();
}

void TPaletteBox::paintEvent(QPaintEvent*)
{
    platform::Canvas canvas(this);
    for (int n = 0; n < PaletteCellCount; ++n) {
        // The reverse of ClickAt: cell 10 starts at x = 24, y = 12.
        const int x = (n % 8) * CellSize, y = (n / 8) * CellSize;
        canvas.brush.Color = PaletteCellNumberColor(n);
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.FillRect(x, y, x + CellSize, y + CellSize);
    }
    // A negative number means no selection. The frame comes after the cells so that no neighbour's
    // fill covers part of it.
    if (Selected >= 0) {
        const int x = (Selected % 8) * CellSize, y = (Selected / 8) * CellSize;
        // Without the clear brush the rectangle would be filled and hide the cell's colour.
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.pen.Color = platform::clBlack;
        canvas.pen.Width = 2;
        canvas.Rectangle(x + 1, y + 1, x + CellSize, y + CellSize);
    }
}

void TPaletteBox::mousePressEvent(QMouseEvent* e)
{
    ClickAt(e->position().toPoint());
}

TDD_Line_Style::TDD_Line_Style()
{
    setObjectName("DD_Line_Style");
    setWindowTitle("Line Style");
    auto* top = new QVBoxLayout(this);
    auto* palettes = new QHBoxLayout;
    auto* lineCol = new QVBoxLayout;
    lineCol->addWidget(new QLabel("Line Color", this));
    LinePalette = Named(new TPaletteBox(this), "LinePalette");
    lineCol->addWidget(LinePalette);
    palettes->addLayout(lineCol);
    BackgroundPanel = Named(new QWidget(this), "BackgroundPanel");
    auto* bgCol = new QVBoxLayout(BackgroundPanel);
    bgCol->addWidget(new QLabel("Background", BackgroundPanel));
    BackgroundPalette = Named(new TPaletteBox(BackgroundPanel), "BackgroundPalette");
    bgCol->addWidget(BackgroundPalette);
    palettes->addWidget(BackgroundPanel);
    top->addLayout(palettes);
    auto* form = new QFormLayout;
    StyleLabel = Named(new QLabel("Style", this), "StyleLabel");
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    // An entry's position is the PenStyle number, 0 for Solid to 4 for Dash-Dot-Dot. FormShow and
    // ReadBack use the index directly, so a new entry also needs the range check in FormShow
    // changed.
    for (const char* s : {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"})
        ComboBox1->addItem(s);
    form->addRow(StyleLabel, ComboBox1);
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(1, 10);
    form->addRow("Thickness", SpinEdit1);
    HeaderLabel = Named(new QLabel("Header", this), "HeaderLabel");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    form->addRow(HeaderLabel, Edit1);
    // The header row appears only when RunLineStyle is given a header.
    HeaderLabel->setVisible(false);
    Edit1->setVisible(false);
    top->addLayout(form);
    PaintBox1 = Named(new PreviewBox(this, this), "PaintBox1");
    top->addWidget(PaintBox1);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);

    // Only asks for a repaint; the control values are read when PaintPreview runs.
    auto repaint = [this] { PaintBox1->update(); };
    LinePalette->OnChange = repaint;
    BackgroundPalette->OnChange = repaint;
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, repaint);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, repaint);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // Checks the thickness every 300 ms, so the style box may follow a change with a short delay.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };
    timer_->SetEnabled(true);
}

// Defined here because deleting the timer through its unique_ptr needs the complete
// platform::Timer type.
TDD_Line_Style::~TDD_Line_Style() = default;

// Must run after Style is set and before the dialog is shown. A colour that is not in the palette
// is represented by the cell NearestPaletteCell picks, and ReadBack returns that cell's colour.
void TDD_Line_Style::FormShow()
{
    LinePalette->Selected = NearestPaletteCell(static_cast<std::uint32_t>(Style.Color));
    BackgroundPalette->Selected = NearestPaletteCell(static_cast<std::uint32_t>(Style.Background));
    // The spin box limits the value to its range: 0 becomes 1 and 15 becomes 10.
    SpinEdit1->setValue(Style.Thickness);
    ComboBox1->setCurrentIndex(Style.PenStyle >= 0 && Style.PenStyle <= 4 ? Style.PenStyle : 0);
    // Sets the style box's state at once instead of at the first tick.
    Timer1Timer();
}

void TDD_Line_Style::Timer1Timer()
{
    // A pen style can be chosen only for lines of thickness 1. The disabled box keeps its entry,
    // and ReadBack still returns it.
    ComboBox1->setEnabled(SpinEdit1->value() == 1);
}

// A palette without a selection leaves that colour in rec as it was, so callers pass a record that
// is already filled.
void TDD_Line_Style::ReadBack(TLineStyleRec& rec) const
{
    if (LinePalette->Selected >= 0)
        rec.Color = static_cast<std::int32_t>(PaletteCellNumberColor(LinePalette->Selected));
    if (BackgroundPalette->Selected >= 0)
        rec.Background = static_cast<std::int32_t>(PaletteCellNumberColor(BackgroundPalette->Selected));
    rec.Thickness = SpinEdit1->value();
    rec.PenStyle = ComboBox1->currentIndex();
}

void TDD_Line_Style::PaintPreview(platform::Canvas& canvas, int width, int height) const
{
    canvas.brush.Color = platform::clWhite;
    canvas.brush.Style = platform::BrushStyle::Solid;
    canvas.FillRect(0, 0, width, height);
    // Works on a copy, so painting leaves Style as the caller gave it. The line runs level at y =
    // 15, half the box's minimum height.
    TLineStyleRec rec = Style;
    ReadBack(rec);
    DrawStyledLine(canvas, TRect{0, 0, width, height}, rec, "", 0, 15, width, 15);
}

namespace {

// Changes rec and header only after OK. A null header leaves the header row hidden, and
// withBackground matters only together with colorAndWidthOnly.
bool RunLineStyle(TLineStyleRec& rec, std::string* header, int largestLength, bool colorAndWidthOnly,
                  bool withBackground = false)
{
    TDD_Line_Style d;
    d.Style = rec;
    if (header) {
        d.HeaderLabel->setVisible(true);
        d.Edit1->setVisible(true);
        d.Edit1->setText(ToUnicode(*header));
    }
    if (colorAndWidthOnly) {
        d.ComboBox1->setVisible(false);
        d.StyleLabel->setVisible(false);
        d.BackgroundPanel->setVisible(withBackground);
    }
    PlaceControlAtCursor(&d, true, true);
    d.FormShow();
    if (platform::RunModal(d) != platform::mrOk) return false;
    d.ReadBack(rec);
    if (header) {
        std::string text = FromUnicode(d.Edit1->text());
        // A negative limit means no limit, and 0 gives an empty header. With a limit of 5,
        // "Ascendant" comes back as "Ascen". The length is that of the converted text.
        if (largestLength >= 0 && static_cast<int>(text.size()) > largestLength)
            text.resize(static_cast<std::size_t>(largestLength));
        *header = text;
    }
    return true;
}

} // namespace

void EditLineStyle(TLineStyleRec& rec)
{
    RunLineStyle(rec, nullptr, 0, false);
}

void EditLineStyleWithHeader(TLineStyleRec& rec, std::string& header, int largestLength)
{
    RunLineStyle(rec, &header, largestLength, false);
}

bool EditLineColorAndWidth(std::int32_t& color, std::int32_t& thickness)
{
    // The zeros fill the fields this caller doesn't have; only colour and thickness are handed
    // back.
    TLineStyleRec rec{color, 0, 0, thickness};
    if (!RunLineStyle(rec, nullptr, 0, true)) return false;
    color = rec.Color;
    thickness = rec.Thickness;
    return true;
}

bool EditLineColorAndWidthWithHeader(std::int32_t& color, std::int32_t& thickness, std::string& header,
                                     int largestLength)
{
    TLineStyleRec rec{color, 0, 0, thickness};
    if (!RunLineStyle(rec, &header, largestLength, true)) return false;
    color = rec.Color;
    thickness = rec.Thickness;
    return true;
}

bool EditLineColorAndWidthWithHeader(TLineStyleRec& rec, std::string& header, int largestLength)
{
    // Editing a copy keeps the caller's PenStyle: the style box is hidden here, so its value is
    // not copied back.
    TLineStyleRec edited = rec;
    if (!RunLineStyle(edited, &header, largestLength, true, true)) return false;
    rec.Color = edited.Color;
    rec.Background = edited.Background;
    rec.Thickness = edited.Thickness;
    return true;
}

TDD_Dir::TDD_Dir()
{
    setObjectName("DD_Dir");
    setWindowTitle("Directory");
    setFont(QApplication::font());
    auto* top = new QVBoxLayout(this);
    DriveComboBox1 = Named(new QComboBox(this), "DriveComboBox1");
    for (const QFileInfo& d : QDir::drives())
        DriveComboBox1->addItem(d.absolutePath());
    top->addWidget(DriveComboBox1);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    DirectoryListBox1 = Named(new QTreeView(this), "DirectoryListBox1");
    DirectoryListBox1->setModel(model_);
    // Leaves only column 0, the folder name; size, type and date are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    top->addWidget(DirectoryListBox1, 1);
    Panel1 = Named(new QLabel(this), "Panel1");
    top->addWidget(Panel1);
    AddOkCancelRow(this, top, BitBtn1, BitBtn2);
    resize(360, 420);
    // activated fires only on a choice by the user, not when the program changes the box.
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    // setModel gives the tree a new selection model, so this connection must come after it.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Panel1->setText(ToUnicode(CurrentFolder())); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    OpenFolder(FromUnicode(QDir::currentPath()));
}

// A folder the model can't find leaves the current selection and the label unchanged.
void TDD_Dir::OpenFolder(const std::string& folder)
{
    const QModelIndex index = model_->index(ToUnicode(folder));
    if (!index.isValid()) return;
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
    Panel1->setText(ToUnicode(CurrentFolder()));
}

// Gives an empty string when the tree has no current entry.
std::string TDD_Dir::CurrentFolder() const
{
    const QModelIndex index = DirectoryListBox1->currentIndex();
    return index.isValid() ? FromUnicode(model_->filePath(index)) : std::string();
}

void TDD_Dir::DriveComboBox1Change()
{
    OpenFolder(FromUnicode(DriveComboBox1->currentText()));
}

void ExecuteDirDialog(const std::string& startFolder, std::string& folder)
{
    // Set before the dialog runs, so Cancel leaves the start folder in folder, not its earlier
    // value. With an empty start folder the tree stays at the current directory chosen by the
    // constructor.
    folder = startFolder;
    TDD_Dir d;
    if (!startFolder.empty()) {
        // The drive of the start folder (on this system the root of its file system).
        QApplication::processEvents();
        d.OpenFolder(startFolder);
    }
    if (platform::RunModal(d) != platform::mrOk) return;
    folder = d.CurrentFolder();
}

} // namespace qv
