// The figure choice window, answered by the test script, and the series' pick through it.
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"
#include "prices/ui/choose_figure_window.hpp"
#include "support/window_test_support.hpp"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Reports distance 2 for any point, so two of these in a series tie and their position cannot
// settle the pick.
class Figure : public qv::TPrimitiveAbstract
{
public:
    explicit Figure(std::string Name) : name_(std::move(Name)) {}
    double ComputeDistance(const qv::TRect&, int, int, double, double, double, double) override
    {
        Distance = 2;
        return Distance;
    }
    std::string GetKindName() const override { return name_; }

private:
    std::string name_;
};

class ChooseFigureWindow : public ::testing::Test
{
protected:
    // Qt needs its application object before a widget is built, so that call comes first.
    void SetUp() override
    {
        testsupport::Application();
        qv::InstallFigureChoiceWindow();
    }
    // The chooser is shared by the whole program, so it is taken out before another test runs.
    void TearDown() override { qv::SetFigureChooser(nullptr); }
};

} // namespace

TEST_F(ChooseFigureWindow, ListsTheFiguresAndGivesTheChosenOne)
{
    // Answers are used in the order they are queued: the first pick below gets the one that
    // accepts, the second the one that cancels.
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWA_T_Set_Primitive&>(w);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Choose Figure"));
        EXPECT_EQ(window.ListBox1->count(), 2);
        EXPECT_EQ(window.ListBox1->item(1)->text(), QStringLiteral("Fan"));
        EXPECT_EQ(window.ListBox1->currentRow(), 0) << "the first line is selected";
        window.ListBox1->setCurrentRow(1);
        window.BitBtn1->click();
        return window.ModalResult();
    });
    script.AnswerModal([](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWA_T_Set_Primitive&>(w);
        window.BitBtn2->click();
        return window.ModalResult();
    });
    qv::TTime_Set series(10, qv::OneDayJC);
    // The order here is the order of the list's rows, so row 1 is "Fan" and comes back as
    // Figures[1].
    series.Figures.push_back(std::make_unique<Figure>("Line"));
    series.Figures.push_back(std::make_unique<Figure>("Fan"));
    const qv::TRect r{0, 0, 100, 100};
    EXPECT_EQ(series.PrimitiveAt(r, 5, 5, 0, 0, 1, 0, 1), series.Figures[1].get());
    EXPECT_EQ(series.PrimitiveAt(r, 5, 5, 0, 0, 1, 0, 1), nullptr) << "Cancel takes none";
    // Nothing left over means that both picks really opened the window.
    EXPECT_EQ(script.Remaining(), 0u);
}
