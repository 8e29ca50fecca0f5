// The Events Model Editor's least form: the formula's "Refresh", reading a model file (directly and
// through "Read Model"), "Clear", and the requests it sends the main window.
#include "app/session/analysis_session.hpp"
#include "core/notify/form_messages.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/editor/dialog_rules.hpp"
#include "events/editor/editor_pages.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/lent_program_session.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fake {

// Stands in for the main window: found by its class name, it records what it is sent and broadcast.
class TForm1 : public platform::Form
{
public:
    // The program's main window for the windows under test.
    TForm1() { platform::SetMainForm(this); }
    // Entries stand in order of arrival, each as message, then its two parameters. Tests clear the
    // list just before the step they check, so that messages from the preparation are not counted.
    std::vector<std::pair<int, std::pair<platform::WParam, platform::LParam>>> Got;

protected:
    // The base class is not called: a message is recorded and has no other effect, which lets a
    // test look at a request without a real main window acting on it.
    void OnMessage(int message, platform::WParam w, platform::LParam l) override
    {
        Got.push_back({message, {w, l}});
    }
};

} // namespace fake

namespace {

namespace fs = std::filesystem;

// The main window is created before the editor, so it is already registered when the editor is
// built. The destructor's body ends the forms before the members go, which keeps the events list
// alive for as long as the editor bound to it.
class EventsModelEditorTest : public ::testing::Test
{
protected:
    EventsModelEditorTest() { testsupport::Application(); }
    ~EventsModelEditorTest() override { platform::DestroyApplicationForms(); }

    int Count(int Message) const
    {
        int n = 0;
        // The comparison adds 0 or 1, so the sum is the number of matching messages since Got was
        // last cleared.
        for (const auto& m : main->Got)
            n += m.first == Message;
        return n;
    }
    // A model file of Events aspects (colours by position) with Formula.
    std::string ModelFile(int Events, const std::string& Formula)
    {
        qv::TEventsList list;
        for (int i = 0; i < Events; ++i) {
            qv::TEventDef d;
            d._T = 2;
            list.AddEvent(d, true);
        }
        const std::string name = (folder / "model.lmd").string();
        EXPECT_TRUE(list.SaveToFile(name, Formula));
        return name;
    }

    // The editor's "Calculate" goes to a session whose bar table stands: the calculations it heard.
    void CalculateIn(qv::TAnalysisSession& Session)
    {
        // Existing objects are kept. A test that already holds a reference to Session.FindDynamic
        // would otherwise be left with one to a replaced object.
        if (!Session.FindDynamic) Session.MakeObjects();
        Session.FindDynamic->TableComputed = true;
        Session.AddListener([this](qv::TAnalysisSession& s, const qv::TSessionNotice& n) {
            // The session announces other changes through the same listener; only finished
            // calculations count.
            if (n.Change != qv::TSessionChange::EventsCalculated) return;
            ++calculations;
            calculatedCount = s.EventsList->Count();
        });
        editor->Session = &Session;
    }

