/*
 * Lets the user edit a Bradley model in place: choose a term, then add, delete, reweight or re-orb
 * the events in it. The combo box picks the term, ShowTerm lists its events in the grid, and
 * ShownEvents ties each grid row to an event number in the model. Handlers turn rows into event
 * numbers through that list, change the model, refill the grid and broadcast the change to the
 * other forms. Two guards hold this together: filling_ silences the selection handlers while
 * controls are filled by code, and a BusyGuard marks the window busy while a dialog is open.
 */
#include "models/astromodels/ui/bradleyedit/bradley_edit_window.hpp"

#include "core/base/empty_value.hpp"
#include "core/ui/controls/number_input.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/event_batch_dialogs.hpp"
#include "events/definition/event_text.hpp"
#include "events/evaluation/event_helpers.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/editorlink/events_editor_link.hpp"
#include "eventsui/hypotheses/hypothesis_test_window.hpp"
#include "platform/canvas/font_families.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/named.hpp"
#include "platform/ui/window_messages.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace qv {

using platform::Named;

namespace {

// The weight column's text: "%10.7f".
std::string WeightCellText(double Weight)
{
    // The minimum width is 10 characters, so 1.5 becomes " 1.5000000" with one leading blank.
    // ReadWeightsBack parses this same text, so the decimals written here are the ones a read-back
    // has to work from.
    char text[64];
    std::snprintf(text, sizeof text, "%10.7f", Weight);
    return text;
}

// Changes the ASCII letters a to z and leaves other bytes as they are, so the result does not
// depend on the locale: "Lib/set.hyp" gives "LIB/SET.HYP".
std::string Upper(std::string Text)
{
    for (char& c : Text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Text;
}

// Widths in pixels of the two fixed grid columns; FitColumns gives the rest to the event text.
constexpr int MarkerColumn = 25, WeightColumn = 100;

} // namespace

// Chooses the reader by the file name, without regard to case. True means that the type was
// recognised and its reader was called, not that events were found, so LoadEventsFromFileNamed
// also checks the count. Other names return false and leave the list untouched.
bool ReadEventsOfFile(const std::string& FileName, TEvList& List)
{
    const std::string upper = Upper(FileName);
    if (upper.find(".HYP") != std::string::npos) {
        List.LoadFromFile(FileName, "", 0);
        return true;
    }
    if (upper.find(".LMD") != std::string::npos) {
        List.LoadEventSections(FileName);
        return true;
    }
    return false;
}

// Builds the controls, then connects them, so the handlers do not run for the initial values set
// before their connections. The model is not needed here: the handlers test for it, and ShowModel
// fills the window once it is set.
TWBradley_New_Edit::TWBradley_New_Edit(platform::Form* owner) : TOrvuFontForm(owner)
{
    setObjectName(QStringLiteral("WBradley_New_Edit"));
    setWindowTitle(QString::fromLatin1(BradleyEditCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(560, 420);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);

    auto* terms = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Terms"), this);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(180);
    SpeedButton2 = platform::MakeToolButton(this, "SpeedButton2", "Add Term");
    SpeedButton7 = platform::MakeToolButton(this, "SpeedButton7", "Del Term");
    SpeedButton1 = platform::MakeToolButton(this, "SpeedButton1", "Close");
    terms->addWidget(Label1);
    terms->addWidget(ComboBox1);
    terms->addWidget(SpeedButton2);
    terms->addWidget(SpeedButton7);
    terms->addStretch(1);
    terms->addWidget(SpeedButton1);
    top->addLayout(terms);

    EventsPanel = new QWidget(this);
    auto* events = new QVBoxLayout(EventsPanel);
    events->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Events in Terms"), EventsPanel);
    SpeedButton6 = platform::MakeToolButton(EventsPanel, "SpeedButton6", "+");
    SpeedButton6->setToolTip(QStringLiteral("Add events"));
    SpeedButton3 = platform::MakeToolButton(EventsPanel, "SpeedButton3", "Add List");
    SpeedButton4 = platform::MakeToolButton(EventsPanel, "SpeedButton4", "Delete");
    SpeedButton5 = platform::MakeToolButton(EventsPanel, "SpeedButton5", "Clear");
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Active Only"), EventsPanel), "CheckBox1");
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, SpeedButton6, SpeedButton3, SpeedButton4,
                                                      SpeedButton5, CheckBox1})
        row1->addWidget(w);
    row1->addStretch(1);
    events->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    ComboBox3 = Named(new QComboBox(EventsPanel), "ComboBox3");
    ComboBox3->addItems({QStringLiteral("Set Weight"), QStringLiteral("Set Orb")});
    HEditMask1 = Named(new THEditMask(EventsPanel), "HEditMask1");
    HEditMask1->SetEditMaskType(THEditMaskType::L360);
    HEditMask1->SetValue(10);
    NumInp1 = Named(new QDoubleSpinBox(EventsPanel), "NumInp1");
    NumInp1->setDecimals(2);
    NumInp1->setRange(-1e6, 1e6);
    BitBtn1 = Named(new QPushButton(QStringLiteral("All"), EventsPanel), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Selected"), EventsPanel), "BitBtn2");
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox3, HEditMask1, NumInp1, BitBtn1, BitBtn2})
        row2->addWidget(w);
    row2->addStretch(1);
    events->addLayout(row2);
    StringGrid1 = Named(new QTableWidget(0, 3, EventsPanel), "StringGrid1");
    StringGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("  EVENT"), QStringLiteral("  WEIGHT")});
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(24);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Event texts carry the glyphs of bodies and signs: the grid is in the program's symbol font.
    QFont symbols = platform::WidgetFont(platform::kSymbolFontName);
    symbols.setPixelSize(15);
    StringGrid1->setFont(symbols);
    events->addWidget(StringGrid1, 1);
    top->addWidget(EventsPanel, 1);

    Panel3 = Named(new QLabel(QStringLiteral("Click \"Add Term\" button"), this), "Panel3");
    Panel3->setAlignment(Qt::AlignCenter);
    // A label has no double-click signal, so the hint's mouse events come through eventFilter,
    // which treats a double click as "Add Term".
    Panel3->installEventFilter(this);
    top->addWidget(Panel3);

    PopupMenu1 = new QMenu(this);
    LoadEventsFromFile1 = PopupMenu1->addAction(QStringLiteral("Load Events From File"));
    LoadEventsFromClipboard1 = PopupMenu1->addAction(QStringLiteral("Load Events from Clipboad"));
    AddOneEvent1 = PopupMenu1->addAction(QStringLiteral("Add one Event"));
    PopupMenu1->addSeparator();
    AspectsModel1 = PopupMenu1->addAction(QStringLiteral("Tarnsit-Transit Aspects Model"));
    RulersModel1 = PopupMenu1->addAction(QStringLiteral("Add Rulers/Detriments/Terms/Faces Model"));
    QMenu* graded = PopupMenu1->addMenu(QStringLiteral("Add Graded Speed Model"));
    PlanetsAndMoon1 = graded->addAction(QStringLiteral("Planets + Moon"));
    Planets1 = graded->addAction(QStringLiteral("Planets"));
    // The aspects and dignity dialogs come from the event-batch table; while an entry is empty its
    // menu entry stays disabled.
    RefreshBatchEntries();
    // The batch table can be filled after this window was built, so the two entries are checked
    // again each time the menu is about to open.
    QObject::connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { RefreshBatchEntries(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Filling the combo box moves its current index too. Without the flag, ShowTerm would run on a
    // half-filled list of terms.
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) ShowTerm();
    });
    QObject::connect(CheckBox1, &QCheckBox::toggled, this, [this] { ShowTerm(); });
    QObject::connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int Index) {
        HEditMask1->setVisible(Index == 1);
        NumInp1->setVisible(Index == 0);
    });
    // The combo box already stood on "Set Weight" before its handler was connected, so the handler
    // has not run yet and the orb box has to be hidden by hand.
    HEditMask1->setVisible(false);
    QObject::connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    QObject::connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    QObject::connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    QObject::connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    QObject::connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    // Closing only hides the window; its model, template event and settings stay for the next
    // showing.
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { hide(); });
    QObject::connect(SpeedButton6, &QToolButton::clicked, this,
                     [this] { PopupMenu1->popup(QCursor::pos()); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(LoadEventsFromFile1, &QAction::triggered, this, [this] { LoadEventsFromFile1Click(); });
    QObject::connect(LoadEventsFromClipboard1, &QAction::triggered, this,
                     [this] { LoadEventsFromClipboard1Click(); });
    QObject::connect(AddOneEvent1, &QAction::triggered, this, [this] { AddOneEvent1Click(); });
    QObject::connect(AspectsModel1, &QAction::triggered, this, [this] { AspectsModel1Click(); });
    QObject::connect(RulersModel1, &QAction::triggered, this, [this] { RulersModel1Click(); });
    QObject::connect(PlanetsAndMoon1, &QAction::triggered, this, [this] { AddStandardSet(GradedSpeedSet); });
    QObject::connect(Planets1, &QAction::triggered, this, [this] { AddStandardSet(GradedSpeedSetNoMoon); });
    // An edited weight reaches the model when the current cell changes, not while the user types.
    // The flag matters during a refill: rows may still hold the previous term's texts while
    // ShownEvents already names the new term's events, and a read-back would then give weights to
    // the wrong events.
    QObject::connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!filling_) ReadWeightsBack();
    });

    // "Add one Event" starts from the event active in the hypothesis editor. When the hook is
    // unset or returns no event, TemplateEvent keeps its initial value.
    if (HypothesisEditor().ActiveEvent)
        if (const std::optional<TEventDef> current = HypothesisEditor().ActiveEvent())
            TemplateEvent = *current;
    FormCreated();
}

