/*
 * Opens the criteria iterator window modally and answers it by script: a callback receives the
 * window while the run waits, works its controls, checks what they show and returns the modal
 * result. Definitions made in the window land in the TEvList passed in, so tests look at the list
 * box during the run and at the event list afterwards. Picker sets, orb steps, the iterator hook
 * and the events clipboard are reached through global accessors and outlive a window, so tests set
 * them before relying on them. Settings files go to a program folder owned by the test.
 */
#include "core/lists/byte_set.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/controls/shape.hpp"
#include "eventcalc/iterator/iterator_state.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "eventsui/editorlink/criteria_iterator_hook.hpp"
#include "eventsui/iterator/criteria_iterator_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The window works on shared picker sets and orb steps, so the constructor puts both back to known
// values; otherwise a result could depend on which test ran earlier.
class IteratorWindow : public testing::Test
{
protected:
    IteratorWindow()
    {
        IteratorSets() = InitialIteratorSets();
        // A step that still reads 3.0 later was replaced neither by a file nor by the grid.
        IterOrbSteps().fill(3.0);
    }
    // Runs the iterator with the answer given to its window.
    bool Run(const TByteSet& Kinds, std::function<int(TWWEv_Iter&)> Answer, TIterRequest* Request = nullptr)
    {
        // The script must exist before RunCriteriaIterator opens the window, because that call
        // returns only after the modal answer. It ends with this method, so each run starts with a
        // fresh one.
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) { return Answer(dynamic_cast<TWWEv_Iter&>(w)); });
        return RunCriteriaIterator(QFont(), list_, nullptr, false, false, Request, Kinds);
    }
    // Returns the names in tab order, so a comparison covers the sequence of the pages as well as
    // their choice.
    static std::vector<std::string> VisiblePages(const TWWEv_Iter& w)
    {
        std::vector<std::string> pages;
        for (int i = 0; i < w.PageControl1->count(); ++i)
            if (w.PageControl1->isTabVisible(i)) pages.push_back(w.PageControl1->tabText(i).toStdString());
        return pages;
    }

    testsupport::OwnProgramFolder home_;
    TEvList list_;
};

TEST_F(IteratorWindow, KindsChooseThePages)
{
    // Kind 8 leaves a single page, yet the current index is 6 and not 0: hidden tabs keep their
    // place in a QTabWidget, so page numbers stay the same for every set of kinds.
    Run(MakeByteSet({8}), [](TWWEv_Iter& w) {
        EXPECT_EQ(VisiblePages(w), std::vector<std::string>{"Angle Between (FAM)"});
        EXPECT_EQ(w.PageControl1->currentIndex(), 6);
        EXPECT_FALSE(w.PageList->isVisible());
        return platform::mrCancel;
    });
    Run(MakeByteSet({0}), [](TWWEv_Iter& w) {
        EXPECT_EQ(VisiblePages(w), (std::vector<std::string>{"Position", "Patterns", "Double Position",
                                                             "Rises Before", "Options"}));
        EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), "Options");
        return platform::mrCancel;
    });
    // An empty set of kinds means no restriction: 26 pages are offered and the page list appears.
    Run(TByteSet{}, [](TWWEv_Iter& w) {
        EXPECT_EQ(VisiblePages(w).size(), 26u);
        EXPECT_TRUE(w.PageList->isVisible());
        return platform::mrCancel;
    });
}

TEST_F(IteratorWindow, ItFitsALaptopScreenWithItsPageNamesAndButtonsShown)
{
    Run(TByteSet{}, [](TWWEv_Iter& w) {
        // A 1366 x 768 screen less a title bar and a panel.
        EXPECT_LE(w.minimumSizeHint().width(), 1366);
        EXPECT_LE(w.minimumSizeHint().height(), 768 - 60);
        EXPECT_LE(w.height(), 768 - 60);
        // Pending layout events are handled before widths and positions are read, as geometry
        // taken earlier could be out of date.
        QApplication::processEvents();
        // The page list is wide enough for its names; OK stays inside the window.
        EXPECT_GE(w.PageList->width(),
                  w.PageList->fontMetrics().horizontalAdvance(QStringLiteral("Middle Points")));
        // A button's position is relative to its parent, so it is mapped to window coordinates
        // before it is compared with the window's rectangle.
        const QRect ok(w.OkButton->mapTo(&w, QPoint(0, 0)), w.OkButton->size());
        EXPECT_TRUE(w.rect().contains(ok)) << ok.x() << "," << ok.y();
        // The pick buttons draw the bodies' glyphs (the Sun's first), not the codes' letters.
        EXPECT_TRUE(w.Asp_BitBtn1->text().startsWith(QChar(0x2609))) << w.Asp_BitBtn1->text().toStdString();
        EXPECT_EQ(w.Asp_BitBtn1->text().indexOf(QLatin1Char('[')), -1);
        return platform::mrCancel;
    });
}

