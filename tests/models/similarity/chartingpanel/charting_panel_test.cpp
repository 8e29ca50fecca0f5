/*
 * Drives a real charting panel widget over an in-memory series and checks what its list, buttons
 * and option controls do to the series' figures and to the program's global settings. A test adds
 * figures straight to the series, calls RefreshList so that the rows match them, selects rows,
 * then clicks. Results are read back from the series, the globals or the widgets. Dialogs, the
 * harmonic prompt and the property editor are replaced by scripts or lambdas, so no test waits for
 * a user. Because settings and services are global, tests that change them put them back before
 * ending.
 */
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "chart/figures/primitive.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/julian_time.hpp"
#include "models/similarity/ui/chartingpanel/charting_panel.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/time_set.hpp"
#include "support/metrics_file.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The keys a figure stores, as text.
std::string Keys(const TPrimitiveAbstract& Figure)
{
    // The ini lives in memory and the section name is fixed, so two figures give equal text
    // exactly when their stored keys and values agree.
    TSpecIniFile ini(platform::IniFile::InMemory{}, "");
    Figure.SaveToIni(ini, "F");
    return ini.Text();
}

// Gives a test a shown panel bound to an empty daily series. Rows of the list and entries of
// series.Figures share their order, which is why tests use one index for both.
class ChartingPanel : public ::testing::Test
{
protected:
    ChartingPanel()
    {
        // As the figures' layer installs it: a file's figures are read into new figures.
        SetPrimitiveFactory([](int Kind, TTime_Set& Series) -> std::unique_ptr<TPrimitiveAbstract> {
            return TPrimitive::Create(Kind, 0, Series, 0);
        });
        panel = new TWW_Primitive_Panel;
        // The panel holds a plain pointer to the fixture's series, set before show() so that the
        // panel has its series when it first appears.
        panel->Series = &series;
        panel->show();
        QApplication::processEvents();
    }
    // The panel goes first, while the series it points to still exists; members are destroyed only
    // after this body. The factory and the line mode are global and would otherwise carry over
    // into the next test.
    ~ChartingPanel() override
    {
        delete panel;
        SetPrimitiveFactory(nullptr);
        ChartingLineMode = FigureLineMode::Free;
    }
    // Appends a figure with two anchors, (T1, P1) and (T2, P2), without touching the panel: the
    // list shows it only after a RefreshList. The series owns the figure through a unique_ptr, so
    // the returned reference survives later additions and ends when the figure is deleted.
    TPrimitive& Add(int Kind, double T1, double P1, double T2, double P2)
    {
        auto f = TPrimitive::Create(Kind, 0, series, 0);
        f->t_min = T1;
        f->price_min = P1;
        f->t_max = T2;
        f->price_max = P2;
        // Both counts at 2 make the figure one whose two anchor clicks are already done, rather
        // than one still being drawn.
        f->ClickCount = f->ClickProceessed = 2;
        TPrimitive& r = *f;
        series.Figures.push_back(std::move(f));
        return r;
    }
    TPrimitive& AddCounter(int CounterKind)
    {
        TPrimitive& f = Add(23, 1, 10, 2, 20);
        f.Counter_Kind = static_cast<std::uint8_t>(CounterKind);
        return f;
    }
    // Makes the row current as well as selected. The row must exist, since item() returns null for
    // one that does not.
    void Select(int Row)
    {
        panel->CheckListBox1->setCurrentRow(Row);
        panel->CheckListBox1->item(Row)->setSelected(true);
    }
    // Declared before the series and therefore destroyed after it. Files the panel writes, such as
    // Ini/copy.ini, land under this folder.
    testsupport::OwnProgramFolder home;
    TTime_Set series{100, OneDayJC};
    TWW_Primitive_Panel* panel = nullptr;
};

