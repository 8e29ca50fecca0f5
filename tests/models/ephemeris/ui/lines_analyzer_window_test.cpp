// The planetary lines analyzer and the edit window offscreen: the line definition's rules, the scale
// captions, the lines added and their colours, the preview, the timer's enabling, the price window, the
// time series, the chart mouse, the strategy hand-over, and the edit window's copies, deletion,
// clearing and resizing.
#include "app/strategy/strategy_table.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "core/binary/real48.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/ephemeris/lines/lines_fixture.hpp"
#include "models/ephemeris/ui/install/ephemeris_services.hpp"
#include "models/ephemeris/ui/linesanalyzer/lines_analyzer_window.hpp"
#include "models/ephemeris/ui/linesedit/lines_edit_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/ui/indicator_dialog_base.hpp"
#include "support/lent_program_session.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

// A stand-in for the trader's strategy window, whose existence shows the strategy button.
class TSS_Strat : public platform::Form
{
};

namespace {

using namespace qv;
using linestest::History;

// Red, Blue, Purple and Black are the colours given to added lines, in that order. Grey is the
// preview of the current line and Silver an unchecked copy in the edit window.
constexpr platform::TColor Red = platform::RGBColor(255, 0, 0), Blue = platform::RGBColor(0, 0, 255),
                           Purple = platform::RGBColor(128, 0, 128), Black = platform::RGBColor(0, 0, 0),
                           Grey = platform::RGBColor(128, 128, 128),
                           Silver = platform::RGBColor(192, 192, 192);

// Counts exact matches only, so pixels blended at the edge of a line are left out. The tests
// compare counts with a base value or a margin rather than with an exact number.
int CountColour(const QImage& image, platform::TColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (platform::FromQColor(image.pixelColor(x, y)) == colour) ++n;
    return n;
}

// Records the window messages it is sent.
class Listener : public platform::Form
{
public:
    // Kept in order of arrival, since a test also checks which of two messages is sent first. A
    // listener need not be shown to receive them; it is enough that it exists when they are sent.
    std::vector<int> Messages;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { Messages.push_back(message); }
};

// Opens the analyzer through its main command over a made-up price history that is lent to the
// program as its session. The order of the fields matters: the session is destroyed before the
// history it points to, and TearDown has already closed the window and freed the strategy elements
// by then.
class LinesAnalyzerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallEphemerisServices();
        ASSERT_TRUE(RunMainCommand("PlanetaryLines1Click"));
        for (platform::Form* f : platform::AllForms())
            if (auto* w = dynamic_cast<TSS_S37_Tit*>(f)) window_ = w;
        ASSERT_TRUE(window_);
        // A fixed size, applied before any test runs, keeps the pixel counts and plot widths
        // comparable.
        window_->resize(900, 600);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (window_) window_->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The strategy table belongs to the program and not to the window. Elements handed over by
        // a test would otherwise remain for the next one and outlive the history their lines were
        // built on.
        FreeAllStrategyElements();
    }
    // Renders the chart anew at every call. The mouse test also calls it for its side effect,
    // since painting sets PlotRect.
    QImage Chart() { return window_->FlickerFreePaintBox1->RenderPicture(); }

    testsupport::OwnProgramFolder folder_;
    // 731 bars of a sawtooth that climbs by 0.5 a bar and starts again every 200 bars: i = 0 gives
    // 100, i = 199 gives 199.5 and i = 200 gives 100 again.
    History h{731, [](int i) { return 100.0 + 100.0 * (i % 200) / 200.0; }};
    testsupport::LentProgramSession session_{h.get()};
    QPointer<TSS_S37_Tit> window_;
    // The number system and the level mark are globals that the combo box and the chart mouse
    // change, so both are put back after each test.
    testsupport::SettingGuard<int> system_{SelectedNumberSystem};
    testsupport::SettingGuard<TLevelMark> mark_{LevelMark};
};

