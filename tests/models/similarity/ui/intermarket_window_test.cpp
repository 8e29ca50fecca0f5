/*
 * Drives a live TMM_Intermarket window over a history of 400 bars. The tests add instruments from
 * files written by SeriesFile, call RestackRows to lay out the rows, then set controls and run
 * Calculate, whose results appear in the rows, the lag table and the drawn curve. Row deletion
 * waits for Timer1Timer, so the tests call it by hand. Expected messages are answered by a
 * DialogScript, and Remaining reaching 0 proves that the message came up. The windows share one
 * history and one view, which have to outlive them.
 */
#include "../similarity_fixture.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/time/julian_time.hpp"
#include "models/similarity/ui/intermarket/intermarket_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace qv;

class IntermarketWindowTest : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> capacity_{BarCapacity};
    // Declared before env_, as members are built in this order and the variable is set from this
    // folder's path.
    testsupport::ScratchFolder home_;
    testsupport::ScopedEnv env_{"QUORVANE_HOME", home_.path().c_str()};
    std::unique_ptr<TTime_Set> history_;
    TViewedInterval view_;
    TMM_Intermarket* window = nullptr;

    void SetUp() override
    {
        history_ = similaritytest::MakeHistory(similaritytest::Wander(400, 31));
        window = Open();
    }
    // The window goes first: it holds plain pointers to history_ and view_, which are destroyed
    // only after this.
    void TearDown() override { delete window; }
    TMM_Intermarket* Open()
    {
        auto* w = new TMM_Intermarket;
        w->History = history_.get();
        w->View = &view_;
        w->CreateServicePanel(nullptr);
        // The view runs to bar 500 though the history ends at 400, which leaves room on the right
        // for a curve carried past the last bar. ViewTMin and ViewTMax give the same span as
        // times, so both axis kinds show the same bars.
        view_.ViewFirstBar = 200;
        view_.ViewLastBar = 500;
        view_.ViewTMin = history_->BarTimes.GetItem(200);
        view_.ViewTMax = history_->BarTimes.GetItem(500);
        w->show();
        return w;
    }
    // A ".pt1"/".pt2" pair holding on each bar b of the history Values[b - 1 + Lead] (the last value
    // past the end): a series that leads the values by Lead bars.
    TTickSource SeriesFile(const std::string& Name, const std::vector<double>& Values, int Lead = 0)
    {
        TSmallTickArray a;
        a.Name = Name;
        for (int b = 1; b <= history_->Count(); ++b) {
            // With Lead 3, bar 1 takes Values[3], the value of bar 4. Bar 397 takes the last of
            // 400 values, index 399, and bars 398 to 400 repeat it because the index is held at
            // the end.
            const std::size_t from = std::min(static_cast<std::size_t>(b - 1 + Lead), Values.size() - 1);
            a.Items.push_back({history_->Bar(b)->Time, Values[from]});
            a.Times.push_back(history_->Bar(b)->Time);
        }
        a.Count = static_cast<std::int32_t>(a.Items.size());
        a.SetClasses(1);
        const std::string file = (home_.path() / (Name + ".pt1")).string();
        a.SaveToFiles(file);
        TTickSource s;
        s.Kind = 0;
        s.FileName = file;
        return s;
    }
    std::vector<double> Closes() const
    {
        std::vector<double> v;
        for (int b = 1; b <= history_->Count(); ++b)
            v.push_back(history_->Bar(b)->Close());
        return v;
    }
    painttest::Picture Draw(bool BarAxis, bool Separate)
    {
        window->ServePanel->SeparateButton->setChecked(Separate);
        // One pixel wider than the drawing area's 400, so the column at x = 400, its right edge,
        // can be counted too.
        painttest::Picture p(401, 200);
        window->DrawOnChart(p.c(), TRect{0, 0, 400, 200}, TRect{0, 0, 400, 200}, true, BarAxis, 1);
        p.Finish();
        return p;
    }
};

