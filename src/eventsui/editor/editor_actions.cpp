// The Events Model Editor's action buttons: the formula's status pictures, the document, calendar and
// knowledge-base buttons of the list panel, and on the pages the four "Standard Criteria" buttons, the
// note of the 'Orbit' page that leads to the last of them, the period, orb-figure and ephemeris
// buttons and the fundamentals buttons.
#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/text/short_text.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/price_event_fields.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "events/ui/dialogs/swiss_options_dialog.hpp"
#include "eventsui/editor/changes/change_frame.hpp"
#include "eventsui/editor/dialogs/standard_criteria_window.hpp"
#include "eventsui/editor/direction_diagram.hpp"
#include "eventsui/editor/easy_cycle_pick.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/events/price_events.hpp"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace qv {

namespace {

// Ties a button's object name to the event kind whose page carries it and to the page of the
// criteria window it opens.
struct CriteriaButton
{
    const char* Name;
    int Kind;
    int DialogPage;
};

constexpr CriteriaButton CriteriaButtons[] = {
    {"BitBtn10", EventKind::ZodiacPosition, 0},
    {"BitBtn8", EventKind::Motion, 1},
    {"BitBtn11", EventKind::Aspect, 2},
    {"BitBtn16", EventKind::AngleSeries, 3},
};

// Clicks on a label turned into a call.
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject* Parent, std::function<void()> OnClick) : QObject(Parent), click_(std::move(OnClick))
    {
    }

protected:
    // A release of any mouse button counts as a click. The event is then passed on through the
    // base class, so the label still receives it.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonRelease) click_();
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> click_;
};

// The 'Direct/Retro' page's diagram over the page definition of kind 1.
class DirectionBox : public QWidget
{
public:
    explicit DirectionBox(QWidget* Parent) : QWidget(Parent)
    {
        setObjectName(QStringLiteral("PaintBox1"));
        setMinimumSize(200, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The diagram is drawn from the stored page definition, not from the controls; edits show
        // up only after ReadEventPages has stored them and a repaint follows.
        PaintDirectionDiagram(painter, width(), height(), EditorPageEvents()[EventKind::Motion]);
    }
};

// The button gets a row of its own when the sheet has a form layout; otherwise it is just a child
// of the sheet. It belongs to the sheet either way.
QPushButton* PageButton(QWidget* Sheet, const char* Name, const char* Caption, const char* Hint = "")
{
    auto* button = platform::MakeButton(Sheet, Name, Caption, Hint);
    if (auto* form = qobject_cast<QFormLayout*>(Sheet->layout())) form->addRow(button);
    return button;
}

QLabel* StatusPicture(QWidget* Parent, QBoxLayout* Row, const char* Name, const char* Glyph,
                      const char* Colour, const char* Hint)
{
    auto* picture = new QLabel(QString::fromUtf8(Glyph), Parent);
    picture->setObjectName(QString::fromLatin1(Name));
    picture->setToolTip(QString::fromLatin1(Hint));
    picture->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QString::fromLatin1(Colour)));
    // Pictures start hidden; FormulaStatusTimer later shows the one that fits the formula.
    picture->hide();
    Row->addWidget(picture);
    return picture;
}

} // namespace

