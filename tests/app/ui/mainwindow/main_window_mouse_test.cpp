// The main window's side of the chart's mouse tools: the figure buttons and menus with a fake
// figures' layer, the chart's pop-up menu and its "Set LBC at " item, the read-out labels and the
// break key.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/chartmouse/fake_figure.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "support/setting_guard.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace {

using chartmousetest::FakeFigure;

// Swaps the program-wide figure services for fakes during each test. A figure button or menu item
// then makes a FakeFigure that records what it was asked for, and the helpers read the result back
// from the window. The tests call Shown() before WithHistory(), which works on the window.
class MainWindowMouseTest : public mainwindowtest::MainWindowFixture
{
protected:
    // The services are copied in the initializer, before the body empties them, so the destructor
    // can put back what stood there.
    MainWindowMouseTest() : saved_(qv::ChartFigureServices())
    {
        qv::ChartFigureServices() = {};
        // Kind, SubKind and Axis go into the fake, so a test can tell which figure a button or an
        // item asked for. The series is not used.
        qv::ChartFigureServices().Create = [](int Kind, int SubKind, qv::TTime_Set&, int Axis) {
            return std::make_unique<FakeFigure>(Kind, SubKind, Axis);
        };
        // The planetary-time dialog is a modal window the dialog script answers.
        qv::ChartFigureServices().EditPlanetaryTime = [](qv::TPrimitiveAbstract&) {
            // Only mrOk counts as accepted. With any other answer the caller is told that no
            // planetary time was chosen.
            QWidget dialog;
            return platform::RunModal(dialog) == platform::mrOk;
        };
    }
    ~MainWindowMouseTest() override { qv::ChartFigureServices() = saved_; }

    // An unknown name throws from at() instead of giving a null button.
    QToolButton* Button(const char* Name) const { return form_->FigureButtons.at(Name); }
    // Null while no figure is being drawn. The cast holds as long as Create makes FakeFigure
    // objects, which is so for both Create functions used in these tests.
    FakeFigure* Drawn() const { return static_cast<FakeFigure*>(form_->Mouse.DrawnFigure.get()); }
    // Counts the checked figure buttons: each isChecked() adds 0 or 1. The tests expect 1 with a
    // tool chosen and 0 after it is cancelled.
    int Pressed() const
    {
        int n = 0;
        for (const auto& [name, b] : form_->FigureButtons)
            n += b->isChecked();
        return n;
    }
    // A history of 100 days on the whole view, painted once so that the chart's rectangle is known.
    void WithHistory()
    {
        // The order matters: the bars come first, then the ranges calculated from them, then the
        // view that is stretched over the whole history, and the painting last.
        mainwindowtest::AddDailyBars(*form_, 100);
        form_->Session.FindDynamic->TimeSet.Loaded = 1;
        form_->Session.FindDynamic->TimeSet.CalcRanges();
        qv::MaximiseView(form_->Session.View, *form_->Session.FindDynamic, form_->Session.ViewHistory);
        form_->RefreshCommandStates(); // the charting panel is enabled with a history
        form_->PaintBoxM->RenderPicture();
    }
    // Sends one mouse event straight to the chart, and its handlers have finished when this
    // returns. Button is the one that caused the event and Held the ones down after it: a release
    // of the right button passes RightButton and NoButton, a move passes NoButton and whatever is
    // held.
    void Send(QEvent::Type Type, int X, int Y, Qt::MouseButton Button, Qt::MouseButtons Held)
    {
        const QPointF p(X, Y);
        QMouseEvent e(Type, p, form_->PaintBoxM->mapToGlobal(p), Button, Held, Qt::NoModifier);
        QApplication::sendEvent(form_->PaintBoxM, &e);
    }

    qv::TChartFigureServices saved_;
};

