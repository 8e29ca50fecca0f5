// The events model on the main window: the events page's controls, "Calculate", the events page view
// and the model's curve on the main chart, the Events Model Editor, and the messages that calculate,
// replace, clear and hand on the model.
#include "app/eventsmodel/events_model.hpp"
#include "app/eventsmodel/events_model_editor_link.hpp"
#include "app/mainchart/main_chart.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/efficiency/efficiency_records.hpp"
#include "eventcalc/formulaseries/formula_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/events/price_events.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace qv {

namespace {

// Drives the events model from the main window: it builds the events page, hands the model to
// Session for calculation, gathers the view that draws it and answers the messages that change it.
// The events live in Session.EventsList, while the formula comes from the Events Model Editor,
// which is made on demand; without an editor the formula is "L1". BitBtn7Click starts a
// calculation from the formula and mode shown on the page, and EventsCalculated handles the
// outcome and repaints. WMEventsModelChanged resets the calculated state and refills the two event
// boxes.
constexpr const char* LogicalItemsUndefined = "The logical items are not defined !";

// Refills a box with Lines, keeping its index while it is still valid. The items hold the engine's
// text; the glyph boxes draw it through the symbol table.
void RefillBox(QComboBox& Box, const std::vector<std::string>& Lines, int FallbackIndex)
{
    // Read before Clear, which resets the index to -1.
    const int index = Box.currentIndex();
    Box.clear();
    for (const std::string& line : Lines)
        Box.addItem(platform::ToUnicode(line));
    // The position is kept, not the text. An old index of 4 with three new lines falls back to 0
    // when FallbackIndex is 0, and an empty list gives -1, which is no selection.
    Box.setCurrentIndex(index >= 0 && index < Box.count() ? index : std::min(FallbackIndex, Box.count() - 1));
}

} // namespace

