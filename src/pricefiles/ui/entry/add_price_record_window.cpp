/*
 * Shows the newest bars of a price history and lets the user append a typed bar, delete a bar,
 * import bars from a text file or save the history. The window holds the history and the chosen
 * formats, while the bar logic lies in the functions it calls. Each successful change goes through
 * AfterHistoryChanged, which refreshes the grid, the edit row's date and the labels, and the
 * preview is repainted separately. For an import, picking a file first detects its layout and
 * fills the format boxes; the import then reads whatever those boxes hold.
 */
#include "pricefiles/ui/entry/add_price_record_window.hpp"

#include "core/notify/work_monitor.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/file_masks.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "pricefiles/entry/add_price_preview.hpp"
#include "pricefiles/layout/layout_texts.hpp"
#include "pricefiles/open/open_file_engine.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "pricefiles/ui/entry/format_positions_window.hpp"
#include "pricefiles/ui/layoutmarks/layout_marks.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace qv {

namespace {

using platform::Named;

using platform::A;
using platform::U;

constexpr const char* ImportFileMask = "*.ASC;*.TXT;*.PRN;*.LST;*.CSV";

// The last-bars list's cells: the row's colour per column, the red triangle of the selected row,
// black text centred (the volume column in Arial 8).
class TLastBarsDelegate : public QStyledItemDelegate
{
public:
    // The delegate belongs to the window as a Qt child, so the owner pointer stays valid as long
    // as the delegate lives.
    explicit TLastBarsDelegate(TFF_Add* owner) : QStyledItemDelegate(owner), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row(), column = index.column();
        const int selected = owner_->SelectedRow();
        const QRect r = option.rect;
        // The view shares one painter among its cells, so pen, brush and font are put back at the
        // end.
        painter->save();
        painter->fillRect(r, platform::ToQColor(LastBarsCellColor(row, column, selected)));
        int left = r.left();
        // The heading row 0 never gets the triangle: SelectedRow answers 0 for no selection, and
        // the test for row 1 or more keeps that apart.
        if (column == 0 && row >= 1 && row == selected) {
            const int mid = r.top() + r.height() / 2;
            painter->setPen(Qt::red);
            painter->setBrush(Qt::red);
            const QPoint triangle[3] = {QPoint(r.left(), r.top()), QPoint(r.left() + 4, mid),
                                        QPoint(r.left(), r.bottom())};
            painter->drawPolygon(triangle, 3);
            // The text is centred in what the triangle leaves free: a cell from 0 with width 75
            // has its right edge at 74, so the text gets 5 to 74, 70 pixels.
            left += 5;
        }
        QFont font = option.font;
        if (column == 5 && row >= 1) font = platform::WidgetFont("Arial", 8);
        painter->setFont(font);
        painter->setPen(Qt::black);
        painter->drawText(QRect(left, r.top(), r.right() - left + 1, r.height()), Qt::AlignCenter,
                          index.data().toString());
        painter->restore();
    }

private:
    TFF_Add* owner_;
};

} // namespace

// Draws the small chart from the window's current history and record count at each paint, so a
// plain update() is enough after a change and there is no copy to keep in step.
class TAddPreviewBox : public QWidget
{
public:
    explicit TAddPreviewBox(TFF_Add* owner) : QWidget(owner), owner_(owner) { setFixedWidth(190); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        platform::Canvas canvas(&painter);
        PaintAddPreview(canvas, width(), height(), owner_->History, owner_->SpinEdit1->value());
    }

private:
    TFF_Add* owner_;
};