TWBradley_New_Edit::~TWBradley_New_Edit() = default;

// True while one of this window's BusyGuard scopes is open, that is, while a dialog or a file read
// started here is running.
bool TWBradley_New_Edit::IsBusy() const
{
    return platform::BusyGuard::IsBusy(this);
}

// The model's address travels as the message parameter, so a receiver can compare it with its own
// model and ignore changes to others.
platform::LParam TWBradley_New_Edit::ModelTag(const TBradleyTEvList* Changed)
{
    return reinterpret_cast<platform::LParam>(Changed);
}

// What tells how far the change goes. The handlers here send 2 when terms were added or deleted, 1
// when events were added, deleted or set in bulk, and 0 when weights were read back from the grid.
void TWBradley_New_Edit::TellModelChanged(int What, const TBradleyTEvList* Changed)
{
    platform::BroadcastToForms(platform::WM_BRADLEY_MODEL_CHANGED, What, ModelTag(Changed));
}

// A result of 0 or more implies that Model is set, and callers rely on this to use Model without
// another test. An empty combo box has index -1, which passes the comparison and is returned as it
// is; an index beyond the model's terms also gives -1.
int TWBradley_New_Edit::SelectedTerm() const
{
    return Model && ComboBox1->currentIndex() < Model->TermCount ? ComboBox1->currentIndex() : -1;
}