    testsupport::ScratchFolder folder;
    fake::TForm1* main = new fake::TForm1;
    qv::TEventsList events;
    qv::TWW_EdEv* editor = new qv::TWW_EdEv;
    int calculations = 0;
    // -1 means that no calculation was heard, which differs from 0, a calculation over an empty
    // model.
    int calculatedCount = -1;
};

TEST_F(EventsModelEditorTest, RefreshJoinsAndUpperCasesTheMemoAndAnnouncesTheChange)
{
    // The line break sits inside the expression. It must vanish without leaving a space or
    // splitting the formula, so "l1+" and "l2*l3" become "L1+L2*L3".
    editor->VEdit1->setPlainText(QStringLiteral("l1+\nl2*l3"));
    editor->BitBtn4Click();
    EXPECT_EQ(editor->Formula, "L1+L2*L3");
    EXPECT_EQ(Count(platform::WM_EVENTS_MODEL_CHANGED), 1);
}

TEST_F(EventsModelEditorTest, ModelFileReplacesTheBoundModelOrLeavesItOnError)
{
    // Only the events list is bound; the other three pointers stay null, which is enough for
    // loading and showing a model.
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    ASSERT_TRUE(editor->LoadEventsModelFile(ModelFile(3, "l1*l2")));
    EXPECT_EQ(events.Count(), 3);
    EXPECT_EQ(editor->Formula, "L1*L2");
    // The memo keeps the text as the file has it, while Formula holds the upper-case form used for
    // evaluation.
    EXPECT_EQ(editor->VEdit1->toPlainText(), QStringLiteral("l1*l2"));
    EXPECT_EQ(editor->ComboBox1->count(), 3);
    EXPECT_EQ(editor->ComboBox1->currentRow(), 0);
    EXPECT_EQ(Count(platform::WM_EVENTS_MODEL_CHANGED), 1);

    // A file that cannot be read (a folder) says so and keeps the model.
    platform::DialogScript script;
    // Queued before the load, because the message is modal and appears inside the call.
    script.AnswerMessage(platform::mrOk, "cannot be read");
    EXPECT_FALSE(editor->LoadEventsModelFile(folder.path().string()));
    // The three events and the formula of the earlier load are still there, so a failed read does
    // not leave the model half replaced.
    EXPECT_EQ(events.Count(), 3);
    EXPECT_EQ(editor->Formula, "L1*L2");
}

TEST_F(EventsModelEditorTest, ReadModelLoadsTheFileTheModelDialogReturns)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    const std::string file = ModelFile(2, "L2");
    platform::DialogScript script;
    // The callback runs in place of the user: it puts the path into the dialog's Result and closes
    // it with mrOk. The editor then loads that path as it would any chosen file.
    script.AnswerModal([&](QWidget& w) {
        static_cast<qv::TDD_GetHypFile&>(w).Result = file;
        return platform::mrOk;
    });
    editor->BitBtn21Click();
    EXPECT_EQ(events.Count(), 2);
    EXPECT_EQ(editor->Formula, "L2");
    // Cancelled: nothing changes.
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    editor->BitBtn21Click();
    EXPECT_EQ(events.Count(), 2);
}

TEST_F(EventsModelEditorTest, ClearEmptiesTheModelAndSendsTheWindowRequests)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    qv::TAnalysisSession session;
    CalculateIn(session);
    ASSERT_TRUE(editor->LoadEventsModelFile(ModelFile(3, "L1+L2")));
    // Loading has already announced a change; without this the list compared below would start
    // with that message.
    main->Got.clear();
    // The chosen event and its colour (the third palette colour, green).
    editor->ComboBox1->setCurrentRow(2);
    editor->BitBtn34Click();
    editor->BitBtn32Click();
    editor->BitBtn26Click();
    const std::vector<std::pair<int, std::pair<platform::WParam, platform::LParam>>> expected = {
        {platform::WM_OPEN_SIMPLE_MODEL, {2, 0x008000}},
        {platform::WM_EVENTS_MODEL_CHANGED, {0, 0}},
        {platform::WM_OPEN_SIMPLE_MODEL, {-1, 0}},
        {platform::WM_EVENTS_MODEL_CHANGED, {0, 0}}}; // "Calculate" presses "Refresh" first
    // Comparing the whole list checks the order and the parameters, and also that nothing else was
    // sent. The request with -1 and colour 0 names no single event.
    EXPECT_EQ(main->Got, expected);
    // "Calculate" runs the session's calculation over the editor's model, with no message.
    EXPECT_EQ(calculations, 1);
    // The count is taken from the session's own list when the notice arrives, so 3 shows that the
    // editor's events had reached the session by then.
    EXPECT_EQ(calculatedCount, 3);

    editor->BitBtnClearClick();
    EXPECT_EQ(events.Count(), 0);
    // An empty model still has a formula: "Clear" falls back to L1 and does not leave the text
    // blank.
    EXPECT_EQ(editor->Formula, "L1");
    EXPECT_EQ(editor->VEdit1->toPlainText(), QStringLiteral("L1"));
    EXPECT_EQ(editor->ComboBox1->count(), 0);
    EXPECT_EQ(main->Got.back().first, platform::WM_EVENTS_MODEL_CHANGED);
    // Without a chosen event the single-event request is not sent.
    main->Got.clear();
    // The list is empty after "Clear", so it has no current row to take an event from.
    editor->BitBtn34Click();
    EXPECT_TRUE(main->Got.empty());
}

} // namespace

