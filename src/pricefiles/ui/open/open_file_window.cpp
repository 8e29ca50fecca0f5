/*
 * Runs the Open File manager: a folder fills three pages (text, CSI, MetaStock), a chosen text
 * file has its date and time layout detected, and Load or Add reads the source into the caller's
 * series. SetFolder is where the folder changes and all lists follow it. Reads start from a
 * snapshot of the controls and end by refreshing the range, the labels and the caller's chart. The
 * entry functions fill the window before its modal run and take the range back after it, while a
 * half-second timer keeps the buttons in step with the state.
 */
#include "pricefiles/ui/open/open_file_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/file_masks.hpp"
#include "core/text/file_names.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/dialogs/advisor_window.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/path_resolver.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/messagesocket/message_socket.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/timer.hpp"
#include "pricefiles/layout/layout_texts.hpp"
#include "pricefiles/open/open_downloads.hpp"
#include "pricefiles/open/open_file_preview.hpp"
#include "pricefiles/open/open_history.hpp"
#include "pricefiles/ui/entry/bar_view_window.hpp"
#include "pricefiles/ui/entry/format_positions_window.hpp"
#include "pricefiles/ui/entry/split_remover_window.hpp"
#include "pricefiles/ui/entry/trade_days_window.hpp"
#include "pricefiles/ui/feeds/ameritrade_window.hpp"
#include "pricefiles/ui/feeds/clipboard_import_window.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "pricefiles/ui/feeds/get_symbol_window.hpp"
#include "pricefiles/ui/layoutmarks/layout_marks.hpp"
#include "pricefiles/vendors/metastock_page.hpp"
#include "pricefiles/vendors/www_export.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/priceline/price_line_parser.hpp"
#include "prices/series/time_set.hpp"
#include "prices/sources/price_sources.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFileSystemModel>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>

namespace qv {

// The preview chart: paints through the engine and keeps the drag rectangle as an overlay drawn
// from the window's drag state.
class TOpenFilePreviewBox : public QWidget
{
public:
    explicit TOpenFilePreviewBox(TFF_Open* owner) : QWidget(owner), owner_(owner)
    {
        // Without tracking, Qt sends mouse moves only while a button is held, and the time under
        // the cursor would not show while the mouse just passes over the chart.
        setMouseTracking(true);
        // Low enough that the whole window fits a 1366 x 768 screen without scrolling; it takes
        // the room the window has beyond that.
        setMinimumHeight(80);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        {
            // The canvas is closed by its block before the drag rectangle is drawn with the
            // painter itself.
            platform::Canvas canvas(&painter);
            PaintOpenFilePreview(canvas, width(), height(), owner_->TimeSet, owner_->CalcRange,
                                 owner_->DataKindText);
        }
        // The rectangle comes from the stored points at each paint. A mouse move only changes the
        // points and asks for a repaint, so no old outline has to be erased.
        if (owner_->AnchorX != TFF_Open::NoDrag) {
            QPen pen(Qt::black, 1, Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Normalizing lets the drag run in any direction: an anchor at (200, 80) with the
            // mouse at (150, 30) still gives a rectangle with a positive width and height.
            const QRect r =
                QRect(QPoint(owner_->AnchorX, owner_->AnchorY), QPoint(owner_->CurrentX, owner_->CurrentY))
                    .normalized();
            painter.drawRect(r);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        owner_->PaintBox1MouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        owner_->PaintBox1MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        owner_->PaintBox1MouseUp(e->position().toPoint().x(), e->position().toPoint().y());
    }

private:
    TFF_Open* owner_;
};

namespace {

using platform::Named;

using platform::A;
using platform::U;

// A row of the widgets, left to right.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    // The row is made without a parent; the layout the caller adds it to takes ownership.
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    return row;
}

void SetLabelColor(QLabel* label, const char* color)
{
    // This replaces the label's whole style sheet, so any other style set on the label before is
    // lost.
    label->setStyleSheet(QString("color: %1;").arg(color));
}

// The folder the window opens in when none was kept: the program's "TIME_SET".
std::string DefaultPriceFolder()
{
    // A program folder that cannot be resolved gives an empty name instead of an exception, since
    // this also runs from button handlers.
    try {
        return platform::ResolveInProgramFolder("TIME_SET").path.string();
    } catch (const std::exception&) {
        return {};
    }
}

// A folder as the settings keep it, on the disk.
std::string DiskFolder(const std::string& Folder)
{
    // Empty stays empty, which PrepareShow takes as "nothing kept" and answers with the default
    // folder. A name that cannot be resolved is passed on unchanged.
    if (Folder.empty()) return {};
    try {
        return ProgramPath(Folder).string();
    } catch (const std::exception&) {
        return Folder;
    }
}

// A push button whose double click has a handler of its own ("Set File").
class TDoubleClickButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    std::function<void()> OnDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Qt sends press and release before the double click, so clicked has already run
        // ButtonSetFileClick(false) and shown the file when OnDoubleClick asks for the load.
        QPushButton::mouseDoubleClickEvent(e);
        if (OnDoubleClick) OnDoubleClick();
    }
};

// The history lists' items: the first field of the entry, 15 pixels high, one pixel below the
// item's top, starting one pixel from the left or ending 3 pixels before the right edge.
class THistoryItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        QFont font = option.font;
        font.setPixelSize(15);
        painter->setFont(font);
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const QString text = U(HistoryEntryField(A(index.data().toString()), 0));
        const int width = QFontMetrics(font).horizontalAdvance(text);
        const int left = HistoryItemTextLeft(option.rect.left(), option.rect.width(), width);
        painter->drawText(QRect(left, option.rect.top() + 1, width + 2, option.rect.height() - 1),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The text is 15 pixels high and starts one pixel down, so a row of at least 19 keeps it
        // whole even where the style would give less.
        size.setHeight(std::max(size.height(), 19));
        return size;
    }
};

// A history list: its items hold the entries as the history files keep them ("name*folder*page");
// the closed box shows the entry's first field, as the list does, with its end in view when it is
// too long for the box.
class THistoryComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override
    {
        QComboBox::initStyleOption(option);
        // With nothing chosen the base option stays as it is, so the box can show the placeholder
        // text that ShowHistoryOfListedFolder sets.
        if (currentIndex() < 0) return;
        const QString shown = U(HistoryEntryField(A(currentText()), 0));
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
        // Cutting at the left keeps the end of a long path, and with it the file name, in view.
        // The limit at 0 covers a box narrower than its own frame.
        option->currentText = fontMetrics().elidedText(shown, Qt::ElideLeft, std::max(0, field.width()));
    }
};

// The folder tree as the keyboard works it: the arrow keys move through the folders (left closes a
// folder or goes to its parent, right opens one or goes to its first child), Enter goes to the folder
// under the cursor; Enter is not passed on to the window's default button.
class TFolderTree : public QTreeView
{
public:
    using QTreeView::QTreeView;
    std::function<void(const QModelIndex&)> OnEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            if (currentIndex().isValid() && OnEnter) OnEnter(currentIndex());
            e->accept();
            return;
        }
        QTreeView::keyPressEvent(e);
    }
};

// Background colours of the securities grid ($BBGGRR), column by column.
constexpr platform::TColor GridHeaderColor = 0xD1D2D2;
// One colour a column. The size is tied to MetaStockGridColumns: too many values do not compile,
// while too few leave the last columns at 0, which is black. In this byte order 0xFFFED4 is blue
// FF, green FE and red D4, a light cyan.
constexpr std::array<platform::TColor, MetaStockGridColumns> GridRowColors{
    0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF, 0xFFD1D1, 0xDCDDFF,
    0xD1D1D2, 0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF};
constexpr std::array<platform::TColor, MetaStockGridColumns> GridSelectedColors{
    0x6FFFFF, 0xA2FFE0, 0xA2D2FF, 0xA2E3E4, 0xFFA3C7, 0x71FFFF,
    0x6FFFFF, 0x6FFFFF, 0xA2FFE0, 0xA2D2FF, 0xA2E3E4};

// The securities grid's cells (StrGridEquitiesDrawCell).
class TEquitiesGridDelegate : public QStyledItemDelegate
{
public:
    TEquitiesGridDelegate(QTableWidget* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row(), col = index.column();
        if (col < 0 || col >= MetaStockGridColumns) return;
        const bool header = row == 0;
        // Row 0 holds the captions as ordinary items, so it is drawn as a header and never as
        // selected. The row is compared with the grid's current row, not with the cell's own
        // state, so the whole row changes colour together.
        const bool selected = !header && row == grid_->currentRow();
        const auto c = static_cast<std::size_t>(col);
        painter->save();
        {
            platform::Canvas canvas(painter);
            canvas.brush.Color = header     ? GridHeaderColor
                                 : selected ? GridSelectedColors[c]
                                            : GridRowColors[c];
            canvas.brush.Style = platform::BrushStyle::Solid;
            const QRect r = option.rect;
            canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            TRect text{r.left() + 2, r.top(), r.right() + 1, r.bottom() + 1};
            // The chosen row gets a small red triangle at its left edge, 4 pixels wide, and the
            // name moves 5 pixels to the right to clear it.
            if (selected && col == 0) {
                canvas.brush.Color = platform::clRed;
                canvas.pen.Color = platform::clRed;
                canvas.Polygon({QPoint(r.left(), r.top()), QPoint(r.left() + 4, r.top() + r.height() / 2),
                                QPoint(r.left(), r.bottom())});
                text.Left += 5;
            }
            canvas.font.Name = "Arial";
            canvas.font.Color = platform::clBlack;
            canvas.font.Bold = col == 0;
            canvas.font.SetSize(col == 6 && !header ? 8 : 9);
            canvas.brush.Style = platform::BrushStyle::Clear;
            const bool left = !header && (col == 0 || col == 2 || col == 4 || col == 5 || col == 6);
            DrawTextInRect(canvas, text, A(index.data().toString()), left ? 1 : 0);
        }
        painter->restore();
    }

private:
    QTableWidget* grid_;
};

// The hourglass while a directory or a security is read.
struct WaitCursor
{
    // Qt keeps override cursors on a stack, so each set needs one restore. Tying the pair to a
    // scope restores the cursor on early returns and exceptions too, and a copy would restore once
    // too often.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The tab images: 0 a page with something on it, 1 an empty page.
QIcon PageImage(int Image)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Image == 0 ? QColor(0, 160, 0) : QColor(Qt::transparent));
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

} // namespace

// The order of the steps matters. The pages exist before the columns that fill them, and
// ConnectHandlers runs after all boxes have their items: the first addItem to ComboBox1 already
// changes its index, and ComboBoxChange writes to StatusPanel1, which BuildPreview creates last.
// InitMetaStockLibrary needs the grid and its status labels, and ShowPageImages needs all three
// lists.
TFF_Open::TFF_Open()
{
    setWindowTitle("Open File");
    resize(980, 720);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top, 3);

    // The file browser with its three pages.
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheetText = Named(new QWidget, "TabSheetText");
    TabSheetCsi = Named(new QWidget, "TabSheetCsi");
    TabSheetMetaStock = Named(new QWidget, "TabSheetMetaStock");
    PageControl1->addTab(TabSheetText, "Text Format");
    PageControl1->addTab(TabSheetCsi, "CSI Format");
    PageControl1->addTab(TabSheetMetaStock, "MetaStock Format");
    BuildFolderColumn(top);
    QVBoxLayout* textPage = BuildFileColumn(top);
    BuildCsiPage();
    BuildMetaStockPage();
    BuildTextFormatGroup(textPage);
    BuildSettingsPanel(top);
    BuildButtons(root);
    BuildPreview(root);
    TimerCounter = std::make_unique<platform::Timer>(this, 500);
    TimerCounter->OnTimer = [this] { TimerCounterTimer(); };
    TimerCounter->SetEnabled(true);

    ConnectHandlers();
    // Only the address is kept; the library object is not owned by the window.
    MetaStock = &MetaStockLibraryInUse();
    InitMetaStockLibrary();
    LoadHistoryLists();
    ShowPageImages();
    // The socket carries the report of the broker's downloader: InteractiveBrokerItemClick passes
    // its path to that program, and the message then arrives in OnMessage.
    ibSocket_ = std::make_unique<platform::MessageSocket>(*this, "openfile",
                                                          std::vector<int>{InteractiveBrokerFileMessage});
}