TEST_F(LinesAnalyzerTest, OpensOnTheWholeHistoryWithItsDefaults)
{
    TSS_S37_Tit& w = *window_;
    EXPECT_EQ(w.windowTitle(), "Planetary Lines Analyzer");
    EXPECT_EQ(w.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(w.BodyItems1.size(), 11u);
    EXPECT_EQ(w.ComboBox7->currentText(), "Trans");
    EXPECT_EQ(w.ComboBox4->currentIndex(), 4);
    EXPECT_EQ(w.FirstBar, 1);
    EXPECT_EQ(w.LastBar, 731);
    // One row more than there are bars: row 0 is "Real Position", so the row number equals the bar
    // number.
    EXPECT_EQ(w.ListBox1->count(), 732);
    EXPECT_EQ(w.ListBox1->item(0)->text(), "Real Position");
    EXPECT_FALSE(w.BitBtn4->isHidden());
    EXPECT_EQ(w.BitBtn4->text(), "Optimization");
    EXPECT_TRUE(w.BitBtn3->isHidden()) << "no strategy window";
    EXPECT_TRUE(w.ComboBox6->isHidden());
    ASSERT_TRUE(w.CurrentLine());
    EXPECT_EQ(w.CurrentLine()->Body1, 2);
    EXPECT_EQ(w.Panel8->text(), platform::SymbolText(w.CurrentLine()->GetText()));
    EXPECT_EQ(platform::FromUnicode(w.Panel10->text()), w.CurrentLine()->StatusText);

    // The price window: the Close range 100..199.5 widened by 12 % above and 7 % below.
    double low = 0, high = 0;
    w.PriceWindow(low, high);
    // The range is 99.5, so one percent is 0.995: the top is 199.5 + 11.94 = 211.44 and the bottom
    // is 100 - 6.965 = 93.035.
    EXPECT_NEAR(high, 199.5 + 12 * 0.995, 1e-9);
    EXPECT_NEAR(low, 100 - 7 * 0.995, 1e-9);
    // Compared without a tolerance, because the line has to be calculated with the very value that
    // PriceWindow returns.
    EXPECT_EQ(w.CurrentLine()->PriceLow, low);
    const QImage picture = testsupport::RenderWindow(w, "lines_analyzer");
    EXPECT_GT(
        testsupport::PixelsUnlike(picture, QRect(w.FlickerFreePaintBox1->geometry()), qRgb(255, 255, 255)),
        500);
}

TEST_F(LinesAnalyzerTest, TheMoonWithAHeliocentricCoordinateMovesToItemTwo)
{
    TSS_S37_Tit& w = *window_;
    // The coordinate is set before the body, so it is the choice of the Moon that triggers the
    // move. The second half goes back to "Geo" and uses the second body, where item 1 must stay.
    w.ComboBox3->setCurrentIndex(1); // "Helio"
    w.ComboBox1->setCurrentIndex(1); // the Moon
    EXPECT_EQ(w.ComboBox1->currentIndex(), 2);
    EXPECT_EQ(w.CurrentLine()->Body1, 2);
    EXPECT_EQ(w.CurrentLine()->Coordinate, 1);
    w.ComboBox3->setCurrentIndex(0);
    w.ComboBox2->setCurrentIndex(1);
    EXPECT_EQ(w.CurrentLine()->Body2, 1) << "the Moon stays with \"Geo\"";
}

TEST_F(LinesAnalyzerTest, TheHarmonicShowsTheDensityAndMarksTheScaleCaptions)
{
    TSS_S37_Tit& w = *window_;
    EXPECT_TRUE(w.ComboBox5->isHidden());
    EXPECT_TRUE(w.Label5->isHidden());
    EXPECT_EQ(w.ComboBox4->itemText(4), "1 deg=1$");
    w.SpinEdit1->setValue(3);
    EXPECT_FALSE(w.ComboBox5->isHidden());
    EXPECT_EQ(w.ComboBox4->itemText(4), "1 deg=3 x 1$");
    // With "Multiply" the circle is divided by the harmonic: 360 / 3 = 120 degrees. With "Divide"
    // it is stretched instead, 360 * 3 = 1080, and the factor in the scale caption changes sides.
    EXPECT_EQ(w.ComboBox5->itemText(1), platform::ToUnicode(AngleToText(1, 120)));
    w.SpeedButton3->setChecked(false); // "Divide"
    EXPECT_EQ(w.SpeedButton3->text(), "Divide");
    EXPECT_EQ(w.ComboBox4->itemText(4), "3 x 1 deg=1$");
    EXPECT_EQ(w.ComboBox5->itemText(1), platform::ToUnicode(AngleToText(1, 1080)));
    EXPECT_EQ(w.CurrentLine()->HarmonicMode, 0);
    w.SpinEdit1->setValue(1);
    EXPECT_TRUE(w.ComboBox5->isHidden());
    EXPECT_EQ(w.ComboBox4->itemText(0), "1 deg=0.0001$");
    w.SpeedButton4->setChecked(false);
    EXPECT_EQ(w.SpeedButton4->text(), "-");
    EXPECT_EQ(w.CurrentLine()->Sign, -1);
}

TEST_F(LinesAnalyzerTest, AddedLinesTakeTheFourColoursInTurnAndAreNotPreviewedAgain)
{
    TSS_S37_Tit& w = *window_;
    // The chart's own pixels of these colours (price bars, scales), without any line.
    w.CheckBox2->setChecked(false);
    // Taken with the preview switched off and the list empty, so that what the chart itself draws
    // in grey and red can be subtracted from the later counts.
    const int greyBase = CountColour(Chart(), Grey), redBase = CountColour(Chart(), Red);
    w.CheckBox2->setChecked(true);
    EXPECT_GT(CountColour(Chart(), Grey), greyBase + 50) << "the current line is previewed in grey";
    // The same definition is added five times, which is one more than there are colours, so the
    // fifth line must begin again with red.
    for (int k = 0; k < 5; ++k)
        w.BitBtn1->click();
    ASSERT_EQ(w.LineList().Count(), 5);
    const platform::TColor expected[] = {Red, Blue, Purple, Black, Red};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(w.LineList().Line(k)->Colour(), expected[k]) << k;
    EXPECT_EQ(w.CheckListBox1->count(), 5);
    EXPECT_EQ(w.CheckListBox1->item(0)->checkState(), Qt::Checked);
    const QImage chart = Chart();
    // The current line still equals the ones just added, so drawing it in grey as well would cover
    // their colours. The count must fall back exactly to the base.
    EXPECT_EQ(CountColour(chart, Grey), greyBase) << "a listed line is not previewed";
    EXPECT_GT(CountColour(chart, Red), redBase + 50);
    // Hiding every line by its check mark leaves the preview out as well (it is still listed).
    for (int k = 0; k < 5; ++k)
        w.CheckListBox1->item(k)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w.LineList().Line(0)->Visible());
    EXPECT_EQ(CountColour(Chart(), Red), redBase);
    // "Delete" and "Clear".
    w.CheckListBox1->setCurrentRow(0);
    w.BitBtn6->click();
    EXPECT_EQ(w.LineList().Count(), 4);
    w.BitBtn7->click();
    EXPECT_EQ(w.LineList().Count(), 0);
    EXPECT_EQ(w.CheckListBox1->count(), 0);
}