// A row's tick mirrors the figure's Use flag in both directions: RefreshList reads it, and ticking
// the row writes it at once. "Delete " and "Make Copy" are enabled or disabled by TimerTick, so
// the test calls it before looking at them.
TEST_F(ChartingPanel, ListTicksAndTheSelectionAfterARefresh)
{
    Add(1, 1, 10, 2, 20);
    TPrimitive& hidden = Add(1, 3, 30, 4, 40);
    hidden.Use = false;
    panel->RefreshList();
    ASSERT_EQ(panel->CheckListBox1->count(), 2);
    EXPECT_EQ(panel->CheckListBox1->item(0)->text().toStdString(), series.Figures[0]->GetKindName());
    EXPECT_EQ(panel->CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(panel->CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    panel->CheckListBox1->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(hidden.Use);
    Select(0);
    panel->TimerTick();
    EXPECT_TRUE(panel->ButtonDelete->isEnabled());
    EXPECT_TRUE(panel->ButtonCopy->isEnabled());
    // The message clears the selection although both figures are still in the series, which is why
    // row 0 can be selected again below.
    panel->Perform(FiguresRemovedMessage, 0, 0);
    EXPECT_EQ(panel->SelectedFigure(), nullptr);
    panel->TimerTick();
    EXPECT_FALSE(panel->ButtonDelete->isEnabled());
    EXPECT_FALSE(panel->ButtonCopy->isEnabled());
    // "Delete " removes the selected figure only; without a selection nothing happens.
    Select(0);
    panel->DeleteClick();
    ASSERT_EQ(series.Figures.size(), 1u);
    EXPECT_EQ(series.Figures[0].get(), &hidden);
    panel->DeleteClick();
    EXPECT_EQ(series.Figures.size(), 1u);
}

// "Multi selection" lets the list hold several entries: "Delete " and "Make Copy" act on each of
// them; without it a click selects one entry only.
TEST_F(ChartingPanel, MultiSelectionActsOnEverySelectedFigure)
{
    // The check box writes this global, so it is put under a guard for the length of the test.
    const testsupport::SettingGuard<bool> multi{QV_Charting_Tools_MultiSelection};
    Add(1, 1, 10, 2, 20);
    TPrimitive& kept = Add(1, 3, 30, 4, 40);
    Add(1, 5, 50, 6, 60);
    panel->RefreshList();
    panel->MultiSelection->setChecked(false);
    EXPECT_EQ(panel->CheckListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    panel->MultiSelection->setChecked(true);
    EXPECT_TRUE(QV_Charting_Tools_MultiSelection);
    ASSERT_EQ(panel->CheckListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    Select(0);
    panel->CheckListBox1->item(2)->setSelected(true);
    ASSERT_EQ(panel->SelectedFigures().size(), 2u);
    // Copies are appended in row order: start times 1, 3, 5 become 1, 3, 5, 1, 5.
    panel->MakeCopyClick();
    ASSERT_EQ(series.Figures.size(), 5u);
    EXPECT_EQ(dynamic_cast<TPrimitive*>(series.Figures[3].get())->t_min, 1);
    EXPECT_EQ(dynamic_cast<TPrimitive*>(series.Figures[4].get())->t_min, 5);
    Select(0);
    panel->CheckListBox1->item(2)->setSelected(true);
    panel->CheckListBox1->item(4)->setSelected(true);
    // Rows 0, 2 and 4 go together, leaving the figure starting at 3 and the first copy. Removing
    // by row number without allowing for the shift after each removal would take the wrong ones.
    panel->DeleteClick();
    ASSERT_EQ(series.Figures.size(), 2u);
    EXPECT_EQ(series.Figures[0].get(), &kept);
}

// A copy keeps the lock and the exact anchors instead of being shifted aside, so it covers its
// source. Comparing Keys extends the check to everything a figure stores.
TEST_F(ChartingPanel, MakeCopyOfALockedFigureIsLockedOnTheSameAnchorsAndListedLast)
{
    Add(1, 1, 10, 2, 20);
    TPrimitive& f = Add(1, 5, 50, 6, 60);
    f.Locked = true;
    panel->RefreshList();
    Select(1);
    panel->MakeCopyClick();
    ASSERT_EQ(series.Figures.size(), 3u);
    const auto* copy = dynamic_cast<TPrimitive*>(series.Figures[2].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Locked);
    EXPECT_EQ(copy->t_min, 5);
    EXPECT_EQ(copy->price_max, 60);
    EXPECT_EQ(Keys(*copy), Keys(f));
    EXPECT_EQ(panel->CheckListBox1->count(), 3); // 1420 refreshed the list
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "Ini" / "copy.ini"));
}

// Both buttons act on the whole series: no row is selected and the list is not even refreshed
// beforehand.
TEST_F(ChartingPanel, LockAllAndUnlockAll)
{
    Add(1, 1, 10, 2, 20);
    Add(1, 3, 30, 4, 40);
    panel->ButtonLock->click();
    for (const auto& f : series.Figures)
        EXPECT_TRUE(f->Locked);
    panel->ButtonUnlock->click();
    for (const auto& f : series.Figures)
        EXPECT_FALSE(f->Locked);
}

// The typed name set.txt must produce set.cht and no set.txt. Opening adds to what is there: 2
// figures plus 2 plus 2 give 6, and after "Clear" one open gives 2 again, in the saved order.
TEST_F(ChartingPanel, SaveForcesTheExtensionAndOpenAppends)
{
    EXPECT_EQ(ChartingToolsFileName("/a/x.txt"), "/a/x.cht");
    EXPECT_EQ(ChartingToolsFileName("/a/x"), "/a/x.cht");
    Add(1, 1, 10, 2, 20);
    Add(1, 3, 30, 4, 40);
    const std::string typed = (home.Folder() / "set.txt").string();
    {
        // Each script sits in its own block, so its answer is gone before the next dialog is
        // scripted.
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, typed);
        panel->ButtonSave->click();
    }
    const auto file = home.Folder() / "set.cht";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(typed));
    for (int i = 0; i < 2; ++i) {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, file.string());
        panel->ButtonOpen->click();
    }
    EXPECT_EQ(series.Figures.size(), 6u);
    EXPECT_EQ(panel->CheckListBox1->count(), 6);
    panel->ButtonClear->click();
    EXPECT_TRUE(series.Figures.empty());
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, file.string());
        panel->ButtonOpen->click();
    }
    ASSERT_EQ(series.Figures.size(), 2u);
    EXPECT_EQ(dynamic_cast<TPrimitive&>(*series.Figures[1]).price_min, 30);
    // A cancelled open adds nothing.
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, std::nullopt);
        panel->ButtonOpen->click();
    }
    EXPECT_EQ(series.Figures.size(), 2u);
}