TEST_F(IteratorWindow, AnEmptyListKeepsOkSaveAndCopyDisabled)
{
    Run(TByteSet{}, [](TWWEv_Iter& w) {
        EXPECT_EQ(w.CountPanel->text(), "N=0");
        EXPECT_FALSE(w.OkButton->isEnabled());
        EXPECT_FALSE(w.SaveButton->isEnabled());
        EXPECT_FALSE(w.CopyButton->isEnabled());
        EXPECT_TRUE(w.AddButton->isEnabled());
        EXPECT_FALSE(w.Coord_Presence->isEnabled()); // no astro series object given
        EXPECT_EQ(w.Coord_ComboBox_Step->currentText(), "3 deg");
        EXPECT_EQ(w.Pos_ComboBox_Houses->currentText(), "Natal House");
        // Whether Add is enabled depends on the page: it was on for the page shown first and must
        // be off here.
        w.PageControl1->setCurrentIndex(22); // "Key Chart Similarity" has commands of its own
        w.UpdateControlStates();
        EXPECT_FALSE(w.AddButton->isEnabled());
        return platform::mrCancel;
    });
}

TEST_F(IteratorWindow, AddToListThenCancelKeepsTheDefinitions)
{
    IteratorSets().Angl_Planet1_BitBtn = MakeByteSet({0});
    IteratorSets().Angl_Planet2_BitBtn = MakeByteSet({1});
    const bool ok = Run(MakeByteSet({8}), [](TWWEv_Iter& w) {
        w.Angl_ComboBox_Rasw1->setCurrentIndex(0);
        // For one body on each side, steps of 30 degrees give 360 / 30 = 12 definitions, the count
        // checked after Add.
        w.Angl_ComboBox_Step->setCurrentIndex(12); // "30 deg"
        w.AddButton->click();
        EXPECT_EQ(w.ListBox1->count(), 12);
        EXPECT_EQ(w.CountPanel->text(), "N=12");
        EXPECT_TRUE(w.OkButton->isEnabled());
        w.ListBox1->item(0)->setSelected(true);
        w.ListBox1->item(1)->setSelected(true);
        w.DeleteButton->click();
        EXPECT_EQ(w.ListBox1->count(), 10);
        w.CancelButton->click();
        return w.ModalResult();
    });
    // The return value tells whether the window was confirmed, not whether the list changed: it is
    // false here although the ten remaining definitions are kept.
    EXPECT_FALSE(ok);
    ASSERT_EQ(list_.Count(), 10);
    // 60.0 is two steps of 30 degrees, so the first two definitions went and the former third is
    // now item 0.
    EXPECT_DOUBLE_EQ(list_.Item(0).Event.Angle.AN5, 60.0);

    // This window opens over the same list_, so Clear has the ten kept definitions to remove
    // before the counts start from zero.
    EXPECT_TRUE(Run(TByteSet{}, [](TWWEv_Iter& w) {
        w.ClearButton->click();
        EXPECT_EQ(w.ListBox1->count(), 0);
        w.PageControl1->setCurrentIndex(0); // "Aspects" with the starting sets
        w.AddButton->click();
        const int first = w.ListBox1->count();
        EXPECT_GT(first, 0);
        w.AddButton->click(); // all duplicates
        EXPECT_EQ(w.ListBox1->count(), first);
        w.OkButton->click();
        return w.ModalResult();
    }));
}