namespace {

TEST_F(EventsModelEditorTest, TheEventWindowsHandOverTheirModelsToTheEditor)
{
    // The editor registers itself as the link that EventsEditor() returns. The cast compares
    // addresses of the same base type, since a base part may lie at another address than the whole
    // object.
    ASSERT_EQ(&qv::EventsEditor(), static_cast<qv::EventsEditorLink*>(editor));
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    qv::TEventsList handed;
    qv::TEventDef d;
    d._T = 7;
    // The same definition is added twice; the list does not merge duplicates, and the editor has
    // to show two rows.
    handed.AddEvent(d, true);
    handed.AddEvent(d, true);
    qv::HandOverFormulaLine("l1+l2");
    qv::HandOverListing(handed);
    EXPECT_EQ(editor->Formula, "L1+L2");
    EXPECT_EQ(editor->VEdit1->toPlainText(), QStringLiteral("l1+l2"));
    EXPECT_EQ(editor->ComboBox1->count(), 2);
    // The calls above may have sent messages of their own; from here on only the next hand-over is
    // counted.
    main->Got.clear();
    qv::HandOverToEditor(handed, 0, false);
    // The event at index 0 is of kind 7, and the editor turns to the page with that number.
    EXPECT_EQ(editor->GetActivePage(), 7);
    // Every window hears 1343; the main window is asked to recalculate (1376).
    EXPECT_EQ(Count(platform::WM_EVENTS_MODEL_CHANGED), 1);
    EXPECT_EQ(Count(platform::WM_EVENT_TEST_REFRESH), 1);
    // Gone, the editor leaves the stand-in link.
    delete editor;
    // The deleted editor must not be touched again through the fixture, whose destructor still
    // runs after this.
    editor = nullptr;
    EXPECT_NE(&qv::EventsEditor(), static_cast<qv::EventsEditorLink*>(nullptr));
    qv::HandOverFormulaLine("L3");
    EXPECT_EQ(qv::EventsEditor().FormulaText(), "L3");
}

// The rows of the model's events keep the engine's text and carry their event's colour, which the
// row painter puts in a square at the left.
TEST_F(EventsModelEditorTest, TheEventRowsKeepTheTextsAndColours)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    ASSERT_TRUE(editor->LoadEventsModelFile(ModelFile(2, "l1")));
    ASSERT_EQ(editor->ComboBox1->count(), 2);
    std::vector<std::string> lines;
    events.FillStrings(lines, true);
    // The widget holds Unicode while FillStrings gives text in the program's code page, so the
    // item is converted back before comparing.
    EXPECT_EQ(platform::FromUnicode(editor->ComboBox1->item(0)->text()), lines.front());
    editor->resize(900, 600);
    // Fixed sizes give the rows a known layout, with room for the second one inside the grabbed
    // picture.
    editor->ComboBox1->resize(300, 200);
    const QImage image = editor->ComboBox1->grab().toImage();
    // visualItemRect counts from the viewport, whereas grab() includes the frame around it. The
    // frame width is therefore added to both coordinates below; the further 8 pixels to the right
    // lead into the square.
    const QRect row = editor->ComboBox1->visualItemRect(editor->ComboBox1->item(1));
    // The second event is blue (the palette's second colour); the square stands at the row's left.
    const QColor square = image.pixelColor(row.left() + 8 + editor->ComboBox1->frameWidth(),
                                           row.center().y() + editor->ComboBox1->frameWidth());
    EXPECT_EQ(square, QColor(0, 0, 255));
}

} // namespace

