/*
 * Drives the turbo cycles window through its controls, handlers and messages over a made-up daily
 * history with one sine cycle, and checks the resulting texts, model fields and drawn pixels. The
 * fixture builds prices, profile and viewed interval before a test opens windows that point at
 * them. Modal dialogs are answered by a script, which must be filled before the call that raises
 * them. The model in TurboModelTransfer and the program's strategy table outlive a single test, so
 * tests that depend on them set them up first.
 */
#include "app/lbc/predictor_profile.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/spectrum/turbo/bt_info.hpp"
#include "models/spectrum/ui/turbomodel/turbo_cycles_window.hpp"
#include "models/spectrum/ui/turbomodel/turbo_dialogs.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <tuple>

namespace {

using namespace qv;

// The windows hold raw pointers to the grid, the profile and the view, so these must live until
// TearDown has deleted the windows. Members are destroyed in reverse order, which takes the
// profile away before the grid it was built from.
struct TurboCyclesWindowTest : ::testing::Test
{
    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    std::unique_ptr<TPredictorProfile> profile;
    TViewedInterval view;
    std::vector<TTTQV_Turbo_Spectrum10*> windows;

    void SetUp() override
    {
        testsupport::Application();
        std::vector<double> closes;
        // The closes swing between 950 and 1050 with a period of 40 bars: bar 10 gives sin(pi/2)
        // and so 1050, bar 30 gives 950.
        for (int b = 1; b <= 1000; ++b)
            closes.push_back(1000 + 50 * std::sin(2 * std::numbers::pi * b / 40));
        grid.DailyHistory(closes, 1100);
        TTime_Set& s = grid->TimeSet;
        // The time list runs 100 days past the last price, since the view below ends 90 days past
        // it.
        s.BuildTimeList(s.Bar(1000)->Time + 100 * gridtest::Day);
        profile = std::make_unique<TPredictorProfile>(&*grid);
        // With the LBC on bar 900 a test can read bar 950, which lies after the LBC but still
        // inside the price history.
        profile->SetLBC(s.Bar(900)->Time);
        view.ViewTMin = s.Bar(800)->Time;
        view.ViewTMax = s.Bar(1000)->Time + 90 * gridtest::Day;
        view.ViewFirstBar = 800;
        view.ViewLastBar = s.BarTimes.Count() - 2;
    }
    void TearDown() override
    {
        for (auto* w : windows)
            delete w;
    }
    // The window gets its data before its panel is made and it is shown. On return the model is
    // calculated: the tests read the dominant cycles at once.
    TTTQV_Turbo_Spectrum10* Open()
    {
        auto* w = new TTTQV_Turbo_Spectrum10;
        w->PriceData = &grid->TimeSet;
        w->AstroSeries = &*grid;
        w->PredictorProfile = profile.get();
        w->View = &view;
        w->CreateServicePanel(nullptr);
        // Red is the lowest byte: 0x0000FF draws as qRgb(255, 0, 0), the colour the chart test
        // counts. The first window gets it because the list is still empty here; later ones get
        // blue.
        w->ApplyLineColor(windows.empty() ? 0x0000FF : 0xFF0000);
        w->show();
        windows.push_back(w);
        return w;
    }
    QImage Chart(TTTQV_Turbo_Spectrum10& W, bool BarAxis)
    {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        W.DrawOnChart(canvas, TRect{0, 0, 399, 199}, TRect{0, 0, 399, 199}, true, BarAxis, 1);
        return image;
    }
};

// Counts exact matches only, so a pixel blended with its neighbours is left out.
int Count(const QImage& I, QRgb C)
{
    int n = 0;
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            n += I.pixel(x, y) == C;
    return n;
}

TEST_F(TurboCyclesWindowTest, TwoWindowsAreNumberedAndListTheDominantCycle)
{
    TTTQV_Turbo_Spectrum10& a = *Open();
    TTTQV_Turbo_Spectrum10& b = *Open();
    EXPECT_EQ(a.windowTitle().toStdString(), "Dozaz Avivar 1");
    EXPECT_EQ(b.windowTitle().toStdString(), "Dozaz Avivar 2");
    EXPECT_NE(a.InfoShape->BrushColor, b.InfoShape->BrushColor);
    ASSERT_FALSE(a.Model.DominantCycles.empty());
    EXPECT_EQ(a.Model.CurrentLbcBar, 900);
    EXPECT_EQ(a.GroupBox3->title().toStdString(), a.Model.GroupCaption());
    EXPECT_EQ(a.StringGrid1->columnCount(), 4);
    EXPECT_EQ(a.StringGrid1->rowCount(), static_cast<int>(a.Model.DominantCycles.size()));
    EXPECT_EQ(a.StringGrid1->item(0, 0)->text().toStdString(), "use");
    // Every caption and cell of the table reads whole.
    const QFontMetrics header(a.StringGrid1->horizontalHeader()->font()), cells(a.StringGrid1->font());
    // The comparisons are strict: a column exactly as wide as its text fails.
    for (int c = 0; c < a.StringGrid1->columnCount(); ++c) {
        const QString caption = a.StringGrid1->horizontalHeaderItem(c)->text();
        EXPECT_GT(a.StringGrid1->columnWidth(c), header.horizontalAdvance(caption)) << caption.toStdString();
        for (int r = 0; r < a.StringGrid1->rowCount(); ++r)
            EXPECT_GT(a.StringGrid1->columnWidth(c),
                      cells.horizontalAdvance(a.StringGrid1->item(r, c)->text()))
                << r << " " << c;
    }
    // "BT" without a models library says that there is none yet.
    {
        // The answer is scripted before the click because the message would otherwise wait for a
        // user. That none remains proves the message came up.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Dozaz_Avivar.qv_lib does not exist yet");
        a.SpeedButton5->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The projection on the main chart, in the window's colour, on either axis; mirrored with the flip.
    const QImage time = Chart(a, false);
    EXPECT_GT(Count(time, qRgb(255, 0, 0)), 50);
    const QImage bars = Chart(a, true);
    EXPECT_GT(Count(bars, qRgb(255, 0, 0)), 50);
    a.SpeedButtonFlip->setChecked(true);
    const QImage flipped = Chart(a, false);
    int checked = 0;
    // Eleven columns, x = 10, 47 .. 380, are sampled. The topmost red row of the plain picture
    // must reappear at 199 - top: for row 30 the flipped picture is searched in rows 167 to 171.
    for (int x = 10; x < 390; x += 37) {
        int top = -1;
        for (int y = 0; y < 200 && top < 0; ++y)
            if (time.pixel(x, y) == qRgb(255, 0, 0)) top = y;
        // A column without red has nothing to mirror. The count after the loop makes sure that at
        // least four columns were really compared.
        if (top < 0) continue;
        bool mirrored = false;
        for (int y = 199 - top - 2; y <= 199 - top + 2; ++y)
            mirrored |= y >= 0 && y < 200 && flipped.pixel(x, y) == qRgb(255, 0, 0);
        EXPECT_TRUE(mirrored) << x;
        ++checked;
    }
    EXPECT_GT(checked, 3);
    EXPECT_GT(Count(flipped, qRgb(255, 0, 0)), Count(time, qRgb(255, 0, 0)));
    // The target is never mirrored.
    a.CheckBox1->setChecked(true);
    const QImage target = Chart(a, false);
    EXPECT_GT(Count(target, qRgb(0, 128, 192)), 20);
}

TEST_F(TurboCyclesWindowTest, SwitchingACycleOffGreysItAndChangesTheProjection)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    ASSERT_FALSE(w.Model.DominantCycles.empty());
    // Kept as a number, because the double-click rebuilds the curve it is read from.
    const double before = w.Model.ProjectionCurve.GetItem(950);
    w.StringGrid1DblClick(0, 0);
    EXPECT_EQ(w.StringGrid1->item(0, 0)->text().toStdString(), "no");
    EXPECT_NE(w.Model.ProjectionCurve.GetItem(950), before);
    // "Critical F" selects anew.
    w.SpinEdit4->setValue(8);
    EXPECT_EQ(w.StringGrid1->item(0, 0)->text().toStdString(), "use");
}

TEST_F(TurboCyclesWindowTest, AModelHandedOverChangesTheSevenSettingsOnly)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    const int critical = w.SpinEdit4->value();
    const TIndicatorDescriptor target = w.Model.ForecastTarget;
    // The message carries no data, both its parameters being 0: the window reads the model from
    // this global. A default model clears whatever an earlier test left in it.
    TurboModelTransfer = TTurboModelParams{};
    TurboModelTransfer.Cycles = 2;
    TurboModelTransfer.Over = 4;
    TurboModelTransfer.sm1 = 5.5;
    TurboModelTransfer.sm2 = 2.5;
    TurboModelTransfer.MaxPeriod = 600;
    TurboModelTransfer.e1 = 1;
    TurboModelTransfer.e2 = 3;
    const int before = w.Recalculations;
    w.Perform(platform::WM_TURBO_MODEL_TRANSFER, 0, 0);
    // The boxes do not follow the order of the fields: Cycles goes to SpinEdit5, e1 to ComboBox2
    // and e2 to ComboBox1. SpinEdit1 takes whole numbers, while SpinEdit2 keeps the fraction.
    EXPECT_EQ(w.SpinEdit5->value(), 2);
    EXPECT_EQ(w.SpinEdit3->value(), 4);
    EXPECT_EQ(w.SpinEdit1->value(), 6); // 5.5 rounded half to even
    EXPECT_DOUBLE_EQ(static_cast<double>(w.SpinEdit2->Value()), 2.5);
    EXPECT_EQ(w.SpinEdit6->value(), 600);
    EXPECT_DOUBLE_EQ(static_cast<double>(w.ComboBox2->Value()), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(w.ComboBox1->Value()), 3);
    EXPECT_EQ(w.SpinEdit4->value(), critical);
    EXPECT_EQ(w.Model.ForecastTarget, target);
    EXPECT_GT(w.Recalculations, before);
}