TEST_F(IntermarketWindowTest, RowsTakeTheLeastUsedColourAndDeletionWaitsForTheTimer)
{
    {
        // "Calculate" without an instrument says how to add one.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "There is no instrument to compare yet");
        window->BitBtn5->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const TTickSource s = SeriesFile("Same", Closes());
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(window->AddInstrument({}, s, -1), nullptr);
    window->RestackRows();
    std::vector<platform::TColor> colours;
    for (const auto& i : window->Instruments)
        colours.push_back(i->Row.Color);
    // Four rows take four different colours. The values are in blue-green-red order, so 0xFF0000
    // is blue.
    EXPECT_EQ(colours, (std::vector<platform::TColor>{0x0000FF, 0xFF0000, 0xFF00FF, 0x808000}));
    EXPECT_EQ(window->Instruments[0]->Row.NameEdit->text().toStdString(), "Same");

    // The row holds the very button whose click is still being handled, so removing it is left to
    // the timer; DeleteIndex is back at -1 once nothing waits.
    window->Instruments[1]->Row.Delete->click();
    EXPECT_EQ(window->Instruments.size(), 4u) << "the row goes only at the next tick";
    window->Timer1Timer();
    ASSERT_EQ(window->Instruments.size(), 3u);
    EXPECT_EQ(window->DeleteIndex, -1);
    ASSERT_NE(window->AddInstrument({}, s, -1), nullptr);
    // Deleting the second row freed 0xFF0000, and the three other colours are in use once each, so
    // the new row gets it back.
    EXPECT_EQ(window->Instruments.back()->Row.Color, 0xFF0000u);

    // The separate panel asks the height of every shown instrument; with none shown, one height.
    while (window->Instruments.size() > 3) {
        window->DeleteIndex = 0;
        window->Timer1Timer();
    }
    window->TrackBar1->setValue(80);
    // Three shown rows * 80 = 240; with none shown the 80 stands alone and does not become 0.
    EXPECT_EQ(window->GetSeparatePanelPercent(), 240);
    for (const auto& i : window->Instruments)
        i->Row.Show->setChecked(false);
    EXPECT_EQ(window->GetSeparatePanelPercent(), 80);

    // A source that loads nothing adds no row, and says why.
    TTickSource missing;
    missing.Kind = 0;
    missing.FileName = (home_.path() / "None.pt1").string();
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "None.pt1 not found");
        EXPECT_EQ(window->AddInstrument({}, missing, -1), nullptr);
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(window->Instruments.size(), 3u);
}

TEST_F(IntermarketWindowTest, AnInstrumentEndingBeforeTheComparedBarsIsNamedAfterCalculate)
{
    // Its history ends years before the last W bars ("Last bar" anchor): no pair at any lag. The
    // calculation used to add nothing and say nothing, with an empty "H" table.
    TSmallTickArray a;
    a.Name = "Old index";
    for (int b = 1; b <= history_->Count(); ++b) {
        // Moving the bars 4000 days back puts them clear of the history's own span. The values
        // vary with b % 7, so the missing overlap, not a constant series, is what prevents a lag.
        a.Items.push_back({history_->Bar(b)->Time - 4000 * OneDayJC, 100.0 + b % 7});
        a.Times.push_back(history_->Bar(b)->Time - 4000 * OneDayJC);
    }
    a.Count = static_cast<std::int32_t>(a.Items.size());
    a.SetClasses(1);
    const std::string file = (home_.path() / "Old.pt1").string();
    a.SaveToFiles(file);
    TTickSource s;
    s.Kind = 0;
    s.FileName = file;
    ASSERT_NE(window->AddInstrument({}, s, -1), nullptr);
    ASSERT_NE(window->AddInstrument({}, SeriesFile("Same", Closes()), -1), nullptr);
    window->RestackRows();
    {
        platform::DialogScript script;
        script.AnswerMessage(
            platform::mrOk,
            "No lag was found, so nothing is drawn for:\r\nOld index has no bars in the compared span");
        window->BitBtn5->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const std::vector<std::string> table = window->LagTable(0);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].rfind("No lag: the instrument has no bars in the compared span", 0), 0u) << table[1];
    // The second instrument still gets its lags: one without a match does not stop the others.
    EXPECT_GT(window->LagTable(1).size(), 1u);
}