// Builds the whole window in code: widgets first, then the timer, then the signal connections. Qt
// parents own the widgets, so the raw pointers are never deleted here. The contents that depend on
// the history are filled in later by FormShow.
TFF_Add::TFF_Add(TAddPriceHistory History_) : History(History_)
{
    setWindowTitle("Add Price Record");
    resize(778, 502);
    auto* root = new QVBoxLayout(this);

    // The last bars and the preview.
    auto* top = new QHBoxLayout;
    root->addLayout(top, 2);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(new QLabel("Show last", this));
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit1->setRange(5, 200);
    // Set before the signals are connected, so it does not start a refill of a grid that is not
    // yet filled.
    SpinEdit1->setValue(15);
    showRow->addWidget(SpinEdit1);
    showRow->addWidget(new QLabel("records", this));
    showRow->addStretch(1);
    left->addLayout(showRow);
    StringGrid1 = Named(new QTableWidget(1, 7, this), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(75);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setItemDelegate(new TLastBarsDelegate(this));
    StringGrid1->setMinimumHeight(150);
    left->addWidget(StringGrid1, 1);
    auto* chartGroup = Named(new QGroupBox("Price Chart", this), "GroupBoxPriceChart");
    auto* chartLayout = new QVBoxLayout(chartGroup);
    PaintBox1 = Named(new TAddPreviewBox(this), "PaintBox1");
    chartLayout->addWidget(PaintBox1);
    top->addWidget(chartGroup);

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    root->addWidget(PageControl1, 2);

    // "Add Price".
    auto* addPage = Named(new QWidget, "TabSheetAddPrice");
    // The page is made without a parent; addTab hands it to the tab widget, which then owns it.
    PageControl1->addTab(addPage, "Add Price");
    auto* addLayout = new QVBoxLayout(addPage);
    auto* editor = Named(new QGroupBox("Price Editor", addPage), "GroupBoxPriceEditor");
    auto* editorLayout = new QVBoxLayout(editor);
    StringGrid2 = Named(new QTableWidget(2, 7, editor), "StringGrid2");
    StringGrid2->horizontalHeader()->hide();
    StringGrid2->verticalHeader()->hide();
    StringGrid2->horizontalHeader()->setDefaultSectionSize(75);
    editorLayout->addWidget(StringGrid2);
    auto* editButtons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("Add Record", editor), "BitBtn1");
    BitBtn5 = Named(new QPushButton("Delete Record", editor), "BitBtn5");
    // Stays off until a bar row is selected; Timer1Timer switches it.
    BitBtn5->setEnabled(false);
    editButtons->addWidget(BitBtn1);
    editButtons->addWidget(BitBtn5);
    editButtons->addStretch(1);
    editorLayout->addLayout(editButtons);
    addLayout->addWidget(editor);

    // "Add from File".
    auto* filePage = Named(new QWidget, "TabSheetAddFromFile");
    PageControl1->addTab(filePage, "Add from File");
    auto* fileLayout = new QHBoxLayout(filePage);
    DirectoryListBox1 = Named(new QListWidget(filePage), "DirectoryListBox1");
    fileLayout->addWidget(DirectoryListBox1, 1);
    auto* fileColumn = new QVBoxLayout;
    Panel3 = Named(new QLabel(U(LayoutFoundCaption), filePage), "Panel3");
    fileColumn->addWidget(Panel3);
    FileListBox1 = Named(new QListWidget(filePage), "FileListBox1");
    fileColumn->addWidget(FileListBox1, 1);
    BitBtn4 = Named(new QPushButton("Add from File", filePage), "BitBtn4");
    fileColumn->addWidget(BitBtn4);
    Panel15 = Named(new QLabel(filePage), "Panel15");
    fileColumn->addWidget(Panel15);
    Panel14 = Named(new QWidget(filePage), "Panel14");
    auto* busyLayout = new QHBoxLayout(Panel14);
    ProgressBar14 = Named(new QProgressBar(Panel14), "ProgressBar14");
    ProgressBar14->setRange(0, 0); // indeterminate
    busyLayout->addWidget(ProgressBar14);
    Panel14->hide();
    fileColumn->addWidget(Panel14);
    fileLayout->addLayout(fileColumn, 1);

    auto* ascii = Named(new QGroupBox("Ascii Format", filePage), "GroupBoxAsciiFormat");
    auto* asciiLayout = new QVBoxLayout(ascii);
    ComboBox1 = Named(new QComboBox(ascii), "ComboBox1");
    // The date labels depend on the time layout, so the list starts with those for time layout 0,
    // and ComboBox3Click rewrites them later.
    for (const std::string& item : RefillDateLayoutLabels(0))
        ComboBox1->addItem(U(item));
    auto* timeGroup = Named(new QGroupBox("Time Format", ascii), "GroupBoxTimeFormat");
    auto* timeLayout = new QVBoxLayout(timeGroup);
    ComboBox3 = Named(new QComboBox(timeGroup), "ComboBox3");
    for (std::string_view item : TimeLayoutItems)
        ComboBox3->addItem(U(item));
    timeLayout->addWidget(ComboBox3);
    // Each list draws its marks from the other list's choice and from the detected candidates. The
    // delegates keep the address of Detection.Candidates, so Detection must stay the same member
    // object; a new result is moved into it and not put in its place.
    ComboBox1->setItemDelegate(
        new LayoutMarksDelegate(ComboBox1, ComboBox3, TLayoutListKind::DateList, &Detection.Candidates));
    ComboBox3->setItemDelegate(
        new LayoutMarksDelegate(ComboBox3, ComboBox1, TLayoutListKind::TimeList, &Detection.Candidates));
    asciiLayout->addWidget(ComboBox1);
    asciiLayout->addWidget(timeGroup);
    auto* marks = Named(new QGroupBox("Deliminators", ascii), "GroupBoxDeliminators");
    auto* marksLayout = new QHBoxLayout(marks);
    RadioButtonPoint = Named(new QRadioButton("5.49", marks), "RadioButtonPoint");
    RadioButtonComma = Named(new QRadioButton("5,49", marks), "RadioButtonComma");
    RadioButtonPoint->setChecked(true);
    marksLayout->addWidget(RadioButtonPoint);
    marksLayout->addWidget(RadioButtonComma);
    asciiLayout->addWidget(marks);
    GroupBoxDayChange = Named(new QGroupBox("Day changes at", ascii), "GroupBoxDayChange");
    auto* dayLayout = new QHBoxLayout(GroupBoxDayChange);
    SpinEdit2 = Named(new QSpinBox(GroupBoxDayChange), "SpinEdit2");
    SpinEdit2->setRange(0, 23);
    dayLayout->addWidget(SpinEdit2);
    dayLayout->addWidget(new QLabel("'o clock", GroupBoxDayChange));
    // The box is hidden, yet its value still goes into every import as the day change hour; it is
    // 0 unless something sets it.
    GroupBoxDayChange->hide();
    asciiLayout->addWidget(GroupBoxDayChange);
    auto* prefixRow = new QHBoxLayout;
    ComboBox4 = Named(new QComboBox(ascii), "ComboBox4");
    // The list positions are used directly as prefix format numbers, so the items must stay in the
    // order of PrefixFormatItems.
    for (int i = 0; i < RetriedPrefixFormats; ++i)
        ComboBox4->addItem(U(PrefixFormatItems[static_cast<std::size_t>(i)]));
    ComboBox4->setCurrentIndex(0);
    prefixRow->addWidget(ComboBox4, 1);
    BitBtn7 = Named(new QPushButton("Format", ascii), "BitBtn7");
    prefixRow->addWidget(BitBtn7);
    asciiLayout->addLayout(prefixRow);
    CheckBox2 = Named(new QCheckBox("0,1..y means 2000,2001..y", ascii), "CheckBox2");
    CheckBox2->setChecked(true);
    CheckBox1 = Named(new QCheckBox("Exclude weekend", ascii), "CheckBox1");
    CheckBox1->setChecked(true);
    asciiLayout->addWidget(CheckBox2);
    asciiLayout->addWidget(CheckBox1);
    fileLayout->addWidget(ascii, 1);

    // The bottom row.
    auto* bottom = new QHBoxLayout;
    BitBtn3 = Named(new QPushButton("Save to File", this), "BitBtn3");
    BitBtn2 = Named(new QPushButton("Exit", this), "BitBtn2");
    bottom->addWidget(BitBtn3);
    bottom->addWidget(BitBtn2);
    auto* frame = new QVBoxLayout;
    auto* frameCaption = new QLabel("<span style='color:fuchsia'>&#9632;</span> New Prices Frame", this);
    frame->addWidget(frameCaption);
    LabelFrom = Named(new QLabel("from ...", this), "LabelFrom");
    LabelFrom->setStyleSheet("color: blue; font-weight: bold;");
    LabelTo = Named(new QLabel("to ...", this), "LabelTo");
    LabelTo->setStyleSheet("color: red; font-weight: bold;");
    frame->addWidget(LabelFrom);
    frame->addWidget(LabelTo);
    bottom->addLayout(frame);
    bottom->addStretch(1);
    LabelCount = Named(new QLabel(this), "LabelCount");
    LabelCount->setStyleSheet("font-weight: bold;");
    bottom->addWidget(LabelCount);
    root->addLayout(bottom);

    // Checks twice a second whether a bar row is selected, besides the check at each selection
    // change.
    Timer1 = std::make_unique<platform::Timer>(this, 500);
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer1->SetEnabled(true);

    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { SpinEdit1Change(); });
    // The cell colours depend on the selected row, so the whole view is repainted and not just the
    // cells whose selection changed.
    connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] {
        StringGrid1->viewport()->update();
        Timer1Timer();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    // The modal result is set before closing, so that the modal loop ends with mrCancel.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        SetModalResult(platform::mrCancel);
        close();
    });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The name is copied out first, because SetFolder clears the list and with it deletes the
        // item. Activating ".." in /data/asc normalises to /data/, which moves one folder up.
        const std::string name = A(item->text());
        SetFolder((std::filesystem::path(folder_) / name).lexically_normal().string());
    });
    // The activated signal comes from a user's choice only. Code that sets an index must itself
    // call ComboBox3Click or update the lists.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox3->update(); });
    connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox3Click(); });
}

