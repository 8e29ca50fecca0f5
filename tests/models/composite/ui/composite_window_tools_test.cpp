// The composite window's tools: the wave optimisation of Alpha, the Orb/RPO optimisation and its
// "Set", the choice of a term by its record, the "Fast Access" grid, and the Box fitted after an
// added term.
#include "composite_window_fixture.hpp"
#include "core/text/number_text.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "support/setting_guard.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The orb table and Alpha are global state that outlives a window, so a value left by one test
// could change the correlations of the next. The table is therefore zeroed on both sides of each
// test, and the guard member covers Alpha from before SetUp until after TearDown.
class CompositeTools : public CompositeWindowTest
{
protected:
    void SetUp() override
    {
        CompositeWindowTest::SetUp();
        SmoothingOrbTable().fill(0);
    }
    void TearDown() override
    {
        SmoothingOrbTable().fill(0);
        CompositeWindowTest::TearDown();
    }
    // Copies the texts from top to bottom. An empty list gives an empty vector, so the tests
    // assert that it is not empty before they rely on its lines.
    static std::vector<std::string> Lines(const QListWidget* L)
    {
        std::vector<std::string> v;
        for (int i = 0; i < L->count(); ++i)
            v.push_back(L->item(i)->text().toStdString());
        return v;
    }
    testsupport::SettingGuard<double> alpha{Alpha};
};

TEST_F(CompositeTools, WaveOptimisationTriesThirtyAlphasAndKeepsTheBest)
{
    TSS_S22_NewNew& w = Open();
    w.ComboBox10->setCurrentIndex(1);
    w.SpeedButton1OptimizeWaveClick();
    const auto lines = Lines(w.ListBox2);
    ASSERT_FALSE(lines.empty());
    // Each line is one of the 30 values tried, in their order, with its correlation.
    std::vector<std::string> tried;
    // The values are evenly spaced, with both ends included. The step is 0.99 / 29, about 0.0341,
    // so k = 2 gives 0.0441 and k = 29 gives 0.9659.
    for (int k = 1; k <= 30; ++k)
        tried.push_back(FormatFloatText("%6.4f", 0.01 + (k - 1) * 0.99 / 29));
    EXPECT_EQ(tried[0], "0.0100");
    EXPECT_EQ(tried[1], "0.0441");
    EXPECT_EQ(tried[28], "0.9659");
    EXPECT_EQ(tried[29], "1.0000");
    // The position only moves forward and is kept from line to line. Alphas without a line are
    // skipped, while a line out of order or with an unknown alpha runs it to the end and fails the
    // assertion.
    std::size_t next = 0;
    // Correlations lie between -1 and 1, so -2 lets the first line become the best one.
    double best = -2;
    std::string bestAlpha;
    for (const std::string& line : lines) {
        // The layout is fixed: six characters of alpha, seven of separator, then the correlation
        // from position 13, as in "0.0441  -  r=0.35".
        const std::string a = line.substr(0, 6);
        while (next < tried.size() && tried[next] != a)
            ++next;
        ASSERT_LT(next, tried.size()) << line;
        ASSERT_EQ(line.substr(6, 7), "  -  r=") << line;
        const double r = std::stod(line.substr(13));
        // The strict comparison keeps the earliest alpha when several lines show the same
        // correlation.
        if (r > best) {
            best = r;
            bestAlpha = a;
        }
    }
    // The list holds only four decimals, so the input and the global are formatted the same way
    // before they are compared with the winner.
    EXPECT_EQ(FormatFloatText("%6.4f", w.NumInp3->Value()), bestAlpha);
    EXPECT_EQ(FormatFloatText("%6.4f", Alpha), bestAlpha);
    EXPECT_EQ(w.ComboBox10->currentIndex(), 1) << "the interval comes back";
    EXPECT_TRUE(w.SpeedButton1OptimizeWave->isEnabled());
}