TEST_F(IntermarketWindowTest, TransparencyOpacityAndSignImages)
{
    EXPECT_EQ(IntermarketOpacity(0), 255);
    EXPECT_EQ(IntermarketOpacity(100), 50);
    window->TrackBar2->setValue(100);
    // Qt's opacity scale runs from 0 to 1, hence 50 / 255, about 0.196.
    EXPECT_NEAR(window->windowOpacity(), 50.0 / 255, 0.01);
    struct Case
    {
        int Lag;
        double Score;
        int Image;
    };
    // Lag 0 gives images 1 and 2, a negative lag 3 and 4, a positive one 5 and 6; the first of
    // each pair is for a positive score. A score of 0 is not positive, so the last case gives
    // image 2.
    for (const Case c : {Case{0, 0.5, 1}, Case{0, -0.5, 2}, Case{-3, 0.5, 3}, Case{-3, -0.5, 4},
                         Case{3, 0.5, 5}, Case{3, -0.5, 6}, Case{0, 0, 2}})
        EXPECT_EQ(IntermarketSignImage(c.Lag, c.Score), c.Image) << c.Lag << " " << c.Score;
}

TEST_F(IntermarketWindowTest, CalculateListsTheLagsAndDrawsTheCurvePastTheLastBar)
{
    // Taking 300 - v mirrors the closes, so the correlation is -1 at the right lag.
    std::vector<double> inverted = Closes();
    for (double& v : inverted)
        v = 300 - v;
    ASSERT_NE(window->AddInstrument({}, SeriesFile("Same", Closes()), -1), nullptr);
    ASSERT_NE(window->AddInstrument({}, SeriesFile("Inverted", inverted, 3), -1), nullptr);
    window->RestackRows();
    window->SpinEdit1->setValue(100);
    window->SpinEdit3->setValue(20);
    window->Calculate();
    EXPECT_TRUE(window->LastError.empty()) << window->LastError;
    EXPECT_TRUE(window->BitBtn5->isEnabled());
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    const TIntermarketRow& same = window->Instruments[0]->Row;
    ASSERT_GT(same.Results->count(), 0);
    // isHidden asks only about the widget's own state, whereas isVisible is also false when a
    // parent is hidden.
    EXPECT_FALSE(same.Results->isHidden());
    EXPECT_NE(same.Results->itemText(0).toStdString().find("lag=0"), std::string::npos);
    EXPECT_EQ(same.SignImage, 1);

    const TIntermarketRow& inv = window->Instruments[1]->Row;
    ASSERT_GT(inv.Results->count(), 0);
    // Lag 3 pairs a bar with the item three bars earlier, so bar 400 meets the item of bar 397,
    // the last before the repeated end values, and the fit stays exact. The label shows the size
    // of r and puts its sign into "[inverted]".
    EXPECT_EQ(inv.Results->itemText(0).toStdString(), "leading (lag=3) [inverted]  r=1.000");
    int lag = 0;
    double score = 0;
    ASSERT_TRUE(GetSelectedLag(window->Instruments[1]->Data, 0, lag, score));
    // The percentage drops the sign of the score, which the sign image carries instead.
    EXPECT_EQ(inv.Percent->text().toStdString(), std::to_string(std::abs(std::lround(100 * score))) + "%");
    EXPECT_EQ(inv.SignImage, IntermarketSignImage(lag, score));
    EXPECT_EQ(window->LagTable(1).front(), "LAG  CORRELATION");

    // Only the inverted one shown: its newest items are carried 3 bars past the last bar (400) and no
    // further.
    window->Instruments[0]->Row.Show->setChecked(false);
    const platform::TColor blue = window->Instruments[1]->Row.Color;
    for (const bool barAxis : {true, false}) {
        SCOPED_TRACE(barAxis);
        // On the bar axis, bar 400 falls at (400 - 200) / 300 * 400, about 267, and bar 403 at
        // about 271, so the strip tested past the last bar is only some four pixels wide. On the
        // time axis the same bars go through BarTimes.
        const auto xOf = [&](int bar) {
            return barAxis ? ValueToPixel(0, 400, 200, 500, bar)
                           : ValueToPixel(0, 400, view_.ViewTMin, view_.ViewTMax,
                                          history_->BarTimes.GetItem(bar));
        };
        const painttest::Picture p = Draw(barAxis, false);
        EXPECT_GT(p.CountColor(TRect{xOf(400) + 1, 0, xOf(403), 199}, blue), 0);
        EXPECT_EQ(p.CountColor(TRect{xOf(403) + 2, 0, 400, 199}, blue), 0);
        EXPECT_GT(p.CountColor(TRect{0, 0, xOf(400), 199}, blue), 50);
    }
    // In a separate panel with its scale the band is shaded in the instrument's tint.
    window->ServePanel->SeparateButton->setChecked(true);
    window->Timer1Timer();
    EXPECT_FALSE(window->ComboBox1->isHidden()) << "the panel's mode is offered in a separate panel";
    const painttest::Picture p = Draw(false, true);
    EXPECT_GT(p.CountColor(TRect{0, 0, 400, 200}, 0x84FFFF), 0);
    EXPECT_GT(p.CountColor(TRect{0, 0, 400, 200}, blue), 50) << "the curve over the shading";
}