TFF_Add::~TFF_Add() = default;

// The base class handles the event first; FormShow then runs at every show event and not just
// once.
void TFF_Add::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    FormShow();
}

// Puts the window into its starting state: layouts, column order, folder, grid and edit row. A
// repeated show therefore drops a changed column order and a half-typed record.
void TFF_Add::FormShow()
{
    FAutoDetect = true;
    ComboBox1->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    // Setting the index sends no activated signal, so the date labels are brought in line with the
    // time layout by this call.
    ComboBox3Click();
    FColumnOrder = {1, 2, 3, 4, 5, 6, 7};
    std::string folder = STOCK_DIRECTORY;
    try {
        // An empty setting is left alone, since resolving it would give a folder the user never
        // chose. If the path cannot be resolved, the stored text is tried as it is.
        if (!folder.empty()) folder = ProgramPath(folder).string();
    } catch (const std::exception&) {
        // the folder as kept
    }
    // SetFolder ignores a folder that does not exist, and the lists then stay empty at the first
    // show.
    if (!folder.empty()) SetFolder(folder);
    FEditDateLayout = EditDateLayout();
    for (std::size_t k = 0; k < Formats.size(); ++k)
        Formats[k] = History.Series.SlotFormat(static_cast<int>(k));
    FillLastBarsGrid();
    StringGrid2->setColumnWidth(0, 135);
    StringGrid2->setItem(0, 0, new QTableWidgetItem(U(EditDateHeading())));
    for (int k = 0; k < 6; ++k)
        StringGrid2->setItem(0, k + 1,
                             new QTableWidgetItem(U(History.Series.SlotNames[static_cast<std::size_t>(k)])));
    // Enabled without the editable flag makes the heading row read-only; only row 1 takes typed
    // values.
    for (int c = 0; c < 7; ++c)
        StringGrid2->item(0, c)->setFlags(Qt::ItemIsEnabled);
    const TEditRow row = DefaultEditRow(History.Series);
    for (int c = 0; c < 7; ++c)
        StringGrid2->setItem(1, c, new QTableWidgetItem(U(row[static_cast<std::size_t>(c)])));
    ShowFrameLabels();
}