// A counter figure of kind 17 is enough to enable the button, yet a click finds nothing to edit.
// Once a counter of kind 9 joins it, the same click opens the editor once and passes a group.
TEST_F(ChartingPanel, TwoDIsEnabledByAnAngleSeparationButOpensNothing)
{
    int opened = 0;
    ChartFigureServices().EditProperties = [&](TPrimitiveAbstract&, QWidget*, const std::string&,
                                               std::vector<TPrimitiveAbstract*>* Group, double, double) {
        ++opened;
        EXPECT_NE(Group, nullptr);
        return false;
    };
    Add(1, 1, 10, 2, 20);
    panel->RefreshList();
    EXPECT_FALSE(panel->Button2D->isEnabled());
    AddCounter(17); // "Planetary angle separation"
    panel->RefreshList();
    EXPECT_TRUE(panel->Button2D->isEnabled());
    panel->TwoDClick();
    EXPECT_EQ(opened, 0);
    AddCounter(9);
    panel->RefreshList();
    panel->TwoDClick();
    EXPECT_EQ(opened, 1);
    // The lambda refers to the local counter and must not outlive this test.
    ChartFigureServices().EditProperties = nullptr;
}

// Sub-kinds 0, 100, 101 and 110 allow harmonics, 1 and 111 do not; 110 and 111 pin the upper edge.
// The button follows the selection directly, with no TimerTick in between.
TEST_F(ChartingPanel, HarmonicsButtonFollowsThePlanetarySubKinds)
{
    Add(1, 1, 10, 2, 20);
    struct Case
    {
        int SubKind;
        bool Enabled;
    } cases[] = {{0, true}, {1, false}, {100, true}, {101, true}, {110, true}, {111, false}};
    for (const Case& c : cases) {
        TPrimitive& f = Add(13, 1, 10, 2, 20);
        f.Cycle_Kind = static_cast<std::uint8_t>(c.SubKind);
    }
    panel->RefreshList();
    Select(0);
    EXPECT_FALSE(panel->ButtonH->isEnabled());
    for (int i = 0; i < 6; ++i) {
        // Row 0 is the plain figure of kind 1, so case i sits in row i + 1.
        Select(i + 1);
        EXPECT_EQ(panel->ButtonH->isEnabled(), cases[i].Enabled) << cases[i].SubKind;
    }
}

