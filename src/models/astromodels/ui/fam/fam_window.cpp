/*
 * Builds the window in which the user fills four body-by-body grids of cycles, and turns them into
 * an events list. Grids holds the cell texts and Lists the bodies behind the rows and columns; the
 * table widgets only mirror them, so a change goes into Grids first and RefreshGrids then redraws.
 * ExecuteFAMDialog sets Series, Profile and Events, calls PrepareGrids and runs the window
 * modally; the first showEvent then computes the periodogram and reads the profile. OK writes the
 * model into the caller's list through BuildModel. The same grids travel as one style text to and
 * from the library, the mail and the profile, and FinishClosing saves that profile at the end.
 */
#include "models/astromodels/ui/fam/fam_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/ui/scripts/ask_typed_yes.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/drawing/period_axis.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/shell_services.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace qv {

using platform::Named;

namespace {

// The four arrays that follow are parallel: one index g names the grid, its group box, its caption
// and its Clear button. A new grid needs an entry at the same position in each of them and in
// ClickKinds.
constexpr const char* GridNames[FamGridCount] = {"StringGridGeo", "StringGridHelio", "StringGridPhase",
                                                 "StringGridDynamic"};
constexpr const char* GroupNames[FamGridCount] = {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"};
constexpr const char* GroupCaptions[FamGridCount] = {"Geo Cycles", "Helio Cycles",
                                                     "In Mundo Cycles (for intrday)", "Dynamic Terms"};
constexpr const char* ClearNames[FamGridCount] = {"BitBtn3", "BitBtn4", "BitBtn5", "BitBtn7"};
// The coordinate kinds the grids pass on a click.
constexpr int ClickKinds[FamGridCount] = {0, 2, 8, 5};
constexpr const char* LibraryFilter = "Astro Cycles Library|*.fam_library";
constexpr const char* DefaultLibrary = "QV.fam_library";

const QColor Yellow(255, 255, 0), LightRed(255, 128, 128), LightGreen(128, 255, 128);

// A slot outside BodyNames gives an empty name instead of an out-of-range read, so the caption
// built in SelectCell simply lacks that name.
std::string NameOf(int Slot)
{
    return Slot >= 0 && Slot < static_cast<int>(BodyNames.size()) ? BodyNames[static_cast<std::size_t>(Slot)]
                                                                  : "";
}

// Some of the texts begin with a blank of their own, which adds to the blanks SelectCell puts
// after the body names. A kind without a case gives an empty text.
std::string KindText(int Kind)
{
    switch (Kind) {
    case 0:
        return "Geo";
    case 1:
        return "R Asc";
    case 2:
        return "Helio";
    case 4:
        return " Geo Latitude";
    case 5:
        return " Dynamic Term";
    case 7:
        return " Phase";
    case 8:
        return " In Mundo";
    default:
        return "";
    }
}

// Replaces the extension or appends one when there is none: with ".hyp", both "moon" and
// "moon.txt" become "moon.hyp". Only the part after the last dot of the file name is exchanged.
std::string WithExtension(const std::string& File, const char* Extension)
{
    std::filesystem::path p(File);
    p.replace_extension(Extension);
    return p.string();
}

} // namespace

// Holds the one composite painter of the program. The caller gets a reference, so assigning
// through it installs the painter for later windows too. While it is empty, the composite page
// draws nothing and showEvent hides its tab.
FamCompositePainter& FamCompositeDiagram()
{
    static FamCompositePainter painter;
    return painter;
}

// Builds the widgets, connects them and tries to load the default library. Series, Profile and
// Events are not yet set here, so whatever depends on them waits for PrepareGrids or showEvent.
// Widgets created with a parent are deleted by Qt together with the window.
TWWEv_FAM::TWWEv_FAM(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QStringLiteral("WWEv_FAM"));
    setWindowTitle(QString::fromLatin1(FamCaption));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* grids = new QGridLayout;
    for (int g = 0; g < FamGridCount; ++g) {
        auto* box = Named(new QGroupBox(QString::fromLatin1(GroupCaptions[g]), this), GroupNames[g]);
        auto* bl = new QVBoxLayout(box);
        auto* table = Named(new QTableWidget(box), GridNames[g]);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setFont(platform::WidgetFont("Arial", 8));
        // The focused cell gets a red frame.
        table->setStyleSheet(QStringLiteral("QTableWidget::item:focus { border: 1px solid red; }"));
        ClearButtons[static_cast<std::size_t>(g)] =
            platform::MakeButton(box, ClearNames[g], "Clear", "Clear");
        bl->addWidget(table, 1);
        bl->addWidget(ClearButtons[static_cast<std::size_t>(g)]);
        GridGroups[static_cast<std::size_t>(g)] = box;
        GridTables[static_cast<std::size_t>(g)] = table;
        grids->addWidget(box, g / 2, g % 2);
        // Qt reports the row first, while SelectCell and DoubleClickCell take the column first;
        // the lambdas swap the two. g is captured by value because the loop variable is gone by
        // the time a click arrives.
        connect(table, &QTableWidget::cellClicked, this,
                [this, g](int Row, int Column) { SelectCell(g, Column, Row); });
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, g](int Row, int Column) { DoubleClickCell(g, Column, Row); });
        connect(table, &QTableWidget::cellChanged, this, [this, g](int Row, int Column) {
            // Text typed into a cell goes to Grids, but row 0 and column 0 carry the body glyphs
            // and are not stored. RefreshGrids then writes the stored text back into the table
            // with the table's signals blocked; otherwise its own setText would start this handler
            // again without end.
            if (!GridTables[static_cast<std::size_t>(g)]->signalsBlocked() && Column > 0 && Row > 0 &&
                FloatingAngleModelVersion == 0) {
                Grids.SetCell(g, Column, Row,
                              platform::FromUnicode(
                                  GridTables[static_cast<std::size_t>(g)]->item(Row, Column)->text()));
                RefreshGrids();
            }
        });
        connect(ClearButtons[static_cast<std::size_t>(g)], &QPushButton::clicked, this, [this, g] {
            Grids.Clear(g);
            RefreshGrids();
        });
    }
    left->addLayout(grids, 1);
    auto* orb = new QHBoxLayout;
    Label1 = Named(new QLabel(QStringLiteral("Double click orb"), this), "Label1");
    NumInp1 = Named(new QDoubleSpinBox(this), "NumInp1");
    NumInp1->setRange(1, 100);
    NumInp1->setDecimals(2);
    NumInp1->setValue(10);
    Panel2 = Named(new QLabel(QStringLiteral("Make double click to choose cycle"), this), "Panel2");
    Panel2->setAutoFillBackground(true);
    orb->addWidget(Label1);
    orb->addWidget(NumInp1);
    orb->addWidget(Panel2, 1);
    left->addLayout(orb);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = platform::MakeButton(this, "BitBtn1", "OK");
    BitBtn2 = platform::MakeButton(this, "BitBtn2", "Cancel");
    BitBtn8 = platform::MakeButton(this, "BitBtn8", "Clear All");
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Add To List"), this), "CheckBox1");
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "Save", "Save as Events File");
    BitBtnSed = platform::MakeToolButton(this, "BitBtnSed", "Send", "Send Style by e-mail");
    BitBtnFromEMail = platform::MakeToolButton(this, "BitBtnFromEMail", "Get", "get Style");
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "Library", "Library");
    SpeedButton2->setCheckable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn8, CheckBox1, SpeedButton1,
                                                      BitBtnSed, BitBtnFromEMail, SpeedButton2})
        buttons->addWidget(w);
    left->addLayout(buttons);
    top->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    SpectrumPage = new QWidget(PageControl1);
    auto* sl = new QVBoxLayout(SpectrumPage);
    PaintBox1 = Named(new TFlickerFreePaintBox(SpectrumPage), "PaintBox1");
    PaintBox1->setMinimumSize(300, 200);
    // The painter works on the box's size at the time of painting, so resizing the window rescales
    // the curve without further code.
    PaintBox1->OnPaint = [this](QWidget*, platform::Canvas& Canvas) {
        PaintSpectrum(Canvas, TRect{0, 0, PaintBox1->width(), PaintBox1->height()});
    };
    sl->addWidget(PaintBox1);
    PageControl1->addTab(SpectrumPage, QStringLiteral("Spectrum"));
    CompositePage = new QWidget(PageControl1);
    auto* cl = new QVBoxLayout(CompositePage);
    PaintBox2 = Named(new TFlickerFreePaintBox(CompositePage), "PaintBox2");
    PaintBox2->OnPaint = [this](QWidget*, platform::Canvas& Canvas) {
        const TRect r{0, 0, PaintBox2->width(), PaintBox2->height()};
        Canvas.brush.Color = platform::clWhite;
        Canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
        // The selection counts from 1 because row and column 0 are headers, so column 3 stands for
        // l[2]. Without a painter or a selected cell the page stays white.
        if (!FamCompositeDiagram() || SelectedGrid < 0 || SelectedColumn < 1 || SelectedRow < 1) return;
        const std::vector<int>& l = Lists[SelectedGrid];
        // A grid may have more cells than there are bodies, so the selection is checked against
        // the body list before it is used as an index.
        if (SelectedColumn > static_cast<int>(l.size()) || SelectedRow > static_cast<int>(l.size())) return;
        FamCompositeDiagram()(Canvas, r, Series, Profile, l[static_cast<std::size_t>(SelectedColumn - 1)],
                              l[static_cast<std::size_t>(SelectedRow - 1)], SelectedGrid == FamHelio ? 2 : 0);
    };
    cl->addWidget(PaintBox2);
    PageControl1->addTab(CompositePage, QStringLiteral("Composite"));
    auto* options = new QWidget(PageControl1);
    auto* ol = new QVBoxLayout(options);
    Frame_Stock_Index1 = Named(new TFrame_Stock_Index(options), "Frame_Stock_Index1");
    BitBtn6 = platform::MakeButton(options, "BitBtn6", "Recalculate", "Recalculate Periodogram");
    ol->addWidget(Frame_Stock_Index1);
    ol->addWidget(BitBtn6);
    ol->addStretch(1);
    PageControl1->addTab(options, QStringLiteral("Spectrum Options"));
    right->addWidget(PageControl1, 1);
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Use Composite"), this), "CheckBox2");
    CheckBox2->setChecked(true);
    right->addWidget(CheckBox2);
    GroupBox6 = Named(new QGroupBox(QStringLiteral("Harmonics"), this), "GroupBox6");
    auto* hl = new QHBoxLayout(GroupBox6);
    SpinEdit1 = Named(new QSpinBox(GroupBox6), "SpinEdit1");
    SpinEdit1->setRange(1, 100);
    SpinEdit1->setValue(12);
    SpinEdit2 = Named(new QSpinBox(GroupBox6), "SpinEdit2");
    SpinEdit2->setRange(2, 100);
    SpinEdit2->setValue(5);
    hl->addWidget(new QLabel(QStringLiteral("H"), GroupBox6));
    hl->addWidget(SpinEdit1);
    hl->addWidget(new QLabel(QStringLiteral("Min Cycle"), GroupBox6));
    hl->addWidget(SpinEdit2);
    right->addWidget(GroupBox6);
    GroupBox5 = Named(new QGroupBox(QStringLiteral("Library"), this), "GroupBox5");
    auto* ll = new QGridLayout(GroupBox5);
    BitBtn9 = platform::MakeButton(GroupBox5, "BitBtn9", "Open ", "Open Cycles Library");
    BitBtn10 = platform::MakeButton(GroupBox5, "BitBtn10", "Save", "Save Cycles Library");
    BitBtn11 = platform::MakeButton(GroupBox5, "BitBtn11", "from Linbrary", "Get from Library");
    BitBtn12 = platform::MakeButton(GroupBox5, "BitBtn12", "Add Model", "Add Model to Library");
    BitBtn13 = platform::MakeButton(GroupBox5, "BitBtn13", "New", "Create New Cycles Library");
    BitBtn14 = platform::MakeButton(GroupBox5, "BitBtn14", "Delete", "Delete from Library");
    BitBtn15 = platform::MakeButton(GroupBox5, "BitBtn15", "As Default", "As Default");
    BitBtn16 = platform::MakeButton(this, "BitBtn16", "Add Model", "Add Model to Library");
    int at = 0;
    for (QPushButton* b : {BitBtn9, BitBtn10, BitBtn11, BitBtn12, BitBtn13, BitBtn14, BitBtn15})
        ll->addWidget(b, 0, at++);
    StringGrid1 = Named(new QTableWidget(0, 2, GroupBox5), "StringGrid1");
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Model for"), QStringLiteral("Involved Astro Cycles")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selected row yellow, the header row grey.
    StringGrid1->setStyleSheet(
        QStringLiteral("QTableWidget::item:selected { background: rgb(255, 255, 0); color: black; }"
                       "QHeaderView::section { background: rgb(223, 209, 210); }"));
    Memo1 = Named(new QPlainTextEdit(GroupBox5), "Memo1");
    ll->addWidget(StringGrid1, 1, 0, 1, 7);
    ll->addWidget(Memo1, 2, 0, 1, 7);
    right->addWidget(GroupBox5);
    right->addWidget(BitBtn16);
    // The library box starts hidden, in step with the unchecked SpeedButton2 whose toggling shows
    // and hides it. BitBtn16 is a child of the window and not of the box, so it is hidden
    // separately and later follows the box through Timer1Timer.
    GroupBox5->hide();
    BitBtn16->hide();
    top->addLayout(right, 1);

    // The model is built before the modal result is set, so the events and the description are
    // ready when RunModal returns in ExecuteFAMDialog.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        BuildModel();
        SetModalResult(platform::mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    // Clicking the four Clear buttons reuses their handlers, so each grid is emptied and redrawn
    // exactly as by its own button.
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
        for (QPushButton* b : ClearButtons)
            b->click();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ExportModel(); });
    connect(BitBtnSed, &QToolButton::clicked, this, [this] { SendStyle(); });
    connect(BitBtnFromEMail, &QToolButton::clicked, this, [this] { GetStyleFromMail(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { ComputePeriodogram(); });
    // Runs when the box changes by code as well as by the user, so the setChecked calls in
    // showEvent also switch the tab. Ticking shows the composite page and brings it to the front;
    // unticking hides it and goes to the spectrum.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool On) {
        const int composite = PageControl1->indexOf(CompositePage);
        PageControl1->setTabVisible(composite, On);
        PageControl1->setCurrentIndex(On ? composite : PageControl1->indexOf(SpectrumPage));
    });
    connect(SpeedButton2, &QToolButton::toggled, this, [this](bool On) { GroupBox5->setVisible(On); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { OpenLibrary(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { SaveLibrary(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { LoadFromLibrary(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { AddModelToLibrary(); });
    connect(BitBtn16, &QPushButton::clicked, this, [this] { AddModelToLibrary(); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { NewLibrary(); });
    connect(BitBtn14, &QPushButton::clicked, this, [this] { DeleteFromLibrary(); });
    connect(BitBtn15, &QPushButton::clicked, this, [this] { MakeDefaultLibrary(); });
    // A table row has the same index as its entry in Library.Lines, because RefreshLibraryGrid
    // fills them one to one. The description is appended, so the texts of rows clicked earlier
    // stay in the memo for comparison.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int Row, int) {
        if (Row < 0 || Row >= static_cast<int>(Library.Lines.size())) return;
        std::string d, s;
        TFamLibrary::SplitLine(Library.Lines[static_cast<std::size_t>(Row)], d, s);
        Memo1->appendPlainText(platform::ToUnicode(FamModelDescription(s, true)));
    });
    // The timer is only prepared here; showEvent starts it once the window is set up.
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Creation: Version 2 grids lose their editing and the orb input.
    if (FloatingAngleModelVersion == 1) {
        for (QTableWidget* t : GridTables)
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Label1->hide();
        NumInp1->hide();
    }
    // A missing library file or a failing path must not keep the window from opening, so the error
    // ends here and the library can still be opened or created by hand.
    try {
        const std::filesystem::path lib = ProgramPath(ProgramFolder("Lib") + DefaultLibrary);
        if (std::filesystem::exists(lib)) Library.Load(lib.string());
    } catch (const std::exception&) {
        // No program folder: an empty library.
    }
}

TWWEv_FAM::~TWWEv_FAM() = default;

// Without a series the answer is false, so the In Mundo grid stays hidden and the build settings
// count as not intraday.
bool TWWEv_FAM::Intraday() const
{
    return Series && Series->TimeSet.IsIntraday();
}

// Takes the bodies from the series, or slots 0 to 9 when there is none, and sizes the grids and
// tables to match. It must run before anything that reads or loads cells: SelectCell, BuildModel
// and LoadFamStyleText all work with Lists.
void TWWEv_FAM::PrepareGrids()
{
    TByteSet bodies;
    if (Series)
        Series->GetBodySet(bodies);
    else
        for (int b = 0; b <= 9; ++b)
            bodies.set(static_cast<std::size_t>(b));
    Lists = BuildFamBodyLists(bodies);
    Grids.Prepare(Lists);
    for (int g = 0; g < FamGridCount; ++g) {
        QTableWidget* t = GridTables[static_cast<std::size_t>(g)];
        // Creating and filling items would otherwise raise cellChanged for each of them and send
        // half-built content to Grids.
        const QSignalBlocker block(t);
        const int n = Grids.Size(g);
        t->setRowCount(n);
        t->setColumnCount(n);
        const std::vector<int>& l = Lists[g];
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                if (i == 0 || j == 0) {
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                    // In a header cell one of the two indexes is 0, so the larger one is the
                    // position of the body: i = 0, j = 3 is the row header of l[2]. The corner
                    // gives k = 0 and stays blank, as do headers beyond the body list.
                    const int k = std::max(i, j);
                    if (k >= 1 && k <= static_cast<int>(l.size())) {
                        // The remainder keeps the glyph index inside the table for high slots. The
                        // glyph needs the symbol font set just after it, since the table's Arial
                        // is meant for the cell texts.
                        item->setText(platform::SymbolText(
                            BodyGlyphs[static_cast<std::size_t>(l[static_cast<std::size_t>(k - 1)]) %
                                       BodyGlyphs.size()]));
                        item->setFont(platform::WidgetFont(platform::kSymbolDrawingFamily, 10));
                    }
                }
                // In these loops i is the column and j the row, while QTableWidget takes the row
                // first. The table owns the item from here on and deletes the one it replaces.
                t->setItem(j, i, item);
            }
        t->resizeColumnsToContents();
    }
    RefreshGrids();
}

// Brings the tables in line with Grids and the selection, without changing either. It has to be
// called after each change of Grids, because the widgets do not follow the stored cells by
// themselves.
void TWWEv_FAM::RefreshGrids()
{
    const bool version2 = FloatingAngleModelVersion == 1;
    for (int g = 0; g < FamGridCount; ++g) {
        QTableWidget* t = GridTables[static_cast<std::size_t>(g)];
        const QSignalBlocker block(t);
        const std::vector<int>& l = Lists[g];
        for (int i = 1; i < Grids.Size(g); ++i)
            for (int j = 1; j < Grids.Size(g); ++j) {
                QTableWidgetItem* item = t->item(j, i);
                if (!item) continue;
                const std::string& text = Grids.Cell(g, i, j);
                const bool used = i <= static_cast<int>(l.size()) && j <= static_cast<int>(l.size());
                // In Version 2 a filled cell reads "use" instead of its stored text, except in the
                // dynamic grid. Only the display differs: the text in Grids stays as it was.
                item->setText(version2 && g != FamDynamic && !text.empty() ? QStringLiteral("use")
                                                                           : platform::ToUnicode(text));
                // The later tests override the earlier ones: white, then green for a filled cell,
                // light red where row and column are the same body, and yellow for the selected
                // row and column. A filled cell in the selected row is therefore yellow, not
                // green.
                QColor colour = Qt::white;
                if (!text.empty()) colour = LightGreen;
                if (used && l[static_cast<std::size_t>(i - 1)] == l[static_cast<std::size_t>(j - 1)])
                    colour = LightRed;
                if (g == SelectedGrid && (i == SelectedColumn || j == SelectedRow)) colour = Yellow;
                item->setBackground(colour);
            }
    }
}

// Records the clicked pair and shows its period in Panel2, then redraws the grids, the marker in
// the spectrum and the composite. A click on a header or beyond the body list returns early and
// keeps the former selection.
void TWWEv_FAM::SelectCell(int Grid, int Column, int Row)
{
    const std::vector<int>& l = Lists[Grid];
    if (Column < 1 || Row < 1 || Column > static_cast<int>(l.size()) || Row > static_cast<int>(l.size()))
        return;
    SelectedGrid = Grid;
    SelectedColumn = Column;
    SelectedRow = Row;
    const int a = l[static_cast<std::size_t>(Column - 1)], b = l[static_cast<std::size_t>(Row - 1)];
    const int kind = ClickKinds[Grid];
    // Dynamic terms (kind 5) take the period of kind 0, while the caption still names their own
    // kind.
    const double p = SynodicPeriod(a, b, kind == 5 ? 0 : kind);
    // Dividing by OneDayJC turns the period into days, the unit of PeriodMin and PeriodMax. The
    // empty value is carried over undivided, because a scaled one would no longer be recognised as
    // empty by the painter and the caption.
    SelectedPeriod = IsEmptyValue(p) ? EmptyValue : p / OneDayJC;
    std::string text = a == b ? NameOf(a) + "  " : NameOf(a) + " - " + NameOf(b) + "   ";
    text += KindText(kind) + " cycle (Period=" +
            (IsEmptyValue(SelectedPeriod) ? std::string() : DurationToText(0, SelectedPeriod)) + ")";
    Panel2->setText(platform::ToUnicode(text));
    QPalette palette = Panel2->palette();
    palette.setColor(QPalette::Window, a == b ? LightRed : QColor(Qt::white));
    Panel2->setPalette(palette);
    RefreshGrids();
    PaintBox1->update();
    if (FamCompositeDiagram() && CheckBox2->isChecked()) PaintBox2->update();
}

// Works as a switch: an empty cell takes the orb from NumInp1 as text, a filled one is emptied
// whatever it held. With the orb at its starting value of 10, the first double click fills the
// cell and the second clears it.
void TWWEv_FAM::DoubleClickCell(int Grid, int Column, int Row)
{
    if (Column < 1 || Row < 1) return;
    if (Grids.Cell(Grid, Column, Row).empty())
        Grids.SetCell(Grid, Column, Row, platform::FromUnicode(NumInp1->cleanText()));
    else
        Grids.SetCell(Grid, Column, Row, "");
    RefreshGrids();
}

// Collects what BuildFamModel needs besides the grids. The bar length is given in days: a bar of a
// quarter of OneDayJC becomes 0.25, and without a series one day is assumed.
TFamBuildSettings TWWEv_FAM::buildSettings() const
{
    TFamBuildSettings s;
    s.Version = FloatingAngleModelVersion == 1 ? 1 : 0;
    s.Harmonics = SpinEdit1->value();
    s.MinCycle = SpinEdit2->value();
    s.BarPeriodDays = Series ? Series->TimeSet.BarPeriod / OneDayJC : 1;
    s.Intraday = Intraday();
    return s;
}

// Writes the model into the list the caller passed to ExecuteFAMDialog and its text into
// Description. Both OK and ExportModel come through here; without a list nothing is built.
void TWWEv_FAM::BuildModel()
{
    if (!Events) return;
    BuildFamModel(Grids, Lists, buildSettings(), *Events, &Description);
}

void TWWEv_FAM::ExportModel()
{
    if (!Events) return;
    BuildModel();
    const bool version1 = FloatingAngleModelVersion != 1;
    platform::FileDialogOptions o;
    o.title = "Save as Events File";
    o.filter = version1 ? "Events File|*.hyp" : "Events File|*.hpp";
    // The Lib folder is only a suggestion for the dialog; if it cannot be found, the dialog opens
    // without a starting folder.
    try {
        o.initialDir = ProgramPath(ProgramFolder("Lib")).string();
    } catch (const std::exception&) {
    }
    auto file = platform::SaveFileName(o);
    if (!file) return;
    // For Version 2 the chosen name is used unchanged; otherwise the extension is set to .hyp,
    // even if the user typed another.
    std::string name = version1 ? WithExtension(*file, ".hyp") : *file;
    Events->Header.clear();
    Events->SaveToFile(name, "");
}

void TWWEv_FAM::SendStyle()
{
    platform::OpenDocument(StyleMailAddress(StyleText(), FamMailBlockName),
                           [] { platform::ShowMessage("Error!"); });
}

// Reads a style back from pasted mail text. The lines are trimmed first, since pasting can add
// blanks or carriage returns at their ends. The grids are touched only after a complete block has
// been found, so a failed paste leaves the model as it was.
void TWWEv_FAM::GetStyleFromMail()
{
    TWWQV_Q_Solutions_Options_EMail form;
    if (platform::RunModal(form) != platform::mrOk) return;
    std::vector<std::string> lines;
    for (const QString& line : form.Memo1->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(platform::FromUnicode(line.trimmed()));
    std::string style;
    if (!StyleTextFromMail(lines, style, FamMailBlockName)) {
        platform::ShowMessage("The pasted text holds no complete style; the grids are kept.");
        return;
    }
    LoadFamStyleText(Grids, Lists, style);
    RefreshGrids();
}

// Computes the spectrum of the indicator chosen on the options page. It runs from 3 up to 49999
// bars; outside that range, or without a series, the periodogram stays empty and PaintSpectrum
// draws only the white ground. PeriodMin and PeriodMax must be set beforehand, which showEvent
// does.
void TWWEv_FAM::ComputePeriodogram()
{
    Periodogram.clear();
    if (!Series) return;
    const TTime_Set& h = Series->TimeSet;
    if (h.Count() < 3 || h.Count() >= 50000) return;
    // The series of the selector, computed into the price series array.
    TIndicatorDescriptor d = DefaultRpoDescriptor;
    Frame_Stock_Index1->GetStockIndex(d);
    TTempArray series(h.Count());
    // Bars for which the indicator gives no value keep the empty value, so they cannot be mistaken
    // for a real zero.
    series.Fill(EmptyValue);
    CalcIndicator(Series->TimeSet, d, &series);
    // The first element is a filler, so that index i in both vectors is bar i, counted from 1 as
    // in the time set.
    std::vector<double> moments{EmptyValue}, values{EmptyValue};
    for (int i = 1; i <= h.Count(); ++i) {
        const double t = h.Bar(i)->Time;
        moments.push_back(IsEmptyValue(t) ? EmptyValue : t / OneDayJC);
        values.push_back(i <= series.Count() ? series[i] : EmptyValue);
    }
    int last = h.Count();
    // Bars after the LBC stay out of the calculation: with 1000 bars and an LBC bar of 800, last
    // is 800. A result below 1 means no usable bar, and the whole series is taken.
    if (Profile) {
        const int lbc = Profile->FindLastBarBeforeLBC();
        if (lbc >= 1) last = std::min(last, lbc);
    }
    Periodogram = FamPeriodogram(moments, values, last, PeriodMin, PeriodMax);
    PaintBox1->update();
}

// Draws the curve in the upper part, the period axis below it and a blue line at the selected
// cycle. In a box 300 wide and 200 high the curve starts at x = 3 and lies between y = 2 and y =
// 122.
void TWWEv_FAM::PaintSpectrum(platform::Canvas& Canvas, const TRect& Rect) const
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // Written as negations so that a NaN limit also ends the painting. Past this point the
    // logarithms below have a positive argument and a divisor above zero.
    if (Periodogram.empty() || !(PeriodMin > 0) || !(PeriodMax > PeriodMin)) return;
    const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
    const int left = Rect.Left + w / 100, right = Rect.Right, top = Rect.Top + h / 100,
              bottom = Rect.Top + h * 61 / 100;
    double lo = 1e300, hi = -1e300;
    for (double v : Periodogram) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    std::vector<QPoint> line;
    for (int k = 0; k < static_cast<int>(Periodogram.size()); ++k) {
        // The divisor 399 puts index 0 on the left edge and index 399 on the right one, which fits
        // a periodogram of 400 values.
        const int x = left + static_cast<int>(std::lround(static_cast<double>(k) * (right - left) / 399.0));
        const double v = Periodogram[static_cast<std::size_t>(k)];
        const int y =
            hi > lo ? bottom - static_cast<int>(std::lround((v - lo) / (hi - lo) * (bottom - top))) : bottom;
        line.emplace_back(x, y);
    }
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 1;
    Canvas.Polyline(line);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    DrawPeriodAxis(Canvas, TRect{left, bottom, right, Rect.Bottom}, 0, PeriodMin, PeriodMax, "");
    // The marker is placed by the logarithm of the period: between 5 and 500 days a cycle of 50
    // days gives u = 0.5, the middle of the axis. A period outside the limits gives u below 0 or
    // above 1 and falls outside the curve's area.
    if (!IsEmptyValue(SelectedPeriod) && SelectedPeriod > 0) {
        const double u = std::log(SelectedPeriod / PeriodMin) / std::log(PeriodMax / PeriodMin);
        const int x = left + static_cast<int>(std::lround(u * (right - left)));
        Canvas.pen.Color = platform::clBlue;
        Canvas.MoveTo(x, Rect.Top);
        Canvas.LineTo(x, Rect.Bottom);
    }
}

// Rebuilds the table from Library.Lines in the same order, which lets the other methods use the
// current row directly as an index into the lines. It must therefore follow each change of the
// library. setItem hands the new items to the table, which deletes the old ones.
void TWWEv_FAM::RefreshLibraryGrid()
{
    StringGrid1->setRowCount(static_cast<int>(Library.Lines.size()));
    for (int i = 0; i < static_cast<int>(Library.Lines.size()); ++i) {
        std::string d, s;
        TFamLibrary::SplitLine(Library.Lines[static_cast<std::size_t>(i)], d, s);
        auto* name = new QTableWidgetItem(platform::ToUnicode(d));
        name->setBackground(QColor(255, 230, 235));
        QFont bold = platform::WidgetFont("Arial", 9);
        bold.setBold(true);
        name->setFont(bold);
        auto* cycles = new QTableWidgetItem(platform::ToUnicode(FamModelDescription(s, false)));
        cycles->setForeground(QColor(0, 128, 128));
        cycles->setFont(platform::WidgetFont("Arial", 8));
        StringGrid1->setItem(i, 0, name);
        StringGrid1->setItem(i, 1, cycles);
    }
}

// Asks only when the library has a file name and unsaved changes. It is called before the library
// is replaced and when the window closes. After a failed write Changed stays true, and the caller
// carries on in either case.
void TWWEv_FAM::OfferToSaveLibrary()
{
    if (Library.FileName.empty() || !Library.Changed) return;
    if (!platform::AskYesNo("The Library " + Library.FileName +
                            " has been changed! Would you like to save it?"))
        return;
    try {
        Library.Save(Library.FileName);
        Library.Changed = false;
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The library could not be written: ") + e.what());
    }
}

// Cancelling the file dialog keeps the current library, since Load is reached only with a chosen
// file.
void TWWEv_FAM::OpenLibrary()
{
    OfferToSaveLibrary();
    platform::FileDialogOptions o;
    o.title = "Open Cycles Library";
    o.filter = LibraryFilter;
    const auto file = platform::OpenFileName(o);
    if (!file) return;
    if (!Library.Load(*file)) {
        platform::ShowMessage("The library " + *file + " could not be read.");
        return;
    }
    RefreshLibraryGrid();
}

// Empties the library in memory and gives it a name; the file itself is not written until the
// library is saved. The old content is offered for saving first, because clearing the lines
// discards it.
void TWWEv_FAM::NewLibrary()
{
    OfferToSaveLibrary();
    platform::FileDialogOptions o;
    o.title = "Create New Cycles Library";
    o.filter = LibraryFilter;
    const auto file = platform::SaveFileName(o);
    if (!file) return;
    Library.Lines.clear();
    Library.FileName = WithExtension(*file, ".fam_library");
    Library.Changed = false;
    RefreshLibraryGrid();
}

// Asks for a name only while the library has none; after that it writes to the same file. Changed
// is cleared after Save has returned, so an exception leaves the library marked as unsaved.
void TWWEv_FAM::SaveLibrary()
{
    if (Library.FileName.empty()) {
        platform::FileDialogOptions o;
        o.title = "Save Cycles Library";
        o.filter = LibraryFilter;
        const auto file = platform::SaveFileName(o);
        if (!file) return;
        Library.FileName = WithExtension(*file, ".fam_library");
    }
    try {
        Library.Save(Library.FileName);
        Library.Changed = false;
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The library could not be written: ") + e.what());
    }
}

// Stores the present grids as a style text under the description typed by the user. An empty
// description, as after a cancelled input, adds nothing.
void TWWEv_FAM::AddModelToLibrary()
{
    const std::string description = platform::InputBox(FamCaption, "Short Model decription", "");
    if (description.empty()) return;
    Library.Add(description, StyleText());
    RefreshLibraryGrid();
}

// The row is checked before the user is asked, so the typed confirmation appears only when there
// is an entry to delete.
void TWWEv_FAM::DeleteFromLibrary()
{
    const int row = StringGrid1->currentRow();
    if (row < 0 || row >= static_cast<int>(Library.Lines.size())) return;
    if (!AskTypedYes()) return;
    Library.Delete(row);
    RefreshLibraryGrid();
}

// Puts the selected model into the grids. Unchecking SpeedButton2 then hides the library box, and
// the next timer tick enables OK again.
void TWWEv_FAM::LoadFromLibrary()
{
    const int row = StringGrid1->currentRow();
    if (row < 0 || row >= static_cast<int>(Library.Lines.size())) return;
    std::string d, s;
    TFamLibrary::SplitLine(Library.Lines[static_cast<std::size_t>(row)], d, s);
    LoadFamStyleText(Grids, Lists, s);
    RefreshGrids();
    SpeedButton2->setChecked(false);
}

void TWWEv_FAM::MakeDefaultLibrary()
{
    try {
        Library.Save(ProgramPath(ProgramFolder("Lib") + DefaultLibrary).string());
        Library.Changed = false;
    } catch (const std::exception& e) {
        platform::ShowMessage(std::string("The library could not be written: ") + e.what());
    }
}

// Restores the grids, the harmonics settings, the composite box and the orb of the last session.
// PrepareGrids must have run before, because the style is loaded against Lists. An absent file
// returns early, and an empty style leaves the grids alone while the controls are still read.
void TWWEv_FAM::ReadProfile()
{
    try {
        const std::filesystem::path file = ProgramPath(FamProfileFile);
        if (!std::filesystem::exists(file)) return;
        const TSpecIniFile ini(file);
        const std::string style = ini.ReadString("OPTIONS", "INI_STR", "");
        if (!style.empty()) LoadFamStyleText(Grids, Lists, style);
        ReadControls(ini, "WIN_CONTROLS", {SpinEdit1, SpinEdit2, CheckBox2});
        // The present value serves as the default, so a profile without this entry leaves the orb
        // unchanged.
        NumInp1->setValue(ini.ReadDouble("WIN_CONTROLS", "NumInp1", NumInp1->value()));
    } catch (const std::exception&) {
        // The window's own settings stay.
    }
    RefreshGrids();
}

// Stores the values that ReadProfile reads, under the same sections and keys; a change of a name
// has to be made in both. UpdateFile comes last, after all values have been set.
void TWWEv_FAM::WriteProfile() const
{
    try {
        TSpecIniFile ini(ProgramPath(FamProfileFile));
        ini.WriteString("OPTIONS", "INI_STR", StyleText());
        WriteControls(ini, "WIN_CONTROLS", {SpinEdit1, SpinEdit2, CheckBox2});
        ini.WriteDouble("WIN_CONTROLS", "NumInp1", NumInp1->value());
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The profile is kept only when it can be.
    }
}

// Polls the state every 300 ms instead of reacting to each selection change. The buttons for a
// library entry need a current row, and OK is disabled while the library box is open, so the user
// has to close the box before accepting the model.
void TWWEv_FAM::Timer1Timer()
{
    const bool row = StringGrid1->currentRow() >= 0 && StringGrid1->rowCount() > 0;
    BitBtn11->setEnabled(row);
    BitBtn14->setEnabled(row);
    BitBtn16->setVisible(GroupBox5->isVisible());
    BitBtn1->setEnabled(!GroupBox5->isVisible());
}

// Does the setup that needs the series, once: a later show only reaches the base class. The order
// matters, as the period limits must exist before the periodogram is computed, and the profile is
// read after the defaults so that its values win.
void TWWEv_FAM::showEvent(QShowEvent* Event)
{
    TOrvuFontForm::showEvent(Event);
    if (shown_) return;
    shown_ = true;
    const int bars = Series ? Series->TimeSet.Count() : 0;
    PageControl1->setVisible(bars < 50000);
    GroupBox6->setVisible(FloatingAngleModelVersion == 1);
    // The composite page needs the first composite version's diagram and a computed series.
    const bool composite = FamCompositeDiagram() && Series && Series->TableComputed;
    if (composite) {
        PageControl1->setCurrentIndex(PageControl1->indexOf(CompositePage));
        // On a series of more than 2000 bars the composite starts switched off, and the toggled
        // handler moves to the spectrum page. The user can still tick the box, and the profile
        // read further down may set it again.
        if (bars > 2000) CheckBox2->setChecked(false);
        CheckBox2->setEnabled(true);
    } else {
        PageControl1->setCurrentIndex(PageControl1->indexOf(SpectrumPage));
        CheckBox2->setEnabled(false);
        PageControl1->setTabVisible(PageControl1->indexOf(CompositePage), false);
    }
    // Copies the names and descriptors of the series' indicator slots for the selector frame. They
    // are filled before Init receives their address; without a series they stay at their defaults.
    slots_ = {};
    if (Series)
        for (std::size_t k = 0; k < slots_.names.size(); ++k) {
            slots_.names[k] = Series->TimeSet.SlotNames[k];
            slots_.descriptors[k] = Series->TimeSet.Indicators[k];
        }
    std::set<int> kinds;
    for (int k = 0; k < StockIndexKindCount; ++k)
        kinds.insert(k);
    Frame_Stock_Index1->Init(-1, this, &slots_, kinds);
    Frame_Stock_Index1->SetStockIndex(DefaultRpoDescriptor);
    if (Series && bars >= 2) {
        const TTime_Set& h = Series->TimeSet;
        // The shortest period is five bars and the longest a third of the loaded span, both in
        // days. Daily bars over 900 days give 5 to 300, so the longest cycle still fits three
        // times into the data.
        PeriodMin = 5 * h.BarPeriod / OneDayJC;
        PeriodMax = (h.Bar(h.Count())->Time - h.Bar(1)->Time) / OneDayJC / 3;
        if (bars < 50000) ComputePeriodogram();
    }
    ReadProfile();
    if (!composite) {
        // The profile's "Use Composite" cannot bring back a page that has nothing to paint.
        CheckBox2->setEnabled(false);
        PageControl1->setTabVisible(PageControl1->indexOf(CompositePage), false);
        PageControl1->setCurrentIndex(PageControl1->indexOf(SpectrumPage));
    }
    GridGroups[FamMundo]->setVisible(Intraday());
    RefreshLibraryGrid();
    Timer1->start();
}

// Reached from closeEvent and again from ExecuteFAMDialog after the modal loop; the flag makes the
// question about the library and the profile writing happen only once. The profile is written
// after Cancel as well as after OK, so the grids come back at the next opening.
void TWWEv_FAM::FinishClosing()
{
    if (closed_) return;
    closed_ = true;
    OfferToSaveLibrary();
    WriteProfile();
}

void TWWEv_FAM::closeEvent(QCloseEvent* Event)
{
    FinishClosing();
    TOrvuFontForm::closeEvent(Event);
}

// Runs the window and returns true on OK. An AddToList of -1 hides the check box and stays -1;
// with another value it comes back as 1 or 0 according to the box, even after Cancel. Description
// may be null and is filled only on OK.
bool ExecuteFAMDialog(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& List,
                      std::int32_t& AddToList, std::vector<std::string>* Description)
{
    TWWEv_FAM window;
    window.Series = Series;
    window.Profile = Profile;
    window.Events = &List;
    window.setFont(MainWindowQFont());
    const bool askAdd = AddToList != -1;
    window.CheckBox1->setVisible(askAdd);
    // Needs Series, which decides the bodies of the grids, and has to come before the window is
    // shown, because showEvent loads the profile's style into them.
    window.PrepareGrids();
    PlaceControlAtCursor(&window, true, true);
    const bool ok = platform::RunModal(window) == platform::mrOk;
    window.FinishClosing();
    if (ok && Description) *Description = window.Description;
    if (askAdd) AddToList = window.CheckBox1->isChecked() ? 1 : 0;
    return ok;
}

} // namespace qv