namespace {

// Stands in for the "Event's Information" dialog: confirms or cancels with a status and a note.
class ScriptedKnowledgeDialog : public qv::KnowledgeServices
{
public:
    // Decides the answer the dialog gives; a test can change it between two presses of the button.
    bool Confirm = true;
    // Counts the openings, so a test can tell a refused dialog from one that never appeared.
    int Shown = 0;
    bool EditInfo(std::int32_t& Status, std::string& Note, std::string_view) override
    {
        ++Shown;
        // Status and note are written even when the answer is no. A caller that used them without
        // looking at the return value would be found out.
        Status = 2;
        Note = "strong";
        return Confirm;
    }
};

TEST_F(EventsModelEditorTest, TheFormulaStatusShowsOnePictureAndGuardsSaveModelAs)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    // Qt reports a child as visible only while its window is shown, so without this all three
    // pictures would count as hidden.
    editor->show();
    struct Case
    {
        int Events;
        const char* Formula;
        // Names the picture expected in this case. Null means that Image3 must be hidden and that
        // one of the other two is the picture shown.
        QLabel* qv::TWW_EdEv::*Shown;
        bool SaveAs;
    };
    // With two events L3 points past the end, and with none even L1 does; both show Image3 and
    // block saving. L1+L2 over two events refers only to events that exist.
    for (const Case& c : {Case{2, "L3", &qv::TWW_EdEv::Image3, false},
                          Case{0, "L1", &qv::TWW_EdEv::Image3, false}, Case{2, "L1+L2", nullptr, true}}) {
        // The list belongs to the fixture, so events of the case before would otherwise make a
        // formula such as L1 valid again.
        events.Clear();
        for (int i = 0; i < c.Events; ++i) {
            qv::TEventDef d;
            d._T = 2;
            events.AddEvent(d, true);
        }
        editor->SetFormula(c.Formula);
        // The status is worked out in the timer's handler. Calling it directly avoids waiting for
        // a tick.
        editor->Timer1Timer();
        const int shown =
            editor->Image1->isVisible() + editor->Image2->isVisible() + editor->Image3->isVisible();
        EXPECT_EQ(shown, 1) << c.Formula;
        if (c.Shown)
            EXPECT_TRUE((editor->*c.Shown)->isVisible()) << c.Formula;
        else
            EXPECT_FALSE(editor->Image3->isVisible()) << c.Formula;
        EXPECT_EQ(editor->BitBtn22->isEnabled(), c.SaveAs) << c.Formula;
    }
}

TEST_F(EventsModelEditorTest, CalculateOnAnEmptyListAddsTheEventFirstAndTheEfficiencyTestRefusesStates)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    qv::TAnalysisSession session;
    CalculateIn(session);
    // The list is empty, so the event that "Calculate" adds comes from the active page, and the
    // page must be chosen first.
    editor->SetActivePage(qv::EventKind::Aspect);
    main->Got.clear();
    editor->BitBtn26Click();
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.Event(0)._T, qv::EventKind::Aspect);
    EXPECT_EQ(calculations, 1);
    // The calculation goes straight to the session; asking for it by message as well would run it
    // twice.
    EXPECT_EQ(Count(platform::WM_CALCULATE_EVENTS), 0);
    // Before the bar table stands nothing is calculated.
    session.FindDynamic->TableComputed = false;
    editor->BitBtn26Click();
    EXPECT_EQ(calculations, 1);

    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk,
                         "It\"s possible to create the efficiency test for instantanious events ONLY: like "
                         "culmination (not aspect in orb), ingress (not position into) e.t.c.\r\n So please "
                         "define the event accurately!");
    // The page chosen here describes a state that lasts, not a moment, so the test is refused with
    // the message queued above.
    editor->SetActivePage(qv::EventKind::VoidOfCourse);
    // click() does nothing on a disabled button, so the button is enabled by hand to reach its
    // handler.
    editor->BitBtn12->setEnabled(true);
    editor->BitBtn12->click();
}

