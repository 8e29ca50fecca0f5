/*
 * Scores a list of events against the turning points of the series' zigzag and draws the resulting
 * indicator curve on the chart. Calculate evaluates the events into EventBits;
 * ComputeEventStatistics then combines those bits with the zigzag into EventStats, both event
 * lists and IndicatorCurve, and OK repeats just that second step with new settings. A changed
 * event list goes through ListChanged, which drops Calculated so that old bits are not matched
 * with new events. Arrays along the bars count from 1, with slot 0 unused and 1e10 standing for no
 * value.
 */
#include "models/marketstat/ui/tpstats/tp_astro_indicator_window.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/chart/chart_records.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/lists/double_list.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/line_style_dialog.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_text.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace qv {

using platform::Named;

// One set of hooks shared by all windows of this class, made on the first call. The caller gets a
// reference and may fill it in later, so users of a hook test it before calling.
TurningPointModelDialogs& TurningPointDialogHooks()
{
    static TurningPointModelDialogs hooks;
    return hooks;
}

namespace {

// A file chosen in the "Lib" folder (the save dialog asks before overwriting).
std::optional<std::string> AskFile(bool Open, const char* Filter)
{
    platform::FileDialogOptions o;
    o.filter = Filter;
    o.initialDir = ProgramPath(ProgramFolder("Lib")).string();
    return Open ? platform::OpenFileName(o) : platform::SaveFileName(o);
}

std::string Upper(std::string S)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII letters in a path.
    for (char& c : S)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return S;
}

} // namespace

