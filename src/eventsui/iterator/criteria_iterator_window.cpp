/*
 * Runs the modal window in which criteria are chosen on tab pages and turned into events in the
 * caller's list. Construction builds the pages, the first show applies defaults, remembered values
 * and the settings file in that order, and each press of "Add to List" reads the active page into
 * a choices record for its generator. A timer keeps the enabled states current, so few controls
 * need change handlers. Choices outlive the window in three places: statics kept for the run, the
 * shared pick sets, and the settings file, which the destructor writes.
 */
#include "eventsui/iterator/criteria_iterator_window.hpp"

#include "core/bodies/body_sets.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/glyphs/glyph_texts.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controls/shape.hpp"
#include "core/ui/controlsettings/control_settings.hpp"
#include "eventcalc/iterator/criteria_generators.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "events/definition/event_text.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editor/dialogs/editor_small_windows.hpp"
#include "eventsui/editor/dialogs/planets_status_window.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/iterator/criteria_iterator_controls.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/timer.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <filesystem>

namespace qv {

using namespace iterpages;

// Captions and tags in tab order, one row for each PageIndex value. ApplyKinds compares the tag
// with the wanted kinds: a page shows when its tag lies in 0..255 and is in the set. The rows with
// -1 and the one with 1000 are therefore hidden under a filter, and the pages sharing tag 0 come
// and go together.
const std::array<TIteratorPage, IteratorPageCount> IteratorPages = {{
    {"Aspects", 2},
    {"Middle Points", 3},
    {"Position", 0},
    {"Patterns", 0},
    {"Coordinates", 4},
    {"Retrogrates", 1},
    {"Angle Between (FAM)", 8},
    {"Pl. Picture Aspects", 16},
    {"Back/Front", 11},
    {"Move Towards/From", 13},
    {"Planetary Phases", 7},
    {"Stellium", 23},
    {"Zodiacal Aspects", 27},
    {"Angle Between (Value)", 31},
    {"Days of Week", 14},
    {"Planetary Hours", 32},
    {"Artificial Chart", -1},
    {"Gravitation", -1},
    {"Graded Planetary Speed", -1},
    {"Waxing/Waning", -1},
    {"Fundamentals", -1},
    {"Between", 1000},
    {"Key Chart Similarity", 100},
    {"Double Position", 0},
    {"Rises Before", 0},
    {"Options", 0},
}};

namespace {

// What the window remembers between openings, for the rest of the run.
struct Remembered
{
    // Starts with row 0 ticked. The bits are row numbers of FamCoordItems, the order in which
    // FormShow refills the list.
    TByteSet FamCoordinates = MakeByteSet({0});
    // Step and overlap are combo rows, not degrees; BuildFamPage starts the boxes from the same
    // two defaults.
    int FamStep = FamDefaultStep;
    int FamOverlap = FamDefaultOverlap;
    int AspectFrontBack = 0;
    int AspectSearch = 0;
    int AspectCoordinate = 0;
    double AspectOrb = 10.0; // D.MMSS
    bool FamPosition = true;
    bool FamAspects = false;
    int ActivePage = -1; // none yet
};

// Created on the first call and kept until the program ends, so a window opened later finds what
// an earlier one stored.
Remembered& RememberedValues()
{
    static Remembered r;
    return r;
}

// The file name last chosen for saving; empty until SaveEventsListClick has stored one.
std::string& SavedListName()
{
    static std::string name;
    return name;
}

} // namespace

// ---- the diagram ----

TFamDiagramBox::TFamDiagramBox(TWWEv_Iter& Window, QWidget* Parent) : QWidget(Parent), window_(Window)
{
    setObjectName("PaintBox1");
    setMinimumSize(300, 160);
}

// Draws the curves for the step and overlap rows selected now: the single windows in the upper
// band, the sum in the lower. Nothing is cached, so calling update() after a change is enough to
// redraw.
void TFamDiagramBox::paintEvent(QPaintEvent*)
{
    double s = 0, o = 0;
    // s and o are filled by this call. The current orb steps go in as well, which is why StepClick
    // repaints the diagram after editing them.
    FamStepAndOrb(0, 0, window_.Angl_ComboBox_Step->currentIndex(),
                  window_.Angl_ComboBox_Overlap->currentIndex(), IterOrbSteps(), s, o);
    const TFamDiagram d = FamDiagram(s, o, OrbFigureKind, OrbFigureCoef);
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double w = width(), h = height();
    const double left = 0.02 * w, right = 0.98 * w;
    // Spreads the points evenly: point 0 falls on left and the last one on right, hence the
    // division by the count less one.
    auto xOf = [&](int i) { return left + (right - left) * i / (FamDiagramPoints - 1); };
    // The upper band runs from 3 to 70 percent of the height, the lower from 71 percent to the
    // bottom edge. In Qt y grows downwards, so larger values are subtracted from the bottom line
    // of their band.
    const double upperTop = 0.03 * h, upperBottom = 0.70 * h, lowerTop = 0.71 * h, lowerBottom = h;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(left, upperBottom), QPointF(right, upperBottom));

    // The largest valid sum scales the lower curve. NaN entries are skipped, since the result of
    // std::max with NaN depends on the order of its arguments.
    double most = 0;
    for (double v : d.Sum)
        if (!std::isnan(v)) most = std::max(most, v);
    QPainterPath sum;
    // open tells whether the pen is down. A gap lifts it, and the next valid point starts a new
    // stretch with moveTo, so no line is drawn across the gap.
    bool open = false;
    for (int i = 0; i < FamDiagramPoints; ++i) {
        const double v = d.Sum[static_cast<std::size_t>(i)];
        // Testing most here also keeps the division below from running with zero when no sum is
        // positive.
        if (std::isnan(v) || most <= 0) {
            open = false;
            continue;
        }
        // A sum equal to most lands on lowerTop, and half of it in the middle of the band, at
        // 0.855 of the height.
        const QPointF pt(xOf(i), lowerBottom - (lowerBottom - lowerTop) * v / most);
        if (open)
            sum.lineTo(pt);
        else
            sum.moveTo(pt);
        open = true;
    }
    p.setPen(QPen(Qt::gray, 2));
    p.drawPath(sum);

    const QColor colours[] = {Qt::red, Qt::blue, QColor(0, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255)};
    for (int k = 0; k < FamDiagramWindows; ++k) {
        QPainterPath path;
        open = false;
        for (int i = 0; i < FamDiagramPoints; ++i) {
            const double v = d.Windows[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
            // Zero counts as outside the window and lifts the pen here, as NaN does for the sum.
            if (v == 0) {
                open = false;
                continue;
            }
            // Values above 1 are cut at the top of the band instead of running out of it; 1 maps
            // to upperTop and 0.5 lies halfway down.
            const QPointF pt(xOf(i), upperBottom - (upperBottom - upperTop) * std::clamp(v, 0.0, 1.0));
            if (open)
                path.lineTo(pt);
            else
                path.moveTo(pt);
            open = true;
        }
        // There are five colours; windows after the fifth would share the last one, which keeps
        // the index inside the array.
        p.setPen(QPen(colours[std::min(k, 4)], 2));
        p.drawPath(path);
    }
}

// ---- the window ----

TWWEv_Iter::TWWEv_Iter(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Choices of Criteria");
    resize(900, 620);
    auto* outer = new QHBoxLayout(this);
    // The list and the tabs show the same pages; two handlers further down keep their selections
    // equal.
    PageList = new QListWidget(this);
    PageList->setObjectName("PageList");
    PageList->setMinimumWidth(140); // the page names readable beside the pages
    PageList->setMaximumWidth(180);
    outer->addWidget(PageList);
    auto* middle = new QVBoxLayout;
    outer->addLayout(middle, 3);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    middle->addWidget(PageControl1);
    // Tabs, list rows and Pages grow together in table order, which is what lets a PageIndex value
    // address all three.
    for (const TIteratorPage& page : IteratorPages) {
        auto* w = new QWidget(PageControl1);
        w->setProperty("tag", page.Tag);
        Pages.push_back(w);
        PageControl1->addTab(w, QString::fromLatin1(page.Caption));
        PageList->addItem(QString::fromLatin1(page.Caption));
    }
    // The builders fill the empty tabs made above. They have to run before the marker loop, which
    // uses four of their controls, and before the timer can tick, as its handler reads controls
    // from many pages.
    BuildAspectsPage(Pages[AspectsPage]);
    BuildMidpointsPage(Pages[MidpointsPage]);
    BuildFamPage(Pages[FamPage]);
    BuildPicturePage(Pages[PicturePage]);
    BuildValuePage(Pages[ValuePage]);
    BuildOptionsPage(Pages[OptionsPage]);
    BuildStoredControls();
    BuildChartPages();
    BuildPositionPages();
    BuildPatternPage(Pages[PatternsPage]);
    BuildCalendarPages();
    BuildMotionPages();
    BuildPositionPairPages();
    // One control for each orb marker, on the Aspects, Middle Points, FAM and picture pages. The
    // array needs at least as many entries as OrbMarkers, because the loop runs over the latter.
    QWidget* besideOrbs[] = {Asp_Orb, Med_Orb, Angl_ComboBox_Overlap, Pict_Orb};
    for (std::size_t i = 0; i < OrbMarkers.size(); ++i) {
        auto* marker = new TShape(besideOrbs[i]->parentWidget());
        marker->setObjectName(QString("Shape%1").arg(i + 1));
        marker->SetBrushColor(0x000000FF);
        marker->setFixedSize(10, 10);
        marker->hide();
        // The cast holds because these four pages are laid out with a QGridLayout; another layout
        // type there would make it undefined. Column 4 is free, as the pages place their controls
        // in columns 0 to 3.
        static_cast<QGridLayout*>(besideOrbs[i]->parentWidget()->layout())->addWidget(marker, 0, 4);
        OrbMarkers[i] = marker;
    }

    auto* right = new QVBoxLayout;
    outer->addLayout(right, 2);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Several rows can be marked at once, which DeleteClick uses to remove them together.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setFont(platform::WidgetFont("OrvuFont"));
    right->addWidget(ListBox1);
    CountPanel = platform::MakeLabel(this, nullptr, "N=0");
    CountPanel->setObjectName("Panel1");
    right->addWidget(CountPanel);
    // Hidden except while a long generator runs; AddToListClick shows it and hides it again.
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    right->addWidget(Gauge1);
    auto* buttons = new QGridLayout;
    right->addLayout(buttons);
    AddButton = platform::MakeButton(this, "AddButton", "Add to List");
    DeleteButton = platform::MakeButton(this, "DeleteButton", "Delete");
    ClearButton = platform::MakeButton(this, "ClearButton", "Clear List");
    SaveButton = platform::MakeButton(this, "SaveButton", "Save Events List");
    CopyButton = platform::MakeButton(this, "CopyButton", "Copy to Events Clipboard");
    ProfileButton = platform::MakeButton(this, "ProfileButton", "Model Profile");
    OkButton = platform::MakeButton(this, "BitBtnOk", "OK");
    CancelButton = platform::MakeButton(this, "BitBtnCancel", "Cancel");
    QPushButton* all[] = {AddButton,  DeleteButton,  ClearButton, SaveButton,
                          CopyButton, ProfileButton, OkButton,    CancelButton};
    // Fills two columns row by row: entry 5, "Model Profile", goes to row 2, column 1.
    for (int i = 0; i < 8; ++i)
        buttons->addWidget(all[i], i / 2, i % 2);

    connect(AddButton, &QPushButton::clicked, this, [this] { AddToListClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearListClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveEventsListClick(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { CopyToClipboardClick(); });
    connect(ProfileButton, &QPushButton::clicked, this, [this] { ProfileClick(); });
    // OK and Cancel both store the remembered values, so the choices made in a cancelled window
    // are kept too; the two differ in the modal result.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        StoreRemembered();
        SetModalResult(platform::mrOk);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        StoreRemembered();
        SetModalResult(platform::mrCancel);
    });
    // Row -1, which stands for no selection, and rows of hidden tabs are ignored.
    connect(PageList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && PageControl1->isTabVisible(row)) PageControl1->setCurrentIndex(row);
    });
    // Setting the row calls the handler above, which sets the tab again; the comparison here and
    // Qt's silence on an unchanged index end the round trip.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageList->currentRow() != index) PageList->setCurrentRow(index);
        // "Add to List" follows the page at once, not only at the next tick.
        if (ResultList) UpdateControlStates();
    });

    // Creation defaults.
    PageList->setCurrentRow(0);
    // Every 300 ms the states are worked out again from the controls themselves. showEvent
    // switches the timer on.
    timer_ = std::make_unique<platform::Timer>(this, 300);
    timer_->OnTimer = [this] { UpdateControlStates(); };
    FormCreated();
}