TEST_F(MainWindowMouseTest, FigureCommandsWaitForTheFiguresLayer)
{
    // Empties the services the fixture has just filled. This has to come before Shown(), so that
    // the window is first shown without a figures' layer.
    qv::ChartFigureServices() = {};
    qv::TForm1& form = Shown();
    EXPECT_FALSE(Button("SpeedButtonTrendLine")->isEnabled());
    EXPECT_FALSE(form.FigureItems.at("Wedge1")->isEnabled());
    EXPECT_FALSE(form.RunCommand("SpeedButtonChannelClick"));
    EXPECT_EQ(form.FigureItems.size(), 23u);
    // Only Create comes back. EditPlanetaryTime stays empty, which is why the last two checks
    // still find their commands disabled.
    qv::ChartFigureServices().Create = [](int, int, qv::TTime_Set&, int) {
        return std::make_unique<FakeFigure>();
    };
    form.RefreshCommandStates();
    // Without a history the charting panel itself is disabled, and isEnabled() would be false for
    // every button in it. isEnabledTo asks about the button's own state, leaving the panel out.
    EXPECT_TRUE(Button("SpeedButtonTrendLine")->isEnabledTo(form.Panel11));
    EXPECT_TRUE(form.FigureItems.at("Wedge1")->isEnabled());
    EXPECT_TRUE(form.FigureItems.at("GannSquare1")->isEnabled()); // the "More" menu's item
    // Create alone is enough for this item, unlike PlanetarySteps1 below.
    EXPECT_TRUE(form.FigureItems.at("PlanetaryFan1")->isEnabled());
    // The planetary items and "Counter" also wait for the planetary-time dialog.
    EXPECT_FALSE(Button("SpeedButtonCounter")->isEnabledTo(form.Panel11));
    EXPECT_FALSE(form.FigureItems.at("PlanetarySteps1")->isEnabled());
}

// With a figure on the chart and the events computed the charting panel shows its count buttons
// too; on a low window and on a tall one every button of the panel shows whole, inside the chart's
// height and clear of the others, and each button is there once.
TEST_F(MainWindowMouseTest, EveryChartingPanelButtonShowsOnceWhateverTheChartsHeight)
{
    qv::TForm1& form = Shown();
    WithHistory();
    // A figure in the series and the events flag together bring up SpeedButton60 and
    // SpeedButton62, which are asserted below before the layout is measured.
    form.Session.FindDynamic->TimeSet.Figures.push_back(std::make_unique<FakeFigure>());
    form.Session.EventsCalculated = 1;
    // Collects the buttons afresh at each call, so the count after another painting can be
    // compared with the earlier list. Visibility is asked relative to the form.
    const auto buttons = [&] {
        std::vector<QToolButton*> shown;
        for (QToolButton* b : form.Panel11->findChildren<QToolButton*>())
            if (b->isVisibleTo(&form)) shown.push_back(b);
        return shown;
    };
    for (const int height : {560, 1000}) {
        SCOPED_TRACE(height);
        form.resize(1200, height);
        // Painted twice around the event loop: the first painting can bring up the count buttons,
        // the events let the layout settle, and the second painting works with the settled size.
        form.PaintBoxM->RenderPicture(); // the count buttons follow the chart's painting
        QApplication::processEvents();
        form.PaintBoxM->RenderPicture();
        QApplication::processEvents();
        ASSERT_TRUE(form.findChild<QToolButton*>(QStringLiteral("SpeedButton60"))->isVisibleTo(&form));
        ASSERT_TRUE(form.findChild<QToolButton*>(QStringLiteral("SpeedButton62"))->isVisibleTo(&form));
        // The chart and the buttons have different parents, so all rectangles are brought to the
        // form's coordinates before they are compared.
        const QRect chart(form.PaintBoxM->mapTo(&form, QPoint(0, 0)), form.PaintBoxM->size());
        const std::vector<QToolButton*> shown = buttons();
        std::set<QString> names;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QRect r(shown[i]->mapTo(&form, QPoint(0, 0)), shown[i]->size());
            // insert() gives false for a name already in the set, so a button that is there twice
            // fails here.
            EXPECT_TRUE(names.insert(shown[i]->objectName()).second) << shown[i]->objectName().toStdString();
            // A button may begin up to 40 pixels above the chart: with the chart's top at 100, a
            // button at 60 passes and one at 59 fails. The bottom edge has no such margin.
            EXPECT_GE(r.top(), chart.top() - 40) << shown[i]->objectName().toStdString();
            EXPECT_LE(r.bottom(), chart.bottom()) << shown[i]->objectName().toStdString();
            // QRect::right() is left + width - 1, so a button 50 pixels wide at 0 ends at 49, to
            // the left of a chart that begins at 50.
            EXPECT_LE(r.right(), chart.left()) << shown[i]->objectName().toStdString();
            // Compares with the earlier buttons only, so each pair is tested once and no button
            // with itself.
            for (std::size_t j = 0; j < i; ++j) {
                const QRect o(shown[j]->mapTo(&form, QPoint(0, 0)), shown[j]->size());
                EXPECT_FALSE(r.intersects(o)) << shown[i]->objectName().toStdString() << " covers "
                                              << shown[j]->objectName().toStdString();
            }
        }
        // Every figure button and the two edit toggles are among them.
        for (const auto& [name, b] : form.FigureButtons)
            EXPECT_TRUE(names.count(b->objectName())) << name;
        EXPECT_TRUE(names.count(QStringLiteral("SpeedButtonPrimiteveEdit")));
        EXPECT_TRUE(names.count(QStringLiteral("SpeedButtonHighLow")));
        // Painting again adds nothing.
        form.PaintBoxM->RenderPicture();
        QApplication::processEvents();
        EXPECT_EQ(buttons().size(), shown.size());
    }
}

