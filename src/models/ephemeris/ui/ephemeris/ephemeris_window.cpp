/*
 * Runs the ephemeris window: its controls are read into settings_, Calculate turns these into
 * series_, and the grid, both diagrams, the contact list and the exports draw on that series.
 * computed_ is the gate: while it is false Drawn() hands out an empty series and the mouse, zoom
 * and export handlers return at once. Changing an input lowers the flag but leaves series_ in
 * place. The calculation runs on the window's own thread and lets events through, so handlers can
 * run in the middle of it; calculating_, break_ and closeRequested_ keep that in order.
 */
#include "models/ephemeris/ui/ephemeris/ephemeris_window.hpp"

#include "core/astronames/astro_names.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/chart/chart_place.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/chart_values.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/pictures/picture_files.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/date_time_text.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/dialogs/table_export_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/ephemeris/ephem/ephemeris_vertical.hpp"
#include "models/ephemeris/ephem/ephemeris_workbook.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/shell_services.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/tracking_overlay.hpp"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace qv {

// The grid over the engine's table: a cell's text is formed when the view asks for it.
class TEphemerisGridModel : public QAbstractTableModel
{
public:
    // The model keeps a reference to the table, not a copy, so the table must live as long as the
    // model is in use.
    explicit TEphemerisGridModel(const TEphemerisTable& Table, QObject* Parent)
        : QAbstractTableModel(Parent), table_(Table)
    {
    }
    // The view learns of new row and column counts through this reset, so a call of the table's
    // Layout has to be followed by it.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Qt asks for the children of a cell with a valid parent; a flat table has none, hence 0.
        return parent.isValid() ? 0 : table_.RowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : table_.ColCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        // Column 0 and the heading rows count as fixed and get the light grey background whatever
        // they contain.
        const bool fixed = index.column() == 0 || index.row() < table_.FixedRows();
        if (role == Qt::DisplayRole) {
            std::string text = " " + table_.CellText(index.column(), index.row());
            // The limit covers the leading blank too, so at most 31 bytes of the cell's own text
            // are shown. The cut is made on the bytes, before they become symbol text; exports
            // read CellText directly and are not shortened.
            if (text.size() > 32) text.resize(32);
            return platform::SymbolText(text);
        }
        if (role == Qt::BackgroundRole) {
            if (fixed) return QColor(240, 240, 240);
            // A '#' anywhere in the cell's text marks it, and a marked cell is drawn in darker
            // grey.
            const bool marked = table_.CellText(index.column(), index.row()).find('#') != std::string::npos;
            return marked ? QColor(192, 192, 192) : QColor(255, 255, 255);
        }
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignTop);
        return {};
    }

private:
    const TEphemerisTable& table_;
};

namespace {

// The widget comes back with its own type, so it can be created, named and stored in one
// expression.
template <class W> W* Named(W* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

QString Text(const std::string& Bytes)
{
    return platform::ToUnicode(Bytes);
}

// A text of the symbol font's codes (glyphs, signs, aspects) as the program draws it.
QString Glyphs(const std::string& Codes)
{
    return platform::SymbolText(Codes);
}

} // namespace

TWW_EphemN::TWW_EphemN()
{
    setObjectName(QStringLiteral("WW_EphemN"));
    setWindowTitle(QString::fromLatin1(EphemerisCaption));
    // An accepted close destroys the window, so it has to be created with new and its owner must
    // not delete it again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // An empty list from the start means that scans_ can be used without a null test;
    // SetChartKinds keeps this rule.
    scans_ = std::make_unique<TScanList>();

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);
    PageControl = Named(new QTabWidget(this), "PageControl1");
    root->addWidget(PageControl, 1);

    // The first page: the inputs, the grid and the exports.
    auto* tablePage = Named(new QWidget(PageControl), "TabTable");
    auto* tableLayout = new QVBoxLayout(tablePage);
    auto *row1 = new QHBoxLayout, *row2 = new QHBoxLayout;
    tableLayout->addLayout(row1);
    tableLayout->addLayout(row2);