// Builds the buttons and connects them to their handlers. The pages' sheets and Panel2 must exist
// by now, since the buttons become their children, and controls such as Vel_ComboBox3 and Panel21
// are looked up by name and skipped when absent.
void TWW_EdEv::ConnectEditorActions()
{
    // The list panel: the formula's status and the document, calendar and knowledge buttons.
    auto* row = new QHBoxLayout;
    Image1 = StatusPicture(Panel2, row, "Image1", "\u2713", "green", "The formula is valid");
    Image2 = StatusPicture(Panel2, row, "Image2", "\u2713", "blue", "The formula is valid");
    Image3 = StatusPicture(Panel2, row, "Image3", "\u2717", "red", "The formula has an error");
    row->addStretch(1);
    auto button = [&](const char* Name, const char* Caption, const char* Hint) {
        auto* b = new QPushButton(QString::fromLatin1(Caption), Panel2);
        b->setObjectName(QString::fromLatin1(Name));
        b->setToolTip(QString::fromLatin1(Hint));
        row->addWidget(b);
        return b;
    };
    BitBtn35 = button("BitBtn35", "", "Document");
    BitBtn36 = button("BitBtn36", "Calendar", "Calendar");
    BitBtn18 = button("BitBtn18", "K", "Add the event to the Knowledge Base");
    if (auto* panel = qobject_cast<QBoxLayout*>(Panel2->layout())) panel->addLayout(row);
    connect(BitBtn35, &QPushButton::clicked, this, [this] { BitBtn35Click(); });
    connect(BitBtn36, &QPushButton::clicked, this, [this] { BitBtn36Click(); });
    connect(BitBtn18, &QPushButton::clicked, this, [this] { BitBtn18Click(); });

    // 'Direct/Retro': the direction diagram and its "->".
    QWidget* motion = Pages[EventKind::Motion].Sheet;
    QPushButton* redraw = PageButton(motion, "BitBtn9", "->", "Show the condition on a sample path");
    auto* diagram = new DirectionBox(motion);
    if (auto* form = qobject_cast<QFormLayout*>(motion->layout())) form->addRow(diagram);
    connect(redraw, &QPushButton::clicked, this, [this] {
        // The controls are stored first because the diagram paints from the stored definition; a
        // repaint alone would show the old condition.
        ReadEventPages();
        RepaintDirectionDiagram();
    });
    if (auto* classes = Control<QComboBox>("Vel_ComboBox3"))
        connect(classes, &QComboBox::activated, this, [this] { RepaintDirectionDiagram(); });

    // 'Price Bar Prop.': the best bar pattern at the LBC.
    QPushButton* best = PageButton(Pages[EventKind::PriceBarShape].Sheet, "BitBtnBest", "Best", "Set to LBC");
    connect(best, &QPushButton::clicked, this, [this] { BitBtnBestClick(); });

    // 'Angle' series: the period in a time unit.
    QPushButton* period = PageButton(Pages[EventKind::NumericSeries].Sheet, "BitBtn29", "Period");
    connect(period, &QPushButton::clicked, this, [this] { BitBtn29Click(); });
    QPushButton* cycle = PageButton(Pages[EventKind::NumericSeries].Sheet, "BitBtn13", "Create Cycle!");
    connect(cycle, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    QPushButton* orbs =
        PageButton(Pages[EventKind::Aspect].Sheet, "SpeedButton4", "Orbis Figure", "Orbis Figure");
    connect(orbs, &QPushButton::clicked, this, [] { EditOrbFigure(); });
    QPushButton* swiss = PageButton(Pages[EventKind::AsteroidAspect].Sheet, "BitBtn38", "Swiss Ephemeris",
                                    "Swiss Ephemeris Options");
    connect(swiss, &QPushButton::clicked, this, [this] { EditSwissEphemerisOptions(font()); });

    // 'Fundamentals': the series file, the program that sets its times, and the tab of its kind.
    QWidget* fund = Pages[EventKind::Fundamental].Sheet;
    QPushButton* open = PageButton(fund, "SpeedButton3_Fund", "...", "Open a fundamentals file");
    connect(open, &QPushButton::clicked, this, [this] { SpeedButton3_FundClick(); });
    QPushButton* timeSet = PageButton(fund, "SpeedButton3", "Time Set", "Time Set");
    connect(timeSet, &QPushButton::clicked, this,
            [] { platform::ShowMessage("The fundamentals program is not available on this system"); });
    PageControl2 = new QTabWidget(fund);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->addTab(new QWidget(PageControl2), QStringLiteral("Series"));
    PageControl2->addTab(new QWidget(PageControl2), QStringLiteral("Single Events"));
    // Both tab sheets are empty, so the height is cut to the tab bar plus 4 pixels and only the
    // tabs remain visible.
    PageControl2->setMaximumHeight(PageControl2->tabBar()->sizeHint().height() + 4);
    if (auto* form = qobject_cast<QFormLayout*>(fund->layout())) form->addRow(PageControl2);
    // The tab follows the file's kind; the user does not turn it.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int Index) {
        // Setting the index back raises this signal again, but then Index equals fundTab_ and the
        // recursion ends. Code that wants another tab must therefore change fundTab_ before it
        // calls setCurrentIndex.
        if (Index != fundTab_) PageControl2->setCurrentIndex(fundTab_);
    });

    for (const CriteriaButton& c : CriteriaButtons) {
        QPushButton* button = PageButton(Pages[static_cast<std::size_t>(c.Kind)].Sheet, c.Name,
                                         "Standard Criteria", "Standard Criteria");
        connect(button, &QPushButton::clicked, this,
                [this, c] { StandardCriteriaClick(c.Kind, c.DialogPage); });
    }
    if (auto* note = Control<QLabel>("Panel21")) {
        note->setCursor(Qt::PointingHandCursor);
        // The note owns the filter as its parent, so the two are destroyed together.
        note->installEventFilter(new ClickFilter(note, [this] { Panel21Click(); }));
    }
}