void TFF_Open::BuildFolderColumn(QBoxLayout* top)
{
    // The folders: the folder history, the tree and its buttons.
    auto* folders = new QVBoxLayout;
    top->addLayout(folders, 1);
    ComboBox5 = Named(new THistoryComboBox(this), "ComboBox5");
    // The delegate draws the items of the open list only; the text of the closed box is shortened
    // by THistoryComboBox itself.
    ComboBox5->setItemDelegate(new THistoryItemDelegate(ComboBox5));
    ButtonSetDirectory = Named(new QPushButton("Set Directory", this), "ButtonSetDirectory");
    folders->addWidget(ComboBox5);
    folders->addWidget(ButtonSetDirectory);
    ButtonDefaultDirectory = Named(new QPushButton("Default Directory", this), "ButtonDefaultDirectory");
    ButtonUpdateList = Named(new QPushButton("Update List", this), "ButtonUpdateList");
    folders->addLayout(Row({ButtonDefaultDirectory, ButtonUpdateList}));
    DirectoryModel = new QFileSystemModel(this);
    // The tree shows folders and drives alone, since the files of the chosen folder are listed by
    // RefreshFileList.
    DirectoryModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    DirectoryModel->setRootPath(QDir::rootPath());
    auto* tree = new TFolderTree(this);
    DirectoryTree = Named(tree, "DirectoryTree");
    DirectoryTree->setModel(DirectoryModel);
    DirectoryTree->setFocusPolicy(Qt::StrongFocus);
    tree->OnEnter = [this](const QModelIndex& index) {
        SetFolder(A(QDir::toNativeSeparators(DirectoryModel->filePath(index))));
    };
    // Column 0 is the folder's name; the further columns of the file model are of no use in a tree
    // of folders.
    for (int column = 1; column < DirectoryModel->columnCount(); ++column)
        DirectoryTree->hideColumn(column);
    DirectoryTree->setHeaderHidden(true);
    folders->addWidget(DirectoryTree, 1);
}