    row1->addWidget(new QLabel(QStringLiteral("Lines"), tablePage));
    SpinLines = Named(new QSpinBox(tablePage), "SpinLines");
    SpinLines->setRange(EphemerisMinLines, EphemerisMaxLines);
    SpinLines->setSingleStep(EphemerisLinesStep);
    SpinLines->setValue(EphemerisDefaultLines);
    row1->addWidget(SpinLines);
    ComboStep = Named(new QComboBox(tablePage), "ComboStep");
    // The position in the list is the step index that ReadSettings stores, so the names must stay
    // in the order of the step numbers.
    for (const std::string& s : EphemerisStepNames())
        ComboStep->addItem(Text(s));
    row1->addWidget(ComboStep);
    BitBtn2 = Named(new QPushButton(QStringLiteral("TMin"), tablePage), "BitBtn2");
    row1->addWidget(BitBtn2);
    PanelTime = Named(new QWidget(tablePage), "PanelTime");
    auto* timeLayout = new QHBoxLayout(PanelTime);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(new QLabel(QStringLiteral("Time (military)"), PanelTime));
    // The three time boxes have no handler of their own. A new time takes effect with the ok
    // button or at the next action that reads the settings.
    SpinHour = Named(new QSpinBox(PanelTime), "SpinHour");
    SpinHour->setRange(0, 23);
    SpinHour->setValue(12);
    SpinMinute = Named(new QSpinBox(PanelTime), "SpinMinute");
    SpinMinute->setRange(0, 59);
    SpinSecond = Named(new QSpinBox(PanelTime), "SpinSecond");
    SpinSecond->setRange(0, 59);
    ButtonTimeOk = Named(new QPushButton(QStringLiteral("ok"), PanelTime), "ButtonTimeOk");
    for (QWidget* w : {static_cast<QWidget*>(SpinHour), static_cast<QWidget*>(SpinMinute),
                       static_cast<QWidget*>(SpinSecond), static_cast<QWidget*>(ButtonTimeOk)})
        timeLayout->addWidget(w);
    row1->addWidget(PanelTime);
    BitBtn3 = Named(new QPushButton(QStringLiteral("Calculate"), tablePage), "BitBtn3");
    row1->addWidget(BitBtn3);
    PanelProgress = Named(new QWidget(tablePage), "PanelProgress");
    auto* progressLayout = new QHBoxLayout(PanelProgress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    Gauge = Named(new QProgressBar(PanelProgress), "Gauge1");
    Gauge->setRange(0, 100);
    BitBtn6 = Named(new QPushButton(QStringLiteral("Break"), PanelProgress), "BitBtn6");
    progressLayout->addWidget(Gauge);
    progressLayout->addWidget(BitBtn6);
    // The progress panel and the Calculate button take turns: BitBtn3Click shows one and hides the
    // other for the length of the calculation.
    PanelProgress->setVisible(false);
    row1->addWidget(PanelProgress);
    row1->addStretch(1);

    ComboZodiac = Named(new QComboBox(tablePage), "ComboZodiac");
    for (const std::string& s : EphemerisQuantityNames())
        ComboZodiac->addItem(Text(s));
    row2->addWidget(new QLabel(QStringLiteral("Zodiac"), tablePage));
    row2->addWidget(ComboZodiac);
    ComboTechniques = Named(new QComboBox(tablePage), "ComboTechniques");
    row2->addWidget(new QLabel(QStringLiteral("Techniques"), tablePage));
    row2->addWidget(ComboTechniques);
    ComboFormat = Named(new QComboBox(tablePage), "ComboFormat");
    ComboFormat->setFont(platform::WidgetFont("OrvuFont"));
    for (const std::string& s : EphemerisFormatExamples())
        ComboFormat->addItem(Text(s)); // a glyph-drawn list of the symbol font
    row2->addWidget(new QLabel(QStringLiteral("Format"), tablePage));
    row2->addWidget(ComboFormat);
    SpinH = Named(new QSpinBox(tablePage), "SpinH");
    SpinH->setRange(1, 100);
    row2->addWidget(new QLabel(QStringLiteral("H"), tablePage));
    row2->addWidget(SpinH);
    BitBtn1 = Named(new QPushButton(QStringLiteral("Transit"), tablePage), "BitBtn1");
    BitBtn7 = Named(new QPushButton(QStringLiteral("Natal"), tablePage), "BitBtn7");
    BitBtn1->setFont(platform::WidgetFont("OrvuFont"));
    BitBtn7->setFont(platform::WidgetFont("OrvuFont"));
    row2->addWidget(BitBtn1);
    row2->addWidget(BitBtn7);
    CheckPath = Named(new QCheckBox(QStringLiteral("Path"), tablePage), "CheckPath");
    CheckNat = Named(new QCheckBox(QStringLiteral("Nat"), tablePage), "CheckNat");
    CheckPointRx = Named(new QCheckBox(QStringLiteral("Point Rx"), tablePage), "CheckPointRx");
    CheckPointRx->setChecked(true);
    row2->addWidget(CheckPath);
    row2->addWidget(CheckNat);
    row2->addWidget(CheckPointRx);
    row2->addStretch(1);

    StringGrid1 = Named(new QTableView(tablePage), "StringGrid1");
    // The grid is the model's parent and frees it, so model_ is a plain pointer that must not be
    // deleted here.
    model_ = new TEphemerisGridModel(table_, StringGrid1);
    StringGrid1->setModel(model_);
    StringGrid1->setFont(platform::WidgetFont("OrvuFont"));
    StringGrid1->horizontalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(96);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255, 255, 0); selection-color: black; }"));
    // The grid stays hidden until FillGrid has something to show.
    StringGrid1->setVisible(false);
    tableLayout->addWidget(StringGrid1, 1);

    auto* exports = new QHBoxLayout;
    ButtonTable = Named(new QPushButton(QStringLiteral("Table"), tablePage), "ButtonTable");
    ButtonHtml = Named(new QPushButton(QStringLiteral("HTML"), tablePage), "ButtonHtml");
    ButtonHtml->setToolTip(QStringLiteral("HTML Document"));
    ButtonSpreadsheet = Named(new QPushButton(QStringLiteral("Spreadsheet"), tablePage), "ButtonSpreadsheet");
    exports->addWidget(ButtonTable);
    exports->addWidget(ButtonHtml);
    exports->addWidget(ButtonSpreadsheet);
    exports->addStretch(1);
    tableLayout->addLayout(exports);
    StatusStrip = Named(new TFlickerFreePaintBox(tablePage), "PaintBoxStatus");
    StatusStrip->setFixedHeight(20);
    StatusStrip->OnPaint = [this](QWidget* Sender, platform::Canvas& Canvas) {
        Canvas.font.Bold = true;
        // The height of a sample word centres the line in the strip, so it does not shift with the
        // text shown.
        const int h = Canvas.TextHeight("Noon");
        TextOutWithCodes(Canvas, 10, (Sender->height() - h) / 2, statusText_);
    };
    tableLayout->addWidget(StatusStrip);
    PageControl->addTab(tablePage, QStringLiteral("Table"));

    // The vertical diagram.
    auto* vertical = Named(new QWidget(PageControl), "TabVertical");
    auto* vLayout = new QVBoxLayout(vertical);
    ScrollBox1 = Named(new QScrollArea(vertical), "ScrollBox1");
    // Made without a parent because setWidget below hands the paint box over to the scroll area,
    // which then owns it.
    PaintBox1 = Named(new TFlickerFreePaintBox, "PaintBox1");
    PaintBox1->setCursor(Qt::CrossCursor);
    // Without tracking Qt reports moves only while a button is held, and the readout under the
    // pointer would stand still.
    PaintBox1->setMouseTracking(true);
    ScrollBox1->setWidget(PaintBox1);
    // ResizeVerticalDiagram sets the size of the paint box; a resizable widget would be fitted to
    // the viewport by the scroll area instead.
    ScrollBox1->setWidgetResizable(false);
    vLayout->addWidget(ScrollBox1, 1);
    auto* vBottom = new QHBoxLayout;
    vLayout->addLayout(vBottom);
    PaintBoxLegend = Named(new TFlickerFreePaintBox(vertical), "PaintBoxLegend");
    PaintBoxLegend->setFixedSize(264, 23);
    vBottom->addWidget(PaintBoxLegend);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    SpinUp = Named(new QToolButton(vertical), "SpinUp");
    SpinUp->setArrowType(Qt::UpArrow);
    SpinDown = Named(new QToolButton(vertical), "SpinDown");
    SpinDown->setArrowType(Qt::DownArrow);
    spin->addWidget(SpinUp);
    spin->addWidget(SpinDown);
    vBottom->addLayout(spin);
    PanelTouched = Named(new QLabel(vertical), "PanelTouched");
    PanelTouched->setFont(platform::WidgetFont("OrvuFont"));
    // A label does not paint its own background by default, so without this the pale yellow set
    // below would not show.
    PanelTouched->setAutoFillBackground(true);
    {
        QPalette pale = PanelTouched->palette();
        pale.setColor(QPalette::Window, QColor(255, 255, 185));
        PanelTouched->setPalette(pale);
    }
    PanelTouched->setMinimumWidth(200);
    vBottom->addWidget(PanelTouched, 1);
    LabelReadout = Named(new QLabel(vertical), "LabelReadout");
    LabelReadout->setFont(platform::WidgetFont("OrvuFont"));
    vBottom->addWidget(LabelReadout, 2);
    auto* vOptions = new QHBoxLayout;
    vLayout->addLayout(vOptions);
    vOptions->addWidget(new QLabel(QStringLiteral("Proportions"), vertical));
    SpinProportions = Named(new QSpinBox(vertical), "SpinProportions");
    SpinProportions->setRange(1, 10);
    SpinProportions->setValue(2);
    // Matches the checked Stretch box below: the proportions count only when stretching is off,
    // and the Stretch handler switches this box accordingly.
    SpinProportions->setEnabled(false);
    vOptions->addWidget(SpinProportions);
    CheckStretch = Named(new QCheckBox(QStringLiteral("Stretch"), vertical), "CheckStretch");
    CheckStretch->setChecked(true);
    vOptions->addWidget(CheckStretch);
    vOptions->addWidget(new QLabel(QStringLiteral("W"), vertical));
    SpinW = Named(new QSpinBox(vertical), "SpinW");
    SpinW->setRange(1, 10);
    vOptions->addWidget(SpinW);
    CheckPlanets = Named(new QCheckBox(QStringLiteral("Planets"), vertical), "CheckPlanets");
    CheckNatalBand = Named(new QCheckBox(QStringLiteral("Natal"), vertical), "CheckNatalBand");
    CheckVerticalGrids =
        Named(new QCheckBox(QStringLiteral("Verical Grids"), vertical), "CheckVerticalGrids");
    CheckHorizontalGrids =
        Named(new QCheckBox(QStringLiteral("Horiz. Grids"), vertical), "CheckHorizontalGrids");
    for (QCheckBox* c : {CheckPlanets, CheckNatalBand, CheckVerticalGrids, CheckHorizontalGrids}) {
        c->setChecked(true);
        vOptions->addWidget(c);
    }
    vOptions->addStretch(1);
    PageControl->addTab(vertical, QStringLiteral("Vertical Diagram"));
    overlay1_ = new platform::TrackingOverlay(PaintBox1);

    // The horizontal diagram.
    auto* horizontal = Named(new QWidget(PageControl), "TabHorizontal");
    auto* hPage = new QVBoxLayout(horizontal);
    auto* hLayout = new QHBoxLayout;
    hPage->addLayout(hLayout);
    ComboModule = Named(new QComboBox(horizontal), "ComboModule");
    for (const std::string& s : EphemerisModuleNames())
        ComboModule->addItem(Text(s));
    CheckNatalTransit =
        Named(new QCheckBox(QStringLiteral("Natal/Transit"), horizontal), "CheckNatalTransit");
    CheckTransitTransit =
        Named(new QCheckBox(QStringLiteral("Transit/Transit"), horizontal), "CheckTransitTransit");
    CheckNatalTransit->setChecked(true);
    CheckTransitTransit->setChecked(false);
    ComboTransitRef = Named(new QComboBox(horizontal), "ComboTransitRef");
    ComboNatalRef = Named(new QComboBox(horizontal), "ComboNatalRef");
    ComboTransitRef->setFont(platform::WidgetFont("OrvuFont"));
    ComboNatalRef->setFont(platform::WidgetFont("OrvuFont"));
    SearchGauge = Named(new QProgressBar(horizontal), "SearchGauge");
    // The gauge starts at 1, not 0, which is why RunAspectSearch limits its percentage to 1..100.
    SearchGauge->setRange(1, 100);
    SearchGauge->setVisible(false);
    hLayout->addWidget(new QLabel(QStringLiteral("Transit midpoints to"), horizontal));
    hLayout->addWidget(ComboTransitRef);
    hLayout->addWidget(new QLabel(QStringLiteral("Natal midpoints to"), horizontal));
    hLayout->addWidget(ComboNatalRef);
    hLayout->addStretch(1);
    PaintBox2 = Named(new TFlickerFreePaintBox(horizontal), "PaintBox2");
    PaintBox2->setCursor(Qt::CrossCursor);
    PaintBox2->setMouseTracking(true);
    PaintBox2->setMinimumSize(200, 150);
    hPage->addWidget(PaintBox2, 1);
    // The button is a child of the paint box and lies over the top left corner of the drawing,
    // outside any layout.
    SpeedButtonPrint = Named(new QToolButton(PaintBox2), "SpeedButtonPrint");
    SpeedButtonPrint->setText(QStringLiteral("P"));
    SpeedButtonPrint->setToolTip(QStringLiteral("Picture, clipboard or printer"));
    SpeedButtonPrint->setGeometry(0, 0, 18, 18);
    overlay2_ = new platform::TrackingOverlay(PaintBox2);
    // Later children of a widget are stacked above earlier ones, so the button is raised again
    // after the overlay has been set up on the same paint box.
    SpeedButtonPrint->raise();
    auto* hBottom = new QHBoxLayout;
    hPage->addLayout(hBottom);
    hBottom->addWidget(new QLabel(QStringLiteral("Module"), horizontal));
    hBottom->addWidget(ComboModule);
    hBottom->addWidget(new QLabel(QStringLiteral("Width"), horizontal));
    SpinWidth = Named(new QSpinBox(horizontal), "SpinWidth");
    SpinWidth->setRange(1, 10);
    hBottom->addWidget(SpinWidth);
    hBottom->addWidget(CheckNatalTransit);
    hBottom->addWidget(CheckTransitTransit);
    CheckAspects = Named(new QCheckBox(QStringLiteral("Aspects"), horizontal), "CheckAspects");
    CheckNatalLines = Named(new QCheckBox(QStringLiteral("Natal"), horizontal), "CheckNatalLines");
    CheckNatalLines->setChecked(true);
    CheckPrice = Named(new QCheckBox(QStringLiteral("Price"), horizontal), "CheckPrice");
    CheckPrice->setChecked(true);
    hBottom->addWidget(CheckAspects);
    hBottom->addWidget(CheckNatalLines);
    hBottom->addWidget(CheckPrice);
    hBottom->addWidget(SearchGauge);
    ListBoxContacts = Named(new QListWidget(horizontal), "ListBoxContacts");
    ListBoxContacts->setFont(platform::WidgetFont("OrvuFont"));
    ListBoxContacts->setMaximumHeight(80);
    hBottom->addWidget(ListBoxContacts, 1);
    PageControl->addTab(horizontal, QStringLiteral("Horizontal Diagram"));

    PanelQuantity = Named(new QLabel(this), "PanelQuantity");
    PanelQuantity->setAutoFillBackground(true);
    QPalette yellow = PanelQuantity->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    PanelQuantity->setPalette(yellow);
    PanelReadout = Named(new QLabel(this), "PanelReadout");
    PanelZoom = Named(new QWidget(this), "PanelZoom");
    auto* zoom = new QHBoxLayout(PanelZoom);
    zoom->setContentsMargins(0, 0, 0, 0);
    // The order of these five is shared with the texts, with the zooms array further down and with
    // the flags that EphemerisZoomButtons returns. A button moved in one place has to move in all
    // of them.
    const char* zoomNames[5] = {"ZoomReset", "ZoomOut", "ZoomIn", "ZoomLater", "ZoomEarlier"};
    const char* zoomTexts[5] = {"1:1", "-", "+", ">", "<"};
    for (int i = 0; i < 5; ++i) {
        ZoomButtons[static_cast<std::size_t>(i)] = Named(new QToolButton(PanelZoom), zoomNames[i]);
        ZoomButtons[static_cast<std::size_t>(i)]->setText(QString::fromLatin1(zoomTexts[i]));
        zoom->addWidget(ZoomButtons[static_cast<std::size_t>(i)]);
    }
    PanelZoom->setVisible(false);
    top->addStretch(1);
    top->addWidget(PanelReadout);
    top->addWidget(PanelZoom);
    top->addWidget(PanelQuantity);

    // --- wiring ---
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(ButtonTable, &QPushButton::clicked, this, [this] { ExportToTableWindow(); });
    connect(ButtonHtml, &QPushButton::clicked, this, [this] { ExportToHtml(); });
    connect(ButtonSpreadsheet, &QPushButton::clicked, this, [this] { ExportToSpreadsheet(); });
    // For inputs that change the calculated numbers: the diagrams go blank until Calculate is
    // pressed again.
    const auto invalidate = [this] { ClearSeries(); };
    connect(ComboZodiac, &QComboBox::currentIndexChanged, this, invalidate);
    connect(ComboTechniques, &QComboBox::currentIndexChanged, this, invalidate);
    connect(SpinH, &QSpinBox::valueChanged, this, invalidate);
    connect(CheckPath, &QCheckBox::toggled, this, invalidate);
    // The step also sets the length of the span, so the span is worked out again before the status
    // line that shows it.
    connect(ComboStep, &QComboBox::currentIndexChanged, this, [this] {
        ClearSeries();
        RecomputeSpan();
        RebuildStatus();
        // The first five steps, index 0 to 4, use the time of day; for the others the time boxes
        // are hidden.
        PanelTime->setVisible(ComboStep->currentIndex() < 5);
    });
    connect(ButtonTimeOk, &QPushButton::clicked, this, [this] {
        ClearSeries();
        RecomputeSpan();
    });
    // The number of lines moves the end of the span, so an old cursor could lie outside it and is
    // dropped.
    connect(SpinLines, &QSpinBox::valueChanged, this, [this] {
        cursor_ = EphemerisNoCursor;
        ClearSeries();
        RecomputeSpan();
        RebuildStatus();
    });
    // These options change how the numbers are shown, not the numbers, so the table is laid out
    // again without a new calculation. Before the first one there is nothing to lay out.
    const auto refill = [this] {
        if (computed_) FillGrid();
    };
    connect(ComboFormat, &QComboBox::currentIndexChanged, this, refill);
    connect(CheckNat, &QCheckBox::toggled, this, refill);
    connect(CheckPointRx, &QCheckBox::toggled, this, refill);
    // The signals used with this, activated and clicked, come from the user alone. Filling the
    // reference lists in code therefore starts no search, which currentIndexChanged would do.
    const auto search = [this] { RunAspectSearch(); };
    connect(ComboModule, &QComboBox::activated, this, search);
    connect(CheckNatalTransit, &QCheckBox::clicked, this, search);
    connect(CheckTransitTransit, &QCheckBox::clicked, this, search);
    connect(ComboTransitRef, &QComboBox::activated, this, search);
    connect(ComboNatalRef, &QComboBox::activated, this, search);
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int To) { PageChanged(To); });

    PaintBox1->OnPaint = [this](QWidget* Sender, platform::Canvas& Canvas) {
        TVerticalDiagramOptions o;
        o.Natal = CheckNatalBand->isChecked();
        o.Planets = CheckPlanets->isChecked();
        o.VerticalGrids = CheckVerticalGrids->isChecked();
        o.HorizontalGrids = CheckHorizontalGrids->isChecked();
        o.PenWidth = SpinW->value();
        // The diagram is painted from Drawn(), so an outdated series shows as an empty diagram.
        // Without a price link the trade times are passed as null.
        const TVerticalDiagramPaint p = PaintVerticalDiagram(
            Canvas, TRect{0, 0, Sender->width(), Sender->height()}, Drawn(), o, cursor_,
            PriceLink ? &PriceLink->TimeSet.TradeTime : nullptr, readoutDate_, &verticalCurves_);
        lastVerticalRect_ = Sender->rect();
        // Setting a label's text asks for another repaint, so from inside a paint handler it is
        // done only when the text has really changed.
        if (p.Touched != touched_) {
            touched_ = p.Touched;
            PanelTouched->setText(Glyphs(touched_));
        }
    };
    PaintBoxLegend->OnPaint = [this](QWidget* Sender, platform::Canvas& Canvas) {
        PaintVerticalLegend(Canvas, TRect{0, 0, Sender->width(), Sender->height()}, Drawn());
    };
    PaintBox2->OnPaint = [this](QWidget* Sender, platform::Canvas& Canvas) {
        const THorizontalDiagramPaint p =
            PaintHorizontalDiagram(Canvas, TRect{0, 0, Sender->width(), Sender->height()}, Drawn(),
                                   HorizontalView(true), aspects_, &horizontalCurves_);
        // Kept for the mouse handlers: the plot turns a pointer position into a moment and the
        // radius goes into the hover test. Both thus belong to the picture last painted.
        plot2_ = p.Plot;
        radius_ = p.Radius;
        // The value -1000 in dragX_ means that no drag is going on.
        if (dragX_ != -1000) {
            Canvas.pen.Color = platform::clBlack;
            // The pointer may have moved left or up from the start, so the corners are put in
            // order first: a drag from 300 to 120 draws from 120 to 300.
            Canvas.DrawFocusRect(std::min(dragX_, dragToX_), std::min(dragY_, dragToY_),
                                 std::max(dragX_, dragToX_), std::max(dragY_, dragToY_));
        }
    };
    // The mouse handling of both diagrams hangs on this filter; see eventFilter for how the events
    // are shared out.
    PaintBox1->installEventFilter(this);
    PaintBox2->installEventFilter(this);
    const auto repaint1 = [this] { PaintBox1->update(); };
    for (QCheckBox* c : {CheckPlanets, CheckNatalBand, CheckVerticalGrids, CheckHorizontalGrids})
        connect(c, &QCheckBox::toggled, this, repaint1);
    connect(SpinW, &QSpinBox::valueChanged, this, repaint1);
    connect(SpinProportions, &QSpinBox::valueChanged, this, [this] { ResizeVerticalDiagram(); });
    // Proportions and stretching exclude each other, so one box enables the other before the new
    // size is worked out.
    connect(CheckStretch, &QCheckBox::toggled, this, [this](bool On) {
        SpinProportions->setEnabled(!On);
        ResizeVerticalDiagram();
    });
    connect(SpinUp, &QToolButton::clicked, this, [this] { SpinButtonClick(true); });
    connect(SpinDown, &QToolButton::clicked, this, [this] { SpinButtonClick(false); });
    const auto repaint2 = [this] { PaintBox2->update(); };
    for (QCheckBox* c : {CheckAspects, CheckNatalLines, CheckPrice})
        connect(c, &QCheckBox::toggled, this, repaint2);
    connect(SpinWidth, &QSpinBox::valueChanged, this, repaint2);
    connect(SpeedButtonPrint, &QToolButton::clicked, this, [this] { PrintClick(); });
    const EphemerisZoom zooms[5] = {EphemerisZoom::Reset, EphemerisZoom::Out, EphemerisZoom::In,
                                    EphemerisZoom::Later, EphemerisZoom::Earlier};
    // The zoom value is copied into the handler, because the array is local and gone once the
    // constructor returns.
    for (int i = 0; i < 5; ++i)
        connect(ZoomButtons[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
                [this, z = zooms[i]] { ZoomClick(z); });
    // The timer polls for what has no signal here, such as a changed size of the scroll area,
    // about three times a second.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { Timer1Timer(); };
    timer_->SetEnabled(true);

    // Called last, when all the controls and handlers exist.
    FormCreated();
}

