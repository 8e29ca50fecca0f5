/*
 * Builds the report window and keeps its grid in step with a running back test or a loaded report.
 * A run starts with BeginRun, which sets up Report and borrows the caller's break flag; the run
 * then talks to RunSink, whose methods add scores to Report and ask for fresh statistics from time
 * to time. RecomputeStatistics applies the typed filters and then calls RefreshReport, which picks
 * the grid for the current choices; the cell delegate paints from that stored Grid. EndRun has to
 * follow BeginRun, because until then the window refuses to close and could later write through a
 * stale flag pointer.
 */
#include "models/similarity/ui/periodsbt/similarity_bt_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/rect.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/number_input.hpp"
#include "platform/atomic_save.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv {

using platform::Named;

namespace {

// Shared by the open and save dialogs: the shown text stands before the bar, the file pattern
// after it.
constexpr const char* FileFilter = "Similarity BT|*.similarity_bt";
constexpr platform::TColor HeaderColor = 0xF0F0F0;

// The cells of StringGrid1, painted by the window.
class ReportCellDelegate : public QStyledItemDelegate
{
public:
    ReportCellDelegate(TMM_Similarity_BT& window, QObject* parent)
        : QStyledItemDelegate(parent), window_(window)
    {
    }
    // Replaces the style's own drawing altogether, so the usual selection and focus marks do not
    // appear in the grid.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view uses one painter for its cells, so the pen, font and brush changed here must
        // not leak into the next one.
        painter->save();
        platform::Canvas canvas(painter);
        const QRect r = option.rect;
        // QRect::right() is the last pixel inside, while TRect wants the edge after it: a cell at
        // 0 with width 132 has right() 131 and is passed on as 0..132.
        window_.StringGrid1DrawCell(canvas, index.column(), index.row(),
                                    {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        painter->restore();
    }

private:
    // The delegate is a child of StringGrid1, which the window owns, so a plain reference is
    // enough.
    TMM_Similarity_BT& window_;
};

TNumInp* Num(QWidget* parent, const char* name)
{
    auto* n = Named(new TNumInp(parent), name);
    n->SetDatatype(dtDouble);
    n->SetDecimals(2);
    n->SetValue(0);
    return n;
}

// Only builds the path. The folder itself is made by SaveReport when a report is first written
// there.
std::string ReportFolder()
{
    return (platform::ProgramFolder() / "BT").string();
}

} // namespace

// Sets the starting items and indices first and connects the signals last, so no handler runs
// while controls are still null.
TMM_Similarity_BT::TMM_Similarity_BT(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(SimilarityBTClass);
    setWindowTitle(QString::fromLatin1(SimilarityBTCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // An accepted close destroys the window, so whoever keeps a pointer to it needs a guarded one,
    // as the Finder's BackTestReport is.
    setAttribute(Qt::WA_DeleteOnClose, true);
    resize(1007, 314);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    auto* panel = new QWidget(this);
    QFont arial = platform::WidgetFont("Arial", 8);
    panel->setFont(arial);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    SpeedButton1 = Named(new QToolButton(panel), "SpeedButton1");
    SpeedButton1->setText("Open");
    SpeedButton1->setToolTip("Open");
    SpeedButton2 = Named(new QToolButton(panel), "SpeedButton2");
    SpeedButton2->setText("Save");
    SpeedButton2->setToolTip("Save");
    // Both stay hidden until EndRun shows them; BeginRun hides them again for the next run.
    SpeedButton1->setVisible(false);
    SpeedButton2->setVisible(false);
    ComboBox1 = Named(new QComboBox(panel), "ComboBox1");
    ComboBox1->addItems({"Best Line", "Averaged committee Line"});
    ComboBox4 = Named(new QComboBox(panel), "ComboBox4");
    ComboBox2 = Named(new QComboBox(panel), "ComboBox2");
    ComboBox2->addItems({"Correlation", "Close Direction", "Naive"});
    ComboBox2->setCurrentIndex(1);
    ComboBox3 = Named(new QComboBox(panel), "ComboBox3");
    ComboBox3->addItems({"Av. Correlation", "% +plus/-minus"});
    ComboBox3->setCurrentIndex(1);
    Label3 = platform::MakeLabel(panel, nullptr, "View");
    CheckBox1 = Named(new QCheckBox("Order > Horizon", panel), "CheckBox1");
    CheckBox1->setChecked(true);
    NumInp2 = Num(panel, "NumInp2");
    NumInp3 = Num(panel, "NumInp3");
    NumInp4 = Num(panel, "NumInp4");
    NumInp5 = Num(panel, "NumInp5");
    SpinEdit2 = Named(new QSpinBox(panel), "SpinEdit2");
    SpinEdit2->setRange(1, 100);
    SpinEdit2->setValue(1);
    Button1 = platform::MakeButton(panel, "Button1", "Ok");
    Button2 = platform::MakeButton(panel, "Button2", "Ok");
    Button3 = platform::MakeButton(panel, "Button3", "Ok");
    Button4 = platform::MakeButton(panel, "Button4", "Ok");
    Panel2 = Named(new QLabel(panel), "Panel2");
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet("background-color: #FFFFE0; color: #FF0000;");
    Panel2->setMinimumWidth(120);
    BitBtn2 = Named(new QPushButton("Break", panel), "BitBtn2");
    row->addWidget(SpeedButton1);
    row->addWidget(SpeedButton2);
    row->addWidget(ComboBox1);
    row->addWidget(platform::MakeLabel(panel, nullptr, "N Committee"));
    row->addWidget(ComboBox4);
    row->addWidget(platform::MakeLabel(panel, nullptr, "Criteria"));
    row->addWidget(ComboBox2);
    row->addWidget(Label3);
    row->addWidget(ComboBox3);
    row->addWidget(CheckBox1);
    row->addWidget(platform::MakeLabel(panel, nullptr, "Filters"));
    row->addWidget(platform::MakeLabel(panel, nullptr, "Synergy Factor R (0..100)"));
    row->addWidget(NumInp2);
    row->addWidget(Button1);
    row->addWidget(platform::MakeLabel(panel, nullptr, "Synergy Factor CD (0..100)"));
    row->addWidget(NumInp3);
    row->addWidget(Button2);
    row->addWidget(platform::MakeLabel(panel, nullptr, "Min lines in committee"));
    row->addWidget(SpinEdit2);
    row->addWidget(Button3);
    row->addWidget(platform::MakeLabel(panel, nullptr, "Min CD"));
    row->addWidget(NumInp4);
    row->addWidget(platform::MakeLabel(panel, nullptr, "%"));
    row->addWidget(platform::MakeLabel(panel, nullptr, "Min R"));
    row->addWidget(NumInp5);
    row->addWidget(Button4);
    row->addWidget(Panel2);
    row->addWidget(BitBtn2);
    row->addStretch(1);
    top->addWidget(panel);
    ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setVisible(false);
    top->addWidget(ProgressBar1);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    // One cell is only a start; RefreshReport gives the table the size of the computed grid.
    StringGrid1 = Named(new QTableWidget(1, 1, PageControl1), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(132);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setItemDelegate(new ReportCellDelegate(*this, StringGrid1));
    PageControl1->addTab(StringGrid1, "Report");
    ListBox1 = Named(new QListWidget(PageControl1), "ListBox1");
    // Five columns of dates, filled top to bottom.
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    // 1000 / 5 makes each column 200 pixels wide, which fits the opening width of 1007. The width
    // is fixed and does not follow a resize.
    ListBox1->setGridSize(QSize(1000 / 5, 16));
    PageControl1->addTab(ListBox1, "LBC");
    top->addWidget(PageControl1, 1);

    // Each "Ok" reads the whole set of filters, so pressing one also applies what was typed beside
    // the others. Editing a filter alone changes nothing until the next recomputation.
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        connect(b, &QPushButton::clicked, this, [this] { RecomputeStatistics(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // These choices only select from statistics already computed, so a refresh of the grid is
    // enough and the filters are not applied again.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { RefreshReport(); });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { RefreshReport(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { RefreshReport(); });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { RefreshReport(); });
    // activated also fires when the user picks the entry already shown, so that redraws the grid
    // too.
    connect(ComboBox3, &QComboBox::activated, this, [this] { RefreshReport(); });
    // A change of index only adapts the "View" chooser. The grid follows through activated, which
    // Qt sends for a user's pick and not for setCurrentIndex.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { RefreshReport(); });
    // The index was set before the connections existed, so the visibility of the "View" chooser is
    // brought into line here.
    ComboBox2Change();
}

TMM_Similarity_BT::~TMM_Similarity_BT() = default;

// The chooser's index is a position in Report.CommitteeSizes, not a size: with sizes 5, 10 and 20,
// picking 10 yields 1. Report must therefore hold its new sizes before this is called.
void TMM_Similarity_BT::FillCommitteeChooser()
{
    // Clearing and adding items moves the current index, which would run RefreshReport on a
    // half-filled list.
    const QSignalBlocker block(ComboBox4);
    ComboBox4->clear();
    for (int i = 0; i < Report.CommitteeSizes.Count(); ++i)
        ComboBox4->addItem(QString::number(Report.CommitteeSizes.GetItem(i)));
    if (ComboBox4->count() > 0) ComboBox4->setCurrentIndex(0);
}

// Flag is borrowed and must stay valid until EndRun. Setup comes first because the chooser is
// filled from the sizes it stores.
void TMM_Similarity_BT::BeginRun(const std::vector<int>& Committees, const std::vector<int>& Orders,
                                 const std::vector<int>& Forecasts, bool* Flag)
{
    Report.Setup(Committees, Orders, Forecasts);
    ListBox1->clear();
    FillCommitteeChooser();
    BreakFlag = Flag;
    Running = true;
    BitBtn2->setVisible(true);
    SpeedButton1->setVisible(false);
    SpeedButton2->setVisible(false);
    show();
    // Runs on the newly set up report, so the grid stops showing the previous one, provided the
    // number boxes are accepted.
    RecomputeStatistics();
}

// Does not recompute: the grid keeps the figures of the latest RecomputePoint or "Ok".
void TMM_Similarity_BT::EndRun()
{
    Running = false;
    // The flag belongs to the Finder, which this window may outlive, so the pointer must not be
    // kept after the run.
    BreakFlag = nullptr;
    BitBtn2->setVisible(false);
    SpeedButton1->setVisible(true);
    SpeedButton2->setVisible(true);
    show();
}

TBTFilters TMM_Similarity_BT::Filters() const
{
    TBTFilters f;
    f.SynergyR = static_cast<double>(NumInp2->Value());
    f.SynergyCD = static_cast<double>(NumInp3->Value());
    f.MinLines = SpinEdit2->value();
    f.MinCD = static_cast<double>(NumInp4->Value());
    f.MinR = static_cast<double>(NumInp5->Value());
    return f;
}

TBTGridChoice TMM_Similarity_BT::Choice() const
{
    TBTGridChoice c;
    // Passed on as -1 when the chooser is empty, unlike the line and criterion below, which fall
    // back to 0.
    c.Committee = ComboBox4->currentIndex();
    c.Line = std::max(0, ComboBox1->currentIndex());
    c.Criterion = std::max(0, ComboBox2->currentIndex());
    c.PercentView = ComboBox3->currentIndex() == 1;
    c.OrderOverHorizon = CheckBox1->isChecked();
    return c;
}

// Recomputes the cells under the present filters and then redraws. It is reached from the "Ok"
// buttons, from BeginRun and from the run itself.
void TMM_Similarity_BT::RecomputeStatistics()
{
    // A refused number leaves the former statistics and grid as they are; during a run only this
    // one recomputation is skipped.
    if (!CheckNumberInputs(this)) return;
    // At least 1, because a QProgressBar with the range 0..0 turns into a busy indicator.
    const int cells = std::max(1, Report.CellCount());
    ProgressBar1->setRange(0, cells);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    Report.RecomputeStatistics(Filters(), [this](int Done, int) { ProgressBar1->setValue(Done); });
    ProgressBar1->setVisible(false);
    RefreshReport();
}

void TMM_Similarity_BT::RefreshReport()
{
    if (!Report.HasStatistics) return;
    // Kept as a member because painting needs the marks and blanks, which the table items do not
    // carry.
    Grid = Report.RefreshReport(Choice());
    StringGrid1->setColumnCount(Grid.Columns);
    StringGrid1->setRowCount(Grid.Rows);
    for (int r = 0; r < Grid.Rows; ++r)
        for (int c = 0; c < Grid.Columns; ++c) {
            // Items are reused between refreshes. A cell that is new since the table grew has none
            // yet, and setItem hands the new one over to the table.
            auto* item = StringGrid1->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                StringGrid1->setItem(r, c, item);
            }
            item->setText(platform::ToUnicode(Grid.At(c, r).Text));
        }
    // An item given the same text reports no change, yet its mark in Grid may differ, so the whole
    // view is repainted.
    StringGrid1->viewport()->update();
}

void TMM_Similarity_BT::StringGrid1DrawCell(platform::Canvas& Canvas, int Col, int Row, const TRect& Rect)
{
    // The table exists before the first Grid does, so a cell without data behind it is left
    // unpainted.
    if (!Report.HasStatistics || Col >= Grid.Columns || Row >= Grid.Rows) return;
    const TBTGridCell& cell = Grid.At(Col, Row);
    const bool fixed = Col == 0 || Row == 0;
    platform::TColor back = fixed ? HeaderColor : platform::clWhite;
    if (!fixed) {
        // Colours are written blue, green, red: 0xFFEEEE is a pale blue for marks of -2 and below,
        // 0xEFEEFF a pale red for 2 and above. Blank counts only for marks from -1 to 1.
        if (cell.Mark < -1)
            back = 0xFFEEEE;
        else if (cell.Mark >= 2)
            back = 0xEFEEFF;
        else if (cell.Blank)
            back = 0xEFEEEE;
    }
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = back;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // The strongest marks also get a frame, drawn after the fill so that it is not covered. A mark
    // of 3 gives a pale red cell with a red frame and bold red text; a mark of 1 gives plain red
    // text on white, unless the cell is blank.
    if (cell.Mark == 3 || cell.Mark == -3) {
        Canvas.brush.Color = cell.Mark == 3 ? 0x0000FF : 0xFF0000;
        Canvas.FrameRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    }
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = cell.Mark > 0   ? platform::clRed
                        : cell.Mark < 0 ? platform::clBlue
                                        : platform::clBlack;
    Canvas.font.Bold = cell.Mark >= 2 || cell.Mark <= -2;
    // With a clear brush the text does not paint its own background over the cell's colour.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    DrawTextInRect(Canvas, Rect, cell.Text, 0);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.font.Bold = false;
}

bool TMM_Similarity_BT::SaveReport(const std::string& FileName)
{
    std::filesystem::path path(FileName);
    // Whatever follows the last dot of the name is replaced, so "run.2" is saved under "run" with
    // the report's extension.
    path.replace_extension(SimilarityBTExtension);
    try {
        // A bare file name has no parent path, and create_directories must not be called with an
        // empty one.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        platform::SaveFileAtomically(path, Report.Encode());
    } catch (const std::exception&) {
        platform::ShowMessage("Cannot save " + path.string() + ".");
        return false;
    }
    return true;
}

bool TMM_Similarity_BT::LoadReport(const std::string& FileName)
{
    // Binary mode keeps the encoded bytes as they are, without line-end conversion.
    std::ifstream in(FileName, std::ios::binary);
    if (!in) {
        platform::ShowMessage("Cannot open " + FileName + ".");
        return false;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!Report.Decode(data, FileName, error)) {
        platform::ShowMessage(error);
        return false;
    }
    // Must come before RefreshReport, because Choice reads the chooser's index to select the
    // committee.
    FillCommitteeChooser();
    RefreshReport();
    return true;
}

void TMM_Similarity_BT::SpeedButton1Click()
{
    platform::FileDialogOptions o;
    o.filter = FileFilter;
    o.initialDir = ReportFolder();
    if (const auto name = platform::OpenFileName(o)) LoadReport(*name);
}

void TMM_Similarity_BT::SpeedButton2Click()
{
    platform::FileDialogOptions o;
    o.filter = FileFilter;
    o.initialDir = ReportFolder();
    if (const auto name = platform::SaveFileName(o)) SaveReport(*name);
}

// Only raises the flag. The run stops when it next asks BreakRequested, and the click gets through
// during a run because Pending processes events.
void TMM_Similarity_BT::BitBtn2Click()
{
    if (BreakFlag) *BreakFlag = true;
}

void TMM_Similarity_BT::ComboBox2Change()
{
    const bool correlation = ComboBox2->currentIndex() == BTCorrelation;
    ComboBox3->setVisible(correlation);
    Label3->setVisible(correlation);
}

// An accepted close would delete the window while the run still holds its sink, hence the refusal
// below.
void TMM_Similarity_BT::closeEvent(QCloseEvent* event)
{
    // No closing while a run appends to the report.
    if (Running) {
        event->ignore();
        return;
    }
    platform::Form::closeEvent(event);
}

// --- the run's messages ----------------------------------------------------------------------------

void TMM_Similarity_BT::RunSink::LBCListed(const std::string& Text)
{
    window_.ListBox1->addItem(platform::ToUnicode(Text));
}

// Stores the score only; the grid shows it after the next RecomputePoint.
void TMM_Similarity_BT::RunSink::ScoreAdded(int Criterion, int Line, int Committee, int Order, int Forecast,
                                            double Score, double SynergyR, double SynergyCD,
                                            std::uint16_t Members)
{
    window_.Report.ScoreAdded(Criterion, Line, Committee, Order, Forecast, Score, SynergyR, SynergyCD,
                              Members);
}

void TMM_Similarity_BT::RunSink::BarTested(int Tested, int Total, double Time)
{
    // Shows, for example, "SZ=12 (300)" after 12 of 300 bars.
    window_.Panel2->setText(
        platform::ToUnicode("SZ=" + std::to_string(Tested) + " (" + std::to_string(Total) + ")"));
    window_.Report.LBCTimes.Add(Time);
}

// Uses the filters as they stand at this moment, so changes the user makes during a run are taken
// up here.
void TMM_Similarity_BT::RunSink::RecomputePoint()
{
    window_.RecomputeStatistics();
}

// Keeps the window painting and answering during the run. Handlers can therefore run in the middle
// of it, which is why Running is checked on closing.
void TMM_Similarity_BT::RunSink::Pending()
{
    platform::ProcessPendingEvents();
}

bool TMM_Similarity_BT::RunSink::BreakRequested()
{
    // Without a flag, as outside a run, the answer is no.
    return window_.BreakFlag && *window_.BreakFlag;
}

} // namespace qv