TEST_F(LinesAnalyzerTest, TheTimerEnablesTheButtonsByTheListTheScaleAndTheStartingPoint)
{
    TSS_S37_Tit& w = *window_;
    // The buttons are enabled by the timer and not by the inputs, so after a change the timer has
    // to be called before the state is read.
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    EXPECT_FALSE(w.BitBtn5->isEnabled());
    EXPECT_FALSE(w.ComboBox9->isEnabled()) << "one degree to one dollar needs no base";
    EXPECT_FALSE(w.ComboBox10->isEnabled());
    w.BitBtn1->click();
    w.CheckListBox1->setCurrentRow(0);
    // Item 4 is one degree to one dollar; item 3 is a scale that does need a base, which is what
    // enables ComboBox9.
    w.ComboBox4->setCurrentIndex(3);
    // Because row 0 is "Real Position", row 10 stands for bar 10.
    w.ListBox1->setCurrentRow(10);
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn2->isEnabled());
    EXPECT_TRUE(w.BitBtn5->isEnabled());
    EXPECT_TRUE(w.ComboBox9->isEnabled());
    EXPECT_TRUE(w.ComboBox10->isEnabled());
    // The starting point is the bar's Open; copy 0 of the line passes through it.
    EXPECT_EQ(w.StartPoint.Bar, 10);
    EXPECT_NEAR(w.CurrentLine()->Values.GetValue(10), h->TimeSet.Bar(10)->Values[0], 1e-6);
    w.ComboBox9->setCurrentIndex(3);
    EXPECT_EQ(SelectedNumberSystem, 3);
    EXPECT_DOUBLE_EQ(w.CurrentLine()->Scale, 1.0 / 12);
}