// Lets the criteria window change the stored definition of one kind. The window works on a copy,
// so a cancelled one leaves def as ReadEventPages stored it, and the controls are refreshed only
// after OK.
void TWW_EdEv::StandardCriteriaClick(int Kind, int DialogPage)
{
    // Stores what the user has typed so far; without it the window would start from an older
    // definition and the refresh after OK would overwrite the newer entries.
    ReadEventPages();
    TEventDef& def = EditorPageEvents()[static_cast<std::size_t>(Kind)];
    QWidget* owner = parentWidget() ? parentWidget() : this;
    if (EditStandardCriteria(def, DialogPage, font(), owner)) RefreshEventPage();
    // Repainted after a cancel too, since ReadEventPages above may already have changed the stored
    // motion condition.
    if (Kind == EventKind::Motion) RepaintDirectionDiagram();
}

// Takes the same path as a click on the 'Angle' page's own button, so the work ends in
// StandardCriteriaClick with kind AngleSeries and window page 3.
void TWW_EdEv::Panel21Click()
{
    SetActivePage(EventKind::AngleSeries);
    // Lets the page switch take effect on screen before the click opens a window over it.
    QCoreApplication::processEvents();
    Control<QPushButton>("BitBtn16")->click();
}

} // namespace qv

namespace qv {

// update() only schedules the painting; DirectionBox draws when control returns to the event loop,
// and several requests made before that merge into one.
void TWW_EdEv::RepaintDirectionDiagram()
{
    if (auto* box = Control<QWidget>("PaintBox1")) box->update();
}

} // namespace qv