TWWQV_Stat_TP::TWWQV_Stat_TP(platform::Form* owner) : TPredictorForm(owner)
{
    setWindowTitle(TurningPointIndicatorCaption);
    resize(608, 426);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const auto& defaults = DefaultEventDefs();
    // The starting point for "Add one Event"; AddOneEvent replaces it with the last definition
    // that was accepted.
    eventTemplate_ = defaults[0];
    ZigzagDescriptor.ZzMode = 1;

    auto* top = new QVBoxLayout(this);
    auto* panel1 = new QHBoxLayout;
    InfoShape = new TServeShape(this, TServeShape::Kind::RoundSquare, LineColor, platform::clBlack);
    InfoShape->setObjectName("InfoShape");
    InfoShape->setFixedSize(16, 16);
    panel1->addWidget(InfoShape);
    SpeedButtonColor = platform::MakeToolButton(this, "SpeedButtonColor", "...", "Line colour and width");
    panel1->addWidget(SpeedButtonColor);
    panel1->addStretch();
    top->addLayout(panel1);

    auto* groupBox2 = Named(new QGroupBox("Events", this), "GroupBox2");
    top->addWidget(groupBox2, 1);
    auto* events = new QVBoxLayout(groupBox2);
    auto* buttons = new QHBoxLayout;
    SpeedButton1 = platform::MakeToolButton(groupBox2, "SpeedButton1", "+", "Events");
    SpeedButton2 = platform::MakeToolButton(groupBox2, "SpeedButton2", "?", "Create List of Events");
    SpeedButton3 = platform::MakeToolButton(groupBox2, "SpeedButton3", "C", "Clear Events List");
    SpeedButton4 = platform::MakeToolButton(groupBox2, "SpeedButton4", "S", "Save Events List into File");
    SpeedButton5 = platform::MakeToolButton(groupBox2, "SpeedButton5", "Zigzag", "Define Turning Points");
    Gauge1 = Named(new QProgressBar(groupBox2), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->hide();
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        buttons->addWidget(b);
    buttons->addWidget(Gauge1, 1);
    BitBtn1 = Named(new QPushButton("Calculate", groupBox2), "BitBtn1");
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    events->addLayout(buttons);
    auto* settings = new QHBoxLayout;
    Label1 = Named(new QLabel("Min Sample Size", groupBox2), "Label1");
    SpinEdit1 = Named(new QSpinBox(groupBox2), "SpinEdit1");
    SpinEdit1->setRange(5, 500);
    SpinEdit1->setValue(20);
    SpinEdit1->setFont(platform::WidgetFont("Arial"));
    Label2 = Named(new QLabel("Critical Chi Sq.=", groupBox2), "Label2");
    NumInp1 = Named(new QDoubleSpinBox(groupBox2), "NumInp1");
    NumInp1->setRange(1.0, 10.0);
    NumInp1->setDecimals(2);
    NumInp1->setValue(3.0);
    ComboBox1 = Named(new QComboBox(groupBox2), "ComboBox1");
    // Mode() returns the index of the chosen item, and it is compared with TurnTopBottom,
    // TurnTopOnly, TurnBottomOnly and TurnPoints. The order of these texts must therefore stay in
    // step with those constants.
    ComboBox1->addItems({"Top+Bottom", "Top Only", "Bottom Only", "Turning Points"});
    ComboBox1->setCurrentIndex(0);
    BitBtn2 = Named(new QPushButton("OK", groupBox2), "BitBtn2");
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, SpinEdit1, Label2, NumInp1, ComboBox1, BitBtn2})
        settings->addWidget(w);
    settings->addStretch();
    events->addLayout(settings);

    auto* splitter = Named(new QSplitter(Qt::Vertical, groupBox2), "Splitter1");
    events->addWidget(splitter, 1);
    const QFont symbols = platform::WidgetFont(platform::kSymbolFontName);
    ListBox1 = Named(new QListWidget(splitter), "ListBox1");
    ListBox1->setFont(symbols);
    GroupBox1 = Named(new QGroupBox("Stat Significant Events", splitter), "GroupBox1");
    auto* sig = new QHBoxLayout(GroupBox1);
    auto* sigLeft = new QVBoxLayout;
    ListBox2 = Named(new QListWidget(GroupBox1), "ListBox2");
    ListBox2->setFont(symbols);
    StatusBar1 = Named(new QLabel(GroupBox1), "StatusBar1");
    sigLeft->addWidget(ListBox2, 1);
    sigLeft->addWidget(StatusBar1);
    sig->addLayout(sigLeft, 1);
    auto* panel3 = new QVBoxLayout;
    BitBtn3 = Named(new QPushButton("S", GroupBox1), "BitBtn3");
    BitBtn3->setToolTip("Save Events into file");
    BitBtn4 = Named(new QPushButton("C", GroupBox1), "BitBtn4");
    BitBtn4->setToolTip("Events into Clipboard");
    BitBtn5 = Named(new QPushButton("St", GroupBox1), "BitBtn5");
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5})
        panel3->addWidget(b);
    panel3->addStretch();
    sig->addLayout(panel3);
    splitter->setSizes({260, 130});

    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    LoadFromFile1 = PopupMenu1->addAction("Load Events From File");
    AddoneEvent1 = PopupMenu1->addAction("Add one Event");
    PopupMenu1->addSeparator();
    AddAspectsModel1 = PopupMenu1->addAction("Tarnsit-Transit Aspects Model");
    RulersDetrimentsTermsFaces1 = PopupMenu1->addAction("Rulers/Detriments/Terms/Faces Model");
    QMenu* graded = PopupMenu1->addMenu("Graded Speed Model");
    PlanetsMon1 = graded->addAction("Planets + Moon");
    Planets1 = graded->addAction("Planets");
    LoadFromFile1->setObjectName("LoadFromFile1");
    AddoneEvent1->setObjectName("AddoneEvent1");
    AddAspectsModel1->setObjectName("AddAspectsModel1");
    RulersDetrimentsTermsFaces1->setObjectName("RulersDetrimentsTermsFaces1");
    PlanetsMon1->setObjectName("PlanetsMon1");
    Planets1->setObjectName("Planets1");

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { CreateEventsList(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { ClearEventsList(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] {
        if (Busy()) return;
        if (const auto name = AskFile(false, "Events File|*.hyp")) SaveEventsTo(*name);
    });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        if (Busy()) return;
        if (const auto name = AskFile(false, "Events File|*.hyp")) SaveSignificantTo(*name);
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { CopySignificant(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    // Connected after the controls got their start values, so setValue(20) and setCurrentIndex(0)
    // above do not run UpdateStatus before the lists and the status bar exist. NumInp1 has no
    // connection: a new critical value counts from the next OK or Calculate.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { UpdateStatus(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateStatus(); });
    connect(SpeedButtonColor, &QToolButton::clicked, this, [this] {
        std::int32_t colour = static_cast<std::int32_t>(LineColor), width = LineWidth;
        if (!EditLineColorAndWidth(colour, width)) return;
        // The width is held to 1..10, so 14 becomes 10. The new colour goes to this window and to
        // the service panel, if there is one, before the broadcast makes the charts repaint.
        LineWidth = std::clamp(static_cast<int>(width), 1, 10);
        ApplyLineColor(static_cast<platform::TColor>(colour));
        if (ServePanel) ServePanel->SetColor(LineColor);
        platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    });
    connect(LoadFromFile1, &QAction::triggered, this, [this] {
        if (Busy()) return;
        if (const auto name = AskFile(true, "Events File (*.hyp)|*.HYP|ZUR File (*.lmd)|*.LMD"))
            LoadEventsFile(*name);
    });
    connect(AddoneEvent1, &QAction::triggered, this, [this] { AddOneEvent(); });
    connect(AddAspectsModel1, &QAction::triggered, this, [this] {
        TEvList list;
        // The tests run from left to right, so a busy window or an empty hook ends here without
        // opening a dialog. The dialog fills a local list, and a false result leaves the present
        // events as they were.
        if (Busy() || !TurningPointDialogHooks().AspectsModel ||
            !TurningPointDialogHooks().AspectsModel(list))
            return;
        ReplaceEvents(list);
        ListChanged();
    });
    connect(RulersDetrimentsTermsFaces1, &QAction::triggered, this, [this] {
        TEvList list;
        // AstroSeries may still be null, in which case the model is asked for without intraday
        // data.
        const bool intraday = AstroSeries && AstroSeries->TimeSet.IsIntraday();
        if (Busy() || !TurningPointDialogHooks().TermsModel ||
            !TurningPointDialogHooks().TermsModel(AstroSeries, PredictorProfile, list, intraday))
            return;
        ReplaceEvents(list);
        ListChanged();
    });
    connect(PlanetsMon1, &QAction::triggered, this, [this] { LoadStandardModel(GradedSpeedModelFile); });
    connect(Planets1, &QAction::triggered, this, [this] { LoadStandardModel(GradedSpeedNoMoonModelFile); });
    // The hooks may be filled in after this window was built, so the two model commands are
    // enabled afresh whenever the menu opens.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        AddAspectsModel1->setEnabled(static_cast<bool>(TurningPointDialogHooks().AspectsModel));
        RulersDetrimentsTermsFaces1->setEnabled(static_cast<bool>(TurningPointDialogHooks().TermsModel));
    });
    AddAspectsModel1->setEnabled(static_cast<bool>(TurningPointDialogHooks().AspectsModel));
    RulersDetrimentsTermsFaces1->setEnabled(static_cast<bool>(TurningPointDialogHooks().TermsModel));
    // Both stay disabled until UpdateStatus finds what they need: events and a small enough sample
    // size for Calculate, finished bits for OK.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
}

TWWQV_Stat_TP::~TWWQV_Stat_TP() = default;

// True while BitBtn1Click holds its guard. Commands that change the events or use the results ask
// this first, because the calculation processes window events and a click can arrive in the middle
// of it.
bool TWWQV_Stat_TP::Busy() const
{
    return platform::BusyGuard::IsBusy(this);
}

// A combo box without a selection reports -1, which is taken as mode 0.
int TWWQV_Stat_TP::Mode() const
{
    return std::max(ComboBox1->currentIndex(), 0);
}

// The last bar before the profile's LBC, or -1 without a profile. UpdateStatus takes a result
// below 1 as no interval to analyse.
int TWWQV_Stat_TP::LastAnalysedBar() const
{
    return PredictorProfile ? PredictorProfile->FindLastBarBeforeLBC() : -1;
}

// Fills Z so that Z[k] belongs to bar k, or leaves it empty when there is no series or no history.
// The length covers the larger of the two bar counts: with 1200 bars in the series and 1000 in the
// history, Z gets 1201 entries, 0 to 1200. Slots the indicator does not write keep 1e10, as does
// Z[0].
void TWWQV_Stat_TP::ComputeZigzag(std::vector<double>& Z) const
{
    Z.clear();
    if (!AstroSeries) return;
    TTime_Set& history = AstroSeries->TimeSet;
    const int n = std::max(AstroSeries->BarCount(), history.Count());
    if (history.Count() < 1) return;
    TTempArray z(n);
    z.Fill(1e10);
    CalcIndicator(history, ZigzagDescriptor, &z);
    Z.assign(static_cast<std::size_t>(n) + 1, 1e10);
    for (int k = 1; k <= n; ++k)
        Z[static_cast<std::size_t>(k)] = z[k];
}

// Recounts the turning points, then rebuilds the status line, the sample size hint and the state
// of both buttons. The count has to come first, because SampleSizeLimit is derived from it, and
// ListBox2 must already be up to date, because its rows are counted as the important events. It
// computes the zigzag again on each call.
void TWWQV_Stat_TP::UpdateStatus()
{
    if (Tag == 1000) return;
    const int l = LastAnalysedBar();
    std::vector<double> z;
    ComputeZigzag(z);
    TurningPointCount = static_cast<int>(TurningPointsOfZigzag(z, l).size());
    std::string status = std::to_string(TurningPointCount) + " turning points, " +
                         std::to_string(Events.Count()) + " events, " + std::to_string(ListBox2->count()) +
                         " important events (" + "analyzed interval ";
    if (AstroSeries && l >= 1) {
        const TTime_Set& h = AstroSeries->TimeSet;
        // Gives an empty text for a bar beyond the stored times instead of reading past their end.
        const auto at = [&](int J) {
            return J < h.BarTimes.Count() ? h.DateTimeText(0, false, h.BarTimes.GetItem(J), false, false, 0)
                                          : std::string();
        };
        status += at(1) + "  " + at(l);
    } else {
        // Without a bar before the LBC there is no interval to analyse.
        status += "none";
    }
    status += ")";
    StatusBar1->setText(platform::ToUnicode(status));
    const int top = SampleSizeLimit();
    Label1->setText(platform::ToUnicode("Min Sample Size (" + std::to_string(SpinEdit1->minimum()) + ".." +
                                        std::to_string(top) + ")"));
    // The comparison is strict. With 61 turning points in "Top+Bottom" mode the limit is 30, so a
    // sample size of 29 enables Calculate while 30 turns the label and the field red.
    const bool enough = SpinEdit1->value() < top;
    const QString colour = enough ? QString() : QStringLiteral("color: #ff0000;");
    Label1->setStyleSheet(colour);
    SpinEdit1->setStyleSheet(colour);
    BitBtn1->setEnabled(enough && Events.Count() > 0);
    // A disabled "Calculate" says why in its hint.
    BitBtn1->setToolTip(
        !enough ? QString::fromStdString("The minimum sample size must be below " + std::to_string(top))
        : Events.Count() == 0 ? QStringLiteral("Load or create a list of events first")
                              : QString());
    // OK reuses the bits of the last calculation, so it needs one that still fits the event list.
    BitBtn2->setEnabled(Calculated);
}

// Tops and bottoms alternate in a zigzag, so a mode that treats them apart has about half of the
// points for each kind: 61 points give 30 by integer division. "Turning Points" mode pools them
// and may use all 61.
int TWWQV_Stat_TP::SampleSizeLimit() const
{
    return Mode() == TurnPoints ? TurningPointCount : TurningPointCount / 2;
}

// Rebuilds both list boxes and SignificantEvents from Events. Rows of ListBox1 follow the order of
// Events, and a row goes into ListBox2 together with an entry in SignificantEvents, so those two
// also stay in step; saving and copying rely on that list. Without statistics the first list shows
// plain event texts and the second stays empty.
void TWWQV_Stat_TP::RefreshEventLists()
{
    ListBox1->clear();
    ListBox2->clear();
    SignificantEvents.Clear();
    // Both lists draw the events' glyph codes through the program's symbol table.
    const QFontMetrics metrics(ListBox1->font());
    const bool withStats = Calculated && !EventStats.empty();
    for (int i = 0; i < Events.Count(); ++i) {
        const TEventDef& def = Events.Item(i).Event;
        std::string line = EventText(def, true, "MAXORB");
        // EventStats is matched to Events by index, so the bound keeps a shorter array from being
        // read past its end.
        if (withStats && i < static_cast<int>(EventStats.size())) {
            const TEventTurnStat& s = EventStats[static_cast<std::size_t>(i)];
            line = EventStatText(s) + " " + line;
            if (TurnStatSignificant(s.Status)) {
                ListBox2->addItem(platform::SymbolText(line, &metrics));
                SignificantEvents.AddEvent(def, "", 1.0, 1e10, 1e10, 2.7);
            }
        }
        ListBox1->addItem(platform::SymbolText(line, &metrics));
    }
}

// The second half of a calculation, also run alone by OK. It takes EventBits as they are and needs
// Calculated to be set; otherwise it leaves blank statistics, one for each event, and stops. The
// lists are refreshed before UpdateStatus, which counts the rows of ListBox2.
void TWWQV_Stat_TP::ComputeEventStatistics()
{
    ClearEventStats();
    EventStats.assign(static_cast<std::size_t>(Events.Count()), TEventTurnStat{});
    if (!Calculated) return;
    ComputeZigzag(ZigzagValues);
    // Mode, sample size and critical value are read here, after the bits are done, so a setting
    // changed while the gauge was running is the one that counts.
    EventStats = EventTurnStatistics(EventBits, ZigzagValues, LastAnalysedBar(), Mode(), SpinEdit1->value(),
                                     NumInp1->value(), EvaluationParts);
    RefreshEventLists();
    const int entries = AstroSeries ? AstroSeries->TimeSet.BarTimes.Count() : 0;
    IndicatorCurve = TurnIndicator(EventBits, EventStats, Mode(), entries);
    RepaintMainChart();
    UpdateStatus();
}

// Evaluates all events over the series and then scores them. The guard is false when a calculation
// is already running, which stops a second click from starting another inside the first.
void TWWQV_Stat_TP::BitBtn1Click()
{
    if (!AstroSeries || Events.Count() == 0) return;
    platform::BusyGuard guard(this);
    if (!guard) return;
    ClearEventStats();
    FreeEventBits();
    // The old results go before the long step, since painting can happen during it. A curve of one
    // slot counts as empty: DrawOnChart, IndicatorElement and BitBtn5Click all test for a size of
    // 1 or less.
    Calculated = false;
    IndicatorCurve.assign(1, 1e10);
    Gauge1->setValue(0);
    Gauge1->show();
    // The guard keeps every command that changes the events from running until the bits are done.
    EventBits =
        EvaluateEventTurnBits(*AstroSeries, Events, ChartRecords[0], EvaluationParts, [this](int Percent) {
            Gauge1->setValue(Percent);
            // Lets the gauge repaint during the long step, but also delivers clicks and messages,
            // so code of this window can run here while EventBits is not yet assigned.
            QCoreApplication::processEvents();
        });
    // Must be set before the next call, which gives up without it.
    Calculated = true;
    ComputeEventStatistics();
    Gauge1->hide();
}

void TWWQV_Stat_TP::BitBtn2Click()
{
    if (Busy()) return;
    ComputeEventStatistics();
}

// List must not be Events itself: Events is cleared first, so nothing would be left to copy.
void TWWQV_Stat_TP::ReplaceEvents(const TEvList& List)
{
    Events.Clear();
    for (int i = 0; i < List.Count(); ++i)
        Events.AddItem(List.Item(i));
}

// To be called after any change to Events. The bits belong to the events by position, so they no
// longer fit once the list differs; dropping Calculated disables OK and hides the statistics until
// the next Calculate.
void TWWQV_Stat_TP::ListChanged()
{
    Calculated = false;
    ClearEventStats();
    RefreshEventLists();
    UpdateStatus();
}

bool TWWQV_Stat_TP::LoadEventsFile(const std::string& Path)
{
    if (Busy()) return false;
    TEvList list;
    // The comparison is made in upper case, so "model.hyp" and "MODEL.HYP" load alike. The
    // original Path is what is opened.
    const std::string upper = Upper(Path);
    if (upper.find(".HYP") != std::string::npos)
        list.LoadFromFile(Path, "", 0);
    else if (upper.find(".LMD") != std::string::npos)
        list.LoadEventSections(Path);
    ReplaceEvents(list);
    ListChanged();
    return true;
}

bool TWWQV_Stat_TP::LoadStandardModel(const std::string& Name)
{
    if (Busy()) return false;
    // The file on the disk, which the message names in full.
    const std::string path = ProgramPath(ProgramFolder("Lib") + Name).string();
    // With an error code, exists does not throw; a path that cannot be examined is reported as not
    // found. The return comes before ReplaceEvents, so the present events survive a missing file.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        platform::MessageBox("Can not find file " + path, "", platform::MessageButtons::Ok);
        return false;
    }
    TEvList list;
    list.LoadFromFile(path, "", 0);
    ReplaceEvents(list);
    ListChanged();
    return true;
}

