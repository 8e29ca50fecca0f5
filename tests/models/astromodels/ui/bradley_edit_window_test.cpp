#include "core/base/empty_value.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/evaluation/event_helpers.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "models/astromodels/ui/bbread/bb_read_window.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "models/astromodels/ui/bradleyedit/bradley_edit_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Hears the 1381 broadcasts.
class ModelChangeLog : public platform::Form
{
public:
    std::vector<int> Seen;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        if (message == platform::WM_BRADLEY_MODEL_CHANGED) Seen.push_back(static_cast<int>(wParam));
        platform::Form::OnMessage(message, wParam, lParam);
    }
};

TEventDef OfKind(std::uint8_t Kind)
{
    TEventDef d;
    d._T = Kind;
    if (Kind == EventKind::Aspect) d.Aspect.A6 = 1.0;
    if (Kind == EventKind::Midpoint) d.Midpoint.M6 = 1.0;
    return d;
}

struct EditOnModel
{
    EditOnModel() : table(50), model(&*table)
    {
        model.ResetGroups();
        edit.Model = &model;
        edit.Series = &*table;
        edit.show();
        edit.ShowModel();
    }
    void AddEvent(int Term, std::uint8_t Kind, double Weight = 1.0)
    {
        TEventDef d = OfKind(Kind);
        d.GrInd = Term;
        model.Events.AddEvent(d, "", Weight, EmptyValue, EmptyValue, DefaultItemSharpness);
    }
    testsupport::OwnProgramFolder folder;
    gridtest::MarkedTable table;
    TBradleyTEvList model;
    ModelChangeLog log;
    TWBradley_New_Edit edit;
};

int AnswerTermName(QWidget& W, const char* Expected, const char* Name)
{
    auto& d = dynamic_cast<QInputDialog&>(W);
    EXPECT_EQ(d.windowTitle().toStdString(), "Term");
    EXPECT_EQ(d.labelText().toStdString(), "Input Term Name");
    EXPECT_EQ(d.textValue().toStdString(), Expected);
    d.setTextValue(QString::fromLatin1(Name));
    return platform::mrOk;
}

// Without a term the window shows its request; a double click on it asks for "Term 1", and the grid
// appears with the term.
TEST(BradleyEdit, NoTermShowsTheRequestAndADoubleClickAddsTerm1)
{
    EditOnModel t;
    EXPECT_EQ(t.model.TermCount, 0);
    t.edit.Timer1Timer();
    EXPECT_TRUE(t.edit.Panel3->isVisible());
    EXPECT_FALSE(t.edit.StringGrid1->isVisible());
    EXPECT_FALSE(t.edit.EventsPanel->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) { return AnswerTermName(W, "Term 1", "Term 1"); });
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t.edit.Panel3, &click);
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(t.model.TermCount, 1);
    EXPECT_EQ(t.model.Headers[0], "Term 1");
    EXPECT_FALSE(t.edit.Panel3->isVisible());
    EXPECT_TRUE(t.edit.StringGrid1->isVisible());
    // A second term has an empty default; an empty answer adds nothing.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) { return AnswerTermName(W, "", "Moon"); });
        script.AnswerModal([](QWidget& W) { return AnswerTermName(W, "", ""); });
        t.edit.SpeedButton2Click();
        t.edit.SpeedButton2Click();
    }
    EXPECT_EQ(t.model.TermCount, 2);
    EXPECT_EQ(t.edit.ComboBox1->currentText().toStdString(), "Moon");
    EXPECT_EQ(t.log.Seen, (std::vector<int>{2, 2}));
}

// "Add List" with no term makes "Term 1" first; the generated events take the term, their default
// weight, empty orb fields and the kernel factor 2.7.
TEST(BradleyEdit, AddListMakesTerm1FirstAndAddsTheGeneratedEvents)
{
    EditOnModel t;
    const auto kept = CriteriaIteratorHook();
    CriteriaIteratorHook() = [](const QFont&, TEvList& List, TFindDynamic*, bool, bool, TIterRequest*,
                                const TByteSet&) {
        List.AddEvent(OfKind(EventKind::Aspect), "", 7.0, 3.0, 3.0, 1.0);
        List.AddEvent(gridtest::NumericSeries(4, 0, 20), "", 7.0, 3.0, 3.0, 1.0);
        return true;
    };
    t.edit.SpeedButton3Click();
    CriteriaIteratorHook() = kept;
    ASSERT_EQ(t.model.TermCount, 1);
    EXPECT_EQ(t.model.Headers[0], "Term 1");
    ASSERT_EQ(t.model.Events.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        const TEvListItem& item = t.model.Events.Item(k);
        EXPECT_EQ(item.Event.GrInd, 0);
        EXPECT_EQ(item.Weight, BradleyEventWeight(item.Event));
        EXPECT_EQ(item.Orb, EmptyValue);
        EXPECT_EQ(item.Shift, EmptyValue);
        EXPECT_EQ(item.Sharpness, 2.7);
    }
    EXPECT_EQ(t.edit.StringGrid1->rowCount(), 2);
    EXPECT_EQ(t.log.Seen, (std::vector<int>{2, 1}));
}