void TWBradley_New_Edit::ShowModel()
{
    RefreshTerms(0);
}

// Rebuilds the term list from the model and selects the term Select, limited to the existing ones.
// Needed after each change to the number of terms, since the combo box index serves as the term
// number.
void TWBradley_New_Edit::RefreshTerms(int Select)
{
    filling_ = true;
    ComboBox1->clear();
    if (Model)
        for (int t = 0; t < Model->TermCount; ++t)
            ComboBox1->addItem(platform::ToUnicode(Model->Headers[static_cast<std::size_t>(t)]));
    filling_ = false;
    if (Model && Model->TermCount > 0) {
        ComboBox1->setCurrentIndex(std::clamp(Select, 0, Model->TermCount - 1));
        // Called directly because setCurrentIndex sends no signal when the index does not change:
        // after the refill the box already stands on 0, so selecting term 0 would otherwise leave
        // the old events in the grid.
        ShowTerm();
    } else {
        // Without terms the row map has to be emptied together with the grid, or "All" and "Clear"
        // would still act on events of the former term.
        ShownEvents.clear();
        filling_ = true;
        StringGrid1->setRowCount(0);
        filling_ = false;
    }
    Timer1Timer();
}

// Refills the grid from the model. ShownEvents is rebuilt first and the rows follow its order, so
// row r stands for event ShownEvents[r]; any change to the model's event list makes the old
// numbers stale and calls for this method again.
void TWBradley_New_Edit::ShowTerm()
{
    ShownEvents.clear();
    if (Model) Model->GetGroupInfo(SelectedTerm(), ShownEvents, CheckBox1->isChecked(), Info);
    filling_ = true;
    StringGrid1->setRowCount(static_cast<int>(ShownEvents.size()));
    const QFontMetrics metrics(StringGrid1->font());
    for (int r = 0; r < static_cast<int>(ShownEvents.size()); ++r) {
        const int k = ShownEvents[static_cast<std::size_t>(r)];
        const TEvListItem& item = Model->Events.Item(k);
        // The occurs flags are kept apart from the events and may be fewer; an event without a
        // flag counts as not occurring and gets no marker.
        const bool occurs = static_cast<std::size_t>(k) < Model->EventOccurs.size() && Model->EventOccurs[k];
        auto* marker = new QTableWidgetItem(
            occurs ? platform::SymbolGlyphText(static_cast<unsigned char>(OccursMarkerGlyph), &metrics)
                   : QString());
        // The marker and the event text are read-only. The weight cell keeps its default flags and
        // is the one column the user can type into.
        marker->setFlags(marker->flags() & ~Qt::ItemIsEditable);
        auto* text =
            new QTableWidgetItem(platform::SymbolText(EventText(item.Event, true, EventOrbWord), &metrics));
        text->setFlags(text->flags() & ~Qt::ItemIsEditable);
        StringGrid1->setItem(r, 0, marker);
        StringGrid1->setItem(r, 1, text);
        StringGrid1->setItem(r, 2, new QTableWidgetItem(QString::fromLatin1(WeightCellText(item.Weight))));
    }
    filling_ = false;
    FitColumns();
}

