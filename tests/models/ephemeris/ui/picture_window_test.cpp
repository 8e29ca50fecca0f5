// "Planetary Picture Time" offscreen over positions of our own: composing a picture, OK and the chart's
// mouse (1374 with 3, then 5), dragging the anchors in both step modes, the handles, a preset, the
// library, the settings file, the status texts and 1352.
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/ephemeris/lines/lines_fixture.hpp"
#include "models/ephemeris/ui/picture/picture_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using linestest::History;

// A form that is never shown and keeps the WParam of each WM_MODEL_WINDOWS message, dropping the
// rest. The picture window uses these messages to take the chart's mouse and to give it back, so
// the tests create a Recorder just before the action they watch and search its list afterwards.
class Recorder : public platform::Form
{
public:
    std::vector<int> ModelMessages;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        if (message == platform::WM_MODEL_WINDOWS) ModelMessages.push_back(wParam);
    }
};

// Fixture that opens the picture window over made-up positions, which makes the expected times
// simple arithmetic. The tests compose a picture with the body buttons, press OK to build its
// samples and take the mouse, and then drag on a plot of one pixel a day. The settings go to a
// folder of the fixture's own.
class PictureWindowTest : public ::testing::Test
{
protected:
    PictureWindowTest()
    {
        // Jupiter (5) one degree a day from 0 at the first bar; the Sun (0) twice as fast.
        PicturePositionsSource() = [this](int, double, double) {
            // Copied into the inner function, so the positions do not depend on the fixture. At
            // 100 days after the first bar body 5 stands at 100 and body 0 at 200; other bodies
            // stay at a constant 1e10.
            const double t0 = h->TMin;
            return [t0](int Body, double T) {
                const double days = (T - t0) / PictureDay;
                return Body == 5 ? days : Body == 0 ? 2 * days : 1e10;
            };
        };
        view.ViewTMin = h->TMin, view.ViewTMax = h->TMax, view.ViewFirstBar = 1, view.ViewLastBar = 731;
        w = new TSS_Pl_Pict10A;
        w->Series = h.get();
        w->View = &view;
        w->PlotRect = &plot;
        w->CreateServePanel(nullptr);
        w->show();
        QApplication::processEvents();
    }
    ~PictureWindowTest() override
    {
        if (w) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The plot is 730 pixels wide for 730 days, so X(100) is pixel 100 and rounding costs at most
    // half a day.
    int X(double Days) const
    {
        return plot.Left + static_cast<int>(std::lround(Days * (plot.Right - plot.Left) / 730.0));
    }
    void Drag(int From, int To)
    {
        // One press, one move to the midpoint and a release at To. The move stops short of the
        // release on purpose for the fixed-step test, which can tell the two places apart.
        w->PaintBox1MouseDown({mbLeft, From, 100, ssLeft});
        w->PaintBox1MouseMove({0, (From + To) / 2, 100, ssLeft});
        w->PaintBox1MouseUp({mbLeft, To, 100, 0});
    }

    // Kept for the whole test, so a second window opened in it reads the settings the first one
    // left.
    testsupport::OwnProgramFolder folder_;
    testsupport::SettingGuard<PicturePositionsFactory> source_{PicturePositionsSource()};
    History h;
    TViewedInterval view;
    TRect plot{0, 0, 730, 200};
    // Does not own the window, which deletes itself after closing; the destructor closes it while
    // the plot, view and history it points to are still alive.
    QPointer<TSS_Pl_Pict10A> w;
};

TEST_F(PictureWindowTest, ComposingAPictureAndOkTakeTheChartsMouse)
{
    EXPECT_EQ(w->windowTitle(), "Planetary Picture Time");
    EXPECT_TRUE(w->Waiting) << "waiting to draw from its creation";
    EXPECT_EQ(w->ServePanel->Header->text(), "NONE");
    w->SpinEditCoefficient->setValue(2);
    w->BodyButtons[5]->click();
    // The formula is text for reading and storing, while Terms holds the numbers; both are checked
    // because each click has to extend the two together.
    EXPECT_EQ(w->Definition.Formula, "+2*L5");
    EXPECT_EQ(w->Definition.Display, "+2" + BodyGlyphs[5]);
    ASSERT_EQ(w->Definition.Terms.size(), 1u);
    EXPECT_EQ(w->Definition.Terms[0].Coefficient, 2);
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    // These two switches make the next term negative and turn its number into a divisor, so 3
    // becomes -1/3. The term already entered keeps its +2.
    w->SpeedButton6->setChecked(true);
    w->SpeedButton10->setChecked(true);
    EXPECT_EQ(w->SpeedButton10->text(), "1/");
    w->SpinEditCoefficient->setValue(3);
    w->BodyButtons[0]->click();
    EXPECT_EQ(w->Definition.Formula, "+2*L5-1/3*L0");
    EXPECT_NEAR(w->Definition.Terms[1].Coefficient, -1.0 / 3, 1e-12);
    EXPECT_EQ(w->ServePanel->Header->text(), platform::SymbolText(w->Definition.Display));
    w->Timer1Timer();
    EXPECT_EQ(w->StatusBar1->text(), "Set picture and click OK");

    Recorder r;
    w->BitBtn1->click();
    EXPECT_FALSE(w->Picture.Samples.empty());
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    // Searched for in the whole list, since OK may send other messages around it.
    EXPECT_NE(std::find(r.ModelMessages.begin(), r.ModelMessages.end(), platform::MODEL_WINDOWS_TAKE_MOUSE),
              r.ModelMessages.end());
    w->Timer1Timer();
    EXPECT_EQ(w->StatusBar1->text(), "Ready to draw (drag mouse in Main Screen)");

    w->SpeedButton1Click();
    // Clearing empties the terms as well as the header, so the next body starts a new picture.
    EXPECT_TRUE(w->Definition.Terms.empty());
    EXPECT_EQ(w->ServePanel->Header->text(), "NONE");
}

TEST_F(PictureWindowTest, ADragSetsTheAnchorsAndTheTimesAndReleasesTheMouse)
{
    w->BodyButtons[5]->click(); // Jupiter: one degree a day
    w->BitBtn1->click();
    w->SpinEditBack->setValue(2);
    w->SpinEditForward->setValue(2);
    Recorder r;
    Drag(X(100), X(130));
    // Two days of slack cover the pixel rounding and the sampling of the picture.
    EXPECT_NEAR(w->Picture.T1, h->TMin + 100 * PictureDay, 2 * PictureDay);
    EXPECT_NEAR(w->Picture.T2, h->TMin + 130 * PictureDay, 2 * PictureDay);
    // Two anchors, two forward and two back times a step of about 30 days apart.
    ASSERT_EQ(w->Picture.Times.size(), 6u);
    // With a steady one degree a day the step in time repeats: anchors near days 100 and 130 put
    // the first forward time, at index 2, near day 160.
    EXPECT_NEAR((w->Picture.Times[2].T - w->Picture.T2) / PictureDay,
                w->Picture.T2 / PictureDay - w->Picture.T1 / PictureDay, 0.01);
    EXPECT_EQ(r.ModelMessages.back(), platform::MODEL_WINDOWS_MOUSE_GONE);
    EXPECT_FALSE(w->Waiting);
    w->Timer1Timer();
    EXPECT_EQ(w->StatusBar1->text(), "To start draw click here");

    // The handles on the chart: a press on the first takes the mouse again and moves it.
    QImage image(730, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::Canvas c(&image);
        // The drawing also works out where the handles lie, so it has to run before Handles is
        // read or HitHandle is called.
        w->DrawOnChart(c, plot, plot, true, false, 1);
    }
    EXPECT_EQ(w->Handles.Y1, 100);
    EXPECT_EQ(platform::FromQColor(image.pixelColor(w->Handles.X1 + 2, 102)),
              platform::RGBColor(255, 255, 0));
    r.ModelMessages.clear();
    // Three pixels right and one up from the handle's centre still counts as a hit, and the first
    // anchor becomes the one being moved.
    w->HitHandle(w->Handles.X1 + 3, 99);
    EXPECT_EQ(w->MovingPoint, 1);
    EXPECT_NE(std::find(r.ModelMessages.begin(), r.ModelMessages.end(), platform::MODEL_WINDOWS_TAKE_MOUSE),
              r.ModelMessages.end());
    const double t2 = w->Picture.T2;
    Drag(X(100), X(90));
    EXPECT_NEAR(w->Picture.T1, h->TMin + 90 * PictureDay, 2 * PictureDay);
    // Moving the first anchor must leave the second exactly where it was, hence the comparison
    // without slack.
    EXPECT_DOUBLE_EQ(w->Picture.T2, t2);

    // "Fixes step": the moves carry the first anchor (the last move's place stays at the release) and
    // the second is found a step on, near the previous mouse position.
    w->ComboBox1->setCurrentIndex(1);
    w->SpinEdit4->setValue(20);
    // Lets go of the handle picked above, so the next drag sets a new pair of anchors instead of
    // moving the first one.
    w->MovingPoint = 0;
    Drag(X(200), X(250));
    // Day 225 is the midpoint move of Drag(X(200), X(250)), not the release at 250. The second
    // anchor follows 20 degrees later, which is 20 days for body 5.
    EXPECT_NEAR(w->Picture.T1, h->TMin + 225 * PictureDay, 2 * PictureDay);
    EXPECT_NEAR((w->Picture.T2 - w->Picture.T1) / PictureDay, 20.0, 0.01);
}

TEST_F(PictureWindowTest, PresetsLibrarySettingsAndANewHistory)
{
    w->BodyButtons[0]->click(); // the Sun of our own, two degrees a day
    w->BitBtn1->click();
    w->Preset(1); // every sign ingress
    ASSERT_GE(w->Picture.Times.size(), 10u);
    for (std::size_t k = 1; k < w->Picture.Times.size(); ++k) {
        const double value = 2 * (w->Picture.Times[k].T - h->TMin) / PictureDay;
        // remainder gives the signed distance to the nearest multiple of 30, so 29.9999 passes as
        // well as 30.0001. At two degrees a day the times fall 15 days apart.
        EXPECT_NEAR(std::remainder(value, 30.0), 0.0, 1e-3) << k;
    }
    w->AddToLibrary();
    ASSERT_EQ(w->Library.size(), 1u);
    // Clears the picture first, so the term found afterwards can come only from the library entry.
    w->SpeedButton1Click();
    w->LibraryItemClick(0);
    ASSERT_EQ(w->Definition.Terms.size(), 1u);
    EXPECT_EQ(w->Definition.Terms[0].Body, 0);

    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first window is closed and deleted before this one is built, so the library and the
    // formula can reach it only through the saved settings.
    auto* again = new TSS_Pl_Pict10A;
    EXPECT_EQ(again->Library.size(), 1u) << "the library comes back from the settings file";
    EXPECT_EQ(again->Definition.Formula, "+L0");
    QPointer<TSS_Pl_Pict10A> guard(again);
    again->show();
    again->Perform(platform::WM_DATA_RELEASED, 0, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard) << "a new price history closes the window";
}

TEST_F(PictureWindowTest, WaveEffectivenessRandomPictureAndExport)
{
    w->BodyButtons[5]->click();
    w->BitBtn1->click();
    EXPECT_TRUE(w->SpinEditOvertones->isHidden()) << "the wave's settings only with \"Wave\"";
    w->CheckBoxWave->setChecked(true);
    EXPECT_FALSE(w->SpinEditOvertones->isHidden());
    w->EditDT->setValue(20);
    w->SpinEditLast->setValue(50);
    Drag(X(100), X(130));
    EXPECT_EQ(w->Wave.size(), w->Picture.Samples.size()) << "the wave pairs with the half-day samples";
    EXPECT_FALSE(w->Effectiveness.empty()) << "the sine closes turn within 20 days of the times";
    // Each offset is a distance in days from a picture time and must stay within the 20 days set
    // in EditDT; the tiny extra allows for rounding.
    for (const auto& [offset, direction] : w->Effectiveness) {
        EXPECT_LE(std::fabs(offset), 20.0 + 1e-9);
        EXPECT_TRUE(direction == 1 || direction == -1);
    }
    const QImage eff = w->PaintBox1->RenderPicture();
    int coloured = 0;
    for (int y = 0; y < eff.height(); ++y)
        for (int x = 0; x < eff.width(); ++x) {
            const QRgb p = eff.pixel(x, y);
            coloured += (p == qRgb(255, 0, 0) || p == qRgb(0, 0, 255)) ? 1 : 0;
        }
    EXPECT_GT(coloured, 0);

    // The export pairs every time with the value 1.
    int points = -1;
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        if (auto* f = dynamic_cast<TDD_SaveTimeSeries*>(&window)) points = f->Points.Count();
        return platform::mrCancel;
    });
    w->SpeedButton11->click();
    EXPECT_EQ(points, static_cast<int>(w->Picture.Times.size()));

    // The hidden "R": a random picture of "Amount of terms" bodies.
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn6->isEnabled());
    EXPECT_TRUE(w->BitBtn6->isHidden());
    w->SpinEditTerms->setValue(4);
    // Called directly because the button is hidden from the user.
    w->BitBtn6Click();
    EXPECT_EQ(w->Definition.Terms.size(), 4u);
    EXPECT_EQ(w->Definition.Formula, "L1");
    EXPECT_EQ(w->BitBtn8->menu()->actions().size(), 3);

    // The colours: the back colour from the dialog colours the back times.
    script.AnswerColor(platform::RGBColor(0, 128, 0));
    w->SpeedButton2->click();
    EXPECT_EQ(w->Settings.BackColour, platform::RGBColor(0, 128, 0));
}

TEST_F(PictureWindowTest, AStatusBarClickStartsANewDrawingOnceASeriesExists)
{
    w->BodyButtons[5]->click();
    w->BitBtn1->click();
    Drag(X(100), X(130));
    // The restart below means something only if the drag has really ended the drawing first.
    ASSERT_FALSE(w->Waiting);
    w->StatusBar1Click();
    EXPECT_TRUE(w->Waiting);
    // Far outside the plot, this value stands for no first point yet; the old times are dropped
    // along with it.
    EXPECT_EQ(w->P1x, -10000);
    EXPECT_TRUE(w->Picture.Times.empty());
}

} // namespace