// Rebuilds the grid from the history. It must run after each change of the bars or of the record
// count, since the cells hold finished texts.
void TFF_Add::FillLastBarsGrid()
{
    const TBarGridFormats formats = BarGridFormats(History.Series);
    const int n = ShownBarCount(History.Series, SpinEdit1->value());
    StringGrid1->clearContents();
    // One row more than the bars, for the heading: 15 bars give 16 rows, with the bars in rows 1
    // to 15. A shorter history gives fewer rows than the box asks for.
    StringGrid1->setRowCount(n + 1);
    StringGrid1->setColumnWidth(0, 135);
    for (int r = 0; r <= n; ++r) {
        const auto cells = LastBarsRow(History.Series, formats, SpinEdit1->value(), r);
        for (int c = 0; c < 7; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(U(cells[static_cast<std::size_t>(c)])));
    }
    StringGrid1->viewport()->update();
}

void TFF_Add::ShowFrameLabels()
{
    const TFrameLabels labels = FrameLabels(History);
    LabelCount->setText(U(labels.Count));
    LabelFrom->setText(U(labels.From));
    LabelTo->setText(U(labels.To));
}

// Replaces only the date cell with the text for the next bar, so the prices typed before stay in
// the row as a start for the next record.
void TFF_Add::SetEditRowDate()
{
    if (!StringGrid2->item(1, 0)) StringGrid2->setItem(1, 0, new QTableWidgetItem);
    StringGrid2->item(1, 0)->setText(U(NextBarDateText(History.Series)));
}