// Needs CheckBox1, CheckBox5 and SpinEditMarkEvents to exist already, and the layout of TabSheet2
// to be a vertical box, since the cast does not check it.
void TForm1::BuildEventsPage()
{
    // The page's controls scroll in the narrow side panel; the boxes made with the window go below
    // the page's own.
    auto* outer = static_cast<QVBoxLayout*>(TabSheet2->layout());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(TabSheet2);
    scroll->setObjectName(QStringLiteral("ScrollBoxEvents"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget below hands it to the scroll area, which owns it from then
    // on.
    auto* content = new QWidget;
    auto* page = new QVBoxLayout(content);
    // The panel is narrow: once the page scrolls, its scroll bar leaves the controls little more than
    // the widest caption ("Strategy, Neural Net"), so the page keeps no margin at the sides.
    page->setContentsMargins(2, page->contentsMargins().top(), 0, page->contentsMargins().bottom());
    for (QWidget* made : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox5),
                          static_cast<QWidget*>(SpinEditMarkEvents)}) {
        // removeWidget only ends the old layout's hold on the control. Adding it to the new layout
        // makes content its parent, so it scrolls with the page.
        outer->removeWidget(made);
        page->addWidget(made);
    }
    page->addStretch();
    scroll->setWidget(content);
    outer->insertWidget(0, scroll, 1);
    QWidget* const parent = content;
    // The next insertion place. Counting from 0 puts the new controls above the three moved ones
    // and the stretch: BitBtn6 goes to 0, Edit1 to 1, ComboBox2 to 2.
    int at = 0;
    // The page's buttons come from the command map.
    auto button = [&](QPushButton*& b, const char* name) {
        // Each name used here must have a side panel row in the map. A row of another surface
        // would give a tool button, and this unchecked cast would be wrong.
        b = static_cast<QPushButton*>(CommandButton(*FindCommandRow(name), parent));
        page->insertWidget(at++, b);
    };
    auto box = [&](QCheckBox*& b, const char* name, const char* caption, bool checked) {
        b = new QCheckBox(QString::fromLatin1(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        page->insertWidget(at++, b);
    };
    auto combo = [&](QComboBox*& b, const char* name) {
        b = new QComboBox(parent);
        b->setObjectName(QString::fromLatin1(name));
        // As wide as the page whatever its lines (a model's event texts are long): never wider.
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->setMinimumContentsLength(6);
        page->insertWidget(at++, b);
    };
    // Receives the buttons that need no member of their own. It holds only the latest one, and the
    // others stay reachable by object name.
    QPushButton* unused = nullptr;
    button(BitBtn6, "BitBtn6");
    Edit1 = new QLineEdit(QStringLiteral("L1"), parent);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    page->insertWidget(at++, Edit1);
    combo(ComboBox2, "ComboBox2");
    button(BitBtn7, "BitBtn7");
    button(SpeedButtonFlip, "SpeedButtonFlip");
    combo(ComboBox1, "ComboBox1");
    ComboBox1->addItems({QStringLiteral("Calculate all"), QStringLiteral("After LBC only"),
                         QStringLiteral("After LBC + 50% prior")});
    ComboBox1->setCurrentIndex(0);
    // Connected after the items and the index are set, so that filling the box does not touch
    // Session. The index itself is the mode, so the order of the lines matters; a cleared box
    // gives -1, which is stored as 0.
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int Index) { Session.EventsCalculationMode = std::max(0, Index); });
    // Commands whose windows this program does not have yet stay disabled.
    button(unused, "SpeedButton28");
    button(SpeedButton29, "SpeedButton29");
    button(unused, "BitBtn3");
    button(unused, "BitBtn16");
    button(unused, "BitBtn12");
    button(unused, "BitBtn46");
    button(unused, "BitBtn13");
    button(unused, "BitBtn14");
    button(BitBtn999, "BitBtn999");
    combo(ComboBox4, "ComboBox4");
    box(CheckBox2, "CheckBox2", "Price Chart", true);
    box(CheckBox3, "CheckBox3", "All Items", true);
    // Stays disabled until EventsCalculated reports a computed result. EventsView counts a
    // disabled box as off, so the check mark has no effect before then.
    CheckBox3->setEnabled(false);
    box(CheckBox4, "CheckBox4", "Strategy, Neural Net", true);
    box(CheckBoxMarkEvents, "CheckBoxMarkEvents", "Mark Events", false);
    button(unused, "SpeedButton53");
    // At this point unused holds SpeedButton53, the button made just above, and its hint from the
    // map is replaced.
    unused->setToolTip(QStringLiteral("ZUR Model to Strategy"));
    // The event boxes show the events' texts in the symbol font: their glyph codes are drawn as the
    // glyphs the events page draws, never as the letters of their byte codes.
    QFont glyphs(QString::fromLatin1(platform::kSymbolFontName));
    ComboBox2->setFont(glyphs);
    // setFont has already copied the font for ComboBox2, so bold reaches only ComboBox4.
    glyphs.setBold(true);
    ComboBox4->setFont(glyphs);
    PrepareGlyphControls(*content);

    // clicked comes from the user and not from setChecked, so code that sets one of these boxes
    // does not run the handler. The same holds for activated on ComboBox4, which RefillBox does
    // not set off.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBoxMarkEvents, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { PaintBoxM->update(); });
    connect(ComboBox4, qOverload<int>(&QComboBox::activated), this, [this] { PaintBoxM->update(); });
    connect(SpinEditMarkEvents, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { SpinEditMarkEventsChange(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Changing(); });

    // The keys are handler names, as the rows of the map carry them. A command that reaches
    // SpeedButton29Click this way passes true, so the user sees why a test cannot be opened.
    ownCommands_.insert({
        {"BitBtn6Click", [this] { BitBtn6Click(); }},
        {"BitBtn7Click", [this] { BitBtn7Click(); }},
        {"BitBtn999Click", [this] { BitBtn999Click(); }},
        {"ModelfromULElibrary1Click", [this] { ModelfromULElibrary1Click(); }},
        {"ModelfromULElibraryandCalculate1Click", [this] { ModelfromULElibraryandCalculate1Click(); }},
        {"ShowAllULEitems1Click", [this] { ShowAllULEitems1Click(); }},
        {"ViewZur1Click", [this] { ViewZur1Click(); }},
        {"DeleteZUREvent1Click", [this] { DeleteZUREvent1Click(); }},
        {"SpeedButton62Click", [this] { SpeedButton62Click(); }},
        {"SpeedButton29Click", [this] { SpeedButton29Click(true); }},
    });
    // Stored as a function, so the registration of the window class is looked up each time the
    // state is asked for.
    ownEnabled_["SpeedButton29Click"] = [] { return platform::FormClassRegistered(EfficiencyTestClassName); };
    const auto editorExists = [] { return platform::FormClassRegistered(EventsModelEditorClass); };
    for (const char* command :
         {"BitBtn6Click", "BitBtn999Click", "ModelfromULElibrary1Click",
          "ModelfromULElibraryandCalculate1Click", "DeleteZUREvent1Click", "SpeedButton62Click"})
        ownEnabled_[command] = editorExists;

    // The main chart draws the model's curve through the main window of the program.
    MainChartHooks().DrawEventsModel = [](platform::Canvas& Canvas, const TRect& R, const TMainChartView&) {
        // Goes through the global Form1 and captures no window. While Form1 is null, the model's
        // curve is simply not drawn.
        if (Form1) Form1->DrawEventsModelCurve(Canvas, R);
    };
}

// --- the editor ---

TEventsModelEditorLink* TForm1::ModelEditor()
{
    // An open editor is reused, else one is made, so even a mere question about the model can
    // create the window. The result is null when no form could be had or when the form does not
    // implement the link.
    platform::Form* form = platform::FindFormOfClass(EventsModelEditorClass);
    if (!form) form = platform::CreateFormOfClass(EventsModelEditorClass);
    return dynamic_cast<TEventsModelEditorLink*>(form);
}

// Can create the editor through ModelEditor. EventsView calls this, so it also happens while
// painting.
std::string TForm1::EditorFormula()
{
    TEventsModelEditorLink* editor = ModelEditor();
    return editor ? editor->EventsFormula() : std::string("L1");
}

// Gives the editor the window's font and the session before it is used. Callers that make it show,
// read, load or clear the model come through here and not through ModelEditor.
TEventsModelEditorLink* TForm1::PrepareEventsModelEditor()
{
    TEventsModelEditorLink* editor = ModelEditor();
    if (!editor) return nullptr;
    if (auto* window = dynamic_cast<QWidget*>(editor)) window->setFont(font());
    editor->BindSession(Session);
    return editor;
}

void TForm1::BitBtn6Click()
{
    if (TEventsModelEditorLink* editor = PrepareEventsModelEditor()) editor->ShowEditor();
}

void TForm1::BitBtn999Click()
{
    if (TEventsModelEditorLink* editor = PrepareEventsModelEditor()) editor->ReadModel();
}

void TForm1::ModelfromULElibrary1Click()
{
    PageControl1->setCurrentWidget(TabSheet2);
    BitBtn999Click();
}

void TForm1::ModelfromULElibraryandCalculate1Click()
{
    ModelfromULElibrary1Click();
    // Tested after the reading, so that the answer concerns the model just read.
    if (EventsCalculateEnabled()) BitBtn7Click();
}

// Gives -1 and an empty text when nothing is chosen or the box does not exist yet. The text is
// converted back from Unicode to the engine's encoding.
int TForm1::ChosenModelEvent(std::string& Text) const
{
    const int index = ComboBox2 ? ComboBox2->currentIndex() : -1;
    Text = index >= 0 ? platform::FromUnicode(ComboBox2->currentText()) : std::string();
    return index;
}

int TForm1::ShownEventsItem() const
{
    return EventsItemIndex();
}

std::string TForm1::ModelFormulaText() const
{
    return Edit1 ? platform::FromUnicode(Edit1->text()) : std::string();
}

void TForm1::RefillEventsBoxes()
{
    Edit1->setText(platform::ToUnicode(EditorFormula()));
    std::vector<std::string> lines;
    Session.EventsList->FillStrings(lines, true);
    RefillBox(*ComboBox2, lines, 0);
    // Added only after ComboBox2 is filled. ComboBox4 thus has the formula at index 0 and each
    // event one place lower than in ComboBox2: event 2 stands at index 3.
    lines.insert(lines.begin(), platform::FromUnicode(Edit1->text()));
    RefillBox(*ComboBox4, lines, 0);
}

bool TForm1::EventsModelOnMainChart()
{
    // The editor is asked for only once the events are calculated, so before that this call does
    // not create the window.
    return Session.EventsCalculated == 1 && ModelEditor() != nullptr;
}

bool TForm1::SaveEventsModelFile(const std::string& File)
{
    // A copy, so that the model keeps the name of its own file.
    TEventsList copy = *Session.EventsList;
    return copy.SaveToFile(File, EditorFormula());
}

void TForm1::OpenEventsModelFile(const std::string& File)
{
    TEventsModelEditorLink* editor = PrepareEventsModelEditor();
    // When loading fails, the file name and the calculated state are left alone here.
    if (!editor || !editor->LoadEventsModelFile(File)) return;
    // The worksheet's working copy is no file of the model's own: the editor names none, and its
    // Save asks where to write.
    Session.EventsList->FileName.clear();
    if (EventsCalculateEnabled()) BitBtn7Click();
}

// --- "Calculate" ---

bool TForm1::EventsCalculateEnabled() const
{
    // A missing rule means that calculating is allowed.
    const CommandStateRule* rule = FindCommandStateRule("BitBtn7");
    return !rule || rule->Holds(CommandInputs());
}

// Reads the formula from the page's own box and not from the editor, so asking does not create the
// editor window.
bool TForm1::EventsCanShowDiagram() const
{
    return Session.EventsList &&
           EventsModelHasGradedValues(*Session.EventsList,
                                      Edit1 ? platform::FromUnicode(Edit1->text()) : "L1");
}

// Does not test whether calculating is allowed. The other methods here that call it ask
// EventsCalculateEnabled first, and a new caller should do the same.
void TForm1::BitBtn7Click()
{
    Session.CalculateEvents(platform::FromUnicode(Edit1->text()), ComboBox1->currentIndex(),
                            *Session.EventsList);
}

// NoItems shows the message, repaints and stops. Computed also enables the "All Items" box, and
// any other outcome only repaints.
void TForm1::EventsCalculated(TEventsOutcome Outcome)
{
    // 1.-2.
    CheckBox1Click();
    // 3.
    if (Outcome == TEventsOutcome::NoItems) {
        platform::MessageBox(LogicalItemsUndefined, "", platform::MessageButtons::Ok);
        RepaintChartBoxes();
        return;
    }
    // 6.
    if (Outcome == TEventsOutcome::Computed) CheckBox3->setEnabled(true);
    // 7.
    RepaintChartBoxes();
}

// --- the painting ---

TEventsPageView TForm1::EventsView()
{
    // Starts from the same state as the main chart and adds the page's own controls. The captions
    // are passed as a pointer into Session, so the view must not outlive it.
    TEventsPageView v(ChartState());
    v.EventsViewMode = Session.EventsViewMode;
    v.EventCaptions = &Session.EventItemCaptions;
    v.ItemIndex = ComboBox4->currentIndex();
    v.ItemText = platform::FromUnicode(ComboBox4->currentText());
    // A box that is disabled counts as off even while it is checked; the same goes for "All Items"
    // below.
    v.PriceChart = CheckBox2->isChecked() && CheckBox2->isEnabled();
    v.AllItems = CheckBox3->isChecked() && CheckBox3->isEnabled();
    v.StrategyShown = CheckBox4->isChecked();
    v.MarkEvents = CheckBoxMarkEvents->isChecked();
    v.Colored = CheckBox1->isChecked();
    v.AsDiagram = CheckBox5->isChecked();
    v.EditorFormula = EditorFormula();
    return v;
}

void TForm1::DrawEventsPage(platform::Canvas& Canvas, const TRect& Rect, bool Flag)
{
    TEventsPageView view = EventsView();
    // The qualifier is needed because the member of the same name hides the free function, which
    // has other parameters.
    qv::DrawEventsPage(Canvas, Rect, Flag, view);
    Session.ChartRect = view.ChartRect;
    Session.ViewPriceLo = view.ViewPriceLo;
    Session.ViewPriceHi = view.ViewPriceHi;
    if (Flag) {
        // The cursor readouts as the main chart prepares them.
        TMainChartView chartView = ChartView();
        TMainChart chart(chartView);
        chart.PrepareCursorReadouts();
        // Only the price axis and the pointer flags are taken from this second view.
        // TakeChartResults would also replace the chart rectangle and price range that the events
        // page has just set.
        Session.PriceAxisLo = chartView.PriceAxisLo;
        Session.PriceAxisHi = chartView.PriceAxisHi;
        PricePointerActive = chartView.PricePointerActive;
        DataPointerActive = chartView.DataPointerActive;
    }
}

void TForm1::DrawEventsModelCurve(platform::Canvas& Canvas, const TRect& R)
{
    qv::DrawEventsModelCurve(Canvas, R, EventsView());
}

// --- small handlers ---

void TForm1::ShowAllULEitems1Click()
{
    if (ShowAllULEitems1) CheckBox3->setChecked(ShowAllULEitems1->isChecked());
}

void TForm1::SpinEditMarkEventsChange()
{
    MarkEventsSize = SpinEditMarkEvents->value();
    PaintBoxM->update();
    // update only schedules a paint. Handling the pending events here lets the main chart repaint
    // with the new size before the strip is asked to.
    platform::ProcessPendingEvents();
    FlickerFreePaintBox1->update();
}

void TForm1::ViewZur1Click()
{
    // Steps through 0, 1, 2 and back to 0. The broadcast lets other windows follow, since the
    // setting is not kept in this form.
    ZUR_In_Main_Window = (ZUR_In_Main_Window + 1) % 3;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
}

void TForm1::PageControl1Changing()
{
    RepaintChartBoxes();
}

void TForm1::DeleteZUREvent1Click()
{
    // Sent as a message, so the menu command and other senders share the one path in
    // WMClearEventsModel.
    Perform(platform::WM_CLEAR_EVENTS_MODEL, 0, 0);
}

// --- messages ---

void TForm1::WMEventsModelChanged(platform::WParam, platform::LParam)
{
    // Reset before the repaint, so that EventsModelOnMainChart no longer reports a curve that
    // belongs to the old model.
    Session.EventsCalculated = 0;
    RefillEventsBoxes();
    RepaintChartBoxes();
}

void TForm1::WMCalculateEvents(platform::WParam, platform::LParam)
{
    if (EventsCalculateEnabled()) BitBtn7Click();
}

// Opens the efficiency test for the event chosen in ComboBox2. FromSender decides only whether the
// reasons for not opening are shown; with false the method returns silently.
void TForm1::SpeedButton29Click(bool FromSender)
{
    // 1.-3.
    if (!Session.EventsList || Session.EventsList->Count() == 0) {
        if (FromSender) platform::MessageBox(LogicalItemsUndefined, "", platform::MessageButtons::Ok);
        return;
    }
    const int index = ComboBox2->currentIndex();
    if (index < 0 || index >= Session.EventsList->Count()) return;
    // A working copy: MakeEventInstant changes d and leaves the event in the model as it is.
    TEventDef d = Session.EventsList->Event(index);
    if (!MakeEventInstant(d)) {
        if (FromSender) platform::MessageBox(InstantEventsOnlyMessage, "", platform::MessageButtons::Ok);
        return;
    }
    if (const auto& open = ProgramWindowHooks().OpenEventEfficiencyTest) open(Session, *this, d);
}

// Recalculates and shows the events page; with wParam 1 it also replaces the open efficiency tests
// by a single new one.
void TForm1::WMEventTestRefresh(platform::WParam wParam, platform::LParam)
{
    // 1.-3.
    if (!EventsCalculateEnabled()) return;
    // "All Items" is switched off before calculating when the model is large: 10 events leave the
    // box alone, 11 clear it.
    if (Session.EventsList->Count() > 10) CheckBox3->setChecked(false);
    BitBtn7Click();
    PageControl1->setCurrentWidget(TabSheet2);
    if (wParam != 1) return;
    // 4. Every open test released, the last one's bounds kept for the new test.
    std::optional<QRect> bounds;
    // The search starts afresh after each deletion, so no pointer to a deleted form is used again,
    // and it ends when no test is left.
    while (platform::Form* test = platform::FindFormOfClass(EfficiencyTestClassName)) {
        bounds = test->geometry();
        delete test;
        platform::ProcessPendingEvents();
    }
    // Read after the loop, because the events handled there may have changed the choice or the
    // model; the range test below covers that.
    const int index = ComboBox2->currentIndex();
    const auto& open = ProgramWindowHooks().OpenEventEfficiencyTest;
    if (!open || Session.EventsList->Count() == 0 || index < 0 || index >= Session.EventsList->Count())
        return;
    // The chosen event in its instantaneous form, as "Efficiency Test" opens it.
    TEventDef d = Session.EventsList->Event(index);
    if (!MakeEventInstant(d) || d._CM != 1) return;
    // When no test was open, bounds is empty and the new window keeps the place it opened with.
    if (platform::Form* test = open(Session, *this, d); test && bounds) test->setGeometry(*bounds);
    platform::ProcessPendingEvents();
}

void TForm1::WMClearEventsModel(platform::WParam, platform::LParam)
{
    if (TEventsModelEditorLink* editor = PrepareEventsModelEditor()) editor->ClearModel();
}

void TForm1::WMAdoptEventsClipboard(platform::WParam wParam, platform::LParam lParam)
{
    // 1.-7.
    TEvList pasted;
    EventsClipboardPaste(pasted);
    // An empty clipboard leaves the model and the formula as they are, but the refresh, the
    // calculation and the steps after them still run.
    if (pasted.Count() > 0) {
        Session.EventsList->Clear();
        std::vector<std::int32_t> firstValues;
        TEvListItem item;
        for (int i = 0; i < pasted.Count(); ++i) {
            // A skipped item adds neither an event nor a value, which keeps both lists in step:
            // three items with one unreadable give two events and two values.
            if (!pasted.GetItem(i, item)) continue;
            Session.EventsList->AddEventCopy(item.Event);
            firstValues.push_back(item.Event.VVal1);
        }
        const std::string formula = ClipboardAdoptionFormula(firstValues);
        if (TEventsModelEditorLink* editor = ModelEditor()) {
            // The editor must have the new formula before WMEventsModelChanged runs, because
            // RefillEventsBoxes reads the formula back from it and would otherwise put the old one
            // into Edit1.
            editor->SetFormula(formula);
            Edit1->setText(platform::ToUnicode(formula));
            editor->RefreshFormula();
            editor->FillEventList();
            editor->ShowEventPage(0);
        }
    }
    // 8.
    WMEventsModelChanged(0, 0);
    // Comes before the curve is added below, since AddEventsCurveToStrategy copies the result
    // curve as it stands at that moment.
    if (EventsCalculateEnabled()) BitBtn7Click();
    // wParam has two uses: 0 switches to the events page, and for the curve below it is the line
    // width. lParam is the curve's colour, where 0 means that no curve is added.
    if (wParam == 0) PageControl1->setCurrentWidget(TabSheet2);
    if (lParam != 0) AddEventsCurveToStrategy(static_cast<std::uint32_t>(lParam), wParam, StrategyCurveName);
}

// Copies the formula's result curve, brought to unit scale, into a free strategy slot. Nothing
// happens when no slot is free or no series is loaded. The element gets its own scaled values, so
// the curve must be calculated beforehand.
void TForm1::AddEventsCurveToStrategy(std::uint32_t Colour, int Width, const std::string& Name)
{
    const int slot = FindFreeStrategySlot();
    if (slot < 0 || !Session.FindDynamic) return;
    std::vector<float> scaled;
    CurveToUnitScale(Session.FindDynamic->Curves[FormulaResultCurve], GlobalBarCount, scaled);
    auto element = TCurveElement::CreateFromBars(Session.FindDynamic.get(), scaled, Name, -1);
    element->Color = Colour;
    element->Width = Width;
    // Takes over the element, which is empty afterwards, so colour and width have to be set before
    // this line.
    ProgramStrategyTable().SetElement(slot, std::move(element));
    // Raised before the broadcasts, so that windows answering them already count the new element.
    ++ProgramStrategyTable().Count;
    platform::BroadcastToForms(platform::WM_REPAINT_CHARTS, 0, 0);
    platform::BroadcastToForms(platform::WM_STRATEGY_CURVE_ADDED, 0, 0);
}

// A wParam of -1 opens the whole model with the editor's formula and the least used colour. An
// index opens that single event with the formula "L1" and the colour from lParam. With three
// events 0, 1 and 2 are accepted, and other values do nothing.
void TForm1::WMOpenSimpleModel(platform::WParam wParam, platform::LParam lParam)
{
    const auto& open = ProgramWindowHooks().OpenSimpleModelsWindow;
    if (!open) return;
    // The opening shows and calculates the window and restacks and repaints the model windows.
    if (wParam == -1)
        open(Session, *this, *Session.EventsList, -1, EditorFormula(), LeastUsedPredictorColor());
    else if (wParam >= 0 && wParam < Session.EventsList->Count())
        open(Session, *this, *Session.EventsList, wParam, "L1", static_cast<platform::TColor>(lParam));
}

} // namespace qv
