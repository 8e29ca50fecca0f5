// The composite window's diagrams: the paint boxes, the zoom and scroll buttons, the rubber band in
// its four modes, the read-outs under the mouse, the pictures and the JPEG export with its header,
// the picture attributes, the transparency and the term curve as a time series.
#include "composite_window_fixture.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "models/composite/ui/picture_attributes.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>

namespace {

// Counts the messages every form receives.
using comptest::E;

// Checks the diagrams by clicking tool buttons, passing mouse positions to the paint boxes'
// handlers and comparing bars, pixels and files. OpenSized() gives the window a fixed size,
// BarAt() works out the bar expected under a pixel, and Drag() plays a press, a move and a
// release. The tool button that is down decides what a drag does: zoom, set the level mark, set
// the trade range, or zoom and trade together. A Listener is a form of its own and so receives the
// broadcasts the window sends. The level mark belongs to the whole program and is put back after
// each test.
class Listener : public platform::Form
{
public:
    // Kept in the order of arrival, so that tests can count a message and see which came first.
    std::vector<int> Messages;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { Messages.push_back(message); }
};

class CompositeDiagramsTest : public CompositeWindowTest
{
protected:
    // Tests here must open the window this way: mark is filled only here, and TearDown() writes it
    // back into LevelMark in every case.
    TSS_S22_NewNew& OpenSized()
    {
        TSS_S22_NewNew& w = Open();
        w.resize(900, 700);
        // Lets the new size reach the paint boxes before a test reads their widths.
        QApplication::processEvents();
        mark = LevelMark;
        return w;
    }
    void TearDown() override
    {
        LevelMark = mark;
        CompositeWindowTest::TearDown();
    }
    // Uses the view as it is at the moment of the call. Where a drag will zoom, the expected bars
    // must be taken before it.
    int BarAt(TSS_S22_NewNew& w, int X)
    {
        return TimeLineBarAt(w.PaintView(), TRect{0, 0, w.PaintBox2->width(), w.PaintBox2->height()}, X);
    }
    // X1 may lie to the right of X2. The move halfway lets the window follow the band before the
    // release ends it.
    void Drag(TSS_S22_NewNew& w, int X1, int X2)
    {
        w.PaintBox2MouseDown(X1, 10);
        w.PaintBox2MouseMove((X1 + X2) / 2, 20);
        w.PaintBox2MouseUp(X2, 30);
    }
    TLevelMark mark;
};

TEST_F(CompositeDiagramsTest, ThePaintBoxesShowTheDiagramTheTimeLineAndTheVisibleWindow)
{
    TSS_S22_NewNew& w = OpenSized();
    EXPECT_EQ(w.ViewFirstBar, 1);
    EXPECT_EQ(w.ViewLastBar, N);
    // LastDiagram describes the last drawing, so the picture is rendered before it is checked.
    const QImage diagram = w.PaintBox1->RenderPicture();
    ASSERT_TRUE(w.LastDiagram.Drawn);
    EXPECT_EQ(w.LastDiagram.Title.rfind("Sun position Geo", 0), 0u) << w.LastDiagram.Title;
    const QColor header = diagram.pixelColor(2, 2);
    EXPECT_TRUE(header == QColor(255, 255, 0) || header == QColor(215, 212, 212));
    const QImage line = w.PaintBox2->RenderPicture();
    // A blank line would have no pixel unlike white; more than 100 show that something is drawn
    // without fixing its exact look.
    EXPECT_GT(testsupport::PixelsUnlike(line, line.rect(), qRgb(255, 255, 255)), 100);
    // All bars visible: the visible-window strip is one marked band across.
    const QImage strip = w.PaintBox4->RenderPicture();
    EXPECT_EQ(strip.height(), 3);
}

TEST_F(CompositeDiagramsTest, InverseDiagramRecalculatesTheTerm)
{
    TSS_S22_NewNew& w = OpenSized();
    const int count = w.CalculationCount;
    const double before = w.Calc.TermCurve.GetValue(150);
    w.SpeedButtonFlip->click();
    // One click means one run. The changed value at bar 150 shows that the curve itself is new,
    // not just its drawing.
    EXPECT_EQ(w.CalculationCount, count + 1);
    EXPECT_NE(w.Calc.TermCurve.GetValue(150), before);
}

TEST_F(CompositeDiagramsTest, ZoomAndScrollButtonsMoveTheVisibleWindow)
{
    TSS_S22_NewNew& w = OpenSized();
    w.SetViewBars(100, 110);
    w.SpeedButton7->click(); // widen
    // Each side moves out by one bar, and the view's moments follow its bars.
    EXPECT_EQ(w.ViewFirstBar, 99);
    EXPECT_EQ(w.ViewLastBar, 111);
    EXPECT_DOUBLE_EQ(w.ViewFirstT, grid->TOfIndex(99));
    EXPECT_DOUBLE_EQ(w.ViewLastT, grid->TOfIndex(111));
    w.SetViewBars(100, 110);
    // A click takes one bar off each side: 100 .. 110 becomes 101 .. 109, a distance of 8, and the
    // second click changes nothing.
    w.SpeedButton9->click(); // narrow: 8 bars, then no further
    w.SpeedButton9->click();
    EXPECT_EQ(w.ViewFirstBar, 101);
    EXPECT_EQ(w.ViewLastBar, 109);
    // The last bar can't pass N, so a click moves only the first bar, until the distance is 5:
    // from 390 to 395 in five clicks, while the other fifteen do nothing.
    w.SetViewBars(N - 10, N);
    for (int k = 0; k < 20; ++k)
        w.SpeedButton10->click(); // forward at the end
    EXPECT_EQ(w.ViewLastBar, N);
    EXPECT_EQ(w.ViewLastBar - w.ViewFirstBar, 5);
    w.SpeedButton11->click(); // back
    EXPECT_EQ(w.ViewLastBar, N - 1);
    w.SpeedButton8->click(); // show all
    EXPECT_EQ(w.ViewFirstBar, 1);
    EXPECT_EQ(w.ViewLastBar, N);
    EXPECT_DOUBLE_EQ(w.ViewLastT, grid->TMax);
}

TEST_F(CompositeDiagramsTest, TheRubberBandZoomsTheSameBarsInBothDirections)
{
    TSS_S22_NewNew& w = OpenSized();
    // The zoom tool is down from the start; the drags below rely on it, as no tool is pressed in
    // this test.
    ASSERT_TRUE(w.SpeedButton6->isChecked());
    const int x1 = w.PaintBox2->width() / 4, x2 = w.PaintBox2->width() / 2;
    // Read while all bars are shown: after the first zoom the same pixels stand for other bars.
    const int a = BarAt(w, x1), b = BarAt(w, x2);
    Drag(w, x2, x1); // right to left
    EXPECT_EQ(w.ViewFirstBar, a);
    EXPECT_EQ(w.ViewLastBar, b);
    // The release takes the anchor to a place left of every pixel in the box.
    EXPECT_EQ(w.DragAnchorX, -1000);
    // Back to all bars, so that x1 and x2 stand for a and b again.
    w.SpeedButton8->click();
    Drag(w, x1, x2);
    EXPECT_EQ(w.ViewFirstBar, a);
    EXPECT_EQ(w.ViewLastBar, b);
    // Over fewer than 2 bars nothing changes.
    w.SetViewBars(100, 110);
    // With 11 bars across the box, two pixels are a small part of one bar.
    Drag(w, 10, 12);
    EXPECT_EQ(w.ViewFirstBar, 100);
    EXPECT_EQ(w.ViewLastBar, 110);
}

TEST_F(CompositeDiagramsTest, TheLevelMarkToolSetsAPointOrAnIntervalAndTellsTheWindows)
{
    TSS_S22_NewNew& w = OpenSized();
    // Made after the window has opened, so messages sent during opening are not counted.
    Listener listener;
    w.SpeedButton5->click();
    const int x = w.PaintBox2->width() / 3;
    w.PaintBox2MouseDown(x, 10);
    // Three pixels between press and release still count as a click, and the mark is set where the
    // button is released.
    w.PaintBox2MouseUp(x + 3, 10); // a click
    const double moment = TimeLineMomentAt(w.PaintView(), TRect{0, 0, w.PaintBox2->width(), 1}, x + 3);
    EXPECT_DOUBLE_EQ(LevelMark.Value, moment);
    EXPECT_EQ(LevelMark.Index, grid->ScaleIndexOfT(moment));
    EXPECT_EQ(std::count(listener.Messages.begin(), listener.Messages.end(), platform::WM_LEVEL_MARK_CHANGED),
              1);
    // Leaves only the messages of the drag below for the comparison of their order.
    listener.Messages.clear();

    const int x2 = w.PaintBox2->width() * 2 / 3;
    Drag(w, x2, x); // a drag from right to left
    // An interval takes the place of the point: index -1 and the empty value say that no single
    // moment is marked. First and Last are in rising order although the drag ran to the left.
    EXPECT_EQ(LevelMark.Index, -1);
    EXPECT_EQ(LevelMark.Value, E);
    EXPECT_EQ(LevelMark.First, BarAt(w, x));
    EXPECT_EQ(LevelMark.Last, BarAt(w, x2));
    const std::vector<int> told(listener.Messages.begin(), listener.Messages.end());
    // Gives the place of the first m, or told.size() if it never came; the ASSERT therefore comes
    // before the order is compared.
    const auto at = [&](int m) { return std::find(told.begin(), told.end(), m) - told.begin(); };
    ASSERT_LT(at(platform::WM_LEVEL_MARK_CHANGED), static_cast<long>(told.size()));
    EXPECT_LT(at(platform::WM_LEVEL_MARK_CHANGED), at(platform::WM_REPAINT_CHARTS));
    EXPECT_EQ(w.ViewFirstBar, 1); // no zoom in this mode
}

TEST_F(CompositeDiagramsTest, TheTradeToolSetsTheTradeRangeAndTradesAgain)
{
    TSS_S22_NewNew& w = OpenSized();
    // Trading has to be switched on, or the drag would have no signals to renew. Their limits Lo
    // and Hi then show the new range.
    w.CheckBox4->click();
    w.SpeedButton2->click();
    const int x1 = w.PaintBox2->width() / 5, x2 = w.PaintBox2->width() * 4 / 5;
    Drag(w, x1, x2);
    EXPECT_EQ(w.TradeFirstBar, BarAt(w, x1));
    EXPECT_EQ(w.TradeLastBar, BarAt(w, x2));
    EXPECT_EQ(w.Trade.Signals.Lo, w.TradeFirstBar);
    EXPECT_EQ(w.Trade.Signals.Hi, w.TradeLastBar);
    EXPECT_EQ(w.ViewFirstBar, 1); // the view stays
    const int first = w.TradeFirstBar;
    // A range that is too short is refused and the earlier one stays.
    Drag(w, x1, x1 + 1); // fewer than 2 bars
    EXPECT_EQ(w.TradeFirstBar, first);
    w.SpeedButton13->click(); // zoom and trade
    // Drawn from right to left; the view and the trade range must still end on the same bars.
    Drag(w, x2, x1);
    EXPECT_EQ(w.ViewFirstBar, w.TradeFirstBar);
    EXPECT_EQ(w.ViewLastBar, w.TradeLastBar);
}

TEST_F(CompositeDiagramsTest, TheAngleReadoutOfAHalfHarmonicShowsTheSecondTurn)
{
    TSS_S22_NewNew& w = OpenSized();
    w.ComboBox6->setCurrentIndex(100); // 1/2H: one body's circle is 720 degrees long
    w.TermControlChanged();
    ASSERT_TRUE(w.Calc.TermValid);
    EXPECT_DOUBLE_EQ(w.Calc.Distribution.RangeHigh(), 720);
    // The angles run across the plot area and not the whole box, so positions are measured from
    // its edges.
    const TRect plot = PlotArea(TRect{0, 0, w.PaintBox1->width(), w.PaintBox1->height()});
    // Three quarters of 720 degrees is 540, which lies in the second turn at 540 - 360 = 180. One
    // quarter is 180, still in the first turn, so the text below has no "R+".
    w.PaintBox1MouseMove(plot.Left + (plot.Right - plot.Left) * 3 / 4);
    EXPECT_EQ(w.Panel6->text().left(5), "2 R+ ") << w.Panel6->text().toStdString();
    // The sign is the symbol font's glyph as the chart draws it, not its code's letter.
    const QString text = w.Panel6->text();
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) {
        // U+2648 to U+2653 are the twelve zodiac signs in Unicode.
        return c.unicode() >= 0x2648 && c.unicode() <= 0x2653;
    })) << text.toStdString();
    w.PaintBox1MouseMove(plot.Left + (plot.Right - plot.Left) / 4);
    EXPECT_FALSE(w.Panel6->text().contains("R+"));
    // Left of the plot there is no angle, so the read-out is emptied instead of keeping its last
    // text.
    w.PaintBox1MouseMove(plot.Left - 5);
    EXPECT_TRUE(w.Panel6->text().isEmpty());
}