TEST_F(CompositeTools, OrbRunSortsStablyAndLeavesBothEntriesAtTheOldValue)
{
    TSS_S22_NewNew& w = Open();
    w.ComboBox1->setCurrentIndex(0);
    w.ComboBox2->setCurrentIndex(3);
    w.TermControlChanged();
    const CompositeSettings s = w.ReadSettings();
    const int plane = w.ComboBox5->currentIndex();
    // The table is indexed by plane, then first body, then second body. The mirrored entry is
    // written directly so that the pair starts unequal, 7 and 4. After the run both must read 7,
    // the value stored for Body1 with Body2; putting each entry back separately would leave 4 in
    // the second.
    SetSmoothingOrb(plane, s.Body1, s.Body2, 7);
    SmoothingOrbTable()[static_cast<std::size_t>((plane * SmoothingOrbBodies + s.Body2) * SmoothingOrbBodies +
                                                 s.Body1)] = 4;
    w.ComboBoxOrbRPO->setCurrentIndex(0);
    w.BitBtnOptClick();
    EXPECT_EQ(SmoothingOrbAt(plane, s.Body1, s.Body2), 7.0f);
    EXPECT_EQ(SmoothingOrbAt(plane, s.Body2, s.Body1), 7.0f);
    const auto lines = Lines(w.ListBox4);
    ASSERT_EQ(static_cast<int>(lines.size()), w.OptimizationResults.Count());
    ASSERT_FALSE(lines.empty());
    // Row i of the list and result i must describe the same trial, because "Set" starts from the
    // selected row. X is the orb in degrees and Y the correlation as a fraction, so Y = 0.5 is
    // shown as 50.00%.
    for (int i = 0; i < w.OptimizationResults.Count(); ++i) {
        const auto& it = w.OptimizationResults.GetItem(i);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)],
                  "Orb=" + std::to_string(static_cast<int>(it.X)) +
                      " deg.   r=" + FormatFloatText("%6.2f", 100 * it.Y) + "%");
        if (i > 0) {
            const auto& prev = w.OptimizationResults.GetItem(i - 1);
            EXPECT_GE(prev.Y, it.Y);
            // Orbs are tried in ascending order, so among equal correlations the smaller orb must
            // come first. A sort that isn't stable could swap them.
            if (prev.Y == it.Y) EXPECT_LT(prev.X, it.X) << "equal correlations keep their trial order";
        }
    }
    // "Set" applies the chosen orb to both entries.
    w.ListBox4->setCurrentRow(0);
    w.BitBtn19Click();
    EXPECT_EQ(SmoothingOrbAt(plane, s.Body1, s.Body2),
              static_cast<float>(w.OptimizationResults.GetItem(0).X));
    EXPECT_EQ(SmoothingOrbAt(plane, s.Body2, s.Body1),
              static_cast<float>(w.OptimizationResults.GetItem(0).X));
    // Changing what is optimised forgets the results; "Set" without a line does nothing.
    w.ComboBoxOrbRPO->setCurrentIndex(1);
    w.ComboBoxOrbRPOChange();
    EXPECT_EQ(w.ListBox4->count(), 0);
    EXPECT_EQ(w.OptimizationResults.Count(), 0);
    // The list is empty here, so no row is current. The call has no expectation after it: it only
    // has to return without reading a result.
    w.BitBtn19Click();
}

TEST_F(CompositeTools, RpoRunTriesAlphasAndRestoresIt)
{
    TSS_S22_NewNew& w = Open();
    // The input and the global are set to the same value because the run has to put both back.
    w.NumInp3->SetValue(0.2);
    Alpha = 0.2;
    w.ComboBoxOrbRPO->setCurrentIndex(1);
    w.BitBtnOptClick();
    EXPECT_DOUBLE_EQ(w.NumInp3->Value(), 0.2);
    EXPECT_DOUBLE_EQ(Alpha, 0.2);
    ASSERT_GT(w.OptimizationResults.Count(), 0);
    const auto& it = w.OptimizationResults.GetItem(0);
    EXPECT_EQ(w.ListBox4->item(0)->text().toStdString(), "Alpha=" + FormatFloatText("%6.2f", it.X) + "   r=" +
                                                             FormatFloatText("%6.2f", 100 * it.Y) + "%");
    w.ListBox4->setCurrentRow(0);
    w.BitBtn19Click();
    EXPECT_DOUBLE_EQ(Alpha, w.NumInp3->Value());
    // The tolerance admits an alpha rounded to four decimals, which is off by at most 0.00005.
    EXPECT_NEAR(Alpha, it.X, 1e-4);
}

TEST_F(CompositeTools, ATermRecordSelectsItsHarmonic)
{
    TSS_S22_NewNew& w = Open();
    // Pairs a stored harmonic with the item it must select. Values such as 0.4 and 1.0 / 12 have
    // no exact binary form, yet must still find "2/5H" and "1/12H". ManualHarmonic stands for the
    // manual entry instead of a ratio.
    const struct
    {
        double H;
        const char* Item;
    } cases[] = {{0.4, "2/5H"}, {3, "3H"}, {1, "1H"}, {1.0 / 12, "1/12H"}, {ManualHarmonic, "Manual 1"}};
    for (const auto& c : cases) {
        w.SelectTermInWindow(2, 3, 4, c.H);
        EXPECT_EQ(w.ComboBox6->currentText().toStdString(), c.Item) << c.H;
        EXPECT_EQ(w.ComboBox5->currentText().toStdString(), "Helio");
        // Bodies are checked through the item data, since the record holds body codes and not
        // positions in the combo box.
        EXPECT_EQ(w.ComboBox1->currentData().toInt(), 3);
        EXPECT_EQ(w.ComboBox2->currentData().toInt(), 4);
    }
    // An unknown coordinate code is Geo.
    w.SelectTermInWindow(3, 3, 4, 1);
    EXPECT_EQ(w.ComboBox5->currentIndex(), 0);
    // The results list hands its term records on.
    auto t = std::make_unique<composite::TCompTerm>(N);
    t->Kind = 0;
    t->Zod = 5;
    t->Obj1 = 1;
    t->Obj2 = 2;
    t->VHarmonic = 1;
    w.ResultTerms.push_back(std::move(t));
    w.ListBox1->addItem("term");
    w.ListBox1->setCurrentRow(0);
    w.ListBox1Click();
    EXPECT_EQ(w.ComboBox5->currentText().toStdString(), "Decl");
    EXPECT_EQ(w.ComboBox1->currentData().toInt(), 1);
}