// The key chart input is stored first, while the controls still exist, then the settings file is
// written. This happens after OK and Cancel alike.
TWWEv_Iter::~TWWEv_Iter()
{
    StoreKeyChartInput();
    WriteIniFile();
}

// This page adds no events of its own. Its region value goes into the context on each press of
// "Add to List", so it applies to whichever page is added.
void TWWEv_Iter::BuildOptionsPage(QWidget* Page)
{
    auto* g = new QGridLayout(Page);
    g->addWidget(platform::MakeLabel(Page, nullptr, "Extended Region"), 0, 0);
    ExtendedRegion = platform::MakeSpin(Page, "ExtendedRegion", 0, 500, 0);
    ExtendedRegion->setSuffix(" %");
    g->addWidget(ExtendedRegion, 0, 1);
    // Stays hidden unless the request asks for extended orbs; ApplyRequest decides.
    ExtendedOrbBox = new QGroupBox("Extended Orb Optimization", Page);
    ExtendedOrbBox->setObjectName("ExtendedOrbBox");
    ExtendedOrbBox->hide();
    g->addWidget(ExtendedOrbBox, 1, 0, 1, 2);
    g->setRowStretch(2, 1);
}

// Builds the Aspects page as three rows that read like a sentence: first bodies, aspects, second
// bodies. Each row ends in a Split toggle, read when events are added. The buttons without text
// get it from RefreshPickCaptions.
void TWWEv_Iter::BuildAspectsPage(QWidget* Page)
{
    auto* g = new QGridLayout(Page);
    g->addWidget(platform::MakeLabel(Page, nullptr, "One of the planets makes  the aspect to another"), 0, 0,
                 1, 4);
    Asp_ComboBox_Search = platform::MakeCombo(
        Page, "Asp_ComboBox_Search",
        {"Find the time when the aspect is in orb", "Find the culmination of the aspect"});
    g->addWidget(Asp_ComboBox_Search, 1, 0, 1, 4);
    Asp_ComboBox_Rasw1 = ChartCombo(Page, "Asp_ComboBox_Rasw1");
    Asp_BitBtn1 = platform::MakeButton(Page, "Asp_BitBtn1", "");
    // BitBtn6 and, further down, BitBtn7 stand for a ruler condition and not for a body set, so
    // they have their own editor and their own caption text.
    BitBtn6 = platform::MakeButton(Page, "BitBtn6", "");
    SpeedButton3 = platform::Checkable(platform::MakeToolButton(Page, "SpeedButton3", "Split"));
    g->addWidget(Asp_ComboBox_Rasw1, 2, 0);
    g->addWidget(Asp_BitBtn1, 2, 1);
    g->addWidget(BitBtn6, 2, 2);
    g->addWidget(SpeedButton3, 2, 3);
    Asp_BitBtn2 = platform::MakeButton(Page, "Asp_BitBtn2", "");
    SpeedButton4 = platform::Checkable(platform::MakeToolButton(Page, "SpeedButton4", "Split"));
    g->addWidget(Asp_BitBtn2, 3, 1, 1, 2);
    g->addWidget(SpeedButton4, 3, 3);
    Asp_ComboBox_Rasw2 = ChartCombo(Page, "Asp_ComboBox_Rasw2");
    Asp_BitBtn3 = platform::MakeButton(Page, "Asp_BitBtn3", "");
    BitBtn7 = platform::MakeButton(Page, "BitBtn7", "");
    SpeedButton5 = platform::Checkable(platform::MakeToolButton(Page, "SpeedButton5", "Split"));
    g->addWidget(Asp_ComboBox_Rasw2, 4, 0);
    g->addWidget(Asp_BitBtn3, 4, 1);
    g->addWidget(BitBtn7, 4, 2);
    g->addWidget(SpeedButton5, 4, 3);
    // The ten rows are the first ten of IterCoordItems, and CoordCode depends on that when it
    // turns the row back into a code. Leaving out an item in the middle would shift the codes
    // after it.
    Asp_ComboBox_Coord = CoordCombo(Page, "Asp_ComboBox_Coord", IterCoordItems, 10);
    Asp_SpeedButton_Motion =
        platform::Checkable(platform::MakeToolButton(Page, "Asp_SpeedButton_Motion", "Direct/Retrograde"));
    g->addWidget(Asp_ComboBox_Coord, 5, 0, 1, 2);
    g->addWidget(Asp_SpeedButton_Motion, 5, 2, 1, 2);
    Asp_ComboBox_ApplSep = platform::MakeCombo(
        Page, "Asp_ComboBox_ApplSep",
        {"Do not use apply/separate", "Apply aspects only", "Separate aspects only", "Both"});
    g->addWidget(Asp_ComboBox_ApplSep, 6, 0, 1, 2);
    // This box decides which of the next two controls is on show: the single orb for row 0, the
    // button to the table of steps for row 1. UpdateControlStates does the switching.
    Asp_ComboBox_OrbKind = platform::MakeCombo(Page, "Asp_ComboBox_OrbKind", {"Orb=", "Manually"});
    Asp_Orb = Orb(Page, "Asp_Orb", 10.0);
    Asp_OrbButton = platform::MakeButton(Page, "Asp_OrbButton", "Orb");
    g->addWidget(Asp_ComboBox_OrbKind, 7, 0);
    g->addWidget(Asp_Orb, 7, 1);
    g->addWidget(Asp_OrbButton, 7, 2);
    g->addWidget(platform::MakeLabel(Page, nullptr, "H="), 8, 0);
    Asp_Harmonic = platform::MakeSpin(Page, "Asp_Harmonic", 1, 100000, 1);
    g->addWidget(Asp_Harmonic, 8, 1);
    Asp_ComboBox_Natal = platform::MakeCombo(
        Page, "Asp_ComboBox_Natal",
        {"All aspects", "NATAL aspects only", "NOT NATAL aspects", "NOT the SAME planet"});
    g->addWidget(Asp_ComboBox_Natal, 9, 0, 1, 2);
    Asp_ComboBox_FrontBack = platform::MakeCombo(
        Page, "Asp_ComboBox_FrontBack", {"Does not matter", "Front only", "Back only", "Front and Back"});
    g->addWidget(Asp_ComboBox_FrontBack, 9, 2, 1, 2);
    // Label and spin box sit in a panel of their own so that they are hidden and shown together;
    // ApplyRequest shows the panel when the request asks for copies.
    Asp_CopiesPanel = new QWidget(Page);
    auto* c = new QHBoxLayout(Asp_CopiesPanel);
    c->addWidget(platform::MakeLabel(Asp_CopiesPanel, nullptr, "Num of Copies"));
    Asp_Copies = platform::MakeSpin(Asp_CopiesPanel, "Asp_Copies", 1, 20, 1);
    c->addWidget(Asp_Copies);
    Asp_CopiesPanel->hide();
    g->addWidget(Asp_CopiesPanel, 10, 0, 1, 4);
    g->setRowStretch(11, 1);

    auto& sets = IteratorSets();
    connect(Asp_BitBtn1, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Asp_BitBtn1, Asp_ComboBox_Rasw1->currentIndex()); });
    connect(Asp_BitBtn3, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Asp_BitBtn3, Asp_ComboBox_Rasw2->currentIndex()); });
    connect(Asp_BitBtn2, &QPushButton::clicked, this, [this, &sets] { PickAspects(sets.Asp_BitBtn2); });
    connect(BitBtn6, &QPushButton::clicked, this, [this, &sets] {
        EditRulerCondition(sets.BitBtn6, font());
        RefreshPickCaptions();
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this, &sets] {
        EditRulerCondition(sets.BitBtn7, font());
        RefreshPickCaptions();
    });
    // Opens the same step table as the button on the FAM page; both edit the one array behind
    // IterOrbSteps().
    connect(Asp_OrbButton, &QPushButton::clicked, this, [this] { StepClick(); });
}

