/*
 * Shows the results of a back-testing run in a modal window of tabs and writes them to text, HTML
 * and result files. The results stay in a TBack_Testing_Info owned by the caller; engine functions
 * turn it and the current selection into tables, an hour profile and a variance result, which are
 * kept as members and read by the models and paint callbacks. ShowResults rebuilds everything
 * after the window is shown or a file is loaded. Later changes go through RefreshTables for the
 * main selectors and ComboBox6Change for the variance tab. Signals are blocked while controls are
 * refilled, so that handlers do not run on half-filled lists.
 */
#include "models/neural/ui/btresults/bt_view_window.hpp"

#include "app/session/analysis_session.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/tables/html_table.hpp"
#include "core/text/file_names.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/dialog_layout.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/btresults/bt_painters.hpp"
#include "models/neural/btresults/bt_reports.hpp"
#include "models/neural/ui/btresults/bt_paint_box.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/file_error.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"
#include "prices/series/time_set.hpp"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace qv {

using platform::A;
using platform::Named;
using platform::U;

namespace btview {

// A table of the engine's cells for a view.
class GridModel : public QAbstractTableModel
{
public:
    explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}
    // The model keeps a pointer and copies no cells, so the table must stay alive as long as the
    // model shows it. Even when the pointer is unchanged the reset is needed: it makes the view
    // ask again for the row and column counts.
    void SetGrid(const TBTTable* Grid)
    {
        beginResetModel();
        grid_ = Grid;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent asks for the children of a cell, and a flat table has none. Before the
        // first SetGrid the model is empty.
        return parent.isValid() || !grid_ ? 0 : grid_->RowCount;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !grid_ ? 0 : grid_->ColCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The tooltip shows the same text as the cell, which helps where the column is too narrow.
        if (!grid_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
        std::string text;
        // Cell takes the column first, unlike Qt's order of row and column. Characters below 32
        // are left out here; CellDelegate passes them to TextOutWithCodes instead. Without the
        // cast to unsigned char, characters from 128 up would be negative where char is signed and
        // would be dropped too.
        for (char c : grid_->Cell(index.column(), index.row()))
            if (static_cast<unsigned char>(c) >= 32) text += c;
        return U(text);
    }

private:
    const TBTTable* grid_ = nullptr;
};

// The owner drawing of the detailed table and of the models-against-outputs table.
class CellDelegate : public QStyledItemDelegate
{
public:
    // The references must stay valid while the view can paint. They do when the table object is
    // assigned new contents in place, as RefreshTables does with grid1_ and grid2_.
    CellDelegate(const TBTTable& Grid, const QScrollBar& Sensitivity, bool Detailed, QObject* parent)
        : QStyledItemDelegate(parent), grid_(Grid), sensitivity_(Sensitivity), detailed_(Detailed)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int c = index.column(), r = index.row();
        const std::string& text = grid_.Cell(c, r);
        // The sensitivity is read at each painting, so moving the scroll bar needs a repaint but
        // no new table.
        const int p = sensitivity_.value();
        const TBTCellLook look = detailed_ ? DetailedCellLook(text, c, r, p)
                                           : ModelOutputsCellLook(text, c, r, p, platform::clWhite);
        const QRect q = option.rect;
        // The painter is shared with the view and the other cells. Saving it here and restoring it
        // at the end keeps this cell's font and brush from leaking into them.
        painter->save();
        platform::Canvas canvas(painter);
        canvas.brush.Color = look.Background;
        // QRect's right() and bottom() are the last pixels inside, so 1 is added to reach the far
        // edges: a cell at 0 with width 155 has right() 154 and is filled up to 155.
        canvas.FillRect(q.left(), q.top(), q.right() + 1, q.bottom() + 1);
        canvas.font.Name = "Arial";
        canvas.font.SetSize(8);
        canvas.font.Color = look.FontColor;
        canvas.font.Bold = look.Bold;
        canvas.font.Underline = look.Underline;
        // The brush is cleared after the fill, so that the text is drawn over the background
        // without a box of its own.
        canvas.brush.Style = platform::BrushStyle::Clear;
        std::string first, second;
        SplitCellText(text, first, second);
        // The width is measured without the codes below 32, as they take no room on the screen,
        // while the text is drawn with them. In a cell at 0 with width 155, text 55 pixels wide
        // starts at (155 - 55) / 2 = 50.
        auto centred = [&](const std::string& part, int y) {
            std::string plain;
            for (char ch : part)
                if (static_cast<unsigned char>(ch) >= 32) plain += ch;
            const int x = q.left() + (q.width() - canvas.TextWidth(plain)) / 2;
            TextOutWithCodes(canvas, x, y, part);
        };
        centred(first, q.top() + 1);
        // The second part goes 24 pixels lower, which is one default row, so it is visible only in
        // the rows that FillGrid makes 48 high. Bold and underline apply to the first part alone.
        if (!second.empty()) {
            canvas.font.Bold = false;
            canvas.font.Underline = false;
            centred(second, q.top() + 1 + 24);
        }
        painter->restore();
    }

private:
    const TBTTable& grid_;
    const QScrollBar& sensitivity_;
    bool detailed_;
};

} // namespace btview

