// The composite model end to end, offscreen, through what a user clicks: a history is opened and
// calculated; the "Astro" button of the "Solutions" page is enabled for both versions of the composite
// and opens "Astronomy (Composite)" for "Version 2"; the window computes the Sun's annual cycle and its
// curve stands on the main chart past the LBC, first in a separate panel under the prices, then, with
// the "Separate Panel" button released, in the price area; the window closes and its curve goes.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/settings/run_options.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/colors/composite_colors.hpp"
#include "models/composite/ui/colors_dialog.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/distribution/distribution.hpp"
#include "program/program_services.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::RunProgramWith;

const platform::TColor Green = platform::RGBColor(0, 128, 0);

std::string FixtureFolder()
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
}

QImage PaintMainChart(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

// Pixels of the colour inside and outside the rectangle, and the rightmost column holding one.
struct Ink
{
    int Inside = 0, Outside = 0, RightmostX = -1;
};
Ink CountInk(const QImage& Image, const TRect& R, platform::TColor Colour)
{
    Ink ink;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb c = Image.pixel(x, y);
            if (platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) != Colour) continue;
            const bool in = x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom;
            (in ? ink.Inside : ink.Outside) += 1;
            ink.RightmostX = std::max(ink.RightmostX, x);
        }
    return ink;
}

void CompositeSession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_2023.txt", 40);
    ASSERT_GT(Form.Session.FindDynamic->TimeSet.Count(), 200);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    Form.PageControl1->setCurrentWidget(Form.TabSheet1);

    auto* astro = Form.findChild<QAbstractButton*>("SpeedButton18");
    ASSERT_NE(astro, nullptr) << "the Astro button of the Solutions page";
    EXPECT_EQ(astro->toolTip(), "Astronomy (Composite)");
    const std::int32_t version = CompositeModelVersion;
    CompositeModelVersion = 0; // "Version 1": the first version's window opens then
    Form.Timer1Timer();
    EXPECT_TRUE(astro->isEnabled());
    CompositeModelVersion = 1;
    Form.Timer1Timer();
    ASSERT_TRUE(astro->isEnabled());
    const QImage before = PaintMainChart(Form);
    astro->click();
    CompositeModelVersion = version;

    auto* w = dynamic_cast<TSS_S22_NewNew*>(platform::FindFormOfClass(CompositeClass));
    ASSERT_NE(w, nullptr);
    QPointer<TSS_S22_NewNew> window(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Tag, 1);
    ASSERT_TRUE(w->Calc.TermValid);
    EXPECT_EQ(w->Calc.Term.Body1, 0);
    EXPECT_EQ(w->Calc.Term.Code, 0);
    ASSERT_NE(w->ServePanel, nullptr);
    EXPECT_TRUE(w->IsShownOnChart());
    EXPECT_TRUE(w->IsInSeparatePanel());
    // The curve reaches past the LBC and the last price bar (the forecast horizon).
    const int lbc = Form.Session.LbcProfile->CalcLBCIndex();
    const int n = Form.Session.FindDynamic->BarCount();
    int projected = 0;
    for (int i = lbc + 1; i <= n; ++i)
        if (!IsEmptyValue(w->Calc.TermCurve.GetValue(i))) ++projected;
    EXPECT_GT(projected, (n - lbc) / 2);

    // The price area is the chart rectangle of each paint (a separate panel takes room under it).
    const Ink none = CountInk(before, Form.Session.ChartRect, Green);
    const QImage withPanel = PaintMainChart(Form);
    const TRect r = Form.Session.ChartRect;
    const Ink separate = CountInk(withPanel, r, Green);
    EXPECT_GT(separate.Outside, none.Outside + 50) << "the curve in the separate panel";
    const double lbcX = r.Left + (Form.Session.LbcProfile->GetLBC() - Form.Session.View.ViewTMin) /
                                     (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) *
                                     (r.Right - r.Left);
    EXPECT_GT(separate.RightmostX, lbcX + 10) << "the curve past the LBC";

    w->ServePanel->SeparateButton->click(); // the curve into the price area
    EXPECT_FALSE(w->IsInSeparatePanel());
    const QImage inPrices = PaintMainChart(Form);
    const Ink price = CountInk(inPrices, Form.Session.ChartRect, Green);
    EXPECT_GT(price.Inside, none.Inside + 50) << "the curve in the price area";
    EXPECT_LT(price.Outside, separate.Outside);

    // The user judges the term: the interval "A+B", Buy/Sell on, the colour legend's defaults.
    w->ComboBox10->setCurrentIndex(2);
    w->ComboBox10Change();
    EXPECT_FALSE(w->Panel8->text().isEmpty());
    EXPECT_GE(w->Calc.CorrelationPairs, lbc); // bars 1 .. the test border
    w->CheckBox4->click();
    ASSERT_TRUE(w->CheckBox4->isChecked());
    EXPECT_EQ(w->Trade.Signals.Lo, lbc);
    EXPECT_EQ(w->Trade.Signals.Hi, n);
    EXPECT_EQ(w->Trade.Summary.empty(), w->Trade.Profit == 0);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& dialog) {
            auto* colors = dynamic_cast<TSS_S22_Colors*>(&dialog);
            EXPECT_NE(colors, nullptr);
            if (colors) colors->BitBtn12->click();
            return static_cast<int>(platform::mrOk);
        });
        w->BitBtn5->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(CompositeColors(), DefaultCompositeColors());
    EXPECT_EQ(w->Calc.Distribution.Color1, DefaultCompositeColors()[MinHotColor]);

    // Closing the window takes its curve and its service panel away.
    w->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull() || window->Tag == 1000);
    const QImage closed = PaintMainChart(Form);
    const Ink after = CountInk(closed, Form.Session.ChartRect, Green);
    EXPECT_EQ(after.Inside, none.Inside);
    EXPECT_EQ(after.Outside, none.Outside);
}