// Answers the grid row of the selected bar, or 0 for none and for the heading. Callers test for 1
// or more before they treat it as a bar.
int TFF_Add::SelectedRow() const
{
    const int row = StringGrid1->currentRow();
    const auto selected =
        StringGrid1->selectionModel() ? StringGrid1->selectionModel()->selectedRows() : QModelIndexList{};
    // With nothing selected the current cell's row counts instead; Qt gives -1 when there is no
    // current cell, which becomes 0 here.
    if (selected.isEmpty()) return row >= 1 ? row : 0;
    return std::max(0, selected.front().row());
}

void TFF_Add::RepaintPreview()
{
    PaintBox1->update();
}

// Does not repaint the preview: the callers do that themselves, some of them even when nothing was
// added.
void TFF_Add::AfterHistoryChanged()
{
    FillLastBarsGrid();
    SetEditRowDate();
    ShowFrameLabels();
}

// Reads the edit row, appends it as a bar and reports the outcome. A refused record changes
// nothing in the window, so the user can correct the typed values.
void TFF_Add::BitBtn1Click()
{
    TEditRow row;
    // A cell that was never given an item has a null pointer and counts as empty text.
    for (int c = 0; c < 7; ++c)
        row[static_cast<std::size_t>(c)] = StringGrid2->item(1, c) ? A(StringGrid2->item(1, c)->text()) : "";
    // A combo box without a choice has index -1, which would become 255 in an unsigned byte; it is
    // raised to 0 first.
    const auto prefix = static_cast<std::uint8_t>(std::max(0, ComboBox4->currentIndex()));
    const TAddRecordResult result = AddTypedRecord(History, row, prefix);
    if (result == TAddRecordResult::Added) AfterHistoryChanged();
    const std::string message = AddRecordMessage(result);
    if (!message.empty()) platform::MessageBox(message, "");
    RepaintPreview();
}

// Hands over the number of grid rows too, because the grid shows only the newest bars and a row
// number alone does not tell which bar it is.
void TFF_Add::BitBtn5Click()
{
    if (DeleteGridRowBar(History.Series, StringGrid1->rowCount(), SelectedRow())) {
        AfterHistoryChanged();
        RepaintPreview();
    }
}