// Surrounding blanks are accepted, and text that is not a whole number gives -1. Zero and
// negatives come through as parsed, so refusing "0" is left to HClick.
TEST(ChartingPanelHarmonics, AnswerAndColour)
{
    struct Case
    {
        const char* Text;
        int H;
    } cases[] = {{"3", 3}, {" 2 ", 2}, {"-4", -4}, {"0", 0}, {"abc", -1}, {"2.5", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseHarmonic(c.Text), c.H) << c.Text;
    // 35 % beyond the colour, away from white: 255 stays, 155 -> 120, 100 -> 46 ...
    EXPECT_EQ(HarmonicColour(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(HarmonicColour(0x9B9B9B), 0x787878u);
    // ... and a channel below 67 is kept at 0 instead of wrapping to a light value.
    EXPECT_EQ(HarmonicColour(0x0000FF), 0x0000FFu);
    // Each channel's distance from 255 grows by 35 %: 0x80 is 128, 127 away, 171.45 after scaling,
    // which leaves 84 or 0x54. 0x40 would end at about -3 and 0x20 lower still, so both become 0.
    EXPECT_EQ(HarmonicColour(0x204080), 0x000054u);
}

// Harmonic 3 of a bar from 10 to 22 keeps the start and a third of the length: 10 + 12 / 3 = 14,
// with the prices unchanged. The editor opens once for the new figure without a group, and its
// false answer does not remove the figure.
TEST_F(ChartingPanel, HarmonicsOfATimeIntervalBar)
{
    int opened = 0;
    ChartFigureServices().EditProperties = [&](TPrimitiveAbstract&, QWidget*, const std::string&,
                                               std::vector<TPrimitiveAbstract*>* Group, double, double) {
        ++opened;
        EXPECT_EQ(Group, nullptr);
        return false;
    };
    TPrimitive& f = Add(13, 10, 100, 22, 130);
    f.Cycle_Kind = 101;
    TPrimitive& other = Add(13, 10, 100, 22, 130);
    other.Cycle_Kind = 102;
    TPrimitive& equidistant = Add(13, 10, 100, 22, 130);
    equidistant.Cycle_Kind = 0;
    panel->RefreshList();
    std::string answer;
    // The lambda reads the local string at each click, so assigning to answer is enough to change
    // the next reply.
    panel->HarmonicAnswer = [&] { return answer; };
    Select(0);
    for (const char* refused : {"abc", "0", ""}) {
        answer = refused;
        panel->HClick();
        EXPECT_EQ(series.Figures.size(), 3u) << refused;
    }
    answer = "3";
    panel->HClick();
    ASSERT_EQ(series.Figures.size(), 4u);
    const auto& n = dynamic_cast<TPrimitive&>(*series.Figures[3]);
    EXPECT_EQ(n.Cycle_Kind, 101);
    EXPECT_DOUBLE_EQ(n.t_min, 10);
    EXPECT_DOUBLE_EQ(n.t_max, 14);
    EXPECT_DOUBLE_EQ(n.price_min, 100);
    EXPECT_DOUBLE_EQ(n.price_max, 130);
    EXPECT_EQ(n.ClickProceessed, f.ClickCount);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panel->CheckListBox1->count(), 4);
    // Sub-kind 102 has no harmonic figure.
    Select(1);
    EXPECT_TRUE(panel->ButtonH->isEnabled());
    panel->HClick();
    EXPECT_EQ(series.Figures.size(), 4u);
    // Without the planetary angles (no metrics in this program folder) nothing is added.
    Select(2);
    panel->HClick();
    EXPECT_EQ(series.Figures.size(), 4u);
    EXPECT_EQ(opened, 1);
    ChartFigureServices().EditProperties = nullptr;
}

// "H" on the planetary sub-kinds over the angles of a metrics file the program's build wrote: with 2
// the copy ends where the Moon-Sun angle covered half of its travel between the anchors, with 1 at the
// second anchor's angle again.
TEST_F(ChartingPanel, HarmonicsOfAPlanetaryFigureFollowThePairsAngle)
{
    // This object is shared by the whole process. The metrics file has to be in its folder before
    // Initialize can succeed.
    TPlanetary_T& planetary = GlobalPlanetaryTime();
    std::filesystem::create_directories(planetary.Folder());
    testsupport::GiveMetricsFile(planetary.Folder());
    ASSERT_TRUE(planetary.Initialize(0, 0, 0));
    const double t1 = testsupport::MetricsSpanFirst() + 40 * OneDayJC, t2 = t1 + 10 * OneDayJC;
    const double a1 = planetary.PairAngle(0, 1, 0, 0, t1, 0), a2 = planetary.PairAngle(0, 1, 0, 0, t2, 0);
    // The Moon gains roughly 12 degrees a day on the Sun, so about 120 are expected. The check
    // also rules out a wrap between the anchors, which would make the mean of a1 and a2 a wrong
    // halfway angle.
    ASSERT_GT(a2 - a1, 90); // ten days of the Moon from the Sun
    std::string answer;
    panel->HarmonicAnswer = [&] { return answer; };
    struct Case
    {
        int SubKind;
        const char* H;
        double Angle;
    } cases[] = {{0, "2", (a1 + a2) / 2}, {100, "2", (a1 + a2) / 2}, {0, "1", a2}, {100, "1", a2}};
    for (const Case& c : cases) {
        // Starting each case from an empty series keeps the source at index 0 and its harmonic at
        // index 1.
        series.Figures.clear();
        TPrimitive& f = Add(13, t1, 100, t2, 130);
        f.Cycle_Kind = static_cast<std::uint8_t>(c.SubKind);
        f.Pl_Time_Lines_Obj1 = 0;
        f.Pl_Time_Lines_Obj2 = 1;
        panel->RefreshList();
        Select(0);
        answer = c.H;
        panel->HClick();
        ASSERT_EQ(series.Figures.size(), 2u) << c.SubKind << " h=" << c.H;
        const auto& n = dynamic_cast<TPrimitive&>(*series.Figures[1]);
        EXPECT_EQ(n.Cycle_Kind, c.SubKind);
        EXPECT_DOUBLE_EQ(n.t_min, t1);
        // The angle is the exact condition. The time for "2" is checked loosely, 5 days give or
        // take 0.6, because the Moon's speed varies and half the angle is not quite half the time.
        EXPECT_NEAR(planetary.PairAngle(0, 1, 0, 0, n.t_max, 0), c.Angle, 1e-3) << c.SubKind << " h=" << c.H;
        if (std::string(c.H) == "1")
            EXPECT_NEAR(n.t_max, t2, OneDayJC / (24 * 60)); // within a minute
        else
            EXPECT_NEAR((n.t_max - t1) / OneDayJC, 5, 0.6);
    }
    // The next case of this run finds no metrics again.
    std::filesystem::remove(planetary.Folder() / MetricsFileName(0, 0, 0));
    // Removing the file does not unload what Initialize already read, so the shared object is
    // emptied too.
    planetary.Clear();
}

// Values flow from the globals to the controls when the panel is shown, and from a control to its
// global on every change, with no apply step.
TEST_F(ChartingPanel, OptionsPageWritesEachSettingAtOnce)
{
    Primitive_D_Selected = 7;
    Use_Design_Hints = false;
    // The fixture has already shown the panel with the earlier values, so it must be hidden and
    // shown again to pick up the two set above.
    panel->hide();
    panel->show(); // showing takes the present values
    EXPECT_EQ(panel->EditRadius->value(), 7);
    EXPECT_FALSE(panel->DisplayHints->isChecked());
    panel->EditRadius->setValue(12);
    EXPECT_EQ(Primitive_D_Selected, 12);
    panel->SnapRadius->setValue(150);
    EXPECT_EQ(High_Low_LookUp_D, 150);
    panel->AnchorSize->setValue(6);
    EXPECT_EQ(Primitive_Metka_Radius, 6);
    panel->ActiveCursor->setChecked(false);
    EXPECT_FALSE(Use_Active_Cursor);
    panel->DisplayHints->setChecked(true);
    EXPECT_TRUE(Use_Design_Hints);
    panel->MultiSelection->setChecked(false);
    EXPECT_FALSE(QV_Charting_Tools_MultiSelection);
    panel->FibEllipses->setCurrentIndex(1);
    EXPECT_EQ(Primitive_Fib_Ellipse_Adjust_To, 1);
    panel->PlanetaryFontSize->setValue(14);
    EXPECT_EQ(LabelFontSize, 14);
    panel->CriticalCycle->setValue(0);
    EXPECT_EQ(QV_Critical_X_Cycles_For_Angle_Presentation, 0);
    {
        platform::DialogScript script;
        script.AnswerColor(0x123456u);
        panel->AnchorColor->click();
    }
    EXPECT_EQ(Primitive_Metka_Color, 0x123456u);
    {
        platform::DialogScript script;
        // An empty answer stands for a cancelled colour dialog, which must leave the colour chosen
        // before.
        script.AnswerColor(std::nullopt);
        panel->AnchorColor->click();
    }
    EXPECT_EQ(Primitive_Metka_Color, 0x123456u);
    // Back to the defaults for the other cases.
    Primitive_D_Selected = 9;
    High_Low_LookUp_D = 3;
    Primitive_Metka_Radius = 4;
    Primitive_Metka_Color = 0x800080;
    Use_Active_Cursor = Use_Design_Hints = QV_Charting_Tools_MultiSelection = true;
    Primitive_Fib_Ellipse_Adjust_To = 0;
    LabelFontSize = 9;
    QV_Critical_X_Cycles_For_Angle_Presentation = 5;
}

// The angle buttons exclude one another and write the global line mode the chart reads; the
// fixture's destructor sets it back to Free.
TEST_F(ChartingPanel, AngleButtonsSetTheChartsLineMode)
{
    EXPECT_TRUE(panel->ButtonFree->isChecked());
    panel->Button45->click();
    EXPECT_EQ(ChartingLineMode, FigureLineMode::Deg45);
    EXPECT_FALSE(panel->ButtonFree->isChecked());
    panel->ButtonMinus45->click();
    EXPECT_EQ(ChartingLineMode, FigureLineMode::DegMinus45);
    panel->ButtonFree->click();
    EXPECT_EQ(ChartingLineMode, FigureLineMode::Free);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Charting Panel"));
}

} // namespace