TEST_F(IntermarketWindowTest, AFailedCalculationSaysSoAndLeavesTheWindowUsable)
{
    ASSERT_NE(window->AddInstrument({}, SeriesFile("Same", Closes()), -1), nullptr);
    window->SpinEdit1->setValue(100);
    window->SpinEdit3->setValue(20);
    int steps = 0;
    window->OnCalculationStep = [&] {
        // Throws on the fifth step, so the failure strikes inside a running calculation and not
        // before it starts.
        if (++steps == 5) throw std::runtime_error("out of memory");
    };
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "out of memory");
        window->Calculate();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(window->LastError, "The intermarket calculation stopped: out of memory");
    EXPECT_TRUE(window->BitBtn5->isEnabled());
    EXPECT_TRUE(window->BitBtn6->isEnabled());
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    ASSERT_EQ(window->Instruments.size(), 1u) << "the instrument stays";
    // The next run goes through.
    window->OnCalculationStep = {};
    window->Calculate();
    EXPECT_TRUE(window->LastError.empty());
    EXPECT_GT(window->Instruments[0]->Row.Results->count(), 0);
}

TEST_F(IntermarketWindowTest, ModelFileKeepsInstrumentsAndControls)
{
    const std::string empty = (home_.path() / "Empty.intermarket").string();
    ASSERT_TRUE(window->SaveModel(empty));
    {
        const TSpecIniFile ini(empty);
        // The defaults -1 and "x" differ from the expected values, so these checks fail if the
        // keys are not written at all.
        EXPECT_EQ(ini.ReadInteger("OPTIONS", "COUNT", -1), 0);
        EXPECT_EQ(ini.ReadString("OPTIONS", "MODELS", "x"), "");
        EXPECT_EQ(ini.ReadSection("CONTROLS"),
                  (std::vector<std::string>{"SpinEdit1", "ComboBox1", "TrackBar1", "TrackBar2", "SpinEdit3",
                                            "ComboBox2", "SpinEdit2", "ComboBox3"}));
    }

    ASSERT_NE(window->AddInstrument({}, SeriesFile("Same", Closes()), -1), nullptr);
    ASSERT_NE(window->AddInstrument({}, SeriesFile("Later", Closes(), 2), -1), nullptr);
    window->Instruments[1]->Data.LineWidth = 3;
    window->SpinEdit1->setValue(120);
    window->SpinEdit3->setValue(15);
    window->ComboBox2->setCurrentIndex(1);
    const std::string file = (home_.path() / "Two.intermarket").string();
    ASSERT_TRUE(window->SaveModel(file));

    // A second window shows that the instruments and controls come from the file. TearDown deletes
    // only window, so the test has to delete this one itself.
    TMM_Intermarket* other = Open();
    other->LoadModel(file, -1);
    ASSERT_EQ(other->Instruments.size(), 2u);
    EXPECT_EQ(other->Instruments[1]->Data.Source, window->Instruments[1]->Data.Source);
    EXPECT_EQ(other->Instruments[1]->Data.LineWidth, 3);
    EXPECT_EQ(other->Instruments[1]->Row.Color, window->Instruments[1]->Row.Color);
    EXPECT_EQ(other->SpinEdit1->value(), 120);
    EXPECT_EQ(other->SpinEdit3->value(), 15);
    EXPECT_FALSE(other->Panel2->isHidden());
    EXPECT_TRUE(other->Instruments[0]->Data.Computed) << "a list that loads is calculated";
    delete other;

    // "COUNT" 2 without "C1": only the first instrument.
    const std::string gap = (home_.path() / "Gap.intermarket").string();
    {
        const TSpecIniFile saved(file);
        TSpecIniFile ini(gap);
        // Keys count from 0, so a COUNT of 2 promises C0 and C1. UpdateFile comes before the load,
        // which reads the file from disk.
        ini.WriteInteger("OPTIONS", "COUNT", 2);
        ini.WriteString("OPTIONS", "C0", saved.ReadString("OPTIONS", "C0", ""));
        ini.UpdateFile();
    }
    other = Open();
    other->LoadModel(gap, -1);
    EXPECT_EQ(other->Instruments.size(), 1u);
    delete other;

    // A file that cannot be written says so and leaves the window as it was.
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "could not be saved");
    // Empty.intermarket is a file saved at the start of this test, so it cannot serve as a folder
    // and the save fails whatever the access rights are.
    EXPECT_FALSE(window->SaveModel((home_.path() / "Empty.intermarket" / "x.intermarket").string()));
    EXPECT_EQ(window->Instruments.size(), 2u);
}

} // namespace

