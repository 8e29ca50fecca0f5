// The main window's controls, menu, creation, destruction and small commands.
#include "app/ui/mainwindow/main_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/chart_areas.hpp"
#include "app/mainchart/series_value_slot.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/about/about_window.hpp"
#include "app/ui/mainwindow/closing_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/analysis_object_hooks.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/system_settings.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/time/time_zone.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/gauge.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "platform/code_page.hpp"
#include "platform/path_resolver.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/printing.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_placement.hpp"
#include "platform/ui/wrapping_row.hpp"
#include "prices/events/price_events.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace qv {

std::string TForm1::StatusPanelText(int Panel) const
{
    // The null test covers calls that come before BuildControls has made the bar or in a window
    // without one: reading then gives an empty text, and the setters below do nothing.
    return StatusBar1 ? StatusBar1->PanelText(Panel) : std::string();
}

void TForm1::SetStatusPanelText(int Panel, const std::string& Text)
{
    if (StatusBar1) StatusBar1->SetPanelText(Panel, Text);
}

void TForm1::RepaintStatusBar()
{
    if (StatusBar1) StatusBar1->update();
}

void TForm1::SetStatusBarTag(std::int32_t Tag)
{
    if (StatusBar1) StatusBar1->Tag = Tag;
}

bool TForm1::LbcToolDown() const
{
    // The button is not among those BuildControls makes, so the pointer can still be null here;
    // the tool then counts as not down.
    return SpeedButton100 && SpeedButton100->isChecked();
}

void TForm1::ProcessPendingMessages()
{
    platform::ProcessPendingEvents();
}

QWidget* TForm1::ChartBox()
{
    return PaintBoxM;
}

int TForm1::ViewTimeIndex() const
{
    return ComboBoxViewTime->currentIndex();
}

// Limits the index at the upper end: with the two entries "Time" and "Bar", an Index of 5 becomes
// 1. A negative index leaves the box without a choice, and ViewTimeIndex then gives -1. A real
// change of the entry also runs the command "ComboBoxViewTimeChange", because BuildControls
// connects the box's signal to it.
void TForm1::SetViewTimeIndex(int Index)
{
    ComboBoxViewTime->setCurrentIndex(std::min(Index, ComboBoxViewTime->count() - 1));
}

std::string MainWindowCaption(int BarCapacity)
{
    // The division is by 1000.0 so that a capacity that is no whole number of thousands keeps its
    // fraction: 2500 is handed on as 2.5, where an integer division would give 2.
    return std::string(ProgramTitle) + " (Max=" + FloatToCompactText(false, BarCapacity / 1000.0) +
           "K bars) " + ProgramBuildText();
}