// Builds the midpoint page. The first two planet buttons share one chart box, so both ends of a
// midpoint are picked for the same chart; the third button has a box of its own.
void TWWEv_Iter::BuildMidpointsPage(QWidget* Page)
{
    auto* g = new QGridLayout(Page);
    g->addWidget(
        platform::MakeLabel(Page, nullptr, "One of the planets is aspected between two other planets"), 0, 0,
        1, 4);
    Med_ComboBox_Search = platform::MakeCombo(
        Page, "Med_ComboBox_Search",
        {"Find the time when the aspect is in orb", "Find the culmination of the aspect"});
    g->addWidget(Med_ComboBox_Search, 1, 0, 1, 4);
    Med_ComboBox_Rasw1 = ChartCombo(Page, "Med_ComboBox_Rasw1");
    Med_BitBtn_Planet1 = platform::MakeButton(Page, "Med_BitBtn_Planet1", "");
    Med_BitBtn_Planet2 = platform::MakeButton(Page, "Med_BitBtn_Planet2", "");
    g->addWidget(Med_ComboBox_Rasw1, 2, 0);
    g->addWidget(Med_BitBtn_Planet1, 2, 1);
    g->addWidget(Med_BitBtn_Planet2, 2, 2);
    Med_BitBtn_Asp = platform::MakeButton(Page, "Med_BitBtn_Asp", "");
    SpeedButton1 = platform::Checkable(platform::MakeToolButton(Page, "SpeedButton1", "Split"));
    g->addWidget(Med_BitBtn_Asp, 3, 1, 1, 2);
    g->addWidget(SpeedButton1, 3, 3);
    Med_ComboBox_Rasw2 = ChartCombo(Page, "Med_ComboBox_Rasw2");
    Med_BitBtn_Planet3 = platform::MakeButton(Page, "Med_BitBtn_Planet3", "");
    SpeedButton2 = platform::Checkable(platform::MakeToolButton(Page, "SpeedButton2", "Split"));
    g->addWidget(Med_ComboBox_Rasw2, 4, 0);
    g->addWidget(Med_BitBtn_Planet3, 4, 1, 1, 2);
    g->addWidget(SpeedButton2, 4, 3);
    // Three rows are offered here against ten on the Aspects page. Both are leading parts of one
    // table, so CoordCode serves both.
    Med_ComboBox_Coord = CoordCombo(Page, "Med_ComboBox_Coord", IterCoordItems, 3);
    Med_Orb = Orb(Page, "Med_Orb", 4.0);
    g->addWidget(Med_ComboBox_Coord, 5, 0, 1, 2);
    g->addWidget(platform::MakeLabel(Page, nullptr, "Orb="), 5, 2);
    g->addWidget(Med_Orb, 5, 3);
    Med_Harmonics = new TCheckListBox(Page);
    Med_Harmonics->setObjectName("Med_Harmonics");
    // Row 0 is "1H" and row 47 "48H", so a row is one less than its harmonic; AddToListClick adds
    // the one back.
    for (int h = 1; h <= 48; ++h)
        Med_Harmonics->AddItem(std::to_string(h) + "H");
    Med_Harmonics->SetChecked(0, true);
    g->addWidget(Med_Harmonics, 6, 0, 1, 4);

    auto& sets = IteratorSets();
    connect(Med_BitBtn_Planet1, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Med_BitBtn_Planet1, Med_ComboBox_Rasw1->currentIndex()); });
    connect(Med_BitBtn_Planet2, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Med_BitBtn_Planet2, Med_ComboBox_Rasw1->currentIndex()); });
    connect(Med_BitBtn_Planet3, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Med_BitBtn_Planet3, Med_ComboBox_Rasw2->currentIndex()); });
    connect(Med_BitBtn_Asp, &QPushButton::clicked, this, [this, &sets] { PickAspects(sets.Med_BitBtn_Asp); });
}

// Builds the FAM page with its diagram. Steps and overlaps are filled from the tables whose row
// numbers the generator and the diagram receive, so both boxes must keep table order.
void TWWEv_Iter::BuildFamPage(QWidget* Page)
{
    auto* g = new QGridLayout(Page);
    g->addWidget(platform::MakeLabel(Page, nullptr, "The Angle Between Any Two Planets Is:"), 0, 0, 1, 4);
    Angl_ComboBox_Rasw1 = ChartCombo(Page, "Angl_ComboBox_Rasw1");
    Angl_Planet1_BitBtn = platform::MakeButton(Page, "Angl_Planet1_BitBtn", "");
    Angl_ComboBox_Rasw2 = ChartCombo(Page, "Angl_ComboBox_Rasw2");
    Angl_Planet2_BitBtn = platform::MakeButton(Page, "Angl_Planet2_BitBtn", "");
    g->addWidget(Angl_ComboBox_Rasw1, 1, 0);
    g->addWidget(Angl_Planet1_BitBtn, 1, 1);
    g->addWidget(Angl_ComboBox_Rasw2, 2, 0);
    g->addWidget(Angl_Planet2_BitBtn, 2, 1);
    // Left empty here: FormShow fills the rows and ticks the remembered ones.
    Angl_Coords = new TCheckListBox(Page);
    Angl_Coords->setObjectName("CheckListBox1");
    Angl_Coords->setMaximumHeight(110);
    g->addWidget(Angl_Coords, 1, 2, 2, 2);
    Angl_ComboBox_Step = new QComboBox(Page);
    Angl_ComboBox_Step->setObjectName("Angl_ComboBox_Step");
    for (const TFamStepItem& item : FamStepItems)
        Angl_ComboBox_Step->addItem(QString::fromLatin1(item.Caption));
    Angl_ComboBox_Step->setCurrentIndex(FamDefaultStep);
    Angl_StepButton = platform::MakeButton(Page, "Angl_StepButton", "Step");
    Angl_ComboBox_Overlap = new QComboBox(Page);
    Angl_ComboBox_Overlap->setObjectName("Angl_ComboBox_Overlap");
    for (const TFamOverlapItem& item : FamOverlapItems)
        Angl_ComboBox_Overlap->addItem(QString::fromLatin1(item.Caption));
    Angl_ComboBox_Overlap->setCurrentIndex(FamDefaultOverlap);
    g->addWidget(Angl_ComboBox_Step, 3, 0);
    g->addWidget(Angl_StepButton, 3, 1);
    g->addWidget(Angl_ComboBox_Overlap, 3, 2, 1, 2);
    Angl_Position = platform::MakeCheck(Page, "Angl_Position", "Position", true);
    Angl_Aspects = platform::MakeCheck(Page, "Angl_Aspects", "Aspects between Planets");
    Angl_Angle = platform::MakeCheck(Page, "Angl_Angle", "Angle", true);
    Angl_MiddlePoints = platform::MakeCheck(Page, "Angl_MiddlePoints", "Middle Points");
    g->addWidget(Angl_Position, 4, 0);
    g->addWidget(Angl_Aspects, 4, 1);
    g->addWidget(Angl_Angle, 4, 2);
    g->addWidget(Angl_MiddlePoints, 4, 3);
    Angl_ComboBox_ApplSep = platform::MakeCombo(Page, "Angl_ComboBox_ApplSep", {"All", "Appl/Sep"});
    g->addWidget(Angl_ComboBox_ApplSep, 5, 0);
    Angl_CopiesPanel = new QWidget(Page);
    auto* c = new QHBoxLayout(Angl_CopiesPanel);
    c->addWidget(platform::MakeLabel(Angl_CopiesPanel, nullptr, "Num of Copies"));
    Angl_Copies = platform::MakeSpin(Angl_CopiesPanel, "Angl_Copies", 1, 20, 1);
    c->addWidget(Angl_Copies);
    Angl_CopiesPanel->hide();
    g->addWidget(Angl_CopiesPanel, 5, 1, 1, 2);
    // The diagram reads the step and overlap boxes of this window when it paints, so they have to
    // exist before its first paint.
    Angl_Diagram = new TFamDiagramBox(*this, Page);
    g->addWidget(Angl_Diagram, 6, 0, 1, 4);
    g->setRowStretch(6, 1);

    auto& sets = IteratorSets();
    connect(Angl_Planet1_BitBtn, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Angl_Planet1_BitBtn, Angl_ComboBox_Rasw1->currentIndex()); });
    // 200 is passed as the greatest value, where the first planet button uses the default of
    // PickBodies.
    connect(Angl_Planet2_BitBtn, &QPushButton::clicked, this, [this, &sets] {
        PickBodies(sets.Angl_Planet2_BitBtn, Angl_ComboBox_Rasw2->currentIndex(), 200);
    });
    connect(Angl_StepButton, &QPushButton::clicked, this, [this] { StepClick(); });
    // These two boxes are the controls that paintEvent reads, so a change of either asks for a
    // repaint; the unnamed parameter takes the new index that the signal carries.
    auto repaint = [this](int) { Angl_Diagram->update(); };
    connect(Angl_ComboBox_Step, &QComboBox::currentIndexChanged, this, repaint);
    connect(Angl_ComboBox_Overlap, &QComboBox::currentIndexChanged, this, repaint);
}