TEST_F(CompositeTools, FastAccessAddsTermsAndCrossesTheBoxsPairs)
{
    TSS_S22_NewNew& w = Open();
    // Row 0 and column 0 are headers, so grid index n stands for item n - 1 of ComboBox1. The
    // diagonal cell (2, 2) is therefore item 1 with itself.
    ASSERT_EQ(w.StringGrid1->rowCount(), w.ComboBox1->count() + 1);
    EXPECT_EQ(w.StringGrid1->item(0, 1)->text(), w.ComboBox1->itemText(0));
    // A double click on the diagonal adds a term of one body.
    w.StringGrid1DblClick(2, 2);
    ASSERT_TRUE(w.Box);
    ASSERT_EQ(w.Box->Box.Terms.size(), 1u);
    EXPECT_EQ(w.Box->Box.Terms[0]->Obj1, w.ComboBox1->itemData(1).toInt());
    EXPECT_EQ(w.Box->Box.Terms[0]->Obj2, w.Box->Box.Terms[0]->Obj1);
    // A pair: crossed in the upper half only.
    w.StringGrid1DblClick(4, 1);
    ASSERT_EQ(w.Box->Box.Terms.size(), 2u);
    EXPECT_TRUE(w.StringGrid1CellLook(4, 1).Crossed);
    // Colours keep red in the lowest byte, so 0x0000FF is red and 0x00FFFF is yellow.
    EXPECT_EQ(w.StringGrid1CellLook(4, 1).Fill, 0x0000FFu);
    EXPECT_FALSE(w.StringGrid1CellLook(1, 4).Crossed);
    EXPECT_TRUE(w.StringGrid1CellLook(2, 2).Crossed);
    // The selected row and column are yellow, the diagonal pink.
    EXPECT_EQ(w.StringGrid1CellLook(6, 1).Fill, 0x00FFFFu);
    EXPECT_EQ(w.StringGrid1CellLook(5, 5).Fill, 0xCDCEFFu);
    EXPECT_EQ(w.StringGrid1CellLook(6, 5).Fill, 0xFFFFFFu);
    // Another coordinate holds none of the Box's terms.
    w.ComboBox5->setCurrentIndex(2);
    EXPECT_FALSE(w.StringGrid1CellLook(4, 1).Crossed);
    // These compare pointers: the Box works on the window's own grid and check box, so a change in
    // the window reaches it without copying.
    EXPECT_EQ(w.Box->WindowGrid, w.StringGrid1);
    EXPECT_EQ(w.Box->AutoOptimizationBox, w.CheckBox19);
}

TEST_F(CompositeTools, AutoOptimizationFitsTheBoxAfterEachAddedTerm)
{
    TSS_S22_NewNew& w = Open();
    w.CheckBox19->setChecked(true);
    w.SpeedButton4Click(false);
    // The Box reads its target when it shows, so this has to come before the second term, whose
    // arrival starts the fit.
    w.Box->show();
    ASSERT_EQ(w.Box->Box.Terms.size(), 1u);
    EXPECT_EQ(w.Box->Box.Terms[0]->W, 1) << "one term is not optimised";
    w.ComboBox2->setCurrentIndex(3);
    w.TermControlChanged();
    w.SpeedButton4Click(false);
    ASSERT_EQ(w.Box->Box.Terms.size(), 2u);
    EXPECT_NE(w.Box->Box.Terms[0]->W, 1) << "the default method sets the weights";
    // A recomputation of the terms fits them again.
    for (auto& t : w.Box->Box.Terms)
        t->W = 1;
    w.Box->RecomputeTerms();
    EXPECT_NE(w.Box->Box.Terms[0]->W, 1);
    w.CheckBox19->setChecked(false);
    for (auto& t : w.Box->Box.Terms)
        t->W = 1;
    w.Box->RecomputeTerms();
    EXPECT_EQ(w.Box->Box.Terms[0]->W, 1);
}

} // namespace