QVBoxLayout* TFF_Open::BuildFileColumn(QBoxLayout* top)
{
    auto* pages = new QVBoxLayout;
    top->addLayout(pages, 2);
    ComboBox6 = Named(new THistoryComboBox(this), "ComboBox6");
    ComboBox6->setItemDelegate(new THistoryItemDelegate(ComboBox6));
    auto* setFile = new TDoubleClickButton("Set File", this);
    ButtonSetFile = Named(setFile, "ButtonSetFile");
    setFile->OnDoubleClick = [this] { ButtonSetFileClick(true); };
    auto* fileHistoryRow = new QHBoxLayout;
    fileHistoryRow->addWidget(ComboBox6, 1);
    fileHistoryRow->addWidget(ButtonSetFile);
    pages->addLayout(fileHistoryRow);
    pages->addWidget(PageControl1, 1);
    auto* textPage = new QVBoxLayout(TabSheetText);
    LabelFolder = Named(new QLabel(TabSheetText), "LabelFolder");
    textPage->addWidget(LabelFolder);
    EditSearchText = Named(new QLineEdit(TabSheetText), "EditSearchText");
    textPage->addWidget(EditSearchText);
    auto* listRow = new QHBoxLayout;
    FileListBox1 = Named(new QListWidget(TabSheetText), "FileListBox1");
    listRow->addWidget(FileListBox1, 1);
    ButtonAllFiles = Named(new QPushButton("All", TabSheetText), "ButtonAllFiles");
    // A toggle, not a plain button: its state becomes allFiles_, which chooses between the
    // price-file mask and the mask for all files.
    ButtonAllFiles->setCheckable(true);
    listRow->addWidget(ButtonAllFiles, 0, Qt::AlignTop);
    textPage->addLayout(listRow, 2);
    LabelNotice = Named(new QLabel(U(LayoutDetectingNotice), TabSheetText), "LabelNotice");
    SetLabelColor(LabelNotice, "red");
    LabelNotice->hide();
    textPage->addWidget(LabelNotice);
    LabelPreview = Named(new QLabel(U(LayoutFoundCaption), TabSheetText), "LabelPreview");
    textPage->addWidget(LabelPreview);
    Memo1 = Named(new QPlainTextEdit(TabSheetText), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    textPage->addWidget(Memo1, 1);
    PanelMultipleFormats = Named(new QLabel(U(MultipleLayoutsCaption), TabSheetText), "PanelMultipleFormats");
    PanelMultipleFormats->setAutoFillBackground(true);
    // Text in the colour of its ground cannot be read, so the panel keeps its room in the layout
    // without showing anything. ApplyDetection turns it red with white text when two or more
    // layouts passed.
    PanelMultipleFormats->setStyleSheet("background: silver; color: silver;");
    textPage->addWidget(PanelMultipleFormats);
    return textPage;
}

void TFF_Open::BuildCsiPage()
{
    // The CSI page.
    auto* csiPage = new QVBoxLayout(TabSheetCsi);
    ListBoxCsi = Named(new QListWidget(TabSheetCsi), "ListBoxCsi");
    ListBoxCsi->setFont(platform::WidgetFont("Courier New", 9));
    csiPage->addWidget(ListBoxCsi);
}

void TFF_Open::BuildMetaStockPage()
{
    // The MetaStock page.
    auto* msPage = new QVBoxLayout(TabSheetMetaStock);
    EditSearchMetaStock = Named(new QLineEdit(TabSheetMetaStock), "EditSearchMetaStock");
    msPage->addWidget(EditSearchMetaStock);
    // The grid starts with one row, which holds the captions. Securities begin at row 1 throughout
    // this window, so a grid with fewer than two rows counts as empty.
    StrGridEquities = Named(new QTableWidget(1, MetaStockGridColumns, TabSheetMetaStock), "StrGridEquities");
    StrGridEquities->horizontalHeader()->hide();
    StrGridEquities->verticalHeader()->hide();
    StrGridEquities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGridEquities->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGridEquities->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGridEquities->setItemDelegate(new TEquitiesGridDelegate(StrGridEquities));
    msPage->addWidget(StrGridEquities, 1);
    auto* msStatus = new QHBoxLayout;
    for (std::size_t i = 0; i < MetaStockStatus.size(); ++i) {
        MetaStockStatus[i] = new QLabel(TabSheetMetaStock);
        MetaStockStatus[i]->setObjectName(QString("MetaStockStatus%1").arg(i));
        MetaStockStatus[i]->setFrameShape(QFrame::StyledPanel);
        msStatus->addWidget(MetaStockStatus[i], 1);
    }
    msPage->addLayout(msStatus);
}

void TFF_Open::BuildTextFormatGroup(QBoxLayout* textPage)
{
    GroupBoxTextFormat = Named(new QGroupBox("Text Format", TabSheetText), "GroupBoxTextFormat");
    auto* fmt = new QVBoxLayout(GroupBoxTextFormat);
    ComboBox1 = Named(new QComboBox(GroupBoxTextFormat), "ComboBox1");
    // The labels are made for time layout 0, and RefillDateItems rewrites them for another one. An
    // item's index is its layout code, so the order and number of items must stay those of the
    // table.
    for (const std::string& item : RefillDateLayoutLabels(0))
        ComboBox1->addItem(U(item));
    ComboBox3 = Named(new QComboBox(GroupBoxTextFormat), "ComboBox3");
    for (std::string_view item : TimeLayoutItems)
        ComboBox3->addItem(U(item));
    // Each list gets the other as its partner, because a mark belongs to a pair of layouts. Both
    // delegates point into the Detection member; a new detection is assigned into that same
    // object, so the pointers stay good.
    ComboBox1->setItemDelegate(
        new LayoutMarksDelegate(ComboBox1, ComboBox3, TLayoutListKind::DateList, &Detection.Candidates));
    ComboBox3->setItemDelegate(
        new LayoutMarksDelegate(ComboBox3, ComboBox1, TLayoutListKind::TimeList, &Detection.Candidates));
    fmt->addWidget(ComboBox1);
    fmt->addWidget(ComboBox3);
    auto* prefixRow = new QHBoxLayout;
    ComboBox4 = Named(new QComboBox(GroupBoxTextFormat), "ComboBox4");
    for (std::string_view item : PrefixFormatItems)
        ComboBox4->addItem(U(item));
    ComboBox4->setCurrentIndex(0);
    prefixRow->addWidget(ComboBox4, 1);
    ButtonColumnOrder = Named(new QToolButton(GroupBoxTextFormat), "ButtonColumnOrder");
    ButtonColumnOrder->setText("...");
    ButtonColumnOrder->setPopupMode(QToolButton::InstantPopup);
    auto* columns = new QMenu(ButtonColumnOrder);
    // A choice here only sets ColumnOrder. It takes effect at the next read, when ReadSource
    // copies it, and PrepareShow puts the first order back at each showing.
    columns->addAction("Open,High,Low,Close,Volume,Open Int",
                       [this] { ColumnOrder = {1, 2, 3, 4, 5, 6, 7}; });
    columns->addAction("Volume,Open,High,Low,Close,Open Int",
                       [this] { ColumnOrder = {2, 3, 4, 5, 1, 6, 8}; });
    ButtonColumnOrder->setMenu(columns);
    prefixRow->addWidget(ButtonColumnOrder);
    ButtonFormat = Named(new QPushButton("Format", GroupBoxTextFormat), "ButtonFormat");
    prefixRow->addWidget(ButtonFormat);
    fmt->addLayout(prefixRow);
    ButtonTimeZone = Named(new QPushButton("Time Zone", GroupBoxTextFormat), "ButtonTimeZone");
    // When checked, a load does not ask for the exchange place or time zone. The state outlives
    // the window: it is set from DownloadWithoutTZDialog before the run and written back after it.
    CheckBox5 = Named(new QCheckBox("Auto", GroupBoxTextFormat), "CheckBox5");
    fmt->addLayout(Row({ButtonTimeZone, CheckBox5}));
    ButtonTradeDays = Named(new QPushButton("Trade Days (Hours)", GroupBoxTextFormat), "ButtonTradeDays");
    CheckBox3 = Named(new QCheckBox("Auto trade days/hours determination", GroupBoxTextFormat), "CheckBox3");
    CheckBox3->setChecked(true);
    fmt->addLayout(Row({ButtonTradeDays, CheckBox3}));
    textPage->addWidget(GroupBoxTextFormat);
}

void TFF_Open::BuildSettingsPanel(QBoxLayout* top)
{
    // The settings panel.
    auto* settings = new QVBoxLayout;
    top->addLayout(settings, 1);
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(new QLabel("Bar=", this));
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    // The row number in this box is the bar row that the rest of the window passes on, for example
    // to StandardBarPeriodLength, so the items must keep the order of the table.
    for (const TStandardBarPeriod& row : StandardBarPeriods)
        ComboBox2->addItem(U(row.Name));
    barRow->addWidget(ComboBox2, 1);
    settings->addLayout(barRow);
    RadioDownloadAll = Named(new QRadioButton("Download all", this), "RadioDownloadAll");
    RadioDownloadLast = Named(new QRadioButton("Download last", this), "RadioDownloadLast");
    RadioDownloadAll->setChecked(true);
    SpinEditBarsToDownload = Named(new QSpinBox(this), "SpinEditBarsToDownload");
    SpinEditBarsToDownload->setRange(1, MaxBarCapacity);
    SpinEditBarsToDownload->setValue(1000);
    // Hidden to match the "Download all" choice; the toggled signal of RadioDownloadLast shows and
    // hides it from then on.
    SpinEditBarsToDownload->hide();
    settings->addWidget(RadioDownloadAll);
    settings->addWidget(RadioDownloadLast);
    settings->addWidget(SpinEditBarsToDownload);
    CheckBoxExcludeDouble = Named(new QCheckBox("Exclude double records", this), "CheckBoxExcludeDouble");
    CheckBoxExcludeDouble->setChecked(true);
    CheckBoxTwoDigitYears = Named(new QCheckBox("0,1..y means 2000,2001..y", this), "CheckBoxTwoDigitYears");
    CheckBoxTwoDigitYears->setChecked(true);
    settings->addWidget(CheckBoxExcludeDouble);
    settings->addWidget(CheckBoxTwoDigitYears);
    ButtonDecimalPoint = Named(new QPushButton("5.49", this), "ButtonDecimalPoint");
    ButtonDecimalComma = Named(new QPushButton("5,49", this), "ButtonDecimalComma");
    ButtonDecimalPoint->setCheckable(true);
    ButtonDecimalComma->setCheckable(true);
    settings->addLayout(Row({ButtonDecimalPoint, ButtonDecimalComma}));
    GroupBoxDayChange = Named(new QGroupBox("Day changes at", this), "GroupBoxDayChange");
    SpinEdit2 = Named(new QSpinBox(GroupBoxDayChange), "SpinEdit2");
    SpinEdit2->setRange(0, 23);
    (new QVBoxLayout(GroupBoxDayChange))->addWidget(SpinEdit2);
    // The group is hidden here, yet BeginRead still takes the hour of the day change from its spin
    // box.
    GroupBoxDayChange->hide();
    settings->addWidget(GroupBoxDayChange);
    GroupBoxHorizon = Named(new QGroupBox("Forecast Horizon", this), "GroupBoxHorizon");
    auto* horizon = new QVBoxLayout(GroupBoxHorizon);
    auto* horizonRow = new QHBoxLayout;
    SpinEdit1Bars = Named(new QSpinBox(GroupBoxHorizon), "SpinEdit1Bars");
    SpinEdit1Bars->setRange(1, MaxForecastHorizon);
    SpinEdit1Bars->setValue(100);
    horizonRow->addWidget(SpinEdit1Bars, 1);
    ButtonWww = Named(new QPushButton(".www", GroupBoxHorizon), "ButtonWww");
    ButtonWww->setMaximumWidth(40);
    horizonRow->addWidget(ButtonWww);
    ButtonLn = Named(new QToolButton(GroupBoxHorizon), "ButtonLn");
    ButtonLn->setText("Ln");
    ButtonLn->setToolTip("Logarithm scale");
    horizonRow->addWidget(ButtonLn);
    horizon->addLayout(horizonRow);
    LabelLastBar = Named(new QLabel(GroupBoxHorizon), "LabelLastBar");
    SetLabelColor(LabelLastBar, "blue");
    LabelHorizonEnd = Named(new QLabel(GroupBoxHorizon), "LabelHorizonEnd");
    SetLabelColor(LabelHorizonEnd, "red");
    horizon->addWidget(LabelLastBar);
    horizon->addWidget(LabelHorizonEnd);
    settings->addWidget(GroupBoxHorizon);
    LabelGaps = Named(new QLabel("Delete gaps", this), "LabelGaps");
    LabelTradeDays = Named(new QLabel("Trade Days/Hours", this), "LabelTradeDays");
    settings->addWidget(LabelGaps);
    settings->addWidget(LabelTradeDays);
    settings->addStretch(1);
}

void TFF_Open::BuildButtons(QBoxLayout* root)
{
    // The buttons.
    BitBtn1 = Named(new QPushButton("Load", this), "BitBtn1");
    BitBtn1->setDefault(true); // Enter loads the file picked
    BitBtn4 = Named(new QPushButton("Add", this), "BitBtn4");
    BitBtn2 = Named(new QPushButton("OK", this), "BitBtn2");
    BitBtn3 = Named(new QPushButton("Break", this), "BitBtn3");
    BitBtn11 = Named(new QPushButton("Data Feeding", this), "BitBtn11");
    BitBtn15 = Named(new QPushButton("Update", this), "BitBtn15");
    ButtonEdit = Named(new QPushButton("Edit", this), "ButtonEdit");
    ButtonDeleteGaps = Named(new QPushButton("Delete gaps", this), "ButtonDeleteGaps");
    ButtonSaveAsText = Named(new QPushButton("Save As Text File", this), "ButtonSaveAsText");
    BitBtn3->hide();
    // The two eSignal buttons are hidden, and the popup menus built below call the same handlers.
    BitBtn11->hide();
    BitBtn15->hide();
    root->addLayout(Row({BitBtn1, BitBtn4, BitBtn2, BitBtn3, BitBtn11, BitBtn15, ButtonEdit, ButtonDeleteGaps,
                         ButtonSaveAsText}));
    ButtonMoreDownload = Named(new QPushButton("More", this), "ButtonMoreDownload");
    ButtonMoreDownload->setToolTip("Download from ...");
    ButtonMoreUpdate = Named(new QPushButton("More", this), "ButtonMoreUpdate");
    ButtonMoreUpdate->setToolTip("Update from ...");
    root->addLayout(Row({ButtonMoreDownload, ButtonMoreUpdate}));
    PopupMenuDownload = new QMenu("Download from ...", this);
    PopupMenuUpdate = new QMenu("Update from ...", this);
    for (QMenu* menu : {PopupMenuDownload, PopupMenuUpdate}) {
        // One loop builds both menus. The flag is captured by value, because the handlers run long
        // after the loop has ended: true loads a new history, false adds to the one in the series.
        const bool download = menu == PopupMenuDownload;
        connect(menu->addAction("from eSignal"), &QAction::triggered, this, [this, download] {
            if (download)
                BitBtn11Click();
            else
                BitBtn15Click();
        });
        connect(menu->addAction("Run eSignal Data Manager"), &QAction::triggered, this, [] {
            if (TWW_DataFeed* feed = DataFeedWindow()) feed->RecreateDownloader();
        });
        menu->addSeparator();
        connect(menu->addAction("from Interactive Broker"), &QAction::triggered, this,
                [this, download] { InteractiveBrokerItemClick(download); });
        connect(menu->addAction("from Clipboard and Yahoo"), &QAction::triggered, this,
                [this, download] { ClipboardItemClick(download); });
        connect(menu->addAction("from AmeriTrade"), &QAction::triggered, this,
                [this, download] { AmeriTradeItemClick(download); });
    }
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
    connect(ButtonMoreDownload, &QPushButton::clicked, this,
            [this] { PopupMenuDownload->popup(QCursor::pos()); });
    connect(ButtonMoreUpdate, &QPushButton::clicked, this,
            [this] { PopupMenuUpdate->popup(QCursor::pos()); });
    PanelDataFeed = Named(new QWidget(this), "PanelDataFeed");
    ButtonDataFeedOk = Named(new QPushButton("OK", PanelDataFeed), "ButtonDataFeedOk");
    ButtonDataFeedOk->setDefault(true);
    ButtonDataFeedOk->setMinimumHeight(40);
    (new QVBoxLayout(PanelDataFeed))->addWidget(ButtonDataFeedOk);
    PanelDataFeed->hide();
    root->addWidget(PanelDataFeed);
}

void TFF_Open::BuildPreview(QBoxLayout* root)
{
    // The preview chart and its status bar.
    LabelDragHint = Named(new QLabel("Drag mouse to extract any time interval", this), "LabelDragHint");
    root->addWidget(LabelDragHint);
    PanelProgress = Named(new QLabel(this), "PanelProgress");
    PanelProgress->hide();
    root->addWidget(PanelProgress);
    PaintBox1 = Named(new TOpenFilePreviewBox(this), "PaintBox1");
    root->addWidget(PaintBox1, 2);
    StatusPanel1 = Named(new QLabel(this), "StatusPanel1");
    StatusPanel2 = Named(new QLabel(this), "StatusPanel2");
    root->addLayout(Row({StatusPanel1, StatusPanel2}));
}

void TFF_Open::ConnectHandlers()
{
    // Wiring.
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(ButtonAllFiles, &QPushButton::toggled, this, [this](bool on) {
        allFiles_ = on;
        RefreshFileList();
    });
    // Qt sends activated only for a choice made by the user and currentIndexChanged for changes by
    // code as well. So the bar period and the date labels follow the user's choice, while the
    // sample text in the status panel follows both.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, [this] { ComboBox1Click(); });
    connect(ComboBox3, QOverload<int>::of(&QComboBox::activated), this, [this] { ComboBox3Click(); });
    connect(ComboBox1, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { ComboBoxChange(); });
    connect(ComboBox3, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { ComboBoxChange(); });
    connect(ComboBox4, QOverload<int>::of(&QComboBox::activated), this, [this] { FileListBox1Click(); });
    connect(RadioDownloadLast, &QRadioButton::toggled, SpinEditBarsToDownload, &QWidget::setVisible);
    // The two buttons work as a pair. A click on a checkable button flips it, so a second click on
    // the pressed one would release it; setting both states by hand keeps exactly one down. The
    // choice goes into the shared text options, from which ReadSource takes it.
    connect(ButtonDecimalPoint, &QPushButton::clicked, this, [this] {
        TextOptions().DecimalComma = 0;
        ButtonDecimalPoint->setChecked(true);
        ButtonDecimalComma->setChecked(false);
    });
    connect(ButtonDecimalComma, &QPushButton::clicked, this, [this] {
        TextOptions().DecimalComma = 1;
        ButtonDecimalPoint->setChecked(false);
        ButtonDecimalComma->setChecked(true);
    });
    connect(SpinEdit1Bars, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this] { SpinEdit1BarsChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ButtonDataFeedOk, &QPushButton::clicked, this, [this] { ButtonDataFeedOkClick(); });
    connect(ButtonTimeZone, &QPushButton::clicked, this, [this] { ButtonTimeZoneClick(); });
    connect(ButtonSaveAsText, &QPushButton::clicked, this, [this] { ButtonSaveAsTextClick(); });
    connect(ButtonWww, &QPushButton::clicked, this, [this] { ButtonWwwClick(); });
    connect(ButtonLn, &QToolButton::clicked, this, [this] { ButtonLnClick(); });
    connect(ButtonFormat, &QPushButton::clicked, this, [this] { ButtonFormatClick(); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    connect(ButtonDeleteGaps, &QPushButton::clicked, this, [this] { ButtonDeleteGapsClick(); });
    connect(ButtonTradeDays, &QPushButton::clicked, this, [this] { ButtonTradeDaysClick(); });
    connect(DirectoryTree, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        SetFolder(A(QDir::toNativeSeparators(DirectoryModel->filePath(index))));
    });
    connect(ButtonDefaultDirectory, &QPushButton::clicked, this, [this] { ButtonDefaultDirectoryClick(); });
    connect(ButtonUpdateList, &QPushButton::clicked, this, [this] { FolderChange(); });
    connect(ButtonSetDirectory, &QPushButton::clicked, this, [this] { ButtonSetDirectoryClick(); });
    connect(ComboBox5, QOverload<int>::of(&QComboBox::activated), this,
            [this] { ButtonSetDirectoryClick(); });
    connect(ButtonSetFile, &QPushButton::clicked, this, [this] { ButtonSetFileClick(false); });
    connect(ComboBox6, QOverload<int>::of(&QComboBox::activated), this,
            [this] { ButtonSetFileClick(false); });
    // textEdited comes only from typing, so text set by code does not move the selection.
    connect(EditSearchText, &QLineEdit::textEdited, this, [this] { EditSearchTextChange(); });
    connect(EditSearchMetaStock, &QLineEdit::textEdited, this, [this] { EditSearchMetaStockChange(); });
    connect(ListBoxCsi, &QListWidget::itemClicked, this, [this] { ListBoxCsiClick(); });
    connect(ListBoxCsi, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(StrGridEquities, &QTableWidget::cellClicked, this, [this] { StrGridEquitiesClick(); });
    // Pressed is handled besides clicked, so the row changes colour when the button goes down and
    // not first when it comes up.
    connect(StrGridEquities, &QTableWidget::cellPressed, this, [this] { StrGridEquitiesClick(); });
    connect(StrGridEquities, &QTableWidget::cellDoubleClicked, this, [this] { BitBtn1Click(); });
    // The delegate colours a whole row from the current row, so a move by keyboard or code has to
    // repaint the viewport and not just the two cells concerned.
    connect(StrGridEquities, &QTableWidget::currentCellChanged, this,
            [this] { StrGridEquities->viewport()->update(); });
}

// The histories and settings are read from the controls, so they are stored here while the
// controls still exist. MetaStock is closed in the same step that writes the history files.
TFF_Open::~TFF_Open()
{
    DeleteMetaStockTempFiles();
    CloseMetaStockAndSaveFolders();
    StoreProgramSettings();
    for (int i = 0; i < 4; ++i)
        platform::ProcessPendingEvents();
    // A hook that was never run must not stay behind, or it would run in the next manager window
    // that is activated.
    OpenDialogActivationHook = nullptr;
}

// --- the folder and the file list ---

void TFF_Open::SetFolder(const std::string& Folder)
{
    // The member is set first, because the calls below read folder_ and not the argument.
    // FolderChange comes before the history boxes, which then show the folder just listed.
    folder_ = Folder;
    LabelFolder->setText(U(Folder));
    SyncDirectoryTree();
    FolderChange();
    ShowHistoryOfListedFolder();
}

void TFF_Open::ShowHistoryOfListedFolder()
{
    // The folder box shows the folder listed: its history entry, else the folder itself as the box's
    // empty text.
    int folder = -1;
    // The loop stops at the first match. Without one the index stays -1, and the box shows the
    // folder through its placeholder text.
    for (int i = 0; i < ComboBox5->count() && folder < 0; ++i)
        if (HistoryEntryField(A(ComboBox5->itemText(i)), 0) == folder_) folder = i;
    {
        const QSignalBlocker block(ComboBox5);
        ComboBox5->setCurrentIndex(folder);
        ComboBox5->setPlaceholderText(U(folder_));
    }
    // The file box shows no file of another folder: it keeps its entry when that lies in the folder
    // listed, else takes the first entry that does, else none.
    const auto inFolder = [this](int i) {
        return i >= 0 && HistoryEntryField(A(ComboBox6->itemText(i)), 1) == folder_;
    };
    int file = ComboBox6->currentIndex();
    // For example, after a move from folder A to B the entry of a file in A is dropped and the
    // first entry of a file in B is taken; with no such entry the box ends up with nothing chosen.
    if (!inFolder(file)) {
        file = -1;
        for (int i = 0; i < ComboBox6->count() && file < 0; ++i)
            if (inFolder(i)) file = i;
    }
    const QSignalBlocker block(ComboBox6);
    ComboBox6->setCurrentIndex(file);
}

void TFF_Open::SyncDirectoryTree()
{
    // A folder the model does not know, such as one that is gone, leaves the tree where it was.
    const QModelIndex index = DirectoryModel->index(U(folder_));
    if (!index.isValid()) return;
    const QSignalBlocker block(DirectoryTree);
    DirectoryTree->setCurrentIndex(index);
    DirectoryTree->scrollTo(index); // its parents open, so the keyboard starts from it
}

void TFF_Open::FolderChange()
{
    // All three pages are read before ShowPageImages, which records the empty ones in PageEmpty;
    // the choice of page below rests on that record.
    RefreshFileList();
    ListBoxCsi->clear();
    Csi.ReadMaster(folder_);
    for (const std::string& caption : Csi.Securities)
        ListBoxCsi->addItem(U(caption));
    if (Csi.ListCut) platform::MessageBox(CsiListCutMessage, "");
    ReadMetaStockDirectory();
    ShowPageImages();
    // A change of folder may therefore switch the page by itself. Callers that want a certain page
    // set it after SetFolder.
    const int page = PageAfterFolderChange(PageEmpty, PageControl1->currentIndex());
    if (page != PageControl1->currentIndex()) PageControl1->setCurrentIndex(page);
}

void TFF_Open::ShowPageImages()
{
    // The flags stand in the order of the tabs. The MetaStock grid is empty below two rows because
    // of its caption row.
    PageEmpty = {FileListBox1->count() == 0, ListBoxCsi->count() == 0, StrGridEquities->rowCount() < 2};
    for (int page = 0; page < 3; ++page)
        PageControl1->setTabIcon(page, PageImage(PageEmpty[static_cast<std::size_t>(page)] ? 1 : 0));
}

// --- the history lists ---

namespace {

std::vector<std::string> Items(const QComboBox* Box)
{
    std::vector<std::string> items;
    for (int i = 0; i < Box->count(); ++i)
        items.push_back(A(Box->itemText(i)));
    return items;
}

void SetItems(QComboBox* Box, const std::vector<std::string>& Entries)
{
    // Clearing and refilling would announce several changes of the current item. The first entry
    // ends up chosen, which is the newest one, since new entries are put on top.
    const QSignalBlocker block(Box);
    Box->clear();
    for (const std::string& e : Entries)
        Box->addItem(U(e));
    Box->setCurrentIndex(Entries.empty() ? -1 : 0);
}

std::filesystem::path HistoryFile(const char* Name)
{
    try {
        return HistoryFilePath(Name);
    } catch (const std::exception&) {
        return {}; // no program folder: no history files
    }
}

} // namespace

std::vector<std::string> TFF_Open::FolderHistory() const
{
    return Items(ComboBox5);
}

std::vector<std::string> TFF_Open::FileHistory() const
{
    return Items(ComboBox6);
}

void TFF_Open::LoadHistoryLists()
{
    // An empty path means there is no program folder; the box is then left without entries and the
    // window works on.
    const std::filesystem::path folders = HistoryFile(FolderHistoryFile);
    const std::filesystem::path files = HistoryFile(FileHistoryFile);
    if (!folders.empty()) SetItems(ComboBox5, ReadHistoryFile(folders));
    if (!files.empty()) SetItems(ComboBox6, ReadHistoryFile(files));
}

void TFF_Open::AddToHistory(const std::string& Name, const std::string& Folder, int Page)
{
    // The entries are taken out of each box, the new one is put on top and the box is filled
    // again, so both boxes end up showing what was just opened. The files on disk are written only
    // when the window is destroyed.
    std::vector<std::string> files = FileHistory();
    PutOnTopOfHistory(files, FileHistoryEntry(Name, Folder, Page));
    SetItems(ComboBox6, files);
    std::vector<std::string> folders = FolderHistory();
    PutOnTopOfHistory(folders, FolderHistoryEntry(Folder, Page));
    SetItems(ComboBox5, folders);
}

void TFF_Open::ApplyFolderEntry(const std::string& Entry)
{
    const int page = HistoryEntryPage(Entry, 1);
    const std::string folder = HistoryEntryField(Entry, 0);
    // A page of -1 or a folder of two characters or fewer is not followed: an entry with just "C:"
    // changes nothing.
    if (page == -1 || folder.size() <= 2) return;
    // The folder goes first, as FolderChange may pick another page; the entry's own page is then
    // set over that choice.
    if (folder != folder_) SetFolder(folder);
    if (page >= 0 && page < PageControl1->count()) PageControl1->setCurrentIndex(page);
    platform::ProcessPendingEvents();
}

// Shows the file or security of a history entry and loads it when asked. True means only that the
// page was valid and no exception came up: a name that is no longer listed also gives true, so
// PortfolioOpenHook looks at Loaded as well. A CSI entry just goes to its folder and page.
bool TFF_Open::OpenHistoryEntry(const std::string& Entry, bool LoadIt)
{
    const int page = HistoryEntryPage(Entry, 2);
    if (page < 0 || page >= PageControl1->count()) return false;
    const std::string name = HistoryEntryField(Entry, 0);
    const std::string folder = HistoryEntryField(Entry, 1);
    bool result = true;
    try {
        // Going to the folder shown already changes nothing ("Update List" reads it again).
        if (folder != folder_) SetFolder(folder);
        // The page is made active before a load, which reads the source of the active page.
        PageControl1->setCurrentIndex(page);
        if (page == TextPage) {
            // A file that is no longer in the folder clears the selection, so that the load below
            // cannot take the file chosen before.
            if (!SelectFile(ExtractFileName(name))) FileListBox1->setCurrentRow(-1);
            FileListBox1Click();
            if (LoadIt) BitBtn1Click();
        } else if (page == MetaStockPage) {
            // The search starts below the captions and compares the name column. The loop ends
            // with the first match, so of two securities with one name the upper is taken.
            for (int row = 1; row < StrGridEquities->rowCount(); ++row) {
                const QTableWidgetItem* item = StrGridEquities->item(row, 0);
                if (item && A(item->text()) == name) {
                    StrGridEquities->setCurrentCell(row, 0);
                    StrGridEquitiesClick();
                    if (LoadIt) BitBtn1Click();
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        result = false;
    }
    platform::ProcessPendingEvents();
    return result;
}

void TFF_Open::DeleteMetaStockTempFiles()
{
    // Nothing to remove: see the declaration.
}

// --- the MetaStock page ---

void TFF_Open::InitMetaStockLibrary()
{
    const int code = MetaStock->MSFL1_Initialize(MsflApplicationName, MsflUserName, MsflInterfaceVersion);
    if (code != MsflSuccess) {
        // With this flag down the directory and price reads return at once and the closing skips
        // the library; the other two pages work as usual.
        MetaStockReady = false;
        platform::MessageBox(MsflErrorText(*MetaStock, code), "");
        StrGridEquities->setEnabled(false);
        MetaStockStatus[1]->setText(MetaStockNotActive);
        return;
    }
    MetaStockReady = true;
    StrGridEquities->setRowCount(1);
    for (int col = 0; col < MetaStockGridColumns; ++col) {
        const auto c = static_cast<std::size_t>(col);
        StrGridEquities->setItem(0, col, new QTableWidgetItem(MetaStockGridCaptions[c]));
        StrGridEquities->setColumnWidth(col, MetaStockGridWidths[c]);
    }
    // The last column holds each security's id, which ReadMetaStockPrices reads back from the
    // chosen row, so it is hidden and not left out.
    StrGridEquities->setColumnHidden(MetaStockGridColumns - 1, true);
    MetaStockDirectory = MsflNoDirectory;
}

void TFF_Open::ReadMetaStockDirectory()
{
    if (!MetaStockReady) return;
    DeleteMetaStockTempFiles();
    MetaStockStatus[0]->setText(MetaStockReadingSecurities);
    platform::ProcessPendingEvents();
    // The old rows go before the folder is opened. If that fails, only the captions remain and the
    // page counts as empty.
    StrGridEquities->setRowCount(1);
    ListedCount = 0;
    const WaitCursor wait;
    const TMetaStockListing listing = ListMetaStockDirectory(*MetaStock, MetaStockDirectory, folder_);
    if (!listing.Opened) {
        StrGridEquities->setEnabled(false);
        MetaStockStatus[0]->setText(U(listing.Status));
        return;
    }
    StrGridEquities->setEnabled(true);
    StrGridEquities->setRowCount(static_cast<int>(listing.Rows.size()) + 1);
    for (const TMetaStockGridRow& row : listing.Rows) {
        // Counting before the row is written puts the first security into grid row 1. At the end
        // ListedCount is the number of the last row with a security, the upper limit the read
        // handlers test against.
        ++ListedCount;
        for (int col = 0; col < MetaStockGridColumns; ++col)
            StrGridEquities->setItem(ListedCount, col,
                                     new QTableWidgetItem(U(row[static_cast<std::size_t>(col)])));
        CurrentSecurityName = row[0];
    }
    if (listing.WalkError != MsflSuccess)
        platform::MessageBox(MsflErrorText(*MetaStock, listing.WalkError), "");
    // The count stays in view; "Ready" goes to the last panel.
    MetaStockStatus[0]->setText(U(listing.CountText));
    MetaStockStatus[2]->setText(U(listing.Status));
}

int TFF_Open::ReadMetaStockPrices()
{
    const int row = StrGridEquities->currentRow();
    // Row 0 is the captions and -1 means no current row; both are refused like a row past the last
    // security.
    if (!TimeSet || !MetaStockReady || row < 1 || row > ListedCount) return MsflSymbolNotFound;
    const QTableWidgetItem* id = StrGridEquities->item(row, MetaStockGridColumns - 1);
    const QTableWidgetItem* name = StrGridEquities->item(row, 0);
    if (!id || !name) return MsflSymbolNotFound;
    CurrentSecurityName = A(name->text());
    MetaStockStatus[1]->setText(name->text());
    MetaStockStatus[2]->setText(MetaStockReadingPrices);
    TMetaStockPrices prices;
    {
        // The block ends the hourglass before the load below, which may put a question to the
        // user.
        const WaitCursor wait;
        platform::ProcessPendingEvents();
        prices = ReadMetaStockSecurityRecords(*MetaStock, id->text().toInt());
        MetaStockStatus[0]->setText(QString("Price Records :%1").arg(prices.Count));
    }
    MetaStockStatus[0]->setText(MetaStockReadyText);
    MetaStockStatus[2]->setText(QString("%1 read").arg(prices.Count > 0 ? prices.Read : 0));
    // Returning here keeps the history loaded before, and the nonzero code makes BitBtn1Click set
    // Loaded to false.
    MetaStockStatus[1]->clear();
    // A security without records loads nothing: the series keeps what it holds.
    if (prices.Records.empty()) return MsflEndOfData;
    const double step = MetaStockBarStep(prices.Records);
    // The bar is taken from the records themselves, as the standard period nearest to the step
    // found in them. When no step can be measured the user's choice stays.
    if (!IsEmptyValue(step)) ComboBox2->setCurrentIndex(Nearest_DT(step, ComboBox2->currentIndex()));
    WorkMonitor monitor;
    monitor.onText = [this](const std::string& text) { PanelProgress->setText(U(text)); };
    PanelProgress->show();
    // The exchange place is asked for only when "Auto" is off and no portfolio run is under way,
    // since such a run goes through its entries without the user.
    const bool askPlace = !CheckBox5->isChecked() && !PortfolioRun();
    const int result = LoadFromDataList(*TimeSet, prices.Records, &monitor, false, EmptyValue, askPlace,
                                        CurrentSecurityName, prices.Excluded);
    PanelProgress->hide();
    return result;
}

void TFF_Open::CloseMetaStockAndSaveFolders()
{
    if (MetaStockReady) {
        // The open directory is closed before the library is shut down. Both marks are then reset,
        // so a second call passes over the library.
        if (MetaStockDirectory != MsflNoDirectory) MetaStock->MSFL1_CloseDirectory(MetaStockDirectory);
        MetaStockDirectory = MsflNoDirectory;
        MetaStock->MSFL1_Shutdown();
        MetaStockReady = false;
    }
    const std::filesystem::path folders = HistoryFile(FolderHistoryFile);
    const std::filesystem::path files = HistoryFile(FileHistoryFile);
    // The histories are written whether or not MetaStock was available.
    if (!folders.empty()) WriteHistoryFile(folders, FolderHistory());
    if (!files.empty()) WriteHistoryFile(files, FileHistory());
}

// --- the folder handlers ---

void TFF_Open::ButtonDefaultDirectoryClick()
{
    SetFolder(DefaultPriceFolder());
    platform::ProcessPendingEvents();
}

void TFF_Open::ButtonSetDirectoryClick()
{
    ApplyFolderEntry(A(ComboBox5->currentText()));
}

void TFF_Open::ButtonSetFileClick(bool LoadIt)
{
    OpenHistoryEntry(A(ComboBox6->currentText()), LoadIt);
}

void TFF_Open::EditSearchTextChange()
{
    std::vector<std::string> names;
    for (int i = 0; i < FileListBox1->count(); ++i)
        names.push_back(A(FileListBox1->item(i)->text()));
    const int found = FirstItemBeginningWith(names, A(EditSearchText->text()));
    // The file the typed text finds is taken as a clicked one.
    if (found >= 0 && found != FileListBox1->currentRow()) {
        FileListBox1->setCurrentRow(found);
        FileListBox1Click();
    }
}

void TFF_Open::EditSearchMetaStockChange()
{
    std::vector<std::string> names;
    for (int row = 1; row < StrGridEquities->rowCount(); ++row) {
        const QTableWidgetItem* item = StrGridEquities->item(row, 0);
        names.push_back(item ? A(item->text()) : std::string());
    }
    const int found = FirstItemBeginningWith(names, A(EditSearchMetaStock->text()));
    // The names start at grid row 1, so match 0 is row 1. This only moves the current cell and
    // reads nothing.
    if (found >= 0) StrGridEquities->setCurrentCell(found + 1, 0);
}

void TFF_Open::ListBoxCsiClick()
{
    // Choosing a CSI security sets the daily bar, which a load then writes into the series.
    ComboBox2->setCurrentIndex(DailyBarPeriodRow);
}

void TFF_Open::StrGridEquitiesClick()
{
    if (PageControl1->currentIndex() == MetaStockPage) StrGridEquities->viewport()->update();
}

void TFF_Open::RefreshFileList()
{
    // The choice is remembered by name, because clearing the list loses it and files that came or
    // went shift the rows. It is put back without a new detection.
    const std::string selected = SelectedFileName();
    FileListBox1->clear();
    for (const std::string& name : ListMaskedFiles(folder_, allFiles_ ? AllFilesMask : PriceFileMask))
        FileListBox1->addItem(U(name));
    if (!selected.empty()) SelectFile(selected);
}

bool TFF_Open::SelectFile(const std::string& Name)
{
    for (int i = 0; i < FileListBox1->count(); ++i)
        if (A(FileListBox1->item(i)->text()) == Name) {
            FileListBox1->setCurrentRow(i);
            return true;
        }
    return false;
}

std::string TFF_Open::SelectedFileName() const
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    // Qt can keep a current item that is not selected, so both are tested; an empty name stands
    // for no file.
    return item && item->isSelected() ? A(item->text()) : std::string();
}

// --- the layout detection ---

void TFF_Open::FileListBox1Click(const std::vector<std::string>* Lines)
{
    StatusPanel1->clear();
    const std::string name = SelectedFileName();
    // Lines handed in, as from a download, take the place of the chosen file. For a file, a click
    // that arrives while a detection is still running is dropped.
    if ((name.empty() || detecting_) && !Lines) return;
    TLayoutDetectionSettings settings;
    settings.Parse.PrefixFormat = static_cast<std::uint8_t>(std::max(0, ComboBox4->currentIndex()));
    settings.Parse.CenturyFix = CheckBoxTwoDigitYears->isChecked();
    if (TimeSet) {
        settings.Parse.DefaultTimeOfDay = TimeSet->DefaultTimeOfDay;
        settings.Parse.TimeZone = &TimeSet->TimeZone();
    }
    // A box with nothing chosen reports -1, which becomes code 0 here, so the detection gets an
    // index inside its table.
    settings.DateLayout = std::max(0, ComboBox1->currentIndex());
    settings.TimeLayout = std::max(0, ComboBox3->currentIndex());
    settings.BarRow = ComboBox2->currentIndex() >= 0 ? ComboBox2->currentIndex() : 2;
    settings.CanDetect = CanDetect;
    TLayoutSource source;
    if (Lines)
        source.Lines = Lines;
    else
        source.FileName = FolderAndFile(folder_, name);
    detecting_ = true;
    LabelNotice->show();
    TLayoutDetection detection = DetectTextLayout(source, settings);
    LabelNotice->hide();
    detecting_ = false;
    // The new result is not taken over when the source cannot be read, so the earlier preview and
    // marks stay as they were.
    if (detection.Status == LayoutSourceUnreadable) {
        platform::MessageBox(detection.Message, "");
        return;
    }
    Detection = std::move(detection);
    ApplyDetection();
}

void TFF_Open::ApplyDetection()
{
    QStringList preview;
    for (const std::string& line : Detection.PreviewLines)
        preview << U(line);
    Memo1->setPlainText(preview.join('\n'));
    // Setting the two lists one after the other would run ComboBoxChange with a new time and an
    // old date. It is held back and called once at the end instead.
    const QSignalBlocker b1(ComboBox1), b3(ComboBox3);
    ComboBox3->setCurrentIndex(Detection.TimeLayout);
    // The date labels depend on the chosen time layout, so the time list has to be set before this
    // call.
    RefillDateItems();
    ComboBox1->setCurrentIndex(Detection.DateLayout);
    ComboBox2->setCurrentIndex(Detection.BarRow);
    ComboBox4->setCurrentIndex(Detection.PrefixFormat);
    LabelPreview->setText(U(LayoutPreviewCaption(Detection)));
    SetLabelColor(LabelPreview, Detection.Found ? "black" : "red");
    PanelMultipleFormats->setStyleSheet(Detection.PassedCount >= 2 ? "background: red; color: white;"
                                                                   : "background: silver; color: silver;");
    ComboBox1->update();
    ComboBox3->update();
    ComboBoxChange();
}

void TFF_Open::ComboBox1Click()
{
    // The marks in the time list are those of the chosen date, so that list is repainted. A pair
    // that passed brings its own bar period, while one that failed leaves the bar as it is.
    ComboBox3->update();
    const TLayoutCandidate& cell = Detection.Cell(ComboBox1->currentIndex(), ComboBox3->currentIndex());
    if (cell.Passed) ComboBox2->setCurrentIndex(cell.PeriodIndex);
}

void TFF_Open::ComboBox3Click()
{
    const TLayoutCandidate& cell = Detection.Cell(ComboBox1->currentIndex(), ComboBox3->currentIndex());
    if (cell.Passed) ComboBox2->setCurrentIndex(cell.PeriodIndex);
    // Held back because the labels change here and not the date itself.
    const QSignalBlocker b1(ComboBox1);
    RefillDateItems();
}

void TFF_Open::RefillDateItems()
{
    const std::array<std::string, DateLayoutCount> labels = RefillDateLayoutLabels(ComboBox3->currentIndex());
    // Rewriting the texts in place keeps the chosen item; clearing and adding would reset it.
    for (int i = 0; i < DateLayoutCount; ++i)
        ComboBox1->setItemText(i, U(labels[static_cast<std::size_t>(i)]));
}

void TFF_Open::ComboBoxChange()
{
    const int d = ComboBox1->currentIndex(), t = ComboBox3->currentIndex();
    // A box without a choice gives -1, which must not reach the table; the status text then stays
    // as it is.
    if (d >= 0 && d < DateLayoutCount && t >= 0 && t < TimeLayoutCount)
        StatusPanel1->setText(
            U(Detection.PreviewTexts[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)]));
}

// --- reading ---

int TFF_Open::ChosenBarRow() const
{
    return ComboBox2->currentIndex();
}

void TFF_Open::ApplyBarRowToSeries()
{
    // Without a series or a chosen row the period is left alone.
    if (TimeSet && ChosenBarRow() >= 0) TimeSet->BarPeriod = StandardBarPeriodLength(ChosenBarRow());
}

int TFF_Open::BarsToDownload() const
{
    // -1 stands for all bars.
    return RadioDownloadLast->isChecked() ? SpinEditBarsToDownload->value() : -1;
}

TOpenFileSource TFF_Open::ReadSource() const
{
    // Takes all that a read needs out of the controls at one moment, so later changes in the
    // window do not reach a read under way. The running order has no control of its own: it comes
    // from the detection result of the chosen pair. The two layouts may be -1, which the callers
    // test.
    TOpenFileSource s;
    s.Page = PageControl1->currentIndex();
    s.Folder = folder_;
    s.FileName = SelectedFileName();
    s.DateLayout = ComboBox1->currentIndex();
    s.TimeLayout = ComboBox3->currentIndex();
    s.PrefixFormat = std::max(0, ComboBox4->currentIndex());
    s.ColumnOrder = ColumnOrder;
    s.ExcludeDoubleRecords = CheckBoxExcludeDouble->isChecked();
    s.Descending = Detection.Cell(s.DateLayout, s.TimeLayout).Descending;
    s.TwoDigitYears = CheckBoxTwoDigitYears->isChecked();
    s.DecimalComma = TextOptions().DecimalComma != 0;
    return s;
}

void TFF_Open::StoreFileSourceSettings()
{
    // The qualifier reaches the free function, which the member of the same name would otherwise
    // hide.
    qv::StoreFileSourceSettings(FeedInfo.FromFile, ReadSource());
}

void TFF_Open::EnableDialogControls(bool Enabled)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{TabSheetText, GroupBoxTextFormat, BitBtn2, BitBtn1, BitBtn4})
        w->setEnabled(Enabled);
    // The timer sets the Load and Add buttons at each tick. It needs this flag, or it would enable
    // them again half a second into a read.
    ControlsEnabled = Enabled;
    platform::ProcessPendingEvents();
}

void TFF_Open::SetCaptionFromSeries()
{
    if (!TimeSet) return;
    setWindowTitle(TimeSet->SourceFile.empty() ? QString("Download Price History")
                                               : "File: " + U(TimeSet->SourceFile));
}

void TFF_Open::RepaintCaller()
{
    try {
        if (CallerRepaint) CallerRepaint();
    } catch (const std::exception&) {
        // The caller's chart repaints at its next occasion.
    }
}

TOpenFileRead TFF_Open::BeginRead(const TOpenFileSource& Source, const std::vector<std::string>* Lines,
                                  WorkMonitor& Monitor)
{
    // Common start of Load and Add. It leaves the controls disabled and the progress line and
    // "Break" visible, and the caller has to undo all three. The result keeps pointers to Monitor
    // and Lines, so both must live until the read is over.
    EnableDialogControls(false);
    BitBtn3->show();
    PanelProgress->show();
    Monitor.onText = [this](const std::string& text) { PanelProgress->setText(U(text)); };
    Monitor.shouldBreak = [] { return platform::BreakRequested(); };
    TOpenFileRead read;
    read.Source = Source;
    read.Lines = Lines;
    read.DayChangeHour = SpinEdit2->value();
    read.Monitor = &Monitor;
    return read;
}

void TFF_Open::BitBtn1Click(const std::vector<std::string>* Lines)
{
    if (FeedSelectionMode || !TimeSet) return;
    // A call that arrives while the window is already at work ends here, before it can touch the
    // series.
    const platform::BusyGuard busy(this);
    if (!busy) return;
    // The series gets the chosen bar period before any prices are read.
    ApplyBarRowToSeries();
    const TOpenFileSource source = ReadSource();
    if (source.Page == 0) {
        // A text source is loaded only with a pair of layouts that passed the detection. The timer
        // greys the button by the same test, but double clicks and calls from code come here
        // directly.
        if (!Detection.Cell(source.DateLayout, source.TimeLayout).Passed) return;
        if (!source.FileName.empty() || Lines) {
            // The file enters the history before it is read, so one that fails to load is kept
            // there too. Downloaded lines have no file to remember.
            if (!Lines) AddToHistory(FolderAndFile(folder_, source.FileName), folder_, TextPage);
            if (!Lines && source.DateLayout < 0) return;
            WorkMonitor monitor;
            TOpenFileRead read = BeginRead(source, Lines, monitor);
            read.PortfolioRun = PortfolioRun();
            read.AskTimeZone = !CheckBox5->isChecked();
            read.BarsToRead = BarsToDownload();
            const TOpenFileReadResult result = LoadTextSource(*TimeSet, read);
            PanelProgress->hide();
            // Code 0 is success. A message may come with it or not, so the two are looked at
            // separately.
            Loaded = result.Code == 0;
            if (result.Message) platform::MessageBox(*result.Message, "");
            SetCaptionFromSeries();
            EnableDialogControls(true);
            if (Loaded) ComputeCalcRange();
        }
    } else if (source.Page == CsiPage) {
        const int row = ListBoxCsi->currentRow();
        if (row >= 0 && ListBoxCsi->currentItem()->isSelected()) {
            AddToHistory(A(ListBoxCsi->currentItem()->text()), folder_, CsiPage);
            // The CSI reader collects the bars in its own list first, and only a full success
            // passes them on to the series.
            const int result = Csi.LoadSecurity(row);
            if (result == CsiLoaded) {
                WorkMonitor monitor;
                monitor.onText = [this](const std::string& text) { PanelProgress->setText(U(text)); };
                PanelProgress->show();
                const bool askPlace = !CheckBox5->isChecked() && !PortfolioRun();
                LoadFromDataList(*TimeSet, Csi.Bars, &monitor, false, EmptyValue, askPlace,
                                 FolderAndFile(folder_, Csi.DataFileName));
                PanelProgress->hide();
                setWindowTitle(U("Time Set file : " + Csi.DataFileName + " (SCI Format)"));
                ComputeCalcRange();
            } else if (result == CsiNoDataFile) {
                platform::MessageBox("File " + Csi.DataFileName + " does not exist !", "");
            } else {
                platform::MessageBox("Error in reading file " + Csi.DataFileName, "");
            }
            Loaded = result == CsiLoaded;
        }
    } else if (source.Page == MetaStockPage) {
        const int row = StrGridEquities->currentRow();
        if (row >= 1 && row <= ListedCount) {
            Loaded = ReadMetaStockPrices() == 0;
            if (Loaded) {
                SetCaptionFromSeries();
                ComputeCalcRange();
                // A MetaStock security enters the history only after it has been loaded.
                AddToHistory(A(StrGridEquities->item(row, 0)->text()), folder_, MetaStockPage);
            }
        }
    }
    // This part runs for all three pages, also when nothing was chosen or loaded. The check of
    // trading times comes last, since it may ask a question and should do so over a window that is
    // up to date.
    RepaintPreview();
    RepaintCaller();
    BitBtn3->hide();
    ShowLastBarStatus();
    ShowHorizonLabels();
    TradingTimeCheck();
    // Once a history is in, Enter closes the window with it.
    if (Loaded) {
        BitBtn1->setDefault(false);
        BitBtn2->setDefault(true);
    }
}

void TFF_Open::BitBtn4Click(const std::vector<std::string>* Lines)
{
    if (!TimeSet) return;
    const platform::BusyGuard busy(this);
    if (!busy) return;
    ApplyBarRowToSeries();
    const TOpenFileSource source = ReadSource();
    // Given lines win over a chosen file. A file needs a date layout to be chosen, and with
    // neither lines nor a file only the display below is refreshed.
    const bool fileGiven = !source.FileName.empty() && !Lines;
    if (fileGiven && source.DateLayout < 0) return;
    if (fileGiven || Lines) {
        WorkMonitor monitor;
        const TOpenFileRead read = BeginRead(source, Lines, monitor);
        const TOpenFileReadResult result = AddTextSource(*TimeSet, read);
        PanelProgress->hide();
        Loaded = result.Code == 0;
        if (result.Message) platform::MessageBox(*result.Message, "");
        EnableDialogControls(true);
    }
    SetCaptionFromSeries();
    // The series has grown, so the range is first spread over all of it; ComputeCalcRange below
    // then works out the range from the bar row and the horizon.
    CalcRange = TCalcRange{SeriesFirstTime(*TimeSet), SeriesLastTime(*TimeSet)};
    RepaintPreview();
    RepaintCaller();
    BitBtn3->hide();
    ShowLastBarStatus();
    ComputeCalcRange();
    ShowHorizonLabels();
}

void TFF_Open::BitBtn2Click()
{
    // The result is mrCancel although the button reads "OK". RunOpenPriceFileWindow does not look
    // at it and goes by Loaded, and for the feed selection only ButtonDataFeedOk answers mrOk.
    SetModalResult(platform::mrCancel);
    close();
}

void TFF_Open::BitBtn3Click()
{
    if (TimeSet) TimeSet->States[2] = 1;
    BitBtn3->hide();
    ShowHorizonLabels();
}

void TFF_Open::ButtonDataFeedOkClick()
{
    // The choice must be in FeedInfo before the window closes, because
    // RunOpenPriceFileSimpleWindow copies it from there when the modal run returns mrOk.
    StoreFileSourceSettings();
    SetModalResult(platform::mrOk);
    close();
}

void TFF_Open::ComputeCalcRange()
{
    // The free function of this name does the work; the member only gives it the controls' values.
    if (TimeSet) CalcRange = qv::ComputeCalcRange(*TimeSet, ChosenBarRow(), SpinEdit1Bars->value());
}

void TFF_Open::ShowLastBarStatus()
{
    if (!TimeSet) return;
    const TLastBarStatus status = LastBarStatus(*TimeSet, ChosenBarRow());
    StatusPanel1->setText(U(status.LastBar));
    StatusPanel2->setText(STOCK_PAGE_INDEX == 0 ? U(SelectedFileName()) : QString());
    GapsWarning = status.GapsWarning;
    // While a warning is on, the timer flips its label on and off. Showing the label here makes
    // sure that it is not left hidden when the warning ends in the dark half of a blink.
    LabelGaps->show();
    TradeDaysWarning = status.KindDiffers;
    LabelTradeDays->show();
    SetLabelColor(LabelTradeDays, status.TradeLabelRed ? "red" : "black");
    DataKindText = status.DataKind;
}

void TFF_Open::ShowHorizonLabels()
{
    if (!TimeSet) return;
    const auto [last, end] = HorizonLabelTexts(*TimeSet, CalcRange);
    LabelLastBar->setText(U(last));
    LabelHorizonEnd->setText(U(end));
}

void TFF_Open::TradingTimeCheck()
{
    if (!TimeSet) return;
    const TTradeTimeCheck check = PlanTradeTimeCheck(*TimeSet, ChosenBarRow(), CheckBox3->isChecked());
    int kind = check.Kind;
    // The series carries a flag that its trading times differ from those planned here. A yes to
    // the question below clears it again.
    TimeSet->Flags[2] = kind != TimeSet->TradeTime.Kind ? 1 : 0;
    if (check.Ask &&
        platform::MessageBox(check.Question, TradeTimeQuestionCaption, platform::MessageButtons::YesNo,
                             platform::MessageIcon::Question) == platform::mrYes) {
        TradeTimeAssign(TimeSet->TradeTime, check.Detected);
        // The kind is read again after the assignment, so the test below finds no difference and
        // the user is not pointed to the button.
        kind = TimeSet->TradeTime.Kind;
        TimeSet->Flags[2] = 0;
        LabelTradeDays->show();
        TradeDaysWarning = false;
        SetLabelColor(LabelTradeDays, "black");
        RepaintPreview();
    }
    // What remains here is a difference that the user declined to change or was not asked about.
    // The cursor is led to the "Trade Days" button and a short notice names both kinds.
    if (TimeSet->Count() > 0 && kind != TimeSet->TradeTime.Kind) {
        AnimateCursorToControl2(this, ButtonTradeDays);
        ShowAdvisorBrief(TradeKindNotice(kind, TimeSet->TradeTime.Kind));
    }
}

void TFF_Open::SpinEdit1BarsChange()
{
    // The range comes first, because the labels and the preview are both made from it.
    ComputeCalcRange();
    ShowHorizonLabels();
    RepaintPreview();
}

void TFF_Open::ButtonTimeZoneClick()
{
    if (!TimeSet) return;
    AskExchangePlace(*TimeSet, ComboBox3->currentIndex() == 0, false);
}

void TFF_Open::ButtonFormatClick()
{
    // The prefix is stripped from a copy, so the preview lines of the detection stay as they were
    // read, while the editor of the positions gets lines without the prefix.
    std::vector<std::string> samples = Detection.PreviewLines;
    const auto prefix = static_cast<std::uint8_t>(std::max(0, ComboBox4->currentIndex()));
    for (std::string& line : samples)
        StripLinePrefix(line, 255, prefix);
    EditFormatPositions(ColumnOrder, &samples);
}

void TFF_Open::AfterSeriesEdited()
{
    // Both callers have tested the series before, so it is used here without a check. Its ranges
    // are worked out anew before the status and the charts read them.
    TimeSet->CalcRanges();
    ShowLastBarStatus();
    RepaintPreview();
    RepaintCaller();
}

void TFF_Open::ButtonEditClick()
{
    if (!TimeSet) return;
    {
        TFF_Vew view;
        // The editor gets the caller's series itself and not a copy, so there is no way back by
        // closing this manager.
        view.Series = TimeSet;
        platform::RunModal(view);
    }
    AfterSeriesEdited();
}

void TFF_Open::ButtonDeleteGapsClick()
{
    if (!TimeSet) return;
    {
        // The block destroys the window before the series is worked on again below.
        TFF_Open5_Splite remover;
        remover.Series = TimeSet;
        PlaceControlAtCursor(&remover, true, true);
        platform::RunModal(remover);
    }
    AfterSeriesEdited();
}

void TFF_Open::ButtonTradeDaysClick()
{
    if (!TimeSet) return;
    EditTradeTime(TimeSet->TradeTime, "Trade days/hours");
    ComputeCalcRange();
    ShowLastBarStatus();
    ShowHorizonLabels();
    RepaintPreview();
}

void TFF_Open::ButtonSaveAsTextClick()
{
    if (!TimeSet || TimeSet->Count() == 0) return;
    platform::FileDialogOptions options;
    options.title = "Save As Text File";
    options.filter = "Exel Text File|*.csv;*.txt;*.asc";
    options.initialDir = DefaultPriceFolder();
    const std::optional<std::string> name = platform::SaveFileName(options);
    // No name means that the user cancelled the dialog.
    if (!name) return;
    try {
        SaveToTextFile(*TimeSet, *name, 0.0, false, true);
    } catch (const platform::FileError& e) {
        platform::MessageBox(e.what(), "");
    }
    // A file saved into the folder on show has to appear in the list; the chosen file stays
    // chosen.
    RefreshFileList();
}

void TFF_Open::ButtonWwwClick()
{
    if (!TimeSet) return;
    try {
        // An export without bars is told by the return value and a failure by an exception, so
        // there are two ways to a message.
        if (TInstrument::WriteWwwFile(WwwExportFileName(TimeSet->SourceName), *TimeSet, nullptr,
                                      BarRowStep(ChosenBarRow())) == WwwNoBars)
            platform::MessageBox(WwwNoBarsMessage, "");
    } catch (const std::exception& e) {
        platform::MessageBox(e.what(), "");
    }
}

// --- the logarithm button and the download menus ---

void TFF_Open::ButtonLnClick()
{
    if (!TimeSet) return;
    LogarithmPrices(*TimeSet);
    RepaintPreview();
}

void TFF_Open::LoadDownloadedFile(const std::filesystem::path& File, bool Download)
{
    // The folder and file on show are remembered, because the download is opened by the same steps
    // a user would take: go to its folder, choose it, let the layout be detected, then load or
    // add.
    const std::string folder = CurrentFolder();
    const std::string selected = SelectedFileName();
    SetFolder(File.parent_path().string());
    SelectFile(File.filename().string());
    FileListBox1Click();
    platform::ProcessPendingEvents();
    if (Download)
        BitBtn1Click();
    else
        BitBtn4Click();
    platform::ProcessPendingEvents();
    // The user's folder is listed again with its file chosen, but without a new detection, so the
    // preview still shows the download.
    SetFolder(folder);
    if (!selected.empty()) SelectFile(selected);
}

void TFF_Open::FeedDownload(bool Download)
{
    if (!TimeSet) return;
    // Load takes its source from the active page, and only the text page accepts lines, so this
    // page has to be in front first.
    PageControl1->setCurrentWidget(TabSheetText);
    std::vector<std::string> lines = GetSymbolHistory(!Download);
    if (!lines.empty()) {
        std::string name;
        if (Download) {
            if (const TWW_DataFeed* feed = DataFeedWindow()) {
                // The feed's settings are kept in the series for a download only; an update leaves
                // those of the first download in place.
                feed->FFr_DF1->GetSettings(TimeSet->DataFeeding);
                name = feed->FFr_DF1->SourceName();
            }
            TimeSet->SourceFile = TimeSet->SourceName = name;
        }
        // The lines must pass the layout detection before Load, which refuses a pair that has not
        // passed.
        FileListBox1Click(&lines);
        platform::ProcessPendingEvents();
        if (Download) {
            BitBtn1Click(&lines);
            // Set a second time, so that the series ends up with the feed's source name whatever
            // the load has put there.
            TimeSet->SourceFile = TimeSet->SourceName = name;
        } else {
            BitBtn4Click(&lines);
        }
    }
    ComputeCalcRange();
    ShowHorizonLabels();
    RepaintPreview();
}

void TFF_Open::BitBtn11Click()
{
    FeedDownload(true);
}

void TFF_Open::BitBtn15Click()
{
    FeedDownload(false);
}

void TFF_Open::InteractiveBrokerItemClick(bool Download)
{
    // No connection window for the broker's workstation exists here; the update runs the broker's
    // downloader program, which reports on the manager's socket.
    const std::filesystem::path program = InteractiveBrokerProgram();
    if (Download || program.empty() || !ibSocket_ || !ibSocket_->Listening()) {
        platform::ShowMessage(std::string("Interactive Brokers: ") + NotAvailableOnThisSystem);
        return;
    }
    // The socket's path goes first, so that the program knows where to report. It is started
    // detached and does not end with this window.
    const QStringList arguments{QString::fromStdString(ibSocket_->Path()), "1", "0"};
    if (!QProcess::startDetached(QString::fromStdString(program.string()), arguments))
        platform::ShowMessage("Can not start " + program.string());
}

void TFF_Open::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // Both of these messages only ask for the list to be read again; the chosen file is kept.
    if (message == RefreshFileListMessage1 || message == RefreshFileListMessage2) {
        RefreshFileList();
        return;
    }
    if (message != InteractiveBrokerFileMessage || wParam != 5000) return;
    try {
        const std::filesystem::path file = DownloadFilePath(IbDownloadFile);
        if (!std::filesystem::is_regular_file(file)) return;
        SetFolder(file.parent_path().string());
        SelectFile(file.filename().string());
        FileListBox1Click();
        // The sender decides by lParam: 0 loads the file as a new history, any other value adds it
        // to the series.
        if (lParam == 0)
            BitBtn1Click();
        else
            BitBtn4Click();
    } catch (const std::exception&) {
    }
}

std::filesystem::path InteractiveBrokerProgram()
{
    try {
        const std::filesystem::path program = ProgramPath(ProgramFolder() + "DF_IB");
        if (std::filesystem::is_regular_file(program)) return program;
    } catch (const std::exception&) {
    }
    // An empty path stands for "not installed", and the menu handler answers it with a message.
    return {};
}

namespace {

// Writes the lines into "Clipboard.txt" of the price-data folder and hands it to the manager; a
// message when it cannot be written.
void LoadDownloadedLines(TFF_Open& Manager, const std::vector<std::string>& Lines, bool Download)
{
    std::filesystem::path file;
    try {
        // Finding the path and writing the file fail in different ways, by exception and by return
        // value, and each ends with its own message before the manager is touched.
        file = DownloadFilePath(ClipboardDownloadFile);
    } catch (const std::exception& e) {
        platform::MessageBox(e.what(), "");
        return;
    }
    if (!WriteDownloadFile(file, Lines)) {
        platform::MessageBox("Can not write file " + file.string(), "");
        return;
    }
    for (int i = 0; i < 3; ++i)
        platform::ProcessPendingEvents();
    // The manager opens the file by its path, so it has to be written completely before this call.
    Manager.LoadDownloadedFile(file, Download);
}

} // namespace

void TFF_Open::ClipboardItemClick(bool Download)
{
    TFF_Open7_Clip window(this);
    if (window.ShowModal() != platform::mrOk) return;
    const std::vector<std::string> lines = window.Lines();
    // An OK without any lines ends here, so the file of the last download is not overwritten with
    // nothing.
    if (lines.empty()) return;
    LoadDownloadedLines(*this, lines, Download);
}

void TFF_Open::AmeriTradeItemClick(bool Download)
{
    // This window is made at its first use and then kept for the next ones, unlike the clipboard
    // window, which is new each time.
    if (!ameriTrade_) ameriTrade_ = std::make_unique<TAneriTradeForm>(this);
    if (ameriTrade_->ShowModal() != platform::mrOk) return;
    const std::vector<std::string> lines = ameriTrade_->ResultLines();
    if (lines.empty()) return;
    LoadDownloadedLines(*this, lines, Download);
}

// --- the timer ---

void TFF_Open::TimerCounterTimer()
{
    // Each tick sets the buttons from the state of the series and the controls, so no handler has
    // to keep them up to date. Enabling can therefore lag by up to half a second.
    if (!TimeSet) return;
    try {
        const bool hasBars = TimeSet->Count() > 0;
        BitBtn4->setEnabled(hasBars && ControlsEnabled);
        ButtonSaveAsText->setEnabled(hasBars);
        ButtonEdit->setEnabled(hasBars);
        ButtonDeleteGaps->setEnabled(hasBars);
        GroupBoxTextFormat->setTitle(U(LayoutSampleCaption(
            ComboBox1->currentIndex(), ComboBox3->currentIndex(), A(GroupBoxTextFormat->title()))));
        const bool pairChosen = ComboBox1->currentIndex() >= 0 && ComboBox3->currentIndex() >= 0;
        // On the text page the chosen pair must have passed, which is the test Load makes itself.
        // On the other two pages the layouts do not count.
        BitBtn1->setEnabled(pairChosen && ControlsEnabled &&
                            (PageControl1->currentIndex() != 0 ||
                             Detection.Cell(ComboBox1->currentIndex(), ComboBox3->currentIndex()).Passed));
        // PortfolioOpenHook raises this request while the window is being activated. Answering it
        // here lets the activation finish before the window closes.
        if (OpenDialogCloseRequest) {
            SetModalResult(platform::mrCancel);
            close();
        }
        // With a tick each 500 ms a label under warning is on for half a second and off for half a
        // second.
        if (GapsWarning) LabelGaps->setVisible(!LabelGaps->isVisible());
        if (TradeDaysWarning) LabelTradeDays->setVisible(!LabelTradeDays->isVisible());
    } catch (const std::exception&) {
        // The next tick tries again.
    }
}

// --- the preview ---

void TFF_Open::RepaintPreview()
{
    PaintBox1->update();
}

void TFF_Open::PaintBox1MouseDown(int X, int Y)
{
    // An anchor other than NoDrag is what marks a drag as under way. Both points start out equal,
    // so a rectangle left from an earlier drag cannot appear.
    AnchorX = CurrentX = X;
    AnchorY = CurrentY = Y;
}

void TFF_Open::PaintBox1MouseMove(int X, int Y)
{
    if (TimeSet && TimeSet->Count() > 0) {
        try {
            const double t = PreviewMomentAt(X, PaintBox1->width(), CalcRange);
            // The moment is shown in local time, with the zone offset valid at that moment, so
            // bars on either side of a clock change are both labelled rightly.
            StatusPanel1->setText(
                U(FormatDateTimeText(1, false, t, TimeSet->TimeZone().OffsetAtT(t, TimeSet->DefaultOffset))));
        } catch (const std::exception&) {
            StatusPanel1->clear();
        }
    }
    if (AnchorX != NoDrag) {
        CurrentX = X;
        CurrentY = Y;
        PaintBox1->update();
    }
}

void TFF_Open::PaintBox1MouseUp(int X, int Y)
{
    CurrentX = X;
    CurrentY = Y;
    // A cut changes the series itself, so Loaded is set as it is after a load; FinishOpenFile gets
    // it at the closing. A release without a press before it cuts nothing.
    if (TimeSet && AnchorX != NoDrag &&
        CutPreviewInterval(*TimeSet, CalcRange, AnchorX, X, PaintBox1->width())) {
        ShowLastBarStatus();
        Loaded = true;
    }
    // The drag ends whether or not anything was cut, and the repaint below then takes the
    // rectangle off the chart.
    AnchorX = NoDrag;
    ComputeCalcRange();
    ShowHorizonLabels();
    RepaintPreview();
    RepaintCaller();
}

// --- showing, activation, closing ---

void TFF_Open::PrepareShow()
{
    Memo1->clear();
    // The marks and the test for Load come from this record, so after the reset no pair counts as
    // passed until a file has been examined.
    Detection = TLayoutDetection{};
    ControlsEnabled = true;
    // A request left over from an earlier window would close this one at the first tick.
    OpenDialogCloseRequest = false;
    AnchorX = NoDrag;
    ColumnOrder = {1, 2, 3, 4, 5, 6, 7};
    Memo1->setFont(platform::WidgetFont("Courier New", 8));
    FileListBox1->show();
    ComboBox1->setCurrentIndex(0);
    // When a file name was given, the folder is left to Activated, which goes to the folder of
    // that file.
    if (FileName.empty()) {
        try {
            if (FeedSelectionMode) {
                SetFolder(InitialFolder);
            } else {
                const std::string folder = DiskFolder(STOCK_DIRECTORY);
                SetFolder(folder.empty() ? DefaultPriceFolder() : folder);
                // The kept page is set after the folder, because listing the folder may switch
                // pages. An index that fits no tab is passed over.
                if (STOCK_PAGE_INDEX >= 0 && STOCK_PAGE_INDEX < PageControl1->count())
                    PageControl1->setCurrentIndex(STOCK_PAGE_INDEX);
                if (!OpenFileLastFileName.empty()) SelectFile(OpenFileLastFileName);
            }
        } catch (const std::exception&) {
            // A folder that is gone leaves the lists as they are.
        }
    }
    SetCaptionFromSeries();
    ButtonDecimalPoint->setChecked(TextOptions().DecimalComma == 0);
    ButtonDecimalComma->setChecked(TextOptions().DecimalComma != 0);
    CanDetect = true;
    ComboBox3->setCurrentIndex(0);
    // The file chosen at the last opening, else the text file the file box shows in the folder listed,
    // is taken as a clicked one, so that Load is ready for it.
    if (FileName.empty() && !FeedSelectionMode) {
        const std::string entry =
            ComboBox6->currentIndex() >= 0 ? A(ComboBox6->currentText()) : std::string();
        // The entry of the file box is used only when no file is chosen yet and the entry is a
        // text file of the folder listed.
        if (SelectedFileName().empty() && !entry.empty() && HistoryEntryPage(entry, 2) == TextPage &&
            HistoryEntryField(entry, 1) == folder_)
            SelectFile(ExtractFileName(HistoryEntryField(entry, 0)));
        if (!SelectedFileName().empty()) FileListBox1Click();
    }
    // A download asked for at the showing, when the eSignal feed is there.
    if (FeedOnShow) {
        const TWW_DataFeed* feed = DataFeedWindow();
        if (feed && feed->Downloader) BitBtn11Click();
    }
}

void TFF_Open::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    PrepareShow();
}

