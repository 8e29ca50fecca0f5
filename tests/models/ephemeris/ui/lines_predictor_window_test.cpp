// "Planetary Lines" (the predictor) offscreen: points added by clicks, the search over points on a
// known line and its boxes, "Unchecked" and "Clear", project files, transparency, closing while busy,
// and the drawing on the main chart.
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/chart/object_set_selector.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "models/ephemeris/lines/lines_fixture.hpp"
#include "models/ephemeris/ui/linespredictor/lines_predictor_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using linestest::History;

// Fixture that opens the predictor over a rippled 731-bar history with a view covering all of it.
// Tests either drive the chart through ChartMouseDown and ChartMouseUp or place points straight
// into ActivePoints with PointsOnSunMars, then search with BitBtn2 and inspect ResultLines, the
// list, the panel texts and the drawing on a main chart image. Message boxes are answered by a
// script that must be set up before the click that opens them.
class LinesPredictorTest : public ::testing::Test
{
protected:
    LinesPredictorTest()
    {
        // Created on the heap because the window deletes itself after closing; w is a QPointer, so
        // it turns null at that moment.
        w = new TMM_Lines_Tit;
        w->Series = h.get();
        view.ViewFirstIdx = 1, view.ViewLastIdx = 731, view.ViewTMin = h->TMin, view.ViewTMax = h->TMax;
        w->MainView = &view;
        w->CreateServePanel(nullptr);
        w->resize(900, 650);
        w->show();
        QApplication::processEvents();
    }
    ~LinesPredictorTest() override
    {
        // Null when a test has already closed the window and run its deletion.
        if (w) {
            // A busy window answers a close with a message box and stays open. Clearing the flag
            // first lets the close go through with no script around to answer.
            w->Busy = false;
            w->close();
        }
        // Runs the queued deletion now, before the members the window points to, h and view, are
        // destroyed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Three hand points on copy 2 of the Sun-Mars line of the window's price window.
    TPlanetsLine PointsOnSunMars()
    {
        // The line must be built on the price window the search itself will use; with another one
        // the copies would lie at other prices and the points would miss the candidate.
        const TLineSearchSettings s = w->ReadSettings();
        TPlanetsLine line(h.get());
        TPlanetsLineDefinition d;
        d.Chart1 = d.Chart2 = 1, d.Body1 = 0, d.Body2 = 4, d.PriceLow = s.PriceLow, d.PriceHigh = s.PriceHigh;
        d.Harmonic = 1, d.Scale = 1, d.ScaleIndex = 4;
        line.Calculate(d, nullptr);
        // The prices are read from the line itself, so the three points lie exactly on one copy.
        // Direction is 0, as for a point added by a click.
        for (int bar : {100, 300, 500})
            w->ActivePoints.push_back({bar, 0, line.CopyValue(bar, line.FirstCopy + 2)});
        // Narrows the search to bodies 0 and 4 and harmonic 1, which keeps it short and still
        // includes the known line.
        w->TransitSet = MakeByteSet({0, 4});
        w->Harmonics = MakeByteSet({1});
        // Equal to the number of points placed. Raising it to 4 with the same three points leaves
        // no line, as the end of the main search test shows.
        w->SpinEdit2->setValue(3);
        // Lets the timer handler enable the search button now that points exist; a click on a
        // disabled button would do nothing.
        w->Timer1Timer();
        return line;
    }

    testsupport::OwnProgramFolder folder_;
    // The trend climbs about 2.7 a bar while the sine changes by up to 4 a bar, so the price turns
    // back regularly and has local highs and lows.
    History h{731, [](int i) { return 2000.0 * (i - 1) / 730.0 + 20 * std::sin(i / 5.0); }};
    TViewedInterval view;
    QPointer<TMM_Lines_Tit> w;
};

TEST_F(LinesPredictorTest, AClickAddsTheNearestHighOrLowOnce)
{
    EXPECT_EQ(w->windowTitle(), "Planetary Lines");
    EXPECT_EQ(w->BitBtn8->text(), "H: 1;2;3;4;5;6;7;8;9;10;11;12;");
    w->Timer1Timer();
    EXPECT_FALSE(w->BitBtn2->isEnabled()) << "no active point";
    w->FPaintBox1->RenderPicture();
    const TRect plot = LinesPlotArea({0, 0, w->FPaintBox1->width(), w->FPaintBox1->height()});
    const int x = ValueToPixel(plot.Left, plot.Right, 1, 731, 200);
    // Bottom is passed before Top because pixel rows grow downwards while prices grow upwards.
    const int y =
        ValueToPixel(plot.Bottom, plot.Top, w->RangeLow, w->RangeHigh, h->TimeSet.Bar(200)->Values[1]);
    // The same click twice: the second one finds the point already there, so the list stays at
    // one. The release lies 2 pixels from the press and still counts as a click, not a drag.
    for (int k = 0; k < 2; ++k) {
        w->ChartMouseDown(false, x, y);
        w->ChartMouseUp(false, x + 2, y, false);
    }
    ASSERT_EQ(w->ActivePoints.size(), 1u);
    EXPECT_EQ(w->ListBox1->count(), 1);
    const TPointInfo& p = w->ActivePoints[0];
    EXPECT_EQ(p.Direction, 0);
    EXPECT_NEAR(p.Bar, 200, 15) << "within the bars 7 pixels cover";
    const auto* bar = h->TimeSet.Bar(p.Bar);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(p.Price == bar->Values[1] || p.Price == bar->Values[2]);
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn2->isEnabled());
    // A drag with the zoom tool zooms.
    w->SpeedButton2->setChecked(true);
    // The drag runs from 10 pixels inside the left edge to the column of bar 200, so the first bar
    // has to move above 1 and the last has to fall well below 400.
    w->ChartMouseDown(false, plot.Left + 10, y);
    w->ChartMouseUp(false, x, y, false);
    EXPECT_GT(w->FirstBar, 1);
    EXPECT_LT(w->LastBar, 400);
    w->SpeedButton8Click();
    EXPECT_EQ(w->LastBar, 731);
    w->BitBtn3->click();
    EXPECT_TRUE(w->ActivePoints.empty());
}