// Asks for a file name, starting in the folder shown on the import page, and writes the history
// there. A failed write is reported and the window stays open.
void TFF_Add::BitBtn3Click()
{
    for (std::size_t k = 0; k < Formats.size(); ++k)
        Formats[k] = History.Series.SlotFormat(static_cast<int>(k));
    platform::FileDialogOptions options;
    options.title = "Save to File";
    options.filter = "ASC Files|*.ASC";
    options.initialDir = folder_;
    const std::optional<std::string> name = platform::SaveFileName(options);
    // No name means the dialog was cancelled, so nothing is written.
    if (!name) return;
    try {
        SaveAscFile(History.Series, *name);
    } catch (const std::exception& e) {
        platform::MessageBox("Error in writing file " + AscFileName(*name) + "\r\n" + e.what(), "");
    }
}

// The dialog changes the column order in place, and the next import uses it. Detection is not
// given this order.
void TFF_Add::BitBtn7Click()
{
    EditFormatPositions(FColumnOrder, nullptr);
}

// The preview is repainted as well, because it draws the same number of records as the grid.
void TFF_Add::SpinEdit1Change()
{
    FillLastBarsGrid();
    RepaintPreview();
}

void TFF_Add::Timer1Timer()
{
    BitBtn5->setEnabled(SelectedRow() >= 1);
}

// Rewrites the date labels to suit the chosen time layout. The date choice is kept by its
// position, since the number and order of the layouts do not change with the labels.
void TFF_Add::ComboBox3Click()
{
    const int chosen = ComboBox1->currentIndex();
    const auto texts = RefillDateLayoutLabels(std::max(0, ComboBox3->currentIndex()));
    // Both limits are checked, so neither the label array nor the combo box is read past its end.
    for (int i = 0; i < DateLayoutCount && i < ComboBox1->count(); ++i)
        ComboBox1->setItemText(i, U(texts[static_cast<std::size_t>(i)]));
    ComboBox1->setCurrentIndex(chosen);
    ComboBox1->update();
}

// Makes a folder current and lists its subfolders and importable files. A path that is not a
// folder leaves the current folder and both lists untouched.
void TFF_Add::SetFolder(const std::string& Folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(Folder, error)) return;
    folder_ = Folder;
    DirectoryListBox1->clear();
    // The first entry leads to the parent folder; it is added by hand because directory iteration
    // skips it.
    DirectoryListBox1->addItem("..");
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(Folder, error))
        if (entry.is_directory(error)) folders.push_back(entry.path().filename().string());
    // The order of directory iteration is unspecified, so the names are sorted.
    std::sort(folders.begin(), folders.end());
    for (const std::string& f : folders)
        DirectoryListBox1->addItem(U(f));
    FileListBox1->clear();
    // The list holds bare names; detection and import join them to the folder again.
    for (const std::string& f : ListMaskedFiles(Folder, ImportFileMask))
        FileListBox1->addItem(U(f));
}

// Selects a file by its exact name, case included, and answers false when the list does not hold
// it. Selecting in code sends no click signal, so detection does not start from here.
bool TFF_Add::SelectFile(const std::string& Name)
{
    const auto found = FileListBox1->findItems(U(Name), Qt::MatchExactly);
    if (found.isEmpty()) return false;
    FileListBox1->setCurrentItem(found.front());
    return true;
}