void TWWQV_Stat_TP::ClearEventsList()
{
    if (Busy()) return;
    Events.Clear();
    ListChanged();
}

// Adds to the list rather than replacing it, unlike the file and model commands: 3 events and 5
// created ones make 8.
void TWWQV_Stat_TP::CreateEventsList()
{
    if (Busy()) return;
    TEvList list;
    if (RunCriteriaIteratorHook(font(), list, AstroSeries, false, false, nullptr, TByteSet{}))
        for (int i = 0; i < list.Count(); ++i)
            Events.AddItem(list.Item(i));
    ListChanged();
}

void TWWQV_Stat_TP::AddOneEvent()
{
    if (Busy()) return;
    // The dialog works on a copy, so cancelling it changes neither the template nor the list. An
    // accepted definition becomes the template for the next event.
    TEventDef def = eventTemplate_;
    std::string name;
    if (!EditEventsModel(def, name, 255, false)) return;
    eventTemplate_ = def;
    Events.AddEvent(def, "", 1.0, 1e10, 1e10, 2.7);
    ListChanged();
}

// Copies what the last RefreshEventLists collected, so after a change of the list it is empty
// until events are scored again.
void TWWQV_Stat_TP::CopySignificant()
{
    if (Busy()) return;
    EventsClipboardCopy(SignificantEvents);
}