// Destroying the objects held by unique_ptr needs their full types, which are known in this file.
TWW_EphemN::~TWW_EphemN() = default;

void TWW_EphemN::SetChartKinds(std::unique_ptr<TScanList> List)
{
    // A null list becomes an empty one, so the later calls of scans_->Count() hold. The Techniques
    // box is filled in FormShow, so a list set after that does not appear there until the next
    // show.
    scans_ = List ? std::move(List) : std::make_unique<TScanList>();
}

// Brings the window back to its starting state each time it is shown: first the data, then the
// controls with their signals blocked, and last the span, status line and diagram size that depend
// on both.
void TWW_EphemN::FormShow()
{
    settings_ = TEphemerisSettings();
    aspects_.clear();
    computed_ = false;
    series_.Clear();
    verticalCurves_.Invalidate();
    horizontalCurves_.Invalidate();
    // Null gives a table without a series. The 1 is the format index and agrees with the entry
    // chosen in ComboFormat below.
    table_.Layout(nullptr, 1, false, true);
    model_->Reset();
    BitBtn7->setText(Glyphs(BodySetToText(settings_.Natal, 0)));
    BitBtn1->setText(Glyphs(BodySetToText(settings_.Transit, 0)));
    // Without an installed selector the two set buttons would have nothing to open, so they stay
    // disabled.
    BitBtn1->setEnabled(ObjectSetSelectorInstalled());
    BitBtn7->setEnabled(ObjectSetSelectorInstalled());
    {
        // Each of these changes would otherwise run ClearSeries or RecomputeSpan while other
        // controls still hold old values. The span is worked out once, at the end.
        const QSignalBlocker b1(SpinLines), b2(ComboStep), b3(ComboZodiac), b4(ComboFormat),
            b5(ComboTechniques);
        SpinLines->setValue(EphemerisDefaultLines);
        ComboStep->setCurrentIndex(EphemerisDefaultStep);
        ComboZodiac->setCurrentIndex(0);
        ComboFormat->setCurrentIndex(1);
        ComboTechniques->clear();
        for (int i = 0; i < scans_->Count(); ++i)
            ComboTechniques->addItem(Text(scans_->GetItem(i).Name));
        // With no chart kinds the index is -1, which BitBtn3Click answers with a message.
        ComboTechniques->setCurrentIndex(scans_->Count() > 0 ? 0 : -1);
    }
    // The place comes from the event chart; if price bars are linked, the moment is then replaced
    // by that of the first bar.
    settings_.Origin = ChartPlaceRecord(ChartRecords[EventChartIndex]);
    if (PriceLink && PriceLink->TimeSet.Count() > 0)
        JCToLocalDateTime(settings_.Origin, PriceLink->TimeSet.Bar(1)->Time);
    PanelTime->setVisible(true);
    page_ = 0;
    {
        // page_ is already 0, and the blocked signal keeps PageChanged from judging the switch by
        // the Path box or the harmonic.
        const QSignalBlocker b(PageControl);
        PageControl->setCurrentIndex(0);
    }
    cursor_ = EphemerisNoCursor;
    readoutDate_.clear();
    dragX_ = -1000;
    // No real pointer position equals INT_MIN, so the next mouse move is sure to rebuild the
    // readout.
    lastMouseX_ = INT_MIN;
    // From 1 to 0 is an empty range: there are no visible rows until a calculation sets them.
    visibleFrom_ = 1, visibleTo_ = 0;
    overlay1_->Clear();
    overlay2_->Clear();
    // HorizontalView tests the enabled state as well, so a checked but disabled box draws no
    // price.
    CheckPrice->setEnabled(PriceLink != nullptr);
    RecomputeSpan();
    RebuildStatus();
    ResizeVerticalDiagram();
}