// Detects the date, time and prefix layout of the clicked file and puts the result into the format
// boxes. The current box settings go in as the starting point.
void TFF_Add::FileListBox1Click()
{
    // A click that arrives while a detection is still running is dropped, so two runs cannot write
    // to the boxes at once.
    if (!FileListBox1->currentItem() || detecting_ || !FAutoDetect) return;
    TLayoutDetectionSettings settings;
    settings.Parse.PrefixFormat = static_cast<std::uint8_t>(std::max(0, ComboBox4->currentIndex()));
    settings.Parse.CenturyFix = CheckBox2->isChecked();
    settings.Parse.DefaultTimeOfDay = History.Series.DefaultTimeOfDay;
    settings.Parse.TimeZone = &History.Series.TimeZone();
    settings.Parse.Variant = TLayoutDetectionVariant::AddPriceRecord;
    settings.DateLayout = std::max(0, ComboBox1->currentIndex());
    settings.TimeLayout = std::max(0, ComboBox3->currentIndex());
    TLayoutSource source;
    source.FileName = FolderAndFile(folder_, A(FileListBox1->currentItem()->text()));
    detecting_ = true;
    Panel14->show();
    TLayoutDetection detection = DetectTextLayout(source, settings);
    Panel14->hide();
    detecting_ = false;
    // An unreadable file keeps the earlier detection, and with it the marks and the choices in the
    // boxes.
    if (detection.Status == LayoutSourceUnreadable) {
        platform::MessageBox(detection.Message, "");
        return;
    }
    // Stored before the boxes change, because their delegates draw the marks from it.
    Detection = std::move(detection);
    // The time layout comes first, as ComboBox3Click reads it to relabel the date list; the
    // detected date layout is then chosen among the new labels.
    ComboBox3->setCurrentIndex(Detection.TimeLayout);
    ComboBox3Click();
    ComboBox1->setCurrentIndex(Detection.DateLayout);
    ComboBox4->setCurrentIndex(Detection.PrefixFormat);
    // The detected layouts are put into the boxes whether or not one was found; the red caption
    // tells the user to check them.
    Panel3->setText(U(Detection.Found ? LayoutFoundCaption : LayoutUnknownCaption));
    Panel3->setStyleSheet(Detection.Found ? "color: black;" : "color: red;");
    ComboBox1->update();
    ComboBox3->update();
}

// Imports the selected file with the formats now in the boxes, which the user may have changed
// since the detection. The descending flag is looked up for the chosen layout pair, so it follows
// such a change.
void TFF_Add::BitBtn4Click()
{
    if (!FileListBox1->currentItem() || ComboBox1->currentIndex() < 0) return;
    const platform::BusyGuard busy(this);
    // When the guard is not granted the click ends here, before anything is read or disabled.
    if (!busy) return;
    TAsciiImport import;
    import.FileName = FolderAndFile(folder_, A(FileListBox1->currentItem()->text()));
    import.DateLayout = ComboBox1->currentIndex();
    import.TimeLayout = std::max(0, ComboBox3->currentIndex());
    import.PrefixFormat = static_cast<std::uint8_t>(std::max(0, ComboBox4->currentIndex()));
    import.ColumnOrder = FColumnOrder;
    import.Descending = Detection.Cell(import.DateLayout, import.TimeLayout).Descending;
    import.TwoDigitYears = CheckBox2->isChecked();
    import.ExcludeWeekend = CheckBox1->isChecked();
    import.DecimalComma = RadioButtonComma->isChecked();
    import.DayChangeHour = SpinEdit2->value();
    // The monitor lives on the stack and the import holds a pointer to it, which is good only
    // until ImportAsciiFile returns.
    WorkMonitor monitor;
    monitor.onText = [this](const std::string& text) { Panel15->setText(U(text)); };
    import.Monitor = &monitor;
    // The window takes no input during the import, so the history and the boxes cannot be changed
    // by the user halfway through.
    setEnabled(false);
    const TAsciiImportResult result = ImportAsciiFile(History, import);
    setEnabled(true);
    // Only code 0 counts as a change of the history. A message can come with any code and is shown
    // after the grid has been refreshed.
    if (result.Code == 0) AfterHistoryChanged();
    if (!result.Message.empty()) platform::MessageBox(result.Message, "");
    RepaintPreview();
}

// Runs the window modally on the caller's history and returns after it closes; the window itself
// is destroyed on return.
bool ExecuteAddPriceRecord(TAddPriceHistory History)
{
    TFF_Add window(History);
    return platform::RunModal(window) == platform::mrOk;
}

} // namespace qv