namespace {

// A plain named container. The parent owns it and deletes it, so callers keep the pointer but
// never free it.
QWidget* Region(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// The order matters. The Build steps make the controls, the command table is filled, and the
// window is announced as the program's main window before FormCreate, so that code run from there
// already finds it. FormCreate comes late because it uses the status bar, the axis box and the
// pointer labels without testing them. The command states are set last, when the session's objects
// exist.
TForm1::TForm1(TAnalysisSession& Session) : platform::Form(nullptr), Session(Session)
{
    setObjectName(QStringLiteral("Form1"));
    resize(1200, 800);
    BuildControls();
    BuildMenu();
    BuildViewControls();
    BuildModelButtons();
    BuildEventsPage();
    BuildChartMouseControls();
    BuildCommandControls();
    AddViewCommands();
    // Inserting into the map keeps an entry that is already there, so a handler that an earlier
    // step registered under one of these names stays in force. The names must match the Handler
    // texts of the command map, since controls are bound by name.
    ownCommands_.insert({
        {"SpeedButton5Click", [this] { SpeedButton5Click(); }},
        {"SpeedButton6Click", [this] { SpeedButton6Click(); }},
        {"About1Click", [this] { About1Click(); }},
        {"Pause1Click", [this] { Pause1Click(); }},
        {"Close1Click", [this] { Close1Click(); }},
        {"MainPanael1Click", [this] { MainPanael1Click(); }},
        {"AdditionalPanel1Click", [this] { AdditionalPanel1Click(); }},
        {"SolutionPanel1Click", [this] { SolutionPanel1Click(); }},
        {"ChartingPanel1Click", [this] { ChartingPanel1Click(); }},
        {"PriceChartOnly1Click", [this] { PriceChartOnly1Click(); }},
        {"PricePointer1Click", [this] { PricePointer1Click(); }},
        {"DataPointer1Click", [this] { DataPointer1Click(); }},
        {"MouseMovementCrossHair1Click", [this] { MouseMovementCrossHair1Click(); }},
    });
    StartTimers();
    InstallChartModelSource();
    AddHistoryCommands();
    Form1 = this;
    SetProgramMainWindow(this);
    platform::SetMainForm(this);
    // Other windows open below the menu and the tool bars, where a window staying on top hides none.
    platform::SetKeptClearArea([this] { return MenuAndToolBarsArea(); }, this);
    FormCreate();
    RefreshCommandStates();
}

// This body runs while the controls and members still exist; Qt deletes the child widgets later,
// in the base class. The object that handles the chart's mouse and the window's keys goes first,
// so that no event reaches the tools while FormDestroy frees the session's objects. The global
// pointers are cleared only when they still name this window, which leaves another window's
// registration alone.
TForm1::~TForm1()
{
    delete ChartEvents;
    FormDestroy();
    if (Form1 == this) Form1 = nullptr;
    if (ProgramMainWindow() == this) SetProgramMainWindow(nullptr);
    if (platform::MainForm() == this) platform::SetMainForm(nullptr);
    platform::SetKeptClearArea({}, nullptr);
}

// Starts at the frame's top and ends at the lowest visible bar. For example, with the client area
// starting at y = 130, the menu ending at 152, Panel3 at 188 and Panel6 at 217, the area reaches
// down to 217. When Panel6 is hidden it ends at 188.
QRect TForm1::MenuAndToolBarsArea() const
{
    if (!isVisible() || isMinimized()) return {};
    QRect area = frameGeometry();
    // The top of the client area is the least bottom, so with all three bars hidden the area still
    // covers the title bar.
    int bottom = mapToGlobal(QPoint(0, 0)).y();
    for (const QWidget* bar : std::initializer_list<const QWidget*>{MainMenu1, Panel3, Panel6})
        if (bar && bar->isVisible())
            bottom = std::max(bottom, bar->mapToGlobal(QPoint(0, bar->height())).y());
    area.setBottom(bottom);
    return area;
}

// Makes the fixed regions and their layouts, from the top down: file tool bar, chart area beside
// side panel, status bar. Every control gets a Qt parent that deletes it, so the member pointers
// do not own anything. Other Build steps add to these regions, so this one has to run first.
void TForm1::BuildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The file tool bar.
    Panel3 = Region(this, "Panel3");
    Panel3->setMinimumHeight(36);
    // The tool bars and the side panel do not set the window's least size; a tool bar narrower than
    // its buttons takes a second row rather than cutting their captions.
    Panel3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* files = new platform::WrappingRow(Panel3);
    files->setContentsMargins(2, 2, 2, 2);
    // The command map must hold a row for this control, because the pointer found is used without
    // a test. The cast relies on CommandButton making tool buttons for the tool bars; a row moved
    // to a side-panel page would get a push button and break it. The same holds for SpeedButton5
    // and SpeedButton6 below.
    SpeedButton1 = static_cast<QToolButton*>(CommandButton(*FindCommandRow("SpeedButton1"), Panel3));
    SpeedButton1->setFixedHeight(32);
    files->addWidget(SpeedButton1);
    files->addStretch();
    root->addWidget(Panel3);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    root->addLayout(middle, 1);

    // The chart area.
    Panel5 = Region(this, "Panel5");
    auto* chartArea = new QVBoxLayout(Panel5);
    chartArea->setContentsMargins(0, 0, 0, 0);
    chartArea->setSpacing(0);
    Panel6 = Region(Panel5, "Panel6");
    Panel6->setMinimumHeight(29);
    Panel6->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* tools = new platform::WrappingRow(Panel6);
    tools->setContentsMargins(2, 1, 2, 1);
    SpeedButton5 = static_cast<QToolButton*>(CommandButton(*FindCommandRow("SpeedButton5"), Panel6));
    SpeedButton5->setCheckable(true);
    SpeedButton5->setChecked(true);
    SpeedButton6 = static_cast<QToolButton*>(CommandButton(*FindCommandRow("SpeedButton6"), Panel6));
    SpeedButton6->setCheckable(true);
    // Qt groups auto-exclusive buttons by their parent, so pressing one of the two raises the
    // other, and a click cannot raise the one that is down. Another checkable, auto-exclusive
    // button placed directly in Panel6 joins the same group.
    SpeedButton5->setAutoExclusive(true);
    SpeedButton6->setAutoExclusive(true);
    ComboBoxViewTime = new QComboBox(Panel6);
    ComboBoxViewTime->setObjectName(QStringLiteral("ComboBoxViewTime"));
    ComboBoxViewTime->addItems({QStringLiteral("Time"), QStringLiteral("Bar")});
    CheckBox6 = new QCheckBox(QStringLiteral("Fast Ephemeris"), Panel6);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    StaticTextPricePointer = new QLabel(Panel6);
    StaticTextPricePointer->setObjectName(QStringLiteral("StaticTextPricePointer"));
    StaticTextDataPointer = new QLabel(Panel6);
    StaticTextDataPointer->setObjectName(QStringLiteral("StaticTextDataPointer"));
    tools->addWidget(SpeedButton5);
    tools->addWidget(SpeedButton6);
    tools->addWidget(ComboBoxViewTime);
    tools->addWidget(CheckBox6);
    tools->addWidget(StaticTextPricePointer);
    tools->addWidget(StaticTextDataPointer);
    tools->addStretch();
    chartArea->addWidget(Panel6);

    auto* chartRow = new QHBoxLayout;
    chartRow->setSpacing(0);
    Panel11 = Region(Panel5, "Panel11");
    Panel11->setFixedWidth(29);
    PaintBoxM = new TFlickerFreePaintBox(Panel5);
    PaintBoxM->setObjectName(QStringLiteral("PaintBoxM"));
    PaintBoxM->Color = QV_Screen_BkGroundColor;
    PaintBoxM->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        PaintBoxMPaint(sender, canvas);
    };
    PaintBox1 = Region(Panel5, "PaintBox1");
    PaintBox1->setFixedWidth(3);
    chartRow->addWidget(Panel11);
    chartRow->addWidget(PaintBoxM, 1);
    chartRow->addWidget(PaintBox1);
    chartArea->addLayout(chartRow, 1);
    FlickerFreePaintBox1 = new TFlickerFreePaintBox(Panel5);
    FlickerFreePaintBox1->setObjectName(QStringLiteral("FlickerFreePaintBox1"));
    FlickerFreePaintBox1->setFixedHeight(4);
    FlickerFreePaintBox1->OnPaint = [this](QWidget* sender, platform::Canvas& canvas) {
        FlickerFreePaintBox1Paint(sender, canvas);
    };
    chartArea->addWidget(FlickerFreePaintBox1);
    middle->addWidget(Panel5, 1);

