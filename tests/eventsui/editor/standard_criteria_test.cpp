// 'Standart Criteria': the lines of its four lists, the window's remembered choices and refused page
// changes, and the editor's four buttons that open it on their page definitions.
#include "events/editor/editor_pages.hpp"
#include "events/editor/standard_criteria.hpp"
#include "eventsui/editor/dialogs/standard_criteria_window.hpp"
#include "eventsui/editor/events_model_editor.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Checks the ready-made criteria on three levels: the lines applied directly to a definition, the
// window that offers them, and the editor buttons that open it. A line is looked up by its
// caption, applied through its page and index, and the fields it writes are compared one by one.
// The window and editor tests work on the shared page definitions and remembered choices, which
// their fixture saves and restores. Their modal windows run inside scripted answers, so an answer
// must be queued before the call that opens the window.
int LineOf(int Page, const std::string& Caption)
{
    const auto& lines = StandardCriteriaLines(Page);
    // The comparison is exact, so the captions in the tests carry the same double and trailing
    // blanks as the lists.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == Caption) return static_cast<int>(i);
    ADD_FAILURE() << "no line \"" << Caption << "\" on page " << Page;
    // The failure above does not stop the test, but ApplyStandardCriteria refuses -1, so the
    // caller's ASSERT_TRUE ends it there.
    return -1;
}

class StandardCriteria : public ::testing::Test
{
protected:
    StandardCriteria() { testsupport::Application(); }
    ~StandardCriteria() override
    {
        // The forms go first and the saved values are written back after them, so whatever a form
        // leaves in the shared arrays is overwritten too.
        platform::DestroyApplicationForms();
        EditorPageEvents() = pages_;
        StandardCriteriaChoices() = choices_;
    }
    platform::DialogScript script;

private:
    // Copied while the fixture is being built, before the test body can change anything.
    std::array<TEventDef, EventKindCount> pages_ = EditorPageEvents();
    std::array<int, 4> choices_ = StandardCriteriaChoices();
};