// ZzMode is set to 1 again whatever the dialog returned. Calculated is left alone because the
// event bits do not depend on the zigzag: after a finished calculation, OK scores the same bits
// against the new turning points. The status line is left to the caller.
void TWWQV_Stat_TP::ZigzagChanged(const TIndicatorDescriptor& Descriptor)
{
    ZigzagDescriptor = Descriptor;
    ZigzagDescriptor.ZzMode = 1;
    ClearEventStats();
    RefreshEventLists();
}

void TWWQV_Stat_TP::SpeedButton5Click()
{
    if (Busy()) return;
    TIndicatorDescriptor d = ZigzagDescriptor;
    if (EditZigzagIndicator(font(), d, AstroSeries, nullptr)) ZigzagChanged(d);
    UpdateStatus();
}

// Makes a strategy element from the curve, scaled to 0..1, or returns null when there is no curve
// or series. The caller owns the element.
std::unique_ptr<TStrategyElement> TWWQV_Stat_TP::IndicatorElement(const std::string& Name) const
{
    if (IndicatorCurve.size() <= 1 || !AstroSeries) return nullptr;
    auto element = std::make_unique<TCurveTScaleElement>(AstroSeries, Name.substr(0, 255));
    const TOrvuDoubleList& times = AstroSeries->TimeSet.BarTimes;
    // Both arrays start at bar 1, so the last usable index is one less than the shorter length:
    // 1001 curve slots and 901 times give bars 1 to 900.
    const int last = std::min(static_cast<int>(IndicatorCurve.size()), times.Count()) - 1;
    std::vector<std::pair<double, double>> pairs;
    for (int j = 1; j <= last; ++j) {
        const double t = times.GetItem(j), v = IndicatorCurve[static_cast<std::size_t>(j)];
        if (t < 1e10 && v < 1e10) pairs.emplace_back(t, v);
    }
    double lo = 1e300, hi = -1e300;
    for (const auto& p : pairs) {
        lo = std::min(lo, p.second);
        hi = std::max(hi, p.second);
    }
    // With values from 20 to 60, a value of 30 becomes (30 - 20) / (60 - 20) = 0.25. A flat curve
    // would divide by zero, and one without values leaves lo above hi; both give an element
    // without points.
    if (hi > lo)
        for (const auto& p : pairs)
            element->AddPoint(p.first, (p.second - lo) / (hi - lo));
    element->BuildSeries();
    return element;
}