TEST_F(LinesPredictorTest, TheSearchKeepsTheLineThroughThePointsAndDrawsItOnTheMainChart)
{
    PointsOnSunMars();
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "planetary lines have been analyzed ! ");
    w->BitBtn2->click();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_GT(w->ResultLines.Count(), 0);
    bool found = false;
    // The kept lines come in no promised order, so the known one is found by its bodies, scale,
    // sign and harmonic mode.
    for (int k = 0; k < w->ResultLines.Count(); ++k) {
        const auto* l = dynamic_cast<const TPlanetsLine*>(w->ResultLines.Line(k));
        if (l && l->Body1 == 0 && l->Body2 == 4 && l->ScaleIndex == 4 && l->Sign == 1 &&
            l->HarmonicMode == 0) {
            found = true;
            EXPECT_EQ(l->TouchKinds, TouchesUserPoints);
            EXPECT_EQ(LinesTouchColour(*l), platform::RGBColor(0, 128, 128));
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(w->CheckListBox1->count(), w->ResultLines.Count());
    EXPECT_EQ(w->ServePanel->Swatch->BrushColor, platform::RGBColor(0, 255, 0));
    EXPECT_TRUE(w->Panel3->text().startsWith(QString::number(w->ResultLines.Count()) + " lines from "));
    w->PageControl1->setCurrentIndex(1);
    w->CheckBoxPreview->setChecked(false);
    const QImage picture = testsupport::RenderWindow(*w, "lines_predictor");
    EXPECT_GT(testsupport::PixelsUnlike(picture, QRect(0, 0, 300, 300), qRgb(255, 255, 255)), 500);

    // The main chart: the kept lines drawn over the shown bars, past the last price bar; nothing on a
    // bar axis or while busy.
    for (int k = 0; k < w->ResultLines.Count(); ++k)
        w->ResultLines.Line(k)->SetColour(platform::RGBColor(255, 0, 255));
    // Counts the pixels of exactly the magenta set above, a colour picked so that other ink is not
    // mistaken for a line. The inner block ends the canvas before the image is read.
    auto ink = [&](bool BarAxis) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::Canvas c(&image);
            w->DrawOnChart(c, {0, 0, 400, 300}, {0, 0, 400, 300}, true, BarAxis, 1);
        }
        int n = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                n += image.pixel(x, y) == qRgb(255, 0, 255) ? 1 : 0;
        return n;
    };
    EXPECT_GT(ink(false), 50);
    EXPECT_EQ(ink(true), 0);
    // The lines are still there; only the flag changes, so the empty picture comes from Busy
    // alone.
    w->Busy = true;
    EXPECT_EQ(ink(false), 0);
    w->Busy = false;

    // A second search appends; "Unchecked" and "Clear" remove.
    const int first = w->ResultLines.Count();
    script.AnswerMessage(platform::mrOk, "of them are important");
    w->BitBtn2->click();
    // The same search finds the same lines and they are added again without removing duplicates,
    // hence exactly twice the first count.
    EXPECT_EQ(w->ResultLines.Count(), 2 * first);
    w->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    w->SpeedButton16->click();
    // One row was unchecked, so one line goes and the others stay.
    EXPECT_EQ(w->ResultLines.Count(), 2 * first - 1);
    w->SpeedButton19->click();
    EXPECT_EQ(w->ResultLines.Count(), 0);

    // Nothing kept: the box with its text.
    w->SpinEdit2->setValue(4);
    script.AnswerMessage(platform::mrOk, NoPredictedLinesText);
    w->BitBtn2->click();
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(LinesPredictorTest, ProjectFilesKeepTheLinesWhole)
{
    const TPlanetsLine known = PointsOnSunMars();
    auto line = known.CreateCopy();
    // Bars run 10, 30, 50 up to 590, with directions alternating from -1 at k = 0 to 1 at k = 29.
    // The last bar is checked again after loading.
    for (int k = 0; k < 30; ++k)
        line->Intersections.push_back(
            {line->FirstCopy + 1, 10 + 20 * k, static_cast<std::int8_t>(k % 2 ? 1 : -1)});
    w->ResultLines.Add(std::move(line));
    w->ResultLines.Add(std::make_unique<TLineNatal>(h.get(), 0, 1.0, 1.0, 0, 0));
    w->FillResultList();
    const std::string file = (folder_.Folder() / "lines.pl_39").string();
    ASSERT_TRUE(w->SaveProject(file));
    // Empties the list first, so that what is found after OpenProject can come only from the file.
    w->SpeedButton19->click();
    ASSERT_TRUE(w->OpenProject(file));
    ASSERT_EQ(w->ResultLines.Count(), 1) << "natal lines are not written";
    const auto* back = dynamic_cast<const TPlanetsLine*>(w->ResultLines.Line(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Intersections.size(), 30u);
    EXPECT_EQ(back->Intersections[29].Bar, 10 + 20 * 29);
    // The 30 touches were added to the copy and not to known, so this compares what defines the
    // line, while the touches are checked separately above.
    EXPECT_TRUE(back->IsSameAs(known));
    EXPECT_EQ(w->CheckListBox1->item(0)->checkState(), Qt::Checked);

    // Only natal lines: an empty file.
    w->ResultLines.Clear();
    w->ResultLines.Add(std::make_unique<TLineNatal>(h.get(), 0, 1.0, 1.0, 0, 0));
    // Saving with nothing to write still succeeds and replaces the earlier contents, leaving a
    // file of 0 bytes.
    ASSERT_TRUE(w->SaveProject(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    // The save dialog's name gets the suffix before the overwrite question.
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::SaveFile, (folder_.Folder() / "lines").string());
    // The dialog returns "lines", yet the question has to name "lines.pl_39", the file left by the
    // saves above. Asking before adding the suffix would look for a file that does not exist.
    script.AnswerYesNo(true, "lines.pl_39");
    w->SpeedButton18->click();
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(LinesPredictorTest, TransparencyClosingWhileBusyAndTheSearchLabel)
{
    // The scale runs backwards: 10 on the slider is fully opaque, and 255 leaves alpha 10, an
    // opacity of 10 / 255 or about 0.04, so the window never vanishes completely.
    EXPECT_EQ(LinesAlphaOfTransparency(10), 255);
    EXPECT_EQ(LinesAlphaOfTransparency(255), 10);
    w->TrackBar1->setValue(255);
    EXPECT_NEAR(w->windowOpacity(), 10 / 255.0, 0.01);
    w->Busy = true;
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, BreakFirstText);
    w->close();
    QApplication::processEvents();
    // The pointer is still set after events were processed, so the refused close did not queue a
    // deletion either.
    EXPECT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    w->Busy = false;
}

// Records the window messages it is sent, with their WParam.
class Listener : public platform::Form
{
public:
    std::vector<std::pair<int, int>> Messages;

protected:
    // It is never shown; being a form is enough to receive the messages the windows send round. It
    // has to exist before the action under test, or it misses them.
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        Messages.emplace_back(message, wParam);
    }
};

TEST_F(LinesPredictorTest, ThePointerMarksTheRightButtonZoomsAndThePickersSetTheSets)
{
    // LevelMark is shared by the whole program and the click below changes it, so its value is
    // guarded for the tests that follow.
    testsupport::SettingGuard<TLevelMark> mark(LevelMark);
    w->FPaintBox1->RenderPicture();
    const TRect plot = LinesPlotArea({0, 0, w->FPaintBox1->width(), w->FPaintBox1->height()});
    const int x = (plot.Left + plot.Right) / 2, y = (plot.Top + plot.Bottom) / 2;
    Listener listener;
    w->SpeedButton1->setChecked(true);
    w->ChartMouseDown(false, x, y);
    w->ChartMouseUp(false, x + 3, y, false);
    // The mark keeps both an index and a time; the two must name the same bar.
    EXPECT_EQ(LevelMark.Index, h->ScaleIndexOfT(GetLevelMark(LevelMark)));
    ASSERT_GE(listener.Messages.size(), 2u);
    // The order matters here: the change of the mark is announced before the repaint is asked for.
    EXPECT_EQ(listener.Messages[0].first, platform::WM_LEVEL_MARK_CHANGED);
    EXPECT_EQ(listener.Messages[1].first, platform::WM_REPAINT_CHARTS);
    EXPECT_TRUE(w->ActivePoints.empty());
    // The right button zooms on the step-1 chart whatever tool is down.
    w->ChartMouseDown(false, plot.Left + 5, y);
    // The last argument stands for the right button. The pointer tool is still selected, so this
    // zoom cannot come from the zoom tool.
    w->ChartMouseUp(false, x, y, true);
    EXPECT_LT(w->LastBar, 731);

    testsupport::SettingGuard<SelectObjectSetFunction> hook(SelectObjectSetHook());
    std::string caption;
    // Takes the place of the picker: it notes the caption, writes the chosen set into Set and
    // returns true for accepted. Both buttons go through this one hook, so the caption tells which
    // of them called.
    SelectObjectSetHook() = [&](TByteSet& Set, const TByteSet&, std::string_view Caption, int, int) {
        caption = std::string(Caption);
        Set = MakeByteSet({0, 4});
        return true;
    };
    w->BitBtnObj->click();
    EXPECT_EQ(caption, "Use Transit Planets");
    EXPECT_EQ(w->TransitSet, MakeByteSet({0, 4}));
    EXPECT_EQ(w->BitBtnObj->text(), QString::fromUcs4(U"\u2609\u2642")); // the glyphs, not "[g"
    w->BitBtn7->click();
    EXPECT_EQ(caption, "Use Natal Planets");
    platform::DialogScript script;
    // Cancelling the harmonics dialog must leave the set, and with it the button text, as it was.
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    w->BitBtn8->click();
    EXPECT_EQ(w->BitBtn8->text(), "H: 1;2;3;4;5;6;7;8;9;10;11;12;");
}

TEST_F(LinesPredictorTest, TheLabelCountsTheCandidatesAndTheHeaderWritesTheTexts)
{
    PointsOnSunMars();
    // Counted from the same settings the search will read, and before it runs, so the label is
    // compared with an independent number.
    const int total = static_cast<int>(TransitCandidates(w->ReadSettings()).size());
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk);
    w->BitBtn2->click();
    EXPECT_TRUE(w->Label10->text().startsWith(QString::number(total) + " planetary lines being analyzed..."));
    EXPECT_TRUE(w->Label10->text().endsWith(" are important."));
    ASSERT_GT(w->ResultLines.Count(), 0);
    // Pure blue is what the pixel count below looks for; the header writes a line's text in that
    // line's colour.
    w->ResultLines.Line(0)->SetColour(platform::RGBColor(0, 0, 255));
    // Bluish pixels along the top left, where the header's first text goes.
    auto bluish = [&] {
        QImage image(500, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::Canvas c(&image);
            w->DrawOnChart(c, {0, 0, 500, 300}, {0, 0, 500, 300}, true, false, 1);
        }
        int n = 0;
        for (int yy = 0; yy < 12; ++yy)
            for (int xx = 0; xx < 250; ++xx) {
                const QRgb p = image.pixel(xx, yy);
                // The limits are loose to include the softened edges of letters: blue half mixed
                // with white, about (127, 127, 255), counts, while white itself fails on red and
                // green.
                n += qBlue(p) > 150 && qRed(p) < 140 && qGreen(p) < 140 ? 1 : 0;
            }
        return n;
    };
    // The blue line may cross this strip itself, so the count without the header is taken first
    // and the text has to add more than 20 pixels to it.
    const int without = bluish();
    w->CheckBox11->setChecked(true);
    EXPECT_GT(bluish(), without + 20) << "the first line's text in its colour at the top left";
}

TEST_F(LinesPredictorTest, ClosingGivesTag1000AndRestacksThePanels)
{
    Listener listener;
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    std::vector<int> stack;
    // Other messages also arrive during the close, so only the WM_MODEL_WINDOWS ones are kept, in
    // the order received.
    for (const auto& [message, wParam] : listener.Messages)
        if (message == platform::WM_MODEL_WINDOWS) stack.push_back(wParam);
    ASSERT_GE(stack.size(), 2u);
    // Only the last two matter: 1 and then 2 must end the sequence, whatever was sent before them.
    EXPECT_EQ(stack[stack.size() - 2], 1);
    EXPECT_EQ(stack.back(), 2);
}

} // namespace