TEST_F(MainWindowMouseTest, WithoutAstronomyThePlanetaryFigureItemsAreHidden)
{
    // The feature set is a program-wide value, so it is guarded before the test changes it.
    testsupport::SettingGuard<unsigned> features(qv::ProgramFeatureSet);
    qv::TForm1& form = Shown();
    qv::ProgramFeatureSet = 13;
    // Setting the value alone moves nothing: the items follow when this is called, as it is again
    // after the second change.
    form.ApplyFeatureVisibility();
    for (const char* name : {"PlanetaryEquidistantLines1", "PlanetaryReturnssamecycle1",
                             "AllPlanetaryReturns1", "PlanetaryAdjustedPriceChartSlice1"})
        EXPECT_FALSE(form.FigureItems.at(name)->isVisible()) << name;
    // A planetary name is not enough to hide an item: this one stays visible with the same feature
    // set.
    EXPECT_TRUE(form.FigureItems.at("PlanetarySteps1")->isVisible());
    qv::ProgramFeatureSet = 31;
    form.ApplyFeatureVisibility();
    EXPECT_TRUE(form.FigureItems.at("AllPlanetaryReturns1")->isVisible());
}

TEST_F(MainWindowMouseTest, OnlyTheLastFigureButtonStaysPressedAndRaisingItCancels)
{
    Shown();
    WithHistory();
    Button("SpeedButtonPitchfork")->click();
    // Choosing a second tool replaces the first: the other button comes up and the figure being
    // drawn is now the channel's, Kind 6.
    Button("SpeedButtonChannel")->click();
    EXPECT_FALSE(Button("SpeedButtonPitchfork")->isChecked());
    EXPECT_TRUE(Button("SpeedButtonChannel")->isChecked());
    EXPECT_EQ(Pressed(), 1);
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->Kind, 6);
    // A click on the button that is already down releases it and drops the unfinished figure.
    Button("SpeedButtonChannel")->click();
    EXPECT_EQ(Drawn(), nullptr);
    EXPECT_EQ(Pressed(), 0);
    // A "Fast Charting" button's figure skips its dialog.
    Button("SpeedButtonTrendLineFast")->click();
    ASSERT_NE(Drawn(), nullptr);
    // The flag on the new figure carries the choice, so it can be read before the figure is
    // finished.
    EXPECT_FALSE(Drawn()->Edit_On_Complete);
}

TEST_F(MainWindowMouseTest, MenusRaiseTheFigureButtonsAndACancelledPlanetaryDialogLeavesNothing)
{
    qv::TForm1& form = Shown();
    WithHistory();
    Button("SpeedButtonTrendLine")->click();
    ASSERT_EQ(Pressed(), 1);
    // Opening a figure menu is enough to cancel the tool in hand, before any item is chosen. The
    // menu is hidden again below so that it does not stay open.
    form.FigureMenuOpenerClick(qv::FigureMenuOpeners()[0]);
    EXPECT_EQ(Pressed(), 0);
    EXPECT_EQ(Drawn(), nullptr);
    form.FigureMenus.at("PopupMenuFigures")->hide();
    form.FigureItems.at("Triangle1")->trigger();
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->SubKind, 2);
    // "More" raises them too.
    Button("SpeedButtonGrid")->click();
    ASSERT_EQ(Pressed(), 1);
    form.BitBtnMoreToolsClick();
    form.PopupMenu9->hide();
    EXPECT_EQ(Pressed(), 0);
    EXPECT_EQ(Drawn(), nullptr);

    // Starts with a tool in hand, so the cancelled dialog has to leave neither the old figure nor
    // a new one.
    Button("SpeedButtonGrid")->click();
    {
        // The dialog runs inside trigger(), so the script must exist before the item is triggered.
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrCancel; });
        form.FigureItems.at("PlanetarySteps1")->trigger();
    }
    EXPECT_EQ(Drawn(), nullptr);
    EXPECT_EQ(Pressed(), 0);
    {
        platform::DialogScript script;
        // The same item with the opposite answer: only now does the figure stay, with the kind and
        // sub-kind of PlanetarySteps1.
        script.AnswerModal([](QWidget&) { return platform::mrOk; });
        form.FigureItems.at("PlanetarySteps1")->trigger();
    }
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->Kind, 13);
    EXPECT_EQ(Drawn()->SubKind, 3);
}

