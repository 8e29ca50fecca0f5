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
    EXPECT_EQ(editor->ComboBox1->currentIndex(), 0);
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
    editor->ComboBox1->setCurrentIndex(2);
    editor->BitBtn34Click();
    editor->BitBtn32Click();
    editor->BitBtn26Click();
    const std::vector<std::pair<int, std::pair<platform::WParam, platform::LParam>>> expected = {
        {platform::WM_OPEN_SIMPLE_MODEL, {2, 0x008000}},
        {platform::WM_EVENTS_MODEL_CHANGED, {0, 0}},
        {platform::WM_OPEN_SIMPLE_MODEL, {-1, 0}},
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
    EXPECT_EQ(editor->ActivePage, 7);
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

// The box of the model's events draws the glyph codes of their texts as glyphs (as the program's
// glyph boxes do), not as the letters of their codes; its items keep the engine's text.
TEST_F(EventsModelEditorTest, TheEventsBoxDrawsTheGlyphsOfTheTexts)
{
    editor->BindEventsModel(&events, nullptr, nullptr, nullptr);
    ASSERT_TRUE(editor->LoadEventsModelFile(ModelFile(2, "l1")));
    ASSERT_GT(editor->ComboBox1->count(), 0);
    auto grabbed = [&](bool glyphs) {
        auto* holder = new QWidget(editor);
        auto* box = new QComboBox(holder);
        box->setFont(QFont(QString::fromLatin1(platform::kSymbolFontName)));
        box->addItem(editor->ComboBox1->currentText());
        box->resize(editor->ComboBox1->size());
        if (glyphs) qv::PrepareGlyphControls(*holder);
        const QImage image = box->grab().toImage();
        delete holder;
        return image;
    };
    const QImage shown = editor->ComboBox1->grab().toImage();
    EXPECT_EQ(shown, grabbed(true));
    EXPECT_NE(shown, grabbed(false));
    qv::TEventsList copy = events;
    std::vector<std::string> lines;
    copy.FillStrings(lines, true);
    EXPECT_EQ(platform::FromUnicode(editor->ComboBox1->currentText()), lines.front());
}

} // namespace