TEST_F(IteratorWindow, TheRequestShowsCopiesAndComesBackWithTheCombineMode)
{
    TIterRequest request;
    request.Copies = 1;
    request.ExtendedOrb = 1;
    Run(
        MakeByteSet({100}),
        [](TWWEv_Iter& w) {
            EXPECT_EQ(VisiblePages(w), std::vector<std::string>{"Key Chart Similarity"});
            EXPECT_FALSE(w.AddButton->isEnabled());
            // isHidden reports a widget's own state, while isVisible would also be false for a
            // widget whose parent or page is not showing.
            EXPECT_FALSE(w.Asp_CopiesPanel->isHidden());
            EXPECT_FALSE(w.ExtendedOrbBox->isHidden());
            EXPECT_TRUE(w.OrbMarkers[0]->isHidden()); // shown only with an extended region
            w.ExtendedRegion->setValue(20);
            w.UpdateControlStates();
            EXPECT_FALSE(w.OrbMarkers[0]->isHidden());
            w.CombineBox->setCurrentIndex(1);
            return platform::mrCancel;
        },
        &request);
    // The combine mode comes back even though the window was cancelled, so a caller needs the
    // return value to know whether it was confirmed.
    EXPECT_EQ(request.CombineMode, 1);
    EXPECT_EQ(request.Copies, 1);
}

TEST_F(IteratorWindow, OrbStepFileAndIniFileAreKept)
{
    // The file must be in place before the window opens. It names one step, so step 5 becomes 4.5
    // and step 6 keeps the fixture's 3.0.
    testsupport::WriteBytes(home_.Folder() / "IterOrbStep0.ini", "[OPTIONS]\nD5=4.5\n");
    Run(TByteSet{}, [](TWWEv_Iter& w) {
        EXPECT_EQ(IterOrbSteps()[5], 4.5);
        EXPECT_EQ(IterOrbSteps()[6], 3.0);
        w.CheckBox10->setChecked(true);
        w.PageControl1->setCurrentIndex(13);
        return platform::mrCancel;
    });
    // Closing the window writes the whole table, although the file began with one key and the run
    // was cancelled. The section line starts with a bracket and is not counted.
    int keys = 0;
    for (const auto& line : testsupport::ReadLines(home_.Folder() / "IterOrbStep0.ini"))
        if (line.rfind("D", 0) == 0) ++keys;
    EXPECT_EQ(keys, 40);
    const auto ini = testsupport::ReadBytes(home_.Folder() / "Iterator3.ini");
    EXPECT_NE(ini.find("CheckBox10=1"), std::string::npos);
    EXPECT_NE(ini.find("PageControl1ActivePageIndex=13"), std::string::npos);
    EXPECT_NE(ini.find("Wave_H=1,"), std::string::npos);

    // Read back when shown; a stored page whose tab is hidden is not applied.
    Run(TByteSet{}, [](TWWEv_Iter& w) {
        EXPECT_TRUE(w.CheckBox10->isChecked());
        EXPECT_EQ(w.PageControl1->currentIndex(), 13);
        return platform::mrCancel;
    });
    Run(MakeByteSet({8}), [](TWWEv_Iter& w) {
        EXPECT_EQ(w.PageControl1->currentIndex(), 6);
        return platform::mrCancel;
    });
}

TEST_F(IteratorWindow, ManualStepGridReadsPointOrComma)
{
    TWWEv_Iter_Step step;
    TIterOrbSteps steps;
    steps.fill(3.0);
    steps[1] = 10.5;
    step.Fill(steps);
    // There are 40 steps and a header row; step i stands in row i + 1, so steps[1] is looked up in
    // row 2.
    EXPECT_EQ(step.Grid->rowCount(), 41);
    // The digits after the point are minutes, not a decimal fraction: 10.5 degrees is 10 degrees
    // 30 minutes, shown as 10.3.
    EXPECT_EQ(step.Grid->item(2, 1)->text(), "10.3");
    step.Grid->item(1, 1)->setText("2,3");   // 2 degrees 30 minutes
    step.Grid->item(3, 1)->setText("wrong"); // refused by OK, with the number inputs' message
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "'wrong' is no valid numeric input.");
        // The refused row becomes the current cell, so the user lands on the input to correct. No
        // answers remaining proves that the message was really shown.
        EXPECT_FALSE(step.CheckRows());
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(step.Grid->currentItem(), step.Grid->item(3, 1));
    }
    step.ReadBack(steps); // a row that does not read keeps its value
    // "2,3" reads as 2 + 30 / 60 = 2.5. The bad text in row 3 leaves steps[2] at 3.0 without
    // stopping the other rows from being taken.
    EXPECT_DOUBLE_EQ(steps[0], 2.5);
    EXPECT_DOUBLE_EQ(steps[1], 10.5);
    EXPECT_DOUBLE_EQ(steps[2], 3.0);
    step.Grid->item(3, 1)->setText("4.15");
    EXPECT_TRUE(step.CheckRows());
}