namespace qv {

// Brings pictures and buttons in line with the present state. Each part depends on its own object:
// without an events list the pictures and BitBtn22 keep their last state.
void TWW_EdEv::FormulaStatusTimer()
{
    if (EventsList) {
        std::string message;
        // Status 0 shows Image1 and 1 shows Image2, both leaving BitBtn22 enabled; every other
        // value shows Image3 and disables it. Exactly one picture is visible afterwards.
        const int status = EventsList->CheckFormula(Formula, message);
        Image1->setVisible(status == 0);
        Image2->setVisible(status == 1);
        Image3->setVisible(status != 0 && status != 1);
        BitBtn22->setEnabled(status == 0 || status == 1);
    }
    BitBtn18->setEnabled(SeriesData && SeriesData->TableComputed);
    if (DocumentCommand) {
        BitBtn35->setEnabled(DocumentCommand->isEnabled());
        // The calendar asks for more than the document does: the list must also hold an instant
        // event.
        BitBtn36->setEnabled(DocumentCommand->isEnabled() && EventsList && EventsList->HasInstantEvent());
    } else {
        BitBtn36->setEnabled(false);
    }
}

// Runs the document command with a tag that tells its handlers which button asked: 0 for the
// document, 100 for the calendar. Nothing happens while no command is attached.
void TWW_EdEv::PressDocumentCommand(int Tag)
{
    if (!DocumentCommand) return;
    // The tag must be in place before the signal, because directly connected handlers run inside
    // the emit and can read it only then.
    DocumentCommand->setProperty("Tag", Tag);
    // The command itself, as a programmatic click runs it: a model just calculated (a formula of the
    // library) goes on the calendar before the main window's polling has enabled its button.
    emit DocumentCommand->clicked(false);
    // Reset so that an ordinary click on the command later is not taken for a calendar request.
    DocumentCommand->setProperty("Tag", 0);
}

void TWW_EdEv::BitBtn35Click()
{
    PressDocumentCommand(0);
}

void TWW_EdEv::BitBtn36Click()
{
    PressDocumentCommand(100);
}

// Offers the current definition as a knowledge item. The pages are read first so that the item
// carries the latest entries.
void TWW_EdEv::BitBtn18Click()
{
    ReadEventPages();
    bool accepted = false;
    std::unique_ptr<TKnowledge> item = TKnowledge::Create(CurrentDefinition(), accepted);
    // Ownership passes to the base only when the item was accepted and a base exists; in the other
    // cases the unique_ptr destroys the item here.
    if (TKnowledgeDB* base = ProgramKnowledge(); accepted && base) base->Add(std::move(item));
}

// Hands the cycle length to the interval dialog and writes it back only on a true answer, so a
// cancelled dialog leaves the field as it was.
void TWW_EdEv::BitBtn29Click()
{
    auto* input = Control<TNumInp>("NumInp_Num_Cycle");
    if (!input) return;
    double days = static_cast<double>(input->Value());
    if (EditTimeInterval(days, "Period")) input->SetValue(days);
}

// Starts from a default definition, not from the page's, and shows it only when the picker
// confirms. With no series or no installed picker the page stays unchanged.
void TWW_EdEv::BitBtn13Click()
{
    if (!SeriesData) return;
    TEventDef def;
    if (PickEasyCycle(*SeriesData, PriceEvents, Profile, def)) ShowDefinitionOnPage(def);
}

// Puts the chosen file's bare name on the page and derives the kind from its extension:
// ".../gold.fnd_d" gives the name "gold", _CM = 1 and the second tab, while "gold.fnd" gives 0 and
// the first.
void TWW_EdEv::SpeedButton3_FundClick()
{
    platform::FileDialogOptions options;
    options.initialDir = ProgramFolder("Fundamentals");
    options.filter = "Fundamentals (*.fnd;*.fnd_d)|*.fnd;*.fnd_d|All files (*.*)|*.*";
    // Taken from the stored definition so that a cancelled dialog still sets the tab that matches
    // the present kind.
    int instant = EditorPageEvents()[EventKind::Fundamental]._CM;
    if (const std::optional<std::string> chosen = platform::OpenFileName(options)) {
        std::string name = *chosen;
        // Both separators are searched, so the folder part is dropped whichever style the path
        // uses.
        const std::size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos) name.erase(0, slash + 1);
        const std::size_t dot = name.find('.');
        const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
        // For a name without a dot, substr runs to the end and the whole name is kept.
        if (auto* edit = Control<QLineEdit>("Edit1_Fund"))
            edit->setText(platform::ToUnicode(name.substr(0, dot)));
        // The comparison is made in upper case, so "fnd_d" and "FND_D" count alike; any other
        // extension, or none, means a series.
        instant = UpperCaseAscii(extension) == "FND_D" ? 1 : 0;
        EditorPageEvents()[EventKind::Fundamental]._CM = static_cast<std::uint8_t>(instant);
    }
    // fundTab_ goes first: the currentChanged handler turns the tab back to whatever fundTab_
    // holds.
    fundTab_ = instant == 1 ? 1 : 0;
    PageControl2->setCurrentIndex(fundTab_);
}

} // namespace qv