TEST_F(EventsModelEditorTest, CalendarNeedsAnInstantEventAndPressesTheDocumentButtonWithItsTag)
{
    QPushButton document;
    std::vector<int> tags;
    QObject::connect(&document, &QPushButton::clicked,
                     [&] { tags.push_back(document.property("Tag").toInt()); });
    editor->DocumentCommand = &document;
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    editor->show();
    qv::TEventDef state;
    events.AddEvent(state, true);
    editor->Timer1Timer();
    // The only event has no moment flag, so the calendar is closed while the plain document button
    // is open.
    EXPECT_FALSE(editor->BitBtn36->isEnabled());
    EXPECT_TRUE(editor->BitBtn35->isEnabled());
    qv::TEventDef instant;
    instant._CM = 1;
    events.AddEvent(instant, true);
    editor->Timer1Timer();
    // One instant event among the two is enough; the state before it does not block the calendar.
    EXPECT_TRUE(editor->BitBtn36->isEnabled());
    // Both buttons work by pressing this one, so they must follow it when it is disabled.
    document.setEnabled(false);
    editor->Timer1Timer();
    EXPECT_FALSE(editor->BitBtn36->isEnabled());
    EXPECT_FALSE(editor->BitBtn35->isEnabled());
    EXPECT_FALSE(editor->BitBtn18->isEnabled()); // no series object

    // A disabled button ignores click() and would record no tag.
    document.setEnabled(true);
    editor->BitBtn36Click();
    editor->BitBtn35Click();
    // The calendar presses with tag 100 and the plain button with 0. The second press shows that
    // the 100 was not left behind.
    EXPECT_EQ(tags, (std::vector<int>{100, 0}));
    EXPECT_EQ(document.property("Tag").toInt(), 0);
}

TEST_F(EventsModelEditorTest, AFormulaOfTheEventsLibraryIsCalculatedAndPutOnTheCalendarAtOnce)
{
    QPushButton document;
    std::vector<int> tags;
    QObject::connect(&document, &QPushButton::clicked,
                     [&] { tags.push_back(document.property("Tag").toInt()); });
    editor->DocumentCommand = &document;
    // Just calculated, the model's document button is not enabled yet: the calendar runs all the same.
    document.setEnabled(false);
    qv::TAnalysisSession session;
    // The objects are made here so that the reference below can be taken; CalculateIn then finds
    // them and does not make new ones.
    session.MakeObjects();
    qv::TFindDynamic& series = *session.FindDynamic;
    editor->BindEventsModel(&events, &series, nullptr, nullptr);
    CalculateIn(session);
    // A model of one culmination, in the library's folder and elsewhere.
    qv::TEventsList model;
    qv::TEventDef instant;
    instant._T = qv::EventKind::Aspect;
    instant._CM = 1;
    model.AddEvent(instant, true);
    // Both files hold the same model and formula, and both load successfully. The folder's name
    // marks the library, and only a file from there starts the calculation.
    const fs::path library = folder.path() / "Events_Lib", elsewhere = folder.path() / "DYN";
    fs::create_directories(library);
    fs::create_directories(elsewhere);
    ASSERT_TRUE(model.SaveToFile((library / "FORM^moon.lmd").string(), "L1"));
    ASSERT_TRUE(model.SaveToFile((elsewhere / "moon.lmd").string(), "L1"));

    struct Case
    {
        fs::path file;
        bool computed;
        int calculations;
        // Expected document presses in order; an empty list means that the calendar was not asked
        // for.
        std::vector<int> tags;
    } cases[] = {{library / "FORM^moon.lmd", true, 1, {100}},
                 {library / "FORM^moon.lmd", false, 0, {}},
                 {elsewhere / "moon.lmd", true, 0, {}}};
    for (const Case& c : cases) {
        // Set anew for each case, since CalculateIn has already raised the flag. The second case
        // loads the library's file with the flag down and must neither calculate nor open the
        // calendar.
        series.TableComputed = c.computed;
        main->Got.clear();
        calculations = 0;
        tags.clear();
        ASSERT_TRUE(editor->LoadEventsModelFile(c.file.string()));
        EXPECT_EQ(calculations, c.calculations) << c.file << " " << c.computed;
        EXPECT_EQ(tags, c.tags) << c.file << " " << c.computed;
    }
}