void TWBradley_New_Edit::FitColumns()
{
    StringGrid1->setColumnWidth(0, MarkerColumn);
    StringGrid1->setColumnWidth(2, WeightColumn);
    // The 39 pixels are held back from the text column. At a grid width of 560 it gets 560 - 25 -
    // 100 - 39 = 396; below a width of 204 it stays at 40.
    StringGrid1->setColumnWidth(1, std::max(40, StringGrid1->width() - MarkerColumn - WeightColumn - 39));
}

void TWBradley_New_Edit::resizeEvent(QResizeEvent* event)
{
    TOrvuFontForm::resizeEvent(event);
    FitColumns();
}

// The weights and occurs flags may have changed while the window was hidden, so the grid is
// refilled. The direct Timer1Timer call sets the visible controls at once instead of after the
// first 300 ms.
void TWBradley_New_Edit::showEvent(QShowEvent* event)
{
    TOrvuFontForm::showEvent(event);
    Timer1->start();
    ShowTerm();
    Timer1Timer();
}

// Switches between the event controls and the "Add Term" hint by whether the model has terms.
// Running on the timer as well, it also follows a model that was replaced or changed from outside.
void TWBradley_New_Edit::Timer1Timer()
{
    const bool terms = Model && Model->TermCount > 0;
    ComboBox1->setVisible(terms);
    StringGrid1->setVisible(terms);
    EventsPanel->setEnabled(terms);
    Panel3->setVisible(!terms);
}