void TWW_EphemN::ReadSettings()
{
    settings_.Lines = SpinLines->value();
    settings_.StepIndex = ComboStep->currentIndex();
    // The time is kept as decimal hours: 18:45:36 gives 18 + 0.75 + 0.01 = 18.76.
    settings_.TimeHours = SpinHour->value() + SpinMinute->value() / 60.0 + SpinSecond->value() / 3600.0;
    settings_.QuantityIndex = ComboZodiac->currentIndex();
    // The index is -1 when nothing is selected; that and anything past the last quantity fall back
    // to the first one.
    if (settings_.QuantityIndex < 0 || settings_.QuantityIndex >= EphemerisQuantityCount)
        settings_.QuantityIndex = 0;
    settings_.FormatIndex = std::max(0, ComboFormat->currentIndex());
    settings_.Harmonic = SpinH->value();
    settings_.Path = CheckPath->isChecked();
    settings_.NatalRow = CheckNat->isChecked();
    settings_.PointRx = CheckPointRx->isChecked();
}

// Reads the controls first, so the span belongs to what is on the screen now and settings_ is up
// to date for the caller.
void TWW_EphemN::RecomputeSpan()
{
    ReadSettings();
    span_ = EphemerisSpanOf(settings_);
}

// Uses span_ and settings_ as they stand, so RecomputeSpan has to run before it whenever an input
// has changed.
void TWW_EphemN::RebuildStatus()
{
    statusText_ = EphemerisStatusText(settings_.Origin, span_.T1, span_.T2, settings_.Lines);
    StatusStrip->update();
}