TEST_F(CompositeDiagramsTest, PicturesGoToFilesInTheProposedSizeAndCancelWritesNothing)
{
    TSS_S22_NewNew& w = OpenSized();
    const std::filesystem::path folder = testsupport::FreshFolder("composite_pictures");
    const testsupport::SettingGuard<std::string> name(Pictures().PictureFileName);
    // The dialog offers this name, and the answer below accepts it without typing another.
    Pictures().PictureFileName = (folder / "Line.bmp").string();
    script.AnswerModal([](QWidget& d) {
        auto& p = dynamic_cast<TDD_Picture&>(d);
        EXPECT_TRUE(p.HeaderGroup->isHidden());
        p.RadioButton1->setChecked(true);
        return int(platform::mrOk);
    });
    w.SpeedButton12->click();
    const QImage line((folder / "Line.bmp").string().c_str());
    ASSERT_FALSE(line.isNull());
    // The answer sets no size, so the file has the one the dialog proposes, give or take two
    // pixels.
    EXPECT_NEAR(line.width(), 700, 2);
    EXPECT_NEAR(line.height(), 600, 2);
    // The picture has no LBC tint: the top row is white.
    EXPECT_EQ(line.pixel(line.width() - 3, 2), qRgb(255, 255, 255));

    // With the first picture gone, an empty folder proves that the cancelled export wrote nothing.
    std::filesystem::remove(folder / "Line.bmp");
    script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
    w.SpeedButton33->click();
    EXPECT_TRUE(testsupport::Listing(folder).empty());
}