bool TWBradley_New_Edit::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Panel3 && Event->type() == QEvent::MouseButtonDblClick) {
        SpeedButton2Click();
        return true;
    }
    return TOrvuFontForm::eventFilter(Watched, Event);
}

void TWBradley_New_Edit::SpeedButton2Click()
{
    if (!Model) return;
    std::string name;
    {
        // The inner scope ends the busy state before the model is changed and the broadcast goes
        // out, so receivers do not find this window busy. Cancelling leaves the function, and the
        // guard is released on that path too.
        const platform::BusyGuard busy(this);
        QInputDialog input(this);
        input.setWindowTitle(QStringLiteral("Term"));
        input.setLabelText(QStringLiteral("Input Term Name"));
        input.setTextValue(Model->TermCount == 0 ? QStringLiteral("Term 1") : QString());
        if (platform::RunModal(input) != platform::mrOk) return;
        name = platform::FromUnicode(input.textValue());
    }
    if (name.empty()) return;
    Model->AddGroup(name);
    RefreshTerms(Model->TermCount - 1);
    TellModelChanged(2, Model);
}

void TWBradley_New_Edit::SpeedButton7Click()
{
    const int t = SelectedTerm();
    if (t < 0) return;
    Model->DeleteGroup(t);
    // The last remaining term is selected, not the neighbour: deleting the first of three selects
    // index 1. When none is left, -1 is passed and RefreshTerms takes its empty branch.
    RefreshTerms(Model->TermCount - 1);
    TellModelChanged(2, Model);
}

// Appends the list's events to the selected term. With OwnWeights the weights stored in the list
// are kept, as for files and the clipboard; otherwise BradleyEventWeight derives them from the
// event, as for generated lists and the standard sets. Without a term or with an empty list
// nothing changes and nothing is broadcast.
void TWBradley_New_Edit::AddEventList(const TEvList& List, bool OwnWeights)
{
    const int t = SelectedTerm();
    if (t < 0 || List.Count() == 0) return;
    for (int k = 0; k < List.Count(); ++k) {
        const TEvListItem& item = List.Item(k);
        // Worked on as a copy, since the term number must be set without touching the source list,
        // which may be the shared clipboard.
        TEventDef def = item.Event;
        def.GrInd = t;
        Model->Events.AddEvent(def, item.Name, OwnWeights ? item.Weight : BradleyEventWeight(def), EmptyValue,
                               EmptyValue, BradleyAddedSharpness);
    }
    // Keeps one occurs flag per event. New events start at 0: with 10 events and 3 added, flags 10
    // to 12 are 0 until the occurrences are determined again.
    Model->EventOccurs.resize(static_cast<std::size_t>(Model->Events.Count()), 0);
    ShowTerm();
    TellModelChanged(1, Model);
}

void TWBradley_New_Edit::SpeedButton3Click()
{
    if (!Model) return;
    // Unlike the menu's entries, this button works on a model without terms by making "Term 1"
    // first. That term is broadcast at once and stays even if the dialog then yields no events.
    if (Model->TermCount == 0) {
        Model->AddGroup("Term 1");
        RefreshTerms(0);
        TellModelChanged(2, Model);
    }
    TEvList generated;
    generated.Clear();
    {
        const platform::BusyGuard busy(this);
        RunCriteriaIteratorHook(font(), generated, Series, false, false, nullptr, TByteSet{});
    }
    if (generated.Count() > 0) AddEventList(generated, false);
}