TEST_F(TurboCyclesWindowTest, TheModelFileCarriesSettingsManualCyclesLookAndTargets)
{
    TTTQV_Turbo_Spectrum10& a = *Open();
    {
        platform::DialogScript script;
        // The lambda runs while the dialog is open, and its return value stands for the button
        // pressed. The cycle is thus added with the dialog's own defaults, 100 days.
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TDD_Add_Cycle&>(W);
            EXPECT_EQ(d.ComboBox1->currentText().toStdString(), "Days");
            EXPECT_DOUBLE_EQ(static_cast<double>(d.NumInp1->Value()), 100);
            return static_cast<int>(platform::mrOk);
        });
        a.BitBtn2Click();
    }
    ASSERT_EQ(a.Model.ManualCycles.size(), 1u);
    // A manual cycle is one line of three fields split by tabs; the D after the period marks days.
    EXPECT_EQ(a.Model.ManualCycles[0], "1\t100.0D\t100");
    EXPECT_EQ(a.StringGrid1->item(0, 2)->text().toStdString(), "Manual.");
    EXPECT_EQ(a.StringGrid1->item(0, 3)->text().toStdString(), "");
    EXPECT_EQ(a.CheckListBox1->ItemText(0), "100.0 days");
    a.SpinEdit3->setValue(9);
    a.Model.ForecastTarget.RpoWin2 = a.Model.ForecastTarget.RpoWin3 = 120;
    a.LineWidth = 4;
    const auto folder = testsupport::FreshFolder("turbo_qvc");
    const std::string file = (folder / "model.qvc").string();
    a.SaveSettings(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string t = text.str();
    // A missing key makes find return npos, the largest value, so a key on the left that was not
    // written fails its comparison.
    EXPECT_LT(t.find("SpinEdit4="), t.find("SpinEdit3="));
    EXPECT_LT(t.find("SpinEdit3="), t.find("SpinEdit1="));
    EXPECT_LT(t.find("NumInp1="), t.find("SpinEdit7="));
    EXPECT_NE(t.find("[MANUAL]"), std::string::npos);

    // This window starts with another colour and another number in its title, so the equalities
    // below hold only if both came from the file.
    TTTQV_Turbo_Spectrum10& b = *Open();
    const int before = b.Recalculations;
    b.LoadSettings(file);
    EXPECT_EQ(b.SpinEdit3->value(), 9);
    EXPECT_EQ(b.Model.ManualCycles, a.Model.ManualCycles);
    EXPECT_EQ(b.LineWidth, 4);
    EXPECT_EQ(b.InfoShape->BrushColor, a.InfoShape->BrushColor);
    EXPECT_EQ(b.windowTitle(), a.windowTitle());
    EXPECT_EQ(b.Model.ForecastTarget.RpoWin2, 120);
    EXPECT_GT(b.Recalculations, before);
    // Without MANUAL no manual cycles; a missing key keeps its setting.
    {
        // Opening for output empties the file, which leaves one section with one key. The 9 found
        // in SpinEdit3 afterwards is the value of the first load.
        std::ofstream out(file);
        out << "[CONTROLS]\nSpinEdit5=3\n";
    }
    b.LoadSettings(file);
    EXPECT_TRUE(b.Model.ManualCycles.empty());
    EXPECT_EQ(b.SpinEdit5->value(), 3);
    EXPECT_EQ(b.SpinEdit3->value(), 9);
}