TEST_F(IteratorWindow, SavingTheListClearsProbabilitiesAndForcesHyp)
{
    const auto file = home_.Folder() / "Lib" / "mine.txt";
    std::filesystem::create_directories(file.parent_path());
    Run(MakeByteSet({8}), [&](TWWEv_Iter& w) {
        IteratorSets().Angl_Planet1_BitBtn = MakeByteSet({0});
        IteratorSets().Angl_Planet2_BitBtn = MakeByteSet({1});
        w.Angl_ComboBox_Rasw1->setCurrentIndex(0);
        w.Angl_ComboBox_Step->setCurrentIndex(14); // "60 deg"
        w.AddButton->click();
        // Saving has to clear these two values; without them the zeros read back would prove
        // nothing.
        w.ResultList->ItemPtr(0)->Event.Probab = 0.7;
        w.ResultList->ItemPtr(0)->Event.GrInd = 3;
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, file.string());
        w.SaveButton->click();
        return platform::mrCancel;
    });
    TEvList read;
    // The dialog was answered with mine.txt, but the file is read as mine.hyp: saving replaces the
    // extension. Six definitions are 360 / 60.
    ASSERT_EQ(read.LoadFromFile((home_.Folder() / "Lib" / "mine.hyp").string(), "", 0), 6);
    EXPECT_EQ(read.Item(0).Event.Probab, 0);
    EXPECT_EQ(read.Item(0).Event.GrInd, 0);
    // The caller's list is cleared too, not just the written file, and the cancel does not undo
    // it.
    EXPECT_EQ(list_.Item(0).Event.Probab, 0);
}

TEST_F(IteratorWindow, TheHookRunsTheWindowOnceInstalled)
{
    // Without a hook the call returns false and opens no window, so no script is needed yet.
    CriteriaIteratorHook() = nullptr;
    EXPECT_FALSE(RunCriteriaIteratorHook(QFont(), list_, nullptr, false, false, nullptr, TByteSet{}));
    InstallCriteriaIterator();
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        EXPECT_NE(dynamic_cast<TWWEv_Iter*>(&w), nullptr);
        return platform::mrCancel;
    });
    EXPECT_FALSE(RunCriteriaIteratorHook(QFont(), list_, nullptr, false, false, nullptr, TByteSet{}));
    // The hook is global and is cleared again so that later tests do not find the window
    // installed.
    CriteriaIteratorHook() = nullptr;
}

} // namespace

