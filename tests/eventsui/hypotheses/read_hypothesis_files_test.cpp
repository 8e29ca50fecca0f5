/*
 * Checks the window that lets the user pick hypothesis files, once accepted and once cancelled.
 * The fixture writes three files into its own program folder; the scripted answer then runs inside
 * ExecuteReadHypothesisFiles, works the widgets and returns the modal result. What the call leaves
 * in the caller's vector is checked after it returns. The current row is kept in a global between
 * showings, so each test starts from a known value of it.
 */
#include "events/definition/default_event_defs.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "eventsui/hypotheses/read_hypothesis_files.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

// A hypothesis file of Count aspects in the program folder's "DYN".
void WriteHypotheses(const testsupport::OwnProgramFolder& home, const std::string& name,
                     const std::string& header, int Count)
{
    THypothesisList list;
    for (int i = 0; i < Count; ++i) {
        THypothesisItem item;
        item.Event = DefaultEventDefs()[EventKind::Aspect];
        item.Event.Aspect.A1 = MakeByteSet({static_cast<std::uint8_t>(1 + i % 9)});
        list.Add(item);
    }
    std::filesystem::create_directories(home.Folder() / "DYN");
    // ASSERT_TRUE returns from the function it stands in and so needs a void one, which a
    // constructor is not; a failed save is fatal and GoogleTest then skips the test body.
    ASSERT_TRUE(list.SaveToFile((home.Folder() / "DYN" / name).string(), header));
}

class ReadHypothesisFiles : public testing::Test
{
protected:
    ReadHypothesisFiles()
    {
        ReadHypothesisFilesLastIndex = 0;
        // Sixty events are more than the preview shows, and the files are written in another order
        // than the listed one, so both the cut and the sorting are seen.
        WriteHypotheses(home_, "b.HYP", "Beta", 60);
        WriteHypotheses(home_, "a.hyp", "Alpha", 1);
        WriteHypotheses(home_, "p.PRD", "Pred", 0);
    }
    testsupport::OwnProgramFolder home_;
    platform::DialogScript script_;
};

std::vector<std::string> Lines(const QListWidget& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(list.item(i)->text().toStdString());
    return lines;
}

TEST_F(ReadHypothesisFiles, ListsPreviewsAndReturnsTheChosenFilesOnceInListOrder)
{
    script_.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TSS_S15&>(window);
        EXPECT_EQ(Lines(*w.ListBox1), (std::vector<std::string>{"Alpha (a.hyp)", "Beta (b.HYP)", "Pred"}));
        w.ListBox1->setCurrentRow(1);
        EXPECT_EQ(w.StaticText1->text().toStdString(), "File : b.HYP");
        EXPECT_EQ(w.RichEdit1->document()->blockCount(), 1 + 51); // the header, events 0..50
        EXPECT_EQ(w.RichEdit1->document()->firstBlock().text().toStdString(), "Beta");
        // The second double click picks a file already chosen; ListBox2 still shows Beta once
        // below.
        w.ListBox1DblClick();
        w.ListBox1DblClick();
        w.ListBox1->setCurrentRow(0);
        w.SpeedButton1->click();
        EXPECT_FALSE(w.ListBox2DragOver(w.ListBox2, true)); // only drags from ListBox1
        w.ListBox1->setCurrentRow(2);
        EXPECT_TRUE(w.ListBox2DragOver(w.ListBox1, true));
        EXPECT_EQ(Lines(*w.ListBox2), (std::vector<std::string>{"Alpha (a.hyp)", "Beta (b.HYP)", "Pred"}));
        w.BitBtn4->click();
        EXPECT_EQ(w.ListBox2->count(), 0);
        // Beta is picked before Alpha, yet the names come back as a.hyp, b.HYP: the order follows
        // ListBox1, not the picking.
        w.ListBox1->setCurrentRow(1);
        w.ListBox1DblClick();
        w.ListBox1->setCurrentRow(0);
        w.ListBox1DblClick();
        w.BitBtn3->click();
        return platform::mrOk;
    });
    std::vector<std::string> files{"old"};
    EXPECT_TRUE(ExecuteReadHypothesisFiles(nullptr, files));
    EXPECT_EQ(files, (std::vector<std::string>{"a.hyp", "b.HYP"}));
    EXPECT_EQ(ReadHypothesisFilesLastIndex, 0);
}

TEST_F(ReadHypothesisFiles, CancelReturnsFalseWithAnEmptyList)
{
    ReadHypothesisFilesLastIndex = 2;
    script_.AnswerModal([](QWidget& window) {
        auto& w = dynamic_cast<TSS_S15&>(window);
        EXPECT_EQ(w.ListBox1->currentRow(), 2); // remembered from the last showing
        // A file is picked first, so the empty result comes from the cancel and not from an empty
        // choice.
        w.ListBox1DblClick();
        w.BitBtn2->click();
        return platform::mrCancel;
    });
    std::vector<std::string> files{"old"};
    EXPECT_FALSE(ExecuteReadHypothesisFiles(nullptr, files));
    EXPECT_TRUE(files.empty());
}

} // namespace