TEST_F(LinesAnalyzerTest, TheTimeSeriesLeavesOutEmptyValues)
{
    TSS_S37_Tit& w = *window_;
    // Mercury without a position on bar 50.
    h->Bar(50).Lon[2] = DoubleToReal48(EmptyValue);
    // A change made directly in the bar table goes unnoticed by the window; the click handler
    // makes it calculate the line again.
    w.ComboBox1Click();
    ASSERT_FALSE(IsUsableValue(w.CurrentLine()->Values.GetValue(50)));
    // Starts at an impossible count, so the final check also fails when the export window never
    // opens.
    int points = -1;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto* form = dynamic_cast<TDD_SaveTimeSeries*>(&window);
        // EXPECT followed by an if, because ASSERT returns without a value and this function has
        // to return the dialog's result.
        EXPECT_TRUE(form);
        if (form) {
            points = form->Points.Count();
            EXPECT_DOUBLE_EQ(form->Points.GetItem(0).X, h->TMin);
        }
        return platform::mrCancel;
    });
    w.BitBtn8->click();
    // 731 bars less the one that was emptied; the gap is dropped and not exported as a number.
    EXPECT_EQ(points, 730);
}

TEST_F(LinesAnalyzerTest, WithoutPlanetaryPositionsItSaysWhyAndAddsOrSavesNothing)
{
    // Before the main window's "Calculate" the bar table holds no positions: the analyzer showed
    // "No Planetary Lines", "Add" drew nothing and "Time Series" wrote an empty file, all silently.
    TSS_S37_Tit& w = *window_;
    // Holds the raw bytes, so the positions come back without a second conversion. Bars count from
    // 1 and the vector from 0, hence the i - 1 on restoring.
    std::vector<std::array<unsigned char, 6>> kept;
    for (int i = 1; i <= 731; ++i) {
        kept.push_back(h->Bar(i).Lon[2]);
        h->Bar(i).Lon[2] = DoubleToReal48(EmptyValue);
    }
    h->TableComputed = false;
    w.ComboBox1Click();
    const std::string notYet = "No Planetary Lines: the planetary positions are not calculated yet. Click "
                               "\"Calculate\" in the main window first.";
    EXPECT_EQ(platform::FromUnicode(w.Panel10->text()), notYet);
    {
        platform::DialogScript script;
        // Two answers, one for "Add" and one for "Time Series". An export window would find no
        // answer of its kind, and nothing remaining shows that both buttons gave the message.
        script.AnswerMessage(platform::mrOk, notYet);
        script.AnswerMessage(platform::mrOk, notYet);
        w.BitBtn1->click();
        w.BitBtn8->click(); // no export window opens
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w.LineList().Count(), 0);

    // Once the positions are there the timer computes the line again.
    for (int i = 1; i <= 731; ++i)
        h->Bar(i).Lon[2] = kept[static_cast<std::size_t>(i - 1)];
    h->TableComputed = true;
    // No input is touched here: the timer itself has to notice that the table is calculated again
    // and replace the message with the line's status text.
    w.Timer1Timer();
    EXPECT_EQ(w.Panel10->text().left(10), QStringLiteral("There are "));
    w.BitBtn1->click();
    EXPECT_EQ(w.LineList().Count(), 1);
}