TEST(CompositeEndToEnd, OpenedFromTheMainWindowAndDrawnPastTheLBC)
{
    if (testsupport::RunInOwnProcess()) return;
    RunProgramWith(CompositeSession);
}

void Mouse(QWidget* Target, QEvent::Type Type, int X, int Y)
{
    const QPointF at(X, Y);
    QMouseEvent e(Type, at, Target->mapToGlobal(at),
                  Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &e);
}

void Drag(QWidget* Target, int X1, int X2)
{
    Mouse(Target, QEvent::MouseButtonPress, X1, 20);
    Mouse(Target, QEvent::MouseMove, (X1 + X2) / 2, 30);
    Mouse(Target, QEvent::MouseButtonRelease, X2, 40);
}

// The diagrams as a user works them: the cycle diagram and the time line are drawn, a drag zooms
// the time line and a button narrows it further, the level-mark tool marks a moment for the main
// chart, the mouse over the diagram reads the angle, and the time line goes into a picture file.
void DiagramSession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    Form.PageControl1->setCurrentWidget(Form.TabSheet1);
    auto* astro = Form.findChild<QAbstractButton*>("SpeedButton18");
    ASSERT_NE(astro, nullptr);
    const std::int32_t version = CompositeModelVersion;
    CompositeModelVersion = 1;
    Form.Timer1Timer();
    astro->click();
    CompositeModelVersion = version;
    auto* w = dynamic_cast<TSS_S22_NewNew*>(platform::FindFormOfClass(CompositeClass));
    ASSERT_NE(w, nullptr);
    w->resize(900, 700);
    QCoreApplication::processEvents();
    const int n = Form.Session.FindDynamic->TableBars();

    const QImage diagram = w->PaintBox1->RenderPicture();
    ASSERT_TRUE(w->LastDiagram.Drawn);
    EXPECT_EQ(w->LastDiagram.Title.rfind("Sun position Geo", 0), 0u) << w->LastDiagram.Title;
    EXPECT_GT(testsupport::PixelsUnlike(diagram, diagram.rect(), qRgb(255, 255, 255)), 1000);
    const QImage line = w->PaintBox2->RenderPicture();
    EXPECT_GT(testsupport::PixelsUnlike(line, line.rect(), qRgb(255, 255, 255)), 1000);

    // A zoom drag over the middle half, from right to left, then one step narrower.
    ASSERT_TRUE(w->SpeedButton6->isChecked());
    const int width = w->PaintBox2->width();
    Drag(w->PaintBox2, width * 3 / 4, width / 4);
    EXPECT_GT(w->ViewFirstBar, 1);
    EXPECT_LT(w->ViewLastBar, n);
    const int zoomed = w->ViewLastBar - w->ViewFirstBar;
    EXPECT_NEAR(zoomed, n / 2, n / 20);
    w->SpeedButton9->click();
    EXPECT_LT(w->ViewLastBar - w->ViewFirstBar, zoomed);
    EXPECT_FALSE(w->StaticText1->text().isEmpty()); // the moment under the mouse

    // The level-mark tool: a click marks a moment on every chart.
    const TLevelMark mark = LevelMark;
    w->SpeedButton5->click();
    Mouse(w->PaintBox2, QEvent::MouseButtonPress, width / 2, 20);
    Mouse(w->PaintBox2, QEvent::MouseButtonRelease, width / 2 + 1, 20);
    EXPECT_GE(LevelMark.Index, w->ViewFirstBar);
    EXPECT_LE(LevelMark.Index, w->ViewLastBar);
    EXPECT_FALSE(IsEmptyValue(LevelMark.Value));
    w->PaintBox1->RenderPicture();
    EXPECT_GE(w->LastDiagram.CursorX, 0); // the diagram shows the marked moment
    LevelMark = mark;

    // The angle under the mouse.
    const TRect plot = PlotArea(TRect{0, 0, w->PaintBox1->width(), w->PaintBox1->height()});
    Mouse(w->PaintBox1, QEvent::MouseMove, (plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2);
    EXPECT_FALSE(w->Panel6->text().isEmpty());

    // The time line as a picture file.
    const std::filesystem::path folder = testsupport::FreshFolder("composite_e2e_pictures");
    Pictures().PictureFileName = (folder / "TimeLine.bmp").string();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& d) {
            dynamic_cast<TDD_Picture&>(d).RadioButton1->setChecked(true);
            return static_cast<int>(platform::mrOk);
        });
        w->SpeedButton12->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const QImage saved((folder / "TimeLine.bmp").string().c_str());
    EXPECT_FALSE(saved.isNull());
    w->close();
    QCoreApplication::processEvents();
}

TEST(CompositeEndToEnd, TheDiagramsAreZoomedMarkedReadAndSaved)
{
    if (testsupport::RunInOwnProcess()) return;
    RunProgramWith(DiagramSession);
}

} // namespace