namespace qv {

// Searches by brute force for the bar pattern with the highest value at one bar. It drives the
// page's own combo boxes through every combination, reads each back as a definition, has
// PriceEvents rate it, and finally selects the best. The boxes are thus both input and result, and
// the frames stay on the fuzzy grade afterwards.
void TWW_EdEv::BitBtnBestClick()
{
    // At least two price bars are needed, as LastIndex is the index of the last one.
    if (!PriceEvents || PriceEvents->LastIndex() < 1) return;
    TFFr_Changes* frames[3] = {Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_LowHigh"),
                               Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_OpenClose"),
                               Control<TFFr_Changes>("Fr_PriceEv_PrBarStruct_LowOpen")};
    for (TFFr_Changes* f : frames)
        if (!f) return;
    TOrvuDoubleAndStringList candidates;
    ReadEventPages();
    // Remembered so that the last line can return to this page after the search has worked the
    // frames.
    const int page = GetActivePage();
    constexpr int FuzzyGrade = 2;
    // All three frames go to the fuzzy grade before any definition is read, so that the bins and
    // every trial below are made in the same mode.
    for (TFFr_Changes* f : frames) {
        f->ComboBox1->setCurrentIndex(FuzzyGrade);
        f->ComboBox1Change();
    }
    // Runs each frame's change handler after rows were set from code, so that the frame has caught
    // up before the pages are read.
    const auto refresh = [&] {
        for (TFFr_Changes* f : frames)
            f->ComboBox1Change();
    };
    // The evaluator's bins prepared once for the definition in its fuzzy modes.
    {
        TPrice_Ev_Calculate_Info info;
        // Read again because the grade has changed since the first reading; the bins must be
        // prepared for the fuzzy definition.
        ReadEventPages();
        info.AddItem(PriceEventOf(EditorPageEvents()[EventKind::PriceBarShape]));
        PriceEvents->PrepareBins(info);
    }
    // Without a profile the search is made at the last bar the price events may use.
    const int bar = Profile ? Profile->FindLastBarBeforeLBC() : PriceEvents->LastIndex();
    const auto select = [&](int I, int J, int K, int L) {
        frames[0]->ComboBox3->setCurrentIndex(I);
        frames[1]->ComboBox2->setCurrentIndex(J);
        frames[1]->ComboBox3->setCurrentIndex(K);
        frames[2]->ComboBox3->setCurrentIndex(L);
        refresh();
    };
    const int ni = frames[0]->ComboBox3->count(), nj = frames[1]->ComboBox2->count();
    const int nk = frames[1]->ComboBox3->count(), nl = frames[2]->ComboBox3->count();
    // The work grows with the product of the four list lengths: lists of 5 rows each would mean
    // 625 evaluations.
    for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j)
            for (int k = 0; k < nk; ++k)
                for (int l = 0; l < nl; ++l) {
                    select(i, j, k, l);
                    // The trial takes effect only here; without this reading every round would
                    // rate the same stored definition.
                    ReadEventPages();
                    const TEventDef def = EditorPageEvents()[EventKind::PriceBarShape];
                    const double v = PriceEvents->BarShapeValue(PriceEventOf(def), bar);
                    // Combinations without a value are left out, so they cannot take part in the
                    // sort.
                    if (IsEmptyValue(v)) continue;
                    // The four rows travel as text such as "1,0,2,3" beside their value, so the
                    // sort keeps them together.
                    candidates.Add(std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(k) +
                                       "," + std::to_string(l),
                                   0, v, 0, 0, 0);
                }
    if (candidates.Count() > 0) {
        candidates.Sort(1); // descending; equal values keep their loop order
        int index[4] = {0, 0, 0, 0};
        const std::string& text = candidates.GetItem(0).Text;
        std::size_t from = 0;
        // From "1,0,2,3" the rounds cut "1", "0", "2" and "3". In the last one no comma is found,
        // and substr stops at the end of the text by itself.
        for (int n = 0; n < 4; ++n) {
            const std::size_t comma = text.find(',', from);
            index[n] = std::stoi(text.substr(from, comma - from));
            from = comma == std::string::npos ? text.size() : comma + 1;
        }
        select(index[0], index[1], index[2], index[3]);
        // Stores the winner, since the stored definition still holds the last combination tried.
        ReadEventPages();
    }
    SetActivePage(page);
}

} // namespace qv