TEST_F(MainWindowMouseTest, ARightClickOnTheChartOffersTheLbcAtTheMomentUnderTheMouse)
{
    qv::TForm1& form = Shown();
    WithHistory();
    const qv::TRect r = form.Session.ChartRect;
    // Makes sure that the painting gave the chart a real rectangle. With an empty one the middle
    // taken below would not lie on the chart.
    ASSERT_GT(r.Right - r.Left, 100);
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, x, y, Qt::RightButton, Qt::RightButton);
    // The release is two pixels from the press and still counts as a click, so the menu opens
    // instead of a band being drawn.
    Send(QEvent::MouseButtonRelease, x + 2, y, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(form.PopupMenuChart->isVisible());
    EXPECT_TRUE(form.SetLBCat1->text().startsWith(QStringLiteral("Set LBC at ")));
    // The fixed words "Set LBC at " take 11 characters, so more than 12 means that at least two
    // characters of the moment follow.
    EXPECT_GT(form.SetLBCat1->text().size(), 12);
    // Its events items: "Show All ZUR items" is the View menu's item, checked like "All Items" and
    // enabled only on the events page; the curve items wait for "Calculate".
    QAction* showAll = form.MenuItem("ShowAllULEitems1");
    ASSERT_NE(showAll, nullptr);
    // The pop-up menu holds the very same action as the View menu, so its check mark and enabled
    // state cannot differ between the two.
    EXPECT_TRUE(form.PopupMenuChart->actions().contains(showAll));
    EXPECT_EQ(showAll->isChecked(), form.CheckBox3->isChecked());
    EXPECT_FALSE(showAll->isEnabled());
    for (QAction* a : form.PopupMenuChart->actions())
        if (a->objectName() == QLatin1String("ModelfromULElibraryandCalculate1")) {
            EXPECT_FALSE(a->isEnabled());
        }
    form.PopupMenuChart->hide();
    // Read after the menu was hidden, so the moment has to outlast the menu's closing.
    const double moment = form.Mouse.PopupMoment;
    ASSERT_FALSE(qv::IsEmptyValue(moment));
    form.SetLBCat1->trigger();
    EXPECT_DOUBLE_EQ(form.Session.LbcProfile->GetLBC(), moment);
}