TEST_F(TurboCyclesWindowTest, TheTrackBarSetsTheOpacity)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    // The scale runs backwards: position 50 gives full opacity and 255 gives 50/255, about 0.2, so
    // the window stays faintly visible.
    w.TrackBar1->setValue(50);
    EXPECT_NEAR(w.windowOpacity(), 1.0, 1e-3);
    w.TrackBar1->setValue(255);
    EXPECT_NEAR(w.windowOpacity(), 50 / 255.0, 1e-2);
}

TEST_F(TurboCyclesWindowTest, TheLibraryHandsAModelToItsReceiver)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    TBT_Info info;
    info.Model.Cycles = 3;
    info.Model.Over = 5;
    const auto folder = testsupport::FreshFolder("turbo_library");
    const std::string file = (folder / "Dozaz_Avivar.qv_lib").string();
    {
        std::ofstream out(file);
        // A record is one line split by bars: three texts for the grid's columns, then the model
        // itself.
        out << "S&P500|1 hour|6 hours|" << info.ToText() << "\n";
    }
    EXPECT_FALSE(ExecuteTurboModelsLibrary((folder / "none.qv_lib").string(), &w));
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& l = dynamic_cast<TTTQV_Turbo_Models&>(W);
        EXPECT_EQ(l.StringGrid1->item(0, 0)->text().toStdString(), "S&P500");
        EXPECT_EQ(l.StringGrid1->item(0, 1)->text().toStdString(), "1 hour");
        EXPECT_EQ(l.StringGrid1->item(0, 2)->text().toStdString(), "6 hours");
        EXPECT_FALSE(l.BitBtn1->isEnabled());
        l.StringGrid1->selectRow(0);
        EXPECT_TRUE(l.BitBtn1->isEnabled());
        EXPECT_FALSE(l.Memo1->toPlainText().isEmpty());
        l.BitBtn1->click();
        // Passes on the result that the OK button set, rather than a fixed answer.
        return l.ModalResult();
    });
    EXPECT_TRUE(ExecuteTurboModelsLibrary(file, &w));
    EXPECT_EQ(w.SpinEdit5->value(), 3);
    EXPECT_EQ(w.SpinEdit3->value(), 5);
    // An empty library: the grid hidden, OK disabled.
    {
        std::ofstream out(file);
    }
    // This dialog is never shown, so isVisible would be false for all its controls; isHidden tells
    // whether the grid itself was hidden.
    TTTQV_Turbo_Models l;
    l.LoadLibrary(file);
    EXPECT_TRUE(l.StringGrid1->isHidden());
    EXPECT_FALSE(l.BitBtn1->isEnabled());
}