// Returns -1 when busy or without a curve. The element is made inside the callback, from the curve
// as it stands when the callback runs.
int TWWQV_Stat_TP::BitBtn5Click()
{
    if (Busy() || IndicatorCurve.size() <= 1) return -1;
    return HandCurveToStrategy(TurningPointIndicatorCaption,
                               [this] { return IndicatorElement(TurningPointIndicatorCaption); });
}

// Makes the panel once; later calls keep the first one. Until then ServePanel is null, which is
// why the methods that read its buttons test it.
void TWWQV_Stat_TP::CreateServicePanel(QWidget* Column)
{
    if (ServePanel) return;
    ServePanel = NewServePanel(Column, true);
    ServePanel->show();
}

void TWWQV_Stat_TP::RepaintMainChart()
{
    MainView.RepaintMainChart();
}

void TWWQV_Stat_TP::showEvent(QShowEvent* event)
{
    TPredictorForm::showEvent(event);
    // The set-up below belongs to the first showing. Hiding and showing the window again keeps the
    // user's zigzag and sample size.
    if (shown_) return;
    shown_ = true;
    ClearEventStats();
    // Starts from the shared zigzag settings, but fixes the kind and mode this window works with.
    ZigzagDescriptor = ZigzagSettings;
    ZigzagDescriptor.Kind = 5;
    ZigzagDescriptor.ZzMode = 1;
    UpdateStatus();
    // The first sample size fits the history's turning points where it can, so that "Calculate" is
    // ready once there are events.
    const int top = SampleSizeLimit();
    // UpdateStatus has just set the count behind this limit. With 30 turning points in
    // "Top+Bottom" mode the limit is 15, so the initial 20 becomes 14. With 10 points the limit is
    // 5 and 4 lies below the field's minimum, so 20 stays and Calculate remains disabled.
    if (SpinEdit1->value() >= top && top - 1 >= SpinEdit1->minimum()) SpinEdit1->setValue(top - 1);
    RepaintMainChart();
}