TEST_F(MainWindowMouseTest, ARightBandDraggedOntoTheSideStripEndsAtTheChartsRightEdge)
{
    qv::TForm1& form = Shown();
    WithHistory();
    const qv::TRect r = form.Session.ChartRect;
    const int y = (r.Top + r.Bottom) / 2;
    // Without a pending press a move over the strip does nothing.
    form.PaintBox1MouseMove(qv::ssRight, y);
    // NoPress in DownX means that no press is waiting for its release.
    EXPECT_EQ(form.Mouse.DownX, qv::NoPress);
    Send(QEvent::MouseButtonPress, (r.Left + r.Right) / 2, y, Qt::RightButton, Qt::RightButton);
    // The press must have been taken, or the last check would pass without any band to end.
    ASSERT_NE(form.Mouse.DownX, qv::NoPress);
    // The chart keeps the mouse while the button is held: the move arrives past its right edge.
    Send(QEvent::MouseMove, form.PaintBoxM->width() + 1, y, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(form.Mouse.DownX, qv::NoPress); // released at the chart's right edge
    form.PopupMenuChart->hide();
}

TEST_F(MainWindowMouseTest, AClickOfTheLbcToolShowsTheNewLbcInTheStatusBar)
{
    qv::TForm1& form = Shown();
    WithHistory();
    // Bar 20 lies about a fifth of the way into the 100 days and the click comes at three
    // quarters, so the new LBC must be later than this one.
    form.Session.LbcProfile->SetLBC(form.Session.FindDynamic->TimeSet.Bar(20)->Time);
    form.ShowLbcMoment();
    form.PaintBoxM->RenderPicture();
    const std::string before = form.StatusBar1->PanelText(1);
    // Searching backwards from position 0 can only match at the start, so this tests that the text
    // begins with "LBC: ".
    ASSERT_EQ(before.rfind("LBC: ", 0), 0u);
    form.SpeedButton100->setChecked(true);
    // A click without a move in between: no move refreshes the panels.
    const qv::TRect r = form.Session.ChartRect;
    // Multiplied before it is divided, since 3 / 4 alone would be 0 in whole numbers. With Left
    // 100 and Right 500, x is 100 + 400 * 3 / 4 = 400.
    const int x = r.Left + (r.Right - r.Left) * 3 / 4, y = (r.Top + r.Bottom) / 2;
    Send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
    // Shows that the click reached the tool, before the panel's text is compared with the new LBC.
    ASSERT_GT(form.Session.LbcProfile->GetLBC(), form.Session.FindDynamic->TimeSet.Bar(20)->Time);
    EXPECT_EQ(form.StatusBar1->PanelText(1), qv::LbcStatusText(*form.Session.LbcProfile));
    EXPECT_NE(form.StatusBar1->PanelText(1), before);
}

TEST_F(MainWindowMouseTest, TheReadOutLabelsTurnLightYellowWhileAButtonIsHeld)
{
    qv::TForm1& form = Shown();
    WithHistory();
    // The LBC, the computed table and the menu's check mark are all set before the painting, after
    // which the price pointer must be active.
    form.Session.LbcProfile->SetLBC(form.Session.FindDynamic->TimeSet.Bar(50)->Time);
    form.Session.FindDynamic->TableComputed = true;
    form.PricePointer1->setChecked(true);
    form.PaintBoxM->RenderPicture();
    ASSERT_EQ(form.PricePointerActive, 1);
    const int x = (form.Session.ChartRect.Left + form.Session.ChartRect.Right) / 2;
    const int y = (form.Session.ChartRect.Top + form.Session.ChartRect.Bottom) / 2;
    Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(form.StaticTextPricePointer->styleSheet().contains(QStringLiteral("rgb(255, 255, 0)")));
    EXPECT_FALSE(form.StaticTextPricePointer->text().isEmpty());
    // No press was sent: the held left button carried by the move itself is enough to change the
    // colour. The pointer also moves one pixel, so the position is new.
    Send(QEvent::MouseMove, x + 1, y, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(form.StaticTextPricePointer->styleSheet().contains(QStringLiteral("rgb(255, 255, 141)")));
}

TEST_F(MainWindowMouseTest, TheXKeySetsTheBreakFlagWhereverTheFocusIs)
{
    qv::TForm1& form = Shown();
    // Each press gets its own timestamp, 2, 3 and 4 for the three texts and 5 for the other key,
    // so that no two look like one event.
    quint64 stamp = 1;
    // The third text is the Cyrillic letter that sits on the X key of a Russian keyboard.
    for (const QString& key : {QStringLiteral("x"), QStringLiteral("X"), QString(QChar(0x0447))}) {
        // Cleared before each key, otherwise the first success would let the other two pass.
        platform::ClearBreakFlag();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, key);
        press.setTimestamp(++stamp);
        // Sent to the view-time box and not to the chart, since the key has to work wherever the
        // focus is.
        QApplication::sendEvent(form.ComboBoxViewTime, &press);
        EXPECT_TRUE(platform::BreakRequested()) << key.toStdString();
    }
    platform::ClearBreakFlag();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    other.setTimestamp(++stamp);
    QApplication::sendEvent(form.ComboBoxViewTime, &other);
    EXPECT_FALSE(platform::BreakRequested());
    // An arrow key moves the pointer where the display allows; nothing else happens.
    QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(form.ComboBoxViewTime, &arrow);
    EXPECT_FALSE(platform::BreakRequested());
}

} // namespace