TEST_F(CompositeDiagramsTest, TheJpegExportCarriesItsHeaderAboveTheDiagram)
{
    TSS_S22_NewNew& w = OpenSized();
    // Confirming the dialog stores its size in these two globals, so both are guarded.
    const testsupport::SettingGuard<std::int32_t> width(PictureWidth), height(PictureHeight);
    const std::filesystem::path folder = testsupport::FreshFolder("composite_jpeg");
    script.AnswerModal([](QWidget& d) {
        auto& a = dynamic_cast<TDD_WWW&>(d);
        a.Edit1->setText("Mars cycle");
        a.SpinEdit1->setValue(400);
        a.SpinEdit2->setValue(250);
        a.BitBtn1->click();
        return int(platform::mrOk);
    });
    // The picked name ends in .png, but the export is a JPEG: the extension is replaced and the
    // file is diagram.jpg.
    script.AnswerFile(platform::DialogKind::SaveFile, (folder / "diagram.png").string());
    w.SpeedButton14->click();
    const QImage withHeader((folder / "diagram.jpg").string().c_str());
    ASSERT_FALSE(withHeader.isNull());
    // Made only to ask for the height of the header.
    TDD_WWW probe;
    EXPECT_EQ(withHeader.width(), 400);
    // The header adds to the picture and takes nothing from the diagram, which keeps its 250 rows.
    EXPECT_EQ(withHeader.height(), 250 + probe.HeaderHeight() + 3);
    // The banner's blue strip on top.
    const QColor top = withHeader.pixelColor(2, 2);
    // JPEG changes colours slightly, so limits are checked in place of an exact blue.
    EXPECT_GT(top.blue(), 180);
    EXPECT_LT(top.red(), 80);

    // With an empty text no header is added, even though a header height is passed.
    const QImage plain = w.DiagramPictureWithHeader(400, 250, probe.HeaderHeight(), "");
    EXPECT_EQ(plain.size(), QSize(400, 250));

    script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
    std::filesystem::remove(folder / "diagram.jpg");
    w.SpeedButton14->click();
    EXPECT_TRUE(testsupport::Listing(folder).empty());
}