void TWWQV_Stat_TP::OnModelMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    // 1374 refreshes the status line whatever its WParam: this window stays open on 101.
    if (message == platform::WM_MODEL_WINDOWS) {
        if (!Closing) UpdateStatus();
        return;
    }
    if (message == platform::WM_DATA_RELEASED) {
        // Released data closes the window, except during a calculation, whose code is still on the
        // stack and uses this object.
        if (!Busy()) close();
        return;
    }
    TPredictorForm::OnModelMessage(message, wParam, lParam);
}

// Draws the curve into R, by time or by bar number depending on BarAxis, and adds captions when it
// has a panel of its own. Without a View no curve is drawn.
void TWWQV_Stat_TP::DrawOnChart(platform::Canvas& Canvas, const TRect& R, const TRect&, bool, bool BarAxis,
                                int)
{
    if (Tag == 1000 || IndicatorCurve.size() <= 1) return;
    Canvas.pen.Color = InfoShape->BrushColor;
    Canvas.pen.Width = LineWidth;
    Canvas.pen.Style = platform::PenStyle::Solid;
    // Slot 0 is copied too, so that the positions in the list remain bar numbers.
    TOrvuDoubleList curve;
    for (double v : IndicatorCurve)
        curve.Add(v);
    if (!BarAxis) {
        if (View && AstroSeries)
            DrawOverX(curve, Canvas, R, View->ViewTMin, View->ViewTMax, AstroSeries->TimeSet.BarTimes, 1e13);
    } else if (View) {
        DrawRange(curve, Canvas, R, View->ViewFirstBar, View->ViewLastBar);
    }
    // Width here and brush style at the end are put back, as the same canvas may be used for
    // further drawing.
    Canvas.pen.Width = 1;
    if (!IsInSeparatePanel()) return;
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
    // A clear brush keeps the captions from painting a filled box over the curve.
    Canvas.brush.Style = platform::BrushStyle::Clear;
    switch (Mode()) {
    case TurnTopBottom:
        Canvas.TextOut(R.Left, R.Top, "top");
        // The text is placed by its upper edge, so it is raised by its own height: with R.Bottom
        // at 200 and a height of 12 it starts at 188.
        Canvas.TextOut(R.Left, R.Bottom - Canvas.TextHeight("bottom"), "bottom");
        break;
    case TurnTopOnly:
        Canvas.TextOut(R.Left, R.Top, "top");
        break;
    case TurnBottomOnly:
        Canvas.TextOut(R.Left, R.Top, "bottom");
        break;
    default:
        Canvas.TextOut(R.Left, R.Top, "turning point");
        break;
    }
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

// Without a service panel the curve counts as not shown, and likewise as not in a separate panel
// below.
bool TWWQV_Stat_TP::IsShownOnChart() const
{
    return ServePanel && ServePanel->ShowBox->isChecked();
}

TServePanel* TWWQV_Stat_TP::GetServePanel()
{
    return ServePanel;
}

bool TWWQV_Stat_TP::IsInSeparatePanel() const
{
    return ServePanel && ServePanel->SeparateButton->isChecked();
}

} // namespace qv