    // The side panel.
    Panel2 = Region(this, "Panel2");
    Panel2->setFixedWidth(173);
    Panel2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto* side = new QVBoxLayout(Panel2);
    side->setContentsMargins(0, 0, 0, 0);
    ListView1 = new QListWidget(Panel2);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setMovement(QListView::Static);
    ListView1->setFixedHeight(64);
    // The entries stand in the order of the tabs added below. The second one reads "ZUR" here but
    // "DidadArizaz" on its tab, so match them by position and not by caption.
    for (const char* entry : {"Solutions", "ZUR", "Portfolio"})
        ListView1->addItem(QString::fromLatin1(entry));
    side->addWidget(ListView1);
    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = Region(PageControl1, "TabSheet1");
    TabSheet2 = Region(PageControl1, "TabSheet2");
    TabSheet3 = Region(PageControl1, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Solutions"));
    PageControl1->addTab(TabSheet2, QStringLiteral("DidadArizaz"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Portfolio"));
    side->addWidget(PageControl1);

    auto* solutions = new QVBoxLayout(TabSheet1);
    solutions->setContentsMargins(0, 0, 0, 0);
    PanelM25 = Region(TabSheet1, "PanelM25");
    auto* gaugeRow = new QHBoxLayout(PanelM25);
    gaugeRow->setContentsMargins(1, 1, 1, 1);
    Gauge1 = new TGauge(PanelM25);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setFixedHeight(14);
    BitBtn18 = new QPushButton(QStringLiteral("X"), PanelM25);
    BitBtn18->setObjectName(QStringLiteral("BitBtn18"));
    BitBtn18->setFixedSize(18, 16);
    // Hidden until running work asks for it through ShowStopButton.
    BitBtn18->hide();
    // The click goes through RunCommand and not straight to the handler, so CommandFilter sees it
    // like any other command.
    connect(BitBtn18, &QPushButton::clicked, this, [this] { RunCommand("BitBtn18Click"); });
    gaugeRow->addWidget(Gauge1, 1);
    gaugeRow->addWidget(BitBtn18);
    Panel10 = new QLabel(TabSheet1);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setAlignment(Qt::AlignCenter);
    Panel10->setAutoFillBackground(true);
    ScrollBoxM1 = new QScrollArea(TabSheet1);
    ScrollBoxM1->setObjectName(QStringLiteral("ScrollBoxM1"));
    ScrollBoxM1->setWidgetResizable(true);
    // Made without a parent because the scroll area takes ownership in setWidget.
    ServePanelBox = new QWidget;
    ServePanelBox->setObjectName(QStringLiteral("ServePanelBox"));
    ScrollBoxM1->setWidget(ServePanelBox);
    ServePanelColumn = ServePanelBox;
    solutions->addWidget(PanelM25);
    solutions->addWidget(Panel10);
    solutions->addWidget(ScrollBoxM1, 1);

    auto* events = new QVBoxLayout(TabSheet2);
    CheckBox1 = new QCheckBox(QStringLiteral("Colored"), TabSheet2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox5 = new QCheckBox(QStringLiteral("as Diagram"), TabSheet2);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    CheckBox5->setChecked(true);
    SpinEditMarkEvents = new QSpinBox(TabSheet2);
    SpinEditMarkEvents->setObjectName(QStringLiteral("SpinEditMarkEvents"));
    // A new spin box stands at 0, so setting the range also moves its value to 3.
    SpinEditMarkEvents->setRange(3, 25);
    events->addWidget(CheckBox1);
    events->addWidget(CheckBox5);
    events->addWidget(SpinEditMarkEvents);
    events->addStretch();
    middle->addWidget(Panel2);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->OnDrawPanel = [this](platform::Canvas& canvas, int index, const TRect& r) {
        StatusBar1DrawPanel(canvas, index, r);
    };
    StatusBar1->OnMouseUp = [this](int x, int y) { StatusBar1MouseUp(x, y); };
    root->addWidget(StatusBar1);

    // The signals are connected last on purpose: filling the axis box and adding the tabs already
    // change their current index, and an earlier connection would run handlers on a half-built
    // window. The two check boxes share one handler because it reads both. Their clicked signal
    // comes from the user and not from setChecked, while the list, tab and axis-box signals below
    // also fire when code changes the choice.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox5, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(ListView1, &QListWidget::currentRowChanged, this, [this] { ListView1Change(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { SelectPanelIconOfActivePage(); });
    connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this,
            [this] { RunCommand("ComboBoxViewTimeChange"); });
}

// A name in the window's own table is judged here alone, even if a registered command has the same
// name. It is enabled unless ownEnabled_ holds a test for it that fails. Any other name is left to
// the registered commands.
bool TForm1::CommandAvailable(const std::string& Name) const
{
    if (ownCommands_.count(Name) == 0) return MainCommandEnabled(Name);
    const auto enabled = ownEnabled_.find(Name);
    return enabled == ownEnabled_.end() || enabled->second();
}

bool TForm1::RunCommand(const std::string& Name)
{
    // The filter comes before the availability test, so it can also take a command that is
    // disabled or unknown; the caller then gets true although nothing ran here.
    if (CommandFilter && CommandFilter(Name)) return true;
    const auto own = ownCommands_.find(Name);
    if (own != ownCommands_.end()) {
        // A disabled own command ends the search with false; it does not fall through to a
        // registered command of the same name.
        if (!CommandAvailable(Name)) return false;
        // A copy: the handler may change the table.
        const std::function<void()> run = own->second;
        run();
        return true;
    }
    return RunMainCommand(Name);
}

// Searches by the item's objectName, not by its caption or handler, and gives the first match.
// Callers must allow for nullptr.
QAction* TForm1::MenuItem(const std::string& ObjectName) const
{
    for (const auto& item : items_)
        if (item.first->objectName().toStdString() == ObjectName) return item.first;
    return nullptr;
}

// --- creation and destruction ---

void TForm1::FormCreate()
{
    // 1. The gauge and the stop button serve the program's long work.
    SetMainProgress(this);
    // 2. The program's name until the first showing gives the full caption; the application keeps the
    // title the start-up gave it.
    setWindowTitle(QString::fromLatin1(ProgramTitle));
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // 3.
    ComboBoxViewTime->setCurrentIndex(0);
    // 4. The splash window.
    Splash = new TTQV_About;
    Splash->setFont(font());
    Splash->ShowProgramTexts();
    // The splash is the same window class that About1Click shows as a dialog, here without its
    // button.
    Splash->BitBtn1->hide();
    Splash->show();
    // Lets the splash paint before the work below holds up the event loop. Other waiting events
    // are handled here too, at a point where this window has not yet called MakeObjects.
    platform::ProcessPendingEvents();
    // 5. The chart's cross-hair is not drawn.
    CrossMarkerX = -10000;
    // 6. The program-wide objects, the search file, no mouse handlers of another window.
    // The window is the session's view: it hears of its changes.
    SetProgramSession(&Session);
    // A value of 0 means that no listener is registered, so a repeated FormCreate does not add a
    // second one. It is registered before MakeObjects, so that notices sent from there on reach
    // SessionChanged.
    if (SessionListener == 0)
        SessionListener =
            Session.AddListener([this](TAnalysisSession&, const TSessionNotice& n) { SessionChanged(n); });
    GlobalBarCount = 300;
    Session.MakeObjects();
    // Other layers make their objects after the session's own, which they may build on;
    // FormDestroy frees them in the opposite order. Empty hooks are skipped.
    for (const auto& create : ProgramAnalysisObjectHooks().CreateObjects)
        if (create) create(Session);
    try {
        Session.SearchFileName = ProgramFolder() + "Search.fin";
    } catch (const std::exception&) {
        // Without a program folder the bare name is used, which the system resolves against the
        // current folder.
        Session.SearchFileName = "Search.fin";
    }
    ResetChartMouseHandlers();
    // 7. The text colour of status panel 0.
    StatusBar1->Tag = 0xFFFFFF;
    // 8.
    EnsureSymbolFont();
    // 10. The price-data folder (made when missing, so that the price-history window opens in a
    // folder that exists) and the chart data base's save folder.
    try {
        // The folder is made before its path is stored. If a call throws, the settings not yet
        // reached keep their old values and the creation of the window goes on.
        platform::MadeInProgramFolder("TIME_SET");
        STOCK_DIRECTORY = ProgramFolder("TIME_SET");
        D_Data_SaveDirectory = ProgramFolder();
        // The first character of the folder stands for the drive: "C:\Data" gives 'C'. An empty
        // path gives a blank, since front() must not be called on an empty string.
        D_Data_SaveDrive = D_Data_SaveDirectory.empty() ? ' ' : D_Data_SaveDirectory.front();
    } catch (const std::exception&) {
    }
    // 11.
    StaticTextPricePointer->clear();
    StaticTextDataPointer->clear();
    SelectedIndex = -1;
    Mouse.GrabbedFigure = nullptr;
    Session.PriceMarker = EmptyValue;
    Session.ChartZeroStartMoment = EmptyValue;
}

// Turns each notice of the session into updates of the display. The listener stays registered
// until FormDestroy has freed the session's objects, so a notice sent during that freeing still
// arrives here.
void TForm1::SessionChanged(const TSessionNotice& Notice)
{
    switch (Notice.Change) {
    case TSessionChange::ObjectsFreed:
        // A grabbed figure belongs to the figure list of the history the session has freed.
        Mouse.GrabbedFigure = nullptr;
        break;
    case TSessionChange::LbcMoved:
        // The status panels and the LBC line show the LBC where it is now.
        ShowLbcMoment();
        ShowLbcStatus();
        RepaintChartBoxes();
        break;
    case TSessionChange::EventsCalculated:
        EventsCalculated(Notice.Events);
        break;
    // A newly adopted history changes both the bars and what the LBC texts are worked out from, so
    // it needs the same updates as a moved LBC.
    case TSessionChange::HistoryAdopted:
        ShowLbcMoment();
        ShowLbcStatus();
        RepaintChartBoxes();
        break;
    case TSessionChange::View:
        RepaintChartBoxes();
        break;
    // Other changes need nothing from this window; a new kind of notice is ignored until it gets a
    // case here.
    default:
        break;
    }
}

// Undoes FormCreate. The other layers' objects go first, while the session's objects they may
// refer to still exist, and the listener goes after the freeing. The session itself is not
// deleted, since the window does not own it. Setting SessionListener back to 0 lets a later
// FormCreate register again.
void TForm1::FormDestroy()
{
    for (const auto& free : ProgramAnalysisObjectHooks().FreeObjects)
        if (free) free(Session);
    // Splash and ClosingWindow are QPointers, which turn null when their window has been deleted
    // elsewhere, so neither is deleted twice.
    if (Splash) delete Splash.data();
    if (ClosingWindow) delete ClosingWindow.data();
    Session.FreeKnowledge();
    Session.FreeObjects();
    Session.RemoveListener(SessionListener);
    SessionListener = 0;
    if (ProgramSession() == &Session) SetProgramSession(nullptr);
    if (MainProgress() == this) SetMainProgress(nullptr);
}

// --- small commands ---

void TForm1::About1Click()
{
    TTQV_About about;
    about.setFont(font());
    about.ShowProgramTexts();
    // The About window can be opened when the session has no FindDynamic; the statistics then
    // count 0 bars.
    const int bars = Session.FindDynamic ? Session.FindDynamic->TimeSet.Count() : 0;
    about.SetStatistics(AboutStatisticsText(bars, GlobalBarCount));
    platform::RunModal(about);
}

// Holds the caller in a loop of event handling while the item is ticked. Ticking it enters the
// loop; unticking it is handled inside that loop and calls this method again, which returns at the
// first line, and the outer call then finds the tick gone and ends. Timers, painting and other
// commands go on during the pause.
void TForm1::Pause1Click()
{
    if (!Pause1->isChecked()) return;
    const QString caption = windowTitle();
    setWindowTitle(QString::fromLatin1(PauseCaption));
    // The window can be destroyed by an event handled in the loop. The guarded pointer is
    // therefore tested before each look at Pause1 and again before the caption is put back.
    QPointer<TForm1> self(this);
    while (self && Pause1->isChecked())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (self) setWindowTitle(caption);
}

void TForm1::Close1Click()
{
    close();
}

// Works out the display mode afresh from both boxes and from whether the current model can be
// drawn as a diagram, so it does not matter which box was clicked.
void TForm1::CheckBox1Click()
{
    DiagramStyle = EventsDisplayMode(CheckBox1->isChecked(), CheckBox5->isChecked(), EventsCanShowDiagram());
    PaintBoxM->update();
    FlickerFreePaintBox1->update();
}

// The three names are references to the forwarded handlers inside Mouse, so this takes off the
// mouse tool that a model window has installed there.
void TForm1::ResetChartMouseHandlers()
{
    ChartMouseDown = nullptr;
    ChartMouseMove = nullptr;
    ChartMouseUp = nullptr;
}

// Switches to the pointer: the forwarded handlers go first, so that a model window's tool does not
// keep receiving the mouse under the new mode. The buttons' pressed look is not set here; it comes
// from their exclusive group. SpeedButton6Click does the same for the magnifier.
void TForm1::SpeedButton5Click()
{
    ResetChartMouseHandlers();
    CursorMode = 0;
    PaintBoxM->setCursor(Qt::ArrowCursor);
}

void TForm1::SpeedButton6Click()
{
    ResetChartMouseHandlers();
    CursorMode = 1;
    PaintBoxM->setCursor(Qt::CrossCursor);
}

// Qt toggles a checkable action before it reports the click, so isChecked is already the new
// state. The other panel items rely on this too. FormResize follows because the chart area changes
// with the panel.
void TForm1::MainPanael1Click()
{
    Panel3->setVisible(MainPanael1->isChecked());
    FormResize();
}

void TForm1::AdditionalPanel1Click()
{
    Panel6->setVisible(AdditionalPanel1->isChecked());
    FormResize();
}

void TForm1::ChartingPanel1Click()
{
    Panel11->setVisible(ChartingPanel1->isChecked());
    FormResize();
}

// Besides showing or hiding the side panel, this changes the height of the file tool bar. With the
// panel shown the bar may grow; with it hidden the bar is fixed at the button's height plus 2,
// which is 32 + 2 = 34 pixels.
void TForm1::SolutionPanel1Click()
{
    if (SolutionPanel1->isChecked()) {
        // Its height at the first showing at least, and a second row when it wraps.
        Panel3->setMinimumHeight(MainPanelHeight > 0 ? MainPanelHeight : 36);
        // setFixedHeight in the other branch sets both the least and the greatest height, so the
        // upper limit has to be lifted again or the bar could not take a second row.
        Panel3->setMaximumHeight(QWIDGETSIZE_MAX);
        Panel2->show();
    } else {
        Panel3->setFixedHeight(SpeedButton1->height() + 2);
        Panel2->hide();
    }
    FormResize();
}

// Keeps no state of its own: the tick stays in the menu action, and the click just asks for a
// repaint. The two pointer items below work the same way.
void TForm1::PriceChartOnly1Click()
{
    PaintBoxM->update();
}

void TForm1::PricePointer1Click()
{
    PaintBoxM->update();
}

void TForm1::DataPointer1Click()
{
    PaintBoxM->update();
}

void TForm1::MouseMovementCrossHair1Click()
{
    // Unlike the items above, this tick is copied into a setting, as 1 or 0, so the two must be
    // changed together.
    CrosshairSetting = MouseMovementCrossHair1->isChecked() ? 1 : 0;
    PaintBoxM->update();
}

void TForm1::PrinterSetup1Click()
{
    platform::RunPrinterSetup(this);
}

void TForm1::SynchronizeClock1Click()
{
    platform::ShowMessage("The clock synchronisation is not available on this system");
}

void TForm1::RebuildFastEphemeris1Click()
{
    RebuildFastEphemeris();
}

TRect TForm1::ChartMainPart(const TRect& Rect) const
{
    // Page 0 is "Solutions". Rect is ignored there, and the answer is the rectangle stored by the
    // chart's painting, so it is no newer than the last painting.
    if (PageControl1->currentIndex() == 0) return Session.ChartRect;
    return ChartMainPartOf(Rect, ProgramChartSplit());
}

// Splits Rect on every page, "Solutions" included, where ChartMainPart does not use the split.
TRect TForm1::ChartSidePart(const TRect& Rect) const
{
    return ChartSidePartOf(Rect, ProgramChartSplit());
}

void TForm1::SetSeriesValueSlot(int Slot, int Kind)
{
    // The qv:: prefix is needed: inside the class the plain name finds this two-argument method
    // and hides the free function. Session.FindDynamic must exist before the call.
    qv::SetSeriesValueSlot(Session.FindDynamic->TimeSet, Slot, Kind);
    PaintBoxM->update();
    // update() only queues the painting; handling the events here shows the new values before the
    // method returns. Other waiting events can run in the same call.
    platform::ProcessPendingEvents();
}

void TForm1::ShowGauge(bool visible)
{
    Gauge1->setVisible(visible);
}

void TForm1::SetGaugePercent(int percent)
{
    Gauge1->SetProgress(percent);
}

// A click on the shown button runs BitBtn18Click, which sets BitBtn18Tag to 100 and does not stop
// anything by itself. The running work has to read StopButtonTag and let events be handled
// meanwhile, or the click goes unnoticed.
void TForm1::ShowStopButton(bool visible)
{
    BitBtn18->setVisible(visible);
}

// Qt hands a press to this window when it lands on the window's own surface or when the child
// under the mouse ignores it, so Tag counts those presses and not every click in the window.
void TForm1::mousePressEvent(QMouseEvent* event)
{
    FormClick();
    platform::Form::mousePressEvent(event);
}

} // namespace qv