void TWBradley_New_Edit::LoadEventsFromFile1Click()
{
    if (SelectedTerm() < 0) return;
    platform::FileDialogOptions options;
    options.title = "Open";
    options.filter = "Events File (*.hyp)|*.HYP|ZUR File (*.lmd)|*.LMD";
    options.initialDir = (platform::ProgramFolder() / "Lib").string();
    std::optional<std::string> chosen;
    {
        const platform::BusyGuard busy(this);
        chosen = platform::OpenFileName(options);
    }
    if (chosen) LoadEventsFromFileNamed(*chosen);
}

// Does the loading without the file dialog. Returns false, with the model unchanged, when no term
// is selected, the file type is unknown or the file gives no events.
bool TWBradley_New_Edit::LoadEventsFromFileNamed(const std::string& FileName)
{
    if (SelectedTerm() < 0) return false;
    TEvList read;
    read.Clear();
    {
        const platform::BusyGuard busy(this);
        if (!ReadEventsOfFile(FileName, read)) return false;
    }
    if (read.Count() == 0) return false;
    AddEventList(read, true);
    return true;
}

void TWBradley_New_Edit::LoadEventsFromClipboard1Click()
{
    AddEventList(EventsClipboard(), true);
}

void TWBradley_New_Edit::AddOneEvent1Click()
{
    const int t = SelectedTerm();
    if (t < 0) return;
    TEventDef def = TemplateEvent;
    std::string name;
    {
        const platform::BusyGuard busy(this);
        if (!EditEventsModel(def, name, 255, false)) return;
    }
    // Stored only after the dialog was accepted, so a cancelled edit leaves the template alone. It
    // is stored before GrInd is set, so the template does not take on this term's number; the next
    // added event starts from this one.
    TemplateEvent = def;
    def.GrInd = t;
    Model->Events.AddEvent(def, name, 1.0, EmptyValue, EmptyValue, BradleyAddedSharpness);
    Model->EventOccurs.resize(static_cast<std::size_t>(Model->Events.Count()), 0);
    ShowTerm();
    TellModelChanged(1, Model);
}

void TWBradley_New_Edit::RefreshBatchEntries()
{
    AspectsModel1->setEnabled(static_cast<bool>(EventBatchDialogs().ExecutePtolemyDialog));
    RulersModel1->setEnabled(static_cast<bool>(EventBatchDialogs().ExecuteTermsAdvDialog));
}

void TWBradley_New_Edit::AspectsModel1Click()
{
    const auto& dialog = EventBatchDialogs().ExecutePtolemyDialog;
    if (!dialog || SelectedTerm() < 0) return;
    TEvList generated;
    generated.Clear();
    bool ok = false;
    {
        const platform::BusyGuard busy(this);
        ok = dialog(generated);
    }
    if (ok) AddEventList(generated, false);
}

void TWBradley_New_Edit::RulersModel1Click()
{
    const auto& dialog = EventBatchDialogs().ExecuteTermsAdvDialog;
    if (!dialog || SelectedTerm() < 0) return;
    TEvList generated;
    generated.Clear();
    // The events are always appended here, so the window's "Add To List" box is not offered.
    std::int32_t addToList = -1;
    bool ok = false;
    {
        const platform::BusyGuard busy(this);
        // Without a series the dialog is told that the data is not intraday.
        ok = dialog(Series, generated, Series && Series->TimeSet.IsIntraday(), addToList);
    }
    if (ok) AddEventList(generated, false);
}

void TWBradley_New_Edit::AddStandardSet(const char* FileName)
{
    if (SelectedTerm() < 0) return;
    const std::string path = (platform::ProgramFolder() / "Lib" / FileName).string();
    // With the error code, the check does not throw on a file system error; such a path is treated
    // like a missing file and leads to the message.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        platform::MessageBox(std::string(MissingSetMessage) + path, "");
        return;
    }
    TEvList read;
    read.Clear();
    read.LoadFromFile(path, "", 0);
    AddEventList(read, false);
}

