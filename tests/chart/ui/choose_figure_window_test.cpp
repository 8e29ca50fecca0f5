// The "Choose Figure" window, answered by the test script: the series' pick through it, only the
// selected candidate shown while it is open, and every candidate's visibility given back.
#include "chart/ui/figures/choose_figure_window.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"
#include "support/window_test_support.hpp"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the figure choice window without a user: stub figures are offered as candidates, and a
// DialogScript handler plays the user while the window is open. The fixture installs the real
// window as the chooser before each test and takes it out afterwards. Tests reach the window
// through a series' PrimitiveAt or directly through ChooseFigure, then compare the pick and each
// figure's Use flag with what was set before.
class Figure : public qv::TPrimitiveAbstract
{
public:
    explicit Figure(std::string Name) : name_(std::move(Name)) {}
    // The same distance for any position makes every figure an equal hit, so the position passed
    // to PrimitiveAt cannot single one out and the window has to decide.
    double HitDistance(const qv::TRect&, int, int, int, double, double, double, double) override { return 2; }
    std::string GetKindName() const override { return name_; }

private:
    std::string name_;
};

class ChooseFigureWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Qt application has to exist before a widget is created.
        testsupport::Application();
        qv::InstallFigureChoiceWindow();
    }
    // The chooser is global state; left installed, it would open windows in later tests of the
    // same process.
    void TearDown() override { qv::SetFigureChooser(nullptr); }
};

// Copies the Use flags in list order, so a snapshot taken while the window is open stays unchanged
// after the flags are given back.
std::vector<bool> Shown(const qv::TTime_Set& Series)
{
    std::vector<bool> shown;
    for (const auto& f : Series.Figures)
        shown.push_back(f->Use);
    return shown;
}

} // namespace

TEST_F(ChooseFigureWindow, ShowsOnlyTheSelectedCandidateAndGivesTheChosenOne)
{
    qv::TTime_Set series(10, qv::OneDayJC);
    series.Figures.push_back(std::make_unique<Figure>("Line"));
    series.Figures.push_back(std::make_unique<Figure>("Fan"));
    series.Figures.push_back(std::make_unique<Figure>("Level"));
    platform::DialogScript script;
    std::vector<std::vector<bool>> seen;
    // Runs inside the PrimitiveAt call below, while the window is still open; series and seen are
    // captured by reference and must outlive that call.
    script.AnswerModal([&](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWA_T_Set_Primitive&>(w);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Choose Figure"));
        EXPECT_EQ(window.ListBox1->count(), 3);
        EXPECT_EQ(window.ListBox1->item(1)->text(), QStringLiteral("Fan"));
        EXPECT_EQ(window.ListBox1->currentRow(), 0) << "the first line is selected";
        seen.push_back(Shown(series));
        window.ListBox1->setCurrentRow(1);
        seen.push_back(Shown(series));
        window.BitBtn1->click();
        return window.ModalResult();
    });
    const qv::TRect r{0, 0, 100, 100};
    EXPECT_EQ(series.PrimitiveAt(r, 5, 5, 0, 0, 1, 0, 1), series.Figures[1].get());
    // Stops here if the handler did not take both snapshots, since the lines below index them.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(seen[1], (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Shown(series), (std::vector<bool>{true, true, true})) << "all shown again";

    // Cancel takes none; a candidate hidden before stays hidden, also when it was selected.
    series.Figures[0]->Use = false;
    // Calling ChooseFigure directly shows the index itself, with -1 for no choice. The hidden
    // figure stands at row 0, the row selected on opening.
    std::vector<qv::TFigureCandidate> candidates;
    for (const auto& f : series.Figures)
        candidates.push_back({f->GetKindName(), f.get()});
    script.AnswerModal([](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWA_T_Set_Primitive&>(w);
        window.BitBtn2->click();
        return window.ModalResult();
    });
    EXPECT_EQ(qv::ChooseFigure(candidates), -1);
    EXPECT_EQ(Shown(series), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(ChooseFigureWindow, EveryCandidateGetsItsVisibilityBack)
{
    // More candidates than the 256 a set of line numbers could hold.
    std::vector<std::unique_ptr<Figure>> figures;
    // Holds raw pointers, so figures must stay alive; growing that vector moves the unique_ptrs
    // but not the figures they own.
    std::vector<qv::TFigureCandidate> candidates;
    for (int i = 0; i < 300; ++i) {
        figures.push_back(std::make_unique<Figure>("F" + std::to_string(i)));
        // Hides 0, 3, 6 and so on. A mixed pattern tells flags given back one by one from all
        // being set to true.
        figures.back()->Use = i % 3 != 0;
        candidates.push_back({figures.back()->GetKindName(), figures.back().get()});
    }
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWA_T_Set_Primitive&>(w);
        // Row 299 is the last one and does not fit in a byte, so a truncated index would give a
        // different result.
        window.ListBox1->setCurrentRow(299);
        window.BitBtn1->click();
        return window.ModalResult();
    });
    EXPECT_EQ(qv::ChooseFigure(candidates), 299);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(figures[static_cast<std::size_t>(i)]->Use, i % 3 != 0) << i;
}

TEST_F(ChooseFigureWindow, TheKeyboardPicksAFigureAndEnterTakesIt)
{
    qv::TTime_Set series(10, qv::OneDayJC);
    series.Figures.push_back(std::make_unique<Figure>("Line"));
    series.Figures.push_back(std::make_unique<Figure>("Fan"));
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWA_T_Set_Primitive&>(w);
        window.ListBox1->setFocus();
        // Moves from row 0, selected on opening, to row 1; Return then has to accept it without a
        // click on BitBtn1.
        QTest::keyClick(window.ListBox1, Qt::Key_Down);
        QTest::keyClick(window.ListBox1, Qt::Key_Return);
        return window.ModalResult();
    });
    const qv::TRect r{0, 0, 100, 100};
    EXPECT_EQ(series.PrimitiveAt(r, 5, 5, 0, 0, 1, 0, 1), series.Figures[1].get());
}