TEST_F(LinesAnalyzerTest, APointerClickSetsTheLevelMarkAndADragZooms)
{
    TSS_S37_Tit& w = *window_;
    // Needed before PlotRect is read, since the rectangle is set while painting.
    Chart();
    const TRect plot = w.PlotRect;
    ASSERT_GT(plot.Right - plot.Left, 100);
    Listener listener;
    const int x = (plot.Left + plot.Right) / 2, y = (plot.Top + plot.Bottom) / 2;
    w.SpeedButton6->setChecked(true);
    w.PaintBox1MouseDown(x, y);
    w.PaintBox1MouseMove(x, y);
    EXPECT_EQ(w.Panel6->text().left(2), "Y=");
    // Emptied just before the release, so that the list below holds only what the release itself
    // sends.
    listener.Messages.clear();
    w.PaintBox1MouseUp(x + 30, y);
    // The pixel is turned into a time in proportion to the plot's width. It uses the place of
    // release, x + 30, and not that of the press, so the mark goes where the button was let go.
    const double T = h->TMin + (h->TMax - h->TMin) * (x + 30 - plot.Left) / double(plot.Right - plot.Left);
    EXPECT_NEAR(GetLevelMark(LevelMark), T, 1e-9) << "the mark is set whatever distance the mouse moved";
    EXPECT_EQ(LevelMark.Index, h->ScaleIndexOfT(T));
    EXPECT_EQ(listener.Messages, std::vector<int>{platform::WM_LEVEL_MARK_CHANGED});
    // The value that stands for "no drag", far outside the plot; a later mouse move must not take
    // up the finished drag.
    EXPECT_EQ(w.DragStartX, -10000);

    w.SpeedButton7->setChecked(true);
    // From just inside the left edge to the middle of the plot. The middle of 731 bars is about
    // bar 366, which is why the last bar must lie below 400.
    w.PaintBox1MouseDown(plot.Left + 10, y);
    w.PaintBox1MouseUp(x, y);
    EXPECT_GT(w.FirstBar, 1);
    EXPECT_LT(w.LastBar, 400);
    EXPECT_DOUBLE_EQ(w.FirstT, h->TOfIndex(w.FirstBar));
    // The buttons step 6 % and never show fewer than 5 bars.
    const int shown = w.LastBar - w.FirstBar;
    w.SpeedButton12->click();
    // Both ends move by the rounded 6 %. With 350 shown, for example, that is 21 on either side,
    // leaving 308.
    EXPECT_EQ(w.LastBar - w.FirstBar, shown - 2 * static_cast<int>(std::nearbyint(0.06 * shown)));
    // Far more clicks than are needed to reach the smallest range, so the lower limit has to hold
    // when the button is pressed on.
    for (int k = 0; k < 100; ++k)
        w.SpeedButton12->click();
    EXPECT_GE(w.LastBar - w.FirstBar, 5);
    w.SpeedButton8->click();
    EXPECT_EQ(w.FirstBar, 1);
    EXPECT_EQ(w.LastBar, 731);
}