TEST_F(CompositeDiagramsTest, PictureAttributesKeepTheirSizeOnlyWhenConfirmed)
{
    const testsupport::SettingGuard<std::int32_t> width(PictureWidth), height(PictureHeight);
    PictureWidth = 600;
    PictureHeight = 300;
    {
        // The block ends the cancelled dialog before the globals are read, so a write made while
        // it is destroyed would be noticed too.
        TDD_WWW d;
        EXPECT_EQ(d.windowTitle(), "Picture Attributes");
        EXPECT_EQ(d.SpinEdit1->value(), 600);
        d.SpinEdit1->setValue(1000);
        d.SpinEdit2->setValue(500);
        d.BitBtn2->click(); // Cancel
    }
    EXPECT_EQ(PictureWidth, 600);
    EXPECT_EQ(PictureHeight, 300);
    {
        TDD_WWW d;
        d.SpinEdit1->setValue(1000);
        d.SpinEdit2->setValue(500);
        // OK stores the size at once; a later DisableHeader() locks the text box and leaves the
        // stored size alone.
        d.BitBtn1->click();
        EXPECT_EQ(d.ModalResult(), platform::mrOk);
        d.DisableHeader();
        EXPECT_FALSE(d.Edit1->isEnabled());
    }
    EXPECT_EQ(PictureWidth, 1000);
    EXPECT_EQ(PictureHeight, 500);
    TSS_S22_NewNew& w = OpenSized();
    EXPECT_EQ(w.DiagramPictureWithHeader(PictureWidth, PictureHeight, 20, "").width(), 1000);
}