// Rows are selected whole, so the selection holds an index for each column. The set reduces them
// to one entry per row in ascending order: rows 4 and 2 give 2, 4.
std::vector<int> TWBradley_New_Edit::SelectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& index : StringGrid1->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return {rows.begin(), rows.end()};
}

void TWBradley_New_Edit::SpeedButton4Click()
{
    if (!Model) return;
    std::vector<std::int32_t> gone;
    for (const int r : SelectedRows())
        if (r >= 0 && r < static_cast<int>(ShownEvents.size()))
            gone.push_back(ShownEvents[static_cast<std::size_t>(r)]);
    if (gone.empty()) return;
    // The numbers are handed over in one call, so they all refer to the event list as it was
    // before the deletion. The grid must be refilled afterwards because ShownEvents still holds
    // the old numbers.
    Model->DeleteEvents(gone);
    ShowTerm();
    TellModelChanged(1, Model);
}

// Deletes the events the grid lists, not the whole term: those that "Active Only" keeps out of
// ShownEvents stay in the model. The term itself stays as well.
void TWBradley_New_Edit::SpeedButton5Click()
{
    if (!Model || ShownEvents.empty()) return;
    Model->DeleteEvents(std::vector<std::int32_t>(ShownEvents.begin(), ShownEvents.end()));
    ShowTerm();
    TellModelChanged(1, Model);
}

// Writes the weight or the orb, as ComboBox3 says, into the events of the given rows. An orb of 10
// goes into A6 of an aspect and M6 of a midpoint; events of other kinds are left as they are. Rows
// outside ShownEvents are skipped.
void TWBradley_New_Edit::SetForRows(const std::vector<int>& Rows)
{
    if (!Model) return;
    const bool orb = ComboBox3->currentIndex() == 1;
    HEditMask1->IsValid();
    const double degrees = HEditMask1->RealValue();
    for (const int r : Rows) {
        if (r < 0 || r >= static_cast<int>(ShownEvents.size())) continue;
        TEvListItem* item = Model->Events.ItemPtr(ShownEvents[static_cast<std::size_t>(r)]);
        if (!orb) {
            item->Weight = NumInp1->value();
        } else if (item->Event._T == EventKind::Aspect) {
            item->Event.Aspect.A6 = degrees;
        } else if (item->Event._T == EventKind::Midpoint) {
            item->Event.Midpoint.M6 = degrees;
        }
    }
    TellModelChanged(1, Model);
    // The cells must take over the new values: ReadWeightsBack reads every row, so old texts left
    // in the grid would overwrite the weights just set at the next change of cell.
    ShowTerm();
}

void TWBradley_New_Edit::BitBtn1Click()
{
    std::vector<int> rows(ShownEvents.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = static_cast<int>(r);
    SetForRows(rows);
}

void TWBradley_New_Edit::BitBtn2Click()
{
    SetForRows(SelectedRows());
}

// Takes the weights of all listed rows from the grid, not just the edited one, and writes them
// straight into the model's events. The broadcast follows even when no weight has changed.
void TWBradley_New_Edit::ReadWeightsBack()
{
    if (!Model) return;
    for (int r = 0; r < StringGrid1->rowCount() && r < static_cast<int>(ShownEvents.size()); ++r) {
        QTableWidgetItem* cell = StringGrid1->item(r, 2);
        if (!cell) continue;
        TEvListItem* item = Model->Events.ItemPtr(ShownEvents[static_cast<std::size_t>(r)]);
        // A text that is no number is refused with the number boxes' message; the weight stays and
        // the cell shows it again.
        if (!ReadNumberInput(platform::FromUnicode(cell->text()), item->Weight, StringGrid1)) {
            filling_ = true;
            cell->setText(QString::fromLatin1(WeightCellText(item->Weight)));
            filling_ = false;
        }
    }
    TellModelChanged(0, Model);
}

} // namespace qv