namespace {

using namespace qv;

// "From File" opens in the program folder's "Intermarket" until a "Default directory" is given, and
// in that folder from then on, in this window and every other one.
TEST_F(IntermarketWindowTest, FromFileKeepsTheDefaultDirectoryForTheWholeRun)
{
    testsupport::SettingGuard<std::string> kept_{IntermarketDefaultDirectory};
    // This setting is shared by all windows, so it is cleared first; a value set earlier in the
    // run would otherwise decide the first folder.
    IntermarketDefaultDirectory.clear();
    std::vector<std::string> opened;
    SetOpenPriceFileRunners({},
                            [&opened](TCalcRange&, TTime_Set&, const std::string& Folder, TDataFeed_Info&) {
                                opened.push_back(Folder);
                                return false;
                            });
    window->FromFile1Click();
    window->Edit1->setText(QStringLiteral("/data/futures"));
    window->FromFile1Click();
    TMM_Intermarket* other = Open();
    other->FromFile1Click(); // its own "Default directory" is empty
    delete other;
    // The runner holds a reference to the local opened, so it has to be replaced before the test
    // returns.
    SetOpenPriceFileRunners({}, {});
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(std::filesystem::path(opened[0]).filename(), "Intermarket");
    EXPECT_EQ(opened[1], "/data/futures");
    EXPECT_EQ(opened[2], "/data/futures");
}

} // namespace