void TWW_EphemN::ClearSeries()
{
    // Only the flag falls. series_ and the grid keep the old numbers, so code that shows or
    // exports them must test computed_ or go through Drawn().
    computed_ = false;
    RepaintDiagrams();
}

const TEphemerisSeries& TWW_EphemN::Drawn() const
{
    // Being static, the empty series outlives the call, so the returned reference stays valid for
    // the painters.
    static const TEphemerisSeries none;
    return computed_ ? series_ : none;
}

void TWW_EphemN::RepaintDiagrams()
{
    PaintBox1->update();
    PaintBoxLegend->update();
    PaintBox2->update();
}

void TWW_EphemN::BitBtn3Click()
{
    // The progress callback lets events through, so a second call can arrive while the first is
    // still running; it is turned away here.
    if (calculating_) return;
    RecomputeSpan();
    PanelQuantity->setText(ComboZodiac->currentText());
    // Cleared before the monitor gets its address, or a Break from an earlier run would stop this
    // one at once.
    break_ = false;
    if (ComboTechniques->currentIndex() < 0 && ComboTechniques->count() > 0)
        ComboTechniques->setCurrentIndex(0);
    const int technique = ComboTechniques->currentIndex();
    // Covers both an empty list and a box that has fallen out of step with scans_, either of which
    // would index past the list.
    if (technique < 0 || technique >= scans_->Count()) {
        platform::MessageBox("No chart kinds are available", "", platform::MessageButtons::Ok);
        return;
    }
    // Paint events are handled during the run, and with the flag down they draw an empty diagram
    // instead of the outdated series.
    computed_ = false;
    calculating_ = true;
    PanelProgress->setVisible(true);
    BitBtn3->setVisible(false);
    TEphemerisMonitor monitor;
    monitor.Break = &break_;
    monitor.Progress = [this](int Done, int Total) {
        // Multiplied as long long, since Done * 100 could exceed an int with very many rows; 50 of
        // 200 gives 25. A total of 0 shows 0.
        Gauge->setValue(Total > 0 ? static_cast<int>(static_cast<long long>(Done) * 100 / Total) : 0);
        // Lets the Break button, the repaints and a close of the window through while the loop
        // runs. A handler reached from here must expect calculating_ to be true.
        QApplication::processEvents();
    };
    // The result is collected in a local series, so series_ is not half filled when a handler
    // reads it during the run.
    TEphemerisSeries result;
    const bool done = ComputeEphemerisSeries(settings_, ChartRecords[0], scans_->GetItem(technique),
                                             ProgramChartComputeOptions(), result, monitor);
    calculating_ = false;
    PanelProgress->setVisible(false);
    BitBtn3->setVisible(true);
    // closeEvent refused a close during the run and left this flag. calculating_ is false by now,
    // so the close is no longer refused there, and nothing more is done with a window about to go.
    if (closeRequested_) {
        close();
        return;
    }
    if (!done) {
        // The old series goes too, so the emptied table, the curve caches and the diagrams agree
        // that there is nothing to show.
        series_.Clear();
        verticalCurves_.Invalidate();
        horizontalCurves_.Invalidate();
        table_.Layout(nullptr, 1, false, true);
        model_->Reset();
        return;
    }
    series_ = std::move(result);
    // Both caches hold curves of the former series and must be dropped before the next paint.
    verticalCurves_.Invalidate();
    horizontalCurves_.Invalidate();
    // The order counts from here on: the search reads the reference lists, and the lists are built
    // from the new series.
    FillReferenceLists();
    visibleFrom_ = 1, visibleTo_ = series_.N;
    RunAspectSearch();
    FillGrid();
    cursor_ = series_.T1;
    // Raised before the resize and the repaint, because Drawn() would still hand out the empty
    // series otherwise.
    computed_ = true;
    ResizeVerticalDiagram();
    RepaintDiagrams();
}