// Builds the picture page: the bodies forming the picture in the upper row, the aspects in the
// middle, the aspected bodies below. The checks at the bottom say how many planets a picture may
// have.
void TWWEv_Iter::BuildPicturePage(QWidget* Page)
{
    auto* g = new QGridLayout(Page);
    g->addWidget(platform::MakeLabel(Page, nullptr, "Planetary Picture Aspects"), 0, 0, 1, 4);
    Pict_ComboBox_Search = platform::MakeCombo(
        Page, "Pict_ComboBox_Search",
        {"Find the time when the aspect is in orb", "Find the culmination of the aspect"});
    g->addWidget(Pict_ComboBox_Search, 1, 0, 1, 4);
    Pict_ComboBox_Rasw1 = ChartCombo(Page, "Pict_ComboBox_Rasw1");
    BitBtn_Pict_Obj1 = platform::MakeButton(Page, "BitBtn_Pict_Obj1", "");
    g->addWidget(Pict_ComboBox_Rasw1, 2, 0);
    g->addWidget(BitBtn_Pict_Obj1, 2, 1, 1, 3);
    BitBtn_Pict_Asp = platform::MakeButton(Page, "BitBtn_Pict_Asp", "");
    g->addWidget(BitBtn_Pict_Asp, 3, 1, 1, 3);
    Pict_ComboBox_Rasw2 = ChartCombo(Page, "Pict_ComboBox_Rasw2");
    BitBtn_Pict_Obj2 = platform::MakeButton(Page, "BitBtn_Pict_Obj2", "");
    g->addWidget(Pict_ComboBox_Rasw2, 4, 0);
    g->addWidget(BitBtn_Pict_Obj2, 4, 1, 1, 3);
    // The first five coordinate items, again a leading part of the table for CoordCode.
    Pict_ComboBox_Coord = CoordCombo(Page, "Pict_ComboBox_Coord", IterCoordItems, 5);
    Pict_Orb = Orb(Page, "Pict_Orb", 4.0);
    g->addWidget(Pict_ComboBox_Coord, 5, 0, 1, 2);
    g->addWidget(platform::MakeLabel(Page, nullptr, "Orb="), 5, 2);
    g->addWidget(Pict_Orb, 5, 3);
    g->addWidget(platform::MakeLabel(Page, nullptr, "H="), 6, 0);
    Pict_Harmonic = platform::MakeSpin(Page, "Pict_Harmonic", 1, 100, 1);
    g->addWidget(Pict_Harmonic, 6, 1);
    Pict_One = platform::MakeCheck(Page, "Pict_One", "1 planet");
    Pict_Two = platform::MakeCheck(Page, "Pict_Two", "2 planets", true);
    Pict_Three = platform::MakeCheck(Page, "Pict_Three", "3 planets", true);
    g->addWidget(Pict_One, 7, 0);
    g->addWidget(Pict_Two, 7, 1);
    g->addWidget(Pict_Three, 7, 2);
    g->setRowStretch(8, 1);

    auto& sets = IteratorSets();
    connect(BitBtn_Pict_Obj1, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn_Pict_Obj1, Pict_ComboBox_Rasw1->currentIndex()); });
    connect(BitBtn_Pict_Obj2, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.BitBtn_Pict_Obj2, Pict_ComboBox_Rasw2->currentIndex()); });
    connect(BitBtn_Pict_Asp, &QPushButton::clicked, this,
            [this, &sets] { PickAspects(sets.BitBtn_Pict_Asp); });
}

// Builds the value page. The quantity box, the coordinate list and the checks named in
// StoredControls() may get other values from the settings file after these starting ones.
void TWWEv_Iter::BuildValuePage(QWidget* Page)
{
    auto* g = new QGridLayout(Page);
    BitBtn16 = platform::MakeButton(Page, "BitBtn16", "");
    BitBtn17 = platform::MakeButton(Page, "BitBtn17", "");
    BitBtn27 = platform::MakeButton(Page, "BitBtn27", "");
    g->addWidget(BitBtn16, 0, 0);
    g->addWidget(BitBtn17, 0, 1);
    g->addWidget(BitBtn27, 0, 2);
    ComboBox13 = platform::MakeCombo(Page, "ComboBox13", {"Position", "Velocity", "Acceleration"});
    g->addWidget(ComboBox13, 1, 0);
    CheckListBox3 = new TCheckListBox(Page);
    CheckListBox3->setObjectName("CheckListBox3");
    // Row n of the list becomes bit n of the coordinate set, so the rows have to follow
    // ValueCoordItems.
    for (const TIterCoordItem& item : ValueCoordItems)
        CheckListBox3->AddItem(item.Caption);
    CheckListBox3->SetChecked(0, true);
    CheckListBox3->SetChecked(2, true);
    CheckListBox3->setMaximumHeight(110);
    g->addWidget(CheckListBox3, 1, 1, 2, 2);
    CheckBox20 = platform::MakeCheck(Page, "CheckBox20", "Position", true);
    CheckBox21 = platform::MakeCheck(Page, "CheckBox21", "Angles", true);
    g->addWidget(CheckBox20, 3, 0);
    g->addWidget(CheckBox21, 3, 1);
    CheckBox9 = platform::MakeCheck(Page, "CheckBox9", "Angle Difference", true);
    CheckBox10 = platform::MakeCheck(Page, "CheckBox10", "Sin/Cos");
    CheckBox19 = platform::MakeCheck(Page, "CheckBox19", "Triangle Wave");
    Value_Full360 = platform::MakeCheck(Page, "Value_Full360", "0..360");
    Value_Signed180 = platform::MakeCheck(Page, "Value_Signed180", "-180..+180");
    CheckBox11 = platform::MakeCheck(Page, "CheckBox11", "Max");
    CheckBox12 = platform::MakeCheck(Page, "CheckBox12", "Min");
    CheckBox13 = platform::MakeCheck(Page, "CheckBox13", "Extremum");
    CheckBox14 = platform::MakeCheck(Page, "CheckBox14", "=0");
    QCheckBox* forms[] = {CheckBox9,  CheckBox10, CheckBox19, Value_Full360, Value_Signed180,
                          CheckBox11, CheckBox12, CheckBox13, CheckBox14};
    // Three checks to a row from row 4 on: entry 4, Value_Signed180, lands in row 5, column 1.
    for (int i = 0; i < 9; ++i)
        g->addWidget(forms[i], 4 + i / 3, i % 3);
    g->setRowStretch(8, 1);

    auto& sets = IteratorSets();
    connect(BitBtn16, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn16, 1); });
    connect(BitBtn17, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.BitBtn17, 1); });
    // Wave_H is kept in the settings file under "Options", as Stellium_H is, so harmonics picked
    // here return in a later run.
    connect(BitBtn27, &QPushButton::clicked, this, [this, &sets] {
        PickHarmonics(64, sets.Wave_H);
        RefreshPickCaptions();
    });
}

// Builds controls of the key chart page that are saved and restored through StoredControls().
// UpdateControlStates disables "Add to List" while this page is active.
void TWWEv_Iter::BuildStoredControls()
{
    QWidget* key = Pages[KeyChartPage];
    auto* k = new QGridLayout(key);
    CombineBox = platform::MakeCombo(key, "CombineBox", {"Summation", "Multiplication "});
    k->addWidget(CombineBox, 0, 0);
    CheckBox32 = platform::MakeCheck(key, "CheckBox32", "Angle");
    CheckBox33 = platform::MakeCheck(key, "CheckBox33", "Position in degree");
    // This edit is among the stored controls as well, so 5.0 is a first value that the settings
    // file may replace.
    HEditMask3 = Orb(key, "HEditMask3", 5.0);
    CheckBox34 = platform::MakeCheck(key, "CheckBox34", "in Sign");
    CheckBox36 = platform::MakeCheck(key, "CheckBox36", "Triplicity");
    CheckBox37 = platform::MakeCheck(key, "CheckBox37", "Cardinality");
    QWidget* items[] = {CheckBox32, CheckBox33, HEditMask3, CheckBox34, CheckBox36, CheckBox37};
    for (int i = 0; i < 6; ++i)
        k->addWidget(items[i], 1 + i, 0);
    k->setRowStretch(7, 1);
}

// Builds two pages: first signs and houses, then coordinates in steps. g is the layout of the
// first page and c that of the second.
void TWWEv_Iter::BuildPositionPages()
{
    QWidget* page = Pages[PositionPage];
    auto* g = new QGridLayout(page);
    g->addWidget(platform::MakeLabel(
                     page, nullptr,
                     "Find the time when one of the planets ingresses or is in one of the Signs or one of "
                     "the Houses"),
                 0, 0, 1, 3);
    Pos_ComboBox_Mode = platform::MakeCombo(page, "Pos_ComboBox_Mode", {"Position in", "Ingress in"});
    Pos_ComboBox_Chart = ChartCombo(page, "Pos_ComboBox_Chart");
    // The rows have to match PositionCoordItems, the table AddFromMorePages uses to turn the row
    // into a code. The texts are written out here, so a change to either must be made in both.
    Pos_ComboBox_Coord =
        platform::MakeCombo(page, "Pos_ComboBox_Coord", {"Geo", "Helio", "Siderial", "In Mundo"});
    Pos_ComboBox_Houses = platform::MakeCombo(page, "Pos_ComboBox_Houses", {"Natal House", "Transit House"});
    Pos_BitBtn3 = platform::MakeButton(page, "Pos_BitBtn3", "");
    Pos_BitBtn4 = platform::MakeButton(page, "Pos_BitBtn4", "");
    Pos_BitBtn5 = platform::MakeButton(page, "Pos_BitBtn5", "");
    g->addWidget(Pos_ComboBox_Mode, 1, 0);
    g->addWidget(Pos_ComboBox_Chart, 2, 0);
    g->addWidget(Pos_BitBtn3, 2, 1, 1, 2);
    g->addWidget(Pos_ComboBox_Coord, 3, 0);
    g->addWidget(Pos_BitBtn4, 3, 1, 1, 2);
    g->addWidget(Pos_ComboBox_Houses, 4, 0);
    g->addWidget(Pos_BitBtn5, 4, 1, 1, 2);
    SpeedButton6 = platform::Checkable(platform::MakeToolButton(page, "SpeedButton6", "Split"));
    SpeedButton7 = platform::Checkable(platform::MakeToolButton(page, "SpeedButton7", "Split"));
    // Both toggles start pressed, so an untouched page splits by body and by place.
    SpeedButton6->setChecked(true);
    SpeedButton7->setChecked(true);
    g->addWidget(SpeedButton6, 2, 3);
    g->addWidget(SpeedButton7, 3, 3, 2, 1);
    g->setRowStretch(5, 1);

    page = Pages[CoordinatesPage];
    auto* c = new QGridLayout(page);
    Coord_ComboBox_Chart = ChartCombo(page, "Coord_ComboBox_Chart");
    Coord_Button = platform::MakeButton(page, "Coord_Button", "");
    // Matched by row with CoordinatesCoordItems, as the box of the first page is with its own
    // table.
    Coord_ComboBox_Coord = platform::MakeCombo(page, "Coord_ComboBox_Coord", {"Geo", "Helio", "Phase"});
    Coord_ComboBox_Step =
        platform::MakeCombo(page, "Coord_ComboBox_Step",
                            {"10 min", "15 min", "30 min", "1 deg", "2 deg", "3 deg", "5 deg", "10 deg"}, 5);
    Coord_Presence = platform::MakeCheck(page, "Coord_Presence", "Presence");
    c->addWidget(Coord_ComboBox_Chart, 0, 0);
    c->addWidget(Coord_Button, 0, 1);
    c->addWidget(Coord_ComboBox_Coord, 1, 0);
    c->addWidget(Coord_ComboBox_Step, 1, 1);
    c->addWidget(Coord_Presence, 2, 0);
    c->setRowStretch(3, 1);

    auto& sets = IteratorSets();
    connect(Pos_BitBtn3, &QPushButton::clicked, this,
            [this, &sets] { PickBodies(sets.Pos_BitBtn3, Pos_ComboBox_Chart->currentIndex()); });
    // This button and the next both choose from 1 to 12. What differs is the kind number, 2 here
    // and 3 there, and the same numbers return in RefreshPickCaptions for the button texts.
    connect(Pos_BitBtn4, &QPushButton::clicked, this, [this, &sets] {
        TByteSet s = sets.Pos_BitBtn4;
        if (SelectObjectSet(s, ByteSetRange(1, 12), "", 2, 100)) sets.Pos_BitBtn4 = s;
        RefreshPickCaptions();
    });
    connect(Pos_BitBtn5, &QPushButton::clicked, this, [this, &sets] {
        TByteSet s = sets.Pos_BitBtn5;
        if (SelectObjectSet(s, ByteSetRange(1, 12), "", 3, 100)) sets.Pos_BitBtn5 = s;
        RefreshPickCaptions();
    });
    // The coordinates page always offers the Transit bodies.
    connect(Coord_Button, &QPushButton::clicked, this, [this, &sets] { PickBodies(sets.Coord_Button, 1); });
}