TEST_F(CompositeDiagramsTest, TransparencyIsBroadcastAndAppliedOnlyWithUse)
{
    const testsupport::SettingGuard<bool> use(QV_AlphaBlendValue_Use);
    const testsupport::SettingGuard<std::uint8_t> value(QV_AlphaBlendValue);
    // Switched off to begin with: moving the bar must store the value and tell the forms, yet the
    // window stays fully opaque.
    QV_AlphaBlendValue_Use = false;
    TSS_S22_NewNew& w = OpenSized();
    Listener listener;
    TWWQV_Transparent* t = ShowTransparencyWindow();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Transparency");
    EXPECT_EQ(t->ScrollBar2->value(), QV_AlphaBlendValue);
    t->ScrollBar2->setValue(120);
    EXPECT_EQ(QV_AlphaBlendValue, 120);
    EXPECT_EQ(std::count(listener.Messages.begin(), listener.Messages.end(), WM_APPLY_TRANSPARENCY), 1);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    // Ticking the box sends a second message, and the stored 120 now counts as an opacity of 120 /
    // 255, about 0.47.
    t->CheckBox9->click();
    EXPECT_TRUE(QV_AlphaBlendValue_Use);
    EXPECT_EQ(std::count(listener.Messages.begin(), listener.Messages.end(), WM_APPLY_TRANSPARENCY), 2);
    EXPECT_DOUBLE_EQ(TransparencyOpacity(), 120 / 255.0);
    t->close();
    QApplication::processEvents();
    // The window's own opacity bar.
    w.ScrollBar1->setValue(100);
    EXPECT_NEAR(w.windowOpacity(), 155 / 255.0, 0.01);
}

TEST_F(CompositeDiagramsTest, TheTermCurveGoesToTheExportFormAsMomentsAndValues)
{
    TSS_S22_NewNew& w = OpenSized();
    // Stays -1 if the export form never opens, which no real count could match.
    int count = -1;
    double firstT = 0;
    // The locals are captured by reference, as the answer runs during the click below while they
    // still exist.
    script.AnswerModal([&](QWidget& d) {
        auto& f = dynamic_cast<TDD_SaveTimeSeries&>(d);
        count = f.Points.Count();
        // An empty list has no item 0 to read.
        if (count > 0) firstT = f.Points.GetItem(0).X;
        EXPECT_EQ(f.ListBox1->count() > 0, count > 0); // the preview of the lines
        // The addresses are compared: the form must use the grid's own time zone object and not a
        // copy.
        EXPECT_EQ(f.TimeZone, &grid->TimeSet.TimeZone());
        return int(platform::mrCancel);
    });
    w.SpeedButtonExel->click();
    // Counts the expected points separately: empty bars are left out, and firstBar can use 0 for
    // "none yet" because bars start at 1.
    int expected = 0, firstBar = 0;
    for (int i = 1; i <= N; ++i)
        if (w.Calc.TermCurve.GetValue(i) != E) {
            ++expected;
            if (!firstBar) firstBar = i;
        }
    EXPECT_EQ(count, expected);
    EXPECT_NEAR(firstT, grid->TOfIndex(firstBar), 1e-12);

    // Even with the whole curve empty the form opens; count still holds the earlier number, so a 0
    // proves that the second answer ran.
    for (int i = 1; i <= N; ++i)
        w.Calc.TermCurve.SetValue(i, E);
    script.AnswerModal([&](QWidget& d) {
        count = dynamic_cast<TDD_SaveTimeSeries&>(d).Points.Count();
        return int(platform::mrCancel);
    });
    w.SpeedButtonExel->click();
    EXPECT_EQ(count, 0);
}

} // namespace