void TWW_EphemN::BitBtn6Click()
{
    // The flag is all that is set here: the calculation sees it through the monitor and
    // BitBtn3Click does the clearing up.
    break_ = true;
}

void TWW_EphemN::BitBtn1Click()
{
    TBodySet all;
    BodySetAll(all);
    // The set is edited in place. After a change the old series no longer fits it, so the cursor
    // and the diagrams are dropped until the next calculation.
    if (SelectObjectSet(settings_.Transit, all, "", 0, 200)) {
        cursor_ = EphemerisNoCursor;
        ClearSeries();
        BitBtn1->setText(Glyphs(BodySetToText(settings_.Transit, 0)));
    }
}

void TWW_EphemN::BitBtn7Click()
{
    TBodySet all;
    BodySetAll(all);
    if (SelectObjectSet(settings_.Natal, all, "", 0, 250)) {
        cursor_ = EphemerisNoCursor;
        ClearSeries();
        BitBtn7->setText(Glyphs(BodySetToText(settings_.Natal, 0)));
    }
}

void TWW_EphemN::BitBtn2Click()
{
    // Chart record 4 serves as the working copy for the dialog: its name and place are overwritten
    // here, and whatever it held before is lost.
    TChartRecord& chart = ChartRecords[4];
    chart.ChartName = "TMin";
    SetChartPlace(chart, settings_.Origin, "TMin");
    const ChartDataEditorFunction& editor = ChartDataEditor();
    if (!editor) {
        platform::MessageBox(ChartDataDialogNotAvailableText, "", platform::MessageButtons::Ok);
    } else {
        TChartDataDialogOptions options;
        options.ShowDataBase = false;
        options.MailButton = false;
        options.PersonPanel = false;
        options.ComputerLocation = true;
        options.DateOnly = false;
        // The origin changes only if the dialog is accepted; after a cancel the series stays valid
        // and is not cleared.
        if (editor(chart, 5, "TMin", options)) {
            settings_.Origin = ChartPlaceRecord(chart);
            ClearSeries();
        }
    }
    // Reached on every way through, also after a cancel or without an editor, so the cursor goes
    // in any case.
    cursor_ = EphemerisNoCursor;
    RecomputeSpan();
    RebuildStatus();
}

// Each box has a list of body numbers beside it, and position i in the box belongs to entry i of
// the list. Entry 0 is ITSELF and stands for no reference. A body must be added to both or to
// neither, or the search would use the wrong one.
void TWW_EphemN::FillReferenceLists()
{
    transitRefs_ = {EphemerisNoReference};
    natalRefs_ = {EphemerisNoReference};
    ComboTransitRef->clear();
    ComboNatalRef->clear();
    ComboTransitRef->addItem(QStringLiteral("ITSELF"));
    ComboNatalRef->addItem(QStringLiteral("ITSELF"));
    for (int b = 0; b < EphemerisSlotCount; ++b)
        if (series_.Transit.test(static_cast<std::size_t>(b))) {
            transitRefs_.push_back(b);
            ComboTransitRef->addItem(Text(BodyNames[static_cast<std::size_t>(b)]));
        }
    PositionsRecord natal;
    ChartToPositions(series_.NatalChart, natal);
    const int kind = EphemerisValueKind(series_.QuantityIndex);
    // A natal body is offered only if it is in the chosen set, switched on in the chart and has a
    // usable value for the calculated quantity; otherwise the search would have no position to
    // refer to.
    for (int b = 0; b <= 14; ++b)
        if (series_.Natal.test(static_cast<std::size_t>(b)) &&
            series_.NatalChart.BodyOn[static_cast<std::size_t>(b)] != 0 &&
            IsUsableValue(PositionsValue(natal, kind, b))) {
            natalRefs_.push_back(b);
            ComboNatalRef->addItem(Text(BodyNames[static_cast<std::size_t>(b)]));
        }
    ComboTransitRef->setCurrentIndex(0);
    ComboNatalRef->setCurrentIndex(0);
}

void TWW_EphemN::RunAspectSearch()
{
    // Tests the series instead of computed_, because BitBtn3Click runs the search before it raises
    // that flag. The index is -1 until the reference lists have been filled.
    if (series_.Empty() || ComboTransitRef->currentIndex() < 0 || ComboNatalRef->currentIndex() < 0) return;
    TEphemerisSearch search;
    search.TransitReference = transitRefs_[static_cast<std::size_t>(ComboTransitRef->currentIndex())];
    search.NatalReference = natalRefs_[static_cast<std::size_t>(ComboNatalRef->currentIndex())];
    search.Module = EphemerisModuleOf(ComboModule->currentIndex());
    search.NatalTransit = CheckNatalTransit->isChecked();
    search.TransitTransit = CheckTransitTransit->isChecked();
    SearchGauge->setVisible(true);
    aspects_ = SearchEphemerisAspects(series_, search, [this](int Done, int Total) {
        // Limited to the gauge's range, so the first rows show 1 and not 0.
        SearchGauge->setValue(Total > 0 ? std::clamp(Done * 100 / Total, 1, 100) : 1);
    });
    // The search rewrites the midpoints the horizontal curves are drawn from.
    horizontalCurves_.Invalidate();
    SearchGauge->setVisible(false);
    // The contacts under a resting pointer may have changed, so the next move must not be skipped
    // as one on the same column.
    lastMouseX_ = INT_MIN;
    PaintBox2->update();
}

void TWW_EphemN::FillGrid()
{
    // The format boxes call this directly, without RecomputeSpan, so their new values have to be
    // read here.
    ReadSettings();
    table_.Layout(&series_, settings_.FormatIndex, settings_.NatalRow, settings_.PointRx);
    model_->Reset();
    StringGrid1->setVisible(true);
    const QFontMetrics metrics(StringGrid1->font());
    // The texts are measured as symbol text in the grid's own font, the way the model shows them;
    // plain text could give other widths.
    const std::vector<int> widths = table_.EstimateColumnWidths(
        [&metrics](const std::string& t) { return metrics.horizontalAdvance(Glyphs(t)); });
    for (std::size_t c = 0; c < widths.size(); ++c)
        StringGrid1->setColumnWidth(static_cast<int>(c), widths[c]);
}

bool TWW_EphemN::PageChangeAllowed(int To) const
{
    // A path table has no diagram, so with Path checked every change of page is refused, whatever
    // the target.
    if (CheckPath->isChecked()) return false;
    // The horizontal diagram, page 2, is open to harmonic 1 alone.
    if (To == 2 && SpinH->value() != 1) return false;
    return true;
}

// Qt reports the change after the tab has switched, so a refusal means switching back. page_ holds
// the last page allowed and is where the window returns to.
void TWW_EphemN::PageChanged(int To)
{
    if (To == page_) return;
    if (!PageChangeAllowed(To)) {
        {
            // Blocked, or the way back would come in here as another change of page.
            const QSignalBlocker b(PageControl);
            PageControl->setCurrentIndex(page_);
        }
        platform::MessageBox(EphemerisPageMessage, "", platform::MessageButtons::Ok);
        return;
    }
    page_ = To;
    PanelZoom->setVisible(page_ == 2);
    // The size of the box may be out of date after the time on another page, so it is fitted on
    // arrival.
    if (page_ == 1) ResizeVerticalDiagram();
}