// One list serves reading and writing, so a control added here is both stored and restored. All of
// them must exist by the time it is called, which holds once the constructor has run.
std::vector<QObject*> TWWEv_Iter::StoredControls() const
{
    return {ComboBox13, CheckBox9,  CheckBox10, CheckBox19,    CheckBox11, CheckBox12, CheckBox14,
            CheckBox13, CheckBox20, CheckBox21, CheckListBox3, CheckBox32, CheckBox33, HEditMask3,
            CheckBox34, CheckBox36, CheckBox37, ComboBox23,    ComboBox24, ComboBox25};
}

// The boxes that FormShow switches to Natal when PreferNatal is set. A Natal/Transit box left out
// of this list would keep its default row.
std::vector<QComboBox*> TWWEv_Iter::ChartChoices() const
{
    return {Pos_ComboBox_Chart,       Coord_ComboBox_Chart,     Asp_ComboBox_Rasw1,    Asp_ComboBox_Rasw2,
            Med_ComboBox_Rasw1,       Med_ComboBox_Rasw2,       Angl_ComboBox_Rasw1,   Angl_ComboBox_Rasw2,
            Pict_ComboBox_Rasw1,      Pict_ComboBox_Rasw2,      Figure_ComboBox_Rasw1, Figure_ComboBox_Rasw2,
            Retro_ComboBox_Chart,     Phase_ComboBox_Chart,     Stel_ComboBox_Chart,   Rises_ComboBox_Chart,
            LeftRight_ComboBox_Rasw1, LeftRight_ComboBox_Rasw2, ComeTo_ComboBox_Rasw1, ComeTo_ComboBox_Rasw2,
            Zod_ComboBox_Rasw1,       Zod_ComboBox_Rasw2};
}

// Limits the tabs to pages whose tag is in Kinds and opens the last of them. With {2, 3} the tabs
// Aspects and Middle Points stay, and Middle Points is active.
void TWWEv_Iter::ApplyKinds(const TByteSet& Kinds)
{
    // An empty set means no filter: all tabs and the page list stay.
    if (Kinds.none()) return;
    int last = -1;
    for (int i = 0; i < IteratorPageCount; ++i) {
        const int tag = IteratorPages[static_cast<std::size_t>(i)].Tag;
        // The range is tested first because the set has bits for byte values; a tag such as 1000
        // or -1 must not be used as a bit number.
        const bool visible = tag >= 0 && tag <= 255 && Kinds.test(static_cast<std::size_t>(tag));
        PageControl1->setTabVisible(i, visible);
        if (visible) last = i;
    }
    // If no page matches, the current index is not set here. FormShow may still move to another
    // page later, provided its tab is visible.
    if (last >= 0) PageControl1->setCurrentIndex(last);
    // The list still has a row for every page, hidden tabs included, so it is taken away under a
    // filter.
    PageList->hide();
}

// Carries the caller's request into the controls. RunCriteriaIterator calls it after filling
// Request and before the window is shown.
void TWWEv_Iter::ApplyRequest()
{
    CopiesFlag = Request.Copies != 0;
    Asp_CopiesPanel->setVisible(CopiesFlag);
    Angl_CopiesPanel->setVisible(CopiesFlag);
    // Anything but 1 selects "Summation". This box is not among the stored controls; its row goes
    // back to the caller in the request at the end.
    CombineBox->setCurrentIndex(Request.CombineMode == 1 ? 1 : 0);
    ExtendedOrbBox->setVisible(Request.ExtendedOrb != 0);
}