TEST_F(TurboCyclesWindowTest, IntoStrategyScalesTheProjectionOrLeavesAConstantOneWithoutPoints)
{
    // The table belongs to the program, not to the fixture. It is emptied first so that the new
    // element lands in slot 1.
    FreeAllStrategyElements();
    TTTQV_Turbo_Spectrum10& w = *Open();
    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& d = dynamic_cast<TSS_S31&>(W);
        EXPECT_EQ(d.Edit1->text().toStdString(), "Vadov Cycle");
        d.BitBtn1Click();
        return d.ModalResult();
    });
    w.SpeedButton7Click();
    auto* e = dynamic_cast<TCurveTScaleElement*>(ProgramStrategyTable().Element(1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, "Vadov Cycle");
    ASSERT_GT(e->Points.Count(), 0);
    // The limits start far outside the expected range, so the first point replaces both.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < e->Points.Count(); ++i) {
        lo = std::min(lo, e->Points.GetItem(i).Y);
        hi = std::max(hi, e->Points.GetItem(i).Y);
    }
    EXPECT_NEAR(lo, 0, 1e-9);
    EXPECT_NEAR(hi, 1, 1e-9);
    // The element follows the projection over the astro bars.
    EXPECT_NE(e->ValueAtBar(950), 1e10);
    FreeAllStrategyElements();
}

} // namespace