// "Set Orb" changes the orb of aspect and kind-3 events only; "Set Weight" every listed weight.
TEST(BradleyEdit, SetOrbChangesOnlyAspectAndMidpointEvents)
{
    EditOnModel t;
    t.model.AddGroup("Term 1");
    t.AddEvent(0, EventKind::Aspect);
    t.AddEvent(0, EventKind::Midpoint);
    TEventDef other = gridtest::NumericSeries(4, 0, 20);
    t.model.Events.AddEvent(other, "", 1.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    t.edit.ShowModel();
    ASSERT_EQ(t.edit.StringGrid1->rowCount(), 3);
    t.edit.ComboBox3->setCurrentIndex(1);
    EXPECT_TRUE(t.edit.HEditMask1->isVisible());
    t.edit.HEditMask1->SetValue(5.3); // 5 degrees 30 minutes
    t.edit.BitBtn1Click();
    EXPECT_DOUBLE_EQ(t.model.Events.Item(0).Event.Aspect.A6, 5.5);
    EXPECT_DOUBLE_EQ(t.model.Events.Item(1).Event.Midpoint.M6, 5.5);
    EXPECT_EQ(
        std::memcmp(t.model.Events.Item(2).Event.Params.data(), other.Params.data(), other.Params.size()), 0);
    // "Selected" with "Set Weight" changes the selected row only.
    t.edit.ComboBox3->setCurrentIndex(0);
    t.edit.NumInp1->setValue(0.25);
    t.edit.StringGrid1->selectRow(1);
    t.edit.BitBtn2Click();
    EXPECT_EQ(t.model.Events.Item(0).Weight, 1.0);
    EXPECT_EQ(t.model.Events.Item(1).Weight, 0.25);
    EXPECT_EQ(t.edit.StringGrid1->item(1, 2)->text().toStdString(), " 0.2500000");
}

// Files are told by their names: ".HYP" anywhere reads an events-model file with its weights, ".LMD"
// its event sections only, anything else adds nothing.
TEST(BradleyEdit, FilesAreReadByTheirNames)
{
    EditOnModel t;
    t.model.AddGroup("Term 1");
    t.edit.ShowModel();
    TEvList source;
    source.AddEvent(OfKind(EventKind::Aspect), "", 0.75, EmptyValue, EmptyValue, DefaultItemSharpness);
    const std::filesystem::path folder = t.folder.Folder();
    for (const char* name : {"model.hyp.txt", "zur.LMD", "other.txt"})
        ASSERT_TRUE(source.SaveToFile((folder / name).string(), ""));
    EXPECT_TRUE(t.edit.LoadEventsFromFileNamed((folder / "model.hyp.txt").string()));
    EXPECT_TRUE(t.edit.LoadEventsFromFileNamed((folder / "zur.LMD").string()));
    EXPECT_FALSE(t.edit.LoadEventsFromFileNamed((folder / "other.txt").string()));
    ASSERT_EQ(t.model.Events.Count(), 2);
    EXPECT_EQ(t.model.Events.Item(0).Weight, 0.75);
    EXPECT_EQ(t.model.Events.Item(1).Event._T, EventKind::Aspect);
    EXPECT_EQ(t.model.Events.Item(1).Sharpness, 2.7);
    // The clipboard's events come with their own weights too.
    TEvList& clipboard = EventsClipboard();
    clipboard.Clear();
    clipboard.AddEvent(OfKind(EventKind::Midpoint), "", -2.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    t.edit.LoadEventsFromClipboard1Click();
    clipboard.Clear();
    ASSERT_EQ(t.model.Events.Count(), 3);
    EXPECT_EQ(t.model.Events.Item(2).Weight, -2.0);
    EXPECT_EQ(t.log.Seen, (std::vector<int>{1, 1, 1}));
}

// A weight typed into the grid is read back on the next cell selection; text that is no number is
// refused with the number boxes' message and keeps the weight, which the cell shows again.
TEST(BradleyEdit, TypedWeightsAreReadBack)
{
    EditOnModel t;
    t.model.AddGroup("Term 1");
    t.AddEvent(0, EventKind::Aspect, 1.0);
    t.AddEvent(0, EventKind::Aspect, 2.0);
    t.edit.ShowModel();
    t.edit.StringGrid1->item(0, 2)->setText(QStringLiteral("abc"));
    t.edit.StringGrid1->item(1, 2)->setText(QStringLiteral(" -3.5"));
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "'abc' is no valid numeric input.");
    t.edit.StringGrid1->setCurrentCell(1, 1);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(t.model.Events.Item(0).Weight, 1.0);
    EXPECT_EQ(t.edit.StringGrid1->item(0, 2)->text().trimmed(), "1.0000000");
    EXPECT_EQ(t.model.Events.Item(1).Weight, -3.5);
    ASSERT_FALSE(t.log.Seen.empty());
    EXPECT_EQ(t.log.Seen.back(), 0);
    t.edit.StringGrid1->item(1, 2)->setText(QStringLiteral("1e3"));
    t.edit.StringGrid1->setCurrentCell(0, 1);
    EXPECT_EQ(t.model.Events.Item(1).Weight, 1000.0);
}

// Deleting term 1 of three renumbers the events of terms 2 and 3; "Delete" and "Clear" remove events.
TEST(BradleyEdit, DeletingTermsAndEvents)
{
    EditOnModel t;
    for (const char* name : {"A", "B", "C"})
        t.model.AddGroup(name);
    for (int term = 0; term < 3; ++term) {
        t.AddEvent(term, EventKind::Aspect);
        t.AddEvent(term, EventKind::Midpoint);
    }
    t.edit.ShowModel();
    t.edit.SpeedButton7Click();
    ASSERT_EQ(t.model.TermCount, 2);
    ASSERT_EQ(t.model.Events.Count(), 4);
    EXPECT_EQ(t.model.Events.Item(0).Event.GrInd, 0);
    EXPECT_EQ(t.model.Events.Item(3).Event.GrInd, 1);
    EXPECT_EQ(t.edit.ComboBox1->currentText().toStdString(), "C"); // the last term is selected
    t.edit.StringGrid1->selectRow(0);
    t.edit.SpeedButton4Click();
    EXPECT_EQ(t.model.Events.Count(), 3);
    EXPECT_EQ(t.edit.StringGrid1->rowCount(), 1);
    t.edit.SpeedButton5Click();
    EXPECT_EQ(t.model.Events.Count(), 2);
    EXPECT_EQ(t.log.Seen, (std::vector<int>{2, 0, 1, 1})); // selecting a row reads the weights back
}

// A missing standard set says which file it looked for; a present one is added as a list.
TEST(BradleyEdit, StandardSetsComeFromLib)
{
    EditOnModel t;
    t.model.AddGroup("Term 1");
    t.edit.ShowModel();
    const std::filesystem::path lib = t.folder.Folder() / "Lib";
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Can not find file " + (lib / GradedSpeedSet).string());
        t.edit.PlanetsAndMoon1->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
        ASSERT_EQ(script.Seen().size(), 1u);
        EXPECT_EQ(script.Seen()[0].caption, "");
    }
    std::filesystem::create_directories(lib);
    TEvList set;
    set.AddEvent(OfKind(EventKind::Aspect), "", 9.0, EmptyValue, EmptyValue, DefaultItemSharpness);
    ASSERT_TRUE(set.SaveToFile((lib / GradedSpeedSetNoMoon).string(), ""));
    t.edit.Planets1->trigger();
    ASSERT_EQ(t.model.Events.Count(), 1);
    EXPECT_EQ(t.model.Events.Item(0).Weight, BradleyEventWeight(t.model.Events.Item(0).Event));
}