bool TFF_Open::event(QEvent* event)
{
    // The base class handles the event first, so the window is active before Activated starts a
    // load that may take long.
    const bool result = platform::Form::event(event);
    if (event->type() == QEvent::WindowActivate) Activated();
    return result;
}

void TFF_Open::Activated()
{
    platform::ProcessPendingEvents();
    if (OpenDialogActivationHook) {
        // The hook is taken out and cleared before it runs. It handles pending events, and a
        // further activation during them would otherwise start it again.
        auto hook = std::move(OpenDialogActivationHook);
        OpenDialogActivationHook = nullptr;
        // While this is set, a load asks for no time zone. It has to fall back on both ways out,
        // or later loads by hand would go without the question too.
        portfolioRun_ = true;
        try {
            hook(*this);
        } catch (...) {
            portfolioRun_ = false;
            throw;
        }
        portfolioRun_ = false;
    }
    if (!FileName.empty() && !activatedOnce_) {
        // Marked before the load, since each message box that closes activates the window again
        // and would start the same load once more.
        activatedOnce_ = true;
        const std::filesystem::path file(FileName);
        SetFolder(file.parent_path().string());
        SelectFile(file.filename().string());
        FileListBox1Click();
        BitBtn1Click();
    }
}

void TFF_Open::EnterFeedSelectionMode()
{
    // Has to be called before the window is shown, because PrepareShow goes to InitialFolder by
    // this flag. The flag also stops Load and keeps StoreProgramSettings from changing what the
    // normal manager remembers.
    FeedSelectionMode = true;
    ComboBox2->setEnabled(false);
    SpinEdit1Bars->setEnabled(false);
    PanelDataFeed->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn1, BitBtn4, GroupBoxHorizon, ButtonEdit, ButtonSaveAsText,
                                         LabelDragHint, PanelProgress, PaintBox1, StatusPanel1, StatusPanel2})
        w->hide();
}