TEST(StandardCriteriaLines, EachLineWritesItsFieldsAndLeavesTheRest)
{
    ASSERT_EQ(StandardCriteriaKind(0), 0);
    ASSERT_EQ(StandardCriteriaKind(1), 1);
    ASSERT_EQ(StandardCriteriaKind(2), 2);
    // Page and kind agree for the first three pages; the fourth page belongs to kind 31.
    ASSERT_EQ(StandardCriteriaKind(3), 31);

    TEventDef motion;
    motion._T = 1;
    // A leftover that the line has to clear: V2 is expected to be empty afterwards.
    motion.Motion.V2 = MakeSmallSet({1});
    ASSERT_TRUE(ApplyStandardCriteria(1, LineOf(1, "The Planet Changes Direction "), motion));
    EXPECT_EQ(motion._CM, 1);
    EXPECT_EQ(motion.Motion.V4, MakeSmallSet({0, 1}));
    EXPECT_EQ(motion.Motion.V2, 0);
    // Applied on top of the previous line: V4 still holds {0, 1} and has to be emptied, or two
    // criteria would be mixed in one definition.
    ASSERT_TRUE(ApplyStandardCriteria(1, LineOf(1, "The Planet's Speed Is Maximum "), motion));
    EXPECT_EQ(motion.Motion.V3, MakeSmallSet({0, 1}));
    EXPECT_EQ(motion.Motion.V4, 0);

    TEventDef aspect;
    aspect._T = 2;
    // The sets start with one member the line keeps and one it removes: {0, 20} becomes {0} and
    // {3, 16} becomes {3}.
    aspect.Aspect.A1 = MakeByteSet({0, 20});
    aspect.Aspect.A4 = MakeByteSet({3, 16});
    aspect.Aspect.A6 = 7;
    ASSERT_TRUE(ApplyStandardCriteria(2, LineOf(2, "Parallel + Contra parallel"), aspect));
    EXPECT_EQ(aspect.Aspect.A1, MakeByteSet({0}));
    EXPECT_EQ(aspect.Aspect.A4, MakeByteSet({3}));
    EXPECT_EQ(aspect.Aspect.A2, MakeByteSet({1, 20}));
    EXPECT_EQ(aspect.Aspect.V7, 5);
    EXPECT_EQ(aspect.Aspect.A9, 1);
    EXPECT_EQ(aspect.Aspect.A6, 7); // the orb is not part of the line
    // Goes on with the same definition. Here A4 is replaced, from {3} to {1}, and A6 changes from
    // 7 to 1.5, unlike with the line before.
    ASSERT_TRUE(ApplyStandardCriteria(2, LineOf(2, "Solar Eclipses"), aspect));
    EXPECT_EQ(aspect.Aspect.A1, MakeByteSet({0}));
    EXPECT_EQ(aspect.Aspect.A4, MakeByteSet({1}));
    EXPECT_EQ(aspect.Aspect.A2, MakeByteSet({1}));
    EXPECT_EQ(aspect.Aspect.A6, 1.5);
    EXPECT_EQ(aspect.Aspect.V7, 3);
    EXPECT_EQ(aspect._CM, 0);
    ASSERT_TRUE(ApplyStandardCriteria(2, LineOf(2, "Lunar Eclipses"), aspect));
    EXPECT_EQ(aspect.Aspect.A2, MakeByteSet({5}));
    ASSERT_TRUE(ApplyStandardCriteria(2, LineOf(2, "Covering the Sun by the Planets"), aspect));
    EXPECT_EQ(aspect.Aspect.A4, MakeByteSet({2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(aspect.Aspect.A6, 0.5);

    TEventDef turn;
    turn._T = 31;
    turn.AngleSeries.NUMANGL5 = 2;
    // The 4 must survive while the 2 set above is reset to 0: a line may touch its own fields and
    // no others.
    turn.AngleSeries.NUMANGL3 = 4;
    ASSERT_TRUE(ApplyStandardCriteria(3, LineOf(3, "Planet is in its Perihelion (closest to Sun)"), turn));
    EXPECT_EQ(turn.AngleSeries.NUMANGL4, 12);
    EXPECT_EQ(turn.AngleSeries.NUMANGL6, 4);
    EXPECT_EQ(turn.AngleSeries.NUMANGL5, 0);
    EXPECT_EQ(turn.AngleSeries.NUMANGL3, 4);
    EXPECT_EQ(turn._CM, 1);

    // Signs: the rise, set, culmination and visibility lines also fix the coordinate and the moment.
    struct Case
    {
        const char* Line;
        TByteSet Signs;
        int Instant;
        bool Fixes;
    };
    const Case cases[] = {
        {"Planets  are in Fire Signs", MakeByteSet({1, 5, 9}), 0, false},
        {"Planets  ingress into Mutable Signs", MakeByteSet({3, 6, 9, 12}), 1, false},
        {"Planets Rise", MakeByteSet({12}), 1, true},
        {"Planets Set", MakeByteSet({6}), 1, true},
        {"Planets Culminate", MakeByteSet({9}), 1, true},
        {"Planets Anti Culminate", MakeByteSet({3}), 1, true},
        {"Planets Rise,Set,Culminate,Anti Culminate", MakeByteSet({3, 6, 9, 12}), 1, true},
        {"Planet is visible Day time", MakeByteSet({7, 8, 9, 10, 11, 12}), 0, true},
    };
    for (const Case& c : cases) {
        TEventDef sign;
        sign.ZodiacPosition.P2 = MakeByteSet({4});
        // The starting values 2 and 1 differ from the 8 and 0 that some lines write, so both
        // writing and leaving alone can be seen. P2 starts with {4} and is expected empty after
        // each line.
        sign.ZodiacPosition.P4 = 2;
        sign.ZodiacPosition.P6 = 1;
        ASSERT_TRUE(ApplyStandardCriteria(0, LineOf(0, c.Line), sign)) << c.Line;
        EXPECT_TRUE(sign.ZodiacPosition.P2.none()) << c.Line;
        EXPECT_EQ(sign.ZodiacPosition.P3, c.Signs) << c.Line;
        EXPECT_EQ(sign._CM, c.Instant) << c.Line;
        EXPECT_EQ(sign.ZodiacPosition.P4, c.Fixes ? 8 : 2) << c.Line;
        EXPECT_EQ(sign.ZodiacPosition.P6, c.Fixes ? 0 : 1) << c.Line;
    }

    TEventDef untouched;
    untouched.ZodiacPosition.P2 = MakeByteSet({4});
    EXPECT_FALSE(ApplyStandardCriteria(0, -1, untouched));
    // An index past the end of the first list, after one before its start; then a page that does
    // not exist. Each returns false and leaves the definition as it was.
    EXPECT_FALSE(ApplyStandardCriteria(0, 21, untouched));
    EXPECT_FALSE(ApplyStandardCriteria(4, 0, untouched));
    EXPECT_EQ(untouched.ZodiacPosition.P2, MakeByteSet({4}));
}

TEST_F(StandardCriteria, TheWindowRemembersItsLinesRefusesOtherPagesAndKeepsTheDefinitionWithoutALine)
{
    // Starts with no remembered line on the four pages, whatever an earlier window has left.
    StandardCriteriaChoices() = {-1, -1, -1, -1};
    TEventDef def;
    def._T = 1;
    def.Motion.V4 = MakeSmallSet({0});
    // OK without a line: true, nothing changed.
    script.AnswerModal([](QWidget& w) {
        auto& s = dynamic_cast<TWW_EdEvA&>(w);
        EXPECT_EQ(s.PageControl1->currentIndex(), 1);
        s.PageControl1->setCurrentIndex(2); // refused
        EXPECT_EQ(s.PageControl1->currentIndex(), 1);
        EXPECT_FALSE(s.PageControl1->isTabEnabled(0));
        EXPECT_EQ(s.ListBoxes[1]->currentRow(), -1);
        // With no row selected, OK still closes the window with a positive result, so the caller
        // can't take true to mean that something changed.
        s.OkButtons[1]->click();
        return s.ModalResult();
    });
    EXPECT_TRUE(EditStandardCriteria(def, 1, QFont(), nullptr));
    EXPECT_EQ(def.Motion.V4, MakeSmallSet({0}));
    EXPECT_EQ(def._CM, 0);

    // A line chosen and confirmed by a double click.
    script.AnswerModal([](QWidget& w) {
        auto& s = dynamic_cast<TWW_EdEvA&>(w);
        s.ListBoxes[1]->setCurrentRow(2);
        // Selecting the row does not confirm it. The signal is sent by hand, and the result
        // returned next is the one its handler has set.
        emit s.ListBoxes[1]->itemDoubleClicked(s.ListBoxes[1]->item(2));
        return s.ModalResult();
    });
    EXPECT_TRUE(EditStandardCriteria(def, 1, QFont(), nullptr));
    EXPECT_EQ(def.Motion.V4, MakeSmallSet({0, 1}));
    EXPECT_EQ(def._CM, 1);

    // The next opening shows that line again; Cancel leaves the definition.
    TEventDef before = def;
    script.AnswerModal([](QWidget& w) {
        auto& s = dynamic_cast<TWW_EdEvA&>(w);
        EXPECT_EQ(s.ListBoxes[1]->currentRow(), 2);
        EXPECT_EQ(s.ListBoxes[0]->currentRow(), -1);
        // A new row chosen and then cancelled: the definition must stay as it was, but the choice
        // is remembered all the same, as the last check of this test shows.
        s.ListBoxes[1]->setCurrentRow(0);
        return platform::mrCancel;
    });
    EXPECT_FALSE(EditStandardCriteria(def, 1, QFont(), nullptr));
    // Compares the whole definition byte by byte, so a change in a field that is not named here
    // would be found too.
    EXPECT_EQ(std::memcmp(&before, &def, sizeof def), 0);
    EXPECT_EQ(StandardCriteriaChoices()[1], 0);
}

TEST_F(StandardCriteria, TheEditorsButtonsOpenTheirPagesOnTheirKindsAndShowTheResult)
{
    auto* editor = new TWW_EdEv;
    struct Case
    {
        const char* Button;
        int Kind, Page;
    };
    for (const Case c :
         {Case{"BitBtn10", 0, 0}, Case{"BitBtn8", 1, 1}, Case{"BitBtn11", 2, 2}, Case{"BitBtn16", 31, 3}}) {
        // Stays -1 if the button opens no window, which then fails the comparison with the page.
        int shown = -1;
        script.AnswerModal([&shown](QWidget& w) {
            auto& s = dynamic_cast<TWW_EdEvA&>(w);
            shown = s.PageControl1->currentIndex();
            EXPECT_EQ(s.Definition._T, StandardCriteriaKind(shown));
            return platform::mrCancel;
        });
        editor->Control<QPushButton>(c.Button)->click();
        EXPECT_EQ(shown, c.Page) << c.Button;
    }

    // "Solar Eclipses" on the 'Aspects' page: the page definition changes and the page shows it.
    script.AnswerModal([](QWidget& w) {
        auto& s = dynamic_cast<TWW_EdEvA&>(w);
        s.ListBoxes[2]->setCurrentRow(0);
        s.OkButtons[2]->click();
        return s.ModalResult();
    });
    editor->Control<QPushButton>("BitBtn11")->click();
    EXPECT_EQ(EditorPageEvents()[2].Aspect.A6, 1.5);
    EXPECT_EQ(EditorPageEvents()[2].Aspect.A4, MakeByteSet({1}));
    // Writes the controls back into the definitions. Had the page not been refreshed after OK, its
    // old contents would replace the new values here.
    editor->ReadEventPages(); // what the page shows reads back to the same
    EXPECT_EQ(EditorPageEvents()[2].Aspect.A6, 1.5);
    EXPECT_EQ(EditorPageEvents()[2].Aspect.A4, MakeByteSet({1}));

    // The note of the 'Orbit' page leads to the 'Angle Diff./Orbit' criteria.
    int shown = -1;
    script.AnswerModal([&shown](QWidget& w) {
        shown = dynamic_cast<TWW_EdEvA&>(w).PageControl1->currentIndex();
        return platform::mrCancel;
    });
    editor->SetActivePage(9);
    QLabel* note = editor->Control<QLabel>("Panel21");
    // A label has no click() to call, so the release of the left button is sent to it directly. No
    // button is held any more at that moment, hence NoButton for the pressed ones.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), note->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(note, &release);
    // The click does two things: it moves the editor from page 9 to page 31 and opens the criteria
    // on their fourth page, index 3.
    EXPECT_EQ(editor->GetActivePage(), 31);
    EXPECT_EQ(shown, 3);
}

} // namespace