namespace {

using namespace qv;

TEST(IteratorDiagram, WindowsAreDrawnAtTheirCentres)
{
    testsupport::OwnProgramFolder home;
    TWWEv_Iter window;
    window.PageControl1->setCurrentIndex(6);
    window.Angl_ComboBox_Step->setCurrentIndex(8);    // "10 deg"
    window.Angl_ComboBox_Overlap->setCurrentIndex(0); // half a step: the windows do not overlap
    window.resize(1100, 800);
    window.show();
    QApplication::processEvents();
    // In RGB32 each pixel is opaque and can be compared directly with a qRgb value.
    const QImage image = window.Angl_Diagram->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // Maps 0 to 90 degrees onto the image width, less a margin of 2 percent on either side. In an
    // image 1000 pixels wide, 15 degrees lies at 20 + 960 * 15 / 90 = 180.
    auto column = [&](double angle) {
        return static_cast<int>(std::lround(0.02 * w + 0.96 * w * angle / 90.0));
    };
    // The first window (red) peaks above 5 degrees, the second (blue) above 15; between two windows
    // of half a step the upper band shows nothing but the base line.
    auto hasColour = [&](int x, QRgb colour) {
        // Looks through the upper band and two columns to either side, which absorbs rounding; the
        // clamp keeps the column inside the image. The colour must match exactly, so a blended
        // edge pixel does not count.
        for (int y = 0; y < static_cast<int>(0.70 * h) - 2; ++y)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.pixel(std::clamp(x + dx, 0, w - 1), y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(hasColour(column(5), qRgb(255, 0, 0)));
    EXPECT_TRUE(hasColour(column(15), qRgb(0, 0, 255)));
    EXPECT_FALSE(hasColour(column(15), qRgb(255, 0, 0)));
    EXPECT_TRUE(hasColour(column(85), qRgb(255, 0, 255)));
}

} // namespace

namespace {

using namespace qv;

TEST(IteratorWindowChoices, PreferNatalAndTheEventsClipboard)
{
    testsupport::OwnProgramFolder home;
    IteratorSets() = InitialIteratorSets();
    IteratorSets().BitBtn_Pict_Obj1 = MakeByteSet({0, 1, 2});
    IteratorSets().BitBtn_Pict_Obj2 = MakeByteSet({3});
    TEvList list;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& window = dynamic_cast<TWWEv_Iter&>(w);
        EXPECT_EQ(window.Asp_ComboBox_Rasw1->currentText(), "Natal");
        EXPECT_EQ(window.Angl_ComboBox_Rasw2->currentText(), "Natal");
        window.PageControl1->setCurrentIndex(7); // "Pl. Picture Aspects"
        window.Pict_ComboBox_Rasw2->setCurrentIndex(1);
        window.Pict_Two->setChecked(false);
        window.AddButton->click();
        EXPECT_EQ(window.ListBox1->count(), 8);
        EXPECT_TRUE(window.Gauge1->isHidden());
        window.CopyButton->click();
        // The result is returned without a click on OK, and the eight definitions still reach the
        // list.
        return platform::mrOk;
    });
    EXPECT_TRUE(RunCriteriaIterator(QFont(), list, nullptr, true, false, nullptr, TByteSet{}));
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(list.Item(0).Event.PictureAspect.PT9, 1); // natal picture, transit body
    EXPECT_EQ(EventsClipboard().Count(), 8);
    // The clipboard is shared by the whole program, so it is emptied for the tests that follow.
    EventsClipboard().Clear();
}

} // namespace

namespace {

TEST(IteratorPickers, RestrictedPickersOfferTheProgramsBodies)
{
    testsupport::OwnProgramFolder home;
    qv::TWWEv_Iter window;
    // Without the restriction the numbers 0 to 39 are offered; with it the set shrinks to the
    // program's transit bodies, which include 34 but neither 31 nor 15.
    EXPECT_EQ(window.PickReferenceBodies(1), qv::ByteSetRange(0, 39));
    window.RestrictPickers = true;
    const qv::TByteSet transit = window.PickReferenceBodies(1);
    EXPECT_EQ(transit, qv::TransitReferenceBodies());
    EXPECT_TRUE(transit.test(34));
    EXPECT_FALSE(transit.test(31));
    EXPECT_FALSE(transit.test(15));
}

} // namespace

namespace {

TEST(IteratorRemembered, ChoicesComeBackAtTheNextOpening)
{
    testsupport::OwnProgramFolder home;
    qv::TEvList list;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& window = dynamic_cast<qv::TWWEv_Iter&>(w);
            window.PageControl1->setCurrentIndex(1);
            window.Angl_ComboBox_Step->setCurrentIndex(3);
            window.Asp_ComboBox_FrontBack->setCurrentIndex(2);
            window.Angl_Aspects->setChecked(true);
            // Leaving by Cancel must keep the choices as well.
            window.CancelButton->click();
            return window.ModalResult();
        });
        qv::RunCriteriaIterator(QFont(), list, nullptr, false, false, nullptr, qv::TByteSet{});
    }
    std::filesystem::remove(home.Folder() / "Iterator3.ini"); // only what the run remembers
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWEv_Iter&>(w);
        EXPECT_EQ(window.PageControl1->currentIndex(), 1);
        EXPECT_EQ(window.Angl_ComboBox_Step->currentIndex(), 3);
        EXPECT_EQ(window.Asp_ComboBox_FrontBack->currentIndex(), 2);
        EXPECT_TRUE(window.Angl_Aspects->isChecked());
        return platform::mrCancel;
    });
    qv::RunCriteriaIterator(QFont(), list, nullptr, false, false, nullptr, qv::TByteSet{});
}

} // namespace