namespace {

// Both headers are hidden, yet they still carry the sizes of the cells. The Fixed mode stops
// resizing by the user or by content but lets FillGrid set heights from code. The width of 155 is
// also the column width used by the HTML export of StringGrid2.
QTableView* NewGrid(QWidget* parent, const char* Name)
{
    auto* view = Named(new QTableView(parent), Name);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setDefaultSectionSize(155);
    view->verticalHeader()->setDefaultSectionSize(24);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setWordWrap(false);
    return view;
}

// The last line gets its line end as well, and an empty list writes an empty file. A FileError is
// not caught here; the callers catch it and show its message.
void WriteLines(const std::string& File, const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    platform::SaveFileAtomically(ProgramPath(File), text);
}

void ShowFileError(const std::string& Message)
{
    platform::MessageBox(Message, "Quorvane", platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

// A page without scripts or remote loading: only the page's own text is shown.
class LocalTextBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

// Neither Info nor Series is owned, and both must outlive the window. Either may be null: the
// handlers then return early or go without the time scale and the price name.
TWWQV_NN_BT_View::TWWQV_NN_BT_View(TBack_Testing_Info* Info, TFindDynamic* Series, platform::Form* owner)
    : platform::Form(owner), info_(Info), series_(Series)
{
    setObjectName(BTViewClass);
    setWindowTitle(QStringLiteral("BackTesting Result"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    BuildControls();
    resize(900, 640);
    // The window is resized before it is centred because rect() must have its final size. On a
    // free area of 1920 x 1080 the centre is (959, 539), the centre of 900 x 640 is (449, 319),
    // and the window goes to (510, 220).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined in this file, where TTime_Set is a complete type, as std::unique_ptr needs that to
// delete emptyHistory_.
TWWQV_NN_BT_View::~TWWQV_NN_BT_View() = default;

// The order matters: controls first, then models and delegates, then the paint callbacks and last
// the signal connections. Start values are set before anything is connected, so no handler runs
// while some of the pointers are still null.
void TWWQV_NN_BT_View::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    Label1 = Named(new QLabel(QStringLiteral("Criteria"), this), "Label1");
    ComboBox2 = Named(new QComboBox(this), "ComboBox2");
    ComboBox3 = platform::MakeCombo(this, "ComboBox3", {BTPartNames[0], BTPartNames[1]}, 0);
    Image1 = Named(new QLabel(this), "Image1");
    bar->addWidget(ComboBox1, 2);
    bar->addWidget(Image1);
    bar->addWidget(Label1);
    bar->addWidget(ComboBox2, 3);
    bar->addWidget(ComboBox3, 1);
    top->addLayout(bar);

    auto* buttons = new QHBoxLayout;
    BitBtnWrite = platform::MakeButton(this, "BitBtnWrite", "Save", "Save BT Results");
    BitBtnRead = platform::MakeButton(this, "BitBtnRead", "Open", "Open BT Results");
    BitBtnBackup = platform::MakeButton(this, "BitBtnBackup", "Backup");
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "HTML");
    ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, this), "ScrollBar1");
    // The value is passed to the cell looks of both coloured tables as their sensitivity. At the
    // start it is at its maximum.
    ScrollBar1->setRange(25, 100);
    ScrollBar1->setValue(100);
    for (QWidget* w : {static_cast<QWidget*>(BitBtnWrite), static_cast<QWidget*>(BitBtnRead),
                       static_cast<QWidget*>(BitBtnBackup), static_cast<QWidget*>(BitBtn1)})
        buttons->addWidget(w);
    buttons->addWidget(ScrollBar1, 1);
    top->addLayout(buttons);

    PageControl11 = Named(new QTabWidget(this), "PageControl11");
    top->addWidget(PageControl11, 1);

    // "Detailed Report"
    auto* detailed = new QWidget(PageControl11);
    auto* dl = new QVBoxLayout(detailed);
    StringGrid1 = NewGrid(detailed, "StringGrid1");
    Panel12 = Named(new QLabel(detailed), "Panel12");
    Panel4 = Named(new QLabel(detailed), "Panel4");
    Panel3 = Named(new QLabel(detailed), "Panel3");
    BitBtn4 = platform::MakeButton(detailed, "BitBtn4", "Save as Text");
    dl->addWidget(StringGrid1, 1);
    dl->addWidget(Panel12);
    dl->addWidget(Panel4);
    dl->addWidget(Panel3);
    dl->addWidget(BitBtn4, 0, Qt::AlignLeft);
    PageControl11->addTab(detailed, QStringLiteral("Detailed Report"));

    // "Statistic Report"
    WebBrowser1 = Named(new LocalTextBrowser(PageControl11), "WebBrowser1");
    // A click on a link neither replaces the page nor starts an outside program.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setOpenExternalLinks(false);
    PageControl11->addTab(WebBrowser1, QStringLiteral("Statistic Report"));

    // "Model:Outputs"
    auto* outputs = new QWidget(PageControl11);
    auto* ol = new QVBoxLayout(outputs);
    auto* orow = new QHBoxLayout;
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Point +/- stat"), outputs), "CheckBox1");
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Point Correlation"), outputs), "CheckBox2");
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    SpeedButton1 = platform::MakeButton(outputs, "SpeedButton1", "HTML", "Save as HTML");
    orow->addWidget(CheckBox1);
    orow->addWidget(CheckBox2);
    orow->addWidget(SpeedButton1);
    orow->addStretch();
    StringGrid2 = NewGrid(outputs, "StringGrid2");
    ol->addLayout(orow);
    ol->addWidget(StringGrid2, 1);
    PageControl11->addTab(outputs, QStringLiteral("Model:Outputs"));

    // "Forecast"
    auto* forecast = new QWidget(PageControl11);
    auto* fl = new QVBoxLayout(forecast);
    StringGrid1A = NewGrid(forecast, "StringGrid1A");
    StringGrid1A->horizontalHeader()->setDefaultSectionSize(100);
    BitBtn5 = platform::MakeButton(forecast, "BitBtn5", "Save as Text");
    fl->addWidget(StringGrid1A, 1);
    fl->addWidget(BitBtn5, 0, Qt::AlignLeft);
    PageControl11->addTab(forecast, QStringLiteral("Forecast"));

    // "Natural Cycles"
    auto* cycles = new QWidget(PageControl11);
    auto* cl = new QVBoxLayout(cycles);
    auto* crow = new QHBoxLayout;
    ComboBox4 = platform::MakeCombo(cycles, "ComboBox4", {"Time"}, 0);
    ComboBox5 = Named(new QComboBox(cycles), "ComboBox5");
    crow->addWidget(ComboBox4);
    crow->addWidget(ComboBox5, 1);
    PaintBox1 = Named(new TFlickerFreePaintBox(cycles), "PaintBox1");
    cl->addLayout(crow);
    cl->addWidget(PaintBox1, 1);
    PageControl11->addTab(cycles, QStringLiteral("Natural Cycles"));

    // "Variance"
    auto* variance = new QWidget(PageControl11);
    auto* vl = new QHBoxLayout(variance);
    auto* left = new QVBoxLayout;
    ComboBox6 = Named(new QComboBox(variance), "ComboBox6");
    CheckBox3 = Named(new QCheckBox(QStringLiteral("Neural Net"), variance), "CheckBox3");
    CheckBox4 = Named(new QCheckBox(QStringLiteral("Linear"), variance), "CheckBox4");
    CheckBox3->setChecked(true);
    CheckBox4->setChecked(true);
    CheckListBox1 = Named(new TCheckListBox(variance), "CheckListBox1");
    SpinEditMin = platform::MakeSpin(variance, "SpinEditMin", 2, 98, 32);
    SpinEditMax = platform::MakeSpin(variance, "SpinEditMax", 2, 98, 68);
    Panel9 = Named(new QLabel(variance), "Panel9");
    Panel14 = Named(new QLabel(variance), "Panel14");
    left->addWidget(ComboBox6);
    left->addWidget(CheckBox3);
    left->addWidget(CheckBox4);
    left->addWidget(CheckListBox1, 1);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Min"), variance));
    range->addWidget(SpinEditMin);
    range->addWidget(new QLabel(QStringLiteral("Max"), variance));
    range->addWidget(SpinEditMax);
    left->addLayout(range);
    left->addWidget(Panel9);
    left->addWidget(Panel14);

    PageControl2 = Named(new QTabWidget(variance), "PageControl2");
    // The order of these four tabs carries meaning: ComboBox6Change passes the tab index to the
    // filter as Page, and PageControl2Change shows the interval strip for index 2. A tab inserted
    // before "Selected" would shift both.
    PageControl2->addTab(new QWidget(PageControl2), QStringLiteral("All"));
    auto* first = new QWidget(PageControl2);
    auto* firstRow = new QHBoxLayout(first);
    SpinEditLBC = platform::MakeSpin(first, "SpinEditLBC", 0, 10000000, 0);
    firstRow->addWidget(new QLabel(QStringLiteral("Sample Size"), first));
    firstRow->addWidget(SpinEditLBC);
    PageControl2->addTab(first, QStringLiteral("First %X"));
    PageControl2->addTab(new QWidget(PageControl2), QStringLiteral("Selected"));
    auto* time = new QWidget(PageControl2);
    auto* timeCol = new QVBoxLayout(time);
    Memo2 = Named(new QPlainTextEdit(time), "Memo2");
    // Each line of this memo becomes one entry of HourLines. Typing does not start a calculation;
    // BitBtn3 below does.
    Memo2->setPlainText(QStringLiteral("0:00  5:00"));
    BitBtn3 = platform::MakeButton(time, "BitBtn3", "OK");
    timeCol->addWidget(new QLabel(QStringLiteral("Exclude hours"), time));
    timeCol->addWidget(Memo2, 1);
    timeCol->addWidget(new QLabel(QStringLiteral("Use military time"), time));
    timeCol->addWidget(BitBtn3);
    PageControl2->addTab(time, QStringLiteral("Time"));
    left->addWidget(PageControl2);
    vl->addLayout(left, 1);

    PageControl1 = Named(new QTabWidget(variance), "PageControl1");
    auto* diagram = new QWidget(PageControl1);
    auto* dcol = new QVBoxLayout(diagram);
    PaintBox2 = Named(new btview::MousePaintBox(diagram), "PaintBox2");
    // Tracking makes moves arrive without a pressed button, which the percentage shown in Panel9
    // needs.
    PaintBox2->setMouseTracking(true);
    GroupInterval = Named(new QGroupBox(QStringLiteral("Interval"), diagram), "GroupInterval");
    auto* irow = new QHBoxLayout(GroupInterval);
    PaintBox3 = Named(new btview::MousePaintBox(GroupInterval), "PaintBox3");
    // Here tracking serves two ends: the moment under the mouse is shown without a press, and a
    // drag whose release was missed is noticed at the next move.
    PaintBox3->setMouseTracking(true);
    PaintBox3->setMinimumHeight(60);
    SpinButton1Up = platform::MakeButton(GroupInterval, "SpinButton1Up", ">");
    SpinButton1Down = platform::MakeButton(GroupInterval, "SpinButton1Down", "<");
    irow->addWidget(PaintBox3, 1);
    irow->addWidget(SpinButton1Down);
    irow->addWidget(SpinButton1Up);
    // The strip belongs to the "Selected" tab and appears when PageControl2Change finds that tab
    // current.
    GroupInterval->setVisible(false);
    dcol->addWidget(PaintBox2, 3);
    dcol->addWidget(GroupInterval, 1);
    PageControl1->addTab(diagram, QStringLiteral("Diagram"));
    Memo1 = Named(new QListWidget(PageControl1), "Memo1");
    PageControl1->addTab(Memo1, QStringLiteral("Table"));
    auto* pz = new QWidget(PageControl1);
    auto* pcol = new QVBoxLayout(pz);
    PaintBox4 = Named(new TFlickerFreePaintBox(pz), "PaintBox4");
    auto* prow = new QHBoxLayout;
    SpinEdit1 = platform::MakeSpin(pz, "SpinEdit1", 0, 10000, 0);
    BitBtn2 = platform::MakeButton(pz, "BitBtn2", "Save as Text");
    prow->addWidget(new QLabel(QStringLiteral("Smooth"), pz));
    prow->addWidget(SpinEdit1);
    prow->addWidget(BitBtn2);
    prow->addStretch();
    pcol->addWidget(PaintBox4, 1);
    pcol->addLayout(prow);
    PageControl1->addTab(pz, QStringLiteral("PZ"));
    vl->addWidget(PageControl1, 2);
    PageControl11->addTab(variance, QStringLiteral("Variance"));

    // The tables over the engine's cells.
    model1_ = new btview::GridModel(this);
    model1A_ = new btview::GridModel(this);
    model2_ = new btview::GridModel(this);
    // The views are tied to the models once. Later refreshes only reset the models, so the
    // delegates set below stay in place.
    StringGrid1->setModel(model1_);
    StringGrid1A->setModel(model1A_);
    StringGrid2->setModel(model2_);
    StringGrid1->setItemDelegate(new btview::CellDelegate(grid1_, *ScrollBar1, true, StringGrid1));
    StringGrid2->setItemDelegate(new btview::CellDelegate(grid2_, *ScrollBar1, false, StringGrid2));

    // The pictures.
    PaintBox1->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintHourProfile(c, w->width(), w->height(), hours_);
    };
    PaintBox2->OnPaint = [this](QWidget* w, platform::Canvas& c) {
        PaintDistribution(c, w->width(), w->height(), variance_);
    };
    // This lambda is a local variable, so the paint callbacks hold copies of it; a reference would
    // dangle once the function returns. Without a series no scale is drawn.
    auto timeScale = [this](platform::Canvas& c, const TRect& r, double t1, double t2) {
        if (series_) series_->DrawTimeScale(c, r, t1, t2);
    };
    // Painting also records the area used by the strip. The mouse handlers convert pixels to
    // moments with it, so the two have to agree.
    PaintBox3->OnPaint = [this, timeScale](QWidget* w, platform::Canvas& c) {
        stripArea_ =
            PaintIntervalStrip(c, w->width(), w->height(), range_, selectedFirst_, selectedLast_, timeScale);
        // A dragX1_ of -10000 means that no drag is going on. The corners are sorted because the
        // user may drag to the left or upwards.
        if (dragX1_ != -10000)
            c.DrawFocusRect(std::min(dragX1_, dragX2_), std::min(dragY1_, dragY2_),
                            std::max(dragX1_, dragX2_), std::max(dragY1_, dragY2_));
    };
    PaintBox4->OnPaint = [this, timeScale](QWidget* w, platform::Canvas& c) {
        PaintStepCurve(c, w->width(), w->height(), range_, variance_.StepCurve, timeScale);
    };
    // Interpolates between Min and Max over the plot area. With an area from 30 to 970, Min 0 and
    // Max 10, X = 500 gives 470 * 10 / 940 = 5 percent. Outside the area the value runs on beyond
    // Min or Max. An area without width gives Min and avoids the division by zero.
    PaintBox2->OnMouseMove = [this](int X, int, bool) {
        if (variance_.Table.empty()) return;
        const TRect area = PercentArea(PaintBox2->width(), PaintBox2->height(), 3, 97, 3, 70);
        const double p = area.Right == area.Left
                             ? variance_.Min
                             : variance_.Min + (static_cast<double>(X) - area.Left) *
                                                   (variance_.Max - variance_.Min) / (area.Right - area.Left);
        Panel9->setText(U(FormatFloatText("%6.3f", p) + "%"));
    };
    PaintBox3->OnMouseDown = [this](int X, int Y) { PaintBox3MouseDown(X, Y); };
    PaintBox3->OnMouseMove = [this](int X, int Y, bool Down) { PaintBox3MouseMove(X, Y, Down); };
    PaintBox3->OnMouseUp = [this](int X, int Y) { PaintBox3MouseUp(X, Y); };

    // Handlers.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})
        connect(box, qOverload<int>(&QComboBox::activated), this, [this] { RefreshTables(); });
    connect(ComboBox4, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { RefreshTables(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { RefreshTables(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { RefreshTables(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(StringGrid2, &QTableView::clicked, this, [this] { StringGrid2Click(); });
    connect(PageControl11, &QTabWidget::currentChanged, this, [this] { PageControl11Change(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });
    connect(ComboBox6, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox6Change(); });
    for (QCheckBox* box : {CheckBox3, CheckBox4})
        connect(box, &QCheckBox::clicked, this, [this] { ComboBox6Change(); });
    for (QSpinBox* box : {SpinEditMin, SpinEditMax, SpinEditLBC, SpinEdit1})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] { ComboBox6Change(); });
    // itemChanged is emitted for check marks set from code as well as by the user, which is why
    // ResetVarianceTab blocks this list while filling it.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { ComboBox6Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ComboBox6Change(); });
    connect(SpinButton1Up, &QPushButton::clicked, this, [this] { SpinButton1UpClick(); });
    connect(SpinButton1Down, &QPushButton::clicked, this, [this] { SpinButton1DownClick(); });
    connect(BitBtnWrite, &QPushButton::clicked, this, [this] { BitBtnWriteClick(); });
    connect(BitBtnBackup, &QPushButton::clicked, this, [this] { BitBtnBackupClick(); });
    connect(BitBtnRead, &QPushButton::clicked, this, [this] { BitBtnReadClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TWWQV_NN_BT_View::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    // The work is done on showing and not in the constructor, so a window that is built but not
    // shown writes no report files.
    ShowResults();
}

// An empty combo box has the index -1, which becomes 0 here. The table functions thus get the
// selection {0, 0, 0} even when there are no outputs or criteria to choose from.
TBTSelection TWWQV_NN_BT_View::Selection() const
{
    return {std::max(ComboBox1->currentIndex(), 0), std::max(ComboBox2->currentIndex(), 0),
            std::max(ComboBox3->currentIndex(), 0)};
}

// An output or criterion beyond its list leaves that box as it was. The blockers keep the tables
// from being rebuilt, so a caller who needs new tables calls RefreshTables afterwards.
void TWWQV_NN_BT_View::SetSelectors(const TBTSelection& S)
{
    const QSignalBlocker b1(ComboBox1), b2(ComboBox2), b3(ComboBox3);
    if (S.Output < ComboBox1->count()) ComboBox1->setCurrentIndex(S.Output);
    if (S.Criterion < ComboBox2->count()) ComboBox2->setCurrentIndex(S.Criterion);
    ComboBox3->setCurrentIndex(S.Part);
}

// ---------------------------------------------------------------------------------------------------
// Showing.

void TWWQV_NN_BT_View::ShowResults()
{
    // ProcessPendingEvents below can deliver events that lead back here. The flag turns such a
    // nested call into a no-op until the first one is finished.
    if (!info_ || showing_) return;
    showing_ = true;
    TBack_Testing_Info& info = *info_;
    Panel12->setText(U(RunOptionsText(info)));
    // Cleared at once because the ranking is built further down only if there are results.
    // Otherwise a full report of newly loaded results could carry the ranking of the previous
    // ones.
    ranking_.clear();
    {
        // Clearing and filling a combo box changes its index, and ComboBox4 is connected to
        // RefreshTables on index changes. The blockers end with this scope, when the lists are
        // complete.
        const QSignalBlocker b1(ComboBox1), b2(ComboBox2), b5(ComboBox5), b6(ComboBox6), b4(ComboBox4);
        ComboBox1->clear();
        ComboBox2->clear();
        ComboBox5->clear();
        ComboBox6->clear();
        if (HasResultsToShow(info)) {
            for (int j = 0; j < info.OutputCount(); ++j)
                ComboBox1->addItem(U(OutputItemText(info, j)));
            for (int m = 0; m < info.CriteriaCount(); ++m)
                ComboBox2->addItem(U(CriterionItemText(info, m)));
            // Both boxes list the models in the order of info.Models, so their index can be passed
            // on directly as the model's index.
            for (const TBT_Model_Info& model : info.Models) {
                ComboBox5->addItem(U(BackTestModelText(model, 2)));
                ComboBox6->addItem(U(BackTestModelText(model, 2)));
            }
            ComboBox4->setCurrentIndex(0);
            ComboBox5->setCurrentIndex(0);
            ComboBox6->setCurrentIndex(0);
        }
    }
    // The stored best combination is chosen only if its indexes fit these results. With three
    // outputs an OutputLBest of 3 fails the test and the first entries are taken. The part is
    // clamped to 0 or 1 because ComboBox3 has two entries.
    if (info.InputLBest != -1 && HasResultsToShow(info) && info.OutputLBest >= 0 &&
        info.OutputLBest < info.OutputCount() && info.CriteriaBest >= 0 &&
        info.CriteriaBest < info.CriteriaCount())
        SetSelectors({info.OutputLBest, info.CriteriaBest, std::clamp(info.NNBBBest, 0, 1)});
    else
        SetSelectors({0, 0, 0});
    RefreshTables();
    // Lets the window paint the fresh tables before the ranking is built.
    platform::ProcessPendingEvents();
    // This comes before the "See ..." labels are set, because it writes the statistic report whose
    // existence they test.
    if (HasResultsToShow(info)) BuildRankingReport();

    std::string folder;
    // If the folder cannot be had, the name stays empty and the results are still shown; only the
    // names tested below lack their folder.
    try {
        folder = ProgramFolder("Reports");
    } catch (const platform::FileError&) {
    }
    // A report is named only when it was written (the detailed one only by a run with pictures).
    const std::string f = folder + ReportBaseName(BackTestOptions().ReportName);
    const auto seeReport = [](const std::string& Caption, const std::string& File) {
        std::error_code ec;
        // The overload with an error code is used, so a failed file check does not throw and
        // simply gives an empty label.
        return std::filesystem::is_regular_file(ProgramPath(File), ec) ? U(Caption + File) : QString();
    };
    Panel4->setText(seeReport("See Statistic Report: ", f + "_results" + ".htm"));
    Panel3->setText(seeReport("See Detailed Report: ", f + ".htm"));
    // Without a neural model the choice moves to the second part. The change is made with signals
    // blocked, hence the explicit rebuild of the tables.
    if (!info.HasNeuralModel()) {
        const QSignalBlocker b(ComboBox3);
        ComboBox3->setCurrentIndex(1);
        RefreshTables();
    }
    // Comes after ComboBox6 has been filled, since the variance calculation takes its model from
    // that box.
    ResetVarianceTab();
    showing_ = false;
}

// Writes the same page twice: under a fixed name in the program folder and under the name from the
// options in "Reports". If the first write fails, the second is not tried. The page is put into
// the browser after the try block, so it is shown even when nothing could be written.
void TWWQV_NN_BT_View::BuildRankingReport()
{
    if (!info_) return;
    ranking_ = qv::RankingLines(*info_);
    const std::string page = RankingPage(ranking_);
    try {
        platform::SaveFileAtomically(ProgramPath(ProgramFolder() + BTStatisticReportFile), page);
        platform::SaveFileAtomically(ProgramPath(ProgramFolder("Reports") +
                                                 ReportBaseName(BackTestOptions().ReportName) +
                                                 "_results.htm"),
                                     page);
    } catch (const platform::FileError& e) {
        ShowFileError(e.what());
    }
    WebBrowser1->setHtml(U(page));
}

// The heights are set after the reset, when the view knows the new rows. Rows 0 and 2 get 48
// pixels, twice the default of 24, for cells with a second line of text. The count must exceed 2
// for row 2 to exist.
void TWWQV_NN_BT_View::FillGrid(QTableView* View, btview::GridModel* Model, const TBTTable& Grid,
                                bool DoubleRows)
{
    Model->SetGrid(&Grid);
    if (DoubleRows && Grid.RowCount > 2) {
        View->setRowHeight(0, 48);
        View->setRowHeight(2, 48);
    }
}

// Rebuilds the three tables and the hour profile from one reading of the selectors, so they agree
// with each other. The results are assigned into the same member objects that the models and
// delegates point to.
void TWWQV_NN_BT_View::RefreshTables()
{
    if (!info_) return;
    const TBTSelection sel = Selection();
    grid1_ = DetailedTable(*info_, sel);
    FillGrid(StringGrid1, model1_, grid1_, true);
    grid1A_ = ForecastTable(*info_, sel);
    FillGrid(StringGrid1A, model1A_, grid1A_, false);
    // ModelOutputsTable delivers the table through its last argument, and the view is reset only
    // when it returns true.
    if (ModelOutputsTable(*info_, sel, CheckBox1->isChecked(), CheckBox2->isChecked(), grid2_))
        FillGrid(StringGrid2, model2_, grid2_, true);
    BuildHourProfile();
}

void TWWQV_NN_BT_View::BuildHourProfile()
{
    // The model comes from ComboBox5, while the rest of the selection comes from the boxes at the
    // top. Without results the profile is 25 zeros. The picture itself is drawn later, when the
    // paint box reads hours_.
    hours_ = info_ ? qv::BuildHourProfile(*info_, std::max(ComboBox5->currentIndex(), 0), Selection())
                   : std::array<double, 25>{};
    PaintBox1->update();
}

// The cells do not change with the sensitivity, only their look, so a repaint is enough. It goes
// to the viewport because that is the widget on which a table view paints its cells.
void TWWQV_NN_BT_View::ScrollBar1Change()
{
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void TWWQV_NN_BT_View::StringGrid2Click()
{
    // The clicked signal comes with a valid cell, so the row can be used as it is. The text of the
    // first column names the row when that column is scrolled out of sight.
    const int row = StringGrid2->currentIndex().row();
    StringGrid2->setToolTip(U(grid2_.Cell(0, row)));
}

// The page is recognised by its caption, so renaming a tab in BuildControls needs the same change
// here. Hidden boxes keep their values, and Selection still reads them. The variance tab hides the
// criteria and part boxes because it has its own controls for them.
void TWWQV_NN_BT_View::PageControl11Change()
{
    const QString page = PageControl11->tabText(PageControl11->currentIndex());
    const bool detailedOrCycles =
        page == QStringLiteral("Detailed Report") || page == QStringLiteral("Natural Cycles");
    ComboBox1->setVisible(detailedOrCycles);
    Image1->setVisible(detailedOrCycles);
    const bool notVariance = page != QStringLiteral("Variance");
    Label1->setVisible(notVariance);
    ComboBox2->setVisible(notVariance);
    ComboBox3->setVisible(notVariance);
}

// ---------------------------------------------------------------------------------------------------
// The variance tab.

void TWWQV_NN_BT_View::ResetVarianceTab()
{
    if (!info_) return;
    // Without the blockers the spin box, each added or checked criterion and the change of tab
    // could each start a variance calculation on half-filled controls. The call at the end does it
    // once.
    const QSignalBlocker b1(SpinEditLBC), b2(CheckListBox1), b3(PageControl2);
    // The sample size starts at the number of steps of the run; a negative number counts as 0.
    SpinEditLBC->setValue(std::max(info_->IncrementLBCTimes, 0));
    CheckListBox1->clear();
    for (int m = 0; m < info_->CriteriaCount(); ++m) {
        CheckListBox1->AddItem(CriterionItemText(*info_, m));
        CheckListBox1->SetChecked(m, true);
    }
    // The selected interval starts as the whole range of steps that ran. The results may be newly
    // loaded, so an interval from earlier ones would have no meaning.
    range_ = StepsThatRan(*info_);
    selectedFirst_ = range_.First;
    selectedLast_ = range_.Last;
    PaintBox3->update();
    PageControl2->setCurrentIndex(0);
    // Hidden by hand, because PageControl2Change does not run while the tab widget's signals are
    // blocked.
    GroupInterval->setVisible(false);
    ComboBox6Change();
}

void TWWQV_NN_BT_View::PageControl2Change()
{
    GroupInterval->setVisible(PageControl2->currentIndex() == 2);
    ComboBox6Change();
}

// Collects the state of the whole variance tab into one settings record and recalculates from the
// stored results, so nothing carries over from the previous filter. The result stays in variance_,
// which feeds the diagram, the table, the step curve and the text export.
void TWWQV_NN_BT_View::ComboBox6Change()
{
    if (!info_) return;
    TBTVarianceSettings s;
    s.Model = std::max(ComboBox6->currentIndex(), 0);
    s.Network = CheckBox3->isChecked();
    s.Linear = CheckBox4->isChecked();
    // Entry m tells whether criterion m is checked, so the list must keep the order in which
    // ResetVarianceTab added the criteria.
    for (int m = 0; m < CheckListBox1->Count(); ++m)
        s.Criteria.push_back(CheckListBox1->Checked(m));
    s.Min = SpinEditMin->value();
    s.Max = SpinEditMax->value();
    s.Page = PageControl2->currentIndex();
    s.SampleSize = SpinEditLBC->value();
    s.SelectedFirst = selectedFirst_;
    s.SelectedLast = selectedLast_;
    // Empty lines are kept as empty entries, and an empty memo still gives one empty entry.
    for (const QString& line : Memo2->toPlainText().split(QLatin1Char('\n')))
        s.HourLines.push_back(A(line));
    s.Smooth = SpinEdit1->value();
    variance_ = RunVarianceFilter(*info_, s);
    Panel14->setText(U("Effect SS=" + std::to_string(variance_.Count)));
    Memo1->clear();
    for (const std::string& line : variance_.Lines)
        Memo1->addItem(U(line));
    if (Memo1->count() > 0) Memo1->setCurrentRow(0);
    // The repaints are requested after variance_ has been replaced, as the paint callbacks read it
    // directly.
    PaintBox2->update();
    PaintBox4->update();
}

void TWWQV_NN_BT_View::PaintBox3MouseDown(int X, int Y)
{
    // The area is calculated here as well as in painting, so it fits the present size of the box
    // when the drag begins. Start and end are set to the same point, which gives a frame without
    // extent until the mouse moves.
    stripArea_ = PercentArea(PaintBox3->width(), PaintBox3->height(), 3, 97, 3, 97);
    dragX1_ = dragX2_ = X;
    dragY1_ = dragY2_ = Y;
}

void TWWQV_NN_BT_View::PaintBox3MouseMove(int X, int Y, bool ButtonDown)
{
    // A move without a button during a drag means that the release did not arrive here. The drag
    // is dropped and the selected steps stay as they were.
    if (dragX1_ != -10000) {
        if (!ButtonDown) {
            dragX1_ = -10000;
        } else {
            dragX2_ = X;
            dragY2_ = Y;
        }
        PaintBox3->update();
    }
    // The moment under the mouse is shown with or without a drag, but only if a range of steps was
    // found and its moments are in order.
    if (range_.Found && range_.LastMoment >= range_.FirstMoment) {
        const double t = StripPixelToMoment(stripArea_.Left, stripArea_.Right, range_, X);
        Panel9->setText(U(FormatDateTimeText(1, true, t, 0.0)));
    }
}

void TWWQV_NN_BT_View::PaintBox3MouseUp(int X, int)
{
    // A release without a drag in progress, for example after a dropped one, changes nothing.
    if (dragX1_ == -10000 || !info_) return;
    // The interval runs from the press to this release, so dragX2_ is not used. dragX1_ is cleared
    // only after this call because it is one of its arguments.
    const auto [a, b] =
        DragToSteps(stripArea_.Left, stripArea_.Right, range_, dragX1_, X, info_->IncrementLBCTimes);
    selectedFirst_ = a;
    selectedLast_ = b;
    dragX1_ = -10000;
    PaintBox3->update();
    ComboBox6Change();
}

void TWWQV_NN_BT_View::SpinButton1UpClick()
{
    if (!info_ || selectedFirst_ > selectedLast_) return;
    const int s = std::max(info_->IncrementLBCTimes, 0);
    selectedFirst_ = std::clamp(selectedFirst_ + 1, 0, s);
    selectedLast_ = std::clamp(selectedLast_ + 1, 0, s);
    PaintBox3->update();
    ComboBox6Change();
}

// The same towards earlier steps: 3..5 become 2..4 and 0..2 become 0..1.
void TWWQV_NN_BT_View::SpinButton1DownClick()
{
    if (!info_ || selectedFirst_ > selectedLast_) return;
    const int s = std::max(info_->IncrementLBCTimes, 0);
    selectedFirst_ = std::clamp(selectedFirst_ - 1, 0, s);
    selectedLast_ = std::clamp(selectedLast_ - 1, 0, s);
    PaintBox3->update();
    ComboBox6Change();
}

// ---------------------------------------------------------------------------------------------------
// Files.

std::string TWWQV_NN_BT_View::ReportsDiskFolder() const
{
    // On failure the file dialogs get an empty start folder instead of not opening at all.
    try {
        return ProgramPath(ProgramFolder("Reports")).string();
    } catch (const platform::FileError&) {
        return {};
    }
}

std::optional<std::string> TWWQV_NN_BT_View::AskSaveName(const char* Title, const char* Filter,
                                                         const char* Extension)
{
    platform::FileDialogOptions o;
    o.title = Title;
    o.filter = Filter;
    o.initialDir = ReportsDiskFolder();
    o.confirmOverwrite = false;
    const std::optional<std::string> name = platform::SaveFileName(o);
    if (!name) return std::nullopt;
    // The extension is forced whatever the user typed: with ".htm" the name "run1.dat" becomes
    // "run1.htm". A cancelled dialog gives no name, and the callers then do nothing.
    return ChangeFileExt(*name, Extension);
}

// Loading needs a time set even when the window has no series. One is then made at first use and
// kept as a member, because callers get a reference to it.
TTime_Set& TWWQV_NN_BT_View::History()
{
    if (series_) return series_->TimeSet;
    if (!emptyHistory_) emptyHistory_ = std::make_unique<TTime_Set>(-1, OneDayJC);
    return *emptyHistory_;
}

void TWWQV_NN_BT_View::BitBtnWriteClick()
{
    if (!info_) return;
    const std::optional<std::string> name =
        AskSaveName("Save BT Results", "BT Results (*.bt_result)|*.bt_result", ".bt_result");
    if (!name) return;
    std::string message;
    // SaveToFile reports a failure by its result and a message, so there is no exception to catch
    // here as in the other exports.
    if (!info_->SaveToFile(*name, true, message)) ShowFileError(message);
}

void TWWQV_NN_BT_View::BitBtnBackupClick()
{
    BitBtnWriteClick();
}

// The file is read into the caller's own results object, so whoever opened the window has the
// loaded results after it closes. Title and contents change only after a successful load.
bool TWWQV_NN_BT_View::ReadResults(const std::string& File)
{
    if (!info_) return false;
    std::string message;
    TTime_Set& history = History();
    if (!info_->LoadFromFile(File, history, history.Count(), true, message)) {
        ShowFileError(message);
        return false;
    }
    setWindowTitle(U("BT Results: " + File));
    ShowResults();
    return true;
}

void TWWQV_NN_BT_View::BitBtnReadClick()
{
    platform::FileDialogOptions o;
    o.title = "Open BT Results";
    o.filter = "BT Results (*.bt_result)|*.bt_result";
    o.initialDir = ReportsDiskFolder();
    const std::optional<std::string> name = platform::OpenFileName(o);
    if (name) ReadResults(ChangeFileExt(*name, ".bt_result"));
}

bool TWWQV_NN_BT_View::WriteFullReport(const std::string& File)
{
    if (!info_) return false;
    const std::string price = series_ ? series_->TimeSet.SourceName : std::string{};
    // FullReportText calls back with the selection it has reached. Moving the selectors and
    // handling pending events lets the user follow the progress. SetSelectors does not rebuild the
    // tables, so the callback stays cheap.
    const std::string page = FullReportText(*info_, price, ranking_, [this](const TBTSelection& s) {
        SetSelectors(s);
        platform::ProcessPendingEvents();
    });
    // The selectors go back to the first entries before the file is written, and so also when
    // writing fails.
    SetSelectors({0, 0, 0});
    try {
        platform::SaveFileAtomically(ProgramPath(File), page);
    } catch (const platform::FileError& e) {
        ShowFileError(e.what());
        return false;
    }
    return true;
}

void TWWQV_NN_BT_View::BitBtn1Click()
{
    if (const std::optional<std::string> name = AskSaveName("HTML", "HTML Document (*.htm)|*.htm", ".htm"))
        WriteFullReport(*name);
}

void TWWQV_NN_BT_View::BitBtn4Click()
{
    const std::optional<std::string> name = AskSaveName("Save as Text", "Text File (*.txt)|*.txt", ".txt");
    if (!name) return;
    try {
        // Exports the table as last built, thus for the selection on the screen and without a new
        // calculation.
        WriteLines(*name, DetailedExportLines(grid1_));
    } catch (const platform::FileError& e) {
        ShowFileError(e.what());
    }
}

void TWWQV_NN_BT_View::BitBtn5Click()
{
    const std::optional<std::string> name = AskSaveName("Save as Text", "Text File (*.txt)|*.txt", ".txt");
    if (!name) return;
    try {
        // Like BitBtn4Click, but with the forecast table and its own line format.
        WriteLines(*name, ForecastExportLines(grid1A_));
    } catch (const platform::FileError& e) {
        ShowFileError(e.what());
    }
}

void TWWQV_NN_BT_View::SpeedButton1Click()
{
    const std::optional<std::string> name = AskSaveName("Save as HTML", "HTML file (*.htm)|*.htm", ".htm");
    if (!name) return;
    // The export works on a copy of the cells.
    HtmlGridSource source;
    source.fontName = "Arial";
    source.cells = grid2_.Cells;
    source.colCount = grid2_.ColCount;
    source.rowCount = grid2_.RowCount;
    // Each column gets the same 155 pixels as the default section of NewGrid, so the page
    // resembles the table on the screen.
    for (int c = 0; c < grid2_.ColCount; ++c)
        source.colWidths.Add(155);
    try {
        SaveGridAsHtml(source, ProgramPath(*name));
    } catch (const platform::FileError& e) {
        ShowFileError(e.what());
    }
}

void TWWQV_NN_BT_View::BitBtn2Click()
{
    if (!info_ || !series_) return;
    const std::optional<std::string> name = AskSaveName("Save as Text", "Text Fle (*.txt)|*.txt", ".txt");
    if (!name) return;
    try {
        // The curve is the one of the last ComboBox6Change, with the filter and smoothing set at
        // that time.
        WriteLines(*name, StepCurveLines(*info_, variance_.StepCurve));
    } catch (const platform::FileError& e) {
        ShowFileError(e.what());
    }
}

// ---------------------------------------------------------------------------------------------------

void ShowBackTestingResults(TBack_Testing_Info& Info, TFindDynamic* Series, platform::Form* Owner)
{
    // The window is a local object and the call returns when it is closed, so Info and Series need
    // to live only for the length of the call.
    TWWQV_NN_BT_View window(&Info, Series, Owner);
    window.setFont(MainWindowQFont());
    platform::RunModal(window);
}

void ShowBackTestingResultsOfMainSeries(TBack_Testing_Info& Info, platform::Form* Owner)
{
    // The program's series is looked up at each call, so the viewer uses the one that is current
    // at that moment.
    ShowBackTestingResults(Info, ProgramSeries(), Owner);
}

void InstallBackTestingResultsViewer()
{
    RegisterMainCommand("ViewBackTestingResults1Click", [] {
        // The command starts with an empty results object, which the user can fill through "Open".
        // It lives until the modal window has closed and is then discarded.
        auto info = std::make_unique<TBack_Testing_Info>();
        ShowBackTestingResultsOfMainSeries(*info, nullptr);
    });
}

} // namespace qv