void TFF_Open::StoreProgramSettings()
{
    if (FeedSelectionMode) return;
    STOCK_DIRECTORY = folder_;
    // The first character of the folder is kept as the drive: "C:\DATA" gives "C".
    if (!folder_.empty()) OpenFileLastDrive = folder_.substr(0, 1);
    STOCK_PAGE_INDEX = PageControl1->currentIndex();
    OpenFileLastFileName = SelectedFileName();
}

// --- entry points ---

void SetUpOpenPriceFileWindow(TFF_Open& Window, const std::string& FileName, const TCalcRange& Range,
                              TTime_Set& TimeSet, const TOpenPriceFileOptions& Options)
{
    Window.TimeSet = &TimeSet;
    Window.CallerRepaint = Options.RepaintCaller;
    Window.Loaded = false;
    // The opening row is kept beside the box's present one, so that FinishOpenFile can compare
    // them at the closing.
    Window.InitialBarRow = OpeningBarRow(TimeSet.BarPeriod);
    Window.ComboBox2->setCurrentIndex(Window.InitialBarRow);
    {
        // Without the block the new value would run SpinEdit1BarsChange, which works out a range
        // from the series. The range wanted here is the caller's, set below.
        const QSignalBlocker block(Window.SpinEdit1Bars);
        Window.SpinEdit1Bars->setValue(PREDICT_SPAN);
    }
    Window.CheckBox5->setChecked(DownloadWithoutTZDialog);
    Window.CalcRange = Range;
    Window.FeedOnShow = Options.FeedOnShow;
    Window.FileName = FileName;
}