// Qt can send this event again, for example after the window was hidden; FormShow must run once,
// or it would throw away what the user has chosen.
void TWWEv_Iter::showEvent(QShowEvent* Event)
{
    TOrvuFontForm::showEvent(Event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    timer_->SetEnabled(true);
}

// Sets the starting state in layers, later ones winning: fixed defaults, values remembered in this
// run, the natal preference, the settings file. Changing the order changes which source decides.
void TWWEv_Iter::FormShow()
{
    CancelButton->setText(QString());
    KeyChartCounter = 0;
    Art_ComboBox_Sign->setCurrentIndex(0); // "Aries"
    const Remembered& r = RememberedValues();
    Asp_ComboBox_OrbKind->setCurrentIndex(0);
    // Row 1 is Transit; the chart boxes set below start there too, and PreferNatal may move them
    // to row 0 afterwards.
    Asp_ComboBox_Rasw1->setCurrentIndex(1);
    Asp_ComboBox_Rasw2->setCurrentIndex(1);
    Med_ComboBox_Search->setCurrentIndex(0);
    Med_ComboBox_Coord->setCurrentIndex(0);
    Angl_ComboBox_Rasw1->setCurrentIndex(1);
    Angl_ComboBox_Rasw2->setCurrentIndex(1);
    Pict_ComboBox_Rasw1->setCurrentIndex(1);
    Pict_ComboBox_Rasw2->setCurrentIndex(1);
    Pict_ComboBox_Search->setCurrentIndex(0);
    Pict_ComboBox_Coord->setCurrentIndex(0);
    ComboBox13->setCurrentIndex(0);
    Pos_ComboBox_Houses->setCurrentIndex(0);
    Pos_ComboBox_Chart->setCurrentIndex(1);
    Pos_ComboBox_Coord->setCurrentIndex(0);
    Pos_ComboBox_Mode->setCurrentIndex(0);
    Coord_ComboBox_Coord->setCurrentIndex(0);
    Coord_ComboBox_Chart->setCurrentIndex(1);
    Coord_ComboBox_Step->setCurrentIndex(5); // "3 deg"
    Figure_ComboBox_Rasw1->setCurrentIndex(1);
    Figure_ComboBox_Rasw2->setCurrentIndex(1);
    LeftRight_ComboBox_Rasw1->setCurrentIndex(1);
    LeftRight_ComboBox_Rasw2->setCurrentIndex(1);
    LeftRight_ComboBox_Mode->setCurrentIndex(1); // "Back To"
    ComeTo_ComboBox_Rasw1->setCurrentIndex(1);
    ComeTo_ComboBox_Rasw2->setCurrentIndex(1);
    ComeTo_ComboBox_Mode->setCurrentIndex(0); // "towards"
    Retro_ComboBox_Chart->setCurrentIndex(1);
    Phase_ComboBox_Chart->setCurrentIndex(1);
    Stel_ComboBox_Chart->setCurrentIndex(1);
    Stel_ComboBox_Position->setCurrentIndex(0); // "Center of Gravity located ..."
    Stel_ComboBox_Step->setCurrentIndex(2);     // "3 deg"
    Zod_ComboBox_Rasw1->setCurrentIndex(1);
    Zod_ComboBox_Rasw2->setCurrentIndex(1);
    Zod_ComboBox_Mode->setCurrentIndex(0);
    Zod_ComboBox_Houses->setCurrentIndex(0);
    Zod_Distances->SetChecked(0, true);      // "The same Sign"
    Hours_ComboBox_Mode->setCurrentIndex(0); // "Position"

    // The FAM coordinates, then the remembered values.
    Angl_Coords->clear();
    // The list was emptied first, so its rows are exactly FamCoordItems in table order and bit i
    // of the remembered set belongs to row i.
    for (const TIterCoordItem& item : FamCoordItems)
        Angl_Coords->AddItem(item.Caption);
    for (int i = 0; i < Angl_Coords->Count(); ++i)
        Angl_Coords->SetChecked(i, r.FamCoordinates.test(static_cast<std::size_t>(i)));
    Angl_ComboBox_Step->setCurrentIndex(r.FamStep);
    Angl_ComboBox_Overlap->setCurrentIndex(r.FamOverlap);
    Asp_ComboBox_FrontBack->setCurrentIndex(r.AspectFrontBack);
    Asp_ComboBox_Search->setCurrentIndex(r.AspectSearch);
    Asp_ComboBox_Coord->setCurrentIndex(r.AspectCoordinate);
    // Remembered and set in D.MMSS, without conversion in either direction.
    Asp_Orb->SetValue(r.AspectOrb);
    Angl_Position->setChecked(r.FamPosition);
    Angl_Aspects->setChecked(r.FamAspects);
    // The remembered page may be -1 because nothing was stored yet, or it may be hidden by the
    // filter of this opening; the tab then stays where it is.
    if (r.ActivePage >= 0 && r.ActivePage < IteratorPageCount && PageControl1->isTabVisible(r.ActivePage))
        PageControl1->setCurrentIndex(r.ActivePage);

    // Comes after the defaults above, which put these boxes on Transit and would undo it.
    if (PreferNatal)
        for (QComboBox* box : ChartChoices())
            box->setCurrentIndex(0);
    RefreshPickCaptions();
    FillEventsBox();
    // Read last, so its values replace those set above for the stored controls, the active page
    // and both chart boxes of the Aspects page.
    ReadIniFile();
    // The tab handler hears of changes alone: if the tab index did not move, the list row might
    // still differ, so it is set outright.
    PageList->setCurrentRow(PageControl1->currentIndex());
    UpdateControlStates();
}

// Restores what WriteIniFile saved, under the same section and key names; a key renamed in one of
// the two methods has to be renamed in the other.
void TWWEv_Iter::ReadIniFile()
{
    try {
        // Without a file the method returns at once, so the harmonic sets keep what they hold and
        // are not reset to {1}.
        if (!std::filesystem::exists(ProgramPath(ProgramFolder() + IteratorIniFileName))) return;
        const TSpecIniFile ini(IteratorIniFileName);
        auto& sets = IteratorSets();
        // {1} is the fallback for a missing key: the first harmonic alone.
        ini.ReadByteSet("Options", "Stellium_H", sets.Stellium_H, MakeByteSet({1}));
        ini.ReadByteSet("Options", "Wave_H", sets.Wave_H, MakeByteSet({1}));
        ReadControls(ini, "Controls", StoredControls());
        const int page = ini.ReadInteger("Controls", "PageControl1ActivePageIndex", 0);
        // A page number from the file is used if it exists and its tab is visible under the
        // present filter.
        if (page >= 0 && page < IteratorPageCount && PageControl1->isTabVisible(page))
            PageControl1->setCurrentIndex(page);
        // The current row is the fallback for a missing key, and the clamp keeps a stored number
        // on one of the two rows: -1 becomes 0 and 7 becomes 1.
        Asp_ComboBox_Rasw1->setCurrentIndex(std::clamp(
            ini.ReadInteger("Controls", "Asp_ComboBox_Rasw1ItemIndex", Asp_ComboBox_Rasw1->currentIndex()), 0,
            1));
        Asp_ComboBox_Rasw2->setCurrentIndex(std::clamp(
            ini.ReadInteger("Controls", "Asp_ComboBox_Rasw2ItemIndex", Asp_ComboBox_Rasw2->currentIndex()), 0,
            1));
        // The harmonic sets may have changed, and two buttons show them as text.
        RefreshPickCaptions();
    } catch (const std::exception&) {
        // A file that cannot be read leaves the controls as they start.
    }
}

void TWWEv_Iter::WriteIniFile()
{
    // Before the first show the file has not been read into the controls, so writing now would
    // replace its contents with construction defaults.
    if (!shown_) return;
    try {
        TSpecIniFile ini(IteratorIniFileName);
        const auto& sets = IteratorSets();
        ini.WriteByteSet("Options", "Stellium_H", sets.Stellium_H);
        ini.WriteByteSet("Options", "Wave_H", sets.Wave_H);
        WriteControls(ini, "Controls", StoredControls());
        ini.WriteInteger("Controls", "PageControl1ActivePageIndex", PageControl1->currentIndex());
        ini.WriteInteger("Controls", "Asp_ComboBox_Rasw1ItemIndex", Asp_ComboBox_Rasw1->currentIndex());
        ini.WriteInteger("Controls", "Asp_ComboBox_Rasw2ItemIndex", Asp_ComboBox_Rasw2->currentIndex());
        // Called after all values have been set; an exception on the way skips it and goes to the
        // handler below.
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The window closes all the same.
    }
}

// Copies the choices that FormShow puts back for the next window of this run. Called on OK, on
// Cancel and before FAM events are generated.
void TWWEv_Iter::StoreRemembered()
{
    Remembered& r = RememberedValues();
    // Stored as row bits, the form in which FormShow tests them.
    r.FamCoordinates = CheckedItems(*Angl_Coords);
    r.FamStep = Angl_ComboBox_Step->currentIndex();
    r.FamOverlap = Angl_ComboBox_Overlap->currentIndex();
    r.AspectFrontBack = Asp_ComboBox_FrontBack->currentIndex();
    r.AspectSearch = Asp_ComboBox_Search->currentIndex();
    r.AspectCoordinate = Asp_ComboBox_Coord->currentIndex();
    r.AspectOrb = Asp_Orb->Value();
    r.FamPosition = Angl_Position->isChecked();
    r.FamAspects = Angl_Aspects->isChecked();
    r.ActivePage = PageControl1->currentIndex();
}

// Gives the IteratorPages tag of the current tab, or -1 when no tab is current. Several pages have
// the tag -1 too, so that answer does not prove that no tab is active.
int TWWEv_Iter::ActivePageTag() const
{
    const int i = PageControl1->currentIndex();
    return i >= 0 && i < IteratorPageCount ? IteratorPages[static_cast<std::size_t>(i)].Tag : -1;
}

// Turns the active page into events. The context carries what applies to all pages, the record c
// the page's own choices. Five pages are read here and the rest go through AddFromMorePages.
void TWWEv_Iter::AddToListClick()
{
    // Pending events are processed during the work, so a second click can arrive inside the first.
    // The flag turns it away, and the delete and clear handlers check it too, as they would change
    // the list under the generator.
    if (!ResultList || generating_) return;
    generating_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets waiting paint events run before the long work starts.
    QApplication::processEvents();
    TIterContext context;
    // Generators are given the caller's list itself; there is no separate result to merge
    // afterwards.
    context.Result = ResultList;
    context.ExtendedRegion = ExtendedRegion->value();
    context.Copies = CopiesFlag;
    context.Series = Series;
    const int page = PageControl1->currentIndex();
    // The long generators show their progress and let pending window events run.
    if (page == FamPage || page == PicturePage || page == CoordinatesPage || page == GradedSpeedPage) {
        Gauge1->setValue(0);
        Gauge1->show();
        // Percent goes to a bar with the range 0 to 100. Processing events in here is one reason
        // why the generating_ guard is needed.
        context.Progress = [this](int Percent) {
            Gauge1->setValue(Percent);
            QApplication::processEvents();
        };
    }
    switch (page) {
    case AspectsPage: {
        TAspectPageChoices c;
        c.Search = Asp_ComboBox_Search->currentIndex();
        c.Chart1 = Asp_ComboBox_Rasw1->currentIndex();
        c.Chart2 = Asp_ComboBox_Rasw2->currentIndex();
        // The box knows rows; the generator gets the code that belongs to the row in
        // IterCoordItems.
        c.Coordinate = CoordCode(Asp_ComboBox_Coord);
        c.ApplySeparate = Asp_ComboBox_ApplSep->currentIndex();
        c.SplitMotion = Asp_SpeedButton_Motion->isChecked();
        c.SplitFirst = SpeedButton3->isChecked();
        c.SplitSecond = SpeedButton5->isChecked();
        c.SplitAspects = SpeedButton4->isChecked();
        // D.MMSS to decimal degrees: 1.30 in the edit becomes 1.5.
        c.Orb = DmsToDecimal(Asp_Orb->Value());
        // Row 1 is "Manually". The single orb above is passed either way, even while its edit is
        // hidden.
        c.ManualOrb = Asp_ComboBox_OrbKind->currentIndex() == 1;
        c.Harmonic = Asp_Harmonic->value();
        c.NatalFilter = Asp_ComboBox_Natal->currentIndex();
        c.FrontBack = std::max(Asp_ComboBox_FrontBack->currentIndex(), 0);
        c.NumCopies = Asp_Copies->value();
        GenerateAspects(context, c);
        break;
    }
    case MidpointsPage: {
        TMidpointPageChoices c;
        c.Search = Med_ComboBox_Search->currentIndex();
        c.Chart1 = Med_ComboBox_Rasw1->currentIndex();
        c.Chart2 = Med_ComboBox_Rasw2->currentIndex();
        c.Coordinate = CoordCode(Med_ComboBox_Coord);
        c.Orb = DmsToDecimal(Med_Orb->Value());
        c.SplitAspects = SpeedButton1->isChecked();
        c.SplitBodies = SpeedButton2->isChecked();
        c.Harmonics.reset();
        // Row 0 stands for harmonic 1, so the bit is the row plus one: ticking "1H" and "4H" gives
        // {1, 4}, where CheckedItems would give {0, 3}.
        for (int i = 0; i < Med_Harmonics->Count(); ++i)
            if (Med_Harmonics->Checked(i)) c.Harmonics.set(static_cast<std::size_t>(i + 1));
        GenerateMidpoints(context, c);
        break;
    }
    case FamPage: {
        TFamPageChoices c;
        c.Coordinates = CheckedItems(*Angl_Coords);
        c.Chart1 = Angl_ComboBox_Rasw1->currentIndex();
        c.Chart2 = Angl_ComboBox_Rasw2->currentIndex();
        c.StepItem = Angl_ComboBox_Step->currentIndex();
        c.OverlapItem = Angl_ComboBox_Overlap->currentIndex();
        c.Position = Angl_Position->isChecked();
        c.Aspects = Angl_Aspects->isChecked();
        c.Angle = Angl_Angle->isChecked();
        c.MiddlePoints = Angl_MiddlePoints->isChecked();
        c.ApplySeparate = Angl_ComboBox_ApplSep->currentIndex() == 1;
        c.NumCopies = Angl_Copies->value();
        // Saves the choices before the generator runs, so those behind added FAM events are
        // remembered without waiting for OK or Cancel.
        StoreRemembered();
        GenerateFamAngles(context, c);
        break;
    }
    case PicturePage: {
        TPicturePageChoices c;
        c.Search = Pict_ComboBox_Search->currentIndex();
        // Rasw1 belongs to the bodies that form the picture, Rasw2 to the bodies it aspects.
        c.PictureChart = Pict_ComboBox_Rasw1->currentIndex();
        c.AspectedChart = Pict_ComboBox_Rasw2->currentIndex();
        c.Coordinate = CoordCode(Pict_ComboBox_Coord);
        c.Orb = DmsToDecimal(Pict_Orb->Value());
        c.Harmonic = Pict_Harmonic->value();
        c.OnePlanet = Pict_One->isChecked();
        c.TwoPlanets = Pict_Two->isChecked();
        c.ThreePlanets = Pict_Three->isChecked();
        GeneratePictures(context, c);
        break;
    }
    case ValuePage: {
        TValuePageChoices c;
        c.Coordinates = CheckedItems(*CheckListBox3);
        // No selection counts as row 0, "Position".
        c.Quantity = std::max(ComboBox13->currentIndex(), 0);
        c.Position = CheckBox20->isChecked();
        c.Angles = CheckBox21->isChecked();
        c.AngleDifference = CheckBox9->isChecked();
        c.SinCos = CheckBox10->isChecked();
        c.TriangleWave = CheckBox19->isChecked();
        c.Full360 = Value_Full360->isChecked();
        c.Signed180 = Value_Signed180->isChecked();
        c.Max = CheckBox11->isChecked();
        c.Min = CheckBox12->isChecked();
        c.Extremum = CheckBox13->isChecked();
        c.Zero = CheckBox14->isChecked();
        GenerateAngleValues(context, c);
        break;
    }
    // The answer of AddFromMorePages is not needed: whether or not a page was dealt with, the
    // clean-up below is the same.
    default:
        AddFromMorePages(page, context); // "Options" adds nothing
        break;
    }
    // Hiding a bar that was not shown changes nothing, so the short pages need no test.
    Gauge1->hide();
    generating_ = false;
    // The box is rebuilt from the whole list, which also brings the count and the buttons up to
    // date.
    FillEventsBox();
    QApplication::restoreOverrideCursor();
}

// Rows are collected from top to bottom and used as positions in ResultList, so the box must show
// one line for each event, in list order.
void TWWEv_Iter::DeleteClick()
{
    if (!ResultList || generating_) return;
    std::vector<std::int32_t> rows;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected()) rows.push_back(i);
    // Handed over in one call, since deleting one at a time would shift the rows behind it.
    ResultList->DeleteItems(rows);
    FillEventsBox();
}