namespace {

TEST_F(TurboCyclesWindowTest, TheDiagramShowsTheSpectrumItsPeaksAndTheBarCyclesInUse)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    w.PaintBox1->resize(400, 150);
    const QImage with = w.PaintBox1->RenderPicture();
    EXPECT_GT(Count(with, qRgb(0, 128, 128)), 20);
    EXPECT_GT(Count(with, qRgb(192, 192, 192)), 10);
    const int red = Count(with, qRgb(255, 0, 0));
    EXPECT_GT(red, 10);
    // A cycle in days in use draws no red line.
    w.Model.DominantCycles = {"1\t30.0D\t100"};
    const QImage days = w.PaintBox1->RenderPicture();
    EXPECT_EQ(Count(days, qRgb(255, 0, 0)), 0);
}

TEST_F(TurboCyclesWindowTest, ADamagedLibraryRecordHandsNothingOver)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    const auto folder = testsupport::FreshFolder("turbo_library_damaged");
    const std::string file = (folder / "Dozaz_Avivar.qv_lib").string();
    {
        std::ofstream out(file);
        out << "S&P500|1 hour|6 hours|not a record\n";
    }
    const int first = w.SpinEdit5->value();
    // A marker value: if the damaged record were handed over, the 77 would be overwritten.
    TurboModelTransfer.Cycles = 77;
    // Selecting the row reports the damaged record, and OK reports it again.
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk);
    script.AnswerMessage(platform::mrOk);
    TTTQV_Turbo_Models l;
    // The receiver is set by hand because the dialog is not opened through
    // ExecuteTurboModelsLibrary.
    l.CallerWindow = &w;
    l.LoadLibrary(file);
    l.StringGrid1->selectRow(0);
    l.BitBtn1Click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(TurboModelTransfer.Cycles, 77);
    EXPECT_EQ(w.SpinEdit5->value(), first);
}

TEST_F(TurboCyclesWindowTest, AConstantProjectionGivesNoPointsAndAFullTableNothing)
{
    FreeAllStrategyElements();
    TTTQV_Turbo_Spectrum10& w = *Open();
    // With 5.0 on every bar but the first, the lowest and highest values are equal and there is no
    // range to scale to 0 .. 1: the element is made, but without points. The 1e10 must stay out of
    // that range, or the curve would not count as constant.
    w.Model.ProjectionCurve.Clear();
    for (int i = 0; i < grid->TimeSet.BarTimes.Count(); ++i)
        w.Model.ProjectionCurve.Add(i == 0 ? 1e10 : 5.0);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            d.BitBtn1Click();
            return d.ModalResult();
        });
        w.SpeedButton7Click();
    }
    auto* e = dynamic_cast<TCurveTScaleElement*>(ProgramStrategyTable().Element(1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Points.Count(), 0);
    // Slots count from 1 and the element just made holds the first. Filling the others leaves no
    // free slot for the second click, which is therefore given no dialog answer.
    for (int s = 2; s <= StrategySlotCount; ++s)
        ProgramStrategyTable().SetElement(s, std::make_unique<TStrategyElement>());
    platform::DialogScript none;
    w.SpeedButton7Click();
    EXPECT_EQ(none.Remaining(), 0u);
    FreeAllStrategyElements();
}

} // namespace