TEST_F(LinesAnalyzerTest, TheStrategyButtonHandsTheLinesOverAsPlanetsLines)
{
    // The button's visibility goes by whether the strategy window exists when the analyzer opens.
    // The window from SetUp is therefore closed and really deleted, the strategy window is
    // created, and then the command is run again.
    window_->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* strategy = new TSS_Strat;
    ASSERT_TRUE(RunMainCommand("PlanetaryLines1Click"));
    for (platform::Form* f : platform::AllForms())
        if (auto* w = dynamic_cast<TSS_S37_Tit*>(f)) window_ = w;
    TSS_S37_Tit& w = *window_;
    EXPECT_FALSE(w.BitBtn3->isHidden());
    w.BitBtn1->click();
    w.BitBtn1->click();
    Listener listener;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        auto* dialog = dynamic_cast<TSS_S31*>(&window);
        EXPECT_TRUE(dialog);
        if (!dialog) return platform::mrCancel;
        EXPECT_EQ(dialog->Edit1->text(), "Planets Lines");
        EXPECT_TRUE(dialog->ColorGrid1->isHidden());
        EXPECT_TRUE(dialog->SpinEdit1->isHidden());
        dialog->Edit1->setText("My lines");
        return platform::mrOk;
    });
    // Kept for the second click further down, where cancelling must leave the table as it is.
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    w.BitBtn3->click();
    // The elements are numbered from 1, so the first one added is Element(1), and Element(2) stays
    // null after the cancelled dialog.
    const auto* element = dynamic_cast<TPlanetsLineElement*>(ProgramStrategyTable().Element(1));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Name, "My lines");
    EXPECT_EQ(element->Lines.Count(), 2);
    EXPECT_EQ(listener.Messages,
              (std::vector<int>{platform::WM_REPAINT_CHARTS, platform::WM_STRATEGY_CURVE_ADDED}));
    // A cancelled dialog adds nothing.
    w.BitBtn3->click();
    EXPECT_EQ(ProgramStrategyTable().Element(2), nullptr);
    delete strategy;
}

// ---- the edit window ----

class LinesEditTest : public ::testing::Test
{
protected:
    // Builds a list with one line of each sort: index 0 has copies that can be switched on and
    // off, index 1 is a natal line without copies. The edit window receives plain pointers to the
    // history and the list, and gets them before it is shown because it fills its lists from them.
    LinesEditTest()
    {
        auto line = std::make_unique<TPlanetsLine>(h.get());
        TPlanetsLineDefinition d;
        d.Chart1 = d.Chart2 = 1, d.Body1 = d.Body2 = 0;
        d.PriceLow = h->TimeSet.SlotMin[3], d.PriceHigh = h->TimeSet.SlotMax[3];
        // The copies lie a full circle apart, and 360 degrees * 0.2 gives the 72.
        d.Scale = 0.2; // copies 72 apart: several cross the chart
        line->Calculate(d, nullptr);
        lines.Add(std::move(line));
        lines.Add(std::make_unique<TLineNatal>(h.get(), 0, 1.0, 1.0, Red, 0));
        edit.Series = h.get();
        edit.Lines = &lines;
        edit.resize(700, 500);
        edit.show();
        QApplication::processEvents();
    }
    // Valid only while the line with copies is still at index 0. After a deletion or a reordering
    // the cast would give null, so the deletion test does not use it.
    TPlanetsLine& Line() { return *dynamic_cast<TPlanetsLine*>(lines.Line(0)); }
    // Goes through the whole set of 4096 bits and not just the copies in the list, so a bit left
    // on outside the visible range would be counted too.
    int CopiesOn()
    {
        int n = 0;
        for (int j = 0; j < 4096; ++j)
            n += BitSet4096Contains(Line().EnabledCopies, j) ? 1 : 0;
        return n;
    }

    testsupport::OwnProgramFolder folder_;
    History h;
    TPlanetsLineList lines;
    // Declared last and so destroyed first, while the list and the history it points to still
    // exist.
    TS_S37Edit edit;
};