// The key chart counter and its list are cleared even when there is no result list. The
// generating_ test comes first because a running generator is still using the result list.
void TWWEv_Iter::ClearListClick()
{
    if (generating_) return;
    KeyChartCounter = 0;
    Key_ChartsAdded->clear();
    if (!ResultList) return;
    ResultList->Clear();
    FillEventsBox();
}

// Asks for a file name and writes the list there. An empty list returns early, matching the
// disabled button. The chosen name becomes the starting point of the next dialog.
void TWWEv_Iter::SaveEventsListClick()
{
    if (!ResultList || ResultList->Count() == 0) return;
    platform::FileDialogOptions options;
    options.title = "Save Events List";
    options.filter = "Models (*.hyp)|*.hyp";
    std::string remembered = SavedListName();
    try {
        // The first time the dialog starts in the Lib folder with the pattern as its name;
        // afterwards the folder and file chosen last are offered. Both come from splitting one
        // path into parent and file name.
        if (remembered.empty()) remembered = ProgramFolder("Lib") + "*.hyp";
        const std::filesystem::path name = ProgramPath(remembered);
        options.initialDir = name.parent_path().string();
        options.defaultName = name.filename().string();
    } catch (const std::exception&) {
    }
    const auto chosen = platform::SaveFileName(options);
    // Cancel leaves here, before the events are changed.
    if (!chosen) return;
    // The two fields are cleared in the live list, not in a copy, so the open window works on with
    // the zeroed values too.
    for (int i = 0; i < ResultList->Count(); ++i) {
        TEvListItem* item = ResultList->ItemPtr(i);
        item->Event.Probab = 0;
        item->Event.GrInd = 0;
    }
    std::filesystem::path file(*chosen);
    // Replaces the last extension or adds one: "list" and "list.txt" both become "list.hyp".
    file.replace_extension(".hyp");
    ResultList->SaveToFile(file.string(), "");
    // The name is kept as the dialog returned it, and for this run of the program.
    SavedListName() = *chosen;
}

void TWWEv_Iter::CopyToClipboardClick()
{
    if (ResultList) EventsClipboardCopy(*ResultList);
}

void TWWEv_Iter::ProfileClick()
{
    if (ResultList) ShowModelProfile(*ResultList);
}

// Edits the manual steps in a small modal window at the mouse pointer. Fill copies them in as text
// and ReadBack copies them out on OK, so Cancel leaves the array alone.
void TWWEv_Iter::StepClick()
{
    TWWEv_Iter_Step step(this);
    step.setFont(font());
    step.move(QCursor::pos());
    step.Fill(IterOrbSteps());
    if (platform::RunModal(step) == platform::mrOk) step.ReadBack(IterOrbSteps());
    // The diagram takes these steps as input, so it is redrawn after either answer.
    Angl_Diagram->update();
}

// Works out each state from the current controls and list, with no memory of earlier calls. That
// makes it fit to be called by the timer, on a tab change and after the list is refilled.
void TWWEv_Iter::UpdateControlStates()
{
    // Applying and separating can be chosen for row 0 alone, the search for the time in orb.
    Asp_ComboBox_ApplSep->setEnabled(Asp_ComboBox_Search->currentIndex() == 0);
    AddButton->setEnabled(PageControl1->currentIndex() != KeyChartPage);
    // Without a list the count is 0, which disables OK, saving and copying just as an empty list
    // does.
    const int n = ResultList ? ResultList->Count() : 0;
    CountPanel->setText(QString("N=%1").arg(n));
    OkButton->setEnabled(n != 0);
    SaveButton->setEnabled(n != 0);
    CopyButton->setEnabled(n != 0);
    // The step table can be opened from this page while the manual row of the step box is
    // selected.
    Angl_StepButton->setEnabled(Angl_ComboBox_Step->currentIndex() == FamManualStep);
    // Presence depends on a series that the caller passes in; without one the check stays greyed.
    Coord_Presence->setEnabled(Series != nullptr);
    const bool manual = Asp_ComboBox_OrbKind->currentIndex() == 1;
    // Exactly one of the edit and the button is switched on, in the same grid row.
    Asp_Orb->setVisible(!manual);
    Asp_OrbButton->setVisible(manual);
    const bool position = ComboBox13->currentIndex() == 0;
    CheckBox10->setEnabled(position);
    CheckBox19->setEnabled(position);
    // These four follow the Sin/Cos check: "Velocity" or "Acceleration" in ComboBox13 greys all
    // six. Their ticks are kept, as disabling a check does not clear it.
    for (QCheckBox* box : {CheckBox11, CheckBox12, CheckBox13, CheckBox14})
        box->setEnabled(CheckBox10->isEnabled());
    Stel_ComboBox_Step->setVisible(Stel_ComboBox_Position->currentIndex() == 0);
    // Both conditions are needed: extended orbs in the request and a region other than 0 percent
    // on the Options page.
    const bool markers = Request.ExtendedOrb != 0 && ExtendedRegion->value() != 0;
    for (TShape* marker : OrbMarkers)
        marker->setVisible(markers);
}

// Decides which bodies a picker may offer. Unrestricted pickers offer all slots; restricted ones
// offer the computed bodies of the natal chart for Chart 0 and the transit bodies for any other
// value, -1 included.
TByteSet TWWEv_Iter::PickReferenceBodies(int Chart) const
{
    if (!RestrictPickers) return ByteSetRange(0, IterBodySlots - 1);
    if (Chart == 0) {
        TByteSet natal;
        ComputedBodiesSet(ChartRecords[0], natal);
        return natal;
    }
    return TransitReferenceBodies();
}

// Lets the user change one of the shared sets. Set refers to the caller's set itself, and the copy
// s keeps a cancelled choice out of it. The captions are refreshed either way.
void TWWEv_Iter::PickBodies(TByteSet& Set, int Chart, int Greatest)
{
    TByteSet s = Set;
    if (SelectObjectSet(s, PickReferenceBodies(Chart), "", 0, Greatest)) Set = s;
    RefreshPickCaptions();
}

void TWWEv_Iter::PickAspects(TByteSet& Set)
{
    // The offered aspects start as 1 to AspectsInUse; 22 and 23 are then taken out. Clearing a bit
    // that is not set changes nothing, so this also works with a smaller AspectsInUse.
    TByteSet reference = ByteSetRange(1, AspectsInUse);
    reference.reset(22);
    reference.reset(23);
    TByteSet s = Set;
    if (SelectObjectSet(s, reference, "", 1, 100)) Set = s;
    RefreshPickCaptions();
}