// The result is ordered by column first: cells[c][r] is column c, row r, the same order as in
// CellText.
std::vector<std::vector<std::string>> TWW_EphemN::GridCells() const
{
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(table_.ColCount()));
    for (int c = 0; c < table_.ColCount(); ++c) {
        cells[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(table_.RowCount()));
        for (int r = 0; r < table_.RowCount(); ++r)
            cells[static_cast<std::size_t>(c)].push_back(table_.CellText(c, r));
    }
    return cells;
}

// Builds a separate widget with all texts filled in, because the screen grid forms its texts on
// request. The caller owns it, and it owns its items.
std::unique_ptr<QTableWidget> TWW_EphemN::ExportGrid() const
{
    auto grid = std::make_unique<QTableWidget>(table_.RowCount(), table_.ColCount());
    grid->setFont(StringGrid1->font());
    for (int c = 0; c < table_.ColCount(); ++c) {
        grid->setColumnWidth(c, StringGrid1->columnWidth(c));
        // setItem takes the row first and CellText the column first, so the two indexes change
        // places here.
        for (int r = 0; r < table_.RowCount(); ++r)
            grid->setItem(r, c, new QTableWidgetItem(Text(table_.CellText(c, r))));
    }
    return grid;
}

void TWW_EphemN::ExportToTableWindow()
{
    // After a changed input the grid still shows the old numbers; this test keeps them from being
    // exported under the new settings.
    if (!computed_) return;
    // The grid is held here until the export call returns, since that call gets a reference to it.
    const auto grid = ExportGrid();
    ExecuteGridExport(*grid, "EPHEMERIS");
}

void TWW_EphemN::ExportToHtml()
{
    if (!computed_) return;
    const auto grid = ExportGrid();
    ExecuteHtmlGridDialog(*grid);
}

void TWW_EphemN::ExportToSpreadsheet()
{
    if (!computed_) return;
    // The workbook has one fixed name in the program folder, so a later export goes to the same
    // file as an earlier one.
    const std::filesystem::path file = platform::ProgramFolder() / EphemerisWorkbookName;
    std::string error;
    if (!WriteEphemerisWorkbook(GridCells(), file, error)) {
        platform::MessageBox("Cannot write " + file.string() + ": " + error, "",
                             platform::MessageButtons::Ok);
        // Leaves before the document is opened, so no older workbook of that name is shown in
        // place of the failed one.
        return;
    }
    platform::OpenDocument(file.string(), [] {
        platform::MessageBox(SpreadsheetNotAvailableText, "", platform::MessageButtons::Ok);
    });
}

void TWW_EphemN::closeEvent(QCloseEvent* event)
{
    // BitBtn3Click is still on the stack below this event and will use the members again, so the
    // window must not be destroyed now.
    if (calculating_) {
        // The calculation ends at its next row and the window goes then.
        break_ = true;
        closeRequested_ = true;
        event->ignore();
        return;
    }
    TAjustXYForm::closeEvent(event);
}

void TWW_EphemN::Timer1Timer()
{
    if (computed_) {
        int w = 0, h = 0;
        const QSize view = ScrollBox1->viewport()->size();
        VerticalDiagramBoxSize(CheckStretch->isChecked(), SpinProportions->value(), view.width(),
                               view.height(), w, h);
        // Compared first, so the diagram is not repainted at each tick but only when the viewport
        // or the options call for another size.
        if (PaintBox1->size() != QSize(w, h)) ResizeVerticalDiagram();
    }
    PanelZoom->setVisible(page_ == 2);
    // Worked out again at each tick, so the buttons follow a calculation, a cleared series or a
    // new visible range without being told.
    const std::array<bool, 5> enabled = EphemerisZoomButtons(computed_, series_.N, visibleFrom_, visibleTo_);
    for (std::size_t i = 0; i < ZoomButtons.size(); ++i)
        ZoomButtons[i]->setEnabled(enabled[i]);
    PanelTime->setVisible(ComboStep->currentIndex() < 5);
}

// With Stretch checked or not, the size follows from the viewport and the proportions, so this has
// to run after a change of either.
void TWW_EphemN::ResizeVerticalDiagram()
{
    int w = 0, h = 0;
    const QSize view = ScrollBox1->viewport()->size();
    VerticalDiagramBoxSize(CheckStretch->isChecked(), SpinProportions->value(), view.width(), view.height(),
                           w, h);
    PaintBox1->resize(w, h);
    PaintBox1->update();
}

void TWW_EphemN::PaintBox1MouseMove(int X, int Y, bool LeftHeld)
{
    // Emptied before the tests below, so no old text stays when the pointer leaves the valid range
    // or the series is gone.
    LabelReadout->clear();
    if (!computed_) return;
    const TVerticalDiagramLayout layout =
        VerticalDiagramLayout(TRect{0, 0, PaintBox1->width(), PaintBox1->height()});
    // Time runs down the vertical diagram, so the height of the pointer alone gives the moment.
    const double t = VerticalMomentAt(series_, layout.Plot, Y);
    // The old cross has to go before the new one is drawn, or both would be seen.
    overlay1_->Clear();
    overlay1_->ToggleVertical(X, 0, PaintBox1->height());
    overlay1_->ToggleHorizontal(Y, 0, PaintBox1->width());
    const TVerticalReadout readout = VerticalReadout(series_, settings_.Origin, t);
    if (!readout.Valid) return;
    PanelReadout->setText(Text(readout.Panel));
    // Kept for the painter, which gets the date at the next repaint.
    readoutDate_ = readout.Date;
    LabelReadout->setText(Glyphs(readout.Label));
    if (LeftHeld) {
        cursor_ = t;
        // Outside the series there is no row to point at. Written as a negated range, the test
        // also catches a value that is not a number.
        if (!(cursor_ >= series_.T1 && cursor_ <= series_.T2)) cursor_ = EphemerisNoCursor;
        PaintBox1->update();
    }
}

void TWW_EphemN::SpinButtonClick(bool Up)
{
    if (!computed_) return;
    // The step is taken from the series, so the outdated cursor of a cleared series is not moved;
    // the test above sees to that.
    cursor_ = StepEphemerisCursor(series_, cursor_, Up);
    PaintBox1->update();
}

// Collects the options of the horizontal diagram in one place, so the screen, the hover test and
// the saved pictures use the same range and references.
THorizontalDiagramView TWW_EphemN::HorizontalView(bool Screen) const
{
    THorizontalDiagramView v;
    v.From = visibleFrom_;
    v.To = visibleTo_;
    v.Module = EphemerisModuleOf(ComboModule->currentIndex());
    v.PenWidth = SpinWidth->value();
    v.Natal = CheckNatalLines->isChecked();
    v.Price = CheckPrice->isChecked() && CheckPrice->isEnabled();
    v.Aspects = CheckAspects->isChecked();
    const int t = ComboTransitRef->currentIndex(), n = ComboNatalRef->currentIndex();
    // Before the first calculation the box is empty and its index is -1; the drawing then goes
    // without a reference instead of reading past the list.
    v.TransitReference = t >= 0 && t < static_cast<int>(transitRefs_.size())
                             ? transitRefs_[static_cast<std::size_t>(t)]
                             : EphemerisNoReference;
    v.NatalReference = n >= 0 && n < static_cast<int>(natalRefs_.size())
                           ? natalRefs_[static_cast<std::size_t>(n)]
                           : EphemerisNoReference;
    v.History = PriceLink ? &PriceLink->TimeSet : nullptr;
    v.Screen = Screen;
    return v;
}