bool FinishOpenPriceFileWindow(TFF_Open& Window, TCalcRange& Range)
{
    // The values come from the controls after the modal run, so the window must still exist. The
    // result tells the caller whether anything changed.
    DownloadWithoutTZDialog = Window.CheckBox5->isChecked();
    TOpenFileClosing closing;
    closing.Loaded = Window.Loaded;
    closing.InitialBarRow = Window.InitialBarRow;
    closing.BarRow = Window.ComboBox2->currentIndex();
    closing.Horizon = Window.SpinEdit1Bars->value();
    const bool changed = FinishOpenFile(*Window.TimeSet, Window.CalcRange, closing);
    Range = Window.CalcRange;
    return changed;
}

bool RunOpenPriceFileWindow(const std::string& FileName, TCalcRange& Range, TTime_Set& TimeSet,
                            const TOpenPriceFileOptions& Options)
{
    // The window lives until this function returns: first its controls are read for the result,
    // then its destructor keeps the folder, the page and the file for the next opening.
    auto window = std::make_unique<TFF_Open>();
    SetUpOpenPriceFileWindow(*window, FileName, Range, TimeSet, Options);
    platform::RunModal(*window);
    return FinishOpenPriceFileWindow(*window, Range);
}

bool RunOpenPriceFileSimpleWindow(TCalcRange& Range, TTime_Set& TimeSet, const std::string& InitialFolder,
                                  TDataFeed_Info& Info)
{
    auto window = std::make_unique<TFF_Open>();
    SetUpOpenPriceFileWindow(*window, "", Range, TimeSet, TOpenPriceFileOptions{});
    window->InitialFolder = InitialFolder;
    window->EnterFeedSelectionMode();
    const bool ok = platform::RunModal(*window) == platform::mrOk;
    // Info is written only after the feed's own OK button, so a cancel leaves the caller's
    // settings alone. Range is taken over in both cases.
    if (ok) {
        Info = window->FeedInfo;
        // For source kind 0 the folder and the bare file name are joined, so the caller gets a
        // complete path.
        if (Info.FromFile.SourceKind == 0)
            Info.FromFile.FileName = FolderAndFile(Info.FromFile.Folder, Info.FromFile.FileName);
    }
    Range = window->CalcRange;
    return ok;
}