TEST_F(LinesEditTest, UncheckingACopyGreysItAndClearsItsBit)
{
    EXPECT_EQ(edit.windowTitle(), "Edit Planetary Lines");
    ASSERT_EQ(edit.ListBox1->count(), 2);
    EXPECT_EQ(edit.ListBox1->currentRow(), 0);
    EXPECT_FALSE(edit.Panel6->isHidden());
    ASSERT_GT(edit.CheckListBox1->count(), 3);
    EXPECT_EQ(edit.CheckListBox1->count(), Line().LastCopy - Line().FirstCopy + 1);
    const int silverBefore = CountColour(edit.PaintBox1->RenderPicture(), Silver);
    // The chart draws nothing in silver by itself, so any silver found later comes from the
    // unchecked copy.
    EXPECT_EQ(silverBefore, 0);
    // Copies 2 and 3 lie inside the chart: the first copy starts below the lowest close.
    edit.CheckListBox1->setCurrentRow(2);
    edit.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(BitSet4096Contains(Line().EnabledCopies, 2));
    // The selection moves on to copy 3 because the selected copy is drawn in its own way; copy 2
    // must show as silver when it is no longer selected.
    edit.CheckListBox1->setCurrentRow(3);
    const QImage picture = edit.PaintBox1->RenderPicture();
    EXPECT_GT(CountColour(picture, Silver), 0);
    EXPECT_GT(CountColour(picture, Red), 0) << "the selected copy";

    // "Uncheck All" then one check leaves one copy on.
    edit.BitBtn3->click();
    EXPECT_EQ(CopiesOn(), 0);
    edit.CheckListBox1->setCurrentRow(1);
    edit.CheckListBox1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(CopiesOn(), 1);
    EXPECT_TRUE(BitSet4096Contains(Line().EnabledCopies, 1));

    // The natal line has no copies.
    edit.ListBox1->setCurrentRow(1);
    EXPECT_TRUE(edit.Panel6->isHidden());
    EXPECT_EQ(edit.CheckListBox1->count(), 0);
}

TEST_F(LinesEditTest, DeleteClearAndResize)
{
    const TRect before = edit.ChartRect();
    edit.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(edit.Background().size(), edit.PaintBox1->size());
    EXPECT_GT(edit.ChartRect().Right, before.Right);
    // The margin is a whole-number percentage of the box's width, rounded down, so it has to be
    // worked out anew after each change of size.
    EXPECT_EQ(edit.ChartRect().Left, edit.PaintBox1->width() * ChartMarginLeftPercent / 100);

    edit.ListBox1->setCurrentRow(1);
    // The last row is deleted, so the selection has to move up to row 0. The next click empties
    // the list and the selection becomes -1.
    edit.BitBtn1->click();
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(edit.ListBox1->currentRow(), 0);
    edit.BitBtn1->click();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(edit.ListBox1->count(), 0);
    EXPECT_EQ(edit.ListBox1->currentRow(), -1);
    EXPECT_EQ(edit.CheckListBox1->count(), 0);
    edit.PaintBox1->RenderPicture(); // nothing selected: the background alone

    lines.Add(std::make_unique<TLineNatal>(h.get(), 0, 1.0, 1.0, Red, 0));
    lines.Add(std::make_unique<TPlanetsLineHand>(h.get(), 0, 1, 0, 1, 0, 0));
    // The lines were put into the list behind the window's back, so its list box has to be filled
    // again before "Clear" is tried with two different kinds of line.
    edit.FillLineList(0);
    edit.BitBtn2->click();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(edit.ListBox1->count(), 0);
}

TEST_F(LinesEditTest, TheColourButtonRecolours)
{
    platform::DialogScript script;
    // The colour dialog opens inside the click, so its answer is queued beforehand. The choice
    // must reach both the selected line and the colour sample in the window.
    script.AnswerColor(Purple);
    edit.BitBtn5->click();
    EXPECT_EQ(lines.Line(0)->Colour(), Purple);
    EXPECT_EQ(edit.Shape1->property("colour").toUInt(), Purple);
}

} // namespace