namespace {

TEST_F(TurboCyclesWindowTest, TheOptimisationListsItsPositiveResultsAndAppliesTheBest)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    EXPECT_EQ(w.Edit1->text().toStdString(), "1 3 5 10");
    EXPECT_TRUE(w.ComboBox4->isHidden());
    // The lists give 1 x 1 x 2 x 2 = 4 combinations. Values from Edit3 end up in SpinEdit1, those
    // from Edit4 in SpinEdit2.
    w.Edit1->setText("5");
    w.Edit2->setText("12");
    w.Edit3->setText("3 6");
    w.Edit4->setText("1 9");
    const int before = w.Recalculations;
    w.BitBtn6->click();
    ASSERT_FALSE(w.OptimisationResults.empty());
    EXPECT_FALSE(w.ComboBox4->isHidden());
    EXPECT_FALSE(w.Label17->isHidden());
    EXPECT_TRUE(w.ProgressBar1->isHidden());
    EXPECT_EQ(w.ComboBox4->count(), static_cast<int>(w.OptimisationResults.size()));
    const std::string item = w.ComboBox4->itemText(0).toStdString();
    // Searching backwards from position 0 can match only at the very start, so the text has to
    // begin with "r=".
    EXPECT_EQ(item.rfind("r=", 0), 0u);
    EXPECT_NE(item.find("%  cycles=5 ov=12 sm(F)=1"), std::string::npos) << item;
    EXPECT_EQ(w.SpinEdit5->value(), 5);
    EXPECT_DOUBLE_EQ(static_cast<double>(w.SpinEdit2->Value()), 1);
    EXPECT_EQ(w.SpinEdit1->value(), w.OptimisationResults[0].SmP);
    // One recalculation: the best result applied; the loops start none of their own.
    EXPECT_EQ(w.Recalculations, before + 1);
    // A list word that is no whole number, or that the box tried would cut to its limit (the
    // overtones go up to 50), used to be dropped without a word; now nothing is tried and the last
    // results stay.
    const std::size_t results = w.OptimisationResults.size();
    for (const auto& [edit, typed, message] : {std::tuple{w.Edit1, "5 x", "'x' is no valid numeric input."},
                                               std::tuple{w.Edit2, "12 80", "Value must be between 1 and 50"},
                                               std::tuple{w.Edit4, "", "'' is no valid numeric input."}}) {
        const QString kept = edit->text();
        edit->setText(QString::fromLatin1(typed));
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, message);
        w.BitBtn6->click();
        EXPECT_EQ(script.Remaining(), 0u) << typed;
        EXPECT_EQ(w.OptimisationResults.size(), results) << typed;
        EXPECT_FALSE(w.ComboBox4->isHidden()) << typed;
        // Put back, so that the next case fails on its own box and not on this one.
        edit->setText(kept);
    }
}

TEST_F(TurboCyclesWindowTest, WithRtTheOptimisationRunsOncePerChangeOfTheLbcBar)
{
    TTTQV_Turbo_Spectrum10& w = *Open();
    // One value in each list leaves a single combination to try; the test counts runs, not
    // results.
    w.Edit1->setText("5");
    w.Edit2->setText("12");
    w.Edit3->setText("6");
    w.Edit4->setText("3");
    w.CheckBox3->setChecked(true);
    w.Perform(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_LBC_CHANGED, 0);
    EXPECT_EQ(w.Optimisations, 1);
    // A fifth of a day later is still bar 900, as the bars are a day apart: the LBC time has
    // changed but its bar has not, so no run follows. Bar 890 then brings the second.
    profile->SetLBC(grid->TimeSet.Bar(900)->Time + 0.2 * gridtest::Day);
    w.Perform(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_LBC_CHANGED, 0);
    EXPECT_EQ(w.Optimisations, 1);
    profile->SetLBC(grid->TimeSet.Bar(890)->Time);
    w.Perform(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_LBC_CHANGED, 0);
    EXPECT_EQ(w.Optimisations, 2);
    EXPECT_EQ(w.Model.CurrentLbcBar, w.LbcBar());
}

} // namespace