// The barometer makes its Edit Model window at the first showing and answers its messages: 0
// recalculates from the occurrences, 1 clears the computed flag, 2 also rebuilds the term panels.
// "Create New" in Open opens the window and asks for the first term.
TEST(BradleyEdit, TheBarometerAnswersTheEditWindow)
{
    testsupport::OwnProgramFolder folder;
    gridtest::MarkedTable table(80);
    TBradley_New_QV w;
    w.Series = &*table;
    w.show();
    ASSERT_NE(w.EditWindow, nullptr);
    w.Timer1Timer();
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& r = dynamic_cast<TMM_BB_Read&>(W);
            r.BitBtn2Click(); // "Create New"
            return r.ModalResult();
        });
        script.AnswerModal([](QWidget& W) { return AnswerTermName(W, "Term 1", "Fast"); });
        w.SpeedButton1Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(w.EditWindow->isVisible());
    EXPECT_TRUE(w.NewModel);
    ASSERT_EQ(w.Model->TermCount, 1);
    ASSERT_EQ(w.TermPanels.size(), 1u); // 1381 with 2 rebuilt the panels
    w.Timer1Timer();
    EXPECT_FALSE(w.SpeedButton1->isEnabled()); // Open waits while the editor is shown
    w.Model->Events.AddEvent(gridtest::NumericSeries(4, 0, 20), "", 1.0, EmptyValue, EmptyValue,
                             DefaultItemSharpness);
    w.BitBtn1Click();
    ASSERT_TRUE(w.Model->Computed);
    const double before = w.Model->Barometer.GetItem(40);
    w.Model->Events.ItemPtr(0)->Weight = 2.0;
    TWBradley_New_Edit::TellModelChanged(0);
    EXPECT_TRUE(w.Model->Computed);
    EXPECT_DOUBLE_EQ(w.Model->Barometer.GetItem(40), 2.0 * before);
    // A change of another window's model leaves this one as it is.
    TBradleyTEvList other(&*table);
    TWBradley_New_Edit::TellModelChanged(1, &other);
    EXPECT_TRUE(w.Model->Computed);
    TWBradley_New_Edit::TellModelChanged(1, w.Model.get());
    EXPECT_FALSE(w.Model->Computed);
    {
        // While the editor is busy the barometer stays open.
        const platform::BusyGuard busy(w.EditWindow.get());
        QCloseEvent refused;
        QCoreApplication::sendEvent(&w, &refused);
        EXPECT_FALSE(refused.isAccepted());
    }
    w.EditWindow->hide();
}

} // namespace