std::function<void(TFF_Open&)> PortfolioOpenHook(std::string Entry, int Horizon,
                                                 std::shared_ptr<std::optional<bool>> Loaded)
{
    // The hook owns copies of the entry and the horizon and shares the answer, since it runs
    // later, when the window is activated. An answer still without a value afterwards shows that
    // the hook never ran.
    return [Entry = std::move(Entry), Horizon, Loaded](TFF_Open& Window) {
        Window.SpinEdit1Bars->setValue(Horizon);
        const bool wasLoaded = Window.Loaded;
        // Lowered so that the answer speaks for this entry alone. If an earlier load succeeded and
        // this one fails, the answer is false while the window's own Loaded goes back to true.
        Window.Loaded = false;
        const bool opened = Window.OpenHistoryEntry(Entry, true);
        if (Loaded) *Loaded = opened && Window.Loaded;
        Window.Loaded = Window.Loaded || wasLoaded;
        platform::ProcessPendingEvents();
        // The window is not closed from here; the next timer tick sees the request and closes it.
        OpenDialogCloseRequest = true;
    };
}

void InstallOpenFileManager()
{
    // From here on the callers that open a price file reach these two functions through the
    // registered runners and need not know this window.
    SetOpenPriceFileRunners(RunOpenPriceFileWindow, RunOpenPriceFileSimpleWindow);
}

} // namespace qv