void TWW_EphemN::PaintBox2MouseDown(int X, int Y)
{
    if (!computed_) return;
    // The start and the end are the same at first, so the focus rectangle begins with no size.
    dragX_ = dragToX_ = X;
    dragY_ = dragToY_ = Y;
}

void TWW_EphemN::PaintBox2MouseMove(int X, int Y)
{
    if (!computed_) return;
    overlay2_->Clear();
    overlay2_->ToggleVertical(X, 0, PaintBox2->height());
    overlay2_->ToggleHorizontal(Y, 0, PaintBox2->width());
    // During a drag the rectangle is drawn by the paint handler, so each move has to ask for a
    // repaint.
    if (dragX_ != -1000) {
        dragToX_ = X, dragToY_ = Y;
        PaintBox2->update();
    }
    // Many moves stay on the same column, and the texts below are costly to rebuild for each.
    // Setting lastMouseX_ to INT_MIN elsewhere forces the rebuild.
    if (X == lastMouseX_) return;
    lastMouseX_ = X;
    ++hoverRebuilds_;
    // A straight proportion across the plot: with edges at 100 and 500, a pointer at 200 lies a
    // quarter of the way from the first visible moment to the last.
    const double t = static_cast<double>(LinearInterp(
        series_.RowMoment(visibleFrom_), series_.RowMoment(visibleTo_), plot2_.Left, plot2_.Right, X));
    PanelReadout->setText(
        Text(FormatDateTimeText(1, true, t, series_.Zone) + "  " + TimeZoneText(settings_.Origin, false)));
    const THorizontalDiagramView view = HorizontalView(true);
    // The list always holds the contacts of one position, so the former ones go first.
    ListBoxContacts->clear();
    for (const std::string& line :
         EphemerisHoverTexts(series_, aspects_, X, Y, radius_, view.TransitReference, view.NatalReference))
        ListBoxContacts->addItem(Text(line)); // a glyph-drawn list
}

void TWW_EphemN::PaintBox2MouseUp(int X, int Y)
{
    (void)Y;
    // A release without a drag, for example when the press came before the series was ready,
    // changes nothing.
    if (dragX_ == -1000) return;
    const int start = dragX_;
    // The drag ends before the repaint, so the rectangle disappears with it; the start was saved
    // above for the new range.
    dragX_ = -1000;
    // The call changes the visible rows itself; when it reports true, the texts under the pointer
    // belong to the old range and are marked for a rebuild.
    if (computed_ && DragEphemerisWindow(plot2_, series_.N, start, X, visibleFrom_, visibleTo_))
        lastMouseX_ = INT_MIN;
    PaintBox2->update();
}

void TWW_EphemN::ZoomClick(EphemerisZoom Button)
{
    if (!computed_) return;
    // Works on the visible rows in place within 1..N; a repaint is needed only when it reports
    // true.
    if (ZoomEphemerisWindow(Button, series_.N, visibleFrom_, visibleTo_)) {
        lastMouseX_ = INT_MIN;
        PaintBox2->update();
    }
}

void TWW_EphemN::PrintClick()
{
    if (!computed_) return;
    TRect rect{};
    // The natal chart's name is the title offered in the dialog, where it can be changed together
    // with the size, format and destination.
    std::string title = series_.NatalChart.ChartName, fileName;
    int format = 0, destination = 0;
    if (!ExecuteSavePictureDialog({0, 1, 2}, rect, false, PaintBox2->height(), PaintBox2->width(), title, 255,
                                  format, fileName, destination))
        return;
    // A failed save arrives as an exception; it is shown as a message here, so it does not run on
    // into Qt's event handling.
    try {
        WritePicture(destination, format, fileName, rect, title);
    } catch (const std::exception& e) {
        platform::MessageBox(e.what(), "", platform::MessageButtons::Ok);
    }
}

// Destination 2 prints and returns an empty image, 1 puts the bitmap on the clipboard, and other
// values save it to the file. The last two also return the bitmap.
QImage TWW_EphemN::WritePicture(int Destination, int Format, const std::string& FileName, const TRect& Rect,
                                const std::string& Title)
{
    std::vector<TEphemAspInfo> marks = aspects_; // pictures leave the screen's marker positions alone
    if (Destination == 2) {
        QPrinter& printer = platform::ProgramPrinter();
        // The printer is shared by the program, so the destructor puts its orientation back on
        // each way out, also when printing cannot begin.
        struct Orientation
        {
            QPrinter& p;
            QPageLayout::Orientation was;
            ~Orientation() { p.setPageOrientation(was); }
        } keep{printer, printer.pageLayout().orientation()};
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(QStringLiteral("Document Printing ..."));
        QPainter painter;
        if (!painter.begin(&printer)) return {};
        {
            // The canvas works through the painter, so it lives in an inner block and is gone
            // before painter.end() is called.
            platform::Canvas canvas(&painter);
            TRect r = Rect;
            // An empty or reversed rectangle stands for the whole printable page at the printer's
            // resolution.
            if (r.Right <= r.Left || r.Bottom <= r.Top) {
                const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
                r = TRect{0, 0, page.width(), page.height()};
            }
            PaintEphemerisPictureTitle(canvas, r, Title, MainWindowFont.Name);
            PaintHorizontalDiagram(canvas, r, Drawn(), HorizontalView(false), marks);
        }
        painter.end();
        return {};
    }
    const int w = EphemerisPictureSide(Rect.Right - Rect.Left),
              h = EphemerisPictureSide(Rect.Bottom - Rect.Top);
    QImage bitmap(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it has to be filled before anything is drawn on it.
    bitmap.fill(Qt::white);
    {
        // The inner block ends the drawing on the bitmap before it is copied or saved, which must
        // not happen with a painter still active on it.
        platform::Canvas canvas(&bitmap);
        TRect r{0, 0, w, h};
        PaintEphemerisPictureTitle(canvas, r, Title, MainWindowFont.Name);
        PaintHorizontalDiagram(canvas, r, Drawn(), HorizontalView(false), marks);
    }
    if (Destination == 1)
        platform::SetClipboardImage(bitmap);
    else
        SaveBitmapInFormat(bitmap, FileName, Format);
    return bitmap;
}

bool TWW_EphemN::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == PaintBox1 || Watched == PaintBox2) {
        // Other events of the paint boxes, such as paint or resize, fail this cast and go straight
        // to the base class.
        if (const auto* mouse = dynamic_cast<QMouseEvent*>(Event)) {
            const QPoint p = mouse->position().toPoint();
            const bool left = (mouse->buttons() & Qt::LeftButton) != 0;
            if (Watched == PaintBox1) {
                // A press counts as a move with the button held, so a plain click sets the cursor
                // without the pointer having to move.
                if (Event->type() == QEvent::MouseMove || Event->type() == QEvent::MouseButtonPress)
                    PaintBox1MouseMove(p.x(), p.y(), left);
            } else if (Event->type() == QEvent::MouseButtonPress) {
                PaintBox2MouseDown(p.x(), p.y());
            } else if (Event->type() == QEvent::MouseMove) {
                PaintBox2MouseMove(p.x(), p.y());
            } else if (Event->type() == QEvent::MouseButtonRelease) {
                PaintBox2MouseUp(p.x(), p.y());
            }
        }
    }
    // The event is passed on even when it was handled above, so the paint box still gets it unless
    // the base class holds it back.
    return TAjustXYForm::eventFilter(Watched, Event);
}

} // namespace qv
