// The Events Model Editor's least form: the formula's "Refresh", reading a model file (directly and
// through "Read Model"), "Clear", and the requests it sends the main window.
#include "core/ui/forms/orvu_font_form.hpp"
#include "events/lists/events_list.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fake {

// Stands in for the main window: found by its class name, it records what it is sent and broadcast.
class TForm1 : public platform::Form
{
public:
    std::vector<std::pair<int, std::pair<platform::WParam, platform::LParam>>> Got;

protected:
    void OnMessage(int message, platform::WParam w, platform::LParam l) override
    {
        Got.push_back({message, {w, l}});
    }
};

} // namespace fake

namespace {

class EventsModelEditorTest : public ::testing::Test
{
protected:
    EventsModelEditorTest() { testsupport::Application(); }
    ~EventsModelEditorTest() override { platform::DestroyApplicationForms(); }

    int Count(int Message) const
    {
        int n = 0;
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

    testsupport::ScratchFolder folder;
    fake::TForm1* main = new fake::TForm1;
    qv::TEventsList events;
    qv::TWW_EdEv* editor = new qv::TWW_EdEv;
};

TEST_F(EventsModelEditorTest, RefreshJoinsAndUpperCasesTheMemoAndAnnouncesTheChange)
{
    editor->VEdit1->setPlainText(QStringLiteral("l1+\nl2*l3"));
    editor->BitBtn4Click();
    EXPECT_EQ(editor->Formula, "L1+L2*L3");
    EXPECT_EQ(Count(platform::WM_EVENTS_MODEL_CHANGED), 1);
}

TEST_F(EventsModelEditorTest, ModelFileReplacesTheBoundModelOrLeavesItOnError)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    ASSERT_TRUE(editor->LoadEventsModelFile(ModelFile(3, "l1*l2")));
    EXPECT_EQ(events.Count(), 3);
    EXPECT_EQ(editor->Formula, "L1*L2");
    EXPECT_EQ(editor->VEdit1->toPlainText(), QStringLiteral("l1*l2"));
    EXPECT_EQ(editor->ComboBox1->count(), 3);
    EXPECT_EQ(editor->ComboBox1->currentRow(), 0);
    EXPECT_EQ(Count(platform::WM_EVENTS_MODEL_CHANGED), 1);

    // A file that cannot be read (a folder) says so and keeps the model.
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "cannot be read");
    EXPECT_FALSE(editor->LoadEventsModelFile(folder.path().string()));
    EXPECT_EQ(events.Count(), 3);
    EXPECT_EQ(editor->Formula, "L1*L2");
}

TEST_F(EventsModelEditorTest, ReadModelLoadsTheFileTheModelDialogReturns)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    const std::string file = ModelFile(2, "L2");
    platform::DialogScript script;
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
    ASSERT_TRUE(editor->LoadEventsModelFile(ModelFile(3, "L1+L2")));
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
        {platform::WM_EVENTS_MODEL_CHANGED, {0, 0}}, // "Calculate" presses "Refresh" first
        {platform::WM_CALCULATE_EVENTS, {0, 0}}};
    EXPECT_EQ(main->Got, expected);

    editor->BitBtnClearClick();
    EXPECT_EQ(events.Count(), 0);
    EXPECT_EQ(editor->Formula, "L1");
    EXPECT_EQ(editor->VEdit1->toPlainText(), QStringLiteral("L1"));
    EXPECT_EQ(editor->ComboBox1->count(), 0);
    EXPECT_EQ(main->Got.back().first, platform::WM_EVENTS_MODEL_CHANGED);
    // Without a chosen event the single-event request is not sent.
    main->Got.clear();
    editor->BitBtn34Click();
    EXPECT_TRUE(main->Got.empty());
}

} // namespace

namespace {

TEST_F(EventsModelEditorTest, TheEventWindowsHandOverTheirModelsToTheEditor)
{
    ASSERT_EQ(&qv::EventsEditor(), static_cast<qv::EventsEditorLink*>(editor));
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    qv::TEventsList handed;
    qv::TEventDef d;
    d._T = 7;
    handed.AddEvent(d, true);
    handed.AddEvent(d, true);
    qv::HandOverFormulaLine("l1+l2");
    qv::HandOverListing(handed);
    EXPECT_EQ(editor->Formula, "L1+L2");
    EXPECT_EQ(editor->VEdit1->toPlainText(), QStringLiteral("l1+l2"));
    EXPECT_EQ(editor->ComboBox1->count(), 2);
    main->Got.clear();
    qv::HandOverToEditor(handed, 0, false);
    EXPECT_EQ(editor->GetActivePage(), 7);
    // Every window hears 1343; the main window is asked to recalculate (1376).
    EXPECT_EQ(Count(platform::WM_EVENTS_MODEL_CHANGED), 1);
    EXPECT_EQ(Count(platform::WM_EVENT_TEST_REFRESH), 1);
    // Gone, the editor leaves the stand-in link.
    delete editor;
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
    EXPECT_EQ(platform::FromUnicode(editor->ComboBox1->item(0)->text()), lines.front());
    editor->resize(900, 600);
    editor->ComboBox1->resize(300, 200);
    const QImage image = editor->ComboBox1->grab().toImage();
    const QRect row = editor->ComboBox1->visualItemRect(editor->ComboBox1->item(1));
    // The second event is blue (the palette's second colour); the square stands at the row's left.
    const QColor square = image.pixelColor(row.left() + 8 + editor->ComboBox1->frameWidth(),
                                           row.center().y() + editor->ComboBox1->frameWidth());
    EXPECT_EQ(square, QColor(0, 0, 255));
}

} // namespace