TEST_F(EventsModelEditorTest, TheKnowledgeButtonAddsTheEventOnlyWhenConfirmed)
{
    ScriptedKnowledgeDialog dialog;
    qv::SetKnowledgeServices(&dialog);
    qv::TKnowledgeDB base(nullptr);
    testsupport::LentProgramSession session(nullptr, nullptr, &base);
    // The sender is global, so the earlier one is kept and put back at the end. The replacement
    // below refers to a local counter and must not outlive this test.
    const qv::FormMessageSender hook = qv::FormMessageHook();
    int announced = 0;
    qv::SetFormMessageSender([&](int Message, std::int32_t, std::intptr_t) {
        announced += Message == qv::KnowledgeChangedMessage;
    });
    editor->SetActivePage(qv::EventKind::Motion);
    editor->BitBtn18Click();
    // Stops the test if nothing was added, because the lines below read item 0.
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.GetItem(0).Events.at(0)._T, qv::EventKind::Motion);
    // The 2 comes from the scripted dialog, so the user's entry has reached the stored item.
    EXPECT_EQ(base.GetItem(0).Status, 2);
    EXPECT_EQ(announced, 1);
    dialog.Confirm = false;
    editor->BitBtn18Click();
    EXPECT_EQ(base.Count(), 1);
    // The dialog did open a second time, so the unchanged count is due to the refusal and not to a
    // button that did nothing.
    EXPECT_EQ(dialog.Shown, 2);
    EXPECT_EQ(announced, 1);
    qv::SetFormMessageSender(hook);
    // The dialog is a local object; the global pointer to it must be gone before it is destroyed.
    qv::SetKnowledgeServices(nullptr);
}

TEST_F(EventsModelEditorTest, PeriodAndFundamentalsButtons)
{
    platform::DialogScript script;
    auto* period = editor->Control<qv::TNumInp>("NumInp_Num_Cycle");
    period->SetValue(10);
    script.AnswerModal([](QWidget& w) {
        // Casting to a reference throws std::bad_cast when another dialog opens, so the wrong one
        // cannot pass as the period dialog.
        auto& t = dynamic_cast<qv::TTimeIntervalDialog&>(w);
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Period"));
        t.Edit1->setValue(3);
        t.ComboBox1->setCurrentIndex(static_cast<int>(qv::TimeUnit::Weeks));
        return platform::mrOk;
    });
    editor->BitBtn29Click();
    // The period is held in days: 3 weeks are 3 * 7 = 21, which replaces the 10 entered before.
    // Cancelling below leaves the 21.
    EXPECT_NEAR(static_cast<double>(period->Value()), 21.0, 1e-9);
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    editor->BitBtn29Click();
    EXPECT_NEAR(static_cast<double>(period->Value()), 21.0, 1e-9);

    // A single-events file: its name without the extension, the instant flag and the second tab.
    auto& fund = qv::EditorPageEvents()[qv::EventKind::Fundamental];
    // The page events are shared and this fixture does not reset them, unlike that of the page
    // tests, so the test keeps a copy and restores it itself.
    const qv::TEventDef kept = fund;
    // The name is cut at its first point: "gdp.q.fnd_d" gives the name "gdp" and the extension
    // "q.fnd_d", which does not mark a single-events file.
    script.AnswerFile(platform::DialogKind::OpenFile, (folder / "Fundamentals" / "gdp.q.fnd_d").string());
    editor->SpeedButton3_FundClick();
    EXPECT_EQ(editor->Control<QLineEdit>("Edit1_Fund")->text(), QStringLiteral("gdp"));
    EXPECT_EQ(fund._CM, 0); // "q.fnd_d" is not "FND_D"
    EXPECT_EQ(editor->PageControl2->currentIndex(), 0);
    // Here the part after the first point is "fnd_d" itself. It matches regardless of case, so the
    // flag is set and the second tab comes forward.
    script.AnswerFile(platform::DialogKind::OpenFile, (folder / "Fundamentals" / "cpi.fnd_d").string());
    editor->SpeedButton3_FundClick();
    EXPECT_EQ(editor->Control<QLineEdit>("Edit1_Fund")->text(), QStringLiteral("cpi"));
    EXPECT_EQ(fund._CM, 1);
    EXPECT_EQ(editor->PageControl2->currentIndex(), 1);
    editor->PageControl2->setCurrentIndex(0); // the user cannot turn it
    EXPECT_EQ(editor->PageControl2->currentIndex(), 1);
    // No file name stands for a cancelled dialog; the flag from the file chosen before has to
    // stay.
    script.AnswerFile(platform::DialogKind::OpenFile, std::nullopt);
    editor->SpeedButton3_FundClick();
    EXPECT_EQ(fund._CM, 1);
    fund = kept;

    script.AnswerMessage(platform::mrOk, "The fundamentals program is not available on this system");
    editor->Control<QPushButton>("SpeedButton3")->click();
}

} // namespace