// Rewrites the texts of the pick buttons from the shared sets. It does so for all pages at once,
// which lets a picker call it without knowing which button it belongs to, but also means that all
// these buttons must exist.
void TWWEv_Iter::RefreshPickCaptions()
{
    const auto& s = IteratorSets();
    // The set texts go through SymbolText before they reach a button, so a new line below should
    // use put and not setText.
    auto put = [](QPushButton* b, const std::string& text) { b->setText(platform::SymbolText(text)); };
    // The second argument tells what the numbers in the set stand for: 0 for bodies, 1 for
    // aspects, 2 and 3 for the two sets of the Position page that run from 1 to 12.
    put(Pos_BitBtn3, BodySetToText(s.Pos_BitBtn3, 0));
    put(Pos_BitBtn4, BodySetToText(s.Pos_BitBtn4, 2));
    put(Pos_BitBtn5, BodySetToText(s.Pos_BitBtn5, 3));
    put(Coord_Button, BodySetToText(s.Coord_Button, 0));
    put(Asp_BitBtn1, BodySetToText(s.Asp_BitBtn1, 0));
    put(Asp_BitBtn3, BodySetToText(s.Asp_BitBtn3, 0));
    put(Asp_BitBtn2, BodySetToText(s.Asp_BitBtn2, 1));
    put(BitBtn6, RulerConditionText(s.BitBtn6));
    put(BitBtn7, RulerConditionText(s.BitBtn7));
    put(Med_BitBtn_Planet1, BodySetToText(s.Med_BitBtn_Planet1, 0));
    put(Med_BitBtn_Planet2, BodySetToText(s.Med_BitBtn_Planet2, 0));
    put(Med_BitBtn_Planet3, BodySetToText(s.Med_BitBtn_Planet3, 0));
    put(Med_BitBtn_Asp, BodySetToText(s.Med_BitBtn_Asp, 1));
    put(Angl_Planet1_BitBtn, BodySetToText(s.Angl_Planet1_BitBtn, 0));
    put(Angl_Planet2_BitBtn, BodySetToText(s.Angl_Planet2_BitBtn, 0));
    put(BitBtn_Pict_Obj1, BodySetToText(s.BitBtn_Pict_Obj1, 0));
    put(BitBtn_Pict_Obj2, BodySetToText(s.BitBtn_Pict_Obj2, 0));
    put(BitBtn_Pict_Asp, BodySetToText(s.BitBtn_Pict_Asp, 1));
    put(BitBtn16, BodySetToText(s.BitBtn16, 0));
    put(BitBtn17, BodySetToText(s.BitBtn17, 0));
    // Harmonics are listed as plain numbers by HarmonicCaption, here and for BitBtn11.
    put(BitBtn27, HarmonicCaption(s.Wave_H));
    put(Figure_Planet1_BitBtn, BodySetToText(s.Figure_Planet1_BitBtn, 0));
    put(Figure_Planet2_BitBtn, BodySetToText(s.Figure_Planet2_BitBtn, 0));
    put(BitBtn8, BodySetToText(s.BitBtn8, 0));
    put(LeftRight_BitBtn_Planet1, BodySetToText(s.LeftRight_BitBtn_Planet1, 0));
    put(LeftRight_BitBtn_Planet2, BodySetToText(s.LeftRight_BitBtn_Planet2, 0));
    put(ComeTo_BitBtn_Planet1, BodySetToText(s.ComeTo_BitBtn_Planet1, 0));
    put(ComeTo_BitBtn_Planet2, BodySetToText(s.ComeTo_BitBtn_Planet2, 0));
    put(BitBtn9, BodySetToText(s.BitBtn9, 0));
    put(BitBtn10, BodySetToText(s.BitBtn10, 0));
    put(BitBtn11, HarmonicCaption(s.Stellium_H));
    put(BitBtn12, BodySetToText(s.BitBtn12, 0));
    put(BitBtn14, BodySetToText(s.BitBtn14, 0));
    put(BitBtn13, RulerConditionText(s.BitBtn13));
    put(BitBtn15, RulerConditionText(s.BitBtn15));
    put(BitBtn26, BodySetToText(s.BitBtn26, 0));
    put(BitBtn29, BodySetToText(s.BitBtn29, 0));
    put(BitBtn30, BodySetToText(s.BitBtn30, 0));
    put(BitBtn31, BodySetToText(s.BitBtn31, 0));
    put(BitBtn32, BodySetToText(s.BitBtn32, 0));
    put(BitBtn39, BodySetToText(s.BitBtn39, 0));
    put(BitBtn38, BodySetToText(s.BitBtn38, 0));
    put(BitBtn40, BodySetToText(s.BitBtn40, 0));
    put(BitBtn41, BodySetToText(s.BitBtn41, 0));
    put(BitBtn28, BodySetToText(s.BitBtn28, 0));
    put(BitBtn22, BodySetToText(s.BitBtn22, 0));
    put(BitBtn23, BodySetToText(s.BitBtn23, 1));
    put(BitBtn24, BodySetToText(s.BitBtn24, 0));
    put(BitBtn34, BodySetToText(s.BitBtn34, 0));
    put(BitBtn35, BodySetToText(s.BitBtn35, 0));
    RefreshKeyChartPanels();
    if (Wax_Coords->Count() > 0) Wax_Coords->SetChecked(0, true);
}

// Rebuilds the box from the list, one row for each text FillStrings returns. DeleteClick uses the
// row numbers as list positions, so no other rows may be added to the box.
void TWWEv_Iter::FillEventsBox()
{
    ListBox1->clear();
    // Without a list the box stays empty and the states are not refreshed here; the timer does
    // that.
    if (!ResultList) return;
    std::vector<std::string> lines;
    ResultList->FillStrings(lines, ' ');
    // The texts are narrow strings, so each is converted to Unicode before Qt gets it.
    for (const std::string& line : lines)
        ListBox1->addItem(platform::ToUnicode(line));
    UpdateControlStates();
}

// ---- 'Manual Orb/Step' ----

TWWEv_Iter_Step::TWWEv_Iter_Step(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle("Manual Orb/Step");
    resize(300, 520);
    auto* v = new QVBoxLayout(this);
    Heading = platform::MakeLabel(this, nullptr, "Orb/Step for Fastest Transit Planet");
    v->addWidget(Heading);
    // 41 rows for 40 steps: row 0 is left unused, so row i belongs to Steps[i - 1] in Fill and
    // ReadBack.
    Grid = new QTableWidget(41, 2, this);
    Grid->setObjectName("StringGrid1");
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    v->addWidget(Grid);
    auto* h = new QHBoxLayout;
    v->addLayout(h);
    OkButton = platform::MakeButton(this, "BitBtnOk", "OK");
    CancelButton = platform::MakeButton(this, "BitBtnCancel", "Cancel");
    h->addWidget(OkButton);
    h->addWidget(CancelButton);
    // OK closes the window if the rows can be read; otherwise it stays open with the refused cell
    // selected.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (CheckRows()) SetModalResult(platform::mrOk);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreated();
}

// Tests the step column from top to bottom and stops at the first text that ReadNumberInput
// refuses. The values read are dropped; ReadBack parses the cells again after the window has
// closed.
bool TWWEv_Iter_Step::CheckRows()
{
    for (int i = 1; i <= 40; ++i) {
        QTableWidgetItem* item = Grid->item(i, 1);
        // A cell without an item has nothing to check and is skipped here, as in ReadBack.
        if (!item) continue;
        double dms = 0;
        if (!ReadNumberInput(platform::FromUnicode(item->text()), dms, Grid)) {
            Grid->setCurrentItem(item);
            return false;
        }
    }
    return true;
}

// Shows the steps as D.MMSS text beside the slot names: 2.5 degrees appears as 2.3, that is 2
// degrees 30 minutes.
void TWWEv_Iter_Step::Fill(const std::array<double, 40>& Steps)
{
    for (int i = 1; i <= 40; ++i) {
        auto* name =
            new QTableWidgetItem(QString::fromLatin1(ChartSlotNames[static_cast<std::size_t>(i - 1)]));
        // The names cannot be edited; the step column can.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(i, 0, name);
        Grid->setItem(i, 1,
                      new QTableWidgetItem(
                          QString::number(DecimalToDms(Steps[static_cast<std::size_t>(i - 1)]), 'g', 8)));
    }
}

// Copies the typed steps back as decimal degrees. Cells that are missing or unreadable leave their
// old step in place.
void TWWEv_Iter_Step::ReadBack(std::array<double, 40>& Steps) const
{
    for (int i = 1; i <= 40; ++i) {
        const QTableWidgetItem* item = Grid->item(i, 1);
        if (!item) continue;
        QString text = item->text().trimmed();
        // A decimal comma is accepted: "2,30" is read as 2.3 and stored as 2.5 degrees.
        text.replace(',', '.');
        bool ok = false;
        const double dms = text.toDouble(&ok);
        if (ok && std::isfinite(dms)) Steps[static_cast<std::size_t>(i - 1)] = DmsToDecimal(dms);
    }
}

// ---- the entry ----

bool RunCriteriaIterator(const QFont& Font, TEvList& ResultList, TFindDynamic* Series, bool PreferNatal,
                         bool RestrictPickers, TIterRequest* Request, const TByteSet& Kinds)
{
    // Runs the window once and returns true for OK. The fields are filled between construction and
    // RunModal, because FormShow runs at the first show and reads PreferNatal, the visible tabs
    // and the list.
    TWWEv_Iter window;
    // Gives the request defined values even when the caller passes none.
    InitIterRequest(window.Request);
    if (Request) window.Request = *Request;
    std::string stepFile;
    try {
        stepFile = IterOrbStepFileName();
        LoadIterOrbSteps(IterOrbSteps(), stepFile);
    } catch (const std::exception&) {
        // Steps are decimal degrees, so each slot falls back to 3 degrees when loading throws.
        IterOrbSteps().fill(3.0);
    }
    // Has to come before the show: FormShow and ReadIniFile move to a stored page if its tab is
    // still visible.
    window.ApplyKinds(Kinds);
    window.RestrictPickers = RestrictPickers;
    window.Art_ComboBox_Page->setCurrentIndex(0);
    window.setFont(Font);
    // The window works on the caller's list itself, so events added before Cancel are not taken
    // out again; the return value tells the caller how the dialog ended.
    window.ResultList = &ResultList;
    window.Series = Series;
    window.PreferNatal = PreferNatal;
    window.ApplyRequest();
    window.UpdateControlStates();
    const bool ok = platform::RunModal(window) == platform::mrOk;
    // Steps changed with the step table are saved after OK and after Cancel alike.
    StoreIterOrbSteps(IterOrbSteps(), stepFile);
    // The request goes back on both answers too, with the combine mode as the box shows it at the
    // end.
    if (Request) {
        *Request = window.Request;
        Request->CombineMode = window.CombineBox->currentIndex();
    }
    return ok;
}

// Puts the entry into a hook, so that code holding the hook can open the window without calling
// this source directly. A second call just sets an equal function again.
void InstallCriteriaIterator()
{
    CriteriaIteratorHook() = [](const QFont& Font, TEvList& ResultList, TFindDynamic* Series,
                                bool PreferNatal, bool RestrictPickers, TIterRequest* Request,
                                const TByteSet& Kinds) {
        return RunCriteriaIterator(Font, ResultList, Series, PreferNatal, RestrictPickers, Request, Kinds);
    };
}

} // namespace qv
